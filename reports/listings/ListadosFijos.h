#pragma once

#include "reports/listings/RangosListado.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::reports {

// A file one of a listing's tables reads, by slot: in the company's folder
// ("#" standing for the active year) or in the program's.
struct BaseListado {
    int slot;
    bool enPrograma;
    const char *fichero;
};

// Everything a key of the fixed listings tree stands for, in one place: its
// node, what choosing it sets, its panels, selection, sort and ranges.
struct ListadoFijo {
    const char *clave;
    const char *padre;  // "" for a top-level group
    const char *titulo; // the node's caption
    bool grupo = false;
    bool etiquetasCodigos = false;   // opens the barcode label window instead
    const char *plantilla = nullptr; // in "Informes"; "" the sales cycle's own; nullptr: the key defines nothing
    std::vector<BaseListado> bases = {};
    const char *tituloPropio = nullptr; // replaces the caption as the listing's title
    double tipo = 0;
    bool dialogo = false;
    int ciclo = 0;
    bool porNombre = false;
    bool panelOrden = false;
    bool panelOpciones = false;
    QStringList condiciones = {}; // as FormulaListado reads them
    const char *orden = nullptr; // sort field by code, and by name
    const char *ordenAlfabetico = nullptr;
    const RangoListado *rango1 = nullptr;
    const RangoListado *rango2 = nullptr;
    // Its subreports join their rows to its own by codes that start again
    // each year: it reads the active year alone, whatever its dates.
    bool soloEjercicioActivo = false;
};

// The fixed keys in the order the tree shows them.
const std::vector<ListadoFijo> &ListadosFijos();

// The fixed key's entry; nothing for any other key.
const ListadoFijo *ListadoFijoDe(const QString &clave);

} // namespace torvex::reports
