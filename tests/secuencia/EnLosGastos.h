#pragma once

#include "finance/expenses/GASTOS.h"
#include "finance/expenses/TIPOSOPERA.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Operaciones.h"

#include <QStringList>

#include <functional>

namespace torvex::secuencia {

// The expenses window, opened from TORVEX's menu as the office opens it;
// null when it did not show.
finance::GASTOS *VentanaDeGastos(Contexto &c);

// The numbers of the expenses the window lists, in its rows' order (the
// first listed is row 2).
QStringList GastosListados(finance::GASTOS *w);

// Enter on the entry row's save cell; true when the window lists the
// expense it held as saved (the entry row's invoice number on the first
// listed row): a correction that changes nothing is saved all the same.
bool GrabaGastoDeLaFila(ui::FlexGrid *g);

// The expenses window with the expenses it lists in `listados`; null, the
// window closed, when it did not show or lists none.
finance::GASTOS *VentanaConGastos(Contexto &c, QStringList &listados);

// The types window, opened from the expenses window's bar ("Operaciones")
// as the user opens it, `pasos` done in it, then closed; false when it did
// not show.
bool EnLosTiposDeGasto(Contexto &c, const std::function<void(finance::TIPOSOPERA &)> &pasos);

} // namespace torvex::secuencia
