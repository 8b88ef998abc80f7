/*
 * Brings customers and their phones over from the source maintenance databases and then tidies the
 * stored rows. Customers missing here are added with their account, address, bank and phones; the
 * separate phone file is then matched to customers by NIF, so it attaches more numbers once the
 * customers are in. That phone pass ends by comparing stored numbers with the customer cards to
 * mark faxes, mobiles and contacts. A last, independent pass replaces blank dates in the contract
 * rows. The passes report through informe_, and the customer lookup they share is loaded by
 * cargaClientes before each matching loop.
 */
#include "exchange/importacion/Traspaso.h"

#include "data/Filas.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>

#include <cmath>

namespace torvex::exchange {

namespace {
// A null column reads as empty text, so callers can trim and compare without a test of their own.
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
} // namespace

// Adds the source customers that clientePorNif does not find, then lists the names held more than
// once. The list is rebuilt even when the source could not be read, as it depends only on
// ClientesTabla.
void Traspaso::LEERMANTENIMIENTOS()
{
    qint64 contador = 0;
    try {
        dao::RecordsetRef n = data::BaseClientes->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ClientesTabla"),
                                                                dao::RecordsetType::Snapshot);
        // New codes start past the row count: with 250 customers contador is 260 and the first one
        // proposed is 0000000261. If the count fails it stays at 0 and proposals start at
        // 0000000001, leaving it to codigoLibreCliente to settle the code.
        contador = n->value(0).toLongLong() + 10;
        n->Close();
    } catch (const dao::Error &) {
    }
    std::unique_ptr<BaseOrigen> base;
    if (const std::optional<QString> ruta = FicheroMantenimiento(QStringLiteral("CLIMAN.MDB")))
        base = AbreBaseOrigen(*ruta);
    TablaOrigen *fichas = tabla(base.get(), QStringLiteral("CLIENTES"));
    if (fichas && fichas->Orden(QStringLiteral("NIFDICE"))) {
        cargaClientes();
        for (fichas->Primero(); !fichas->Fin(); fichas->Siguiente()) {
            const QVariant nif = fichas->Valor(QStringLiteral("NIFCLI"));
            const QVariant titulo = fichas->Valor(QStringLiteral("TITUL"));
            if (clientePorNif(texto(nif), texto(titulo)))
                continue;
            // Raised before the save, so a customer that fails uses up its number. The next
            // proposal follows from contador, not from the code that codigoLibreCliente returned.
            ++contador;
            const QString propuesto = QString::number(contador).rightJustified(10, u'0');
            const QString codigo = codigoLibreCliente(propuesto);
            rotulo(QStringLiteral("Traspasando al cliente ") + texto(titulo).trimmed());
            const QString quien = QStringLiteral("Cliente %1 %2").arg(codigo, texto(titulo).trimmed());
            try {
                // Card, account, shipping address, bank and phones are all written inside this one
                // call. A dao::Error from any of them skips the count and the lookup entries
                // below.
                grabaCliente(quien, [&] {
                    dao::RecordsetRef &c = data::RsClientesTabla;
                    abreParte(c, QStringLiteral("CliCodigoIndice"), codigo, false);
                    pon(*c, "CliCodigo", codigo, true);
                    pon(*c, "CliCif", nif);
                    // The account is optional: without it the card is still saved, but CliPGC is
                    // not set and no account goes to the chart.
                    const std::optional<double> cuenta =
                        CuentaDeParte(QStringLiteral("430"), codigo.toLongLong(), sesion().DigitosCuenta);
                    if (cuenta)
                        pon(*c, "CliPGC", *cuenta);
                    pon(*c, "CliNombre", titulo);
                    pon(*c, "Notas", fichas->Valor(QStringLiteral("NOTAS")));
                    pon(*c, "CliEMail", fichas->Texto(QStringLiteral("EMAIL")).trimmed());
                    pon(*c, "CLITARIFA", QStringLiteral("A"));
                    pon(*c, "CliDireccion", fichas->Valor(QStringLiteral("DOMIC")));
                    postal(*c, fichas->Texto(QStringLiteral("CPLOC")), "CliCodPostal", "CliCodPostalLocali",
                           "CliCodPostalProvin", "CliCodPostalPais");
                    // Address, postcode and town are read back from the row being written, so this
                    // has to come after postal has filled them and before Update closes the edit.
                    if (cuenta)
                        cuentaPlan(*cuenta, texto(titulo), texto(c->value("CliDireccion")),
                                   texto(c->value("CliCodPostal")), texto(c->value("CliCodPostalLocali")), texto(nif));
                    c->Update();
                    direccionEnvio(codigo);
                    bancoCliente(codigo, fichas->Texto(QStringLiteral("NUCTA")).trimmed(),
                                 fichas->Valor(QStringLiteral("BANCO")), fichas->Valor(QStringLiteral("NUENT")),
                                 fichas->Valor(QStringLiteral("NUSUC")), QStringLiteral("**"));
                    // One source field can yield two numbers, and both are stored under the same
                    // customer.
                    const auto [primero, segundo] =
                        NormalizaTelefono(fichas->Texto(QStringLiteral("TELEF")).trimmed(), false);
                    telefono(codigo, primero);
                    telefono(codigo, segundo.trimmed());
                });
            } catch (const dao::Error &) {
                continue;
            }
            ++informe_.anadidos;
            if (codigo != propuesto)
                anota(quien, QStringLiteral("alta con el código %1 (el %2 ya existía)").arg(codigo, propuesto));
            // Done only after a successful save, so no key leads to a code that was not stored.
            // Keys are trimmed and in upper case, b123 becoming B123; a customer without NIF is
            // entered by name instead, since an empty key would be shared by all of them.
            const QString n = texto(nif).trimmed().toUpper();
            if (n.isEmpty())
                sinNifPorNombre_.insert(texto(titulo).trimmed().toUpper(), codigo);
            else
                porNif_.insert(n, codigo);
        }
    }
    tablas_.remove(base.get());
    // Names held twice are told; which one is the duplicate is the user's call.
    try {
        dao::RecordsetRef r = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT CliNombre, COUNT(CliNombre), MAX(CliCodigo) FROM ClientesTabla "
                           "GROUP BY CliNombre HAVING COUNT(CliNombre) > 1 ORDER BY CliNombre"),
            dao::RecordsetType::Snapshot);
        // Cleared only once the query has opened, so a run replaces the earlier list, while a
        // failure to open leaves it as it was. COUNT skips nulls, so customers with a null name
        // are not listed as duplicates of each other.
        informe_.duplicados.clear();
        for (; !r->eof(); r->MoveNext())
            informe_.duplicados << QStringLiteral("%1 (%2 veces; el último, %3)")
                                       .arg(texto(r->value(0)).trimmed())
                                       .arg(r->value(1).toLongLong())
                                       .arg(texto(r->value(2)));
        r->Close();
    } catch (const dao::Error &) {
    }
}

// Without a folder or a phone file nothing happens at all, not even the check in vertelefonos. If
// the file is there but its table cannot be read, a notice is added and the check still runs on
// the phones already stored.
void Traspaso::LEERTELEFONOS()
{
    if (carpeta_.isEmpty())
        return;
    const std::optional<QString> ruta = FicheroMantenimiento(QStringLiteral("TELEFONOS.MDB"));
    if (!ruta)
        return;
    std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(*ruta);
    TablaOrigen *tel = tabla(base.get(), QStringLiteral("TELTABLA"));
    if (!tel)
        informe_.avisos << QStringLiteral("No se ha podido leer la tabla TELTABLA de %1.")
                               .arg(QDir::toNativeSeparators(*ruta));
    if (tel) {
        tel->Orden(QStringLiteral("TELNUM"));
        cargaClientes();
        const qint64 total = tel->Filas();
        qint64 cuenta = 0;
        for (tel->Primero(); !tel->Fin(); tel->Siguiente()) {
            const QVariant nif = tel->Valor(QStringLiteral("NIFTEL"));
            // A blank NIF is settled here without a search: the name passed to clientePorNif is
            // empty too, so there would be nothing to match on.
            const std::optional<QString> codigo =
                nif.isNull() || texto(nif).trimmed().isEmpty() ? std::nullopt : clientePorNif(texto(nif), QString());
            if (codigo) {
                const auto [primero, segundo] = NormalizaTelefono(tel->Texto(QStringLiteral("TELEFONO")).trimmed(), true);
                try {
                    // Each source row is saved on its own, so an error loses only the phones of
                    // that row and the progress count still moves on.
                    grabaCliente(QStringLiteral("Teléfono %1 del cliente %2").arg(primero, *codigo), [&] {
                        telefono(*codigo, primero);
                        telefono(*codigo, segundo.trimmed());
                    });
                } catch (const dao::Error &) {
                }
            }
            ++cuenta;
            // Row 3 of 8 gives 37.5 and is told as 38. The cap keeps the figure at 100 if the loop
            // passes more rows than Filas announced.
            if (avisos_.progreso)
                avisos_.progreso(std::min(100.0, std::nearbyint(double(cuenta) * 100.0 / double(total))));
            if (codigo)
                rotulo(QStringLiteral("Traspasando Telefonos cliente ") + codigo->trimmed());
        }
    }
    // The entry goes before the base is destroyed. vertelefonos opens another base, which may get
    // the same address, and a leftover entry under that key would then point to a table of the old
    // one.
    tablas_.remove(base.get());
    base.reset();
    vertelefonos();
}

// Compares each stored phone of the active company with the fax and main number on its customer's
// source card, and labels the ones that match. Codes and phones are first copied from snapshots
// into memory, so the editing loop does not depend on an open query.
void Traspaso::vertelefonos()
{
    const QString empresa = sesion().EmpresaActiva.trimmed();
    std::unique_ptr<BaseOrigen> base;
    if (const std::optional<QString> ruta = FicheroMantenimiento(QStringLiteral("CLIMAN.MDB")))
        base = AbreBaseOrigen(*ruta);
    TablaOrigen *fichas = tabla(base.get(), QStringLiteral("CLIENTES"));
    // The loop finds cards through this index. If it cannot be set, the null pointer makes each
    // phone skip the comparison and nothing is edited.
    if (fichas && !fichas->Orden(QStringLiteral("NIFDICE")))
        fichas = nullptr;
    QHash<QString, QVariant> nifs;
    struct Fila {
        QString codigo;
        QString telefono;
    };
    QList<Fila> filas;
    try {
        dao::RecordsetRef c = data::BaseClientes->OpenRecordset(QStringLiteral("SELECT CliCodigo, CliCif FROM ClientesTabla"),
                                                                dao::RecordsetType::Snapshot);
        for (; !c->eof(); c->MoveNext())
            nifs.insert(c->value(0).toString(), c->value(1));
        c->Close();
        dao::RecordsetRef t = data::BaseTelefonos->OpenRecordset(
            QStringLiteral("SELECT TELECODIGO, TELETELEFONO FROM TELEFON WHERE TELECODIGOEMPRESA = ? "
                           "ORDER BY TELECODIGO, TELETELEFONO"),
            dao::RecordsetType::Snapshot, {empresa});
        for (; !t->eof(); t->MoveNext())
            filas.append({t->value(0).toString(), t->value(1).toString()});
        t->Close();
    } catch (const dao::Error &) {
        tablas_.remove(base.get());
        return;
    }
    try {
        // All phones share one unit of work, and commit is reached only if no row threw. On an
        // error u is destroyed before the catch runs, and the catch then drops an edit left
        // pending on the shared recordset.
        dao::UnitOfWork u(data::BaseTelefonos);
        dao::RecordsetRef &tel = data::RsTELEFON;
        for (const Fila &f : filas) {
            const QVariant nif = nifs.value(f.codigo);
            if (fichas && nifs.contains(f.codigo) && !texto(nif).trimmed().isEmpty() && fichas->Busca({nif})) {
                const QString numero = f.telefono.trimmed();
                const QVariant fax = fichas->Valor(QStringLiteral("FAXCLI"));
                const QVariant principal = fichas->Valor(QStringLiteral("TELEF"));
                const QString asesor = fichas->Texto(QStringLiteral("ASESO")).trimmed();
                // The null tests matter because a null column turns into empty text, which would
                // otherwise equal a stored phone that is blank.
                const bool esFax = !fax.isNull() && numero == fax.toString().trimmed();
                const bool esPrincipal = !principal.isNull() && numero == principal.toString().trimmed();
                // Numbers are compared trimmed, but the row is looked up with the untrimmed
                // f.telefono, the text as it was read from the table.
                if ((esFax || esPrincipal) &&
                    data::BuscaFila(tel, QStringLiteral("TELEINDICE"), {empresa, f.codigo, f.telefono})) {
                    tel->Edit();
                    if (esFax)
                        tel->setValue("TELEFAX", QStringLiteral("03 Fax"));
                    if (esPrincipal && !asesor.isEmpty())
                        tel->setValue("TELECONTACTO", fichas->Texto(QStringLiteral("ASESO")).left(35));
                    // Comes after the fax label and writes the same field, so a number that is
                    // both fax and main and starts with 6 ends up as 04 Movil.
                    if (esPrincipal && principal.toString().startsWith(u'6'))
                        tel->setValue("TELEFAX", QStringLiteral("04 Movil"));
                    tel->Update();
                }
            }
            if (nifs.contains(f.codigo))
                rotulo(QStringLiteral("Verificando teléfonos ") + f.codigo.trimmed());
        }
        u.commit();
    } catch (const dao::Error &e) {
        if (data::EstaAbierto(data::RsTELEFON) && data::RsTELEFON->editMode() != dao::EditMode::None)
            data::RsTELEFON->CancelUpdate();
        informe_.fallos << QStringLiteral("Comprobación de teléfonos: ") + e.description();
    }
    tablas_.remove(base.get());
}

// Goes through the contract rows of the shared recordset and replaces dates that were never filled
// in. It does nothing if that recordset is not open, and dates with other content are left as they
// are.
void Traspaso::vervechas()
{
    // The text of a date mask in which nothing was typed; only the fixed 20 of the year is there,
    // so a plain test for empty would not catch it.
    static const QString mascara = QStringLiteral("__/__/20__");
    dao::RecordsetRef &cyc = data::RsclientescycTabla;
    if (!data::EstaAbierto(cyc))
        return;
    try {
        dao::UnitOfWork u(data::BaseClientes);
        cyc->setIndex(QStringLiteral("clientescyccodigoindice"));
        if (cyc->recordCount() == 0)
            return;
        for (cyc->MoveFirst(); !cyc->eof(); cyc->MoveNext()) {
            rotulo(QStringLiteral("Verificando fechas cliente ") + texto(cyc->value("clientescyccliente")));
            // The three dates are read before Edit, so the tests below work on the stored values.
            const QVariant inicio = cyc->value("clientescycfecinic");
            const QVariant vence = cyc->value("clientescycfecvcto");
            const QVariant baja = cyc->value("clientescycfecbaja");
            cyc->Edit();
            if (inicio.isNull() || inicio.toString().trimmed().isEmpty() || inicio.toString().trimmed() == mascara)
                cyc->setValue("clientescycfecinic", QStringLiteral("01/01/1994"));
            if (vence.isNull())
                cyc->setValue("clientescycfecvcto", QStringLiteral("01/01/199"));
            else if (vence.toString().trimmed().isEmpty() || vence.toString().trimmed() == mascara)
                cyc->setValue("clientescycfecvcto", QStringLiteral("01/01/100"));
            // An untouched mask becomes empty, meaning no end date. Null is left null, and unlike
            // the start date no default is put in.
            if (!baja.isNull() && baja.toString().trimmed() == mascara)
                cyc->setValue("clientescycfecbaja", QString());
            cyc->Update();
        }
        u.commit();
    } catch (const dao::Error &e) {
        // An error between Edit and Update leaves the shared recordset in edit mode; it is
        // cancelled so that the next user of it does not start with a half-made change.
        if (cyc->editMode() != dao::EditMode::None)
            cyc->CancelUpdate();
        informe_.fallos << QStringLiteral("Comprobación de fechas de contratos: ") + e.description();
    }
}

} // namespace torvex::exchange
