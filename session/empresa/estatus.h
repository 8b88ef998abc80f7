#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace torvex::session {

// The progress window of a new company's creation: it shows itself, waits a
// second and creates every database of the company in the session's company
// folder, then closes itself. No buttons, nothing to answer.
class estatus : public QDialog
{
    Q_OBJECT
public:
    explicit estatus(QWidget *padre = nullptr);

    QLabel *SSPanel1() const { return panel_; }
    QLabel *Label1() const { return etiqueta_; }
    QProgressBar *ProgressBar1() const { return barra_; }
    QTimer *relo() const { return relo_; }

    // Captions shown, one per step, and the bar's value at each (for tests
    // and for whoever watches the run).
    const QStringList &Captions() const { return captions_; }
    const QList<int> &Valores() const { return valores_; }
    // The company files the run could not make, each with its reason.
    const QStringList &Fallos() const { return fallos_; }

    void Creador();
    void VERCUANTAS();

protected:
    void reject() override {} // it cannot be closed by the user
    bool event(QEvent *evento) override;

private:
    QLabel *panel_;
    QLabel *etiqueta_;
    QProgressBar *barra_;
    QTimer *relo_;
    QStringList captions_;
    QList<int> valores_;
    QStringList fallos_;
};

} // namespace torvex::session
