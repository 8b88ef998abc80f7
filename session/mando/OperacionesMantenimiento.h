#pragma once

class QWidget;

namespace torvex::session {

// The tax-form windows and the maintenance commands of the main window. The
// maintenance commands ask first: the repair needs every database closed and
// a currency conversion cannot be undone.
class OperacionesMantenimiento
{
public:
    explicit OperacionesMantenimiento(QWidget *principal = nullptr) : principal_(principal) {}

    void AbreModelo115();
    void AbreModelo180();
    void AbreModelo300();
    void ReparaBasesDatos();
    void ConvierteAEuros();
    void ConvierteAPesetas();

private:
    void abreModelo(const char *ventana);
    void convierte(bool aEuros);
    QWidget *principal_;
};

} // namespace torvex::session
