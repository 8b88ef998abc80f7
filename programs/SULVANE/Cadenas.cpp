#include "programs/SULVANE/Cadenas.h"

#include <QLocale>

#include <map>
#include <utility>

namespace torvex::sulvane {

namespace {

int forzado = -1;

const std::map<int, std::pair<const char *, const char *>> &tabla()
{
    static const std::map<int, std::pair<const char *, const char *>> t{
        {101, {"Se ha producido un error durante el proceso de restauración.",
               "Se ha produit una errada durant el procès de restauració."}},
        {102, {"No se han encontrado archivos que restaurar.", "No s'han trobat arxius a restaurar."}},
        {103, {"El proceso de copia de los archivos seleccionados a su ubicación original se ha realizado correctamente.",
               "El procès de copia dels arxius sel·leccionats a seva ubicació original s'ha realitzat correctament."}},
        {104, {"Nombre del archivo", "Nom de l'arxiu."}},
        {105, {"Ubicación de los archivos", "Ubicació dels arxius."}},
        {106, {"El fichero", "L'arxiu"}},
        {107, {"ya existe en el disco.", "ja existeix al disc."}},
        {108, {"¿Desea reemplazar este fichero?", "Desijta reemplaçar aquest arxiu?"}},
        {109, {"Abrir archivo de copia de seguridad", "Obrir arxiu de copia de seguretat"}},
        {110, {"&Copiar", "&Copiar"}},
        {111, {"&Restaurar", "&Restaurar"}},
        {112, {"&Opciones", "&Opcions"}},
        {113, {"&Salir", "&Sortir"}},
        {114, {"&Archivo", "&Arxiu"}},
    };
    return t;
}

} // namespace

QString Cadena(int id)
{
    const auto it = tabla().find(id);
    if (it == tabla().end())
        return {};
    const bool catalan = forzado >= 0 ? forzado == 1 : QLocale::system().language() == QLocale::Catalan;
    return QString::fromUtf8(catalan ? it->second.second : it->second.first);
}

void FijaCatalan(int catalan)
{
    forzado = catalan;
}

} // namespace torvex::sulvane
