#pragma once

#include "exchange/comun/VentanaDocumentos.h"

namespace torvex::exchange {

// Moves stored sales documents of the year from one series to another,
// keeping their numbers.
class asiscambio : public VentanaDocumentos
{
    Q_OBJECT
public:
    explicit asiscambio(QWidget *padre = nullptr);

    void RellenaSeries();
    void RellenaRejaDocumentos();
    void MarcaTodos();
    void CambiaSerieDocumentos();

protected:
    void empezar() override { CambiaSerieDocumentos(); }
    void leer() override { RellenaRejaDocumentos(); }
    void marcaTodos() override { MarcaTodos(); }

private:
    QComboBox *combo2_ = nullptr;
    QComboBox *combo3_ = nullptr;
};

} // namespace torvex::exchange
