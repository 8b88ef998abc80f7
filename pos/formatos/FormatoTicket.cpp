/*
 * Turns a ticket or invoice layout into its binary file form and back, and saves and loads those
 * files. Escritor and Lector mirror each other: numbers go low byte first, and texts are
 * Windows-1252 bytes behind a 16-bit length. The fields carry no tags, so CodificaFormato and
 * DecodificaFormato must walk them in the same order and widths; a change to one needs the same
 * change in the other. Both apply fueraDeRango, the writer before it starts and the reader once
 * all is read.
 */
#include "pos/formatos/FormatoTicket.h"

#include "platform/archive/DestinoEscritura.h"
#include "platform/core/CodigoPagina.h"
#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace torvex::pos {

namespace {

// Files are a few kilobytes; anything far larger is not a layout.
constexpr qint64 TamanoMaximo = 4 * 1024 * 1024;
// The fixed tail: eight 16-bit values (16 bytes) and two 32-bit ones (8 bytes).
constexpr int BytesCola = 24;
// The smallest object record: six empty texts of 2 bytes each, counting the two reserved ones,
// make 12; three single bytes and three 16-bit values add 9.
constexpr int BytesRegistroVacio = 21;
constexpr qint32 Maximo16 = 32767;

class Escritor
{
public:
    void u8(quint8 v) { b_.append(char(v)); }
    // A negative value keeps its two's complement bits: -5 goes out as FB FF.
    void i16(qint16 v) { le(quint32(quint16(v)), 2); }
    void i32(qint32 v) { le(quint32(v), 4); }
    bool texto(const QString &t, const char *campo)
    {
        const QByteArray bytes = ACp1252(t);
        // The limit counts the converted bytes. A refused text adds nothing to the buffer, not
        // even its length, so the bytes are useless after a failure and the caller must drop them.
        if (bytes.size() > 0x7fff) {
            error_ = QStringLiteral("El texto de %1 es demasiado largo.").arg(QLatin1String(campo));
            return false;
        }
        le(quint32(bytes.size()), 2);
        b_.append(bytes);
        return true;
    }
    QByteArray bytes() const { return b_; }
    QString error() const { return error_; }

private:
    // Low byte first: 300, which is 0x012C, is written as 2C 01.
    void le(quint32 v, int n)
    {
        for (int i = 0; i < n; ++i)
            b_.append(char((v >> (8 * i)) & 0xff));
    }
    QByteArray b_;
    QString error_;
};

// Reads values in file order and moves its position on. Each read first checks that enough bytes
// are left and returns false when they are not, so callers can chain reads and stop at the first
// failure.
class Lector
{
public:
    // Only a reference is kept, so the byte array must outlive the reader.
    explicit Lector(const QByteArray &b) : b_(b) {}
    bool u8(quint8 &v)
    {
        if (!quedan(1))
            return false;
        v = quint8(b_[p_++]);
        return true;
    }
    bool u16(quint16 &v)
    {
        quint32 x;
        if (!le(x, 2))
            return false;
        v = quint16(x);
        return true;
    }
    bool i16(qint16 &v)
    {
        quint16 x;
        if (!u16(x))
            return false;
        v = qint16(x);
        return true;
    }
    bool i32(qint32 &v)
    {
        quint32 x;
        if (!le(x, 4))
            return false;
        v = qint32(x);
        return true;
    }
    bool texto(QString &t)
    {
        quint16 n;
        // The length is taken as unsigned, so the reader accepts up to 65535 bytes where the
        // writer stops at 32767. After a failure here the length may already be consumed; reading
        // cannot go on from that point.
        if (!u16(n) || !quedan(n))
            return false;
        t = DeCp1252(b_.mid(p_, n));
        p_ += n;
        return true;
    }
    qsizetype resto() const { return b_.size() - p_; }

private:
    bool quedan(qsizetype n) const { return n >= 0 && b_.size() - p_ >= n; }
    bool le(quint32 &v, int n)
    {
        if (!quedan(n))
            return false;
        v = 0;
        // The cast to quint8 comes first so that a byte of 0x80 or more is not sign-extended over
        // the higher bytes.
        for (int i = 0; i < n; ++i)
            v |= quint32(quint8(b_[p_ + i])) << (8 * i);
        p_ += n;
        return true;
    }
    const QByteArray &b_;
    qsizetype p_ = 0;
};

QString danado(const QString &que) { return QStringLiteral("El formato está dañado: %1.").arg(que); }

// The first value the editor or the print takes that lies outside what
// they can hold, said as "el margen izquierdo (-5) no está entre 0 y
// 32767"; empty when every one is in range.
QString fueraDeRango(const FormatoTicket &f)
{
    // Fields of 8, 16 and 32 bits are widened to one type, so a single loop checks them all and
    // words the message.
    struct Valor {
        QString que;
        qint64 valor, minimo, maximo;
    };
    QList<Valor> valores;
    for (qsizetype i = 0; i < f.Objetos.size(); ++i) {
        const ObjetoFormato &o = f.Objetos[i];
        const QString de = QStringLiteral(" del objeto %1").arg(i);
        // A left edge may lie anywhere: the editor's left handle takes it past
        // the sheet's edge, and the print leaves out what starts before its
        // first column. A top, at most one object's height above the sheet, where
        // the editor puts an object against a bar at the sheet's top.
        valores << Valor{QStringLiteral("el tipo") + de, o.Tipo, 0, 2}
                << Valor{QStringLiteral("la alineación") + de, o.Alineacion, 0, 2}
                << Valor{QStringLiteral("la sección") + de, o.Seccion, 0, 2}
                << Valor{QStringLiteral("la posición de arriba") + de, o.Arriba, -AltoObjetoTwips, Maximo16}
                << Valor{QStringLiteral("el ancho") + de, o.AnchoObjeto, 0, Maximo16};
    }
    // A page of 0 has no page settings: a layout saved while none are stored
    // carries it.
    valores << Valor{QStringLiteral("el margen izquierdo"), f.MargenIzq, 0, Maximo16}
            << Valor{QStringLiteral("el margen derecho"), f.MargenDer, 0, Maximo16}
            << Valor{QStringLiteral("el margen superior"), f.MargenSup, 0, Maximo16}
            << Valor{QStringLiteral("el margen inferior"), f.MargenInf, 0, Maximo16}
            << Valor{QStringLiteral("el ancho de la página"), f.AnchoPagina, 0, Maximo16}
            << Valor{QStringLiteral("el alto de la página"), f.AltoPagina, 0, Maximo16}
            // The section bars lie on the sheet, no further down than an
            // object's top can be written.
            << Valor{QStringLiteral("el comienzo del detalle"), f.InicioDetalle, 0, Maximo16}
            << Valor{QStringLiteral("el comienzo del pie"), f.InicioPie, 0, Maximo16};
    // Both limits are allowed values. Objects were listed before the page, so a bad object is
    // named before a bad margin, and objects are numbered from 0.
    for (const Valor &v : valores)
        if (v.valor < v.minimo || v.valor > v.maximo)
            return QStringLiteral("%1 (%2) no está entre %3 y %4").arg(v.que).arg(v.valor).arg(v.minimo).arg(v.maximo);
    return {};
}

} // namespace

void OrdenaParaImprimir(QList<ObjetoFormato> &objetos)
{
    // Top to bottom, then left to right. Objects given as (top 300, left 50), (300, 10) and (0,
    // 900) come out as (0, 900), (300, 10), (300, 50). Those at the same spot keep their stored
    // order.
    std::stable_sort(objetos.begin(), objetos.end(), [](const ObjetoFormato &a, const ObjetoFormato &b) {
        return a.Arriba != b.Arriba ? a.Arriba < b.Arriba : a.Izquierda < b.Izquierda;
    });
}

std::optional<QByteArray> CodificaFormato(const FormatoTicket &f, QString *error)
{
    // Nothing is written that the reader would refuse.
    if (const QString motivo = fueraDeRango(f); !motivo.isEmpty()) {
        // The reason starts in lower case because the reader puts it after a colon; here it stands
        // alone and gets a capital and a full stop.
        if (error)
            *error = motivo.left(1).toUpper() + motivo.mid(1) + u'.';
        return std::nullopt;
    }
    Escritor w;
    // Once a text fails, bien stays false and no further text is tried, so the error still names
    // the first one. The fixed fields go on being written, and the buffer is dropped at the end.
    bool bien = w.texto(f.NombreFichero, "NombreFichero");
    w.u8(0x80);
    w.u8(0x80);
    w.i16(f.NumObjetos);
    // The array's descriptor: one dimension, its element count, lower bound 0.
    const QList<ObjetoFormato> objetos = f.Objetos.isEmpty() ? QList<ObjetoFormato>{ObjetoFormato{}} : f.Objetos;
    // An empty list has been replaced by one blank record, because the reader refuses a count
    // below 1.
    w.i16(1);
    w.i32(qint32(objetos.size()));
    w.i32(0);
    for (const ObjetoFormato &o : objetos) {
        bien = bien && w.texto(o.Campo, "Campo") && w.texto(o.Texto, "Texto") && w.texto(o.Nombre, "Nombre");
        w.u8(o.Tipo);
        w.i16(o.Izquierda);
        w.i16(o.Arriba);
        w.u8(o.Alineacion);
        w.u8(o.Seccion);
        w.i16(o.AnchoObjeto);
        // The reader takes this zero, and the one after BaseDatos, as the length of an empty text.
        // A reserved text found in a file is therefore not kept when the layout is saved again.
        w.i16(0);
        bien = bien && w.texto(o.BaseDatos, "BaseDatos");
        w.i16(0);
    }
    w.i16(0);
    w.i16(f.MargenIzq);
    w.i16(f.MargenDer);
    w.i16(f.MargenSup);
    w.i16(f.MargenInf);
    w.i16(f.AnchoPagina);
    w.i16(f.AltoPagina);
    w.i16(0);
    w.i32(f.InicioDetalle);
    w.i32(f.InicioPie);
    if (!bien) {
        if (error)
            *error = w.error();
        return std::nullopt;
    }
    return w.bytes();
}

std::optional<FormatoTicket> DecodificaFormato(const QByteArray &bytes, QString *error)
{
    const auto falla = [error](const QString &e) -> std::optional<FormatoTicket> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    if (bytes.size() > TamanoMaximo)
        return falla(QStringLiteral("El fichero es demasiado grande para ser un formato."));
    Lector r(bytes);
    FormatoTicket f;
    quint8 marca1, marca2;
    qint16 dimensiones;
    qint32 elementos, inferior;
    // The short-circuit chain reads in exactly the file's order, so these calls cannot be
    // rearranged.
    if (!r.texto(f.NombreFichero) || !r.u8(marca1) || !r.u8(marca2) || !r.i16(f.NumObjetos) || !r.i16(dimensiones) ||
        !r.i32(elementos) || !r.i32(inferior))
        return falla(danado(QStringLiteral("la cabecera está incompleta")));
    if (dimensiones != 1 || inferior != 0)
        return falla(danado(QStringLiteral("la lista de objetos no es la de un formato")));
    // Each record takes at least 21 bytes, and the tail 24 more.
    if (elementos < 1 || qint64(elementos) * BytesRegistroVacio + BytesCola > r.resto())
        return falla(danado(QStringLiteral("el número de objetos no cabe en el fichero")));
    // The list holds at least one element more than NumObjetos: with 4 elements, 0 to 3 are
    // accepted.
    if (f.NumObjetos < 0 || f.NumObjetos > elementos - 1)
        return falla(danado(QStringLiteral("el número de objetos no concuerda con la lista")));
    if (elementos - 1 > MaximoObjetos)
        return falla(QStringLiteral("El formato tiene más de %1 objetos.").arg(MaximoObjetos));
    // The list must hold the file's records alone, whatever a new FormatoTicket starts with.
    f.Objetos.clear();
    for (qint32 i = 0; i < elementos; ++i) {
        ObjetoFormato o;
        QString reservado1, reservado2;
        if (!r.texto(o.Campo) || !r.texto(o.Texto) || !r.texto(o.Nombre) || !r.u8(o.Tipo) || !r.i16(o.Izquierda) ||
            !r.i16(o.Arriba) || !r.u8(o.Alineacion) || !r.u8(o.Seccion) || !r.i16(o.AnchoObjeto) ||
            !r.texto(reservado1) || !r.texto(o.BaseDatos) || !r.texto(reservado2))
            return falla(danado(QStringLiteral("el objeto %1 está incompleto").arg(i)));
        f.Objetos << o;
    }
    // One variable serves both reserved places, before and after the page values; what it holds is
    // not used.
    qint16 reservado;
    if (!r.i16(reservado) || !r.i16(f.MargenIzq) || !r.i16(f.MargenDer) || !r.i16(f.MargenSup) ||
        !r.i16(f.MargenInf) || !r.i16(f.AnchoPagina) || !r.i16(f.AltoPagina) || !r.i16(reservado) ||
        !r.i32(f.InicioDetalle) || !r.i32(f.InicioPie))
        return falla(danado(QStringLiteral("el final está incompleto")));
    // A layout has to end exactly with its tail, so leftover bytes mean the content was not what
    // the fields claimed.
    if (r.resto() != 0)
        return falla(danado(QStringLiteral("lleva datos tras su final")));
    if (const QString motivo = fueraDeRango(f); !motivo.isEmpty())
        return falla(danado(motivo));
    return f;
}

bool GuardaFichero(const QString &ruta, const FormatoTicket &f, QString *error)
{
    // The whole layout is encoded before the destination is touched, so a refused one leaves an
    // existing file as it was. CodificaFormato has then already set the error.
    const std::optional<QByteArray> bytes = CodificaFormato(f, error);
    if (!bytes)
        return false;
    // The tills read their layouts from the program folder: the one kind of its files written there.
    if (const QString no = archive::EscribeEnDestino(ruta, {CarpetaPrograma()}, *bytes,
                                                     {QStringLiteral("*.fct"), QStringLiteral("*.tck")});
        !no.isEmpty()) {
        if (error)
            *error = QStringLiteral("No se puede guardar el formato %1: %2").arg(QDir::toNativeSeparators(ruta), no);
        return false;
    }
    return true;
}

std::optional<FormatoTicket> LeeFichero(const QString &ruta, QString *error)
{
    QFile fichero(ruta);
    if (!QFileInfo(ruta).isFile() || !fichero.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede abrir el formato %1.").arg(QDir::toNativeSeparators(ruta));
        return std::nullopt;
    }
    // Tested before readAll, so an oversized file is not loaded into memory; DecodificaFormato
    // repeats the test for bytes that come from elsewhere.
    if (fichero.size() > TamanoMaximo) {
        if (error)
            *error = QStringLiteral("El fichero es demasiado grande para ser un formato.");
        return std::nullopt;
    }
    return DecodificaFormato(fichero.readAll(), error);
}

} // namespace torvex::pos
