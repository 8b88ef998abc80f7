#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvex::rezize {

// The result grid's columns: code, description, size, colour, supplier's
// code, the twelve tariffs (margins then prices), average cost, last cost;
// then, hidden too, the till's price and discount, the green-dot fee and the
// VAT type, so that a variant sells as its base article does.
constexpr int ColumnasResultado = 23;
constexpr int ColCodigo = 0, ColDescripcion = 1, ColTalla = 2, ColColor = 3, ColProveedor = 4;
constexpr int ColPrimeraTarifa = 5, ColMedioCoste = 17, ColUltCompra = 18;
constexpr int ColTPVPrecio = 19, ColTPVDescuento = 20, ColTasaPtoVerde = 21, ColTipoIVA = 22;
using FilaResultado = QStringList; // ColumnasResultado texts, numbers with the session's separator

enum class MetodoTallas { Especifica, Incremental, Ninguno };

// What the wizard hands to a generation, as typed.
struct EntradaGeneracion {
    QString familia;            // trimmed
    QString descripcionFamilia; // trimmed
    QString articuloBase;       // trimmed
    QString descripcion;        // the finished article's, not trimmed
    MetodoTallas metodo = MetodoTallas::Incremental;
    QStringList tallas;         // specific sizes
    // The incremental series, as its boxes read them: nothing where none was given.
    std::optional<double> desde, hasta, incremento;
    QStringList colores;        // "01-AZUL" entries
};

// The base article's copied values: alternative code; twelve tariffs,
// average cost, last cost, till price, till discount and green-dot fee (the
// grid's columns 5 to 21, in order); its VAT type ("1" when it has none).
// Empty and 0 when it is not stored.
struct ArticuloBase {
    QString alternativo;
    double valores[17] = {};
    QString tipoIva = QStringLiteral("1");
};

// The size part and size shown of each variant, in generation order (sizes
// outer, colours inner); empty when nothing can be generated.
struct Variante {
    QString parteTalla; // before padding
    QString talla;
    QString colorCodigo;
    QString colorDescripcion;
};
QList<Variante> Variantes(const EntradaGeneracion &e);

// The colour code of an entry of the series: its first two characters
// ("01-AZUL" gives "01").
QString CodigoDeEntradaColor(const QString &entrada);
// Why the generator cannot take a colour code: it ends every article code
// with the colour's two digits. "" when it can (two digits).
QString MotivoCodigoColor(const QString &codigo);
// The same for an entry of the series, naming the entry.
QString MotivoEntradaColor(const QString &entrada);
// The size or colour of `lista` that another one of it repeats (sizes
// without regard to case, colours by their code), with the text it has in
// the list; "" when none.
QString TallaRepetida(const QStringList &tallas);
QString ColorRepetido(const QStringList &colores);
// Why the series cannot give any article (no colour, a colour the generator
// cannot use, a repeated colour or size, no size, an incremental series
// that is no series): "" when it can.
QString MotivoSerieNoValida(const EntradaGeneracion &e);

// A variant's description: the finished article's, its size and its colour.
QString DescripcionVariante(const EntradaGeneracion &e, const Variante &v);

// Takes out of `v` the variants the family already has: a stored article of
// the family with the variant's description (blanks around and case aside),
// as a series run a second time finds them. "code description" of each one
// taken out; nothing when the articles could not be read.
std::optional<QStringList> QuitaExistentes(const EntradaGeneracion &e, QList<Variante> &v);

// The rows of a generation whose first prefix is `prefijo`, one prefix per row.
QList<FilaResultado> ComponeFilas(const EntradaGeneracion &e, const QList<Variante> &v, qint64 prefijo,
                                  const ArticuloBase &base);

ArticuloBase LeeArticuloBase(const QString &codigo);

// A colour of the company as the series lists it ("01-AZUL"), found by a
// code or a description typed in the series (without regard to case or
// surrounding blanks); "" when none has it.
QString EntradaDeColor(const QString &tecleado);
// The code a new colour is proposed with: the highest two-digit code plus
// one, "01" for the first; "" when 99 is taken.
QString SiguienteCodigoColor();

// The numeric head of a code (digits from the left, up to five): 00012 is 12,
// 0001A is 1, AB123 is 0.
qint64 PrefijoDeCodigo(const QString &codigo);

// Takes `cuantos` consecutive prefixes for the family in one write
// transaction: after the family's highest prefix and after every prefix
// another generation took before. The first one; nothing when the files
// could not be written.
std::optional<qint64> ReservaPrefijos(const QString &familia, int cuantos);

// Why the rows may not be stored, before anything is written: an over-long
// code, description or family. "" when they fit.
QString MotivoFilasNoCaben(const QList<FilaResultado> &filas, const QString &familia,
                           const QString &descripcionFamilia);

struct ResultadoGrabacion {
    bool grabado = false;
    QString motivo;         // why nothing was stored
    QStringList anadidos;   // codes added now
};

// Stores every row in one unit: a free code is added, a code this generation
// made (`propios`) is updated; a code another article holds, or a new row
// whose description another article of the family has, stops the whole
// save. Nothing is written unless everything is.
ResultadoGrabacion GrabaFilas(const QList<FilaResultado> &filas, const QString &familia,
                              const QString &descripcionFamilia, const QSet<QString> &propios);

struct ResultadoBorrado {
    QStringList borrados;
    QStringList ajenos;      // not made by this generation, or no longer stored
    QStringList enUso;       // "code: reason" of those stock or documents hold
    QString fallo;           // the engine's refusal: nothing deleted
};

// Deletes, in one unit, those of the codes this generation made that nothing
// references (stock rows of any year, document lines).
ResultadoBorrado BorraCodigos(const QStringList &codigos, const QSet<QString> &propios);

// The other half of a tariff after one half was typed: row 1 a margin gives
// the price, row 2 a price gives the margin (whole, halves to even). Nothing
// when there is no cost, or the cost is 0 for a margin.
std::optional<double> OtraMitadTarifa(int fila, double tecleado, std::optional<double> coste);

// A number as the grid shows it, with the session's decimal separator and
// never an exponent, so that it reads back as a figure.
QString TextoNumero(double v);
std::optional<double> NumeroDeTexto(const QString &t);

} // namespace torvex::rezize
