#pragma once

#include "exchange/fuentes/FuenteDatos.h"
#include "exchange/importacion/ReglasTraspaso.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <initializer_list>
#include <vector>

namespace torvex::documents {
class Documento;
struct EscrituraRegistro;
struct RegistroDocumento;
}

namespace torvex::exchange {

// What the window shows while an import runs: the caption of the record
// being handled, the percentage done and the closing counts.
struct AvisosTraspaso {
    std::function<void(const QString &)> rotulo;       // Label1, shown
    std::function<void(double)> progreso;              // ProgressBar1, shown
    std::function<void()> ocultaProgreso;              // Label1 and ProgressBar1 hidden
    std::function<void(const QString &)> cuentaClientes;    // Label3, shown
    std::function<void(const QString &)> cuentaProveedores; // Label4, shown
};

// What a run did, told to the user at its end.
struct InformeTraspaso {
    qint64 anadidos = 0;    // parties added
    qint64 actualizados = 0; // parties with the same tax identity, updated
    qint64 descartados = 0;  // source customers without a maintenance card
    QStringList fallos;      // parties not stored, with the reason
    QStringList avisos;      // values not written, codes given instead of the source's
    QStringList duplicados;  // customer names held more than once

    QString Texto() const;
};

// The grid of a source table: row 0 the header, then one row per record,
// column k the (k+1)-th field, as texts.
using RejillaOrigen = QList<QStringList>;
RejillaOrigen RejillaDeTabla(TablaOrigen &tabla);

// The imports of customers, suppliers, phones, maintenance contracts,
// invoices and expenses of another program into the open company: the logic
// the import window runs, with nothing of the window in it. Each party with
// its account, addresses, banks, phones, articles and contract lines, each
// invoice with its lines and articles, each posting and each expense is one
// unit of work; one that fails leaves nothing of itself and is named in the
// report.
class Traspaso {
public:
    Traspaso(QString carpetaOrigen, QString empresaOrigen, AvisosTraspaso avisos = {});
    ~Traspaso();

    // The source company's customer, supplier and amounts databases
    // ("VQ-<empresa>.MDB", "CIC-<empresa>.MDB").
    void AbreOrigenes();

    // The customers of the source company with their contracts; then the
    // maintenance customers and the phones.
    void LEERCLI();
    void LEERPROV();
    void LEERMANTENIMIENTOS();
    void LEERTELEFONOS();
    void vertelefonos();
    void vervechas();
    // The source company's sales invoices of the open fiscal year, in
    // series "00", each with its lines and the articles they name that the
    // company lacks. Imported invoices are written down, so that one typed
    // in the program under the same number is never overwritten. With
    // `conAsiento` each invoice that has no entry yet is posted, with its
    // payment, and settled in its own unit of work: it lands whole or is
    // refused whole, and the report says which.
    void LEERFACTURA(bool conAsiento = false);
    // Posts each imported invoice of the open year that has no entry yet,
    // through the document engine under series "00", and its payment against
    // cash or the bank: both entries, and their numbers in the invoice, in
    // one unit of work. An invoice already posted is left alone.
    void contable();
    // The purchase invoices of the source's journal of the open year
    // ("EA" + year + company), each one whole journal entry with its payment
    // in cash, once; an expense whose supplier the company lacks is refused.
    void TRASPASAGASTOS();
    // Marks the lines of the imported invoices of the open year as settled:
    // 1 in cash, 2 through a bank. Lines already linked keep their link; an
    // invoice posted by an earlier run (and settled then) is left alone.
    void SALDAFACTURAS();

    // Customers of a grid by the first source's and by the accounting
    // package's column layouts.
    void trasapasoclipm(const RejillaOrigen &rejilla);
    void TRASPASDATOSCONTAPLUS(const RejillaOrigen &rejilla);

    const InformeTraspaso &Informe() const { return informe_; }

    // A file of the maintenance folder beside the source: the folder's
    // text before its first "VELQUOR32", "MANTENIMIENTOS" and the name;
    // nothing when the folder has no "VELQUOR32" or the file is missing
    // or empty.
    std::optional<QString> FicheroMantenimiento(const QString &nombre) const;

private:
    struct Slot {
        int producto = 0;
        int tipo = 0;
        QVariant fecha;
        QString tipoTexto;
        QString articulo;
        QString descripcion;
    };
    std::optional<Slot> slot(TablaOrigen &ficha, const char *producto, const char *tipo, const char *fecha);
    void rotulo(const QString &t) const;
    void progreso(qint64 i, qint64 total) const;
    void anota(const QString &quien, const QString &aviso);
    void pon(dao::Recordset &rs, const char *campo, const QVariant &valor, bool clave = false);
    void cargaClientes();
    std::optional<QString> clientePorNif(const QString &nif, const QString &nombre) const;
    QString codigoLibreCliente(const QString &propuesto);
    bool codigoClienteEnUso(const QString &codigo) const;
    // One party as one unit of work over the bases; a failure undoes it whole,
    // drops its notes, names it in the report and is thrown on. `lecturas`:
    // files it only reads, held for reading while the unit runs.
    void graba(const QString &quien, const std::vector<dao::DatabaseRef> &bases,
               std::initializer_list<dao::RecordsetRef *> recordsets, const std::function<void()> &escribe,
               const std::vector<dao::DatabaseRef> &lecturas = {});
    void grabaCliente(const QString &quien, const std::function<void()> &escribe);
    // Those of the bases that are open.
    static std::vector<dao::DatabaseRef> abiertas(std::initializer_list<dao::DatabaseRef> bases);
    void editaOAnade(dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave);
    // Edits the party of that code when it is the one found by its tax
    // identity, adds it when the code is free, and refuses a code that
    // another party took meanwhile. True when editing.
    bool abreParte(dao::RecordsetRef &rs, const QString &indice, const QString &codigo, bool existente);
    void lineaContrato(const QString &codigo, const QString &articulo);
    void postal(dao::Recordset &rs, const QString &cp, const char *campoCp, const char *campoLoc,
                const char *campoProv, const char *campoPais);
    void cuentaPlan(double numero, const QString &titulo, const QString &domicilio, const QString &cp,
                    const QString &localidad, const QString &nif);
    // An account with only its number and title; a failure fails the unit.
    void cuentaPlan(const QString &numero, const QString &titulo);
    void telefono(const QString &codigo, const QString &numero);
    void direccionEnvio(const QString &codigo);
    void bancoCliente(const QString &codigo, const QString &cuenta, const QVariant &banco, const QVariant &entidad,
                      const QVariant &sucursal, const QVariant &digito);
    // The customer's contract lines from the source's amounts: each stored
    // with every value as the source holds it, or refused whole (and said,
    // naming each field and what was read), leaving any line an earlier run
    // stored as it was.
    void lineasImporte(const QString &codigo, const QString &nif);
    void lineaMantenimiento(const QString &codigo, const Slot &s);
    void cuotasModulos(const QString &codigo, TablaOrigen &ficha);
    void nuevoarticulo(const QString &codigo, const QString &descripcion);
    void clienteDeRejilla(const QStringList &fila, bool contaplus);
    TablaOrigen *tabla(BaseOrigen *base, const QString &nombre);
    // The numbers of the invoices imported into the open year; nothing when
    // they cannot be read (and the report says so).
    std::optional<QList<double>> facturasTraspasadas();
    struct LineaOrigen;
    void articuloDeLinea(const LineaOrigen &l, qint64 &ordinal);
    // Posts the imported invoice through the document engine, with the
    // import's payment entry, and stores both numbers in it; `deNuevo`
    // posts it again over the entries it has, keeping their numbers. Inside
    // the caller's unit; fails with the engine's error, or AsientoRechazado
    // when the journal refuses an entry.
    void contabilizaFactura(double numero, documents::Documento &d, bool deNuevo);
    // The invoice's lines whose article exists into its record, each with its
    // share of its VAT class's VAT, surcharge and withholding, rounded once
    // per class, under its source line number.
    void lineasFactura(const QList<LineaOrigen> &lineas, documents::RegistroDocumento &r,
                       documents::EscrituraRegistro &e);

    QString carpeta_;
    QString empresa_;
    AvisosTraspaso avisos_;
    InformeTraspaso informe_;
    // The invoices this run imported or posted.
    QSet<double> deEsteTraspaso_;
    // Marks an imported invoice's lines as settled, as SALDAFACTURAS does.
    void saldaFactura(double numero);
    std::unique_ptr<BaseOrigen> base_;     // VQ-<empresa>.MDB
    std::unique_ptr<BaseOrigen> importes_; // CIC-<empresa>.MDB
    // Tables opened once per run: a genuine Access table is read whole.
    QHash<const BaseOrigen *, QHash<QString, std::shared_ptr<TablaOrigen>>> tablas_;
    CodigosLibres codigos_;
    QHash<QString, QString> porNif_;           // upper-cased tax identity: code
    QHash<QString, QString> sinNifPorNombre_;  // upper-cased name of a customer without one: code
    QString quien_;                            // the party being written, for the report
};

} // namespace torvex::exchange
