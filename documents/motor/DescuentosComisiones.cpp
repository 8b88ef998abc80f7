/*
 * Fills in a line's discount and commission and the header's representative and carrier, by
 * seeking in shared recordsets through busca and writing what is found with MuestraTexto. The line
 * functions also depend on state held in the Documento: its customer type, tariff letter and
 * article family must already belong to the line being worked. LEERREPRESENTANTES sets
 * RepresentantePorObjetivos, which LeerComisionesRep reads, so the header's representative has to
 * be read before the lines' commissions.
 */
#include "documents/motor/DescuentosComisiones.h"

#include "data/maestros/Representantes.h"
#include "data/maestros/TiposCliente.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Recordset.h"

namespace torvex::documents {

namespace {

// The row of a two-part key, or nullptr; a failing seek finds nothing.
dao::Recordset *busca(dao::RecordsetRef &ref, const char *indice, const QVariantList &clave)
{
    // What is returned is the shared recordset itself, standing on the row found: read its values
    // before anything else seeks in the same table.
    dao::Recordset *t = Tabla(ref);
    if (!t)
        return nullptr;
    try {
        // The index is chosen on every call because Seek matches the key against the current one,
        // which another reader may have changed.
        t->setIndex(QLatin1String(indice));
        t->Seek(QStringLiteral("="), clave);
        return t->noMatch() ? nullptr : t;
    } catch (const std::exception &) {
        // An error counts as "no row", so the callers go on to their next source or leave the
        // figure alone.
        return nullptr;
    }
}

} // namespace

void LeerTiposDeCliente(Documento &d, int fila)
{
    if (d.DtoComercial1 != 0) {
        MuestraTexto(d, fila, &LineaRegistro::descuento, TextoNumero(d.DtoComercial1));
        return;
    }
    const QString tipo = d.TipoClienteDocumento.trimmed();
    const QString articulo = TextoDe(d, fila, &LineaRegistro::articulo).trimmed();
    // A row for the article settles the matter: even when its letter picks no column or the column
    // is null, the family's discount below is not tried.
    if (dao::Recordset *t = busca(data::RsTIPOARTICLI, "TIPOARTIINDICE", {tipo, articulo})) {
        // The letter as stored: anything but empty or A to F picks nothing.
        const QString letra = d.TarifaCliente;
        int n = 0;
        // No letter reads the first column, the same as "A"; "C" gives 3 and so TIPOARTIDESCUEN3,
        // while "c" or "AB" leaves n at 0.
        if (letra.isEmpty())
            n = 1;
        else if (letra.size() == 1 && letra[0] >= u'A' && letra[0] <= u'F')
            n = letra[0].unicode() - u'A' + 1;
        if (n == 0)
            return;
        const QVariant v = t->value(QStringLiteral("TIPOARTIDESCUEN%1").arg(n));
        if (!v.isNull())
            MuestraTexto(d, fila, &LineaRegistro::descuento, TextoNumero(v.toDouble()));
        return;
    }
    if (dao::Recordset *t = busca(data::RsTIPOFAMICLI, "TIPOFAMIINDICE", {tipo, d.FamiliaArticulo.trimmed()})) {
        const QVariant v = t->value(QStringLiteral("TIPOFAMIDESCUEN"));
        if (!v.isNull())
            MuestraTexto(d, fila, &LineaRegistro::descuento, TextoNumero(v.toDouble()));
    }
}

std::optional<double> TasaComisionRepresentante(const QString &representante, const QString &familia,
                                                const QString &tipoCliente, const QString &articulo)
{
    const QString rep = representante.trimmed();
    dao::Recordset *r = busca(data::RsREPTABLA, "REPINDICE", {rep});
    if (!r)
        return std::nullopt;
    // Each row found replaces the rate before it, even with 0: a fixed 5, a family rate of 3 and
    // an article rate of 0 give 0. The order of these lookups is therefore the order of
    // precedence, weakest first.
    double tasa = NumeroDeCampo(r->value(QStringLiteral("REPPORFIJA")));
    if (dao::Recordset *t = busca(data::RsREPRENFAMICLI, "REPRENFAMIINDICE", {rep, familia.trimmed()}))
        tasa = NumeroDeCampo(t->value(QStringLiteral("REPRENFAMIDESCUEN")));
    // This rate is read by position, not by name, so it depends on the column order of TCARTICLI.
    if (dao::Recordset *t = busca(data::RsTCARTICLI, "TCARTIINDICE", {rep, tipoCliente.trimmed()}))
        tasa = NumeroDeCampo(t->value(3));
    if (dao::Recordset *t = busca(data::RsREPRENARTICLI, "REPRENARTIINDICE", {rep, articulo.trimmed()}))
        tasa = NumeroDeCampo(t->value(QStringLiteral("REPRENARTIDESCUEN")));
    return tasa;
}

void LeerComisionesRep(Documento &d, int fila)
{
    const std::optional<double> tasa =
        TasaComisionRepresentante(TextoDe(d, &CabeceraRegistro::representante), d.FamiliaArticulo,
                                  d.TipoClienteDocumento, TextoDe(d, fila, &LineaRegistro::articulo));
    if (tasa)
        MuestraTexto(d, fila, &LineaRegistro::comision, TextoNumero(*tasa));
    // A missing representative counts as 0 here, so the marker is written for it too when the
    // document's flag is 1; otherwise it overwrites the 0 just shown.
    if (tasa.value_or(0) == 0 && d.RepresentantePorObjetivos == 1)
        MuestraTexto(d, fila, &LineaRegistro::comision, QStringLiteral("100"));
}

void LEERREPRESENTANTES(Documento &d)
{
    if (dao::Recordset *r = busca(data::RsREPTABLA, "REPINDICE", {TextoDe(d, &CabeceraRegistro::representante)})) {
        MuestraTexto(d, &CabeceraRegistro::representante, r->value(QStringLiteral("REPCODIGO")).toString());
        MuestraTexto(d, &CabeceraRegistro::nombreRepresentante, r->value(QStringLiteral("REPDESCRI")).toString());
    } else {
        // Only the name is emptied: the code stays in the header as it was given, unlike the
        // carrier's below.
        MuestraTexto(d, &CabeceraRegistro::nombreRepresentante, QString());
    }
    // Cleared before the query, so that an unset database or a failed read leaves 0 and not the
    // previous representative's flag.
    d.RepresentantePorObjetivos = 0;
    try {
        if (!data::BaseRepresentantes.isSet())
            return;
        dao::RecordsetRef rs = data::BaseRepresentantes->OpenRecordset(
            QStringLiteral("SELECT * FROM OBJETIVO WHERE CODOBJETIVO = ? ORDER BY TRAMOOBJETIVO"),
            dao::RecordsetType::Snapshot, {TextoDe(d, &CabeceraRegistro::representante)});
        // One bracket row is enough to set the flag; the brackets' own figures are not read here.
        if (!rs->eof())
            d.RepresentantePorObjetivos = 1;
        rs->Close();
    } catch (const std::exception &) {
    }
}

void LeerTransportistas(Documento &d)
{
    dao::Recordset *p = nullptr;
    if (dao::RecordsetRef *ref = fuentesDocumento().ProveedoresTabla)
        p = busca(*ref, "PROVCODIGOINDICE", {TextoDe(d, &CabeceraRegistro::transportista)});
    // A supplier that exists but is not marked "1" is treated like one not found, and so is every
    // code when the sources offer no suppliers table: p is then still null.
    if (p && p->value(QStringLiteral("ProvTransportista")).toString() == QLatin1String("1")) {
        MuestraTexto(d, &CabeceraRegistro::transportista, p->value(QStringLiteral("PROVCODIGO")).toString());
        MuestraTexto(d, &CabeceraRegistro::nombreTransportista, p->value(QStringLiteral("PROVNOMBRE")).toString());
    } else {
        MuestraTexto(d, &CabeceraRegistro::transportista, QString());
        MuestraTexto(d, &CabeceraRegistro::nombreTransportista, QString());
    }
}

} // namespace torvex::documents
