/*
 * Keeps the annual rental-withholding summary in a database named after both the year and the
 * company, with a detail table and a header table. The path comes from the session's company
 * folder and active year, and without a valid company code nothing is created or opened. Opening
 * sets the database and then both recordsets, which closing hands back together.
 */
#include "data/companias/Modelo180.h"

#include "data/ModuloFichero.h"
#include "data/companias/ReglasModelos.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"

#include <QDir>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseModelo180;
dao::RecordsetRef RsMODE180;
dao::RecordsetRef RsM180CAB;

namespace {
// The file carries the code of the company whose folder it lies in: while a
// new company is created the active company is still the one before.
std::optional<QString> ruta()
{
    QString codigo = QDir(sesion().CarpetaEmpresa).dirName();
    // The prefix has seven letters, so a folder called "Empresa00012" gives "00012". The prefix
    // matches in upper or lower case; a folder without it leaves the code empty.
    codigo = codigo.startsWith(QStringLiteral("Empresa"), Qt::CaseInsensitive) ? codigo.mid(7) : QString();
    if (!EsCodigoEmpresaValido(codigo))
        return std::nullopt;
    return RutaAnual(QStringLiteral("18"), sesion().EjercicioActivo, codigo + QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaModelo180()
{
    // MODE180 takes one row per company, tax number and key letter, so the same tax number can
    // appear under several keys. M180CAB takes a single header row per company.
    static const EsquemaFichero e{
        {"MODE180", {Texto("M180EMPAC", 5), Texto("M180NIF", 9), Texto("M180CLAVE", 1), Texto("M180MNOM", 35), Texto("M180CPO", 5), Texto("M180LOC", 20), Euros("M180RENDI"), Euros("M180RETEN"), Texto("M180EJERC", 4), Texto("M180RPTE", 2)}, {Primario("M180NUM", {"M180EMPAC", "M180NIF", "M180CLAVE"})}},
        {"M180CAB", {Texto("CAB180ACTIVA", 5), Texto("CAB180DELG", 20), Texto("CAB180ADMT", 20), Texto("CAB180CODA", 5), Texto("CAB180EJER", 4), Texto("CAB180IMPR", 1), Texto("CAB180IDNI", 1), Texto("CAB180COL1", 1), Texto("CAB180COL2", 1), Texto("CAB180NIFE", 9), Texto("CAB180RAZS", 35), Texto("CAB180TVIA", 2), Texto("CAB180DOMI", 35), Recuento("CAB180NUME"), Texto("CAB180MUNI", 20), Texto("CAB180PROV", 20), Texto("CAB180CPOS", 5), Texto("CAB180COMP", 1), Texto("CAB180JUST", 13), Recuento("CAB180TARR"), Euros("CAB180REND"), Euros("CAB180RETE"), Euros("CAB180ESPR"), Euros("CAB180ESPS"), Numero("CAB180COLE1"), Numero("CAB180COLE2"), Texto("CAB180COLE3", 13), Texto("CAB180FECHA", 20), Texto("CAB180FDODO", 20), Texto("CAB180CARGO", 20)}, {Primario("MCABNUM", {"CAB180ACTIVA"})}},
    };
    return e;
}

void CreaBDModelo180()
{
    if (const auto r = ruta())
        ReglasModelos::CreaSilencioso(*r, EsquemaModelo180());
}

void AbreBDModelo180()
{
    const auto r = ruta();
    if (!r)
        return;
    // Opens one table and publishes its recordset only once the lock setting has gone through.
    // With setLockEdits(false) a record is locked while Update writes it, not for the whole edit.
    auto abre = [](const char *tabla, dao::RecordsetRef &rs) {
        auto nuevo = BaseModelo180->OpenRecordset(QString::fromLatin1(tabla));
        nuevo->setLockEdits(false);
        rs = nuevo;
    };
    // The steps hold abre by reference, so they can be run only before this function returns.
    ReglasModelos::AbreSilencioso(*r, BaseModelo180,
                                  {[&] { abre("MODE180", RsMODE180); }, [&] { abre("M180CAB", RsM180CAB); }},
                                  [] { CierraBDModelo180(); }, EsquemaModelo180());
}

void CierraBDModelo180()
{
    CierraFichero(BaseModelo180, {&RsMODE180, &RsM180CAB});
}

} // namespace torvex::data
