// What the document window refuses it says before it asks anything: a
// deletion, a save, a conversion or the re-posting of the invoices that
// would be refused is told, with what to do, instead of the question, and
// the document stays shown as it was.

#include "documents/VentanaDePrueba.h"
#include "documents/ContabilidadDePrueba.h"

#include "data/companias/Ciclos.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "session/inicio/EstadoSesion.h"

#include <QAction>
#include <QMenu>

#include <functional>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

const QString kBloqueo = QStringLiteral(
    "Usted no tiene permiso para modificar facturas ya contabilizadas. Pongase en contacto con el administrador del "
    "sistema. Se permite en Archivo → Empresas, pestaña Propiedades, apartado Ventas, «Permitir modificar facturas "
    "contabilizadas».");

// The company with its books and its sales cycle, and a customer without a tax number.
struct Oficina : VentaDePrueba {
    ContabilidadDePrueba libros;
    Oficina()
    {
        // The sales cycle as a new company has it: an order becomes a note or an invoice.
        data::CreaBDCiclos();
        data::AbreBDCiclos();
        ClienteMayorista("B");
        // Saving for it asks first.
        Cliente({{"CliCodigo", "0000000044"}, {"CliNombre", "Taller Mar"}, {"CliFormaPagoCodigo", "0001"},
                 {"CliFormaPagoDesc", "Contado"}, {"CLITARIFA", "B"}, {"CliPGC", 430000044.0}});
        for (const char *cuenta : {"70000001", "70000002", "70000003"})
            libros.Cuenta(QString::fromLatin1(cuenta), QStringLiteral("Ventas"));
        libros.FormaPago(QStringLiteral("0001"), true, false);
    }
};

} // namespace

// Each case stores a document, sets what refuses it and gives the command
// as the user does: only the refusal is shown, nothing is asked, and the
// document stays shown and stored.
TEST(RechazosAntesDePreguntar, LoQueSeRechazaSeDiceSinPreguntarAntes)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        const char *cliente;
        std::function<void(VentanaDePrueba &)> prepara; // once it is stored
        std::function<void(VentanaDePrueba &)> orden;
        QString rechazo;
    };
    const auto bloquea = [](VentanaDePrueba &) { session::estado().BloqueoFacturasVenta = 1; };
    const auto borra = [](VentanaDePrueba &w) { w.Command3->click(); };
    // A line carried on, as a conversion leaves its source.
    const auto procesada = [](const char *sql) {
        return [sql](VentanaDePrueba &w) {
            const TablasDocumento *t = TablasDe(w.Doc().TipoDocumento);
            t->Base().Execute(QString::fromLatin1(sql));
            ASSERT_TRUE(w.carga(1));
        };
    };
    const Caso casos[] = {
        {"borrar una factura contabilizada", "FACT", "42", bloquea, borra, kBloqueo},
        {"grabar sin CIF una factura contabilizada", "FACT", "44", bloquea,
         [](VentanaDePrueba &w) {
             escribeCelda(w, 1, C::Cantidad, QStringLiteral("2"));
             w.Command2->click();
         },
         kBloqueo},
        {"contabilizar de nuevo las facturas", "FACT", "42", bloquea,
         [](VentanaDePrueba &w) { QTest::mouseDClick(w.SSPanel3, Qt::LeftButton); }, kBloqueo},
        {"borrar un albarán facturado", "ALBA", "42", procesada("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 7"), borra,
         QStringLiteral("Este albarán ha sido procesado y no se puede eliminar")},
        {"borrar un presupuesto con una línea procesada", "PRES", "42",
         procesada("UPDATE PresupuestoLineas SET PRECOM2DocuVa = 7"), borra,
         QStringLiteral("El presupuesto no se puede eliminar, algunas de las líneas han sido procesadas.")},
        // Last: the days after New Year, the order dated in them; the new
        // note's date is not asked for.
        {"procesar un pedido fechado fuera del ejercicio", "PEDI", "42",
         [](VentanaDePrueba &w) {
             FijaAhora(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
             w.cMaskedEdit1->setFocus();
             w.cMaskedEdit1->selectAll();
             teclea(QStringLiteral("04012027"));
             pulsa(Qt::Key_Tab);
         },
         [](VentanaDePrueba &w) {
             w.Command10->click();
             w.ActiveBar21->Bands(QStringLiteral("POPUPPROCES"))->menu()->hide();
             w.ActiveBar21->Tools(QStringLiteral("Tool2"))->action()->trigger();
         },
         QStringLiteral("La fecha 04/01/2027 no está en el ejercicio activo, 2026: el documento no se ha grabado.\nPara "
                        "grabarlo con esa fecha, elija el ejercicio 2027 en la lista de ejercicios de la barra "
                        "principal.")},
    };
    alTerminar([antes = session::estado().BloqueoFacturasVenta] { session::estado().BloqueoFacturasVenta = antes; });
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Oficina oficina;
        VentanaDePrueba w(k.tipo);
        w.escribeCodigo(QString::fromLatin1(k.cliente));
        escribeCelda(w, 1, C::Articulo, QStringLiteral("TORNILLO"));
        escribeCelda(w, 1, C::Cantidad, QStringLiteral("1"));
        if (QLatin1String(k.cliente) == QLatin1String("44"))
            oficina.guion.Responde(ui::vbYes); // saved once without a tax number
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << oficina.guion.Mensajes().join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(k.prepara(w));
        oficina.guion.Limpia();
        oficina.guion.Responde(ui::vbOK);
        k.orden(w);
        EXPECT_EQ(oficina.guion.Peticiones().size(), 1) << "nothing asked";
        EXPECT_EQ(oficina.guion.Mensajes().join(u'|').toStdString(), k.rechazo.toStdString());
        EXPECT_TRUE(oficina.guion.Errores().isEmpty()) << oficina.guion.Errores().join(u'|').toStdString();
        EXPECT_EQ(w.Doc().DocumentoCargado, 1);
        EXPECT_EQ(NumeroMostrado(w.Doc()), 1);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo).toStdString(), "TORNILLO");
        const TablasDocumento *t = TablasDe(QString::fromLatin1(k.tipo));
        EXPECT_EQ(t->Base()
                      .Lookup(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t->Cabecera()))
                      .toLongLong(),
                  1)
            << "still stored";
    }
}
