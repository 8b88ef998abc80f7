#pragma once

#include "data/Esquema.h"

#include <QString>

#include <vector>

namespace torvex::exchange {

// The exchange file of customer orders: the leading 41 line fields and 81
// header fields of the company's order tables, in their order, so that rows
// are copied by position; General collating order.
const data::EsquemaFichero &EsquemaPedidosEnviados();
constexpr int CamposCabeceraEnviados = 81;
constexpr int CamposLineasEnviados = 41;

// The company folder's "Elementos Enviados" and the file in it.
QString CarpetaElementosEnviados();
QString RutaPedidosEnviados();

struct PedidoListado {
    QString cliente;
    QString fecha;
    double numero = 0;
};

// The orders of the series in the year's order file, by number then date;
// false when the query fails.
bool PedidosDeSerie(const QString &serie, std::vector<PedidoListado> &pedidos);

// Writes a new exchange file holding exactly these orders (header and lines
// of the series) at destino: built whole under a temporary name, then put in
// place of any earlier one. Empty on success, else what went wrong; the
// earlier file then stays as it was.
QString ExportaPedidos(const std::vector<double> &numeros, const QString &serie, const QString &destino);

// The orders of the series in a received exchange file, by customer name;
// false when the file cannot be opened or read.
bool PedidosRecibidos(const QString &ruta, const QString &serie, std::vector<PedidoListado> &pedidos);

enum class Importacion { Hecho, NoEsta, Servido, NoValido, Fallo };

// Writes one received order (header and lines) into the year's order file in
// one unit of work, replacing the company's order of that number and series,
// and keeps the series' order counter at or past its number. A company order
// with served lines is replaced only when sustituirServido is set (Servido
// otherwise, nothing written). The order replaced gives back what it
// reserved, with its trace and commission rows; the one received reserves
// nothing, and its trace says so (documents::AnotaPedidoRecibido). A number
// that is no document's (not a whole number from 1 to 999.999.999.999.999)
// is refused (NoValido, `error` saying why): nothing is written and the
// counter stays. The received file is only read.
Importacion ImportaPedido(const QString &ruta, double numero, const QString &serie, bool sustituirServido,
                          QString *error = nullptr);

} // namespace torvex::exchange
