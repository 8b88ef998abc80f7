#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace torvex::produccion {

struct LineaEscandallo {
    QString articulo;
    QString descripcion;
    std::optional<double> unidades, precio, subtotal;
    bool fija = false;
    QString almacen; // four characters
};

struct DatosEscandallo {
    QString codigo, descripcion, articulo; // articulo: the finished article
    bool materiaPrima = false;
    QString notas, almacen, nombreAlmacen;
    std::optional<double> unidades, costeUnitario, costeTotal;
    std::vector<LineaEscandallo> lineas;
};

// The stored bills of materials: reading, saving, deleting, duplicating and
// bringing component prices up to the articles' costs. Each write is one
// unit of work over the bills and the articles files.
class FichaEscandallo
{
public:
    static std::optional<DatosEscandallo> Lee(const QString &codigo);

    enum class Grabacion {
        Grabado,
        CodigoOcupado,   // a new bill's proposed code was taken meanwhile
        ArticuloOcupado, // a new bill's proposed article exists meanwhile
        Rechazado,       // see `motivo`
    };
    // The codes proposed for a new bill must still be free: `codigoPropuesto`
    // for the bill's code, `articuloPropuesto` for its finished article.
    static Grabacion Graba(const DatosEscandallo &e, bool codigoPropuesto, bool articuloPropuesto,
                           QString *motivo = nullptr);

    // Deletes the bill and its lines, and its stored finished article unless
    // stock, documents or other bills use it. False when no bill was stored
    // under the code (or while the file still has the older layout). `aviso`
    // says why the article was kept, or why nothing was deleted.
    static bool Borra(const QString &codigo, QString *aviso = nullptr);

    // Copies the stored bill under the first free numeric article code and
    // adds that article; the new code, or empty when nothing could be done.
    static QString Duplica(const QString &codigo, const QString &descripcion);

    // Whether some component's price differs from its article's cost.
    static bool CompruebaPrecios(const QString &codigo);
    // Takes the components' costs into the lines, then rolls the cost up
    // into the bill and its finished article (the field the company's cost
    // option reads), in one unit.
    static void ActualizaPrecios(const QString &codigo);

    // An article's cost as a component: a sub-assembly's is the unit cost
    // of the bill that makes it, any other's the one rule every reader of a
    // cost takes (documents::CosteArticulo). Nothing when the company's
    // cost option names no cost.
    static std::optional<double> CosteComponente(const QString &codigo);
    struct Articulo {
        QString codigo, descripcion;
        std::optional<double> coste;
    };
    // The article with its cost as a component; nothing when it is missing.
    static std::optional<Articulo> LeeArticulo(const QString &codigo);
};

} // namespace torvex::produccion
