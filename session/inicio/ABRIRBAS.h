#pragma once

#include "session/inicio/ComprobacionInicio.h"
#include "session/inicio/ControlAcceso.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace torvex::ui {
class CommandBar;
}

namespace torvex::session {

// The start window, which is also the login window: it runs the start-up
// checks, lists the users, opens the shared databases and lets one user log
// in. On success it closes itself and raises Aceptado, whose receiver shows
// the main window.
class ABRIRBAS : public QWidget
{
    Q_OBJECT
public:
    explicit ABRIRBAS(QWidget *padre = nullptr);
    ~ABRIRBAS() override;

    // The load sequence; false when the program is to end (update accepted,
    // second copy refused). The checks can be set up before (tests).
    bool Carga();
    ComprobacionInicio &Comprobacion() { return comprobacion_; }

    ui::CommandBar *ActiveBar21() const { return barra_; }
    QLineEdit *txtclave() const { return txtclave_; }
    QLabel *Label10() const { return label10_; }
    QLabel *Label3() const { return label3_; }
    QFrame *SSPanel4() const { return panel4_; }

    QString UsuarioElegido() const { return usuarioElegido_; }
    int IntentosFallidos() const { return acceso_.IntentosFallidos(); }
    // The progress bar's width in twips, as the last shared database left it.
    int AnchoProgreso() const { return anchoProgreso_; }

    // The login bar's tool-click handler.
    void ToolClick(const QString &clave);
    void IniciaSesion();

signals:
    void Aceptado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void construye();
    void cargaUsuarios();
    void fijaProgreso(int twips);

    ui::CommandBar *barra_ = nullptr;
    QLineEdit *txtclave_ = nullptr;
    QLabel *label10_ = nullptr;
    QLabel *label3_ = nullptr;
    QFrame *panel4_ = nullptr;
    QString usuarioElegido_;
    int anchoProgreso_ = 0;
    bool aceptado_ = false;
    ControlAcceso acceso_;
    ComprobacionInicio comprobacion_;
};

} // namespace torvex::session
