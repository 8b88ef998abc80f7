#pragma once

#include "exchange/comun/VentanaDocumentos.h"

namespace torvex::exchange {

// Copies chosen customer orders of the toolbar series into the exchange
// file that another installation takes in.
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
};

} // namespace torvex::exchange
