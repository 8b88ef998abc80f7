/*
 * Runs the till count against seeded test databases and checks what it reads, what it stores and
 * what it prints. Rows go in through the fixture's helpers, CargaDatos turns a session's uncounted
 * rows into lines and sums, and GrabaArqueo takes those figures back, stores a count row and
 * stamps the tickets and movements in them. The stamps and count rows are then read back as text,
 * so one comparison shows both what was touched and what was left alone. A save has to follow its
 * own load: if the session's figures changed in between, it is refused. The printed ticket and its
 * one stored row per till are checked apart from the count itself.
 */
#include "TerminalPrueba.h"

#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/ventas/Albaranes.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/ImpresionArqueo.h"

#include <functional>

namespace torvex::test {
namespace {

using pos::ArqueoCaja;

// Till 0001, session 3 opened with 100; payment methods 0001 cash, 0002
// other, 0003 never marked (as the seeded card is), 0004 a flag that is no
// number, 0005 another number; group 0003 takes money out.
class ArqueoCajaTest : public TerminalPrueba
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the UPDATEs below change existing payment method rows
        // and would do nothing on an empty table.
        TerminalPrueba::SetUp();
        for (const auto &[codigo, flag] : {std::pair{"0002", "0"}, std::pair{"0004", "x"}, std::pair{"0005", "7"}})
            data::BaseFormasPago->Execute(QStringLiteral("UPDATE FORMASPAGO SET FORMOPCPREPAGO = ? WHERE FORMCODIGO = ?"),
                                            {QString::fromLatin1(flag), QString::fromLatin1(codigo)});
        // Group 0004 has a NULL direction, so its movements count neither as money in nor as money
        // out. Tests give it an amount of 1000, which would stand out in any sum it slipped into.
        data::BaseMovimientos->Execute(QStringLiteral("INSERT INTO GRUPOS (CODGRUP, DESCRIPCIONGRUP, TIPOMOVIMIENTO) "
                                                      "VALUES ('0003', 'Pagos', 1), ('0004', 'Raro', NULL)"));
        sesion(3, 100);
        pos::terminal().NumeroAperturaActiva = 3;
    }

    // The opening balance is what a session starts from until its first count. After that
    // SaldoAnterior gives the starting figure from the last count stored.
    static void sesion(double numero, double saldo)
    {
        data::BaseOperaciones->Execute(QStringLiteral("INSERT INTO APERTURACIERRECAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, "
                                                      "APERTURASALDO) VALUES ('0001', ?, ?)"),
                                       {numero, saldo});
    }
    // The defaults give a ticket of till 0001, session 3, not yet counted (arqueo 0). The state
    // decides whether it is counted: 1 is paid, 5 invoiced and 2 pending, and only pending ones
    // stay out.
    static void ticket(double numero, const char *forma, double total, double estado, double arqueo = 0,
                       double apertura = 3, const char *caja = "0001")
    {
        // The bound values follow the column list, not the order of the helper's arguments: till,
        // session, count number and then state.
        data::BaseAlbaranes->Execute(
            QStringLiteral("INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANNumFPAGO, ALBARANTotal, "
                           "ALBARANCodigoCaja, ALBARANNumeroAperturaCierre, ALBARANNumeroArqueo, ALBARANCampoLibreDouble5) "
                           "VALUES (?, 'T1', ?, ?, ?, ?, ?, ?)"),
            {numero, QString::fromLatin1(forma), total, QString::fromLatin1(caja), apertura, arqueo, estado});
    }
    // Each movement starts uncounted in session 3 of till 0001. The tests leave entradaSalida at 0
    // even for money going out, so the direction they expect can only come from the group.
    static void movimiento(double num, const char *concepto, const char *forma, const char *grupo, double importe,
                           int entradaSalida = 0)
    {
        data::BaseMovimientos->Execute(
            QStringLiteral("INSERT INTO MOVIMIENTOS (NUM, CODCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, CONCEPTO, FORMPAGO, "
                           "IMPORTE, CODGRUPO, ENTRADASALIDA) VALUES (?, '0001', 3, 0, ?, ?, ?, ?, ?)"),
            {num, QString::fromUtf8(concepto), QString::fromLatin1(forma), importe, QString::fromLatin1(grupo),
             entradaSalida});
    }
    // Gives one entry per row, tickets first and then movements, each by number: "T1:8" is ticket
    // 1 stamped by count 8, and "M2:0" is movement 2 not counted yet. Rows of other sessions and
    // tills are listed too, so a stamp on the wrong row shows up.
    static QStringList marcas()
    {
        QStringList r;
        dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT ALBARANNumero, ALBARANNumeroArqueo FROM AlbaranesTabla ORDER BY ALBARANNumero"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            r << QStringLiteral("T%1:%2").arg(rs->value(0).toInt()).arg(rs->value(1).toInt());
        rs = data::BaseMovimientos->OpenRecordset(QStringLiteral("SELECT NUM, NUMEROARQUEO FROM MOVIMIENTOS ORDER BY NUM"),
                                                  dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            r << QStringLiteral("M%1:%2").arg(rs->value(0).toInt()).arg(rs->value(1).toInt());
        return r;
    }
    // Gives each count as its nine columns joined by bars, in order of count number. A NULL column
    // becomes an empty field, so a row holding only session 2, count 7 and a real balance of 5
    // reads "2|7||||||5|".
    static QStringList arqueos()
    {
        QStringList r;
        dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
            QStringLiteral("SELECT NUMEROAPERTURACIERRE, NUMEROARQUEO, ARQUEOEMPRESA, NOMBRECAJA, USUARIO, SALDOANTERIOR, "
                           "SALDOACTUALTEORICO, SALDOACTUALREAL, DIFERENCIAARQUEO FROM ARQUEOCAJA ORDER BY NUMEROARQUEO"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList c;
            // The bound has to match the number of columns in the SELECT above.
            for (int i = 0; i < 9; ++i)
                c << rs->value(i).toString();
            r << c.join(u'|');
        }
        return r;
    }
};

TEST_F(ArqueoCajaTest, ClaseDeFormaDePagoYSentidoDelGrupo)
{
    // Only 0001 is cash. A zero flag, a flag that is no number, another number, an unmarked method
    // and a code with no row (0009) all fall to "Otros".
    const struct {
        const char *codigo, *clase;
    } formas[] = {{"0001", "Efectivo"}, {"0002", "Otros"}, {"0009", "Otros"},
                  {"0004", "Otros"},    {"0003", "Otros"}, {"0005", "Otros"}};
    for (const auto &f : formas)
        EXPECT_EQ(ArqueoCaja::FormaPago(QString::fromLatin1(f.codigo)), QString::fromLatin1(f.clase)) << f.codigo;
    // The code is trimmed before the lookup, as " 0003 " shows. A group that does not exist (0099)
    // counts as money in, while one that exists with a NULL direction (0004) gives an empty
    // string.
    const struct {
        const char *codigo, *sentido;
    } grupos[] = {{"0001", "Entrada"}, {"0002", "Salida"}, {" 0003 ", "Salida"}, {"0099", "Entrada"}, {"0004", ""}};
    for (const auto &g : grupos)
        EXPECT_EQ(ArqueoCaja::TipoMovimientoGrupo(QString::fromLatin1(g.codigo)), QString::fromLatin1(g.sentido))
            << g.codigo;
}

TEST_F(ArqueoCajaTest, LaSesionSinContarEnSuColumna)
{
    // Tickets are inserted out of order on purpose: the lines expected below come sorted by ticket
    // number, after the balance and before the movements.
    ticket(4, "0002", 20, 5);    // invoiced, other payment
    ticket(2, "0001", 30, 1);    // paid cash
    ticket(3, "0003", 99, 1);    // never marked: among the others
    ticket(5, "0001", 7, 2);     // pending: never counted
    ticket(6, "0001", 8, 1, 1);  // already counted
    ticket(7, "0001", 9, 1, 0, 2); // another session
    ticket(8, "0001", 11, 1, 0, 3, "0002"); // another till
    movimiento(1, "Pago proveedor", "0001", "0003", 50); // the group says out
    movimiento(2, "Cambio", "0001", "0001", 10);
    movimiento(3, "Datáfono", "0002", "0002", 4);
    movimiento(4, "Sin sentido", "0001", "0004", 1000);

    const auto d = ArqueoCaja::CargaDatos(QStringLiteral("0001"), 3);
    QStringList lineas;
    for (const auto &l : d.lineas)
        lineas << QStringLiteral("%1|%2|%3").arg(l.concepto).arg(l.columna).arg(l.importe);
    EXPECT_EQ(lineas.join(u'\n').toStdString(), "Saldo Inicial|1|100\n"
                                                 "Ticket nº 2|1|30\n"
                                                 "Ticket nº 3|3|99\n"
                                                 "Ticket nº 4|3|20\n"
                                                 "Pago proveedor|2|50\n"
                                                 "Cambio|1|10\n"
                                                 "Datáfono|4|4");
    // Column by column: cash in is 100 + 30 + 10 = 140, cash out 50, other in 99 + 20 = 119 and
    // other out 4. The 1000 without a direction is in none of them.
    EXPECT_EQ(d.sumas, (std::array<double, 4>{140, 50, 119, 4}));
    // What a count of these figures stamps: the rows in them, no other.
    EXPECT_EQ(d.tickets, (std::vector<ArqueoCaja::Ticket>{{2, "T1"}, {3, "T1"}, {4, "T1"}}));
    EXPECT_EQ(d.movimientos, (std::vector<double>{1, 2, 3}));
}

TEST_F(ArqueoCajaTest, UnArqueoSeGuardaYMarcaLoQueCubreYElSiguienteParteDeSuTotal)
{
    // The till's counts run on across its sessions.
    data::BaseOperaciones->Execute(QStringLiteral("INSERT INTO ARQUEOCAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, "
                                                  "SALDOACTUALREAL) VALUES ('0001', 2, 7, 5)"));
    data::BaseOperaciones->Execute(QStringLiteral("INSERT INTO ARQUEOCAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, "
                                                  "SALDOACTUALREAL) VALUES ('0002', 3, 40, 5)"));
    // Till 0002's row is gone before the count is made, so the number expected below follows from
    // till 0001's own count 7.
    data::BaseOperaciones->Execute(QStringLiteral("DELETE FROM ARQUEOCAJA WHERE CODIGOCAJA = '0002'"));
    data::BaseCajas->Execute(QStringLiteral("UPDATE CAJASTABLA SET CAJASDESCRIPCION = 'Caja mostrador' WHERE CAJASCODIGO = '0001'"));
    // The rows expected below carry the till's description but 0001 under USUARIO, so this name
    // must not turn up in them.
    data::BaseRepresentantes->Execute(
        QStringLiteral("UPDATE REPTABLA SET REPDESCRI = 'Marta Ruiz' WHERE REPCODIGO = '0001'"));
    ticket(1, "0001", 30, 1);
    ticket(2, "0001", 7, 2);  // pending: not counted, not stamped
    ticket(3, "0001", 8, 1, 0, 2);
    ticket(5, "0003", 99, 1); // never marked: counted among the others, so stamped
    movimiento(1, "Cambio", "0001", "0001", 10);
    movimiento(2, "Sin sentido", "0001", "0004", 1000);

    // The theoretical total comes before the real one: 127.5 counted against 140 expected is
    // stored as a difference of -12.5.
    auto g = ArqueoCaja::GrabaArqueo(QStringLiteral("0001"), 3, 140, 127.5, ArqueoCaja::CargaDatos("0001", 3));
    ASSERT_TRUE(g.grabado) << g.error.toStdString();
    // The number follows count 7 of session 2, but that count's balance of 5 is not carried over:
    // session 3 still starts from its own 100.
    EXPECT_EQ(g.numero, 8);
    EXPECT_EQ(g.tickets, 2);
    EXPECT_EQ(g.movimientos, 1);
    EXPECT_EQ(marcas().join(u' ').toStdString(), "T1:8 T2:0 T3:0 T5:8 M1:8 M2:0");
    // The next count starts from the money really counted, not from the theoretical 140.
    EXPECT_EQ(ArqueoCaja::SaldoAnterior(QStringLiteral("0001"), 3), 127.5);

    ticket(4, "0001", 5, 1);
    // 127.5 left by the previous count plus the new ticket of 5 makes 132.5, so this count closes
    // with no difference.
    g = ArqueoCaja::GrabaArqueo(QStringLiteral("0001"), 3, 132.5, 132.5, ArqueoCaja::CargaDatos("0001", 3));
    ASSERT_TRUE(g.grabado);
    EXPECT_EQ(g.numero, 9);
    EXPECT_EQ(arqueos().join(u'\n').toStdString(),
              "2|7||||||5|\n"
              "3|8|Ferretería Lozano|Caja mostrador|0001|100|140|127.5|-12.5\n"
              "3|9|Ferretería Lozano|Caja mostrador|0001|127.5|132.5|132.5|0");
}

// A card sale is counted under "Otros" and is not in the drawer: the next
// count of the session starts from the cash counted alone, and stores it
// as its starting balance. A count stored without its cash apart (by an
// earlier version) leaves its counted total.
TEST_F(ArqueoCajaTest, ElSiguienteArqueoParteDelEfectivoContadoSinLasTarjetas)
{
    ticket(1, "0001", 30, 1);
    ticket(2, "0003", 11.9, 1); // the card
    // The last argument is the cash counted alone: 100 + 30 = 130, while the totals of 141.9 also
    // hold the 11.9 of the card.
    auto g = ArqueoCaja::GrabaArqueo(QStringLiteral("0001"), 3, 141.9, 141.9, ArqueoCaja::CargaDatos("0001", 3), 130);
    ASSERT_TRUE(g.grabado) << g.error.toStdString();
    EXPECT_EQ(ArqueoCaja::SaldoAnterior(QStringLiteral("0001"), 3), 130);
    ticket(3, "0001", 5, 1);
    // Both earlier tickets are stamped by now, so only the balance and ticket 3 are left: 130 + 5
    // = 135.
    const ArqueoCaja::Datos segundo = ArqueoCaja::CargaDatos("0001", 3);
    ASSERT_EQ(segundo.lineas.size(), 2u);
    EXPECT_EQ(segundo.lineas[0], (ArqueoCaja::Linea{QStringLiteral("Saldo Inicial"), ArqueoCaja::EfectivoEntrada, 130}));
    EXPECT_EQ(segundo.sumas, (std::array<double, 4>{135, 0, 0, 0}));
    ASSERT_TRUE(ArqueoCaja::GrabaArqueo(QStringLiteral("0001"), 3, 135, 135, segundo, 135).grabado);
    EXPECT_EQ(arqueos().mid(1).join(u'\n').toStdString(), "3|2|Ferretería Lozano|Caja Principal|0001|130|135|135|0");

    // With the cash column empty in both rows, the balance has to come from the latest count's
    // real total, 135, and not from the first one's 141.9.
    data::BaseOperaciones->Execute(QStringLiteral("UPDATE ARQUEOCAJA SET ARQCAMPOLIBREDOUBLE1 = NULL"));
    EXPECT_EQ(ArqueoCaja::SaldoAnterior(QStringLiteral("0001"), 3), 135);
}

TEST_F(ArqueoCajaTest, UnFalloNoGuardaNiArqueoNiMarcas)
{
    ticket(1, "0001", 30, 1);
    movimiento(1, "Cambio", "0001", "0001", 10);
    // Both cases work on the same two rows, which is possible only because a failed save leaves
    // them unstamped.
    for (int caso = 0; caso < 2; ++caso) {
        if (caso == 0) {
            // The hook throws just before the commit, when the work of the save is already done.
            pos::ArqueoCaja::FijaAntesDeConfirmar([] { throw dao::Error(3050); });
            // The hook is static and outlives the test, so it is cleared at the end even if an
            // assertion stops the test early. Otherwise it would make later saves fail.
            alTerminar([] { pos::ArqueoCaja::FijaAntesDeConfirmar({}); });
        } else {
            // Without the hook, the failure can only come from the trigger.
            pos::ArqueoCaja::FijaAntesDeConfirmar({});
            // The count row is refused after the stamps were made.
            data::BaseOperaciones->Execute(QStringLiteral(
                "CREATE TRIGGER rechaza BEFORE INSERT ON ARQUEOCAJA BEGIN SELECT RAISE(ABORT, 'lleno'); END"));
        }
        const auto g = ArqueoCaja::GrabaArqueo(QStringLiteral("0001"), 3, 140, 140, ArqueoCaja::CargaDatos("0001", 3));
        EXPECT_FALSE(g.grabado) << caso;
        EXPECT_FALSE(g.error.isEmpty()) << caso;
        EXPECT_TRUE(arqueos().isEmpty()) << caso;
        // Tickets, movements and counts are reached through three separate database objects, so
        // undoing the save has to cover all of them.
        EXPECT_EQ(marcas().join(u' ').toStdString(), "T1:0 M1:0") << caso;
    }
}

TEST(ImpresionArqueo, TicketDeVeinticuatroColumnas)
{
    const pos::ImpresionArqueo::Cabecera c{QStringLiteral("0001"), QStringLiteral("00001"), QStringLiteral(" Marta Ruiz "),
                                          QDateTime(QDate(2026, 6, 15), QTime(9, 5, 7))};
    // Rows are cash, others and totals; columns are real, theoretical and result. Values arrive
    // already formatted and are right-aligned in 8 places after a 16-character label, which makes
    // 24. A longer one such as "12.345,678" is printed whole and overruns the width, and an empty
    // one prints as blanks.
    const pos::ImpresionArqueo::Cifras cifras{{{"1.234,50", "1.250,00", "-15,50"},
                                               {"12.345,678", "0,00", ""},
                                               {"13.580,18", "1.250,00", "12.330,18"}}};
    // The accented letter is one Latin-1 byte, \xf3. The hex escapes end where they should only
    // because the next letters, r and i, are not hex digits; a letter from a to f there would be
    // read as part of the escape.
    const QByteArray esperado = "\r\n"
                                "========================\r\n"
                                "CIERRE DE CAJA\r\n"
                                "========================\r\n"
                                "\r\n"
                                "Caja: 0001\r\n"
                                "Empresa: 00001\r\n"
                                "Vendedor: Marta Ruiz\r\n"
                                "Fecha: 15/06/2026\r\n"
                                "Hora: 09:05:07\r\n"
                                "\r\n"
                                "------------------------\r\n"
                                "Forma de Pago: EFECTIVO \r\n"
                                "------------------------\r\n"
                                "Arqueo real   : 1.234,50\r\n"
                                "Arqueo te\xf3rico: 1.250,00\r\n"
                                "Resultado     :   -15,50\r\n"
                                "\r\n"
                                "------------------------\r\n"
                                "Forma de Pago: OTROS    \r\n"
                                "------------------------\r\n"
                                "Arqueo real   : 12.345,678\r\n"
                                "Arqueo te\xf3rico:     0,00\r\n"
                                "Resultado     :         \r\n"
                                "\r\n"
                                "------------------------\r\n"
                                "RESULTADOS              \r\n"
                                "------------------------\r\n"
                                "Arqueo real   : 13.580,18\r\n"
                                "Arqueo te\xf3rico: 1.250,00\r\n"
                                "Resultado     : 12.330,18\r\n"
                                // Ten lines past the cutter, the cut, one line: a ticket's ending.
                                "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                                "\x1bi\r\n\r\n";
    // The "i" passed last is the cut code, which is sent right after the ESC byte.
    EXPECT_EQ(pos::ImpresionArqueo::TextoTicket(QStringLiteral("CIERRE DE CAJA"), c, cifras, QStringLiteral("i")).toStdString(),
              esperado.toStdString());
}

TEST_F(ArqueoCajaTest, UnRegistroDeImpresionPorCaja)
{
    const auto filas = [] {
        QStringList r;
        dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
            QStringLiteral("SELECT CAJA, EMPRESA, USUARIO, FECHA, HORA, EFECTIVOARQUEOREAL, TOTALRESULTADO "
                           "FROM ARQUEOIMPRESION ORDER BY CAJA"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList c;
            for (int i = 0; i < 7; ++i)
                c << rs->value(i).toString();
            r << c.join(u'|');
        }
        return r.join(u'\n').toStdString();
    };
    pos::ImpresionArqueo::Cifras cifras;
    // Only the real cash and the final result are filled in; they must come back as the same text,
    // not as numbers.
    cifras[0][0] = QStringLiteral("10,00");
    cifras[2][2] = QStringLiteral("-2,50");
    const QDateTime momento(QDate(2026, 6, 15), QTime(18, 30, 0));
    QString error;
    // Till 0001 is saved twice and must still have a single row. The seller's name is stored
    // trimmed, and the company is filled in without being passed.
    for (const char *caja : {"0001", "0001", "0002"})
        ASSERT_TRUE(pos::ImpresionArqueo::GrabaArqueoImpresion(QString::fromLatin1(caja), QStringLiteral(" Marta "),
                                                               cifras, momento, &error))
            << error.toStdString();
    EXPECT_EQ(filas(), "0001|Ferretería Lozano|Marta|15/06/2026|18:30:00|10,00|-2,50\n"
                       "0002|Ferretería Lozano|Marta|15/06/2026|18:30:00|10,00|-2,50");
}

TEST_F(ArqueoCajaTest, UnArqueoSoloMarcaLoQueContoYSiOtroTerminalCambioLasCifrasNoSeGraba)
{
    const struct {
        const char *caso;
        // Runs between the load and the save. It returns void, so ASSERT_TRUE can be used inside,
        // but a failure there leaves only the lambda and not the test.
        std::function<void()> entretanto; // the till's other terminal, while the count window is open
        bool grabado;
        QStringList marcas;
    } casos[] = {
        {"nothing changed", [] {}, true, {"T2:1", "M2:1"}},
        {"a ticket paid on the other terminal", [] { ticket(9, "0001", 30, 1); }, false, {"T2:0", "T9:0", "M2:0"}},
        {"a movement on the other terminal", [] { movimiento(5, "Cambio", "0001", "0001", 20); }, false,
         {"T2:0", "M2:0", "M5:0"}},
        {"a count on the other terminal",
         [] { ASSERT_TRUE(ArqueoCaja::GrabaArqueo("0001", 3, 40, 40, ArqueoCaja::CargaDatos("0001", 3)).grabado); },
         false,
         {"T2:1", "M2:1"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one set of databases, so the rows of the last case are cleared. Emptying
        // the counts also makes numbering start again at 1, which the expected stamps rely on.
        data::BaseAlbaranes->Execute(QStringLiteral("DELETE FROM AlbaranesTabla"));
        data::BaseMovimientos->Execute(QStringLiteral("DELETE FROM MOVIMIENTOS"));
        data::BaseOperaciones->Execute(QStringLiteral("DELETE FROM ARQUEOCAJA"));
        ticket(2, "0001", 30, 1);
        movimiento(2, "Cambio", "0001", "0001", 10);
        const ArqueoCaja::Datos contados = ArqueoCaja::CargaDatos(QStringLiteral("0001"), 3);
        c.entretanto();
        const ArqueoCaja::Grabacion g = ArqueoCaja::GrabaArqueo(QStringLiteral("0001"), 3, 140, 140, contados);
        EXPECT_EQ(g.grabado, c.grabado);
        EXPECT_EQ(g.cambiado, !c.grabado);
        // In the last case the stamps of 1 belong to the other terminal's count, and the refused
        // save must leave them as they are.
        EXPECT_EQ(marcas(), c.marcas);
        // One count is stored if this save went through or if the other terminal made one. The
        // latter is recognised by the word "count" in the case name, so renaming a case can change
        // what is expected here.
        EXPECT_EQ(arqueos().size(), c.grabado || QString(c.caso).contains("count") ? 1 : 0);
        if (g.cambiado) {
            EXPECT_EQ(g.error, "Las cifras de la caja han cambiado desde que se cargó el arqueo (otro terminal de la "
                               "caja ha cobrado o ha hecho un arqueo).");
            // Loaded again, the count takes what it now shows, once.
            const ArqueoCaja::Datos otra = ArqueoCaja::CargaDatos(QStringLiteral("0001"), 3);
            // The zeros passed as totals do not stop the save, as what must match is the loaded
            // figures. In the last case there is nothing left to stamp, and the count is stored
            // all the same.
            ASSERT_TRUE(ArqueoCaja::GrabaArqueo(QStringLiteral("0001"), 3, 0, 0, otra).grabado);
            EXPECT_TRUE(ArqueoCaja::CargaDatos(QStringLiteral("0001"), 3).lineas.size() == 1) << "only the balance";
        }
    }
}

} // namespace
} // namespace torvex::test
