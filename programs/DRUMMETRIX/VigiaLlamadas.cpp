/*
 * Turns a change in one file's modification time into a call to announce. Comprueba drives the
 * rest: it compares the time with the last one seen, takes the bytes through LeeRegular, saves
 * them as a second file in the same folder, parses them with Interpreta and adds the lines that
 * BuscaClientes finds in the databases. What it remembers between looks lives in the object, so
 * the same object has to serve the whole watch. A file that cannot be read yields no call, while a
 * database that cannot be read costs only customer lines.
 */
#include "programs/DRUMMETRIX/VigiaLlamadas.h"

#include "data/ModuloFichero.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvex::drummetrix {

const QString VigiaLlamadas::Fichero = QStringLiteral("Call Input Manager.ini");
const QString VigiaLlamadas::Copia = QStringLiteral("COPIA.INI");

VigiaLlamadas::VigiaLlamadas(QString carpeta) : carpeta_(std::move(carpeta)) {}

std::optional<Llamada> VigiaLlamadas::Comprueba()
{
    const QFileInfo info(QDir(carpeta_).filePath(Fichero));
    // A missing file gives an invalid time: the tip then ends after its label, and ultima_ keeps
    // its value, so the same file coming back with the same time is not announced again.
    const QDateTime hora = info.exists() ? info.lastModified() : QDateTime();
    consejo_ = QStringLiteral("Ultima llamada ") + (hora.isValid() ? QLocale().toString(hora, QLocale::ShortFormat) : QString());
    // Marked before the return for a missing file. A file absent at the first look and created
    // later therefore skips the branch for old news, finds ultima_ empty and is announced.
    const bool primera = !mirado_;
    mirado_ = true;
    if (!hora.isValid())
        return std::nullopt;
    if (primera) {
        ultima_ = hora; // the call already there at the start is old news
        return std::nullopt;
    }
    // An empty ultima_ differs from every time. The test is for a different time, not a later one,
    // so a file replaced by an older one counts as a change too.
    if (ultima_ == hora)
        return std::nullopt;
    // Stored before the read, so a file that cannot be read or names no number is not tried again
    // until its time changes.
    ultima_ = hora;
    const std::optional<QByteArray> contenido = LeeRegular(info.filePath());
    if (!contenido)
        return std::nullopt;
    // The copy is ours: written whole under another name, then put in place,
    // so that whatever stood at its name (a link, a pipe) is replaced, not followed.
    const QString copia = QDir(carpeta_).filePath(Copia);
    // Nothing reaches the final name before commit(); if the write falls short, the earlier copy
    // stays as it was and the call is not announced.
    QSaveFile s(copia);
    if (!s.open(QIODevice::WriteOnly) || s.write(*contenido) != contenido->size() || !s.commit())
        return std::nullopt;
    // Parsed from the bytes just copied, not from a second read, so the copy and the message agree
    // even if the file changes meanwhile.
    Llamada l = Interpreta(*contenido);
    if (l.numero.isEmpty())
        return std::nullopt;
    l.clientes = BuscaClientes(l.numero);
    return l;
}

std::optional<QByteArray> VigiaLlamadas::LeeRegular(const QString &ruta)
{
    // The checks below use the open descriptor, not the path, so the file examined is the one read
    // even if the name is given to another meanwhile.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<QByteArray> datos;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= TamanoMaximo) {
        QByteArray b;
        // One byte past the limit tells a file that grew since fstat.
        b.resize(TamanoMaximo + 1);
        qint64 leidos = 0;
        // read() may deliver less than was asked for, so it is repeated until the end of the file
        // or a full buffer; a read interrupted by a signal is tried again.
        for (;;) {
            const ssize_t n = ::read(fd, b.data() + leidos, size_t(b.size() - leidos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            leidos += n;
            if (leidos == b.size())
                break;
        }
        // The limit is 65536 bytes and the buffer holds 65537: a file of exactly 65536 is
        // accepted, and one that fills the buffer is refused whole, not cut.
        if (leidos <= TamanoMaximo) {
            b.resize(leidos);
            datos = b;
        }
    }
    ::close(fd);
    return datos;
}

// An unreadable file gives the same result as one without a number: empty numero and group 0.
Llamada VigiaLlamadas::LeeFichero(const QString &ruta)
{
    const std::optional<QByteArray> contenido = LeeRegular(ruta);
    return contenido ? Interpreta(*contenido) : Llamada{};
}

Llamada VigiaLlamadas::Interpreta(const QByteArray &contenido)
{
    Llamada l;
    QTextStream t(contenido);
    // Takes the leading integer and ignores what follows: "12,15" gives 12, and a text that starts
    // with no digits gives group 0.
    static const QRegularExpression entero(QStringLiteral("^[+-]?\\d+"));
    // Keys must match in case and stand at the start of the trimmed line; when one is repeated,
    // the last line wins.
    while (!t.atEnd()) {
        const QString linea = t.readLine().trimmed();
        if (linea.startsWith(QLatin1String("GruposACD="))) {
            const auto m = entero.match(linea.mid(10).trimmed());
            l.grupo = m.hasMatch() ? m.captured().toLongLong() : 0;
        } else if (linea.startsWith(QLatin1String("NumeroEntrante="))) {
            // 15 is the length of the key with its equals sign. Spaces right after the sign stay
            // in the number; BuscaClientes trims them for its search.
            l.numero = linea.mid(15);
        }
    }
    return l;
}

QString VigiaLlamadas::Mensaje(const Llamada &l)
{
    // A group that is not negative gets a space where the minus sign would stand: 3 is shown after
    // two spaces, -1 after one.
    QString m = QStringLiteral("Número entrate: ") + l.numero + QStringLiteral(" Grupo ACD: ") +
                (l.grupo < 0 ? QString::number(l.grupo) : QStringLiteral(" ") + QString::number(l.grupo));
    if (!l.clientes.isEmpty())
        m += QStringLiteral("\n") + l.clientes.join(u'\n');
    return m;
}

QStringList VigiaLlamadas::BuscaClientes(const QString &numero)
{
    QStringList quien;
    const QString telefonos = RutaEnPrograma(QStringLiteral("TELEFONOS DE CLIENTES.MDB"));
    if (!QFileInfo::exists(telefonos))
        return quien;
    try {
        dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(telefonos, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = base->OpenRecordset(
            QStringLiteral("SELECT TELECODIGOEMPRESA, TELECODIGO, TELECONTACTO FROM TELEFON WHERE TELETELEFONO = ?"),
            dao::RecordsetType::Snapshot, dao::Params{numero.trimmed()});
        // One line per phone row, so a customer who has the number in two rows appears twice.
        for (; !rs->eof(); rs->MoveNext()) {
            const QString empresa = rs->value(0).toString().trimmed();
            const QString cliente = rs->value(1).toString().trimmed();
            const QString contacto = rs->value(2).toString().trimmed();
            QString nombre;
            const std::optional<QString> carpeta = CarpetaDeEmpresa(empresa);
            const QString clientes = carpeta ? QDir(*carpeta).filePath(QStringLiteral("Clientes.mdb")) : QString();
            if (!clientes.isEmpty() && QFileInfo::exists(clientes)) {
                // Caught here, a failure costs this row its name only; left to the outer handler,
                // it would also end the search through the remaining rows.
                try {
                    dao::DatabaseRef c = data::EspacioTrabajo().OpenDatabase(clientes, dao::OpenMode::ReadOnly);
                    dao::RecordsetRef n = c->OpenRecordset(
                        QStringLiteral("SELECT CliNombre FROM ClientesTabla WHERE CliCodigo = ?"),
                        dao::RecordsetType::Snapshot, dao::Params{cliente});
                    if (!n->eof())
                        nombre = n->value(0).toString().trimmed();
                    n->Close();
                    c->Close();
                } catch (const std::exception &) {
                    // a company file that cannot be read still names the code
                }
            }
            QString linea = QStringLiteral("Cliente ") + cliente;
            if (!nombre.isEmpty())
                linea += QStringLiteral(" ") + nombre;
            linea += QStringLiteral(" (empresa ") + empresa + QStringLiteral(")");
            if (!contacto.isEmpty())
                linea += QStringLiteral(", contacto: ") + contacto;
            quien << linea;
        }
        rs->Close();
        base->Close();
    } catch (const std::exception &) {
        // without the phones database the call is still announced
    }
    // After a failure halfway, the lines gathered so far are still returned.
    return quien;
}

} // namespace torvex::drummetrix
