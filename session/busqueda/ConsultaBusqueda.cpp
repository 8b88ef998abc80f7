/*
 * Takes a lookup query's text apart and builds from the parts the statements that read, count and
 * position its rows, each passed through TraduceConsulta. The private pieces give the column list,
 * the table with its conditions, and the order, so that pages and counts agree on the same rows.
 * Variants are made on copies with one more condition, which leaves the list itself unchanged. The
 * added conditions come last, so their values are bound after those in valores.
 */
#include "session/busqueda/ConsultaBusqueda.h"

#include "session/busqueda/TraduccionSql.h"

#include <QRegularExpression>

namespace torvex::session {

namespace {

// Splits at the commas outside parentheses and quotes.
QStringList partes(const QString &lista)
{
    QStringList out;
    int nivel = 0;
    QChar comilla;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista[i];
        // Within quotes only the same mark counts, so commas and parentheses in a quoted title are
        // passed over.
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
        } else if (c == u'\'' || c == u'"') {
            comilla = c;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (c == u',' && nivel == 0) {
            // For "int(A, B), C" the first comma is at level 1 and is skipped; the parts are
            // "int(A, B)" and "C".
            out << lista.mid(inicio, i - inicio).trimmed();
            inicio = i + 1;
        }
    }
    out << lista.mid(inicio).trimmed();
    return out;
}

// Makes a title an SQL identifier, doubling the quotes inside it: Ref "B" becomes "Ref ""B""".
QString entreComillas(const QString &nombre)
{
    QString n = nombre;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

} // namespace

ConsultaBusqueda ConsultaBusqueda::DesdeTexto(const QString &texto, int columnaLetra)
{
    // The whole text must fit, with the table as a single word; otherwise the result has no
    // columns and no table.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*SELECT\s+(.*?)\s+FROM\s+(\S+)(?:\s+WHERE\s+(.*?))?(?:\s+ORDER\s+BY\s+(.*?))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alias(QStringLiteral(R"(^(.*?)\s+AS\s+(.+)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    ConsultaBusqueda c;
    c.columnaLetra = columnaLetra;
    const auto m = forma.match(texto);
    if (!m.hasMatch())
        return c;
    for (const QString &p : partes(m.captured(1))) {
        const auto a = alias.match(p);
        ColumnaBusqueda col;
        // Without AS the field is its own title; with it, CLINOMBRE AS 'Nombre' gives the field
        // CLINOMBRE and the title Nombre.
        col.campo = a.hasMatch() ? a.captured(1).trimmed() : p;
        QString t = a.hasMatch() ? a.captured(2).trimmed() : p;
        if (t.size() >= 2 && (t.startsWith(u'\'') || t.startsWith(u'"')) && t.endsWith(t.front()))
            t = t.mid(1, t.size() - 2);
        col.titulo = t;
        c.columnas << col;
    }
    c.tabla = m.captured(2);
    if (!m.captured(3).isEmpty())
        c.condiciones << m.captured(3).trimmed();
    c.orden = m.captured(4).trimmed();
    return c;
}

// Values are appended as the conditions are, so the nth "?" of the list matches the nth value. A
// condition must bring as many values as it has marks.
ConsultaBusqueda &ConsultaBusqueda::Donde(const QString &condicion, const QVariantList &v)
{
    condiciones << condicion;
    valores << v;
    return *this;
}

QString ConsultaBusqueda::seleccion() const
{
    QStringList s;
    for (const ColumnaBusqueda &c : columnas)
        s << c.campo + QStringLiteral(" AS ") + entreComillas(c.titulo);
    return s.join(QStringLiteral(", "));
}

QString ConsultaBusqueda::desde() const
{
    QString s = QStringLiteral(" FROM ") + tabla;
    if (!condiciones.isEmpty()) {
        QStringList c;
        // The parentheses keep an OR inside its own condition: "A OR B" and "C" become (A OR B)
        // AND (C).
        for (const QString &cond : condiciones)
            c << u'(' + cond + u')';
        s += QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
    }
    return s;
}

QString ConsultaBusqueda::ordenUnico() const
{
    return QStringLiteral(" ORDER BY ") + (orden.isEmpty() ? QString() : orden + QStringLiteral(", ")) +
           QStringLiteral("rowid");
}

QString ConsultaBusqueda::Sql() const
{
    return TraduceConsulta(QStringLiteral("SELECT ") + seleccion() + desde() + ordenUnico());
}

QString ConsultaBusqueda::SqlPagina(qint64 desdeFila, int filas) const
{
    // The numbers go into the added tail alone, so a "%1" inside a condition is not touched. 50
    // rows from 100 are rows 101 to 150.
    return Sql() + QStringLiteral(" LIMIT %1 OFFSET %2").arg(filas).arg(desdeFila);
}

QString ConsultaBusqueda::SqlCuenta() const
{
    return TraduceConsulta(QStringLiteral("SELECT COUNT(*)") + desde());
}

// Numbers the rows in the list's own order, then looks past the given number: after 5, row 6 is
// the first candidate. The letter column must be in the list, or its field comes out empty.
QString ConsultaBusqueda::SqlPrimeraQueEmpieza() const
{
    const QString letra = columnas.value(columnaLetra).campo;
    return TraduceConsulta(QStringLiteral("SELECT n FROM (SELECT ROW_NUMBER() OVER (") + ordenUnico().mid(1) +
                           QStringLiteral(") AS n, ") + letra + QStringLiteral(" AS c") + desde() +
                           QStringLiteral(") WHERE n > ? AND c LIKE ? ESCAPE '\\' ORDER BY n LIMIT 1"));
}

bool ConsultaBusqueda::OrdenadaPorColumnaLetra() const
{
    if (!LetraEnConsulta())
        return false;
    // Only the first sort term counts, and it must be the bare field: "CLINOMBRE, CLICODIGO"
    // passes for CLINOMBRE, "CLINOMBRE DESC" does not.
    const QString primera = orden.section(u',', 0, 0).trimmed();
    return primera.compare(columnas[columnaLetra].campo.trimmed(), Qt::CaseInsensitive) == 0;
}

QString ConsultaBusqueda::SqlCuentaAntes() const
{
    const QString letra = columnas.value(columnaLetra).campo;
    ConsultaBusqueda c = *this;
    // SQLite sorts NULL first when ascending, so those rows are before the text as well. With 12
    // rows counted, the first match can only be row 13.
    c.condiciones << letra + QStringLiteral(" IS NULL OR ") + letra + QStringLiteral(" < ?");
    return c.SqlCuenta();
}

// Any comma rules the order out, even one between a function's arguments, since the keyed queries
// handle a single expression.
bool ConsultaBusqueda::OrdenadaPorClave() const
{
    const QString o = orden.trimmed();
    return !o.isEmpty() && !o.contains(u',') && !o.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
}

// The bare key, fit for comparing and for adding DESC. It means something only when
// OrdenadaPorClave holds.
QString ConsultaBusqueda::clave() const
{
    QString o = orden.trimmed();
    if (o.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive))
        o.chop(4);
    return o.trimmed();
}

ConsultaBusqueda ConsultaBusqueda::con(const QString &condicion) const
{
    ConsultaBusqueda c = *this;
    c.condiciones << condicion;
    return c;
}

QString ConsultaBusqueda::SqlPaginaClave(Tramo tramo, int filas, qint64 saltar) const
{
    const QString k = clave();
    // Key and row id are compared as a pair, so equal keys neither repeat nor get lost between
    // pages: after (ANA, 7) comes (ANA, 9), then (EVA, 2). A NULL key satisfies none of these
    // comparisons, so those rows come only with Inicio.
    const QString fila = QStringLiteral("(") + k + QStringLiteral(", rowid)");
    ConsultaBusqueda c = *this;
    if (tramo == Tramo::Tras)
        c = con(fila + QStringLiteral(" > (?, ?)"));
    else if (tramo == Tramo::Desde)
        c = con(fila + QStringLiteral(" >= (?, ?)"));
    else if (tramo == Tramo::Antes)
        c = con(fila + QStringLiteral(" < (?, ?)"));
    // Reading backwards makes LIMIT keep the rows nearest the edge; they arrive in reverse of the
    // list's order.
    const QString sentido = tramo == Tramo::Antes ? QStringLiteral(" DESC") : QString();
    QString sql = QStringLiteral("SELECT ") + seleccion() + QStringLiteral(", ") + k + QStringLiteral(", rowid") +
                  c.desde() + QStringLiteral(" ORDER BY ") + k + sentido + QStringLiteral(", rowid") + sentido +
                  QStringLiteral(" LIMIT %1").arg(filas);
    if (saltar > 0)
        sql += QStringLiteral(" OFFSET %1").arg(saltar);
    return TraduceConsulta(sql);
}

QString ConsultaBusqueda::SqlPrimeraConClave() const
{
    const QString k = clave();
    return TraduceConsulta(QStringLiteral("SELECT ") + k + QStringLiteral(", rowid") + con(k + QStringLiteral(" >= ?")).desde() +
                           QStringLiteral(" ORDER BY ") + k + QStringLiteral(", rowid LIMIT 1"));
}

// Together with SqlCuentaAntesDe and SqlCuentaIgualAntes this gives a row's position: 2 NULL keys,
// 10 lesser and 1 equal with a lower row id make 13 rows before it.
QString ConsultaBusqueda::SqlCuentaNulas() const
{
    return con(clave() + QStringLiteral(" IS NULL")).SqlCuenta();
}

// Plain conditions on the key, so that each count is a range of the index.
QString ConsultaBusqueda::SqlCuentaAntesDe() const
{
    return con(clave() + QStringLiteral(" < ?")).SqlCuenta();
}

// The first value is included and the second is not, so neighbouring stretches add up without
// counting a row twice.
QString ConsultaBusqueda::SqlCuentaEntre() const
{
    return con(clave() + QStringLiteral(" >= ?")).con(clave() + QStringLiteral(" < ?")).SqlCuenta();
}

QString ConsultaBusqueda::SqlCuentaIgualAntes() const
{
    return con(clave() + QStringLiteral(" = ?")).con(QStringLiteral("rowid < ?")).SqlCuenta();
}

QString ConsultaBusqueda::SqlCuentaEntreFilas(int tope) const
{
    const QString fila = QStringLiteral("(") + clave() + QStringLiteral(", rowid)");
    // The LIMIT sits in the inner query, so the reading itself stops at tope; a result equal to
    // tope means that many or more.
    return TraduceConsulta(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1") +
                           con(fila + QStringLiteral(" > (?, ?)")).con(fila + QStringLiteral(" < (?, ?)")).desde() +
                           QStringLiteral(" LIMIT %1)").arg(tope));
}

QString ConsultaBusqueda::SqlCuentaTras() const
{
    return con(QStringLiteral("(") + clave() + QStringLiteral(", rowid) > (?, ?)")).SqlCuenta();
}

QString ConsultaBusqueda::SqlRangoIds() const
{
    // Each on its own: together SQLite reads the whole table for them.
    return TraduceConsulta(QStringLiteral("SELECT (SELECT MIN(rowid) FROM %1), (SELECT MAX(rowid) FROM %1)").arg(tabla));
}

QString ConsultaBusqueda::SqlMuestra() const
{
    const QString k = clave();
    // Each from its row id on, within its step (a list whose conditions
    // leave few rows reads the table once at most), never along the key's
    // index: that would read the index. One statement for them all.
    ConsultaBusqueda c =
        con(k + QStringLiteral(" IS NOT NULL")).con(QStringLiteral("rowid >= r.x")).con(QStringLiteral("rowid < r.x + ?2"));
    // Set on the copy alone: the outer query, which fetches the chosen rows by row id, names the
    // table without it.
    c.tabla += QStringLiteral(" NOT INDEXED");
    // From 1 in steps of 100 up to 250, r holds 1, 101 and 201. A step without rows yields NULL,
    // which matches no row id. The numbered marks stand first in the text, so SQLite numbers the
    // plain "?" of the list's conditions from 4 on.
    return TraduceConsulta(QStringLiteral("WITH RECURSIVE r(x) AS (SELECT ?1 UNION ALL SELECT x + ?2 FROM r WHERE x + "
                                          "?2 <= ?3) SELECT ") +
                           k + QStringLiteral(", rowid FROM ") + tabla + QStringLiteral(" WHERE rowid IN (SELECT (SELECT rowid") +
                           c.desde() + QStringLiteral(" ORDER BY rowid LIMIT 1) FROM r)"));
}

} // namespace torvex::session
