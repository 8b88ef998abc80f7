#pragma once

#include "programs/Update_Torvex_3/CopiaTablas.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvex::actualizacion {

// What the wizard shows while the transfer runs: the step's text and the bar.
class AvisoTraspaso {
public:
    virtual ~AvisoTraspaso() = default;
    virtual void Paso(const QString &texto) = 0;
    virtual void Barra(int valor) = 0;
    virtual void MuestraBarra(bool visible) = 0;
    // Whether the user stopped the run: no file is started after it.
    virtual bool Detenido() const { return false; }
};

struct OpcionesTraspaso {
    QString carpetaOrigen;  // the earlier installation's program folder
    QString carpetaDestino; // the new installation's
    QStringList ejercicios; // in the order they are transferred
};

// The program folder of a chosen program file: the folder it lies in, with
// its trailing separator.
QString CarpetaDePrograma(const QString &ficheroPrograma);

// Why the two folders cannot be source and destination: the same folder,
// or one inside the other (each found database would be deleted before it
// was read). Nothing when they are apart.
std::optional<QString> CarpetasSolapadas(const QString &origen, const QString &destino);

// The fiscal years the earlier installation holds files of, in any company,
// newest first.
QStringList EjerciciosEnOrigen(const QString &carpetaOrigen);

// A company code of the earlier companies table as a five-digit code; nothing
// for a code that is not up to five digits.
std::optional<QString> CodigoEmpresa(const QString &guardado);

// The engine version of an earlier database file: "3.0" or "4.0" for an
// Access file by its header, "4.0" for a file of our own layer.
QString VersionDeBase(const QString &ruta);

// Rebuilds the new installation's databases from the earlier one's: the
// general files, then company by company its files and the chosen years'.
// The destination folder is held for the whole run; the same or nested
// folders are refused before anything is touched.
InformeTraspaso TraspasaDatosVersionAnterior(const OpcionesTraspaso &opciones, AvisoTraspaso &aviso);

} // namespace torvex::actualizacion
