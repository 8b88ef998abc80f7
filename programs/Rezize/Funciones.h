#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace torvex::rezize {

// The three fields after the launch switch, split at the first three colons.
struct LineaComandos {
    QString usuario;
    QString empresa;
    QString ejercicio;
};
LineaComandos LeeLineaComandos(const QString &linea);

// The text with "0" put in front up to the width; never cut.
QString RellenaCeros(const QString &texto, int ancho);

// The seven databases in their order, each created when its file is missing;
// `estado` gets each step's caption first.
void AbreBasesDeDatos(const std::function<void(const QString &)> &estado = {});
void CierraBasesDeDatos();

// MENOMBRE of the company, "" when there is none or it cannot be read.
QString NombreEmpresa(const QString &codigo);
// The active company's options into the session, as TORVEX reads them (the
// length of its accounts among them); nothing when its record is not there.
void LeeOpcionesEmpresa();

// The result grid's column of the cost that prices follow: 18 last purchase
// cost ("01"), 17 average cost ("03"), -1 another policy, 0 unreadable.
int ColumnaCoste();

} // namespace torvex::rezize
