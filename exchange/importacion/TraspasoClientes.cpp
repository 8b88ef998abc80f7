/*
 * Turns each customer row of the source into a customer of the open company, with its account,
 * address, bank, phones and contract lines, all written inside one unit of work. LEERCLI drives
 * the run: it matches or assigns a code, fills the customer record, then adds contract lines from
 * one of two sources. With a maintenance card file they come from the card's two product slots and
 * its module marks; without it, from the source's amounts table. The writers of contract lines
 * share one recordset, which lineaContrato leaves open on a line until the writer calls Update.
 */
#include "exchange/importacion/Traspaso.h"

#include "data/Filas.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

#include <QDir>

namespace torvex::exchange {

namespace {

// Stored as the due date of a line that has none, so the field gets a date text rather than an
// empty one.
const QString kSinVencimiento = QStringLiteral("01/01/100");

// The name goes into the line's description and is read as UTF-8 for its accents; the code gives
// the last five characters of the article.
struct Edicion {
    const char *nombre;
    const char *codigo;
};

// The editions of the sibling product, by product number (5 and 14, and 9
// and 13, name the same edition).
std::optional<Edicion> edicion(int producto)
{
    // The position is the product number less one, so the order matters and new entries go at the
    // end: product 4 is the fourth entry, "Básica" with code "00001".
    static const Edicion ediciones[] = {
        {"Estándar", "00004"},      {"Profesional", "00005"},  {"Red", "00006"},
        {"Básica", "00001"},        {"Básica Red", "00002"},   {"Estándar Red", "00003"},
        {"Profesional Red", "00014"}, {"Premium", "00015"},     {"Premium Red", "00016"},
        {"Gestión", "00011"},       {"Gestión Red", "00012"},  {"Gestión Plus", "00013"},
    };
    // Both aliases are resolved before the range check, which would otherwise refuse 13 and 14.
    // Product 14 becomes 5, "Básica Red"; 13 becomes 9, "Premium Red".
    if (producto == 14)
        producto = 5;
    if (producto == 13)
        producto = 9;
    if (producto < 1 || producto > 12)
        return std::nullopt;
    return ediciones[producto - 1];
}

const QStringList &tiposMantenimiento()
{
    // The position is the maintenance type less one. These texts also steer the logic:
    // lineaMantenimiento looks for "Sin Man" in the description to set a price of zero, so
    // rewording that entry would change what is charged.
    static const QStringList t{QStringLiteral("30 Días"), QStringLiteral("Sin Man"), QStringLiteral("Trimest"),
                               QStringLiteral("Anual"), QStringLiteral("Prefer.")};
    return t;
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// A due date whose first two characters give no day marks a line without one.
QString vencimientoGuardado(const QString &vence)
{
    return NumeroDeValor(vence.left(2)) == 0 ? kSinVencimiento : vence;
}

} // namespace

// Reads one product slot of the card the caller has already positioned. Product 0 means an empty
// slot and gives nothing, silently; an unknown product or type also gives nothing but leaves a
// note under the party being written.
std::optional<Traspaso::Slot> Traspaso::slot(TablaOrigen &ficha, const char *producto, const char *tipo,
                                              const char *fecha)
{
    // Every value is the slot's own: nothing of an earlier slot or customer.
    Slot s;
    s.producto = EnteroDeValor(ficha.Texto(QString::fromLatin1(producto)));
    if (s.producto == 0)
        return std::nullopt;
    s.tipo = EnteroDeValor(ficha.Texto(QString::fromLatin1(tipo)));
    const std::optional<Edicion> e = edicion(s.producto);
    // Both numbers index fixed tables further on, here and in lineaMantenimiento, so a type
    // outside 1 to 5 must not get past this point.
    if (!e || s.tipo < 1 || s.tipo > 5) {
        anota(quien_, QStringLiteral("producto %1 de tipo %2 desconocido: no se ha hecho su línea de contrato")
                          .arg(s.producto)
                          .arg(s.tipo));
        return std::nullopt;
    }
    s.fecha = ficha.Valor(QString::fromLatin1(fecha));
    s.tipoTexto = tiposMantenimiento()[s.tipo - 1];
    // Product 4 of type 3 gives "0200" + "3" + "00001", that is "0200300001", described as
    // "Mantenimiento  Trimest Básica".
    s.articulo = QStringLiteral("0200") + QString::number(s.tipo).left(1) + QString::fromLatin1(e->codigo);
    s.descripcion = QStringLiteral("Mantenimiento  ") + s.tipoTexto + QLatin1Char(' ') + QString::fromUtf8(e->nombre);
    return s;
}

// Opens the line and sets its two key fields, but does not store it: the caller fills the rest and
// calls Update.
void Traspaso::lineaContrato(const QString &codigo, const QString &articulo)
{
    // The customer's line for the article with the lowest line number.
    dao::RecordsetRef &cyc = data::RsclientescycTabla;
    // The key values follow the order of the index, article first and customer second, not the
    // order of this method's parameters.
    editaOAnade(cyc, QStringLiteral("clientescyccodigoindice"), {articulo, codigo});
    pon(*cyc, "clientescyccliente", codigo, true);
    pon(*cyc, "clientescycarticulo", articulo, true);
}

// Reads up to ten amounts per customer. Every check runs before the contract line is opened, with
// the reasons gathered in one list, so a refused amount names all its problems at once and touches
// no record.
void Traspaso::lineasImporte(const QString &codigo, const QString &nif)
{
    // Without the table or its index there are no contract lines, and the customer is still
    // stored.
    TablaOrigen *imp = tabla(importes_.get(), QStringLiteral("IMPORTE"));
    if (!imp || !imp->Orden(QStringLiteral("IMPNUM")))
        return;
    dao::RecordsetRef &cyc = data::RsclientescycTabla;
    const QDate hoy = Hoy();
    // The source key is the tax identity plus a digit from 0 to 9. A missing digit is skipped
    // rather than taken as the end, so numbers 0 and 4 are both found when 1 to 3 are absent.
    for (int n = 0; n <= 9; ++n) {
        if (!imp->Busca({nif, QString::number(n)}))
            continue;
        const QString articulo = imp->Texto(QStringLiteral("IMCOD")).trimmed();
        if (articulo.isEmpty())
            continue;
        // Every value as the source holds it, read as the invoices' are, or the line stays out whole.
        QStringList fallos;
        // A value that cannot be read comes back as 0 so that the remaining checks can go on. That
        // 0 is never stored, because the reason added to the list makes the line be refused below.
        const auto cifra = [&](const char *campo, Cifra como, const char *nombre) {
            QString motivo;
            const std::optional<double> v =
                LeeCifra(imp->Valor(QString::fromLatin1(campo)), como,
                         QStringLiteral("%1 (%2)").arg(QString::fromUtf8(nombre), QLatin1String(campo)), &motivo);
            if (!v)
                fallos << motivo;
            return v.value_or(0);
        };
        // A code cut to its field would be another code.
        const auto cabe = [&](const QString &texto, const char *campo, const char *nombre, const char *destino) {
            // The width is asked of the destination field itself, so the limit follows the table's
            // definition.
            const int ancho = cyc->fieldSize(cyc->fieldIndex(QLatin1String(destino)));
            if (texto.size() > ancho)
                fallos << QStringLiteral("%1 (%2) «%3» no cabe en su campo, de %4")
                              .arg(QString::fromUtf8(nombre), QLatin1String(campo), texto,
                                   ancho == 1 ? QStringLiteral("1 carácter") : QStringLiteral("%1 caracteres").arg(ancho));
            return texto;
        };
        const auto codigoDe = [&](const char *campo, const char *nombre, const char *destino) {
            return cabe(imp->Texto(QString::fromLatin1(campo)).trimmed(), campo, nombre, destino);
        };
        // Called just for its width check; the text is already in `articulo`.
        codigoDe("IMCOD", "el artículo", "clientescycarticulo");
        const QString tipo = codigoDe("IMT", "el tipo de importe", "clientescycT");
        const QString periodo = codigoDe("IMR", "el periodo", "clientescycPE");
        // Month and period are each read twice: as text, to be stored just as the source has them,
        // and as numbers, to work out the dates.
        const QString mesLeido = codigoDe("IME", "el mes", "clientescycEM");
        // A line without a month has neither start nor due date; one without
        // a period, no due date.
        const int mes = mesLeido.isEmpty() ? 0 : int(cifra("IME", Cifra::Mes, "el mes"));
        const int meses = periodo.isEmpty() ? 0 : int(cifra("IMR", Cifra::Periodo, "el periodo"));
        const double unidades = cifra("IMUNI", Cifra::Cantidad, "las unidades");
        double precio = cifra("IMUND", Cifra::Importe, "el precio");
        // The replacement comes before the product is checked, so the check sees the price that
        // will be stored.
        if (precio == 40000)
            precio = 60000;
        // Two figures can each be acceptable while their product is too large, so the product is
        // checked as an amount of its own.
        if (const QString f = FalloDeCifra(unidades * precio, Cifra::Importe); !f.isEmpty())
            fallos << QStringLiteral("el importe de la línea (IMUNI × IMUND) «%1» %2").arg(QString::number(unidades * precio), f);
        const QString iva = cabe(QString::number(cifra("IM1", Cifra::Numero, "la clase de IVA")), "IM1", "la clase de IVA",
                                 "clientescycIM");
        const QString retencion = cabe(QString::number(cifra("IM2", Cifra::Numero, "la clase de retención")), "IM2",
                                       "la clase de retención", "clientescycRE");
        // The line has not been opened yet, so moving on here leaves the recordset with no pending
        // edit.
        if (!fallos.isEmpty()) {
            anota(quien_, QStringLiteral("la línea de contrato %1 (%2) no se ha traspasado: %3")
                              .arg(n)
                              .arg(articulo, fallos.join(QStringLiteral("; "))));
            continue;
        }
        QString descripcion = imp->Texto(QStringLiteral("IMDES")).trimmed();
        // A long description is shortened and noted, while a long code refuses the line: a
        // shortened description still describes the same article.
        if (descripcion.size() > 35) {
            descripcion.truncate(35);
            anota(quien_, QStringLiteral("la descripción (IMDES) de la línea de contrato %1 pasa de 35 caracteres: se "
                                         "ha traspasado «%2»")
                              .arg(n)
                              .arg(descripcion));
        }
        QString inicio, vence;
        if (mes >= 1) {
            // Months 1 to 5 start in the current year and 6 to 12 in the previous one. With today
            // in 2002, month 9 starts on 1 September 2001, and a period of 12 makes it due on 1
            // September 2002.
            const QDate d(mes <= 5 ? hoy.year() : hoy.year() - 1, mes, 1);
            inicio = TextoDeFecha(d);
            if (meses == 12)
                vence = TextoDeFecha(d.addMonths(12));
            else if (meses == 3)
                vence = TextoDeFecha(d.addMonths(6));
        }
        // From here the line is open. Nothing below may leave the loop before Update, so any new
        // reason to refuse it belongs above.
        lineaContrato(codigo, articulo);
        pon(*cyc, "clientescycdescrip", descripcion);
        pon(*cyc, "clientescycfecinic", inicio);
        pon(*cyc, "clientescycfecvcto", vencimientoGuardado(vence));
        pon(*cyc, "clientescycT", tipo);
        pon(*cyc, "clientescycPE", periodo);
        pon(*cyc, "clientescycEM", mesLeido);
        pon(*cyc, "clientescycunidades", unidades);
        pon(*cyc, "clientescycprecio", precio);
        pon(*cyc, "clientescycIM", iva);
        pon(*cyc, "clientescycRE", retencion);
        pon(*cyc, "clientescyccausa", QString());
        pon(*cyc, "clientescynumserie", QString());
        cyc->Update();
    }
}

// Finds the due date first and then counts back to the start according to the type. Expects a slot
// accepted by slot(), since the type is used as an index.
void Traspaso::lineaMantenimiento(const QString &codigo, const Slot &s)
{
    dao::RecordsetRef &cyc = data::RsclientescycTabla;
    lineaContrato(codigo, s.articulo);
    pon(*cyc, "clientescycdescrip", s.descripcion);
    const QDate hoy = Hoy();
    QString vence;
    if (s.tipo == 3) {
        // The quarterly type ignores the card's date and uses the current quarter. On 14 May, (5 -
        // 1) / 3 * 3 + 1 is 4 in whole-number division, so the quarter begins on 1 April and the
        // line is due on 1 July.
        const QDate trimestre(hoy.year(), (hoy.month() - 1) / 3 * 3 + 1, 1);
        vence = TextoDeFecha(trimestre.addMonths(3));
    } else if (!s.fecha.isNull()) {
        vence = VencimientoDeContrato(s.fecha.toString());
    }
    // Without a usable date this is invalid; the start then stays empty for types other than 2,
    // and the year counts as 0 in the lapse check below.
    const QDate v = FechaDeTexto(vence);
    QString inicio;
    switch (s.tipo) {
    case 1:
        // A due date of 31 March gives a start of 1 March.
        inicio = v.isValid() ? TextoDeFecha(v.addDays(-30)) : QString();
        break;
    case 2:
        inicio = vence;
        break;
    case 3:
        inicio = v.isValid() ? TextoDeFecha(v.addMonths(-3)) : QString();
        break;
    default:
        inicio = v.isValid() ? TextoDeFecha(v.addYears(-1)) : QString();
        break;
    }
    pon(*cyc, "clientescycfecinic", inicio);
    pon(*cyc, "clientescycfecvcto", vencimientoGuardado(vence));
    pon(*cyc, "clientescycT", QStringLiteral("F"));
    // Indexed by type less one; type 2, without maintenance, has no period.
    static const char *periodos[] = {"01", "", "03", "12", "12"};
    pon(*cyc, "clientescycPE", QString::fromLatin1(periodos[s.tipo - 1]));
    pon(*cyc, "clientescycEM", inicio.trimmed().left(2));
    pon(*cyc, "clientescycunidades", 1.0);
    double precio = s.tipo == 3 ? 17000 : (s.tipo == 5 ? 240000 : 60000);
    // Type 2 first falls into the general price of 60000, and this sets it to zero.
    if (s.descripcion.contains(QStringLiteral("Sin Man")))
        precio = 0;
    pon(*cyc, "clientescycprecio", precio);
    pon(*cyc, "clientescycIM", QStringLiteral("1"));
    pon(*cyc, "clientescycRE", QString());
    pon(*cyc, "clientescyccausa", QString());
    pon(*cyc, "clientescynumserie", QString());
    // A product whose due date lies before the open fiscal year has lapsed.
    const int ano = v.isValid() ? v.year() : 0;
    // With 2002 open, a due date in 2001 marks the line as ended on that same date. A line without
    // a valid due date has year 0 and also enters here.
    if (ano < int(NumeroDeValor(sesion().EjercicioActivo))) {
        QString baja = vence;
        // A line without maintenance whose due date gives no day gets a fixed end date, so that it
        // still counts as ended.
        if (s.descripcion.contains(QStringLiteral("Sin Man")) && NumeroDeValor(baja.left(2)) == 0)
            baja = QStringLiteral("31/08/1998");
        pon(*cyc, "clientescycfecbaja", baja);
    }
    cyc->Update();
}

// Adds between none and four fixed lines, each decided by its own mark on the card: words in the
// notes for the first two, a "1" in a module field for the others. Expects the card to be
// positioned on the customer.
void Traspaso::cuotasModulos(const QString &codigo, TablaOrigen &ficha)
{
    // A null start or due date means that the field is not written at all, unlike an empty text,
    // which would be.
    struct Cuota {
        const char *articulo;
        const char *descripcion;
        const char *inicio;
        const char *vence;
        double precio;
        const char *serie;
    };
    static const Cuota soporte{"0200000118", "Cuota Mantenimiento Anual VORDAN +", "01/06/1999", "01/06/2000", 15000,
                               "1999-0000118-06-99"};
    static const Cuota vordan{"0300000001", "Módulo VORDAN PLUS", "01/06/1999", nullptr, 0, "1999-0000118-06-99"};
    static const Cuota contratos{"0300000002", "Módulo Contratos y Afiliación", nullptr, nullptr, 0,
                                 "2001-0000002-01-01"};
    static const Cuota pdf{"0300000003", "Módulo PDF", nullptr, nullptr, 0, "2002-0000003-01-01"};
    const QString notas = ficha.Texto(QStringLiteral("NOTAS"));
    // The searches are case-sensitive and independent, so notes holding both texts give both
    // lines.
    std::vector<const Cuota *> cuotas;
    if (notas.contains(QStringLiteral("CON SOPORTE")))
        cuotas.push_back(&soporte);
    if (notas.contains(QStringLiteral("VORDAN")))
        cuotas.push_back(&vordan);
    if (ficha.Texto(QStringLiteral("modu2")).trimmed() == QLatin1String("1"))
        cuotas.push_back(&contratos);
    if (ficha.Texto(QStringLiteral("modu4")).trimmed() == QLatin1String("1"))
        cuotas.push_back(&pdf);
    dao::RecordsetRef &cyc = data::RsclientescycTabla;
    for (const Cuota *c : cuotas) {
        const QString articulo = QString::fromLatin1(c->articulo);
        lineaContrato(codigo, articulo);
        pon(*cyc, "clientescycdescrip", QString::fromUtf8(c->descripcion));
        if (c->inicio)
            pon(*cyc, "clientescycfecinic", QString::fromLatin1(c->inicio));
        // The due date also decides whether type, period and month are written; of the four
        // entries, just the support fee has one.
        if (c->vence) {
            pon(*cyc, "clientescycfecvcto", QString::fromLatin1(c->vence));
            pon(*cyc, "clientescycT", QStringLiteral("F"));
            pon(*cyc, "clientescycPE", QStringLiteral("12"));
            pon(*cyc, "clientescycEM", QStringLiteral("06"));
        }
        pon(*cyc, "clientescycunidades", 1.0);
        pon(*cyc, "clientescycprecio", c->precio);
        pon(*cyc, "clientescycIM", QStringLiteral("1"));
        pon(*cyc, "clientescycRE", QString());
        pon(*cyc, "clientescyccausa", QString());
        pon(*cyc, "clientescynumserie", QString::fromLatin1(c->serie));
        cyc->Update();
    }
}

// Runs the whole customer import and then the phones, with the maintenance customers between them
// when their file could be read. A customer that fails does not stop the others.
void Traspaso::LEERCLI()
{
    rotulo(QStringLiteral("Traspasando Clientes"));
    std::unique_ptr<BaseOrigen> mantenimiento;
    TablaOrigen *ficha = nullptr;
    if (const std::optional<QString> ruta = FicheroMantenimiento(QStringLiteral("CLIMAN.MDB"))) {
        mantenimiento = AbreBaseOrigen(*ruta);
        ficha = tabla(mantenimiento.get(), QStringLiteral("CLIENTES"));
        // The order must be set before the loop, because Busca looks up each customer's tax
        // identity in it. If it cannot be set, the run goes on as if there were no card file.
        if (!ficha || !ficha->Orden(QStringLiteral("NIFDICE"))) {
            ficha = nullptr;
            informe_.avisos << QStringLiteral("No se ha podido leer la tabla CLIENTES de %1: los clientes se "
                                              "traspasan sin sus datos de mantenimiento.")
                                   .arg(QDir::toNativeSeparators(*ruta));
        }
    }
    // Fixed for the whole run. It decides whether customers without a card are discarded, whether
    // notes and e-mail are written, and where the contract lines come from.
    const bool conMantenimiento = ficha != nullptr;
    TablaOrigen *cliente = tabla(base_.get(), QStringLiteral("CLIENTE"));
    if (cliente && cliente->Orden(QStringLiteral("ICLNIF")) && cliente->Filas() > 0) {
        const qint64 total = cliente->Filas();
        // Loads the customers the company already has, which clientePorNif needs to tell an update
        // from an addition.
        cargaClientes();
        qint64 posicion = 0;
        for (cliente->Primero(); !cliente->Fin(); cliente->Siguiente()) {
            // Counted before any row is skipped, because the position also proposes the code: the
            // row at position 37 proposes "0000000037" even if earlier rows were discarded.
            ++posicion;
            progreso(posicion, total);
            const QVariant nif = cliente->Valor(QStringLiteral("NIF"));
            const QString nombre = cliente->Texto(QStringLiteral("NOMB"));
            rotulo(QStringLiteral("Traspasando al cliente ") + nombre.trimmed());
            // This search also places the card on the customer; the notes, e-mail, slots and
            // modules read below depend on that position.
            if (conMantenimiento && !ficha->Busca({texto(nif)})) {
                ++informe_.descartados;
                continue;
            }
            const std::optional<QString> existente = clientePorNif(texto(nif), nombre);
            const QString propuesto = QString::number(posicion).rightJustified(10, u'0');
            const QString codigo = existente ? *existente : codigoLibreCliente(propuesto);
            const QString quien = QStringLiteral("Cliente %1 %2").arg(codigo, nombre.trimmed());
            try {
                grabaCliente(quien, [&] {
                    dao::RecordsetRef &c = data::RsClientesTabla;
                    // The account is read as soon as the record is open, before any field is
                    // written. A new customer has none, hence 0.
                    const double cuentaActual =
                        abreParte(c, QStringLiteral("CliCodigoIndice"), codigo, existente.has_value())
                            ? c->value("CliPGC").toDouble()
                            : 0;
                    pon(*c, "CliCodigo", codigo, true);
                    pon(*c, "CliCif", nif);
                    // A party keeps its own account; a new one gets the account of its code.
                    std::optional<double> cuenta =
                        cuentaActual > 0 ? std::optional<double>(cuentaActual)
                                         : CuentaDeParte(QStringLiteral("430"), codigo.toLongLong(),
                                                         sesion().DigitosCuenta);
                    if (cuenta)
                        pon(*c, "CliPGC", *cuenta);
                    else
                        anota(quien_, QStringLiteral("el código no cabe en una cuenta de %1 dígitos")
                                          .arg(sesion().DigitosCuenta));
                    pon(*c, "CliNombre", nombre);
                    if (conMantenimiento) {
                        pon(*c, "Notas", ficha->Valor(QStringLiteral("NOTAS")));
                        pon(*c, "CliEMail", ficha->Texto(QStringLiteral("EMAIL")).trimmed());
                    }
                    const QString direccion = DireccionTraspaso(cliente->Texto(QStringLiteral("SG")),
                                                                cliente->Texto(QStringLiteral("DOM")),
                                                                cliente->Texto(QStringLiteral("NUM")));
                    pon(*c, "CliDireccion", direccion);
                    postal(*c, cliente->Texto(QStringLiteral("CPS")), "CliCodPostal", "CliCodPostalLocali",
                           "CliCodPostalProvin", "CliCodPostalPais");
                    // Read back from the record after postal has written to it, so the account
                    // carries the same postal code and town as the customer.
                    const QString cp = texto(c->value("CliCodPostal"));
                    const QString localidad = texto(c->value("CliCodPostalLocali"));
                    if (cuenta)
                        cuentaPlan(*cuenta, nombre, direccion, cp, localidad, texto(nif));
                    c->Update();

                    // The customer is already stored here, but still within the unit: a failure in
                    // any of the steps below undoes it too.
                    direccionEnvio(codigo);
                    bancoCliente(codigo, cliente->Texto(QStringLiteral("FNCT")).trimmed(),
                                 cliente->Valor(QStringLiteral("FENT")), cliente->Valor(QStringLiteral("FCLA")),
                                 cliente->Valor(QStringLiteral("FCOD")), cliente->Valor(QStringLiteral("FDIG")));
                    const auto [primero, segundo] =
                        NormalizaTelefono(cliente->Texto(QStringLiteral("TEF")).trimmed(), false);
                    telefono(codigo, primero);
                    telefono(codigo, segundo.trimmed());

                    if (!conMantenimiento) {
                        lineasImporte(codigo, texto(nif));
                        // Leaves just the unit's function, which ends normally and counts as a
                        // success.
                        return;
                    }
                    // The card holds two products, each with its own product, type and date
                    // columns. An empty or unknown one is skipped without affecting the other.
                    for (const auto &[p, t, f] : {std::tuple{"NOMAN1", "NOMAN6", "FECHA1"},
                                                  std::tuple{"NOMAN2", "NOMAN7", "FECHA2"}}) {
                        const std::optional<Slot> s = slot(*ficha, p, t, f);
                        if (!s)
                            continue;
                        // The article is seen to before the contract line that names it.
                        nuevoarticulo(s->articulo.trimmed(), s->descripcion.trimmed());
                        lineaMantenimiento(codigo, *s);
                    }
                    cuotasModulos(codigo, *ficha);
                });
            } catch (const dao::Error &) {
                // The failure has already been undone and named in the report by graba, so the row
                // is left out of the counts and the lookup maps.
                continue;
            }
            if (existente) {
                ++informe_.actualizados;
            } else {
                ++informe_.anadidos;
                // Noted under `quien`, since the unit has ended. If "0000000037" was taken, the
                // report gives both the code used and the one proposed.
                if (codigo != propuesto)
                    anota(quien, QStringLiteral("alta con el código %1 (el %2 ya existía)").arg(codigo, propuesto));
                // The new customer joins the maps once it is really stored, so a later row with
                // the same tax identity, or the same name when there is none, can be matched to
                // it.
                const QString n = texto(nif).trimmed().toUpper();
                if (n.isEmpty())
                    sinNifPorNombre_.insert(nombre.trimmed().toUpper(), codigo);
                else
                    porNif_.insert(n, codigo);
            }
        }
        // Shows the rows of the source, including discarded and failed ones; the report holds the
        // real results.
        if (avisos_.cuentaClientes)
            avisos_.cuentaClientes(QStringLiteral("%1 clientes").arg(total));
        if (avisos_.ocultaProgreso)
            avisos_.ocultaProgreso();
    }
    // The table cache is keyed by the base's address, so its entries must go before the base is
    // destroyed; otherwise a later base at the same address could be given these tables. `ficha`
    // must not be used from here on.
    tablas_.remove(mantenimiento.get());
    mantenimiento.reset();
    if (conMantenimiento)
        LEERMANTENIMIENTOS();
    LEERTELEFONOS();
}

} // namespace torvex::exchange
