#pragma once

#include "data/companias/ProgresoActualizacion.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/TableDef.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Brings the files of a company that an earlier version wrote up to the
// current layout when the company is opened. Each step runs in one unit of
// work, so a step either lands whole or not at all; the schema-version
// marker of the company and fiscal year is written only after every step
// has succeeded, so a failed upgrade runs again at the next opening.
class ActualizacionEmpresa {
public:
    // Raise it whenever a data migration is added, so that companies marked
    // before run it once. A field or index added to a layout needs no level:
    // CompletaEsquemas adds it at every opening.
    static constexpr int NivelActual = 5;

    // The marker of the active company and fiscal year (0 when missing).
    static int NivelEsquema();
    static void FijaNivelEsquema(int nivel);
    static QString RutaMarcador();
    // The file that keeps the level, made when missing.
    static void CreaMarcador();

    // The upgrade block of the company opening: the layouts' step, then the
    // data migrations, which run only while the marker is below the current
    // level. True when every step succeeded (the marker is written when
    // every migration did).
    static bool Actualiza(ProgresoActualizacion *progreso = nullptr);

    // Adds ("APPEND") or removes ("DELETE") one field, then gives a double
    // the default 0 or lets any other field take the empty text; every
    // failure is passed over.
    static void ModificaCampo(dao::TableDef &tabla, const QString &accion, const QString &nombre, dao::FieldType tipo,
                              std::optional<int> tamano = std::nullopt);

    // Every open writable file of the workspace gets from the layout it was
    // created with what it lacks (CompletaFichero), but the fields of the
    // data migrations. True when every file that lacked something got it.
    static bool CompletaEsquemas();
    // "TABLE.FIELD" of the fields that a data migration adds with the rows it
    // fills; the layouts' step leaves them to it.
    static QStringList CamposDeMigraciones();

    // The data migrations, each true when it succeeded.
    static bool MigraDatosEmpresa(ProgresoActualizacion *progreso = nullptr);
    static bool ActualizaValoresDefectoLineas();
    static bool PonCerosEnlacesLineas();
    static bool ReindexaPeriodicosClientes();
    // Widens the shop password of an older ECOMMERCE.MDB to hold its
    // protected form, protecting any password kept in clear.
    static bool AmpliaClaveTienda();
    // Gives the fiscal year's commission rows their document's series and
    // puts the series into their key. A row stored before takes the series
    // of the one document of its kind and number in the year's file, or
    // the kind's first series ("AB" for returns, "00" otherwise) when that
    // file has none or several.
    static bool ClaveComisionesConSerie();
    // Moves templates left in the program folder (and its "propios") into
    // the templates folder; false when one of them could not be moved.
    static bool CopiaInformes(ProgresoActualizacion *progreso = nullptr);
};

} // namespace torvex::data
