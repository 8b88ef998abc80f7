#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace torvex::tools {

// An article as the price change wizard lists it.
struct ArticuloPrecio {
    QString codigo;
    QString descripcion;
    QString familia;
    double pvp = 0;
};

// The number a code begins with, blanks skipped; 0 when it begins with none
// ("0000000012" is 12, "A12" is 0).
double ValorDeCodigo(const QString &codigo);

// The articles whose code's value and family's value lie within the ranges
// of the four box texts, bounds included (no family is worth 0, as a family
// code that begins with no number), as the query returns them. False
// when they could not be read.
bool ArticulosEnRango(const QString &arti1, const QString &arti2, const QString &fami1, const QString &fami2,
                      std::vector<ArticuloPrecio> &articulos);

// The seven price fields, in the order of the wizard's boxes: tariffs A to F
// (TarifaPrecioVenta7 to 12) and the point-of-sale price.
const std::array<const char *, 7> &CamposPrecio();

struct Incremento {
    enum class Modo { Importe, Porcentaje };
    Modo modo = Modo::Importe;
    double valor = 0; // the amount added, or the percentage applied
    std::array<bool, 7> campos{};
};

struct ResultadoPrecios {
    bool grabado = false;
    qint64 articulos = 0; // articles changed
    QString error;        // why nothing was changed
};

// Adds the amount to, or applies the percentage to, the chosen fields of the
// articles of those codes, rounded to the company's price decimals; a field with no value keeps it and an
// article no longer there is passed over. A tariff's percentage over the
// cost its prices follow (the company's option, as the article window links
// them) becomes its new price's. One unit of work: all of them
// change or none does.
ResultadoPrecios AplicaIncremento(const QStringList &codigos, const Incremento &incremento);

// New point-of-sale prices per article (code, price as the wizard's cells
// read it), rounded as the amounts are; none keeps the article's price.
ResultadoPrecios GrabaPreciosManuales(const std::vector<std::pair<QString, std::optional<double>>> &precios);

} // namespace torvex::tools
