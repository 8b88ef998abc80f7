/*
 * Runs steps of a sequence in a child process of the same test program and brings their results
 * back through its standard streams. The constructor starts the child and hands it the day and the
 * year; then each Ejecuta writes one line and blocks for one marked line of JSON. In the child,
 * Trabaja reads those lines, runs each step on its own desktop and answers until told to end.
 * Requests and answers go strictly in turn, and both sides must agree on the JSON keys and
 * positions. The run's workstation is one shared instance behind the static functions.
 */
#include "secuencia/OtroPuesto.h"

#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace torvex::secuencia {

namespace {

// What names the first workstation's folders to the second.
const char *const kCarpeta = "TORVEX_SECUENCIA_PUESTO_DIR";
const char *const kRegistro = "TORVEX_SECUENCIA_PUESTO_REGISTRO";
// Before each answer, so that what else the program prints is passed over.
const QByteArray kMarca = "otro-puesto: ";
// A step never takes this long; past it the workstation is taken as hung.
constexpr int kEspera = 120000;

std::unique_ptr<OtroPuesto> &delRecorrido()
{
    static std::unique_ptr<OtroPuesto> p;
    return p;
}

// An array of two-element arrays, not an object: choices repeat their names ("artículo" once for
// each line of a document) and their order counts, and an object would keep one value for each
// name.
QJsonArray pares(const std::vector<std::pair<QString, QString>> &v)
{
    QJsonArray a;
    for (const auto &[k, x] : v)
        a.append(QJsonArray{k, x});
    return a;
}

std::vector<std::pair<QString, QString>> pares(const QJsonValue &v)
{
    std::vector<std::pair<QString, QString>> out;
    for (const QJsonValue &e : v.toArray())
        out.emplace_back(e.toArray().at(0).toString(), e.toArray().at(1).toString());
    return out;
}

// The record's entries a step wrote: the documents it made of others' lines.
QJsonArray registroHecho(const Registro &hecho)
{
    // An entry is its four key parts and then its rows, as in
    // ["2026","FACT","00",1,[["ALBA","00",1,1,"0000000002",3]]]; a row with no source goes as
    // null.
    QJsonArray a;
    for (const auto &[k, filas] : hecho) {
        QJsonArray rs;
        for (const std::optional<Procedencia> &p : filas)
            rs.append(p ? QJsonValue(QJsonArray{p->tipo, p->serie, p->numero, p->fila, p->articulo, p->unidades})
                        : QJsonValue());
        a.append(QJsonArray{std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), rs});
    }
    return a;
}

// Reads by position what registroHecho writes, so a field added or moved there has to change here
// too.
Registro registroLeido(const QJsonValue &v)
{
    Registro r;
    for (const QJsonValue &e : v.toArray()) {
        const QJsonArray x = e.toArray();
        std::vector<std::optional<Procedencia>> filas;
        for (const QJsonValue &f : x.at(4).toArray()) {
            // The empty row is kept: dropping it would shift the rows after it, and a row is known
            // by its place.
            if (f.isNull()) {
                filas.emplace_back();
                continue;
            }
            const QJsonArray p = f.toArray();
            filas.push_back(Procedencia{p.at(0).toString(), p.at(1).toString(), p.at(2).toDouble(), p.at(3).toDouble(),
                                        p.at(4).toString(), p.at(5).toDouble()});
        }
        r[{x.at(0).toString(), x.at(1).toString(), x.at(2).toString(), x.at(3).toDouble()}] = std::move(filas);
    }
    return r;
}

void responde(const QJsonObject &o)
{
    // Compact JSON holds no line break, so an answer is one line. endl flushes it; left in the
    // buffer, the first process would wait for it while this one waits for the next step.
    std::cout << kMarca.constData() << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() << std::endl;
}

} // namespace

// Returns once the child has the company open, or has failed to. A process that never started is
// not reported here: the first Ejecuta gets no answer and gives the failure.
OtroPuesto::OtroPuesto(const QDate &dia, const QString &ejercicio, const QProcessEnvironment &entorno)
    : proceso_(std::make_unique<QProcess>()), ejercicio_(ejercicio.isEmpty() ? sesion().EjercicioActivo.trimmed() : ejercicio)
{
    QProcessEnvironment env = entorno;
    env.insert(QString::fromLatin1(kCarpeta), test::programDir());
    env.insert(QString::fromLatin1(kRegistro), test::registryDir());
    proceso_->setProcessEnvironment(env);
    // Standard error stays apart from the answers, so that Ejecuta can quote it when none comes.
    proceso_->setProcessChannelMode(QProcess::SeparateChannels);
    proceso_->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SecuenciaOtroPuesto.TrabajaLosPasosQueLeDan")});
    if (!proceso_->waitForStarted())
        return;
    proceso_->write(QStringLiteral("%1|%2\n")
                        .arg(dia.toString(QStringLiteral("dd/MM/yyyy")), ejercicio_)
                        .toUtf8());
    // The "listo" answer is taken out here; left unread, it would pass for the answer to the first
    // step.
    respuesta();
}

OtroPuesto::~OtroPuesto()
{
    if (proceso_->state() == QProcess::Running) {
        proceso_->write("fin\n");
        if (!proceso_->waitForFinished(kEspera))
            proceso_->kill();
    }
    // Reaps a process just killed; for one already finished it returns at once.
    proceso_->waitForFinished(kEspera);
}

QByteArray OtroPuesto::respuesta()
{
    for (;;) {
        // Lines left by a process that has ended are still read; only with no whole line left does
        // it give up. The limit counts from the last output, not from the request, so a child that
        // keeps printing is not taken as hung.
        while (!proceso_->canReadLine() && proceso_->state() == QProcess::Running)
            if (!proceso_->waitForReadyRead(kEspera))
                return {};
        if (!proceso_->canReadLine())
            return {};
        const QByteArray linea = proceso_->readLine().trimmed();
        if (linea.startsWith(kMarca))
            return linea.mid(kMarca.size());
    }
}

HechoEnOtroPuesto OtroPuesto::Ejecuta(const Paso &paso, quint64 semilla)
{
    HechoEnOtroPuesto h;
    // The seed, a tab and the step's text, as "7\t..." for seed 7. The child reads by lines, so
    // the text of a step must hold no line break.
    proceso_->write(QByteArray::number(semilla) + '\t' + TextoDeCaso({paso}).toUtf8() + '\n');
    const QByteArray r = respuesta();
    const QJsonObject o = QJsonDocument::fromJson(r).object();
    // Empty when nothing came and also when the line was not a JSON object; `resultado` then stays
    // at Nada.
    if (o.isEmpty()) {
        h.fallos.emplace_back(QStringLiteral("otro-puesto"),
                              QStringLiteral("El otro puesto no contesta: %1")
                                  .arg(QString::fromUtf8(proceso_->readAllStandardError().right(2000))));
        return h;
    }
    h.resultado = Resultado(o.value(QStringLiteral("resultado")).toInt());
    h.ejercicio = o.value(QStringLiteral("ejercicio")).toString();
    // An answer to a step that could not be read carries only "fallos", and the year known before
    // is kept.
    if (!h.ejercicio.isEmpty())
        ejercicio_ = h.ejercicio;
    h.opcionCoste = o.value(QStringLiteral("coste")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("relato")).toArray())
        h.relato << v.toString();
    for (const QJsonValue &v : o.value(QStringLiteral("vistos")).toArray())
        h.vistos << v.toString();
    h.hechas = pares(o.value(QStringLiteral("hechas")));
    h.fallos = pares(o.value(QStringLiteral("fallos")));
    h.debeHacerse = o.value(QStringLiteral("debe")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("lecturas")).toArray()) {
        const QJsonObject l = v.toObject();
        QStringList textos;
        for (const QJsonValue &t : l.value(QStringLiteral("textos")).toArray())
            textos << t.toString();
        h.lecturas.push_back({l.value(QStringLiteral("ventana")).toString(), l.value(QStringLiteral("clave")).toString(),
                              textos});
    }
    h.registro = registroLeido(o.value(QStringLiteral("registro")));
    return h;
}

bool OtroPuesto::Matado()
{
    // One still running answered, or hangs: not killed.
    if (proceso_->state() == QProcess::Running)
        return false;
    proceso_->waitForFinished(kEspera);
    // A child that ends by itself with failed tests exits normally and does not count; one that
    // crashes does.
    return proceso_->exitStatus() == QProcess::CrashExit;
}

OtroPuesto &OtroPuesto::DelRecorrido(const QDate &dia)
{
    std::unique_ptr<OtroPuesto> &p = delRecorrido();
    // One that has died is replaced by another, which starts in the year open here and not in the
    // one the dead process worked in. References handed out before are then no longer valid.
    if (!p || p->proceso_->state() != QProcess::Running)
        p = std::make_unique<OtroPuesto>(dia);
    return *p;
}

void OtroPuesto::Termina() { delRecorrido().reset(); }

std::optional<QString> OtroPuesto::EjercicioEnMarcha()
{
    const std::unique_ptr<OtroPuesto> &p = delRecorrido();
    if (!p)
        return std::nullopt;
    // The year of its last answer, even if the process has ended since.
    return p->ejercicio_;
}

void OtroPuesto::Retoma(const QDate &dia, const QString &ejercicio)
{
    // The new workstation is started and ready before the assignment destroys the old one, so for
    // a moment both may have the company open.
    delRecorrido() = std::make_unique<OtroPuesto>(dia, ejercicio);
}

bool OtroPuesto::EsEste() { return qEnvironmentVariableIsSet(kCarpeta); }

void OtroPuesto::Trabaja()
{
    // The first workstation's folders, as another machine finds them shared.
    qputenv("TORVEX_DIR", qgetenv(kCarpeta));
    qputenv("TORVEX_REGISTRY_DIR", qgetenv(kRegistro));
    std::string linea;
    if (!std::getline(std::cin, linea))
        return;
    const QStringList inicio = QString::fromStdString(linea).split(u'|');
    const QDate dia = QDate::fromString(inicio.value(0), QStringLiteral("dd/MM/yyyy"));
    EmpresaSecuencia::AbreComoEstaba(dia, inicio.value(1));
    Usuario usuario;
    {
        Escritorio escritorio;
        responde({{QStringLiteral("listo"), true}});
        // The end of the input stops it as well, so it does not outlive a first process that died
        // without sending "fin".
        while (std::getline(std::cin, linea) && linea != "fin") {
            const QString texto = QString::fromStdString(linea);
            const qsizetype tab = texto.indexOf(u'\t');
            const std::vector<Paso> pasos = CasoDeTexto(texto.mid(tab + 1));
            QJsonObject o;
            // Answered even so, with the text received as the failure: the first process is
            // waiting for a line.
            if (pasos.size() != 1) {
                const std::vector<std::pair<QString, QString>> fallo{{QStringLiteral("otro-puesto"), texto}};
                o.insert(QStringLiteral("fallos"), pares(fallo));
                responde(o);
                continue;
            }
            const Paso &p = pasos.front();
            FijaAhora(QDateTime(p.dia, QTime(10, 0)));
            Azar azar(texto.left(tab).toULongLong());
            usuario.Olvida();
            Contexto c(azar, usuario, escritorio, p.dia, p.fijas);
            Resultado r = Resultado::Nada;
            // The first workstation keeps the record: here it holds only what this step makes.
            RegistroDeOrigenes().clear();
            // An exception becomes a failure of the step, with `r` still at Nada, and the
            // workstation goes on to answer and take the next one.
            try {
                r = Operaciones()[size_t(p.operacion)].ejecuta(c);
            } catch (const std::exception &e) {
                c.Falla(QStringLiteral("excepcion"), QString::fromUtf8(e.what()));
            }
            escritorio.Recoge();
            o.insert(QStringLiteral("resultado"), int(r));
            o.insert(QStringLiteral("ejercicio"), sesion().EjercicioActivo.trimmed());
            o.insert(QStringLiteral("coste"), session::estado().TipoPrecioCoste.trimmed());
            o.insert(QStringLiteral("relato"), QJsonArray::fromStringList(c.relato));
            o.insert(QStringLiteral("vistos"), QJsonArray::fromStringList(usuario.Vistos()));
            o.insert(QStringLiteral("hechas"), pares(c.hechas));
            o.insert(QStringLiteral("fallos"), pares(c.fallos));
            o.insert(QStringLiteral("debe"), c.debeHacerse);
            QJsonArray lecturas;
            for (const Lectura &l : c.lecturas)
                lecturas.append(QJsonObject{{QStringLiteral("ventana"), l.ventana},
                                            {QStringLiteral("clave"), l.clave},
                                            {QStringLiteral("textos"), QJsonArray::fromStringList(l.textos)}});
            o.insert(QStringLiteral("lecturas"), lecturas);
            o.insert(QStringLiteral("registro"), registroHecho(RegistroDeOrigenes()));
            responde(o);
        }
    }
    // Runs after the block above has destroyed the desktop, so the files are not closed under it.
    EmpresaSecuencia::CierraFicheros();
}

} // namespace torvex::secuencia
