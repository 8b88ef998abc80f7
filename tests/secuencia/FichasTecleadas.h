#pragma once

// What the check typed into the masters' windows, kept as its own record
// (a company opened starts it empty), and the rules that hold the stored
// cards to it.

#include "secuencia/Libros.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace torvex::secuencia {

// The marks of an article's control and kind, by their fields: serial
// numbers, stock by serial number, lots, expiry, raw material, service.
const QStringList &MarcasDeArticulo();
// The articles the check made in the article window, each with the marks
// it ticked there (their fields).
std::map<QString, std::set<QString>> &ArticulosTecleados();
// The accounts the check typed into the chart in its window, with the
// title it typed.
std::map<QString, QString> &CuentasTecleadas();

// Each article the record knows is stored, with the marks the check ticked
// and none other ("articulo-marcas").
void ArticulosComoSeTeclearon(std::vector<Fallo> &f);
// Each account the record knows is in the chart with its title
// ("plan-contable").
void CuentasComoSeTeclearon(std::vector<Fallo> &f);

} // namespace torvex::secuencia
