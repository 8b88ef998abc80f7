#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvex::pos {

// The terminal's lookup lists by kind: articles (11), customers (50),
// tickets (60), movement groups (31), sellers (17), payment methods (8),
// carriers (23). Typed text reaches the queries as a value.
class BusquedaTerminal
{
public:
    struct Lista {
        QStringList columnas;
        QList<QStringList> filas;
    };

    // The kind's title as the window shows it; empty for an unknown kind.
    static QString Titulo(int tipo);
    // The whole list of the kind; for articles, of one family when given.
    static Lista Carga(int tipo, const QString &familia = {});
    // Articles (11) or movement groups (31) whose description holds the text.
    static Lista BuscaDescripcion(int tipo, const QString &texto, const QString &familia = {});
    // "(Incluir todas las familias)" and then "code.-description" by name.
    static QStringList Familias();
    // The title line: "  Búsqueda de Clientes  3 Registros".
    static QString LineaTitulo(int tipo, qsizetype filas);
};

} // namespace torvex::pos
