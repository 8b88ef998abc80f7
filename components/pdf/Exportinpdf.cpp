/*
 * Drives one open report through the report engine and delivers it as a PDF, to disk or by mail. A
 * caller opens the report, then sets table locations, formulas, selection, order and paper on it;
 * nothing is laid out until `escribePdf`, which both ways of delivery share. Calls that can fail
 * return 0 or an error number and leave the reason in `ultimoError_`. Table, subreport and sort
 * positions count from 1 for the caller and from 0 in the engine.
 */
#include "components/pdf/Exportinpdf.h"

#include "platform/archive/DestinoEscritura.h"
#include "platform/core/ProgramFolder.h"

#include "reports/dialogo/CorreoSaliente.h"
#include "reports/dialogo/EnvioCorreo.h"
#include "reports/dialogo/Form1.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace torvex::paperwick {

// The mail window and the message file are the report dialog's too.
using reports::EscribeCorreo;
using reports::EsCampoDeCabecera;
using reports::Form1;
using reports::Globales;
using reports::globales;

namespace {

const QString TituloCorreo = QStringLiteral("Enviar Correo");

} // namespace

Exportinpdf::Exportinpdf() = default;
Exportinpdf::~Exportinpdf() = default;

// Stores the reason and gives the number back, so a caller can fail in one return statement. Not
// every method clears the text first, so the returned number, not the text, tells whether a call
// succeeded.
qint32 Exportinpdf::falla(qint32 numero, const QString &motivo)
{
    ultimoError_ = motivo;
    return numero;
}

qint32 Exportinpdf::ABRIRINFORME(const QString &NAME)
{
    ultimoError_.clear();
    // The previous report goes first, so a failed opening leaves no report open rather than the
    // old one.
    informe_.reset();
    QString motivo;
    informe_ = report::TrabajoInforme::Abre(NAME, &motivo);
    // The file is looked for only after a failure, to choose the number: a file that is there but
    // cannot be opened as a report gives `Informe`, a missing one `FicheroNoEncontrado`.
    if (!informe_)
        return falla(QFileInfo::exists(NAME) ? errores::Informe : errores::FicheroNoEncontrado, motivo);
    return 0;
}

// Harmless when nothing is open. Afterwards the setters answer `SinObjeto` and the counts are 0
// until another report is opened.
void Exportinpdf::CLOSEREPORT() { informe_.reset(); }

qint32 Exportinpdf::LOCALIZADB(const QString &RUTA, int level)
{
    if (!informe_)
        return falla(errores::SinObjeto, QStringLiteral("No hay ningún informe abierto."));
    // With three tables, levels 1 to 3 pass and reach the engine as 0 to 2.
    if (level < 1 || level > informe_->NumeroTablas())
        return falla(errores::Indice, QStringLiteral("El informe no tiene la tabla %1.").arg(level));
    informe_->FijaUbicacionTabla(level - 1, RUTA);
    return 0;
}

// Gives the index of the first subreport with exactly this name, case included, or -1 both when
// there is none and when no report is open.
int Exportinpdf::subinforme(const QString &nombre) const
{
    if (!informe_)
        return -1;
    const auto &subs = informe_->Definicion().subinformes;
    for (size_t i = 0; i < subs.size(); ++i)
        if (subs[i].nombre == nombre)
            return int(i);
    return -1;
}

qint32 Exportinpdf::LOCALIZASUBDB(const QString &SREPORT, int SDBORDEN, const QString &RUTA)
{
    const int s = subinforme(SREPORT);
    // This also covers the case of no open report, so `informe_` can be used below without a check
    // of its own.
    if (s < 0)
        return falla(errores::SinObjeto, QStringLiteral("El informe no tiene el subinforme %1.").arg(SREPORT));
    if (SDBORDEN < 1 || SDBORDEN > getntablesinsureport(SREPORT))
        return falla(errores::Indice, QStringLiteral("El subinforme %1 no tiene la tabla %2.").arg(SREPORT).arg(SDBORDEN));
    informe_->FijaUbicacionTablaSubinforme(s, SDBORDEN - 1, RUTA);
    return 0;
}

qint32 Exportinpdf::FORMULAVALUE(const QString &FNAME, const QString &TEXT)
{
    if (!informe_)
        return falla(errores::SinObjeto, QStringLiteral("No hay ningún informe abierto."));
    // Only a formula of exactly that name; none is no fault.
    for (const report::FormulaPlantilla &f : informe_->Definicion().formulas)
        if (f.nombre == FNAME) {
            informe_->FijaFormula(FNAME, TEXT);
            break;
        }
    return 0;
}

qint32 Exportinpdf::FORMULASELECREG(const QString &FORMULA)
{
    if (!informe_)
        return falla(errores::SinObjeto, QStringLiteral("No hay ningún informe abierto."));
    // The formula is handed on without being looked at here; 0 says only that a report was open.
    informe_->FijaSeleccion(FORMULA);
    return 0;
}

qint32 Exportinpdf::ESTABLECEORDER(const QString &CAMPO, int ORDEN, SORTFIELDORDEN TORDEN)
{
    if (!informe_)
        return falla(errores::SinObjeto, QStringLiteral("No hay ningún informe abierto."));
    // Every table is looked at; of several with the field the last one wins.
    QString campo;
    for (int t = 0; t < informe_->NumeroTablas(); ++t) {
        const report::TablaPlantilla &tabla = informe_->Definicion().tablas[size_t(t)];
        const QString fichero = informe_->UbicacionTabla(t);
        // A table without a location or whose file is missing cannot be asked for its fields and
        // is passed over.
        if (fichero.isEmpty() || !QFileInfo::exists(dao::DBEngine::resolvePath(fichero)))
            continue;
        // A table that fails to open does not end the search; the error is dropped and the next
        // table is tried.
        try {
            dao::DatabaseRef base = dao::DBEngine::instance().workspace(0).OpenDatabase(fichero, dao::OpenMode::ReadOnly);
            // `WHERE 0` matches no row, so the column names come back without reading any data.
            dao::RecordsetRef rs = base->OpenRecordset(QStringLiteral("SELECT * FROM \"%1\" WHERE 0").arg(tabla.nombre),
                                                       dao::RecordsetType::Snapshot);
            // Names must match in case too. The alias comes before the table name: field `Precio`
            // in a table with alias `A` becomes `{A.Precio}`.
            for (int i = 0; i < rs->fieldCount(); ++i)
                if (rs->fieldName(i) == CAMPO)
                    campo = QStringLiteral("{%1.%2}").arg(tabla.alias.isEmpty() ? tabla.nombre : tabla.alias, CAMPO);
            rs->Close();
            base->Close();
        } catch (const dao::Error &) {
        }
    }
    // A field found in no table leaves the order as it was and is no error, even if `ORDEN` is out
    // of range, since that is checked later.
    if (campo.isEmpty())
        return 0;
    std::vector<report::OrdenPlantilla> orden = informe_->Definicion().orden;
    // One past the end is allowed and appends: with two sort fields, 1 and 2 replace, 3 adds and 4
    // is refused.
    if (ORDEN < 1 || ORDEN > int(orden.size()) + 1)
        return falla(errores::Indice, QStringLiteral("No hay campo de ordenación %1.").arg(ORDEN));
    const report::OrdenPlantilla nuevo{campo, TORDEN == DESCENDENTE};
    if (ORDEN > int(orden.size()))
        orden.push_back(nuevo);
    else
        orden[size_t(ORDEN - 1)] = nuevo;
    informe_->FijaOrden(orden);
    return 0;
}

qint32 Exportinpdf::getntables() const { return informe_ ? informe_->NumeroTablas() : 0; }

qint32 Exportinpdf::getnsubreports() const { return informe_ ? qint32(informe_->Definicion().subinformes.size()) : 0; }

// An empty text stands for no open report or a level out of range as well as for a table without a
// location.
QString Exportinpdf::getdatabasename(int level) const
{
    if (!informe_ || level < 1 || level > informe_->NumeroTablas())
        return QString();
    return informe_->UbicacionTabla(level - 1);
}

QString Exportinpdf::getsubreportname(int level) const
{
    if (!informe_ || level < 1 || level > getnsubreports())
        return QString();
    return informe_->Definicion().subinformes[size_t(level - 1)].nombre;
}

// An unknown subreport counts 0 tables, which makes `LOCALIZASUBDB` refuse any position in it.
qint32 Exportinpdf::getntablesinsureport(const QString &subreport) const
{
    const int s = subinforme(subreport);
    return s < 0 ? 0 : qint32(informe_->Definicion().subinformes[size_t(s)].plantilla->tablas.size());
}

QString Exportinpdf::getdatabasenameinsureport(const QString &subreport, int level) const
{
    const int s = subinforme(subreport);
    return s < 0 ? QString() : informe_->UbicacionTablaSubinforme(s, level - 1);
}

qint32 Exportinpdf::selecprinter(const QString &printername, const QString &printerport, const QString &printdrivers,
                                 papelorintacion orientacion, papersize papel)
{
    // The printer is remembered even without a report, but the paper is set only on an open one,
    // so call this after `ABRIRINFORME` if the size matters.
    impresora_ = {printername, printerport, printdrivers};
    if (!informe_)
        return 0;
    QSizeF tam = informe_->Definicion().papel;
    switch (papel) {
    case papersize::a4:
        tam = {210, 297};
        break;
    case papersize::a3:
        tam = {297, 420};
        break;
    case papersize::carta:
        tam = {215.9, 279.4};
        break;
    case papersize::defeault:
        break;
    }
    // With the default orientation the report's own paper decides. A 297 x 210 report asked for A4
    // starts from 210 x 297, counts as landscape and is turned back to 297 x 210.
    const bool apaisado = orientacion == papelorintacion::orizontal
                          || (orientacion == papelorintacion::defeault && informe_->Definicion().papel.width()
                                                                              > informe_->Definicion().papel.height());
    if (apaisado != (tam.width() > tam.height()))
        tam.transpose();
    informe_->FijaPapel(tam);
    return 0;
}

// Lays the report out anew on each call, with the settings of that moment. It does not judge the
// path: `Exportinpdftodisk` checks it beforehand and `correo` passes one of its own.
qint32 Exportinpdf::escribePdf(const QString &ruta)
{
    if (!informe_)
        return falla(errores::SinObjeto, QStringLiteral("No hay ningún informe abierto."));
    QString motivo;
    const auto doc = informe_->Compone(&motivo);
    if (!doc)
        return falla(errores::Informe, motivo);
    if (!report::GuardaPdf(*doc, ruta, &motivo))
        return falla(errores::Escritura, motivo);
    return 0;
}

qint32 Exportinpdf::Exportinpdftodisk(const QString &DISKNAME)
{
    ultimoError_.clear();
    // Never over a database or a device, never where a company keeps its data.
    if (const QString no = archive::MotivoDestinoProhibido(DISKNAME, {CarpetaPrograma()}); !no.isEmpty())
        return falla(errores::Escritura, no);
    return escribePdf(DISKNAME);
}

qint32 Exportinpdf::correo(const QString &para, const QString &copia, const QString &asunto, const QString &mensaje,
                           Entrega entrega)
{
    ultimoError_.clear();
    // Refused before anything is laid out or written.
    for (const QString &campo : {para, copia, asunto})
        if (!EsCampoDeCabecera(campo))
            return falla(errores::Argumento,
                         QStringLiteral("Un campo del correo lleva saltos de línea o caracteres de control."));
    // The folder and the PDF in it are deleted when this method returns, so the hand-over below
    // must have finished with the file by then.
    QTemporaryDir temporal;
    // The attachment is named after the report, dropping only the last suffix: `Ventas.2.rpt`
    // gives `Ventas.2.pdf`. With no report open the name means nothing, as `escribePdf` refuses
    // just below.
    const QString nombre = QFileInfo(informe_ ? informe_->Ruta() : QString()).completeBaseName() + QStringLiteral(".pdf");
    const QString pdf = temporal.filePath(QStringLiteral("informe.pdf"));
    if (const qint32 e = escribePdf(pdf))
        return e;
    const reports::Correo c{para, copia, asunto, mensaje, pdf, nombre};
    if (entrega == Entrega::AlUsuario) {
        // The report dialog's hand-over; what failed the user was told already.
        const reports::ResultadoEnvio r = reports::EnviaCorreo(c, TituloCorreo);
        // Only a failure with a reason is an error; a mail that went nowhere and left no reason
        // returns 0.
        if (r.via == reports::ResultadoEnvio::Via::Ninguna && !r.error.isEmpty())
            return falla(errores::Escritura, r.error);
        return 0;
    }
    QString motivo;
    if (EscribeCorreo(c, &motivo).isEmpty())
        return falla(errores::Escritura, motivo);
    return 0;
}

// Leaves the mail in the outbox without showing a window. `BCUENTA` comes last here but is the
// copy, the second argument of `correo`.
qint32 Exportinpdf::ExportinpdftoMapi(const QString &cuenta, const QString &asunto, const QString &MENSAJE,
                                      const QString &BCUENTA)
{
    return correo(cuenta, BCUENTA, asunto, MENSAJE, Entrega::Bandeja);
}

qint32 Exportinpdf::sendMail()
{
    Globales &g = globales();
    // Cleared before the window opens, so neither the texts nor the `enviar` mark of an earlier
    // mail can carry over into this one.
    g = Globales();
    if (!informe_)
        return falla(errores::SinObjeto, QStringLiteral("No hay ningún informe abierto."));
    Form1 ventana;
    ventana.exec();
    // Any value other than 1 means the mail is not to be sent; that returns 0, and no PDF is made.
    if (g.enviar != 1)
        return 0;
    return correo(g.para, g.copia, g.asunto, g.mensaje, Entrega::AlUsuario);
}

} // namespace torvex::paperwick
