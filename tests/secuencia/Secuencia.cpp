#include "secuencia/Secuencia.h"

#include "platform/core/Reloj.h"
#include "secuencia/Areas.h"
#include "secuencia/Caminos.h"
#include "secuencia/Cobertura.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Encogimiento.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Gastos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Libros.h"
#include "secuencia/OtroPuesto.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/ValoresMando.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <memory>

namespace torvex::secuencia {

namespace {

QString nombreRespuesta(int r)
{
    switch (r) {
    case ui::vbOK: return QStringLiteral("Aceptar");
    case ui::vbCancel: return QStringLiteral("Cancelar");
    case ui::vbAbort: return QStringLiteral("Anular");
    case ui::vbRetry: return QStringLiteral("Reintentar");
    case ui::vbIgnore: return QStringLiteral("Omitir");
    case ui::vbYes: return QStringLiteral("Sí");
    case ui::vbNo: return QStringLiteral("No");
    }
    return QString::number(r);
}

// How long a failing run may be shrunk: TORVEX_SECUENCIA_ENCOGER seconds,
// four minutes when unset.
int segundosParaEncoger()
{
    const int s = qEnvironmentVariableIntValue("TORVEX_SECUENCIA_ENCOGER");
    return s > 0 ? s : 240;
}

DelPaso &delPaso()
{
    static DelPaso d;
    return d;
}

EmpresaSecuencia &empresa()
{
    static EmpresaSecuencia *e = new EmpresaSecuencia; // lives with the process
    return *e;
}

} // namespace

const DelPaso &LoDelPaso() { return delPaso(); }

namespace {
const Estado *modeloDeAntes = nullptr;
std::optional<Estado> modeloRepuesto;
} // namespace

const Estado *ModeloDeAntes() { return modeloDeAntes; }
void ReponeModelo(const Estado &modelo) { modeloRepuesto = modelo; }

PasoDado::PasoDado(DelPaso d) { delPaso() = std::move(d); }
PasoDado::~PasoDado() { delPaso() = {}; }

Usuario::Usuario() { ui::FijaDialogos(this); }
Usuario::~Usuario() { ui::FijaDialogos(nullptr); }

void Usuario::Responde(const QString &texto, int respuesta) { unaVez_.emplace_back(texto, respuesta); }
void Usuario::SiempreResponde(const QString &texto, int respuesta) { siempre_.emplace_back(texto, respuesta); }
void Usuario::Escribe(const QString &texto) { entradas_ << texto; }

void Usuario::Olvida()
{
    unaVez_.clear();
    siempre_.clear();
    entradas_.clear();
    ficheros_.clear();
    vistos_.clear();
    errores_.clear();
}

int Usuario::MsgBox(const QString &texto, int flags, const QString &)
{
    const QList<int> posibles = ui::RespuestasDe(ui::BotonesDe(flags));
    int respuesta = 0;
    for (auto it = unaVez_.begin(); it != unaVez_.end(); ++it)
        if (texto.contains(it->first)) {
            respuesta = it->second;
            unaVez_.erase(it);
            break;
        }
    if (!respuesta)
        for (const auto &[parte, r] : siempre_)
            if (texto.contains(parte)) {
                respuesta = r;
                break;
            }
    if (!respuesta || !posibles.contains(respuesta)) {
        // Enter: the box's default button.
        const int porDefecto = ui::BotonPorDefectoDe(flags);
        respuesta = posibles.value(porDefecto - 1, posibles.value(0));
    }
    if (ui::IconoDe(flags) == ui::vbCritical && posibles.size() == 1)
        errores_ << texto;
    vistos_ << QStringLiteral("«%1» → %2").arg(texto.simplified(), nombreRespuesta(respuesta));
    return respuesta;
}

QString Usuario::InputBox(const ui::Toma &toma, const QString &mensaje, const QString &, const QString &porDefecto)
{
    const QString t = entradas_.isEmpty() ? porDefecto : entradas_.takeFirst();
    vistos_ << QStringLiteral("«%1» ← «%2»").arg(mensaje.simplified(), t);
    // Read as the question's box reads it: a code filled out.
    QString motivo;
    const QString leida = ui::LeeRespuesta(toma, t, &motivo);
    if (!motivo.isEmpty()) {
        vistos_ << motivo;
        return {};
    }
    return leida;
}

QString Usuario::InputBoxClave(const QString &mensaje, const QString &)
{
    vistos_ << QStringLiteral("«%1» ← (nada)").arg(mensaje.simplified());
    return {};
}

std::optional<QString> Contexto::fija(const QString &que)
{
    const int n = usadas_[que]++;
    int visto = 0;
    for (const auto &[nombre, valor] : fijas)
        if (nombre == que && visto++ == n)
            return valor;
    return std::nullopt;
}

int Contexto::Entre(const QString &que, int desde, int hasta)
{
    int v = std::uniform_int_distribution<int>(desde, std::max(desde, hasta))(azar);
    if (const auto f = fija(que))
        v = f->toInt();
    anota(que, QString::number(v));
    return v;
}

bool Contexto::Moneda(const QString &que, int porCiento)
{
    bool v = std::uniform_int_distribution<int>(1, 100)(azar) <= porCiento;
    if (const auto f = fija(que))
        v = *f == QStringLiteral("sí");
    anota(que, v ? QStringLiteral("sí") : QStringLiteral("no"));
    return v;
}

QString Contexto::Uno(const QString &que, const QStringList &v)
{
    QString x = v.value(std::uniform_int_distribution<int>(0, int(v.size()) - 1)(azar));
    if (const auto f = fija(que))
        x = *f;
    anota(que, x);
    return x;
}

double Contexto::Uno(const QString &que, const std::vector<double> &v)
{
    double x = v.empty() ? 0 : v[size_t(std::uniform_int_distribution<int>(0, int(v.size()) - 1)(azar))];
    if (const auto f = fija(que)) {
        x = f->toDouble();
        if (NumerosCorridos::EnMarcha() && !v.empty() && std::find(v.begin(), v.end(), x) == v.end()) {
            double debajo = *std::min_element(v.begin(), v.end());
            for (double n : v)
                if (n < x && n > debajo)
                    debajo = n;
            x = debajo;
        }
    }
    anota(que, QString::number(qint64(x)));
    return x;
}

bool Contexto::MonedaNueva(const QString &que, int porCiento)
{
    const bool nombrada = std::any_of(fijas.begin(), fijas.end(), [&](const auto &e) { return e.first == que; });
    if (fijas.empty() || nombrada)
        return Moneda(que, porCiento);
    anota(que, QStringLiteral("no"));
    return false;
}

QString Contexto::UnoNuevo(const QString &que, const QStringList &v)
{
    const bool nombrada = std::any_of(fijas.begin(), fijas.end(), [&](const auto &e) { return e.first == que; });
    if (fijas.empty() || nombrada)
        return Uno(que, v);
    anota(que, v.value(0));
    return v.value(0);
}

void Contexto::Camino(const QString &nombre)
{
    // A road CI's seeds are held to must be on the list they are chosen by.
    if (!CaminosDelSorteo().contains(nombre) && !CaminosDeCasosEscritos().contains(nombre))
        throw std::logic_error(QStringLiteral("camino «%1» fuera de la lista del sorteo").arg(nombre).toStdString());
    if (!caminos.contains(nombre))
        caminos << nombre;
}

Azar Contexto::Aparte(const QString &que) const
{
    Azar copia = azar;
    copia.seed(copia() ^ qHash(que));
    return copia;
}

int Contexto::EntreAparte(const QString &que, int desde, int hasta)
{
    int v = desde;
    if (const auto f = fija(que))
        v = f->toInt();
    else if (fijas.empty()) {
        Azar copia = Aparte(que);
        v = std::uniform_int_distribution<int>(desde, std::max(desde, hasta))(copia);
    }
    anota(que, QString::number(v));
    return v;
}

QString Contexto::UnoAparte(const QString &que, const QStringList &v)
{
    QString x = v.value(0);
    if (const auto f = fija(que))
        x = *f;
    else if (fijas.empty()) {
        Azar copia = Aparte(que);
        x = v.value(std::uniform_int_distribution<int>(0, std::max(0, int(v.size()) - 1))(copia));
    }
    anota(que, x);
    return x;
}

std::optional<QString> Contexto::SoloFijada(const QString &que)
{
    std::optional<QString> f = fija(que);
    if (f)
        anota(que, *f);
    return f;
}

bool Contexto::MonedaAparte(const QString &que, int porCiento, bool posible)
{
    if (const std::optional<QString> f = SoloFijada(que))
        return *f == QStringLiteral("sí");
    if (!fijas.empty() || !posible)
        return false;
    Azar copia = Aparte(que);
    const bool v = std::uniform_int_distribution<int>(1, 100)(copia) <= porCiento;
    anota(que, v ? QStringLiteral("sí") : QStringLiteral("no"));
    return v;
}

std::optional<Fallo> RechazoIndebido(const Operacion &op, Resultado r, const Contexto &c)
{
    if (r != Resultado::Rechazado || c.debeHacerse.isEmpty())
        return std::nullopt;
    const QStringList &vistos = c.usuario.Vistos();
    return Fallo{QStringLiteral("rechazo-indebido"),
                 QStringLiteral("Se ha rechazado «%1», que debía hacerse: %2%3")
                     .arg(op.nombre, c.debeHacerse,
                          vistos.isEmpty() ? QString()
                                           : QStringLiteral(" (mensajes: %1)").arg(vistos.join(QStringLiteral(" / "))))};
}

Paso PasoFijo(const QString &operacion, const QDate &dia, const Elecciones &fijas)
{
    const int p = Posicion(operacion);
    if (p < 0)
        throw std::invalid_argument("no hay ninguna operación " + operacion.toStdString());
    return {p, 0, dia, fijas};
}

int Posicion(const QString &nombre)
{
    const std::vector<Operacion> &ops = Operaciones();
    for (size_t i = 0; i < ops.size(); ++i)
        if (nombre == ops[i].nombre)
            return int(i);
    return -1;
}

std::vector<Paso> Genera(quint64 semilla, int pasos, const Limites &limites)
{
    const std::vector<Operacion> &ops = Operaciones();
    // TORVEX_SECUENCIA_SOLO and TORVEX_SECUENCIA_SIN: operations by name,
    // separated by commas, the only ones drawn or the ones never drawn.
    const QStringList solo = qEnvironmentVariable("TORVEX_SECUENCIA_SOLO").split(u',', Qt::SkipEmptyParts);
    const QStringList sin = qEnvironmentVariable("TORVEX_SECUENCIA_SIN").split(u',', Qt::SkipEmptyParts) + limites.sin;
    const QString nombreDeArea = limites.area.isEmpty() ? qEnvironmentVariable("TORVEX_SECUENCIA_AREA") : limites.area;
    const Area *area = nombreDeArea.isEmpty() ? nullptr : AreaDe(nombreDeArea);
    if (!nombreDeArea.isEmpty() && !area)
        throw std::invalid_argument(QStringLiteral("no hay ningún área «%1» (hay %2)")
                                        .arg(nombreDeArea, NombresDeAreas().join(QStringLiteral(", ")))
                                        .toStdString());
    const auto permitida = [&](const QString &nombre) {
        return (solo.isEmpty() || solo.contains(nombre)) && !sin.contains(nombre);
    };
    const auto peso = [&](const Operacion &o) {
        return !permitida(o.nombre)                    ? 0
               : !area                                  ? o.peso
               : area->propias.contains(o.nombre)      ? o.peso * kPropias
               : area->operaciones.contains(o.nombre)  ? o.peso
                                                        : 0;
    };
    std::vector<int> pesos;
    for (const Operacion &o : ops)
        pesos.push_back(o.enAnoNuevo || !o.enLugarDe.isEmpty() ? 0 : peso(o));
    std::discrete_distribution<int> cual(pesos.begin(), pesos.end());
    Azar azar(semilla);
    std::vector<Paso> out;
    // Each run starts on a day of its own, so that some reach New Year.
    const QDate desde = area ? area->desde : QDate(2026, 1, 2);
    const quint64 dias = area ? quint64(area->dias) : 360u;
    QDate dia = desde.addDays(qint64((semilla * 2654435761u) % dias));
    int enElDia = 0;
    // New Year's steps come whatever the area: the office works in the new year.
    const int cambio = permitida(QStringLiteral("cambia de ejercicio")) ? Posicion(QStringLiteral("cambia de ejercicio")) : -1;
    const int noche = permitida(QStringLiteral("caja: cierre tras medianoche"))
                          ? Posicion(QStringLiteral("caja: cierre tras medianoche"))
                          : -1;
    // Now and then TORVEX dies half way through that switch, as their weights
    // say; the next opening finishes it.
    const int cortada = Posicion(QStringLiteral("cambio de ejercicio cortado"));
    const int pesoCortada = cortada >= 0 ? peso(ops[size_t(cortada)]) : 0;
    // And backs up once it has switched; the backup is restored a few steps later.
    const int copia = permitida(QStringLiteral("copia de seguridad")) ? Posicion(QStringLiteral("copia de seguridad")) : -1;
    const int restaura = permitida(QStringLiteral("restaura la copia de seguridad"))
                             ? Posicion(QStringLiteral("restaura la copia de seguridad"))
                             : -1;
    int restauraEn = -1;
    for (int i = 0; i < pasos; ++i) {
        if (enElDia >= 1 + int(azar() % 3) && dia < QDate(2027, 12, 30)) {
            const int anio = dia.year();
            dia = dia.addDays(1 + qint64(azar() % 2));
            enElDia = 0;
            // The shop works New Year's Eve past midnight: a ticket left
            // pending before it is paid after.
            const QDate nochevieja(anio, 12, 31);
            const bool yaEsNoche = !out.empty() && out.back().operacion == noche && out.back().dia == nochevieja;
            if (dia.year() != anio && noche >= 0 && !yaEsNoche && i + 1 < pasos) {
                out.push_back(PasoFijo(QStringLiteral("caja: cierre tras medianoche"), nochevieja,
                                       {{QStringLiteral("deja pendiente el de las 23:30"), QStringLiteral("sí")}}));
                // Its tickets drawn from the run's seed, the run's own draws left as they were.
                out.back().semilla = semilla ^ quint64(anio);
                ++i;
            }
            // After New Year the office works in the new year, as it would.
            if (dia.year() != anio && cambio >= 0 && i + 1 < pasos) {
                // Which of the two, from a copy of the run's seed: its own draws stay as they were.
                const quint64 delAno = semilla ^ quint64(anio) ^ 0x5bd1e9955bd1e995u;
                const quint64 ambos = quint64(pesoCortada + std::max(1, peso(ops[size_t(cambio)])));
                if (pesoCortada > 0 && Azar(delAno)() % ambos < quint64(pesoCortada))
                    out.push_back({cortada, delAno, dia, {}});
                else
                    out.push_back(PasoFijo(QStringLiteral("cambia de ejercicio"), dia,
                                           {{QStringLiteral("año"), QString::number(dia.year())}}));
                ++i;
                // TORVEX_SECUENCIA_OTRO_PUESTO_AL_DIA=1: the second workstation goes too.
                const bool alDia = limites.otroPuestoAlDia ||
                                   qEnvironmentVariableIntValue("TORVEX_SECUENCIA_OTRO_PUESTO_AL_DIA") == 1;
                if (alDia && i + 1 < pasos) {
                    out.push_back(PasoFijo(QStringLiteral("en el otro puesto"), dia,
                                           {{QStringLiteral("operación"), QStringLiteral("cambia de ejercicio")},
                                            {QStringLiteral("año"), QString::number(dia.year())}}));
                    ++i;
                }
                if (copia >= 0 && i + 1 < pasos) {
                    out.push_back(PasoFijo(QStringLiteral("copia de seguridad"), dia, {}));
                    ++i;
                    // How many steps later, from the run's seed, its own draws left as they were.
                    restauraEn = i + 3 + int((semilla ^ quint64(anio)) % 8);
                }
            }
        }
        if (restaura >= 0 && restauraEn >= 0 && i >= restauraEn && i + 1 < pasos) {
            out.push_back(PasoFijo(QStringLiteral("restaura la copia de seguridad"), dia, {}));
            ++i;
            restauraEn = -1;
        }
        ++enElDia;
        out.push_back({cual(azar), azar(), dia, {}});
        // Now and then one drawn in its place, from a copy of the step's seed.
        for (size_t v = 0; v < ops.size(); ++v) {
            Paso &p = out.back();
            const int pesoVariante = ops[v].enLugarDe == ops[size_t(p.operacion)].nombre ? peso(ops[v]) : 0;
            if (pesoVariante > 0 &&
                Azar(p.semilla ^ 0xc2b2ae3d27d4eb4fu)() % quint64(pesoVariante + std::max(1, peso(ops[size_t(p.operacion)])))
                    < quint64(pesoVariante)) {
                p.operacion = int(v);
                break;
            }
        }
        if (ops[size_t(out.back().operacion)].cierraElDia)
            enElDia = 3;
    }
    // The run's last day ends in the office with two suppliers' invoices
    // under one number of theirs, the first saved again, and the export.
    // It comes after the steps drawn, from the run's seed, so they stay as
    // they were.
    const int cierre = Posicion(kCierreDeCompras);
    if (cierre >= 0 && !out.empty() && permitida(kCierreDeCompras) &&
        (!area || area->operaciones.contains(kCierreDeCompras)))
        out.push_back({cierre, semilla ^ 0x9e3779b97f4a7c15u, out.back().dia, {}});
    return out;
}

std::vector<Fallo> FallosDelPaso(const Operacion &op, Resultado r, const Contexto &c, const Estado &antes)
{
    std::vector<Fallo> fallos;
    for (const auto &[comprobacion, detalle] : c.fallos)
        fallos.push_back({comprobacion, detalle});
    const QString como = r == Resultado::Hecho ? QStringLiteral("hecho")
                         : r == Resultado::Rechazado ? QStringLiteral("rechazado")
                                                     : QStringLiteral("sin nada que hacer");
    if (const std::optional<Fallo> f = RechazoIndebido(op, r, c))
        fallos.push_back(*f);
    if (r != Resultado::Hecho || op.lee) {
        const Estado ahora = Toma(&antes);
        if (!Iguales(antes, ahora))
            fallos.push_back({op.lee ? QStringLiteral("lectura-con-cambios") : QStringLiteral("rechazo-con-cambios"),
                              QStringLiteral("Un paso %1 ha cambiado %2")
                                  .arg(op.lee ? QStringLiteral("que solo lee") : como,
                                       Diferencias(antes, ahora).join(QStringLiteral(", ")))});
    }
    return fallos;
}

namespace {

// A run's state after one of its steps, to run on from there: the company
// as it stood, TORVEX's session, the check's own records, the books as the
// check took them, and the report of the steps before.
struct Punto {
    QString carpeta;
    session::EstadoSesion estado;
    Sesion sesion;
    session::ValoresMando mando;
    std::function<void()> registros;
    std::optional<QString> otroPuesto; // the year the second workstation worked in, when started
    Estado libros;
    Informe informe;
};
// The saved states of one run, by how many of its steps they follow.
using Puntos = std::map<size_t, Punto>;

// Runs the steps, from a fresh copy of the company or from a state another
// run saved (`desde`, whose steps are the first ones of `pasos`); when
// asked, saves a state after every `cada` steps into `puntos` (below
// `carpeta`). A second workstation started before is started again in the
// year it worked in.
Informe ejecuta(const std::vector<Paso> &pasos, const Punto *desde = nullptr, Puntos *puntos = nullptr,
                size_t cada = 1, const QString &carpeta = {})
{
    Informe informe = desde ? desde->informe : Informe{};
    const session::EstadoSesion antesDeLaSesion = session::estado();
    OtroPuesto::Termina();
    if (desde) {
        empresa().Vuelve(desde->carpeta, desde->estado, desde->sesion, desde->mando);
        desde->registros();
        if (desde->otroPuesto)
            OtroPuesto::Retoma(desde->informe.pasos.back().dia, *desde->otroPuesto);
    } else {
        empresa().Abre(pasos.empty() ? QDate(2026, 1, 2) : pasos.front().dia);
    }
    Usuario usuario;
    {
        Escritorio escritorio;
        QElapsedTimer reloj;
        qint64 enOperaciones = 0, enHuellas = 0, enLibros = 0;
        reloj.start();
        Estado antes = desde ? desde->libros : Toma();
        enHuellas += reloj.restart();
        const std::vector<Operacion> &ops = Operaciones();
        const QStringList omitidas = qEnvironmentVariable("TORVEX_SECUENCIA_OMITE").split(u',', Qt::SkipEmptyParts);
        for (size_t i = informe.pasos.size(); i < pasos.size(); ++i) {
            const Paso &p = pasos[i];
            const Operacion &op = ops[size_t(p.operacion)];
            FijaAhora(QDateTime(p.dia, QTime(10, 0)));
            Azar azar(p.semilla);
            usuario.Olvida();
            Contexto c(azar, usuario, escritorio, p.dia, p.fijas);
            Resultado r = Resultado::Nada;
            QString excepcion;
            reloj.restart();
            modeloDeAntes = &antes;
            modeloRepuesto.reset();
            ContadoresDelPaso contadores;
            try {
                r = op.ejecuta(c);
            } catch (const std::exception &e) {
                excepcion = QString::fromUtf8(e.what());
            }
            modeloDeAntes = nullptr;
            if (modeloRepuesto) {
                antes = std::move(*modeloRepuesto);
                modeloRepuesto.reset();
            }
            escritorio.Recoge();
            contadores.Guarda(r == Resultado::Hecho, r == Resultado::Rechazado);
            // The expenses it typed, at either workstation.
            AnotaGastos(c.lecturas);
            enOperaciones += reloj.restart();
            const QString como = r == Resultado::Hecho ? QStringLiteral("hecho")
                                 : r == Resultado::Rechazado ? QStringLiteral("rechazado")
                                                             : QStringLiteral("sin nada que hacer");
            QString linea = QStringLiteral("%1. %2 (%3): %4 → %5")
                                .arg(QString::number(i + 1), op.nombre, p.dia.toString("dd/MM/yyyy"),
                                     c.relato.join(QStringLiteral("; ")), como);
            if (!usuario.Vistos().isEmpty())
                linea += QStringLiteral("\n      mensajes: ") + usuario.Vistos().join(QStringLiteral("\n                "));
            informe.relato << linea;
            // TORVEX_SECUENCIA_PASO_A_PASO=1: each step said as soon as it is done (a step that hangs shows where).
            if (qEnvironmentVariableIntValue("TORVEX_SECUENCIA_PASO_A_PASO") == 1)
                std::cerr << linea.toStdString() << std::endl;
            informe.pasos.push_back({p.operacion, p.semilla, p.dia, c.hechas});
            AnotaCaminos(op.nombre, r, c.hechas, usuario.Vistos(), c.caminos);
            // An operation is taken by a step that did it: a refusal, or
            // nothing to do it on, leaves its branches untaken. A way of the
            // draw's list the step notes itself where it saw the branch taken
            // (a guard's refusal among them).
            if (r == Resultado::Hecho)
                informe.caminos.insert(op.nombre);
            informe.caminos.insert(c.caminos.begin(), c.caminos.end());
            informe.resultados.push_back(r);
            (r == Resultado::Hecho ? informe.hechos : r == Resultado::Rechazado ? informe.rechazados : informe.nada)++;
            std::vector<Fallo> fallos;
            if (!excepcion.isEmpty())
                fallos.push_back({QStringLiteral("excepcion"), excepcion});
            reloj.restart();
            // From here to the next step nothing is written.
            const MismoMomento quieto;
            const std::vector<Fallo> delPaso = FallosDelPaso(op, r, c, antes);
            fallos.insert(fallos.end(), delPaso.begin(), delPaso.end());
            enHuellas += reloj.restart();
            // The step's readings stay told through the state taken after
            // it: the cards it wrote are known by what it says it saved.
            const PasoDado dado({c.lecturas, c.opcionCoste});
            const std::vector<Fallo> libros = Comprueba(antes, op.borra, c.asientosIdos);
            enLibros += reloj.restart();
            fallos.insert(fallos.end(), libros.begin(), libros.end());
            // TORVEX_SECUENCIA_OMITE leaves out the step's own checks as it does the books' rules.
            std::erase_if(fallos, [&](const Fallo &x) { return omitidas.contains(x.comprobacion); });
            if (!fallos.empty()) {
                informe.bien = false;
                informe.paso = int(i);
                informe.comprobacion = fallos.front().comprobacion;
                QStringList d;
                for (const Fallo &f : fallos)
                    d << QStringLiteral("[%1] %2").arg(f.comprobacion, f.detalle);
                informe.fallo = d.join(u'\n');
                break;
            }
            antes = Toma(&antes);
            enHuellas += reloj.restart();
            if (puntos && (i + 1) % cada == 0 && i + 1 < pasos.size()) {
                Punto &g = (*puntos)[i + 1];
                g.carpeta = QStringLiteral("%1/%2").arg(carpeta).arg(i + 1);
                EmpresaSecuencia::Guarda(g.carpeta);
                g.estado = session::estado();
                g.sesion = sesion();
                g.mando = session::mando();
                g.registros = EmpresaSecuencia::Registros();
                g.otroPuesto = OtroPuesto::EjercicioEnMarcha();
                g.libros = antes;
                g.informe = informe;
                g.informe.milisegundos = {enOperaciones, enHuellas, enLibros};
            }
        }
        informe.milisegundos = {enOperaciones, enHuellas, enLibros};
    }
    OtroPuesto::Termina();
    empresa().Cierra();
    // TORVEX_SECUENCIA_CONSERVA: a folder that keeps the company as the run left it, to look into.
    if (const QString conserva = qEnvironmentVariable("TORVEX_SECUENCIA_CONSERVA"); !conserva.isEmpty())
        empresa().Conserva(conserva);
    session::estado() = antesDeLaSesion;
    return informe;
}

} // namespace

Informe Ejecuta(const std::vector<Paso> &pasos) { return ejecuta(pasos); }

namespace {
bool numerosCorridos = false;
}

NumerosCorridos::NumerosCorridos() : antes_(numerosCorridos) { numerosCorridos = true; }
NumerosCorridos::~NumerosCorridos() { numerosCorridos = antes_; }
bool NumerosCorridos::EnMarcha() { return numerosCorridos; }

std::vector<Paso> Encoge(const std::vector<Paso> &pasos, const Informe &fallo, QString *como)
{
    const NumerosCorridos corridos;
    // Each step keeps the choices it made: left alone it does the same again.
    std::vector<Paso> actual = fallo.pasos.empty() ? pasos : fallo.pasos;
    actual.resize(std::min<size_t>(actual.size(), size_t(fallo.paso + 1)));
    std::vector<Resultado> resultados = fallo.resultados;
    resultados.resize(actual.size(), Resultado::Hecho);
    const size_t antes = actual.size();
    QElapsedTimer reloj;
    reloj.start();
    // A budget, so that a failure in a long run still reports in time.
    const auto queda = [&] { return reloj.elapsed() < qint64(segundosParaEncoger()) * 1000; };
    const auto igual = [&](const Informe &i) { return !i.bien && i.comprobacion == fallo.comprobacion; };
    const auto toma = [&](const Informe &i) {
        actual.assign(i.pasos.begin(), i.pasos.begin() + i.paso + 1);
        resultados.assign(i.resultados.begin(), i.resultados.begin() + i.paso + 1);
    };
    int pruebas = 0;
    QString necesarios = QStringLiteral("no buscados"), buscando;
    // Where the time ran out, when it did before the end.
    QString parada;
    // First the steps the failure needs, from the end: each try is a start
    // of the list and the steps already found, so it runs on from a state
    // the list's own run saved and runs only those steps. A state keeps the
    // company's files and the check's records, not what the engine holds
    // in memory: what it finds is run again on a fresh company, and stands
    // only if it fails the same way there.
    // A failure of its step alone costs one short run to know.
    if (actual.size() > 1) {
        const Informe solo = Ejecuta({actual.back()});
        ++pruebas;
        if (igual(solo)) {
            toma(solo);
            necesarios = QStringLiteral("el último solo");
        }
    }
    if (actual.size() > 2) {
        const QString carpeta = test::workDir() + QStringLiteral("/encoge");
        {
            Puntos puntos;
            const size_t cada = std::max<size_t>(1, (actual.size() + 31) / 32);
            const Informe entera = ejecuta(actual, nullptr, &puntos, cada, carpeta);
            ++pruebas;
            if (!igual(entera))
                necesarios = QStringLiteral("la corrida entera no falla igual otra vez");
            if (igual(entera)) {
                toma(entera);
                const std::function<bool(size_t, const std::vector<Paso> &)> fallaCon =
                    [&](size_t p, const std::vector<Paso> &siguen) {
                        const Punto *desde = nullptr;
                        if (auto it = puntos.upper_bound(p); it != puntos.begin())
                            desde = &std::prev(it)->second;
                        std::vector<Paso> v(actual.begin(), actual.begin() + long(p));
                        v.insert(v.end(), siguen.begin(), siguen.end());
                        return igual(ejecuta(v, desde));
                    };
                int hechas = 0;
                const qint64 antesDeBuscar = reloj.elapsed();
                bool acabado = false;
                size_t sinMirar = 0;
                const std::optional<std::vector<Paso>> n =
                    Necesarios<Paso>(actual, fallaCon, queda, &hechas, &acabado, &sinMirar);
                if (!acabado && n)
                    parada = QStringLiteral("buscando los pasos que el fallo necesita: hallados %1 desde el final, "
                                            "sin mirar aún los %2 primeros")
                                 .arg(qint64(n->size() - sinMirar))
                                 .arg(qint64(sinMirar));
                pruebas += hechas;
                buscando = QStringLiteral(", %1 s la corrida entera, %2 s %3 pruebas desde lo guardado")
                               .arg(antesDeBuscar / 1000)
                               .arg((reloj.elapsed() - antesDeBuscar) / 1000)
                               .arg(hechas);
                // Out of time, what was shown to fail is still shorter: it
                // is kept when a fresh company fails with it too.
                if (n && (acabado || n->size() < actual.size())) {
                    const Informe i = Ejecuta(*n);
                    ++pruebas;
                    const QString cuantos = acabado ? QStringLiteral("%1").arg(n->size())
                                                    : QStringLiteral("%1 sin tiempo para más").arg(n->size());
                    necesarios = igual(i) ? cuantos : QStringLiteral("no fallan solos");
                    if (igual(i))
                        toma(i);
                } else {
                    necesarios = QStringLiteral("sin tiempo");
                }
            }
        }
        QDir(carpeta).removeRecursively();
    }
    // Then by chunks and one by one, each from a fresh company.
    Reductor<Paso> r;
    // The run of a candidate, when it fails the same check: up to its failure.
    r.falla = [&](const std::vector<Paso> &v) -> std::optional<std::vector<Paso>> {
        const Informe i = Ejecuta(v);
        if (!igual(i))
            return std::nullopt;
        toma(i);
        return actual;
    };
    r.clave = [](const std::vector<Paso> &v) { return TextoDeCaso(v); };
    // Steps that changed nothing (nothing to do, or refused: a refusal that
    // changed something fails on its own).
    r.prescindibles = [&](const std::vector<Paso> &v) {
        std::vector<bool> fuera(v.size(), false);
        for (size_t i = 0; i < v.size() && i < resultados.size(); ++i)
            fuera[i] = resultados[i] != Resultado::Hecho;
        return fuera;
    };
    r.queda = queda;
    Encogimiento e;
    actual = Reduce(std::move(actual), r, &e);
    if (parada.isEmpty() && !e.minima)
        parada = e.trozo > 0 ? QStringLiteral("quitando trozos de %1 pasos de los %2 que quedaban")
                                   .arg(qint64(e.trozo))
                                   .arg(qint64(actual.size()))
                             : QStringLiteral("antes de quitar ningún trozo de los %1 pasos").arg(qint64(actual.size()));
    const QString dicho =
        QStringLiteral("encogida: %1 -> %2 pasos en %3 s, %4 pruebas (pasos necesarios: %5%6)%7")
            .arg(qint64(antes))
            .arg(qint64(actual.size()))
            .arg(reloj.elapsed() / 1000)
            .arg(pruebas + e.pruebas)
            .arg(necesarios, buscando,
                 e.minima ? QString()
                          : QStringLiteral("; sin tiempo para acabar (%1 s, TORVEX_SECUENCIA_ENCOGER): se paró %2, y "
                                           "alguno de sus pasos puede sobrar aún")
                                .arg(segundosParaEncoger())
                                .arg(parada));
    std::cout << dicho.toStdString() << std::endl;
    if (como)
        *como = dicho;
    return actual;
}

QString TextoDeCaso(const std::vector<Paso> &pasos)
{
    QStringList lineas;
    for (const Paso &p : pasos) {
        QStringList partes{Operaciones()[size_t(p.operacion)].nombre, p.dia.toString(QStringLiteral("dd/MM/yyyy"))};
        for (const auto &[que, valor] : p.fijas)
            partes << que + u'=' + valor;
        lineas << partes.join(u'|');
    }
    return lineas.join(u'\n');
}

std::vector<Paso> CasoDeTexto(const QString &texto)
{
    std::vector<Paso> out;
    for (const QString &linea : texto.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList partes = linea.trimmed().split(u'|');
        if (partes.size() < 2)
            continue;
        Elecciones e;
        for (int i = 2; i < partes.size(); ++i) {
            const qsizetype igual = partes[i].indexOf(u'=');
            e.emplace_back(partes[i].left(igual), partes[i].mid(igual + 1));
        }
        out.push_back(PasoFijo(partes[0], QDate::fromString(partes[1], QStringLiteral("dd/MM/yyyy")), e));
    }
    return out;
}

std::optional<QString> FallaEnOtroProceso(const std::vector<Paso> &pasos)
{
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/secuencia_larga");
    if (!QFileInfo(programa).isExecutable())
        return std::nullopt;
    // A home, settings, runtime and temporary folders of its own, gone after.
    QTemporaryDir aparte(test::workDir() + QStringLiteral("/otro-proceso-XXXXXX"));
    if (!aparte.isValid())
        return std::nullopt;
    const QDir d(aparte.path());
    for (const char *c : {"casa/.config", "casa/.local/share", "casa/.cache", "tmp", "ejecucion"})
        d.mkpath(QString::fromLatin1(c));
    QFile::setPermissions(d.filePath(QStringLiteral("ejecucion")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile caso(d.filePath(QStringLiteral("caso.txt")));
    if (!caso.open(QIODevice::WriteOnly) || caso.write(TextoDeCaso(pasos).toUtf8()) < 0)
        return std::nullopt;
    caso.close();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    const QString casa = d.filePath(QStringLiteral("casa"));
    entorno.insert(QStringLiteral("HOME"), casa);
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/.config"));
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/.local/share"));
    entorno.insert(QStringLiteral("XDG_CACHE_HOME"), casa + QStringLiteral("/.cache"));
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), d.filePath(QStringLiteral("ejecucion")));
    entorno.insert(QStringLiteral("TMPDIR"), d.filePath(QStringLiteral("tmp")));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("TORVEX_SECUENCIA_CASO"), caso.fileName());
    entorno.insert(QStringLiteral("TORVEX_SECUENCIA_APARTE"), QStringLiteral("1"));
    for (const char *fuera : {"TORVEX_SECUENCIA_TEXTO", "TORVEX_SECUENCIA_CAMINOS", "GTEST_OUTPUT"})
        entorno.remove(QString::fromLatin1(fuera));
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, {QStringLiteral("--gtest_filter=SecuenciaLarga.UnCaso")});
    if (!p.waitForFinished(900 * 1000)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    static const QRegularExpression dicha(QStringLiteral("^comprobación que falla: (\\S+)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = dicha.match(QString::fromUtf8(p.readAll()));
    if (m.hasMatch())
        return m.captured(1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString();
}

QString Describe(quint64 semilla, const Informe &original, const std::vector<Paso> &encogida,
                 const Informe &deLaEncogida, const QString &comoSeEncogio, const QString &comoReproducir)
{
    QStringList out;
    out << QStringLiteral("Semilla %1: los libros fallan tras el paso %2 de la secuencia.")
               .arg(QString::number(semilla), QString::number(original.paso + 1));
    out << original.fallo;
    if (!comoSeEncogio.isEmpty())
        out << comoSeEncogio;
    out << QStringLiteral("La secuencia más corta que falla igual (%1 pasos):").arg(encogida.size());
    out << deLaEncogida.relato;
    out << deLaEncogida.fallo;
    const std::vector<Paso> &caso = deLaEncogida.pasos.empty() ? encogida : deLaEncogida.pasos;
    // A process of its own from a fresh company, unless this is that process.
    if (qEnvironmentVariableIntValue("TORVEX_SECUENCIA_APARTE") != 1) {
        const std::optional<QString> aparte = FallaEnOtroProceso(caso);
        if (!aparte)
            out << QStringLiteral("No se pudo correr el caso en otro proceso para ver si falla solo desde una empresa nueva.");
        else if (*aparte == original.comprobacion)
            out << QStringLiteral("Corrido solo en otro proceso desde una empresa nueva, el caso falla igual (%1).").arg(*aparte);
        else
            out << QStringLiteral("Corrido solo en otro proceso desde una empresa nueva, el caso NO falla igual (%1): lo que "
                                  "la corrida traía de las anteriores del mismo proceso no está en su texto.%2")
                       .arg(aparte->isEmpty() ? QStringLiteral("no falla") : QStringLiteral("falla en ") + *aparte,
                            comoReproducir.isEmpty() ? QString()
                                                     : QStringLiteral(" Para verlo fallar, la corrida entera desde su "
                                                                      "principio: ") + comoReproducir);
    }
    out << QStringLiteral("Como texto (TORVEX_SECUENCIA_CASO):");
    out << TextoDeCaso(caso);
    out << QStringLiteral("Como caso:");
    for (const Paso &p : caso) {
        QStringList e;
        for (const auto &[que, valor] : p.fijas)
            e << QStringLiteral("{\"%1\", \"%2\"}").arg(que, valor);
        out << QStringLiteral("    PasoFijo(\"%1\", {%2, %3, %4}, {%5}),")
                   .arg(Operaciones()[size_t(p.operacion)].nombre, QString::number(p.dia.year()),
                        QString::number(p.dia.month()), QString::number(p.dia.day()), e.join(QStringLiteral(", ")));
    }
    return out.join(u'\n');
}

} // namespace torvex::secuencia
