#pragma once

#include "documents/motor/MientrasGraba.h"

#include <memory>

namespace torvex::data {
struct CuentasImpuestos;
}

namespace torvex::documents {

// While one lives on this thread, the company's tax boxes are read once for
// the VAT table and the withholding alike: a save holds the company file,
// which it only reads, for its whole length. While the company file is in
// the running unit of work (the save may write it) they are read every time.
class CasillasDeUnaGrabacion : public MientrasGraba<CasillasDeUnaGrabacion> {
public:
    CasillasDeUnaGrabacion();
    ~CasillasDeUnaGrabacion();

private:
    friend bool LeeCasillasEmpresa(data::CuentasImpuestos &casillas);
    struct Leidas;
    std::unique_ptr<Leidas> leidas_;
};

// The active company's tax boxes (data::LeeCasillas), once per save.
bool LeeCasillasEmpresa(data::CuentasImpuestos &casillas);

} // namespace torvex::documents
