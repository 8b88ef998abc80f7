/*
 * Keeps a report's pages as packed byte blocks and draws them on any painter, for the preview, an
 * image, a PDF or paper. AnadePagina packs a page into the shared PaginasGuardadas, and Pagina
 * unpacks a fresh copy at each call. Copies of a document share that store, so a page added
 * through one shows in the others, while each copy has its own fonts and images, which the
 * drawings refer to by index. PintaPagina does the drawing for both PintaEnDispositivo and
 * ImagenDePagina; GuardaPdf reaches it through EscribePdf, which places the file once the pages
 * are written.
 */
#include "platform/report/DocumentoInforme.h"

#include "platform/archive/DestinoEscritura.h"
#include "platform/core/ProgramFolder.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

namespace torvex::report {

namespace {

// The block holds the number of drawings, then for each a class byte and just the fields that
// class uses. desempaqueta must read the same fields in the same order and widths; a field left
// out here comes back with the default of Trazo.
QByteArray empaqueta(const std::vector<Trazo> &trazos)
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s << quint32(trazos.size());
    for (const Trazo &t : trazos) {
        s << quint8(t.clase);
        switch (t.clase) {
        case Trazo::Clase::Texto:
            s << t.p1 << t.texto << qint32(t.fuente) << t.color;
            break;
        case Trazo::Clase::Linea:
            s << t.p1 << t.p2 << t.grosor << t.color;
            break;
        case Trazo::Clase::Caja:
            s << t.caja << t.grosor << t.color << t.relleno;
            break;
        case Trazo::Clase::Imagen:
            s << t.caja << qint32(t.imagen);
            break;
        }
    }
    return b;
}

// Appends to `trazos` instead of replacing it, so lee can add the later pieces of a page after its
// first drawings.
void desempaqueta(const QByteArray &b, std::vector<Trazo> &trazos)
{
    if (b.isEmpty())
        return;
    QDataStream s(b);
    quint32 n = 0;
    s >> n;
    trazos.reserve(trazos.size() + n);
    // A failed stream ends the loop, whatever count the block announced.
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        Trazo t;
        quint8 clase = 0;
        qint32 entero = 0;
        s >> clase;
        t.clase = Trazo::Clase(clase);
        switch (t.clase) {
        case Trazo::Clase::Texto:
            s >> t.p1 >> t.texto >> entero >> t.color;
            t.fuente = entero;
            break;
        case Trazo::Clase::Linea:
            s >> t.p1 >> t.p2 >> t.grosor >> t.color;
            break;
        case Trazo::Clase::Caja:
            s >> t.caja >> t.grosor >> t.color >> t.relleno;
            break;
        case Trazo::Clase::Imagen:
            s >> t.caja >> entero;
            t.imagen = entero;
            break;
        }
        trazos.push_back(std::move(t));
    }
}

} // namespace

// The packed pages: the first ones in memory, the rest in a temporary file
// that goes with the document.
class PaginasGuardadas
{
public:
    int numero() const { return int(sitios_.size()); }

    void anade(QByteArray b)
    {
        // The limit is on the sum of the pages held in memory. With 1,000,000 bytes held, a page
        // of 60,000 would pass 1,048,576 and goes to the file, yet a later one of 10,000 still
        // fits in memory. A file that cannot be opened or written drops through to memory, so the
        // page is kept all the same.
        if (enMemoria_ + b.size() > EnMemoria && abreFichero()) {
            // Reading moves the file position, so each write first seeks to the end.
            const qint64 desde = fichero_->size();
            if (fichero_->seek(desde) && fichero_->write(b) == b.size()) {
                sitios_.push_back({desde, qint64(b.size())});
                return;
            }
        }
        enMemoria_ += b.size();
        // The first page in memory gets -1, the second -2: a negative start can't be confused with
        // a file offset, which begins at 0. lee undoes it with -1 - desde.
        sitios_.push_back({-1 - qint64(memoria_.size()), 0});
        memoria_.push_back(std::move(b));
    }

    // The packed page itself is never rewritten; its additions wait here, in memory, in the order
    // they came.
    void completa(int i, const QByteArray &b) { extra_[i].append(b); }

    std::vector<Trazo> lee(int i) const
    {
        std::vector<Trazo> t;
        const Sitio &s = sitios_[size_t(i)];
        if (s.desde < 0) {
            desempaqueta(memoria_[size_t(-1 - s.desde)], t);
        } else if (fichero_->seek(s.desde)) {
            desempaqueta(fichero_->read(s.largo), t);
        }
        const auto it = extra_.constFind(i);
        if (it != extra_.constEnd()) {
            QDataStream st(*it);
            // Each piece was written by Completa with its length in front, which is what separates
            // several of them in one byte array.
            while (!st.atEnd() && st.status() == QDataStream::Ok) {
                QByteArray trozo;
                st >> trozo;
                desempaqueta(trozo, t);
            }
        }
        return t;
    }

private:
    static constexpr qint64 EnMemoria = 1 << 20;

    // Creates the file at the first page that needs it, so a short report makes none. One failure
    // to open is remembered in sinFichero_ and not tried again.
    bool abreFichero()
    {
        if (!fichero_) {
            fichero_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/torvex-paginas-XXXXXX"));
            if (!fichero_->open())
                sinFichero_ = true;
        }
        return !sinFichero_;
    }

    struct Sitio {
        qint64 desde; // in the file; below 0, -1 - the index in memory
        qint64 largo;
    };
    std::vector<Sitio> sitios_;
    std::vector<QByteArray> memoria_;
    qint64 enMemoria_ = 0;
    std::unique_ptr<QTemporaryFile> fichero_;
    bool sinFichero_ = false;
    QHash<int, QByteArray> extra_; // per page, packed pieces added later
};

DocumentoInforme::DocumentoInforme() : paginas_(std::make_shared<PaginasGuardadas>()) {}

int DocumentoInforme::NumeroPaginas() const
{
    return paginas_->numero();
}

PaginaInforme DocumentoInforme::Pagina(int pagina) const
{
    PaginaInforme p;
    if (pagina >= 0 && pagina < NumeroPaginas())
        p.trazos = paginas_->lee(pagina);
    return p;
}

void DocumentoInforme::AnadePagina(const PaginaInforme &pagina)
{
    paginas_->anade(empaqueta(pagina.trazos));
}

// The page must already have been added; an index out of range is ignored.
void DocumentoInforme::Completa(int pagina, const std::vector<Trazo> &trazos)
{
    if (pagina < 0 || pagina >= NumeroPaginas() || trazos.empty())
        return;
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    // Streaming the packed block as a QByteArray puts its length first, which lee needs to tell it
    // from the next piece.
    s << empaqueta(trazos);
    paginas_->completa(pagina, b);
}

QStringList DocumentoInforme::Textos(int pagina) const
{
    QStringList out;
    for (const Trazo &t : Pagina(pagina).trazos)
        if (t.clase == Trazo::Clase::Texto)
            out << t.texto;
    return out;
}

// Coordinates are multiplied by `escala` one by one, and the painter itself is not scaled, so the
// fonts need a factor of their own.
void PintaPagina(QPainter &p, const DocumentoInforme &d, int pagina, double escala)
{
    if (pagina < 0 || pagina >= d.NumeroPaginas())
        return;
    // Font sizes are points; the device turns them into its own pixels, so
    // only the zoom beyond the device's resolution scales them.
    const double ppp = p.device() ? p.device()->logicalDpiY() : 72;
    // At 96 dots per inch and no zoom, escala is 96 / 25.4 and the factor is 1; at double zoom it
    // is 2.
    const double factor = escala * 25.4 / ppp;
    // A copy, since the document's own fonts must stay at their printed size.
    std::vector<QFont> fuentes = d.fuentes;
    for (QFont &f : fuentes)
        f.setPointSizeF(f.pointSizeF() * factor);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The font and pen in use are remembered so that a run of texts sets them once. The -1 and the
    // invalid colour make the first text set both.
    int fuente = -1;
    QColor color;
    const PaginaInforme pag = d.Pagina(pagina);
    for (const Trazo &t : pag.trazos) {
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
            // The line has changed the pen, so the remembered colour is forgotten and the next
            // text sets its own again. Without this a text could come out in the line's colour.
            color = QColor();
            p.drawLine(QPointF(t.p1.x() * escala, t.p1.y() * escala), QPointF(t.p2.x() * escala, t.p2.y() * escala));
            break;
        case Trazo::Clase::Caja: {
            const QRectF r(t.caja.x() * escala, t.caja.y() * escala, t.caja.width() * escala, t.caja.height() * escala);
            // The fill goes first, or it would cover the inner half of the outline.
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
    // Pixels per millimetre: a device of 600 dots per inch gives about 23.62.
    const double escala = dispositivo.logicalDpiX() / 25.4;
    for (int i = 0; i < d.NumeroPaginas(); ++i) {
        // The device starts with a page open, so a new one is asked for only from the second on;
        // asking before the first would leave a blank sheet.
        if (i > 0 && !dispositivo.newPage())
            return false;
        PintaPagina(p, d, i, escala);
    }
    return p.end();
}

bool EscribePdf(const QString &ruta, const QStringList &carpetasDatos, const QSizeF &papel, int ppp,
                const QString &titulo, const std::function<bool(QPagedPaintDevice &)> &pinta, QString *error)
{
    const auto falla = [&](const QString &motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    archive::DestinoEscritura f(ruta, carpetasDatos);
    if (!f.Abre())
        return falla(f.Motivo());
    {
        // The writer lives in this inner block so that it is gone before the file's error is
        // looked at and the file is put in place.
        QPdfWriter w(&f.Fichero());
        w.setResolution(ppp);
        // ExactMatch keeps the size given, where Qt could otherwise settle on a standard size
        // close to it.
        w.setPageSize(QPageSize(papel, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        // With no margins the painter's origin is the corner of the paper, from which the drawings
        // are measured.
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setTitle(titulo);
        w.setCreator(QStringLiteral("TorVex"));
        if (!pinta(w))
            return falla(QStringLiteral("No se ha podido escribir el PDF."));
    }
    // A failed write can show only in the file's own state, so it is checked even after `pinta`
    // has returned true, and before Coloca.
    if (f.Fichero().error() != QFileDevice::NoError)
        return falla(f.Fichero().errorString());
    if (!f.Coloca())
        return falla(f.Motivo());
    return true;
}

bool GuardaPdf(const DocumentoInforme &d, const QString &ruta, QString *error)
{
    return EscribePdf(ruta, {CarpetaPrograma()}, d.papel, 600, d.titulo,
                      [&d](QPagedPaintDevice &w) { return PintaEnDispositivo(d, w); }, error);
}

// The size is rounded to whole pixels: 210 x 297 mm at 96 dots per inch gives 794 x 1123.
QImage ImagenDePagina(const DocumentoInforme &d, int pagina, double ppp)
{
    const QSize tam(qRound(d.papel.width() / 25.4 * ppp), qRound(d.papel.height() / 25.4 * ppp));
    QImage img(tam, QImage::Format_ARGB32_Premultiplied);
    // The resolution has to be set before painting, because PintaPagina reads it from the device
    // to size the fonts.
    img.setDotsPerMeterX(qRound(ppp / 0.0254));
    img.setDotsPerMeterY(qRound(ppp / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    PintaPagina(p, d, pagina, ppp / 25.4);
    p.end();
    return img;
}

} // namespace torvex::report
