/*
 * Does the work that imports of parties have in common: it opens the source databases, finds which
 * clients exist already and writes each party with its accounts, phones, addresses and banks.
 * AbreOrigenes comes before tabla is asked for source data, and cargaClientes before clientePorNif
 * and codigoLibreCliente, which read what it gathers. The writing helpers are meant to run inside
 * the function given to graba, which holds one party in one unit of work. A value refused for an
 * ordinary field becomes a notice, while a refused key or a failed account throws and fails the
 * whole party.
 */
#include "exchange/importacion/Traspaso.h"

#include "data/Filas.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace torvex::exchange {

QString InformeTraspaso::Texto() const
{
    QStringList t;
    t << QStringLiteral("Altas: %1. Actualizados por su NIF: %2.").arg(anadidos).arg(actualizados);
    if (descartados)
        t << QStringLiteral("Clientes sin ficha de mantenimiento, no traspasados: %1.").arg(descartados);
    if (!fallos.isEmpty())
        t << QStringLiteral("No se han grabado %1 (ninguno de sus datos se ha traspasado):").arg(fallos.size())
          << fallos;
    if (!avisos.isEmpty())
        t << QStringLiteral("Avisos:") << avisos;
    if (!duplicados.isEmpty())
        t << QStringLiteral("Nombres repetidos en los clientes de la empresa:") << duplicados;
    return t.join(QLatin1Char('\n'));
}

// The first row holds the field names, so a table without rows still gives one. The table is
// walked in its current order and left past its last row.
RejillaOrigen RejillaDeTabla(TablaOrigen &tabla)
{
    RejillaOrigen r;
    const QStringList campos = tabla.Campos();
    r << campos;
    for (tabla.Primero(); !tabla.Fin(); tabla.Siguiente()) {
        QStringList fila;
        for (const QString &c : campos)
            fila << tabla.Texto(c);
        r << fila;
    }
    return r;
}

Traspaso::Traspaso(QString carpetaOrigen, QString empresaOrigen, AvisosTraspaso avisos)
    : carpeta_(carpetaOrigen.trimmed()), empresa_(empresaOrigen.trimmed()), avisos_(std::move(avisos))
{
}

Traspaso::~Traspaso() = default;

void Traspaso::AbreOrigenes()
{
    const QDir carpeta(carpeta_);
    base_ = AbreBaseOrigen(carpeta.filePath(QStringLiteral("VQ-%1.MDB").arg(empresa_)));
    importes_ = AbreBaseOrigen(carpeta.filePath(QStringLiteral("CIC-%1.MDB").arg(empresa_)));
    // Only the VQ file gives a notice. When the CIC file is not opened, importes_ is null and
    // tabla answers null for its tables.
    if (!base_)
        informe_.avisos << QStringLiteral("No se ha podido leer VQ-%1.MDB en %2.")
                               .arg(empresa_, QDir::toNativeSeparators(carpeta_));
}

TablaOrigen *Traspaso::tabla(BaseOrigen *base, const QString &nombre)
{
    if (!base)
        return nullptr;
    // Each table is asked of its base once, and a null answer is remembered too. Callers share the
    // one object, so they find it in the order and position the last one left; tablas_ owns it and
    // the pointer is only lent.
    auto &abiertas = tablas_[base];
    const QString clave = nombre.toUpper();
    if (!abiertas.contains(clave))
        abiertas.insert(clave, std::shared_ptr<TablaOrigen>(base->Tabla(nombre)));
    return abiertas.value(clave).get();
}

std::optional<QString> Traspaso::FicheroMantenimiento(const QString &nombre) const
{
    // The part of the path before the first "VELQUOR32", in capitals, is kept:
    // "D:/VELQUOR32/DATOS" leads to "D:/MANTENIMIENTOS/".
    const qsizetype i = carpeta_.indexOf(QStringLiteral("VELQUOR32"));
    if (i < 0)
        return std::nullopt;
    const QString ruta = ResuelveSinMayusculas(carpeta_.left(i) + QStringLiteral("MANTENIMIENTOS/") + nombre);
    // The size of a missing file is 0, so this one test refuses both a missing file and an empty
    // one.
    if (QFileInfo(ruta).size() < 1)
        return std::nullopt;
    return ruta;
}

void Traspaso::rotulo(const QString &t) const
{
    if (avisos_.rotulo)
        avisos_.rotulo(t);
}

void Traspaso::progreso(qint64 i, qint64 total) const
{
    if (!avisos_.progreso || total <= 0)
        return;
    // A percentage with two decimals: 1 of 3 gives 33.33. The cap below covers a count that runs
    // past its total.
    const double p = std::round(double(i) * 100.0 / double(total) * 100.0) / 100.0;
    avisos_.progreso(std::min(p, 100.0));
}

void Traspaso::anota(const QString &quien, const QString &aviso)
{
    informe_.avisos << (quien.isEmpty() ? aviso : quien + QStringLiteral(": ") + aviso);
}

// Writes one field of the row being edited. A refused value is left out and noted under quien_,
// which graba sets, and the rest of the party goes on; with `clave` the error goes up to graba
// instead.
void Traspaso::pon(dao::Recordset &rs, const char *campo, const QVariant &valor, bool clave)
{
    try {
        rs.setValue(campo, valor);
    } catch (const dao::Error &e) {
        // A key that does not fit would store another row: the party fails.
        if (clave)
            throw dao::Error(e.number(), QStringLiteral("«%1» no cabe en %2").arg(valor.toString(),
                                                                               QString::fromLatin1(campo)));
        anota(quien_, QStringLiteral("«%1» no cabe en %2 y no se ha escrito").arg(valor.toString(),
                                                                              QString::fromLatin1(campo)));
    }
}

// Starts afresh from the client file on each call. Clients with a NIF are filed under it and the
// others under their name, both in upper case.
void Traspaso::cargaClientes()
{
    codigos_ = CodigosLibres();
    porNif_.clear();
    sinNifPorNombre_.clear();
    dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
        QStringLiteral("SELECT CliCodigo, CliCif, CliNombre FROM ClientesTabla ORDER BY CliCodigo"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        const QString codigo = rs->value(0).toString();
        // Before the skip below, so the cash customer's code still counts as taken.
        codigos_.Usado(codigo);
        // The cash-sales customer is never an import's party.
        if (codigo == QLatin1String("0000000001"))
            continue;
        const QString nif = rs->value(1).toString().trimmed().toUpper();
        if (!nif.isEmpty()) {
            // Rows come in code order and the first one stays, so a NIF held by several clients
            // stands for the lowest code.
            if (!porNif_.contains(nif))
                porNif_.insert(nif, codigo);
        } else {
            const QString nombre = rs->value(2).toString().trimmed().toUpper();
            if (!sinNifPorNombre_.contains(nombre))
                sinNifPorNombre_.insert(nombre, codigo);
        }
    }
    rs->Close();
}

std::optional<QString> Traspaso::clientePorNif(const QString &nif, const QString &nombre) const
{
    const QString n = nif.trimmed().toUpper();
    // A NIF decides alone: when it is unknown, the name is not tried. The name serves only a party
    // without NIF, and matches only clients stored without one.
    const QString c = n.isEmpty() ? sinNifPorNombre_.value(nombre.trimmed().toUpper()) : porNif_.value(n);
    if (c.isEmpty())
        return std::nullopt;
    return c;
}

bool Traspaso::codigoClienteEnUso(const QString &codigo) const
{
    // Asks the file and not the codes gathered by cargaClientes. The search works on the shared
    // RsClientesTabla, so no caller can count on its current row afterwards.
    return data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {codigo});
}

QString Traspaso::codigoLibreCliente(const QString &propuesto)
{
    QString c = codigos_.Propone(propuesto);
    // Checked against the file: another workstation may have taken it.
    while (codigoClienteEnUso(c))
        c = codigos_.Propone(QString());
    return c;
}

// Databases that are not set or not open are left out, so a unit of work is made only of those
// that can take part.
std::vector<dao::DatabaseRef> Traspaso::abiertas(std::initializer_list<dao::DatabaseRef> bases)
{
    std::vector<dao::DatabaseRef> v;
    for (const dao::DatabaseRef &b : bases)
        if (b.isSet() && b->isOpen())
            v.push_back(b);
    return v;
}

// Runs `escribe` for one party and commits if it returns. On a database error the party is added
// to the failures and the error is thrown again, so the caller decides whether the run goes on.
// `recordsets` must name each one that `escribe` may leave in the middle of an edit.
void Traspaso::graba(const QString &quien, const std::vector<dao::DatabaseRef> &bases,
                     std::initializer_list<dao::RecordsetRef *> recordsets, const std::function<void()> &escribe,
                     const std::vector<dao::DatabaseRef> &lecturas)
{
    quien_ = quien;
    const qsizetype avisosAntes = informe_.avisos.size();
    try {
        dao::UnitOfWork u(bases, lecturas);
        escribe();
        u.commit();
    } catch (const dao::Error &e) {
        // The unit of work has already been destroyed here, without its commit. An edit still
        // pending would carry over into the next party, so it is cancelled; an error in one
        // recordset neither stops the others nor hides the first error.
        for (dao::RecordsetRef *rs : recordsets)
            try {
                if (data::EstaAbierto(*rs) && (*rs)->editMode() != dao::EditMode::None)
                    (*rs)->CancelUpdate();
            } catch (const dao::Error &) {
            }
        // Notices about fields of a party that was not stored would mislead, so the list goes back
        // to its earlier length.
        informe_.avisos.resize(avisosAntes);
        informe_.fallos << quien + QStringLiteral(": ") + e.description();
        throw;
    }
}

void Traspaso::grabaCliente(const QString &quien, const std::function<void()> &escribe)
{
    // The databases and recordsets that writing a client may touch. A helper that writes through
    // another one needs it added here, or its pending edit is not cancelled on failure.
    graba(quien,
          abiertas({data::BaseClientes, data::BaseTelefonos, data::BaseArticulos, data::BasePlanContable,
                    data::BaseExportTxt}),
          {&data::RsClientesTabla, &data::RsCLIDIRENVIOS, &data::RsCLIBANCOSDISP, &data::RsclientescycTabla,
           &data::RsTELEFON, &data::RsArticulosTabla},
          escribe);
}

// Leaves the row of a party ready to be filled in, true for a stored one and false for a new one;
// the caller has to call Update. `existente` tells whether the party was matched beforehand.
bool Traspaso::abreParte(dao::RecordsetRef &rs, const QString &indice, const QString &codigo, bool existente)
{
    if (!data::BuscaFila(rs, indice, {codigo})) {
        rs->AddNew();
        return false;
    }
    // A new party's code found in the file belongs to someone else, and editing that row would
    // overwrite another party.
    if (!existente)
        throw dao::Error(dao::err::DuplicateKey, QStringLiteral("el código %1 ya está en uso").arg(codigo));
    rs->Edit();
    return true;
}

// Writing the same data twice changes the row instead of doubling it. A new row starts without its
// key, so callers write the key fields in both cases.
void Traspaso::editaOAnade(dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave)
{
    if (data::BuscaFila(rs, indice, clave))
        rs->Edit();
    else
        rs->AddNew();
}

void Traspaso::postal(dao::Recordset &rs, const QString &cp, const char *campoCp, const char *campoLoc,
                      const char *campoProv, const char *campoPais)
{
    const QString p = cp.trimmed();
    if (p.isEmpty())
        return;
    // A known code fills in the town, province and country from the postal table; an unknown one
    // blanks all four fields, so no town of an earlier address stays beside it. An empty code,
    // above, leaves them as they are.
    if (data::BuscaFila(data::RsPOSTA, QStringLiteral("CPNU"), {p})) {
        pon(rs, campoCp, p.left(5));
        pon(rs, campoLoc, data::RsPOSTA->value("LOCALI"));
        pon(rs, campoProv, data::RsPOSTA->value("LOPROVI"));
        pon(rs, campoPais, QStringLiteral("ESPAÑA"));
        return;
    }
    for (const char *c : {campoCp, campoLoc, campoProv, campoPais})
        pon(rs, c, QString());
}

void Traspaso::cuentaPlan(double numero, const QString &titulo, const QString &domicilio, const QString &cp,
                          const QString &localidad, const QString &nif)
{
    if (numero <= 0)
        return;
    data::CuentaEnCurso &c = data::cuentaEnCurso();
    // The account being written is one object shared with the data layer, so it is emptied before
    // it is filled.
    c = data::CuentaEnCurso();
    // Fixed notation without decimals: 430000025 is written in full, where the default format
    // would give an exponent.
    c.NumCuenta = QString::number(numero, 'f', 0);
    c.Titulo = titulo.left(35);
    c.Domicilio = domicilio.left(35);
    c.CP = cp.left(5);
    c.Localidad = localidad.left(35);
    c.NIF = nif.left(12);
    // Nothing of an earlier party's account reaches this one.
    c.Telefono.clear();
    c.Fax.clear();
    // Failure comes back as false; it is thrown so that graba fails the party rather than storing
    // it without its account.
    if (!data::EscribeCuentaPlan(c))
        throw dao::Error(dao::err::TransactionFailed,
                         QStringLiteral("no se ha podido crear la cuenta %1").arg(c.NumCuenta));
}

void Traspaso::cuentaPlan(const QString &numero, const QString &titulo)
{
    data::CuentaEnCurso &c = data::cuentaEnCurso();
    c = data::CuentaEnCurso();
    c.NumCuenta = numero;
    c.Titulo = titulo.left(35);
    if (!data::EscribeCuentaPlan(c))
        throw dao::Error(dao::err::TransactionFailed, QStringLiteral("no se ha podido crear la cuenta %1").arg(numero));
}

void Traspaso::telefono(const QString &codigo, const QString &numero)
{
    if (numero.trimmed().isEmpty())
        return;
    dao::RecordsetRef &t = data::RsTELEFON;
    const QString empresa = sesion().EmpresaActiva.trimmed();
    // Company, code and number make the key, so a phone already stored is rewritten, its extension
    // and contact blanked.
    editaOAnade(t, QStringLiteral("TELEINDICE"), {empresa, codigo, numero});
    pon(*t, "TELECODIGOEMPRESA", empresa, true);
    pon(*t, "TELECODIGO", codigo, true);
    pon(*t, "TELETELEFONO", numero, true);
    pon(*t, "TELEEXTENSION", QString());
    pon(*t, "TELEFAX", QStringLiteral("01 Voz"));
    pon(*t, "TELECONTACTO", QString());
    t->Update();
}

void Traspaso::direccionEnvio(const QString &codigo)
{
    dao::RecordsetRef &c = data::RsClientesTabla;
    // The address is read back from the client file, so the client has to be stored before this is
    // called; without a row or an address nothing is written.
    if (!data::BuscaFila(c, QStringLiteral("CliCodigoIndice"), {codigo}))
        return;
    const QString direccion = data::TextoDeCampo(c, "CliDireccion").value_or(QString());
    if (direccion.isEmpty())
        return;
    const QVariant cp = c->value("CliCodPostal");
    const QVariant localidad = c->value("CliCodPostalLocali");
    dao::RecordsetRef &d = data::RsCLIDIRENVIOS;
    editaOAnade(d, QStringLiteral("CLIEVNIOSINDICE"), {codigo, direccion});
    pon(*d, "CLIENVICODIGO", codigo, true);
    pon(*d, "CLIENVIDIRECCION", direccion, true);
    pon(*d, "CLIENVICPOSTAL", cp.isNull() ? QVariant(QString()) : cp);
    pon(*d, "CLIENVILOCALIDAD", localidad.isNull() ? QVariant(QString()) : localidad);
    pon(*d, "CLIENVIPORTES", QStringLiteral("Debidos"));
    pon(*d, "CLIENVIACTIVA", QStringLiteral("1"));
    d->Update();
}

void Traspaso::bancoCliente(const QString &codigo, const QString &cuenta, const QVariant &banco,
                            const QVariant &entidad, const QVariant &sucursal, const QVariant &digito)
{
    if (cuenta.isEmpty())
        return;
    const auto texto = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    dao::RecordsetRef &b = data::RsCLIBANCOSDISP;
    // Client and account number make the key: a second account adds a row, and the same one again
    // updates it.
    editaOAnade(b, QStringLiteral("CLIBANCOSINDICE"), {codigo, cuenta});
    pon(*b, "CLIBANCOSCODIGO", codigo, true);
    pon(*b, "CLIBANCOSCUENTA", cuenta, true);
    pon(*b, "CLIBANCOSBANCO", texto(banco));
    pon(*b, "CLIBANCOSENTIDAD", texto(entidad));
    pon(*b, "CLIBANCOSSUCURSAL", texto(sucursal));
    pon(*b, "CLIBANCOSDIGITO", texto(digito));
    pon(*b, "CLIBANCOSACTIVA", QStringLiteral("1"));
    b->Update();
}

void Traspaso::nuevoarticulo(const QString &codigo, const QString &descripcion)
{
    dao::RecordsetRef &a = data::RsArticulosTabla;
    // An article that exists is left as it is, its price included.
    if (!data::EstaAbierto(a) || data::BuscaFila(a, QStringLiteral("ArtCodigoIndice"), {codigo}))
        return;
    // The accounts are a three-digit prefix and the end of the code. With 9 digits, 6 are left:
    // code "0000000123" gives 700000123 for sales and 600000123 for purchases.
    const int resto = sesion().DigitosCuenta - 3;
    const QString cola = resto > 0 ? codigo.right(resto) : QString();
    double precio = 60000;
    const QString mayusculas = descripcion.toUpper();
    if (mayusculas.contains(QStringLiteral("SIN")))
        precio = 0;
    // Tested last, so a description with both words gets 240000.
    if (mayusculas.contains(QStringLiteral("PREF")))
        precio = 240000;
    a->AddNew();
    pon(*a, "ArtCodigo", codigo, true);
    pon(*a, "Descripcion", descripcion);
    pon(*a, "Familia", QStringLiteral("0001"));
    pon(*a, "DescripcionFamilia", QStringLiteral("Familia Principal"));
    pon(*a, "TipoIVA", QStringLiteral("1"));
    pon(*a, "CuentaVentas", (QStringLiteral("700") + cola).toDouble());
    pon(*a, "CuentaCompras", (QStringLiteral("600") + cola).toDouble());
    pon(*a, "TarifaPrecioVenta7", precio);
    a->Update();
}

} // namespace torvex::exchange
