#include "exchange/fuentes/TablaEnMemoria.h"
#include "platform/core/CodigoPagina.h"

#include <shapefil.h>

#include <QDir>

namespace torvex::exchange {

namespace {

// The programs that write these tables are Windows programs: their texts
// are in the Windows page.
QString deCodigoPagina(const char *bytes) { return DeCp1252(QByteArray(bytes)); }

class CarpetaDbf : public BaseOrigen {
public:
    explicit CarpetaDbf(QString carpeta) : carpeta_(std::move(carpeta)) {}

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
        const int registros = DBFGetRecordCount(h);
        for (int r = 0; r < registros; ++r) {
            if (DBFIsRecordDeleted(h, r))
                continue;
            TablaEnMemoria::Fila f(static_cast<size_t>(columnas));
            for (int c = 0; c < columnas; ++c) {
                if (DBFIsAttributeNULL(h, r, c))
                    continue;
                const QString texto = deCodigoPagina(DBFReadStringAttribute(h, r, c));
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
    const QString real = ResuelveSinMayusculas(carpeta);
    if (!QDir(real).exists())
        return nullptr;
    return std::make_unique<CarpetaDbf>(real);
}

} // namespace torvex::exchange
