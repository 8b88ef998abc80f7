#pragma once

#include "platform/dao/Database.h"
#include "session/busqueda/ConsultaBusqueda.h"

#include <QStringList>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace torvex::session {

// A lookup list read a page at a time, so that a large table is never read
// whole: a counted list knows its size at once (COUNT(*) and the first
// page); a growing list (a search) reads further pages as it is scrolled.
//
// A list ordered by one key numbers its rows from a row whose key is known:
// a typing jump far from the rows read places its row where a sample of the
// keys says it stands, without counting the rows before it, and reads the
// rows around it from it. Reaching the list's top or bottom from there
// tells where that row really stands: every row number then moves by as
// much (Renumerada), and the grid follows.
class ListaBusqueda
{
public:
    enum class Modo { Contada, Creciente };
    static constexpr int TamanoPagina = 100;
    // Rows counted at most to place a row near the rows read: about what
    // reading its page from a sample's estimate costs.
    static constexpr int Cerca = 2 * TamanoPagina;
    // Keys sampled to place a row far from them.
    static constexpr int Muestras = 64;
    // Of its file, what the database keeps in memory while lists read it,
    // in KiB: the order's index over some 100,000 rows and the rows read
    // from it, which counting far into the list would else push out.
    static constexpr int MemoriaFichero = 8 * 1024;

    // Runs the query on the database: false (and an empty list) when it
    // cannot run, for instance while the database is not open.
    bool Abre(const dao::DatabaseRef &base, const ConsultaBusqueda &consulta, Modo modo);
    void Vacia();

    bool Abierta() const { return abierta_; }
    qint64 Filas() const { return filas_; }
    // A growing list whose last page has not been reached.
    bool HayMas() const { return abierta_ && !fin_; }
    void CargaMas();

    int Columnas() const { return int(titulos_.size()); }
    QString Titulo(int col) const { return titulos_.value(col); }
    // The defined size of the field in the column; 0 for a computed one.
    int Tamano(int col) const { return tamanos_.value(col); }
    // The cell as shown; "" outside the list or when its page cannot be read.
    QString Texto(qint64 fila, int col);

    // The first row from `desde` on whose letter column begins with the text
    // (letter case and accents do not count); -1 when there is none.
    qint64 PrimeraQueEmpieza(const QString &texto, qint64 desde);

    // Pages read, and of them those read by counting the rows before them.
    qint64 PaginasLeidas() const { return leidas_; }
    qint64 PaginasContadas() const { return contadas_; }

    // A row's identity while the list is open (its row id when the list is
    // read by key, else its place; -1 outside the list) and its order key.
    qint64 Id(qint64 fila);
    QVariant Clave(qint64 fila);
    // Whether a row (key and identity as above) comes before another.
    bool Antes(const QVariant &clave, qint64 id, const QVariant &otraClave, qint64 otroId) const;

    // What became of the row numbers since last taken: every row moved by
    // `desplazamiento`, or they were numbered anew from a jump's row.
    struct Renumeracion {
        qint64 desplazamiento = 0;
        bool nueva = false;
    };
    bool Renumerada() const { return renumerada_; }
    Renumeracion TomaRenumeracion();

private:
    struct Pagina {
        std::vector<QStringList> filas;
        // Each row's order key and row id, when the list reads by key.
        std::vector<QVariant> claves;
        std::vector<qint64> ids;
    };
    // A row whose place in the list is known.
    struct Ancla {
        qint64 fila;
        QVariant clave;
        qint64 id;
    };
    enum class Lectura { Hecha, Imposible, Renumerada };
    const Pagina *pagina(qint64 n);
    bool leePagina(qint64 n);
    Lectura leePorClave(qint64 n, Pagina &p);
    void anade(dao::Recordset &rs, Pagina &p);
    qint64 posicion(const QVariant &clave, qint64 id);
    qint64 cuentaHasta(const QVariant &clave, qint64 id);
    qint64 cuenta(const QString &sql, std::initializer_list<QVariant> mas);
    std::optional<qint64> cuentaEntre(const Ancla &a, const Ancla &b);
    qint64 estima(const QVariant &clave, qint64 id);
    qint64 nulas();
    void olvidaPaginas();
    void renumera(qint64 desplazamiento);

    dao::DatabaseRef base_;
    ConsultaBusqueda consulta_;
    Modo modo_ = Modo::Contada;
    bool abierta_ = false;
    bool fin_ = true;
    qint64 filas_ = 0;
    qint64 leidas_ = 0;
    qint64 contadas_ = 0;
    QStringList titulos_;
    QList<int> tamanos_;
    bool porClave_ = false;
    std::optional<Ancla> salto_; // the row the last jump found
    std::map<qint64, Pagina> paginas_;
    std::deque<qint64> recientes_;
    bool estimada_ = false;      // the rows are numbered from an estimate
    bool renumerada_ = false;
    Renumeracion cambio_;
    std::optional<qint64> nulas_; // rows without a key
    std::optional<std::vector<std::pair<QVariant, qint64>>> muestra_;
};

// A value of a list's cell as the grid shows it: dates as dd/mm/yyyy,
// numbers with the system's decimal separator, nothing for no value.
QString TextoDeCelda(const QVariant &valor);

// The text lower-cased and without accents ("ñ" kept): of all the texts
// that compare equal to it letter by letter, the first in the order.
QString SinAcentos(const QString &texto);

} // namespace torvex::session
