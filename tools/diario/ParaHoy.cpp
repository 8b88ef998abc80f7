/*
 * Gathers what the daily panel greets the user with: the next tip, the day's saint and the
 * customers who share that name. The look-ups do not call one another; the caller passes the
 * saint's text on to the customer search. Database errors while reading are caught inside each
 * look-up, which then gives nothing or what it had read so far.
 */
#include "tools/diario/ParaHoy.h"

#include "data/maestros/Clientes.h"
#include "data/sesion/Consejos.h"
#include "data/sesion/Santos.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/registry/Registro.h"
#include "tools/calculadoras/LetraNif.h"

namespace torvex::tools {

// With 10 tips, " 7" gives 8 and "10" goes back to 1. With no tips the answer is 1 as well, which
// is also what a failed count leads to.
int SiguienteConsejo(const QString &ultimo, qint64 tips)
{
    const double n = NumeroInicial(ultimo);
    qint64 siguiente = (n == 0 || n < 0) ? 1 : qint64(n) + 1;
    if (siguiente > tips)
        siguiente = 1;
    return int(siguiente);
}

std::optional<QString> LEERCONSEJO()
{
    data::CreaBDConsejos();
    data::AbreBDConsejos();
    qint64 tips = 0;
    try {
        if (data::RsCONSEJO) {
            // Seek further down works on the current index, so it has to be chosen first.
            data::RsCONSEJO->setIndex(QStringLiteral("CONSEJOnum"));
            tips = data::RsCONSEJO->recordCount();
        }
    } catch (const dao::Error &) {
    }
    // Set before the read and again before the write, so neither call depends on a value left
    // there earlier.
    RaizRegistro = 0;
    const int siguiente = SiguienteConsejo(LEEREGISTRO(ClaveApariencia, QStringLiteral("Numtruco")), tips);
    RaizRegistro = 0;
    ESCRIBEREGISTRO(ClaveApariencia, QStringLiteral("Numtruco"), QStringLiteral(" ") + QString::number(siguiente), 1);
    std::optional<QString> texto;
    try {
        if (data::RsCONSEJO) {
            data::RsCONSEJO->Seek(QStringLiteral("="), {double(siguiente)});
            if (!data::RsCONSEJO->noMatch())
                texto = data::RsCONSEJO->value(QStringLiteral("DESCRICONSE")).toString();
        }
    } catch (const dao::Error &) {
    }
    // Reached after a read error too, because the catches above let the method go on; the tips are
    // closed either way.
    data::CierraBDConsejos();
    return texto;
}

std::optional<QString> SantoDelDia(const QDate &dia)
{
    if (!data::RsSANTOS || !dia.isValid())
        return std::nullopt;
    try {
        data::RsSANTOS->setIndex(QStringLiteral("SANTOSnum"));
        // The keys follow the order of the index: day first, then month.
        data::RsSANTOS->Seek(QStringLiteral("="), {double(dia.day()), double(dia.month())});
        if (data::RsSANTOS->noMatch())
            return std::nullopt;
        return data::RsSANTOS->value(QStringLiteral("DESCRISANTOS")).toString().trimmed();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// "José Obrero" gives "JOSÉ"; a text without blanks is taken whole.
QString FragmentoSanto(const QString &santo)
{
    const QString t = santo.trimmed();
    return t.section(QLatin1Char(' '), 0, 0).toUpper();
}

// Replaces capitals only, so the text must be in capitals beforehand: "JOSÉ" gives "JOSE", while
// "José" comes back unchanged.
QString SinAcentos(const QString &texto)
{
    QString s = texto;
    const char16_t con[] = {u'Á', u'É', u'Í', u'Ó', u'Ú'};
    const char sin[] = {'A', 'E', 'I', 'O', 'U'};
    for (int i = 0; i < 5; ++i)
        s.replace(QChar(con[i]), QLatin1Char(sin[i]));
    return s;
}

std::vector<ClienteAFelicitar> ClientesAFelicitar(const QString &santo)
{
    std::vector<ClienteAFelicitar> r;
    const QString fragmento = FragmentoSanto(santo);
    // An empty saint names nobody: it would match every customer.
    if (fragmento.isEmpty() || !data::BaseClientes)
        return r;
    try {
        // The engine's capitals leave accented letters as they are: names are
        // put in capitals here, as the fragment is.
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT CliCodigo, CliNombre FROM ClientesTabla"), dao::RecordsetType::Snapshot);
        const QString plegado = SinAcentos(fragmento);
        for (; !rs->eof(); rs->MoveNext()) {
            const QString nombre = rs->value(1).toString();
            const QString mayusculas = nombre.toUpper();
            // The name may stand anywhere in the text: for the saint "JOSÉ", both "María José" and
            // "Jose Ruiz" match, the second through the plain form.
            if (mayusculas.contains(fragmento) || mayusculas.contains(plegado))
                r.push_back({rs->value(0).toString(), nombre});
        }
        rs->Close();
    } catch (const dao::Error &) {
    }
    return r;
}

QString TextoFelicitar(qsizetype clientes)
{
    if (clientes == 0)
        return QStringLiteral("No tiene clientes para felicitar: ");
    return QStringLiteral("Tiene %1 clientes para felicitar:").arg(clientes);
}

} // namespace torvex::tools
