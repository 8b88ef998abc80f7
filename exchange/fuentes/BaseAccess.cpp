#include "exchange/fuentes/TablaEnMemoria.h"

#include <mdbtools.h>

#include <QFileInfo>

#include <vector>

namespace torvex::exchange {

namespace {

bool esNumero(int tipo)
{
    switch (tipo) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return true;
    default:
        return false;
    }
}

class BaseAccess : public BaseOrigen {
public:
    explicit BaseAccess(MdbHandle *mdb) : mdb_(mdb)
    {
        // Dates as the rest of the system writes them.
        mdb_set_date_fmt(mdb_, "%d/%m/%Y %H:%M:%S");
    }
    ~BaseAccess() override { mdb_close(mdb_); }

    QStringList Tablas() const override
    {
        QStringList t;
        if (!mdb_read_catalog(mdb_, MDB_TABLE))
            return t;
        for (guint i = 0; i < mdb_->num_catalog; ++i) {
            auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb_->catalog, i));
            if (e->object_type == MDB_TABLE && !mdb_is_system_table(e))
                t << QString::fromUtf8(e->object_name);
        }
        return t;
    }

    std::unique_ptr<TablaOrigen> Tabla(const QString &nombre) override
    {
        QString real;
        for (const QString &t : Tablas())
            if (t.compare(nombre, Qt::CaseInsensitive) == 0)
                real = t;
        if (real.isEmpty())
            return nullptr;
        QByteArray n = real.toUtf8();
        MdbTableDef *tabla = mdb_read_table_by_name(mdb_, n.data(), MDB_TABLE);
        if (!tabla)
            return nullptr;
        mdb_read_columns(tabla);
        mdb_read_indices(tabla);
        mdb_rewind_table(tabla);
        const int columnas = int(tabla->num_cols);
        QStringList campos;
        std::vector<QByteArray> buffers(size_t(columnas), QByteArray(MDB_BIND_SIZE, '\0'));
        std::vector<int> largos(size_t(columnas), 0);
        std::vector<int> tipos(size_t(columnas), 0);
        for (int c = 0; c < columnas; ++c) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(tabla->columns, guint(c)));
            campos << QString::fromUtf8(col->name);
            tipos[size_t(c)] = col->col_type;
            if (col->col_type != MDB_OLE)
                mdb_bind_column(tabla, c + 1, buffers[size_t(c)].data(), &largos[size_t(c)]);
        }
        std::vector<TablaEnMemoria::Fila> filas;
        while (mdb_fetch_row(tabla)) {
            TablaEnMemoria::Fila f(static_cast<size_t>(columnas));
            for (int c = 0; c < columnas; ++c) {
                const size_t k = size_t(c);
                if (tipos[k] == MDB_OLE || largos[k] == 0)
                    continue; // Null
                const QString texto = QString::fromUtf8(buffers[k].constData(), largos[k]);
                if (esNumero(tipos[k]))
                    f[k] = texto.toDouble();
                else if (tipos[k] == MDB_BOOL)
                    f[k] = texto.toInt() != 0 ? -1.0 : 0.0;
                else if (tipos[k] == MDB_DATETIME && texto.endsWith(QLatin1String(" 00:00:00")))
                    f[k] = texto.left(texto.size() - 9);
                else
                    f[k] = texto;
            }
            filas.push_back(std::move(f));
        }
        QHash<QString, QList<int>> indices;
        for (guint i = 0; tabla->indices && i < tabla->indices->len; ++i) {
            auto *idx = static_cast<MdbIndex *>(g_ptr_array_index(tabla->indices, i));
            QList<int> clave;
            for (unsigned j = 0; j < idx->num_keys; ++j)
                clave << idx->key_col_num[j] - 1;
            indices.insert(QString::fromUtf8(idx->name), clave);
        }
        mdb_free_tabledef(tabla);
        return std::make_unique<TablaEnMemoria>(campos, std::move(filas), indices);
    }

private:
    MdbHandle *mdb_;
};

} // namespace

std::unique_ptr<BaseOrigen> AbreAccess(const QString &ruta)
{
    if (QFileInfo(ruta).size() < 1)
        return nullptr;
    const QByteArray r = QFileInfo(ruta).absoluteFilePath().toLocal8Bit();
    MdbHandle *mdb = mdb_open(r.constData(), MDB_NOFLAGS);
    if (!mdb)
        return nullptr;
    return std::make_unique<BaseAccess>(mdb);
}

} // namespace torvex::exchange
