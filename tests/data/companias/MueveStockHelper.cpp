// Another program moving stock: takes the company, the year, an article, a
// warehouse, a quantity and, optionally, how many times, and adds the
// quantity to the article's stock in that warehouse through its own
// connection. Each move is one unit of work, with the article's figures
// following when its file is there, as a save does. Exit code 0 when every
// move was written. Given a count, it says "listo" once its files are open
// and waits for a line on its input, so two of them move at the same moment.
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6 && a.size() != 7)
        return 2;
    using namespace torvex;
    if (!FijaEmpresaActiva(a[1]))
        return 3;
    sesion().EjercicioActivo = a[2];
    data::AbreBDStocks();
    std::vector<dao::DatabaseRef> bases{data::BaseStocks};
    if (QFile::exists(sesion().CarpetaEmpresa + QStringLiteral("ARTICULOS.MDB"))) {
        data::AbreBDArticulos();
        bases.push_back(data::BaseArticulos);
    }
    data::CambioStock c;
    c.articulo = a[3];
    c.almacen = a[4];
    c.stock = a[5].toDouble();
    const int veces = a.size() == 7 ? a[6].toInt() : 1;
    if (a.size() == 7) {
        std::printf("listo\n");
        std::fflush(stdout);
        char linea[8];
        if (!std::fgets(linea, sizeof linea, stdin))
            return 4;
    }
    try {
        for (int i = 0; i < veces; ++i) {
            dao::UnitOfWork u(bases);
            data::AplicaCambioStock(c);
            if (bases.size() > 1)
                data::ActualizaStockArticulo(c.articulo);
            u.commit();
        }
    } catch (const dao::Error &e) {
        std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
