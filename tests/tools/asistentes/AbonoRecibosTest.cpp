// The multiple receipt payment: the worked entry of a run through the
// wizard, remittance receipts, deletion, refusals that write nothing, the
// bank concept past the journal's width, and two workstations paying at once.
#include "finance/cartera/EmpresaCartera.h"
#include "support/Espera.h"

#include "data/contabilidad/AsientoContable.h"
#include "exchange/contable/exportdamb.h"
#include "platform/dao/DBEngine.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/Busquedas.h"
#include "tools/asistentes/AbonoRecibos.h"
#include "tools/asistentes/AsistenteAbonoRecibos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace torvex;
using namespace torvex::tools;

namespace {

class Abono : public finance::prueba::EmpresaCartera {
public:
    void SetUp() override
    {
        EmpresaCartera::SetUp();
        contador(123);
        recibo("1", 1203, "C1", "Ferretería Núñez", 100, dia(3, 1));
        recibo("2", 1207, "C1", "Ferretería Núñez", 50, dia(3, 2));
        // In remittance 5 of bank 0049, at discount, paid in part; the
        // remittance waits for 130,00 of the bank.
        recibo("3", 1300, "C2", "Almacenes Ibáñez", 80, dia(3, 1),
               {{"ACUCARTERARNUMREMESAS", "5"}, {"ACUCARTERABANCO", "0049"}, {"ACUCARTERAIMPPAGADO", 20.0}});
        anade(data::RsREMESAS, {{"REMESANUMERO", "5"}, {"REMESABANCO", "0049"}, {"REMESACARTERA", "0001"},
                                {"REMESAFECHA", dia(5, 14)}, {"REMESAIMPORTE", 130.0}, {"REMESAPENDIENTE", 130.0},
                                {"REMESAABONADA", "0"}, {"REMESATIPOCOBRO", "0"}});
        session::FijaBuscador([](int tipo, QWidget *) {
            return tipo == 7 ? QStringLiteral("0049") : tipo == 20 ? QStringLiteral("C1") : QString();
        });
        test::alTerminar([] { session::FijaBuscador({}); });
    }
    static void abreDeNuevo()
    {
        using namespace data;
        for (auto abre : {AbreBDRecibosCartera, AbreBDEntidadesBancarias, AbreBDClientes, AbreBDContadores,
                          AbreBDApuntes, AbreBDPlanContable, AbreBDBloqueos, AbreBDExportTxt})
            abre();
    }
    // An entry's lines: account, document, debit or credit, amount in euros, concept.
    static QStringList asiento(const QString &numero)
    {
        QStringList out;
        for (int l = 1; l < 10; ++l) {
            const QString linea = QStringLiteral("%1").arg(l, 5, 10, QLatin1Char('0'));
            if (!apunte(numero, linea, "CuentaAsiento").isValid())
                break;
            out << QStringLiteral("%1 | %2 | %3 %4 | %5 | %6")
                       .arg(apunte(numero, linea, "CuentaAsiento").toString(),
                            apunte(numero, linea, "DocumentoAsiento").toString(),
                            apunte(numero, linea, "DebeAsiento").toDouble() != 0 ? "D" : "H",
                            QString::number(apunte(numero, linea, "Moneda").toDouble(), 'f', 2),
                            apunte(numero, linea, "ConceptoAsiento").toString(),
                            apunte(numero, linea, "FechaAsiento").toString());
        }
        return out;
    }
    // A receipt's flag, paid and pending amounts; "(no está)" when deleted.
    static QString estado(const char *numero, double factura)
    {
        if (!deRecibo(QString::fromLatin1(numero), factura, "ACUCARTERANUMRECIBO").isValid())
            return QStringLiteral("(no está)");
        const QVariant flag = deRecibo(QString::fromLatin1(numero), factura, "ACUCARTERARECIBOABONADORECIBO");
        return QStringLiteral("%1 %2 %3")
            .arg(flag.toString(),
                 QString::number(deRecibo(QString::fromLatin1(numero), factura, "ACUCARTERAIMPPAGADO").toDouble()),
                 QString::number(deRecibo(QString::fromLatin1(numero), factura, "ACUCARTERAIMPPENDIENTE").toDouble()));
    }
    // As the list shows it: the pending amount read, and written.
    static ReciboAbono fila(const char *factura, const char *numero, double pendiente, const char *remesa,
                            const char *cliente)
    {
        return {factura, "", numero, "", ui::FormateaNumero(pendiente, "##,##0.00"), remesa, cliente, "0001", {},
                pendiente};
    }
    // A run of those receipts into bank 0049 on that day, nothing deleted.
    static PeticionAbono peticion(std::vector<ReciboAbono> recibos, QDate fecha)
    {
        PeticionAbono p;
        p.recibos = std::move(recibos);
        p.banco = "0049";
        p.fecha = fecha;
        return p;
    }
};

// A run of two receipts of two invoices: entry 124 debits the bank with
// what each invoice's receipt comes to and credits the customer with each
// receipt, every line under its receipt's invoice; both are paid in full.
TEST_F(Abono, ElAsistenteAbonaDosFacturasEnUnAsiento)
{
    AsistenteAbonoRecibos w;
    w.show();
    auto *grid1 = w.findChild<ui::FlexGrid *>("vsgrid1");
    auto *grid2 = w.findChild<ui::FlexGrid *>("vsgrid2");
    auto *total = w.findChild<QLabel *>("Label10");
    EXPECT_EQ(w.lblMensajePaso()->text(), "Bienvenido al Asistente");
    EXPECT_FALSE(w.cmdAtras()->isEnabled());
    EXPECT_EQ(w.findChild<QDateEdit *>("dtfecha")->date(), dia(6, 15));
    w.cmdSiguiente()->click();
    EXPECT_FALSE(w.cmdSiguiente()->isEnabled());
    w.findChild<QPushButton *>("Command5")->click();
    w.findChild<QPushButton *>("Command5")->click(); // the same customer twice
    EXPECT_EQ(grid1->Rows(), 3);
    EXPECT_EQ(grid1->TextMatrix(1, 1), "Ferretería Núñez");
    grid1->Select(2, 0);
    w.findChild<QPushButton *>("Command4")->click();
    EXPECT_TRUE(w.cmdSiguiente()->isEnabled());
    w.cmdSiguiente()->click();
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 2 de 3: Selección de Recibos");
    ASSERT_EQ(grid2->Rows(), 3);
    EXPECT_EQ(grid2->TextMatrix(1, 0), "1203");
    EXPECT_EQ(grid2->TextMatrix(1, 3), "01/03/2026");
    EXPECT_EQ(grid2->TextMatrix(2, 4), "50,00");
    for (int f : {1, 2}) {
        grid2->Select(f, 6);
        QTest::keyClick(grid2, Qt::Key_Space);
    }
    EXPECT_EQ(total->text(), "150,00");
    // Only the tick column takes edits.
    grid2->Select(1, 4);
    EXPECT_FALSE(grid2->Editable());
    w.cmdSiguiente()->click();
    EXPECT_EQ(w.cmdSiguiente()->text(), "Finalizar");
    // No bank yet: nothing is written and the page stays.
    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    EXPECT_EQ(guion.Ultima().texto, "No se ha abonado ningún recibo: El banco «» no existe.");
    EXPECT_EQ(w.PasoActual(), 4);
    EXPECT_EQ(ultimoAsiento(), 123);
    guion.Limpia();
    w.findChild<QDateEdit *>("dtfecha")->setDate(dia(6, 10));
    w.findChild<QToolButton *>("Picture4")->click();
    EXPECT_EQ(w.findChild<QLineEdit *>("Text2")->text(), "Banco Meridional");
    EXPECT_TRUE(w.grab().save(test::artifactDir() + "/AsistenteAbonoRecibos.png"));

    guion.Responde(ui::vbYes);
    w.cmdSiguiente()->click();
    EXPECT_EQ(guion.Mensajes(), QStringList{"Torvex finalizó el abono de recibos. Desea procesar más recibos"});
    EXPECT_EQ(guion.Ultima().titulo, "Torvex.- Gestión Empresarial");
    EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
    EXPECT_EQ(guion.Ultima().icono, 0);
    // More receipts: page 1 again with the customer kept, and the credited
    // receipts no longer listed.
    EXPECT_EQ(w.PasoActual(), 1);
    EXPECT_EQ(w.cmdSiguiente()->text(), "Siguiente >>");
    w.cmdSiguiente()->click();
    EXPECT_EQ(grid1->Rows(), 2);
    w.cmdSiguiente()->click();
    EXPECT_EQ(grid2->Rows(), 1);
    EXPECT_EQ(total->text(), "");
    w.findChild<QPushButton *>("cmdCancelar")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(asiento("0000124"),
              (QStringList{"5720000001 | 0000001203 | D 100.00 | Abono Fras., 1203 | 10/06/2026",
                           "5720000001 | 0000001207 | D 50.00 | Abono Fras., 1207 | 10/06/2026",
                           "4300000001 | 0000001203 | H 100.00 | Pago Fra Nº 1203 | 10/06/2026",
                           "4300000001 | 0000001207 | H 50.00 | Pago Fra Nº 1207 | 10/06/2026"}));
    EXPECT_EQ(apunte("0000124", "00001", "Canal").toString(), "00");
    EXPECT_EQ(ultimoAsiento(), 124);
    EXPECT_EQ(estado("1", 1203), "1 100 0");
    EXPECT_EQ(estado("2", 1207), "1 50 0");
}

// A receipt in a remittance is credited as the bank crediting it alone is:
// it leaves the risk account of its remittance's bank and kind and the
// remittance's pending total, stays in it with nothing pending and what was
// paid before, and is never deleted (the wizard credited the chosen bank's
// risk account to collect and the remittance still waited for it); one
// outside is deleted when asked, after the paid amount grew by what was
// credited.
TEST_F(Abono, RemesadosYBorrados)
{
    struct Caso {
        const char *nombre, *tipoCobro, *riesgo;
    } casos[] = {
        {"remesa al descuento", "0", "5208000001"},
        {"remesa al cobro", "1", "4310000001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        data::BaseRecibosCartera->Execute(
            "UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOABONADORECIBO = NULL, ACUCARTERAIMPPENDIENTE = 80 WHERE "
            "ACUCARTERANUMRECIBO = '3'");
        data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESAPENDIENTE = 130, REMESATIPOCOBRO = ?",
                                          {QString::fromLatin1(c.tipoCobro)});
        if (!deRecibo("1", 1203, "ACUCARTERANUMRECIBO").isValid())
            recibo("1", 1203, "C1", "Ferretería Núñez", 100, dia(3, 1));
        data::BaseApuntes->Execute("DELETE FROM lineaapunte");
        contador(123);
        PeticionAbono p;
        p.recibos = {fila("1300", "3", 80, "5", "C2"), fila("1203", "1", 100, "", "C1")};
        p.banco = " 0049 ";
        p.fecha = dia(6, 1);
        p.eliminar = true;
        const ResultadoAbono r = AbonaRecibos(p);
        ASSERT_TRUE(r.abonado) << r.motivo.toStdString();
        EXPECT_EQ(r.asiento, "0000124");
        EXPECT_EQ(asiento("0000124"),
                  (QStringList{"5720000001 | 0000001300 | D 80.00 | Abono Fras., 1300 | 01/06/2026",
                               "5720000001 | 0000001203 | D 100.00 | Abono Fras., 1203 | 01/06/2026",
                               QString::fromLatin1(c.riesgo) + " | 0000001300 | H 80.00 | Pago Fra Nº 1300 | 01/06/2026",
                               "4300000001 | 0000001203 | H 100.00 | Pago Fra Nº 1203 | 01/06/2026"}));
        EXPECT_EQ(estado("3", 1300), "1 20 0");
        EXPECT_EQ(deRecibo("3", 1300, "ACUCARTERARNUMREMESAS").toString(), "5");
        EXPECT_EQ(deRemesa("5", "0049", "REMESAPENDIENTE").toDouble(), 50.0);
        EXPECT_EQ(estado("1", 1203), "(no está)");
        EXPECT_EQ(estado("2", 1207), " 0 50");
    }

    // Paid grows by what is credited: a receipt paid in part before.
    recibo("9", 1400, "C1", "Ferretería Núñez", 70, dia(3, 1), {{"ACUCARTERAIMPPAGADO", 30.0}});
    PeticionAbono p = peticion({fila("1400", "9", 70, "", "C1")}, dia(6, 1));
    ASSERT_TRUE(AbonaRecibos(p).abonado);
    EXPECT_EQ(estado("9", 1400), "1 100 0");
}

// A remitted receipt the run cannot take off its remittance, or one the bank
// returned unpaid (its copy in the unpaid portfolio is what is owed), stops
// the run: nothing posted, the remittance as it was. The unpaid one is not
// listed either.
TEST_F(Abono, UnRemesadoQueNoSePuedeSacarNoSeAbona)
{
    struct Caso {
        const char *nombre;
        dao::DatabaseRef *base; // reopened with the company between cases
        const char *cambio;
        const char *motivo;
        size_t listados; // receipts of C2 listed after it
    } casos[] = {
        {"remesa borrada", &data::BaseRecibosCartera, "DELETE FROM REMESAS",
         "No existe la remesa 5 del banco 0049 del recibo 3 de la factura 1300.", 1},
        {"banco sin cuenta de riesgo", &data::BaseEntidadesBancarias, "UPDATE ENTIDAD SET ENTCTARIESGODTO = NULL",
         "El banco 0049 no tiene cuenta de riesgo para los recibos de su remesa 5.", 1},
        {"devuelto impagado", &data::BaseRecibosCartera,
         "UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = '1' WHERE ACUCARTERANUMRECIBO = '3'",
         "Otro puesto ha cambiado estos recibos desde que se listaron: recibo 3 de la factura 1300 (ha vuelto "
         "impagado). Vuelva a elegirlos en la lista.",
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<ReciboAbono> lista;
        ASSERT_TRUE(RecibosPendientes({"C2"}, lista));
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_EQ(lista[0].remesa, "5");
        (*c.base)->Execute(QString::fromLatin1(c.cambio));
        PeticionAbono p = peticion(lista, dia(6, 1));
        const ResultadoAbono r = AbonaRecibos(p);
        EXPECT_FALSE(r.abonado);
        EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(ultimoAsiento(), 123);
        EXPECT_EQ(estado("3", 1300), " 20 80");
        std::vector<ReciboAbono> despues;
        ASSERT_TRUE(RecibosPendientes({"C2"}, despues));
        EXPECT_EQ(despues.size(), c.listados);
        // Back as the fixture made it, for the next case.
        TearDown();
        SetUp();
    }
}

// Whatever stops the entry stops the whole run: no journal line, no
// receipt credited, the counter where it was.
TEST_F(Abono, SinAsientoNoSeAbonaNada)
{
    struct Caso {
        const char *nombre;
        std::function<void(PeticionAbono &)> prepara;
        const char *motivo;
    } casos[] = {
        {"banco vacío", [](PeticionAbono &p) { p.banco = ""; }, "El banco «» no existe."},
        {"banco desconocido", [](PeticionAbono &p) { p.banco = "7777"; }, "El banco «7777» no existe."},
        {"cuenta fuera del plan", [](PeticionAbono &p) { p.recibos.push_back(fila("1500", "4", 5, "", "C9")); },
         nullptr},
        {"periodo bloqueado", [](PeticionAbono &) { bloqueaMes(6); }, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        PeticionAbono p = peticion({fila("1203", "1", 100, "", "C1")}, dia(6, 1));
        c.prepara(p);
        guion.Limpia();
        guion.Responde(ui::vbOK);
        const ResultadoAbono r = AbonaRecibos(p);
        EXPECT_FALSE(r.abonado);
        if (c.motivo)
            EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        else
            EXPECT_FALSE(r.motivo.isEmpty());
        EXPECT_EQ(asiento("0000124"), QStringList());
        EXPECT_EQ(ultimoAsiento(), 123);
        EXPECT_EQ(estado("1", 1203), " 0 100");
    }
}

// Workstation B lists the receipts; then another workstation changes one of
// them before B finishes. B's run is refused naming the receipt and writes
// nothing; listed again, B credits what is pending now, once.
TEST_F(Abono, UnaListaAtrasadaNoAbonaDeMas)
{
    struct Caso {
        const char *nombre;
        std::function<void()> otroPuesto;
        const char *cambio;      // as B's refusal names receipt 1
        QStringList alFinal;     // B's entry once it lists again and credits all it sees
        const char *recibo1;     // receipt 1 at the end: flag, paid, pending
    } casos[] = {
        {"abonado en otro puesto",
         [] {
             std::vector<ReciboAbono> lista;
             ASSERT_TRUE(RecibosPendientes({"C1"}, lista));
             PeticionAbono a = peticion({lista[0]}, dia(6, 1));
             ASSERT_TRUE(AbonaRecibos(a).abonado);
         },
         "recibo 1 de la factura 1203 (ya está abonado)",
         {"5720000001 | 0000001207 | D 50.00 | Abono Fras., 1207 | 02/06/2026",
          "4300000001 | 0000001207 | H 50.00 | Pago Fra Nº 1207 | 02/06/2026"},
         "1 100 0"},
        {"cobrado en parte",
         [] {
             data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = 30, "
                                               "ACUCARTERAIMPPENDIENTE = 70 WHERE ACUCARTERANUMRECIBO = '1'");
         },
         "recibo 1 de la factura 1203 (tiene ahora 70,00 pendientes)",
         {"5720000001 | 0000001203 | D 70.00 | Abono Fras., 1203 | 02/06/2026",
          "5720000001 | 0000001207 | D 50.00 | Abono Fras., 1207 | 02/06/2026",
          "4300000001 | 0000001203 | H 70.00 | Pago Fra Nº 1203 | 02/06/2026",
          "4300000001 | 0000001207 | H 50.00 | Pago Fra Nº 1207 | 02/06/2026"},
         "1 100 0"},
        {"cobrado del todo",
         [] {
             data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = 100, "
                                               "ACUCARTERAIMPPENDIENTE = 0 WHERE ACUCARTERANUMRECIBO = '1'");
         },
         "recibo 1 de la factura 1203 (ya está cobrado)",
         {"5720000001 | 0000001207 | D 50.00 | Abono Fras., 1207 | 02/06/2026",
          "4300000001 | 0000001207 | H 50.00 | Pago Fra Nº 1207 | 02/06/2026"},
         " 100 0"},
        {"borrado",
         [] { data::BaseRecibosCartera->Execute("DELETE FROM ACUCARTERATABLA WHERE ACUCARTERANUMRECIBO = '1'"); },
         "recibo 1 de la factura 1203 (ya no existe)",
         {"5720000001 | 0000001207 | D 50.00 | Abono Fras., 1207 | 02/06/2026",
          "4300000001 | 0000001207 | H 50.00 | Pago Fra Nº 1207 | 02/06/2026"},
         "(no está)"},
        {"remesado",
         [] {
             anade(data::RsREMESAS, {{"REMESANUMERO", "6"}, {"REMESABANCO", "0049"}, {"REMESACARTERA", "0001"},
                                     {"REMESAFECHA", dia(5, 20)}, {"REMESAIMPORTE", 100.0},
                                     {"REMESAPENDIENTE", 100.0}, {"REMESAABONADA", "0"}, {"REMESATIPOCOBRO", "1"}});
             data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERARNUMREMESAS = '6', "
                                               "ACUCARTERABANCO = '0049' WHERE ACUCARTERANUMRECIBO = '1'");
         },
         "recibo 1 de la factura 1203 (está ahora en la remesa 6)",
         {"5720000001 | 0000001203 | D 100.00 | Abono Fras., 1203 | 02/06/2026",
          "5720000001 | 0000001207 | D 50.00 | Abono Fras., 1207 | 02/06/2026",
          "4310000001 | 0000001203 | H 100.00 | Pago Fra Nº 1203 | 02/06/2026",
          "4300000001 | 0000001207 | H 50.00 | Pago Fra Nº 1207 | 02/06/2026"},
         "1 0 0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        data::BaseRecibosCartera->Execute("DELETE FROM ACUCARTERATABLA");
        data::BaseApuntes->Execute("DELETE FROM lineaapunte");
        contador(123);
        recibo("1", 1203, "C1", "Ferretería Núñez", 100, dia(3, 1));
        recibo("2", 1207, "C1", "Ferretería Núñez", 50, dia(3, 2));

        std::vector<ReciboAbono> listaB;
        ASSERT_TRUE(RecibosPendientes({"C1"}, listaB));
        ASSERT_EQ(listaB.size(), 2u);
        c.otroPuesto();
        const double antes = ultimoAsiento();
        const QString recibo1 = estado("1", 1203);

        PeticionAbono b = peticion(listaB, dia(6, 2));
        const ResultadoAbono r = AbonaRecibos(b);
        EXPECT_FALSE(r.abonado);
        EXPECT_EQ(r.cambiados, QStringList{QString::fromUtf8(c.cambio)});
        EXPECT_EQ(r.motivo, QStringLiteral("Otro puesto ha cambiado estos recibos desde que se listaron: %1. Vuelva a "
                                           "elegirlos en la lista.")
                                .arg(QString::fromUtf8(c.cambio)));
        EXPECT_EQ(ultimoAsiento(), antes);
        EXPECT_EQ(estado("1", 1203), recibo1);
        EXPECT_EQ(estado("2", 1207), " 0 50");

        // Listed again: what is pending now, credited once.
        ASSERT_TRUE(RecibosPendientes({"C1"}, listaB));
        b.recibos = listaB;
        const ResultadoAbono otra = AbonaRecibos(b);
        ASSERT_TRUE(otra.abonado) << otra.motivo.toStdString();
        EXPECT_EQ(asiento(otra.asiento), c.alFinal);
        EXPECT_EQ(estado("1", 1203), QString::fromUtf8(c.recibo1));
        EXPECT_EQ(estado("2", 1207), "1 50 0");
        // The same list once more is refused: nothing is credited twice.
        EXPECT_FALSE(AbonaRecibos(b).abonado);
        EXPECT_EQ(ultimoAsiento(), otra.asiento.toDouble());
    }
}

// Two workstations with the same list credit receipt 1 at the same time:
// one run lands, the other finds it credited inside its unit and is refused;
// the receipt is paid once and the customer credited once.
TEST_F(Abono, DosPuestosConLaMismaListaAbonanUnaVez)
{
    std::vector<ReciboAbono> lista;
    ASSERT_TRUE(RecibosPendientes({"C1"}, lista));
    ASSERT_EQ(lista.size(), 2u);
    const auto abona = [](std::vector<ReciboAbono> recibos) {
        PeticionAbono p = peticion(std::move(recibos), dia(6, 1));
        const ResultadoAbono r = AbonaRecibos(p);
        return r.abonado ? 0 : r.cambiados == QStringList{"recibo 1 de la factura 1203 (ya está abonado)"} ? 2 : 1;
    };
    data::CIERRABASES();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        abreDeNuevo();
        ::_exit(abona({lista[0]}));
    }
    abreDeNuevo();
    const int aqui = abona(lista);
    int estadoHijo = -1;
    ::waitpid(pid, &estadoHijo, 0);
    ASSERT_TRUE(WIFEXITED(estadoHijo));
    const int alli = WEXITSTATUS(estadoHijo);
    // One landed, the other was refused for receipt 1.
    EXPECT_EQ(std::set<int>({aqui, alli}), (std::set<int>{0, 2}));
    EXPECT_EQ(ultimoAsiento(), 124);
    EXPECT_EQ(estado("1", 1203), "1 100 0");
    EXPECT_EQ(estado("2", 1207), aqui == 0 ? "1 50 0" : " 0 50");
    EXPECT_EQ(asiento("0000124").size(), aqui == 0 ? 4 : 2);
    EXPECT_TRUE(asiento("0000124").contains("4300000001 | 0000001203 | H 100.00 | Pago Fra Nº 1203 | 01/06/2026"));
}

// In the window, a refused run goes back to the receipts page, listed as
// they are now.
TEST_F(Abono, ElAsistenteVuelveALaListaCuandoOtroPuestoCambiaUnRecibo)
{
    AsistenteAbonoRecibos w;
    w.show();
    auto *grid2 = w.findChild<ui::FlexGrid *>("vsgrid2");
    w.cmdSiguiente()->click();
    w.findChild<QPushButton *>("Command5")->click();
    w.cmdSiguiente()->click();
    ASSERT_EQ(grid2->Rows(), 3);
    for (int f : {1, 2}) {
        grid2->Select(f, 6);
        QTest::keyClick(grid2, Qt::Key_Space);
    }
    w.cmdSiguiente()->click();
    w.findChild<QToolButton *>("Picture4")->click();
    data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPAGADO = 30, "
                                      "ACUCARTERAIMPPENDIENTE = 20 WHERE ACUCARTERANUMRECIBO = '2'");
    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    EXPECT_EQ(guion.Ultima().texto, "No se ha abonado ningún recibo: Otro puesto ha cambiado estos recibos desde que "
                                    "se listaron: recibo 2 de la factura 1207 (tiene ahora 20,00 pendientes). Vuelva "
                                    "a elegirlos en la lista.");
    EXPECT_EQ(w.PasoActual(), 3);
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 2 de 3: Selección de Recibos");
    ASSERT_EQ(grid2->Rows(), 3);
    EXPECT_EQ(grid2->TextMatrix(2, 4), "20,00");
    EXPECT_EQ(ultimoAsiento(), 123);
    EXPECT_EQ(estado("1", 1203), " 0 100");
}

// The bank's code typed short is filled out as every code box fills it,
// however the box is left (Tab, a click elsewhere, Finalizar pressed in it),
// looked up and its name shown; a bank that does not exist is told where it
// was typed, and the box keeps the focus.
TEST_F(Abono, ElBancoTecleadoCortoSeRellenaYMuestraSuNombre)
{
    enum class Deja { Tab, Clic, Finalizar };
    struct Caso {
        const char *tecleado;
        Deja deja;
    } casos[] = {{"49", Deja::Tab}, {"49", Deja::Clic}, {"49", Deja::Finalizar}, {"0049", Deja::Tab}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado + std::to_string(int(c.deja)));
        data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOABONADORECIBO = NULL, "
                                          "ACUCARTERAIMPPAGADO = 0, ACUCARTERAIMPPENDIENTE = 100 WHERE "
                                          "ACUCARTERANUMRECIBO = '1'");
        data::BaseApuntes->Execute("DELETE FROM lineaapunte");
        contador(123);
        guion.Limpia();
        AsistenteAbonoRecibos w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(test::EsperaActiva(&w));
        auto *grid2 = w.findChild<ui::FlexGrid *>("vsgrid2");
        w.cmdSiguiente()->click();
        w.findChild<QPushButton *>("Command5")->click();
        w.cmdSiguiente()->click();
        ASSERT_EQ(grid2->Rows(), 3);
        grid2->setFocus();
        grid2->Select(1, 6);
        QTest::keyClick(grid2, Qt::Key_Space);
        EXPECT_EQ(w.findChild<QLabel *>("Label10")->text(), "100,00");
        w.cmdSiguiente()->click();
        ASSERT_EQ(w.PasoActual(), 4);
        auto *banco = w.findChild<QLineEdit *>("Text1");
        auto *nombre = w.findChild<QLineEdit *>("Text2");
        banco->setFocus();
        QTest::keyClicks(banco, c.tecleado);
        switch (c.deja) {
        case Deja::Tab:
            QTest::keyClick(banco, Qt::Key_Tab);
            break;
        case Deja::Clic:
            QTest::mouseClick(w.findChild<QDateEdit *>("dtfecha"), Qt::LeftButton);
            break;
        case Deja::Finalizar:
            guion.Responde(ui::vbNo);
            QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
            break;
        }
        EXPECT_EQ(banco->text(), "0049");
        EXPECT_EQ(nombre->text(), "Banco Meridional");
        if (c.deja != Deja::Finalizar) {
            EXPECT_NE(QApplication::focusWidget(), banco);
            guion.Responde(ui::vbNo);
            QTest::mouseClick(w.cmdSiguiente(), Qt::LeftButton);
        }
        EXPECT_EQ(guion.Mensajes(), QStringList{"Torvex finalizó el abono de recibos. Desea procesar más recibos"});
        EXPECT_EQ(ultimoAsiento(), 124);
        EXPECT_EQ(estado("1", 1203), "1 100 0");
    }

    // A bank that is not there: said as the box is left, which keeps the focus.
    AsistenteAbonoRecibos w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(test::EsperaActiva(&w));
    w.cmdSiguiente()->click();
    w.findChild<QPushButton *>("Command5")->click();
    w.cmdSiguiente()->click();
    w.cmdSiguiente()->click();
    ASSERT_EQ(w.PasoActual(), 4);
    auto *banco = w.findChild<QLineEdit *>("Text1");
    banco->setFocus();
    QTest::keyClicks(banco, "7");
    guion.Limpia();
    guion.Responde(ui::vbOK);
    QTest::keyClick(banco, Qt::Key_Tab);
    EXPECT_EQ(guion.Mensajes(), QStringList{"El banco «0007» no existe."});
    EXPECT_EQ(QApplication::focusWidget(), banco);
    EXPECT_EQ(w.findChild<QLineEdit *>("Text2")->text(), "");
}

// Receipt 4 of invoice 00/2 in remittance 5 and receipt 1 of invoice 01/1203
// credited in the wizard, then the journal file written by the accounting
// export: every line of the entry, the bank's debit too, is filed under the
// invoice its receipt belongs to, and beside it that invoice's series. The
// receipt's own number (4, which may be another customer's credit note) and
// a document of zeros are no document of the outside books.
TEST_F(Abono, CadaLineaDelAsientoVaConLaFacturaDeSuRecibo)
{
    data::BaseRecibosCartera->Execute("DELETE FROM ACUCARTERATABLA");
    recibo("4", 2, "C2", "Almacenes Ibáñez", 80, dia(3, 1),
           {{"ACUCARTERACANAL", "00"}, {"ACUCARTERARNUMREMESAS", "5"}, {"ACUCARTERABANCO", "0049"}});
    recibo("1", 1203, "C1", "Ferretería Núñez", 100, dia(3, 2), {{"ACUCARTERACANAL", "01"}});
    // The customer lookup answers C2, then C1.
    session::FijaBuscador([pedidos = std::make_shared<int>(0)](int tipo, QWidget *) {
        if (tipo == 7)
            return QStringLiteral("0049");
        return tipo == 20 ? QString::fromLatin1((*pedidos)++ == 0 ? "C2" : "C1") : QString();
    });

    AsistenteAbonoRecibos w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(test::EsperaActiva(&w));
    w.cmdSiguiente()->click();
    w.findChild<QPushButton *>("Command5")->click();
    w.findChild<QPushButton *>("Command5")->click();
    w.cmdSiguiente()->click();
    auto *grid2 = w.findChild<ui::FlexGrid *>("vsgrid2");
    ASSERT_EQ(grid2->Rows(), 3);
    grid2->setFocus();
    for (int f : {1, 2}) {
        grid2->Select(f, 6);
        QTest::keyClick(grid2, Qt::Key_Space);
    }
    EXPECT_EQ(w.findChild<QLabel *>("Label10")->text(), "180,00");
    w.cmdSiguiente()->click();
    w.findChild<QDateEdit *>("dtfecha")->setDate(dia(6, 10));
    w.findChild<QToolButton *>("Picture4")->click();
    guion.Responde(ui::vbNo);
    w.cmdSiguiente()->click();
    ASSERT_EQ(guion.Ultima().texto, "Torvex finalizó el abono de recibos. Desea procesar más recibos");

    const QString carpeta = test::freshDir(QStringLiteral("contabilidad"));
    {
        exchange::exportdamb v;
        v.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
        v.findChild<QLineEdit *>(QStringLiteral("Text51"))->setText(carpeta);
        v.Comando(QStringLiteral("TODO"));
        v.Comando(QStringLiteral("EMPEZAR"));
    }
    QFile f(carpeta + QStringLiteral("/DIARIOCT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()).replace("\r\r\n", "\n").toStdString(),
              "5720000001,1,10/06/26,001203,001203,01,Abono Fras.  1203,,D,100.00,,,\n"
              "4300000001,1,10/06/26,001203,001203,01,Pago Fra Nº 1203,,H,100.00,,,\n"
              "5720000001,1,10/06/26,000002,000002,00,Abono Fras.  2,,D,80.00,,,\n"
              "5208000001,1,10/06/26,000002,000002,00,Pago Fra Nº 2,,H,80.00,,,\n");
}

TEST_F(Abono, ElConceptoDelBancoSeAcortaConSuRegla)
{
    QStringList facturas;
    for (int i = 0; i < 60; ++i)
        facturas << QString::number(100000 + i);
    const QString concepto = ConceptoAbono(facturas);
    EXPECT_LE(concepto.size(), 255);
    // Twenty-nine numbers of 8 characters each and the count of the rest.
    EXPECT_EQ(concepto.size(), 252);
    EXPECT_TRUE(concepto.startsWith("Abono Fras., 100000, 100001, "));
    EXPECT_TRUE(concepto.endsWith(", 100027, 100028 y 31 más")) << concepto.toStdString();
    EXPECT_EQ(ConceptoAbono({"1203", "1207"}), "Abono Fras., 1203, 1207");
    EXPECT_EQ(ConceptoAbono({}), "Abono Fras.");
    EXPECT_EQ(ConceptoAbono({"1", "2", "3"}, 22), "Abono Fras., 1 y 2 más");
}

// Two workstations paying receipts at the same time draw distinct entry
// numbers, and every receipt is credited with its own entry.
TEST_F(Abono, DosPuestosTomanAsientosDistintos)
{
    constexpr int PorPuesto = 6;
    for (int i = 0; i < PorPuesto; ++i) {
        recibo(QByteArray::number(100 + i).constData(), 2000 + i, "C1", "Ferretería Núñez", 10, dia(4, 1));
        recibo(QByteArray::number(200 + i).constData(), 3000 + i, "C2", "Almacenes Ibáñez", 10, dia(4, 1));
    }
    const auto paga = [](int base, int factura, const char *cliente) {
        for (int i = 0; i < PorPuesto; ++i) {
            PeticionAbono p;
            p.recibos = {fila(QByteArray::number(factura + i).constData(), QByteArray::number(base + i).constData(),
                              10, "", cliente)};
            p.banco = "0049";
            p.fecha = dia(6, 1);
            if (!AbonaRecibos(p).abonado)
                return false;
        }
        return true;
    };
    data::CIERRABASES();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        abreDeNuevo();
        ::_exit(paga(200, 3000, "C2") ? 0 : 1);
    }
    abreDeNuevo();
    EXPECT_TRUE(paga(100, 2000, "C1"));
    int estadoHijo = -1;
    ::waitpid(pid, &estadoHijo, 0);
    EXPECT_TRUE(WIFEXITED(estadoHijo) && WEXITSTATUS(estadoHijo) == 0);

    EXPECT_EQ(ultimoAsiento(), 123 + 2 * PorPuesto);
    std::set<QString> cuentas;
    for (int n = 124; n <= 123 + 2 * PorPuesto; ++n) {
        const QStringList lineas = asiento(QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')));
        ASSERT_EQ(lineas.size(), 2) << n;
        cuentas.insert(lineas[1].section(" | ", 0, 0));
    }
    EXPECT_EQ(cuentas, (std::set<QString>{"4300000001", "4300000002"}));
    for (int i = 0; i < PorPuesto; ++i) {
        EXPECT_EQ(estado(QByteArray::number(100 + i).constData(), 2000 + i), "1 10 0");
        EXPECT_EQ(estado(QByteArray::number(200 + i).constData(), 3000 + i), "1 10 0");
    }
}

} // namespace
