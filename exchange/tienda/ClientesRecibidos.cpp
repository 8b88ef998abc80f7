/*
 * Reads the shop's customer list for display and stores the customers picked from it in the
 * office's own data. Reading runs over the shop's QSqlDatabase and yields plain rows of text;
 * storing goes through the shared recordsets of the data layer, with one unit of work per
 * customer. The storing loop turns the shop number into an office code, hands the row to the
 * per-customer writer and gathers its notices, so a customer refused with a dao::Error doesn't
 * stop the next. The CLIENTESTIENDA table remembers which codes came from the shop, and that
 * decides whether an existing customer may be overwritten.
 */
#include "exchange/tienda/ClientesRecibidos.h"

#include "data/companias/Zonas.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <exception>

namespace torvex::exchange {

namespace {

// Ten characters, the width to which zonaDe pads a received code.
const QString zonaGeneral = QStringLiteral("0000000001");

// Writes one field; a value too long (or refused otherwise) is told back and
// the field keeps what it had.
void escribe(const dao::RecordsetRef &rs, const char *campo, const QVariant &valor, const QString &quien,
             const QString &etiqueta, QStringList &avisos)
{
    // The error stops here, so the rest of the row goes on. Fields written with a plain setValue
    // let it out instead, and the whole customer is refused.
    try {
        rs->setValue(QString::fromLatin1(campo), valor);
    } catch (const dao::Error &) {
        avisos << QStringLiteral("Cliente %1: «%2» no cabe en %3; no se ha guardado.").arg(quien, valor.toString(), etiqueta);
    }
}

struct Zona {
    QString codigo;
    QString descripcion;
};

Zona zonaDe(const QString &recibida)
{
    // A short code is padded on the left: "12" is sought as "0000000012". A code longer than ten
    // characters, one that isn't found and a lookup that throws all end in the general zone.
    const QString t = recibida.trimmed();
    if (t.size() <= 10) {
        const QString codigo = t.rightJustified(10, QLatin1Char('0'));
        try {
            data::RsZONATAB->setIndex(QStringLiteral("ZONASINDICE"));
            data::RsZONATAB->Seek(QStringLiteral("="), {codigo});
            if (!data::RsZONATAB->noMatch())
                return {codigo, data::RsZONATAB->value(QStringLiteral("ZONDESCRIPCION")).toString()};
        } catch (const std::exception &) {
        }
    }
    return {zonaGeneral, QStringLiteral("Zona General")};
}

// Whether an earlier reception made the customer of the code.
bool recibidoDeTienda(const QString &codigo)
{
    dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM CLIENTESTIENDA WHERE CLITIENDACODIGO = ?"), dao::RecordsetType::Snapshot,
        dao::Params{codigo});
    // COUNT(*) gives one row even when nothing matches, so the value can be read without testing
    // for an empty result.
    const bool hay = rs->value(0).toLongLong() > 0;
    rs->Close();
    return hay;
}

void guardaUno(const ClienteRecibido &c, const QString &codigo, QStringList &avisos)
{
    const QString quien = c.codigo.trimmed();
    // Spans both databases, as one customer writes to the customer tables and to the phones. The
    // commit is reached only when the steps before it have gone through.
    dao::UnitOfWork unidad({data::BaseClientes, data::BaseTelefonos});

    // Read before anything is written and used twice: it allows an existing customer to be
    // overwritten, and it keeps the final INSERT from marking the same code again.
    const bool deLaTienda = recibidoDeTienda(codigo);
    const dao::RecordsetRef &cli = data::RsClientesTabla;
    cli->setIndex(QStringLiteral("CliCodigoIndice"));
    cli->Seek(QStringLiteral("="), {codigo});
    // The office's own customer under that code is never written by the shop,
    // nor given its address or phones.
    if (!cli->noMatch() && !deLaTienda) {
        avisos << QStringLiteral("Cliente %1: el código %2 ya es del cliente «%3», que no se recibió de la tienda: sus "
                                 "datos no se cambian con los de la tienda; no se ha guardado.")
                      .arg(quien, codigo, cli->value(QStringLiteral("CliNombre")).toString().trimmed());
        return;
    }
    if (cli->noMatch())
        cli->AddNew();
    else
        cli->Edit();
    cli->setValue(QStringLiteral("CliCodigo"), codigo);
    escribe(cli, "CliNombre", c.nombre, quien, QStringLiteral("el nombre"), avisos);
    escribe(cli, "CliCif", c.cif, quien, QStringLiteral("el CIF/NIF"), avisos);
    escribe(cli, "CliDireccion", c.direccion, quien, QStringLiteral("la dirección"), avisos);
    escribe(cli, "CliCodPostal", c.codigoPostal, quien, QStringLiteral("el código postal"), avisos);
    escribe(cli, "CliCodPostalLocali", c.poblacion, quien, QStringLiteral("la población"), avisos);
    // The shop sends no province: the town stands in for it.
    escribe(cli, "CliCodPostalProvin", c.poblacion, quien, QStringLiteral("la provincia"), avisos);
    escribe(cli, "CliCodPostalPais", c.pais, quien, QStringLiteral("el país"), avisos);
    escribe(cli, "CliEMail", c.email, quien, QStringLiteral("el correo electrónico"), avisos);
    // Only "M" gives "0"; another letter or a blank gives "1".
    cli->setValue(QStringLiteral("CliExento"), c.iva.trimmed() == QStringLiteral("M") ? QStringLiteral("0") : QStringLiteral("1"));
    cli->setValue(QStringLiteral("CliIVA"), 0.0);
    cli->setValue(QStringLiteral("CLITARIFA"), TarifaClienteRecibido(c.tarifa));
    const Zona zona = zonaDe(c.zona);
    cli->setValue(QStringLiteral("ZonaCodigo"), zona.codigo);
    escribe(cli, "ZonaDesc", zona.descripcion, quien, QStringLiteral("la zona"), avisos);

    const dao::RecordsetRef &env = data::RsCLIDIRENVIOS;
    // The street is part of the key, so it is cut before both the Seek and the write. Seeking the
    // whole street would miss the row stored with the cut one. A street that has changed since the
    // last reception matches nothing and adds a new delivery row.
    const QString calle = c.direccion.left(35);
    env->setIndex(QStringLiteral("CLIEVNIOSINDICE"));
    env->Seek(QStringLiteral("="), {codigo, calle});
    if (env->noMatch())
        env->AddNew();
    else
        env->Edit();
    env->setValue(QStringLiteral("CLIENVICODIGO"), codigo);
    env->setValue(QStringLiteral("CLIENVIDIRECCION"), calle);
    escribe(env, "CLIENVICPOSTAL", c.codigoPostal, quien, QStringLiteral("el código postal de envío"), avisos);
    escribe(env, "CLIENVILOCALIDAD", c.poblacion, quien, QStringLiteral("la población de envío"), avisos);
    env->setValue(QStringLiteral("CLIENVIACTIVA"), QStringLiteral("1"));
    env->Update();

    const QString empresa = sesion().EmpresaActiva.trimmed();
    const dao::RecordsetRef &tel = data::RsTELEFON;
    tel->setIndex(QStringLiteral("TELEINDICE"));
    const std::pair<QString, const char *> telefonos[] = {
        {c.telefono1, "01 Voz"}, {c.telefono2, "01 Voz"}, {c.fax, "03 Fax"}};
    for (const auto &[numero, tipo] : telefonos) {
        const QString n = numero.trimmed();
        if (n.isEmpty())
            continue;
        // The number is part of the key sought next, so its length is tested first. One that is
        // too long is told back and skipped, and the other numbers still go in.
        if (n.size() > tel->fieldSize(tel->fieldIndex(QStringLiteral("TELETELEFONO")))) {
            avisos << QStringLiteral("Cliente %1: «%2» no cabe en el teléfono; no se ha guardado.").arg(quien, n);
            continue;
        }
        // The key is company, customer and number. A number repeated within the customer falls on
        // the row already written and takes the later type, so a fax equal to the first phone ends
        // as "03 Fax".
        tel->Seek(QStringLiteral("="), {empresa, codigo, n});
        if (tel->noMatch())
            tel->AddNew();
        else
            tel->Edit();
        tel->setValue(QStringLiteral("TELECODIGOEMPRESA"), empresa);
        tel->setValue(QStringLiteral("TELECODIGO"), codigo);
        tel->setValue(QStringLiteral("TELETELEFONO"), n);
        tel->setValue(QStringLiteral("TELEFAX"), QString::fromLatin1(tipo));
        tel->Update();
    }
    // The customer's edit stays open while the address and phones are written, and is posted here.
    cli->Update();
    if (!deLaTienda)
        data::BaseClientes->Execute(
            QStringLiteral("INSERT INTO CLIENTESTIENDA (CLITIENDACODIGO, CLITIENDANUMERO) VALUES (?, ?)"),
            {codigo, quien});
    unidad.commit();
}

} // namespace

QList<QStringList> ClientesDeTienda(QSqlDatabase base)
{
    QList<QStringList> filas;
    if (!base.isValid() || !base.isOpen())
        return filas;
    QSqlQuery q(base);
    if (!q.exec(QStringLiteral("Select * from CLIENTES ORDER BY NOM ")))
        return filas;
    // The position in this list is the cell's column on the page. A null entry has no source
    // column: cell 5 takes the country's name, and 15, 22 and 23 stay empty.
    static const char *const columnas[] = {"CODCLI", "NOM",     "CAL1",   "POB",    "CODPOS", nullptr, "TEL1",
                                           "TEL2",   "FAX",     "CIF",    "FORPAG", "TIPIVACLI", "TARCLI", "EMAIL",
                                           "LOGIN",  nullptr,   "NOMBAN", "CODBAN", "COMPTE", "CODDIV", "CODZON",
                                           "LNG_ID", nullptr,   nullptr,  "FECALT", "TS"};
    QSqlQuery pais(base);
    const bool hayPaises = pais.prepare(QStringLiteral("SELECT nom FROM PAISES WHERE CODPAIS = ?"));
    while (q.next()) {
        QString nombrePais = QStringLiteral("ESPAÑA");
        if (hayPaises) {
            pais.bindValue(0, q.value(QStringLiteral("PAIS")).toString());
            if (pais.exec()) {
                // A lookup that runs and finds no country drops the customer; one that fails to
                // run keeps the default name.
                if (!pais.next())
                    continue;
                nombrePais = pais.value(0).toString();
                // Releases the result so that the prepared query can be bound again for the next
                // customer.
                pais.finish();
            }
        }
        QStringList fila;
        for (int i = 0; i < 26; ++i) {
            if (i == 5)
                fila << nombrePais;
            else if (!columnas[i])
                fila << QString();
            else
                fila << q.value(QString::fromLatin1(columnas[i])).toString();
        }
        filas << fila;
    }
    return filas;
}

QString CodigoClienteRecibido(const QString &numero)
{
    const QString t = numero.trimmed();
    // Three characters of prefix and at most seven of number keep the code within ten: "45"
    // becomes "99945", while "12345678" gives an empty string.
    if (t.isEmpty() || t.size() > 7)
        return {};
    return QStringLiteral("999") + t;
}

QString TarifaClienteRecibido(const QString &tarifa)
{
    static const QRegularExpression inicio(QStringLiteral("^\\s*([0-9]+)"));
    const auto m = inicio.match(tarifa);
    // "3 x" gives 3 and so "C". "0", "12" and text with no leading number give "A", as does a
    // number too large for int, which toInt turns into 0.
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    return n >= 1 && n <= 5 ? QString(QChar(u'A' + (n - 1))) : QStringLiteral("A");
}

QStringList GuardaClientesRecibidos(const QList<ClienteRecibido> &clientes)
{
    QStringList avisos;
    for (const ClienteRecibido &c : clientes) {
        // Skipped without a notice. CodigoClienteRecibido returns empty for a blank number too,
        // and the message below would then wrongly speak of its length.
        if (c.codigo.trimmed().isEmpty())
            continue;
        const QString codigo = CodigoClienteRecibido(c.codigo);
        if (codigo.isEmpty()) {
            avisos << QStringLiteral("Cliente %1: su número tiene más de siete caracteres y no forma un código de "
                                     "cliente; no se ha guardado.")
                          .arg(c.codigo.trimmed());
            continue;
        }
        // Kept apart until the customer is stored: if it fails as a whole, its field notices are
        // dropped and one line takes their place.
        QStringList suyos;
        try {
            guardaUno(c, codigo, suyos);
            avisos << suyos;
        } catch (const dao::Error &e) {
            // The recordsets are shared, so an edit left open here would still be pending when the
            // next customer starts. Each has its own try, so one that throws doesn't keep the
            // others from being cancelled.
            for (const dao::RecordsetRef *rs : {&data::RsClientesTabla, &data::RsCLIDIRENVIOS, &data::RsTELEFON})
                try {
                    (*rs)->CancelUpdate();
                } catch (const std::exception &) {
                }
            avisos << QStringLiteral("Cliente %1: no se ha guardado (%2).").arg(c.codigo.trimmed(), e.description());
        }
    }
    return avisos;
}

} // namespace torvex::exchange
