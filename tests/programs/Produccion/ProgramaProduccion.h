#pragma once

#include "data/CierraBases.h"
#include "data/companias/Empresas.h"
#include "data/companias/Stocks.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "programs/Produccion/ProdMain.h"
#include "resources/Recursos.h"
#include "session/usuarios/TempPension.h"

#include <QDir>
#include <QString>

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
