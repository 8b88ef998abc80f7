// The recalculation of a representative's commissions over a month of
// invoices: the rule that gives each line its rate, every row rebuilt (what
// a settlement paid is kept with the settlement), what it reports, and a run
// that fails changing nothing;
// and the commissions window's recalculation, settlement and tooltips.
#include "masters/marco/PruebaMaestro.h"

#include "data/Filas.h"
#include "data/companias/Comisiones.h"
#include "data/companias/LiquidacionComisiones.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Facturas.h"
#include "masters/representantes/ComiRepresent.h"
#include "masters/representantes/RecalculoComisiones.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"
#include "support/FailingVfs.h"

#include <QLabel>
#include <QLineEdit>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Invoices of January and February: representative 0002 earns by article,
// family, customer type and fixed rate; 0003 by brackets; 0004 by nothing.
void Facturas()
{
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0002"}, {"REPDESCRI", "Ana Pérez"}, {"REPPORFIJA", 3.0}});
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0003"}, {"REPDESCRI", "Benito Ruiz"}});
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0004"}, {"REPDESCRI", "Carla Gil"}});
    Anade(data::RsOBJETIVO, {{"CODOBJETIVO", "0003"}, {"TRAMOOBJETIVO", 1}, {"DESDE", 0}, {"HASTAEL", 1000},
                             {"COMOBJETIVO", 2}});
    Anade(data::RsREPRENARTICLI, {{"REPRENARTICODIGO", "0002"}, {"REPRENARTIARTI", "A1"}, {"REPRENARTIDESCUEN", 5.0}});
    Anade(data::RsREPRENARTICLI, {{"REPRENARTICODIGO", "0002"}, {"REPRENARTIARTI", "A3"}, {"REPRENARTIDESCUEN", 0.0}});
    Anade(data::RsREPRENFAMICLI, {{"REPRENFAMICODIGO", "0002"}, {"REPRENFAMILINEA", "FAM2"}, {"REPRENFAMIDESCUEN", 4.0}});
    Anade(data::RsTCARTICLI, {{"TCARTICODIGO", "0002"}, {"TCARTIARTI", "MAY"}, {"TCARTIDESCUEN", 6.0}});
    Anade(data::RsTCARTICLI, {{"TCARTICODIGO", "0002"}, {"TCARTIARTI", "MIN"}, {"TCARTIDESCUEN", 0.0}});
    for (const auto &[codigo, familia] :
         {std::pair{"A1", "FAM1"}, {"A2", "FAM2"}, {"A3", "FAM1"}, {"A4", "FAM9"}})
        Anade(data::RsArticulosTabla, {{"ArtCodigo", codigo}, {"Descripcion", codigo}, {"Familia", familia},
                                       {"MedioCoste", 2.0}, {"UltCompra", "3,5"}});
    Anade(data::RsClientesTabla, {{"CliCodigo", "C1"}, {"CliNombre", "Mayorista"}, {"TipoClienteCodigo", "MAY"}});
    Anade(data::RsClientesTabla, {{"CliCodigo", "C2"}, {"CliNombre", "Minorista"}, {"TipoClienteCodigo", "MIN"}});
    Anade(data::RsClientesTabla, {{"CliCodigo", "C3"}, {"CliNombre", "Sin tipo"}});

    const struct {
        double numero;
        const char *serie, *representante, *cliente, *fecha;
    } cabeceras[] = {
        {1, "00", "0002", "C1", "10/01/2026"}, {2, "AB", "0002", "C2", "05/02/2026"},
        {3, "00", "0002", "C1", "12/02/2026"}, {4, "00", "0003", "C3", "13/02/2026"},
        {5, "00", "0004", "C3", "14/02/2026"}, {6, "00", "0002", "C9", "15/02/2026"},
    };
    for (const auto &c : cabeceras)
        Anade(data::TablaFacturas, {{"FACTURANumero", c.numero}, {"FACTURACanal", c.serie}, {"FACTURAFecha", c.fecha},
                                    {"FACTURANumcli", c.cliente}, {"FACTURANombrecli", QStringLiteral("Cliente %1").arg(c.cliente)},
                                    {"FACTURANumrepre", c.representante}});
    const struct {
        double numero;
        const char *serie;
        double linea;
        const char *articulo;
        double cantidad, importe;
        bool periodica;
    } lineas[] = {
        {1, "00", 1, "A1", 2, 100, false},  // article rate 5
        {1, "00", 2, "A2", 1, 200, false},  // family rate 4, then the customer type's 6, which wins
        {1, "00", 3, "A3", 1, 50, false},   // article rate 0 settles the line: no row
        {1, "00", 4, "A4", 1, 80, false},   // the customer type's 6
        {1, "00", 5, "A1", 0, 100, false},  // no quantity: its amount earns all the same
        {1, "00", 6, "A1", 1, -100, false}, // a negative amount: a credit, taking back
        {1, "00", 7, "ZZ", 1, 100, false},  // an article that is not there
        {2, "AB", 1, "A4", 1, 100, false},  // the fixed 3, then the type's 0, which wins: no row; a return
        {3, "00", 1, "A1", 1, 100, true},   // made by periodic invoicing
        {4, "00", 1, "A4", 1, 300, false},  // the brackets decide
        {5, "00", 1, "A4", 1, 300, false},  // no rule at all
        {6, "00", 1, "A1", 1, 300, false},  // a customer that is not there
    };
    for (const auto &l : lineas) {
        test::CamposFila campos{{"FACTURAS2Numero", l.numero}, {"FACTURAS2Canal", l.serie}, {"FACTURAS2Linea", l.linea},
                                {"FACTURAS2CodArticulo", l.articulo}, {"FACTURAS2Cantidad", l.cantidad},
                                {"FACTURAS2Importe", l.importe}};
        if (l.periodica)
            campos.push_back({"FACTURAS2Inicio", QDate(2026, 1, 12)});
        Anade(data::LineasFacturas, campos);
    }
    // Rows from before: one of 0002 settled, one of 0002 of an invoice gone, one of 0003.
    const struct {
        const char *representante;
        double documento, linea;
        const char *liquidado;
    } previas[] = {{"0002", 1, 1, "1"}, {"0002", 99, 1, "0"}, {"0003", 98, 1, "0"}};
    for (const auto &p : previas) {
        data::FilaComision f;
        f.documento = p.documento;
        f.serie = QStringLiteral("00");
        f.tipoDocumento = QStringLiteral("FACT");
        f.articulo = QStringLiteral("A1");
        f.linea = p.linea;
        f.representante = QString::fromLatin1(p.representante);
        f.porcentaje = 9;
        f.importeComision = 9;
        ASSERT_TRUE(data::GuardaComision(f));
    }
    data::BaseComisiones->Execute(QStringLiteral("UPDATE COMISIONESTAB SET COMILIQUIDADO = '1' WHERE COMIDOCUMENTO = 1"));
}

// The rows: document, series, kind, article, line, rate, commission, sale,
// units, cost, settled; ordered by representative, document, line.
QStringList filas(const char *representante)
{
    QStringList r;
    dao::RecordsetRef rs = data::BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT COMIDOCUMENTO, COMICANAL, COMISIONESDOCUMENTO, COMIARTICULO, COMILINEA, COMICOMISION, "
                       "COMIIMPCOMISION, COMIPRECIOVENTA, COMIUNIDADCOSTE, COMIPRECIOCOSTE, COMILIQUIDADO, "
                       "COMIFECHALIQUID, COMICODCLIENTE FROM COMISIONESTAB WHERE COMIREPRESENTANTE = ? ORDER BY "
                       "COMIDOCUMENTO, COMILINEA"),
        dao::RecordsetType::Snapshot, {QString::fromLatin1(representante)});
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList c;
        for (int i = 0; i < 13; ++i)
            c << rs->value(i).toString();
        r << c.join(u' ');
    }
    rs->Close();
    return r;
}

class Recalculo : public test::PruebaMaestro
{
protected:
    static void lateral(ComiRepresent &v, const char *clave)
    {
        v.SSListBar1()->ClickItem(v.SSListBar1()->FindItem(QString::fromLatin1(clave)));
    }
    void SetUp() override
    {
        PruebaMaestro::SetUp();
        session::estado().TipoPrecioCoste = QStringLiteral("01");
        Facturas();
    }
};

// Each line takes the rate a line of its article gets when it is entered
// (the fixed rate, then family, customer type and article, the last found
// winning), so that a month recalculated is the month saved. A row marked
// settled with no settlement that paid it is rebuilt as any other.
TEST_F(Recalculo, CadaLineaTomaLaReglaDeSuEntradaYTodasSeRehacen)
{
    const ResultadoRecalculo r = RecalcularComisiones(QStringLiteral("0002"), false);
    EXPECT_TRUE(r.hecho);
    EXPECT_EQ(r.recalculadas, 5);
    EXPECT_EQ(r.liquidadasQueCambian, 0);
    EXPECT_EQ(filas("0002"), (QStringList{
                                 "1 00 FACT A1 1 5 5 100 2 2 0 10/01/2026 C1",
                                 "1 00 FACT A2 2 6 12 200 1 2 0 10/01/2026 C1",
                                 "1 00 FACT A4 4 6 4.8 80 1 2 0 10/01/2026 C1",
                                 "1 00 FACT A1 5 5 5 100 0 2 0 10/01/2026 C1",
                                 "1 00 FACT A1 6 5 -5 -100 1 2 0 10/01/2026 C1",
                             }));
    EXPECT_EQ(filas("0003").size(), 1); // another representative's rows are left alone
}

// January settled as recalculated (lines 1, 5 and 6 of A1 at 5 %, 5,00,
// 5,00 and -5,00; line 2 at 6 %, 12,00; line 4, 4,80). Line 2's row then
// written at 1,00, and A1's rate up to 7 %: recalculated, lines 1, 5 and 6
// come to 7,00, 7,00 and -7,00 where the settlement paid 5,00, 5,00 and
// -5,00, while line 2 comes back to what was paid. Three settled rows
// changed: the one that came back offsets none of them.
TEST_F(Recalculo, LasLiquidadasQueCambianSonLasQueCambian)
{
    ASSERT_TRUE(RecalcularComisiones(QStringLiteral("0002"), false).hecho);
    data::PeriodoLiquidacion enero;
    enero.representanteDesde = enero.representanteHasta = 2;
    enero.desde = QDate(2026, 1, 1);
    enero.hasta = QDate(2026, 1, 31);
    data::LiquidaComisiones(enero, QDate(2026, 2, 1));
    data::BaseComisiones->Execute(
        QStringLiteral("UPDATE COMISIONESTAB SET COMIIMPCOMISION = 1 WHERE COMIDOCUMENTO = 1 AND COMILINEA = 2"));
    data::BaseRepresentantes->Execute(QStringLiteral(
        "UPDATE REPRENARTICLI SET REPRENARTIDESCUEN = 7 WHERE REPRENARTICODIGO = '0002' AND REPRENARTIARTI = 'A1'"));
    const ResultadoRecalculo r = RecalcularComisiones(QStringLiteral("0002"), false);
    EXPECT_TRUE(r.hecho);
    EXPECT_EQ(r.recalculadas, 5);
    EXPECT_EQ(r.liquidadasQueCambian, 3);
    const QStringList f = filas("0002");
    ASSERT_EQ(f.size(), 5);
    EXPECT_EQ(f[0], "1 00 FACT A1 1 7 7 100 2 2 0 10/01/2026 C1");
    EXPECT_EQ(f[1], "1 00 FACT A2 2 6 12 200 1 2 1 10/01/2026 C1");
}

// The rows of a delivery note and an order of the representative are what
// their invoice takes its commission from: a recalculation leaves them.
TEST_F(Recalculo, LasFilasDeAlbaranesYPedidosSeQuedan)
{
    for (const char *tipo : {"ALBA", "PEDI"}) {
        data::FilaComision f;
        f.documento = 7;
        f.serie = QStringLiteral("00");
        f.tipoDocumento = QString::fromLatin1(tipo);
        f.articulo = QStringLiteral("A1");
        f.linea = 1;
        f.representante = QStringLiteral("0002");
        f.porcentaje = 5;
        f.importeComision = 2.5;
        ASSERT_TRUE(data::GuardaComision(f));
    }
    ASSERT_TRUE(RecalcularComisiones(QStringLiteral("0002"), false).hecho);
    const QStringList f = filas("0002");
    EXPECT_EQ(f.size(), 7);
    EXPECT_EQ(f.filter(QStringLiteral("7 00 ALBA A1 1 5 2.5")).size(), 1);
    EXPECT_EQ(f.filter(QStringLiteral("7 00 PEDI A1 1 5 2.5")).size(), 1);
}

TEST_F(Recalculo, ConLaFacturacionAutomaticaYCadaPrecioDeCoste)
{
    const struct {
        const char *opcion;
        const char *fila;
    } casos[] = {
        {"01", "3 00 FACT A1 1 5 5 100 1 2 0 12/02/2026 C1"},
        {"02", "3 00 FACT A1 1 5 5 100 1 3.5 0 12/02/2026 C1"},
        {"", "3 00 FACT A1 1 5 5 100 1 0 0 12/02/2026 C1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opcion);
        session::estado().TipoPrecioCoste = QString::fromLatin1(c.opcion);
        const ResultadoRecalculo r = RecalcularComisiones(QStringLiteral("0002"), true);
        EXPECT_EQ(r.recalculadas, 6);
        const QStringList f = filas("0002");
        ASSERT_EQ(f.size(), 6);
        EXPECT_EQ(f[5], QString::fromLatin1(c.fila));
    }
}

// An invoice of three lines of 1,15 under 10 % off, one VAT class of base
// 3,10: each row's sale is the line's share of it, as the invoice's save
// gives it (1,035 cut to 1,03, the cent left to the first of the equal
// remainders), and each commission the rate on the line as it was entered.
TEST_F(Recalculo, LaVentaDeCadaFilaEsSuParteDeLaBaseDeSuClase)
{
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0005"}, {"REPDESCRI", "Dora Sanz"}, {"REPPORFIJA", 10.0}});
    Anade(data::TablaFacturas, {{"FACTURANumero", 8.0}, {"FACTURACanal", "00"}, {"FACTURAFecha", "16/02/2026"},
                                {"FACTURANumcli", "C3"}, {"FACTURANombrecli", "Sin tipo"}, {"FACTURANumrepre", "0005"},
                                {"FACTURADescuetocomer", 10.0}, {"FACTURASuma", 3.45}, {"FACTURADescuentos", 0.35},
                                {"FACTURATIPO1", 1.0}, {"FACTURABases1", 3.10}});
    const char *articulos[] = {"A1", "A2", "A4"};
    for (int i = 0; i < 3; ++i)
        Anade(data::LineasFacturas, {{"FACTURAS2Numero", 8.0}, {"FACTURAS2Canal", "00"}, {"FACTURAS2Linea", i + 1.0},
                                     {"FACTURAS2CodArticulo", articulos[i]}, {"FACTURAS2Cantidad", 1.0},
                                     {"FACTURAS2Importe", 1.15}, {"FACTURAS2CuotaDesc", 0.115},
                                     {"FACTURAS2RegIva", 1.0}, {"FACTURAS2Iva", 21.0}});
    ASSERT_TRUE(RecalcularComisiones(QStringLiteral("0005"), false).hecho);
    QStringList ventas;
    dao::RecordsetRef rs = data::BaseComisiones->OpenRecordset(
        QStringLiteral("SELECT COMILINEA, COMIPRECIOVENTA, COMIIMPCOMISION FROM COMISIONESTAB WHERE "
                       "COMIREPRESENTANTE = ? ORDER BY COMILINEA"),
        dao::RecordsetType::Snapshot, {QStringLiteral("0005")});
    for (; !rs->eof(); rs->MoveNext())
        ventas << QStringLiteral("%1 %2 %3").arg(rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString());
    rs->Close();
    EXPECT_EQ(ventas, (QStringList{"1 1.04 0.1", "2 1.03 0.1", "3 1.03 0.1"}));
}

TEST_F(Recalculo, TramosSinReglaYRepresentantesQueNoExisten)
{
    EXPECT_EQ(RecalcularComisiones(QStringLiteral("0003"), false).recalculadas, 1);
    EXPECT_EQ(filas("0003"), QStringList{"4 00 FACT A4 1 100 0 300 1 2 0 13/02/2026 C3"}); // the marker row
    const ResultadoRecalculo sinRegla = RecalcularComisiones(QStringLiteral("0004"), false);
    EXPECT_TRUE(sinRegla.hecho);
    EXPECT_EQ(sinRegla.recalculadas, 0);
    EXPECT_TRUE(filas("0004").isEmpty());
    const ResultadoRecalculo nadie = RecalcularComisiones(QStringLiteral("0077"), false);
    EXPECT_FALSE(nadie.representanteExiste);
    EXPECT_FALSE(nadie.hecho);
    EXPECT_EQ(filas("0002").size(), 2); // nothing touched
}

TEST(RecalculoFallido, UnRecalculoQueFallaDejaLasFilasComoEstaban)
{
    test::FailingVfs::install();
    test::EmpresaFicticia empresa;
    session::estado().TipoPrecioCoste = QStringLiteral("01");
    Facturas();
    const QStringList antes = filas("0002");
    test::FailingVfs::failNext(QStringLiteral("Comisiones2026.MDB"), test::FailingVfs::Op::Write);
    const ResultadoRecalculo r = RecalcularComisiones(QStringLiteral("0002"), false);
    test::FailingVfs::clear();
    EXPECT_FALSE(r.hecho);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(filas("0002"), antes);
}

TEST_F(Recalculo, LaVentanaPreguntaRecalculaYDiceLoQueHizo)
{
    auto v = abre<ComiRepresent>();
    dialogos.Responde(ui::vbOK);
    lateral(*v, "RECALCULAR"); // nobody chosen
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto, "Debe seleccionar un Representante para poder realizar el recalculo.");
    EXPECT_EQ(dialogos.Ultima().titulo, "TorVex 2000.- Comisiones por Representante");

    v->Text7()->setText(QStringLiteral("0002"));
    v->LEERREPRESENTANTES();
    dialogos.Responde(ui::vbNo);
    lateral(*v, "RECALCULAR");
    EXPECT_EQ(dialogos.Ultima().texto,
              "Las comisiones del Representante Ana Pérez serán recalculadas. Este proceso es irrebersible. ¿Está seguro?");
    EXPECT_EQ(dialogos.Ultima().botonPorDefecto, 2);
    EXPECT_EQ(filas("0002").size(), 2); // No changes nothing

    dialogos.Responde(ui::vbYes).Responde(ui::vbNo).Responde(ui::vbOK);
    lateral(*v, "RECALCULAR");
    const auto &p = dialogos.Peticiones();
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[3].texto, "¿Desea incluir los conceptos facturados a través de facturación automática?");
    EXPECT_EQ(p[3].titulo, "TorVex.- Gestión Empresarial");
    EXPECT_EQ(p[4].texto, "Las comisiones de este representante se calcularon correctamente.\n"
                          "Comisiones recalculadas: 5.");
    EXPECT_EQ(p[4].titulo, "TorVex 2000.- Gestión de Comisiones");
    EXPECT_TRUE(dialogos.Errores().isEmpty());
    EXPECT_EQ(filas("0002").size(), 5);
    // The grid shows the rows as they are now: January's sales of the new rows.
    EXPECT_EQ(v->fa()->TextMatrix(1, 1), "380");
}

TEST_F(Recalculo, LaLiquidacionPideSuInformeConLasFacturasDosVeces)
{
    auto v = abre<ComiRepresent>();
    EXPECT_NE(v->SSListBar1()->Groups(1)->Item(QStringLiteral("LIQUIDACION")), nullptr);
    alt(*v, Qt::Key_D);
    ASSERT_EQ(listados.size(), 1);
    const masters::PeticionListado &l = listados[0];
    EXPECT_EQ(l.tipo, 726);
    EXPECT_TRUE(l.titulo.isEmpty());
    EXPECT_TRUE(l.plantilla.endsWith("/Informes/liqcomisiones.rpt"));
    ASSERT_EQ(l.bases.size(), 5);
    EXPECT_TRUE(l.bases[0].endsWith("Facturas2026.mdb"));
    EXPECT_EQ(l.bases[3], l.bases[0]);
    EXPECT_TRUE(l.bases[1].endsWith("Comisiones2026.mdb"));
    EXPECT_TRUE(l.bases[4].endsWith("Imagenes.MDB"));
}

TEST(AyudaComisiones, LasCifrasDanSuValorEnPesetas)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    const struct {
        std::optional<double> euros;
        const char *ayuda; // nullptr: the tip is left as it was
    } casos[] = {{10, "1663,86"}, {1500, "249579"}, {0.5, "83,19"}, {-2, "-332,77"}, {std::nullopt, nullptr}};
    for (const auto &c : casos) {
        const std::optional<QString> a = ComiRepresent::AyudaPesetas(c.euros);
        EXPECT_EQ(a.value_or(QStringLiteral("(sin cambio)")),
                  c.ayuda ? QString::fromUtf8(c.ayuda) : QStringLiteral("(sin cambio)"))
            << c.euros.value_or(-1);
    }
}

} // namespace
