#pragma once

#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;

namespace torvex::report {

struct DocumentoInforme;

// The printers of the workstation, behind one interface so that tests print
// to files. The system's printer list keeps its order: the report dialog
// numbers its printer nodes by it.
class Impresoras
{
public:
    virtual ~Impresoras();
    virtual QStringList Nombres() const = 0;
    // The system's default printer, "" when there is none.
    virtual QString Predeterminada() const = 0;
    // Sends the pages to a printer; false, with the reason, when it could not.
    virtual bool Imprime(const DocumentoInforme &d, const QString &impresora, int copias, QString *error) = 0;
    // Paints straight on a printer's pages with its own paper and margins,
    // as label sheets are printed; a run that paints nothing sends no page.
    // False, with the reason, when the printer is not installed.
    using Pintor = std::function<void(QPagedPaintDevice &)>;
    virtual bool ImprimeDirecto(const QString &impresora, const QString &titulo, const Pintor &pinta,
                                QString *error) = 0;
};

// The current printers: the system's unless another set was installed.
Impresoras &impresoras();
// Installs a set (not owned); nullptr puts the system's back.
void FijaImpresoras(Impresoras *i);

// The program's current printer (a device name), on which the report dialog
// prints: the system's default until a window chooses another. "" when the
// workstation has no printer.
QString ImpresoraActual();
void FijaImpresoraActual(const QString &nombre);

// The system's printers through Qt.
class ImpresorasQt : public Impresoras
{
public:
    QStringList Nombres() const override;
    QString Predeterminada() const override;
    bool Imprime(const DocumentoInforme &d, const QString &impresora, int copias, QString *error) override;
    bool ImprimeDirecto(const QString &impresora, const QString &titulo, const Pintor &pinta, QString *error) override;
};

// Test double: printers by the names given; each print is written as a PDF
// file into a folder and recorded.
class ImpresorasPrueba : public Impresoras
{
public:
    struct Impresion {
        QString impresora;
        int copias = 0;
        QString titulo;
        QString fichero; // the PDF written
        int paginas = 0;
    };

    ImpresorasPrueba(QStringList nombres, QString carpeta, bool instalar = true);
    ~ImpresorasPrueba() override;

    QStringList Nombres() const override { return nombres_; }
    QString Predeterminada() const override { return nombres_.value(0); }
    bool Imprime(const DocumentoInforme &d, const QString &impresora, int copias, QString *error) override;
    // Pages of A4 with the margins given (the part the printer cannot reach).
    bool ImprimeDirecto(const QString &impresora, const QString &titulo, const Pintor &pinta, QString *error) override;
    void FijaMargenes(const QMarginsF &milimetros) { margenes_ = milimetros; }

    const std::vector<Impresion> &Impresiones() const { return impresiones_; }

private:
    bool conoce(const QString &impresora, QString *error) const;

    QMarginsF margenes_;
    QStringList nombres_;
    QString carpeta_;
    bool instalada_;
    std::vector<Impresion> impresiones_;
};

} // namespace torvex::report
