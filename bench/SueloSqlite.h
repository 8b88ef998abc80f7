#pragma once

// What the benchmarks' raw floors share: a folder in memory, the files the
// table modules made, the rows the engine stored read back as SQLite holds
// them, and prepared statements that write them again.
#include "EjecucionDelBanco.h"
#include "Razones.h"

#include "platform/dao/Collation.h"

#include <QApplication>
#include <QTemporaryDir>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace torvex::bench {

// A template for a benchmark's folder: in memory where a folder can be made
// there (the disk stays out of what is measured), else in the temporary
// folder. Memory is $TORVEX_BENCH_SHM (the benchmark command gives each
// benchmark a folder of its own), else /dev/shm.
inline QString carpetaTemporal()
{
    static const QString plantilla = [] {
        const QString dada = qEnvironmentVariable("TORVEX_BENCH_SHM");
        const QString enMemoria =
            (dada.isEmpty() ? QStringLiteral("/dev/shm") : dada) + QStringLiteral("/torvex-bench-XXXXXX");
        const QTemporaryDir prueba(enMemoria);
        return prueba.isValid() ? enMemoria : CarpetaDelBanco();
    }();
    return plantilla;
}

// A file of the folder by the start of its name, as the modules name them.
inline QString fichero(const QString &carpeta, const char *comienzo)
{
    for (const QString &f : QDir(carpeta).entryList(QDir::Files))
        if (f.startsWith(QLatin1String(comienzo), Qt::CaseInsensitive) && !f.startsWith(u'.'))
            return carpeta + u'/' + f;
    std::fprintf(stderr, "no file %s in %s\n", comienzo, qPrintable(carpeta));
    std::abort();
}

struct Fila {
    std::vector<QByteArray> columnas;
    std::vector<sqlite3_value *> valores;
    int numero = -1; // the column of the document number
};

inline void falla(sqlite3 *db, const char *que)
{
    std::fprintf(stderr, "%s: %s\n", que, sqlite3_errmsg(db));
    std::abort();
}

inline sqlite3_stmt *prepara(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        falla(db, sql.constData());
    return st;
}

inline void ejecuta(sqlite3 *db, sqlite3_stmt *st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        falla(db, sqlite3_sql(st));
    sqlite3_reset(st);
}

// The rows the engine stored for document 1 (all of them when the table
// has no document number), read as SQLite holds them; with `donde`, the
// rows it picks instead.
inline std::vector<Fila> filasDe(const QString &ruta, const char *tabla, const char *numero,
                                 const QByteArray &donde = {})
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dao::Collation::registerOn(db);
    QByteArray sql = QByteArray("SELECT * FROM \"") + tabla + "\"";
    if (!donde.isEmpty())
        sql += " WHERE " + donde;
    else if (numero)
        sql += QByteArray(" WHERE \"") + numero + "\" = 1";
    sqlite3_stmt *st = prepara(db, sql);
    std::vector<Fila> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Fila f;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const QByteArray columna = sqlite3_column_name(st, i);
            if (columna.startsWith("__tvx"))
                continue;
            if (numero && columna.compare(numero, Qt::CaseInsensitive) == 0)
                f.numero = int(f.columnas.size());
            f.columnas.push_back(columna);
            f.valores.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
        }
        filas.push_back(f);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return filas;
}

inline QByteArray insercion(const char *esquema, const char *tabla, const Fila &f)
{
    QByteArray a, b;
    for (size_t i = 0; i < f.columnas.size(); ++i) {
        a += (i ? ", \"" : "\"") + f.columnas[i] + "\"";
        b += i ? ", ?" : "?";
    }
    return QByteArray("INSERT INTO ") + esquema + ".\"" + tabla + "\" (" + a + ") VALUES (" + b + ")";
}

inline void liga(sqlite3_stmt *st, const Fila &f, double numero)
{
    for (size_t i = 0; i < f.valores.size(); ++i) {
        if (int(i) == f.numero)
            sqlite3_bind_double(st, int(i) + 1, numero);
        else
            sqlite3_bind_value(st, int(i) + 1, f.valores[i]);
    }
}

// A row the engine stored, to be written again for another document: a
// field that held one of the numbers given (document, entry, receipt) takes
// the same number of the new document in the same form: as a number, as the
// whole text, or as a run of six or more digits within a text, zero-padded
// to its width. Every other field is written as the engine stored it.
class Plantilla
{
public:
    Plantilla() = default;
    Plantilla(const Fila &f, const std::vector<double> &numeros) : columnas_(f.columnas)
    {
        for (sqlite3_value *v : f.valores) {
            Campo c{v, -1, {}};
            const int tipo = sqlite3_value_type(v);
            if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
                c.numero = cual(numeros, sqlite3_value_double(v));
            else if (tipo == SQLITE_TEXT)
                c.trozos = trozos(QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(v))), numeros);
            campos_.push_back(c);
        }
    }

    QByteArray insercion(const char *esquema, const char *tabla) const
    {
        return bench::insercion(esquema, tabla, Fila{columnas_, {}, -1});
    }

    // The fields into the statement's parameters 1..n, with these numbers.
    void liga(sqlite3_stmt *st, const std::vector<double> &numeros) const
    {
        for (size_t i = 0; i < campos_.size(); ++i) {
            const Campo &c = campos_[i];
            const int p = int(i) + 1;
            if (c.numero >= 0) {
                sqlite3_bind_double(st, p, numeros[size_t(c.numero)]);
            } else if (!c.trozos.empty()) {
                QByteArray t;
                for (const Trozo &z : c.trozos)
                    t += z.numero < 0 ? z.texto : QByteArray::number(qint64(numeros[size_t(z.numero)]))
                                                      .rightJustified(z.ancho, '0');
                sqlite3_bind_text(st, p, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_value(st, p, c.valor);
            }
        }
    }

    // The stored value of a field, by its name.
    sqlite3_value *valor(const char *columna) const
    {
        for (size_t i = 0; i < columnas_.size(); ++i)
            if (columnas_[i].compare(columna, Qt::CaseInsensitive) == 0)
                return campos_[i].valor;
        std::fprintf(stderr, "no field %s\n", columna);
        std::abort();
    }

private:
    struct Trozo {
        QByteArray texto;
        int numero = -1; // or the text as is
        int ancho = 0;
    };
    struct Campo {
        sqlite3_value *valor;
        int numero; // the field holds numeros[numero]
        std::vector<Trozo> trozos; // a text that holds one of them
    };

    static int cual(const std::vector<double> &numeros, double v)
    {
        for (size_t k = 0; k < numeros.size(); ++k)
            if (numeros[k] == v)
                return int(k);
        return -1;
    }

    static std::vector<Trozo> trozos(const QByteArray &texto, const std::vector<double> &numeros)
    {
        std::vector<Trozo> r;
        bool alguno = false;
        qsizetype desde = 0;
        for (qsizetype i = 0; i <= texto.size(); ++i) {
            if (i < texto.size() && !std::isdigit(static_cast<unsigned char>(texto[i])))
                continue;
            qsizetype fin = i;
            while (fin < texto.size() && std::isdigit(static_cast<unsigned char>(texto[fin])))
                ++fin;
            const QByteArray cifras = texto.mid(i, fin - i);
            const int k = cifras.size() >= 6 || cifras.size() == texto.size() ? cual(numeros, cifras.toDouble()) : -1;
            if (k >= 0) {
                r.push_back({texto.mid(desde, i - desde), -1, 0});
                r.push_back({{}, k, int(cifras.size())});
                desde = fin;
                alguno = true;
            }
            i = fin;
        }
        if (!alguno)
            return {};
        r.push_back({texto.mid(desde), -1, 0});
        return r;
    }

    std::vector<QByteArray> columnas_;
    std::vector<Campo> campos_;
};

// What every table of a folder's database files holds: "file/table" and its
// rows, each row its fields as "name=type:value" (internal columns too), the
// rows sorted so that two folders compare as sets of rows.
using Contenido = std::map<QString, std::vector<std::vector<QByteArray>>>;

inline QByteArray textoValor(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return "null";
    case SQLITE_INTEGER: return "i:" + QByteArray::number(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return "r:" + QByteArray::number(sqlite3_column_double(st, i), 'g', 17);
    case SQLITE_TEXT: return "t:" + QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
    default:
        return "b:" + QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i))
                          .toHex();
    }
}

inline Contenido contenidoDe(const QString &carpeta)
{
    Contenido r;
    for (const QString &f : QDir(carpeta).entryList(QDir::Files, QDir::Name)) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(carpeta + u'/' + f).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            continue;
        }
        dao::Collation::registerOn(db);
        sqlite3_stmt *tablas = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &tablas,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(tablas) == SQLITE_ROW) {
                const QByteArray tabla = reinterpret_cast<const char *>(sqlite3_column_text(tablas, 0));
                std::vector<std::vector<QByteArray>> &filas = r[f + u'/' + QString::fromUtf8(tabla)];
                sqlite3_stmt *st = prepara(db, "SELECT * FROM \"" + tabla + "\"");
                while (sqlite3_step(st) == SQLITE_ROW) {
                    std::vector<QByteArray> fila;
                    for (int i = 0; i < sqlite3_column_count(st); ++i)
                        fila.push_back(QByteArray(sqlite3_column_name(st, i)) + '=' + textoValor(st, i));
                    filas.push_back(fila);
                }
                sqlite3_finalize(st);
                std::sort(filas.begin(), filas.end());
            }
        }
        sqlite3_finalize(tablas);
        sqlite3_close(db);
    }
    return r;
}

// Prints where the two differ, table by table and field by field: the rows
// only one of them holds, each beside the other's nearest row (the first one
// of the same table that is not in both). True when they hold the same.
inline bool mismoContenido(const Contenido &a, const Contenido &b, const char *nombreA, const char *nombreB)
{
    bool iguales = true;
    std::map<QString, int> tablas;
    for (const auto &[t, _] : a)
        tablas[t] |= 1;
    for (const auto &[t, _] : b)
        tablas[t] |= 2;
    for (const auto &[t, donde] : tablas) {
        if (donde != 3) {
            std::fprintf(stderr, "%s: only %s has this table\n", qPrintable(t), donde == 1 ? nombreA : nombreB);
            iguales = false;
            continue;
        }
        const auto &x = a.at(t), &y = b.at(t);
        std::vector<std::vector<QByteArray>> soloA, soloB;
        std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(soloA));
        std::set_difference(y.begin(), y.end(), x.begin(), x.end(), std::back_inserter(soloB));
        if (soloA.empty() && soloB.empty())
            continue;
        iguales = false;
        std::fprintf(stderr, "%s: %zu rows only in %s, %zu only in %s\n", qPrintable(t), soloA.size(), nombreA,
                     soloB.size(), nombreB);
        for (size_t i = 0; i < std::max(soloA.size(), soloB.size()); ++i) {
            const std::vector<QByteArray> vacia, &fa = i < soloA.size() ? soloA[i] : vacia,
                                                 &fb = i < soloB.size() ? soloB[i] : vacia;
            std::fprintf(stderr, "  row %zu:\n", i + 1);
            for (size_t c = 0; c < std::max(fa.size(), fb.size()); ++c) {
                const QByteArray va = c < fa.size() ? fa[c] : "-", vb = c < fb.size() ? fb[c] : "-";
                if (va != vb)
                    std::fprintf(stderr, "    %s: %s | %s: %s\n", nombreA, va.constData(), nombreB, vb.constData());
            }
        }
    }
    return iguales;
}

using Adjunto = std::pair<const char *, const char *>; // start of the file's name, alias

// The floor's connection: the file of that name in the folder, with the
// others attached under their aliases, so that one transaction spans them.
inline sqlite3 *abreSuelo(const QString &carpeta, const char *principal, const std::vector<Adjunto> &adjuntos)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(fichero(carpeta, principal)).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    dao::Collation::registerOn(db);
    for (const auto &[f, alias] : adjuntos)
        if (sqlite3_exec(db, "ATTACH '" + QFile::encodeName(fichero(carpeta, f)) + "' AS " + alias, nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            falla(db, "attach");
    return db;
}

// A benchmark's fixture, made on first use and dropped in `Principal`'s
// `alFinal`: it holds widgets and open files, which must go before the
// application does.
template <typename T>
class Perezoso
{
public:
    T &operator()()
    {
        if (!p_)
            p_ = std::make_unique<T>();
        return *p_;
    }
    void reset() { p_.reset(); }

private:
    std::unique_ptr<T> p_;
};

// A benchmark program's main: a program folder of its own, offscreen, the
// ratios printed by `razones` once every benchmark has run, and `alFinal`
// before the application goes.
template <typename Razones, typename AlFinal>
int Principal(int argc, char **argv, Razones razones, AlFinal alFinal)
{
    const EjecucionDelBanco ejecucion;
    QTemporaryDir programa(CarpetaDelBanco()); // on disk, as a user's
    qputenv("TORVEX_DIR", programa.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    razones(reporter);
    alFinal();
    return 0;
}

} // namespace torvex::bench
