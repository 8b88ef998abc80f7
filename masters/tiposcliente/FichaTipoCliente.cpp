/*
 * Loads, stores and deletes a customer type spread over three tables: its own row in TIPOCLI and
 * its discount lines in TIPOFAMICLI and TIPOARTICLI, tied to it by the type code. The type's row
 * goes through the TablaMaestra that Tabla() builds, while the lines are read through snapshots
 * and written through the program-wide recordsets RsTIPOFAMICLI and RsTIPOARTICLI. Graba and
 * Borra, which touch several tables, run inside a UnitOfWork that takes effect at commit().
 */
#include "masters/tiposcliente/FichaTipoCliente.h"

#include "data/Filas.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/TiposCliente.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

namespace torvex::masters {

namespace {

using data::RsTIPOARTICLI;
using data::RsTIPOFAMICLI;

// Edits the row of the key on the index, or adds one.
void editaOAnade(dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave)
{
    // Seek looks in the current index, so the index has to be set first; the key's values follow
    // its fields, type code and then line code.
    rs->setIndex(indice);
    rs->Seek(QStringLiteral("="), clave);
    if (rs->noMatch())
        rs->AddNew();
    else
        rs->Edit();
}

void guarda(dao::RecordsetRef &rs)
{
    try {
        rs->Update();
    } catch (...) {
        // The recordset outlives this call. An edit left pending by the failed Update is dropped
        // here, so the next Seek starts without one, and the error still reaches the caller.
        if (rs->editMode() != dao::EditMode::None)
            rs->CancelUpdate();
        throw;
    }
}

bool borraLinea(dao::RecordsetRef &rs, const QString &indice, const QString &codigo, const QString &clave)
{
    // A blank grid row has no code and so names no stored line.
    if (clave.trimmed().isEmpty())
        return false;
    // Graba stores line codes trimmed, so the key is trimmed the same way to match.
    return data::BorraFila(rs, indice, {codigo, clave.trimmed()});
}

} // namespace

const TablaMaestra &FichaTipoCliente::Tabla()
{
    static const TablaMaestra t(&data::RsTIPOCLI, QStringLiteral("TIPOINDICE"), QStringLiteral("TIPOCODIGO"),
                                {QStringLiteral("TIPODESCRIPCION")},
                                {{&data::BaseClientes, QStringLiteral("ClientesTabla"), QStringLiteral("TipoClienteCodigo")}});
    return t;
}

std::optional<TipoCliente> FichaTipoCliente::Lee(const QString &codigo)
{
    const auto r = Tabla().Lee(codigo);
    if (!r)
        return std::nullopt;
    TipoCliente t;
    t.codigo = r->value(QStringLiteral("TIPOCODIGO")).toString();
    t.descripcion = r->value(QStringLiteral("TIPODESCRIPCION")).toString();
    try {
        auto f = data::BaseTiposCliente->OpenRecordset(
            QStringLiteral("SELECT TIPOFAMICODIGO, TIPOFAMILINEA, TIPOFAMIDESCRI, TIPOFAMIDESCUEN FROM TIPOFAMICLI "
                           "WHERE TIPOFAMICODIGO = ? ORDER BY TIPOFAMILINEA"),
            dao::RecordsetType::Snapshot, {codigo});
        for (; !f->eof(); f->MoveNext()) {
            if (f->value(0).toString() != codigo) // the same code, letter case included
                continue;
            t.familias.append({f->value(1).toString().trimmed(), f->value(2).toString().trimmed(), f->value(3).toDouble()});
        }
        auto a = data::BaseTiposCliente->OpenRecordset(
            QStringLiteral("SELECT TIPOARTICODIGO, TIPOARTIARTI, TIPOARTIDESCRI, TIPOARTIDESCUEN1, TIPOARTIDESCUEN2, "
                           "TIPOARTIDESCUEN3, TIPOARTIDESCUEN4, TIPOARTIDESCUEN5, TIPOARTIDESCUEN6 FROM TIPOARTICLI "
                           "WHERE TIPOARTICODIGO = ? ORDER BY TIPOARTIARTI"),
            dao::RecordsetType::Snapshot, {codigo});
        for (; !a->eof(); a->MoveNext()) {
            // This comparison heeds letter case: a row stored under "a1" is passed over when "A1"
            // was asked for, even if the query returned it.
            if (a->value(0).toString() != codigo)
                continue;
            LineaArticuloTipo l{a->value(1).toString(), a->value(2).toString(), {}};
            // Columns 3 to 8 of the SELECT are TIPOARTIDESCUEN1 to 6, so index 0 is tariff "A" and
            // index 5 is "F". Reordering the SELECT would shift them.
            for (int i = 0; i < 6; ++i)
                l.descuentos[size_t(i)] = a->value(3 + i).toDouble();
            t.articulos.append(l);
        }
    } catch (const dao::Error &) {
    }
    return t;
}

void FichaTipoCliente::Graba(const TipoCliente &t, bool nuevo)
{
    // An exception from any step below leaves before commit(), so the type is not stored with half
    // its lines.
    dao::UnitOfWork u(data::BaseTiposCliente);
    Tabla().Graba({{QStringLiteral("TIPOCODIGO"), t.codigo}, {QStringLiteral("TIPODESCRIPCION"), t.descripcion}}, nuevo);
    for (const LineaFamiliaTipo &l : t.familias) {
        const QString clave = l.familia.trimmed();
        if (clave.isEmpty())
            continue;
        // When two lines carry one code, the second Seek finds the row the first one added and
        // edits it. A line taken out of `t` is not looked at here and stays in the table.
        editaOAnade(RsTIPOFAMICLI, QStringLiteral("TIPOFAMIINDICE"), {t.codigo, clave});
        RsTIPOFAMICLI->setValue(QStringLiteral("TIPOFAMICODIGO"), t.codigo);
        RsTIPOFAMICLI->setValue(QStringLiteral("TIPOFAMILINEA"), clave);
        RsTIPOFAMICLI->setValue(QStringLiteral("TIPOFAMIDESCRI"), l.descripcion);
        RsTIPOFAMICLI->setValue(QStringLiteral("TIPOFAMIDESCUEN"), l.descuento);
        guarda(RsTIPOFAMICLI);
    }
    for (const LineaArticuloTipo &l : t.articulos) {
        const QString clave = l.articulo.trimmed();
        if (clave.isEmpty())
            continue;
        editaOAnade(RsTIPOARTICLI, QStringLiteral("TIPOARTIINDICE"), {t.codigo, clave});
        RsTIPOARTICLI->setValue(QStringLiteral("TIPOARTICODIGO"), t.codigo);
        RsTIPOARTICLI->setValue(QStringLiteral("TIPOARTIARTI"), clave);
        RsTIPOARTICLI->setValue(QStringLiteral("TIPOARTIDESCRI"), l.descripcion);
        // The fields count from 1 and the array from 0: i = 5 writes TIPOARTIDESCUEN6.
        for (int i = 0; i < 6; ++i)
            RsTIPOARTICLI->setValue(QStringLiteral("TIPOARTIDESCUEN%1").arg(i + 1), l.descuentos[size_t(i)]);
        guarda(RsTIPOARTICLI);
    }
    u.commit();
}

bool FichaTipoCliente::Borra(const QString &codigo)
{
    // Asked before the unit opens: for an unknown code neither the type table nor the line tables
    // are touched.
    if (!Tabla().Existe(codigo))
        return false;
    dao::UnitOfWork u(data::BaseTiposCliente);
    Tabla().Borra(codigo);
    // Lines left behind would come back with a new type of the same code.
    data::BaseTiposCliente->Execute(QStringLiteral("DELETE FROM TIPOFAMICLI WHERE TIPOFAMICODIGO = ?"), {codigo});
    data::BaseTiposCliente->Execute(QStringLiteral("DELETE FROM TIPOARTICLI WHERE TIPOARTICODIGO = ?"), {codigo});
    u.commit();
    return true;
}

bool FichaTipoCliente::BorraLineaFamilia(const QString &codigo, const QString &familia)
{
    return borraLinea(RsTIPOFAMICLI, QStringLiteral("TIPOFAMIINDICE"), codigo, familia);
}

bool FichaTipoCliente::BorraLineaArticulo(const QString &codigo, const QString &articulo)
{
    return borraLinea(RsTIPOARTICLI, QStringLiteral("TIPOARTIINDICE"), codigo, articulo);
}

std::optional<bool> FichaTipoCliente::EnUso(const QString &codigo) { return Tabla().EnUso(codigo); }

std::optional<QString> FichaTipoCliente::ProximoCodigo()
{
    return ProximoCodigoNumerico(data::BaseTiposCliente, QStringLiteral("TIPOCLI"), QStringLiteral("TIPOCODIGO"));
}

} // namespace torvex::masters
