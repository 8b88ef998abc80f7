/*
 * Presents a folder of .dbf files as a database whose tables are the files. Opening it only checks
 * that the folder exists; Tabla does the reading through shapelib, checks the header against the
 * size of the file, copies the records into a TablaEnMemoria and closes the handle before
 * returning. The result therefore does not depend on the file staying open. No indexes are passed
 * on.
 */
#include "exchange/fuentes/TablaEnMemoria.h"
#include "platform/core/CodigoPagina.h"

#include <shapefil.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace torvex::exchange {

namespace {

// The programs that write these tables are Windows programs: their texts
// are in the Windows page.
QString deCodigoPagina(const char *bytes) { return DeCp1252(QByteArray(bytes)); }

// How many records the table really holds: the header's count is only a
// claim, and a damaged or crafted one would make rows out of nothing. -1
// when the layout itself does not hold together (a field beyond its record).
int registrosQueCaben(DBFHandle h, qint64 tamano)
{
    // The division at the end needs a record length above zero, and the fixed part of a dBASE
    // header alone takes 32 bytes.
    if (h->nRecordLength <= 0 || h->nHeaderLength < 32 || h->nFields < 0)
        return -1;
    for (int c = 0; c < h->nFields; ++c)
        if (h->panFieldOffset[c] < 0 || h->panFieldSize[c] < 0
            || h->panFieldOffset[c] + h->panFieldSize[c] > h->nRecordLength)
            return -1;
    if (tamano <= h->nHeaderLength)
        return 0;
    // Takes the smaller of the claimed count and what fits, rounded down. A file of 200 bytes with
    // a header of 97 and records of 20 has room for 5: a claim of 1000 gives 5, a claim of 3 gives
    // 3.
    return int(std::min<qint64>(std::max(DBFGetRecordCount(h), 0), (tamano - h->nHeaderLength) / h->nRecordLength));
}

class CarpetaDbf : public BaseOrigen {
public:
    explicit CarpetaDbf(QString carpeta) : carpeta_(std::move(carpeta)) {}

    // Reads the folder again at each call, so files added or removed since the opening are
    // noticed.
    QStringList Tablas() const override
    {
        QStringList t;
        for (const QString &f : QDir(carpeta_).entryList(QDir::Files))
            if (f.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
                t << f.left(f.size() - 4);
        return t;
    }

    std::unique_ptr<TablaOrigen> Tabla(const QString &nombre) override
    {
        QString fichero;
        for (const QString &t : Tablas())
            if (t.compare(nombre, Qt::CaseInsensitive) == 0)
                fichero = QDir(carpeta_).filePath(t + QStringLiteral(".dbf"));
        if (fichero.isEmpty()) {
            for (const QString &f : QDir(carpeta_).entryList(QDir::Files))
                if (f.compare(nombre + QStringLiteral(".dbf"), Qt::CaseInsensitive) == 0)
                    fichero = QDir(carpeta_).filePath(f);
        }
        if (fichero.isEmpty())
            return nullptr;
        const QByteArray ruta = QFile::encodeName(fichero);
        DBFHandle h = DBFOpen(ruta.constData(), "rb");
        if (!h)
            return nullptr;
        const int registros = registrosQueCaben(h, QFileInfo(fichero).size());
        // From here on the handle is open, and each way out has to close it.
        if (registros < 0) {
            DBFClose(h);
            return nullptr;
        }
        const int columnas = DBFGetFieldCount(h);
        QStringList campos;
        std::vector<DBFFieldType> tipos;
        for (int c = 0; c < columnas; ++c) {
            char nombreCampo[XBASE_FLDNAME_LEN_READ + 1] = {};
            int ancho = 0, decimales = 0;
            tipos.push_back(DBFGetFieldInfo(h, c, nombreCampo, &ancho, &decimales));
            campos << QString::fromLatin1(nombreCampo);
        }
        std::vector<TablaEnMemoria::Fila> filas;
        for (int r = 0; r < registros; ++r) {
            // Deleted records stay in the file with a mark, so row numbers in the result may
            // differ from record numbers.
            if (DBFIsRecordDeleted(h, r))
                continue;
            TablaEnMemoria::Fila f(static_cast<size_t>(columnas));
            for (int c = 0; c < columnas; ++c) {
                if (DBFIsAttributeNULL(h, r, c))
                    continue;
                // shapelib returns a pointer to a buffer of its own that a later read overwrites,
                // so the text is converted and copied at once.
                const QString texto = deCodigoPagina(DBFReadStringAttribute(h, r, c));
                // Integers become doubles as well, so numeric fields have a single type; text that
                // is not a number gives 0.
                if (tipos[size_t(c)] == FTDouble || tipos[size_t(c)] == FTInteger)
                    f[size_t(c)] = texto.trimmed().toDouble();
                else
                    f[size_t(c)] = texto;
            }
            filas.push_back(std::move(f));
        }
        DBFClose(h);
        return std::make_unique<TablaEnMemoria>(campos, std::move(filas));
    }

private:
    QString carpeta_;
};

} // namespace

std::unique_ptr<BaseOrigen> AbreCarpetaDbf(const QString &carpeta)
{
    // The resolved path may still name nothing, hence the check that follows.
    const QString real = ResuelveSinMayusculas(carpeta);
    if (!QDir(real).exists())
        return nullptr;
    return std::make_unique<CarpetaDbf>(real);
}

} // namespace torvex::exchange
