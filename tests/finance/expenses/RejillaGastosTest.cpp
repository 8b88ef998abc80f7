// The expense entry grid: the operation type, the line's VAT, surcharge,
// withholding and total, the next numbers, and the commit that writes each
// expense once.
#include "session/busqueda/EmpresaFicticia.h"

#include "PruebaGastos.h"

#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/RejillaGastos.h"
#include "platform/ui/DialogosGuion.h"
#include "support/CasosIva.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/CatalogoVentanas.h"
#include "support/Espera.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::finance;
using test::Anade;
using test::celda;
using test::graba;
using test::teclea;
using E = EntradaGastos;

namespace {

class Gastos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        empresa.FijaSerie(QStringLiteral("GS"));
        test::DatosGastos();
        GuardaOperacion({QStringLiteral("0007"), QStringLiteral("Suministro eléctrico"),
                         {{1, "Base", "6280000000", "", "Debe"}}});
    }
    void TearDown() override { session::CatalogoVentanas::instancia().Registra(QStringLiteral("TIPOSOPERA"), {}); }

    std::unique_ptr<RejillaGastos> abre()
    {
        auto w = std::make_unique<RejillaGastos>(nullptr, QDate(2026, 3, 14));
        w->FijaEscritor([this](const FilaGasto &fila, bool reescribe) -> std::optional<GastoGrabado> {
            escritas.push_back({fila, reescribe});
            if (falla)
                return std::nullopt;
            if (reescribe)
                return GastoGrabado{fila.factura, fila.asiento};
            ++numero;
            return GastoGrabado{QStringLiteral("%1").arg(numero, 10, 10, QLatin1Char('0')),
                                QStringLiteral("%1").arg(numero + 58, 7, 10, QLatin1Char('0'))};
        });
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(torvex::test::EsperaActiva(w.get()));
        return w;
    }

    void TecleaCasosIva(const std::vector<test::CasoIva> &casos);

    test::EmpresaFicticia empresa;
    ui::DialogosGuion guion;
    struct Escrita {
        FilaGasto fila;
        bool reescribe;
    };
    std::vector<Escrita> escritas;
    bool falla = false;
    int numero = 41;
};

TEST(EntradaGastos, LasCuentasDeLaLinea)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    const struct {
        const char *caso;
        std::optional<double> base, cuotaIva, recargo, irpf;
        const char *total;
    } casos[] = {
        {"todo", 100, 21, 5.2, 15, "111,2"},
        {"céntimos", 33.33, 7, 1.73, 5, "37,06"},
        {"sin base", {}, {}, {}, {}, "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        E e;
        e.fila.PonCifra(E::ColBase, c.base);
        e.fila.PonCifra(E::ColCuotaIva, c.cuotaIva);
        e.fila.PonCifra(E::ColRecargo, c.recargo);
        e.fila.PonCifra(E::ColCuotaIrpf, c.irpf);
        e.SUMATODO();
        EXPECT_EQ(e.fila.Celda(E::ColTotal), QString::fromUtf8(c.total));
    }
}

TEST_F(Gastos, ElIvaElRecargoYLaRetencionSeCalculanAlSalirDeCadaCelda)
{
    E e;
    // A code or a text as typed, or an amount's figure as its column read it.
    const struct {
        int col;
        const char *texto;
        double cifra;
        int siguiente;
        const char *cuotaIva, *recargo, *irpf, *total;
    } pasos[] = {
        {E::ColBase, nullptr, 100, E::ColIva, "", "", "", "100"},
        {E::ColIva, "01", 0, E::ColIrpf, "21", "5,2", "", "126,2"},
        {E::ColIrpf, "11", 0, E::ColTotal, "21", "5,2", "15", "111,2"},
        {E::ColBase, nullptr, 200, E::ColIva, "42", "10,4", "30", "222,4"}, // a new base: its VAT and its withholding
        {E::ColCuotaIva, nullptr, 40, E::ColRecargo, "42", "10,4", "30", "222,4"}, // a typed quota is computed again
        {E::ColCuotaIrpf, nullptr, 20, E::ColTotal, "42", "10,4", "20", "232,4"},  // a typed withholding stays
        {E::ColIva, "09", 0, E::ColIrpf, "42", "10,4", "20", "232,4"},        // a code with no rate keeps the quotas
        {E::ColSuDoc, "F-1", 0, E::ColFecha, "42", "10,4", "20", "232,4"},
        {E::ColIrpf, "", 0, E::ColTotal, "42", "10,4", "0", "252,4"},         // no withholding code, no withholding
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.col);
        if (p.texto)
            e.fila.PonCelda(p.col, QString::fromLatin1(p.texto));
        else
            e.fila.PonCifra(p.col, p.cifra);
        EXPECT_EQ(e.TrasEditar(p.col), p.siguiente);
        EXPECT_EQ(e.fila.Celda(E::ColCuotaIva), p.cuotaIva);
        EXPECT_EQ(e.fila.Celda(E::ColRecargo), p.recargo);
        EXPECT_EQ(e.fila.Celda(E::ColCuotaIrpf), p.irpf);
        EXPECT_EQ(e.fila.Celda(E::ColTotal), p.total);
    }
}

// A withholding code kept from the expense before is applied only from its
// own column: the next expense's operation may withhold nothing.
TEST_F(Gastos, UnCodigoDeRetencionConservadoEsperaASuColumna)
{
    E e;
    e.fila.PonCelda(E::ColIrpf, QStringLiteral("11"));
    e.fila.PonCifra(E::ColBase, 100);
    e.TrasEditar(E::ColBase);
    EXPECT_EQ(e.fila.Celda(E::ColCuotaIrpf), "");
    EXPECT_EQ(e.fila.Celda(E::ColTotal), "100");
    e.TrasEditar(E::ColIrpf);
    EXPECT_EQ(e.fila.Celda(E::ColCuotaIrpf), "15");
    EXPECT_EQ(e.fila.Celda(E::ColTotal), "85");
}

// A supplier code typed as digits is filled out to the field's width, as
// every window fills it; any other code is only trimmed, and one of more
// digits than the field holds stays as typed (the grid refuses it).
TEST(EntradaGastos, ElProveedorSeRellenaComoEnCadaVentana)
{
    const struct {
        const char *tecleado, *guardado;
    } casos[] = {{"2", "0000000002"},       {" 12 ", "0000000012"}, {"0000000012", "0000000012"},
                 {"0002", "0000000002"},    {"PROV-A", "PROV-A"},   {"", ""},
                 {"12345678901", "12345678901"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        E e;
        e.fila.PonCelda(E::ColProveedor, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(e.TrasEditar(E::ColProveedor), E::ColBase);
        EXPECT_EQ(e.fila.proveedor, QString::fromLatin1(c.guardado));
    }
}

// Cases of the VAT table an expense can hold, each line an expense of its
// class typed into the entry row: its base, then a VAT code of the class's
// rate and no surcharge.
void Gastos::TecleaCasosIva(const std::vector<test::CasoIva> &casos)
{
    for (int tipo : {1, 2, 3})
        Anade(data::RsIVATAB, {{"CodiIVA", QString::number(30 + tipo)}, {"DescIVA", "Tipo"},
                               {"TipoIVA", test::TasaDeTipo(tipo)}, {"RecaIVA", 0.0}});
    for (const test::CasoIva &c : casos) {
        if (!test::UnaLineaPorClase(c))
            continue;
        SCOPED_TRACE(c.nombre);
        std::vector<test::ClaseCasoIva> clases;
        double total = 0;
        for (const test::LineaCasoIva &l : c.lineas) {
            E e;
            e.fila.PonCifra(E::ColBase, l.importe);
            e.TrasEditar(E::ColBase);
            e.fila.PonCelda(E::ColIva, QString::number(30 + l.tipo));
            e.TrasEditar(E::ColIva);
            EXPECT_EQ(e.fila.Celda(E::ColRecargo), "0");
            clases.push_back({l.tipo, test::NumeroCaso(e.fila.Celda(E::ColBase).toUtf8().constData()),
                              test::NumeroCaso(e.fila.Celda(E::ColCuotaIva).toUtf8().constData())});
            total += test::NumeroCaso(e.fila.Celda(E::ColTotal).toUtf8().constData());
        }
        EXPECT_EQ(test::Figuras(clases, total), test::Figuras(c.clases, c.total));
    }
}

TEST_F(Gastos, CasosIvaPorLaLineaDelGasto)
{
    TecleaCasosIva(test::CasosIva());
}

TEST_F(Gastos, CasosIvaAlAzarPorLaLineaDelGasto)
{
    TecleaCasosIva(test::CasosIvaAlAzar(1219, 300, test::UnaLineaPorClase));
}

TEST_F(Gastos, ElCodigoDeOperacionSeRellenaSeBuscaYTraeLosNumeros)
{
    auto w = abre();
    EXPECT_EQ(celda(*w, 1, E::ColFecha), "14/03/2026");
    EXPECT_EQ(celda(*w, 1, E::ColFactura), "") << "the next numbers wait for an operation";
    // Nothing but the operation can be entered first.
    w->grid1()->Select(1, E::ColBase);
    EXPECT_EQ(w->grid1()->Col(), E::ColTipo);

    teclea(*w, E::ColTipo, "7");
    EXPECT_EQ(celda(*w, 1, E::ColTipo), "0007");
    EXPECT_EQ(celda(*w, 1, E::ColDescripcion), "Suministro eléctrico");
    EXPECT_EQ(celda(*w, 1, E::ColFactura), "0000000042");
    EXPECT_EQ(celda(*w, 1, E::ColAsiento), "0000100");
    EXPECT_EQ(w->grid1()->Col(), E::ColSuDoc);

    // Not stored, and No: the cell is emptied.
    guion.Responde(ui::vbNo);
    teclea(*w, E::ColTipo, "8");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Peticiones()[0].texto, "Esta operación no existe en la base de datos. ¿Desea crearla ahora?");
    EXPECT_EQ(guion.Peticiones()[0].titulo, "TorVex.- Gestión de Gastos");
    EXPECT_EQ(guion.Peticiones()[0].botonPorDefecto, 2);
    EXPECT_EQ(celda(*w, 1, E::ColTipo), "");
    EXPECT_EQ(w->grid1()->Col(), E::ColTipo);

    // Yes opens the operation types with the code, and asks again until it exists.
    QStringList abiertas;
    session::CatalogoVentanas::instancia().Registra(QStringLiteral("TIPOSOPERA"), [&abiertas](QWidget *) {
        abiertas << session::busqueda().CodigoACrear;
        if (abiertas.size() == 2)
            GuardaOperacion({QStringLiteral("0008"), QStringLiteral("Agua"), {}});
        auto *d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    guion.Responde(ui::vbYes).Responde(ui::vbYes);
    teclea(*w, E::ColTipo, "8");
    EXPECT_EQ(abiertas, (QStringList{"0008", "0008"}));
    EXPECT_EQ(guion.Peticiones().size(), 3);
    EXPECT_EQ(celda(*w, 1, E::ColDescripcion), "Agua");
    EXPECT_TRUE(session::busqueda().CodigoACrear.isEmpty());
}

TEST_F(Gastos, CadaGastoSeGrabaUnaSolaVez)
{
    auto w = abre();
    teclea(*w, E::ColTipo, "7");
    teclea(*w, E::ColSuDoc, "F-2026-31");
    teclea(*w, E::ColBase, "100");
    teclea(*w, E::ColIva, "01");
    teclea(*w, E::ColIrpf, "11");
    graba(*w);
    ASSERT_EQ(escritas.size(), 1u);
    EXPECT_FALSE(escritas[0].reescribe);
    EXPECT_EQ(escritas[0].fila.Celda(E::ColTotal), "111,2");
    EXPECT_EQ(escritas[0].fila.Celda(E::ColFactura), "0000000042");

    // The line heads the list with the numbers it was written under; the
    // entry row keeps the date and the two codes.
    ASSERT_EQ(w->grid1()->Rows(), 3);
    EXPECT_EQ(celda(*w, 2, E::ColSuDoc), "F-2026-31");
    EXPECT_EQ(celda(*w, 2, E::ColFactura), "0000000042");
    EXPECT_EQ(celda(*w, 2, E::ColAsiento), "0000100");
    for (int c : {int(E::ColTipo), int(E::ColSuDoc), int(E::ColBase), int(E::ColTotal), int(E::ColDescripcion)})
        EXPECT_EQ(celda(*w, 1, c), "") << c;
    EXPECT_EQ(celda(*w, 1, E::ColFecha), "14/03/2026");
    EXPECT_EQ(celda(*w, 1, E::ColIva), "01");
    EXPECT_EQ(celda(*w, 1, E::ColIrpf), "11");
    EXPECT_EQ(w->grid1()->Col(), E::ColTipo);

    // A second click of the same commit writes nothing, with "Tipo" kept too.
    w->OPCIONES()->setCellChecked(ui::CellRange(1, 1), ui::FlexGrid::Checked);
    teclea(*w, E::ColTipo, "7");
    teclea(*w, E::ColBase, "50");
    graba(*w);
    graba(*w);
    EXPECT_EQ(escritas.size(), 2u);
    EXPECT_EQ(celda(*w, 1, E::ColTipo), "0007") << "kept by its tick";
    EXPECT_EQ(w->grid1()->Rows(), 4);

    // Taken back from the list and committed again: the same invoice and
    // entry are written over, not a second one.
    w->grid1()->Select(3, 0);
    w->Recupera(3);
    EXPECT_EQ(w->grid1()->Rows(), 3);
    EXPECT_EQ(celda(*w, 1, E::ColSuDoc), "F-2026-31");
    teclea(*w, E::ColBase, "120");
    graba(*w);
    ASSERT_EQ(escritas.size(), 3u);
    EXPECT_TRUE(escritas[2].reescribe);
    EXPECT_EQ(escritas[2].fila.Celda(E::ColFactura), "0000000042");
    EXPECT_EQ(escritas[2].fila.Celda(E::ColAsiento), "0000100");
    EXPECT_EQ(w->grid1()->Rows(), 4);
    EXPECT_EQ(celda(*w, 2, E::ColBase), "120");
    EXPECT_EQ(celda(*w, 2, E::ColFactura), "0000000042");
}

TEST_F(Gastos, UnaGrabacionFallidaDejaLaLineaEnLaEntrada)
{
    auto w = abre();
    falla = true;
    teclea(*w, E::ColTipo, "7");
    teclea(*w, E::ColBase, "100");
    graba(*w);
    EXPECT_EQ(escritas.size(), 1u);
    EXPECT_EQ(w->grid1()->Rows(), 2) << "nothing is listed";
    EXPECT_EQ(celda(*w, 1, E::ColBase), "100");
    falla = false;
    graba(*w);
    EXPECT_EQ(escritas.size(), 2u) << "the user can try again";
    EXPECT_EQ(w->grid1()->Rows(), 3);
}

TEST_F(Gastos, ElProveedorElegidoSeMuestraConSuCuenta)
{
    auto w = abre();
    EXPECT_EQ(E::LEERPROVEEDOR(QStringLiteral("0000000012")).value_or(""),
              "          Gestión de Gastos 4100000012 Eléctrica del Turia");
    EXPECT_FALSE(E::LEERPROVEEDOR(QStringLiteral("999")));
    E e;
    e.conserva = {true, false, false, true, false, false, false, false};
    const QStringList tecleadas{"0007", "", "F-1", "14/03/2026", "0000000012", "", "01", "", "", "11", "", "",
                                "CO", "x", "Luz", "", "0000000042", "0000100"};
    for (int c = 0; c < E::Columnas; ++c)
        e.fila.PonCelda(c, tecleadas[c]);
    for (const auto &[c, cifra] : {std::pair{int(E::ColBase), 100.0}, {int(E::ColCuotaIva), 21.0},
                                   {int(E::ColCuotaIrpf), 15.0}, {int(E::ColTotal), 106.0}})
        e.fila.PonCifra(c, cifra);
    e.VALORESREJA();
    QStringList celdas;
    for (int c = 0; c < E::Columnas; ++c)
        celdas << e.fila.Celda(c);
    EXPECT_EQ(celdas, (QStringList{"0007", "", "", "", "0000000012", "", "", "", "", "", "", "", "", "", "", "", "",
                                   ""}));
}

} // namespace
