// Every listing by article and by customer, of invoices, delivery notes and
// orders, run through the listings window to paper over documents with a
// general discount: each line counts for its share of its VAT class's base,
// so that the rows add up to the documents' class bases to the cent.
#include "FilasDePrueba.h"
#include "documents/motor/CalculoRegistro.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/DialogosGuion.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"
#include "support/InstalacionDePrueba.h"
#include "support/TextoPdf.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <map>

using namespace torvex;

namespace {

using test::anade;
using test::Fila;

struct Linea {
    const char *articulo;
    double cantidad, importe, tipo, iva;
};

struct Documento {
    int numero;
    const char *cliente, *nombre;
    double dto;
    std::vector<Linea> lineas;
    double docuVa = 0; // an order's lines carried into a delivery note
};

// The document's own figures: its VAT classes and what the discount takes.
struct Bases {
    std::vector<double> clases;
    double suma = 0, descuento = 0;
};

Bases BasesDelDocumento(const Documento &d)
{
    documents::RegistroDocumento r;
    r.totales.dtoDocumento = d.dto;
    for (const Linea &l : d.lineas) {
        documents::LineaRegistro x;
        x.conImporte = true;
        x.cantidad = l.cantidad;
        x.importe = documents::Importe::DeCifra(l.importe);
        x.regIva = l.tipo;
        x.iva = l.iva;
        r.lineas.push_back(x);
    }
    documents::TotalizaRegistro(r, documents::ReglaDocumento{});
    Bases b;
    for (const documents::ClaseIva &k : r.totales.clases)
        b.clases.push_back(k.base);
    b.suma = r.totales.suma.Double();
    b.descuento = r.totales.descuento.Double();
    return b;
}

// The tables of one kind of sales document and its header's and lines'
// prefixes.
struct Tablas {
    const char *fichero, *cabecera, *prefijo, *lineas, *prefijoLineas;
};
const Tablas kFacturas{"FACTURAS2026.MDB", "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2"};
const Tablas kAlbaranes{"ALBARANES2026.MDB", "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2"};
const Tablas kPedidos{"PEDIDOS2026.MDB", "PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2"};

// The documents as their save stores them: the lines, and the header with
// the class bases the document works out.
void Graba(const QString &carpeta, const Tablas &t, const std::vector<Documento> &documentos)
{
    std::vector<Fila> cabeceras, lineas;
    const auto c = [](const char *prefijo, const char *campo) { return QLatin1String(prefijo) + QLatin1String(campo); };
    for (const Documento &d : documentos) {
        int n = 0;
        for (const Linea &l : d.lineas)
            lineas.push_back({{c(t.prefijoLineas, "Numero"), d.numero}, {c(t.prefijoLineas, "Linea"), ++n},
                              {c(t.prefijoLineas, "Canal"), "00"}, {c(t.prefijoLineas, "CodArticulo"), l.articulo},
                              {c(t.prefijoLineas, "DesArticulo"), QStringLiteral("Art %1").arg(QLatin1String(l.articulo + 9))},
                              {c(t.prefijoLineas, "Cantidad"), l.cantidad}, {c(t.prefijoLineas, "Importe"), l.importe},
                              {c(t.prefijoLineas, "RegIva"), l.tipo}, {c(t.prefijoLineas, "Iva"), l.iva},
                              {c(t.prefijoLineas, "DocuVa"), d.docuVa}});
        const Bases b = BasesDelDocumento(d);
        Fila h{{c(t.prefijo, "Numero"), d.numero}, {c(t.prefijo, "Canal"), "00"},
               {c(t.prefijo, "Fecha"), QStringLiteral("%1/03/2026").arg(10 + d.numero)},
               {c(t.prefijo, "Numcli"), d.cliente}, {c(t.prefijo, "Nombrecli"), QString::fromUtf8(d.nombre)},
               {c(t.prefijo, "Numrepre"), "0001"}, {c(t.prefijo, "Nombrerepre"), "Ana Comercial"},
               {c(t.prefijo, "DireccionEnvio"), "Mayor 1"}, {c(t.prefijo, "Suma"), b.suma},
               {c(t.prefijo, "Descuetocomer"), d.dto}, {c(t.prefijo, "Descuentos"), b.descuento}};
        double base = 0;
        for (size_t k = 0; k < b.clases.size(); ++k) {
            h[QLatin1String(t.prefijo) + QStringLiteral("Bases%1").arg(k + 1)] = b.clases[k];
            base += b.clases[k];
        }
        h[c(t.prefijo, "Total")] = base;
        cabeceras.push_back(h);
    }
    anade(carpeta + u'/' + QLatin1String(t.fichero), QLatin1String(t.cabecera), cabeceras);
    anade(carpeta + u'/' + QLatin1String(t.fichero), QLatin1String(t.lineas), lineas);
}

// One listing run to paper, as its lines read: each document line's row
// (by document and article), each group's row or total (by the code that
// heads it) and the totals line.
struct Impreso {
    std::map<QString, QString> lineas; // "1 0000000003" → "35,63"
    std::vector<std::pair<QString, QString>> grupos; // "0000000003" → "59,38"
    QString totales;
    QString texto;
};

Impreso Imprime(const char *clave)
{
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir(QStringLiteral("impresas")));
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    ui::DialogosGuion dialogos;
    auto *v = new reports::ListImp;
    Impreso r;
    EXPECT_TRUE(v->EligeNodo(QString::fromLatin1(clave)));
    for (int i = 1; i <= 4; ++i)
        if (auto *e = v->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i)))
            e->setText(i % 2 ? QStringLiteral("0000000001") : QStringLiteral("9999999999"));
    v->Visualiza(2);
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(impresoras.Impresiones().size(), 1u);
    if (impresoras.Impresiones().size() != 1) {
        v->Salir();
        return r;
    }
    const QString pdf = impresoras.Impresiones()[0].fichero;
    test::guardaArtefacto(pdf, QStringLiteral("Partes %1.pdf").arg(QLatin1String(clave)));
    r.texto = test::textoPdf(pdf);
    static const QRegularExpression fecha(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} "));
    static const QRegularExpression importe(QStringLiteral("^-?[\\d.]+,\\d\\d$"));
    QString grupo;
    for (const QString &l : r.texto.split(u'\n')) {
        const QStringList c = l.simplified().split(u' ', Qt::SkipEmptyParts);
        if (c.isEmpty())
            continue;
        if (c[0] == QLatin1String("Totales:")) {
            r.totales = c.last();
        } else if (fecha.match(l.simplified()).hasMatch() && c.size() > 4) {
            r.lineas[c[1] + u' ' + c[3]] = c.last();
        } else if (c[0] == QLatin1String("Total:")) {
            r.grupos.push_back({grupo, c.last()});
        } else if (c[0].startsWith(QLatin1String("000"))) {
            grupo = c[0];
            if (c.size() > 2 && importe.match(c.last()).hasMatch())
                r.grupos.push_back({grupo, c.last()});
        }
    }
    v->Salir();
    return r;
}

using Grupos = std::vector<std::pair<QString, QString>>;

} // namespace

// An invoice 5 % off whose 21 % class is one line of 1000 × 0,125 − 10 %
// (112,50, base 106,88) and whose 10 % class is 37,50 (base 35,62), then an
// invoice of the same articles without discount (12,50 and 23,75): each
// article is what the invoices' classes give it, 119,38 and 59,37.
TEST(PartesDeLineas, VentasPorArticulosEsLoQueDanLasFacturas)
{
    test::InstalacionDePrueba instalacion(QStringLiteral("00001"));
    recursos::InstalaRecursos();
    instalacion.AbreEnEsteProceso();
    const std::vector<Documento> facturas = {
        {1, "0000000001", "Ferretería Soler", 5, {{"0000000001", 1000, 112.50, 1, 21}, {"0000000002", 3, 37.50, 2, 10}}},
        {2, "0000000002", "Bazar Ortiz", 0, {{"0000000001", 100, 12.50, 1, 21}, {"0000000002", 2, 23.75, 2, 10}}},
    };
    ASSERT_EQ(BasesDelDocumento(facturas[0]).clases, (std::vector<double>{106.88, 35.62}));
    Graba(instalacion.CarpetaEmpresa(), kFacturas, facturas);
    const Impreso f1 = Imprime("F1");
    EXPECT_EQ(f1.grupos, (Grupos{{"0000000001", "119,38"}, {"0000000002", "59,37"}})) << f1.texto.toStdString();
    EXPECT_EQ(f1.totales, "178,75") << f1.texto.toStdString();
}

// A customer's document 5 % off with rounding in each of its three classes
// (each line's amount less its 5 % falls on a half cent), another's without
// discount; the same as invoices, delivery notes and orders (the orders'
// second one carried into a delivery note). Every listing by article and by
// customer prints each line's share of its class's base: the first document
// 109,06 (106,88 + 2,18), 36,29 (35,63 + 0,66) and 1,14 (0,86 + 0,28),
// 146,49 in all; the second 12,50 and 23,75.
TEST(PartesDeLineas, CadaListadoPorArticuloYPorClienteSumaLasBasesDeLosDocumentos)
{
    test::InstalacionDePrueba instalacion(QStringLiteral("00001"));
    recursos::InstalaRecursos();
    instalacion.AbreEnEsteProceso();
    std::vector<Documento> documentos = {
        {1, "0000000001", "Ferretería Soler", 5,
         {{"0000000001", 1000, 112.50, 1, 21}, {"0000000002", 2, 2.30, 1, 21}, {"0000000003", 3, 37.50, 2, 10},
          {"0000000004", 1, 0.70, 2, 10}, {"0000000005", 1, 0.90, 3, 4}, {"0000000006", 1, 0.30, 3, 4}}},
        {2, "0000000002", "Bazar Ortiz", 0, {{"0000000001", 100, 12.50, 1, 21}, {"0000000003", 2, 23.75, 2, 10}}},
    };
    const std::vector<double> clases[] = {{109.06, 36.29, 1.14}, {12.50, 23.75}};
    for (size_t d = 0; d < documentos.size(); ++d)
        ASSERT_EQ(BasesDelDocumento(documentos[d]).clases, clases[d]);
    Graba(instalacion.CarpetaEmpresa(), kFacturas, documentos);
    Graba(instalacion.CarpetaEmpresa(), kAlbaranes, documentos);
    documentos[1].docuVa = 7;
    Graba(instalacion.CarpetaEmpresa(), kPedidos, documentos);

    // Each line's share, by document and article.
    const std::map<QString, QString> partes[] = {
        {{"1 0000000001", "106,88"}, {"1 0000000002", "2,18"}, {"1 0000000003", "35,63"},
         {"1 0000000004", "0,66"}, {"1 0000000005", "0,86"}, {"1 0000000006", "0,28"}},
        {{"2 0000000001", "12,50"}, {"2 0000000003", "23,75"}},
    };
    const Grupos articulos = {{"0000000001", "119,38"}, {"0000000002", "2,18"}, {"0000000003", "59,38"},
                              {"0000000004", "0,66"},   {"0000000005", "0,86"}, {"0000000006", "0,28"}};
    const Grupos articulosPrimero = {{"0000000001", "106,88"}, {"0000000002", "2,18"}, {"0000000003", "35,63"},
                                     {"0000000004", "0,66"},   {"0000000005", "0,86"}, {"0000000006", "0,28"}};
    const Grupos articulosSegundo = {{"0000000001", "12,50"}, {"0000000003", "23,75"}};
    const Grupos clientes = {{"0000000001", "146,49"}, {"0000000002", "36,25"}};
    const Grupos clientePrimero = {{"0000000001", "146,49"}}, clienteSegundo = {{"0000000002", "36,25"}};
    const struct Caso {
        const char *clave;
        Grupos grupos;
        std::vector<int> documentos; // those whose lines it prints one by one
        const char *totales;          // the documents' class bases added up
    } casos[] = {
        {"F1", articulos, {}, "182,74"},          {"F2", clientes, {}, "182,74"},
        {"F8", clientes, {}, "182,74"},           {"F11", articulos, {0, 1}, "182,74"},
        {"F12", clientes, {0, 1}, "182,74"},      {"F18", articulos, {}, "182,74"},
        {"F19", clientes, {}, "182,74"},          {"F24", clientes, {}, "182,74"},
        {"F16", articulos, {0, 1}, "182,74"},     {"F17", clientes, {0, 1}, "182,74"},
        {"F25", clientes, {0, 1}, "182,74"},      {"F26", clientePrimero, {0}, "146,49"},
        {"F27", clienteSegundo, {1}, "36,25"},    {"F28", articulos, {0, 1}, "182,74"},
        {"F29", articulosPrimero, {0}, "146,49"}, {"F30", articulosSegundo, {1}, "36,25"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        const Impreso p = Imprime(c.clave);
        EXPECT_EQ(p.grupos, c.grupos) << p.texto.toStdString();
        std::map<QString, QString> lineas;
        for (const int d : c.documentos)
            lineas.insert(partes[d].begin(), partes[d].end());
        EXPECT_EQ(p.lineas, lineas) << p.texto.toStdString();
        EXPECT_EQ(p.totales, QLatin1String(c.totales)) << p.texto.toStdString();
    }
}
