// Devices between their tabs and their tables: what is stored for every value
// the grids offer, under either decimal separator; the serial line a stored
// device opens with; code proposals and the saves and deletions refused.
#include "BaseDispositivosDePrueba.h"

#include "pos/dispositivos/AlmacenDispositivos.h"
#include "pos/dispositivos/AlmacenGrupos.h"
#include "support/Pseudoterminal.h"

#include <QSerialPort>

#include <tuple>
#include <utility>

using namespace torvex;
using pos::AlmacenDispositivos;
using pos::PestanaDispositivo;
using pos::TipoDispositivo;
using R = AlmacenDispositivos::Resultado;

namespace {

// Adds nothing to the base but the suite name. Each test therefore starts with the comma as
// decimal separator and the device file made and opened, and its teardown fails if the scripted
// prompter has noted an error.
class AlmacenDispositivosTest : public test::BaseDispositivosDePrueba
{
};

// Ties one grid position to the text typed there, the field it lands in and the value expected
// back from the table. The type of the last one matters: the printer's stop bits are expected as
// the number 1.5, the reader's as the text "1.5".
struct Celda {
    int fila, columna;
    const char *tecleado;
    const char *campo;
    QVariant guardado;
};

// Every value cell of the kind, typed as the grid offers it; the stop bits
// and the waiting time as the workstation writes them.
PestanaDispositivo rellena(const QString &codigo, const QString &nombre, const std::vector<Celda> &celdas, int filas,
                           int columnas)
{
    // The tab must be as large as the highest row and column in the list: the display's last cell
    // is row 12, column 3, so it is built as 13 by 4.
    PestanaDispositivo p(filas, columnas);
    p.codigo = codigo;
    p.nombre = nombre;
    for (const Celda &c : celdas)
        p.fijaCelda(c.fila, c.columna, QString::fromUtf8(c.tecleado));
    return p;
}

// Each pass types the same settings under one separator, saves them with Graba, compares the raw
// fields and reads them back with Lee. The expected fields are the same in both passes; only the
// typed and re-read text changes, so a separator that leaked into the tables would fail one of
// them.
TEST_F(AlmacenDispositivosTest, CadaValorSeGuardaComoSeDiceYSeLeeIgualConComaYConPunto)
{
    // Refuses whenever it is asked. A save that consulted it would come back as Rechazado, so a
    // result of Grabado also shows that it was not consulted.
    const auto noGuarda = [] { return false; };
    for (const bool coma : {true, false}) {
        SCOPED_TRACE(coma ? "es_ES" : "C");
        FijaSeparadores(coma ? QStringLiteral(",") : QStringLiteral("."), coma ? QStringLiteral(".") : QStringLiteral(","));
        const char *uno5 = coma ? "1,5" : "1.5";
        const char *medio = coma ? "0,5" : "0.5";
        // The rows of the first pass stay in the tables during the second. A new device under a
        // code already stored is refused, so each pass needs a code of its own.
        const QString codigo = coma ? QStringLiteral("0001") : QStringLiteral("0002");

        // Column 1 and column 3 hold the values; the captions sit in 0 and 2. The choices are
        // translated on the way in: "Marca" becomes "M", "Si" becomes "1", "RTS/CTS" becomes 2.
        // Free text is kept to the letter, so " acc " must come back with both its blanks.
        const std::vector<Celda> impresora = {
            {0, 1, "LPT2", "DispImpPuerto", "LPT2"},
            {1, 1, "RTS/CTS", "DispImpProtocolo", 2.0},
            {2, 1, "9600", "DispImpVelocidad", 9600.0},
            {3, 1, "7", "DispImpBitsDatos", 7.0},
            {4, 1, uno5, "DispImpBitsParada", 1.5},
            {5, 1, "Marca", "DispImpParidad", "M"},
            {6, 1, " acc ", "DispImpAccPuerto", " acc "},
            {7, 1, "@", "DispImpInicializacion", "@"},
            {8, 1, "fin", "DispImpFinalizacion", "fin"},
            {9, 1, "B21", "DispImpZumbador", "B21"},
            {0, 3, "i", "DispImpCortePapel", "i"},
            {1, 3, "!1", "DispImpLetraExpandida", "!1"},
            {2, 3, "!0", "DispImpQuitaExpandida", "!0"},
            {3, 3, "r1", "DispImpActivaColor", "r1"},
            {4, 3, "r0", "DispImpQuitaColor", "r0"},
            {5, 3, "-1", "DispImpActivaSubr", "-1"},
            {6, 3, "-0", "DispImpQuitaSubr", "-0"},
            {7, 3, "42", "DispImpNumeroColumnas", "42"},
            {8, 3, "Si", "DispImpBufferInterno", "1"},
            {9, 3, "p0<>", "DispImpAbreCajon", "p0<>"}};
        // Unlike the printer, which keeps its port name whole, the display stores only the number:
        // "COM12" gives "12", and Lee must put the prefix back. Yes and no cells become "1" and
        // "0".
        const std::vector<Celda> visor = {
            {0, 1, "COM12", "DispVisPuerto", "12"},
            {1, 1, "RTS y XON/XOFF", "DispVisProtocolo", 3.0},
            {2, 1, "19200", "DispVisVelocidad", 19200.0},
            {3, 1, "8", "DispVisBitsDatos", 8.0},
            {4, 1, uno5, "DispVisBitsParada", 1.5},
            {5, 1, "Espacio", "DispVisParidad", "S"},
            {6, 1, "2", "DispVisNumLineas", "2"},
            {7, 1, "acc", "DispVisAccesoPuerto", "acc"},
            {8, 1, "@", "DispVisInicializacion", "@"},
            {9, 1, " fin", "DispVisFinalizacion", " fin"},
            {10, 1, "I", "DispVisInicio", "I"},
            {11, 1, "F", "DispVisFin", "F"},
            {12, 1, "1", "DispVisFila1", "1"},
            {0, 3, "1", "DispVisColumna1", "1"},
            {1, 3, "20", "DispVisCaracLinea", "20"},
            {2, 3, "bs", "DispVisRetroceso", "bs"},
            {3, 3, "ac", "DispVisAvanceCarac", "ac"},
            {4, 3, "al", "DispVisAvanceLinea", "al"},
            {5, 3, "rs", "DispVisReset", "rs"},
            {6, 3, "c1", "DispVisCursorActivo", "c1"},
            {7, 3, "c0", "DispVisCursorInactivo", "c0"},
            {8, 3, "en", "DispVisEscritNormal", "en"},
            {9, 3, "ed", "DispVisEscritDesplazadas", "ed"},
            {10, 3, "Si", "DispVisPosicFilaColumna", "1"},
            {11, 3, "No", "DispVisCoordenadasColFil", "0"},
            {12, 3, "Si", "DispVisCoordenadasFilCol", "1"}};
        // The reader mixes both forms of decimal: its stop bits are text that always carries a
        // point, while the waiting time is a number. Typing "1,5" and "0,5" must give "1.5" and
        // 0.5.
        const std::vector<Celda> lector = {{0, 1, "COM3", "DispLecPuerto", "3"},
                                           {1, 1, "XON/XOFF", "DispLecProtocolo", 1.0},
                                           {2, 1, "2400", "DispLecVelocidad", 2400.0},
                                           {3, 1, "8", "DispLecBitsDatos", 8.0},
                                           {4, 1, uno5, "DispLecBitsParada", "1.5"},
                                           {5, 1, "Par", "DispLecParidad", "E"},
                                           {6, 1, medio, "displectiempoparada", 0.5}};
        // Holds the cell lists and the recordsets by reference, so the table must not outlive the
        // loop pass that declares them. The index name goes with each recordset because Guardado
        // sets it before it seeks the code.
        const struct {
            TipoDispositivo tipo;
            const std::vector<Celda> &celdas;
            int filas, columnas;
            dao::RecordsetRef &rs;
            const char *indice;
        } tipos[] = {{TipoDispositivo::Impresora, impresora, 10, 4, data::RsImpresorasTabla, "DispImpIndice"},
                     {TipoDispositivo::Visor, visor, 13, 4, data::RsVisorTabla, "DispVisIndice"},
                     {TipoDispositivo::Lector, lector, 7, 2, data::RsLectorTabla, "DispLecIndice"}};
        for (const auto &t : tipos) {
            SCOPED_TRACE(pos::TablaDe(t.tipo).tabla);
            // The code gets a blank in front and the name one on each side. Both are looked up and
            // compared without them below, which shows that Graba trims these two, although it
            // leaves the blanks of the sequences alone.
            PestanaDispositivo p = rellena(u' ' + codigo, QStringLiteral(" Mostrador "), t.celdas, t.filas, t.columnas);
            // Set on all three kinds to keep the loop uniform. The checks after it look at the
            // model in the display's row, as the text "6", and at the connection in the reader's,
            // where 1 is stored as "Serie".
            p.modelo = 6;
            p.conexion = 1;
            // A new device is stored without asking the guard.
            const auto g = AlmacenDispositivos::Graba(t.tipo, p, true, noGuarda);
            ASSERT_EQ(g.resultado, R::Grabado) << qPrintable(g.motivo);
            for (const Celda &c : t.celdas)
                EXPECT_EQ(Guardado(t.rs, t.indice, codigo, c.campo), c.guardado) << c.campo;
            EXPECT_EQ(Guardado(t.rs, t.indice, codigo, pos::TablaDe(t.tipo).campoNombre), QVariant("Mostrador"));

            // A fresh tab, so the text compared below can only have been put there by Lee. It has
            // to undo each translation: "M" back to "Marca", "12" to "COM12", and 1.5 to "1,5" or
            // "1.5" according to the separator of this pass.
            PestanaDispositivo leida(t.filas, t.columnas);
            ASSERT_TRUE(AlmacenDispositivos::Lee(t.tipo, codigo, leida));
            EXPECT_EQ(leida.nombre, QStringLiteral("Mostrador"));
            for (const Celda &c : t.celdas)
                EXPECT_EQ(leida.celda(c.fila, c.columna), QString::fromUtf8(c.tecleado)) << c.campo;
        }
        // Nobody types the kind of port: it is derived from the port chosen. LPT2 gives "Paralelo"
        // here, and the next test gets "Serie" from COM3.
        EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", codigo, "dispimpTipoPuerto"), QVariant("Paralelo"));
        EXPECT_EQ(Guardado(data::RsVisorTabla, "DispVisIndice", codigo, "DispVisModelo"), QVariant("6"));
        EXPECT_EQ(Guardado(data::RsLectorTabla, "DispLecIndice", codigo, "displecTipoConexion"), QVariant("Serie"));

        // The line setting the terminal opens is the same on both workstations.
        const auto lec = AlmacenDispositivos::Serie(TipoDispositivo::Lector, codigo);
        ASSERT_TRUE(lec);
        EXPECT_EQ(lec->puerto, QStringLiteral("COM3"));
        // Speed, parity letter, data bits and stop bits, joined by commas. The stop bits need the
        // point even where the user types a comma, since "2400,E,8,1,5" would have five parts
        // instead of four.
        EXPECT_EQ(lec->linea.Texto(), QStringLiteral("2400,E,8,1.5"));
        // The flow control is not part of the text; it travels beside it as the stored number, 1
        // for XON/XOFF.
        EXPECT_EQ(lec->linea.protocolo, 1);
        const auto vis = AlmacenDispositivos::Serie(TipoDispositivo::Visor, codigo);
        ASSERT_TRUE(vis);
        EXPECT_EQ(vis->puerto, QStringLiteral("COM12"));
        EXPECT_EQ(vis->linea.Texto(), QStringLiteral("19200,S,8,1.5"));
    }
}

// The rows are written straight into the tables, past the checks of Graba, because some of their
// values match no entry in the lists. The test then follows what Lee, Serie and a later save make
// of them.
TEST_F(AlmacenDispositivosTest, LasFormasQueNoSonDeLaListaYLasQueVienenDeAntes)
{
    // Stored by an earlier build on a workstation with a comma; a keyboard
    // reader; a stored serial printer port; values outside the lists.
    Anade(data::RsLectorTabla, {{"DispLecCodigo", "0001"}, {"displecTipoConexion", "Serie"}, {"DispLecBitsParada", "1,5"},
                                {"DispLecProtocolo", 7.0}, {"DispLecParidad", "X"}, {"DispLecPuerto", "4"},
                                {"DispLecVelocidad", 9600.0}, {"DispLecBitsDatos", 8.0}});
    Anade(data::RsLectorTabla, {{"DispLecCodigo", "0002"}, {"displecTipoConexion", "Teclado"}});
    Anade(data::RsImpresorasTabla, {{"DispImpCodigo", "0001"}, {"DispImpPuerto", "COM3"}, {"DispImpBufferInterno", "7"}});
    FijaSeparadores(QStringLiteral("."), QStringLiteral(","));

    // Two cells are filled beforehand to tell a cell left alone from one that was emptied.
    // Protocol 7 and parity "X" match no entry, so both must still say "antes" after the read,
    // while the stop bits "1,5" turn into "1.5".
    PestanaDispositivo l(7, 2);
    l.fijaCelda(1, 1, QStringLiteral("antes"));
    l.fijaCelda(5, 1, QStringLiteral("antes"));
    ASSERT_TRUE(AlmacenDispositivos::Lee(TipoDispositivo::Lector, QStringLiteral("0001"), l));
    EXPECT_EQ(l.celda(4, 1), QStringLiteral("1.5"));
    EXPECT_EQ(l.celda(1, 1), QStringLiteral("antes"));
    EXPECT_EQ(l.celda(5, 1), QStringLiteral("antes"));
    EXPECT_EQ(l.conexion, 1);
    const auto serie = AlmacenDispositivos::Serie(TipoDispositivo::Lector, QStringLiteral("0001"));
    EXPECT_FALSE(serie) << "no line setting from an unknown parity";

    // The port cell is filled first for the same reason. "Teclado" comes back as connection 0,
    // "Serie" as 1.
    PestanaDispositivo k(7, 2);
    k.fijaCelda(0, 1, QStringLiteral("COM1"));
    ASSERT_TRUE(AlmacenDispositivos::Lee(TipoDispositivo::Lector, QStringLiteral("0002"), k));
    EXPECT_EQ(k.conexion, 0);
    EXPECT_EQ(k.celda(0, 1), QStringLiteral("COM1")) << "a keyboard reader leaves the serial cells alone";
    EXPECT_FALSE(AlmacenDispositivos::Serie(TipoDispositivo::Lector, QStringLiteral("0002")));

    // A keyboard reader stores code, name and connection only; its serial
    // fields keep what they held.
    k.codigo = QStringLiteral("0001");
    k.conexion = 0;
    // Saves the keyboard tab over the serial reader 0001. This is a change, not a new device, so
    // the guard has to say yes. The tab still shows COM1, yet the port stored must remain "4".
    ASSERT_EQ(AlmacenDispositivos::Graba(TipoDispositivo::Lector, k, false, [] { return true; }).resultado, R::Grabado);
    EXPECT_EQ(Guardado(data::RsLectorTabla, "DispLecIndice", "0001", "displecTipoConexion"), QVariant("Teclado"));
    EXPECT_EQ(Guardado(data::RsLectorTabla, "DispLecIndice", "0001", "DispLecPuerto"), QVariant("4"));

    PestanaDispositivo i(10, 4);
    ASSERT_TRUE(AlmacenDispositivos::Lee(TipoDispositivo::Impresora, QStringLiteral("0001"), i));
    EXPECT_EQ(i.celda(0, 1), QStringLiteral("COM3"));
    EXPECT_EQ(i.celda(8, 3), QStringLiteral("No"));
    i.codigo = QStringLiteral("0001");
    // The stored "7" was shown as "No"; the cell is now emptied before the save. The check at the
    // end expects "0", so an empty yes or no cell is stored as no.
    i.fijaCelda(8, 3, QString());
    // A printer on a serial port is stored with the line it is written with.
    for (const auto &[fila, columna, texto] : {std::tuple{2, 1, "9600"}, {3, 1, "8"}, {4, 1, "1"}, {5, 1, "(Ninguno)"},
                                               {7, 3, "42"}})
        i.fijaCelda(fila, columna, QString::fromLatin1(texto));
    // On COM3 the save needs speed, data bits, stop bits and parity, besides the number of
    // columns. The protocol in row 1 stays empty and does not stop it.
    const auto g = AlmacenDispositivos::Graba(TipoDispositivo::Impresora, i, false, [] { return true; });
    ASSERT_EQ(g.resultado, R::Grabado) << qPrintable(g.motivo);
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "dispimpTipoPuerto"), QVariant("Serie"));
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0001", "DispImpBufferInterno"), QVariant("0"));
}

TEST_F(AlmacenDispositivosTest, ElCodigoPropuestoEsElMayorNumeroMasUno)
{
    // Only codes made of digits count, and they count as numbers: "10" is below "0999", so 1000
    // follows. "ABCD" and "1E3" are passed over; 1E3 is not read as a thousand, which would give
    // 1001 instead of 0042. After 9999 nothing is proposed, even with lower codes free, because
    // gaps are not filled.
    const struct {
        std::vector<const char *> guardados;
        const char *propuesto;
    } casos[] = {{{}, "0001"},
                 {{"ABCD"}, "0001"},
                 {{"0001", "0002", "ABCD"}, "0003"},
                 {{"0999", "10"}, "1000"},
                 {{"0041", "1E3", " 7"}, "0042"},
                 {{"9998"}, "9999"},
                 {{"9999", "0001"}, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.propuesto);
        // Empties the table before each case. Otherwise the codes of earlier cases would still
        // count towards the highest number.
        data::BaseDispositivos->Execute(QStringLiteral("DELETE FROM ImpresorasTabla"));
        for (const char *codigo : c.guardados)
            Anade(data::RsImpresorasTabla, {{"DispImpCodigo", QString::fromLatin1(codigo)}});
        EXPECT_EQ(AlmacenDispositivos::ProponeCodigo("ImpresorasTabla", "DispImpCodigo"), QString::fromLatin1(c.propuesto));
    }
    // The groups: never the code of one stored.
    Anade(data::RsGruposTabla, {{"DispGrpCodigo", "10"}, {"DispGrpNombre", "Sin ceros"}});
    // The stored code 10 has no leading zeros and still counts as ten, so the proposal is 0011,
    // padded to four digits.
    EXPECT_EQ(pos::AlmacenGrupos::ProponeCodigo(), QStringLiteral("0011"));
}

TEST_F(AlmacenDispositivosTest, LoQueNoSeGrabaNiSeBorraDiceSuMotivoYDejaLoGuardado)
{
    Anade(data::RsImpresorasTabla, {{"DispImpCodigo", "0003"}, {"DispImpNombre", "De otro puesto"}, {"DispImpVelocidad", 9600.0}});
    Anade(data::RsVisorTabla, {{"DispVisCodigo", "0007"}, {"DispVisNombre", "Caja 1"}});
    Anade(data::RsGruposTabla, {{"DispGrpCodigo", "0002"}, {"DispGrpImpresora", "0003"}});
    Anade(data::RsGruposTabla, {{"DispGrpCodigo", "0003"}, {"DispGrpImpresora", "0003"}});
    int preguntas = 0;
    // Makes a guard with a fixed answer that also counts how often it is asked. The answer is
    // copied, since the parameter is gone once the outer lambda returns; the counter is taken by
    // reference so that all the guards share it.
    const auto guardia = [&](bool si) {
        return [&preguntas, si] {
            ++preguntas;
            return si;
        };
    };
    // A printer that passes the checks: a parallel port and a number of columns are enough. The
    // cases below copy it and spoil one thing, so each refusal can be traced to that one change.
    PestanaDispositivo p(10, 4);
    p.codigo = QStringLiteral("0003");
    p.nombre = QStringLiteral("Nueva");
    p.fijaCelda(0, 1, QStringLiteral("LPT1"));
    p.fijaCelda(7, 3, QStringLiteral("42"));
    // A copy moved to COM2 with the line settings a serial port needs. The parity comes from the
    // caller, and an empty one gives a printer that lacks just that.
    const auto enSerie = [&](const char *paridad) {
        PestanaDispositivo q = p;
        for (const auto &[fila, texto] : {std::pair{0, "COM2"}, {2, "9600"}, {3, "8"}, {4, "1"}, {5, paridad}})
            q.fijaCelda(fila, 1, QString::fromUtf8(texto));
        return q;
    };
    // The last column is the number of times the guard must be asked. Invalid or incomplete data
    // and blank codes are turned down with 0 questions, so those checks run before the guard; only
    // a change or deletion that could go ahead reaches it.
    const struct {
        const char *caso;
        std::function<AlmacenDispositivos::Grabacion()> accion;
        R resultado;
        const char *motivo;
        int preguntas;
    } casos[] = {
        {"nueva con un código que otro guardó",
         [&] { return AlmacenDispositivos::Graba(TipoDispositivo::Impresora, p, true, guardia(true)); }, R::Fallido,
         "La impresora 0003 no se ha grabado: ya hay uno guardado con ese código y no se graba encima. Pulse Intro en "
         "el código para modificarlo, o Nuevo para tomar otro código.",
         0},
        {"cambio que la guardia no deja",
         [&] { return AlmacenDispositivos::Graba(TipoDispositivo::Impresora, p, false, guardia(false)); }, R::Rechazado,
         "", 1},
        {"velocidad que no es un número",
         [&] {
             // The last two characters are the letter O, not zeros. The reason quotes the text as
             // typed and the caption of its cell, so the user can find it in the grid.
             PestanaDispositivo q = p;
             q.fijaCelda(2, 1, QStringLiteral("96OO"));
             return AlmacenDispositivos::Graba(TipoDispositivo::Impresora, q, false, guardia(true));
         },
         R::Fallido, "La impresora 0003 no se ha grabado: «96OO» no es un número válido para «Velocidad (bps)».", 0},
        {"coma donde el separador decimal es el punto",
         [&] {
             PestanaDispositivo q = p;
             q.fijaCelda(4, 1, QStringLiteral("1,5"));
             // The comma is the thousands separator here, and "1,5" must be refused, not read as
             // 15. The comma is put back as decimal before returning, because the cases after this
             // one share the same session.
             FijaSeparadores(QStringLiteral("."), QStringLiteral(","));
             const auto r = AlmacenDispositivos::Graba(TipoDispositivo::Impresora, q, false, guardia(true));
             FijaSeparadores(QStringLiteral(","), QStringLiteral("."));
             return r;
         },
         R::Fallido, "La impresora 0003 no se ha grabado: «1,5» no es un número válido para «Bits parada».", 0},
        {"secuencia más larga que su campo",
         [&] {
             PestanaDispositivo q = p;
             q.fijaCelda(0, 3, QString(36, u'x'));
             return AlmacenDispositivos::Graba(TipoDispositivo::Impresora, q, false, guardia(true));
         },
         R::Fallido, "La impresora 0003 no se ha grabado: «Corte papel» admite como máximo 35 caracteres.", 0},
        {"en un puerto serie sin su paridad",
         [&] { return AlmacenDispositivos::Graba(TipoDispositivo::Impresora, enSerie(""), false, guardia(true)); },
         R::Fallido,
         "La impresora 0003 no se ha grabado: le falta «Paridad», sin lo que no puede funcionar. Rellénelo en su "
         "casilla de la rejilla y vuelva a grabar.",
         0},
        {"sin el número de columnas",
         [&] {
             PestanaDispositivo q = p;
             // Text that is no number counts as missing in this cell, whereas in the speed cell it
             // is reported as an invalid number.
             q.fijaCelda(7, 3, QStringLiteral("cuarenta"));
             return AlmacenDispositivos::Graba(TipoDispositivo::Impresora, q, false, guardia(true));
         },
         R::Fallido,
         "La impresora 0003 no se ha grabado: le falta «Nº Columnas», sin lo que no puede funcionar. Rellénelo en su "
         "casilla de la rejilla y vuelva a grabar.",
         0},
        {"sin código",
         [&] {
             PestanaDispositivo q = p;
             q.codigo = QStringLiteral("   ");
             return AlmacenDispositivos::Graba(TipoDispositivo::Impresora, q, false, guardia(true));
         },
         R::SinCodigo, "", 0},
        {"borrar lo que la guardia no deja",
         [&] { return AlmacenDispositivos::Borra(TipoDispositivo::Visor, QStringLiteral("0007"), guardia(false)); },
         R::Rechazado, "", 1},
        // Said before the guard is asked: its answer would change nothing.
        {"borrar una impresora que usan dos grupos",
         [&] { return AlmacenDispositivos::Borra(TipoDispositivo::Impresora, QStringLiteral("0003"), guardia(true)); },
         R::Fallido, "No se puede borrar la impresora 0003: los grupos 0002, 0003 lo tienen asignado.", 0},
        {"borrar sin código no pregunta",
         [&] { return AlmacenDispositivos::Borra(TipoDispositivo::Visor, QStringLiteral(" "), guardia(true)); },
         R::SinCodigo, "", 0},
        {"borrar 7 no es borrar 0007",
         [&] { return AlmacenDispositivos::Borra(TipoDispositivo::Visor, QStringLiteral("7"), guardia(true)); },
         R::Grabado, "", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The counter is shared by all the guards, so it starts from zero for each case.
        preguntas = 0;
        const auto r = c.accion();
        EXPECT_EQ(r.resultado, c.resultado);
        EXPECT_EQ(r.motivo.toStdString(), c.motivo);
        EXPECT_EQ(preguntas, c.preguntas);
        // Checked after every case, also after the deletions: whatever was refused must have left
        // the three values as they were inserted. The deletion of code 7 ends as Grabado although
        // no such row exists, and 0007 has to survive it, so Borra does not pad the code.
        EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0003", "DispImpNombre"), QVariant("De otro puesto"));
        EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0003", "DispImpVelocidad"), QVariant(9600.0));
        EXPECT_EQ(Guardado(data::RsVisorTabla, "DispVisIndice", "0007", "DispVisNombre"), QVariant("Caja 1"));
    }
    // Once the groups let it go, it goes.
    data::BaseDispositivos->Execute(QStringLiteral("UPDATE GruposTabla SET DispGrpImpresora = ''"));
    // Both group rows are still there with an empty printer field; what held the deletion back was
    // the field, not the rows.
    EXPECT_EQ(AlmacenDispositivos::Borra(TipoDispositivo::Impresora, QStringLiteral("0003"), guardia(true)).resultado,
              R::Grabado);
    EXPECT_EQ(Guardado(data::RsImpresorasTabla, "DispImpIndice", "0003", "DispImpNombre"), QVariant("<no existe>"));
}

// Takes a reader from typed cells through the table and Serie to an open port, then sends bytes
// both ways. The separator changes between saving and opening, which must not alter the line
// setting.
TEST_F(AlmacenDispositivosTest, ElLectorGuardadoSeAbreEnUnPseudoterminalConSuAjuste)
{
    // Stands in for the port COM4 and has to exist before the reader's port is opened. Being
    // declared first, it is also destroyed after it.
    test::Pseudoterminal par(QStringLiteral("COM4"));
    ASSERT_TRUE(par.Abierto());

    // Typed on a workstation whose decimal separator is the comma; a
    // pseudo-terminal keeps eight bits and no parity.
    PestanaDispositivo p(7, 2);
    p.codigo = QStringLiteral("0005");
    p.conexion = 1;
    const char *celdas[] = {"COM4", "RTS/CTS", "9600", "8", "1,5", "(Ninguno)", "0,5"};
    // The index is both the row and the position in the list: port, protocol, speed, data bits,
    // stop bits, parity and waiting time, in the order of the reader's seven rows.
    for (int f = 0; f < 7; ++f)
        p.fijaCelda(f, 1, QString::fromUtf8(celdas[f]));
    // The guard is left empty, which works because a new device is stored without asking it. A
    // change would need a real one.
    ASSERT_EQ(AlmacenDispositivos::Graba(TipoDispositivo::Lector, p, true, {}).resultado, R::Grabado);

    FijaSeparadores(QStringLiteral("."), QStringLiteral(","));
    const auto d = AlmacenDispositivos::Serie(TipoDispositivo::Lector, QStringLiteral("0005"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->linea.Texto(), QStringLiteral("9600,N,8,1.5"));
    QString error;
    auto puerto = devices::PuertoSerie::Abre(d->puerto, d->linea, &error);
    ASSERT_TRUE(puerto) << qPrintable(error);

    ASSERT_TRUE(par.Escribe("8412345678905\r"));
    QByteArray leido;
    // Serial data may arrive in pieces, so it is gathered until the 13 digits and the carriage
    // return are in. Each wait lasts up to five seconds; if one runs out the loop ends and the
    // comparison fails, instead of the test hanging.
    while (leido.size() < 14 && puerto->waitForReadyRead(5000))
        leido += puerto->readAll();
    EXPECT_EQ(leido, QByteArray("8412345678905\r"));
    // One control byte and eleven characters make the 12. The write only queues them; waiting for
    // the bytes to go out is what pushes them through, as no event loop is running here.
    ASSERT_EQ(puerto->write("\x0c" "Total 12,50", 12), 12);
    ASSERT_TRUE(puerto->waitForBytesWritten(5000));
    EXPECT_EQ(par.Lee(12), QByteArray("\x0c" "Total 12,50"));
}

} // namespace
