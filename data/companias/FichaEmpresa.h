#pragma once

#include "data/companias/CuentasImpuestos.h"
#include "data/companias/DatosFiscales.h"
#include "data/companias/SeriesEmpresa.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace torvex::data {

// What the company window shows of one company: its boxes by control name,
// the value column of the settings grid (81 rows) and the logo's file name;
// when the window has them, its tax accounts, its fiscal data and the
// numbering series of its panel (with what was read of it). The shop
// password is never part of what is read.
struct DatosEmpresa {
    QMap<QString, QString> cajas;
    QStringList fa;
    QString logo;
    std::optional<CuentasImpuestos> impuestos;
    std::optional<FichaFiscal> fiscales;
    QString serie;
    std::optional<SerieNumeracion> numeracion;
    std::optional<SerieNumeracion> numeracionLeida;
    DatosEmpresa();
};

// The company window's record handling, without widgets.
class FichaEmpresa {
public:
    // Box name -> field of EMP, in the order the window fills them.
    static const std::vector<std::pair<QString, QString>> &CajasEMP();
    // Settings rows stored in EMP, with their fields.
    static const std::vector<std::pair<int, QString>> &FilasEMP();

    // Seeks the company in the open EMP recordset; false when it is not
    // there (or the code is not a company code). Fills the boxes, the grid
    // rows stored in EMP and, when their files are open, the serial-port and
    // shop rows; fields that are Null leave what `datos` held.
    static bool Lee(const QString &codigo, DatosEmpresa &datos);

    // Stores the company: its EMP row (added or edited), its tax-form boxes
    // and fiscal data, its letterhead row, tax and "punto verde" accounts in
    // the chart and numbering series when it is the open company, the
    // user's serial-port row and, when a data server is given, its shop row
    // (the password protected; the mask keeps the stored one), all in one
    // unit of work; then registers the shop's data source. An engine
    // refusal (an over-long text, a write conflict) is thrown and nothing is
    // stored. True when the company was added.
    static bool Escribe(const DatosEmpresa &datos);

    enum class Borrado { Borrada, CodigoNoValido, FicherosEnUso, Fallo };
    // Deletes the company's files, then its rows of the companies database,
    // then its folder, holding every file exclusively throughout. The folder
    // is touched only when the code is a valid company code, and not at all
    // while another program holds one of its files open; a file that cannot
    // be deleted keeps the rows. Lock files held by others are never deleted.
    static Borrado Borra(const QString &codigo);

    // The code of the first company of the companies database, or "".
    static QString PrimeraEmpresa();

    // The stored text of a grid row, as EMP keeps it.
    static QString TextoAGuardar(int fila, const QString &celda);
};

} // namespace torvex::data
