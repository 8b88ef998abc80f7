#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace torvex::report {

// What is drawn on a page, in millimetres from the page's top left corner.
struct Trazo {
    enum class Clase { Texto, Linea, Caja, Imagen };
    Clase clase = Clase::Texto;
    QPointF p1;       // text baseline start; line start
    QPointF p2;       // line end
    QRectF caja;      // box, picture
    QString texto;
    int fuente = 0;   // into DocumentoInforme::fuentes
    QColor color = Qt::black;
    QColor relleno;   // invalid: no fill
    double grosor = 0; // pen width; 0 draws no outline
    int imagen = -1;  // into DocumentoInforme::imagenes
};

struct PaginaInforme {
    std::vector<Trazo> trazos;
};

class PaginasGuardadas;

// A laid-out report: the same pages go to the preview window, the printer and
// PDF, so the three always agree. Each page is kept packed as it is laid out
// (past a small amount, in a temporary file), and unpacked only while it is
// drawn: a listing's memory stays flat with its rows. Copies share the pages.
struct DocumentoInforme {
    DocumentoInforme();

    QString titulo;
    QSizeF papel{210, 297}; // millimetres, portrait or landscape as laid out
    std::vector<QFont> fuentes; // point sizes as printed
    std::vector<QImage> imagenes;

    int NumeroPaginas() const;
    PaginaInforme Pagina(int pagina) const; // empty when out of range
    void AnadePagina(const PaginaInforme &pagina);
    // Adds drawings to a page already kept (its page numbers, once the count
    // is known).
    void Completa(int pagina, const std::vector<Trazo> &trazos);
    // The texts of a page in drawing order, one per text piece.
    QStringList Textos(int pagina) const;

private:
    std::shared_ptr<PaginasGuardadas> paginas_;
};

// Draws one page on a painter whose device is at least the page's size;
// escala is the device pixels per millimetre (the device's own resolution
// for paper and PDF; the screen's times the zoom for the preview).
void PintaPagina(QPainter &p, const DocumentoInforme &d, int pagina, double escala);

// Writes the whole document as a PDF file where the user named it, through
// the check every such file passes (archive::DestinoEscritura): written to
// a new name and moved into place, never over a database, a link, a device
// or a pipe, nor into a company's folder of the program folder. False, with
// the reason, when it was not written.
bool GuardaPdf(const DocumentoInforme &d, const QString &ruta, QString *error = nullptr);

// Any PDF the same way: `pinta` draws the pages on a writer of that paper
// (millimetres) and resolution (dots per inch); a false from it leaves
// nothing written. `carpetasDatos` are the folders whose companies' folders
// it may not go into (none for a file the suite itself keeps in one).
bool EscribePdf(const QString &ruta, const QStringList &carpetasDatos, const QSizeF &papel, int ppp,
                const QString &titulo, const std::function<bool(QPagedPaintDevice &)> &pinta, QString *error = nullptr);

// Draws every page on a paged device (a printer or a PDF writer), a new page
// between each two.
bool PintaEnDispositivo(const DocumentoInforme &d, QPagedPaintDevice &dispositivo);

// One page as a picture, at the resolution given (dots per inch), white
// background.
QImage ImagenDePagina(const DocumentoInforme &d, int pagina, double ppp = 96);

} // namespace torvex::report
