// The Access reader: mdbtools runs here, in a process of its own, so that a
// damaged file that crashes it or makes it loop takes nothing else down.
// Started by BaseAccess with limits on its time and memory:
//   LectorAccess tablas <file>         the names of the file's tables
//   LectorAccess tabla <file> <name>   that table's columns, rows and indexes
// It answers on its output in the frames of TramasAccess.h and ends with 0
// only when the whole reply was written.

#include "exchange/fuentes/TramasAccess.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// glib first: mdbtools.h includes it inside a C block, where its C++ parts fail.
#include <glib.h>
#include <mdbtools.h>

namespace {

namespace t = torvex::exchange::tramas;

void cuatro(std::string &s, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        s += char((n >> (8 * i)) & 0xFF);
}

bool trama(char tipo, const std::string &datos)
{
    std::string cab(1, tipo);
    cuatro(cab, uint32_t(datos.size()));
    return std::fwrite(cab.data(), 1, cab.size(), stdout) == cab.size() &&
           std::fwrite(datos.data(), 1, datos.size(), stdout) == datos.size();
}

char clase(int tipo)
{
    switch (tipo) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return t::Numero;
    case MDB_BOOL:
        return t::Logico;
    case MDB_DATETIME:
        return t::Fecha;
    case MDB_OLE:
        return t::Binario;
    default:
        return t::Texto;
    }
}

bool tablas(MdbHandle *mdb)
{
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && !mdb_is_system_table(e) && !trama(t::Tabla, e->object_name))
            return false;
    }
    return true;
}

bool tabla(MdbHandle *mdb, const char *nombre)
{
    std::string n = nombre;
    MdbTableDef *def = mdb_read_table_by_name(mdb, n.data(), MDB_TABLE);
    if (!def || !mdb_read_columns(def))
        return false;
    mdb_read_indices(def);
    mdb_rewind_table(def);
    const guint columnas = def->num_cols;
    if (!def->columns || def->columns->len < columnas)
        return false;
    std::vector<std::vector<char>> buffers(columnas, std::vector<char>(MDB_BIND_SIZE + 1, '\0'));
    std::vector<int> largos(columnas, 0);
    std::vector<char> clases(columnas, t::Texto);
    for (guint c = 0; c < columnas; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, c));
        clases[c] = clase(col->col_type);
        if (!trama(t::Columna, std::string(1, clases[c]) + col->name))
            return false;
        if (clases[c] != t::Binario)
            mdb_bind_column(def, int(c) + 1, buffers[c].data(), &largos[c]);
    }
    std::string fila;
    while (mdb_fetch_row(def)) {
        fila.clear();
        for (guint c = 0; c < columnas; ++c) {
            if (clases[c] == t::Binario || largos[c] == 0) {
                cuatro(fila, t::SinValor);
                continue;
            }
            // A length beyond the buffer is a damaged row, not data.
            if (largos[c] < 0 || largos[c] > MDB_BIND_SIZE)
                return false;
            cuatro(fila, uint32_t(largos[c]));
            fila.append(buffers[c].data(), size_t(largos[c]));
        }
        if (!trama(t::Fila, fila))
            return false;
    }
    for (guint i = 0; def->indices && i < def->indices->len; ++i) {
        auto *idx = static_cast<MdbIndex *>(g_ptr_array_index(def->indices, i));
        const unsigned claves = idx->num_keys <= MDB_MAX_IDX_COLS ? idx->num_keys : 0;
        std::string datos;
        cuatro(datos, claves);
        for (unsigned j = 0; j < claves; ++j)
            cuatro(datos, uint32_t(int32_t(idx->key_col_num[j]) - 1));
        datos += idx->name;
        if (!trama(t::Indice, datos))
            return false;
    }
    mdb_free_tabledef(def);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const std::string modo = argv[1];
    MdbHandle *mdb = mdb_open(argv[2], MDB_NOFLAGS);
    if (!mdb)
        return 3;
    // Dates as the rest of the system writes them.
    mdb_set_date_fmt(mdb, "%d/%m/%Y %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return 4;
    bool bien = false;
    if (modo == "tablas")
        bien = tablas(mdb);
    else if (modo == "tabla" && argc >= 4)
        bien = tabla(mdb, argv[3]);
    if (!bien || !trama(t::Fin, std::string()) || std::fflush(stdout) != 0)
        return 5;
    mdb_close(mdb);
    return 0;
}
