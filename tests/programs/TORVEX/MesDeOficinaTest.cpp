// An office's month on a company TORVEX made and holds open, through the
// windows its menus open: a printed invoice lists only its own receipts, a
// supplier's card takes its payment method's terms, a return takes the units
// returned, two documents of one number in two series keep their own books,
// and a missing account is given without leaving the invoice typed.

#include "OficinaDeMuebles.h"
#include "PasosDeTorvex.h"

#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasFacturas.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Facturas.h"
#include "documents/motor/Conversiones.h"
#include "masters/clientes/Clientes.h"
#include "masters/formaspago/FPAGO.h"
#include "masters/proveedores/Proveedores.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "reports/dialogo/LISTA.h"
#include "support/FacturaEnInstalacion.h"
#include "support/FilasGuardadas.h"
#include "support/LibrosDePrueba.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTest>

using namespace torvex;
using namespace torvex::test;

namespace {

// The journal's lines of one entry, "account|D|amount" or "account|H|amount"
// in euros (the journal keeps pesetas), in line order.
QStringList asiento(const QString &numero)
{
    QStringList out;
    dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
        QStringLiteral("SELECT CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE NumeroAsiento = ? "
                       "ORDER BY NumeroLinea"),
        dao::RecordsetType::Snapshot, {numero});
    for (; !rs->eof(); rs->MoveNext()) {
        const double debe = rs->value(1).toDouble(), haber = rs->value(2).toDouble();
        out << rs->value(0).toString().trimmed() + (debe != 0 ? QStringLiteral("|D|") : QStringLiteral("|H|")) +
                   ui::FormateaNumero(RedondeaImporte((debe != 0 ? debe : haber) / data::PesetasPorEuro),
                                      QStringLiteral("#,##0.00"));
    }
    rs->Close();
    return out;
}

// The entry a stored sales invoice or return records.
QString asientoDeFactura(double numero, const char *serie)
{
    const QStringList f = FilasGuardadas(data::BaseFacturas,
                                         QStringLiteral("SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE "
                                                        "FACTURANumero = ? AND FACTURACanal = ?"),
                                         {numero, QString::fromLatin1(serie)});
    return f.value(0).trimmed();
}

// The receipts of one document: "side|portfolio|due date|amount".
QStringList recibos(double factura, const char *serie)
{
    QStringList out;
    for (const QString &f : FilasGuardadas(
             data::BaseRecibosCartera,
             QStringLiteral("SELECT ACUCARTERALADO, ACUCARTERACODIGO, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE FROM "
                            "ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ? AND ACUCARTERACANAL = ? ORDER BY "
                            "ACUCARTERALADO, ACUCARTERAVENCIMIENTO"),
             {factura, QString::fromLatin1(serie)})) {
        QStringList p = f.split(u'|');
        p[2] = ui::FormateaFecha(QDateTime::fromString(p[2], Qt::ISODate).date());
        p[3] = ui::FormateaNumero(p[3].toDouble(), QStringLiteral("#,##0.00"));
        out << p.join(u'|');
    }
    return out;
}

double stock(const char *articulo)
{
    return SumaDeStock(articulo);
}

// What the customer owes on its ledger account: debit less credit, in euros.
double saldo(const char *cuenta)
{
    return SaldoEnEuros(QString::fromLatin1(cuenta));
}

QLineEdit *caja(QWidget &v, const char *nombre) { return v.findChild<QLineEdit *>(QString::fromLatin1(nombre)); }

// How many lines of the printed text match.
qsizetype lineasImpresas(const QString &texto, const QString &patron)
{
    const QRegularExpression re(patron);
    qsizetype n = 0;
    for (const QString &l : texto.split(u'\n'))
        n += re.match(l).hasMatch() ? 1 : 0;
    return n;
}

// The office on 31/12/2026.
class MesDeOficina : public OficinaDeMuebles
{
protected:
    MesDeOficina() : OficinaDeMuebles(QDate(2026, 12, 31)) {}

    // A document of the kind from its menu, its party typed and the table
    // typed in its first line.
    documents::IMFAC *conLaMesa(const char *clave, const char *tercero)
    {
        documents::IMFAC *w = torvex->documento(clave);
        if (!w)
            return nullptr;
        w->cText72->setFocus();
        teclea(QString::fromLatin1(tercero));
        pulsa(Qt::Key_Return);
        escribeCelda(*w, 1, C::Articulo, QStringLiteral("1"));
        return w;
    }
    // The same with the line's units (and its price when one is given), saved.
    documents::IMFAC *tecleaYGraba(const char *clave, const char *tercero, const char *unidades,
                                   const char *precio = nullptr)
    {
        documents::IMFAC *w = conLaMesa(clave, tercero);
        if (!w)
            return nullptr;
        escribeCelda(*w, 1, C::Cantidad, QString::fromLatin1(unidades));
        if (precio)
            escribeCelda(*w, 1, C::Precio, QString::fromLatin1(precio));
        lateral(w, "GRABAR");
        return w;
    }
    // Document number 1 of the kind opened in its window by its number, as
    // typed in the number box.
    documents::IMFAC *reabre(const char *clave)
    {
        documents::IMFAC *w = torvex->documento(clave);
        if (!w)
            return nullptr;
        w->cText61->setFocus();
        w->cText61->selectAll();
        QTest::keyClicks(w->cText61, QStringLiteral("1"));
        QTest::keyClick(w->cText61, Qt::Key_Return);
        return w;
    }

    // "Recibo 30 días", made in the payment methods' window from the menu:
    // one receipt 30 days after the invoice, ticked for remittances, each
    // side's portfolio as the window proposes it. Its code.
    QString reciboA30Dias()
    {
        const QString codigo = FormaDePagoEnSuVentana([this] { torvex->menu("M10221"); },
                                                      QStringLiteral("Recibo 30 días"), "1", "0", "30");
        EXPECT_TRUE(data::BuscaFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {codigo})) << mensajes().toStdString();
        return codigo;
    }

    // The card of customer (or supplier) 0000000002 given the method and its
    // terms, as the card's window stores them.
    static void pagaCon(const QString &forma, bool proveedor = false)
    {
        const dao::RecordsetRef &rs = proveedor ? data::RsProveedoresTabla : data::RsClientesTabla;
        const QString p = proveedor ? QStringLiteral("Prov") : QStringLiteral("Cli");
        ASSERT_TRUE(data::BuscaFila(rs, p + QStringLiteral("CodigoIndice"), {"0000000002"}));
        data::GrabaFila(rs, [&] {
            rs->Edit();
            rs->setValue(p + QStringLiteral("FormaPagoCodigo"), forma);
            rs->setValue(p + QStringLiteral("FormaPagoDesc"), QStringLiteral("Recibo 30 días"));
            rs->setValue(p + QStringLiteral("NumeroPlazos"), 1.0);
            rs->setValue(p + QStringLiteral("DiasEntrePagos"), 0.0);
            rs->setValue(p + QStringLiteral("FechaFacturaPrimerPago"), 30.0);
        });
    }

    // The document shown, printed from its window on the office's printer:
    // the paper's text.
    QString imprime(documents::IMFAC *w, const QString &nombre)
    {
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(nombre));
        CuandoAparezca<reports::LISTA>("LISTA", [](reports::LISTA *v) {
            v->Comando(QStringLiteral("DOS"));
            v->close();
        });
        w->Command4->click();
        if (impresoras.Impresiones().size() != 1) {
            ADD_FAILURE() << "nothing printed: " << mensajes().toStdString();
            return {};
        }
        guardaArtefacto(impresoras.Impresiones()[0].fichero, nombre + QStringLiteral(".pdf"));
        return textoPdf(impresoras.Impresiones()[0].fichero);
    }
};

// Customer 0000000002 and supplier 0000000002 share a code. Purchase
// invoices 1 and 2 of 31/12/2026 leave receipts of 484,00 due 30/01/2027,
// on the same day as sales invoices 1, paid in cash, and 2, in one receipt
// at 30 days: each printed sales invoice lists its own receipts, and never
// the supplier's.
TEST_F(MesDeOficina, LaFacturaImpresaSoloListaSusPropiosVencimientos)
{
    const QString forma = reciboA30Dias();
    ASSERT_NO_FATAL_FAILURE(pagaCon(forma, true));
    for (const double numero : {1.0, 2.0}) {
        documents::IMFAC *c = tecleaYGraba("M5031", "2", "4", "100");
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        EXPECT_EQ(documents::NumeroInicial(c->cText61->text()), numero);
        EXPECT_EQ(c->cText69->text(), "484,00");
        cierra(c);
        EXPECT_EQ(recibos(numero, "00"), QStringList{"C|0002|30/01/2027|484,00"});
    }

    const struct {
        const char *unidades;
        bool aPlazo;
        const char *total;
        QStringList suyos; // its receipts, as the portfolio holds them
        const char *impreso; // the due date and amount the paper reads, "" for none
    } facturas[] = {{"1", false, "15,13", {}, ""},
                    {"2", true, "30,25", {"V|0001|30/01/2027|30,25"}, "30/01/2027\\s+30,25"}};
    double numero = 0;
    for (const auto &f : facturas) {
        SCOPED_TRACE(f.total);
        ++numero;
        if (f.aPlazo) {
            ASSERT_NO_FATAL_FAILURE(pagaCon(forma));
        }
        guion().Limpia();
        documents::IMFAC *w = tecleaYGraba("M4051", "2", f.unidades);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        EXPECT_EQ(documents::NumeroInicial(w->cText61->text()), numero);
        EXPECT_EQ(w->cText69->text(), f.total);
        QStringList deVentas = recibos(numero, "00");
        deVentas.removeIf([](const QString &r) { return r.startsWith(u'C'); });
        EXPECT_EQ(deVentas, f.suyos);
        const QString papel = imprime(w, QStringLiteral("Factura %1 con vencimientos").arg(numero));
        EXPECT_EQ(lineasImpresas(papel, QStringLiteral("TOTAL\\s+%1 EUR").arg(QString::fromLatin1(f.total))), 1)
            << papel.toStdString();
        EXPECT_FALSE(papel.contains(QStringLiteral("484,00"))) << "the supplier's receipt\n" << papel.toStdString();
        EXPECT_EQ(lineasImpresas(papel, QStringLiteral("30/01/2027")), *f.impreso ? 1 : 0) << papel.toStdString();
        if (*f.impreso) {
            EXPECT_EQ(lineasImpresas(papel, QString::fromLatin1(f.impreso)), 1) << papel.toStdString();
        }
        cierra(w);
    }
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// "Recibo 30 días" chosen in the supplier's card brings its terms into the
// card: one instalment, 30 days after the invoice. Stored with the card, the
// supplier's purchase invoice of 31/12/2026 falls due on 30/01/2027, among
// the suppliers' receipts, and is posted to the supplier's account.
TEST_F(MesDeOficina, LaFichaDelProveedorTomaLosPlazosDeSuFormaDePago)
{
    const QString forma = reciboA30Dias();
    ASSERT_EQ(forma, "0008");
    bool vista = false;
    CuandoAparezca<masters::Proveedores>("Proveedores", [&](masters::Proveedores *v) {
        vista = true;
        escribe(caja(*v, "Text49"), "2");
        EXPECT_EQ(caja(*v, "Text51")->text(), "Maderas del Norte");
        v->SSTab1()->setCurrentIndex(0);
        escribe(caja(*v, "Text28"), "8");
        QApplication::processEvents(); // the box's leaving is handled once the focus has moved
        const QStringList cajas{caja(*v, "Text28")->text(), caja(*v, "Text29")->text(), caja(*v, "Text14")->text(),
                                caja(*v, "Text15")->text(), caja(*v, "Text16")->text()};
        EXPECT_EQ(cajas.join(u'|').toStdString(), "0008|Recibo 30 días|1|0|30");
        v->Ejecuta(ui::MarcoMantenimiento::Grabar);
        v->Ejecuta(ui::MarcoMantenimiento::Salir);
    });
    torvex->menu("M1017");
    ASSERT_TRUE(vista);
    EXPECT_EQ(FilasGuardadas(data::BaseProveedores,
                             QStringLiteral("SELECT ProvFormaPagoCodigo, ProvNumeroPlazos, ProvDiasEntrePagos, "
                                            "ProvFechaFacturaPrimerPago FROM ProveedoresTabla WHERE ProvCodigo = ?"),
                             {QStringLiteral("0000000002")}),
              QStringList{"0008|1|0|30"})
        << mensajes().toStdString();

    documents::IMFAC *c = tecleaYGraba("M5031", "2", "4", "100");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_EQ(c->cText8->text(), "0008");
    EXPECT_EQ(c->cText69->text(), "484,00");
    cierra(c);
    EXPECT_EQ(recibos(1, "00"), QStringList{"C|0002|30/01/2027|484,00"});
    const QString entrada = FilasGuardadas(data::BaseComprasFacturas,
                                           QStringLiteral("SELECT ComprasFacturaNumeroAsiento FROM ComprasFacturaTabla "
                                                          "WHERE ComprasFacturaNumero = 1 AND ComprasFacturaCanal = '00'"))
                                .value(0)
                                .trimmed();
    EXPECT_EQ(asiento(entrada).join(u' ').toStdString(),
              "6000000000|D|400,00 4720000021|D|84,00 4000000002|H|484,00");
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// In Devoluciones de Clientes the units typed are the units returned: -4 is
// refused where it is typed, saying so, with the cell still being typed and
// the figure ready to be typed over; 4 then gives back 4 tables of 12,50,
// 60,50 with its VAT: the customer's account is credited 60,50, the returns
// account and the output VAT debited 50,00 and 10,50, its receipt is
// -60,50, and the 4 tables are back on the shelf. An invoice and a
// supplier's credit (a purchase invoice) still take negative units.
TEST_F(MesDeOficina, EnUnaDevolucionLasUnidadesSeTecleanEnPositivo)
{
    ASSERT_NO_FATAL_FAILURE(pagaCon(reciboA30Dias()));
    documents::IMFAC *w = conLaMesa("M4060", "2");
    ASSERT_NE(w, nullptr);
    const QString antes = w->CUERPOFA->TextMatrix(1, C::Cantidad);
    guion().Limpia();
    guion().Responde(ui::vbOK);
    escribeCelda(*w, 1, C::Cantidad, QStringLiteral("-4"));
    ASSERT_EQ(guion().Peticiones().size(), 1) << mensajes().toStdString();
    EXPECT_EQ(guion().Ultima().texto,
              "En una devolución las unidades se escriben en positivo: teclee las unidades devueltas.");
    EXPECT_EQ(guion().Ultima().icono, ui::vbExclamation);
    EXPECT_TRUE(w->CUERPOFA->isEditing());
    EXPECT_EQ(w->CUERPOFA->Row(), 1);
    EXPECT_EQ(w->CUERPOFA->Col(), int(C::Cantidad));
    EXPECT_EQ(w->CUERPOFA->EditText(), "-4");
    EXPECT_TRUE(w->CUERPOFA->editorWidget() && w->CUERPOFA->editorWidget()->hasFocus());
    EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Cantidad), antes) << "the line keeps what it had";

    // Typed again over the refused figure, as the returned units.
    teclea(QStringLiteral("4"));
    pulsa(Qt::Key_Return);
    EXPECT_EQ(guion().Peticiones().size(), 1) << mensajes().toStdString();
    EXPECT_EQ(documents::NumeroRegional(w->CUERPOFA->TextMatrix(1, C::Cantidad)), 4.0);
    EXPECT_EQ(w->cText69->text(), "60,50");
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_EQ(w->cText74->text(), "AB");
    EXPECT_EQ(asiento(asientoDeFactura(1, "AB")).join(u' ').toStdString(),
              "4300000002|H|60,50 7080000000|D|50,00 4770000021|D|10,50");
    EXPECT_EQ(saldo("4300000002"), -60.5);
    EXPECT_EQ(recibos(1, "AB"), QStringList{"V|0001|30/01/2027|-60,50"});
    EXPECT_EQ(stock("0000000001"), 4.0);
    cierra(w);

    // Elsewhere a negative quantity is a credit, as it was.
    const struct {
        const char *clave, *precio, *total;
    } otros[] = {{"M4051", nullptr, "-15,13"}, {"M5031", "100", "-121,00"}};
    for (const auto &o : otros) {
        SCOPED_TRACE(o.clave);
        documents::IMFAC *d = conLaMesa(o.clave, "2");
        ASSERT_NE(d, nullptr);
        guion().Limpia();
        escribeCelda(*d, 1, C::Cantidad, QStringLiteral("-1"));
        if (o.precio)
            escribeCelda(*d, 1, C::Precio, QString::fromLatin1(o.precio));
        EXPECT_TRUE(guion().Peticiones().isEmpty()) << mensajes().toStdString();
        EXPECT_EQ(d->cText69->text(), o.total);
        cierra(d);
    }
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// A return stored with negative units, as an older version stored it (its
// lines, totals and receipt as it worked them out), is not saved again while
// a line keeps them, as loaded or with another figure of the line typed
// again: the save says what the cell says, and nothing stored changes.
TEST_F(MesDeOficina, UnaDevolucionGuardadaConUnidadesNegativasNoSeGraba)
{
    ASSERT_NO_FATAL_FAILURE(pagaCon(reciboA30Dias()));
    documents::IMFAC *w = tecleaYGraba("M4060", "2", "1");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    cierra(w);
    // What an older version kept for -1 table.
    for (const char *sql : {"UPDATE FACTURASLineas SET FACTURAS2Cantidad = -1, FACTURAS2Importe = -12.5 WHERE "
                            "FACTURAS2Numero = 1 AND FACTURAS2Canal = 'AB'",
                            "UPDATE FacturaTabla SET FACTURASuma = -12.5, FACTURABases1 = -12.5, FACTURACuotas1 = "
                            "-2.63, FACTURAIVA = -2.63, FACTURATotal = -15.13 WHERE FACTURANumero = 1 AND "
                            "FACTURACanal = 'AB'"})
        data::BaseFacturas->Execute(QString::fromLatin1(sql));
    data::BaseRecibosCartera->Execute(QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERAIMPORTE = 15.13, "
                                                     "ACUCARTERAIMPPENDIENTE = 15.13 WHERE ACUCARTERACANAL = 'AB'"));
    const auto guardado = [] {
        return QStringList{
            FilasGuardadas(data::BaseFacturas, QStringLiteral("SELECT * FROM FacturaTabla")).join(u'\n'),
            FilasGuardadas(data::BaseFacturas, QStringLiteral("SELECT * FROM FACTURASLineas")).join(u'\n'),
            FilasGuardadas(data::BaseApuntes, QStringLiteral("SELECT * FROM lineaapunte")).join(u'\n'),
            FilasGuardadas(data::BaseRecibosCartera, QStringLiteral("SELECT * FROM ACUCARTERATABLA")).join(u'\n'),
            FilasGuardadas(data::BaseStocks, QStringLiteral("SELECT * FROM CSTOCK")).join(u'\n')};
    };
    const QStringList antes = guardado();

    const struct {
        const char *que;
        const char *precio; // typed again before the save, when given
    } casos[] = {{"as loaded", nullptr}, {"its price typed again", "12,50"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        w = reabre("M4060");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        EXPECT_EQ(documents::NumeroRegional(w->CUERPOFA->TextMatrix(1, C::Cantidad)), -1.0);
        if (c.precio)
            escribeCelda(*w, 1, C::Precio, QString::fromLatin1(c.precio));
        guion().Limpia();
        guion().Responde(ui::vbOK);
        lateral(w, "GRABAR");
        ASSERT_EQ(guion().Peticiones().size(), 1) << mensajes().toStdString();
        EXPECT_EQ(guion().Ultima().texto,
                  "En una devolución las unidades se escriben en positivo: teclee las unidades devueltas.");
        EXPECT_EQ(guardado(), antes);
        cierra(w);
    }
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// Invoice 00/1 and return AB/1 of one customer in one month, each with its
// receipt at 30 days: the return corrected and saved again, the invoice
// corrected and saved again, then the return deleted. Each save rewrites
// its own entry, receipts and stock under its own number and series, and
// the other document's stay as they were; no save says another user took
// its number.
TEST_F(MesDeOficina, DosDocumentosDelMismoNumeroEnDosSeriesLlevanCadaUnoLoSuyo)
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa));
    ASSERT_NO_FATAL_FAILURE(pagaCon(reciboA30Dias()));
    guion().Limpia();
    documents::IMFAC *f = tecleaYGraba("M4051", "2", "2");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_EQ(f->cText61->text(), "0000000001");
    EXPECT_EQ(f->cText69->text(), "30,25");
    cierra(f);
    documents::IMFAC *d = tecleaYGraba("M4060", "2", "1");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_EQ(d->cText61->text(), "0000000001");
    EXPECT_EQ(d->cText74->text(), "AB");
    EXPECT_EQ(d->cText69->text(), "15,13");
    cierra(d);
    EXPECT_TRUE(guion().Peticiones().isEmpty()) << "nobody else saved: " << mensajes().toStdString();

    struct Libros {
        QString asiento;
        QStringList apuntes, recibos;
    };
    const auto libros = [](const char *serie) {
        const QString numero = asientoDeFactura(1, serie);
        return Libros{numero, asiento(numero), recibos(1, serie)};
    };
    const auto iguales = [](const Libros &a, const Libros &b) {
        return a.asiento == b.asiento && a.apuntes == b.apuntes && a.recibos == b.recibos;
    };
    EXPECT_EQ(libros("00").apuntes.join(u' ').toStdString(), "4300000002|D|30,25 7000000000|H|25,00 4770000021|H|5,25");
    EXPECT_EQ(libros("00").recibos, QStringList{"V|0001|30/01/2027|30,25"});
    EXPECT_EQ(libros("AB").apuntes.join(u' ').toStdString(), "4300000002|H|15,13 7080000000|D|12,50 4770000021|D|2,63");
    EXPECT_EQ(libros("AB").recibos, QStringList{"V|0001|30/01/2027|-15,13"});
    EXPECT_NE(libros("AB").asiento, libros("00").asiento);
    EXPECT_EQ(stock("0000000001"), -1.0);

    const struct {
        const char *que, *clave, *serie, *otra;
        const char *unidades;  // typed again before the save; nullptr: the document is deleted
        const char *apuntes;   // its entry after, "" when it has none
        const char *recibos;   // its receipts after, "" when none
        double stock;
    } pasos[] = {
        {"return corrected", "M4060", "AB", "00", "2", "4300000002|H|30,25 7080000000|D|25,00 4770000021|D|5,25",
         "V|0001|30/01/2027|-30,25", 0},
        {"invoice corrected", "M4051", "00", "AB", "3", "4300000002|D|45,38 7000000000|H|37,50 4770000021|H|7,88",
         "V|0001|30/01/2027|45,38", -1},
        {"return deleted", "M4060", "AB", "00", nullptr, "", "", -3},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.que);
        const Libros otra = libros(p.otra);
        const QString suyo = libros(p.serie).asiento;
        documents::IMFAC *w = reabre(p.clave);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        guion().Limpia();
        if (p.unidades) {
            escribeCelda(*w, 1, C::Cantidad, QString::fromLatin1(p.unidades));
            lateral(w, "GRABAR");
            EXPECT_TRUE(guion().Peticiones().isEmpty()) << mensajes().toStdString();
            EXPECT_EQ(libros(p.serie).asiento, suyo) << "posted again under its own number";
        } else {
            guion().Responde(ui::vbYes);
            lateral(w, "BORRAR");
            EXPECT_EQ(guion().Peticiones().size(), 1) << mensajes().toStdString();
            EXPECT_TRUE(FilasGuardadas(data::BaseFacturas,
                                       QStringLiteral("SELECT 1 FROM FacturaTabla WHERE FACTURACanal = ?"),
                                       {QString::fromLatin1(p.serie)})
                            .isEmpty());
        }
        cierra(w);
        EXPECT_EQ(libros(p.serie).apuntes.join(u' ').toStdString(), p.apuntes);
        EXPECT_EQ(libros(p.serie).recibos.join(u' ').toStdString(), p.recibos);
        const Libros despues = libros(p.otra);
        EXPECT_TRUE(iguales(despues, otra))
            << "the other document's books: " << despues.apuntes.join(u' ').toStdString() << " / "
            << despues.recibos.join(u' ').toStdString();
        EXPECT_EQ(stock("0000000001"), p.stock);
    }
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// Invoices 1 and 2 of series 00: deleting 2, the last of the series, says
// first that its number is not given again and which the next one will be;
// answered No, it stays; answered Sí, it goes, and the next invoice is 3.
// Deleting 1 says the series keeps a gap; a delivery note asks as always.
TEST_F(MesDeOficina, BorrarLaUltimaFacturaDiceQueSuNumeroQuedaSinUsar)
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa));
    for (const char *unidades : {"1", "2"}) {
        documents::IMFAC *w = tecleaYGraba("M4051", "2", unidades);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        cierra(w);
    }
    const auto guardadas = [] {
        return FilasGuardadas(data::BaseFacturas,
                              QStringLiteral("SELECT FACTURANumero FROM FacturaTabla WHERE FACTURACanal = '00' ORDER BY "
                                             "FACTURANumero"))
            .join(u' ')
            .toStdString();
    };
    const QString laUltima = QStringLiteral(
        "Está a punto de eliminar la factura 2 de la serie 00, la última de su serie. Su número no se vuelve a dar: "
        "la serie quedará sin la 2, y la próxima factura será la 3. ¿Seguro que desea eliminarla?");
    const QString laPrimera = QStringLiteral(
        "Está a punto de eliminar la factura 1 de la serie 00. Su número no se vuelve a dar: la serie quedará sin la "
        "1. ¿Seguro que desea eliminarla?");
    const struct {
        const char *numero;
        int respuesta;
        const QString &pregunta;
        const char *quedan;
    } casos[] = {{"2", ui::vbNo, laUltima, "1 2"}, {"2", ui::vbYes, laUltima, "1"}, {"1", ui::vbYes, laPrimera, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + (c.respuesta == ui::vbYes ? " Sí" : " No"));
        documents::IMFAC *w = torvex->documento("M4051");
        ASSERT_NE(w, nullptr);
        w->cText61->setFocus();
        w->cText61->selectAll();
        QTest::keyClicks(w->cText61, QString::fromLatin1(c.numero));
        QTest::keyClick(w->cText61, Qt::Key_Return);
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        guion().Limpia();
        guion().Responde(c.respuesta);
        lateral(w, "BORRAR");
        ASSERT_EQ(guion().Peticiones().size(), 1) << mensajes().toStdString();
        EXPECT_EQ(guion().Ultima().texto, c.pregunta);
        EXPECT_EQ(guion().Ultima().botones, ui::vbYesNo);
        EXPECT_EQ(guardadas(), c.quedan);
        cierra(w);
    }

    // The number stays unused, as the question said.
    documents::IMFAC *w = tecleaYGraba("M4051", "2", "3");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_EQ(documents::NumeroInicial(w->cText61->text()), 3);
    cierra(w);

    documents::IMFAC *a = tecleaYGraba("M4040", "2", "1");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    guion().Limpia();
    guion().Responde(ui::vbNo);
    lateral(a, "BORRAR");
    ASSERT_EQ(guion().Peticiones().size(), 1) << mensajes().toStdString();
    EXPECT_EQ(guion().Ultima().texto, "Está a punto de eliminar un documento. ¿Seguro que desea eliminarlo?");
    cierra(a);
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// An invoice typed for a customer without a ledger account is refused, as
// before, and the window then offers the customer's card, which the main bar
// does not while a document is open: the card opens over the invoice on the
// customer, is given its account and closed, and the invoice, still as typed,
// is saved and posted to that account.
TEST_F(MesDeOficina, LaCuentaQueFaltaSeDaSinDejarLaFacturaTecleada)
{
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000003"}, {"CliNombre", "Taller Gómez"},
                                 {"CliCif", "B33333333"}, {"CLITARIFA", "A"}});
    documents::IMFAC *w = conLaMesa("M4051", "3");
    ASSERT_NE(w, nullptr);
    escribeCelda(*w, 1, C::Cantidad, QStringLiteral("2"));
    ASSERT_EQ(w->cText69->text(), "30,25");
    EXPECT_FALSE(torvex->principal->Tool("M10151")->Enabled()) << "the main bar waits for the document";

    bool ficha = false;
    CuandoAparezca<masters::Clientes>("Clientes", [&](masters::Clientes *v) {
        ficha = true;
        EXPECT_EQ(v->Caja("Text49")->text(), "0000000003");
        escribe(v->Caja("Text49"), "0000000003");
        EXPECT_EQ(v->Caja("Text51")->text(), "Taller Gómez");
        escribe(v->Caja("Text9"), "4300000003");
        v->Ejecuta(ui::MarcoMantenimiento::Grabar);
        v->Ejecuta(ui::MarcoMantenimiento::Salir);
    });
    guion().Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbYes);
    lateral(w, "GRABAR");
    ASSERT_EQ(guion().Peticiones().size(), 3) << mensajes().toStdString();
    EXPECT_EQ(guion().Mensajes()[0].toStdString(),
              "No se puede contabilizar la factura 0000000001: faltan cuentas contables.\nSin cuenta contable: "
              "Cliente (30,25; su cuenta se da en Archivo → Mantenimiento de Clientes → Clientes, pestaña "
              "Contabilidad).");
    const ui::DialogosGuion::Peticion &oferta = guion().Peticiones()[2];
    EXPECT_EQ(oferta.texto, "Para grabar el documento falta una cuenta contable. ¿Desea abrir ahora la ficha del "
                            "cliente 0000000003 para darla? El documento sigue en pantalla: grábelo de nuevo al volver.");
    EXPECT_EQ(oferta.titulo, "TorVex.- Gestión Comercial");
    EXPECT_EQ(oferta.botones, ui::vbYesNo);
    EXPECT_TRUE(ficha);
    EXPECT_EQ(FilasGuardadas(data::BaseClientes,
                             QStringLiteral("SELECT CliPGC FROM ClientesTabla WHERE CliCodigo = '0000000003'")),
              QStringList{"4300000003"});
    ASSERT_EQ(test::VentanaVisible<documents::IMFAC>("IMFAC"), w);
    EXPECT_EQ(w->Doc().DocumentoCargado, 0);
    EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Descripcion), "Mesa") << "the typed line is still there";
    EXPECT_EQ(w->cText69->text(), "30,25");

    guion().Limpia();
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_TRUE(guion().Peticiones().isEmpty()) << mensajes().toStdString();
    EXPECT_EQ(asiento(asientoDeFactura(1, "00")).join(u' ').toStdString(),
              "4300000003|D|30,25 7000000000|H|25,00 4770000021|H|5,25");
    cierra(w);
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

} // namespace
