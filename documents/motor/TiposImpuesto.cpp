/*
 * Looks up tax rows by code in IVATAB and leaves their figures in working fields of the Documento,
 * which hold the rates of one line or party at a time. EligeTiposLinea fills the VAT fields and
 * FijaTiposEnLinea then copies them into the row's cells, so the two run in that order with no
 * other lookup in between. The readers zero the fields they fill before searching, so a missing
 * row gives 0 and not the rates of the line before. The rest converts and checks what the VAT
 * column shows or takes, and builds the warehouse list.
 */
#include "documents/motor/TiposImpuesto.h"

#include "data/maestros/Almacenes.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace torvex::documents {

namespace {

// The row of a rate code, or nullptr.
dao::Recordset *filaTipo(double codigo)
{
    dao::Recordset *t = Tabla(fuentesDocumento().IVATAB);
    if (!t)
        return nullptr;
    try {
        t->setIndex(QStringLiteral("INDIVA"));
        // The key is sought as whole-number text: 4.0 looks for "4". The caller gets the table
        // itself standing on the row, not a copy, so it must read the fields before looking up
        // another code.
        t->Seek(QStringLiteral("="), {QString::number(qint64(std::llround(codigo)))});
        return t->noMatch() ? nullptr : t;
    } catch (const std::exception &) {
        return nullptr;
    }
}

double numero(dao::Recordset *t, const char *campo)
{
    // A field that cannot be read counts as 0, so the line is still filled with the other figures.
    try {
        return NumeroDeCampo(t->value(QLatin1String(campo)));
    } catch (const std::exception &) {
        return 0;
    }
}

void leeFilaIva(Documento &d, double codigo, bool recargo)
{
    d.PorcentajeIVA = 0;
    d.RegimenIVA = 0;
    // Without `recargo` the surcharge stays as the caller left it, which is why EligeTiposLinea
    // clears it beforehand.
    if (recargo)
        d.PorcentajeRecargo = 0;
    dao::Recordset *t = filaTipo(codigo);
    if (!t)
        return;
    d.PorcentajeIVA = numero(t, "TipoIVA");
    if (recargo)
        d.PorcentajeRecargo = numero(t, "RecaIVA");
    d.RegimenIVA = numero(t, "AdonIVA");
}

void leeFilaIrpf(Documento &d, double codigo)
{
    d.PorcentajeIRPF = 0;
    d.AdonIRPF = 0;
    dao::Recordset *t = filaTipo(codigo);
    if (!t)
        return;
    try {
        // A row whose rate is null counts as no row: AdonIRPF stays 0 too, instead of being kept
        // beside a rate nobody gave.
        if (t->value(QStringLiteral("TipoIVA")).isNull())
            return;
    } catch (const std::exception &) {
        return;
    }
    d.PorcentajeIRPF = numero(t, "TipoIVA");
    d.AdonIRPF = numero(t, "AdonIVA");
}

} // namespace

void LeerIVAS(Documento &d, double tipoIvaArticulo)
{
    leeFilaIva(d, tipoIvaArticulo, true);
}

void LeerIVASDos(Documento &d, double tipoIvaArticulo)
{
    leeFilaIva(d, tipoIvaArticulo, false);
}

void LeerIVASCliente(Documento &d, double tipoIvaArticulo)
{
    d.PorcentajeRecargo = 0;
    const qint64 codigo = qint64(std::llround(tipoIvaArticulo));
    if (codigo < 1 || codigo > 3)
        return;
    // Only the surcharge is taken from this row: article code 2 reads row 5, while the VAT rate
    // and class already read from row 2 stay.
    if (dao::Recordset *t = filaTipo(double(codigo + 3)))
        d.PorcentajeRecargo = numero(t, "RecaIVA");
}

void LeerIVASProveedor(Documento &d, double posicionIvaProveedor)
{
    leeFilaIva(d, posicionIvaProveedor + 1, true);
}

void LeerIRPF(Documento &d, double posicionIrpfCliente)
{
    leeFilaIrpf(d, posicionIrpfCliente + 11);
}

void LeerIRPFProveed(Documento &d, double sujeto, double posicionIrpf)
{
    d.PorcentajeIRPF = 0;
    d.AdonIRPF = 0;
    if (sujeto != 1)
        return;
    leeFilaIrpf(d, posicionIrpf + 11);
}

void EligeTiposLinea(Documento &d, double tipoIvaArticulo)
{
    // Only a party in the surcharge regime pays the surcharge: a surcharge
    // typed beside the article's own rate is never charged to anyone else.
    d.PorcentajeRecargo = 0;
    if (d.EsCompra()) {
        if (d.RegimenIvaTercero > 2)
            LeerIVASProveedor(d, d.RegimenIvaTercero);
        else
            LeerIVASDos(d, tipoIvaArticulo);
    } else if (d.ExentoIva != 0) {
        // The class goes to 0 with the rate, so an exempt line does not land in the article's VAT
        // class.
        d.PorcentajeIVA = 0;
        d.RegimenIVA = 0;
    } else {
        LeerIVASDos(d, tipoIvaArticulo);
        if (d.RegimenIvaTercero == 1)
            LeerIVASCliente(d, tipoIvaArticulo);
    }
}

void FijaTiposEnLinea(Documento &d, int fila)
{
    const QString dosDecimales = QStringLiteral("#0.00");
    MuestraTexto(d, fila, &LineaRegistro::regIva, TextoNumero(d.RegimenIVA));
    // The VAT cell holds the sum, 21 and 5,20 giving 26,20; the surcharge is written alone as
    // well, so that IvaSinRecargo can take it off again.
    MuestraTexto(d, fila, &LineaRegistro::iva, ConMascara(d.PorcentajeIVA + d.PorcentajeRecargo, dosDecimales));
    MuestraTexto(d, fila, &LineaRegistro::porRecargo, ConMascara(d.PorcentajeRecargo, dosDecimales));
}

namespace {

QString conRecargo(const QString &iva, const QString &recargo, double signo)
{
    const std::optional<double> tipo = NumeroRegional(iva);
    const double rec = NumeroRegional(recargo).value_or(0);
    // The text goes back untouched, not reformatted: "21" stays "21". A surcharge that is no
    // number counts as 0.
    if (!tipo || rec == 0)
        return iva;
    return ConMascara(*tipo + signo * rec, QStringLiteral("#0.00"));
}

} // namespace

QString IvaSinRecargo(const QString &iva, const QString &recargo)
{
    return conRecargo(iva, recargo, -1);
}

QString IvaConRecargo(const QString &iva, const QString &recargo)
{
    return conRecargo(iva, recargo, 1);
}

std::vector<double> TiposIvaEmpresa()
{
    std::vector<double> tipos;
    for (int codigo = 1; codigo <= 10; ++codigo)
        if (dao::Recordset *t = filaTipo(codigo)) {
            const double tipo = numero(t, "TipoIVA");
            if (tipo != 0 && std::find(tipos.begin(), tipos.end(), tipo) == tipos.end())
                tipos.push_back(tipo);
        }
    return tipos;
}

std::optional<QString> RechazoTipoIva(double tipo, const QString &tecleado)
{
    // Compared at the two decimals the column keeps.
    const auto centesimas = [](double v) { return std::llround(v * 100); };
    const std::vector<double> tipos = TiposIvaEmpresa();
    // 0 is accepted before the rates are compared, so a line without VAT passes even in a company
    // that has none.
    if (centesimas(tipo) == 0
        || std::any_of(tipos.begin(), tipos.end(), [&](double t) { return centesimas(t) == centesimas(tipo); }))
        return std::nullopt;
    QStringList lista;
    // Fifteen significant digits drop the trailing zeros, so 5.2 reads "5,2"; the comma is put in
    // by hand because QString::number writes a point.
    for (const double t : tipos)
        lista << QString::number(t, 'g', 15).replace(u'.', u',');
    const QString donde = QStringLiteral("Los tipos se dan en Archivo → Datos Tributación → Tipos IVA/IGIC.");
    if (lista.isEmpty())
        return QStringLiteral("La empresa todavía no tiene tipos de IVA: una línea va sin IVA (0) hasta que los tenga. ")
               + donde;
    // The last rate is set apart to be joined with "o": 21, 10 and 4 read "21, 10 o 4", and a
    // single rate stands alone.
    const QString ultimo = lista.takeLast();
    const QString enumerados = lista.isEmpty() ? ultimo : lista.join(QStringLiteral(", ")) + QStringLiteral(" o ") + ultimo;
    // Both texts go in with one arg call, so a "%1" typed by the user is not taken for a
    // placeholder.
    return QStringLiteral("El IVA de una línea es uno de los tipos de la empresa (%1 %) o 0 si no lleva: %2 no lo es. ")
               .arg(enumerados, tecleado.trimmed())
           + donde;
}

std::optional<QString> ListaAlmacenes()
{
    dao::Recordset *t = Tabla(data::RsALMACEN);
    if (!t)
        return std::nullopt;
    try {
        t->setIndex(QStringLiteral("ALMACENINDICE"));
        t->MoveFirst();
        if (t->eof())
            return std::nullopt;
        QString lista;
        // Each entry ends in "|", the last one included. A failure halfway drops what was
        // gathered, so the column never gets a partial list.
        for (; !t->eof(); t->MoveNext()) {
            lista += t->value(QStringLiteral("ALMCODIGO")).toString() + u'\t' +
                     t->value(QStringLiteral("ALMDESCRI")).toString() + u'|';
        }
        return lista;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace torvex::documents
