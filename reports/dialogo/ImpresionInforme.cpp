/*
 * Takes a report from its template to the screen, the printer or the mail. Visualiza has two
 * routes: a profile that lays out its own jobs goes through Compone and salidaDelPrograma, the
 * others through pasada. A pass that returns true has rewritten the process-wide report parameters
 * for the receipts and asks to be run again. Those parameters must be filled before Visualiza is
 * called, as template, title, kind and table files are read from them.
 */
#include "reports/dialogo/ImpresionInforme.h"

#include "data/ventas/EtiquetasEnvio.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "reports/dialogo/CopiasTemporales.h"
#include "reports/dialogo/CursorEspera.h"
#include "reports/dialogo/EnvioCorreo.h"
#include "reports/dialogo/Form1.h"
#include "reports/dialogo/FormulasInforme.h"
#include "reports/dialogo/SeleccionInforme.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace torvex::reports {

namespace {
const QString TituloImpresion = QStringLiteral("TorVex.- Impresión de documentos");

// One text for the process, not one per object: each Compone overwrites it, and the static
// TextoSeleccion reads it without an object at hand.
QString &textoSeleccion()
{
    static QString t;
    return t;
}

} // namespace

ImpresionInforme::ImpresionInforme(QWidget *ventanas) : ventanas_(ventanas) {}

std::vector<report::VistaPrevia *> ImpresionInforme::Vistas() const
{
    std::vector<report::VistaPrevia *> out;
    // The QPointer of a destroyed preview turns null. Such entries stay in vistas_ and are skipped
    // here.
    for (const auto &v : vistas_)
        if (v)
            out.push_back(v);
    return out;
}

QString ImpresionInforme::RenuevaEjercicio(const QString &ubicacion, const QString &ejercicio)
{
    QString nombre = ubicacion;
    nombre.replace(u'\\', u'/');
    nombre = nombre.section(u'/', -1).trimmed();
    // The last "200" in the name wins, and "199" is tried only without one. Four characters are
    // replaced from there: "C:\datos\facturas2003.MDB" with year 2005 gives "facturas2005.MDB",
    // while "CLIENTES.MDB" has no year and comes back unchanged.
    int p = nombre.lastIndexOf(QStringLiteral("200"));
    if (p < 0)
        p = nombre.lastIndexOf(QStringLiteral("199"));
    if (p >= 0)
        nombre.replace(p, 4, ejercicio);
    return nombre;
}

void ImpresionInforme::avisa(const QString &texto) const
{
    ui::dialogos().MsgBox(texto, ui::vbExclamation, TituloImpresion);
}

void ImpresionInforme::Relocaliza(report::TrabajoInforme &t)
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    const int tipo = int(p.InformeTipo);
    const QString carpeta = sesion().CarpetaEmpresa;
    // The test relies on the sales document kinds having values in one unbroken run from Facturas
    // to Presupuestos.
    if (tipo >= tipo::Facturas && tipo <= tipo::Presupuestos) {
        t.FijaUbicacionTabla(0, carpeta + QStringLiteral("IMAGENES.MDB"));
        // Tables 1 and 2 both read the print copy of this kind, which the dialog must have filled
        // before the report is opened.
        const QString copia = RutaTemporalDeTipo(tipo);
        t.FijaUbicacionTabla(1, copia);
        t.FijaUbicacionTabla(2, copia);
        for (int n = 3; n < t.NumeroTablas(); ++n) {
            const QString nombre = RenuevaEjercicio(t.UbicacionTabla(n), sesion().EjercicioActivo);
            // A name from the template is one part of a path, never more.
            t.FijaUbicacionTabla(n, EsParteDeRutaSegura(nombre) ? carpeta + nombre : QString());
        }
        return;
    }
    // Entries 1, 2, 3, 5 ... 9 to tables 0 to 7; the fourth belongs to the
    // listings window.
    static const int entradas[] = {1, 2, 3, 5, 6, 7, 8, 9};
    // Table 0 takes its entry even when blank; for the others a blank entry leaves the template's
    // own location. The list skips entry 4, so table 2 reads entry 3, table 3 reads entry 5 and
    // table 7 reads entry 9.
    t.FijaUbicacionTabla(0, p.InformeBases[1]);
    for (int n = 1; n < 8; ++n) {
        const QString &e = p.InformeBases[size_t(entradas[n])];
        if (!e.trimmed().isEmpty())
            t.FijaUbicacionTabla(n, e);
    }
    // Shipping labels are rebuilt per user: the report reads this user's file.
    if (tipo == tipo::EtiquetasEnvio)
        if (const auto etiquetas = data::RutaBDEtiquetasEnvio())
            t.FijaUbicacionTabla(0, *etiquetas);
}

const QString &ImpresionInforme::TextoSeleccion()
{
    return textoSeleccion();
}

std::optional<report::DocumentoInforme> ImpresionInforme::Compone(const ValoresLista &v, QString *error) const
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    auto trabajo = report::TrabajoInforme::Abre(p.InformePlantilla, error);
    if (!trabajo)
        return std::nullopt;
    // The tables are placed before the selection is set. A profile without ubica leaves them where
    // the template has them.
    if (perfil_.ubica)
        perfil_.ubica(*trabajo);
    textoSeleccion() = perfil_.seleccion ? perfil_.seleccion(v) : QString();
    // "true" stands for no selection: an empty one would keep the template's own.
    const QString seleccion = textoSeleccion().isEmpty() ? QStringLiteral("true") : textoSeleccion();
    if (perfil_.agrupa && perfil_.agrupa(int(p.InformeTipo)))
        trabajo->FijaSeleccionGrupos(seleccion);
    trabajo->FijaSeleccion(seleccion);
    trabajo->FijaTitulo(p.InformeTitulo);
    return trabajo->Compone(error);
}

void ImpresionInforme::salidaDelPrograma(int destino, const ValoresLista &v)
{
    if (destino != Pantalla && destino != Impresora && destino != Correo)
        return;
    QString error;
    std::optional<report::DocumentoInforme> doc = Compone(v, &error);
    // Composing counts as success for the preview; only printing can still turn this to false. The
    // mail route returns earlier because it tells its own faults, and a second message would
    // follow otherwise.
    bool hecho = bool(doc);
    if (doc && destino == Correo) {
        EnviaInformePorCorreo(*doc, ventanas_, perfil_.titulo);
        return;
    }
    if (doc && destino == Pantalla) {
        auto *vista = new report::VistaPrevia(std::move(*doc), ventanas_);
        vista->setWindowTitle(report::parametrosInforme().InformeTitulo);
        vistas_.emplace_back(vista);
        vista->showMaximized();
    } else if (doc) {
        // A count of 0 or less still prints one copy.
        const int copias = std::max(1, int(NumeroDeTexto(v.Combo1)));
        hecho = report::impresoras().Imprime(*doc, report::ImpresoraActual(), copias, &error);
    }
    if (!hecho)
        ui::dialogos().MsgBox(QStringLiteral("Se produjo un error en el informe")
                                  + report::parametrosInforme().InformePlantilla + QLatin1Char('\n') + error,
                              ui::vbInformation, perfil_.titulo);
}

void ImpresionInforme::Visualiza(int destino, ValoresLista &v)
{
    CursorEspera espera;
    if (perfil_.Propio()) {
        salidaDelPrograma(destino, v);
        return;
    }
    // The work is in the condition. An invoice printed with Check1 set returns true with Check1
    // cleared; the second pass prints the receipts, finds Check1 false and ends the loop, so there
    // are never more than two passes.
    while (pasada(destino, v)) {
    }
}

bool ImpresionInforme::pasada(int destino, ValoresLista &v)
{
    report::ParametrosInforme &p = report::parametrosInforme();
    const int copias = int(NumeroDeTexto(v.Combo1));
    const int tipo = int(p.InformeTipo);
    QString error;
    auto trabajo = report::TrabajoInforme::Abre(p.InformePlantilla, &error);
    if (!trabajo) {
        avisa(error);
        return false;
    }
    Relocaliza(*trabajo);
    // Holds for receipts that follow an invoice chosen by number. For those an empty selection
    // must stop the pass; receipts asked for by date are left out of this check.
    const bool pasadaRecibos = tipo == tipo::Recibos && PasadaRecibos == 1 && !v.PorFechas;
    EstableceSeleccion(trabajo.get(), v, SerieActual(), PasadaRecibos);
    if (pasadaRecibos && p.FormulaSeleccion.isEmpty()) {
        // Without the invoice's receipt, every receipt would print.
        avisa(QStringLiteral("No se ha encontrado el recibo de la factura %1: no se imprime ningún recibo.")
                  .arg(v.Text1.trimmed()));
        return false;
    }
    if (LlevaMoneda(tipo) || tipo == tipo::Comisiones)
        EstableceFormulas(*trabajo, v);
    // With a blank selection neither call is made, and the template keeps the selection it was
    // saved with.
    if (!p.FormulaSeleccion.trimmed().isEmpty()) {
        trabajo->FijaSeleccionGrupos(p.FormulaSeleccion);
        trabajo->FijaSeleccion(p.FormulaSeleccion);
    }
    trabajo->FijaTitulo(p.InformeTitulo.trimmed());

    if (destino == Pantalla) {
        auto doc = trabajo->Compone(&error);
        if (!doc) {
            avisa(error);
            return false;
        }
        auto *vista = new report::VistaPrevia(std::move(*doc), ventanas_);
        vistas_.emplace_back(vista);
        vista->showMaximized();
        return false; // no receipts after a preview
    }
    if (destino == Correo) {
        auto doc = trabajo->Compone(&error);
        if (!doc) {
            avisa(error);
            return false;
        }
        porCorreo(*doc);
        return false; // the receipts go on paper only
    }
    if (destino != Impresora)
        return false;
    const QString impresora = report::ImpresoraActual();
    // Asked before composing, so that a computer without a printer gets this message and no pages
    // are laid out in vain.
    if (report::impresoras().Nombres().isEmpty() || impresora.isEmpty()) {
        avisa(QStringLiteral("No hay ninguna impresora instalada en este equipo: no se puede imprimir."));
        return false;
    }
    auto doc = trabajo->Compone(&error);
    if (!doc) {
        avisa(error);
        return false;
    }
    if (!report::impresoras().Imprime(*doc, impresora, copias > 0 ? copias : 1, &error)) {
        avisa(error);
        return false;
    }
    if (!v.Check1)
        return false;
    // The receipts of the invoice just printed, on the same printer.
    p.InformeTipo = tipo::Recibos;
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\recibo.rpt");
    const QString carpeta = sesion().CarpetaEmpresa;
    // On the next pass Relocaliza turns entries 1, 2, 3 and 5 into tables 0 to 3 of the receipt
    // template. With year 2005, entry 3 is "facturas2005.MDB" in the company folder.
    p.InformeBases[1] = carpeta + QStringLiteral("RECIBOSCARTERA.MDB");
    p.InformeBases[2] = carpeta + QStringLiteral("imagenes.MDB");
    p.InformeBases[3] = carpeta + QStringLiteral("facturas") + sesion().EjercicioActivo.trimmed() + QStringLiteral(".MDB");
    p.InformeBases[5] = carpeta + QStringLiteral("CLIENTES.MDB");
    p.InformeTitulo = QStringLiteral("Impresión de Recibos");
    PasadaRecibos = 1;
    // This ends the loop in Visualiza after the receipts. The dialog copies the value back into
    // its box, so the tick is gone there too.
    v.Check1 = false;
    return true;
}

void ImpresionInforme::porCorreo(const report::DocumentoInforme &doc) const
{
    EnviaInformePorCorreo(doc, ventanas_, TituloImpresion);
}

void EnviaInformePorCorreo(const report::DocumentoInforme &doc, QWidget *ventanas, const QString &titulo)
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    Globales &g = globales();
    // Clears what the last mail left, above all enviar: a 1 kept from it would send this report
    // even if the window were cancelled.
    g = Globales();
    {
        // The block ends the window and its arrow cursor together, so the previous cursor is back
        // while the PDF is made.
        const CursorEspera flecha(Qt::ArrowCursor); // a window to type in
        Form1 ventana(ventanas);
        ventana.Text3()->setText(p.InformeTitulo.trimmed());
        ventana.exec();
    }
    if (g.enviar != 1)
        return;
    // The folder is removed with this object when the function returns, so EnviaCorreo has to be
    // done with the PDF by the time it comes back.
    QTemporaryDir temporal;
    const QString pdf = temporal.filePath(QStringLiteral("informe.pdf"));
    QString error;
    // The folder is tested first, since its path is of no use if it could not be created. In that
    // case error is still empty and the general message is shown.
    if (!temporal.isValid() || !report::GuardaPdf(doc, pdf, &error)) {
        ui::dialogos().MsgBox(error.isEmpty() ? QStringLiteral("No se puede preparar el documento para el correo.") : error,
                              ui::vbExclamation, titulo);
        return;
    }
    QString plantilla = p.InformePlantilla;
    plantilla.replace(u'\\', u'/');
    // The attachment is named after the template: "\Informes\recibo.rpt" gives "recibo.pdf".
    // Backslashes are turned first because Qt splits paths at them only on Windows.
    QString nombre = QFileInfo(plantilla).completeBaseName();
    if (nombre.isEmpty())
        nombre = QStringLiteral("Informe");
    EnviaCorreo({g.para, g.copia, g.asunto, g.mensaje, pdf, nombre + QStringLiteral(".pdf")}, titulo);
}

} // namespace torvex::reports
