// Every report template we ship, read as its reader reads the paper: the
// caption over a column, or the label just left of a figure, names the
// stored field printed there. A caption the table below does not know fails
// as well, so that a new template is looked at as it arrives.
#include "platform/report/Plantilla.h"
#include "resources/Recursos.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace torvex::reports {
namespace {

using report::ElementoPlantilla;
using report::Plantilla;
using report::SeccionPlantilla;
using Clase = ElementoPlantilla::Clase;

// The header prefixes of the documents' files (sales, then purchases); their
// lines' prefixes add "2" or "S2".
const QString Cab = QStringLiteral("(FACTURA|ALBARAN|PEDIDOS|PRECOM|COMPRASFACTURA|COMPRASALBARAN|COMPRASPEDIDOS)");
// Joined straight before a field's own name, so Lin + "Cantidad" accepts FACTURA2Cantidad as well
// as FACTURAS2Cantidad. It is built from Cab when the program starts, so Cab has to stay above it.
const QString Lin = Cab + QStringLiteral("S?2");
const QString Venta = QStringLiteral("(FACTURA|ALBARAN|PEDIDOS|PRECOM)");
// Venta and Compra split the prefixes of Cab in two, which is how "Cliente" can refuse a supplier
// that "Proveedor" accepts. A prefix added to Cab belongs in one of these as well.
const QString Compra = QStringLiteral("(COMPRASFACTURA|COMPRASALBARAN|COMPRASPEDIDOS)");

// What each caption may print: the stored fields, whole names without the
// table's alias and without regard to case. The articles' TarifaPrecioVenta1
// to 6 are the tariffs' margins, 7 to 12 their sale prices (A to F); a
// purchase document's Numcli and Nombrecli are its supplier.
const std::map<QString, QString> &Lecturas()
{
    // Built on the first call and shared by the later ones. The values are regular expression
    // alternatives, and Desajustes anchors them as a whole, so an entry needs no ^ or $ of its
    // own.
    static const std::map<QString, QString> t = [] {
        std::map<QString, QString> m;
        // It assigns by key: a caption given in a second call would lose the fields of the first,
        // so all the fields of a caption go in one entry. The captions are read as UTF-8 for their
        // accents.
        const auto pon = [&m](std::initializer_list<const char *> titulos, const QString &campos) {
            for (const char *c : titulos)
                m[QString::fromUtf8(c)] = campos;
        };
        const char *tarifas = "ABCDEF";
        for (int i = 0; i < 6; ++i) {
            const QByteArray l(1, tarifas[i]);
            // The letters start at 7: A gives TarifaPrecioVenta7 and F, with i = 5,
            // TarifaPrecioVenta12. A column headed by a letter that prints any of 1 to 6 is
            // therefore told.
            const QString precio = QStringLiteral("TarifaPrecioVenta%1").arg(7 + i);
            m[QString::fromLatin1(l)] = precio;
            m[QStringLiteral("Tarifa ") + QString::fromLatin1(l)] = precio;
            m[QStringLiteral("P.V.P. tarifa ") + QString::fromLatin1(l)] = precio;
        }
        pon({"Coste medio"}, "MedioCoste");
        pon({"Coste"}, "MedioCoste|UltCompra"); // by the company's cost option
        pon({"Stock"}, "Stock|CSTOCKSTOCK");
        pon({"Valor"}, "CSTOCKSTOCK|MedioCoste|MONVALOR"); // stock times cost; a currency's value
        pon({"Familia"}, "Familia|DescripcionFamilia|OfArtiFamilia");
        // The leading .* lets a field carry any prefix, so ArtCodigo passes here. It also makes
        // the entry a loose one: a code of the wrong table is not noticed under this caption.
        pon({"Código"}, ".*CODIGO|CODGRUP|CODOP|ZCOD|Familia|MENUMEMPRESA|" + Lin + "CodArticulo|" + Cab
                             + "(Numcli|Numrepre|DireccionEnvio)");
        pon({"Descripción"}, ".*DESCRI(PCION|P)?|DESCRIPCIONGRUP|" + Lin
                                  + "DesArticulo|ESCANLINEADESART|PROLINEASDES|TEMA|titulodelacuenta");
        pon({"Nombre"}, ".*NOMBRE|.*DESCRI(PCION)?|.*DESCRICLIENTE|NOMOP|" + Cab + "Nombrecli");
        pon({"Artículo"}, ".*(ARTICULO|CODART)");
        pon({"Artículo / Nombre"}, Lin + "(CodArticulo|DesArticulo)|" + Cab + "(Numcli|Nombrecli)");
        pon({"Material"}, "PROLINEASCODARTI");
        // The sales prefixes alone are accepted for Numcli and Nombrecli. ComprasFacturaNumcli
        // fits none of the alternatives, because the match covers the whole name and a purchase
        // prefix is left over in front.
        pon({"Cliente"}, Venta + "(Numcli|Nombrecli)|.*(CODIGOCLIENTE|DESCRICLIENTE|NOMCLIENTE)|CLICONSULTA|"
                                     "TEMPLISTCLIENTE|clientescyccliente");
        pon({"Cliente y centro"}, Venta + "Nombrecli");
        pon({"Cliente de contado"}, "CliNombre");
        pon({"Proveedor"}, Compra + "(Numcli|Nombrecli)");
        pon({"Representante"}, Cab + "Nombrerepre");
        pon({"Importe"}, Lin + "Importe|ACUCARTERAIMPORTE");
        pon({"Unidades", "Cantidad", "Unid.", "Pendiente de entrar"},
            Lin + "Cantidad|UNIDADES|ESCANUNIDADES|ESCANLINEAUNIDAD|PROLINEASUNI|clientescycunidades");
        pon({"Precio"}, Lin + "Precio|ESCANLINEAPRECIO|PROLINEASPRECIO|clientescycprecio");
        pon({"Dto. %"}, Lin + "Descuento");
        // The VAT apart from the equivalence surcharge it is stored with.
        pon({"IVA %"}, Lin + "(Iva|PorcenRecar)");
        pon({"IVA", "Impuestos"}, Cab + "(IVA|Recequiv[1-3])");
        pon({"Suma"}, Cab + "Suma");
        pon({"Descuentos"}, Cab + "Descuentos");
        // Captions are looked up with regard to case, unlike the fields, so both spellings are
        // listed. The same rule keeps "Recibo", a receipt's number, apart from "RECIBO", which
        // prints its amount.
        pon({"Total", "TOTAL"}, Cab + "Total|TOTAL|TEMPLISTTOTAL|PROLINEASIMPORTE");
        pon({"Base imponible"}, Cab + "Bases[1-3]");
        // The place of the sign matters: "IVA %" above is looked up among the fields of a line, "%
        // IVA" among the three PorCuotas of the document's header.
        pon({"% IVA"}, Cab + "PorCuotas[1-3]");
        pon({"Cuota IVA"}, Cab + "Cuotas[1-3]");
        pon({"% R.E."}, Cab + "PorRequiv[1-3]");
        pon({"Cuota R.E.", "Recargo de equivalencia"}, Cab + "Recequiv[1-3]");
        pon({"Retención IRPF", "Retención"}, Cab + "Retirpf");
        pon({"G. Financ."}, Cab + "GastosFinancierosImp");
        // Canal is accepted too because one element may print several fields. Desajustes tests
        // each field of the origin by itself, so all of them must be allowed under the caption.
        pon({"Número"}, Cab + "(Numero|Canal)");
        pon({"Serie"}, Cab + "Canal");
        pon({"Albarán"}, "(ALBARAN|COMPRASALBARAN)Numero");
        pon({"Pedido"}, "(PEDIDOS|COMPRASPEDIDOS)Numero");
        pon({"Factura"}, "(FACTURA|COMPRASFACTURA)Numero|ACUCARTERA(FACTURA|CANAL)|COMI(DOCUMENTO|CANAL)|"
                         "LIQL(DOCUMENTO|CANAL)");
        pon({"Doc."}, "COMIDOCUMENTO");
        // A commission, and what a settlement paid for it, keep its document's date there.
        pon({"Fecha"}, Cab + "Fecha|COMIFECHALIQUID|LIQLFECHA|FECHA");
        pon({"Fecha Fra.", "Fecha fac."}, "ACUCARTERAFECHAFACTURA");
        pon({"Vencimiento", "Vencto."}, "ACUCARTERAVENCIMIENTO|clientescycfecvcto|TEMPLISTVENCIMIENTO");
        pon({"Liquidación"}, "COMIFECHALIQUID");
        pon({"Liquidada"}, "COMILIQUIDADO|COMIFECHAPAGO"); // the day it was paid, once it is
        pon({"Cierre"}, "CIERREFECHA");
        pon({"Inicio"}, "FEINICIO");
        pon({"Final"}, "FEFINAL");
        pon({"Desde"}, "OfFecha1");
        pon({"Hasta"}, "OfFecha2");
        pon({"Actualización"}, "MONFECHA");
        pon({"Comisión"}, "COMIIMPCOMISION|LIQLCOMISION");
        pon({"% Com.", "%"}, "COMICOMISION|LIQLPORCENTAJE");
        pon({"Ventas"}, "COMIPRECIOVENTA|LIQLVENTA");
        pon({"N.I.F.", "NIF", "CIF"}, ".*(CIF|NIF|NifCliente)");
        pon({"Localidad"}, ".*LOCALI(DAD)?|MECP");
        pon({"Población"}, ".*(CODPOSTAL|POBLACION)");
        pon({"C.Postal"}, "CPOSTAL");
        pon({"Provincia"}, "LOPROVI");
        pon({"Teléfono", "Teléfono 2", "Móvil / otro"}, ".*TELEFONO[2-4]?");
        pon({"Fax"}, ".*FAX");
        pon({"Dirección"}, ".*(DOMICI|CALLE)");
        pon({"Forma de pago", "F. Pago"}, Cab + "Nombrefpago|CliFormaPagoDesc|FORMDESCRI|CAJASFPAGO");
        pon({"Tipo"}, "CarTipo|REPTIPOREPRES|TIPOMOVIMIENTO|TIPOSOPTIPO");
        pon({"Tipo de cliente"}, "TipoClienteDesc");
        pon({"Zona"}, "ZonaDesc|ZonaCodigo");
        pon({"Entidad"}, "ENTENTIDAD");
        pon({"Sucursal"}, "ENTSUCURSAL");
        pon({"D.C."}, "ENTDIGCONT");
        pon({"Cuenta"}, "ENTCUENTA|REPCUENTAPGC|TIPOSOPCUENTA|numcuenta");
        pon({"Contable"}, "ENTCTACONTABLE");
        pon({"Concedido"}, "ENTRIESGOSCONCED");
        pon({"Cuenta Contable", "Subcuenta"}, "SUBCTA");
        pon({"Cuenta de cargo"}, "ACUCARTERA(ENTIDAD|SUCURSAL|DIGITO|CUENTA)");
        pon({"Nombre / cuentas bancarias"}, "PROVBANCOSBANCO|PROVNOMBRE");
        pon({"Recibo"}, "ACUCARTERANUMRECIBO");
        pon({"Pendiente"}, "ACUCARTERAIMPPENDIENTE");
        pon({"Pagado"}, "ACUCARTERAIMPPAGADO");
        pon({"RECIBO", "Totales"}, "ACUCARTERAIMPORTE");
        pon({"Caja"}, "CAJASCODIGO");
        pon({"Canal"}, "CAJASCANALFACTURACION");
        pon({"Almacén"}, "CAJASALMACEN|ALMDESCRI|ESCANLINEACODALMA|PROLINASALMACEN");
        pon({"Dispositivos"}, "CAJASNOMBRETERMINAL");
        pon({"Usuario"}, ".*NOMBREUSUARIO");
        pon({"Grupo"}, "DispGrpCodigo");
        pon({"Cajón"}, "DispCajNombre");
        pon({"Báscula"}, "DispBasNombre");
        pon({"Impresora"}, "DispImpNombre");
        pon({"Arqueo Teórico"}, ".*ARQUEOTEORICO");
        pon({"Arqueo Real"}, ".*ARQUEOREAL");
        pon({"Efectivo"}, "EFECTIVO.*");
        pon({"Otros"}, "OTROS.*");
        pon({"Diferencia"}, ".*RESULTADO");
        pon({"Totales ..."}, "TOTAL.*");
        pon({"Plazos"}, "FORMNUMPLAZOS");
        pon({"Primer pago"}, "FORMDIASDESDEFACT");
        pon({"Días entre"}, "FORMDIASENTPAGOS");
        pon({"Cartera"}, "FORMCARTERACONTAB");
        pon({"Administración"}, "ZADM");
        pon({"Delegación"}, "ZDEL");
        pon({"Idioma"}, "IdiDescrip");
        pon({"Notas"}, "IdiNotas|ZONampli");
        pon({"Apellidos"}, "APEOP");
        pon({"Precio Hora"}, "PHORA");
        pon({"Línea"}, "TIPOSOPLINEA");
        pon({"Concepto"}, "TIPOSOPCONCEPTO|TEMPLISTCONCEPTO|clientescycdescrip");
        pon({"D/H"}, "TIPOSOPDEBHAB");
        pon({"Domiciliación"}, "TEMPLISTDOMICILIA");
        pon({"Oferta"}, "OfCodigo");
        pon({"En la tienda"}, "famipublic");
        pon({"Familia en la tienda"}, "FAMIECOMERCE");
        pon({"M. prima"}, "TOTALPRIMA");
        pon({"Mano obra"}, "TOTALOBRA");
        pon({"Coste unit."}, "ESCANCOSTUNITARIO");
        pon({"Coste total"}, "ESCANCOSTTOTAL");
        pon({"Subtotal"}, "ESCANLINEASUBTOT");
        pon({"Consulta"}, "ORDEN");
        pon({"Técnico"}, "TECNICO");
        pon({"Estado"}, "ESTADO");
        pon({"Nº de Serie"}, "clientescynumserie");
        pon({"PE"}, "clientescycPE");
        return m;
    }();
    return t;
}

// The length two horizontal spans share; zero when they just touch and negative when there is a
// gap. Spans 1 to 23 and 24 to 84 give 23 - 24 = -1.
double solape(double a, double anchoA, double b, double anchoB)
{
    return std::min(a + anchoA, b + anchoB) - std::max(a, b);
}

// A row of column captions: the texts on a shaded band.
struct Fila {
    // Points into the section's own elements, as do the titles below, so a Fila is good only while
    // the template it came from lives unchanged.
    const ElementoPlantilla *banda;
    std::vector<const ElementoPlantilla *> titulos;
};

// Finds the caption rows by their drawing alone, as templates do not mark them. The rows keep the
// order of the section's elements, which need not be their order on paper, so callers compare the
// bands' y.
std::vector<Fila> filasDeTitulos(const SeccionPlantilla &s)
{
    std::vector<Fila> filas;
    for (const ElementoPlantilla &c : s.elementos) {
        // A band is a filled box at most 8 high; a taller one or one without a fill is taken for a
        // frame or background and its texts are not column captions.
        if (c.clase != Clase::Caja || !c.relleno.isValid() || c.alto > 8)
            continue;
        Fila f{&c, {}};
        // A text belongs to the band its top edge falls in, the lower edge excluded: a band at 2
        // with height 7 takes texts from 2 up to, but not including, 9.
        for (const ElementoPlantilla &t : s.elementos)
            if (t.clase == Clase::Texto && !t.texto.trimmed().isEmpty() && t.y >= c.y && t.y < c.y + c.alto)
                f.titulos.push_back(&t);
        if (!f.titulos.empty())
            filas.push_back(f);
    }
    return filas;
}

// The caption of a figure: a label ending where it starts on its line; else
// the caption row above it in its own section, with nothing written between;
// else, for the first line of a body section, the page's column captions.
// A figure under two captions, or hardly under one, has none.
const ElementoPlantilla *titulo(const ElementoPlantilla &e, const SeccionPlantilla &s, const std::vector<Fila> &filas,
                                bool cuerpo, double primera, const std::vector<const ElementoPlantilla *> &columnas)
{
    const ElementoPlantilla *etiqueta = nullptr;
    double mejor = 0;
    for (const ElementoPlantilla &t : s.elementos) {
        // The distance between the label's right edge and the figure's left edge, taken without
        // sign, so a label that runs up to 3 into the figure still counts. The nearest label wins,
        // and the first of two equally near.
        const double hueco = std::abs(e.x - (t.x + t.ancho));
        if (t.clase == Clase::Texto && std::abs(t.y - e.y) < 1 && hueco <= 3 && (!etiqueta || hueco < mejor)) {
            etiqueta = &t;
            mejor = hueco;
        }
    }
    // A label beside the figure is more particular than a column, so it decides before any band is
    // looked at.
    if (etiqueta)
        return etiqueta;
    // Of the bands at or above the figure that share some width with it, the lowest is taken: with
    // two tables in one section, a figure in the second is read under the second's captions.
    const Fila *propia = nullptr;
    for (const Fila &f : filas)
        if (f.banda->y <= e.y && solape(f.banda->x, f.banda->ancho, e.x, e.ancho) > 0
            && (!propia || f.banda->y > propia->banda->y))
            propia = &f;
    const std::vector<const ElementoPlantilla *> *fila = nullptr;
    if (propia) {
        for (const ElementoPlantilla &t : s.elementos) {
            // A text lying between the band and the figure, over the same width, probably heads
            // the figure itself. No caption is then given, rather than the band's, and the page's
            // columns are not tried either.
            const bool enMedio = t.y >= propia->banda->y + propia->banda->alto && t.y < e.y;
            if (t.clase == Clase::Texto && enMedio && solape(t.x, t.ancho, e.x, e.ancho) > 0)
                return nullptr;
        }
        fila = &propia->titulos;
    } else if (cuerpo && e.y < primera + 1) {
        // Only figures less than 1 below the topmost one are read under the page's columns. With
        // the first at 0, one at 5 is a second line, which the captions do not describe.
        fila = &columnas;
    } else {
        return nullptr;
    }
    const ElementoPlantilla *bajo = nullptr;
    for (const ElementoPlantilla *t : *fila) {
        // Sharing 1 or less is taken as neighbouring columns that touch, so a small misalignment
        // does not count as a second caption.
        if (solape(t->x, t->ancho, e.x, e.ancho) <= 1)
            continue;
        if (bajo)
            return nullptr;
        bajo = t;
    }
    // The shared width must be at least half of the narrower of the two: a figure 26 wide under a
    // caption 22 wide needs 11. Measuring by the narrower lets a short caption head a wide column.
    if (bajo && solape(bajo->x, bajo->ancho, e.x, e.ancho) < 0.5 * std::min(e.ancho, bajo->ancho))
        return nullptr;
    return bajo;
}

// Gives a section the name used in the messages and says whether the page's columns apply to it.
// The section itself stays in the template.
struct Seccion {
    QString nombre;
    const SeccionPlantilla *s;
    bool cuerpo; // printed once per row or group, under the page's column captions
};

// What a template prints under a caption the table does not allow, one line each.
QStringList Desajustes(const Plantilla &p, const QString &plantilla)
{
    QStringList fallos;
    std::vector<Fila> cabecera = filasDeTitulos(p.encabezadoPagina);
    // A template without caption bands in its page header may have them in the report header, and
    // those then serve as the columns.
    if (cabecera.empty())
        cabecera = filasDeTitulos(p.encabezadoInforme);
    std::vector<const ElementoPlantilla *> columnas;
    // Starts below zero so that a band at the very top, y = 0, can be chosen. With several bands
    // the lowest one heads the columns, being the one nearest the rows printed under it.
    double abajo = -1;
    for (const Fila &f : cabecera)
        if (f.banda->y > abajo) {
            abajo = f.banda->y;
            columnas = f.titulos;
        }
    // The report footer counts as body because its totals stand in the columns of the rows. The
    // headers and the page footer do not: their figures are read by their own labels and bands
    // alone.
    std::vector<Seccion> secciones = {{QStringLiteral("encabezadoInforme"), &p.encabezadoInforme, false},
                                      {QStringLiteral("encabezadoPagina"), &p.encabezadoPagina, false},
                                      {QStringLiteral("detalle"), &p.detalle, true},
                                      {QStringLiteral("pieInforme"), &p.pieInforme, true},
                                      {QStringLiteral("piePagina"), &p.piePagina, false}};
    // By reference, since the addresses of the group's sections are kept: a copy would be gone
    // before the loop below reads them.
    for (const auto &g : p.grupos) {
        secciones.push_back({QStringLiteral("encabezado de grupo"), &g.encabezado, false});
        secciones.push_back({QStringLiteral("pie de grupo"), &g.pie, true});
    }
    // Takes {A.ArtCodigo} apart into the alias A and the field ArtCodigo. Braces with an @ before
    // the dot do not match, so a reference such as {@nombre} is not checked as a stored field.
    static const QRegularExpression campo(QStringLiteral("\\{([^}.@]+)\\.([^}]+)\\}"));
    for (const Seccion &sec : secciones) {
        std::vector<const ElementoPlantilla *> cifras;
        for (const ElementoPlantilla &e : sec.s->elementos) {
            // A count's label is its own; a value that starts with text says what it is.
            if ((e.clase == Clase::Campo || e.clase == Clase::Total) && e.funcion != QLatin1String("cuenta")
                && !e.origen.trimmed().startsWith(u'\''))
                cifras.push_back(&e);
        }
        // The topmost figure has to be known before any caption is sought, since titulo measures
        // the first line from it. It is taken over all the figures, captioned or not.
        double primera = 1e9;
        for (const ElementoPlantilla *e : cifras)
            primera = std::min(primera, e->y);
        const std::vector<Fila> filas = filasDeTitulos(*sec.s);
        for (const ElementoPlantilla *e : cifras) {
            const ElementoPlantilla *t = titulo(*e, *sec.s, filas, sec.cuerpo, primera, columnas);
            // A figure without a clear caption is passed over, not told: the check speaks only
            // where the paper itself names the figure.
            if (!t)
                continue;
            // Spaces are collapsed and one closing colon dropped, so "Total:" and "Total" find the
            // same entry. Other marks stay, which is why "Unid." is listed with its dot.
            QString nombre = t->texto.simplified();
            if (nombre.endsWith(u':'))
                nombre = nombre.chopped(1).trimmed();
            const auto lectura = Lecturas().find(nombre);
            if (lectura == Lecturas().end()) {
                // The line given is the caption's, as that is what the table lacks; a wrong field
                // is told with its own line instead. Caption and origin go in through one arg
                // call, so a percent sign in a caption is not taken for a place to fill.
                fallos << QStringLiteral("%1 (línea %2): el título \"%3\" no está en la tabla, sobre %4")
                              .arg(plantilla).arg(t->linea).arg(nombre, e->origen);
                continue;
            }
            // The brackets make the anchors hold for every alternative. Without them
            // ^MedioCoste|UltCompra$ would also accept any name that merely begins with
            // MedioCoste.
            const QRegularExpression permitido(QStringLiteral("^(%1)$").arg(lectura->second),
                                               QRegularExpression::CaseInsensitiveOption);
            // An origin that names no field, such as a plain formula, gives no matches and passes.
            for (auto it = campo.globalMatch(e->origen); it.hasNext();) {
                const QString leido = it.next().captured(2);
                if (!permitido.match(leido).hasMatch())
                    fallos << QStringLiteral("%1 (línea %2, %3): \"%4\" imprime %5")
                                  .arg(plantilla).arg(e->linea).arg(sec.nombre, nombre, leido);
            }
        }
    }
    // A subreport is read by itself, with its own headers as columns, and its messages carry the
    // path to it, as in "p / nombre".
    for (const auto &sub : p.subinformes)
        fallos << Desajustes(*sub.plantilla, plantilla + QStringLiteral(" / ") + sub.nombre);
    return fallos;
}

TEST(CamposDeCadaPlantilla, CadaTituloNombraElCampoQueSeImprimeDebajo)
{
    QStringList fallos;
    int plantillas = 0, vistos = 0;
    for (QDirIterator it(recursos::RaizRecursos, {QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString ruta = it.next();
        QString error;
        const auto p = Plantilla::Lee(ruta, &error);
        // A template that cannot be read stops the test at once, whereas mismatches are gathered
        // so that one run tells them all.
        ASSERT_TRUE(p) << ruta.toStdString() << ": " << error.toStdString();
        ++plantillas;
        fallos << Desajustes(*p, QFileInfo(ruta).fileName());
        // Counts the templates whose detail section holds something. Without it, templates read as
        // empty would have no figures to check and the test would pass for nothing.
        vistos += p->detalle.elementos.empty() ? 0 : 1;
    }
    // Every listing, document and the other programs' templates.
    EXPECT_EQ(plantillas, 113);
    EXPECT_GT(vistos, 80);
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(u'\n').toStdString();
}

// The check itself: a listing whose tariff column prints the margin, a
// supplier under "Cliente" and a figure under a caption nobody listed are
// told; the same listing printing the price is not.
TEST(CamposDeCadaPlantilla, VeUnCampoQueNoEsElDeSuTitulo)
{
    // The message lines expected below count from the XML declaration as 1: the last caption is on
    // 9, the customer's field on 13 and the price's on 14. A line added to this text moves them.
    const auto plantilla = [](const char *precio, const char *cliente, const char *ultimo) {
        return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Prueba">
  <tablas principal="A"><tabla alias="A" nombre="ArticulosTabla" fichero="ARTICULOS.MDB"/></tablas>
  <encabezadoPagina alto="10">
    <caja x="0" y="2" ancho="186" alto="7" relleno="#dcdcdc" grosor="0"/>
    <texto x="1" y="3" ancho="22" alto="5">Código</texto>
    <texto x="24" y="3" ancho="60" alto="5">Cliente</texto>
    <texto x="100" y="3" ancho="26" alto="5">P.V.P. tarifa A</texto>
    <texto x="140" y="3" ancho="26" alto="5">%3</texto>
  </encabezadoPagina>
  <detalle alto="5">
    <campo x="1" y="0" ancho="22" alto="5" origen="{A.ArtCodigo}"/>
    <campo x="24" y="0" ancho="60" alto="5" origen="{A.%2}"/>
    <campo x="100" y="0" ancho="26" alto="5" origen="{A.%1}"/>
    <campo x="140" y="0" ancho="26" alto="5" origen="{A.Stock}"/>
  </detalle>
</informe>)")
            .arg(QLatin1String(precio), QLatin1String(cliente), QLatin1String(ultimo))
            .toUtf8();
    };
    const struct {
        const char *precio, *cliente, *ultimo;
        QStringList fallos;
    } casos[] = {
        {"TarifaPrecioVenta7", "FACTURANumcli", "Stock", {}},
        {"TarifaPrecioVenta1", "FACTURANumcli", "Stock",
         {"p (línea 14, detalle): \"P.V.P. tarifa A\" imprime TarifaPrecioVenta1"}},
        {"TarifaPrecioVenta7", "ComprasFacturaNumcli", "Stock",
         {"p (línea 13, detalle): \"Cliente\" imprime ComprasFacturaNumcli"}},
        {"TarifaPrecioVenta7", "FACTURANumcli", "Existencias",
         {"p (línea 9): el título \"Existencias\" no está en la tabla, sobre {A.Stock}"}},
    };
    for (const auto &c : casos) {
        QString error;
        const auto p = Plantilla::DeTexto(plantilla(c.precio, c.cliente, c.ultimo), &error);
        ASSERT_TRUE(p) << error.toStdString();
        // The whole list is compared, so a message too many fails as surely as one missing, and
        // the first case must give none.
        EXPECT_EQ(Desajustes(*p, QStringLiteral("p")), c.fallos) << c.precio << " " << c.cliente << " " << c.ultimo;
    }
}

} // namespace
} // namespace torvex::reports
