/*
 * Walks table layouts by the kind of figure each column declares: one walk finds the numeric
 * columns that declare none, the other those that hold the company's own money.
 */
#include "data/ClasesDeCampos.h"

namespace torvex::data {

QString NombreTipo(dao::FieldType tipo)
{
    switch (tipo) {
    case dao::FieldType::Boolean: return QStringLiteral("Boolean");
    case dao::FieldType::Byte: return QStringLiteral("Byte");
    case dao::FieldType::Integer: return QStringLiteral("Integer");
    case dao::FieldType::Long: return QStringLiteral("Long");
    case dao::FieldType::Currency: return QStringLiteral("Currency");
    case dao::FieldType::Single: return QStringLiteral("Single");
    case dao::FieldType::Double: return QStringLiteral("Double");
    case dao::FieldType::Date: return QStringLiteral("Date");
    case dao::FieldType::Text: return QStringLiteral("Text");
    case dao::FieldType::LongBinary: return QStringLiteral("LongBinary");
    case dao::FieldType::Memo: return QStringLiteral("Memo");
    }
    // A type outside the list comes out as its number, so a census line still says something about
    // it.
    return QString::number(int(tipo));
}

// Text columns without a kind are passed over, as they need not declare one. An empty list means
// that every numeric column has its kind.
QStringList CamposSinClase(const std::vector<FicheroDeClases> &ficheros)
{
    QStringList sin;
    for (const FicheroDeClases &f : ficheros)
        for (const TablaEsquema &t : f.esquema)
            for (const CampoEsquema &c : t.campos)
                if (EsNumerico(c.tipo) && c.clase == ClaseCifra::SinDeclarar)
                    sin << QStringLiteral("%1: %2.%3 (%4)").arg(f.nombre, t.nombre, c.nombre, NombreTipo(c.tipo));
    return sin;
}

QStringList CamposEnMonedaDeEmpresa(const TablaEsquema &tabla)
{
    QStringList l;
    // ImporteEuros and ImportePesetas stay out: their currency is fixed whatever the company's is.
    for (const CampoEsquema &c : tabla.campos)
        if (EnMonedaDeEmpresa(c.clase))
            l << c.nombre;
    return l;
}

} // namespace torvex::data
