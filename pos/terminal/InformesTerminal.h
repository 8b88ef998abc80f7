#pragma once

#include <QString>

class QWidget;

namespace torvex::pos {

// Where a terminal report goes.
enum class DestinoInforme { Preparar = 0, Pantalla = 1, Impresora = 2 };

// The selection of a terminal report: kind "Arqueo" picks the till's print
// record (the number is the till code as a number, 1 for "0001"); kind "A1"
// the invoice of that number, of the series when one is given. Empty for any
// other kind.
QString SeleccionInformeTerminal(const QString &tipo, qint64 numero, const QString &canal = {});

// Prints a template of the program's "Informes" through the report engine:
// its tables read from the company's files of the fiscal year, the report
// narrowed by kind and number, then previewed (a window of its own, closed
// with the parent when one is given) or printed on the program's current
// printer (report::ImpresoraActual), one copy when fewer than two are asked.
// "Preparar" composes the report and neither shows nor prints it.
// False, with the reason, when the template or its data cannot be read or
// the printer refused.
bool ImprimeInforme(DestinoInforme destino, const QString &rutaInforme, qint64 numero, const QString &tipoInforme,
                    const QString &tituloVentana, int copias, QString *error = nullptr, QWidget *padre = nullptr,
                    const QString &canal = {});

} // namespace torvex::pos
