#pragma once

#include <QString>

#include <vector>

namespace torvex::sulvane {

// One file that may be backed up or restored.
struct ArchivoCopia {
    QString Codigo;   // company code, or "REGIS" for the data folder's own databases
    quint8 Marca = 0; // backup: 1 chosen; restore: 1 ticked, 2 unticked, 0 untouched
    QString Nombre;   // file name, at most 100 characters
    QString Carpeta;  // the folder holding it, without final separator
    QString Tipo;     // "AP" predefined entries; restore also "FI", "RE"
    QString Entrada;  // restore: the entry's name exactly as the archive holds it
};

// The program-wide values: one each for the whole program.
struct EstadoPrograma {
    QString LineaComandos;
    int AlturaBarra = 0;
    QString RespuestaPregunta;
    quint8 ModoSobreescritura = 0;
    // Element 0 is never used; the backup and restore windows, never open
    // together, each fill it.
    std::vector<ArchivoCopia> ArchivosCopia{1};
};

EstadoPrograma &estado();

// `Nombre` as the lists keep it: cut to 100 characters.
QString NombreLista(const QString &nombre);

} // namespace torvex::sulvane
