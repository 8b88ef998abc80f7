#pragma once

#include "data/companias/CuentasImpuestos.h"
#include "documents/motor/MientrasGraba.h"

#include <QString>

#include <optional>

namespace torvex::documents {

// While one lives on this thread, the company's tax boxes are read once for
// the VAT table and the withholding alike: a save holds the company file,
// which it only reads, for its whole length. While the company file is in
// the running unit of work (the save may write it) they are read every time.
class CasillasDeUnaGrabacion : public MientrasGraba<CasillasDeUnaGrabacion> {
private:
    friend bool LeeCasillasEmpresa(data::CuentasImpuestos &casillas);
    struct Leidas {
        QString empresa;
        bool halladas = false;
        data::CuentasImpuestos casillas;
    };
    std::optional<Leidas> leidas_;
};

// The active company's tax boxes (data::LeeCasillas), once per save.
bool LeeCasillasEmpresa(data::CuentasImpuestos &casillas);

} // namespace torvex::documents
