#include "documents/grabacion/LineasGuardadas.h"

#include "documents/grabacion/AnexosDocumento.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/RegistroDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"

#include <algorithm>
#include <cmath>

#include <map>
#include <set>
#include <vector>

namespace torvex::documents {

namespace {

struct Guardada {
    double linea;
    QString articulo, almacen;
    double cantidad, docuVa;
};

// The row that shows each stored line now.
std::map<double, int> filasDeLineas(const Documento &d, const RegistroDocumento &r)
{
    std::map<double, int> filaDe;
    for (int fila = 1; fila <= int(r.lineas.size()); ++fila) {
        const double linea = LineaGuardada(d, fila);
        if (linea > 0 && !r.lineas[size_t(fila - 1)].articulo.trimmed().isEmpty())
            filaDe[linea] = fila;
    }
    return filaDe;
}

} // namespace

void AlineaLineasGuardadas(Documento &d, const RegistroDocumento &r, const ClaseDocumento &k, double numero,
                           const QString &serie)
{
    AlineaLineasGuardadas(d, r, {k.base, k.lineas, k.prefijoLineas}, numero, serie);
}

void AlineaLineasGuardadas(Documento &d, const RegistroDocumento &r, const LineasDeDocumento &k, double numero,
                           const QString &serie)
{
    dao::Recordset *lineas = Tabla(*k.lineas);
    if (!k.base->isSet() || !lineas)
        throw dao::Error(dao::err::ObjectClosed, k.prefijo);
    dao::Database &base = **k.base;
    const QString &p = k.prefijo;
    const QString tabla = lineas->name();

    const std::map<double, int> filaDe = filasDeLineas(d, r);

    std::vector<Guardada> guardadas;
    {
        dao::RecordsetRef rs = base.OpenRecordset(
            QStringLiteral("SELECT %1Linea, %1CodArticulo, %1Almacen, %1Cantidad, %1DocuVa FROM %2 WHERE %1Numero = ? "
                           "AND %1Canal = ? ORDER BY %1Linea")
                .arg(p, tabla),
            dao::RecordsetType::Snapshot, {numero, serie});
        for (; !rs->eof(); rs->MoveNext())
            guardadas.push_back({NumeroDeCampo(rs->value(0)), rs->value(1).toString().trimmed(),
                                 rs->value(2).toString().trimmed(), NumeroDeCampo(rs->value(3)),
                                 NumeroDeCampo(rs->value(4))});
        rs->Close();
    }

    const QString cambiaLinea =
        QStringLiteral("UPDATE %2 SET %1Linea = ? WHERE %1Numero = ? AND %1Linea = ? AND %1Canal = ?").arg(p, tabla);
    const auto mueve = [&](double de, double a) { base.Execute(cambiaLinea, {a, numero, de, serie}); };

    // What the stored lines did, read before any of them goes.
    const QString tipo = d.TipoDocumento.trimmed();
    RastroDocumento rastro;
    if (ConRastro(tipo))
        rastro = RastroConocido(tipo, numero, serie, LineasAlmacenadas(base, tabla, p, numero, serie));

    std::vector<std::pair<double, double>> movidas;
    std::vector<double> quitadas;
    // A sales line carried on, by the document it went to.
    std::map<double, std::vector<std::pair<double, double>>> llevadasMovidas;
    for (const Guardada &g : guardadas) {
        const auto it = filaDe.find(g.linea);
        if (it == filaDe.end()) {
            pasosStock().DevuelveStockLinea(d, r, g.linea, g.articulo, g.almacen.isEmpty() ? QStringLiteral("0001") : g.almacen,
                                            g.cantidad);
            // The line it was carried from is pending again, as a deletion leaves it.
            if (const auto k = rastro.lineas.find(g.linea); k != rastro.lineas.end() && !d.EsCompra())
                LiberaOrigen(tipo, numero, serie, k->second.origen, g.articulo);
            base.Execute(QStringLiteral("DELETE FROM %2 WHERE %1Numero = ? AND %1Linea = ? AND %1Canal = ?").arg(p, tabla),
                         {numero, g.linea, serie});
            // A purchase taken out is in no cost any more.
            if (tipo == QLatin1String("CALB") || tipo == QLatin1String("CFAC"))
                GuardaCostesArticulo(g.articulo);
            quitadas.push_back(g.linea);
        } else if (it->second != g.linea) {
            movidas.emplace_back(g.linea, it->second);
            if (g.docuVa != 0 && !d.EsCompra())
                llevadasMovidas[g.docuVa].emplace_back(g.linea, it->second);
        }
    }
    // Through numbers no line has, so that no two lines ever share a key.
    for (size_t i = 0; i < movidas.size(); ++i)
        mueve(movidas[i].first, -double(i + 1));
    for (size_t i = 0; i < movidas.size(); ++i)
        mueve(-double(i + 1), movidas[i].second);
    // The trace follows its lines.
    if (rastro.guardado && (!movidas.empty() || !quitadas.empty())) {
        RenumeraRastro(rastro, movidas, quitadas);
        GuardaRastro(tipo, numero, serie, rastro);
    }
    // And so do the documents that carried them on.
    for (const auto &[destino, pares] : llevadasMovidas)
        SigueLineasMovidas({tipo, numero, serie}, destino, pares);
}

bool QuitaAlgunaLinea(const Documento &d, const RegistroDocumento &r, const ClaseDocumento &k, double numero,
                      const QString &serie)
{
    dao::Recordset *lineas = Tabla(*k.lineas);
    if (!k.base->isSet() || !lineas)
        return false;
    std::set<double> mostradas;
    for (int fila = 1; fila <= int(r.lineas.size()); ++fila)
        if (!r.lineas[size_t(fila - 1)].articulo.trimmed().isEmpty())
            mostradas.insert(LineaGuardada(d, fila));
    dao::RecordsetRef rs = (*k.base)->OpenRecordset(
        QStringLiteral("SELECT %1Linea FROM %2 WHERE %1Numero = ? AND %1Canal = ?").arg(k.prefijoLineas, lineas->name()),
        dao::RecordsetType::Snapshot, {numero, serie});
    bool quita = false;
    for (; !rs->eof() && !quita; rs->MoveNext())
        quita = !mostradas.count(NumeroDeCampo(rs->value(0)));
    rs->Close();
    return quita;
}

namespace {

// Two figures of a line the same to the cent.
bool mismo(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// Two prices the same as the price column shows them: the till works a price
// out to the decimals that give the amount it collected, and the column shows
// them all, so 12,40 typed over 12,397 is another price.
bool mismoPrecio(double a, double b)
{
    return std::abs(RedondeaDecimal(a, ui::DecimalesMaximos) - RedondeaDecimal(b, ui::DecimalesMaximos)) < 1e-9;
}

// An invoice the till made from its tickets (F12's or its closing's)
// charges what they collected, which the till's drawer and its cash entry
// hold: beyond the units (refused as every delivery note's are), its
// prices, discounts and total stay, and no line is added. Taking a line out
// gives its ticket back to the till, as it always has.
QString cambioDeFacturaDeCaja(const Documento &d, const RegistroDocumento &r, const TablasDocumento &t, double numero,
                              const QString &serie, const std::map<double, LineaAlmacenada> &guardadas,
                              const RastroDocumento &rastro, const std::map<double, int> &filaDe)
{
    struct DeCaja {
        double ticket;
        QString caja;
    };
    std::map<double, DeCaja> deCaja;
    for (const auto &[linea, g] : guardadas) {
        const auto k = rastro.lineas.find(linea);
        const double ticket = k != rastro.lineas.end() && k->second.origen.DeAlbaran() ? k->second.origen.numero
                                                                                         : g.docuViene;
        if (ticket <= 0)
            continue;
        if (const QString caja = CajaDelTicket(ticket, serie); !caja.isEmpty())
            deCaja[linea] = {ticket, caja};
    }
    if (deCaja.empty())
        return {};
    const QString caja = deCaja.begin()->second.caja;
    const auto numeroDe = [](double n) { return QString::number(qint64(n)); };

    dao::RecordsetRef rs = t.Base().OpenRecordset(
        QStringLiteral("SELECT %1Linea, %1Precio, %1Descuento FROM %2 WHERE %1Numero = ? AND %1Canal = ?")
            .arg(QLatin1String(t.prefijoLineas), t.Lineas()),
        dao::RecordsetType::Snapshot, {numero, serie});
    bool quitada = false;
    for (; !rs->eof(); rs->MoveNext()) {
        const double linea = NumeroDeCampo(rs->value(0));
        const auto c = deCaja.find(linea);
        if (c == deCaja.end())
            continue;
        const auto fila = filaDe.find(linea);
        if (fila == filaDe.end()) {
            quitada = true;
            continue;
        }
        const LineaRegistro &l = r.lineas[size_t(fila->second - 1)];
        if (!mismoPrecio(l.precio, NumeroDeCampo(rs->value(1))) || !mismo(l.descuento, NumeroDeCampo(rs->value(2))) ||
            (l.descuento2 && !mismo(*l.descuento2, 0))) {
            rs->Close();
            return QStringLiteral("La línea %1 de esta factura viene del ticket nº %2 de la caja %3, que la cobró así: su "
                                  "precio y su descuento no se cambian aquí. Para corregir la venta, haga una "
                                  "devolución en el terminal de la caja.")
                .arg(numeroDe(linea), numeroDe(c->second.ticket), c->second.caja);
        }
    }
    rs->Close();
    for (int fila = 1; fila <= int(r.lineas.size()); ++fila) {
        if (r.lineas[size_t(fila - 1)].articulo.trimmed().isEmpty())
            continue;
        const bool guardada =
            std::any_of(filaDe.begin(), filaDe.end(), [fila](const auto &p) { return p.second == fila; });
        if (!guardada || LineaGuardada(d, fila) <= 0)
            return QStringLiteral("Esta factura es de la caja %1 y factura lo que cobraron sus tickets: no se le pueden "
                                  "añadir líneas.")
                .arg(caja);
    }
    if (quitada)
        return {};
    // What else the invoice charges (its general discount, its party's
    // surcharge or rates) shows in its total.
    dao::RecordsetRef cabecera = t.Base().OpenRecordset(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ?")
            .arg(t.C("Total"), t.C("Descuetocomer"), t.Cabecera(), t.C("Numero"), t.C("Canal")),
        dao::RecordsetType::Snapshot, {numero, serie});
    const double total = cabecera->eof() ? r.totales.total.Double() : NumeroDeCampo(cabecera->value(0));
    const double dto = cabecera->eof() ? r.totales.dtoDocumento : NumeroDeCampo(cabecera->value(1));
    cabecera->Close();
    if (!mismo(total, r.totales.total.Double()))
        return QStringLiteral("Esta factura es de la caja %1 y factura lo que cobraron sus tickets, %2: no se puede "
                              "cambiar su total. Para corregir la venta, haga una devolución en el terminal de la caja.")
            .arg(caja, ui::FormateaNumero(total, QStringLiteral("#,##0.00")));
    // A sale and its return leave a total of 0 at any discount: the discount
    // would still change what each line's VAT declares.
    if (!mismo(dto, r.totales.dtoDocumento))
        return QStringLiteral("Esta factura es de la caja %1 y factura lo que cobraron sus tickets: no se le puede dar "
                              "otro descuento general. Para corregir la venta, haga una devolución en el terminal de "
                              "la caja.")
            .arg(caja);
    return {};
}

} // namespace

bool MueveAlgunaLineaLlevada(const Documento &d, const RegistroDocumento &r, const ClaseDocumento &k, double numero,
                             const QString &serie)
{
    dao::Recordset *lineas = Tabla(*k.lineas);
    if (!k.base->isSet() || !lineas)
        return false;
    const std::map<double, int> filaDe = filasDeLineas(d, r);
    for (const auto &[linea, g] : LineasAlmacenadas(**k.base, lineas->name(), k.prefijoLineas, numero, serie))
        if (const auto it = filaDe.find(linea); g.docuVa != 0 && it != filaDe.end() && it->second != linea)
            return true;
    return false;
}

QString LineasLlevadasCambiadas(const Documento &d, const RegistroDocumento &r, double numero, const QString &serie)
{
    const QString tipo = d.TipoDocumento.trimmed();
    const TablasDocumento *t = TablasDe(tipo);
    if (d.DocumentoCargado != 1 || !t || !t->base->isSet() || !(*t->base)->isOpen())
        return {};
    dao::Database &base = t->Base();
    const std::map<double, LineaAlmacenada> guardadas =
        LineasAlmacenadas(base, t->Lineas(), QLatin1String(t->prefijoLineas), numero, serie);
    if (guardadas.empty())
        return {};
    // The stored lines carried on, with the document each went to: a sales
    // line names it, a purchase source's header names it for them all.
    std::map<double, double> llevadas;
    if (t->siguiente) {
        dao::RecordsetRef rs = base.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                                      .arg(QLatin1String(t->siguiente), t->Cabecera(), t->C("Numero"),
                                                           t->C("Canal")),
                                                  dao::RecordsetType::Snapshot, {numero, serie});
        const QString siguiente = rs->eof() ? QString() : rs->value(0).toString().trimmed();
        rs->Close();
        if (!siguiente.isEmpty())
            for (const auto &[linea, g] : guardadas)
                llevadas[linea] = NumeroInicial(siguiente);
    } else if (t->Es(kPres | kPedi | kAlba)) {
        for (const auto &[linea, g] : guardadas)
            if (g.docuVa != 0)
                llevadas[linea] = g.docuVa;
    }
    RastroDocumento rastro;
    if (ConRastro(tipo))
        rastro = RastroConocido(tipo, numero, serie, guardadas);
    const std::map<double, int> filaDe = filasDeLineas(d, r);
    const bool factura = tipo == QLatin1String("FACT");
    const QString motivo = CambioDeLineaLlevada(tipo, r, guardadas, rastro, llevadas, filaDe, [&](double albaran) {
        return factura ? CajaDelTicket(albaran, serie) : QString();
    });
    // The till's own windows keep their invoices to what the tickets collected.
    if (!motivo.isEmpty() || !factura || EsLaCaja())
        return motivo;
    return cambioDeFacturaDeCaja(d, r, *t, numero, serie, guardadas, rastro, filaDe);
}

void MarcaLineasGuardadas(Documento &d, const RegistroDocumento &r)
{
    for (int fila = 1; fila <= int(r.lineas.size()); ++fila)
        FijaLineaGuardada(d, fila, r.lineas[size_t(fila - 1)].articulo.trimmed().isEmpty() ? 0 : fila);
    // The record stops at the last row in use; the empty rows below show no line.
    for (int fila = int(r.lineas.size()) + 1; fila < Filas(d); ++fila)
        FijaLineaGuardada(d, fila, 0);
}

} // namespace torvex::documents
