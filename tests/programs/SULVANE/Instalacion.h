#pragma once

// A data folder as the main program leaves it: the companies database, two
// companies with some of their databases (each made with its real layout)
// and predefined entries, and a shared database; the backup program's
// settings pointing at it.
#include "data/ModuloFichero.h"
#include "platform/archive/CerrojoCarpeta.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/UnitOfWork.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/FRes.h"
#include "programs/SULVANE/Restauracion.h"
#include "session/inicio/CatalogoFicheros.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace torvex::test {

// A database of the suite as its table module makes it, with `filas`
// written into `tabla`, each row giving the values of `campos`. Its layout is
// the one the suite keeps at `como` ("Empresa00001/ARTICULOS.MDB" or
// "TEMPPENSION.MDB"), by default where `ruta` lies.
inline void creaBase(const QString &ruta, const QString &tabla, const QStringList &campos, const QList<QStringList> &filas,
                     QString como = {})
{
    using namespace torvex::dao;
    QDir().mkpath(QFileInfo(ruta).path());
    if (como.isEmpty())
        como = data::EmpresaDeCarpeta(ruta).isEmpty() ? QFileInfo(ruta).fileName()
                                                      : QFileInfo(ruta).dir().dirName() + u'/' + QFileInfo(ruta).fileName();
    const QString empresa = data::EmpresaDeCarpeta(como);
    const session::FicheroConocido *f =
        session::CatalogoFicheros::Busca(QFileInfo(como).fileName(), !empresa.isEmpty(), empresa);
    ASSERT_NE(f, nullptr) << como.toStdString();
    data::CreaFicheroOError(ruta, f->esquema);
    auto db = DBEngine::instance().workspace(0).OpenDatabase(ruta);
    UnitOfWork trabajo(db);
    QStringList marcas;
    for (qsizetype i = 0; i < campos.size(); ++i)
        marcas << QStringLiteral("?");
    for (const QStringList &fila : filas) {
        QVariantList v;
        for (const QString &s : fila)
            v << s;
        db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, campos.join(u','), marcas.join(u',')),
                    dao::Params(v));
    }
    trabajo.commit();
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

// The unshare program, when this machine runs `orden` with it in namespaces
// of its own as `opcion` asks ("-rm", "-ru"); empty, with why in `porque`,
// when it does not. Found also where the environment names no PATH.
inline QString Unshare(const QString &opcion, const QStringList &orden, std::string *porque)
{
    QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    if (unshare.isEmpty()) {
        *porque = "no unshare here";
        return {};
    }
    QProcess prueba;
    prueba.start(unshare, QStringList{opcion} + orden);
    if (!prueba.waitForFinished(30000) || prueba.exitStatus() != QProcess::NormalExit || prueba.exitCode() != 0) {
        *porque = "no namespace of its own here (unshare " + opcion.toStdString()
                  + "): " + prueba.readAllStandardError().toStdString();
        return {};
    }
    return unshare;
}

// Every entry ticked and restored through the window, as the archive's
// association opens it; the messages it showed.
inline QStringList restauraPorLaVentana(const QString &zip, ui::DialogosGuion &guion)
{
    const qsizetype desde = guion.Mensajes().size();
    sulvane::estado().LineaComandos = zip;
    sulvane::FRes w;
    EXPECT_EQ(w.NFile->text(), zip);
    for (sulvane::ArchivoCopia &a : sulvane::estado().ArchivosCopia)
        a.Marca = 1;
    w.RealizaRestauracion();
    w.done(0);
    return guion.Mensajes().mid(desde);
}

// SULVANE's settings in the test's folder, set to back up and restore the data
// folder `datos`, a restore replacing what is there.
inline void SulvaneSobre(const QString &datos)
{
    qputenv("XDG_DATA_HOME", (workDir() + QStringLiteral("/xdg")).toUtf8());
    sulvane::InicializaOpciones();
    sulvane::GuardaValorClave(sulvane::ClaveGeneral, QStringLiteral("RutaFenlora"), datos);
    sulvane::GuardaValorClave(sulvane::ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1"));
    sulvane::estado() = sulvane::EstadoPrograma{};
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
                 {QStringLiteral("MENUMEMPRESA"), QStringLiteral("MENOMBRE")},
                 {{QStringLiteral("00001"), QStringLiteral("Ferretería Peña, S.L.")},
                  {QStringLiteral("00002"), QStringLiteral("Talleres Ñandú")}});
        QList<QStringList> articulos;
        for (int i = 0; i < 200; ++i)
            articulos << QStringList{QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')),
                                     QStringLiteral("Artículo número %1").arg(i)};
        creaBase(datos + QStringLiteral("Empresa00001/ARTICULOS.MDB"), QStringLiteral("ArticulosTabla"),
                 {QStringLiteral("ArtCodigo"), QStringLiteral("Descripcion")}, articulos);
        creaBase(datos + QStringLiteral("Empresa00001/Facturas2025.MDB"), QStringLiteral("FacturaTabla"),
                 {QStringLiteral("FACTURANumero"), QStringLiteral("FACTURACanal")}, {{QStringLiteral("1"), QStringLiteral("00")}});
        escribeFichero(datos + QStringLiteral("Empresa00001/Asientos predefinidos/Ventas/VENTA.TGV"), "asiento de venta\n");
        escribeFichero(datos + QStringLiteral("Empresa00001/Asientos predefinidos/Ventas/LEEME.TXT"), "nota\n");
        escribeFichero(datos + QStringLiteral("Empresa00001/Asientos predefinidos/SUELTO.TGV"), "fuera de carpeta\n");
        creaBase(datos + QStringLiteral("Empresa00002/Clientes.mdb"), QStringLiteral("ClientesTabla"),
                 {QStringLiteral("CliCodigo"), QStringLiteral("CliNombre")},
                 {{QStringLiteral("0000000001"), QStringLiteral("Contado")}});
        creaBase(datos + QStringLiteral("TEMPPENSION.MDB"), QStringLiteral("USUA"),
                 {QStringLiteral("USUCLA"), QStringLiteral("USUNOMB")},
                 {{QStringLiteral("ADMINISTRADOR"), QStringLiteral("Administrador")}});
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
