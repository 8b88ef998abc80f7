/*
 * Sends reports and label sheets to the workstation's printers, or to PDF files under test.
 * Callers go through impresoras(), which answers with the installed set or, failing that, the one
 * built on Qt. The installed set and the chosen printer live in function-level statics, and
 * installing a set clears the choice. Both sets refuse an unknown printer name through NoInstalada
 * before they paint.
 */
#include "platform/report/Impresoras.h"

#include "platform/report/DocumentoInforme.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace torvex::report {

namespace {

// Returns false in every case, so that a caller can return its result directly; error may be null.
bool NoInstalada(const QString &impresora, QString *error)
{
    if (error)
        *error = QStringLiteral("La impresora \"%1\" no está instalada en este equipo.").arg(impresora);
    return false;
}

Impresoras *&instalada()
{
    static Impresoras *i = nullptr;
    return i;
}

// elegida tells a printer chosen with an empty name from no choice at all.
struct Actual {
    bool elegida = false;
    QString nombre;
};

Actual &actual()
{
    static Actual a;
    return a;
}

} // namespace

Impresoras::~Impresoras() = default;

Impresoras &impresoras()
{
    static ImpresorasQt sistema;
    return instalada() ? *instalada() : sistema;
}

void FijaImpresoras(Impresoras *i)
{
    instalada() = i;
    // A name chosen from the previous set may not exist in the new one.
    actual() = Actual{};
}

QString ImpresoraActual()
{
    // Asked for on every call, so a change of the system's default shows until a window has
    // chosen.
    if (!actual().elegida)
        return impresoras().Predeterminada();
    return actual().nombre;
}

void FijaImpresoraActual(const QString &nombre)
{
    actual().elegida = true;
    actual().nombre = nombre;
}

QStringList ImpresorasQt::Nombres() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString ImpresorasQt::Predeterminada() const
{
    return QPrinterInfo::defaultPrinterName();
}

bool ImpresorasQt::Imprime(const DocumentoInforme &d, const QString &impresora, int copias, QString *error)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(impresora);
    if (info.isNull())
        return NoInstalada(impresora, error);
    QPrinter p(info, QPrinter::HighResolution);
    // Puts the painter's origin at the corner of the paper instead of the printable area; like the
    // other settings, it comes before painting starts.
    p.setFullPage(true);
    p.setPageSize(QPageSize(d.papel, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    p.setPageOrientation(d.papel.width() > d.papel.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    p.setCopyCount(std::max(copias, 1));
    p.setDocName(d.titulo);
    if (!PintaEnDispositivo(d, p)) {
        if (error)
            *error = QStringLiteral("No se ha podido imprimir en \"%1\".").arg(impresora);
        return false;
    }
    return true;
}

bool ImpresorasQt::ImprimeDirecto(const QString &impresora, const QString &titulo, const Pintor &pinta,
                                  QString *error)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(impresora);
    if (info.isNull())
        return NoInstalada(impresora, error);
    QPrinter p(info, QPrinter::HighResolution);
    p.setDocName(titulo);
    // pinta returns nothing, so true says that the printer exists and the function ran, not that
    // pages came out.
    pinta(p);
    return true;
}

ImpresorasPrueba::ImpresorasPrueba(QStringList nombres, QString carpeta, bool instalar)
    : nombres_(std::move(nombres)), carpeta_(std::move(carpeta)), instalada_(instalar)
{
    QDir().mkpath(carpeta_);
    if (instalar)
        FijaImpresoras(this);
}

ImpresorasPrueba::~ImpresorasPrueba()
{
    // A set installed after this one stays in place.
    if (instalada_ && instalada() == this)
        FijaImpresoras(nullptr);
}

bool ImpresorasPrueba::conoce(const QString &impresora, QString *error) const
{
    return nombres_.contains(impresora) || NoInstalada(impresora, error);
}

bool ImpresorasPrueba::Imprime(const DocumentoInforme &d, const QString &impresora, int copias, QString *error)
{
    if (!conoce(impresora, error))
        return false;
    Impresion i;
    i.impresora = impresora;
    i.copias = copias;
    i.titulo = d.titulo;
    i.paginas = d.NumeroPaginas();
    // The number follows the prints recorded so far; a print that fails is not recorded and its
    // number is used again.
    i.fichero = QDir(carpeta_).filePath(QStringLiteral("impresion-%1.pdf").arg(impresiones_.size() + 1));
    if (!GuardaPdf(d, i.fichero, error))
        return false;
    impresiones_.push_back(i);
    return true;
}

bool ImpresorasPrueba::ImprimeDirecto(const QString &impresora, const QString &titulo, const Pintor &pinta,
                                      QString *error)
{
    if (!conoce(impresora, error))
        return false;
    Impresion i;
    i.impresora = impresora;
    i.copias = 1;
    i.titulo = titulo;
    i.fichero = QDir(carpeta_).filePath(QStringLiteral("impresion-%1.pdf").arg(impresiones_.size() + 1));
    {
        // The writer's block ends before the print is recorded, so the PDF has been closed by
        // then.
        QPdfWriter pdf(i.fichero);
        pdf.setTitle(titulo);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margenes_,
                                      QPageLayout::Millimeter));
        pinta(pdf);
    }
    impresiones_.push_back(i);
    return true;
}

} // namespace torvex::report
