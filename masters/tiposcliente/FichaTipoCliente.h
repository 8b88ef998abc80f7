#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace torvex::masters {

class TablaMaestra;

// A customer type with its discounts: one per article family, and six per
// article, one for each tariff letter "A" to "F".
struct LineaFamiliaTipo {
    QString familia;
    QString descripcion;
    double descuento = 0;
};
struct LineaArticuloTipo {
    QString articulo;
    QString descripcion;
    std::array<double, 6> descuentos{};
};
struct TipoCliente {
    QString codigo;
    QString descripcion;
    QList<LineaFamiliaTipo> familias;   // in family code order
    QList<LineaArticuloTipo> articulos; // in article code order
};

// The customer types of the open company and their two discount tables, in
// the company's TIPOS DE CLIENTES.MDB.
class FichaTipoCliente
{
public:
    static const TablaMaestra &Tabla();

    // The type with the lines whose type code is exactly its code.
    static std::optional<TipoCliente> Lee(const QString &codigo);
    // Stores the type and its lines as one unit: a line without a family or
    // article code is left out, a later line of the same code wins, and no
    // stored line is deleted. Fails with the engine's error, storing nothing.
    static void Graba(const TipoCliente &t, bool nuevo);
    // Deletes the type and every discount line of it as one unit; false
    // when there is no such type.
    static bool Borra(const QString &codigo);
    // One discount line; false when it is not stored.
    static bool BorraLineaFamilia(const QString &codigo, const QString &familia);
    static bool BorraLineaArticulo(const QString &codigo, const QString &articulo);
    // Whether customers are of the type; nothing when it cannot be told.
    static std::optional<bool> EnUso(const QString &codigo);
    // The code after the highest number among the codes, as plain digits
    // ("5"); "1" for none. Nothing when the codes cannot be read.
    static std::optional<QString> ProximoCodigo();
};

} // namespace torvex::masters
