// Another program moving stock: takes the company, the year, an article, a
// warehouse and a quantity, and adds the quantity to the article's stock
// in that warehouse through its own connection. Exit code 0 when written.
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6)
        return 2;
    using namespace torvex;
    if (!FijaEmpresaActiva(a[1]))
        return 3;
    sesion().EjercicioActivo = a[2];
    data::AbreBDStocks();
    data::CambioStock c;
    c.articulo = a[3];
    c.almacen = a[4];
    c.stock = a[5].toDouble();
    try {
        data::AplicaCambioStock(c);
    } catch (const dao::Error &e) {
        std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    data::CierraBDStocks();
    return 0;
}
