#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace torvex::masters {

class TablaMaestra;

// A bank account of a supplier (PROVBANCOSDISP), keyed by its account number.
struct BancoProveedor {
    QString banco, entidad, sucursal, digito, cuenta;
    std::optional<double> contable; // nothing: a stored line keeps its value
};

// The supplier's conditions for one article (Provarticli) or one family
// (provfamicli), keyed by the article or family code.
struct CondicionProveedor {
    QString codigo, descripcion;
    std::optional<double> precio, descuento; // nothing: a stored line keeps its value
    QString fechaFin;
};

struct Proveedor {
    QMap<QString, QVariant> campos; // ProveedoresTabla by field name; a null value is no value
    QList<BancoProveedor> bancos;   // by account number
    QList<CondicionProveedor> articulos; // by article code
    QList<CondicionProveedor> familias;  // by family code
    QString cuentaContable; // the ledger account as typed; ProvCuentaPGC holds it as a number
    QString Codigo() const { return campos.value(QStringLiteral("ProvCodigo")).toString(); }
};

// The suppliers of the open company in Proveedores.mdb, with their ledger
// accounts in the company's chart.
class FichaProveedor
{
public:
    // The 43 fields of the supplier record, in the order they are stored.
    static const QStringList &Campos();
    static const TablaMaestra &Tabla();

    // The supplier and its lines; nothing when the code is not stored.
    static std::optional<Proveedor> Lee(const QString &codigo);

    // Stores the record, its lines and its ledger account (created in the
    // chart when missing) as one unit of work. A line without a key is left
    // out, a later line of the same key wins, and no stored line is deleted.
    // A record begun as new whose code is stored meanwhile is refused (3022).
    // Fails with the engine's error, storing nothing.
    static void Graba(const Proveedor &p, bool nuevo);

    // Why the supplier may not be deleted: purchase documents of any fiscal
    // year, receipts of the suppliers' portfolio or journal lines on its
    // ledger account; also when any of these cannot be read. Empty when
    // nothing holds it.
    static QString EnUso(const QString &codigo);

    // Deletes the supplier, every line of it and its ledger account (unless
    // the account is used elsewhere) as one unit of work; false when the
    // code is not stored. Fails with the engine's error, deleting nothing.
    static bool Borra(const QString &codigo);

    // One stored line; false when it is not stored.
    static bool BorraBanco(const QString &codigo, const QString &cuenta);
    static bool BorraArticulo(const QString &codigo, const QString &articulo);
    static bool BorraFamilia(const QString &codigo, const QString &familia);

    // The code of a new supplier, as plain digits: after the last code when
    // that is all digits, else after the number of suppliers; codes already
    // taken are passed over. Nothing when the table cannot be read or the
    // code would not fit in ten digits.
    static std::optional<QString> ProximoCodigo();

    // The code after (or before) the code in code order; the first code when
    // the code is empty or not stored, "" past either end.
    static QString Vecino(const QString &codigo, bool adelante);

    // The ledger account proposed for a supplier code: "400", zeros up to
    // the account width, then the code's number; "" for a code without one.
    static QString CuentaPropuesta(const QString &codigo, int digitosCuenta);

    // The stored ledger account of a record as the chart writes it; "" for none.
    static QString CuentaDe(const QVariant &provCuentaPGC);

    // The modify and delete options of the program ("ModiProveed",
    // "BorraProveed"): off when the value begins with "No", and off too when
    // the stored options cannot be read.
    static bool Permitido(const QString &opcion);
};

} // namespace torvex::masters
