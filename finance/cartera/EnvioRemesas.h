#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::finance {

// One ticked row of the files list: a remittance file of the company folder
// and where it goes.
struct EnvioFichero {
    QString nombre;
    QString destino; // DestinoDiskette, or a path chosen or typed
};

// The folder the files go to the bank from (a removable disk, a shared
// folder), chosen the first time.
inline const QString DestinoDiskette = QStringLiteral("Carpeta de envío");
inline const QString DestinoOtraRuta = QStringLiteral("Otra ruta");

// The folder that stands for the diskette unit (a removable disk, a shared
// folder): remembered in the program's options; empty until chosen.
QString CarpetaDiskette();
void FijaCarpetaDiskette(const QString &carpeta);

// Copies a file through a temporary one beside the destination, moved into
// place once whole, and reads the copy back to compare it with the original.
// False, with the reason, when any step fails; a copy that does not match is
// removed.
bool CopiaComprobada(const QString &origen, const QString &destino, QString *error = nullptr);

// Sends each file: to the sending folder (chosen the first time, named
// before the copy with the bank to label it for, asked again after a failure
// until the user cancels) or to its path (a folder takes the file's name).
// An existing file is replaced only when the user says so. A file leaves the
// company folder only once its copy has been checked. The user is told where
// each file went. The names sent.
QStringList EnviaFicherosRemesa(const std::vector<EnvioFichero> &envios, const QString &carpetaEmpresa);

} // namespace torvex::finance
