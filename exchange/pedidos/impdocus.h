#pragma once

#include "exchange/comun/VentanaDocumentos.h"

#include <vector>

class QLabel;

namespace torvex::exchange {

// Takes in the customer orders of an exchange file received from another
// installation.
class impdocus : public VentanaDocumentos
{
    Q_OBJECT
public:
    explicit impdocus(QWidget *padre = nullptr);

    void Picture1_Click();
    void RellenaRejaRecibidos();
    void MarcaTodos();
    void ImportaPedidos();

protected:
    void empezar() override { ImportaPedidos(); }
    void leer() override { RellenaRejaRecibidos(); }
    void marcaTodos() override { MarcaTodos(); }

private:
    QLabel *label2_ = nullptr;
    std::vector<double> numeros_; // of the rows listed, in order
};

} // namespace torvex::exchange
