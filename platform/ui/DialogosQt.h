#pragma once

#include "platform/ui/Dialogos.h"

#include <QMessageBox>

#include <functional>
#include <memory>

class QInputDialog;
class QWidget;

namespace torvex::ui {

// The prompter that shows Qt dialogs over the active window, with Spanish
// button captions.
class DialogosQt : public Dialogos
{
public:
    int MsgBox(const QString &texto, int flags = vbOKOnly, const QString &titulo = QString()) override;
    int MsgBoxRotulada(const QString &texto, int flags, const QString &titulo, const QStringList &rotulos) override;
    QString InputBox(const Toma &toma, const QString &mensaje, const QString &titulo = QString(),
                     const QString &porDefecto = QString()) override;
    QString InputBoxClave(const QString &mensaje, const QString &titulo = QString()) override;
    QString AbreFichero(const QString &filtro, const QString &titulo = QString(),
                        const QString &carpetaInicial = QString()) override;
    QString GuardaFichero(const QString &filtro, const QString &titulo = QString(),
                          const QString &carpetaInicial = QString(), const QString &nombre = QString()) override;
    QColor EligeColor(const QColor &inicial = QColor(), const QString &titulo = QString()) override;
    QString EligeImpresora(const QString &actual = QString(), const QString &titulo = QString()) override;

    // The program's own printer chooser, which EligeImpresora shows in place
    // of the toolkit's print dialog once installed; an empty function puts
    // the print dialog back.
    using ElectorImpresoras = std::function<QString(const QString &actual, const QString &titulo)>;
    static void FijaElectorImpresoras(ElectorImpresoras elector);

    // The message box MsgBox shows, built but not shown, so that its texts,
    // buttons, icon and default button can be checked.
    static std::unique_ptr<QMessageBox> ConstruyeMensaje(const QString &texto, int flags, const QString &titulo,
                                                         QWidget *padre = nullptr, const QStringList &rotulos = {});
    // The answer constant of a button of such a box (0 when it is none of its buttons).
    static int RespuestaDe(const QMessageBox &caja, const QAbstractButton *boton);
    // oculta: the typed text is not shown (passwords).
    static std::unique_ptr<QInputDialog> ConstruyeEntrada(const QString &mensaje, const QString &titulo,
                                                          const QString &porDefecto, QWidget *padre = nullptr,
                                                          bool oculta = false);
};

} // namespace torvex::ui
