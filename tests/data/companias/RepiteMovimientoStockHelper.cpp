// Another workstation moving one article's stock: takes the company, the
// year, an article, a warehouse, a quantity and a count, and moves the
// quantity that many times, each move one unit of work over the stock and
// article files with the article's figures following, as a save does.
// Exit code 0 when every move was written.
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 7)
        return 2;
    using namespace torvex;
    if (!FijaEmpresaActiva(a[1]))
        return 3;
    sesion().EjercicioActivo = a[2];
    data::AbreBDStocks();
    data::AbreBDArticulos();
    data::CambioStock c;
    c.articulo = a[3];
    c.almacen = a[4];
    c.stock = a[5].toDouble();
    const int veces = a[6].toInt();
    try {
        for (int i = 0; i < veces; ++i) {
            dao::UnitOfWork u({data::BaseStocks, data::BaseArticulos});
            data::AplicaCambioStock(c);
            data::ActualizaStockArticulo(c.articulo);
            u.commit();
        }
    } catch (const dao::Error &e) {
        std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
