#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace torvex::data {

// One ledger account of the company chart as the chart window edits it.
// A field the row holds no value in is nothing.
struct FichaCuenta {
    QString numcuenta;
    std::optional<QString> titulodelacuenta;
    std::optional<QString> domicilio;
    std::optional<QString> cp;
    std::optional<QString> localidad;
    std::optional<QString> nif;
    std::optional<QString> telefono;
    std::optional<QString> fax;
    std::optional<QString> tipodeimpuestohabitual; // position in "I.V.A.", "I.G.I.C." as text
    std::optional<QString> notas;
};

// The account of that number in the open chart; nothing when it is not there.
std::optional<FichaCuenta> LeeCuenta(const QString &numcuenta);
// Only its title.
std::optional<QString> TituloCuenta(const QString &numcuenta);

// The level accounts a code implies: entry k-1 holds the first digits[k-1]
// characters of the code for level k, empty when the level is unused (0)
// or not shorter than the trimmed code.
std::array<QString, 8> NivelesDeCuenta(const QString &codigo, const std::array<int, 8> &digitos);

struct NivelCuenta {
    QString numcuenta;
    QString titulo;
};

// Stores the level accounts (a new one gets only its number and title, an
// existing one its title again), then the account itself, in one unit of
// work; the engine's refusal is thrown and nothing is kept.
void GuardaCuenta(const std::vector<NivelCuenta> &niveles, const FichaCuenta &ficha);

// Removes that account row only (its level accounts stay); false when the
// chart does not hold it. The engine's refusal is thrown.
bool BorraCuenta(const QString &numcuenta);

// The chart in title order (Spanish collating order), from the first title
// equal to or after a text.
class BusquedaPorTitulo {
public:
    // False when no title is at or after the text.
    bool Desde(const QString &clave);
    // False past the last title.
    bool Siguiente();
    QString Titulo() const;
    QString Numero() const;
};

} // namespace torvex::data
