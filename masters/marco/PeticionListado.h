#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace torvex::masters {

// What a maintenance window asks the report dialog to print: the title, the
// template's path and the database files of the report's tables, in the
// report's table order.
struct PeticionListado {
    QString titulo;
    QString plantilla;
    QStringList bases;
    int tipo = 0;
};

// Shows the report dialog modally for a request; the program installs it
// when it has one. Until then the windows' listings are not offered.
using ImpresorListados = std::function<void(const PeticionListado &, QWidget *padre)>;
void FijaImpresorListados(ImpresorListados impresor);
bool HayImpresorListados();
void ImprimeListado(const PeticionListado &peticion, QWidget *padre);
// The printer every program installs: the request becomes the report
// parameters (its files, in table order, the dialog's entries 1, 2, 3, 5 ...
// 9) and the report dialog is shown.
void ImprimeListadoEnDialogo(const PeticionListado &peticion, QWidget *padre);

} // namespace torvex::masters
