/*
 * Draws a barcode label with QPainter and tells whether its message can be encoded, leaving the
 * encoding to the zint library. Simboliza is the common way in: it screens the message, has
 * Traduce turn the label's symbology number into the library's, and gets a symbol from Codifica,
 * or null on failure. valido, textoLegible and Pinta encode afresh on each call, so no symbol is
 * kept and the setters have nothing to refresh.
 */
#include "platform/report/ControlCodigoBarras.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <memory>
#include <zint.h>

namespace torvex::report {

namespace {

// Frees the symbol on whichever return path is taken. Its text and vector drawing belong to it, so
// pointers into them are good only while the Simbolo lives.
struct BorraSimbolo {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using Simbolo = std::unique_ptr<zint_symbol, BorraSimbolo>;

bool SoloDigitos(const QString &t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return !t.isEmpty();
}

Simbolo Codifica(int tipo, const QByteArray &datos, bool legible = false)
{
    Simbolo s(ZBarcode_Create());
    if (!s)
        return {};
    s->symbology = tipo;
    // Hidden text keeps the bars' rectangles alone in the drawing.
    s->show_hrt = legible ? 1 : 0;
    // Texts go in as UTF-8 and the library stores them as Latin-1 where the
    // symbology can carry it, so "ñ" is one character and not two.
    s->input_mode = tipo == BARCODE_GS1_128 ? GS1_MODE : UNICODE_MODE;
    // Codes below ZINT_ERROR are warnings, and the symbol they leave is still usable.
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(datos.constData()), datos.size())
        >= ZINT_ERROR)
        return {};
    return s;
}

// The library's symbology and the text handed to it for one of ours, or
// type 0 when the message cannot be taken (lengths the library would read
// as another symbology, characters a numeric code has no room for).
struct Peticion {
    int tipo = 0;
    QByteArray datos;
};

// Where two lengths are accepted, the shorter lacks the check digit and the longer brings it. EAN
// 13 and EAN 8 share BARCODE_EANX, which goes by length, so 12 or 13 digits have to be told from 7
// or 8 here.
Peticion Traduce(int simbologia, const QString &mensaje)
{
    const QByteArray texto = mensaje.toUtf8();
    const qsizetype n = mensaje.size();
    const bool digitos = SoloDigitos(mensaje);
    switch (simbologia) {
    case 0: return {BARCODE_CODE11, texto};
    case 1: return {BARCODE_CODABAR, texto};
    case 2: return {BARCODE_MSI_PLESSEY, texto};
    case 3: return {BARCODE_CODE39, texto};
    case 4: return {BARCODE_EXCODE39, texto};
    case 5: return {BARCODE_CODE93, texto};
    case 6: return {BARCODE_CODE128, texto};
    case 7: return {BARCODE_GS1_128, texto};
    case 8: return digitos && (n == 11 || n == 12) ? Peticion{BARCODE_UPCA, texto} : Peticion{};
    case 9: return {BARCODE_UPCE, texto};
    case 10:
    case 12: return digitos && (n == 12 || n == 13) ? Peticion{BARCODE_EANX, texto} : Peticion{};
    case 11:
    case 13: return digitos && (n == 7 || n == 8) ? Peticion{BARCODE_EANX, texto} : Peticion{};
    case 14: return {BARCODE_HIBC_39, texto};
    case 15:
    case 16: return {BARCODE_HIBC_128, texto};
    case 17:
    case 18: return {BARCODE_C25INTER, texto};
    case 19: return {BARCODE_POSTNET, texto};
    case 20: {
        // A shipping container code carried as application identifier 01;
        // the library checks or completes the check digit through ITF-14.
        if (!digitos || (n != 13 && n != 14))
            return {};
        // Readable text is asked for because the digits are read back from it: 1234567890123 gains
        // the check digit 1 and goes on as [01]12345678901231.
        Simbolo itf = Codifica(BARCODE_ITF14, texto, true);
        if (!itf)
            return {};
        return {BARCODE_GS1_128, "[01]" + QByteArray(reinterpret_cast<const char *>(itf->text)).right(14)};
    }
    case 21: return digitos && (n == 13 || n == 14) ? Peticion{BARCODE_ITF14, texto} : Peticion{};
    default: return {};
    }
}

Simbolo Simboliza(int simbologia, const QString &mensaje, bool legible = false)
{
    if (mensaje.isEmpty())
        return {};
    // A character outside Latin-1, such as "€", does not survive the round trip and the message is
    // refused; "ñ" survives. Number 6, Code 128, skips this test and leaves the decision to the
    // library.
    if (simbologia != 6 && QString::fromLatin1(mensaje.toLatin1()) != mensaje)
        return {};
    const Peticion p = Traduce(simbologia, mensaje);
    if (p.tipo == 0)
        return {};
    return Codifica(p.tipo, p.datos, legible);
}

Qt::Alignment AlineacionQt(int alineacion)
{
    switch (alineacion) {
    case ControlCodigoBarras::Izquierda: return Qt::AlignLeft;
    case ControlCodigoBarras::Derecha: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
    }
}

} // namespace

// 0xFF8000 gives red 0, green 128 and blue 255; bits above the lowest 24 are ignored.
QColor ColorDesdeNumero(quint32 numero)
{
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

void ControlCodigoBarras::Inicia(int)
{
    *this = ControlCodigoBarras();
}

bool ControlCodigoBarras::valido() const
{
    return Simboliza(simbologia_, mensaje_) != nullptr;
}

// For EAN 13, 123456789012 reads 1234567890128. The bare message is the fallback both when
// encoding fails and when the library leaves the text empty.
QString ControlCodigoBarras::textoLegible() const
{
    Simbolo s = Simboliza(simbologia_, mensaje_, true);
    const QString texto = s ? QString::fromUtf8(reinterpret_cast<const char *>(s->text)) : QString();
    return texto.isEmpty() ? mensaje_ : texto;
}

// Texts claim their lines at the top and bottom first and the bars get what is left, so a message
// that cannot be encoded still prints its texts, without bars.
void ControlCodigoBarras::Pinta(QPainter &pintor, const QRectF &rect) const
{
    pintor.save();
    const QColor fondo = ColorDesdeNumero(fondo_);
    const QColor tinta = ColorDesdeNumero(tinta_);
    pintor.fillRect(rect, fondo);

    const qreal grosor = qMax<qreal>(1.0, rect.height() / 100.0);
    QRectF zona = rect;
    if (borde_ >= PunteadoSimple && borde_ <= SolidoDoble) {
        QPen pluma(tinta, grosor, borde_ <= PunteadoDoble ? Qt::DotLine : Qt::SolidLine);
        pluma.setJoinStyle(Qt::MiterJoin);
        pintor.setPen(pluma);
        pintor.setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so half its width is taken off to keep it inside the
        // rectangle. For a height of 200 the pen is 2 wide and the content starts 4 in, or 8 in
        // with a double border.
        const qreal m = grosor / 2;
        pintor.drawRect(rect.adjusted(m, m, -m, -m));
        zona = rect.adjusted(grosor * 2, grosor * 2, -grosor * 2, -grosor * 2);
        if (borde_ == PunteadoDoble || borde_ == SolidoDoble) {
            pintor.drawRect(zona.adjusted(m, m, -m, -m));
            zona.adjust(grosor * 2, grosor * 2, -grosor * 2, -grosor * 2);
        }
    }
    // A margin so that bars and texts never touch the border.
    zona.adjust(zona.width() * 0.03, zona.height() * 0.03, -zona.width() * 0.03, -zona.height() * 0.03);

    QStringList arriba;
    if (!texto1_.isEmpty())
        arriba = texto1_.split(QStringLiteral("\r\n")).mid(0, 2);
    const QString legible = textoLegible();
    // With a zone 80 high a line is 10: two upper lines, a second text and the readable text leave
    // 40 for the bars.
    const qreal linea = zona.height() / 8.0;

    QFont letra(QStringLiteral("Arial"));
    letra.setPixelSize(qMax(1, int(linea * 0.8)));
    pintor.setFont(letra);
    pintor.setPen(tinta);
    const Qt::Alignment alinea = AlineacionQt(alineacion_) | Qt::AlignVCenter;
    qreal y = zona.top();
    for (const QString &t : arriba) {
        pintor.drawText(QRectF(zona.left(), y, zona.width(), linea), alinea, t);
        y += linea;
    }
    qreal abajo = zona.bottom();
    if (!texto2_.isEmpty()) {
        abajo -= linea;
        pintor.drawText(QRectF(zona.left(), abajo, zona.width(), linea), alinea, texto2_);
    }
    abajo -= linea;
    pintor.drawText(QRectF(zona.left(), abajo, zona.width(), linea), Qt::AlignCenter, legible);

    const QRectF barras(zona.left(), y, zona.width(), abajo - y);
    Simbolo s = Simboliza(simbologia_, mensaje_);
    if (s && barras.height() > 0 && ZBarcode_Buffer_Vector(s.get(), 0) < ZINT_ERROR && s->vector
        && s->vector->width > 0 && s->vector->height > 0) {
        // The two scales are independent, so the bars fill the area whatever proportions the
        // library drew them in.
        const qreal ex = barras.width() / s->vector->width;
        const qreal ey = barras.height() / s->vector->height;
        for (const zint_vector_rect *r = s->vector->rectangles; r; r = r->next) {
            if (r->colour != -1)
                continue;
            pintor.fillRect(QRectF(barras.left() + r->x * ex, barras.top() + r->y * ey, r->width * ex,
                                   r->height * ey),
                            tinta);
        }
    }
    pintor.restore();
}

QImage ControlCodigoBarras::Imagen(int ancho, int alto) const
{
    // A new QImage holds undefined pixels, which Pinta's background fill covers. Sizes below 1 are
    // raised to 1, since an empty image cannot be painted on.
    QImage imagen(qMax(1, ancho), qMax(1, alto), QImage::Format_RGB32);
    QPainter pintor(&imagen);
    Pinta(pintor, QRectF(0, 0, imagen.width(), imagen.height()));
    return imagen;
}

} // namespace torvex::report
