#pragma once

#include <QDialog>

#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvex::tools {

// The frame the step wizards share: the side picture, the heading with the
// title and the step message, one panel per step of which only the current
// one is in view, and "Ayuda", "<< Atrás", "Cancelar" and "Siguiente >>".
// Nothing is written before the last step; "Cancelar" closes at once.
class MarcoAsistente : public QDialog
{
    Q_OBJECT
public:
    // The wizard's name, its title and its help topic.
    MarcoAsistente(const QString &nombre, const QString &titulo, const QString &ayuda, QWidget *padre = nullptr);

    int PasoActual() const { return pasoActual_; }
    QPushButton *cmdSiguiente() const { return cmdSiguiente_; }
    QPushButton *cmdAtras() const { return cmdAtras_; }
    QLabel *lblMensajePaso() const { return lblMensajePaso_; }
    // The step panel now in view, or nullptr.
    QFrame *PanelVisible() const;

public slots:
    virtual void cmdSiguiente_Click() = 0;
    virtual void cmdAtras_Click() = 0;
    void cmdCancelar_Click() { close(); }
    void cmdAyuda_Click();

protected:
    // A step panel of that name, laid in the panels' place, out of view.
    QFrame *AnadePanel(const QString &nombre);
    // The first step's panel "Paso1": its heading, what the wizard does and
    // how to begin.
    QFrame *PanelBienvenida(const QString &titulo, const QString &texto);
    // Brings that panel into view and puts the others away.
    void MuestraPanel(QFrame *panel);
    // A step in view with its message: the first one cannot go back, the
    // last one's "Siguiente >>" reads "Finalizar".
    void PasoEnVista(QFrame *panel, const QString &mensaje, bool primero, bool ultimo);
    // Centres the window in the main window's work area and shows step 1.
    void Empieza();
    // The caption "Siguiente >>" or, on the last step, "Finalizar".
    void Finaliza(bool ultimo);
    bool EsFinalizar() const;
    // A fixed text of a panel, wrapped.
    static QLabel *Texto(QWidget *panel, const char *nombre, const QString &texto);

    void mousePressEvent(QMouseEvent *e) override;

    int pasoActual_ = 1;

private:
    QString ayuda_;
    QLabel *lblMensajePaso_ = nullptr;
    QPushButton *cmdAtras_ = nullptr;
    QPushButton *cmdSiguiente_ = nullptr;
    QVBoxLayout *panelesLayout_ = nullptr;
    std::vector<QFrame *> paneles_;
};

} // namespace torvex::tools
