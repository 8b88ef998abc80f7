#pragma once

#include "masters/marco/TablaMaestra.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace torvex::masters {

// One delivery address of a customer (CLIDIRENVIOS); the address is its key.
struct DireccionCliente {
    QString direccion;
    QString cpostal;
    QString localidad;
    QString portes;
    QString transportista;
    bool predeterminada = false;
    QString nombreComercial;

    bool operator==(const DireccionCliente &) const = default;
};

// One bank account of a customer (CLIBANCOSDISP); the account number is its key.
struct BancoCliente {
    QString banco;
    QString entidad;
    QString sucursal;
    QString digito;
    QString cuenta;
    // Nothing keeps what is stored (0 on a new row).
    std::optional<double> contable;
    bool predeterminada = false;

    bool operator==(const BancoCliente &) const = default;
};

// One phone of a customer under the open company (TELEFON); the number is its key.
struct TelefonoCliente {
    QString telefono;
    QString extension;
    QString tipo; // the whole list text, "03 Fax"
    QString contacto;

    bool operator==(const TelefonoCliente &) const = default;
};

// One periodic billing item (clientescyctabla): its line is the grid row
// that holds it, and article, customer and line are its key.
struct ConceptoPeriodico {
    int linea = 0;
    QString articulo;
    QString descripcion;
    QString fechaInicio;
    QString fechaVencimiento; // empty: none ("01/01/100" when stored)
    QString fechaBaja;
    QString tipo;    // billing kind letter: F, R, V or T
    QString periodo; // months between billings, "01" to "12"
    QString mes;
    // Nothing keeps what is stored (0 on a new item).
    std::optional<double> unidades;
    std::optional<double> precio;
    int claseIva = 0;
    int claseRetencion = 0;
    QString causaBaja;
    QString numeroSerie;

    bool operator==(const ConceptoPeriodico &) const = default;
};

// The customer's own price of one article in tariffs A to E (TarifasCliente).
struct TarifaCliente {
    QString articulo;
    QString descripcion;
    std::array<double, 5> precios{};

    bool operator==(const TarifaCliente &) const = default;
};

// A customer with everything stored under its code.
struct Cliente {
    QString codigo;
    TablaMaestra::Registro campos; // ClientesTabla fields by name
    QList<DireccionCliente> direcciones;
    QList<BancoCliente> bancos;
    QList<TelefonoCliente> telefonos;
    QList<ConceptoPeriodico> conceptos;
    QList<TarifaCliente> tarifas;
};

// The ledger account that saving a customer makes sure of in the chart.
struct CuentaCliente {
    QString numero;
    QString titulo;
    QString domicilio;
    QString cp;
    QString localidad;
    QString nif;
};

// How a deletion ended.
enum class BorradoCliente { Borrado, NoExiste, Conservado };

// The customers of the open company (Clientes.mdb) and their phones in the
// program folder's shared phones file, as the customer window and hidden
// callers keep them.
class FichaCliente
{
public:
    static const TablaMaestra &Tabla();

    // The program options that lock saving and deleting customers. Only a
    // value that begins with "No" takes a command away; a missing value
    // leaves it. An options store that cannot be read takes it away too.
    static bool PuedeModificar();
    static bool PuedeBorrar();

    // The customer of the code (trimmed) with every sub-record; nothing when
    // there is none. Phones are the open company's.
    static std::optional<Cliente> Lee(const QString &codigo);

    // Stores the record, its sub-records and its ledger account as one unit
    // of work. A sub-record without its key is left out, a later one of the
    // same key wins, and no stored sub-record is deleted. A customer begun as
    // new whose code is stored meanwhile is refused. Gives why nothing was
    // stored, or nothing when all of it was.
    static std::optional<QString> Graba(const Cliente &c, const CuentaCliente &cuenta, bool nuevo);

    // Why the customer must stay: its documents, receipts or journal lines,
    // or that they could not be read. Empty when it may go.
    static QString MotivoParaConservar(const QString &codigo);

    // Deletes the customer with its addresses, banks, phones, periodic items
    // and own prices as one unit of work, and its ledger account when nothing
    // else names it. `motivo` says why when it is kept or fails.
    static BorradoCliente Borra(const QString &codigo, QString *motivo = nullptr);

    // One stored sub-record, at once; false when it is not stored (or the
    // options forbid changing customers).
    static bool BorraDireccion(const QString &codigo, const QString &direccion);
    static bool BorraBanco(const QString &codigo, const QString &cuenta);
    static bool BorraTelefono(const QString &codigo, const QString &telefono);
    static bool BorraConcepto(const QString &codigo, const QString &articulo, int linea);
    static bool BorraTarifa(const QString &codigo, const QString &articulo);

    // The code after the highest number among the codes, as plain digits
    // ("42"); a highest value that is no whole number gives the count plus
    // one. Nothing when the codes cannot be read.
    static std::optional<QString> ProximoCodigo();

    // The customer after (or before) the code in code order: the first one
    // when the code is empty or not stored; "" past either end; nothing when
    // the table cannot be read.
    static std::optional<QString> Vecino(const QString &codigo, bool siguiente);

    // Whether periodic invoicing drops an item of that stored kind once it
    // is billed: the variable kind, kept as its letter (or its list value).
    static bool ConceptoDeUnaVez(const QString &tipo);
};

} // namespace torvex::masters
