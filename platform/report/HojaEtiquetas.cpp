/*
 * Works out where each label falls on a sheet of labels and paints a run of them on a paged
 * device. RechazoHoja is asked first; HojaEtiquetas then holds the current row and column, Lugar
 * turns them into a rectangle in millimetres and Avanza steps on. ImprimeEtiquetas drives that
 * cycle and converts to device dots. PonTextosEtiqueta stands apart and only sets a label's texts.
 */
#include "platform/report/HojaEtiquetas.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace torvex::report {

std::optional<QString> RechazoHoja(const MedidasHoja &medidas, qint64 inicio)
{
    // Without labels across or down there is no sheet, and a start below 1
    // would put the first label off its column.
    if (medidas.numeroHorizontal < 1 || medidas.numeroVertical < 1)
        return QStringLiteral("El formato de etiquetas elegido no indica cuántas etiquetas caben a lo ancho y a lo alto de la hoja");
    if (inicio < 1)
        return QStringLiteral("La etiqueta desde la que se inicia la impresión debe ser 1 o mayor");
    return std::nullopt;
}

HojaEtiquetas::HojaEtiquetas(const MedidasHoja &medidas, double offsetArriba, double offsetIzquierda, qint64 inicio)
    : m_(medidas), oV_(offsetArriba), oH_(offsetIzquierda)
{
    // Where the printer cannot reach as far as the sheet's margin, its offset takes the margin's
    // place and the box loses the same strip on both sides, so it stays centred on the label. With
    // a margin of 3, an offset of 5 and a height of 30, the box is 30 - 2 * 2 = 26 high.
    mV_ = m_.margenVertical < oV_ ? oV_ : m_.margenVertical;
    mH_ = m_.margenHorizontal < oH_ ? oH_ : m_.margenHorizontal;
    cajaAlto_ = m_.margenVertical < oV_ ? m_.alto - 2 * (oV_ - m_.margenVertical) : m_.alto;
    cajaAncho_ = m_.margenHorizontal < oH_ ? m_.ancho - 2 * (oH_ - m_.margenHorizontal) : m_.ancho;
    dibujoAlto_ = cajaAlto_;
    dibujoAncho_ = cajaAncho_;
    // A size of zero skips the division and leaves the picture as large as the box.
    if (m_.alto > 0 && m_.ancho > 0) {
        if (m_.alto > m_.ancho)
            dibujoAncho_ = dibujoAlto_ / (m_.alto / m_.ancho);
        else
            dibujoAlto_ = dibujoAncho_ / (m_.ancho / m_.alto);
    }
    const qint64 porHoja = qint64(qMax(1, m_.numeroHorizontal)) * qMax(1, m_.numeroVertical);
    // Turns the start, counted from 1, into a place on the sheet. With 3 across and 8 down, start
    // 26 gives 25 % 24 = 1, so row 1 and column 2.
    const qint64 sitio = (qMax<qint64>(1, inicio) - 1) % porHoja;
    fila_ = int(sitio / qMax(1, m_.numeroHorizontal)) + 1;
    columna_ = int(sitio % qMax(1, m_.numeroHorizontal)) + 1;
}

QRectF HojaEtiquetas::Lugar() const
{
    // The offset is taken off because the device's origin is the corner of the printable area,
    // while the margins are measured from the paper's edge.
    const double y = -oV_ + mV_ + (fila_ - 1) * (m_.alto + m_.separacionVertical) + (cajaAlto_ - dibujoAlto_) / 2;
    const double x =
        -oH_ + mH_ + (columna_ - 1) * (m_.ancho + m_.separacionHorizontal) + (cajaAncho_ - dibujoAncho_) / 2;
    return QRectF(x, y, dibujoAncho_, dibujoAlto_);
}

bool HojaEtiquetas::Avanza()
{
    if (++columna_ <= m_.numeroHorizontal)
        return false;
    columna_ = 1;
    if (++fila_ <= m_.numeroVertical)
        return false;
    fila_ = 1;
    return true;
}

qint64 ImprimeEtiquetas(QPagedPaintDevice &dispositivo, const MedidasHoja &medidas, qint64 inicio,
                        const QList<EtiquetaImpresa> &etiquetas)
{
    if (RechazoHoja(medidas, inicio))
        return 0;
    const QPageLayout pagina = dispositivo.pageLayout();
    const QRectF papel = pagina.fullRect(QPageLayout::Millimeter);
    const QRectF imprimible = pagina.paintRect(QPageLayout::Millimeter);
    HojaEtiquetas hoja(medidas, imprimible.top() - papel.top(), imprimible.left() - papel.left(), inicio);

    // The painter opens the first page only when there is a label for it.
    QPainter pintor;
    const double puntosPorMm = dispositivo.logicalDpiX() / 25.4;
    qint64 pintadas = 0;
    bool paginaPendiente = false;
    for (const EtiquetaImpresa &e : etiquetas) {
        if (e.copias <= 0 || !e.etiqueta.valido())
            continue;
        for (qint64 i = 0; i < e.copias; ++i) {
            if (!pintor.isActive() && !pintor.begin(&dispositivo))
                return pintadas;
            // Avanza reported a full sheet after the previous label; the page is added only now
            // that another label needs it.
            if (paginaPendiente) {
                dispositivo.newPage();
                paginaPendiente = false;
            }
            const QRectF mm = hoja.Lugar();
            e.etiqueta.Pinta(pintor, QRectF(mm.x() * puntosPorMm, mm.y() * puntosPorMm, mm.width() * puntosPorMm,
                                            mm.height() * puntosPorMm));
            ++pintadas;
            paginaPendiente = hoja.Avanza();
        }
    }
    if (pintor.isActive())
        pintor.end();
    return pintadas;
}

void PonTextosEtiqueta(ControlCodigoBarras &etiqueta, const MarcasEtiqueta &marcas)
{
    // A blank code gives way to the description instead of leaving an empty first line.
    QString primero = marcas.conCodigo ? marcas.codigo : QString();
    if (marcas.conDescripcion)
        primero = primero.trimmed().isEmpty() ? marcas.descripcion : primero + QStringLiteral("\r\n") + marcas.descripcion;
    etiqueta.setTexto1(primero);
    etiqueta.setTexto2(marcas.conPrecio ? QStringLiteral("Precio: ") + marcas.precio + QStringLiteral(" €") : QString());
}

} // namespace torvex::report
