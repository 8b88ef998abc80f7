#pragma once

#include "platform/report/TrabajoInforme.h"
#include "reports/dialogo/CorreoSaliente.h"

#include <QString>

#include <memory>

namespace torvex::paperwick {

enum SORTFIELDORDEN { DESCENDENTE = 0, ASCENDENDETE = 1 };
enum class papelorintacion { defeault = 0, vertical = 1, orizontal = 2 };
enum class papersize { defeault = 0, carta = 1, a3 = 8, a4 = 9 };

// Error numbers the methods return (0 when all went well). They are whole
// 32-bit numbers: the report engine's own failures lie beyond 16 bits.
namespace errores {
constexpr qint32 Argumento = 5;      // a mail field with a line break or a control character
constexpr qint32 Indice = 9;         // no table or sort field of that number
constexpr qint32 FicheroNoEncontrado = 53;
constexpr qint32 Escritura = 75;     // the PDF or the mail could not be written
constexpr qint32 SinObjeto = 91;     // no report open, or no subreport of that name
constexpr qint32 Informe = qint32(0x80047001); // the report could not be laid out (a table, a formula)
} // namespace errores

// Turns a report template into a PDF for an outside caller: open the
// template, point its tables (and its subreports' tables) at database files,
// set formulas, selection and sort, then export to a file, to a mail left in
// the outbox, or to a mail the user types (sendMail) handed to the desktop's
// mail program. Methods and their order are the callers' contract.
class Exportinpdf
{
public:
    Exportinpdf();
    ~Exportinpdf();
    Exportinpdf(const Exportinpdf &) = delete;
    Exportinpdf &operator=(const Exportinpdf &) = delete;

    qint32 ExportinpdftoMapi(const QString &cuenta, const QString &asunto, const QString &MENSAJE,
                             const QString &BCUENTA = QString());
    qint32 Exportinpdftodisk(const QString &DISKNAME);
    qint32 ABRIRINFORME(const QString &NAME);
    qint32 LOCALIZADB(const QString &RUTA, int level);
    qint32 FORMULAVALUE(const QString &FNAME, const QString &TEXT);
    qint32 ESTABLECEORDER(const QString &CAMPO, int ORDEN, SORTFIELDORDEN TORDEN);
    qint32 LOCALIZASUBDB(const QString &SREPORT, int SDBORDEN, const QString &RUTA);
    void CLOSEREPORT();
    qint32 FORMULASELECREG(const QString &FORMULA);
    qint32 getntables() const;
    qint32 getnsubreports() const;
    QString getdatabasename(int level) const;
    QString getdatabasenameinsureport(const QString &subreport, int level) const;
    qint32 getntablesinsureport(const QString &subreport) const;
    qint32 sendMail();
    qint32 selecprinter(const QString &printername, const QString &printerport, const QString &printdrivers,
                        papelorintacion orientacion = papelorintacion::defeault,
                        papersize papel = papersize::defeault);
    QString getsubreportname(int level) const;

    // The words of the last failure, for a caller that shows them.
    const QString &UltimoError() const { return ultimoError_; }
    // The printer chosen with selecprinter (name, port, driver).
    const QStringList &Impresora() const { return impresora_; }

private:
    int subinforme(const QString &nombre) const;
    qint32 falla(qint32 numero, const QString &motivo);
    // Lays the report out and writes it as a PDF file.
    qint32 escribePdf(const QString &ruta);
    // A mail left with no one at the screen goes into the outbox; one the
    // user typed in the mail window goes to the desktop's mail program, or,
    // with none, into a message file where the user chooses.
    enum class Entrega { Bandeja, AlUsuario };
    qint32 correo(const QString &para, const QString &copia, const QString &asunto, const QString &mensaje,
                  Entrega entrega);

    std::unique_ptr<report::TrabajoInforme> informe_;
    QString ultimoError_;
    QStringList impresora_;
};

} // namespace torvex::paperwick
