/*
 * Describes the three kinds of point-of-sale device as constant data and supplies the texts and
 * cell storage their tabs work with. TablaDe hands out one table per kind, which ties grid cells
 * to a stored field, a conversion form and a caption. The functions in listas give the choices a
 * cell can offer, while its constant lists pair a stored number or letter with the text on screen
 * by position alone. PestanaDispositivo carries the contents of one tab, addressed by the same row
 * and column numbers as the links.
 */
#include "pos/dispositivos/TablaDispositivo.h"

#include "platform/core/Sesion.h"

namespace torvex::pos {

namespace {

using F = FormaCampo;

QString conDecimal(QString lista)
{
    // Plain replacement of the one separator by the other.
    return lista.replace(sesion().MilesDelSistema, sesion().DecimalDelSistema);
}

} // namespace

// All three tables are built on the first call, whichever kind is asked for, and live until the
// program ends, so callers may keep the reference.
const TablaDispositivo &TablaDe(TipoDispositivo tipo)
{
    // Values sit in columns 1 and 3 of a 13 by 4 grid, 26 links in all, listed down column 1 and
    // then down column 3. A link outside the two sizes given ahead of the list would name a cell
    // that a tab of that size does not have.
    static const TablaDispositivo visor{
        TipoDispositivo::Visor, "VisorTabla", "DispVisIndice", "DispVisCodigo", "DispVisNombre", 13, 4, 35, "el visor",
        {{0, 1, "DispVisPuerto", F::PuertoSerie, "Puerto"},
         {1, 1, "DispVisProtocolo", F::Protocolo, "Protocolo"},
         {2, 1, "DispVisVelocidad", F::Numero, "Velocidad (bps)"},
         {3, 1, "DispVisBitsDatos", F::Numero, "Bits datos"},
         {4, 1, "DispVisBitsParada", F::Numero, "Bits parada"},
         {5, 1, "DispVisParidad", F::Paridad, "Paridad"},
         {6, 1, "DispVisNumLineas", F::Texto, "Nº de Lineas"},
         {7, 1, "DispVisAccesoPuerto", F::Texto, "Acceso puerto"},
         {8, 1, "DispVisInicializacion", F::Texto, "Inicialización"},
         {9, 1, "DispVisFinalizacion", F::Texto, "Finalización"},
         {10, 1, "DispVisInicio", F::Texto, "Pos. Inicio"},
         {11, 1, "DispVisFin", F::Texto, "Pos. Fin"},
         {12, 1, "DispVisFila1", F::Texto, "Pos. Fila1"},
         {0, 3, "DispVisColumna1", F::Texto, "Pos. Columna1"},
         {1, 3, "DispVisCaracLinea", F::Texto, "Carac por línea"},
         {2, 3, "DispVisRetroceso", F::Texto, "Retroceso"},
         {3, 3, "DispVisAvanceCarac", F::Texto, "Avance carácter"},
         {4, 3, "DispVisAvanceLinea", F::Texto, "Avance línea"},
         {5, 3, "DispVisReset", F::Texto, "Reset"},
         {6, 3, "DispVisCursorActivo", F::Texto, "Cursor activo"},
         {7, 3, "DispVisCursorInactivo", F::Texto, "Cursor inactivo"},
         {8, 3, "DispVisEscritNormal", F::Texto, "Escritura normal"},
         {9, 3, "DispVisEscritDesplazadas", F::Texto, "Escritura desplaz"},
         {10, 3, "DispVisPosicFilaColumna", F::Posicion, "Pos. fila/columna"},
         {11, 3, "DispVisCoordenadasColFil", F::Posicion, "Coord col/fil"},
         {12, 3, "DispVisCoordenadasFilCol", F::Posicion, "Coord fil/col"}}};
    // The port has its own form here because the printer's list mixes LPT and COM names; the
    // display and the reader use PuertoSerie.
    static const TablaDispositivo impresora{
        TipoDispositivo::Impresora, "ImpresorasTabla", "DispImpIndice", "DispImpCodigo", "DispImpNombre", 10, 4, 50,
        "la impresora",
        {{0, 1, "DispImpPuerto", F::PuertoImpresora, "Puerto"},
         {1, 1, "DispImpProtocolo", F::Protocolo, "Protocolo"},
         {2, 1, "DispImpVelocidad", F::Numero, "Velocidad (bps)"},
         {3, 1, "DispImpBitsDatos", F::Numero, "Bits datos"},
         {4, 1, "DispImpBitsParada", F::Numero, "Bits parada"},
         {5, 1, "DispImpParidad", F::Paridad, "Paridad"},
         {6, 1, "DispImpAccPuerto", F::Texto, "Acceso puerto"},
         {7, 1, "DispImpInicializacion", F::Texto, "Inicialización"},
         {8, 1, "DispImpFinalizacion", F::Texto, "Finalización"},
         {9, 1, "DispImpZumbador", F::Texto, "Zumbador"},
         {0, 3, "DispImpCortePapel", F::Texto, "Corte papel"},
         {1, 3, "DispImpLetraExpandida", F::Texto, "Letra expandida"},
         {2, 3, "DispImpQuitaExpandida", F::Texto, "Quita expandida"},
         {3, 3, "DispImpActivaColor", F::Texto, "Activa Color"},
         {4, 3, "DispImpQuitaColor", F::Texto, "Quita Color"},
         {5, 3, "DispImpActivaSubr", F::Texto, "Activa Subrayado"},
         {6, 3, "DispImpQuitaSubr", F::Texto, "Quita Subrayado"},
         {7, 3, "DispImpNumeroColumnas", F::Texto, "Nº Columnas"},
         {8, 3, "DispImpBufferInterno", F::SiNo, "Buffer Interno"},
         {9, 3, "DispImpAbreCajon", F::Texto, "Apertura cajón"}}};
    // There is a single value column, so the grid is only 2 wide and 7 links fill its 7 rows. The
    // stop bits use ParadaLector, where the other two kinds use Numero.
    static const TablaDispositivo lector{
        TipoDispositivo::Lector, "LectorTabla", "DispLecIndice", "DispLecCodigo", "DispLecNombre", 7, 2, 50,
        "el lector",
        {{0, 1, "DispLecPuerto", F::PuertoSerie, "Puerto"},
         {1, 1, "DispLecProtocolo", F::Protocolo, "Protocolo"},
         {2, 1, "DispLecVelocidad", F::Numero, "Velocidad (bps)"},
         {3, 1, "DispLecBitsDatos", F::Numero, "Bits datos"},
         {4, 1, "DispLecBitsParada", F::ParadaLector, "Bits parada"},
         {5, 1, "DispLecParidad", F::Paridad, "Paridad"},
         {6, 1, "displectiempoparada", F::Numero, "Tiempo de parada"}}};
    switch (tipo) {
    case TipoDispositivo::Visor:
        return visor;
    case TipoDispositivo::Impresora:
        return impresora;
    // Lector leaves the switch for the return below it, which also gives the function a result on
    // every path. With no default label, compilers can warn when a new enumerator is not handled
    // here.
    case TipoDispositivo::Lector:
        break;
    }
    return lector;
}

namespace listas {

// The position is the stored value: RTS/CTS at position 2 stands for a stored 2, so reordering
// entries would change the meaning of records already stored.
const QStringList Protocolos = {QStringLiteral("(Ninguno)"), QStringLiteral("XON/XOFF"), QStringLiteral("RTS/CTS"),
                                QStringLiteral("RTS y XON/XOFF")};
// Runs parallel to LetrasParidad: Impar at position 2 pairs with the letter O at position 2 of
// NEOMS. Both must keep the same length and order.
const QStringList Paridades = {QStringLiteral("(Ninguno)"), QStringLiteral("Par"), QStringLiteral("Impar"),
                               QStringLiteral("Marca"), QStringLiteral("Espacio")};
const QString LetrasParidad = QStringLiteral("NEOMS");
// The number that opens each text equals its position in the list, so a new model belongs at the
// end.
const QStringList ModelosVisor = {
    QStringLiteral("0 .- VFD-450/550"), QStringLiteral("1 .- EPSON Esc/POS"), QStringLiteral("2 .- UTC Standard"),
    QStringLiteral("3 .- UTC Enhanced"), QStringLiteral("4 .- AEDEX"),      QStringLiteral("5 .- ICD 2002"),
    QStringLiteral("6 .- CD 5220"),     QStringLiteral("7 .- DSP-800"),     QStringLiteral("8 .- ADM 787/788")};

QString Puertos()
{
    QStringList p;
    for (int n = 1; n <= 16; ++n)
        p << QStringLiteral("COM%1").arg(n);
    // The bars go only between names, so the text ends in COM16 with no empty last entry.
    return p.join(u'|');
}

QString PuertosImpresora()
{
    QString p;
    for (int n = 1; n <= 9; ++n)
        p += QStringLiteral("LPT%1|").arg(n);
    // The last LPT name already ends in a bar, so the serial list follows directly, as in
    // LPT9|COM1, making 9 + 16 = 25 entries.
    return p + Puertos();
}

QString Velocidades() { return QStringLiteral("110|300|600|1200|2400|9600|14400|19200|28800|38400|56000|128000|256000"); }
QString BitsDatos() { return QStringLiteral("4|5|6|7|8"); }
QString BitsParada() { return conDecimal(QStringLiteral("1|1.5|2")); }
QString TiemposParada() { return conDecimal(QStringLiteral("|0.5|1|1.5|2|2.5|3")); }
QString LineasVisor() { return QStringLiteral("1|2"); }
QString SiNo() { return QStringLiteral("Si|No"); }

} // namespace listas

// The default size of 13 by 4 is that of the display, the largest of the three tables; cells start
// as empty strings.
PestanaDispositivo::PestanaDispositivo(int filas, int columnas)
{
    for (int f = 0; f < filas; ++f)
        celdas << QStringList(columnas, QString());
}

QString PestanaDispositivo::celda(int fila, int columna) const
{
    // The row is tested before it is used to ask for that row's length. A cell outside the grid
    // reads as empty, so callers cannot tell it from a blank one.
    return fila >= 0 && fila < celdas.size() && columna >= 0 && columna < celdas[fila].size() ? celdas[fila][columna]
                                                                                            : QString();
}

// Text for a cell outside the grid is dropped and the grid never grows: on a 7 by 2 tab, writing
// to row 0, column 3 changes nothing.
void PestanaDispositivo::fijaCelda(int fila, int columna, const QString &texto)
{
    if (fila >= 0 && fila < celdas.size() && columna >= 0 && columna < celdas[fila].size())
        celdas[fila][columna] = texto;
}

} // namespace torvex::pos
