/*
 * Looks up codes of other tables for the customer window and hands back the stored code with its
 * description. The named lookups go through busca with a TablaMaestra that is built on first use
 * and then kept; the language and zone tables sit in functions of their own because reading and
 * writing share them. Tax classes and articles need more than one row or field, so they read their
 * tables directly. A row that is not there comes back as nothing or is left out of the list, and a
 * database error while writing ends as false.
 */
#include "masters/clientes/ReferenciasCliente.h"

#include "data/companias/Zonas.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/TiposCliente.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Idiomas.h"
#include "masters/representantes/FichaRepresentante.h"
#include "platform/dao/Error.h"

namespace torvex::masters {

namespace {

const TablaMaestra &idiomas()
{
    static const TablaMaestra t(&data::RsIdiomasTabla, QStringLiteral("IdiCodigoIndice"), QStringLiteral("IdiCodigo"),
                                {QStringLiteral("IdiDescrip")});
    return t;
}

const TablaMaestra &zonas()
{
    static const TablaMaestra t(&data::RsZONATAB, QStringLiteral("ZONASINDICE"), QStringLiteral("ZONCODIGO"),
                                {QStringLiteral("ZONDESCRIPCION")});
    return t;
}

// The code handed back is the one in the row, not the one asked for, so the caller shows it the
// way the table holds it.
std::optional<Referencia> busca(const TablaMaestra &t, const QString &codigo, const QString &campoDescripcion)
{
    const auto r = t.Lee(codigo);
    if (!r)
        return std::nullopt;
    return Referencia{r->value(t.CampoCodigo()).toString(), r->value(campoDescripcion).toString()};
}

bool escribe(const TablaMaestra &t, const QString &codigo, const QString &campoDescripcion, const QString &descripcion)
{
    if (codigo.trimmed().isEmpty())
        return false;
    try {
        // The false says the row is not begun as new: a stored code gets the new description and a
        // missing one is added.
        t.Graba({{t.CampoCodigo(), codigo}, {campoDescripcion, descripcion}}, false);
        return true;
    } catch (const dao::Error &) {
        // The caller learns that nothing was stored but not why, since the error's text is dropped
        // here.
        return false;
    }
}

// Reads one row per number, which gives the number order and skips gaps: with 1, 2 and 4 stored,
// ClasesIva returns three entries. Take the class from numero, not from the position in the list.
QList<ClaseImpuesto> clases(int desde, int hasta, bool libreSiBlancos)
{
    static const TablaMaestra t(&data::RsIVATAB, QStringLiteral("INDIVA"), QStringLiteral("CodiIVA"),
                                {QStringLiteral("DescIVA")});
    QList<ClaseImpuesto> lista;
    for (int n = desde; n <= hasta; ++n) {
        const auto r = t.Lee(QString::number(n));
        if (!r)
            continue;
        // A class without a description is offered as free.
        const QString d = r->value(QStringLiteral("DescIVA")).toString();
        // A description of two blanks is shown as "Libre" for a withholding class but stays two
        // blanks for a VAT class.
        const bool libre = libreSiBlancos ? d.trimmed().isEmpty() : d.isEmpty();
        lista.append({n, libre ? QStringLiteral("Libre") : d});
    }
    return lista;
}

// Pads a single character, "3" to "03". An empty text stays empty, so an article without a month
// keeps an empty mes.
QString dosCifras(const QString &t) { return t.size() == 1 ? QStringLiteral("0") + t : t; }

} // namespace

std::optional<Referencia> ReferenciasCliente::Idioma(const QString &codigo)
{
    // Trimmed here and in EscribeIdioma alike, so that reading and writing reach the same row.
    return busca(idiomas(), codigo.trimmed(), QStringLiteral("IdiDescrip"));
}

std::optional<Referencia> ReferenciasCliente::Zona(const QString &codigo)
{
    return busca(zonas(), codigo, QStringLiteral("ZONDESCRIPCION"));
}

std::optional<Referencia> ReferenciasCliente::Divisa(const QString &codigo)
{
    static const TablaMaestra t(&data::RsMONEDATAB, QStringLiteral("MONEDASINDICE"), QStringLiteral("MONCODIGO"),
                                {QStringLiteral("MONDESCRIPCION")});
    return busca(t, codigo, QStringLiteral("MONDESCRIPCION"));
}

std::optional<Referencia> ReferenciasCliente::TipoCliente(const QString &codigo)
{
    static const TablaMaestra t(&data::RsTIPOCLI, QStringLiteral("TIPOINDICE"), QStringLiteral("TIPOCODIGO"),
                                {QStringLiteral("TIPODESCRIPCION")});
    return busca(t, codigo, QStringLiteral("TIPODESCRIPCION"));
}

std::optional<Referencia> ReferenciasCliente::Representante(const QString &codigo)
{
    // Found in the form the representative window stores it in, also an older one.
    return busca(FichaRepresentante::Tabla(), FichaRepresentante::CodigoGuardado(codigo), QStringLiteral("REPDESCRI"));
}

bool ReferenciasCliente::EscribeIdioma(const QString &codigo, const QString &descripcion)
{
    return escribe(idiomas(), codigo.trimmed(), QStringLiteral("IdiDescrip"), descripcion);
}

bool ReferenciasCliente::EscribeZona(const QString &codigo, const QString &descripcion)
{
    return escribe(zonas(), codigo, QStringLiteral("ZONDESCRIPCION"), descripcion);
}

QList<ClaseImpuesto> ReferenciasCliente::ClasesIva() { return clases(1, 10, false); }

QList<ClaseImpuesto> ReferenciasCliente::ClasesRetencion() { return clases(11, 20, true); }

std::optional<ArticuloPeriodico> ReferenciasCliente::Articulo(const QString &codigo)
{
    static const char *const banderas[][2] = {
        {"FacturaFijo", "F"}, {"FacturaActualizarImporte", "R"}, {"FacturaVariable", "V"}, {"FacturaTabla", "T"}};
    QStringList campos{QStringLiteral("Descripcion"), QStringLiteral("FacturaMesOrigen"),
                       QStringLiteral("IniFactMesOrigen")};
    for (const auto &b : banderas)
        campos << QString::fromLatin1(b[0]);
    for (int i = 7; i <= 12; ++i)
        campos << QStringLiteral("TarifaPrecioVenta%1").arg(i);
    // Built once, from the list of the first call, so the field names must be complete before this
    // line.
    static const TablaMaestra t(&data::RsArticulosTabla, QStringLiteral("ARTCODIGOINDICE"), QStringLiteral("ArtCodigo"),
                                campos);
    const auto r = t.Lee(codigo);
    if (!r)
        return std::nullopt;
    ArticuloPeriodico a;
    a.codigo = r->value(QStringLiteral("ArtCodigo")).toString();
    a.descripcion = r->value(QStringLiteral("Descripcion")).toString();
    // With several flags set, the last of them stands.
    for (const auto &b : banderas)
        if (r->value(QString::fromLatin1(b[0])).toString().trimmed() == QLatin1String("1"))
            a.tipo = QString::fromLatin1(b[1]);
    a.mes = dosCifras(r->value(QStringLiteral("FacturaMesOrigen")).toString().trimmed());
    // The stored figure is one less than the period: 0 gives "01" and 11 gives "12". A value that
    // is no number counts as 0 and so also gives "01".
    a.periodo = dosCifras(QString::number(qint64(r->value(QStringLiteral("IniFactMesOrigen")).toDouble()) + 1));
    // Position 0 holds TarifaPrecioVenta7 and position 5 holds TarifaPrecioVenta12. The prices
    // stay variants, just as the row gives them.
    for (int i = 0; i < 6; ++i)
        a.precios[size_t(i)] = r->value(QStringLiteral("TarifaPrecioVenta%1").arg(7 + i));
    return a;
}

} // namespace torvex::masters
