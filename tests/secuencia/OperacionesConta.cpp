// Postings of the office's invoices. Financial charges: a stored invoice,
// return or purchase invoice opened in its window, a percentage typed into
// its "Gtos." box (0 takes them off), the discount box left, saved. The
// charges are the invoice's base less its general discount at that rate, to
// the cent; they add to its total and post on their own account: a sale's
// 664, credited for an invoice, debited for a return; a purchase's 669,
// debited. And every sale of the year posted anew from the invoice window.

#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "documents/ventana/IMFAC.h"
#include "platform/core/Sesion.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/RecibosBorrados.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

namespace torvex::secuencia {

namespace {

// The office's own sales of the open year in that series: the till's
// invoices keep what their tickets charged, and those another program
// imported are not the office's to reprice.
std::vector<double> deLaOficina(const Libro &l, const QString &tipo, const QString &serie)
{
    std::vector<double> out;
    for (const DocumentoGuardado &d : l.documentos)
        if (d.tipo == tipo && d.serie == serie && d.caja.isEmpty() && !d.importada && !d.periodica &&
            !d.asiento.trimmed().isEmpty())
            out.push_back(d.numero);
    std::sort(out.begin(), out.end());
    return out;
}

// What the entry puts on the financial charges' account (a sale's 664, a
// purchase's 669), credit less debit, in cents.
qint64 enGastosFinancieros(const QString &asiento, const QString &cuenta)
{
    qint64 haber = 0;
    if (!Abierta(data::BaseApuntes))
        return 0;
    Filas(data::BaseApuntes,
          QStringLiteral("SELECT CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE NumeroAsiento = ?"),
          [&](dao::Recordset &r) {
              if (Texto(r.value(0)).startsWith(cuenta))
                  haber += Centimos(Numero(r.value(2)) / data::PesetasPorEuro) -
                           Centimos(Numero(r.value(1)) / data::PesetasPorEuro);
          },
          {asiento});
    return haber;
}

Resultado gastosFinancieros(Contexto &c)
{
    const bool devolucion = c.Moneda(QStringLiteral("en una devolución"), 25);
    const bool compra = !devolucion && c.MonedaNueva(QStringLiteral("en una compra"), 33);
    const QString tipo = devolucion ? QStringLiteral("DEVO") : compra ? QStringLiteral("CFAC") : QStringLiteral("FACT");
    const QString guardado = compra ? tipo : QStringLiteral("FACT");
    const QString serie = SerieDe(tipo);
    const std::vector<double> hay = deLaOficina(LeeLibro(), guardado, serie);
    if (hay.empty())
        return Resultado::Nada;
    const QString nombre = devolucion ? QStringLiteral("la devolución")
                           : compra   ? QStringLiteral("la factura de compra")
                                      : QStringLiteral("la factura");
    const double numero = c.Uno(devolucion ? QStringLiteral("devolución") : QStringLiteral("factura"), hay);
    // Written as people write a rate: with the comma, with the point key
    // (which the box takes as the comma), or 0 to take them off.
    const QString tecleado = c.Uno(QStringLiteral("gastos financieros"),
                                   {QStringLiteral("1"), QStringLiteral("2,5"), QStringLiteral("1.75"),
                                    QStringLiteral("4"), QStringLiteral("0")});
    const QString meant = QString(tecleado).replace(u'.', u',');
    const double tasa = QString(meant).replace(u',', u'.').toDouble();
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("abre %1 %2/%3, gastos financieros %4 %")
                 .arg(nombre, serie, QString::number(qint64(numero)), tecleado));
    if (!Escritorio::Carga(w, numero)) {
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    c.Camino(tasa == 0     ? QStringLiteral("gastos financieros quitados")
             : devolucion ? QStringLiteral("gastos financieros en una devolución")
             : compra     ? QStringLiteral("gastos financieros en una compra")
                          : QStringLiteral("gastos financieros en una factura"));
    w->CText123->setFocus();
    w->CText123->selectAll();
    QTest::keyClicks(w->CText123, tecleado);
    if (w->CText123->text() != meant)
        c.Falla(QStringLiteral("gastos-financieros"),
                QStringLiteral("Los gastos financieros tecleados «%1» quedan en la caja como «%2», no «%3»")
                    .arg(tecleado, w->CText123->text(), meant));
    QTest::keyClick(w->CText123, Qt::Key_Tab);
    // The window works the charges out when the discount box is left, not
    // this one: the user passes through it, leaving the discount as it is.
    w->Text1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Text1, Qt::Key_Tab);
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->Doc().Modificado = true;
    w->Command2->click();
    const bool hecho = w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
    const qint64 mostrado = CentimosLeidos(w->cText69->text());
    Escritorio::Cierra(w);
    if (!hecho)
        return Resultado::Rechazado;
    DocumentoGrabado(c, tipo, serie, numero);

    const Libro l = LeeLibro();
    const DocumentoGuardado *d = l.Busca(guardado, serie, numero);
    const QString cual = QStringLiteral("%1 %2/%3").arg(Mayuscula(nombre), serie, QString::number(qint64(numero)));
    if (!d) {
        c.Falla(QStringLiteral("gastos-financieros"), cual + QStringLiteral(" se ha grabado y no está"));
        return Resultado::Hecho;
    }
    // Leaving the discount box worked every line out again.
    if (!compra)
        for (const LineaGuardada &x : d->lineas)
            LineaTasada(c, tipo, serie, numero, int(x.linea));
    // The rate typed, on what the lines give less the general discount.
    const Cifras &k = l.CifrasDe(*d);
    const qint64 gastos = Centimos(double(k.suma - k.descuento) / 100 * tasa / 100);
    const qint64 total = k.suma - k.descuento + k.iva - k.irpf + gastos;
    QStringList mal;
    if (Centimos(d->porGastos * 100) != Centimos(tasa * 100))
        mal << QStringLiteral("guarda el %1 % de gastos").arg(d->porGastos);
    if (Centimos(d->gastos) != gastos)
        mal << QStringLiteral("guarda %1 de gastos").arg(Euros(Centimos(d->gastos)));
    if (Centimos(d->total) != total)
        mal << QStringLiteral("guarda un total de %1").arg(Euros(Centimos(d->total)));
    if (mostrado != total)
        mal << QStringLiteral("muestra un total de %1").arg(Euros(mostrado));
    // A sale's credited for an invoice, debited for a return; a purchase's
    // are an expense, debited.
    const QString cuenta = compra ? QStringLiteral("669") : QStringLiteral("664");
    const qint64 asentado = enGastosFinancieros(d->asiento.trimmed(), cuenta);
    const qint64 debido = devolucion || compra ? -gastos : gastos;
    if (asentado != debido)
        mal << QStringLiteral("su asiento %1 lleva %2 al haber de los gastos financieros (%3)")
                   .arg(d->asiento.trimmed(), Euros(asentado), cuenta);
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("gastos-financieros"),
                QStringLiteral("%1, con el %2 % de gastos financieros tecleado (%3 de gastos, total %4, %5 al haber "
                               "de la %6): %7")
                    .arg(cual, meant, Euros(gastos), Euros(total), Euros(debido), cuenta, mal.join(QStringLiteral(", "))));
    c.Cuenta(QStringLiteral("grabado, gastos %1, total %2").arg(Euros(gastos), Euros(total)));
    return Resultado::Hecho;
}

// The sale's receipts in the portfolio and what they add up to: each one
// collected, remitted or an unpaid one's copy as "recibo N de X", which a
// save keeps as it is; the pending ones as what they owe together, which a
// save issues again by the invoice's terms (two left pending beside a kept
// one may come back as one).
std::pair<QStringList, qint64> recibosDe(const DocumentoGuardado &d)
{
    std::pair<QStringList, qint64> r;
    qint64 pendientes = 0;
    bool hayPendientes = false;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, ACUCARTERARNUMREMESAS, "
                         "ACUCARTERACODIGO FROM ACUCARTERATABLA WHERE ACUCARTERALADO = ? AND "
                         "ACUCARTERAFACTURA = ? AND ACUCARTERACANAL = ? AND ACUCARTERAEJERCICIO = ? "
                         "ORDER BY ACUCARTERANUMRECIBO"),
          [&](dao::Recordset &x) {
              const qint64 importe = Centimos(Numero(x.value(1)));
              const bool tocado = Centimos(Numero(x.value(2))) != 0 || !Texto(x.value(3)).isEmpty() ||
                                  Texto(x.value(4)) == data::CarteraImpagados;
              if (tocado) {
                  r.first << QStringLiteral("recibo %1 de %2").arg(Texto(x.value(0)), Euros(importe));
              } else {
                  pendientes += importe;
                  hayPendientes = true;
              }
              r.second += importe;
          },
          {data::LadoRecibos(false), d.numero, d.serie, EjercicioAbierto()});
    if (hayPendientes)
        r.first << QStringLiteral("pendientes %1").arg(Euros(pendientes));
    return r;
}

// What re-posting must leave of a stored sale as it was: every figure,
// line and receipt (its entry may be another).
QString figuras(const DocumentoGuardado &d, bool conRecibos = true)
{
    QStringList t{Euros(Centimos(d.suma)), Euros(Centimos(d.descuentos)), Euros(Centimos(d.iva)),
                  Euros(Centimos(d.irpf)), Euros(Centimos(d.gastos)), Euros(Centimos(d.total)), d.tercero, d.forma};
    for (const LineaGuardada &l : d.lineas)
        t << QStringLiteral("%1 × %2 = %3").arg(Unidades(l.cantidad), l.articulo, Euros(Centimos(l.importe)));
    // Its receipts too: posting anew issues none, but for a receipt deleted
    // in the portfolio, which it issues again as any save does.
    if (conRecibos)
        t << recibosDe(d).first;
    return t.join(QStringLiteral("; "));
}

// What the receipts deleted from a sale and not issued again since still owe.
qint64 porReemitir(const DocumentoGuardado &d)
{
    qint64 n = 0;
    for (const auto &[k, b] : RecibosBorradosQueSiguen())
        if (!b.reemitido && !b.impagado && DeLaFactura(k, EjercicioAbierto(), data::LadoRecibos(false), d.serie, d.numero))
            n += b.pendiente;
    return n;
}

// The invoice window's re-posting of every sale of the year (a double click
// on its accounting panel, the question answered Sí): each invoice and
// return saved again as it stands, posted anew. Each keeps its figures and
// receipts (a receipt deleted in the portfolio issued again, as by any
// save) and one entry of its own, the entries it had before and holds no more gone
// from the journal; what each entry posts the books' rules hold. A save the
// invoice refuses leaves it whole, receipts and entry.
Resultado recontabiliza(Contexto &c)
{
    const Libro antes = LeeLibro();
    std::vector<const DocumentoGuardado *> ventas;
    for (const DocumentoGuardado &d : antes.documentos)
        if (d.tipo == QLatin1String("FACT"))
            ventas.push_back(&d);
    if (ventas.empty())
        return Resultado::Nada;
    std::vector<std::pair<QString, QString>> eran;
    // Each sale's receipts' total, and what its deleted receipts still owe.
    std::vector<std::pair<qint64, qint64>> recibos;
    for (const DocumentoGuardado *d : ventas) {
        recibos.push_back({recibosDe(*d).second, porReemitir(*d)});
        // Without its receipts, and with them, for a save refused.
        eran.push_back({figuras(*d, false), figuras(*d, true)});
    }
    const QString serie = c.escritorio.Serie();
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("contabiliza de nuevo %1 facturas y devoluciones").arg(ventas.size()));
    c.usuario.Responde(QStringLiteral("contabilizar de nuevo la totalidad de facturas"), ui::vbYes);
    for (size_t i = 0; i < ventas.size(); ++i) {
        c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
        c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    }
    const qsizetype vistos = c.usuario.Vistos().size();
    QTest::mouseDClick(w->SSPanel3, Qt::LeftButton);
    QApplication::processEvents();
    const QStringList dicho = c.usuario.Vistos().mid(vistos);
    Escritorio::Cierra(w);
    // The run leaves the main bar on the last invoice's series: the user
    // puts back the one the office works in.
    if (c.escritorio.Serie() != serie)
        c.escritorio.Serie(serie);
    const bool concluido = std::any_of(dicho.begin(), dicho.end(), [](const QString &t) {
        return t.contains(QStringLiteral("Se ha concluido el proceso de Actualización de Asientos Contables"));
    });
    if (!concluido)
        return Resultado::Rechazado;
    // A save the invoice refuses is skipped and the run goes on: that
    // invoice stays as it was, its deleted receipts not issued again.
    std::set<double> rehusadas;
    static const QRegularExpression rehusada(QStringLiteral("La factura (\\d+) tiene"));
    for (const QString &t : dicho)
        if (t.contains(QStringLiteral("No se ha podido grabar el documento")))
            if (const QRegularExpressionMatch m = rehusada.match(t); m.hasMatch())
                rehusadas.insert(m.captured(1).toDouble());
    for (const DocumentoGuardado *d : ventas)
        if (!rehusadas.count(d->numero))
            DocumentoGrabado(c, d->Devolucion() ? QStringLiteral("DEVO") : QStringLiteral("FACT"), d->serie, d->numero);

    const Libro despues = LeeLibro();
    std::set<QString> ahora;
    std::map<QString, QString> deQuien;
    QStringList mal;
    for (size_t i = 0; i < ventas.size(); ++i) {
        const DocumentoGuardado *d = ventas[i];
        const DocumentoGuardado *n = despues.Busca(QStringLiteral("FACT"), d->serie, d->numero);
        if (!n) {
            mal << QStringLiteral("%1 ya no está").arg(d->Nombre());
            continue;
        }
        const auto &[suma, debe] = recibos[i];
        // Refused only where what the deleted receipts owe runs against the
        // invoice's total: issuing it would take the collections past it.
        const bool rehusa = debe != 0 && rehusadas.count(d->numero);
        const qint64 total = Centimos(d->total);
        if (rehusa && (total == 0 || (debe > 0) == (total > 0)))
            mal << QStringLiteral("%1 no se grabó, y sus recibos eliminados deben %2 de un total de %3")
                       .arg(d->Nombre(), Euros(debe), Euros(total));
        const bool conRecibos = debe == 0 || rehusa;
        if (const QString es = figuras(*n, conRecibos), era = conRecibos ? eran[i].second : eran[i].first;
            es != era)
            mal << QStringLiteral("%1 era «%2» y es «%3»").arg(d->Nombre(), era, es);
        if (const qint64 ahora = recibosDe(*n).second; debe != 0 && !rehusa && ahora != suma + debe)
            mal << QStringLiteral("%1 tenía recibos por %2 y otros eliminados por %3, y sus recibos suman %4")
                       .arg(d->Nombre(), Euros(suma), Euros(debe), Euros(ahora));
        const QString asiento = n->asiento.trimmed();
        if (asiento.isEmpty())
            continue;
        if (const auto otro = deQuien.find(asiento); otro != deQuien.end())
            mal << QStringLiteral("%1 y %2 tienen el mismo asiento %3").arg(otro->second, d->Nombre(), asiento);
        deQuien[asiento] = d->Nombre();
        ahora.insert(asiento);
    }
    const std::set<QString> diario = AsientosDelDiario();
    for (const DocumentoGuardado *d : ventas) {
        const QString viejo = d->asiento.trimmed();
        if (!viejo.isEmpty() && !ahora.count(viejo) && diario.count(viejo))
            mal << QStringLiteral("el asiento %1 que tenía %2 sigue en el diario").arg(viejo, d->Nombre());
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("recontabilizacion"),
                QStringLiteral("Contabilizadas de nuevo todas las facturas: ") + mal.join(QStringLiteral("; ")));
    return Resultado::Hecho;
}

} // namespace

void AnadeConta(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("gastos financieros de una factura"), 1, gastosFinancieros});
    ops.push_back({QStringLiteral("contabiliza de nuevo todas las facturas"), 1, recontabiliza});
}

} // namespace torvex::secuencia
