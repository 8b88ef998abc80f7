/*
 * Opens the tax-form, repair and currency conversion windows modally through the window catalogue.
 * Repair and conversion go ahead only on an explicit yes, and a conversion first consults a check
 * that another part of the program may install.
 */
#include "session/mando/OperacionesMantenimiento.h"

#include "platform/ui/Dialogos.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/Puntero.h"
#include "session/mando/ValoresMando.h"

#include <QApplication>

namespace torvex::session {

namespace {
// Kept inside a function so that it is constructed on first use, whichever static initialiser asks
// for it first.
OperacionesMantenimiento::RechazoConversion &rechazoConversion()
{
    static OperacionesMantenimiento::RechazoConversion r;
    return r;
}
} // namespace

// Shared by all instances; a later call replaces the earlier check, and an empty function removes
// it.
void OperacionesMantenimiento::FijaRechazoConversion(RechazoConversion rechazo)
{
    rechazoConversion() = std::move(rechazo);
}

// The pointer goes back to normal only after the modal window returns.
void OperacionesMantenimiento::abreModelo(const char *ventana)
{
    PunteroOcupado(principal_);
    CatalogoVentanas::instancia().MuestraModal(QString::fromLatin1(ventana), principal_);
    PunteroNormal(principal_);
}

void OperacionesMantenimiento::AbreModelo115() { abreModelo("M115"); }
void OperacionesMantenimiento::AbreModelo180() { abreModelo("MOD180"); }
void OperacionesMantenimiento::AbreModelo300() { abreModelo("M300"); }

void OperacionesMantenimiento::ReparaBasesDatos()
{
    QApplication::beep();
    const QString texto =
        QStringLiteral("Para proceder a la organización de ficheros, TorVex precisa cerrar todas las bases de datos.")
        + QChar(13)
        + QStringLiteral("Si hay otros usuarios conectados en red, deberán abandonar la aplicación por unos instantes.")
        + QChar(13) + QStringLiteral("¿Desea que TorVex comience ahora la optimización de las bases de datos?");
    // The second button, No, is the default, so pressing Enter at once starts nothing.
    if (ui::dialogos().MsgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Reparación y Compactación de Bases de Datos"))
        != ui::vbYes)
        return;
    CatalogoVentanas::instancia().MuestraModal(QStringLiteral("REPARABASE"), principal_);
    PunteroNormal(principal_);
}

void OperacionesMantenimiento::convierte(bool aEuros)
{
    const QString moneda = aEuros ? QStringLiteral("Euros") : QStringLiteral("Pesetas");
    // With no check installed the text is empty and the question follows. If the check returns a
    // reason, that text is shown and the conversion ends before the user is asked.
    if (const QString no = rechazoConversion() ? rechazoConversion()(aEuros) : QString(); !no.isEmpty()) {
        ui::dialogos().MsgBox(no, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TorVex.- Conversor automático de Monedas"));
        return;
    }
    const QString texto = QStringLiteral("TorVex realizará la conversión total de los datos a ") + moneda
                          + QStringLiteral(". Este proceso es irrebersible. ¿Está seguro de continuar con el proceso?");
    if (ui::dialogos().MsgBox(texto, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Conversor automático a ") + moneda)
        != ui::vbYes)
        return;
    // Has to be set before the window opens, because MuestraModal receives only a name and a
    // parent: 1 means to euros, 0 to pesetas. Answering no leaves the earlier value untouched.
    mando().ConversionAEuros = aEuros ? 1 : 0;
    CatalogoVentanas::instancia().MuestraModal(QStringLiteral("ConversorEuros"), principal_);
}

void OperacionesMantenimiento::ConvierteAEuros() { convierte(true); }
void OperacionesMantenimiento::ConvierteAPesetas() { convierte(false); }

} // namespace torvex::session
