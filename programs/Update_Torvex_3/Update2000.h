#pragma once

#include "programs/Update_Torvex_3/TraspasoVersionAnterior.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;

namespace torvex::exchange {
class SeguimientoLecturaAccess;
}

namespace torvex::actualizacion {

// The importer's wizard: the earlier installation's program file, the new
// one's, the fiscal years, a summary, and the transfer with its progress.
class Update2000 : public QWidget, private AvisoTraspaso {
public:
    explicit Update2000(QWidget *parent = nullptr);

    double PasoActual() const { return pasoActual_; }
    void MuestraPaso(double paso);
    // What the last run did; empty before it.
    const InformeTraspaso &Informe() const { return informe_; }

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Picture9_Click();
    void Picture4_Click();
    bool compruebaRutas();
    bool compruebaOrigen();
    bool compruebaDestino();
    void rotulaAyudas();
    void rellenaEjercicios();
    void RellenaResumen();
    void ejecuta();

    void Paso(const QString &texto) override;
    void Barra(int valor) override;
    void MuestraBarra(bool visible) override;
    bool Detenido() const override { return detenido_; }
    void detiene();
    void closeEvent(QCloseEvent *e) override;

    double pasoActual_ = 0;
    QString ficheroOrigen_ = QStringLiteral("Torvex.exe");
    QString ficheroDestino_ = QStringLiteral("Torvex.exe");
    QString ejerciciosDe_; // the source folder the year list was read from
    QString origenRevisado_; // the source path last looked at for an installation
    bool origenEncontrado_ = false;
    InformeTraspaso informe_;
    bool enMarcha_ = false;  // the transfer is running
    bool detenido_ = false;  // the user stopped it
    exchange::SeguimientoLecturaAccess *seguimiento_ = nullptr; // while it runs

    QStackedWidget *pasos_ = nullptr;
    QWidget *paginas_[5] = {};
    QLabel *label5_ = nullptr;
    QLabel *label8_ = nullptr;
    QLabel *ayuda5_ = nullptr; // the help text under each path
    QLabel *ayuda8_ = nullptr;
    QToolButton *picture9_ = nullptr;
    QToolButton *picture4_ = nullptr;
    QTableWidget *vsejercicios_ = nullptr;
    QTextEdit *textConfigCopia_ = nullptr;
    QLabel *ayudaResumen_ = nullptr; // what the summary page says is about to be done
    QLabel *label15_ = nullptr;
    QProgressBar *progressBar1_ = nullptr;
    QLabel *lblLectura_ = nullptr;             // the foreign file being read
    QProgressBar *progresoLectura_ = nullptr;  // busy while it is read
    QPushButton *cmdDetener_ = nullptr;
    QPushButton *command1_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
};

} // namespace torvex::actualizacion
