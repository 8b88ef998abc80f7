#pragma once

#include <QString>

#include <functional>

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

    // What keeps the open company from a conversion that direction and is
    // known without running it (it is not in the currency converted from,
    // lines wait for the accounting export), as the converter tells it;
    // empty when nothing does. The program that has the converter sets it,
    // so that what would be refused is told before the question.
    using RechazoConversion = std::function<QString(bool aEuros)>;
    static void FijaRechazoConversion(RechazoConversion rechazo);

private:
    void abreModelo(const char *ventana);
    void convierte(bool aEuros);
    QWidget *principal_;
};

} // namespace torvex::session
