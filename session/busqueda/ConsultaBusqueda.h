#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace torvex::session {

// One column of a list: the field (or expression) as the system writes it
// and the title it is shown under.
struct ColumnaBusqueda {
    QString campo;
    QString titulo;
};

// A lookup list: what it shows, from which table, which rows and in which
// order. Conditions and order are written as the system writes them; values
// reach the query only through the "?" of the conditions, in order.
struct ConsultaBusqueda {
    QList<ColumnaBusqueda> columnas;
    QString tabla;
    QStringList condiciones; // all must hold
    QVariantList valores;
    QString orden;           // "CLINOMBRE", "int(REMESANUMERO) DESC", ...
    int columnaLetra = 1;    // the column whose initials the typing jump follows

    // Reads "SELECT <columns> FROM <table> [WHERE <condition>] [ORDER BY <order>]"
    // as the kinds' fixed queries are written.
    static ConsultaBusqueda DesdeTexto(const QString &texto, int columnaLetra);

    // Adds a condition with its values.
    ConsultaBusqueda &Donde(const QString &condicion, const QVariantList &v = {});

    // The queries in SQLite's dialect. Rows with equal order keys keep the
    // table's own order, so that pages never overlap.
    QString Sql() const;
    QString SqlPagina(qint64 desde, int filas) const;
    QString SqlCuenta() const;
    // Whether the letter column is one of the list's columns.
    bool LetraEnConsulta() const { return columnaLetra >= 0 && columnaLetra < columnas.size(); }
    // The position (1 first) of the first row after `desde` rows whose
    // letter column matches the second value (a LIKE pattern).
    QString SqlPrimeraQueEmpieza() const;
    // Whether the list is ordered by its letter column, ascending: then the rows
    // that begin with a text follow one another, and the first of them is
    // found by counting the rows before it (the second value) on the index.
    bool OrdenadaPorColumnaLetra() const;
    QString SqlCuentaAntes() const;

    // Keyed reading, for a list ordered by one expression ascending: a page
    // is read from the edge of a row whose order key and row id are known
    // (the last two values), never by counting the rows before it, and
    // each row brings its key and row id after its columns.
    bool OrdenadaPorClave() const;
    enum class Tramo {
        Inicio, // from the first row on, `saltar` rows skipped
        Tras,   // the rows after the row given
        Desde,  // that row and the rows after it
        Antes,  // the rows before it, the nearest first
    };
    QString SqlPaginaClave(Tramo tramo, int filas, qint64 saltar = 0) const;
    // The key and row id of the first row whose key is not less than the
    // value given.
    QString SqlPrimeraConClave() const;
    // Rows whose key is NULL (they come first); whose key is less than the
    // value; from the first value up to the second; equal to the value with
    // a lesser row id than the second.
    QString SqlCuentaNulas() const;
    QString SqlCuentaAntesDe() const;
    QString SqlCuentaEntre() const;
    QString SqlCuentaIgualAntes() const;
    // Rows between the two rows given (key and row id of each), no more
    // than `tope` of them counted; rows after the row given.
    QString SqlCuentaEntreFilas(int tope) const;
    QString SqlCuentaTras() const;
    // The table's least and greatest row ids, and the key and row id of the
    // first row with a key in each step of a range of row ids (its first
    // id, step and last id as the first three values): a sample of the keys
    // taken without reading them all.
    QString SqlRangoIds() const;
    QString SqlMuestra() const;

private:
    QString clave() const;
    ConsultaBusqueda con(const QString &condicion) const;
    QString seleccion() const;
    QString desde() const;
    QString ordenUnico() const;
};

} // namespace torvex::session
