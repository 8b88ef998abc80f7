#pragma once

#include "platform/report/DocumentoInforme.h"
#include "reports/dialogo/PerfilLista.h"
#include "reports/dialogo/ValoresLista.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace torvex::report {
class DocumentoInforme;
class TrabajoInforme;
class VistaPrevia;
} // namespace torvex::report

namespace torvex::reports {

// The report dialog's printing: the template of the report parameters is
// opened, its tables pointed at the company's files (the sales documents at
// the user's print copies, further tables at the company folder with the
// fiscal year renewed in their names, other reports at the files the caller
// named), the selection and formula fields set, and the pages shown in a
// preview window, sent to the current printer with the copies asked, or
// mailed as a PDF (the mail window asks for the addressee). A
// printed invoice with "Emitir Recibo" ticked is followed by its receipts.
// Every fault (a template that cannot be read, a wrong formula, no printer)
// is told to the user, and then nothing is output.
class ImpresionInforme
{
public:
    // Correo: the PDF by mail, from the printers tree's "E-Mail".
    enum Destino { Ninguno = 0, Pantalla = 1, Impresora = 2, Correo = 3 };

    // Preview windows open as windows of `ventanas`, so that they can be used
    // while the dialog is modal and close with it.
    explicit ImpresionInforme(QWidget *ventanas = nullptr);

    // One or two passes; the receipts pass clears v.Check1.
    void Visualiza(int destino, ValoresLista &v);

    // 1 while the receipts of a printed invoice print.
    int PasadaRecibos = 0;

    // The preview windows opened, oldest first (closed ones drop out).
    std::vector<report::VistaPrevia *> Vistas() const;

    // The file a table of a sales document template takes: its own file
    // name in the company folder, with a year that starts with "200" (or
    // else "199") replaced by the fiscal year.
    static QString RenuevaEjercicio(const QString &ubicacion, const QString &ejercicio);

    // Points the job's tables at their files for the report kind of the
    // report parameters.
    static void Relocaliza(report::TrabajoInforme &t);

    // A program that lays out its jobs itself prints through its profile.
    void FijaPerfil(const PerfilLista &perfil) { perfil_ = perfil; }
    // The profile's job from the dialog's values; nothing, with the reason,
    // when the template, a table or a formula cannot be used.
    std::optional<report::DocumentoInforme> Compone(const ValoresLista &v, QString *error) const;
    // The selection of the profile's last job.
    static const QString &TextoSeleccion();

private:
    void salidaDelPrograma(int destino, const ValoresLista &v);
    // False when nothing more is to be done (the pass failed or ended).
    bool pasada(int destino, ValoresLista &v);
    void porCorreo(const report::DocumentoInforme &doc) const;
    void avisa(const QString &texto) const;

    QWidget *ventanas_;
    PerfilLista perfil_;
    std::vector<QPointer<report::VistaPrevia>> vistas_;
};

// The report mailed as a PDF, as the printers tree's "E-Mail" does: the mail
// window asks for the addressee (a window of `ventanas`), then the PDF goes
// to the desktop's mail program or into a message file (EnviaCorreo).
// Faults are told under `titulo`.
void EnviaInformePorCorreo(const report::DocumentoInforme &doc, QWidget *ventanas, const QString &titulo);

} // namespace torvex::reports
