#include "platform/report/DocumentoInforme.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace torvex::report {

QStringList DocumentoInforme::Textos(int pagina) const
{
    QStringList out;
    if (pagina < 0 || pagina >= NumeroPaginas())
        return out;
    for (const Trazo &t : paginas[size_t(pagina)].trazos)
        if (t.clase == Trazo::Clase::Texto)
            out << t.texto;
    return out;
}

void PintaPagina(QPainter &p, const DocumentoInforme &d, int pagina, double escala)
{
    if (pagina < 0 || pagina >= d.NumeroPaginas())
        return;
    // Font sizes are points; the device turns them into its own pixels, so
    // only the zoom beyond the device's resolution scales them.
    const double ppp = p.device() ? p.device()->logicalDpiY() : 72;
    const double factor = escala * 25.4 / ppp;
    std::vector<QFont> fuentes = d.fuentes;
    for (QFont &f : fuentes)
        f.setPointSizeF(f.pointSizeF() * factor);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int fuente = -1;
    QColor color;
    for (const Trazo &t : d.paginas[size_t(pagina)].trazos) {
        switch (t.clase) {
        case Trazo::Clase::Texto:
            if (t.fuente != fuente && t.fuente >= 0 && t.fuente < int(fuentes.size())) {
                fuente = t.fuente;
                p.setFont(fuentes[size_t(fuente)]);
            }
            if (t.color != color) {
                color = t.color;
                p.setPen(color);
            }
            p.drawText(QPointF(t.p1.x() * escala, t.p1.y() * escala), t.texto);
            break;
        case Trazo::Clase::Linea:
            p.setPen(QPen(t.color, std::max(t.grosor * escala, 0.5)));
            color = QColor();
            p.drawLine(QPointF(t.p1.x() * escala, t.p1.y() * escala), QPointF(t.p2.x() * escala, t.p2.y() * escala));
            break;
        case Trazo::Clase::Caja: {
            const QRectF r(t.caja.x() * escala, t.caja.y() * escala, t.caja.width() * escala, t.caja.height() * escala);
            if (t.relleno.isValid())
                p.fillRect(r, t.relleno);
            if (t.grosor > 0) {
                p.setPen(QPen(t.color, std::max(t.grosor * escala, 0.5)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            color = QColor();
            break;
        }
        case Trazo::Clase::Imagen:
            if (t.imagen >= 0 && t.imagen < int(d.imagenes.size()))
                p.drawImage(QRectF(t.caja.x() * escala, t.caja.y() * escala, t.caja.width() * escala,
                                   t.caja.height() * escala),
                            d.imagenes[size_t(t.imagen)]);
            break;
        }
    }
    p.restore();
}

bool PintaEnDispositivo(const DocumentoInforme &d, QPagedPaintDevice &dispositivo)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    const double escala = dispositivo.logicalDpiX() / 25.4;
    for (int i = 0; i < d.NumeroPaginas(); ++i) {
        if (i > 0 && !dispositivo.newPage())
            return false;
        PintaPagina(p, d, i, escala);
    }
    return p.end();
}

bool GuardaPdf(const DocumentoInforme &d, const QString &ruta, QString *error)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    {
        QPdfWriter w(&f);
        w.setResolution(600);
        w.setPageSize(QPageSize(d.papel, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setTitle(d.titulo);
        w.setCreator(QStringLiteral("TorVex"));
        if (!PintaEnDispositivo(d, w)) {
            f.cancelWriting();
            if (error)
                *error = QStringLiteral("No se ha podido escribir el PDF.");
            return false;
        }
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QImage ImagenDePagina(const DocumentoInforme &d, int pagina, double ppp)
{
    const QSize tam(qRound(d.papel.width() / 25.4 * ppp), qRound(d.papel.height() / 25.4 * ppp));
    QImage img(tam, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(qRound(ppp / 0.0254));
    img.setDotsPerMeterY(qRound(ppp / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    PintaPagina(p, d, pagina, ppp / 25.4);
    p.end();
    return img;
}

} // namespace torvex::report
