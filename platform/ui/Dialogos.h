#pragma once

#include "platform/ui/Toma.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace torvex::ui {

// Buttons, icons and default button of a message box, and its answers, with
// the values the windows were written with.
enum BotonesMsgBox : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum RespuestaMsgBox : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The parts of a MsgBox flags value.
int BotonesDe(int flags);       // 0..5
int IconoDe(int flags);         // 0, vbCritical, vbQuestion, vbExclamation, vbInformation
int BotonPorDefectoDe(int flags); // 1, 2 or 3; a number past the last button means the first
// The answers of a button set, in the order they are shown.
QList<int> RespuestasDe(int botones);

// Every question the program asks the user goes through the current
// prompter, so tests can answer it from a script and read what was asked.
class Dialogos
{
public:
    virtual ~Dialogos();

    // The answer is the constant of the button pressed. An empty title shows
    // the program's name.
    virtual int MsgBox(const QString &texto, int flags = vbOKOnly, const QString &titulo = QString()) = 0;
    // The same box with its buttons captioned for what they do ("Grabar",
    // "No grabar", "Cancelar" over vbYesNoCancel), in the order of the
    // buttons of `flags`; the answer is still the constant of the button
    // pressed. A prompter that cannot caption shows the usual box.
    virtual int MsgBoxRotulada(const QString &texto, int flags, const QString &titulo, const QStringList &rotulos);
    // The typed text; "" when cancelled. What the question takes is said as
    // a box's is: a figure of a kind is asked again until it is one (or
    // cancelled), a code comes back filled out, free text as typed.
    virtual QString InputBox(const Toma &toma, const QString &mensaje, const QString &titulo = QString(),
                             const QString &porDefecto = QString()) = 0;
    // The same for a password: what is typed is never shown.
    virtual QString InputBoxClave(const QString &mensaje, const QString &titulo = QString()) = 0;
    // Filters as "Descripción|*.ext;*.ext2|Otra|*.*" or in Qt's own form.
    // The chosen path; "" when cancelled.
    virtual QString AbreFichero(const QString &filtro, const QString &titulo = QString(),
                                const QString &carpetaInicial = QString()) = 0;
    virtual QString GuardaFichero(const QString &filtro, const QString &titulo = QString(),
                                  const QString &carpetaInicial = QString(), const QString &nombre = QString()) = 0;
    // An invalid colour when cancelled.
    virtual QColor EligeColor(const QColor &inicial = QColor(), const QString &titulo = QString()) = 0;
    // The name of the chosen printer; "" when cancelled.
    virtual QString EligeImpresora(const QString &actual = QString(), const QString &titulo = QString()) = 0;
};

// The current prompter: the Qt dialogs unless another one was installed.
Dialogos &dialogos();
// Installs a prompter (not owned); nullptr puts the Qt dialogs back. A
// prompter that is destroyed while current is uninstalled.
void FijaDialogos(Dialogos *d);

// Turns "Texto|*.txt|Todos|*.*" into Qt's "Texto (*.txt);;Todos (*.*)".
QString FiltroQt(const QString &filtro);

} // namespace torvex::ui
