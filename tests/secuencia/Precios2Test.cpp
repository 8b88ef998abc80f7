// The price wizard's grid of till prices typed by hand, written out: each
// case on a fresh company, the typed prices read back by the step itself,
// the till's prices typed back after, and the road it took.

#include "secuencia/CasosEscritos.h"
#include "secuencia/EmpresaSecuencia.h"

#include "data/ModuloFichero.h"
#include "platform/dao/Workspace.h"
#include "support/FilasGuardadas.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// Code and till price of the articles the till sells, to four decimals.
QStringList preciosDeCaja()
{
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(
        test::programDir() + QStringLiteral("/Empresa") + EmpresaSecuencia::Codigo() + QStringLiteral("/Articulos.MDB"),
        dao::OpenMode::ReadOnly);
    const QStringList v = test::FilasGuardadas(
        base, QStringLiteral("SELECT TRIM(ArtCodigo), ROUND(TPVPrecio, 4) FROM ArticulosTabla WHERE ArtCodigo IN "
                             "('0000000001', '0000000002', '0000000003', '0000000004') ORDER BY 1"));
    base->Close();
    return v;
}

} // namespace

// Articles 2 to 4, the range typed short (Enter, then Tab): the hammer typed
// "18.905" with the point key is 18,91 at the company's two decimals; the
// manual untouched keeps 22,00; the glue typed "3,1x" first, refused, then
// "3,1" left in its open cell at Finalizar, is 3,10. The whole list: the
// nail typed "0,5450" is 0,55. Each is read back by the step, then the
// till's 15,00, 4,05 and 0,60 typed back.
TEST(Precios2, ElGridDePreciosAManoGuardaLoTecleadoALosDecimalesDeLaEmpresa)
{
    const QDate dia(2026, 3, 9);
    const struct {
        const char *nombre;
        Elecciones fijas;
        bool abierta;
    } casos[] = {
        {"la ferretería 2 a 4, el pegamento rehusado y con la celda abierta",
         {{"rango tecleado", "sí"}, {"desde el artículo", "2"}, {"hasta el artículo", "4"},
          {"precio a mano de 0000000002", "sí"}, {"decimales tecleados de 0000000002", "3"},
          {"cifras tecleadas de 0000000002", "18905"}, {"con la tecla del punto", "sí"},
          {"antes un texto que no es precio", "no"}, {"precio a mano de 0000000003", "no"},
          {"precio a mano de 0000000004", "sí"}, {"decimales tecleados de 0000000004", "1"},
          {"cifras tecleadas de 0000000004", "31"}, {"con la tecla del punto", "no"},
          {"antes un texto que no es precio", "sí"}, {"el último sin cerrar la celda", "sí"}},
         true},
        {"todos los artículos, el clavo a cuatro decimales",
         {{"rango tecleado", "no"}, {"precio a mano de 0000000001", "sí"}, {"decimales tecleados de 0000000001", "4"},
          {"cifras tecleadas de 0000000001", "5450"}, {"con la tecla del punto", "no"},
          {"antes un texto que no es precio", "no"}, {"precio a mano de 0000000002", "no"},
          {"precio a mano de 0000000003", "no"}, {"precio a mano de 0000000004", "no"},
          {"precio a mano de 0000000005", "no"}, {"precio a mano de 0000000006", "no"},
          {"precio a mano de 0000000007", "no"}, {"el último sin cerrar la celda", "no"}},
         false},
    };
    std::vector<CasoEscrito> escritos;
    for (const auto &k : casos)
        escritos.push_back({k.nombre, {PasoFijo("precios a mano en el asistente", dia, k.fijas)}, {Resultado::Hecho}});
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        EXPECT_EQ(i.caminos.count(QStringLiteral("precio a mano sin cerrar la celda")), casos[k].abierta ? 1u : 0u)
            << casos[k].nombre;
        EXPECT_EQ(preciosDeCaja().join(u' ').toStdString(),
                  "0000000001|0.6 0000000002|15 0000000003|22 0000000004|4.05")
            << i.relato.join(u'\n').toStdString();
    });
}
