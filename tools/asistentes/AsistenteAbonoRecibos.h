#pragma once

#include "tools/asistentes/AbonoRecibos.h"
#include "tools/asistentes/MarcoAsistente.h"

#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::tools {

// Credits many customer receipts into one bank in one run: the customers,
// their pending receipts to tick, the bank and date, and the finish, which
// posts one entry and marks the receipts; then more receipts or the end.
class AsistenteAbonoRecibos : public MarcoAsistente
{
    Q_OBJECT
public:
    explicit AsistenteAbonoRecibos(QWidget *padre = nullptr);

    void cmdSiguiente_Click() override;
    void cmdAtras_Click() override;
    void MuestraPaso();
    void CargaRecibosPendientes();
    void Command5_Click(); // add a customer
    void Command4_Click(); // remove the current one
    void Picture4_Click(); // choose the bank

private:
    void construye();
    void finaliza();
    void sumaMarcado(int fila, int columna);
    // The bank of that code, its name shown: false when there is none.
    bool buscaBanco(const QString &codigo);
    // The same for the code the bank's box was left with, told when none.
    bool muestraBanco(const QString &codigo);

    QFrame *paso1_ = nullptr;
    QFrame *paso2_ = nullptr;
    QFrame *paso3_ = nullptr;
    QFrame *paso4_ = nullptr;
    ui::FlexGrid *vsgrid1_ = nullptr;
    ui::FlexGrid *vsgrid2_ = nullptr;
    QLabel *label10_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QDateEdit *dtfecha_ = nullptr;
    QCheckBox *check1_ = nullptr;
    // The receipts listed, row by row, and what the ticked ones add up to.
    std::vector<ReciboAbono> recibos_;
    double total_ = 0;
};

} // namespace torvex::tools
