#pragma once

#include "tools/asistentes/MarcoAsistente.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTextEdit;

namespace torvex::tools {

// Recomputes the stock of the chosen articles from the year's delivery notes
// or invoices: choice of articles, of documents, a summary, and the run.
class AsistenteRegularizacionStocks : public MarcoAsistente
{
    Q_OBJECT
public:
    explicit AsistenteRegularizacionStocks(QWidget *padre = nullptr);

    void cmdSiguiente_Click() override;
    void cmdAtras_Click() override;
    void MuestraPaso();
    void LimpiaCampos();
    // True when the choice of articles is incomplete (the user was told).
    bool CompruebaSeleccion();

private:
    void construye();
    void muestraFilas();
    void busca(QLineEdit *caja);
    void escribeResumen();
    void ejecuta();

    QFrame *paso1_ = nullptr;
    QFrame *paso2_ = nullptr;
    QFrame *paso3_ = nullptr;
    QFrame *paso4_ = nullptr;
    QRadioButton *option1_ = nullptr;
    QRadioButton *option2_ = nullptr;
    QRadioButton *option3_ = nullptr;
    QRadioButton *option4_ = nullptr;
    QRadioButton *option5_ = nullptr;
    QCheckBox *chkRegularizarFacturas_ = nullptr;
    QLineEdit *a1_ = nullptr;
    QLineEdit *a2_ = nullptr;
    QLineEdit *a3_ = nullptr;
    QWidget *filaArticulo_ = nullptr;
    QWidget *filaDesde_ = nullptr;
    QWidget *filaHasta_ = nullptr;
    QTextEdit *txtResumenInformativo_ = nullptr;
    QFrame *ssPanel2_ = nullptr;
    QLabel *label50_ = nullptr;
    QProgressBar *progreso_ = nullptr;
};

} // namespace torvex::tools
