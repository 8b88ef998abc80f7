#pragma once

// A data folder as the main program leaves it: the companies database, two
// companies with their databases and predefined entries, and a shared
// database; the backup program's settings pointing at it.
#include "platform/archive/CerrojoCarpeta.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/Restauracion.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace torvex::test {

inline void creaBase(const QString &ruta, const QString &tabla, const QList<QStringList> &filas, int columnas = 2)
{
    using namespace torvex::dao;
    QDir().mkpath(QFileInfo(ruta).path());
    auto db = DBEngine::instance().workspace(0).CreateDatabase(ruta);
    auto td = db->CreateTableDef(tabla);
    QStringList campos, marcas;
    for (int i = 0; i < columnas; ++i) {
        const QString campo = i == 0 && tabla == QLatin1String("EMP") ? QStringLiteral("MENUMEMPRESA")
                              : i == 1 && tabla == QLatin1String("EMP") ? QStringLiteral("MENOMBRE")
                                                                      : QStringLiteral("C%1").arg(i);
        td->Fields().Append(td->CreateField(campo, FieldType::Text, 60));
        campos << campo;
        marcas << QStringLiteral("?");
    }
    db->TableDefs().Append(td);
    for (const QStringList &f : filas) {
        QVariantList v;
        for (const QString &s : f)
            v << s;
        db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, campos.join(u','), marcas.join(u',')),
                    dao::Params(v));
    }
    db->Close();
}

inline void escribeFichero(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
}

inline QByteArray leeFichero(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below a folder (relative name -> bytes), lock files left out.
inline QMap<QString, QByteArray> contenido(const QString &carpeta)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!dao::DBEngine::isLockFile(f) && !archive::CerrojoCarpeta::EsCerrojo(f))
            m.insert(QDir(carpeta).relativeFilePath(f), leeFichero(f));
    }
    return m;
}

struct Instalacion {
    QString datos = freshDir(QStringLiteral("datos")) + u'/';
    QString copias = freshDir(QStringLiteral("copias"));

    Instalacion()
    {
        qputenv("XDG_DATA_HOME", (workDir() + QStringLiteral("/xdg")).toUtf8());
        sulvane::InicializaOpciones();
        sulvane::GuardaValorClave(sulvane::ClaveGeneral, QStringLiteral("RutaFenlora"), datos);
        sulvane::estado() = sulvane::EstadoPrograma{};
    }

    void creaTodo()
    {
        creaBase(datos + QStringLiteral("Empresas de Torvex.mdb"), QStringLiteral("EMP"),
                 {{QStringLiteral("00001"), QStringLiteral("Ferretería Peña, S.L.")},
                  {QStringLiteral("00002"), QStringLiteral("Talleres Ñandú")}});
        QList<QStringList> articulos;
        for (int i = 0; i < 200; ++i)
            articulos << QStringList{QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')),
                                     QStringLiteral("Artículo número %1").arg(i)};
        creaBase(datos + QStringLiteral("Empresa00001/ARTICULOS.MDB"), QStringLiteral("ARTICULOSTABLA"), articulos);
        creaBase(datos + QStringLiteral("Empresa00001/Facturas2025.MDB"), QStringLiteral("FacturaTabla"),
                 {{QStringLiteral("1"), QStringLiteral("Cliente contado")}});
        escribeFichero(datos + QStringLiteral("Empresa00001/Asientos predefinidos/Ventas/VENTA.TGV"), "asiento de venta\n");
        escribeFichero(datos + QStringLiteral("Empresa00001/Asientos predefinidos/Ventas/LEEME.TXT"), "nota\n");
        escribeFichero(datos + QStringLiteral("Empresa00001/Asientos predefinidos/SUELTO.TGV"), "fuera de carpeta\n");
        creaBase(datos + QStringLiteral("Empresa00002/Clientes.mdb"), QStringLiteral("ClientesTabla"),
                 {{QStringLiteral("0000000001"), QStringLiteral("Contado")}});
        creaBase(datos + QStringLiteral("Usuarios.MDB"), QStringLiteral("USUARIOS"),
                 {{QStringLiteral("ADMINISTRADOR"), QStringLiteral("x")}});
    }

    static void marcaTodo(std::vector<sulvane::ArchivoCopia> &lista)
    {
        for (size_t i = 1; i < lista.size(); ++i)
            lista[i].Marca = 1;
    }

    // The restore's list of an archive, every entry ticked.
    static std::vector<sulvane::ArchivoCopia> listaMarcada(const QString &zip)
    {
        std::vector<sulvane::ArchivoCopia> lista(1);
        QList<archive::EntradaZip> entradas;
        EXPECT_TRUE(archive::Lista(zip, &entradas));
        for (const archive::EntradaZip &e : entradas)
            lista.push_back(sulvane::ClasificaEntrada(e.nombre));
        marcaTodo(lista);
        return lista;
    }
};

} // namespace torvex::test
