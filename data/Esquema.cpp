/*
 * Looks columns up in a table layout, names their kinds and makes renamed copies of a layout.
 */
#include "data/Esquema.h"

namespace torvex::data {

const CampoEsquema *TablaEsquema::campo(const QString &n) const
{
    // The pointer returned leads into campos itself, so it holds only while that vector is
    // unchanged and the layout lives. Letter case does not count, and the first match wins.
    for (const auto &c : campos) {
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

ClaseCifra TablaEsquema::clase(const QString &n) const
{
    const CampoEsquema *c = campo(n);
    return c ? c->clase : ClaseCifra::SinDeclarar;
}

const char *NombreClase(ClaseCifra c)
{
    switch (c) {
    case ClaseCifra::SinDeclarar: return "SinDeclarar";
    case ClaseCifra::Importe: return "Importe";
    case ClaseCifra::Precio: return "Precio";
    case ClaseCifra::ImporteEuros: return "ImporteEuros";
    case ClaseCifra::ImportePesetas: return "ImportePesetas";
    case ClaseCifra::Porcentaje: return "Porcentaje";
    case ClaseCifra::Cantidad: return "Cantidad";
    case ClaseCifra::Recuento: return "Recuento";
    case ClaseCifra::Numero: return "Numero";
    case ClaseCifra::Libre: return "Libre";
    case ClaseCifra::Factor: return "Factor";
    }
    return "";
}

bool EsNumerico(dao::FieldType tipo)
{
    return dao::isNumeric(tipo);
}

namespace {
QString conPrefijo(const QString &nombre, const QString &de, const QString &a)
{
    // With de "FAC" and a "ALB", "FacNumero" becomes "ALBNumero": the new prefix goes in with its
    // own letters, and the rest keeps its case.
    if (nombre.startsWith(de, Qt::CaseInsensitive))
        return a + nombre.mid(de.size());
    return nombre;
}
} // namespace

TablaEsquema CambiaPrefijo(const TablaEsquema &tabla, const QString &de, const QString &a)
{
    TablaEsquema t = tabla;
    t.nombre = conPrefijo(t.nombre, de, a);
    for (auto &c : t.campos)
        c.nombre = conPrefijo(c.nombre, de, a);
    // Index keys name columns, so they take the same change; otherwise they would ask for columns
    // that the copy no longer has.
    for (auto &i : t.indices) {
        i.nombre = conPrefijo(i.nombre, de, a);
        for (auto &f : i.campos)
            f = conPrefijo(f, de, a);
    }
    return t;
}

} // namespace torvex::data
