// The sales statistics on a company TORVEX made: one customer's month of
// three invoices (one with a 10 % general discount) and a credit note,
// another customer's invoice; each statistic run through the listings
// window to paper prints the net of returns and discounts.
#include "FilasDePrueba.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/DialogosGuion.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"
#include "support/InstalacionDePrueba.h"
#include "support/TextoPdf.h"

#include <QLineEdit>

using namespace torvex;

namespace {

using test::anade;
using test::Fila;

struct Linea {
    const char *articulo;
    double cantidad, importe;
};

struct Documento {
    int numero;
    const char *serie, *cliente, *nombre;
    double dto, descuentos, total;
    std::vector<Linea> lineas;
};

// Invoices 296,00, 124,00 and 110,50 less 10 % (99,45, over two lines), a
// credit note of 85,50 in the returns' series for customer 1 (net 433,95);
// customer 2's 100,00. The credit note shares the number of invoice 1.
const std::vector<Documento> &Documentos()
{
    static const std::vector<Documento> d = {
        {1, "00", "0000000001", "Ferretería Soler", 0, 0, 358.16, {{"0000000001", 4, 296.00}}},
        {2, "00", "0000000001", "Ferretería Soler", 0, 0, 150.04, {{"0000000002", 2, 124.00}}},
        {3, "00", "0000000001", "Ferretería Soler", 10, 11.05, 120.33,
         {{"0000000001", 1, 60.50}, {"0000000002", 1, 50.00}}},
        {1, "AB", "0000000001", "Ferretería Soler", 0, 0, 103.46, {{"0000000001", 1, 85.50}}},
        {4, "00", "0000000002", "Bazar Ortiz", 0, 0, 121.00, {{"0000000003", 3, 100.00}}},
    };
    return d;
}

// The credit note's figures as typed, or negative, as the return window
// stored a return whose units were typed negative.
void GrabaDocumentos(const QString &fichero, bool abonoEnNegativo)
{
    std::vector<Fila> cabeceras, lineas;
    for (const Documento &d : Documentos()) {
        const double signo = abonoEnNegativo && QLatin1String(d.serie) == QLatin1String("AB") ? -1 : 1;
        double suma = 0;
        int n = 0;
        for (const Linea &l : d.lineas) {
            suma += signo * l.importe;
            lineas.push_back({{"FACTURAS2Numero", d.numero}, {"FACTURAS2Linea", ++n}, {"FACTURAS2Canal", d.serie},
                              {"FACTURAS2CodArticulo", l.articulo}, {"FACTURAS2DesArticulo", l.articulo},
                              {"FACTURAS2Cantidad", signo * l.cantidad}, {"FACTURAS2Importe", signo * l.importe}});
        }
        cabeceras.push_back({{"FACTURANumero", d.numero}, {"FACTURACanal", d.serie},
                             {"FACTURAFecha", QStringLiteral("%1/03/2026").arg(10 + d.numero)},
                             {"FACTURANumcli", d.cliente}, {"FACTURANombrecli", QString::fromUtf8(d.nombre)},
                             {"FACTURANumrepre", "0001"}, {"FACTURANombrerepre", "Ana Comercial"},
                             {"FACTURADireccionEnvio", "Mayor 1"}, {"FACTURASuma", suma},
                             {"FACTURADescuetocomer", d.dto}, {"FACTURADescuentos", signo * d.descuentos},
                             {"FACTURATotal", signo * d.total}});
    }
    anade(fichero, QStringLiteral("FacturaTabla"), cabeceras);
    anade(fichero, QStringLiteral("FACTURASLineas"), lineas);
}

} // namespace

namespace {

void CompruebaEstadisticas(bool abonoEnNegativo)
{
    // A company of its own for each.
    test::InstalacionDePrueba instalacion(abonoEnNegativo ? QStringLiteral("00002") : QStringLiteral("00001"));
    recursos::InstalaRecursos();
    instalacion.AbreEnEsteProceso();
    GrabaDocumentos(instalacion.CarpetaEmpresa() + QStringLiteral("/FACTURAS2026.MDB"), abonoEnNegativo);

    // Each statistic: its ranges, the lines its groups print (by their code)
    // and its totals line. Lines are signed and net of the general discount.
    const struct Caso {
        const char *clave;
        const char *rangos[4];
        std::vector<const char *> grupos;
        const char *totales;
        const char *prefijo = "000"; // how the lines checked begin
    } casos[] = {
        {"F2",
         {"0000000001", "0000000002", "0000000001", "9999999999"},
         {"0000000001 Ferretería Soler 7 433,95", "0000000002 Bazar Ortiz 3 100,00"},
         "Totales: 10 533,95"},
        {"F1",
         {"0000000001", "0000000003", "0000000001", "9999999999"},
         {"0000000001 0000000001 4 264,95", "0000000002 0000000002 3 169,00", "0000000003 0000000003 3 100,00"},
         "Totales: 10 533,95"},
        {"F33", {"0001", "0001", nullptr, nullptr}, {"0001 Ana Comercial 10 533,95"}, "Totales: 10 533,95"},
        {"F8",
         {"0000000001", "0000000002", nullptr, nullptr},
         {"0000000001 May… Ferretería Soler 7 433,95", "0000000002 May… Bazar Ortiz 3 100,00"},
         "Totales: 10 533,95"},
        // By series: the returns' own series counts against the total.
        {"F13", {nullptr, nullptr, nullptr, nullptr}, {"00 Serie 00 11 619,45", "AB Serie AB -1 -85,50"},
         "Totales: 10 533,95", ""},
        // Each line as it counts: the credit note's negative, the discounted invoice's net.
        {"F12", {"0000000001", "0000000002", nullptr, nullptr}, {"Total: 7 433,95", "Total: 3 100,00"},
         "Totales: 10 533,95", "Total:"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir(QStringLiteral("impresas")));
        report::FijaImpresoraActual(QStringLiteral("Oficina"));
        ui::DialogosGuion dialogos;
        auto *v = new reports::ListImp;
        ASSERT_TRUE(v->EligeNodo(QString::fromLatin1(c.clave)));
        for (int i = 0; i < 4; ++i)
            if (c.rangos[i])
                v->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i + 1))->setText(QString::fromLatin1(c.rangos[i]));
        v->Visualiza(2);
        EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
        ASSERT_EQ(impresoras.Impresiones().size(), 1u);
        const QString pdf = impresoras.Impresiones()[0].fichero;
        test::guardaArtefacto(pdf, QStringLiteral("Estadistica %1.pdf").arg(QLatin1String(c.clave)));
        const QString texto = test::textoPdf(pdf);
        QStringList impresas, esperadas;
        QString totales;
        for (const QString &l : texto.split(u'\n')) {
            const QString s = l.simplified();
            if (s.startsWith(QLatin1String(c.prefijo)) && !s.startsWith(QLatin1String("Totales:")) && *c.prefijo)
                impresas << s;
            else if (!*c.prefijo && (s.startsWith(QLatin1String("00 ")) || s.startsWith(QLatin1String("AB "))))
                impresas << s;
            if (s.startsWith(QLatin1String("Totales:")))
                totales = s;
        }
        for (const char *g : c.grupos)
            esperadas << QString::fromUtf8(g);
        EXPECT_EQ(impresas, esperadas) << texto.toStdString();
        EXPECT_EQ(totales, QString::fromUtf8(c.totales)) << texto.toStdString();
        v->Salir();
    }
}

} // namespace

// Whichever sign the credit note was stored with, it counts against the
// sales once.
TEST(EstadisticasVentas, CadaEstadisticaRestaLasDevolucionesYAplicaElDescuentoGeneral)
{
    for (const bool abonoEnNegativo : {false, true}) {
        SCOPED_TRACE(abonoEnNegativo ? "abono en negativo" : "abono como se teclea");
        CompruebaEstadisticas(abonoEnNegativo);
    }
}
