#pragma once

#include "programs/LOFTERIN/ActualizacionEnLinea.h"
#include "programs/LOFTERIN/CifrasDescarga.h"

#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

namespace torvex::lofterin {

// "KESTRELON LIVE UPDATE": the four steps with their pointer, the news, the
// updates found, the download figures and the two commands.
class LIVE1 : public QWidget
{
    Q_OBJECT
public:
    explicit LIVE1(ConfiguracionActualizacion c, QWidget *padre = nullptr);

    void Iniciar();
    ActualizacionEnLinea &Actualizacion() { return *actualizacion_; }

    // Seconds on a steady clock: the speed and the time left are measured
    // with it. A test puts its own clock here.
    void FijaReloj(std::function<double()> reloj) { reloj_ = std::move(reloj); }
    // The clock timer's second: the elapsed time, the time left and the speed.
    void TicReloj();
    // The step the pointer stands at, 1 to 4; 0 while it is hidden.
    int Paso() const;

    QLabel *Label2, *Label4, *Label5, *Label6, *Label9, *S3, *Label3, *Label7;
    QLabel *l2, *l3, *l4, *l5, *l6, *lblSize, *lblRecieve, *lblSpeed, *lblRemaining, *lblElapsed, *lblStatus;
    QLabel *Puntero; // the step pointer
    QWidget *gif1;   // the animation shown while the package arrives
    QTextEdit *Text1;
    QListWidget *List1;
    QProgressBar *Picture1;
    QPushButton *Label8, *lblRunFile;
    QTimer *tmrTimeLeft;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void ponPaso(int paso);
    void muestraCifras(bool si);
    void mensaje(const QString &texto);
    void termina(ActualizacionEnLinea::Fin fin, const QString &mensaje);
    ActualizacionEnLinea *actualizacion_;
    QString producto_;
    CifrasDescarga cifras_;
    std::function<double()> reloj_;
    QGridLayout *pasos_;
};

} // namespace torvex::lofterin
