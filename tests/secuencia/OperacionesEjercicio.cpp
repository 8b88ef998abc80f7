// The fiscal year switched in the main bar, as the office does after New
// Year: the year's files made the first time, the question answered yes.
// Now and then the switch is cut half way (TORVEX killed as it makes the
// new year's files) and the next opening finishes it.

#include "secuencia/Operaciones.h"

#include "data/companias/Stocks.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Sesion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Lectura.h"
#include "secuencia/Escritorio.h"
#include "secuencia/OtroPuesto.h"
#include "support/Cortes.h"
#include "support/RestosOcultos.h"

#include <QFileInfo>

#include <algorithm>

namespace torvex::secuencia {

namespace {

// A switch into a year not begun yet carries the open year's stock rows
// into it, what its orders still wait for among them.
void caminoDelArrastre(Contexto &c, const QString &anio)
{
    const std::optional<QString> stocks = data::RutaAnual(QStringLiteral("STOCKS"), anio, QStringLiteral(".MDB"));
    if (!stocks || QFileInfo::exists(*stocks) || !Abierta(data::BaseStocks))
        return;
    bool pendientes = false;
    Filas(data::BaseStocks,
          QStringLiteral("SELECT COUNT(*) FROM CSTOCK WHERE IFNULL(CSTOCKPTEENTRAR, 0) <> 0 OR IFNULL(CSTOCKRESERVADO, 0) <> 0"),
          [&](dao::Recordset &r) { pendientes = Numero(r.value(0)) > 0; });
    if (pendientes)
        c.Camino(QStringLiteral("cambio de ejercicio con pedidos pendientes"));
}

// The year chosen in the main bar, the question answered yes; `sinCambio`
// when the bar takes no year.
Resultado cambiaAl(Contexto &c, const QString &anio, Resultado sinCambio)
{
    c.Cuenta(QStringLiteral("cambia al ejercicio %1").arg(anio));
    caminoDelArrastre(c, anio);
    c.usuario.SiempreResponde(QStringLiteral("Confirma que desea cambiar de ejercicio"), ui::vbYes);
    if (!c.escritorio.Ejercicio(anio))
        return sinCambio;
    return sesion().EjercicioActivo.trimmed() == anio ? Resultado::Hecho : Resultado::Rechazado;
}

Resultado cambiaEjercicio(Contexto &c)
{
    const QString actual = sesion().EjercicioActivo.trimmed();
    // A year not yet begun is not opened ahead of its day: its stock is
    // carried when it is first opened.
    QStringList anios;
    for (int a = 2026; a <= std::max(2026, c.dia.year()); ++a)
        anios << QString::number(a);
    const QString anio = c.Uno(QStringLiteral("año"), anios);
    if (anio == actual)
        return Resultado::Nada;
    return cambiaAl(c, anio, Resultado::Nada);
}

// Where a switch may be cut: just before a step it takes on the new year's
// stock file (made first, with the stock carried, under a hidden name and
// then put in place), then before the first on its accumulations and on its
// journal. The steps on the stock file before its rows of costs are always
// the same; those of costs, one an article, are not: the moment before it is
// put in place is named by its own name. Files are named by the year (%1).
struct Momento {
    QString nombre;
    QString sobre; // only the steps on a path holding it count
    QString tras;  // and only after the first on a path holding this
    int paso;
};

const std::vector<Momento> &momentos()
{
    static const std::vector<Momento> v = [] {
        std::vector<Momento> m;
        for (int n = 1; n <= 18; ++n)
            m.push_back({QStringLiteral("stock %1").arg(n), QStringLiteral("STOCKS%1"), {}, n});
        m.push_back({QStringLiteral("stock en su sitio"), QStringLiteral("/STOCKS%1.MDB"), {}, 1});
        for (int n = 1; n <= 3; ++n)
            m.push_back({QStringLiteral("stock puesto %1").arg(n), QStringLiteral("STOCKS%1"), QStringLiteral("/STOCKS%1.MDB"), n});
        m.push_back({QStringLiteral("acumulados"), QStringLiteral("Acumulados %1.MDB"), {}, 1});
        m.push_back({QStringLiteral("apuntes"), QStringLiteral("Apuntes del ejercicio%1.mdb"), {}, 1});
        return m;
    }();
    return v;
}

// TORVEX closed, started again in another process on the old year and
// switched there to the day's year, killed just before the moment drawn;
// then the company opened again as the office opens it: TORVEX on the old
// year, now and then the till (its opening on the new year), and the new
// year chosen again in TORVEX's main bar.
Resultado cambioCortado(Contexto &c)
{
    const QString actual = sesion().EjercicioActivo.trimmed();
    const QString anio = QString::number(c.dia.year());
    QStringList nombres;
    for (const Momento &m : momentos())
        nombres << m.nombre;
    const QString nombre = c.Uno(QStringLiteral("momento"), nombres);
    const bool caja = c.Moneda(QStringLiteral("abre antes la caja"), 50);
    const quint64 semilla = c.azar();
    const auto m = std::find_if(momentos().begin(), momentos().end(), [&](const Momento &x) { return x.nombre == nombre; });
    // A year begun already (its stock file there) has no switch left to cut.
    const std::optional<QString> stocks = data::RutaAnual(QStringLiteral("STOCKS"), anio, QStringLiteral(".MDB"));
    if (m == momentos().end() || anio == actual || !stocks || QFileInfo::exists(*stocks))
        return Resultado::Nada;
    test::Cortes cortes;
    cortes.carpeta = sesion().CarpetaEmpresa;
    cortes.sobre = m->sobre.arg(anio);
    cortes.tras = m->tras.isEmpty() ? QString() : m->tras.arg(anio);
    cortes.muereEn = m->paso;
    const QString donde = QStringLiteral("su paso %1 sobre %2%3")
                              .arg(m->paso)
                              .arg(cortes.sobre, cortes.tras.isEmpty() ? QString() : QStringLiteral(" tras ") + cortes.tras);
    c.Cuenta(QStringLiteral("cambia al ejercicio %1 en un TORVEX que muere antes de %2").arg(anio, donde));
    c.DebeHacerse(QStringLiteral("la apertura siguiente termina el ejercicio que un cambio cortado empezó"));
    caminoDelArrastre(c, anio);
    {
        const OtroPrograma fuera;
        OtroPuesto cortado(c.dia, actual, test::EntornoDeCortes(cortes));
        const HechoEnOtroPuesto h =
            cortado.Ejecuta(PasoFijo(QStringLiteral("cambia de ejercicio"), c.dia, {{QStringLiteral("año"), anio}}), semilla);
        if (!cortado.Matado())
            c.Falla(QStringLiteral("ejercicio-cortado"), QStringLiteral("El cambio al ejercicio %1 no llega a %2: %3")
                                                             .arg(anio, donde, h.relato.join(QStringLiteral("; "))));
    }
    // TORVEX opened again on the old year (leaving the scope above) clears
    // what the kill left; the till's opening on the new year, when it comes
    // first, makes what the cut left of that year.
    c.Cuenta(QStringLiteral("abre TORVEX en el ejercicio %1").arg(actual));
    NadaOcultoTrasElCorte(c, QStringLiteral("ejercicio-cortado"),
                          QStringLiteral("un cambio al ejercicio %1 cortado antes de %2").arg(anio, donde));
    if (caja) {
        // Its choices are the step's after that one, once made.
        Elecciones suyas;
        bool vista = false;
        for (const auto &e : c.fijas) {
            if (vista)
                suyas.push_back(e);
            vista = vista || e.first == QStringLiteral("abre antes la caja");
        }
        if (suyas.empty())
            suyas = {{QStringLiteral("cuadra"), QStringLiteral("sí")}};
        c.Cuenta(QStringLiteral("abre la caja"));
        Elecciones hechas;
        Tambien(c, QStringLiteral("caja: arqueo"), suyas, &hechas);
        for (const auto &[que, valor] : hechas)
            c.Anota(que, valor);
    }
    return cambiaAl(c, anio, Resultado::Rechazado);
}

} // namespace

void NadaOcultoTrasElCorte(Contexto &c, const QString &regla, const QString &corte)
{
    const QStringList restos = test::RestosOcultos(sesion().CarpetaEmpresa);
    if (!restos.isEmpty())
        c.Falla(regla, QStringLiteral("La apertura tras %1 deja en la carpeta de la empresa %2")
                           .arg(corte, restos.join(QStringLiteral(", "))));
}

void AnadeEjercicio(std::vector<Operacion> &ops)
{
    // Seldom: the office goes back to the old year now and then; a run that
    // reaches New Year switches to the new one on its first day.
    ops.push_back({QStringLiteral("cambia de ejercicio"), 1, cambiaEjercicio});
    // Only there, in that switch's place, weighed against it.
    Operacion cortado{QStringLiteral("cambio de ejercicio cortado"), 1, cambioCortado};
    cortado.enAnoNuevo = true;
    ops.push_back(cortado);
}

} // namespace torvex::secuencia
