#pragma once

#include "data/CierraBases.h"
#include "data/companias/Empresas.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Escandallos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "programs/Produccion/ProdMain.h"
#include "resources/Recursos.h"
#include "session/usuarios/TempPension.h"

#include <QDir>
#include <QString>
#include <QTreeWidget>

#include <functional>

#include <optional>
#include <ostream>

// A program folder as the main program leaves it: the users file with its
// administrator and two companies, each with its folder.
namespace torvex::test {

struct EmpresaDePrueba {
    const char *codigo;
    const char *nombre;
};

inline void PreparaCarpetaPrograma(std::initializer_list<EmpresaDePrueba> empresas = {{"00001", "TALLERES NORTE"},
                                                                                      {"00002", "CARPINTERIA SUR"}})
{
    session::CreaBDTempPension();
    session::AbreBDTempPension();
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    for (const EmpresaDePrueba &e : empresas) {
        data::RsEMP->AddNew();
        data::RsEMP->setValue("MENUMEMPRESA", QString::fromLatin1(e.codigo));
        data::RsEMP->setValue("MENOMBRE", QString::fromLatin1(e.nombre));
        data::RsEMP->setValue("emptippreciocoste", QStringLiteral("01"));
        data::RsEMP->setValue("empactualizapvp", QStringLiteral("04")); // costs on the average cost
        data::RsEMP->Update();
        QDir().mkpath(CarpetaPrograma() + QStringLiteral("/Empresa") + QString::fromLatin1(e.codigo));
    }
    data::CIERRABASES();
}

// Company 00001 of 2026 open in the production program as its administrator
// starts it, with Spanish separators.
inline produccion::ProdMain *AbreProgramaProduccion(std::initializer_list<EmpresaDePrueba> empresas = {
                                                        {"00001", "TALLERES NORTE"}, {"00002", "CARPINTERIA SUR"}})
{
    PreparaCarpetaPrograma(empresas);
    recursos::InstalaRecursos();
    sesion().EmpresaActiva = "00001";
    sesion().EjercicioActivo = "2026";
    sesion().UsuarioActivo = "ADMINISTRADOR";
    auto *principal = new produccion::ProdMain;
    principal->Carga();
    sesion().DecimalDelSistema = ",";
    sesion().MilesDelSistema = ".";
    return principal;
}

// STOCK, ENTPRODUC and SALIRPRODUC of an article's stock row in warehouse 0001.
struct FilaStock {
    double stock = 0, entrada = 0, salida = 0;
    bool operator==(const FilaStock &) const = default;
};
inline void PrintTo(const FilaStock &f, std::ostream *os)
{
    *os << "{stock " << f.stock << ", ent.prod " << f.entrada << ", sal.prod " << f.salida << "}";
}
inline std::optional<FilaStock> StockAlmacenPrincipal(const QString &articulo)
{
    auto rs = data::BaseStocks->OpenRecordset(
        QStringLiteral("SELECT CSTOCKSTOCK, CSTOCKENTPRODUC, CSTOCKSALIRPRODUC FROM CSTOCK WHERE CSTOCKARTICULO = ? "
                       "AND CSTOCKALMACEN = '0001'"),
        dao::RecordsetType::Snapshot, {articulo});
    if (rs->eof())
        return std::nullopt;
    return FilaStock{rs->value(0).toDouble(), rs->value(1).toDouble(), rs->value(2).toDouble()};
}

// Bills for the explosion trees, each line given as component and text:
// 0000000030 (it makes 0000000030) holds a drawer and a handle; the drawer's
// bill is coded 0000000031 but makes 0000000091; the handle 0000000034 is
// made by bill 0000000040; bill 0000000035 holds itself; 0000000036 has no
// lines.
inline void EscandallosDeExplosion()
{
    struct Bill {
        const char *codigo, *hace, *descripcion;
        std::vector<std::pair<const char *, const char *>> lineas;
    };
    const Bill bills[] = {
        {"0000000030", "0000000030", "Mueble", {{"0000000031", "Cajón"}, {"0000000034", "Tirador"}}},
        {"0000000031", "0000000091", "Cajón", {{"0000000032", "Frente"}, {"0000000033", "Guía"}}},
        {"0000000040", "0000000034", "Tirador", {{"0000000032", "Frente"}}},
        {"0000000035", "0000000035", "Bucle", {{"0000000035", "Bucle"}}},
        {"0000000036", "0000000036", "Vacío", {}},
    };
    for (const Bill &b : bills) {
        data::BaseEscandallos->Execute(
            QStringLiteral("INSERT INTO ESCANTABLA (ESCANCODIGO, ESCANCODARTI, ESCANDESCRI) VALUES (?, ?, ?)"),
            {QString::fromLatin1(b.codigo), QString::fromLatin1(b.hace), QString::fromUtf8(b.descripcion)});
        for (auto [componente, texto] : b.lineas)
            data::BaseEscandallos->Execute(
                QStringLiteral("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEADESART, "
                               "ESCANLINEACODALMA) VALUES (?, ?, ?, '0001')"),
                {QString::fromLatin1(b.codigo), QString::fromLatin1(componente), QString::fromUtf8(texto)});
    }
}

// A tree as text, one node a line in the order shown: two blanks per level,
// the node's key (kept in Qt::UserRole) and its text.
inline QStringList ArbolEnTexto(const QTreeWidget &arbol)
{
    QStringList lineas;
    std::function<void(QTreeWidgetItem *, int)> anade = [&](QTreeWidgetItem *item, int nivel) {
        lineas << QString(2 * nivel, u' ') + item->data(0, Qt::UserRole).toString() + u' ' + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            anade(item->child(i), nivel + 1);
    };
    for (int i = 0; i < arbol.topLevelItemCount(); ++i)
        anade(arbol.topLevelItem(i), 0);
    return lineas;
}

// The tree of a bill that holds itself: its node, then its one line, which
// is not walked again.
inline QStringList Bucle(const QString &raiz)
{
    return {QStringLiteral("X0000000035 ") + raiz, QStringLiteral("  X0000000035X0000000035 Bucle")};
}

// Every file below a folder, relative to it.
inline QStringList FicherosBajo(const QString &carpeta)
{
    QStringList todos;
    QDir d(carpeta);
    for (const QFileInfo &f : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (f.isDir())
            for (const QString &s : FicherosBajo(f.filePath()))
                todos << f.fileName() + QLatin1Char('/') + s;
        else
            todos << f.fileName();
    }
    todos.sort();
    return todos;
}

} // namespace torvex::test
