/*
 * Works out from the stored tables and the model what the accounting export, a remittance's bank
 * file and the sales journal listing must say, and holds the texts read from each to it. Money is
 * compared in whole cents, and lines and rows are matched as texts or tuples, so both sides must
 * be brought to the same form first. The export has memory: ExportadosTras carries from step to
 * step what was last sent of each document, and ComparaExportacion needs that record as it stood
 * before the step it judges. Both also look at LoDelPaso for the documents the current step saved.
 * Each comparison answers an empty list when all agrees, else one Fallo with its complaints
 * joined.
 */
#include "secuencia/Salidas.h"

#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Sesion.h"
#include "secuencia/Existencias.h"
#include "secuencia/Gastos.h"
#include "secuencia/Libros.h"
#include "secuencia/Secuencia.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

namespace torvex::secuencia {

namespace {

// The listing's own way of writing a day, four-digit year included: the text is part of the key
// that pairs an invoice with its printed row.
QString dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// ---- The accounting export ----------------------------------------------------------

// A line of the journal as the outside books take it: account, day
// ("dd/mm/yy"), document (its last six digits), side and amount in cents.
QString lineaContable(const QString &cuenta, const QString &fecha, const QString &documento, bool debe, qint64 importe)
{
    // The bar is the separator that asientosDeDocumentos splits on again to replace fields 1 and
    // 2, so the order of the fields here must stay in step with it.
    return QStringList{cuenta, fecha, documento, debe ? QStringLiteral("D") : QStringLiteral("H"),
                       QString::number(importe)}
        .join(u'|');
}

QString seisCifras(const QString &documento)
{
    // Cut from the left or filled with zeros: "0000123456" gives "123456", "12" gives "000012",
    // and a blank document "000000".
    const QString d = documento.trimmed();
    return d.size() >= 6 ? d.right(6) : d.rightJustified(6, u'0');
}

// The entries of a year's journal, by number, each line as the outside
// books take it: the day and document as the line keeps them.
std::map<QString, QStringList> asientosDe(const QString &ano)
{
    std::map<QString, QStringList> out;
    const QString fichero = QStringLiteral("Apuntes del ejercicio%1.mdb").arg(ano);
    // The journal at hand serves if it is this year's file, whatever the case of its name; for
    // another year DeFichero gets an empty reference and the file's name.
    const bool abierto =
        Abierta(data::BaseApuntes) && QFileInfo(data::BaseApuntes->name()).fileName().compare(fichero, Qt::CaseInsensitive) == 0;
    DeFichero(abierto ? data::BaseApuntes : dao::DatabaseRef{}, fichero, [&](const dao::DatabaseRef &b) {
        // The order by entry and line matters beyond reading: imagen joins the lines as they come,
        // so another order would make an unchanged entry look changed.
        Filas(b,
              QStringLiteral("SELECT NumeroAsiento, CuentaAsiento, FechaAsiento, DocumentoAsiento, DebeAsiento, "
                             "HaberAsiento FROM lineaapunte ORDER BY NumeroAsiento, NumeroLinea"),
              [&](dao::Recordset &r) {
                  // The journal's amounts are divided by the pesetas in a euro before they become
                  // cents, the unit in which the exported lines are compared.
                  const qint64 debe = Centimos(Numero(r.value(4)) / data::PesetasPorEuro);
                  const qint64 haber = Centimos(Numero(r.value(5)) / data::PesetasPorEuro);
                  // A line with nothing on either side is left out, so an entry made up of such
                  // lines does not appear in the map at all.
                  if (debe == 0 && haber == 0)
                      return;
                  const QDate fecha = Fecha(r.value(2));
                  // The credit side decides: with a zero credit the line is a debit, otherwise it
                  // goes as "H" with the credit's amount. A credit of 190,00 euros ends in
                  // "H|19000".
                  out[Texto(r.value(0))] << lineaContable(Cuenta(r.value(1)), fecha.toString(QStringLiteral("dd/MM/yy")),
                                                          seisCifras(Texto(r.value(3))), haber == 0,
                                                          haber != 0 ? haber : debe);
              });
    });
    return out;
}

// Each document of every year with an entry, and that entry's lines on its
// own day and number (the check's), in order.
std::map<DocumentoExportado, QStringList> asientosDeDocumentos(const Modelo &m)
{
    std::map<DocumentoExportado, QStringList> out;
    for (const Modelo::Ano &a : m.Anos()) {
        // Read once for each year and then searched by entry number for its documents, since every
        // call goes through the whole journal.
        const std::map<QString, QStringList> asientos = asientosDe(a.ejercicio);
        for (const DocumentoGuardado &d : a.libro->documentos) {
            // The till posts its invoices without the export's store (its
            // own program opens none): they never reach the outside books.
            if (!d.Factura() || d.asiento.trimmed().isEmpty() || !d.caja.trimmed().isEmpty())
                continue;
            // An entry number that finds no line in the journal leaves its document out of the
            // result, so nothing is asked of the export for it.
            const auto x = asientos.find(d.asiento.trimmed());
            if (x == asientos.end())
                continue;
            // A sale's entry names its number; an expense's the supplier's
            // invoice typed, else its number; another purchase's the
            // supplier's document the office gave it (which the check does
            // not type), as its entry keeps it.
            QString documento;
            // Left empty, the text means that the document number kept in the journal's line stays
            // as it is.
            if (!d.Compra())
                documento = QString::number(qint64(d.numero));
            else if (d.serie == QLatin1String("GS")) {
                // An expense the check did not type gives a null pointer, and falls back on the
                // document's own number just as a blank typed one does.
                const GastoTecleado *g = TecleadoDe(a.ejercicio, d.numero);
                documento = g && !g->documento.trimmed().isEmpty() ? g->documento.trimmed()
                                                                    : QString::number(qint64(d.numero));
            }
            QStringList lineas;
            for (const QString &l : x->second) {
                // The parts are account, day, document, side and amount. Day and document are put
                // in from the stored document, so what the export is held to does not rest on what
                // the journal says of those two.
                QStringList c = l.split(u'|');
                c[1] = d.fecha.toString(QStringLiteral("dd/MM/yy"));
                if (!documento.isEmpty())
                    c[2] = seisCifras(documento.rightJustified(10, u'0'));
                lineas << c.join(u'|');
            }
            out[{a.ejercicio, d.tipo, d.serie, d.numero}] = lineas;
        }
    }
    return out;
}

// One block of bytes for a whole entry, so that "as it was sent" is a plain equality; a change in
// any line or in their order makes it differ.
QByteArray imagen(const QStringList &lineas) { return lineas.join(u'\n').toUtf8(); }

// The documents the step says it saved, each of which may have posted its
// entry anew: by year, kind (a return is stored as an invoice), series and
// number.
std::set<DocumentoExportado> grabadosEnElPaso()
{
    std::set<DocumentoExportado> s;
    for (const Lectura &l : LoDelPaso().lecturas) {
        // The reading's key is "kind|series|number" and its first text the year; a key with
        // another count of parts is passed over. The series goes to capitals because the result is
        // looked up against the keys of stored documents.
        if (l.ventana == QLatin1String("Documento grabado") && !l.textos.isEmpty()) {
            if (const QStringList k = l.clave.split(u'|'); k.size() == 3)
                s.insert({l.textos[0], k[0], k[1].toUpper(), k[2].toDouble()});
        } else if (l.ventana == QLatin1String("Gasto tecleado")) {
            // The year comes from the text after the ten characters of "ejercicio=", so
            // "ejercicio=2026" gives "2026"; without such a text the expense is not noted as
            // saved.
            for (const QString &t : l.textos)
                if (t.startsWith(QLatin1String("ejercicio=")))
                    s.insert({t.mid(10), QStringLiteral("CFAC"), QStringLiteral("GS"), l.clave.toDouble()});
        }
    }
    return s;
}

// A line of the file: 13 fields, the amount with a point.
std::optional<QString> leeLineaExportada(const QString &texto)
{
    // Splitting on commas means a comma inside a field raises the count and the line is refused.
    // Fields 0, 2, 3, 8 and 9 are the ones used: account, day, document, side and amount.
    const QStringList c = texto.split(u',');
    if (c.size() != 13 || (c[8] != QLatin1String("D") && c[8] != QLatin1String("H")))
        return std::nullopt;
    bool ok = false;
    const double v = c[9].toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Day and document are taken as the file writes them, only trimmed, so they must already read
    // "dd/mm/yy" and six digits to equal a line made from the journal.
    return lineaContable(c[0].trimmed(), c[2].trimmed(), c[3].trimmed(), c[8] == QLatin1String("D"), Centimos(v));
}

// The window name that marks a step's export among its readings; ExportadosTras tells by it
// whether the entries went out.
const QString kExportacion = QStringLiteral("Fichero contable externo");

// ---- The remittance's bank file ---------------------------------------------------------

// A field of a record: cut to its width, or filled with blanks on the right.
QString campo(const QString &t, int ancho) { return t.left(ancho).leftJustified(ancho, u' '); }
QString blancos(int n) { return QString(n, u' '); }
// A number's digits with zeros on the left up to the width.
QString ceros(qint64 n, int ancho) { return QString::number(n).rightJustified(ancho, u'0'); }
// The numeric value of a code as the file reads one ("0100" is 100; "" is 0).
qint64 valor(const QString &t)
{
    // Digits are taken after any leading blanks and up to the first other character: "12A" is 12,
    // "A12" is 0. A run too long for 64 bits also gives 0, as Qt's conversion fails.
    static const QRegularExpression inicio(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = inicio.match(t);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}
// Drops leading spaces only; what follows keeps its inner and trailing blanks, which hold the
// fields in place.
QString sinBlancosDelante(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    return t.mid(i);
}

// The bank's characters: the letters of the table to their DOS bytes, then
// the line in capitals (what the table put stays), as Latin-1 text.
QString alBanco(const QString &linea)
{
    // The table is looked up before the capitals rule, and a letter found there skips that rule;
    // the other way round, a small accented letter would be capitalised first and miss its entry.
    static const std::map<char16_t, char16_t> tabla{
        {0x00, 32},   {0xAA, 166}, {0xBA, 167}, {0xD1, 165}, {0xE0, 133}, {0xE1, 160}, {0xE8, 138}, {0xE9, 130},
        {0xEC, 141},  {0xED, 161}, {0xF1, 164}, {0xF2, 149}, {0xF3, 162}, {0xF9, 151}, {0xFA, 163}, {0xFC, 129}};
    QString out;
    for (const QChar ch : linea) {
        const auto t = tabla.find(ch.unicode());
        if (t != tabla.end()) {
            out += QChar(t->second);
            continue;
        }
        // Small letters of ASCII and Latin-1 lie 32 above their capitals, except 0xF7, the
        // division sign, which is no letter. Every character gives exactly one, so the widths of
        // the record's fields survive.
        const char16_t u = ch.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            out += QChar(char16_t(u - 32));
        else
            out += ch;
    }
    return out;
}

// One party of the bank file, used for both the presenter and the ordering party. The presenter
// leaves the last two fields empty, as its record has no place for them.
struct Parte {
    QString nif, sufijo, nombre, entidad, oficina, digito, cuenta;
};

// Gives the first row as a map, or nothing when the query finds none. Column names are put in
// capitals, so callers must ask in capitals too: CliCif is read as "CLICIF".
std::optional<QVariantMap> filaDe(const dao::DatabaseRef &b, const QString &sql, const dao::Params &p)
{
    std::optional<QVariantMap> out;
    Filas(
        b, sql,
        [&](dao::Recordset &r) {
            // Filas goes on calling for later rows; they are ignored so that the first one is
            // kept.
            if (out)
                return;
            out = QVariantMap{};
            for (int i = 0; i < r.fieldCount(); ++i)
                out->insert(r.fieldName(i).toUpper(), r.value(i));
        },
        p);
    return out;
}

bool vacio(const QString &t) { return t.trimmed().isEmpty(); }

// ---- The sales journal listing ------------------------------------------------------------

// A figure counts for the sales; a credit note's against them.
qint64 cuenta(const DocumentoGuardado &d, qint64 v) { return d.Devolucion() ? -std::abs(v) : v; }

} // namespace

Exportados ExportadosTras(const Modelo &m, const Exportados *antes)
{
    // With no earlier record there is nothing to follow and the result is empty. Otherwise the
    // copy is updated in place, so a document that no longer yields an entry keeps what was last
    // noted of it.
    Exportados e = antes ? *antes : Exportados{};
    if (!antes)
        return e;
    if (std::none_of(LoDelPaso().lecturas.begin(), LoDelPaso().lecturas.end(),
                     [](const Lectura &l) { return l.ventana == kExportacion; })) {
        // In a step with no export, a save only flags documents already sent. One never sent has
        // no record, and ComparaExportacion will ask for it whole for that very reason.
        for (const DocumentoExportado &d : grabadosEnElPaso())
            if (const auto i = e.find(d); i != e.end())
                i->second.grabadoDesde = true;
        return e;
    }
    // The export, last in its step, sent every entry as it stands.
    for (const auto &[doc, lineas] : asientosDeDocumentos(m))
        e[doc] = {imagen(lineas), false};
    return e;
}

std::vector<Fallo> ComparaExportacion(const Modelo &m, const Exportados &antes, const QStringList &textos)
{
    QStringList mal;
    // A multiset, since an entry may hold two equal lines and each must be found in the file once.
    std::multiset<QString> leidas;
    for (const QString &t : textos) {
        if (t.isEmpty())
            continue;
        if (const std::optional<QString> l = leeLineaExportada(t))
            leidas.insert(*l);
        else
            mal << QStringLiteral("la línea «%1» no es del diario").arg(t);
    }
    // Takes out a single copy by its iterator; erasing by value would remove every equal line and
    // make the next one seem missing.
    const auto quita = [&](const QString &l) {
        const auto i = leidas.find(l);
        if (i == leidas.end())
            return false;
        leidas.erase(i);
        return true;
    };
    // Every entry posted since it was sent, whole. One that stands as it
    // was sent, its document saved by no step since (this one's saves come
    // before its export), the outside books hold already.
    const std::set<DocumentoExportado> grabados = grabadosEnElPaso();
    // Lines of entries that stand as sent and were not saved since: the file must not carry them
    // again. An unchanged entry whose document was saved again is neither demanded nor forbidden
    // here.
    std::multiset<QString> enviadas;
    for (const auto &[doc, lineas] : asientosDeDocumentos(m)) {
        const auto a = antes.find(doc);
        if (a != antes.end() && a->second.lineas == imagen(lineas)) {
            if (!a->second.grabadoDesde && !grabados.count(doc))
                enviadas.insert(lineas.begin(), lineas.end());
            continue;
        }
        // A new or changed entry must be there in full. The lines that are found leave the file's
        // set, so what remains afterwards belongs to no demanded entry.
        QStringList faltan;
        for (const QString &l : lineas)
            if (!quita(l))
                faltan << l;
        const auto &[ano, tipo, serie, numero] = doc;
        if (!faltan.isEmpty())
            mal << QStringLiteral("del asiento de %1 %2/%3 de %4 faltan %5 de sus %6 líneas (%7)")
                       .arg(tipo, serie, QString::number(qint64(numero)), ano, QString::number(faltan.size()),
                            QString::number(lineas.size()), faltan.join(QStringLiteral(", ")));
    }
    // The rest, lines of entries of the journals: a document's posted anew
    // as it was sent, a payment's, the till's; never one of those sent.
    if (!leidas.empty()) {
        std::multiset<QString> diario;
        for (const Modelo::Ano &a : m.Anos())
            for (const auto &[n, lineas] : asientosDe(a.ejercicio))
                for (const QString &l : lineas)
                    diario.insert(l);
        // One copy goes for each line already sent. If a payment's line reads the same as a sent
        // one, the journals hold two, and the copy left still accounts for one line of the file.
        for (const QString &l : enviadas)
            if (const auto i = diario.find(l); i != diario.end())
                diario.erase(i);
        QStringList otras;
        for (const QString &l : leidas) {
            const auto i = diario.find(l);
            if (i != diario.end())
                diario.erase(i);
            else if (enviadas.count(l))
                mal << QStringLiteral("la línea %1 ya se envió, y su documento no se ha grabado desde").arg(l);
            else
                mal << QStringLiteral("la línea %1 no está en ningún diario").arg(l);
            otras << l;
        }
        // Said with what went wrong: where a document's lines went instead.
        if (!mal.isEmpty())
            mal << QStringLiteral("lleva además %1").arg(otras.join(QStringLiteral(", ")));
    }
    if (mal.isEmpty())
        return {};
    return {{QStringLiteral("exportacion-contable"),
             QStringLiteral("El fichero contable externo (DIARIOCT): %1").arg(mal.join(QStringLiteral("; ")))}};
}

std::vector<Fallo> ComparaFicheroRemesa(const QString &clave, const QStringList &textos)
{
    const QString numero = clave.section(u'|', 0, 0), banco = clave.section(u'|', 1, 1);
    const auto falla = [&](const QString &t) {
        return std::vector<Fallo>{{QStringLiteral("fichero-remesa"),
                                   QStringLiteral("El fichero de la remesa %1 del banco %2: %3").arg(numero, banco, t)}};
    };
    const std::optional<QVariantMap> remesa =
        filaDe(data::BaseRecibosCartera,
               QStringLiteral("SELECT * FROM REMESAS WHERE TRIM(REMESANUMERO) = ? AND TRIM(REMESABANCO) = ?"),
               {numero, banco});
    const std::optional<QVariantMap> entidad = filaDe(
        data::BaseEntidadesBancarias, QStringLiteral("SELECT * FROM ENTIDAD WHERE TRIM(ENTCODIGO) = ?"), {banco});
    const std::optional<QVariantMap> empresa = filaDe(
        data::BaseEmpresas, QStringLiteral("SELECT MECIF, MENOMBRE FROM EMP WHERE TRIM(MENUMEMPRESA) = ?"),
        {sesion().EmpresaActiva.trimmed()});
    if (!remesa || !entidad || !empresa)
        return falla(QStringLiteral("no hay remesa, banco o empresa que lo escriban"));
    // Reads a column as text from a row made by filaDe, so the name must be given in capitals.
    const auto t = [](const QVariantMap &m, const char *n) { return Texto(m.value(QString::fromLatin1(n))); };

    // The presenter and the ordering party: the bank's magnetic-media tab,
    // where blank the company's tax id and name and the bank's own account;
    // the presenter's blanks those of the ordering party; no suffix "000".
    Parte o{t(*entidad, "ENTORDENANIF"),      t(*entidad, "ENTORDENASUFIJO"),   t(*entidad, "ENTORDENANOMBRE"),
            t(*entidad, "ENTORDENAENTIDAD"),  t(*entidad, "ENTORDENASUCURSAL"), t(*entidad, "ENTORDENADIGITO"),
            t(*entidad, "ENTORDENACUENTA")};
    if (vacio(o.nif))
        o.nif = t(*empresa, "MECIF");
    if (vacio(o.nombre))
        o.nombre = t(*empresa, "MENOMBRE");
    // The bank's own account steps in only when all four parts are blank; filling them one by one
    // could mix two accounts into one that does not exist.
    if (vacio(o.entidad) && vacio(o.oficina) && vacio(o.digito) && vacio(o.cuenta)) {
        o.entidad = t(*entidad, "ENTENTIDAD");
        o.oficina = t(*entidad, "ENTSUCURSAL");
        o.digito = t(*entidad, "ENTDIGCONT");
        o.cuenta = t(*entidad, "ENTCUENTA");
    }
    Parte p{t(*entidad, "ENTPRESENNIF"), t(*entidad, "ENTPRESENSUFIJO"), t(*entidad, "ENTPRESENNOMBRE"),
            t(*entidad, "ENTPRESENENTIDAD"), t(*entidad, "ENTPRESENOFICINA"), {}, {}};
    // The ordering party's suffix goes along with its tax id. A presenter with an id of its own
    // and a blank suffix does not inherit it, and gets "000" below.
    if (vacio(p.nif)) {
        p.nif = o.nif;
        if (vacio(p.sufijo))
            p.sufijo = o.sufijo;
    }
    if (vacio(p.nombre))
        p.nombre = o.nombre;
    if (vacio(p.entidad) && vacio(p.oficina)) {
        p.entidad = o.entidad;
        p.oficina = o.oficina;
    }
    // Must come after the presenter has taken its blanks: done earlier, "000" would count as a
    // filled suffix and hide the ordering party's.
    for (QString *s : {&o.sufijo, &p.sufijo})
        if (vacio(*s))
            *s = QStringLiteral("000");

    // The remittance's ordinary receipts, each with its debtor's card. The
    // bank charges on the day the office set, else on the last day one of
    // its receipts falls due (one returned or credited since too: the
    // remittance keeps its day), never before the day after it.
    const QDate fecha = Fecha(remesa->value(QStringLiteral("REMESAFECHA")));
    // The floor for the charge day. A remittance of the 10th with receipts due on the 5th and the
    // 20th charges on the 20th; with the first alone, on the 11th.
    QDate cargo = fecha.addDays(1);
    struct Recibo {
        QString cliente;
        double factura = 0, importe = 0;
    };
    std::vector<Recibo> recibos;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERACODIGOCLIENTE, ACUCARTERAFACTURA, ACUCARTERAIMPPENDIENTE, ACUCARTERAVENCIMIENTO, "
                         "COALESCE(ACUCARTERARECIBOIMPAGADO, '') <> '1' AND COALESCE(ACUCARTERARECIBOABONADORECIBO, '') <> '1' "
                         "FROM ACUCARTERATABLA WHERE TRIM(ACUCARTERARNUMREMESAS) = ? AND TRIM(ACUCARTERABANCO) = ? AND "
                         "ACUCARTERALADO = 'V'"),
          [&](dao::Recordset &r) {
              // The fifth column is true for a receipt neither returned nor credited, and only
              // those become debits, while the due day of every row counts for the charge.
              if (Numero(r.value(4)) != 0)
                  recibos.push_back({Texto(r.value(0)), Numero(r.value(1)), Numero(r.value(2))});
              cargo = std::max(cargo, Fecha(r.value(3)));
          },
          {numero, banco});
    // A day set by the office replaces the computed one outright, even if it is earlier than the
    // floor.
    if (const QDate fijada = Fecha(remesa->value(QStringLiteral("REMESAFECHACARGO"))); fijada.isValid())
        cargo = fijada;
    // Id and suffix are stripped of leading blanks as one piece and filled again to 12, so "
    // 1234567" with "000" becomes "1234567 000" and a blank.
    const QString identidad = campo(sinBlancosDelante(campo(o.nif, 9) + campo(o.sufijo, 3)), 12);
    const QString f6 = fecha.toString(QStringLiteral("ddMMyy")), c6 = cargo.toString(QStringLiteral("ddMMyy"));
    QStringList debidas;
    // The widths of each of the five kinds of record add up to 162 characters. Texts are cut to
    // fit, but ceros does not cut, so a number wider than its field would lengthen the line.
    debidas << QStringLiteral("5180") + campo(p.nif, 9) + campo(p.sufijo, 3) + f6 + blancos(6) + campo(p.nombre, 40) +
                   blancos(20) + campo(p.entidad, 4) + campo(p.oficina, 4) + blancos(66);
    debidas << QStringLiteral("5380") + campo(o.nif, 9) + campo(o.sufijo, 3) + f6 + c6 + campo(o.nombre, 40) +
                   campo(o.entidad, 4) + campo(o.oficina, 4) + campo(o.digito, 2) + campo(o.cuenta, 10) + blancos(8) +
                   QStringLiteral("01") + blancos(64);
    QStringList individuales;
    qint64 total = 0, cuantos = 0;
    for (const Recibo &r : recibos) {
        const std::optional<QVariantMap> cliente = filaDe(
            data::BaseClientes, QStringLiteral("SELECT CliNombre, CliCif FROM ClientesTabla WHERE CliCodigo = ?"), {r.cliente});
        const std::optional<QVariantMap> suya = filaDe(
            data::BaseClientes,
            QStringLiteral("SELECT CLIBANCOSENTIDAD, CLIBANCOSSUCURSAL, CLIBANCOSDIGITO, CLIBANCOSCUENTA FROM "
                           "CLIBANCOSDISP WHERE CLIBANCOSCODIGO = ?"),
            {r.cliente});
        // A debtor with no account, or nothing to charge, is not written.
        const qint64 importe = Centimos(r.importe);
        if (!suya || importe == 0)
            continue;
        const QString entidad = t(*suya, "CLIBANCOSENTIDAD"), sucursal = t(*suya, "CLIBANCOSSUCURSAL"),
                      digito = t(*suya, "CLIBANCOSDIGITO"), cuentaDeudor = t(*suya, "CLIBANCOSCUENTA");
        // Bank, branch and account all at zero count as no account; the control digits alone do
        // not make one.
        if (valor(entidad) == 0 && valor(sucursal) == 0 && valor(cuentaDeudor) == 0)
            continue;
        // Added up after the skips above, so that the totals records speak only of the debits
        // written.
        total += importe;
        ++cuantos;
        const QString concepto =
            QStringLiteral("Importe factura número:   ") + QString::number(qint64(r.factura)) + blancos(8);
        // A customer without a card still gets its record, with blank name and id. Control digits
        // worth zero are written as two asterisks, and only the first ten characters of the
        // account are used.
        individuales << QStringLiteral("5680") + identidad +
                            campo(QStringLiteral("000") + (cliente ? t(*cliente, "CLICIF") : QString()), 12) +
                            campo(cliente ? t(*cliente, "CLINOMBRE") : QString(), 40) + ceros(valor(entidad), 4) +
                            ceros(valor(sucursal), 4) + (valor(digito) != 0 ? campo(digito.left(2), 2) : QStringLiteral("**")) +
                            ceros(valor(cuentaDeudor.left(10)), 10) + ceros(importe, 10) + blancos(16) + campo(concepto, 40) +
                            blancos(8);
    }
    debidas += individuales;
    // The last count takes in the ordering party's record and this one; the next record adds the
    // presenter's and itself. Three debits give 5 here and 7 there.
    debidas << QStringLiteral("5880") + identidad + blancos(72) + ceros(total, 10) + blancos(6) + ceros(cuantos, 10) +
                   ceros(cuantos + 2, 10) + blancos(38);
    debidas << QStringLiteral("5980") + identidad + blancos(52) + QStringLiteral("0001") + blancos(16) + ceros(total, 10) +
                   blancos(6) + ceros(cuantos, 10) + ceros(cuantos + 4, 10) + blancos(38);
    for (QString &l : debidas)
        l = alBanco(l);

    const QString contenido = textos.value(0);
    if (!contenido.endsWith(QLatin1String("\r\n")))
        return falla(QStringLiteral("no acaba en CR LF"));
    // The final CR LF is taken off before splitting, or an empty record would follow the last one.
    QStringList leidas = contenido.left(contenido.size() - 2).split(QStringLiteral("\r\n"));
    // The debits in any order, the rest in place.
    QStringList mal;
    const auto ordena = [](QStringList v, qsizetype desde, qsizetype hasta) {
        std::sort(v.begin() + desde, v.begin() + std::max(desde, hasta));
        return v;
    };
    // Two header and two totals records keep their places and what lies between is sorted on both
    // sides. With differing counts those places cannot be trusted to match, so the lines are
    // compared as they come.
    if (leidas.size() == debidas.size()) {
        leidas = ordena(leidas, 2, leidas.size() - 2);
        debidas = ordena(debidas, 2, debidas.size() - 2);
    }
    // Past the end of the shorter list value() gives an empty text, so a missing or extra record
    // is reported like any other difference.
    for (qsizetype i = 0; i < std::max(leidas.size(), debidas.size()); ++i)
        if (leidas.value(i) != debidas.value(i))
            mal << QStringLiteral("el registro %1 dice «%2» y debe decir «%3»")
                       .arg(QString::number(i + 1), leidas.value(i), debidas.value(i));
    if (mal.isEmpty())
        return {};
    return falla(mal.join(QStringLiteral("; ")));
}

std::vector<Fallo> ComparaFacturasPropuestas(const Libro &l, const QString &serie, const QStringList &textos)
{
    double mayor = 0;
    QString cual;
    // The highest number of any series counts, not just of the one in the bar, which serves only
    // for the message.
    for (const DocumentoGuardado &d : l.documentos)
        if (d.tipo == QLatin1String("FACT") && d.numero > mayor) {
            mayor = d.numero;
            cual = d.Nombre();
        }
    const QString desde = textos.value(0), hasta = textos.value(1);
    bool bien = false;
    const double tope = hasta.toDouble(&bien);
    // The proposal must start at 1 and reach at least the highest invoice; a higher end is
    // accepted. With no invoices the highest is 0, so any end from zero up will do.
    if (desde == QLatin1String("1") && bien && tope >= mayor)
        return {};
    return {{QStringLiteral("diario-ventas-facturas"),
             QStringLiteral("Diario de Ventas, con la serie %1 en la barra, propone las facturas de la «%2» a la «%3», y "
                            "el ejercicio tiene hasta %4")
                 .arg(serie, desde, hasta, cual.isEmpty() ? QStringLiteral("ninguna") : cual)}};
}

std::vector<Fallo> ComparaDiarioDeVentas(const Modelo &m, const QString &clave, const QStringList &textos)
{
    const QDate desde = Fecha(clave.section(u'|', 0, 0)), hasta = Fecha(clave.section(u'|', 1, 1));
    // Each row: series, number, day, customer; then its six figures: sum,
    // discounts, financial charges, taxes, withholding and total.
    using Fila = std::tuple<QString, qint64, QString, QString>;
    constexpr size_t Cifras_ = 6;
    // The same key may come up more than once, so rows are kept apart and each is matched on its
    // own.
    std::multimap<Fila, std::array<qint64, Cifras_>> debido, leido;
    // Place 0 is the number of invoices and the six sums follow, which is why the figures are
    // shifted by one here and in what is read.
    std::array<qint64, Cifras_ + 1> totales{};
    for (const Modelo::Ano &a : m.Anos())
        for (const DocumentoGuardado &d : a.libro->documentos) {
            // Both end days belong to the listing, and a document with no valid day is not
            // expected in it.
            if (d.tipo != QLatin1String("FACT") || !d.fecha.isValid() || d.fecha < desde || d.fecha > hasta)
                continue;
            const Cifras &c = a.libro->CifrasDe(d);
            const std::array<qint64, Cifras_> v{cuenta(d, c.suma), cuenta(d, c.descuento), cuenta(d, c.gastos),
                                                cuenta(d, c.iva),  cuenta(d, c.irpf),      cuenta(d, c.total)};
            debido.insert({{d.serie, qint64(d.numero), dia(d.fecha), d.tercero}, v});
            totales[0] += 1;
            for (size_t i = 0; i < Cifras_; ++i)
                totales[i + 1] += v[i];
        }
    static const QRegularExpression fecha(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    static const QRegularExpression serie(QStringLiteral("^[A-Z0-9]{1,2}$"));
    std::optional<std::array<qint64, Cifras_ + 1>> leidos;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QString x = textos[i].trimmed();
        // After the label come the count and the six sums, seven texts in all, and the bound makes
        // sure they are there. A later label would replace what an earlier one gave.
        if (x == QLatin1String("Totales:") && i + qsizetype(Cifras_) + 1 < textos.size()) {
            leidos = std::array<qint64, Cifras_ + 1>{textos[i + 1].trimmed().toLongLong()};
            for (size_t k = 0; k < Cifras_; ++k)
                (*leidos)[k + 1] = CentimosLeidos(textos[i + 2 + qsizetype(k)]);
            continue;
        }
        // The texts are one flat run, so a row is recognised by its day with a number and a series
        // before it. From the day at i, the customer is at i+1 and the figures at i+3 to i+8. The
        // bounds come first in the test, as the indexes after them rely on it.
        if (i < 2 || i + qsizetype(Cifras_) + 2 >= textos.size() || !fecha.match(x).hasMatch() ||
            !numero.match(textos[i - 1].trimmed()).hasMatch() || !serie.match(textos[i - 2].trimmed()).hasMatch())
            continue;
        std::array<qint64, Cifras_> v{};
        for (size_t k = 0; k < Cifras_; ++k)
            v[k] = CentimosLeidos(textos[i + 3 + qsizetype(k)]);
        leido.insert({{textos[i - 2].trimmed(), textos[i - 1].trimmed().toLongLong(), x, textos[i + 1].trimmed()}, v});
    }
    const auto euros = [](const auto &v, size_t desde) {
        QStringList l;
        for (size_t k = desde; k < v.size(); ++k)
            l << Euros(v[k]);
        return l.join(QStringLiteral(", "));
    };
    const auto describe = [&](const Fila &f, const std::array<qint64, Cifras_> &v) {
        return QStringLiteral("%1/%2 del %3 de %4 (%5)")
            .arg(std::get<0>(f), QString::number(std::get<1>(f)), std::get<2>(f), std::get<3>(f), euros(v, 0));
    };
    QStringList mal;
    for (const auto &[f, v] : debido) {
        const auto [a, b] = leido.equal_range(f);
        // The figures are captured under a name of their own because, before C++20, a lambda may
        // not capture a structured binding.
        const auto i = std::find_if(a, b, [&, v = v](const auto &x) { return x.second == v; });
        if (i != b) {
            leido.erase(i);
            continue;
        }
        mal << (a == b ? QStringLiteral("no sale %1").arg(describe(f, v))
                       : QStringLiteral("%1 sale como %2").arg(describe(f, v), describe(f, a->second)));
        // The row just reported as different is taken out, or it would be reported again below as
        // an invoice of other days.
        if (a != b)
            leido.erase(a);
    }
    for (const auto &[f, v] : leido)
        mal << QStringLiteral("sale %1, que no es una factura de esos días").arg(describe(f, v));
    // Totals are asked for only when some invoice is due. If none were read, the empty optional
    // differs from any figures, so their absence is reported too.
    if (!debido.empty() && leidos != totales)
        mal << QStringLiteral("los totales dicen %1 y las facturas dan %2 facturas, %3")
                   .arg(leidos ? QStringLiteral("%1 facturas, %2").arg(QString::number((*leidos)[0]), euros(*leidos, 1))
                               : QStringLiteral("nada"),
                        QString::number(totales[0]), euros(totales, 1));
    if (mal.isEmpty())
        return {};
    return {{QStringLiteral("diario-ventas"), QStringLiteral("Diario de Ventas del %1 al %2: %3")
                                                  .arg(dia(desde), dia(hasta), mal.join(QStringLiteral("; ")))}};
}

} // namespace torvex::secuencia
