#include "documents/contabilizacion/BorradoApuntes.h"

#include "data/Filas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/ExportTxt.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/LineasExportacion.h"
#include "data/empresa/Apuntes.h"
#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/Asiento.h"
#include "documents/contabilizacion/AsientosDocumento.h"
#include "documents/contabilizacion/PagosFactura.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/RegistroDocumento.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace torvex::documents {

namespace {

struct LineaGuardada {
    QString asiento, linea, fecha, documento, concepto, canal, cuenta;
    double debe = 0, haber = 0;
};

const QString kColumnas =
    QStringLiteral("SELECT NumeroAsiento, NumeroLinea, FechaAsiento, DocumentoAsiento, ConceptoAsiento, Canal, "
                   "CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE ");

std::vector<LineaGuardada> lineas(const QString &condicion, const dao::Params &params)
{
    std::vector<LineaGuardada> v;
    if (!data::BaseApuntes.isSet() || !data::BaseApuntes->isOpen())
        return v;
    dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(kColumnas + condicion, dao::RecordsetType::Snapshot, params);
    for (; !rs->eof(); rs->MoveNext()) {
        const auto t = [&rs](int i) { return rs->value(i).toString(); };
        v.push_back({t(0), t(1), t(2), t(3), t(4), t(5), t(6), rs->value(7).toDouble(), rs->value(8).toDouble()});
    }
    rs->Close();
    return v;
}

// A journal line's pending export line: the one that reads as the line
// would be exported (account, date, document, concept, side and amount),
// under its document code, line and series. Only one goes: another
// document's entry may hold a line that reads the same under that code (a
// purchase invoice made from a note takes the note's number as the
// supplier's, which another invoice of the day may have as its own), and
// its line stays to be exported.
void quitaExportacion(const LineaGuardada &l)
{
    if (!data::BaseExportTxt.isSet() || !data::BaseExportTxt->isOpen())
        return;
    data::ApunteEnCurso a;
    a.Fecha = l.fecha.trimmed();
    a.Cuenta = l.cuenta.trimmed();
    a.Documento = l.documento;
    a.Concepto = l.concepto;
    std::tie(a.Debe, a.Haber) = data::ImportesPosteados(l.debe, l.haber);
    // A line of no amount was queued as a record with no text.
    const QString texto = data::LineaDiario(a);
    const QStringList esperada = texto.split(QLatin1Char(','));
    if (!texto.isEmpty() && esperada.size() < 10)
        return;
    dao::RecordsetRef rs = data::BaseExportTxt->OpenRecordset(
        QStringLiteral("SELECT * FROM EXPORTXTTABLADIARIO WHERE EXPDIARIOCODIGO = ? AND EXPDIARIOLINEA = ? AND "
                       "EXPDIARIOCANAL = ?"),
        dao::RecordsetType::Dynaset, {NumeroInicial(l.documento), NumeroInicial(l.linea), l.canal.trimmed()});
    static constexpr int kQueCuentan[] = {0, 2, 3, 6, 8, 9};
    for (; !rs->eof(); rs->MoveNext()) {
        const QString suyo = rs->value("EXPDIARIOCAMPO").toString();
        const QStringList campos = suyo.split(QLatin1Char(','));
        const bool suya = texto.isEmpty() ? suyo.trimmed().isEmpty()
                                          : campos.size() >= esperada.size() &&
                                                std::all_of(std::begin(kQueCuentan), std::end(kQueCuentan), [&](int c) {
                                                    return campos[c].trimmed() == esperada[c].trimmed();
                                                });
        if (suya) {
            rs->Delete();
            break;
        }
    }
    rs->Close();
}

// Every line goes, or none: a line in a locked period or entry keeps them all.
void quita(const std::vector<LineaGuardada> &v)
{
    for (const LineaGuardada &l : v) {
        const QDate fecha = ui::LeeFecha(l.fecha.trimmed());
        const QString mes = fecha.isValid() ? QString::number(fecha.month()) : QString();
        if (data::CompruebaBloqueoPeriodo(l.asiento, mes)) {
            const QString texto = QStringLiteral("El periodo o apunte que está intentando grabar está bloqueado");
            ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Grabación de Apuntes"));
            throw AsientoRechazado(texto);
        }
    }
    for (const LineaGuardada &l : v) {
        data::BaseApuntes->Execute(QStringLiteral("DELETE FROM lineaapunte WHERE NumeroAsiento = ? AND NumeroLinea = ?"),
                                   {l.asiento, l.linea});
        quitaExportacion(l);
    }
}

// The stored number is kept only when no other document's line still
// stands under it.
double numeroLibre(const QString &asiento)
{
    const double n = NumeroInicial(asiento.trimmed());
    if (n == 0 || !data::BaseApuntes.isSet() || !data::BaseApuntes->isOpen())
        return n;
    return lineas(QStringLiteral("NumeroAsiento = ?"), {TextoAsiento(n)}).empty() ? n : 0;
}

std::optional<QVariantList> cabecera(dao::DatabaseRef &base, const QString &sql, const dao::Params &params)
{
    if (!base.isSet() || !base->isOpen())
        return std::nullopt;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
    std::optional<QVariantList> fila;
    if (!rs->eof()) {
        fila.emplace();
        for (int i = 0; i < rs->fieldCount(); ++i)
            fila->push_back(rs->value(i));
    }
    rs->Close();
    return fila;
}

// Whether another purchase invoice records entry `asiento` as its payment:
// one with none recorded may share its supplier's reference.
bool pagoDeOtraFactura(const QString &asiento, double numero, const QString &serie)
{
    return cabecera(data::BaseComprasFacturas,
                    QStringLiteral("SELECT ComprasFacturaNumero FROM ComprasFacturaTabla WHERE "
                                   "ComprasFacturaNumeroAsientoDos = ? AND NOT (ComprasFacturaNumero = ? AND "
                                   "ComprasFacturaCanal = ?)"),
                    {TextoAsiento(NumeroInicial(asiento)), numero, serie})
        .has_value();
}

} // namespace

void BorraApuntes(Documento &d, const RegistroDocumento &r)
{
    const double numero = NumeroInicial(r.cabecera.numeroMostrado);
    const QString serie = SerieDocumento(d);
    const QString doc = DocumentoAsiento(numero);
    d.AsientoDocumento = 0;
    d.AsientoPagoDocumento = 0;
    d.AsientoPagoGuardado.clear();
    const std::optional<QVariantList> guardada = cabecera(
        data::BaseFacturas,
        QStringLiteral("SELECT FACTURANumeroAsiento, FACTURANumeroAsientoDos FROM FacturaTabla WHERE FACTURANumero = ? "
                       "AND FACTURACanal = ?"),
        {numero, serie});

    // The payment entry the invoice records (an import's, with a concept of
    // its own): the invoice's own, to go with it and to be posted again.
    if (guardada && !guardada->value(1).toString().trimmed().isEmpty()) {
        const QString pago = TextoAsiento(NumeroInicial(guardada->value(1).toString()));
        const std::vector<LineaGuardada> suyas =
            lineas(QStringLiteral("NumeroAsiento = ? AND DocumentoAsiento = ? ORDER BY NumeroLinea"), {pago, doc});
        if (!suyas.empty()) {
            d.CuentaPagoGuardado = suyas.front().cuenta.trimmed();
            d.ConceptoPagoGuardado = suyas.front().concepto.trimmed();
            quita(suyas);
            // Posted again under its number while no other line holds it.
            d.AsientoPagoGuardado = QString::number(qint64(numeroLibre(pago)));
        }
    }

    // What an invoice's, a return's and a payment entry write for this
    // document; a purchase or another posting with the same number does not.
    QVariantList params{doc, serie};
    for (const char *c : {"Ntra. fac. núm. ", "Su fac. núm. ", "Ntra. factura núm. ", "Su factura núm. ", "IVA Rep. fra. ",
                          "IVA Sop. su fra. ", "Pago Ntra. Fra. ", ConceptoRetencionVenta})
        params << QString::fromUtf8(c) + doc;
    const std::vector<LineaGuardada> suyas =
        lineas(QStringLiteral("DocumentoAsiento = ? AND Canal = ? AND ConceptoAsiento IN (?, ?, ?, ?, ?, ?, ?, ?)"), params);
    const QString conceptoPago = QStringLiteral("Pago Ntra. Fra. ") + doc;
    QString pago;
    for (const LineaGuardada &l : suyas)
        if (l.concepto == conceptoPago)
            pago = l.asiento;
    quita(suyas);
    d.AsientoPagoDocumento = pago.isEmpty() ? 0 : numeroLibre(pago);

    if (data::BaseExportTxt.isSet() && data::BaseExportTxt->isOpen())
        data::BaseExportTxt->Execute(
            QStringLiteral("DELETE FROM EXPORTXTTABLAIVA WHERE EXPIVACODIGO = ? AND EXPIVACANAL = ?"), {numero, serie});
    if (guardada)
        d.AsientoDocumento = numeroLibre(guardada->value(0).toString());
}

void BorraApuntesCompras(Documento &d, const RegistroDocumento &r)
{
    const double numero = NumeroInicial(r.cabecera.numeroMostrado);
    const QString serie = SerieDocumento(d);
    d.AsientoDocumento = 0;
    d.AsientoPagoDocumento = 0;
    const std::optional<QVariantList> guardada = cabecera(
        data::BaseComprasFacturas,
        QStringLiteral("SELECT ComprasFacturaNumeroAsiento, ComprasFacturaNumerosudocu, ComprasFacturaNumcli, "
                       "ComprasFacturaNumeroAsientoDos FROM ComprasFacturaTabla WHERE ComprasFacturaNumero = ? AND "
                       "ComprasFacturaCanal = ?"),
        {numero, serie});
    if (!guardada)
        return;
    const QString asiento = guardada->value(0).toString().trimmed();
    std::vector<LineaGuardada> v;
    if (!asiento.isEmpty())
        v = lineas(QStringLiteral("NumeroAsiento = ?"), {asiento});

    // The payment entry: by the number stored with the invoice; saved before
    // it was, by the document it was posted with (which another invoice of
    // the supplier may share: a conversion takes its source's number as the
    // supplier's reference), never one another invoice records as its own.
    const QString suyo = guardada->value(1).toString().trimmed();
    const QString doc = suyo.isEmpty() ? DocumentoAsiento(numero) : suyo.rightJustified(10, u'0');
    const QString proveedor = CuentaTerceroPago(true, guardada->value(2).toString().trimmed());
    const QString pagoGuardado = guardada->value(3).toString().trimmed();
    const std::vector<LineaGuardada> pagos =
        pagoGuardado.isEmpty()
            ? lineas(QStringLiteral("DocumentoAsiento = ? AND Canal = ? AND ConceptoAsiento = ?"),
                     {doc, serie, QStringLiteral("Pago Su Fra. ") + doc})
            : lineas(QStringLiteral("NumeroAsiento = ? AND ConceptoAsiento = ?"),
                     {TextoAsiento(NumeroInicial(pagoGuardado)), QStringLiteral("Pago Su Fra. ") + doc});
    std::set<QString> suyos;
    for (const LineaGuardada &l : pagos)
        if (l.cuenta.trimmed() == proveedor &&
            (!pagoGuardado.isEmpty() || !pagoDeOtraFactura(l.asiento, numero, serie)))
            suyos.insert(l.asiento);
    for (const LineaGuardada &l : pagos)
        if (suyos.count(l.asiento) && l.asiento != asiento)
            v.push_back(l);
    quita(v);
    d.AsientoDocumento = numeroLibre(asiento);
    if (!suyos.empty() && *suyos.begin() != asiento)
        d.AsientoPagoDocumento = numeroLibre(*suyos.begin());
}

void QuitaExportacionDeAsiento(const QString &asiento)
{
    for (const LineaGuardada &l : lineas(QStringLiteral("NumeroAsiento = ?"), {asiento.trimmed()}))
        quitaExportacion(l);
}

double BorraApuntesDeConcepto(const QString &asiento, const QString &documento, const QString &canal,
                              const QString &concepto)
{
    const QString numero = asiento.trimmed();
    if (numero.isEmpty())
        return 0;
    quita(lineas(QStringLiteral("NumeroAsiento = ? AND DocumentoAsiento = ? AND Canal = ? AND ConceptoAsiento = ?"),
                 {TextoAsiento(NumeroInicial(numero)), documento, canal, concepto}));
    return numeroLibre(numero);
}

} // namespace torvex::documents
