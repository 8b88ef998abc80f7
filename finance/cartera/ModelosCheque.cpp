/*
 * Keeps the cheque layouts in a file of fixed 57-byte records, found by number and not by any key.
 * Reading and writing go through leeRegistro and escribeRegistro, which cut the record by
 * AnchosModeloCheque and lock the file for one record at a time. Changing a width changes where
 * every later field is found in files already written.
 */
#include "finance/cartera/ModelosCheque.h"

#include "finance/cartera/ReglasCartera.h"
#include "finance/cartera/TextoAnsi.h"
#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <sys/file.h>

namespace torvex::finance {

namespace {

// The whole file locked around one record, as every workstation does.
class Bloqueo
{
public:
    // Waits until no other process holds the lock. ok() stays false when the file has no usable
    // handle or the lock is refused, and then the destructor has nothing to release.
    explicit Bloqueo(QFile &f) : fd_(f.handle()) { ok_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0; }
    ~Bloqueo()
    {
        if (ok_)
            ::flock(fd_, LOCK_UN);
    }
    Bloqueo(const Bloqueo &) = delete;
    Bloqueo &operator=(const Bloqueo &) = delete;
    bool ok() const { return ok_; }

private:
    int fd_;
    bool ok_ = false;
};

// Record n starts at byte (n - 1) * 57, so record 3 starts at 114; its first field takes 30 bytes
// and the second the 3 after them.
ModeloCheque leeRegistro(QFile &f, int numero)
{
    ModeloCheque m;
    QByteArray bytes;
    {
        // The inner block releases the lock before the fields are decoded.
        Bloqueo b(f);
        if (f.seek(qint64(numero - 1) * LargoRegistroCheque))
            bytes = f.read(LargoRegistroCheque);
    }
    int desde = 0;
    for (int i = 0; i < 10; ++i) {
        // mid() past the end of a short read gives an empty array, hence an empty field.
        m[size_t(i)] = DeCp1252(bytes.mid(desde, AnchosModeloCheque[i]));
        desde += AnchosModeloCheque[i];
    }
    return m;
}

bool escribeRegistro(QFile &f, int numero, const ModeloCheque &m)
{
    QByteArray bytes;
    for (int i = 0; i < 10; ++i) {
        const int ancho = AnchosModeloCheque[i];
        // Each field fills its exact width, so "  47" in a field of 3 becomes "47 " and the next
        // field starts where it should.
        bytes += ACp1252(SinBlancosIniciales(m[size_t(i)]).left(ancho).leftJustified(ancho, u' '));
    }
    Bloqueo b(f);
    // flush() comes while the lock is still held; otherwise buffered bytes could reach the file
    // after another workstation has taken it.
    return b.ok() && f.seek(qint64(numero - 1) * LargoRegistroCheque) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace

const ModeloCheque &ModeloGeneral()
{
    static const ModeloCheque m{QStringLiteral("General"), QStringLiteral("4"), QStringLiteral("47"),
                                QStringLiteral("16"),      QStringLiteral("8"), QStringLiteral("4"),
                                QStringLiteral("14"),      QStringLiteral("0"), QStringLiteral("0"),
                                QStringLiteral("9")};
    return m;
}

QString RutaModelosCheque()
{
    // The name as it stands in the folder, whatever its letter case.
    const QDir carpeta(CarpetaPrograma());
    for (const QString &n : carpeta.entryList(QDir::Files))
        if (n.compare(QStringLiteral("CONFCH.MDB"), Qt::CaseInsensitive) == 0)
            return carpeta.filePath(n);
    // With no such file in the folder, this is the name under which opening it for writing creates
    // it.
    return carpeta.filePath(QStringLiteral("CONFCH.MDB"));
}

ModelosCheque LeeModelosCheque()
{
    ModelosCheque m;
    QFile f(RutaModelosCheque());
    // When the file cannot be opened the layouts stay empty and the active one is 1.
    if (!f.open(QIODevice::ReadWrite))
        return m;
    m.pagare = leeRegistro(f, 2);
    m.adicional = leeRegistro(f, 3);
    const double activo = ValorDeTexto(leeRegistro(f, 4)[0].trimmed());
    // Anything but 2 or 3, an empty record included, counts as 1.
    m.activo = activo == 2 ? 2 : activo == 3 ? 3 : 1;
    return m;
}

bool GrabaModelosCheque(const ModelosCheque &m)
{
    QFile f(RutaModelosCheque());
    if (!f.open(QIODevice::ReadWrite))
        return false;
    ModeloCheque activo;
    // Record 4 carries the number in its first field and blanks in the other nine.
    activo[0] = QString::number(m.activo);
    return escribeRegistro(f, 1, ModeloGeneral()) && escribeRegistro(f, 2, m.pagare)
           && escribeRegistro(f, 3, m.adicional) && escribeRegistro(f, 4, activo);
}

} // namespace torvex::finance
