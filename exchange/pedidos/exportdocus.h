#pragma once

#include "exchange/comun/VentanaDocumentos.h"

class QLabel;

namespace torvex::exchange {

// Copies chosen customer orders of the toolbar series, which it names, into
// the exchange file that another installation takes in.
class exportdocus : public VentanaDocumentos
{
    Q_OBJECT
public:
    explicit exportdocus(QWidget *padre = nullptr);

    void RellenaRejaPedidos();
    void MarcaTodos();
    void ExportaPedidos();

protected:
    void empezar() override { ExportaPedidos(); }
    void leer() override { RellenaRejaPedidos(); }
    void marcaTodos() override { MarcaTodos(); }

private:
    QLabel *serie_ = nullptr; // the series whose orders are listed
};

} // namespace torvex::exchange
