/*
 * Copies a company's options from its record in RsEMP into the session and the shared state. Both
 * public readers seek the record with buscaEmpresa and then run opcionesComunes; leelongi also
 * reads decimals, masks and logo for the active company. Fields are read one at a time through
 * campo, so an unreadable one does not stop those after it. All of them depend on the recordset
 * still standing on the row found by the seek.
 */
#include "session/principal/OpcionesEmpresa.h"
#include "platform/core/Paso.h"

#include "data/companias/Empresas.h"
#include "data/companias/SesionEmpresa.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "session/inicio/EstadoSesion.h"
#include "session/opciones/RedondeosYEnteros.h"

#include <QDir>

#include <exception>
#include <functional>
#include <optional>

namespace torvex::session {

namespace {

// Runs one statement; a failure abandons it alone.
std::optional<QVariant> campo(const char *nombre)
{
    try {
        return data::RsEMP->value(QString::fromLatin1(nombre));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Seeks the company on INDMENUM; true when the recordset stands on it.
bool buscaEmpresa(const QString &codigo)
{
    try {
        estado().ClaveBusqueda = codigo;
        data::RsEMP->setIndex(QStringLiteral("INDMENUM"));
        data::RsEMP->Seek(QStringLiteral("="), {codigo});
        return !data::RsEMP->noMatch();
    } catch (const std::exception &) {
        return false;
    }
}

// "SÍ" under the system's capitals: "Sí" and "sí" count, "SI" does not.
bool esSi(const QVariant &v)
{
    return v.toString().toUpper() == QStringLiteral("SÍ");
}

// Keeps a level's width only when it is greater than all before it; the others stay 0. Widths 3,
// 4, 4, 9 give DigitosNivel 3, 4, 0, 9 and DigitosCuenta 9, the widest level.
void nivelesCuenta()
{
    EstadoSesion &e = estado();
    e.DigitosNivel.fill(0);
    int ancho = 0;
    static const char *const campos[] = {"MENUMDIG", "MENUMDIG2", "MENUMDIG3", "MENUMDIG4",
                                         "MENUMDIG5", "MENUMDIG6", "MENUMDIG7", "MENUMDIG8"};
    for (int k = 0; k < 8; ++k) {
        const auto v = campo(campos[k]);
        if (!v || v->isNull())
            continue;
        const int n = int(ValorNumerico(v->toString()));
        if (n > ancho) {
            ancho = n;
            e.DigitosNivel[std::size_t(k)] = n;
        }
    }
    sesion().DigitosCuenta = ancho;
}

// The options both readers copy (account levels first).
void opcionesComunes()
{
    EstadoSesion &e = estado();
    paso(nivelesCuenta);
    // An unreadable field keeps the earlier values, while a null one clears the text and the flag.
    if (const auto v = campo("emptippreciocoste")) {
        e.TipoPrecioCosteConValor = !v->isNull();
        e.TipoPrecioCoste = v->toString();
    }
    if (const auto v = campo("empactualizapvp"); v && !v->isNull())
        e.ActualizaPreciosVenta = v->toString().trimmed();
    {
        const auto v = campo("empmondeda");
        if (!v || v->isNull() || v->toString().toUpper() == QStringLiteral("PTS"))
            e.MonedaBase = QStringLiteral("Pesetas");
        else
            e.MonedaBase = v->toString();
        data::sesionEmpresa().MonedaEmpresa = e.MonedaBase;
    }
    {
        const auto v = campo("emppermitmodfacven");
        // The lock is the reverse of the permission: missing, null or "SÍ" gives 0, and other
        // text, such as "NO" or an unaccented "SI", gives 1.
        e.BloqueoFacturasVenta = (!v || v->isNull() || esSi(*v)) ? 0 : 1;
    }
    {
        const auto v = campo("emppermitmodfactu");
        e.BloqueoFacturasCompra = (!v || v->isNull() || esSi(*v)) ? 0 : 1;
    }
    // Reset first, so a company without this field does not inherit the previous company's choice.
    e.OcultarArticulosObsoletos = 0;
    if (const auto v = campo("empartiobsoletos"); v && !v->isNull() && esSi(*v))
        e.OcultarArticulosObsoletos = 1;
}

// A text that converts wholly to a number; nothing otherwise.
std::optional<double> convierte(const std::optional<QVariant> &v)
{
    if (!v || v->isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v->toString().trimmed().toDouble(&ok);
    // The whole text must convert: " 2 " gives 2, but "2a" or "" gives nothing and the caller
    // keeps its earlier value.
    if (!ok)
        return std::nullopt;
    return d;
}

} // namespace

// "00012" gives 12, "12 3" gives 123, "3,5" gives 3, and "-5" or "" gives 0. Because blanks inside
// are skipped, a list entry such as "12    3 Torres" would read as 123, so callers cut out the
// code before calling.
double ValorNumerico(const QString &texto)
{
    QString digitos;
    bool empezado = false;
    for (QChar c : texto) {
        if (c == u' ' && !empezado)
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digitos += c;
            empezado = true;
        } else if (c == u' ') {
            continue; // Val skips blanks inside the number too
        } else {
            break;
        }
    }
    return digitos.isEmpty() ? 0 : digitos.toDouble();
}

void leelongi()
{
    EstadoSesion &e = estado();
    if (!buscaEmpresa(sesion().EmpresaActiva)) {
        sesion().EmpresaActiva.clear();
        return;
    }
    if (const auto d = convierte(campo("empdecicanti")))
        e.DecimalesCantidades = *d;
    if (const auto d = convierte(campo("empdeciprecio")))
        e.DecimalesPrecios = *d;
    if (const auto d = convierte(campo("empdeciimpor")))
        e.DecimalesImportes = *d;
    // The masks are worked out after the three decimal counts above have been taken over.
    paso(opciones::CalculaMascarasDecimales);
    e.LogotipoEmpresa.clear();
    {
        const auto v = campo("EMPLOGOTI");
        e.LogotipoEmpresa = CarpetaPrograma() + QDir::separator() + (v ? v->toString() : QString());
    }
    opcionesComunes();
}

void ActivaEmpresaElegida(const QString &empresaElegida)
{
    // Options are copied only from a record that was found; activation below depends on the code's
    // number alone.
    if (buscaEmpresa(empresaElegida))
        opcionesComunes();
    if (ValorNumerico(empresaElegida) > 0) {
        sesion().EmpresaActiva = empresaElegida;
        RaizRegistro = 0;
        ESCRIBEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("activa"),
                        empresaElegida.trimmed(), 1);
    }
}

} // namespace torvex::session
