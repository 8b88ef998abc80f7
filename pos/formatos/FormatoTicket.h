#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Ticket (.TCK) and invoice (.FCT) layouts: the files the layout editor
// writes and the point-of-sale terminal prints with. Both kinds share one
// binary format, little-endian, texts as a 16-bit byte count followed by
// Windows-1252 bytes.
namespace torvex::pos {

// Every object stands one sheet line high.
constexpr int AltoObjetoTwips = 260;
// The editor holds at most this many objects; a file is never read past it.
constexpr int MaximoObjetos = 200;

struct ObjetoFormato {
    QString Campo;      // catalogue key, or "TEXTO" / "LINEA"
    QString Texto;
    QString Nombre;     // empty: an unused record
    quint8 Tipo = 0;    // 0 free text or line, 1 date or time, 2 data field
    qint16 Izquierda = 0;
    qint16 Arriba = 0;
    quint8 Alineacion = 0; // 0 left, 1 right, 2 centre
    quint8 Seccion = 0;    // 0 header, 1 detail, 2 foot
    qint16 AnchoObjeto = 0;
    QString BaseDatos;  // catalogue group, "A" to "D"

    bool operator==(const ObjetoFormato &) const = default;
};

struct FormatoTicket {
    QString NombreFichero;
    // Element 0 is always empty; 1..NumObjetos are the objects in print order.
    QList<ObjetoFormato> Objetos{ObjetoFormato{}};
    qint16 NumObjetos = 0;
    qint16 MargenIzq = 0;
    qint16 MargenDer = 0;
    qint16 MargenSup = 0;
    qint16 MargenInf = 0;
    qint16 AnchoPagina = 0;
    qint16 AltoPagina = 0;
    qint32 InicioDetalle = 0;
    qint32 InicioPie = 0;

    bool operator==(const FormatoTicket &) const = default;
};

// Print order: by top, then by left; objects that tie keep their order.
void OrdenaParaImprimir(QList<ObjetoFormato> &objetos);

// The values a layout may hold: kinds, alignments and sections 0 to 2; an
// object's top from one object's height above the sheet (-260) down, its
// width, the margins, the page size and the sections' starts from 0; all up
// to 32767. An object's left edge may be any 16-bit value.

// The bytes of a layout. Nothing when a text does not fit its 16-bit count
// or a value is out of range; `error` then says which.
std::optional<QByteArray> CodificaFormato(const FormatoTicket &f, QString *error = nullptr);

// Reads a layout checking every count and length against what is left of the
// bytes and every value against its range: a damaged or foreign file is
// refused with the reason, never half read.
std::optional<FormatoTicket> DecodificaFormato(const QByteArray &bytes, QString *error = nullptr);

// Writes the file whole: a temporary file beside it, renamed over it. On
// failure the old file is as it was and `error` says why.
bool GuardaFichero(const QString &ruta, const FormatoTicket &f, QString *error = nullptr);

// Reads a layout file; a missing file is refused, never created.
std::optional<FormatoTicket> LeeFichero(const QString &ruta, QString *error = nullptr);

} // namespace torvex::pos
