/*
 * Reads the tables of an Access file by running a separate reader process and decoding the frames
 * it writes to its standard output. AbreAccess asks for the table names and keeps them in a
 * BaseAccess; Tabla then runs the reader again for one table and builds a TablaEnMemoria from its
 * column, row and index frames. Both go through lee, which sets the limits, cuts the stream into
 * frames and hands them to a callback that may refuse them. A failed reading yields a null
 * pointer, not a partial result.
 */
#include "exchange/fuentes/LimitesLectorAccess.h"
#include "exchange/fuentes/SeguimientoLecturaAccess.h"
#include "exchange/fuentes/TablaEnMemoria.h"
#include "exchange/fuentes/TramasAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <functional>
#include <optional>
#include <vector>

namespace torvex::exchange {

namespace {

namespace t = tramas;

// Empty until FijaLectorAccess stores something; from then on LectorAccessActual returns the
// stored limits instead of the defaults.
std::optional<LimitesLectorAccess> &lectorFijado()
{
    static std::optional<LimitesLectorAccess> l;
    return l;
}

// Reads four bytes, lowest first, the order in which LectorAccess writes them; the caller must
// have checked that they are there. Bytes 5, 1, 0, 0 give 1 * 256 + 5 = 261. The quint8 cast keeps
// a byte above 127 from being sign-extended over the rest.
quint32 cuatro(const char *p)
{
    quint32 n = 0;
    for (int i = 3; i >= 0; --i)
        n = (n << 8) | quint8(p[i]);
    return n;
}

// Runs the reader on a file and hands over its frames as they come. False
// when it could not be started, crashed, ran out of time or memory, wrote
// more than the file could hold or did not finish its reply: the file
// cannot be read.
bool lee(const QString &fichero, const QStringList &argumentos,
         const std::function<bool(char, const char *, quint32)> &alRecibir)
{
    const LimitesLectorAccess l = LectorAccessActual();
    // A table's text and numbers take a few times the bytes they take in the
    // file; what goes far beyond that is a damaged file read round in circles.
    const qint64 tope = QFileInfo(fichero).size() * 16 + (qint64(64) << 20);
    constexpr quint32 tramaMaxima = 64u << 20;

    QProcess p;
    p.setProgram(l.ejecutable);
    p.setArguments(argumentos);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const rlim_t memoria = rlim_t(l.memoria);
    // Whole seconds of processor time, rounded so as not to fall below the clock limit: 1500 ms
    // gives 2 s, 30000 ms gives 31 s.
    const rlim_t segundos = rlim_t(l.milisegundos / 1000 + 1);
    // The limits are computed beforehand and captured as plain numbers, so the child has only
    // setrlimit calls to make.
    p.setChildProcessModifier([memoria, segundos] {
        // Only what is safe between fork and exec.
        rlimit r{memoria, memoria};
        setrlimit(RLIMIT_AS, &r);
        r = {segundos, segundos};
        setrlimit(RLIMIT_CPU, &r);
        // No core dump and no growing of files on disk. The reply goes through a pipe, which the
        // file size limit does not touch.
        r = {0, 0};
        setrlimit(RLIMIT_CORE, &r);
        setrlimit(RLIMIT_FSIZE, &r);
    });
    SeguimientoLecturaAccess *seguimiento = SeguimientoLecturaAccess::Actual();
    if (seguimiento && seguimiento->Detenido())
        return false;
    // Started before the process, so that the time it takes to start is deducted from what is left
    // for reading.
    QElapsedTimer reloj;
    reloj.start();
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(l.milisegundos))
        return false;

    QByteArray pendiente;
    qint64 leidos = 0;
    bool completa = false, bien = true;
    // Takes what has arrived and delivers the whole frames in it: one byte of type, four of
    // length, then the data. The tail of an unfinished frame waits in pendiente. With 12 bytes
    // pending and a length of 4, one frame takes 9 and 3 stay for the next call. The pointer given
    // to alRecibir holds only during that call.
    const auto consume = [&] {
        const QByteArray llegado = p.readAllStandardOutput();
        leidos += llegado.size();
        if (leidos > tope)
            return false;
        pendiente += llegado;
        qsizetype i = 0;
        while (pendiente.size() - i >= 5) {
            const char tipo = pendiente[i];
            const quint32 largo = cuatro(pendiente.constData() + i + 1);
            // Nothing may follow the closing frame. The length is checked before its bytes are
            // awaited, so a false one ends the reading here.
            if (completa || largo > tramaMaxima)
                return false;
            if (quint64(pendiente.size() - i - 5) < largo)
                break;
            if (tipo == t::Fin)
                completa = true;
            else if (!alRecibir(tipo, pendiente.constData() + i + 5, largo))
                return false;
            i += 5 + qsizetype(largo);
        }
        pendiente.remove(0, i);
        return true;
    };
    if (seguimiento) {
        // Driven from this thread's event loop by the reader's own signals:
        // the windows go on answering, and a stop kills the reader at once.
        QEventLoop bucle;
        QTimer plazo;
        plazo.setSingleShot(true);
        const auto corta = [&] {
            bien = false;
            bucle.quit();
        };
        QObject::connect(&p, &QProcess::readyReadStandardOutput, &bucle, [&] {
            if (!consume())
                corta();
            else
                emit seguimiento->Leyendo(fichero, leidos);
        });
        // A reader that ends by itself leaves bien as it was; the checks after the loop judge its
        // reply.
        QObject::connect(&p, &QProcess::finished, &bucle, &QEventLoop::quit);
        QObject::connect(&plazo, &QTimer::timeout, &bucle, corta);
        QObject::connect(seguimiento, &SeguimientoLecturaAccess::Detenida, &bucle, corta);
        emit seguimiento->Leyendo(fichero, 0);
        plazo.start(int(std::max<qint64>(1, l.milisegundos - reloj.elapsed())));
        // A quit sent before exec is not remembered. If the reader has already ended, or a slot of
        // Leyendo has asked for a stop, entering the loop would wait for the timer.
        if (p.state() != QProcess::NotRunning && !seguimiento->Detenido())
            bucle.exec();
        bien = bien && !seguimiento->Detenido();
        emit seguimiento->Leido(fichero);
    }
    // Without a tracker the calling thread blocks here, and each wait gets only what remains of
    // the time.
    while (bien && !seguimiento) {
        const qint64 quedan = l.milisegundos - reloj.elapsed();
        if (quedan <= 0) {
            bien = false;
            break;
        }
        if (!p.waitForReadyRead(int(quedan))) {
            // waitForReadyRead returns false both when time runs out and when the reader ends;
            // only the process state tells them apart.
            if (p.state() != QProcess::NotRunning)
                bien = false; // out of time
            break;
        }
        bien = consume();
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(-1);
    }
    // The last bytes may arrive together with the end of the process, so they are collected once
    // more before judging.
    if (!bien || !consume())
        return false;
    // All four are needed: the closing frame was seen, no half frame is left over, the reader did
    // not crash, and it reported success.
    return completa && pendiente.isEmpty() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString texto(const char *p, quint32 largo) { return QString::fromUtf8(p, qsizetype(largo)); }

// Holds only the path and the names read at opening. Each call to Tabla that finds its name runs a
// new reader, so no process stays alive between calls.
class BaseAccess : public BaseOrigen {
public:
    BaseAccess(QString ruta, QStringList tablas) : ruta_(std::move(ruta)), tablas_(std::move(tablas)) {}

    QStringList Tablas() const override { return tablas_; }

    std::unique_ptr<TablaOrigen> Tabla(const QString &nombre) override
    {
        QString real;
        // Keeps the spelling found in the file, which is what the reader is then asked for.
        for (const QString &t : tablas_)
            if (t.compare(nombre, Qt::CaseInsensitive) == 0)
                real = t;
        if (real.isEmpty())
            return nullptr;
        QStringList campos;
        std::vector<char> clases;
        std::vector<TablaEnMemoria::Fila> filas;
        QHash<QString, QList<int>> indices;
        const auto recibe = [&](char tipo, const char *p, quint32 largo) {
            switch (tipo) {
            case t::Columna:
                // Rows are split by the classes received so far, so a column arriving after the
                // first row would not match the rows already stored.
                if (largo < 1 || !filas.empty())
                    return false;
                clases.push_back(p[0]);
                campos << texto(p + 1, largo - 1);
                return true;
            case t::Fila:
                return fila(clases, p, largo, filas);
            case t::Indice: {
                if (largo < 4)
                    return false;
                const quint32 claves = cuatro(p);
                // The count is bounded before it is multiplied, so the product cannot overflow.
                // Two keys need 4 + 8 = 12 bytes, and a frame of 17 then leaves 5 for the index
                // name.
                if (claves > 10 || largo < 4 + 4 * claves)
                    return false;
                QList<int> clave;
                for (quint32 k = 0; k < claves; ++k) {
                    // Columns are counted from 0 here. The cast back to signed turns a key sent as
                    // -1 into -1 again, which the range check then catches.
                    const qint32 c = qint32(cuatro(p + 4 + 4 * k));
                    // A key on a column the table does not have names nothing.
                    if (c < 0 || c >= campos.size())
                        return true;
                    clave << c;
                }
                indices.insert(texto(p + 4 + 4 * claves, largo - 4 - 4 * claves), clave);
                return true;
            }
            default:
                return false;
            }
        };
        if (!lee(ruta_, {QStringLiteral("tabla"), ruta_, real}, recibe))
            return nullptr;
        return std::make_unique<TablaEnMemoria>(campos, std::move(filas), indices);
    }

private:
    // Splits a row into one value per column, each a four-byte length and its text. Two columns
    // holding "5" and "abc" take 4 + 1 + 4 + 3 = 12 bytes. The checks keep i within largo, so the
    // subtractions cannot wrap around.
    static bool fila(const std::vector<char> &clases, const char *p, quint32 largo,
                     std::vector<TablaEnMemoria::Fila> &filas)
    {
        TablaEnMemoria::Fila f(clases.size());
        quint32 i = 0;
        for (size_t k = 0; k < clases.size(); ++k) {
            if (largo - i < 4)
                return false;
            const quint32 n = cuatro(p + i);
            i += 4;
            if (n == t::SinValor)
                continue; // Null
            if (largo - i < n)
                return false;
            const QString v = texto(p + i, n);
            i += n;
            switch (clases[k]) {
            case t::Numero:
                f[k] = v.toDouble();
                break;
            case t::Logico:
                // True is -1, as Access itself has it.
                f[k] = v.toInt() != 0 ? -1.0 : 0.0;
                break;
            case t::Fecha:
                // A date without a time loses its last 9 characters, so 19 become 10; one with
                // another time keeps it.
                f[k] = v.endsWith(QLatin1String(" 00:00:00")) ? v.left(v.size() - 9) : v;
                break;
            default:
                f[k] = v;
            }
        }
        // Bytes left over mean that the row and the columns do not agree.
        if (i != largo)
            return false;
        filas.push_back(std::move(f));
        return true;
    }

    QString ruta_;
    QStringList tablas_;
};

} // namespace

LimitesLectorAccess LectorAccessActual()
{
    if (lectorFijado())
        return *lectorFijado();
    LimitesLectorAccess l;
    l.ejecutable = QCoreApplication::applicationDirPath() + QStringLiteral("/LectorAccess");
    return l;
}

// lee copies the limits when it begins, so a change affects later readings and not one already
// under way.
void FijaLectorAccess(const LimitesLectorAccess &lector) { lectorFijado() = lector; }

std::unique_ptr<BaseOrigen> AbreAccess(const QString &ruta)
{
    // size() is 0 for a missing file too, so neither case starts a process.
    if (QFileInfo(ruta).size() < 1)
        return nullptr;
    // Made absolute because the path is used again at each Tabla call, when the current directory
    // may be another.
    const QString fichero = QFileInfo(ruta).absoluteFilePath();
    QStringList tablas;
    const auto recibe = [&](char tipo, const char *p, quint32 largo) {
        if (tipo != t::Tabla)
            return false;
        tablas << texto(p, largo);
        return true;
    };
    if (!lee(fichero, {QStringLiteral("tablas"), fichero}, recibe))
        return nullptr;
    return std::make_unique<BaseAccess>(fichero, tablas);
}

} // namespace torvex::exchange
