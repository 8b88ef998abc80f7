// A document is paid by its own payment method, on a company TORVEX made
// and holds open, through the windows its menus open: a method typed in the
// header's "F. Pago" gives the document's receipts or payables and the
// account its payment goes to, whether the document is saved from its window
// or made by Procesar from a delivery note; a party's card paid in cash does
// not stand in for it, nor does the bank the document before chose.

#include "OficinaDeMuebles.h"
#include "PasosDeTorvex.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Facturas.h"
#include "documents/motor/Conversiones.h"
#include "documents/stock/TablasDocumento.h"
#include "finance/cuentas/cuentas.h"
#include "platform/core/Reloj.h"
#include "platform/ui/Formats.h"
#include "support/FacturaEnInstalacion.h"
#include "support/FilasGuardadas.h"
#include "support/VentanasDePrueba.h"

#include <QMenu>
#include <QTest>

using namespace torvex;
using namespace torvex::test;

namespace {

// The receipts or payables of one document of series 00: "side|due date|amount".
QStringList recibos(double numero, bool compra)
{
    QStringList out;
    for (const QString &f : FilasGuardadas(
             data::BaseRecibosCartera,
             QStringLiteral("SELECT ACUCARTERALADO, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE FROM ACUCARTERATABLA "
                            "WHERE ACUCARTERAFACTURA = ? AND ACUCARTERACANAL = '00' AND ACUCARTERALADO = ? ORDER BY "
                            "ACUCARTERAVENCIMIENTO"),
             {numero, compra ? QStringLiteral("C") : QStringLiteral("V")})) {
        QStringList p = f.split(u'|');
        p[1] = ui::FormateaFecha(QDateTime::fromString(p[1], Qt::ISODate).date());
        p[2] = ui::FormateaNumero(p[2].toDouble(), QStringLiteral("#,##0.00"));
        out << p.join(u'|');
    }
    return out;
}

// What an invoice of series 00 stores of its terms: "method|instalments".
std::string guardada(const char *tipo, double numero)
{
    const documents::TablasDocumento *t = documents::TablasDe(QString::fromLatin1(tipo));
    return FilasGuardadas(*t->base,
                          QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = '00'")
                              .arg(t->C("NumFPAGO"), t->C("NUMPLAZOS"), t->Cabecera(), t->C("Numero"), t->C("Canal")),
                          {numero})
        .value(0)
        .toStdString();
}

// The accounts the payment of an invoice posts to, as its concept names it
// in the journal, in line order: "" when it was not paid.
std::string cuentasDelPago(bool compra, double numero)
{
    const QString concepto = (compra ? QStringLiteral("Pago Su Fra. ") : QStringLiteral("Pago Ntra. Fra. ")) +
                             QString::number(qint64(numero)).rightJustified(10, u'0');
    return FilasGuardadas(data::BaseApuntes,
                          QStringLiteral("SELECT CuentaAsiento FROM lineaapunte WHERE ConceptoAsiento = ? ORDER BY "
                                         "NumeroAsiento, NumeroLinea"),
                          {concepto})
        .join(u' ')
        .toStdString();
}

// The stored document of that number, typed in the window's number box and
// left with Enter.
void abre(documents::IMFAC *w, const char *numero)
{
    w->cText61->setFocus();
    w->cText61->selectAll();
    QTest::keyClicks(w->cText61, QString::fromLatin1(numero));
    QTest::keyClick(w->cText61, Qt::Key_Return);
}

// Alt+P, then the menu's Factura.
void procesaAFactura(documents::IMFAC *w)
{
    QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
    if (QMenu *m = w->ActiveBar21->Bands(QStringLiteral("POPUPPROCES"))->menu())
        m->hide();
    ui::CommandBarTool *factura = w->ActiveBar21->Tools(QStringLiteral("Tool3"));
    ASSERT_TRUE(factura && factura->Enabled());
    factura->action()->trigger();
}

// The office on 02/01/2026, with a bank beside its cash, and the customer's
// and the supplier's cards paid in cash.
class FormaDePagoDelDocumento : public OficinaDeMuebles
{
protected:
    explicit FormaDePagoDelDocumento(bool conCaja = true) : OficinaDeMuebles(QDate(2026, 1, 2), conCaja) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OficinaDeMuebles::SetUp());
        CuentasEnElPlan({{"5720000002", "Banco Norte"}});
        // The company's banks, as Entidades bancarias keeps them beside its cash.
        for (const auto &[codigo, nombre, cuenta] : {std::tuple{"0001", "Banco Norte", 5720000002.0},
                                                     std::tuple{"9999", "CAJA", 5700000000.0}})
            data::EditaOAnadeFila(data::RsENTIDAD, "ENTIDADINDICE", {QString::fromLatin1(codigo)}, [&] {
                data::RsENTIDAD->setValue("ENTCODIGO", QString::fromLatin1(codigo));
                data::RsENTIDAD->setValue("ENTDESCRI", QString::fromLatin1(nombre));
                data::RsENTIDAD->setValue("ENTCTACONTABLE", cuenta);
            });
        // Each card's method and terms, as its window stores them for "Contado".
        for (const auto &[rs, p] : {std::pair{&data::RsClientesTabla, "Cli"}, std::pair{&data::RsProveedoresTabla, "Prov"}})
            data::EditaOAnadeFila(*rs, QString::fromLatin1(p) + "CodigoIndice", {QStringLiteral("0000000002")}, [&] {
                const QString prefijo = QString::fromLatin1(p);
                (*rs)->setValue(prefijo + "FormaPagoCodigo", QStringLiteral("0001"));
                (*rs)->setValue(prefijo + "FormaPagoDesc", QStringLiteral("Contado"));
                for (const char *plazo : {"NumeroPlazos", "DiasEntrePagos", "FechaFacturaPrimerPago"})
                    (*rs)->setValue(prefijo + QLatin1String(plazo), 0.0);
            });
    }

    // "Dos recibos", made in the payment methods' window from the menu: two
    // instalments, the first 30 days after the invoice and the next 30 days
    // later, ticked for remittances. Its code.
    QString dosRecibos()
    {
        const QString codigo = FormaDePagoEnSuVentana([this] { torvex->menu("M10221"); },
                                                      QStringLiteral("Dos recibos"), "2", "30", "30");
        EXPECT_TRUE(data::BuscaFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {codigo})) << mensajes().toStdString();
        return codigo;
    }

    // The party typed in the window and left with Enter, the table typed in
    // the first line with its units (and price), then the header's method
    // typed, when one is given, and left with Tab.
    void teclea(documents::IMFAC *w, const char *unidades, const char *precio, const char *forma)
    {
        w->cText72->setFocus();
        test::teclea(QStringLiteral("2"));
        pulsa(Qt::Key_Return);
        escribeCelda(*w, 1, C::Articulo, QStringLiteral("1"));
        escribeCelda(*w, 1, C::Cantidad, QString::fromLatin1(unidades));
        if (precio)
            escribeCelda(*w, 1, C::Precio, QString::fromLatin1(precio));
        if (forma) {
            w->cText8->setFocus();
            w->cText8->selectAll();
            test::teclea(QString::fromLatin1(forma));
            pulsa(Qt::Key_Tab);
        }
    }

};

// In one window, one invoice after another, each typed as a clerk types it:
// the method "Dos recibos" typed in F. Pago for a party whose card says cash
// gives that invoice two receipts (payables), the first 30 days after it and
// the next 30 days later, and no payment; the next invoice, of the card's
// cash, is paid in cash (5700000000), not through the bank the one before
// chose; one typed with cash is too.
TEST_F(FormaDePagoDelDocumento, LaFormaDePagoTecleadaDaSusPlazosYSuCuentaDePago)
{
    ASSERT_EQ(dosRecibos(), "0008");
    const struct {
        const char *clave, *tipo;
        bool compra;
        const char *precio; // typed into the line, when given
        const char *forma;  // typed into F. Pago, when given
        double numero;
        const char *total;
        QStringList recibos;
        const char *guardada; // method|instalments
        const char *pago;     // the payment entry's accounts, "" none
    } casos[] = {
        {"M5031", "CFAC", true, "20", "8", 1, "48,40", {"C|01/02/2026|24,20", "C|03/03/2026|24,20"}, "0008|2", ""},
        {"M5031", "CFAC", true, "20", nullptr, 2, "48,40", {}, "0001|0", "4000000002 5700000000"},
        {"M5031", "CFAC", true, "20", "8", 3, "48,40", {"C|01/02/2026|24,20", "C|03/03/2026|24,20"}, "0008|2", ""},
        {"M5031", "CFAC", true, "20", "1", 4, "48,40", {}, "0001|0", "4000000002 5700000000"},
        {"M4051", "FACT", false, nullptr, "8", 1, "30,25", {"V|01/02/2026|15,13", "V|03/03/2026|15,12"}, "0008|2",
         ""},
        {"M4051", "FACT", false, nullptr, nullptr, 2, "30,25", {}, "0001|0", "5700000000 4300000002"},
    };
    documents::IMFAC *w = nullptr;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(int(c.numero)));
        // The same window for the invoices of a kind, as the clerk keeps it open.
        if (!w || w->TipoDocumento() != QLatin1String(c.tipo)) {
            if (w)
                cierra(w);
            w = torvex->documento(c.clave);
        }
        ASSERT_NE(w, nullptr);
        guion().Limpia();
        teclea(w, "2", c.precio, c.forma);
        EXPECT_EQ(w->cText8->text(), c.forma ? "000" + QString::fromLatin1(c.forma) : QStringLiteral("0001"));
        lateral(w, "GRABAR");
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        EXPECT_EQ(documents::NumeroInicial(w->cText61->text()), c.numero);
        EXPECT_EQ(w->cText69->text(), c.total);
        EXPECT_EQ(recibos(c.numero, c.compra), c.recibos);
        EXPECT_EQ(guardada(c.tipo, c.numero), c.guardada);
        EXPECT_EQ(cuentasDelPago(c.compra, c.numero), c.pago);
    }
    if (w)
        cierra(w);
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// A customer whose card says "Dos recibos" pays an invoice in cash, typed
// so in its F. Pago: it is paid into the cash account, and so it is again
// when it is opened by its number, corrected and saved, whatever the card
// says; it never gets the card's receipts.
TEST_F(FormaDePagoDelDocumento, UnaFacturaReabiertaSigueConSuFormaDePago)
{
    ASSERT_EQ(dosRecibos(), "0008");
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa));
    data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000002")}, [] {
        data::RsClientesTabla->setValue("CliFormaPagoCodigo", QStringLiteral("0008"));
        data::RsClientesTabla->setValue("CliFormaPagoDesc", QStringLiteral("Dos recibos"));
        data::RsClientesTabla->setValue("CliNumeroPlazos", 2.0);
        data::RsClientesTabla->setValue("CliDiasEntrePagos", 30.0);
        data::RsClientesTabla->setValue("CliFechaFacturaPrimerPago", 30.0);
    });
    documents::IMFAC *w = torvex->documento("M4051");
    ASSERT_NE(w, nullptr);
    teclea(w, "2", nullptr, "1");
    guion().Limpia();
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_EQ(guardada("FACT", 1), "0001|0");
    EXPECT_EQ(cuentasDelPago(false, 1), "5700000000 4300000002");
    cierra(w);

    w = torvex->documento("M4051");
    ASSERT_NE(w, nullptr);
    abre(w, "1");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_EQ(w->cText8->text(), "0001");
    escribeCelda(*w, 1, C::Cantidad, QStringLiteral("3"));
    guion().Limpia();
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    EXPECT_EQ(w->cText69->text(), "45,38");
    EXPECT_EQ(guardada("FACT", 1), "0001|0");
    EXPECT_EQ(recibos(1, false), QStringList{});
    EXPECT_EQ(cuentasDelPago(false, 1), "5700000000 4300000002");
    cierra(w);
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// A purchase delivery note of the supplier whose card says cash, "Dos
// recibos" typed in its F. Pago: Procesar → Factura, on the note just saved
// or on one opened again by its number, makes an invoice of two payables.
TEST_F(FormaDePagoDelDocumento, LaFacturaDeUnAlbaranSePagaConLaFormaDelAlbaran)
{
    ASSERT_EQ(dosRecibos(), "0008");
    const QStringList plazos{"C|01/02/2026|24,20", "C|03/03/2026|24,20"};
    for (const bool reabierto : {false, true}) {
        SCOPED_TRACE(reabierto ? "opened again" : "just saved");
        const double numero = reabierto ? 2 : 1;
        documents::IMFAC *w = torvex->documento("M5020");
        ASSERT_NE(w, nullptr);
        teclea(w, "2", "20", "8");
        guion().Limpia();
        lateral(w, "GRABAR");
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        EXPECT_EQ(guardada("CALB", numero), "0008|2");
        if (reabierto) {
            cierra(w);
            w = torvex->documento("M5020");
            ASSERT_NE(w, nullptr);
            abre(w, "2");
            ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
            EXPECT_EQ(w->Text14->text(), "2");
        }
        guion().Limpia();
        guion().Responde(ui::vbOK);
        ASSERT_NO_FATAL_FAILURE(procesaAFactura(w));
        EXPECT_EQ(mensajes().toStdString(),
                  QStringLiteral("Se ha generado la factura de compras número %1 de la serie 00.").arg(numero).toStdString());
        EXPECT_EQ(guardada("CFAC", numero), "0008|2");
        EXPECT_EQ(recibos(numero, true), plazos);
        EXPECT_EQ(cuentasDelPago(true, numero), "");
        cierra(w);
    }
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// Invoice 1 paid in cash, then a note of "Dos recibos" made into invoice 2,
// whose supplier's reference is the note's number 1, as invoice 1's own is:
// invoice 2 opened by its number, given another price and saved posts its
// entry again under its number, and invoice 1 keeps its payment.
TEST_F(FormaDePagoDelDocumento, OtraFacturaDeSuMismaReferenciaNoSeLlevaElPago)
{
    ASSERT_EQ(dosRecibos(), "0008");
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa, true));
    documents::IMFAC *w = torvex->documento("M5031");
    ASSERT_NE(w, nullptr);
    teclea(w, "2", "20", nullptr);
    guion().Limpia();
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    ASSERT_EQ(cuentasDelPago(true, 1), "4000000002 5700000000");
    cierra(w);

    w = torvex->documento("M5020");
    ASSERT_NE(w, nullptr);
    teclea(w, "2", "20", "8");
    guion().Limpia();
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    guion().Limpia();
    guion().Responde(ui::vbOK);
    ASSERT_NO_FATAL_FAILURE(procesaAFactura(w));
    ASSERT_EQ(mensajes().toStdString(), "Se ha generado la factura de compras número 2 de la serie 00.");
    cierra(w);

    w = torvex->documento("M5031");
    ASSERT_NE(w, nullptr);
    abre(w, "2");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
    escribeCelda(*w, 1, C::Precio, QStringLiteral("30"));
    guion().Limpia();
    lateral(w, "GRABAR");
    ASSERT_FALSE(w->Doc().Modificado) << mensajes().toStdString();
    EXPECT_EQ(w->cText69->text(), "72,60");
    EXPECT_EQ(guardada("CFAC", 2), "0008|2");
    EXPECT_EQ(recibos(2, true), (QStringList{"C|01/02/2026|36,30", "C|03/03/2026|36,30"}));
    EXPECT_EQ(cuentasDelPago(true, 1), "4000000002 5700000000");
    EXPECT_EQ(FilasGuardadas(data::BaseApuntes, QStringLiteral("SELECT NumeroAsiento, CuentaAsiento FROM lineaapunte "
                                                               "ORDER BY NumeroAsiento, NumeroLinea")),
              (QStringList{"0000001|6000000000", "0000001|4720000021", "0000001|4000000002",
                           "0000002|4000000002", "0000002|5700000000", "0000003|6000000000",
                           "0000003|4720000021", "0000003|4000000002"}));
    cierra(w);
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

// The same company before its cash account is given (step 7 of the README).
class SinCuentaDeCaja : public FormaDePagoDelDocumento
{
protected:
    SinCuentaDeCaja() : FormaDePagoDelDocumento(false) {}
};

// Procesar → Factura on a purchase delivery note paid in cash, while the
// chart has no cash account: the refusal says which account and where it is
// given, as a save's does, and then offers that window over the note, as a
// save does. Answered No, the note is as it was stored, and leaving it asks
// nothing; answered Sí, the account is given in Maestro de Cuentas and
// Procesar then makes the invoice, paid in cash.
TEST_F(SinCuentaDeCaja, ProcesarOfreceLaVentanaDeLaCuentaQueFalta)
{
    const QString oferta = QStringLiteral(
        "Para generar el documento falta una cuenta contable. ¿Desea abrir ahora el Maestro de Cuentas, para la "
        "cuenta 5700000000 para darla? El documento sigue en pantalla: procéselo de nuevo al volver.");
    for (const bool darla : {false, true}) {
        SCOPED_TRACE(darla ? "given" : "not given");
        documents::IMFAC *w = torvex->documento("M5020");
        ASSERT_NE(w, nullptr);
        teclea(w, "2", "20", nullptr);
        guion().Limpia();
        lateral(w, "GRABAR");
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << mensajes().toStdString();
        const double nota = documents::NumeroInicial(w->cText61->text());

        bool maestro = false;
        if (darla)
            CuandoAparezca<finance::cuentas>("cuentas", [&](finance::cuentas *v) {
                maestro = true;
                QLineEdit *codigo = v->Caja("Text6");
                codigo->setFocus();
                QTest::keyClicks(codigo, QStringLiteral("57*"));
                QTest::keyClick(codigo, Qt::Key_Return);
                v->Caja("Text11")->setFocus();
                QTest::keyClicks(v->Caja("Text11"), QStringLiteral("Caja"));
                for (const char *titulo : {"Cuentas financieras", "Tesorería", "Caja, euros", "Caja", "Caja"})
                    guion().Responde(QString::fromUtf8(titulo));
                v->Comando("GRABAR");
                v->Comando("SALIR");
            });
        guion().Limpia();
        guion().Responde(ui::vbOK).Responde(ui::vbOK).Responde(darla ? ui::vbYes : ui::vbNo);
        ASSERT_NO_FATAL_FAILURE(procesaAFactura(w));
        ASSERT_GE(guion().Peticiones().size(), 3) << mensajes().toStdString();
        EXPECT_TRUE(guion().Mensajes()[0].contains(QStringLiteral("5700000000"))) << mensajes().toStdString();
        EXPECT_EQ(guion().Peticiones()[2].texto, oferta) << mensajes().toStdString();
        EXPECT_EQ(guion().Peticiones()[2].botones, ui::vbYesNo);
        EXPECT_EQ(maestro, darla);
        EXPECT_EQ(guardada("CFAC", 1), "") << "no invoice yet";
        ASSERT_EQ(test::VentanaVisible<documents::IMFAC>("IMFAC"), w);
        EXPECT_EQ(w->Doc().DocumentoCargado, 1) << "the note, as stored";
        EXPECT_EQ(documents::NumeroInicial(w->cText61->text()), nota);
        EXPECT_FALSE(w->Doc().Modificado) << "nobody changed the note";
        if (!darla) {
            // Left as it is: nothing to ask.
            guion().Limpia();
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(guion().Peticiones().isEmpty()) << mensajes().toStdString();
            EXPECT_EQ(test::VentanaVisible<documents::IMFAC>("IMFAC"), nullptr);
            continue;
        }
        guion().Limpia();
        guion().Responde(ui::vbOK);
        ASSERT_NO_FATAL_FAILURE(procesaAFactura(w));
        EXPECT_EQ(mensajes().toStdString(), "Se ha generado la factura de compras número 1 de la serie 00.");
        EXPECT_EQ(cuentasDelPago(true, 1), "4000000002 5700000000");
        cierra(w);
    }
    EXPECT_TRUE(guion().Errores().isEmpty()) << guion().Errores().join(u'\n').toStdString();
}

} // namespace
