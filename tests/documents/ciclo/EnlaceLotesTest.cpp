// What the batch runs write into a document by the record's names lands
// where the document is read from, exactly as written, and nowhere else.
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex::documents;

namespace {

using C = ColumnasLinea;
using L = LineaRegistro;

// One field is written into a fresh document each time and the whole record is read back, so a
// name tied to the wrong column shows twice: its own field stays empty and another one fills.
TEST(EnlaceLotes, CadaTextoYCifraDeLineaVuelveDeSuColumnaSinTocarLasDemas)
{
    // Pointers to members let one loop write through a field and check the others by the same
    // names.
    QString L::*const textos[] = {&L::articulo, &L::descripcion, &L::cuentaVentas, &L::almacen, &L::proveedor,
                                  &L::numeroSerie, &L::garantia, &L::inicio, &L::fin};
    // A new document per field keeps an earlier write from hiding a wrong column.
    for (QString L::*campo : textos) {
        DocumentoEnMemoria m(4);
        Documento d(m);
        // Row 2 is written and row 1 left empty, so the read must keep an empty row that has a
        // used one below it. Grid rows count from 1 and lineas from 0: row 2 is lineas[1]. The
        // blanks around the date must come back too.
        MuestraTexto(d, 2, campo, QStringLiteral(" 01/02/2026 "));
        const RegistroDocumento r = LeeRegistro(d);
        // Down to the last row in use: the empty row 3 is not read.
        ASSERT_EQ(r.lineas.size(), 2u);
        EXPECT_EQ(r.lineas[1].*campo, QStringLiteral(" 01/02/2026 "));
        for (QString L::*otro : textos) {
            EXPECT_TRUE((r.lineas[0].*otro).isEmpty());
            if (otro != campo) {
                EXPECT_TRUE((r.lineas[1].*otro).isEmpty());
            }
        }
    }

    // Some of these figures are held as double and others as Importe; a MiembroLinea points to
    // either kind, which lets one list hold both.
    const MiembroLinea cifras[] = {&L::cantidad,  &L::precio,   &L::descuento,    &L::iva,
                                   &L::porRecargo, &L::irpf,     &L::comision,     &L::tasaPuntoVerde,
                                   &L::cuotaDesc, &L::cuotaIva, &L::cuotaRecargo, &L::cuotaIrpf,
                                   &L::importeComision};
    // A set importe pointer decides the kind: such a member is read through Double(), the others
    // straight from their double.
    const auto valor = [](const L &l, const MiembroLinea &m) { return m.importe ? (l.*m.importe).Double() : l.*m.cifra; };
    // Both pointers have to match. Comparing importe alone would make the members held as double
    // look the same, as that pointer is null in them, and their checks would be skipped.
    const auto mismo = [](const MiembroLinea &a, const MiembroLinea &b) {
        return a.cifra == b.cifra && a.importe == b.importe;
    };
    for (const MiembroLinea &campo : cifras) {
        DocumentoEnMemoria m(4);
        Documento d(m);
        MuestraTexto(d, 1, campo, QStringLiteral("7"));
        const RegistroDocumento r = LeeRegistro(d);
        EXPECT_EQ(valor(r.lineas[0], campo), 7);
        for (const MiembroLinea &otra : cifras)
            if (!mismo(otra, campo)) {
                EXPECT_EQ(valor(r.lineas[0], otra), 0);
            }
        // A figure typed in a row does not make an amount: conImporte is what tells a row without
        // amount from one whose amount is zero.
        EXPECT_FALSE(r.lineas[0].conImporte);
        EXPECT_TRUE(r.lineas[0].importe.EsCero());
    }
    {
        // The amount, exactly as its text reads.
        DocumentoEnMemoria m(4);
        Documento d(m);
        // The comma is the decimal mark: "7,05" is 705 cents, compared as whole cents, so no
        // rounding can blur it.
        MuestraTexto(d, 1, &L::importe, QStringLiteral("7,05"));
        const RegistroDocumento r = LeeRegistro(d);
        EXPECT_TRUE(r.lineas[0].conImporte);
        EXPECT_EQ(r.lineas[0].importe, Importe::DeCentimos(705));
        for (const MiembroLinea &otra : cifras)
            EXPECT_EQ(valor(r.lineas[0], otra), 0);
    }

    // The text goes in as given: the masks are the caller's.
    DocumentoEnMemoria m(3);
    Documento d(m);
    MuestraTexto(d, 1, &L::descuento, QStringLiteral("0.00"));
    MuestraTexto(d, 1, &L::irpf, QStringLiteral(" 15 "));
    // The cell itself is looked at here, not the record: read as a number, "0.00" would be just 0
    // and the form of the text would be lost.
    EXPECT_EQ(TextoCelda(d, 1, C::Descuento), QStringLiteral("0.00"));
    EXPECT_EQ(TextoCelda(d, 1, C::Irpf), QStringLiteral(" 15 "));
}

TEST(EnlaceLotes, CadaCampoDeCabeceraTieneSuCajaYSeEligeSoloUnElementoDeLaLista)
{
    using K = CabeceraRegistro;
    QString K::*const campos[] = {&K::fecha, &K::numeroMostrado, &K::serie, &K::tercero, &K::nombre, &K::domicilio,
                                  &K::codigoPostal, &K::localidad, &K::nif, &K::telefono, &K::formaPago,
                                  &K::suDocumento, &K::bancoCobro, &K::bancoTercero, &K::plazos};
    DocumentoEnMemoria m(2);
    Documento d(m);
    // All the boxes are filled before any is read, each with its own text, v0 to v14. If two
    // fields shared a box, the earlier one would come back with the later one's text.
    for (size_t i = 0; i < std::size(campos); ++i)
        MuestraTexto(d, campos[i], QStringLiteral("v%1").arg(i));
    const RegistroDocumento r = LeeRegistro(d);
    for (size_t i = 0; i < std::size(campos); ++i) {
        EXPECT_EQ(r.cabecera.*campos[i], QStringLiteral("v%1").arg(i)) << i;
        // The same box is read by both ways, through the whole record and by the single field's
        // name, and they must agree.
        EXPECT_EQ(TextoDe(d, campos[i]), QStringLiteral("v%1").arg(i)) << i;
    }

    // The customer's accounts: one listed is chosen, one not listed leaves
    // the choice alone.
    m.VaciaElementos(CajaDe(&K::bancoTercero));
    m.AnadeElemento(CajaDe(&K::bancoTercero), QStringLiteral("0000000001"));
    m.AnadeElemento(CajaDe(&K::bancoTercero), QStringLiteral("0000000002"));
    // The result tells whether the text was found in the list; the box then shows the element
    // chosen.
    EXPECT_TRUE(EligeEnCabecera(d, &K::bancoTercero, QStringLiteral("0000000002")));
    EXPECT_EQ(TextoDe(d, &K::bancoTercero), QStringLiteral("0000000002"));
    EXPECT_FALSE(EligeEnCabecera(d, &K::bancoTercero, QStringLiteral("0000000003")));
    EXPECT_EQ(TextoDe(d, &K::bancoTercero), QStringLiteral("0000000002"));
    // An empty account is looked up like any other text: it is not in the list, so it does not
    // clear the choice.
    EXPECT_FALSE(EligeEnCabecera(d, &K::bancoTercero, QString()));
    EXPECT_EQ(TextoDe(d, &K::bancoTercero), QStringLiteral("0000000002"));
}

TEST(EnlaceLotes, LosTotalesYElResumenEscritosSeLeenComoCifras)
{
    using T = TotalesRegistro;
    // The order here fixes the values below: position i gets i + 1 euros, so iva, the third, is
    // 300 cents and total, the sixth, 600.
    Importe T::*const totales[] = {&T::suma, &T::descuento, &T::iva, &T::irpf, &T::gastos, &T::total};
    DocumentoEnMemoria m(2);
    Documento d(m);
    // A total nobody has shown yet has an empty box, not a zero.
    EXPECT_TRUE(TextoDe(d, &T::suma).isEmpty());
    for (size_t i = 0; i < std::size(totales); ++i)
        MuestraTotal(d, totales[i], Importe::DeCentimos(qint64(i + 1) * 100), QString::number(i + 1));
    // What a box shows is never read back as money: a text written over it
    // by hand changes no amount.
    FijaCaja(d, CajaDe(&T::total), QStringLiteral("9.999,99"));
    FijaCaja(d, CajaDe(&T::suma), QStringLiteral("abc"));
    const TotalesRegistro t = LeeTotales(d);
    for (size_t i = 0; i < std::size(totales); ++i)
        EXPECT_EQ((t.*totales[i]).Centimos(), qint64(i + 1) * 100) << i;
    EXPECT_EQ(TextoDe(d, &T::iva), QStringLiteral("3"));
    EXPECT_EQ(LeeRegistro(d).totales.total.Centimos(), 600);

    using R = ResumenClase;
    // The figures are optional because a summary box with no value must be told from one that
    // holds 0.
    std::optional<double> R::*const figuras[] = {&R::tipo, &R::base, &R::porIva, &R::cuota,
                                                 &R::porRecargo, &R::recargo, &R::irpf};
    // Class 1 gets only the even positions: tipo, porIva, porRecargo and irpf. Its base, cuota and
    // recargo stay without value. The numbers say where they come from: 23 is class 2, position 3,
    // its cuota.
    for (int clase = 0; clase < 3; ++clase)
        for (size_t i = 0; i < std::size(figuras); ++i)
            if (clase != 1 || i % 2 == 0)
                MuestraTexto(d, clase, figuras[i], QString::number(10 * clase + int(i)));
    const std::array<ResumenClase, 3> resumen = LeeResumen(d);
    for (int clase = 0; clase < 3; ++clase)
        for (size_t i = 0; i < std::size(figuras); ++i) {
            const std::optional<double> v = resumen[size_t(clase)].*figuras[i];
            if (clase != 1 || i % 2 == 0) {
                // ASSERT, not EXPECT: the next check dereferences the optional.
                ASSERT_TRUE(v.has_value()) << clase << " " << i;
                EXPECT_EQ(*v, 10 * clase + int(i)) << clase << " " << i;
            } else
                EXPECT_FALSE(v.has_value()) << clase << " " << i;
        }

    // A caption written over by hand changes no figure; the mask the
    // summary is shown with gives the figure it shows from then on; an
    // empty one a save shows as 0.
    FijaCaja(d, RotuloDe(0, &R::base), QStringLiteral("999"));
    // 10,5 is halfway between two whole numbers, and the mask without decimals takes it up to 11.
    MuestraTexto(d, 2, &R::porIva, QStringLiteral("10,5"));
    MuestraTexto(d, 2, &R::cuota, QStringLiteral("0"));
    // The order matters: the mask first blanks the zero of cuota, and the save's step then turns
    // blank figures into a shown 0.
    FormateaValores(d);
    MuestraCerosGuardados(d);
    const std::array<ResumenClase, 3> despues = LeeResumen(d);
    EXPECT_EQ(despues[0].base, 1.0);
    EXPECT_EQ(despues[2].porIva, 11.0);
    EXPECT_EQ(TextoCaja(d, RotuloDe(2, &R::porIva)), QStringLiteral("11"));
    EXPECT_EQ(despues[2].cuota, 0.0) << "blanked, then shown as 0 by the save";
    EXPECT_EQ(TextoCaja(d, RotuloDe(2, &R::cuota)), QStringLiteral("0"));
    // This base was never written and had no value above; after the save's step it is a 0, and its
    // bit in vacias is off, so it no longer counts as empty.
    EXPECT_EQ(despues[1].base, 0.0);
    EXPECT_EQ(despues[1].vacias & ResumenClase::Bit(&R::base), 0u);
}

TEST(EnlaceLotes, UnaParteLlevaLosPorcentajesTecleadosYSusFilasEnElOrdenDado)
{
    DocumentoEnMemoria m(5);
    Documento d(m);
    // The leading blank and the point show that the percentage is copied as typed, not read and
    // formatted again.
    FijaCaja(d, CajaDe(&TotalesRegistro::dtoDocumento), QStringLiteral(" 2.50"));
    FijaCaja(d, CajaDe(&TotalesRegistro::porGastos), QString());
    for (int fila = 1; fila <= 3; ++fila)
        for (int col = 0; col < C::NumeroColumnas; ++col)
            FijaTextoCelda(d, fila, col, QStringLiteral("%1:%2").arg(fila).arg(col));

    DocumentoEnMemoria mp(4);
    Documento parte(mp);
    // The part starts with a 9 so that the empty percentage of the source has something to
    // overwrite; skipping empty boxes would leave the 9.
    FijaCaja(parte, CajaDe(&TotalesRegistro::porGastos), QStringLiteral("9"));
    // The list gives the order: source row 3 becomes row 1 of the part, row 1 becomes row 2, and
    // row 2 is left out. Each cell holds its own "row:column", so a misplaced one names its
    // origin.
    CopiaParte(d, {3, 1}, parte);
    EXPECT_EQ(TextoCaja(parte, CajaDe(&TotalesRegistro::dtoDocumento)), QStringLiteral(" 2.50"));
    EXPECT_EQ(TextoCaja(parte, CajaDe(&TotalesRegistro::porGastos)), QString());
    for (int col = 0; col < C::NumeroColumnas; ++col) {
        EXPECT_EQ(TextoCelda(parte, 1, col), QStringLiteral("3:%1").arg(col));
        EXPECT_EQ(TextoCelda(parte, 2, col), QStringLiteral("1:%1").arg(col));
        EXPECT_TRUE(TextoCelda(parte, 3, col).isEmpty());
    }
}

} // namespace
