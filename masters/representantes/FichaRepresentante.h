#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace torvex::masters {

class TablaMaestra;

// One commission rule of a representative: an article, an article family or
// a customer type, its name and the rate in percent.
struct LineaComision {
    QString codigo;
    QString descripcion;
    double porcentaje = 0;
};

// A target bracket: sales from and to (inclusive) and the rate earned on the
// part of the month's sales that falls between them. Its number is its place
// in the table, 1 upwards.
struct TramoObjetivo {
    int numero = 0;
    double desde = 0;
    double hasta = 0;
    double porcentaje = 0;
};

// What the point-of-sale terminal lets a cashier change on a ticket line,
// and the extra discount it allows beyond the article's own.
struct PermisosTerminal {
    bool descripcion = false;
    bool precio = false;
    bool descuento = false;
    double maxDescuento = 0;
};

// A sales representative of the open company with its commission rules and
// terminal rights. Numbers without a stored value are null.
struct Representante {
    QString codigo;
    QString nombre;
    QString calle;
    QString codigoPostal;
    QString poblacion;
    QString provincia;
    QString email;
    QString cif;
    QString fax;
    QString telefono;
    QString movil;
    QVariant irpf;
    QVariant cuenta;         // full ledger account, as a number
    QString tipo;            // "0" commission agent, "1" employee, "2" cashier; "" unknown
    bool comisionFija = false;
    QVariant porcentajeFijo;
    // Only when saving: a new terminal password as typed; empty keeps the
    // stored one. A stored password is never read back.
    QString clave;
    QList<LineaComision> articulos;    // ordered by description
    QList<LineaComision> familias;     // by family code
    QList<LineaComision> tiposCliente; // by customer-type code
    QList<TramoObjetivo> tramos;       // by number
    std::optional<PermisosTerminal> permisos;
};

// The representatives of the open company in REPRESENTANTES DE EMPRESA.MDB:
// the record, its three commission tables, its target brackets and its
// terminal rights.
class FichaRepresentante
{
public:
    static const TablaMaestra &Tabla();

    // A representative's code is four characters, digits filled with zeros
    // ("0002"), as every code box of the company fills it.
    static constexpr int AnchoCodigo = 4;
    static QString CodigoRelleno(const QString &tecleado);
    // The stored code a typed one names: its filled form, else the form a
    // code of the same number was stored in before ("2", "02"); the filled
    // form when neither is stored or the table cannot be read.
    static QString CodigoGuardado(const QString &tecleado);

    // The representative a typed code names (CodigoGuardado), with all its rules.
    static std::optional<Representante> Lee(const QString &codigo);
    // Stores the record under the code it names (CodigoGuardado), its rules
    // and its rights as one unit. A rule
    // without a code, and a bracket without an upper bound, is left out; no
    // stored rule is deleted (rules go one by one, below). A record begun
    // as new whose code another workstation stored meanwhile is refused.
    // Fails with the engine's error, storing nothing.
    static void Graba(const Representante &r, bool nuevo);
    // Deletes the representative with every rule and right of it, as one
    // unit; false when there is no such representative.
    static bool Borra(const QString &codigo);
    // Whether customers, commission rows or invoices of the open fiscal
    // year name it; nothing when that cannot be told.
    static std::optional<bool> EnUso(const QString &codigo);

    // One rule or bracket, at once; false when it is not stored.
    static bool BorraArticulo(const QString &codigo, const QString &articulo);
    static bool BorraFamilia(const QString &codigo, const QString &familia);
    static bool BorraTipoCliente(const QString &codigo, const QString &tipo);
    static bool BorraTramo(const QString &codigo, int numero);

    // Whether a typed terminal password is the representative's.
    static bool ClaveValida(const QString &codigo, const QString &clave);

    // The code after the highest number among the codes, filled ("0002");
    // the count plus one when that number is negative or not whole; "0001"
    // for none. Nothing when the codes cannot be read.
    static std::optional<QString> ProximoCodigo();

    // The ledger account proposed for a kind: its root ("640" for employees
    // and cashiers, "623" otherwise) and zeros up to the account width.
    static QString CuentaPropuesta(const QString &tipo, int digitos);
    // An account moved to another kind's root: its first three characters
    // replaced. Shorter than three characters, it stays as it is.
    static QString CuentaConRaiz(const QString &cuenta, const QString &tipo);
};

} // namespace torvex::masters
