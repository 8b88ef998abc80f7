// An expense whose type's template, changed after it was saved, leaves an
// amount of it with no line to take it: posted again it keeps the entry it
// had and the run says so once; corrected it is refused before anything is
// stored. A template that still balances posts as before on both roads.
#include "session/busqueda/EmpresaFicticia.h"

#include "PruebaGastos.h"
#include "data/Filas.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "finance/expenses/EscrituraGastos.h"
#include "finance/expenses/GASTOS.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/RejillaGastos.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/Espera.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::finance;
using E = EntradaGastos;

namespace {

// The template both expenses are saved under: VAT 01 (21 % and 5,2 %) and
// withholding 11 (15 %) each have their line.
OperacionGasto completa(const char *codigo)
{
    return {QString::fromLatin1(codigo),
            QStringLiteral("Asesoría"),
            {{1, "Base", "6280000000", "", "Debe"},
             {2, "Cta_IVA", "4720000000", "", "Debe"},
             {3, "Cta_Recargo", "4720000001", "", "Debe"},
             {4, "Cta_IRPF", "4751000000", "", "Haber"},
             {5, "Total", "410", "", "Haber"}}};
}

// Its lines of those kinds taken out; a base account given instead moves
// the base there.
OperacionGasto cambiada(const char *codigo, QStringList sinLineas, const char *otraBase = nullptr)
{
    OperacionGasto o = completa(codigo);
    std::erase_if(o.lineas, [&](const LineaPlantilla &l) { return sinLineas.contains(l.tipo); });
    if (otraBase)
        o.lineas.front().cuenta = QString::fromLatin1(otraBase);
    return o;
}

struct Caso {
    const char *nombre;
    QStringList quita;     // template lines taken out after the save
    const char *otraBase;  // or the base moved to another account
    const char *porQue;    // why it does not balance; nullptr when it does
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre; }

// Base 100: VAT 21,00, surcharge 5,20, withholding 15,00.
const Caso Casos[] = {
    {"retención quitada", {"Cta_IRPF"}, nullptr, "la operación 0009 no lleva a ninguna cuenta la retención (15,00) del gasto"},
    {"IVA quitado", {"Cta_IVA"}, nullptr, "la operación 0009 no lleva a ninguna cuenta el IVA (21,00) del gasto"},
    {"IVA y retención quitados", {"Cta_IVA", "Cta_IRPF"}, nullptr,
     "la operación 0009 no lleva a ninguna cuenta el IVA (21,00) ni la retención (15,00) del gasto"},
    {"cuenta de la base cambiada", {}, "6230000000", nullptr},
};

class AsientoQueNoCuadra : public ::testing::TestWithParam<Caso>
{
protected:
    void SetUp() override
    {
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        sesion().DigitosCuenta = 10;
        test::DatosGastos();
        GuardaOperacion(completa("0009"));
        GuardaOperacion(completa("0010"));
        for (const char *cuenta : {"6280000000", "6230000000", "4720000000", "4720000001", "4751000000"}) {
            data::CuentaEnCurso c;
            c.NumCuenta = QString::fromLatin1(cuenta);
            c.Titulo = QStringLiteral("Cuenta");
            ASSERT_TRUE(data::EscribeCuentaPlan(c));
        }
    }

    std::unique_ptr<GASTOS> abre()
    {
        auto w = std::make_unique<GASTOS>(nullptr, QDate(2026, 3, 14));
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(torvex::test::EsperaActiva(w.get()));
        return w;
    }

    // An expense of base 100 at VAT 01 withholding 11, saved.
    void gasto(GASTOS &w, const char *operacion)
    {
        RejillaGastos &r = *w.Rejilla();
        test::teclea(r, E::ColTipo, QString::fromLatin1(operacion));
        test::teclea(r, E::ColSuDoc, "F-1");
        test::teclea(r, E::ColProveedor, "0000000012");
        test::teclea(r, E::ColBase, "100");
        test::teclea(r, E::ColIva, "01");
        test::teclea(r, E::ColIrpf, "11");
        test::graba(r);
    }

    // The journal lines of an entry: account, side and euros.
    static QStringList asiento(const char *numero)
    {
        QStringList r;
        dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
            QStringLiteral("SELECT CuentaAsiento, DebeAsiento, Moneda FROM lineaapunte WHERE NumeroAsiento = ? "
                           "ORDER BY NumeroLinea"),
            dao::RecordsetType::Snapshot, {QString::fromLatin1(numero)});
        for (; !rs->eof(); rs->MoveNext())
            r << QStringLiteral("%1 %2 %3")
                     .arg(rs->value(0).toString(), rs->value(1).toDouble() > 0 ? QStringLiteral("D") : QStringLiteral("H"))
                     .arg(rs->value(2).toDouble());
        rs->Close();
        return r;
    }

    static QVariant deLaFactura(double numero, const char *campo)
    {
        EXPECT_TRUE(data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {numero, "GS"}));
        return data::RsComprasFacturaTabla->value(campo);
    }

    static double contador(const char *serie, const char *campo)
    {
        EXPECT_TRUE(data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {serie}));
        return data::RsContadorTabla->value(campo).toDouble();
    }

    test::EmpresaFicticia empresa;
    ui::DialogosGuion guion;
};

const QStringList EntradaCompleta{"6280000000 D 100", "4720000000 D 21", "4720000001 D 5.2", "4751000000 H 15",
                                  "4100000012 H 111.2"};

// Posted again: the expense of the changed type 0009 (invoice 42, entry
// 100) keeps its entry and the one message names it; the other, of 0010
// with its base moved (invoice 43, entry 101), is posted again all the same.
TEST_P(AsientoQueNoCuadra, ContabilizarDejaElGastoQueNoCuadraConSuAsientoYLoDice)
{
    const Caso &c = GetParam();
    {
        auto w = abre();
        gasto(*w, "9");
        gasto(*w, "10");
        ASSERT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
        ASSERT_EQ(asiento("0000100"), EntradaCompleta);
        GuardaOperacion(cambiada("0009", c.quita, c.otraBase));
        GuardaOperacion(cambiada("0010", {}, "6230000000"));
        if (c.porQue)
            guion.Responde(ui::vbOK);
        w->Command1()->click();

        QStringList movida = EntradaCompleta;
        movida[0] = QStringLiteral("6230000000 D 100");
        if (c.porQue) {
            EXPECT_EQ(guion.Mensajes(),
                      QStringList{QStringLiteral("No se han contabilizado de nuevo estos gastos, que conservan su "
                                                 "asiento anterior: con su operación de ahora su asiento no "
                                                 "cuadraría.\nFactura nº 42: %1.\nCorrija su operación y vuelva a "
                                                 "contabilizarlos.")
                                      .arg(QString::fromUtf8(c.porQue))});
            EXPECT_EQ(asiento("0000100"), EntradaCompleta);
        } else {
            EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
            EXPECT_EQ(asiento("0000100"), movida);
        }
        EXPECT_EQ(asiento("0000101"), movida);
        EXPECT_EQ(deLaFactura(42, "ComprasFacturaNumeroAsiento").toString(), "0000100");
        EXPECT_EQ(contador("00", "proximoapunte"), 101);
    }
}

// Corrected to VAT 02 (10,00 and 1,40) after the change: refused with the
// reason before anything is written, the invoice, its entry and the
// counters as they were; the template that still balances saves it.
TEST_P(AsientoQueNoCuadra, CorregirUnGastoQueNoCuadraraNoGuardaNada)
{
    const Caso &c = GetParam();
    {
        auto w = abre();
        gasto(*w, "9");
        ASSERT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
        GuardaOperacion(cambiada("0009", c.quita, c.otraBase));
        w->Rejilla()->Recupera(2);
        test::teclea(*w->Rejilla(), E::ColIva, "02");
        if (c.porQue)
            guion.Responde(ui::vbOK);
        test::graba(*w->Rejilla());

        if (c.porQue) {
            const QString porQue = QString::fromUtf8(c.porQue).replace("(21,00)", "(10,00)");
            EXPECT_EQ(guion.Mensajes(),
                      QStringList{QStringLiteral("El gasto no se ha grabado: %1, y su asiento no cuadraría. Corrija "
                                                 "el gasto, o su operación, antes de grabarlo.")
                                      .arg(porQue)});
            EXPECT_EQ(asiento("0000100"), EntradaCompleta);
            EXPECT_EQ(deLaFactura(42, "ComprasFacturaTIPO1").toDouble(), 1);
            EXPECT_EQ(deLaFactura(42, "ComprasFacturaTotal").toDouble(), 111.2);
        } else {
            EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
            EXPECT_EQ(asiento("0000100"), (QStringList{"6230000000 D 100", "4720000000 D 10", "4720000001 D 1.4",
                                                      "4751000000 H 15", "4100000012 H 96.4"}));
            EXPECT_EQ(deLaFactura(42, "ComprasFacturaTIPO1").toDouble(), 2);
        }
        EXPECT_EQ(contador("GS", "EmpNumFacturaCompras"), 42);
        EXPECT_EQ(contador("00", "proximoapunte"), 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Plantillas, AsientoQueNoCuadra, ::testing::ValuesIn(Casos));

} // namespace
