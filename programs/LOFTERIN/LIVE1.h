#pragma once

#include "programs/LOFTERIN/ActualizacionEnLinea.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace torvex::lofterin {

// "KESTRELON LIVE UPDATE": the steps of the check, the news, the updates
// found, the download figures and the two commands.
class LIVE1 : public QWidget
{
    Q_OBJECT
public:
    explicit LIVE1(ConfiguracionActualizacion c, QWidget *padre = nullptr);

    void Iniciar();
    ActualizacionEnLinea &Actualizacion() { return *actualizacion_; }

    QLabel *Label2, *Label4, *Label5, *Label6, *Label9, *lblSize, *lblRecieve, *lblStatus;
    QTextEdit *Text1;
    QListWidget *List1;
    QProgressBar *Picture1;
    QPushButton *Label8, *lblRunFile;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void termina(ActualizacionEnLinea::Fin fin, const QString &mensaje);
    ActualizacionEnLinea *actualizacion_;
    QString producto_;
};

// "1.00 KB": the download figures as the window shows them.
QString FormatoTamano(double bytes);

} // namespace torvex::lofterin
