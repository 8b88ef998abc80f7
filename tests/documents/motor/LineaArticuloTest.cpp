// A line filled from an article: price, discount, tax rates, commission and
// the rest of what the line takes.

#include "documents/EmpresaDocumentos.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/TiposImpuesto.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace torvex;
using namespace torvex::documents;
using C = ColumnasLinea;
using test::fila;

namespace {

// Fills document lines from articles kept in test tables and checks what each reader leaves in the
// grid cells, the boxes, the price list and the document's fields. Linea sets up a company with
// its VAT types, three articles and an in-memory grid; a case then adds the table rows it needs,
// sets the document's fields, calls LeerArticulos or a narrower reader, and compares. Rows and
// fields must be in place before the reader runs, since it takes them as they stand at that
// moment. Where a cell may have to stay untouched, it is first filled with a marker such as
// "antes".
struct Linea : test::EmpresaDocumentos {
    DocumentoEnMemoria m;
    // Built from m, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    Documento d{m};
    Linea()
    {
        TiposIvaHabituales();
        d.TipoDocumento = "FACT";
        // The six sale prices run from 1 to 6, so the figure in a cell tells which field it came
        // from. The spaces in the family and the details are there to be trimmed, and the last
        // purchase price is text with a decimal comma while the average cost is a number.
        Articulo({{"ArtCodigo", "TORNILLO"}, {"Descripcion", "Tornillo 8 mm"}, {"Familia", "FER "},
                  {"Detalles", "  Acero cincado  "}, {"TipoIVA", "1"}, {"TarifaPrecioVenta7", 1.0},
                  {"TarifaPrecioVenta8", 2.0}, {"TarifaPrecioVenta9", 3.0}, {"TarifaPrecioVenta10", 4.0},
                  {"TarifaPrecioVenta11", 5.0}, {"TarifaPrecioVenta12", 6.0}, {"MedioCoste", 0.4},
                  {"UltCompra", "0,45"}, {"CuentaVentas", 70000001.0}, {"CuentaCompras", 60000001.0},
                  {"TasaPtoVerde", 0.02}, {"ProveedorCodigo", "0000000050"}, {"FabricDiasGarantia", 30.0}});
        // Has no details, warranty days, green point rate or supplier, so it shows what a line
        // gets when the article lacks them. The "1" in CampoTextoLibre2 is what turns
        // ArticuloPorMedidas on.
        Articulo({{"ArtCodigo", "LIBRO"}, {"Descripcion", "Libro"}, {"TipoIVA", "3"}, {"TarifaPrecioVenta7", 20.0},
                  {"CampoTextoLibre2", "1"}});
        Articulo({{"ArtCodigo", "OTRO"}, {"Descripcion", "Otro"}, {"TipoIVA", "5"}, {"TarifaPrecioVenta7", 9.0}});
        // The party's code. The customer price rows and the supplier rows in the cases below must
        // carry the code in this box to be found.
        FijaCaja(d, "cText72", "0000000001");
    }
};

} // namespace

TEST(LineaArticulo, PrecioPorLetraDeTarifaConYSinPreciosPropios)
{
    struct Caso {
        const char *letra;
        bool propios;
        const char *precio; // "" : the cell keeps what it had
        const char *lista;
    };
    // No letter counts as A. From the article's six prices, C takes the third and F the sixth,
    // while G matches none and leaves the cell alone, though the list is still filled. A
    // customer's own prices are only five, and there a letter beyond them falls back to the first:
    // F and G both give 11.
    const Caso casos[] = {
        {"", false, "1", "|1|2|3|4|5|6"},   {"A", false, "1", "|1|2|3|4|5|6"}, {"C", false, "3", "|1|2|3|4|5|6"},
        {"F", false, "6", "|1|2|3|4|5|6"},  {"G", false, "", "|1|2|3|4|5|6"},  {"", true, "11", "|11|12|13|14|15"},
        {"C", true, "13", "|11|12|13|14|15"}, {"F", true, "11", "|11|12|13|14|15"}, {"G", true, "11", "|11|12|13|14|15"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.letra) + (k.propios ? " propios" : ""));
        Linea t;
        // One row for this customer and article replaces the whole list, not just the price
        // chosen: the article's 1 to 6 no longer appear.
        if (k.propios) {
            fila(data::RsTarifasCliente, {{"TariCodCliente", "0000000001"}, {"TariCodArticul", "TORNILLO"},
                                          {"TariTar1", 11.0}, {"TariTar2", 12.0}, {"TariTar3", 13.0},
                                          {"TariTar4", 14.0}, {"TariTar5", 15.0}});
        }
        t.d.TarifaCliente = k.letra;
        FijaTextoCelda(t.d, 1, C::Precio, "antes");
        // The code goes in with spaces around it and must come out trimmed, both for the search
        // and in the article cell.
        LeerArticulos(t.d, 1, " TORNILLO ");
        EXPECT_EQ(TextoCelda(t.d, 1, C::Articulo), "TORNILLO");
        EXPECT_EQ(TextoCelda(t.d, 1, C::Precio), *k.precio ? QString(k.precio) : QString("antes"));
        EXPECT_EQ(t.m.ListaColumna(C::Precio), k.lista);
    }
}

TEST(LineaArticulo, PrecioDeCompraDelProveedorOCoste)
{
    struct Caso {
        const char *nombre;
        bool precioProveedor;
        const char *opcion;
        const char *precio;
    };
    // The document's supplier is 50. Its own price, 0,38, comes before any cost; without it option
    // 01 takes the average cost, 0,4, and 02 the last purchase, 0,45. Any other option, here 03,
    // leaves the cell with its marker.
    for (const Caso &k : {Caso{"precio del proveedor, el ultimo leido", true, "01", "0,38"},
                          Caso{"coste medio", false, "01", "0,4"}, Caso{"ultima compra", false, "02", "0,45"},
                          Caso{"otra opcion no escribe", false, "03", "antes"}}) {
        SCOPED_TRACE(k.nombre);
        Linea t;
        t.d.TipoDocumento = "CFAC";
        session::estado().TipoPrecioCoste = k.opcion;
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000050"}, {"ProvNombre", "Tornillería"}});
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000051"}, {"ProvNombre", "Otro"}});
        // Another supplier's price is present in every case. The average cost case expects 0,4 and
        // not this 0,1, so a price counts only for the supplier in the document.
        fila(data::Rsprovarticli, {{"provarticodigo", "0000000051"}, {"provartilinea", "TORNILLO"}, {"provartiprecio", 0.1}});
        if (k.precioProveedor)
            fila(data::Rsprovarticli,
                 {{"provarticodigo", "0000000050"}, {"provartilinea", "TORNILLO"}, {"provartiprecio", 0.38}});
        FijaCaja(t.d, "cText72", "0000000050");
        FijaTextoCelda(t.d, 1, C::Precio, "antes");
        // A list left over from before, so that the empty list expected below proves it was
        // cleared and not merely never filled.
        t.m.FijaListaColumna(C::Precio, "|9");
        LeerArticulos(t.d, 1, "TORNILLO");
        EXPECT_EQ(TextoCelda(t.d, 1, C::Precio), k.precio);
        EXPECT_EQ(t.m.ListaColumna(C::Precio), "") << "purchase lines have no price list";
        EXPECT_EQ(TextoCelda(t.d, 1, C::CuentaVentas), "60000001") << "a purchase takes the purchase account";
    }
}

TEST(LineaArticulo, CadaPrecioTomaLosDecimalesDePrecioDeLaEmpresa)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        const char *opcionCoste;
        const char *mascara;
        const char *precio;
        const char *lista;
    };
    // The digits after the mask's point set the decimals, for the cell and for every price in the
    // list; an empty mask rounds nothing. Halves go up: 0.125 gives 0,13. Each price is rounded
    // once from the stored figure: 0.0449 is 0,045 with three decimals but 0,04 with two, where
    // rounding the 0,045 again would give 0,05. In the same way 0.3846 gives 0,38 and not 0,39.
    const Caso casos[] = {
        {"tarifa, dos decimales", "FACT", "01", "##,##.00", "0,13", "|0,13|1,23|2|3|4|5"},
        {"tarifa, tres decimales", "FACT", "01", "##,##.000", "0,125", "|0,125|1,235|2|3|4|5"},
        {"tarifa, sin decimales", "FACT", "01", "##,##.", "0", "|0|1|2|3|4|5"},
        {"tarifa, sin mascara: como esta", "FACT", "01", "", "0,125", "|0,125|1,23456|2|3|4|5"},
        {"precios propios, dos decimales", "PRES", "01", "##,##.00", "0,04", "|0,04|1|2|3|4"},
        {"precios propios, tres decimales", "PRES", "01", "##,##.000", "0,045", "|0,045|1|2|3|4"},
        {"precio del proveedor, dos decimales", "CFAC", "01", "##,##.00", "0,38", ""},
        {"precio del proveedor, tres decimales", "CFAC", "01", "##,##.000", "0,385", ""},
        {"coste medio", "CALB", "01", "##,##.00", "3,33", ""},
        {"ultima compra", "CALB", "02", "##,##.000", "2,001", ""},
    };
    // The cost option belongs to the session and not to the document, so a new Linea does not
    // reset it. The value found is copied before the loop changes it, to be put back afterwards.
    const QString opcionAntes = session::estado().TipoPrecioCoste;
    test::alTerminar([opcionAntes] { session::estado().TipoPrecioCoste = opcionAntes; });
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Linea t;
        t.Articulo({{"ArtCodigo", "CLAVO"}, {"Descripcion", "Clavo"}, {"TipoIVA", "1"}, {"TarifaPrecioVenta7", 0.125},
                    {"TarifaPrecioVenta8", 1.23456}, {"TarifaPrecioVenta9", 2.0}, {"TarifaPrecioVenta10", 3.0},
                    {"TarifaPrecioVenta11", 4.0}, {"TarifaPrecioVenta12", 5.0}, {"MedioCoste", 3.33333},
                    {"UltCompra", "2,0005"}});
        t.d.TipoDocumento = k.tipo;
        t.d.mascaras.MascaraPrecios = k.mascara;
        session::estado().TipoPrecioCoste = k.opcionCoste;
        // Wrapped in a QByteArray to compare the text; two plain char pointers would compare
        // addresses.
        if (QByteArray(k.tipo) == "PRES")
            fila(data::RsTarifasCliente, {{"TariCodCliente", "0000000001"}, {"TariCodArticul", "CLAVO"},
                                          {"TariTar1", 0.0449}, {"TariTar2", 1.0}, {"TariTar3", 2.0},
                                          {"TariTar4", 3.0}, {"TariTar5", 4.0}});
        // Only the CFAC cases get a supplier price. The CALB ones have none, which is what sends
        // them to the average cost or the last purchase.
        if (QByteArray(k.tipo) == "CFAC") {
            fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000001"}, {"ProvNombre", "Clavos"}});
            fila(data::Rsprovarticli, {{"provarticodigo", "0000000001"}, {"provartilinea", "CLAVO"}, {"provartiprecio", 0.3846}});
        }
        LeerArticulos(t.d, 1, "CLAVO");
        EXPECT_EQ(TextoCelda(t.d, 1, C::Precio), k.precio);
        EXPECT_EQ(t.m.ListaColumna(C::Precio), k.lista);
        EXPECT_TRUE(t.guion.Peticiones().isEmpty()) << "a price from the article is not typed: nothing to tell";
    }
}

TEST(LineaArticulo, TiposDeIvaPorRegimenDelTercero)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        const char *articulo;
        double exento, regimen;
        const char *iva, *recargo, *clave;
        bool recargoEnTipos1a3 = false; // a surcharge typed beside rates 1 to 3 too
    };
    // The VAT cell holds rate and surcharge together: 21 and 5,2 make 26,20, with the 5,20
    // repeated in its own column. Exemption beats the regime, giving zeros and key 0 even with
    // regime 1. On purchases, regime 2 keeps the article's type, so LIBRO stays at 4,00, while
    // regime 3 sets it aside for 26,20 and key 1.
    const Caso casos[] = {
        {"general", "FACT", "TORNILLO", 0, 0, "21,00", "0,00", "1"},
        {"recargo de equivalencia", "FACT", "TORNILLO", 0, 1, "26,20", "5,20", "1"},
        {"recargo con un codigo sin fila de recargo", "FACT", "OTRO", 0, 1, "10,00", "0,00", "2"},
        {"exento", "FACT", "TORNILLO", 1, 1, "0,00", "0,00", "0"},
        {"compra: el codigo del articulo", "CALB", "LIBRO", 0, 2, "4,00", "0,00", "3"},
        {"compra: el codigo del proveedor", "CALB", "LIBRO", 0, 3, "26,20", "5,20", "1"},
        // Only a party in the surcharge regime pays it, whatever rows 1 to 3 say.
        {"general con recargo junto al tipo 1", "FACT", "TORNILLO", 0, 0, "21,00", "0,00", "1", true},
        {"general con recargo junto al tipo 3", "FACT", "LIBRO", 0, 0, "4,00", "0,00", "3", true},
        {"recargo: el de la fila 4, no el del tipo 1", "FACT", "TORNILLO", 0, 1, "26,20", "5,20", "1", true},
        {"exento con recargo junto al tipo 1", "FACT", "TORNILLO", 1, 0, "0,00", "0,00", "0", true},
        {"compra a un proveedor general", "CFAC", "TORNILLO", 0, 0, "21,00", "0,00", "1", true},
        {"compra a un proveedor con el tipo 4", "CFAC", "TORNILLO", 0, 3, "26,20", "5,20", "1", true},
    };
    // One company; each case sets the rows 1 to 3 it needs and fills line 2 anew.
    Linea t;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // These surcharges differ from the expected 5,20, so one used by mistake would show:
        // TORNILLO for a general customer would read 28,00 instead of 21,00.
        for (const auto &[codigo, recargo] : {std::pair{"1", 7.0}, std::pair{"2", 1.4}, std::pair{"3", 0.5}}) {
            data::RsIVATAB->setIndex("INDIVA");
            data::RsIVATAB->Seek("=", {codigo});
            data::RsIVATAB->Edit();
            // Zero is written too, not skipped, because the company is shared by all the cases and
            // would keep the surcharge of the one before.
            data::RsIVATAB->setValue("RecaIVA", k.recargoEnTipos1a3 ? recargo : 0.0);
            data::RsIVATAB->Update();
        }
        t.d.TipoDocumento = k.tipo;
        t.d.ExentoIva = k.exento;
        t.d.RegimenIvaTercero = k.regimen;
        // The withholding reaches the line whatever the VAT regime, exempt cases included.
        t.d.PorcentajeIRPF = 15;
        LeerArticulos(t.d, 2, k.articulo);
        EXPECT_EQ(TextoCelda(t.d, 2, C::Iva), k.iva);
        EXPECT_EQ(TextoCelda(t.d, 2, C::PorcenRecar), k.recargo);
        EXPECT_EQ(TextoCelda(t.d, 2, C::RegIva), k.clave);
        EXPECT_EQ(TextoCelda(t.d, 2, C::Irpf), "15,00");
    }
}

TEST(LineaArticulo, RetencionDelTercero)
{
    Linea t;
    LeerIRPF(t.d, 0);
    EXPECT_EQ(t.d.PorcentajeIRPF, 15);
    EXPECT_EQ(t.d.AdonIRPF, 2);
    // A missing row must set the rate to zero. Otherwise the 15 read just above would pass to a
    // party without withholding.
    LeerIRPF(t.d, 5); // code 16: no row
    EXPECT_EQ(t.d.PorcentajeIRPF, 0);
    LeerIRPFProveed(t.d, 0, 1);
    EXPECT_EQ(t.d.PorcentajeIRPF, 0) << "a supplier not subject has none";
    // The code is the same as in the call above; only the first argument changes, and it decides
    // whether the rate is looked up at all.
    LeerIRPFProveed(t.d, 1, 1);
    EXPECT_EQ(t.d.PorcentajeIRPF, 7);
}

TEST(LineaArticulo, ElRestoDeLaLinea)
{
    Linea t;
    t.d.CuentaVentasCliente = "  ";
    t.d.AplicarPuntoVerde = 1;
    t.d.DtoComercial2 = 2.5;
    t.m.FijaCelda(1, C::Libre21, "se borra?");
    LeerArticulos(t.d, 1, "TORNILLO");
    EXPECT_EQ(TextoCelda(t.d, 1, C::Descripcion), "Tornillo 8 mm");
    // The family goes to the document and not to a cell, trimmed from "FER ". The discount and
    // commission readers look up their family rows with it, so it must belong to the article of
    // the line being worked out.
    EXPECT_EQ(t.d.FamiliaArticulo, "FER");
    EXPECT_EQ(t.d.DetalleLinea(1), "Acero cincado");
    EXPECT_EQ(TextoCelda(t.d, 1, C::Almacen), "0001");
    EXPECT_EQ(TextoCelda(t.d, 1, C::Descuento2), "2,5");
    EXPECT_EQ(TextoCelda(t.d, 1, C::CuentaVentas), "70000001") << "a blank own account takes the article's";
    EXPECT_EQ(TextoCelda(t.d, 1, C::TasaPuntoVerde), "0,02");
    EXPECT_TRUE(t.m.Marcada(1, C::Marca));
    EXPECT_EQ(TextoCelda(t.d, 1, C::Proveedor), "0000000050");
    // The article stores a number of days, 30, and the cell gets the date on which they end.
    EXPECT_EQ(TextoCelda(t.d, 1, C::Garantia), "15/07/2026");
    EXPECT_EQ(t.d.ArticuloPorMedidas, 0);

    // Another customer setting, another article on the next line.
    t.d.CuentaVentasCliente = "70500009";
    t.d.AplicarPuntoVerde = 0;
    FijaTextoCelda(t.d, 2, C::Garantia, "01/01/2030");
    LeerArticulos(t.d, 2, "LIBRO");
    EXPECT_EQ(TextoCelda(t.d, 2, C::CuentaVentas), "70500009");
    EXPECT_EQ(TextoCelda(t.d, 2, C::TasaPuntoVerde), "0");
    EXPECT_EQ(TextoCelda(t.d, 2, C::Garantia), "01/01/2030") << "no warranty days: left as it was";
    // Document fields such as this one describe the last article read, not a given line: the 0
    // left by TORNILLO is now 1.
    EXPECT_EQ(t.d.ArticuloPorMedidas, 1);
    EXPECT_EQ(t.d.DetalleLinea(2), "");
    EXPECT_TRUE(t.guion.Peticiones().isEmpty());
}

TEST(LineaArticulo, ArticuloDesconocido)
{
    struct Caso {
        const char *nombre;
        int respuesta;
        const char *guardado; // what the article window saves; nullptr: no window
        const char *articulo; // column 0 afterwards
    };
    // Only a yes with a window that returns a code fills the line. A no, an empty code and a
    // window never connected all end with the line emptied.
    for (const Caso &k : {Caso{"no", ui::vbNo, "LIBRO", ""}, Caso{"si y lo crea", ui::vbYes, "LIBRO", "LIBRO"},
                          Caso{"si pero no guarda", ui::vbYes, "", ""}, Caso{"si sin ventana", ui::vbYes, nullptr, ""}}) {
        SCOPED_TRACE(k.nombre);
        Linea t;
        // The answer is queued before the call because the question is asked, and answered, inside
        // LeerArticulos.
        t.guion.Responde(k.respuesta);
        QStringList pedidos;
        // The window receives the code typed, but the line takes the code returned: NUEVO is asked
        // for, LIBRO is saved, and the line ends up with LIBRO.
        if (k.guardado) {
            t.d.ventanas.AltaArticulo = [&](const QString &codigo) {
                pedidos << codigo;
                return QString(k.guardado);
            };
        }
        // Every column gets a mark, so the checks can tell the emptied ones from those left alone.
        for (int col = 0; col <= 25; ++col)
            FijaTextoCelda(t.d, 1, col, "x");
        t.m.FijaMarcada(1, C::Marca, true);
        LeerArticulos(t.d, 1, " NUEVO ");
        // An assertion and not an expectation, since Ultima() below needs a request to look at.
        ASSERT_EQ(t.guion.Peticiones().size(), 1);
        EXPECT_EQ(t.guion.Ultima().texto, "Este artículo no existe en la base de datos. ¿Dese crearlo ahora?");
        EXPECT_EQ(t.guion.Ultima().titulo, "TorVex.- Gestión Comercial");
        // The second button is No, so accepting the question without choosing creates nothing.
        EXPECT_EQ(t.guion.Ultima().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        EXPECT_EQ(TextoCelda(t.d, 1, C::Articulo), k.articulo);
        if (QString(k.articulo).isEmpty()) {
            EXPECT_EQ(TextoCelda(t.d, 1, C::Libre21), "") << "columns 0 to 21 are emptied";
            EXPECT_FALSE(t.m.Marcada(1, C::Marca));
        }
        // The "x" survives when no article comes in. When LIBRO does, its missing supplier
        // overwrites the mark with nothing.
        EXPECT_EQ(TextoCelda(t.d, 1, C::Proveedor), QString(k.articulo).isEmpty() ? "x" : "") << "column 23 is not emptied";
        if (k.guardado && k.respuesta == ui::vbYes) {
            EXPECT_EQ(pedidos, QStringList{"NUEVO"});
        }
    }
    // Nothing typed: nothing asked, nothing changed.
    Linea t;
    FijaTextoCelda(t.d, 1, C::Descripcion, "queda");
    LeerArticulos(t.d, 1, "");
    EXPECT_EQ(TextoCelda(t.d, 1, C::Descripcion), "queda");
    EXPECT_TRUE(t.guion.Peticiones().isEmpty());
}

TEST(LineaArticulo, DescuentoPorTipoDeCliente)
{
    struct Caso {
        const char *nombre;
        double fijo;
        const char *letra;
        bool filaArticulo, filaFamilia;
        const char *dto; // "" : untouched
    };
    // A fixed discount comes first, then the article's row, then the family's. The letter picks
    // among the article's six rates, so C gives 7 and no letter gives 5. Once the article has a
    // row, a letter it cannot use, such as "c" or G, ends the search: the cell keeps its text and
    // the family's 12 is not tried. The family has a single rate, whatever the letter.
    const Caso casos[] = {
        {"el descuento fijo del tercero manda", 10, "C", true, true, "10"},
        {"por articulo y letra", 0, "C", true, true, "7"},
        {"sin letra: el primero", 0, "", true, true, "5"},
        {"letra en minuscula: nada", 0, "c", true, true, ""},
        {"letra fuera de A a F: nada", 0, "G", true, true, ""},
        {"por familia", 0, "C", false, true, "12"},
        {"ninguno", 0, "C", false, false, ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Linea t;
        if (k.filaArticulo)
            fila(data::RsTIPOARTICLI, {{"TIPOARTICODIGO", "MAY"}, {"TIPOARTIARTI", "TORNILLO"}, {"TIPOARTIDESCUEN1", 5.0},
                                       {"TIPOARTIDESCUEN2", 6.0}, {"TIPOARTIDESCUEN3", 7.0}, {"TIPOARTIDESCUEN4", 8.0},
                                       {"TIPOARTIDESCUEN5", 9.0}, {"TIPOARTIDESCUEN6", 10.0}});
        if (k.filaFamilia)
            fila(data::RsTIPOFAMICLI, {{"TIPOFAMICODIGO", "MAY"}, {"TIPOFAMILINEA", "FER"}, {"TIPOFAMIDESCUEN", 12.0}});
        t.d.DtoComercial1 = k.fijo;
        t.d.TarifaCliente = k.letra;
        t.d.TipoClienteDocumento = " MAY ";
        // LeerArticulos is not called here, so the family and the article cell it would have
        // filled are set by hand.
        t.d.FamiliaArticulo = "FER";
        FijaTextoCelda(t.d, 1, C::Articulo, "TORNILLO");
        FijaTextoCelda(t.d, 1, C::Descuento, "antes");
        LeerTiposDeCliente(t.d, 1);
        EXPECT_EQ(TextoCelda(t.d, 1, C::Descuento), *k.dto ? QString(k.dto) : QString("antes"));
    }
}

TEST(LineaArticulo, ComisionDelRepresentante)
{
    struct Caso {
        const char *nombre;
        const char *rep;
        bool familia, tipo, articulo;
        double tasaArticulo;
        bool objetivos;
        const char *comision; // "" : untouched
    };
    // One rate is chosen; they are never added up. A row found wins even at zero, so the article's
    // 0 is written and not the fixed 5. With target brackets, a commission of zero becomes 100,
    // which is a mark and not a percentage; that happens without a representative too, where
    // otherwise the cell is left untouched.
    const Caso casos[] = {
        {"la del articulo gana", "0101", true, false, true, 7, false, "7"},
        {"sin la del articulo, la de la familia", "0101", true, false, false, 0, false, "3"},
        {"el tipo de cliente gana a la familia", "0101", true, true, false, 0, false, "4"},
        {"solo la fija", "0101", false, false, false, 0, false, "5"},
        {"una fila a cero gana y se queda en cero", "0101", false, false, true, 0, false, "0"},
        {"a cero por tramos: la marca", "0101", false, false, true, 0, true, "100"},
        {"sin representante nada", "  ", true, true, true, 7, false, ""},
        {"sin representante pero por tramos", "", false, false, false, 0, true, "100"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Linea t;
        // The fixed 5 is present in every case, so any other figure shows that a more specific row
        // replaced it.
        fila(data::RsREPTABLA, {{"REPCODIGO", "0101"}, {"REPDESCRI", "Ana"}, {"REPPORFIJA", 5.0}});
        if (k.familia)
            fila(data::RsREPRENFAMICLI, {{"REPRENFAMICODIGO", "0101"}, {"REPRENFAMILINEA", "FER"}, {"REPRENFAMIDESCUEN", 3.0}});
        // Despite its name, TCARTIARTI holds the customer type here, matched against
        // TipoClienteDocumento.
        if (k.tipo)
            fila(data::RsTCARTICLI, {{"TCARTICODIGO", "0101"}, {"TCARTIARTI", "MAY"}, {"TCARTIDESCUEN", 4.0}});
        if (k.articulo)
            fila(data::RsREPRENARTICLI,
                 {{"REPRENARTICODIGO", "0101"}, {"REPRENARTIARTI", "TORNILLO"}, {"REPRENARTIDESCUEN", k.tasaArticulo}});
        FijaCaja(t.d, "cText7", k.rep);
        t.d.RepresentantePorObjetivos = k.objetivos ? 1 : 0;
        t.d.TipoClienteDocumento = "MAY";
        t.d.FamiliaArticulo = "FER";
        FijaTextoCelda(t.d, 1, C::Articulo, "TORNILLO");
        FijaTextoCelda(t.d, 1, C::Comision, "antes");
        LeerComisionesRep(t.d, 1);
        EXPECT_EQ(TextoCelda(t.d, 1, C::Comision), *k.comision ? QString(k.comision) : QString("antes"));
    }
}

TEST(LineaArticulo, RepresentanteYTransportista)
{
    Linea t;
    fila(data::RsREPTABLA, {{"REPCODIGO", "0101"}, {"REPDESCRI", "Ana"}});
    fila(data::RsREPTABLA, {{"REPCODIGO", "0102"}, {"REPDESCRI", "Luis"}});
    // Three brackets for one representative still give a RepresentantePorObjetivos of 1: it tells
    // whether there are any, not how many.
    for (double tramo : {1.0, 2.0, 3.0})
        fila(data::RsOBJETIVO, {{"CODOBJETIVO", "0101"}, {"TRAMOOBJETIVO", tramo}});
    struct Caso {
        const char *codigo, *nombre;
        double objetivos;
    };
    // The order matters: 0102 comes after 0101, so its 0 proves that the flag is cleared on each
    // reading. An unknown code loses its name but stays in its box.
    for (const Caso &k : {Caso{"0101", "Ana", 1}, Caso{"0102", "Luis", 0}, Caso{"0109", "", 0}}) {
        FijaCaja(t.d, "cText7", k.codigo);
        FijaCaja(t.d, "cText6", "antes");
        LEERREPRESENTANTES(t.d);
        EXPECT_EQ(TextoCaja(t.d, "cText7"), k.codigo);
        EXPECT_EQ(TextoCaja(t.d, "cText6"), k.nombre) << k.codigo;
        EXPECT_EQ(t.d.RepresentantePorObjetivos, k.objetivos) << k.codigo;
    }

    fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000070"}, {"ProvNombre", "Transportes Sur"}, {"ProvTransportista", "1"}});
    fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000071"}, {"ProvNombre", "No transporta"}, {"ProvTransportista", "0"}});
    // Unlike a representative, a carrier that is not accepted loses its code as well as its name.
    // That includes 0000000071, which exists as a supplier but is not marked as a carrier.
    for (const auto &[codigo, nombre] : {std::pair{"0000000070", "Transportes Sur"}, std::pair{"0000000071", ""},
                                        std::pair{"", ""}, std::pair{"0000000099", ""}}) {
        FijaCaja(t.d, "CText126", codigo);
        FijaCaja(t.d, "CText125", "antes");
        LeerTransportistas(t.d);
        EXPECT_EQ(TextoCaja(t.d, "CText125"), nombre) << codigo;
        EXPECT_EQ(TextoCaja(t.d, "CText126"), QString(nombre).isEmpty() ? QString() : QString(codigo));
    }
}

TEST(LineaArticulo, ListaDeAlmacenes)
{
    Linea t;
    // Opening seeded the four default warehouses.
    const std::optional<QString> lista = ListaAlmacenes();
    ASSERT_TRUE(lista);
    // The text starts with a code and not with a bar, so four bars for four warehouses mean that
    // the last one is followed by a bar too.
    EXPECT_EQ(lista->count('|'), 4);
    EXPECT_TRUE(lista->startsWith("0001\t")) << lista->toStdString();
    data::RsALMACEN->setIndex("ALMACENINDICE");
    // Goes back to the first row after each deletion, instead of stepping on from a row that is
    // gone, until none is left.
    for (data::RsALMACEN->MoveFirst(); !data::RsALMACEN->eof(); data::RsALMACEN->MoveFirst())
        data::RsALMACEN->Delete();
    EXPECT_FALSE(ListaAlmacenes()) << "an empty table leaves the list as it is";
}
