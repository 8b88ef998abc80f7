// Fixed seeds of everyday operations on a company TORVEX made, the books
// checked after every step; and the runs that once failed, written out.

#include "secuencia/Areas.h"
#include "secuencia/Caminos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Secuencia.h"

#include "data/companias/FormasPago.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Database.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// A failure reported with the run shrunk to the steps that still fail; a
// run of CI's list (`tanda`) held besides to the roads the list gives it.
void Comprueba(quint64 semilla, const std::vector<Paso> &pasos, const TandaDeCi *tanda = nullptr)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta(pasos);
    // TORVEX_SECUENCIA_RELATO=1 shows what every step did.
    // TORVEX_SECUENCIA_TEXTO: a file that gets the run written out (see SecuenciaLarga.UnCaso).
    if (const QString texto = qEnvironmentVariable("TORVEX_SECUENCIA_TEXTO"); !texto.isEmpty()) {
        QFile f(texto);
        if (f.open(QIODevice::WriteOnly))
            f.write(TextoDeCaso(i.pasos).toUtf8());
    }
    if (qEnvironmentVariableIntValue("TORVEX_SECUENCIA_RELATO") == 1)
        std::cout << i.relato.join(u'\n').toStdString() << "\nms: operaciones " << i.milisegundos[0] << ", filas "
                  << i.milisegundos[1] << ", libros " << i.milisegundos[2] << std::endl;
    if (i.bien) {
        ::testing::Test::RecordProperty("pasos", int(pasos.size()));
        ::testing::Test::RecordProperty("rechazados", i.rechazados);
        // The roads the list gives it, which the draw may have moved away
        // from since the list was made.
        if (tanda && int(pasos.size()) >= tanda->pasos) {
            QStringList faltan;
            for (const QString &c : tanda->caminos)
                if (!i.caminos.count(c))
                    faltan << c;
            EXPECT_TRUE(faltan.isEmpty())
                << "La tanda " << tanda->Nombre().toStdString() << " ya no toma "
                << faltan.join(QStringLiteral(", ")).toStdString()
                << ", que tests/secuencia/tandas-de-ci.txt le da: busque de nuevo las tandas de CI (scripts/semillas).";
        }
        // What it took, for caminos_de_tandas to read once every run is done.
        if (tanda && int(pasos.size()) >= tanda->pasos) {
            QDir().mkpath(QStringLiteral(TORVEX_CAMINOS_DE_TANDAS));
            QSaveFile f(QStringLiteral(TORVEX_CAMINOS_DE_TANDAS "/") + tanda->Nombre() + QStringLiteral(".txt"));
            QByteArray texto;
            for (const QString &c : i.caminos)
                texto += c.toUtf8() + '\n';
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size() && f.commit()) << f.fileName().toStdString();
        }
        return;
    }
    QString como;
    const std::vector<Paso> encogida = Encoge(pasos, i, &como);
    const Informe e = Ejecuta(encogida);
    ADD_FAILURE() << Describe(semilla, i, encogida, e, como).toStdString();
}

// CI's seeded runs as tests/secuencia/tandas-de-ci.txt lists them, those of
// the full mix or those of an area.
std::vector<TandaDeCi> tandas(bool deArea)
{
    std::vector<TandaDeCi> v;
    for (const TandaDeCi &t : TandasDeCi())
        if (t.area.isEmpty() != deArea)
            v.push_back(t);
    return v;
}

std::string nombreDeTanda(const ::testing::TestParamInfo<TandaDeCi> &i)
{
    return (i.param.area.isEmpty() ? std::string() : i.param.area.toStdString() + '_') + std::to_string(i.param.semilla);
}

int pasosDe(const TandaDeCi &t)
{
    return qEnvironmentVariableIsSet("TORVEX_SECUENCIA_PASOS") ? qEnvironmentVariableIntValue("TORVEX_SECUENCIA_PASOS")
                                                                : t.pasos;
}

class Semillas : public ::testing::TestWithParam<TandaDeCi>
{
};

} // namespace

namespace torvex::secuencia {
// The full mix's by its seed alone, as CI has always named them.
void PrintTo(const TandaDeCi &t, std::ostream *os)
{
    *os << (t.area.isEmpty() ? std::to_string(t.semilla) : t.Nombre().toStdString());
}
} // namespace torvex::secuencia

namespace {

// What the fixed seeds leave out until what it reaches is mended (each
// line says what); the long run draws everything. Nothing, now.
Limites pendientes() { return {}; }

} // namespace

// Each seed a run of the office's year, as long as the suite can afford
// (150 steps): half of them cross New Year, the other half stay in 2026.
TEST_P(Semillas, LosLibrosCuadranTrasCadaPaso)
{
    Comprueba(GetParam().semilla, Genera(GetParam().semilla, pasosDe(GetParam()), pendientes()), &GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fijas, Semillas, ::testing::ValuesIn(tandas(false)), nombreDeTanda);

namespace {

class SemillasDeArea : public ::testing::TestWithParam<TandaDeCi>
{
};

} // namespace

// Each area's operations alone, beside the full mix (60 steps): the roads
// the full mix meets once in thousands of steps are met in every run.
TEST_P(SemillasDeArea, LosLibrosCuadranTrasCadaPaso)
{
    Limites l = pendientes();
    l.area = GetParam().area;
    Comprueba(GetParam().semilla, Genera(GetParam().semilla, pasosDe(GetParam()), l), &GetParam());
}

// Every area names operations there are, each drawn operation is in one
// area at least (a new road joins an area's runs), and a run of an area
// draws its operations alone, New Year's steps and the run's last day
// besides; a name no area has is refused.
TEST(Secuencia, CadaAreaSacaSusOperaciones)
{
    const std::vector<Operacion> &ops = Operaciones();
    std::set<QString> enAlguna;
    for (const Area &a : Areas()) {
        SCOPED_TRACE(a.nombre.toStdString());
        for (const QString &o : a.operaciones) {
            EXPECT_GE(Posicion(o), 0) << o.toStdString();
            enAlguna.insert(o);
        }
        for (const QString &o : a.propias)
            EXPECT_TRUE(a.operaciones.contains(o)) << o.toStdString();
        const QStringList siempre{QStringLiteral("cambia de ejercicio"), QStringLiteral("caja: cierre tras medianoche"),
                                  QStringLiteral("copia de seguridad"), QStringLiteral("restaura la copia de seguridad")};
        std::set<QString> sacadas;
        for (const Paso &p : Genera(7, 3000, {{}, false, a.nombre}))
            sacadas.insert(ops[size_t(p.operacion)].nombre);
        for (const QString &o : sacadas)
            EXPECT_TRUE(a.operaciones.contains(o) || siempre.contains(o)) << o.toStdString();
        for (const QString &o : a.propias)
            EXPECT_TRUE(sacadas.count(o)) << "never drawn in 3,000 steps: " << o.toStdString();
    }
    for (const Operacion &o : ops) {
        if (o.peso > 0) {
            EXPECT_TRUE(enAlguna.count(o.nombre)) << "in no area: " << o.nombre.toStdString();
        }
    }
    EXPECT_THROW(Genera(7, 10, {{}, false, QStringLiteral("almacén")}), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Areas, SemillasDeArea, ::testing::ValuesIn(tandas(true)), nombreDeTanda);

// Every road of the draw (each operation the runs draw or bring, each way
// of the draw's list) is given by tandas-de-ci.txt to two of CI's seeded
// runs at least, which those runs' tests then hold them to; the list names
// no road the draw no longer has, and its runs are those of one area or of
// the full mix, each once.
TEST(Secuencia, CadaCaminoLoTomanDosTandasDeCi)
{
    const std::vector<TandaDeCi> lista = TandasDeCi();
    ASSERT_FALSE(lista.empty()) << "no se lee tests/secuencia/tandas-de-ci.txt";
    const QStringList caminos = CaminosQueTomar();
    std::map<QString, QStringList> quien;
    std::set<QString> tandasVistas;
    for (const TandaDeCi &t : lista) {
        EXPECT_TRUE(tandasVistas.insert(t.Nombre()).second) << "dos veces: " << t.Nombre().toStdString();
        EXPECT_TRUE(t.area.isEmpty() || AreaDe(t.area)) << t.Nombre().toStdString();
        EXPECT_GT(t.pasos, 0) << t.Nombre().toStdString();
        for (const QString &c : t.caminos) {
            EXPECT_TRUE(caminos.contains(c)) << "camino que el sorteo ya no tiene: " << c.toStdString();
            quien[c] << t.Nombre();
        }
    }
    QStringList pocos;
    for (const QString &c : caminos)
        if (quien[c].removeDuplicates(), quien[c].size() < 2)
            pocos << QStringLiteral("%1 (%2)").arg(c, quien[c].isEmpty() ? QStringLiteral("ninguna") : quien[c].join(u' '));
    EXPECT_TRUE(pocos.isEmpty()) << "Caminos que menos de dos tandas de CI toman: "
                                 << pocos.join(QStringLiteral("; ")).toStdString()
                                 << ". Busque de nuevo las tandas (scripts/semillas).";
}

// A shrunk case is run again from a fresh company by a process of its own,
// which says which check it fails there, if any: a case that fails only
// after what earlier runs of its process left is told from one that fails
// alone.
TEST(Secuencia, UnCasoCorridoEnOtroProcesoDiceQueComprobacionFalla)
{
    const QDate dia(2026, 3, 2);
    EXPECT_EQ(FallaEnOtroProceso({PasoFijo("sube a mano el contador de facturas", dia, {})}), QStringLiteral("contador"));
    EXPECT_EQ(FallaEnOtroProceso({PasoFijo("nuevo presupuesto", dia,
                                           {{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000003"},
                                            {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                                            {"con descuento general", "no"}})}),
              QString());
}

// The search keeps CI's runs as they stand, then adds the run that gives
// most roads their missing takes for its time until each road has two,
// and gives each road to the first two chosen that take it; a road no run
// takes twice is named.
TEST(Secuencia, LaBusquedaDeTandasCubreCadaCaminoDosVeces)
{
    const auto probada = [](const char *area, quint64 semilla, double segundos, std::set<QString> c) {
        return TandaProbada{{QString::fromLatin1(area), semilla, 60, {}}, segundos, std::move(c)};
    };
    const QStringList caminos{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    const std::vector<TandaProbada> probadas{
        probada("", 2, 10, {QStringLiteral("a")}),                                            // kept
        probada("caja", 1, 5, {QStringLiteral("a"), QStringLiteral("b")}),                    // 2 for 5 s
        probada("caja", 2, 4, {QStringLiteral("b"), QStringLiteral("c")}),                    // 2 for 4 s
        probada("", 3, 30, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),  // 2 for 30 s
        probada("cartera", 1, 6, {QStringLiteral("c"), QStringLiteral("d")}),                 // 2 for 6 s
    };
    const Eleccion e = EligeTandas(probadas, 1, caminos);
    std::vector<std::pair<QString, QStringList>> elegidas;
    for (const TandaDeCi &t : e.tandas)
        elegidas.emplace_back(t.Nombre(), t.caminos);
    // Kept; then caja 2 (b, c: 2 in 4 s), caja 1 (a, b: 2 in 5 s, against
    // cartera 1's 2 in 6 s), cartera 1 (c, d); mezcla 3 gives nothing then,
    // and d has one run alone.
    const std::vector<std::pair<QString, QStringList>> esperadas{
        {QStringLiteral("mezcla 2"), {QStringLiteral("a")}},
        {QStringLiteral("caja 2"), {QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("caja 1"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("cartera 1"), {QStringLiteral("c"), QStringLiteral("d")}},
    };
    EXPECT_EQ(elegidas, esperadas);
    EXPECT_EQ(e.sinCubrir, QStringList{QStringLiteral("d")});
    // What it writes reads back as it was.
    const std::vector<TandaDeCi> leidas = LeeTandas(TextoDeTandas(e.tandas));
    ASSERT_EQ(leidas.size(), e.tandas.size());
    for (size_t i = 0; i < leidas.size(); ++i) {
        EXPECT_EQ(leidas[i].Nombre(), e.tandas[i].Nombre());
        EXPECT_EQ(leidas[i].pasos, 60);
        EXPECT_EQ(leidas[i].caminos, e.tandas[i].caminos);
    }
    EXPECT_THROW(LeeTandas(QStringLiteral("tanda\tcaja\n")), std::invalid_argument);
}

namespace {

using E = Elecciones;

// One line of an article at a typed price, without discount.
E linea(const char *articulo, const char *cantidad, const char *centimos)
{
    return {{"artículo", articulo}, {"cantidad", cantidad}, {"teclea el precio", "sí"},
            {"precio en céntimos", centimos}, {"con descuento", "no"}};
}

E factura(const char *cliente, const E &lineaUnica)
{
    E e{{"cliente", cliente}, {"líneas", "1"}};
    e.insert(e.end(), lineaUnica.begin(), lineaUnica.end());
    return e;
}

// An invoice of one line of an article at its rate's price, no discount.
E facturaATarifa(const char *cliente, const char *articulo, const char *cantidad)
{
    return {{"cliente", cliente}, {"líneas", "1"}, {"artículo", articulo}, {"cantidad", cantidad},
            {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}};
}

struct Caso {
    const char *nombre;
    std::vector<Paso> pasos;
};

} // namespace

// Runs that once left the books wrong, written out step by step; each must
// now keep them right after every step.
namespace {

// See the two cases that use it.
std::vector<Paso> costeDeFicha(bool borraLaFactura)
{
    const auto clavos = [](const char *cantidad, const char *centimos) {
        return E{{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", cantidad},
                 {"precio en céntimos", centimos}};
    };
    E nota = clavos("12", "1080");
    nota.insert(nota.end(), {{"con descuento", "sí"}, {"descuento", "5"}});
    E factura = clavos("2", "1691");
    factura.push_back({"con descuento", "no"});
    std::vector<Paso> p{
        PasoFijo("nuevo presupuesto", {2026, 11, 28},
                 {{"cliente", "0000000045"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "9"},
                  {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000001"}, {"cantidad", "10"},
                  {"teclea el precio", "sí"}, {"precio en céntimos", "3401"}, {"con descuento", "no"},
                  {"con descuento general", "no"}}),
        PasoFijo("nuevo albarán de compra", {2026, 12, 5}, nota),
        PasoFijo("cambia la opción de coste", {2026, 12, 8}, {{"opción de coste", "precio medio"}}),
    };
    if (borraLaFactura)
        p.push_back(PasoFijo("procesa albarán de compra a factura", {2026, 12, 13}, {{"número", "1"}}));
    p.push_back(PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}}));
    p.push_back(PasoFijo("nueva factura de compra", {2027, 2, 9}, factura));
    p.push_back(PasoFijo("cambia de ejercicio", {2027, 4, 8}, {{"año", "2026"}}));
    p.push_back(PasoFijo("nueva factura", {2027, 4, 24},
                         {{"cliente", "0000000046"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "20"},
                          {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}}));
    p.push_back(borraLaFactura
                    ? PasoFijo("borra factura de compra", {2027, 4, 28}, {{"número", "1"}})
                    : PasoFijo("cambia albarán de compra", {2027, 4, 28}, {{"número", "1"}, {"cambio", "nada"}}));
    p.push_back(PasoFijo("cambia presupuesto", {2027, 5, 4},
                         {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "0"},
                          {"filas de más al grabar", "0"}}));
    return p;
}

} // namespace

namespace {

// The purchases and sales before the inventory of 07/06 of the cases
// below, a sale weighed at the till among them.
std::vector<Paso> ventasAntesDelInventario()
{
    return {PasoFijo("nuevo pedido de compra", {2026, 3, 24}, {{"proveedor", "0000000071"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "7"}, {"precio en céntimos", "2757"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
            PasoFijo("en el otro puesto", {2026, 3, 26}, {{"operación", "nuevo albarán"}, {"cliente", "0000000044"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "6"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2460"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "4"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3164"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "104"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
            PasoFijo("caja: venta a peso", {2026, 4, 9}, {{"con el lector", "no"}, {"toma el saldo propuesto", "no"}, {"saldo de apertura", "31"}, {"artículo", "0000000001"}, {"peso", "1,25"}, {"con descuento", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
            PasoFijo("caja: artículo tecleado de nuevo", {2026, 4, 10}, {{"a peso", "no"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"artículo", "0000000004"}, {"cantidad", "2"}, {"tecleado de nuevo", "0000000003"}, {"otra cantidad", "3"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "sí"}}),
            PasoFijo("nueva factura", {2026, 4, 10}, {{"cliente", "0000000044"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"en negativo", "sí"}, {"cantidad", "-5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "128"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "11"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2173"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "10"}}),
            PasoFijo("nueva factura", {2026, 4, 15}, {{"cliente", "0000000045"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "473"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
            PasoFijo("caja: devuelve un ticket", {2026, 4, 23}, {{"ticket", "3"}, {"elige la forma con el tabulador", "sí"}}),
            PasoFijo("nueva factura de compra", {2026, 4, 28}, {{"proveedor", "0000000070"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "10"}, {"precio en céntimos", "1732"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "3"}, {"precio en céntimos", "1189"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
            PasoFijo("procesa pedido de compra a factura", {2026, 5, 2}, {{"número", "1"}}),
            PasoFijo("nueva factura de compra", {2026, 5, 6}, {{"proveedor", "0000000071"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "7"}, {"precio en céntimos", "747"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "12"}, {"precio en céntimos", "3866"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
            PasoFijo("orden de producción terminada", {2026, 5, 8}, {{"unidades", "1"}, {"al almacén 0002", "no"}}),
            PasoFijo("nueva factura de compra", {2026, 5, 22}, {{"proveedor", "0000000071"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "12"}, {"precio en céntimos", "1171"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000003"}, {"cantidad", "10"}, {"precio en céntimos", "1303"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "8"}, {"precio en céntimos", "2206"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
            PasoFijo("nuevo albarán", {2026, 5, 31}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "7"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1883"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
            PasoFijo("caja: venta con tarjeta", {2026, 6, 5}, {{"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "2"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"con descuento", "sí"}, {"descuento", "15"}, {"con descuento", "sí"}, {"descuento", "5"}, {"con descuento", "no"}, {"teclea de más", "sí"}, {"de más en céntimos", "334"}, {"elige la forma con el tabulador", "sí"}}),
            PasoFijo("caja: venta", {2026, 6, 5}, {{"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "4"}, {"artículo", "0000000002"}, {"cantidad", "5"}, {"con descuento", "sí"}, {"descuento", "15"}, {"con descuento", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}})};
}

// The steps given, then more.
std::vector<Paso> yLuego(std::vector<Paso> antes, const std::vector<Paso> &luego)
{
    antes.insert(antes.end(), luego.begin(), luego.end());
    return antes;
}

// The cases below, run in shards side by side.
constexpr int kTramos = 4;
class Fallaron : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(Fallaron, LasQueFallaronCuadran)
{
    const QDate d1(2026, 3, 2), d2(2026, 3, 5), d3(2026, 3, 9), d4(2026, 3, 12);
    const Caso casos[] = {
        // Invoice 17 imported, then twice in one source file, each time with
        // line 1: the second row is stored over the first, and the VAT of its
        // class is what the stored line gives (seed 98301).
        {"una factura importada con su línea dos veces en el origen",
         {PasoFijo("importa facturas", {2026, 2, 4},
                   {{"facturas", "1"}, {"número de la factura", "17"}, {"cobrada por el banco", "sí"},
                    {"artículo", "0000000004"}, {"cantidad", "5"}, {"precio en céntimos", "2130"}}),
          PasoFijo("importa facturas", {2026, 2, 8},
                   {{"facturas", "2"}, {"número de la factura", "17"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000001"}, {"cantidad", "5"}, {"precio en céntimos", "2932"},
                    {"número de la factura", "17"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000001"}, {"cantidad", "6"}, {"precio en céntimos", "2929"}})}},
        // A posted invoice imported again with another article on its line, of
        // another VAT class: the line bears its source's 21 % (seed 100004300020).
        {"una factura contabilizada importada de nuevo con otro artículo",
         {PasoFijo("importa facturas", {2026, 6, 1},
                   {{"facturas", "2"}, {"número de la factura", "33"}, {"cobrada por el banco", "sí"},
                    {"con la entidad del banco", "no"}, {"artículo", "0000000001"}, {"cantidad", "3"},
                    {"precio en céntimos", "502"}, {"número de la factura", "2"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000003"}, {"cantidad", "1"}, {"precio en céntimos", "2385"}}),
          PasoFijo("importa facturas", {2026, 9, 4},
                   {{"facturas", "2"}, {"número de la factura", "3"}, {"cobrada por el banco", "sí"},
                    {"con la entidad del banco", "no"}, {"artículo", "0000000004"}, {"cantidad", "5"},
                    {"precio en céntimos", "1378"}, {"número de la factura", "33"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000003"}, {"cantidad", "1"}, {"precio en céntimos", "2086"}})}},
        // Invoice 19 twice in the source, each time with its line 1: only the
        // last is the invoice, its entry balanced (seed 100025300078).
        {"una factura repetida en el origen con otra línea 1",
         {PasoFijo("importa facturas", {2026, 11, 7},
                   {{"facturas", "2"}, {"número de la factura", "19"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000001"}, {"cantidad", "3"}, {"precio en céntimos", "1663"},
                    {"número de la factura", "19"}, {"cobrada por el banco", "no"}, {"artículo", "0000000003"},
                    {"cantidad", "6"}, {"precio en céntimos", "876"}})}},
        // 57,17 in one receipt, remitted, returned unpaid, then the invoice
        // saved again with only its free text changed: the unpaid copy stays.
        {"un recibo impagado y la factura grabada de nuevo",
         {PasoFijo("nueva factura", d1, factura("0000000044", linea("0000000002", "1", "4725"))),
          PasoFijo("remesa", d2, {}),
          PasoFijo("recibo impagado", d3, {{"remesa", "1"}}),
          PasoFijo("cambia factura", d4, {{"número", "1"}, {"fila", "1"}, {"cambio", "texto libre"}})}},
        // A credit invoice of -58,99 in two receipts, the first (-29,50) paid
        // out and removed, then corrected across zero to +58,99.
        {"un abono pagado y corregido a cargo",
         {PasoFijo("nueva factura", d1, factura("0000000043", linea("0000000002", "-1", "4875"))),
          PasoFijo("cobra un recibo", d2, {{"cartera", "Clientes"}, {"lo quita de la cartera", "sí"}}),
          PasoFijo("cambia factura", d3, {{"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "1"}})}},
        // The other way: 58,99 of which 29,50 collected and removed, corrected to -58,99.
        {"una factura cobrada y corregida a abono",
         {PasoFijo("nueva factura", d1, factura("0000000043", linea("0000000002", "1", "4875"))),
          PasoFijo("cobra un recibo", d2, {{"cartera", "Clientes"}, {"lo quita de la cartera", "sí"}}),
          PasoFijo("cambia factura", d3, {{"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "-1"}})}},
        // A cash invoice saved again with a line's commission changed: its
        // payment entry keeps its number.
        {"una factura al contado grabada de nuevo",
         {PasoFijo("nueva factura", d1, factura("0000000042", linea("0000000001", "4", "250"))),
          PasoFijo("nueva factura", d2, factura("0000000042", linea("0000000004", "2", "335"))),
          PasoFijo("cambia factura", d3, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "7"}})}},
        // 48,75 to customer 43's representative at 5 % (2,44), then 7 %
        // typed into the line: its row is at 7 %, 3,41.
        {"una comisión tecleada en una factura grabada",
         {PasoFijo("nueva factura", d1, factura("0000000043", linea("0000000002", "1", "4875"))),
          PasoFijo("cambia factura", d2, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "7"}})}},
        // 10 % typed into a note's line, then its article typed again: the
        // line takes the article's card anew, and its row is at the
        // representative's 5 % again (seed 99737).
        {"una comisión tecleada y el artículo de su línea tecleado de nuevo",
         {PasoFijo("nueva factura", d1, factura("0000000043", linea("0000000003", "10", "2200"))),
          PasoFijo("cambia factura", d2, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "10"}}),
          PasoFijo("cambia factura", d3, {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000003"}})}},
        // A note's line typed to no commission, then the note invoiced: the
        // invoice's line comes from it, rate and all, and has no row either
        // (seed 99730).
        {"una línea sin comisión llevada a la factura",
         {PasoFijo("nuevo albarán", d1, factura("0000000043", linea("0000000002", "10", "485"))),
          PasoFijo("cambia albarán", d2, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "0"}}),
          PasoFijo("procesa albarán a factura", d3, {{"número", "1"}})}},
        // 8 % typed into an order's line, the order invoiced by the cycle,
        // then the line's article typed again, or the representative's
        // commissions recalculated: either way the invoice's row is at his
        // 5 % again, 0,23 on 4,50, not the order's 8 % (seed 99841).
        {"una comisión tecleada en un pedido facturado y su artículo tecleado de nuevo",
         {PasoFijo("nuevo pedido", d1, factura("0000000043", linea("0000000001", "9", "50"))),
          PasoFijo("cambia pedido", d2, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "8"}}),
          PasoFijo("ciclo: factura pedidos", d3, {{"marca el documento 1", "sí"}}),
          PasoFijo("cambia factura", d4, {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000001"}})}},
        {"una comisión tecleada en un pedido facturado y las comisiones recalculadas",
         {PasoFijo("nuevo pedido", d1, factura("0000000043", linea("0000000001", "9", "50"))),
          PasoFijo("cambia pedido", d2, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "8"}}),
          PasoFijo("ciclo: factura pedidos", d3, {{"marca el documento 1", "sí"}}),
          PasoFijo("recalcula las comisiones", d4,
                   {{"cambia la tasa", "no"}, {"con facturación automática", "no"}, {"código corto", "no"}})}},
        // Invoice 32 imported (6 at 27,07), given 5 % in the office, then
        // imported again as 3 at 9,50: its row follows the line, 1,43 on
        // 28,50, not the 8,12 of the first import (seed 99736).
        {"una factura importada con comisión tecleada e importada de nuevo",
         {PasoFijo("importa facturas", d1,
                   {{"facturas", "1"}, {"número de la factura", "32"}, {"cobrada por el banco", "sí"},
                    {"artículo", "0000000004"}, {"cantidad", "6"}, {"precio en céntimos", "2707"}}),
          PasoFijo("cambia factura", d2,
                   {{"número", "32"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "5"},
                    {"filas de más al grabar", "0"}}),
          PasoFijo("importa facturas", d3,
                   {{"facturas", "1"}, {"número de la factura", "32"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000004"}, {"cantidad", "3"}, {"precio en céntimos", "950"}})}},
        // The same for a purchase paid in cash, saved again unchanged.
        {"una factura de compra al contado grabada de nuevo",
         {PasoFijo("nueva factura de compra", d1,
                   {{"proveedor", "0000000071"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                    {"precio en céntimos", "3016"}, {"con descuento", "no"}}),
          PasoFijo("nueva factura", d2, factura("0000000042", linea("0000000004", "2", "335"))),
          PasoFijo("cambia factura de compra", d3, {{"número", "1"}, {"cambio", "nada"}})}},
        // A receipt sent to the cash portfolio, then its invoice saved again.
        {"un recibo enviado a otra cartera y la factura grabada de nuevo",
         {PasoFijo("nueva factura", d1, factura("0000000044", linea("0000000002", "1", "4725"))),
          PasoFijo("envía un recibo a otra cartera", d2, {{"cartera", "Clientes"}}),
          PasoFijo("cambia factura", d3, {{"número", "1"}, {"fila", "1"}, {"cambio", "texto libre"}})}},
        // A return to a customer who pays in cash: refunded in cash.
        {"una devolución al contado",
         {PasoFijo("nueva devolución", d1, factura("0000000042", linea("0000000002", "2", "1240")))}},
        // A return of a customer whose invoice of the same number was collected.
        {"una devolución con el número de una factura cobrada",
         {PasoFijo("nueva factura", d1, factura("0000000044", linea("0000000003", "3", "2000"))),
          PasoFijo("cobra un recibo", d2, {{"cartera", "Clientes"}, {"lo quita de la cartera", "no"}}),
          PasoFijo("nueva devolución", d3, factura("0000000044", linea("0000000002", "9", "1240")))}},
        // A receipt kept as paid, collected again: nothing more is owed, nothing posted.
        {"un recibo pagado cobrado otra vez",
         {PasoFijo("nueva factura", d1, factura("0000000044", linea("0000000003", "3", "2000"))),
          PasoFijo("cobra un recibo", d2, {{"cartera", "Clientes"}, {"lo quita de la cartera", "no"}}),
          PasoFijo("cobra un recibo", d3, {{"cartera", "Clientes"}, {"lo quita de la cartera", "no"}})}},
        // A cash purchase, then one made from a purchase order, which takes the
        // order's number, 1, as the supplier's reference the first one has too;
        // deleting the second leaves the first one's payment alone.
        {"dos facturas de compra con la misma referencia",
         {PasoFijo("nueva factura de compra", d1,
                   {{"proveedor", "0000000071"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                    {"precio en céntimos", "3016"}, {"con descuento", "no"}}),
          PasoFijo("nuevo pedido de compra", d2,
                   {{"proveedor", "0000000071"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "3"},
                    {"precio en céntimos", "1603"}, {"con descuento", "no"}}),
          PasoFijo("procesa pedido de compra a factura", d3, {{"número", "1"}}),
          PasoFijo("borra factura de compra", d4, {{"número", "2"}})}},
        // The invoicing run over a delivery note of a customer who pays in
        // cash: its invoice is paid in cash as the window would pay it.
        {"la facturación de un albarán al contado",
         {PasoFijo("nuevo albarán", d1, factura("0000000042", linea("0000000002", "2", "1240"))),
          PasoFijo("factura albaranes", d2, {{"factura el albarán 1", "sí"}})}},
        // An order's note with one of its two lines invoiced, then deleted:
        // the order's invoiced line is the invoice's now.
        {"el albarán de un pedido facturado en parte y borrado",
         {PasoFijo("nuevo albarán", d1, factura("0000000044", linea("0000000004", "10", "405"))),
          PasoFijo("nuevo pedido", d1,
                   {{"cliente", "0000000044"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "10"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000003"}, {"cantidad", "12"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "2581"}, {"con descuento", "no"},
                    {"con descuento general", "no"}}),
          PasoFijo("procesa pedido a albarán", d2, {{"número", "1"}}),
          PasoFijo("factura albaranes", d3,
                   {{"factura el albarán 1", "no"}, {"factura el albarán 2", "sí"}, {"con su línea 2/1", "no"},
                    {"con su línea 2/2", "sí"}}),
          PasoFijo("borra albarán", d4, {{"número", "2"}})}},
        // An imported invoice given a line in the window, then an import
        // whose only invoice is refused: the typed line stays as typed.
        {"una importación rechazada tras cambiar una factura importada",
         {PasoFijo("nueva factura", d1, factura("0000000043", linea("0000000003", "6", "1058"))),
          PasoFijo("importa facturas", d1,
                   {{"facturas", "1"}, {"número de la factura", "5"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000004"}, {"cantidad", "5"}, {"precio en céntimos", "146"}}),
          PasoFijo("cambia factura", d2,
                   {{"número", "5"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000002"},
                    {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "no"}}),
          PasoFijo("importa facturas", d3,
                   {{"facturas", "1"}, {"número de la factura", "1"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000002"}, {"cantidad", "1"}, {"precio en céntimos", "1039"}})}},
        // A finished production order of the last day of the year, then the
        // new year: its stock is carried, and the order is the old year's.
        {"una orden de producción del año anterior",
         {PasoFijo("orden de producción terminada", {2026, 12, 31}, {{"unidades", "4"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}})}},
        // A receipt paid in the old year, then the till in the new one: the
        // office goes on in the year it was in.
        {"la caja en el año nuevo tras un pago del anterior",
         {PasoFijo("nueva factura de compra", {2026, 12, 3},
                   {{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "6"},
                    {"precio en céntimos", "3205"}, {"con descuento", "no"}}),
          PasoFijo("paga un recibo", {2026, 12, 28},
                   {{"cartera", "Proveedores"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "sí"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 2}, {{"año", "2027"}}),
          PasoFijo("caja: devolución", {2027, 1, 3},
                   {{"saldo de apertura", "179"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"}})}},
        // An imported invoice whose imported line was taken out and another
        // typed: a later import run, refused, leaves the typed one as typed.
        {"una importación rechazada tras quitar la línea importada",
         {PasoFijo("importa facturas", {2026, 11, 7},
                   {{"facturas", "2"}, {"número de la factura", "2"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000003"}, {"cantidad", "6"}, {"precio en céntimos", "2585"},
                    {"número de la factura", "35"}, {"cobrada por el banco", "no"}, {"artículo", "0000000004"},
                    {"cantidad", "5"}, {"precio en céntimos", "2380"}}),
          PasoFijo("cambia factura", {2026, 12, 25},
                   {{"número", "2"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000003"},
                    {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}}),
          PasoFijo("cambia factura", {2027, 2, 1}, {{"número", "2"}, {"fila", "1"}, {"cambio", "quita la línea"}}),
          PasoFijo("importa facturas", {2027, 2, 1},
                   {{"facturas", "1"}, {"número de la factura", "28"}, {"cobrada por el banco", "sí"},
                    {"artículo", "0000000001"}, {"cantidad", "6"}, {"precio en céntimos", "1551"}})}},
        // Back in the old year for a finished production order, then the new
        // year again: the shelf is the new year's.
        {"una orden de producción en el año anterior ya abierto el nuevo",
         {PasoFijo("cambia de ejercicio", {2027, 1, 5}, {{"año", "2026"}}),
          PasoFijo("orden de producción terminada", {2027, 2, 20}, {{"unidades", "3"}}),
          PasoFijo("cambia de ejercicio", {2027, 2, 21}, {{"año", "2027"}})}},
        // Invoice 1 of each year, each in two receipts, all four remitted
        // together: each receipt goes in once, with its own amount.
        {"una remesa con recibos de dos años del mismo número",
         {PasoFijo("nueva factura", {2026, 12, 16}, facturaATarifa("0000000043", "0000000002", "8")),
          PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}}),
          PasoFijo("nueva factura", {2027, 1, 8}, facturaATarifa("0000000043", "0000000002", "7")),
          PasoFijo("remesa", {2027, 4, 10},
                   {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 1/1/2027", "sí"},
                    {"remesa el recibo 2/1/2026", "sí"}, {"remesa el recibo 2/1/2027", "sí"}})}},
        // A production order of the new year, deleted from the old one:
        // refused, its stock is the new year's.
        {"una orden de producción borrada desde otro año",
         {PasoFijo("orden de producción terminada", {2027, 1, 5}, {{"unidades", "4"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 13}, {{"año", "2026"}}),
          PasoFijo("borra una orden de producción", {2027, 3, 7}, {{"orden", "2700000001"}})}},
        // 8 hammers delivered in 2027, then a production order begun back in
        // 2026 books hammers as its material: 2026 now ends with their row
        // at 0, and 2027 opens with it (seed 99019).
        {"una orden de producción empezada en el año anterior",
         {PasoFijo("nuevo albarán", {2027, 4, 4}, facturaATarifa("0000000044", "0000000002", "8")),
          PasoFijo("cambia de ejercicio", {2027, 4, 11}, {{"año", "2026"}}),
          PasoFijo("orden de producción empezada", {2027, 4, 15}, {{"unidades", "4"}, {"al almacén 0002", "no"}})}},
        // Last year's receipt 2 remitted and returned unpaid in the new year:
        // its copy takes a number no receipt of that invoice has.
        {"un recibo del año anterior impagado en el nuevo",
         {PasoFijo("nueva factura", {2026, 12, 16}, facturaATarifa("0000000043", "0000000002", "8")),
          PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}}),
          PasoFijo("remesa", {2027, 1, 10}, {{"remesa el recibo 1/1/2026", "no"}, {"remesa el recibo 2/1/2026", "sí"}}),
          PasoFijo("recibo impagado", {2027, 1, 20}, {{"remesa", "1"}, {"recibo", "2/1"}})}},
        // A quotation's third line made a note's only line by the cycle's
        // run, kept as its line 3, invoiced; the note saved again (its line
        // now 1), then the invoice deleted: the note's line is pending again.
        {"un albarán del ciclo facturado, grabado de nuevo y su factura borrada",
         {PasoFijo("nuevo presupuesto", d1,
                   {{"cliente", "0000000043"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000001"},
                    {"cantidad", "11"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "15"},
                    {"con descuento general", "sí"}, {"descuento general", "10"}}),
          PasoFijo("ciclo: presupuestos a albaranes", d2,
                   {{"marca el documento 1", "sí"}, {"con su línea 1/1", "no"}, {"con su línea 1/2", "no"},
                    {"con su línea 1/3", "sí"}}),
          PasoFijo("factura albaranes", d3, {{"factura el albarán 1", "sí"}}),
          PasoFijo("cambia albarán", d4, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"comisión", "3"}}),
          PasoFijo("borra factura", {2026, 3, 13}, {{"número", "1"}})}},
        // The same with a line above the invoiced one taken out of the note.
        {"un albarán facturado en parte, una línea quitada y su factura borrada",
         {PasoFijo("nuevo albarán", d1,
                   {{"cliente", "0000000044"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("factura albaranes", d2,
                   {{"factura el albarán 1", "sí"}, {"con su línea 1/1", "no"}, {"con su línea 1/2", "no"},
                    {"con su línea 1/3", "sí"}}),
          PasoFijo("cambia albarán", d3, {{"número", "1"}, {"fila", "1"}, {"cambio", "quita la línea"}}),
          PasoFijo("borra factura", d4, {{"número", "1"}})}},
        // A quotation's line 2 made an order's only line by the cycle's run
        // (kept as its line 2), the order invoiced, then saved again
        // unchanged (its line now 1): the invoice's line still finds it.
        {"un pedido del ciclo facturado y grabado de nuevo",
         {PasoFijo("nuevo presupuesto", d1,
                   {{"cliente", "0000000043"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("ciclo: presupuestos a pedidos", d2,
                   {{"marca el documento 1", "sí"}, {"con su línea 1/1", "no"}, {"con su línea 1/2", "sí"}}),
          PasoFijo("ciclo: factura pedidos", d3, {{"marca el documento 1", "sí"}}),
          PasoFijo("cambia pedido", d4, {{"número", "1"}, {"fila", "1"}, {"cambio", "nada"}})}},
        // Commissions of 0,285 and 1,175 on one invoice: the window adds its
        // rows as they keep them and shows 1,46 for the month.
        {"el mes de dos comisiones de medio céntimo",
         {PasoFijo("nueva factura", {2026, 11, 21},
                   {{"cliente", "0000000045"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "12"},
                    {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo", "0000000001"},
                    {"cantidad", "10"}, {"teclea el precio", "sí"}, {"precio en céntimos", "235"},
                    {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("comisiones de un representante", {2026, 12, 8}, {})}},
        // A component added to the kit's bill (its cost then 4,03, kept as
        // the text of the card's last cost), the company to pesetas and
        // back, and the inventory after a return: the kit at 4,03, not
        // 403,00 (seed 110).
        {"el coste de un escandallo en texto ida y vuelta a pesetas",
         CasoDeTexto(QStringLiteral(
             "orden de producción del kit|20/08/2026|unidades=2|al almacén 0002=sí|procesa su albarán=sí|"
             "y su albarán cambia de serie=sí\n"
             "cambia un escandallo|29/08/2026|escandallo=E000000002|cambio=añade un componente|"
             "componente nuevo=0000000004|unidades=0.5|precio=0.46|el precio antes que las unidades=sí\n"
             "convierte a pesetas y vuelve a euros|11/11/2026|factura albaranes en pesetas=no\n"
             "devolución a proveedores|07/12/2026|al precio medio=no|proveedor=0000000071|de lo que le compró=sí|"
             "artículo=0000000003|más de lo comprado=no|unidades devueltas=5|precio en céntimos=2720|"
             "artículo corto=sí|en el almacén 0002=no|código corto=sí|mira el inventario=sí"))},
        // A component added to the kit's bill in the workshop, whose start
        // takes the process's separators, and the inventory read in the
        // office's: the kit at 18,60, not 186,00.
        {"el coste de un escandallo leído en otra sesión",
         CasoDeTexto(QStringLiteral(
             "orden de producción del kit|03/09/2026|unidades=2|al almacén 0002=no|procesa su albarán=no\n"
             "cambia un escandallo|11/11/2026|escandallo=E000000002|cambio=añade un componente|"
             "componente nuevo=0000000001|unidades=1,5|precio=12,40|el precio antes que las unidades=no\n"
             "inventario|09/01/2027"))},
        // Three nails at 1,15 with 10 % off the whole invoice: 3,105 to
        // share, and each row's sale is its line's share by the largest
        // remainders (1,04, 1,04 and 1,03), not each line's 1,035 rounded.
        {"las comisiones de un descuento general que no se reparte redondo",
         {PasoFijo("nueva factura", {2026, 11, 21},
                   {{"cliente", "0000000043"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "1"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "115"}, {"con descuento", "no"},
                    {"artículo", "0000000001"}, {"cantidad", "1"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "115"}, {"con descuento", "no"}, {"artículo", "0000000001"},
                    {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "115"},
                    {"con descuento", "no"}, {"con descuento general", "sí"}, {"descuento general", "10"}})}},
        // A rent of 791,83 withholds 150,45 at 19 %: form 115 grosses that up
        // to 791,84.
        {"un alquiler cuya retención no da su base",
         {PasoFijo("alquiler del local", {2026, 2, 3},
                   {{"proveedor", "0000000072"}, {"líneas", "1"}, {"artículo", "0000000007"},
                    {"precio en céntimos", "79183"}})}},
        // Two kits made: their tool boxes are made in the workshop of their
        // own materials, which go out; no tool box moves.
        {"una orden de producción del kit", {PasoFijo("orden de producción del kit", {2026, 5, 25}, {{"unidades", "2"}})}},
        // The periodic invoicing of an item billed once: its line bills no
        // period, and its invoice moves no stock and earns no commission.
        {"la facturación automática de una cuota de una vez",
         {PasoFijo("facturación automática", {2026, 4, 2},
                   {{"factura la cuota 0000000044 0000000003 del 31/01/2026", "no"},
                    {"factura la cuota 0000000043 0000000004 del 15/02/2026", "no"},
                    {"factura la cuota 0000000046 0000000003 del 28/02/2026", "no"},
                    {"factura la cuota 0000000045 0000000002 del 31/03/2026", "sí"}})}},
        // A ticket invoiced by F12 to Bazar Luna, who pays by receipt, given
        // back two days later in cash after a cash sale: the closing's credit
        // invoice to him gives the money back from the till's cash, not the bank.
        {"la devolución en efectivo de un ticket facturado a un cliente que paga por banco",
         {PasoFijo("caja: factura de un ticket", d1,
                   {{"saldo de apertura", "50"}, {"de un ticket cobrado", "no"}, {"líneas", "1"},
                    {"artículo", "0000000002"}, {"cantidad", "2"}, {"a nombre de un cliente", "sí"},
                    {"cliente", "0000000044"}}),
          PasoFijo("caja: venta", {2026, 3, 3},
                   {{"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"paga justo", "sí"}}),
          PasoFijo("caja: devuelve un ticket", {2026, 3, 4}, {{"ticket", "1"}}),
          PasoFijo("caja: cierre", {2026, 3, 4}, {{"cuadra", "sí"}})}},
        // An invoice of a customer who withholds, with a general discount:
        // its class of 6,57 withholds 0,99 at 15 %, the base as stored times
        // the rate, not the 0,98 of the base before it was rounded.
        {"una factura con retención y descuento general",
         {PasoFijo("nueva factura", {2026, 7, 16},
                   {{"cliente", "0000000046"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "9"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000004"},
                    {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                    {"con descuento general", "sí"}, {"descuento general", "2"}})}},
        // Lines 1 and 3 of a quotation with a general discount made into an
        // order by the cycle: each line's row is its quotation row's, whose
        // sale is its share of the quotation (38,25, not the order's 38,24).
        {"un pedido del ciclo con filas de comisión de su presupuesto",
         {PasoFijo("nuevo presupuesto", {2026, 10, 12},
                   {{"cliente", "0000000045"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "11"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "366"}, {"con descuento", "no"},
                    {"artículo", "0000000004"}, {"cantidad", "12"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "3746"}, {"con descuento", "no"}, {"artículo", "0000000001"},
                    {"cantidad", "5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "142"},
                    {"con descuento", "no"}, {"con descuento general", "sí"}, {"descuento general", "5"}}),
          PasoFijo("ciclo: presupuestos a pedidos", {2026, 10, 28},
                   {{"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "no"},
                    {"con su línea 1/3", "sí"}})}},
        // Line 2 of such a quotation made into an order, the quotation then
        // saved without its discount, and the order made into a note: the
        // order's row is still its quotation's of then (a sale of 5,23 where
        // the order's line sells 5,22), as carrying the order on saves none
        // of its figures.
        {"un pedido del ciclo llevado a albarán tras cambiar su presupuesto",
         {PasoFijo("nuevo presupuesto", {2026, 8, 10},
                   {{"cliente", "0000000045"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "3"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "3187"}, {"con descuento", "no"},
                    {"artículo", "0000000001"}, {"cantidad", "11"}, {"teclea el precio", "no"},
                    {"con descuento", "no"}, {"artículo", "0000000002"}, {"cantidad", "1"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "sí"},
                    {"descuento general", "5"}}),
          PasoFijo("ciclo: presupuestos a pedidos", {2026, 10, 4},
                   {{"marca el documento 1", "sí"}, {"con su línea 1/1", "no"}, {"con su línea 1/2", "sí"},
                    {"con su línea 1/3", "no"}}),
          PasoFijo("cambia presupuesto", {2026, 10, 4},
                   {{"número", "1"}, {"fila", "3"}, {"cambio", "descuento general"}, {"descuento general", "0"}}),
          PasoFijo("ciclo: pedidos a albaranes", {2026, 10, 14}, {{"marca el documento 1", "sí"}})}},
        // The statement read in January with TORVEX still in the year before:
        // it lists that year's invoices.
        {"el estado de cuentas del año anterior leído en enero",
         {PasoFijo("nueva factura", {2026, 10, 18},
                   {{"cliente", "0000000045"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "12"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "3495"}, {"con descuento", "no"},
                    {"artículo", "0000000001"}, {"cantidad", "11"}, {"teclea el precio", "no"},
                    {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("estado de cuentas", {2027, 1, 21}, {{"cliente", "0000000045"}})}},
        // 2026's session 1 closed on 4 January, then 2027's session 1 with a
        // payment out and its count: the movement is 2027's session's only.
        {"un movimiento de la primera sesión del año tras cerrar la del anterior en enero",
         {PasoFijo("caja: venta", {2026, 12, 25},
                   {{"saldo de apertura", "18"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                    {"paga justo", "no"}}),
          PasoFijo("caja: cierre", {2027, 1, 4}, {{"cuadra", "sí"}}),
          PasoFijo("caja: movimiento de caja", {2027, 2, 18},
                   {{"sale de la caja", "sí"}, {"importe en céntimos", "3919"}, {"saldo de apertura", "177"}}),
          PasoFijo("caja: arqueo", {2027, 2, 22}, {{"cuadra", "sí"}})}},
        // Back in 2026 after an invoice of 2027: the statement of 2026 reads
        // up to its last day, not the next year's invoice.
        {"el estado de cuentas del año anterior con una factura del siguiente",
         {PasoFijo("nueva factura", {2026, 12, 30},
                   {{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "9"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "3066"}, {"con descuento", "no"},
                    {"con descuento general", "no"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}}),
          PasoFijo("nueva factura", {2027, 1, 4},
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "10"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 9}, {{"año", "2026"}}),
          PasoFijo("estado de cuentas", {2027, 1, 29}, {{"cliente", "0000000044"}})}},
        // The return (Alt+D) of a ticket F12 invoiced to one customer, paid
        // back in cash and invoiced with F12 to another: settled in the cash
        // account, not in the bank the first customer's method chose.
        {"la devolución de un ticket facturado, facturada a otro cliente",
         {PasoFijo("caja: venta", {2026, 2, 15},
                   {{"saldo de apertura", "38"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "4"},
                    {"paga justo", "sí"}}),
          PasoFijo("caja: factura de un ticket", {2026, 2, 21},
                   {{"de un ticket cobrado", "no"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "1"},
                    {"artículo", "0000000003"}, {"cantidad", "2"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}}),
          PasoFijo("caja: devuelve un ticket", {2026, 2, 24}, {{"ticket", "2"}}),
          PasoFijo("caja: factura de un ticket", {2026, 3, 7},
                   {{"de un ticket cobrado", "sí"}, {"ticket", "3"}, {"a nombre de un cliente", "sí"},
                    {"cliente", "0000000044"}})}},
        // An order whose row cost 0,00 on its day, then a purchase, and the
        // next year opened and left: the row keeps the cost of its day.
        {"una comisión de antes de la primera compra tras ir y volver de año",
         {PasoFijo("nuevo pedido", {2026, 11, 13},
                   {{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "11"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nuevo albarán de compra", {2026, 12, 28},
                   {{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "11"},
                    {"precio en céntimos", "96"}, {"con descuento", "sí"}, {"descuento", "5"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 27}, {{"año", "2026"}})}},
        // A till's ticket invoiced with F12 to a customer, paid at the till:
        // no receipt, so the customer's statement, which lists the portfolio,
        // has nothing of it.
        {"el estado de cuentas de un cliente con solo una factura de la caja",
         {PasoFijo("caja: factura de un ticket", {2026, 6, 18},
                   {{"saldo de apertura", "108"}, {"de un ticket cobrado", "no"}, {"líneas", "1"},
                    {"artículo", "0000000002"}, {"cantidad", "4"}, {"a nombre de un cliente", "sí"},
                    {"cliente", "0000000046"}}),
          PasoFijo("estado de cuentas", {2026, 6, 28}, {{"cliente", "0000000046"}})}},
        // A payment out of the drawer in 2026's session 1, closed on New
        // Year's Eve; 2027's session 1 lists and counts only its own movement.
        {"la primera sesión del año con un movimiento de la del año anterior del mismo número",
         {PasoFijo("caja: movimiento de caja", {2026, 11, 28},
                   {{"sale de la caja", "sí"}, {"importe en céntimos", "4940"}, {"saldo de apertura", "130"}}),
          PasoFijo("caja: cierre", {2026, 12, 31}, {{"cuadra", "sí"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 2}, {{"año", "2027"}}),
          PasoFijo("caja: movimiento de caja", {2027, 1, 9},
                   {{"sale de la caja", "no"}, {"importe en céntimos", "3748"}, {"saldo de apertura", "32"}}),
          // Its count adds its own movement only.
          PasoFijo("caja: arqueo", {2027, 1, 9}, {{"cuadra", "sí"}})}},
        // Two invoices of 2026 (receipts 1 to 4) remitted in 2027; receipt 4
        // returned unpaid, its copy collected and removed; receipt 3 returned
        // unpaid, its copy numbered 5 from 2027's counter. Back in 2026,
        // invoice 2 corrected past zero issues what remains under 6, not
        // under 5, which 2026's counter gives next.
        {"un recibo emitido en un año con el número de la copia impagada que dio el siguiente",
         {PasoFijo("nueva factura", {2026, 12, 13},
                   {{"cliente", "0000000043"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "10"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "1493"}, {"con descuento", "sí"},
                    {"descuento", "15"}, {"artículo", "0000000001"}, {"cantidad", "6"}, {"teclea el precio", "no"},
                    {"con descuento", "no"}, {"con descuento general", "sí"}, {"descuento general", "2"}}),
          PasoFijo("nueva factura", {2026, 12, 17},
                   {{"cliente", "0000000043"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "3"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "2106"}, {"con descuento", "no"},
                    {"artículo", "0000000002"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                    {"con descuento general", "sí"}, {"descuento general", "10"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 2}, {{"año", "2027"}}),
          PasoFijo("remesa", {2027, 1, 17},
                   {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 3/2/2026", "sí"},
                    {"remesa el recibo 2/1/2026", "sí"}, {"remesa el recibo 4/2/2026", "sí"}}),
          PasoFijo("recibo impagado", {2027, 1, 25}, {{"remesa", "1"}, {"recibo", "4/2"}}),
          PasoFijo("nueva factura", {2027, 2, 21},
                   {{"cliente", "0000000046"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "4"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "1624"}, {"con descuento", "no"},
                    {"artículo", "0000000002"}, {"cantidad", "2"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "922"}, {"con descuento", "no"}, {"artículo", "0000000004"},
                    {"cantidad", "12"}, {"teclea el precio", "sí"}, {"precio en céntimos", "244"},
                    {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("cobra un recibo", {2027, 3, 5},
                   {{"cartera", "Impagados"}, {"recibo", "1/2/2026"}, {"lo quita de la cartera", "sí"}}),
          PasoFijo("recibo impagado", {2027, 3, 9}, {{"remesa", "1"}, {"recibo", "3/2"}}),
          PasoFijo("cambia de ejercicio", {2027, 6, 4}, {{"año", "2026"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2027, 6, 20},
                   {{"tipo", "FACT"}, {"número", "2"}, {"fila", "1"}, {"cantidad", "5"}})}},
        // 2026's session 1, open into 2027, closed on 20 February; 2027's
        // session 1 opened that same day pays 9,00 out: the movement is
        // counted in 2027's session only, though its day is the one the
        // other closed on.
        {"la primera sesión del año abierta el día en que cerró la del anterior",
         {PasoFijo("caja: venta", {2026, 12, 30},
                   {{"saldo de apertura", "109"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "4"},
                    {"artículo", "0000000003"}, {"cantidad", "4"}, {"paga justo", "no"}}),
          PasoFijo("caja: cierre", {2027, 2, 20}, {{"cuadra", "sí"}}),
          PasoFijo("caja: movimiento de caja", {2027, 2, 20},
                   {{"sale de la caja", "sí"}, {"importe en céntimos", "900"}, {"saldo de apertura", "79"}}),
          PasoFijo("caja: cierre", {2027, 4, 14}, {{"cuadra", "sí"}})}},
        // An imported invoice given a line in the office: its class is one
        // base at its rate, 148,49 at 21 % is 31,18 (the imported line's
        // rounded 10,42 plus the new one's 20,7669 gave 31,19).
        {"una factura importada con una línea nueva en la oficina",
         {PasoFijo("importa facturas", {2026, 11, 7},
                   {{"facturas", "1"}, {"número de la factura", "14"}, {"cobrada por el banco", "sí"},
                    {"artículo", "0000000001"}, {"cantidad", "2"}, {"precio en céntimos", "2480"}}),
          PasoFijo("cambia factura", {2026, 11, 10},
                   {{"número", "14"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000001"},
                    {"cantidad", "11"}, {"teclea el precio", "sí"}, {"precio en céntimos", "899"},
                    {"con descuento", "no"}})}},
        // A finished order saved again as finished: nothing changes, not
        // the made article's last entry (order 3's, not order 2's).
        {"una orden terminada que se graba otra vez terminada",
         {PasoFijo("orden de producción empezada", {2026, 10, 10}, {{"unidades", "4"}}),
          PasoFijo("orden de producción terminada", {2026, 10, 12}, {{"unidades", "2"}}),
          PasoFijo("orden de producción terminada", {2026, 10, 15}, {{"unidades", "1"}}),
          PasoFijo("termina una orden de producción", {2026, 11, 5}, {{"orden", "2600000002"}})}},
        // A customer whose only document is a credit note: the statement
        // lists its receipts (the credit notes are numbered apart from the
        // invoices, whose counter is still at 0).
        {"el estado de cuentas de un cliente con solo una devolución",
         {PasoFijo("nueva devolución", {2026, 3, 5},
                   {{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}}),
          PasoFijo("estado de cuentas", {2026, 3, 6}, {{"cliente", "0000000043"}})}},
        // A till's F12 invoice of 1 x article 2 and 2 x article 4 (8,10 with
        // VAT) with article 2's line taken out in the office: the line left
        // charges what its ticket collected, 6,69 + 1,41, not 6,69 at 21 %.
        {"una factura de la caja con una línea quitada en la oficina",
         {PasoFijo("caja: factura de un ticket", {2026, 11, 15},
                   {{"saldo de apertura", "50"}, {"de un ticket cobrado", "no"}, {"líneas", "2"},
                    {"artículo", "0000000002"}, {"cantidad", "1"}, {"artículo", "0000000004"}, {"cantidad", "2"},
                    {"a nombre de un cliente", "sí"}, {"cliente", "0000000044"}}),
          PasoFijo("cambia factura", {2026, 11, 18}, {{"número", "1"}, {"fila", "2"}, {"cambio", "quita la línea"}})}},
        // A purchase order made into invoice 1, then another supplier's
        // delivery note 1 deleted: the order stays invoiced (it names its
        // invoice by number, as a note of that number would be named).
        {"el borrado de un albarán de compra del número de la factura de un pedido",
         {PasoFijo("nuevo albarán de compra", {2026, 4, 10},
                   {{"proveedor", "0000000073"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "10"},
                    {"precio en céntimos", "1549"}, {"con descuento", "no"}}),
          PasoFijo("nuevo pedido de compra", {2026, 4, 10},
                   {{"proveedor", "0000000071"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "4"},
                    {"precio en céntimos", "1755"}, {"con descuento", "no"}, {"artículo", "0000000001"},
                    {"cantidad", "5"}, {"precio en céntimos", "2326"}, {"con descuento", "no"},
                    {"artículo", "0000000003"}, {"cantidad", "11"}, {"precio en céntimos", "1149"},
                    {"con descuento", "no"}}),
          PasoFijo("procesa pedido de compra a factura", {2026, 4, 21}, {{"número", "1"}}),
          PasoFijo("borra albarán de compra", {2026, 4, 28}, {{"número", "1"}})}},
        // A till's F12 invoice of 5 x article 2, 3 x article 3 and 2 x
        // article 1 with article 1's line taken out in the office: article
        // 2's line, alone in its class now, charges its 75,00 as 61,98 + 13,02
        // (it held 61,99 + 13,01, its share beside article 1).
        {"una factura de la caja sin cliente con la línea de una clase de dos quitada",
         {PasoFijo("caja: factura de un ticket", {2026, 5, 4},
                   {{"saldo de apertura", "160"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "5"},
                    {"artículo", "0000000003"}, {"cantidad", "3"}, {"artículo", "0000000001"}, {"cantidad", "2"},
                    {"a nombre de un cliente", "no"}}),
          PasoFijo("cambia una factura de la caja", {2026, 7, 20},
                   {{"número", "1"}, {"fila", "1"}, {"cambio", "quita la línea"}})}},
        // Quotation 2's lines 1 and 3 made into a delivery note by the cycle
        // (their rows copied, the sale the quotation's share, 80,12), then the
        // quotation saved again at another cost and another note made: the
        // copied row stands as it was copied.
        {"una fila de comisión copiada cuyo presupuesto se graba de nuevo",
         {PasoFijo("nuevo presupuesto", {2026, 5, 17},
                   {{"cliente", "0000000044"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "4"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "2507"}, {"con descuento", "sí"},
                    {"descuento", "5"}, {"artículo", "0000000004"}, {"cantidad", "6"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "2001"}, {"con descuento", "no"}, {"artículo", "0000000003"},
                    {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                    {"con descuento general", "no"}}),
          PasoFijo("nuevo albarán de compra", {2026, 5, 21},
                   {{"proveedor", "0000000070"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                    {"precio en céntimos", "2768"}, {"con descuento", "no"}, {"artículo", "0000000003"},
                    {"cantidad", "6"}, {"precio en céntimos", "3398"}, {"con descuento", "no"}}),
          PasoFijo("nuevo presupuesto", {2026, 6, 4},
                   {{"cliente", "0000000045"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "4"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "1939"}, {"con descuento", "sí"},
                    {"descuento", "15"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"teclea el precio", "no"},
                    {"con descuento", "no"}, {"artículo", "0000000003"}, {"cantidad", "4"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "2044"}, {"con descuento", "no"}, {"con descuento general", "sí"},
                    {"descuento general", "2"}}),
          PasoFijo("cambia la opción de coste", {2026, 6, 14}, {{"opción de coste", "precio medio"}}),
          PasoFijo("ciclo: presupuestos a albaranes", {2026, 8, 18},
                   {{"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "no"},
                    {"con su línea 1/3", "sí"}, {"marca el documento 2", "sí"}, {"con su línea 2/1", "sí"},
                    {"con su línea 2/2", "no"}, {"con su línea 2/3", "sí"}}),
          PasoFijo("cambia presupuesto", {2026, 10, 4}, {{"número", "2"}, {"fila", "2"}, {"cambio", "texto libre"}}),
          PasoFijo("nuevo albarán", {2026, 10, 4},
                   {{"cliente", "0000000046"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "9"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "2576"}, {"con descuento", "sí"},
                    {"descuento", "5"}, {"con descuento general", "no"}})}},
        // Lines 1 and 2 of a quotation with a general discount made into a
        // delivery note by the cycle (the rows copied, the sale the quotation's
        // share, 297,83), then 2026 and back: the copied row still stands.
        {"una fila de comisión copiada tras ir y volver de año",
         {PasoFijo("nuevo presupuesto", {2027, 3, 6},
                   {{"cliente", "0000000045"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "7"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "1843"}, {"con descuento", "no"},
                    {"artículo", "0000000001"}, {"cantidad", "11"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "2850"}, {"con descuento", "no"}, {"artículo", "0000000002"},
                    {"cantidad", "11"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3692"},
                    {"con descuento", "no"}, {"con descuento general", "sí"}, {"descuento general", "5"}}),
          PasoFijo("ciclo: presupuestos a albaranes", {2027, 3, 21},
                   {{"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"},
                    {"con su línea 1/3", "no"}}),
          PasoFijo("cambia de ejercicio", {2027, 4, 17}, {{"año", "2026"}}),
          PasoFijo("cambia de ejercicio", {2027, 5, 8}, {{"año", "2027"}})}},
        // Two purchases of article 3, 11 at 6,41 and 3 at 19,50: their
        // average is 129,01 / 14 = 9,215, so 9,22, not the 9,21 of the sum's
        // binary remainder.
        {"un coste medio de medio céntimo exacto",
         {PasoFijo("nueva factura de compra", {2026, 10, 12},
                   {{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "11"},
                    {"precio en céntimos", "641"}, {"con descuento", "no"}}),
          PasoFijo("cambia la opción de coste", {2027, 1, 5}, {{"opción de coste", "precio medio"}}),
          PasoFijo("nueva factura de compra", {2027, 1, 18},
                   {{"proveedor", "0000000071"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "3"},
                    {"precio en céntimos", "1950"}, {"con descuento", "no"}}),
          PasoFijo("nuevo pedido", {2027, 1, 28},
                   {{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "7"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}})}},
        // An imported invoice given a line discount in the office, then
        // imported again with another line: it is the source's again, whole,
        // without the office's discount on the line it rewrites.
        {"una factura importada cambiada en la oficina e importada otra vez",
         {PasoFijo("importa facturas", {2026, 10, 10},
                   {{"facturas", "2"}, {"número de la factura", "43"}, {"cobrada por el banco", "sí"},
                    {"artículo", "0000000003"}, {"cantidad", "3"}, {"precio en céntimos", "545"},
                    {"número de la factura", "41"}, {"cobrada por el banco", "no"}, {"artículo", "0000000001"},
                    {"cantidad", "5"}, {"precio en céntimos", "2078"}}),
          PasoFijo("cambia factura", {2026, 11, 14},
                   {{"número", "41"}, {"fila", "1"}, {"cambio", "descuento"}, {"descuento", "10"}}),
          PasoFijo("importa facturas", {2026, 11, 18},
                   {{"facturas", "1"}, {"número de la factura", "41"}, {"cobrada por el banco", "no"},
                    {"artículo", "0000000002"}, {"cantidad", "4"}, {"precio en céntimos", "1222"}})}},
        // A credit note of -266,26 and an invoice of 264,16, both at 5 %
        // commission: -0,105 exactly, so -0,11, where a running sum of the
        // lines' doubles falls just short of the half cent.
        {"media comisión de céntimo entre un abono y una factura",
         {PasoFijo("nueva factura", {2026, 11, 15},
                   {{"cliente", "0000000045"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "8"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "706"}, {"con descuento", "no"},
                    {"artículo", "0000000003"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                    {"con descuento general", "no"}}),
          PasoFijo("cobra un recibo", {2026, 11, 15},
                   {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 12, 1},
                   {{"tipo", "FACT"}, {"número", "1"}, {"fila", "1"}, {"cantidad", "8"}}),
          PasoFijo("nuevo pedido", {2026, 12, 3},
                   {{"cliente", "0000000043"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "4"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000003"}, {"cantidad", "5"},
                    {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo", "0000000001"},
                    {"cantidad", "7"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2488"}, {"con descuento", "no"},
                    {"con descuento general", "no"}}),
          PasoFijo("ciclo: factura pedidos", {2026, 12, 18},
                   {{"marca el documento 1", "sí"}, {"con su línea 1/1", "no"}, {"con su línea 1/2", "sí"},
                    {"con su línea 1/3", "sí"}}),
          PasoFijo("comisiones de un representante", {2026, 12, 25}, {})}},
        // A ticket of 15,00 and 4,05 given back, invoiced by the closing as
        // one class of -15,74 and -3,31, then its line 2's article typed
        // again in the office: the lines stay as the till split what they
        // refunded (seeds 98364 and 98383 saw line 2 go to a class of its
        // own, leaving line 1's old share of the class behind).
        {"el artículo de una línea de una factura de la caja tecleado de nuevo",
         {PasoFijo("caja: venta", {2026, 3, 7},
                   {{"saldo de apertura", "32"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "1"},
                    {"artículo", "0000000002"}, {"cantidad", "1"}, {"paga justo", "no"}}),
          PasoFijo("caja: devuelve un ticket", {2026, 4, 16}, {{"ticket", "1"}}),
          PasoFijo("caja: cierre", {2026, 4, 23}, {{"cuadra", "sí"}}),
          PasoFijo("cambia factura", {2026, 6, 20},
                   {{"número", "2"}, {"fila", "2"}, {"cambio", "artículo"}, {"artículo", "0000000004"}})}},
        // April settled at 5 % (invoice 2, 4 × 30,00: 6,00), the rate down
        // to 4 % and recalculated, then March settled at 4 % (invoice 1,
        // 3 × 20,00: 2,40). Back to 5 % and recalculated: invoice 1 now
        // comes to 3,00 where 2,40 was paid, while invoice 2 comes back to
        // what was paid; the tool said nothing of the settled row that changed.
        {"dos meses liquidados a tasas distintas y recalculados",
         {PasoFijo("nueva factura", {2026, 3, 10}, factura("0000000043", linea("0000000002", "3", "2000"))),
          PasoFijo("nueva factura", {2026, 4, 6}, factura("0000000045", linea("0000000002", "4", "3000"))),
          PasoFijo("liquida las comisiones", {2026, 5, 6}, {{"mes", "4"}}),
          PasoFijo("recalcula las comisiones", {2026, 5, 7},
                   {{"cambia la tasa", "sí"}, {"tasa", "4"}, {"con facturación automática", "sí"}}),
          PasoFijo("liquida las comisiones", {2026, 5, 8}, {{"mes", "3"}}),
          PasoFijo("recalcula las comisiones", {2026, 5, 9},
                   {{"cambia la tasa", "sí"}, {"tasa", "5"}, {"con facturación automática", "sí"}})}},
        // An order of the representative's customer, its commission rows
        // written; the commissions recalculated, then the order invoiced:
        // the recalculation had taken the order's rows away with the
        // invoices', and the invoice carried no commission (seed 40).
        {"un pedido con comisión, las comisiones recalculadas y el pedido facturado",
         {PasoFijo("nuevo pedido", {2026, 10, 10},
                   {{"cliente", "0000000045"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "11"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("recalcula las comisiones", {2026, 10, 13},
                   {{"cambia la tasa", "no"}, {"con facturación automática", "no"}}),
          PasoFijo("ciclo: factura pedidos", {2026, 12, 19}, {{"marca el documento 1", "sí"}})}},
        // Nails bought in 2026 only by note 1 (12 at 10,26) and in 2027 by 2
        // at 16,91; back in 2026, 20 sold, so 2027 carries none in. Then the
        // invoice made from the note is deleted, or the note saved again
        // unchanged: either writes the card anew, 16,91, the cost of a
        // quotation's line dated before any purchase of 2026, not the 11,21
        // the card held (seed 99869).
        {"el coste de la ficha tras borrar la factura de un albarán de compra", costeDeFicha(true)},
        {"el coste de la ficha tras grabar sin cambios un albarán de compra", costeDeFicha(false)},
        // A delivery note of 45's representative at 5 %, made into invoice
        // 1; the representative goes to 4 % and is recalculated; another
        // article typed into the note's second line, passed on to the
        // invoice and so not taken: its row stays at 5 % (seed 99971 of a
        // random run).
        // Two expenses of one day, the first corrected: its entry posted
        // again took the second's lines out of the accounting export, as
        // both are numbered 0 there (seed 100003300011).
        {"un gasto corregido y otro del mismo día por exportar",
         {PasoFijo("gasto", {2026, 11, 11},
                   {{"proveedor", "0000000073"}, {"su factura", "494"}, {"base en céntimos", "18137"},
                    {"tipo de gasto", "0111"}, {"IVA", "02"}, {"proveedor corto", "sí"}}),
          PasoFijo("gasto", {2026, 11, 11},
                   {{"proveedor", "0000000070"}, {"su factura", "241"}, {"base en céntimos", "1496"},
                    {"tipo de gasto", "0111"}, {"IVA", "02"}, {"proveedor corto", "no"}}),
          PasoFijo("corrige un gasto", {2026, 11, 20}, {{"gasto", "1"}, {"corrige", "IVA"}, {"IVA", "01"}}),
          PasoFijo("exporta la contabilidad", {2026, 12, 20}, {{"destino, la carpeta", "no"}})}},
        // September and October settled, a periodic invoice of September
        // saved again as it was, then October asked for again: nothing is
        // settled, so nothing is marked anew (seed 100015300052).
        {"un mes liquidado pedido de nuevo tras grabar otra vez una factura suya",
         {PasoFijo("caja: factura de un ticket", {2026, 8, 28}, {{"saldo de apertura", "86"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "5"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}}),
          PasoFijo("facturación automática", {2026, 9, 6}, {{"factura la cuota 0000000043 0000000004 del 15/02/2026", "no"}, {"factura la cuota 0000000043 0000000002 del 31/05/2026", "no"}, {"factura la cuota 0000000044 0000000003 del 31/01/2026", "sí"}, {"factura la cuota 0000000045 0000000002 del 31/03/2026", "sí"}, {"factura la cuota 0000000046 0000000003 del 28/02/2026", "sí"}}),
          PasoFijo("liquida las comisiones", {2026, 10, 16}, {{"el mes pasado", "sí"}, {"mes", "9"}, {"código corto", "no"}}),
          PasoFijo("liquida las comisiones", {2026, 11, 25}, {{"el mes pasado", "sí"}, {"mes", "10"}, {"código corto", "sí"}}),
          PasoFijo("cambia factura", {2026, 11, 27}, {{"número", "3"}, {"fila", "1"}, {"cambio", "descuento"}, {"descuento", "0"}, {"filas de más al grabar", "0"}}),
          PasoFijo("liquida las comisiones", {2026, 11, 29}, {{"el mes pasado", "sí"}, {"mes", "10"}, {"código corto", "sí"}})}},
        // Invoice 12's receipt remitted, the invoice changed (its receipt
        // kept, the rest issued apart), then the remittance undone: its
        // receipts stay as they were (seed 100029300088).
        {"una factura con un recibo remesado, cambiada, y la remesa deshecha",
         {PasoFijo("nuevo albarán", {2027, 1, 3}, {{"cliente", "0000000042"}, {"código corto", "sí"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "11"}, {"teclea el precio", "sí"}, {"precio en céntimos", "959"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nuevo pedido", {2027, 1, 7}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "10"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000003"}, {"cantidad", "10"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("importa facturas", {2027, 1, 25}, {{"facturas", "2"}, {"número de la factura", "8"}, {"cobrada por el banco", "sí"}, {"con la entidad del banco", "sí"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"precio en céntimos", "1768"}, {"número de la factura", "5"}, {"cobrada por el banco", "sí"}, {"con la entidad del banco", "no"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"precio en céntimos", "1496"}}),
          PasoFijo("procesa albarán a factura", {2027, 1, 28}, {{"número", "1"}}),
          PasoFijo("nueva factura", {2027, 2, 1}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "0"}}),
          PasoFijo("ciclo: factura pedidos", {2027, 2, 3}, {{"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"}, {"con su línea 1/3", "sí"}}),
          PasoFijo("nueva factura", {2027, 2, 5}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3967"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "11"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1456"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2877"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("remesa", {2027, 2, 8}, {{"remesa el recibo 5/9/2027", "sí"}, {"remesa el recibo 1/7/2027", "sí"}, {"remesa el recibo 3/8/2027", "sí"}, {"remesa el recibo 2/7/2027", "sí"}, {"remesa el recibo 4/8/2027", "sí"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2027, 2, 13}, {{"tickets", "3"}, {"saldo de apertura", "136"}, {"toma el saldo propuesto", "no"}, {"ticket", "0000000004×1"}, {"ticket", "0000000002×1"}, {"ticket", "0000000002×4"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2027, 2, 18}, {{"tickets", "2"}, {"saldo de apertura", "44"}, {"toma el saldo propuesto", "no"}, {"ticket", "0000000004×1"}, {"ticket", "0000000002×1"}}),
          PasoFijo("nueva factura", {2027, 2, 19}, {{"cliente", "0000000046"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "3"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3395"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("remesa", {2027, 4, 21}, {}),
          PasoFijo("cambia factura", {2027, 6, 9}, {{"número", "12"}, {"fila", "3"}, {"cambio", "cantidad"}, {"en negativo", "no"}, {"cantidad", "13"}, {"filas de más al grabar", "0"}}),
          PasoFijo("deshace una remesa", {2027, 6, 22}, {{"remesa", "2"}})}},
        {"un artículo tecleado en una línea ya facturada",
         {PasoFijo("nuevo albarán", d1,
                   {{"cliente", "0000000045"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "3"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000002"}, {"cantidad", "7"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("procesa albarán a factura", d2, {{"número", "1"}}),
          PasoFijo("recalcula las comisiones", d3,
                   {{"cambia la tasa", "sí"}, {"tasa", "4"}, {"con facturación automática", "sí"}, {"código corto", "no"}}),
          PasoFijo("cambia albarán", d4,
                   {{"número", "1"}, {"fila", "2"}, {"cambio", "artículo"}, {"artículo", "0000000001"}})}},
        // An invoice's receipt and a return's ticked together: the bank is
        // sent the invoice's alone, the credit stays in the portfolio.
        {"una remesa con el recibo de una devolución marcado",
         {PasoFijo("nueva factura", d1, factura("0000000044", linea("0000000002", "1", "4725"))),
          PasoFijo("nueva devolución", d1, factura("0000000043", linea("0000000002", "1", "1240"))),
          PasoFijo("remesa", d2, {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "sí"},
                                   {"remesa el recibo 3/1/2026", "sí"}})}},
        // The other workstation remits the receipt while this one's list,
        // read before, still offers it: it is not remitted twice.
        {"una remesa de un recibo que el otro puesto remesó antes",
         {PasoFijo("nueva factura", d1, factura("0000000044", linea("0000000002", "1", "4725"))),
          PasoFijo("remesa", d2, {{"el otro puesto las remesa antes", "sí"}})}},
        // Purchase invoice 2, made from note 3, takes 3 as the supplier's
        // number: saved again on the day of purchase invoice 3, its entry
        // took invoice 3's lines of the same accounts out of the export
        // (seed 23).
        {"una factura de compra de un albarán grabada otra vez el día de otra con su número",
         {PasoFijo("devolución a proveedores", {2026, 6, 2}, {{"al precio medio", "no"}, {"proveedor", "0000000070"}, {"de lo que le compró", "sí"}, {"artículo", "0000000004"}, {"más de lo comprado", "no"}, {"unidades devueltas", "1"}, {"precio en céntimos", "50"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"código corto", "no"}, {"mira el inventario", "no"}}),
          PasoFijo("nuevo albarán de compra", {2026, 6, 5}, {{"proveedor", "0000000071"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"precio en céntimos", "3505"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("nuevo albarán de compra", {2026, 6, 12}, {{"proveedor", "0000000070"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"precio en céntimos", "2155"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000001"}, {"cantidad", "10"}, {"precio en céntimos", "2704"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("nuevo albarán de compra", {2026, 6, 23}, {{"proveedor", "0000000071"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "10"}, {"precio en céntimos", "395"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000004"}, {"cantidad", "4"}, {"precio en céntimos", "1372"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("procesa albarán de compra a factura", {2026, 7, 1}, {{"número", "3"}}),
          PasoFijo("nueva factura de compra", {2026, 7, 1}, {{"proveedor", "0000000070"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "11"}, {"precio en céntimos", "2151"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "11"}, {"precio en céntimos", "2794"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "sí"}, {"descuento general", "5"}}),
          PasoFijo("cambia factura de compra", {2026, 7, 12}, {{"número", "2"}, {"fila", "1"}, {"cambio", "número de serie"}, {"filas de más al grabar", "0"}}),
          PasoFijo("exporta la contabilidad", {2026, 8, 4}, {{"destino, la carpeta", "sí"}})}},
        // Almost 100.000 kg weighed at the till: Vtas. por Artículos totals
        // "100.209" units, its thousands marked as the listing marks them
        // (seed 100317300958).
        {"un listado de ventas por artículos con más de mil unidades",
         {PasoFijo("caja: venta a peso", {2026, 5, 17}, {{"con el lector", "no"}, {"toma el saldo propuesto", "no"}, {"saldo de apertura", "78"}, {"artículo", "0000000003"}, {"peso", "1,25"}, {"con descuento", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("caja: venta a peso", {2026, 8, 4}, {{"con el lector", "sí"}, {"uno leído antes", "sí"}, {"leído antes", "0000000001"}, {"pesado", "0000000004"}, {"peso", "99999,99"}, {"leídos después", "1"}, {"leído después", "0000000003"}, {"con tarjeta", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: venta a peso", {2026, 9, 18}, {{"con el lector", "no"}, {"artículo", "0000000004"}, {"peso", "2,125"}, {"con descuento", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: venta a peso", {2026, 9, 18}, {{"con el lector", "sí"}, {"uno leído antes", "sí"}, {"leído antes", "0000000004"}, {"pesado", "0000000001"}, {"peso", "0,75"}, {"leídos después", "2"}, {"leído después", "0000000002"}, {"leído después", "0000000003"}, {"con tarjeta", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("caja: artículo tecleado de nuevo", {2026, 10, 8}, {{"a peso", "sí"}, {"artículo", "0000000002"}, {"peso", "0,5"}, {"otro peso", "0,375"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2026, 10, 16}, {{"tickets", "2"}, {"saldo de apertura", "124"}, {"toma el saldo propuesto", "no"}, {"ticket", "0000000002×4"}, {"ticket", "0000000002×4"}}),
          PasoFijo("ventas por artículos", {2026, 11, 7}, {{"desde", "año abierto"}, {"hasta", "hoy"}, {"teclea las fechas", "no"}})}},
        // A customer with no representative: a commission typed into a
        // line stays when the line's article is changed, as there are no
        // rules to give it another (seed 100102300326).
        {"una comisión tecleada sin representante y el artículo de la línea cambiado",
         {PasoFijo("nueva factura", {2026, 9, 23}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "10"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("cambia factura", {2026, 9, 23}, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"sin comisión", "no"}, {"comisión", "10"}, {"filas de más al grabar", "0"}}),
          PasoFijo("cambia factura", {2026, 9, 24}, {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000001"}, {"filas de más al grabar", "0"}})}},
        // Invoice 3 collected in part and its other receipt remitted, then
        // corrected past zero: both receipts kept, the rest issued at -64,86.
        // With the remittance undone its remitted receipt is pending again, and
        // a remittance leaves it out: the invoice comes to -32,43, nothing for the
        // bank to collect (a new seed's run of 3,000 steps).
        {"una factura corregida más allá de cero con su recibo remesado de nuevo en cartera",
         {PasoFijo("nuevo pedido", {2026, 4, 3}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nuevo albarán", {2026, 4, 8}, {{"cliente", "0000000042"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "9"}, {"teclea el precio", "sí"}, {"precio en céntimos", "582"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "9"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1894"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nuevo albarán", {2026, 4, 10}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "7"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("factura albaranes", {2026, 4, 12}, {{"factura el albarán 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"}, {"factura el albarán 2", "sí"}}),
          PasoFijo("procesa pedido a factura", {2026, 4, 16}, {{"número", "1"}}),
          PasoFijo("envía un recibo a otra cartera", {2026, 4, 30}, {{"cartera", "Clientes"}, {"recibo", "2/3/2026"}}),
          PasoFijo("cobra un recibo", {2026, 5, 6}, {{"cartera", "Caja"}, {"recibo", "2/3/2026"}, {"lo quita de la cartera", "sí"}}),
          PasoFijo("en el otro puesto", {2026, 6, 8}, {{"operación", "remesa"}, {"remesa el recibo 1/2/2026", "no"}, {"remesa el recibo 3/3/2026", "sí"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 7, 26}, {{"tipo", "FACT"}, {"número", "3"}, {"fila", "1"}, {"cantidad", "8"}}),
          PasoFijo("deshace una remesa", {2026, 8, 15}, {{"remesa", "1"}}),
          PasoFijo("remesa", {2026, 9, 2}, {{"remesa el recibo 1/2/2026", "sí"}, {"remesa el recibo 3/3/2026", "sí"}, {"remesa el recibo 4/3/2026", "no"}, {"el otro puesto las remesa antes", "no"}})}},
        // The inventory of 07/06, after a sale weighed at the till: the total was
        // worked out unrounded and a cent off its rows (a new seed's run of 3,000
        // steps); with one more weighed sale the rows' fractions of a cent add up
        // to one more. Each total is its rows as printed.
        {"el inventario tras una venta a peso",
         yLuego(ventasAntesDelInventario(), {PasoFijo("inventario", {2026, 6, 7}, {})})},
        {"el inventario tras dos ventas a peso",
         yLuego(ventasAntesDelInventario(),
                {PasoFijo("caja: venta a peso", {2026, 6, 6}, {{"con el lector", "no"}, {"artículo", "0000000002"}, {"peso", "1,25"}, {"con descuento", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "no"}}),
                 PasoFijo("inventario", {2026, 6, 7}, {})})},
        // A line of 9 × 0000000003 added in 2027, by the other workstation, to the
        // 2026 invoice of supplier 73's note of 24: that line is bought from it, so
        // 33 sent back in February, after 1, are within the 38 it sold less the 1
        // sent back, and no question comes (a new seed's run of 3,000 steps).
        {"una devolución al proveedor de lo que le facturó en una línea añadida a la factura de su albarán",
         {PasoFijo("nuevo albarán de compra", {2026, 11, 26}, {{"proveedor", "0000000073"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "11"}, {"precio en céntimos", "1104"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "4"}, {"precio en céntimos", "2537"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "9"}, {"precio en céntimos", "3859"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "sí"}, {"descuento general", "5"}}),
          PasoFijo("nuevo albarán", {2026, 11, 29}, {{"cliente", "0000000046"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("cambia los precios propios de un cliente", {2026, 11, 29}, {{"precios propios", "añade un artículo"}, {"artículo", "0000000004"}, {"precio", "3"}, {"importe", "12,40"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2026, 11, 30}, {{"tickets", "2"}, {"saldo de apertura", "45"}, {"toma el saldo propuesto", "sí"}, {"ticket", "0000000002×1"}, {"ticket", "0000000002×1"}}),
          PasoFijo("en el otro puesto", {2026, 12, 3}, {{"operación", "nueva factura de compra"}, {"proveedor", "0000000042"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "10"}, {"precio en céntimos", "1713"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"precio en céntimos", "544"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "8"}, {"precio en céntimos", "3008"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("nuevo albarán", {2026, 12, 4}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("procesa albarán de compra a factura", {2026, 12, 12}, {{"número", "1"}}),
          PasoFijo("caja: ticket pendiente", {2026, 12, 13}, {{"a última hora", "sí"}, {"toma el saldo propuesto", "no"}, {"saldo de apertura", "185"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "3"}, {"artículo", "0000000004"}, {"cantidad", "4"}, {"artículo", "0000000002"}, {"cantidad", "2"}}),
          PasoFijo("en el otro puesto", {2027, 1, 15}, {{"operación", "cambia factura de compra"}, {"número", "2"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000003"}, {"cantidad", "9"}, {"precio en céntimos", "3505"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"filas de más al grabar", "1"}}),
          PasoFijo("gasto", {2027, 1, 16}, {{"proveedor", "0000000070"}, {"su factura", "271"}, {"base en céntimos", "23847"}, {"tipo de gasto", "0111"}, {"IVA", "02"}, {"proveedor corto", "no"}}),
          PasoFijo("nuevo albarán de compra", {2027, 1, 16}, {{"proveedor", "0000000070"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "6"}, {"precio en céntimos", "2601"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"precio en céntimos", "962"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"precio en céntimos", "2746"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("nueva factura", {2027, 1, 18}, {{"cliente", "0000000042"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nuevo albarán de compra", {2027, 1, 25}, {{"proveedor", "0000000073"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"precio en céntimos", "83"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "5"}, {"precio en céntimos", "3750"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"precio en céntimos", "2580"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("devolución a proveedores", {2027, 2, 18}, {{"al precio medio", "sí"}, {"proveedor", "0000000073"}, {"de lo que le compró", "sí"}, {"artículo", "0000000003"}, {"más de lo comprado", "no"}, {"unidades devueltas", "1"}, {"precio en céntimos", "1483"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"código corto", "sí"}, {"otra vez", "sí"}, {"unidades devueltas otra vez", "33"}, {"precio en céntimos otra vez", "1782"}, {"código corto", "sí"}, {"mira el inventario", "sí"}})}},
        // A quotation processed into a delivery note, its representative's rate
        // then recalculated to 3 %: the quotation saved again with its carried
        // line typed over keeps the 5 % the line was given; so does a delivery
        // note invoiced in part (new seeds' runs of 3,000 steps).
        {"un presupuesto llevado a un albarán, grabado de nuevo tras recalcular las comisiones",
         {PasoFijo("nuevo presupuesto", {2026, 4, 1}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "sí"}, {"con descuento general", "sí"}, {"descuento general", "2"}}),
          PasoFijo("procesa presupuesto a albarán", {2026, 4, 2}, {{"número", "1"}}),
          PasoFijo("recalcula las comisiones", {2026, 6, 8}, {{"cambia la tasa", "sí"}, {"tasa", "3"}, {"con facturación automática", "sí"}, {"código corto", "no"}}),
          PasoFijo("cambia presupuesto", {2026, 6, 18}, {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000002"}, {"filas de más al grabar", "0"}})}},
        {"un albarán facturado en parte, grabado de nuevo tras recalcular las comisiones",
         {PasoFijo("nuevo albarán", {2026, 5, 26}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "6"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1206"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1379"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("recalcula las comisiones", {2026, 8, 12}, {{"cambia la tasa", "sí"}, {"tasa", "4"}, {"con facturación automática", "sí"}, {"código corto", "sí"}}),
          PasoFijo("factura albaranes", {2026, 8, 26}, {{"factura el albarán 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "no"}}),
          PasoFijo("cambia albarán", {2026, 10, 13}, {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000004"}, {"filas de más al grabar", "0"}})}},
        // An order's line given 9 % by hand, made into a delivery note by the
        // cycle, its article typed anew there: with no representative found the
        // line keeps the 9 % it came with (seed 300002).
        {"un albarán del ciclo con otro artículo en la línea que trajo su comisión",
         {PasoFijo("nuevo pedido", {2026, 9, 25}, {{"cliente", "0000000042"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "10"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "271"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "sí"}, {"con descuento general", "no"}}),
          PasoFijo("cambia pedido", {2026, 10, 8}, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"sin comisión", "no"}, {"comisión", "9"}, {"filas de más al grabar", "0"}}),
          PasoFijo("ciclo: pedidos a albaranes", {2026, 10, 26}, {{"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"}}),
          PasoFijo("cambia albarán", {2026, 11, 4}, {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000004"}, {"filas de más al grabar", "0"}})}},
        // A return at the till invoiced by F12 to a customer in the surcharge
        // regime: the surcharge given back stands in the count as its ticket
        // does, among what came in, below nothing (seed 300003).
        {"la factura de una devolución de la caja a un cliente con recargo",
         {PasoFijo("caja: devolución", {2026, 5, 26}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "16"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "3"}, {"con descuento", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: factura de un ticket", {2026, 6, 1}, {{"de un ticket cobrado", "sí"}, {"ticket", "1"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}}),
          PasoFijo("caja: arqueo", {2026, 6, 7}, {{"cuadra", "sí"}, {"graba sin Intro", "no"}, {"con el punto del teclado numérico", "sí"}})}},
        // An invoice of −3 × 27,65 and 7 × 12,40 under a general discount of
        // 10 %: 10 % of 3,85 is 0,39, the invoice's base 3,46 and its lines'
        // commissions on −74,66 and 78,12, which add up to it (seed 300013).
        {"una factura con una línea en negativo y un descuento general de medio céntimo",
         {PasoFijo("nueva factura", {2026, 5, 18}, {{"cliente", "0000000045"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"en negativo", "sí"}, {"cantidad", "-3"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2765"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "7"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "10"}})}},
        // F4 on 4 January into a session of 2026 still open: the till posts in
        // 2026 until the session is closed, and says so (seed 300102).
        {"un movimiento de caja del año nuevo en una sesión del año anterior",
         {PasoFijo("caja: venta", {2026, 12, 14}, {{"toma el saldo propuesto", "sí"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"con descuento", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("caja: movimiento de caja", {2027, 1, 4}, {{"sale de la caja", "no"}, {"importe en céntimos", "4008"}})}},
        // November settled in 2026, then January in 2027, which paid the rows of
        // an invoice of 30/11 saved after November's settlement; back in 2026 the
        // rate recalculated: those rows were settled too, by the later year's
        // settlement, and all four change (a run of the commissions' operations).
        {"los cambios de las filas liquidadas por la liquidación del año siguiente, al recalcular",
         {PasoFijo("nueva factura", {2026, 11, 27}, {{"cliente", "0000000042"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3035"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "2"}}),
          PasoFijo("nueva factura", {2026, 11, 29}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "12"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1563"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "sí"}, {"con descuento general", "no"}}),
          PasoFijo("liquida las comisiones", {2026, 11, 30}, {{"el mes pasado", "no"}, {"mes", "11"}, {"código corto", "no"}}),
          PasoFijo("nueva factura", {2026, 11, 30}, {{"cliente", "0000000045"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "2"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3114"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "2"}, {"teclea el precio", "sí"}, {"precio en céntimos", "536"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "11"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "sí"}, {"con descuento general", "no"}}),
          PasoFijo("nueva factura", {2026, 12, 3}, {{"cliente", "0000000047"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"en negativo", "sí"}, {"cantidad", "-7"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "10"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 27}, {{"año", "2027"}}),
          PasoFijo("nueva factura", {2027, 1, 28}, {{"cliente", "0000000042"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "4"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1987"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "7"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3484"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nueva factura", {2027, 1, 28}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "7"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1289"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("liquida las comisiones", {2027, 1, 28}, {{"mes", "1"}, {"código corto", "no"}}),
          PasoFijo("recalcula las comisiones", {2027, 1, 29}, {{"cambia la tasa", "no"}, {"con facturación automática", "sí"}, {"código corto", "no"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 29}, {{"año", "2026"}}),
          PasoFijo("recalcula las comisiones", {2027, 1, 31}, {{"cambia la tasa", "no"}, {"con facturación automática", "sí"}, {"código corto", "sí"}}),
          PasoFijo("recalcula las comisiones", {2027, 2, 2}, {{"cambia la tasa", "no"}, {"con facturación automática", "no"}, {"código corto", "no"}}),
          PasoFijo("liquida las comisiones", {2027, 2, 4}, {{"el mes pasado", "sí"}, {"mes", "11"}, {"código corto", "no"}}),
          PasoFijo("recalcula las comisiones", {2027, 2, 4}, {{"cambia la tasa", "no"}, {"con facturación automática", "sí"}, {"código corto", "no"}}),
          PasoFijo("nueva factura", {2027, 2, 5}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("liquida las comisiones", {2027, 2, 5}, {{"el mes pasado", "sí"}, {"mes", "11"}, {"código corto", "sí"}}),
          PasoFijo("liquida las comisiones", {2027, 2, 5}, {{"el mes pasado", "sí"}, {"mes", "11"}, {"código corto", "sí"}}),
          PasoFijo("recalcula las comisiones", {2027, 2, 7}, {{"cambia la tasa", "sí"}, {"tasa", "4"}, {"con facturación automática", "no"}, {"código corto", "no"}})}},
        // A purchase invoice paid in cash, then a note of its supplier made
        // into invoice 2 under the same supplier's reference 1 and saved again
        // with another price: invoice 1's payment entry stays (seed 300201).
        {"la factura de un albarán de compra grabada de nuevo junto a una pagada con la misma referencia",
         {PasoFijo("nueva factura de compra", {2026, 6, 14}, {{"proveedor", "0000000042"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "11"}, {"precio en céntimos", "3373"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "sí"}, {"descuento general", "0"}, {"forma de pago propia", "sí"}, {"forma de pago", "0001"}}),
          PasoFijo("nuevo albarán de compra", {2026, 7, 15}, {{"proveedor", "0000000042"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "12"}, {"precio en céntimos", "2887"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "4"}, {"precio en céntimos", "1791"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "sí"}, {"con pronto pago", "no"}}),
          PasoFijo("procesa un albarán de compra cambiado a factura", {2026, 7, 23}, {{"cambiada la factura", "sí"}})}},
        // August settled paying 0,05 of a line of 1,00, the rate then
        // recalculated to 4 %, the company converted to pesetas and back:
        // the settlement still paid 0,05, the cent owed to the next (seed 300203).
        {"una liquidación pagada antes de recalcular, y la empresa a pesetas y de vuelta",
         {PasoFijo("nuevo pedido", {2026, 6, 19}, {{"cliente", "0000000047"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "11"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3786"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "0"}}),
          PasoFijo("nuevo pedido", {2026, 6, 29}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "6"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2823"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("ciclo: factura pedidos", {2026, 8, 28}, {{"marca el documento 2", "sí"}, {"con su línea 2/1", "sí"}, {"con su línea 2/2", "no"}, {"marca el documento 1", "no"}}),
          PasoFijo("liquida las comisiones", {2026, 9, 9}, {{"el mes pasado", "sí"}, {"mes", "8"}, {"código corto", "no"}}),
          PasoFijo("recalcula las comisiones", {2026, 10, 10}, {{"cambia la tasa", "sí"}, {"tasa", "4"}, {"con facturación automática", "sí"}, {"código corto", "no"}}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2026, 11, 18}, {})}},
        // Ticket 1 invoiced by F12 to Droguería Río, in the surcharge regime
        // (2,39 on top), its invoice deleted in the office, then given back:
        // the ticket is a plain one again, its return the -55,50 it
        // collected, in cash (seed 300312).
        {"un ticket facturado con recargo, su factura borrada y el ticket devuelto",
         {PasoFijo("caja: factura de un ticket", {2026, 6, 15}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "90"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"artículo", "0000000004"}, {"cantidad", "2"}, {"artículo", "0000000001"}, {"cantidad", "4"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}}),
          PasoFijo("borra una factura de la caja", {2026, 6, 15}, {{"número", "1"}}),
          PasoFijo("caja: devuelve un ticket", {2026, 7, 17}, {{"ticket", "1"}, {"elige la forma con el tabulador", "no"}})}},
        // Customer 47 buys at tariff B and its own row for 0000000002 has only
        // price 3, so its note and invoice come to 0,00: the invoice posts no
        // entry, but its VAT-book line waits for the export, and the series
        // transfer keeps it and says so (seed 300314).
        {"una factura de 0,00 por sus precios propios, que no se traslada de serie",
         {PasoFijo("cambia los precios propios de un cliente", {2026, 8, 15}, {{"precios propios", "añade un artículo"}, {"artículo", "0000000002"}, {"precio", "3"}, {"importe", "19,95"}}),
          PasoFijo("nuevo albarán", {2026, 10, 15}, {{"cliente", "0000000047"}, {"código corto", "sí"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("procesa albarán a factura", {2026, 11, 1}, {{"número", "1"}}),
          PasoFijo("cambia de serie y vuelve", {2026, 12, 13}, {{"clase", "Factura"}, {"a la serie", "01"}, {"traslada la factura 00/1", "sí"}})}},
        // Backed up on the year's switch, before production had ever opened
        // the company: an order finished after it, then the backup restored.
        // The orders' file the copy lacks goes too, so no order is left that
        // moved stock the copy takes back (seeds 300303, 300305).
        {"una orden de producción terminada después de la copia, y la copia restaurada",
         {PasoFijo("copia de seguridad", {2027, 1, 1}, {}),
          PasoFijo("orden de producción terminada", {2027, 1, 3}, {{"unidades", "1"}, {"al almacén 0002", "no"}}),
          PasoFijo("restaura la copia de seguridad", {2027, 1, 7}, {})}},
        {"una orden de producción del kit después de la copia, y la copia restaurada",
         {PasoFijo("copia de seguridad", {2027, 1, 1}, {}),
          PasoFijo("orden de producción del kit", {2027, 1, 3}, {{"unidades", "2"}, {"al almacén 0002", "sí"}}),
          PasoFijo("restaura la copia de seguridad", {2027, 1, 4}, {})}},
        // Quotation 1's lines 1 and 3 made into delivery note 1, its line 2
        // taken out, the rate raised to 6 % and note 1's line 3 invoiced: the
        // invoice's line carries the note's 5 % (seed 300402).
        {"el albarán del ciclo facturado tras quitar una línea a su presupuesto y cambiar la tasa",
         {PasoFijo("nuevo presupuesto", {2026, 4, 24}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "10"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2118"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "6"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2550"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("ciclo: presupuestos a albaranes", {2026, 5, 15}, {{"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "no"}, {"con su línea 1/3", "sí"}}),
          PasoFijo("cambia presupuesto", {2026, 6, 22}, {{"número", "1"}, {"fila", "2"}, {"cambio", "quita la línea"}, {"filas de más al grabar", "-1"}}),
          PasoFijo("recalcula las comisiones", {2026, 7, 28}, {{"cambia la tasa", "sí"}, {"tasa", "6"}, {"con facturación automática", "sí"}, {"código corto", "no"}}),
          PasoFijo("factura albaranes", {2026, 9, 24}, {{"factura el albarán 1", "sí"}, {"con su línea 1/1", "no"}, {"con su línea 1/3", "sí"}})}},
        // Invoice 19 corrected past zero five times between collections,
        // remittances and receipts returned unpaid, then printed: a receipt
        // paid and left in the portfolio takes no due line, a returned one is
        // listed by its copy alone, and the newest, negative, is on the page (seed 300504).
        {"una factura corregida más allá de cero cinco veces, con recibos impagados, impresa",
         {PasoFijo("importa facturas", {2026, 4, 29}, {{"facturas", "2"}, {"número de la factura", "1"}, {"cobrada por el banco", "no"}, {"artículo", "0000000003"}, {"cantidad", "6"}, {"precio en céntimos", "1881"}, {"número de la factura", "18"}, {"cobrada por el banco", "no"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"precio en céntimos", "2541"}}),
          PasoFijo("nueva factura", {2026, 5, 6}, {{"en la serie 01", "no"}, {"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "6"}, {"teclea el precio", "sí"}, {"precio en céntimos", "968"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("cobra un recibo", {2026, 5, 8}, {{"cartera", "Clientes"}, {"recibo", "1/19/2026"}, {"lo quita de la cartera", "sí"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 5, 8}, {{"tipo", "FACT"}, {"número", "19"}, {"fila", "1"}, {"cantidad", "10"}}),
          PasoFijo("cobra un recibo", {2026, 5, 16}, {{"cartera", "Clientes"}, {"recibo", "2/19/2026"}, {"lo quita de la cartera", "sí"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 5, 24}, {{"tipo", "FACT"}, {"número", "19"}, {"fila", "1"}, {"cantidad", "15"}}),
          PasoFijo("remesa", {2026, 5, 24}, {{"el otro puesto las remesa antes", "no"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 5, 30}, {{"tipo", "FACT"}, {"número", "19"}, {"fila", "1"}, {"cantidad", "12"}}),
          PasoFijo("nueva factura", {2026, 6, 2}, {{"en la serie 01", "no"}, {"cliente", "0000000044"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "3"}, {"teclea el precio", "sí"}, {"precio en céntimos", "233"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("cobra un recibo", {2026, 6, 5}, {{"cartera", "Clientes"}, {"recibo", "4/19/2026"}, {"lo quita de la cartera", "no"}}),
          PasoFijo("recibo impagado", {2026, 6, 12}, {{"remesa", "1"}, {"recibo", "3/19"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 6, 24}, {{"tipo", "FACT"}, {"número", "19"}, {"fila", "1"}, {"cantidad", "9"}}),
          PasoFijo("remesa", {2026, 7, 4}, {{"remesa el recibo 5/20/2026", "no"}, {"remesa el recibo 4/19/2026", "sí"}, {"remesa el recibo 7/19/2026", "sí"}, {"el otro puesto las remesa antes", "sí"}}),
          PasoFijo("recibo impagado", {2026, 7, 10}, {{"remesa", "2"}, {"recibo", "7/19"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 7, 17}, {{"tipo", "FACT"}, {"número", "19"}, {"fila", "1"}, {"cantidad", "11"}}),
          PasoFijo("imprime una factura", {2026, 8, 8}, {{"número", "19"}})}},
        // A purchase line of 121,10 whose 5 % share of the prompt-payment
        // discount is a half cent, 6,055, then six round trips to pesetas:
        // the share still reads 6,06 (seed 300509).
        {"la parte de medio céntimo del descuento general tras seis idas y vueltas a pesetas",
         {PasoFijo("nueva factura de compra", {2027, 2, 7}, {{"proveedor", "0000000070"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "9"}, {"precio en céntimos", "1495"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "7"}, {"precio en céntimos", "1701"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "sí"}, {"descuento general", "5"}, {"forma de pago propia", "sí"}, {"forma de pago", "0009"}}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2027, 2, 28}, {}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2027, 3, 13}, {}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2027, 3, 20}, {}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2027, 3, 25}, {}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2027, 4, 1}, {}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2027, 4, 4}, {})}},
        // Note 1 invoiced as 2 and deleted once a line was added to it, while
        // order 1 went into note 2: deleting invoice 2, whose line still
        // names note 1, leaves order 1's line with note 2 (seed 300706).
        {"una factura borrada cuya línea nombra un albarán borrado del número de un pedido servido",
         {PasoFijo("nuevo albarán", {2026, 3, 2}, {{"cliente", "0000000044"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "3"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nuevo pedido", {2026, 3, 3}, {{"cliente", "0000000042"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("ciclo: pedidos a albaranes", {2026, 3, 4}, {{"marca el documento 1", "sí"}}),
          PasoFijo("nueva factura", {2026, 3, 5}, {{"en la serie 01", "no"}, {"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("procesa albarán a factura", {2026, 3, 6}, {{"número", "1"}}),
          PasoFijo("cambia albarán", {2026, 3, 9}, {{"número", "1"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"filas de más al grabar", "1"}}),
          PasoFijo("borra albarán", {2026, 3, 10}, {{"número", "1"}}),
          PasoFijo("borra factura", {2026, 3, 12}, {{"número", "2"}})}},
        // A ticket invoiced by F12 to Papelería Sauce, given back two days
        // later, its return invoiced by F12 (00/2) and that invoice deleted
        // at the office; then a cash sale of the day and the closing after
        // midnight. The return, loaded with F8, is still Papelería Sauce's:
        // its credit invoice comes after the cash customer's of the same
        // day, 00/3 the sale's (109,13 of base), 00/4 the return's, each with
        // its own ticket's lines, stock and VAT (a long run of the till's area).
        {"la devolución facturada con F12 y su factura borrada, en el cierre tras medianoche",
         {PasoFijo("caja: factura de un ticket", {2026, 3, 2}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "156"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000047"}}),
          PasoFijo("caja: devuelve un ticket", {2026, 3, 4}, {{"ticket", "1"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: factura de un ticket", {2026, 3, 4}, {{"de un ticket cobrado", "sí"}, {"ticket", "2"}, {"a nombre de un cliente", "no"}}),
          PasoFijo("caja: venta", {2026, 3, 4}, {{"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"artículo", "0000000003"}, {"cantidad", "4"}, {"con descuento", "no"}, {"con descuento", "no"}, {"con descuento", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("borra factura", {2026, 3, 4}, {{"número", "2"}}),
          PasoFijo("caja: cierre tras medianoche", {2026, 3, 5}, {{"deja pendiente el de las 23:30", "no"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"con tarjeta", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "no"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"con tarjeta", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "no"}, {"graba sin Intro", "no"}, {"con el punto del teclado numérico", "no"}})}},
        // A part of a receipt typed into its «Pagado» cell, the rest remitted
        // and returned unpaid, then the unpaid copy collected and taken out
        // of the portfolio: what was paid before goes out with it, so the
        // invoice's receipts and collections still give its total (a search
        // candidate, cartera seed 2).
        {"lo pagado en parte de un recibo devuelto sale con su copia impagada",
         {PasoFijo("nuevo albarán", {2026, 5, 6}, {{"cliente", "0000000046"}, {"código corto", "sí"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("nueva factura", {2026, 5, 8}, {{"en la serie 01", "no"}, {"cliente", "0000000045"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "11"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1067"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "2"}, {"descuento mal tecleado", ""}, {"forma de pago propia", "no"}}),
          PasoFijo("cobra un recibo", {2026, 5, 10}, {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "sí"}, {"teclea lo pagado", "sí"}, {"pagado en céntimos", "3926"}}),
          PasoFijo("nuevo albarán", {2026, 5, 13}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1637"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "6"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "0"}, {"descuento mal tecleado", "150"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("factura albaranes", {2026, 5, 15}, {{"factura el albarán 1", "sí"}, {"factura el albarán 2", "sí"}, {"con su línea 2/1", "sí"}, {"con su línea 2/2", "sí"}}),
          PasoFijo("remesa", {2026, 5, 20}, {{"remesa el recibo 2/2/2026", "sí"}, {"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 3/3/2026", "no"}, {"el otro puesto las remesa antes", "no"}}),
          PasoFijo("recibo impagado", {2026, 5, 25}, {{"remesa", "1"}, {"recibo", "2/2"}}),
          PasoFijo("recibo impagado", {2026, 6, 4}, {{"remesa", "1"}, {"recibo", "1/1"}}),
          PasoFijo("cobra un recibo", {2026, 6, 15}, {{"cartera", "Impagados"}, {"recibo", "5/1/2026"}, {"lo quita de la cartera", "sí"}})}},
        // A purchase note made from an order, its line's article changed,
        // then the note deleted: the order announces its own article again,
        // not the one the note came to hold (documentos seed 61013).
        {"el pedido de compra del albarán borrado anuncia sus artículos, no los del albarán",
         {PasoFijo("nuevo pedido de compra", {2026, 7, 16}, {{"proveedor", "0000000073"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "6"}, {"precio en céntimos", "119"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "8"}, {"precio en céntimos", "3866"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("procesa pedido de compra a albarán", {2026, 8, 14}, {{"número", "1"}}),
          PasoFijo("cambia albarán de compra", {2026, 9, 13}, {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000004"}, {"filas de más al grabar", "0"}}),
          PasoFijo("borra albarán de compra", {2026, 9, 18}, {{"número", "1"}})}},
        // An order saved finished on a January day while the office is in the
        // year before: numbered in that year, it is processed from the
        // lookup, since the window's year label shows today's (a search
        // candidate, full mix seed 28).
        {"la orden del año de la oficina grabada en enero se procesa",
         {PasoFijo("orden de producción terminada", {2027, 1, 3}, {{"unidades", "1"}, {"al almacén 0002", "sí"}, {"procesa su albarán", "sí"}})}},
        // A ticket with an article typed again, which the till adds to its
        // line, closed into an invoice; the invoice's first line given
        // another price in the office is refused for its price, not only for
        // the total it would move (caja seed 61051).
        {"otro precio en la factura de la caja de un artículo tecleado de nuevo se rechaza por su precio",
         {PasoFijo("caja: artículo tecleado de nuevo", {2026, 8, 8}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "167"}, {"a peso", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"artículo", "0000000001"}, {"cantidad", "3"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"tecleado de nuevo", "0000000002"}, {"otra cantidad", "3"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("caja: cierre", {2026, 8, 9}, {{"cuadra", "sí"}, {"graba sin Intro", "no"}, {"con el punto del teclado numérico", "no"}}),
          PasoFijo("cambia una factura de la caja", {2026, 11, 3}, {{"número", "1"}, {"fila", "1"}, {"cambio", "precio"}, {"precio en céntimos", "1240"}})}},
        // A note of three lines, one with a line discount, from two
        // warehouses, invoiced by the batch run once the company is kept in
        // pesetas: its invoice's entry balances to the peseta (herramientas
        // seed 61062).
        {"el albarán de tres líneas con descuento, facturado en pesetas, cuadra su asiento",
         {PasoFijo("nuevo albarán", {2026, 7, 27}, {{"cliente", "0000000044"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3165"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000004"}, {"cantidad", "11"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2026, 7, 31}, {{"factura albaranes en pesetas", "sí"}})}},
        // An imported invoice given a serial number in the office, then
        // imported again with another article on its line: the number was
        // the old article's and goes with it (herramientas seed 61060).
        {"el número de serie de una línea importada otra vez con otro artículo se va",
         {PasoFijo("importa facturas", {2026, 5, 24}, {{"facturas", "2"}, {"número de la factura", "47"}, {"cobrada por el banco", "sí"}, {"con la entidad del banco", "no"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"precio en céntimos", "2112"}, {"número de la factura", "47"}, {"cobrada por el banco", "no"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"precio en céntimos", "2079"}}),
          PasoFijo("cambia factura", {2026, 6, 28}, {{"número", "47"}, {"fila", "1"}, {"cambio", "número de serie"}, {"número de serie", "101"}, {"filas de más al grabar", "0"}}),
          PasoFijo("importa facturas", {2026, 7, 9}, {{"facturas", "1"}, {"número de la factura", "47"}, {"cobrada por el banco", "sí"}, {"con la entidad del banco", "no"}, {"artículo", "0000000004"}, {"cantidad", "6"}, {"precio en céntimos", "414"}})}},
        // A note invoiced, then moved to series AB and left there: the stock
        // regularized over notes counts the note and its invoice as one move
        // (seed 63012).
        {"el albarán facturado que se queda en otra serie regulariza su stock una vez",
         {PasoFijo("nuevo albarán", {2026, 6, 3}, {{"cliente", "0000000043"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "11"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000003"}, {"cantidad", "3"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1109"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("factura albaranes", {2026, 7, 21}, {{"factura el albarán 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"}, {"con su línea 1/3", "sí"}}),
          PasoFijo("cambia de serie y vuelve", {2026, 11, 8}, {{"clase", "Albaran"}, {"a la serie", "AB"}, {"traslada el albarán 00/1", "sí"}, {"ofrece un ticket sin facturar", "no"}, {"se quedan en la otra serie", "sí"}}),
          PasoFijo("regulariza el stock", {2026, 11, 11}, {{"sobre facturas", "no"}})}},
        // A note of the year before the conversion's day, invoiced by the
        // run in pesetas on a day of the next year while the office is still
        // in the note's: the run refuses the day, as the window does, and
        // makes no invoice (seed 63003).
        {"la tanda en pesetas de un día fuera del ejercicio se rechaza",
         {PasoFijo("nuevo albarán", {2026, 12, 14}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2027, 6, 5}, {{"factura albaranes en pesetas", "sí"}})}},
        // A production order's note invoiced, then moved to another series:
        // processing the order again is refused, naming the invoice, and the
        // note stays as it was (seed 63008).
        {"la orden de un albarán facturado y trasladado no se procesa otra vez",
         {PasoFijo("orden de producción terminada", {2027, 2, 6}, {{"unidades", "1"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}}),
          PasoFijo("procesa albarán a factura", {2027, 2, 28}, {{"número", "1"}}),
          PasoFijo("cambia de serie y vuelve", {2027, 5, 4}, {{"clase", "Albaran"}, {"a la serie", "GS"}, {"traslada el albarán 00/1", "sí"}, {"se quedan en la otra serie", "no"}, {"procesa otra vez la orden del albarán 00/1", "sí"}, {"y la borra", "sí"}})}},
        // A finished order's note processed again for another customer: its
        // line is made anew, at the rate of the new customer's representative
        // (seed 94004).
        {"el albarán de una orden procesada otra vez para otro cliente va a su comisión",
         {PasoFijo("orden de producción empezada", {2026, 6, 28}, {{"unidades", "4"}, {"al almacén 0002", "sí"}}),
          PasoFijo("cambia una orden de producción", {2026, 7, 8}, {{"orden", "2600000001"}, {"cambio", "unidades"}, {"unidades", "3"}, {"otro cliente", "sí"}, {"cliente", "0000000046"}, {"la termina", "sí"}, {"cómo la deja", "Salir, Cancelar y Grabar"}, {"las cajas con Intro", "no"}, {"el estado con un clic", "sí"}, {"procesa su albarán", "sí"}}),
          PasoFijo("cambia una orden de producción", {2026, 7, 30}, {{"orden", "2600000001"}, {"cambio", "unidades"}, {"unidades", "5"}, {"otro cliente", "sí"}, {"cliente", "0000000043"}, {"cómo la deja", "Nuevo y Grabar"}, {"las cajas con Intro", "no"}})}},
        // A ticket the closing invoiced to the till's customer of then, given
        // back in a later session: the return is credited to that customer,
        // and the closing's invoices go by customer (seed 77103 of the till).
        {"la devolución de un ticket facturado al cierre se abona a su cliente",
         {PasoFijo("caja: ficha de la caja", {2026, 1, 15}, {{"en la ficha", "cambia el cliente"}, {"cliente de la caja", "0000000042"}, {"descripción", "Caja de la entrada"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2026, 1, 20}, {{"tickets", "3"}, {"saldo de apertura", "121"}, {"toma el saldo propuesto", "no"}, {"ticket", "0000000002×4"}, {"ticket", "0000000004×1"}, {"ticket", "0000000004×1"}}),
          PasoFijo("caja: ficha de la caja", {2026, 4, 1}, {{"en la ficha", "cambia el cliente"}, {"cliente de la caja", "0000000001"}, {"descripción", "Caja de la entrada"}}),
          PasoFijo("caja: venta", {2026, 7, 5}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "105"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "4"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"con descuento", "no"}, {"con descuento", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "sí"}, {"deja la entrega con el tabulador", "sí"}}),
          PasoFijo("caja: devuelve un ticket", {2026, 7, 5}, {{"ticket", "1"}, {"elige la forma con el tabulador", "no"}, {"deja la entrega con el tabulador", "sí"}}),
          PasoFijo("caja: cierre", {2026, 7, 10}, {{"sin una cuenta del plan", "no"}, {"cuadra", "no"}, {"descuadre en céntimos", "-4"}, {"graba sin Intro", "sí"}, {"con el punto del teclado numérico", "sí"}})}},
        // The periodic run's notes move no stock, nor does the invoice the
        // cycle makes of one: the regularisation over invoices counts neither
        // (candidate run mezcla 7).
        {"la factura de un albarán periódico no cuenta al regularizar sobre facturas",
         {PasoFijo("facturación automática con «Selec. Todos»", {2026, 10, 13}, {{"teclea el «desde»", "no"}, {"marca a mano la cuota 0000000043 0000000004 del 15/02/2026", "sí"}, {"marca a mano la cuota 0000000043 0000000002 del 31/05/2026", "no"}, {"marca a mano la cuota 0000000044 0000000003 del 31/01/2026", "no"}, {"marca a mano la cuota 0000000045 0000000002 del 31/03/2026", "no"}, {"marca a mano la cuota 0000000046 0000000003 del 28/02/2026", "no"}, {"pulsa «Selec. Todos» dos veces más", "sí"}, {"saca el listado", "no"}, {"hace albaranes", "sí"}, {"elige la forma de cobro", "no"}}),
          PasoFijo("ciclo en la ventana: factura albaranes", {2026, 11, 2}, {{"filtra por fecha", "no"}, {"filtra por cliente", "no"}, {"filtra por forma de pago", "no"}, {"marca", "un documento"}, {"documento", "4"}, {"elige la plantilla", "no"}, {"imprime lo generado", "sí"}, {"imprime desde su paso", "no"}}),
          PasoFijo("regulariza el stock", {2026, 12, 30}, {{"sobre facturas", "sí"}})}},
        // A return to a supplier whose receipt the office deleted, then the
        // company converted to pesetas: the invoice's other receipt is short
        // of its total by what was deleted (candidate run mezcla 45).
        {"la conversión a pesetas con un recibo eliminado",
         {PasoFijo("nuevo albarán de compra", {2026, 2, 21}, {{"proveedor", "0000000042"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "12"}, {"precio en céntimos", "556"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "12"}, {"precio en céntimos", "3557"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("nueva factura de compra", {2026, 3, 5}, {{"proveedor", "0000000073"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"precio en céntimos", "3508"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"precio en céntimos", "1978"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("nueva factura de compra", {2026, 3, 9}, {{"proveedor", "0000000042"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"precio en céntimos", "2768"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "6"}, {"precio en céntimos", "2164"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "9"}, {"precio en céntimos", "3232"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}, {"forma de pago propia", "sí"}, {"forma de pago", "0009"}}),
          PasoFijo("procesa un albarán de compra cambiado a factura", {2026, 3, 18}, {{"cambiada la factura", "sí"}}),
          PasoFijo("nuevo albarán de compra", {2026, 3, 24}, {{"proveedor", "0000000042"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"precio en céntimos", "2738"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000004"}, {"cantidad", "2"}, {"precio en céntimos", "213"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("procesa un albarán de compra cambiado a factura", {2026, 3, 26}, {{"cambiada la factura", "sí"}}),
          PasoFijo("nueva factura de compra", {2026, 3, 28}, {{"proveedor", "0000000070"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "7"}, {"precio en céntimos", "2806"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("devolución a proveedores", {2026, 4, 15}, {{"al precio medio", "no"}, {"proveedor", "0000000073"}, {"de lo que le compró", "sí"}, {"artículo", "0000000003"}, {"más de lo comprado", "no"}, {"unidades devueltas", "3"}, {"precio en céntimos", "1049"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"código corto", "no"}, {"otra vez", "sí"}, {"unidades devueltas otra vez", "7"}, {"precio en céntimos otra vez", "3554"}, {"código corto", "no"}, {"mira el inventario", "sí"}}),
          PasoFijo("elimina un recibo de la cartera", {2026, 4, 27}, {{"de proveedores", "sí"}, {"recibo", "7/6/2026"}, {"con la tecla Supr", "no"}, {"confirma", "sí"}}),
          PasoFijo("conversión a pesetas cortada", {2026, 5, 27}, {{"ficheros convertidos", "17"}})}},
        // A note whose only line left charges nothing, invoiced by the run in
        // pesetas: an invoice of nothing to post has no entry, as in euros
        // (seed 64112).
        {"la factura sin importe hecha en pesetas no tiene asiento",
         {PasoFijo("cambia los precios propios de un cliente", {2026, 3, 10}, {{"precios propios", "añade un artículo"}, {"artículo", "0000000001"}, {"precio", "3"}, {"importe", "19,95"}}),
          PasoFijo("nuevo albarán", {2026, 3, 27}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"teclea el precio", "sí"}, {"precio en céntimos", "436"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "sí"}, {"forma de pago del albarán", "0009"}}),
          PasoFijo("cambia albarán", {2026, 4, 19}, {{"número", "1"}, {"fila", "2"}, {"cambio", "quita la línea"}, {"filas de más al grabar", "-1"}}),
          PasoFijo("convierte a pesetas y vuelve a euros", {2026, 7, 16}, {{"factura albaranes en pesetas", "sí"}})}},
        // A production order's note moved to the credit notes' series and
        // left there: the sales monitor nets it against the rest, as it nets
        // every document of that series (seed 64103).
        {"el albarán que se queda en la serie de abonos resta en el monitor",
         {PasoFijo("orden de producción terminada", {2027, 1, 8}, {{"unidades", "2"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}}),
          PasoFijo("cambia de serie y vuelve", {2027, 1, 11}, {{"clase", "Albaran"}, {"a la serie", "AB"}, {"traslada el albarán 00/1", "sí"}, {"se quedan en la otra serie", "sí"}}),
          PasoFijo("monitor de ventas", {2027, 1, 11}, {})}},
        // Two production orders' notes, the second given a line discount in the
        // office, moved to another series: each order processed again makes its
        // note afresh from the order, the discount gone (seed 64204).
        {"la orden procesada otra vez rehace su albarán cambiado en la oficina",
         {PasoFijo("orden de producción terminada", {2027, 1, 6}, {{"unidades", "2"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}}),
          PasoFijo("orden de producción del kit", {2027, 1, 7}, {{"unidades", "1"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}}),
          PasoFijo("cambia albarán", {2027, 1, 12}, {{"número", "2"}, {"fila", "1"}, {"cambio", "descuento"}, {"descuento", "10"}, {"filas de más al grabar", "0"}}),
          PasoFijo("cambia de serie y vuelve", {2027, 1, 26}, {{"clase", "Albaran"}, {"a la serie", "GS"}, {"traslada el albarán 00/1", "sí"}, {"traslada el albarán 00/2", "sí"}, {"se quedan en la otra serie", "no"}, {"procesa otra vez la orden del albarán 00/1", "sí"}, {"y la borra", "sí"}, {"procesa otra vez la orden del albarán 00/2", "sí"}, {"y la borra", "no"}})}},
        // Weighed sales at the till, purchases and deliveries of one article: its
        // stock row holds what they add up to (4,7), so 4,7 at 15,35 values at
        // 72,15, not at the 72,14 of a stock of 4,6999999 (seed 64201).
        {"el inventario valora lo pesado a lo que suma su stock",
         {PasoFijo("caja: pesadas de un tipo y cierre", {2026, 3, 2}, {{"pesadas", "3"}, {"saldo de apertura", "76"}, {"toma el saldo propuesto", "sí"}, {"con una devolución", "sí"}, {"artículo pesado", "0000000002"}, {"peso", "1,15"}, {"artículo pesado", "0000000004"}, {"peso", "1,1"}, {"artículo pesado", "0000000002"}, {"peso", "1,35"}}),
          PasoFijo("nuevo albarán", {2026, 3, 10}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "10"}, {"teclea el precio", "sí"}, {"precio en céntimos", "739"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "5"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("nueva factura", {2026, 3, 27}, {{"en la serie 01", "no"}, {"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "6"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("caja: pesadas de un tipo y cierre", {2026, 4, 4}, {{"pesadas", "3"}, {"saldo de apertura", "10"}, {"toma el saldo propuesto", "no"}, {"con una devolución", "no"}, {"artículo pesado", "0000000004"}, {"peso", "1,1"}, {"artículo pesado", "0000000002"}, {"peso", "1,35"}, {"artículo pesado", "0000000004"}, {"peso", "1,1"}}),
          PasoFijo("nueva factura de compra", {2026, 4, 16}, {{"proveedor", "0000000042"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "12"}, {"precio en céntimos", "2864"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "10"}, {"precio en céntimos", "1535"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("borra albarán", {2026, 4, 17}, {{"número", "5"}}),
          PasoFijo("nuevo albarán", {2026, 4, 22}, {{"cliente", "0000000042"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1068"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("inventario", {2026, 4, 25}, {})}},
        // A production order's note 1 of 2026, then note 1 of 2027 for another
        // customer moved to series PR and left there: the order of 2026 keeps
        // naming its own note, 00/1 of its year (seed 64206).
        {"el albarán del año nuevo llevado a otra serie deja la orden del año anterior con el suyo",
         {PasoFijo("orden de producción terminada", {2026, 8, 31}, {{"unidades", "4"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}}),
          PasoFijo("cambio de ejercicio cortado", {2027, 1, 1}, {{"momento", "stock 13"}, {"abre antes la caja", "sí"}, {"cuadra", "sí"}, {"toma el saldo propuesto", "no"}, {"saldo de apertura", "156"}, {"graba sin Intro", "no"}, {"con el punto del teclado numérico", "no"}}),
          PasoFijo("nuevo albarán", {2027, 1, 12}, {{"cliente", "0000000045"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1022"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "288"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000004"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1855"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("cambia de serie y vuelve", {2027, 2, 20}, {{"clase", "Albaran"}, {"a la serie", "PR"}, {"traslada el albarán 00/1", "sí"}, {"se quedan en la otra serie", "sí"}})}},
        // A stock of -2,38 at an average cost of 21,25 values at -50,58, half a
        // cent away from zero, as the documents' units add up exactly (seed 64203).
        {"el inventario de un stock negativo de decimales redondea su medio céntimo hacia fuera",
         {PasoFijo("caja: devolución", {2026, 1, 14}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "8"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"con descuento", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2026, 1, 22}, {{"tickets", "2"}, {"saldo de apertura", "135"}, {"toma el saldo propuesto", "no"}, {"ticket", "0000000002×1"}, {"ticket", "0000000002×4"}}),
          PasoFijo("nuevo albarán", {2026, 1, 31}, {{"cliente", "0000000044"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3688"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1649"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("caja: venta a peso", {2026, 1, 31}, {{"con el lector", "no"}, {"toma el saldo propuesto", "no"}, {"saldo de apertura", "93"}, {"artículo", "0000000002"}, {"peso", "0,375"}, {"con descuento", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("nuevo albarán", {2026, 2, 2}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1437"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "sí"}, {"forma de pago del albarán", "0001"}}),
          PasoFijo("en el otro puesto", {2026, 2, 17}, {{"operación", "nueva factura"}, {"en la serie 01", "no"}, {"cliente", "0000000046"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "10"}, {"descuento mal tecleado", ""}, {"forma de pago propia", "no"}}),
          PasoFijo("abona recibos", {2026, 2, 19}, {{"cliente", "0000000046"}, {"banco", "0002"}, {"los borra", "no"}, {"abona el recibo 1 de la factura 00/3", "sí"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2026, 2, 22}, {{"tickets", "2"}, {"saldo de apertura", "144"}, {"toma el saldo propuesto", "no"}, {"ticket", "0000000004×1"}, {"ticket", "0000000002×4"}}),
          PasoFijo("nuevo albarán de compra", {2026, 2, 25}, {{"proveedor", "0000000071"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "6"}, {"precio en céntimos", "1767"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"precio en céntimos", "2962"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "6"}, {"precio en céntimos", "1807"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("orden de producción del kit", {2026, 3, 3}, {{"unidades", "2"}, {"al almacén 0002", "no"}, {"procesa su albarán", "no"}}),
          PasoFijo("nuevo albarán", {2026, 3, 6}, {{"cliente", "0000000044"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "11"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1559"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000001"}, {"cantidad", "3"}, {"teclea el precio", "sí"}, {"precio en céntimos", "363"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 3, 11}, {{"tipo", "FACT"}, {"número", "3"}, {"fila", "3"}, {"cantidad", "12"}}),
          PasoFijo("cambia albarán", {2026, 3, 11}, {{"número", "6"}, {"fila", "3"}, {"cambio", "cantidad"}, {"cantidad", "7"}, {"filas de más al grabar", "0"}}),
          PasoFijo("nueva factura de compra", {2026, 3, 18}, {{"proveedor", "0000000070"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "6"}, {"precio en céntimos", "57"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "7"}, {"precio en céntimos", "2180"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "7"}, {"precio en céntimos", "1222"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("nueva factura de compra", {2026, 3, 29}, {{"proveedor", "0000000073"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"precio en céntimos", "2419"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "11"}, {"precio en céntimos", "348"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "7"}, {"precio en céntimos", "2142"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("cambia albarán", {2026, 4, 4}, {{"número", "9"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000002"}, {"filas de más al grabar", "0"}}),
          PasoFijo("nueva factura de compra", {2026, 4, 6}, {{"proveedor", "0000000042"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "10"}, {"precio en céntimos", "2190"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("caja: venta con tarjeta", {2026, 4, 6}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "131"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"}, {"con descuento", "no"}, {"con descuento", "sí"}, {"descuento", "15"}, {"teclea de más", "no"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("caja: venta con tarjeta", {2026, 4, 12}, {{"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "2"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"artículo", "0000000001"}, {"cantidad", "4"}, {"con descuento", "no"}, {"con descuento", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"teclea de más", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("devolución a proveedores", {2026, 5, 5}, {{"al precio medio", "sí"}, {"proveedor", "0000000073"}, {"de lo que le compró", "sí"}, {"artículo", "0000000001"}, {"más de lo comprado", "sí"}, {"unidades de más", "1"}, {"precio en céntimos", "254"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"código corto", "no"}, {"otra vez", "sí"}, {"unidades devueltas otra vez", "3"}, {"precio en céntimos otra vez", "170"}, {"código corto", "sí"}, {"mira el inventario", "sí"}})}},
        // A production order's note of 2026 moved to another series on a day of
        // 2027 while the office is still in 2026: the order, whose number the
        // window's year label does not show, is processed again from the order
        // lookup (seed 64207).
        {"la orden del año de la oficina se procesa otra vez desde la lista en un día del año siguiente",
         {PasoFijo("caja: factura de un ticket", {2026, 10, 13}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "194"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"a nombre de un cliente", "no"}, {"con tarjeta", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("nuevo albarán", {2026, 10, 13}, {{"cliente", "0000000046"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "4"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2217"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "10"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "10"}, {"descuento mal tecleado", "2,555"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("nuevo presupuesto", {2026, 10, 20}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nuevo albarán", {2026, 10, 22}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "6"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2215"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "12"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3597"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1558"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("caja: venta a peso", {2026, 10, 31}, {{"con el lector", "no"}, {"artículo", "0000000004"}, {"peso", "0,8"}, {"con descuento", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("procesa presupuesto a albarán", {2026, 11, 2}, {{"número", "1"}}),
          PasoFijo("nuevo albarán", {2026, 11, 2}, {{"cliente", "0000000044"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "10"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1443"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000001"}, {"cantidad", "3"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2545"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("caja: devolución", {2026, 11, 3}, {{"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"con descuento", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("orden de producción terminada", {2026, 11, 18}, {{"unidades", "3"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}}),
          PasoFijo("cambia de serie y vuelve", {2027, 3, 5}, {{"clase", "Albaran"}, {"a la serie", "AB"}, {"traslada el albarán 00/2", "sí"}, {"traslada el albarán 00/3", "sí"}, {"traslada el albarán 00/5", "sí"}, {"traslada el albarán 00/6", "no"}, {"traslada el albarán 00/8", "sí"}, {"ofrece un ticket sin facturar", "no"}, {"se quedan en la otra serie", "no"}, {"procesa otra vez la orden del albarán 00/8", "sí"}, {"y la borra", "sí"}})}},
        // The office back in 2026 while the till works in 2027: a pending ticket
        // of 2027 made and deleted leaves the counter of 2027's notes at 1, its
        // number never handed out again (full mix seed 118).
        {"el ticket del año de la caja borrado con la oficina en el anterior deja su número usado",
         {PasoFijo("cambia de ejercicio", {2027, 3, 4}, {{"año", "2026"}}),
          PasoFijo("caja: ticket pendiente", {2027, 3, 10}, {{"a última hora", "no"}, {"toma el saldo propuesto", "no"}, {"saldo de apertura", "89"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"artículo", "0000000004"}, {"cantidad", "1"}}),
          PasoFijo("caja: borra un pendiente", {2027, 3, 18}, {{"ticket", "1"}}),
          PasoFijo("cambia de ejercicio", {2027, 3, 19}, {{"año", "2027"}})}},
        // A ticket invoiced with F12 to the surcharge customer, paid by card, and
        // the invoice deleted at the other workstation before the count: the
        // surcharge goes with it, and the count finds the card's 60,60 (seed 64303).
        {"la factura de la caja borrada en el otro puesto se lleva su recargo del arqueo",
         {PasoFijo("caja: ticket pendiente", {2026, 9, 16}, {{"a última hora", "no"}, {"toma el saldo propuesto", "sí"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "4"}, {"artículo", "0000000003"}, {"cantidad", "4"}, {"artículo", "0000000004"}, {"cantidad", "4"}}),
          PasoFijo("nuevo albarán", {2026, 9, 20}, {{"cliente", "0000000046"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "6"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1003"}, {"con descuento", "sí"}, {"descuento", "15"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("caja: cobra un pendiente", {2026, 9, 23}, {{"ticket", "1"}, {"por la tarde", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: devolución", {2026, 9, 26}, {{"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"con descuento", "no"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("caja: venta", {2026, 9, 27}, {{"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"con descuento", "no"}, {"con descuento", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("caja: artículo tecleado de nuevo", {2026, 10, 1}, {{"a peso", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"tecleado de nuevo", "0000000003"}, {"otra cantidad", "1"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("nueva factura", {2026, 10, 1}, {{"en la serie 01", "no"}, {"cliente", "0000000042"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "12"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3784"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("caja: venta", {2026, 10, 4}, {{"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"artículo", "0000000004"}, {"cantidad", "2"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"con descuento", "no"}, {"con descuento", "no"}, {"con descuento", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("procesa albarán a factura", {2026, 10, 7}, {{"número", "2"}}),
          PasoFijo("caja: devolución", {2026, 10, 7}, {{"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"con descuento", "sí"}, {"descuento", "10"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: cierre", {2026, 10, 9}, {{"cuadra", "sí"}, {"graba sin Intro", "sí"}, {"con el punto del teclado numérico", "sí"}}),
          PasoFijo("en el otro puesto", {2026, 10, 19}, {{"operación", "nueva factura"}, {"en la serie 01", "no"}, {"cliente", "0000000044"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "6"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "5"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("caja: factura de un ticket", {2026, 10, 20}, {{"toma el saldo propuesto", "sí"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}, {"con tarjeta", "sí"}, {"teclea de más", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("borra en el otro puesto", {2026, 10, 31}, {{"operación", "borra factura"}, {"número", "10"}}),
          PasoFijo("caja: arqueo", {2026, 11, 26}, {{"cuadra", "sí"}, {"graba sin Intro", "sí"}, {"con el punto del teclado numérico", "no"}})}},
        // A till invoice's line given a commission in the office, then its own
        // article typed again: the line stays as the till made it, the rate
        // typed too, as nothing is read anew (seed 64307).
        {"la línea de la caja con su propio artículo otra vez guarda la comisión tecleada",
         {PasoFijo("caja: factura de un ticket", {2026, 3, 8}, {{"de un ticket pendiente", "sí"}, {"toma el saldo propuesto", "no"}, {"saldo de apertura", "32"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "3"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"artículo", "0000000004"}, {"cantidad", "3"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000043"}, {"con tarjeta", "no"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("cambia factura", {2026, 3, 9}, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"sin comisión", "no"}, {"comisión", "6"}, {"filas de más al grabar", "0"}}),
          PasoFijo("cambia factura", {2026, 5, 28}, {{"número", "1"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000004"}, {"filas de más al grabar", "0"}})}},
        // 0,8 sold by weight, 12 bought, 4 taken by a finished order: the row
        // holds 7,2, not what adding doubles leaves (CI's full mix seed 47).
        {"la orden terminada deja la fila de stock en lo que suman sus movimientos",
         {PasoFijo("caja: venta a peso", {2026, 7, 9}, {{"con el lector", "no"}, {"toma el saldo propuesto", "no"}, {"saldo de apertura", "161"}, {"artículo", "0000000004"}, {"peso", "0,8"}, {"con descuento", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("nueva factura de compra", {2026, 8, 28}, {{"proveedor", "0000000070"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "12"}, {"precio en céntimos", "1741"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "sí"}, {"con pronto pago", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("orden de producción terminada", {2026, 9, 17}, {{"unidades", "4"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}, {"y su albarán cambia de serie", "sí"}})}},
        // A purchase note invoiced at another price is never deleted: the
        // road that corrects a note before its deletion passes it over, as the
        // correction's save would be all the refused step did (seed 66004).
        {"el albarán de compra facturado a otro precio no se corrige para borrarlo",
         {PasoFijo("nuevo pedido de compra", {2026, 11, 12}, {{"proveedor", "0000000042"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "12"}, {"precio en céntimos", "2277"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "6"}, {"precio en céntimos", "2323"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "7"}, {"precio en céntimos", "202"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("procesa pedido de compra a albarán", {2026, 12, 4}, {{"número", "1"}}),
          PasoFijo("procesa un albarán de compra cambiado a factura", {2026, 12, 8}, {{"cambiada la factura", "sí"}}),
          PasoFijo("caja: pesadas de un tipo y cierre", {2027, 3, 2}, {{"pesadas", "2"}, {"saldo de apertura", "151"}, {"toma el saldo propuesto", "sí"}, {"con una devolución", "no"}, {"artículo pesado", "0000000004"}, {"peso", "1,1"}, {"artículo pesado", "0000000002"}, {"peso", "1,5"}}),
          PasoFijo("nueva factura de compra", {2027, 3, 2}, {{"proveedor", "0000000070"}, {"código corto", "sí"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "10"}, {"precio en céntimos", "2557"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "sí"}, {"descuento general", "5"}, {"descuento mal tecleado", "2,555"}, {"forma de pago propia", "no"}}),
          PasoFijo("borra albarán de compra", {2027, 4, 6}, {{"corregido antes de borrarlo", "sí"}, {"su corrección", "cantidad"}, {"unidades corregidas", "10"}, {"número", "1"}})}},
        // A till's closing invoice of a sale and its return, total 0: a general discount
        // leaves the total at 0 but changes each line's VAT, so it is refused as any
        // other change of what the tickets collected (seed 67002).
        {"la factura de la caja de un total de 0 no toma otro descuento general",
         {PasoFijo("importa facturas", {2026, 1, 7}, {{"facturas", "2"}, {"número de la factura", "59"}, {"cobrada por el banco", "no"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"precio en céntimos", "1503"}, {"número de la factura", "11"}, {"cobrada por el banco", "sí"}, {"con la entidad del banco", "sí"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"precio en céntimos", "1064"}}),
          PasoFijo("nuevo albarán", {2026, 1, 9}, {{"cliente", "0000000045"}, {"código corto", "sí"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "sí"}, {"forma de pago del albarán", "0008"}}),
          PasoFijo("factura albaranes", {2026, 1, 11}, {{"dos formas de pago de un cliente", "no"}, {"factura el albarán 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "no"}}),
          PasoFijo("nuevo albarán", {2026, 1, 12}, {{"cliente", "0000000046"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "5"}, {"descuento mal tecleado", "-5"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("nueva factura", {2026, 1, 20}, {{"en la serie 01", "no"}, {"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2287"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "sí"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("procesa albarán a factura", {2026, 1, 23}, {{"número", "2"}}),
          PasoFijo("caja: artículo tecleado de nuevo", {2026, 1, 25}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "183"}, {"a peso", "no"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"artículo", "0000000004"}, {"cantidad", "3"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"tecleado de nuevo", "0000000002"}, {"otra cantidad", "3"}, {"paga justo", "sí"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: devuelve un ticket", {2026, 1, 25}, {{"ticket", "3"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2026, 1, 28}, {{"tickets", "2"}, {"saldo de apertura", "168"}, {"toma el saldo propuesto", "no"}, {"ticket", "0000000002×4"}, {"ticket", "0000000002×1"}}),
          PasoFijo("cambia factura", {2026, 2, 21}, {{"número", "63"}, {"fila", "4"}, {"cambio", "descuento general"}, {"descuento general", "5"}, {"descuento mal tecleado", "1e5"}, {"filas de más al grabar", "0"}})}},
        // A note the cycle made of a quote's lines 2 and 3 keeps their numbers; its
        // first save in the office numbers them 1 and 2 and a line typed after them 3:
        // the rate recorded for the old line 3 (the quote's, 5 %) is the new line 2's,
        // and the new line 3 earns the representative's 7 % (seed 67010).
        {"la línea nueva del albarán del ciclo toma la comisión del representante",
         {PasoFijo("nuevo presupuesto", {2026, 4, 17}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "10"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1199"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("recalcula las comisiones", {2026, 5, 18}, {{"cambia la tasa", "sí"}, {"tasa", "7"}, {"con facturación automática", "no"}, {"código corto", "sí"}}),
          PasoFijo("ciclo: presupuestos a albaranes", {2026, 5, 24}, {{"marca el documento 1", "sí"}, {"con su línea 1/1", "no"}, {"con su línea 1/2", "sí"}, {"con su línea 1/3", "sí"}}),
          PasoFijo("cambia albarán", {2026, 7, 8}, {{"número", "1"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000001"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"filas de más al grabar", "1"}})}},
        // A production order's note of 3 units, cut to 1 in the office, moved to PR, its
        // order processed again there (the note made afresh: 3 units) and moved back:
        // it comes back with what hangs on it now, its stock's trace at 3, not at the 1
        // it had when it left (seed 68008).
        {"el albarán de la orden procesada otra vez vuelve con el rastro de lo que la orden hizo",
         {PasoFijo("orden de producción terminada", {2027, 1, 14}, {{"unidades", "3"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}, {"y su albarán cambia de serie", "no"}}),
          PasoFijo("cambia albarán", {2027, 2, 20}, {{"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "1"}, {"filas de más al grabar", "0"}}),
          PasoFijo("cambia de serie y vuelve", {2027, 4, 17}, {{"clase", "Albaran"}, {"a la serie", "PR"}, {"traslada el albarán 00/1", "sí"}, {"se quedan en la otra serie", "no"}, {"procesa otra vez la orden del albarán 00/1", "sí"}, {"y la borra", "no"}})}},
        // A gift of one hammer for every three bottles of glue: five bottles give 1,6666666667
        // hammers on the screen, kept as 1,67 by the row; the stock moved by the screen's figure
        // and disagreed with its documents (CI's candidate run caja 23).
        {"el regalo de una oferta mueve el stock como lo guarda su fila",
         {PasoFijo("caja: ticket pendiente", {2026, 5, 25}, {{"a última hora", "no"}, {"toma el saldo propuesto", "sí"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"artículo", "0000000001"}, {"cantidad", "2"}, {"artículo", "0000000004"}, {"cantidad", "2"}}),
          PasoFijo("caja: venta en oferta", {2026, 6, 12}, {{"artículo en oferta", "0000000004"}, {"artículo sin oferta", "0000000001"}, {"tipo de oferta", "4"}, {"regalo por importe", "no"}, {"unidades del regalo", "3"}, {"artículo de regalo", "0000000002"}, {"vigencia", "en vigor"}, {"días de margen", "3"}, {"días de la oferta", "0"}, {"unidades en oferta", "5"}, {"unidades sin oferta", "5"}, {"cambia la cantidad en oferta", "no"}, {"con tarjeta", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}, {"deja la entrega con el tabulador", "sí"}})}},
        // Last year's production order made note 00/1, and this year's note 00/1 is the same
        // customer's: moved to GS, it takes no order with it, as the order's link names last
        // year's note (full mix, seed 90005).
        {"el albarán del año con el número de uno de una orden del año anterior se traslada sin ella",
         {PasoFijo("orden de producción terminada", {2026, 11, 7}, {{"unidades", "2"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}, {"y su albarán cambia de serie", "no"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}}),
          PasoFijo("nuevo albarán", {2027, 1, 15}, {{"cliente", "0000000042"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("orden de producción terminada", {2027, 4, 6}, {{"unidades", "1"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}, {"y su albarán cambia de serie", "sí"}})}},
        // A customer in the surcharge regime billed a base of 0,07: its surcharge at 5,2 %
        // comes to 0,0036, no cent, and the return still declares the base in the surcharge
        // row, as the invoice's class has that rate.
        {"recargo de menos de un céntimo",
         {PasoFijo("nueva factura", {2027, 3, 18}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "6"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000001"}, {"en negativo", "sí"}, {"cantidad", "-10"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"en negativo", "no"}, {"cantidad", "2"}, {"teclea el precio", "sí"}, {"precio en céntimos", "104"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}})}},
        // A note the cycle made of a quote's lines 2 (5 %) and 3 (9 %) keeps their numbers; its
        // first save in the office takes the first row out and numbers the other 1: the line
        // typed as 3 keeps its 9 %, the rate of the line taken out goes with it.
        {"la línea quitada del albarán del ciclo se lleva su comisión",
         {PasoFijo("nuevo presupuesto", {2026, 4, 17}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "4"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "10"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1199"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("recalcula las comisiones", {2026, 5, 18}, {{"cambia la tasa", "sí"}, {"tasa", "7"}, {"con facturación automática", "no"}, {"código corto", "sí"}}),
          PasoFijo("cambia presupuesto", {2026, 5, 20}, {{"número", "1"}, {"fila", "3"}, {"cambio", "comisión"}, {"sin comisión", "no"}, {"comisión", "9"}, {"filas de más al grabar", "0"}}),
          PasoFijo("ciclo: presupuestos a albaranes", {2026, 5, 24}, {{"marca el documento 1", "sí"}, {"con su línea 1/1", "no"}, {"con su línea 1/2", "sí"}, {"con su línea 1/3", "sí"}}),
          PasoFijo("cambia albarán", {2026, 7, 8}, {{"número", "1"}, {"fila", "1"}, {"cambio", "quita la línea"}, {"filas de más al grabar", "0"}})}},
        // The invoicing run over four notes of one customer, two paid 0001 and two 0008:
        // 1 × 0000000004 alone is note 4's line (0008) and the first of two lines of note 5's
        // (0001). Invoice 2 holds note 5's two; the check took the first block that fitted,
        // note 4's, and held the invoice to joining two ways of paying (seed 71101).
        {"la tanda toma el albarán cuyas líneas cubren la factura",
         {PasoFijo("orden de producción terminada", {2026, 5, 17}, {{"unidades", "1"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}, {"y su albarán cambia de serie", "no"}}),
          PasoFijo("nuevo albarán", {2026, 5, 27}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "9"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3906"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "3"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("nuevo albarán", {2026, 5, 27}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "sí"}, {"forma de pago del albarán", "0008"}}),
          PasoFijo("nuevo albarán", {2026, 6, 7}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "913"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000002"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000001"}, {"cantidad", "5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3668"}, {"con descuento", "sí"}, {"descuento", "5"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "sí"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "sí"}, {"forma de pago del albarán", "0008"}}),
          PasoFijo("nuevo albarán", {2026, 6, 27}, {{"cliente", "0000000047"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2121"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "282"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("factura albaranes", {2026, 8, 7}, {{"dos formas de pago de un cliente", "no"}, {"factura el albarán 1", "sí"}, {"factura el albarán 2", "sí"}, {"con su línea 2/1", "sí"}, {"con su línea 2/2", "no"}, {"con su línea 2/3", "sí"}, {"factura el albarán 3", "sí"}, {"factura el albarán 4", "sí"}, {"con su línea 4/1", "sí"}, {"con su línea 4/2", "no"}, {"con su línea 4/3", "no"}, {"factura el albarán 5", "sí"}, {"con su línea 5/1", "sí"}, {"con su línea 5/2", "no"}, {"con su línea 5/3", "sí"}})}},
        // Month 1 settled on 09/01, the invoice saved again (its row back to not settled,
        // as a save leaves it), and the same period asked again that day: every representative
        // has it settled, so it is only printed and marks nothing. The check took the earlier
        // settlement of that day for one of this step (seed 73110).
        {"la liquidación ya hecha ese día solo se imprime",
         {PasoFijo("nueva factura", {2027, 1, 5}, {{"en la serie 01", "no"}, {"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "5"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("liquida las comisiones", {2027, 1, 9}, {{"mes", "1"}, {"código corto", "no"}}),
          PasoFijo("cambia factura", {2027, 1, 9}, {{"número", "1"}, {"fila", "1"}, {"cambio", "quita la línea"}, {"filas de más al grabar", "0"}}),
          PasoFijo("liquida las comisiones", {2027, 1, 9}, {{"mes", "1"}, {"código corto", "no"}})}},
        // Three notes of customer 0045 invoiced in one run: 1 and 3 paid 0001, 2 by the card's 0009,
        // 2 and 3 both 8 × 0000000004 at other prices. Invoice 1 holds notes 1 and 3; the check took
        // note 2's block for it, the first that fitted, and held the invoice to joining two ways of
        // paying (seed 73113).
        {"la tanda toma el albarán de la forma de pago y el precio de la factura",
         {PasoFijo("nuevo albarán", {2026, 10, 18}, {{"cliente", "0000000045"}, {"código corto", "sí"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "sí"}, {"forma de pago del albarán", "0001"}}),
          PasoFijo("nuevo albarán", {2026, 10, 18}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "no"}}),
          PasoFijo("nuevo albarán", {2026, 10, 18}, {{"cliente", "0000000045"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "8"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3443"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia del albarán", "sí"}, {"forma de pago del albarán", "0001"}}),
          PasoFijo("factura albaranes", {2026, 10, 18}, {{"dos formas de pago de un cliente", "no"}, {"factura el albarán 1", "sí"}, {"factura el albarán 2", "sí"}, {"factura el albarán 3", "sí"}})}},
        // A purchase note of an order, its line 1 retyped (a new price, the average 25,04) and the
        // note deleted in one step: the correction's save wrote the card, and the deletion leaves the
        // rules no figure, so the card keeps 25,04 for a return of a day nothing was bought. The check
        // kept the card as it stood before the step, 23,97 (seed 74002).
        {"la ficha guarda lo que grabó la corrección del albarán borrado",
         {PasoFijo("devolución a proveedores", {2026, 10, 21}, {{"al precio medio", "sí"}, {"proveedor", "0000000070"}, {"de lo que le compró", "sí"}, {"artículo", "0000000001"}, {"más de lo comprado", "no"}, {"unidades devueltas", "4"}, {"precio en céntimos", "3749"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"código corto", "sí"}, {"mira el inventario", "no"}}),
          PasoFijo("nueva devolución", {2026, 11, 9}, {{"cliente", "0000000043"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "2"}, {"teclea el precio", "sí"}, {"precio en céntimos", "2581"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"unidades en negativo", "sí"}, {"artículo", "0000000003"}, {"cantidad", "11"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"unidades en negativo", "no"}, {"vuelve a la cabecera", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("nuevo pedido de compra", {2026, 11, 12}, {{"proveedor", "0000000073"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "9"}, {"precio en céntimos", "2278"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "10"}, {"precio en céntimos", "1312"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"precio en céntimos", "3465"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con pronto pago", "no"}}),
          PasoFijo("procesa pedido de compra a albarán", {2026, 11, 18}, {{"número", "1"}}),
          PasoFijo("borra albarán de compra", {2026, 11, 30}, {{"corregido antes de borrarlo", "sí"}, {"su corrección", "artículo"}, {"artículo corregido", "0000000003"}, {"número", "1"}}),
          PasoFijo("recalcula las comisiones", {2026, 12, 15}, {{"cambia la tasa", "sí"}, {"tasa", "6"}, {"con facturación automática", "sí"}, {"código corto", "sí"}})}},
        // Seed 75018: a ticket invoiced to a customer without the surcharge is given back
        // at the till (a credit naming its invoice), and the credit's ticket invoiced with
        // F12 to a customer in the surcharge regime: the till took no surcharge on it and
        // gives none back, so the count finds none either.
        {"el abono de una factura facturado con F12 a un cliente del recargo",
         {PasoFijo("caja: factura de un ticket", {2026, 10, 30}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "156"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"artículo", "0000000001"}, {"cantidad", "3"}, {"artículo", "0000000002"}, {"cantidad", "4"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000044"}, {"con tarjeta", "no"}, {"paga justo", "no"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: devuelve un ticket", {2026, 12, 12}, {{"ticket", "1"}, {"elige la forma con el tabulador", "no"}}),
          PasoFijo("caja: factura de un ticket", {2026, 12, 27}, {{"de un ticket cobrado", "sí"}, {"ticket", "2"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}, {"y la oficina la borra", "no"}}),
          PasoFijo("caja: arqueo", {2026, 12, 29}, {{"cuadra", "sí"}, {"graba sin Intro", "no"}, {"con el punto del teclado numérico", "sí"}})}},
        // Seed 76302: a row settled in two settlements, then recalculated at another rate, so that
        // what they paid is a cent short of it; the company taken to pesetas (the conversion cut and
        // finished at the next opening) and back: rounded to pesetas the settlements paid the row in
        // full, and the way back gave the last one the cent owed to the next.
        {"la liquidación que no pagó la fila entera, a pesetas y de vuelta",
         {PasoFijo("caja: tickets de un artículo y cierre", {2026, 2, 10}, {{"tickets", "2"}, {"saldo de apertura", "129"}, {"toma el saldo propuesto", "no"}, {"ticket", "0000000002×1"}, {"ticket", "0000000002×1"}}),
          PasoFijo("caja: venta con tarjeta", {2026, 2, 11}, {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "130"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "3"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"artículo", "0000000003"}, {"cantidad", "5"}, {"con descuento", "no"}, {"con descuento", "sí"}, {"descuento", "5"}, {"con descuento", "no"}, {"teclea de más", "sí"}, {"de más en céntimos", "125"}, {"elige la forma con el tabulador", "sí"}}),
          PasoFijo("caja: factura de un ticket", {2026, 2, 14}, {{"de un ticket cobrado", "sí"}, {"ticket", "3"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000043"}}),
          PasoFijo("nueva factura", {2026, 2, 16}, {{"en la serie 01", "no"}, {"cliente", "0000000043"}, {"código corto", "sí"}, {"líneas", "3"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "12"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"en negativo", "no"}, {"cantidad", "10"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"en negativo", "no"}, {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "sí"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "sí"}, {"forma de pago", "0009"}}),
          PasoFijo("liquida las comisiones", {2026, 3, 10}, {{"el mes pasado", "no"}, {"mes", "2"}, {"código corto", "sí"}}),
          PasoFijo("cobra un recibo", {2026, 4, 29}, {{"cartera", "Clientes"}, {"recibo", "2/3/2026"}, {"lo quita de la cartera", "no"}, {"teclea lo pagado", "no"}}),
          PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 5, 9}, {{"tipo", "FACT"}, {"número", "3"}, {"fila", "2"}, {"cantidad", "1"}}),
          PasoFijo("liquida las comisiones", {2026, 5, 23}, {{"el mes pasado", "sí"}, {"mes", "4"}, {"código corto", "no"}}),
          PasoFijo("recalcula las comisiones", {2026, 6, 4}, {{"cambia la tasa", "sí"}, {"tasa", "7"}, {"con facturación automática", "sí"}, {"código corto", "sí"}}),
          PasoFijo("conversión a pesetas cortada", {2026, 6, 21}, {{"ficheros convertidos", "17"}})}},
        // Seed 76302 run on: an order's second line taken into a note by the cycle, then its first
        // line taken out in the office: the save numbers the rest from 1, and the record of the note's
        // line follows its order line to row 1, leaving row 2 (the one still pending) reserved.
        {"el pedido que pierde una línea tras servir otra",
         {PasoFijo("nuevo pedido", {2027, 1, 12}, {{"cliente", "0000000046"}, {"código corto", "no"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"artículo", "0000000001"}, {"cantidad", "7"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}}),
          PasoFijo("nuevo pedido", {2027, 1, 14}, {{"cliente", "0000000046"}, {"código corto", "no"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "5"}, {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "10"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000004"}, {"cantidad", "5"}, {"teclea el precio", "sí"}, {"precio en céntimos", "1722"}, {"con descuento", "no"}, {"artículo corto", "no"}, {"en el almacén 0002", "no"}, {"artículo", "0000000003"}, {"cantidad", "12"}, {"teclea el precio", "sí"}, {"precio en céntimos", "3567"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "sí"}, {"descuento general", "10"}, {"descuento mal tecleado", "150"}}),
          PasoFijo("ciclo: pedidos a albaranes", {2027, 1, 20}, {{"marca el documento 1", "no"}, {"marca el documento 2", "sí"}, {"con su línea 2/1", "no"}, {"con su línea 2/2", "sí"}, {"con su línea 2/3", "no"}}),
          PasoFijo("cambia pedido", {2027, 4, 19}, {{"número", "2"}, {"fila", "1"}, {"cambio", "quita la línea"}, {"filas de más al grabar", "-1"}})}},
        // A production order's note given a commission in the office, moved to another series,
        // its order processed again there (the note made afresh from the order) and back:
        // the remade note's commission rows are written anew, with no typed rate.
        {"la nota de la orden procesada otra vez pierde la comisión tecleada",
         {PasoFijo("orden de producción del kit", {2026, 11, 30}, {{"unidades", "4"}, {"al almacén 0002", "no"}, {"procesa su albarán", "sí"}, {"y su albarán cambia de serie", "no"}}),
          PasoFijo("cambia albarán", {2026, 12, 8}, {{"número", "1"}, {"fila", "1"}, {"cambio", "comisión"}, {"sin comisión", "no"}, {"comisión", "7"}, {"filas de más al grabar", "0"}}),
          PasoFijo("cambia de serie y vuelve", {2027, 3, 21}, {{"clase", "Albaran"}, {"a la serie", "PR"}, {"traslada el albarán 00/1", "sí"}, {"se quedan en la otra serie", "no"}, {"procesa otra vez la orden del albarán 00/1", "sí"}, {"y la borra", "no"}})}},
        // A year switch killed while the new year's stock file is being made, under its
        // hidden name: the next opening clears what the kill left, the file being made
        // among it, and leaves nothing hidden in the company's folder.
        {"el cambio de ejercicio cortado mientras se hace su stock",
         {PasoFijo("nueva factura", {2026, 11, 27}, {{"en la serie 01", "no"}, {"cliente", "0000000044"}, {"código corto", "no"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"en negativo", "no"}, {"cantidad", "5"}, {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo corto", "sí"}, {"en el almacén 0002", "no"}, {"vuelve a la cabecera", "no"}, {"con descuento general", "no"}, {"forma de pago propia", "no"}}),
          PasoFijo("cambio de ejercicio cortado", {2027, 1, 1}, {{"momento", "stock 4"}, {"abre antes la caja", "no"}})}},
    };
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    for (size_t k = size_t(GetParam()); k < std::size(casos); k += kTramos) {
        const Caso &c = casos[k];
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta(c.pasos);
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        EXPECT_EQ(i.hechos + i.rechazados, int(c.pasos.size())) << i.relato.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tramos, Fallaron, ::testing::Range(0, kTramos));

namespace {

// A purchase of one line, at a price, with a line discount or none.
E compra(const char *proveedor, const char *articulo, const char *cantidad, const char *centimos,
         const char *descuento = nullptr)
{
    E e{{"proveedor", proveedor}, {"líneas", "1"},   {"artículo", articulo}, {"cantidad", cantidad},
        {"precio en céntimos", centimos}, {"con descuento", descuento ? "sí" : "no"}};
    if (descuento)
        e.push_back({"descuento", descuento});
    return e;
}

// The choices of `a` before those of `b`.
E con(E a, const E &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A return's line typed first with its units negative, as on an invoice.
E enNegativo(E e)
{
    e.push_back({"unidades en negativo", "sí"});
    return e;
}

E devolucion(const char *articulo, const char *unidades, const char *centimos)
{
    return {{"proveedor", "0000000070"}, {"artículo", articulo}, {"unidades devueltas", unidades},
            {"precio en céntimos", centimos}};
}

// Each case keeps the books right, its steps done but those it says are
// refused (by their position, from 0).
void cuadranTodos(const std::vector<Caso> &casos, const std::map<QString, std::set<size_t>> &rechazados = {})
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta(c.pasos);
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        const auto r = rechazados.find(QString::fromUtf8(c.nombre));
        for (size_t k = 0; k < i.resultados.size(); ++k)
            EXPECT_EQ(i.resultados[k], r != rechazados.end() && r->second.count(k) ? Resultado::Rechazado : Resultado::Hecho)
                << "paso " << k + 1 << '\n' << i.relato.join(u'\n').toStdString();
        EXPECT_EQ(i.resultados.size(), c.pasos.size()) << i.relato.join(u'\n').toStdString();
    }
}

} // namespace

// The cost a sale is saved with, as its commission row keeps it, is what the
// purchases and the stock carried in give: the rows of a delivery note of
// customer 43, whose representative earns on every line.
TEST(Secuencia, ElCosteDeUnaVentaEsElDeSusComprasYLoArrastrado)
{
    const QDate d1(2026, 12, 2), d2(2026, 12, 10), enero(2027, 1, 4);
    const auto medio = PasoFijo("cambia la opción de coste", d1, {{"opción de coste", "precio medio"}});
    cuadranTodos({
        // 100 hammers at 6,00 carried into 2027, 20 sent back at 6,00 and 30
        // bought at 7,00: (80 × 6,00 + 30 × 7,00) / 110 = 6,27 on average.
        {"el coste medio del año nuevo con lo arrastrado",
         {medio, PasoFijo("nuevo albarán de compra", d2, compra("0000000070", "0000000002", "100", "600")),
          PasoFijo("cambia de ejercicio", enero, {{"año", "2027"}}),
          PasoFijo("devolución a proveedores", {2027, 1, 10}, devolucion("0000000002", "20", "600")),
          PasoFijo("nuevo albarán de compra", {2027, 1, 15}, compra("0000000070", "0000000002", "30", "700")),
          PasoFijo("nuevo albarán", {2027, 1, 15}, facturaATarifa("0000000043", "0000000002", "1")),
          // The 109 left are valued at it: 683,43.
          PasoFijo("inventario", {2027, 1, 16}, {})}},
        // 100 manuals at 6,00, then 150 sent back at 8,00: none left, the
        // cost stays 6,00, within what was paid.
        {"una devolución de más de lo comprado",
         {medio, PasoFijo("nuevo albarán de compra", d2, compra("0000000070", "0000000003", "100", "600")),
          PasoFijo("devolución a proveedores", {2026, 12, 14}, devolucion("0000000003", "150", "800")),
          PasoFijo("nuevo albarán", {2026, 12, 15}, facturaATarifa("0000000043", "0000000003", "1"))}},
        // A note of 100 nails at 10,00 invoiced, and the invoice's line
        // changed to the 9,00 the supplier bills: 9,00.
        {"un albarán de compra facturado a otro precio",
         {PasoFijo("nuevo albarán de compra", d2, compra("0000000070", "0000000001", "100", "1000")),
          PasoFijo("procesa albarán de compra a factura", {2026, 12, 11}, {{"número", "1"}}),
          PasoFijo("cambia factura de compra", {2026, 12, 12},
                   {{"número", "1"}, {"fila", "1"}, {"cambio", "precio"}, {"precio en céntimos", "900"}}),
          PasoFijo("nuevo albarán", {2026, 12, 15}, facturaATarifa("0000000043", "0000000001", "1"))}},
        // With 2027 open, 6 nails delivered back in 2026 and then 5 bought
        // there at 31,26: 2027 carries one short, and on average the nails
        // cost the 31,26 of 31 December until they are bought again, which
        // the card the purchase wrote does not hold (seed 99021).
        {"un coste arrastrado sin unidades",
         {medio, PasoFijo("cambia de ejercicio", enero, {{"año", "2027"}}),
          PasoFijo("albarán atrasado", {2027, 1, 5},
                   con({{"día de diciembre", "21"}}, facturaATarifa("0000000044", "0000000001", "6"))),
          PasoFijo("albarán de compra atrasado", {2027, 1, 6},
                   con({{"día de diciembre", "20"}}, compra("0000000070", "0000000001", "5", "3126"))),
          PasoFijo("nuevo albarán", {2027, 1, 20}, facturaATarifa("0000000043", "0000000001", "1"))}},
        // The last price of 10 glues at 10,00 less 10 % is 9,00.
        {"el último precio de una compra con descuento",
         {PasoFijo("nuevo albarán de compra", d2, compra("0000000070", "0000000004", "10", "1000", "10")),
          PasoFijo("nuevo albarán", {2026, 12, 15}, facturaATarifa("0000000043", "0000000004", "1"))}},
        // A purchase note of glue at 20,46 less 5 % deleted: nothing bought
        // is left, and the glue costs what its card says, the 19,44 the note
        // wrote there.
        {"una compra borrada deja lo que escribió en la ficha",
         {PasoFijo("nuevo albarán de compra", d2, compra("0000000073", "0000000004", "10", "2046", "5")),
          PasoFijo("borra albarán de compra", {2026, 12, 11}, {{"número", "1"}}),
          PasoFijo("nuevo albarán", {2026, 12, 15}, facturaATarifa("0000000043", "0000000004", "1"))}},
    });
}

namespace {

// The cases below, run in shards side by side.
class Cortado : public ::testing::TestWithParam<int>
{
};

} // namespace

// TORVEX killed at each moment of its switch to 2027 (before each step on
// the year's stock file up to its rows of costs, before it is put in place
// and each step after, before the first on the year's accumulations and on
// its journal) and the company opened again, the till too in half of the
// cases: 2027 starts with the 100 hammers bought into warehouse 0001 at 6,00
// and the 40 into warehouse 0002 at 7,00 at their average cost, and a hammer
// sold in 2027 after 60 more bought at 8,00 costs (600 + 280 + 480) / 200 =
// 6,80, as after a switch not cut.
TEST_P(Cortado, UnCambioDeEjercicioCortadoLoTerminaLaApertura)
{
    const char *const momentos[] = {
        "stock 1",  "stock 2",  "stock 3",  "stock 4",  "stock 5",           "stock 6",
        "stock 7",  "stock 8",  "stock 9",  "stock 10", "stock 11",          "stock 12",
        "stock 13", "stock 14", "stock 15", "stock 16", "stock 17",          "stock 18",
        "stock en su sitio", "stock puesto 1", "stock puesto 2", "stock puesto 3", "acumulados", "apuntes",
    };
    std::vector<Caso> casos;
    for (size_t k = size_t(GetParam()); k < std::size(momentos); k += 4)
        casos.push_back(
            {momentos[k],
             {PasoFijo("cambia la opción de coste", {2026, 12, 2}, {{"opción de coste", "precio medio"}}),
              PasoFijo("nuevo albarán de compra", {2026, 12, 10},
                       con(compra("0000000070", "0000000002", "100", "600"), {{"en el almacén 0002", "no"}})),
              PasoFijo("nuevo albarán de compra", {2026, 12, 11},
                       con(compra("0000000070", "0000000002", "40", "700"), {{"en el almacén 0002", "sí"}})),
              PasoFijo("cambio de ejercicio cortado", {2027, 1, 4},
                       {{"momento", momentos[k]}, {"abre antes la caja", k / 4 % 2 ? "sí" : "no"}}),
              PasoFijo("nuevo albarán de compra", {2027, 1, 5},
                       con(compra("0000000070", "0000000002", "60", "800"), {{"en el almacén 0002", "no"}})),
              PasoFijo("nuevo albarán", {2027, 1, 5},
                       con(facturaATarifa("0000000043", "0000000002", "1"), {{"en el almacén 0002", "no"}})),
              PasoFijo("inventario", {2027, 1, 5}, {})}});
    cuadranTodos(casos);
}

INSTANTIATE_TEST_SUITE_P(Tramos, Cortado, ::testing::Range(0, 4));

// A customer subject to withholding: 15 % of the base of its lines, rounded
// once, though its lines' or its VAT classes' withholdings would round apart.
TEST(Secuencia, LaRetencionEsLaDeLaBaseDeCadaClase)
{
    cuadranTodos({
        // 4,65 at 10 % and 24,18 at 21 %: 0,70 + 3,63 class by class; 28,83 × 15 % = 4,32.
        {"una factura de dos tipos de IVA que retienen al mismo tipo",
         {PasoFijo("nueva factura", {2026, 3, 2},
                   {{"cliente", "0000000046"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "465"}, {"con descuento", "no"},
                    {"artículo", "0000000002"}, {"cantidad", "1"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "2418"}, {"con descuento", "no"}, {"con descuento general", "no"}})}},
        // 12,30 and 4,10: 1,845 and 0,615 withheld, 2,47 line by line; 16,40 × 15 % = 2,46.
        {"una factura de dos líneas que retienen",
         {PasoFijo("nueva factura", {2026, 3, 2},
                   {{"cliente", "0000000046"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "1"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "1230"}, {"con descuento", "no"},
                    {"artículo", "0000000004"}, {"cantidad", "1"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "410"}, {"con descuento", "no"}, {"con descuento general", "no"}})}},
        // 1,10, 3,30 and 2,00 at 10 %: 0,17 + 0,50 + 0,30 line by line; 6,40 × 15 % = 0,96.
        {"un albarán de tres líneas de un tipo que retienen",
         {PasoFijo("nuevo albarán", {2026, 3, 2},
                   {{"cliente", "0000000046"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "110"}, {"con descuento", "no"},
                    {"artículo", "0000000003"}, {"cantidad", "1"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "330"}, {"con descuento", "no"}, {"artículo", "0000000003"},
                    {"cantidad", "1"}, {"teclea el precio", "sí"}, {"precio en céntimos", "200"},
                    {"con descuento", "no"}, {"con descuento general", "no"}})}},
    });
}

// A till's invoice is what its tickets collected, each line as its ticket
// stored it; each ticket what its lines collect at the till's prices,
// whatever the seller and her scanner type and however it is paid, given
// back or counted: the screen, the payment window, the display, the stored
// ticket and the count say the same.
TEST(Secuencia, LaFacturaDeLaCajaEsLoQueCobraronSusTickets)
{
    const QDate dia(2026, 5, 14), lunes(2026, 3, 2), martes(2026, 3, 3);
    const auto leido = [](const char *peso, const char *despues, const char *tarjeta) {
        return E{{"con el lector", "sí"},    {"saldo de apertura", "50"}, {"uno leído antes", "sí"},
                 {"leído antes", "0000000001"}, {"pesado", "0000000003"},  {"peso", peso},
                 {"leídos después", "1"},    {"leído después", despues},  {"con tarjeta", tarjeta},
                 {"paga justo", "no"},       {"teclea de más", "sí"},     {"de más en céntimos", "303"}};
    };
    cuadranTodos({
        // Ticket 1 invoiced with F12 to customer 43, its invoice deleted in
        // the office: the ticket is still the till's customer's, so the
        // closing invoices it with ticket 2 of the same day and way, one
        // invoice (seed 99815).
        {"un ticket facturado a un cliente con F12, su factura borrada y el cierre",
         {PasoFijo("caja: venta", {2027, 1, 1},
                   {{"saldo de apertura", "190"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"},
                    {"paga justo", "no"}}),
          PasoFijo("caja: venta", {2027, 1, 2},
                   {{"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "2"}, {"paga justo", "sí"}}),
          PasoFijo("caja: factura de un ticket", {2027, 1, 2},
                   {{"de un ticket cobrado", "sí"}, {"ticket", "1"}, {"a nombre de un cliente", "sí"},
                    {"cliente", "0000000043"}}),
          PasoFijo("borra una factura de la caja", {2027, 1, 18}, {{"número", "1"}}),
          PasoFijo("caja: cierre", {2027, 3, 7}, {{"cuadra", "sí"}})}},
        // Ticket 1 invoiced with F12 to customer 45, who pays the surcharge
        // (0,33 taken beside the ticket's 23,20), that invoice deleted at
        // the office and the till closed at once: the count expects 73,20,
        // the surcharge gone with its invoice, and the closing invoices the
        // ticket. Then ticket 2 left pending and F12 on it: its 23,10 asked
        // first (50,00 handed over), then its invoice to 45, and the next
        // count expects what that payment and the surcharge took.
        {"la factura de la caja con recargo borrada antes del cierre, y un pendiente facturado con F12",
         {PasoFijo("caja: factura de un ticket", {2026, 3, 2},
                   {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "50"}, {"líneas", "2"},
                    {"artículo", "0000000003"}, {"cantidad", "1"}, {"artículo", "0000000001"}, {"cantidad", "2"},
                    {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}}),
          PasoFijo("borra una factura de la caja", {2026, 3, 3}, {{"antes del cierre", "sí"}, {"número", "1"}}),
          PasoFijo("caja: ticket pendiente", {2026, 3, 5},
                   {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "60"}, {"líneas", "2"},
                    {"artículo", "0000000004"}, {"cantidad", "2"}, {"artículo", "0000000002"}, {"cantidad", "1"}}),
          PasoFijo("caja: factura de un ticket", {2026, 3, 5},
                   {{"de un ticket pendiente", "sí"}, {"ticket pendiente", "2"}, {"con tarjeta", "no"},
                    {"paga justo", "no"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}}),
          PasoFijo("caja: cierre", {2026, 3, 6}, {{"cuadra", "sí"}})}},
        // The same invoice counted before the office deletes it: the drawer
        // holds its surcharge, and the deletion is refused.
        {"la factura de la caja con recargo contado no se borra",
         {PasoFijo("caja: factura de un ticket", {2026, 3, 2},
                   {{"toma el saldo propuesto", "no"}, {"saldo de apertura", "50"}, {"líneas", "2"},
                    {"artículo", "0000000003"}, {"cantidad", "1"}, {"artículo", "0000000001"}, {"cantidad", "2"},
                    {"a nombre de un cliente", "sí"}, {"cliente", "0000000045"}}),
          PasoFijo("caja: arqueo", {2026, 3, 2}, {{"cuadra", "sí"}}),
          PasoFijo("borra una factura de la caja", {2026, 3, 3}, {{"antes del cierre", "sí"}, {"número", "1"}}),
          PasoFijo("caja: cierre", {2026, 3, 3}, {{"cuadra", "sí"}})}},
        // Two tickets of 4 glues at 4,05 (13,39 and 2,81 each) and 3 nails:
        // the closing's invoice keeps each ticket's line, not a share of
        // the class split anew (4 × 3,345 = 13,38).
        {"dos tickets de un artículo en la factura del cierre",
         {PasoFijo("caja: venta", dia,
                   {{"saldo de apertura", "17"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "4"},
                    {"paga justo", "sí"}}),
          PasoFijo("caja: venta", dia,
                   {{"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "4"}, {"artículo", "0000000001"},
                    {"cantidad", "3"}, {"paga justo", "sí"}}),
          PasoFijo("caja: cierre", dia, {{"cuadra", "sí"}})}},
        // The closing's invoice opened in the office and its hammers'
        // price typed over: the office refuses it, and the invoice stays
        // what its ticket collected (seed 22).
        {"la factura del cierre cambiada en la oficina",
         {PasoFijo("caja: venta", {2026, 9, 25},
                   {{"saldo de apertura", "75"}, {"líneas", "3"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"artículo", "0000000002"}, {"cantidad", "3"}, {"artículo", "0000000004"}, {"cantidad", "5"},
                    {"paga justo", "no"}}),
          PasoFijo("caja: cierre", {2026, 10, 1}, {{"cuadra", "sí"}}),
          PasoFijo("cambia una factura de la caja", {2026, 10, 6},
                   {{"número", "1"}, {"fila", "2"}, {"cambio", "precio"}, {"precio en céntimos", "2839"}})}},
        // A nail read, then the manual sold by weight: its 0,25 kg typed in
        // its line's quantity, and the hammer's barcode read at once after
        // it is a line of its own (it became 8.412.345.000.027 kg of manual).
        // 0,60 + 5,50 + 15,00 = 21,10, paid with a note of 50. Then
        // 99.999,99 kg of manual at 22,00, 2.199.999,78, with a nail and a
        // glue: 2.200.004,43 by card, 3,03 typed over it. The closing's
        // invoices to the cent.
        {"un código leído tras teclear la cantidad de una línea pesada, y una línea de millones",
         {PasoFijo("caja: venta a peso", lunes, leido("0,25", "0000000002", "no")),
          PasoFijo("caja: venta a peso", lunes, leido("99999,99", "0000000004", "sí")),
          PasoFijo("caja: cierre", lunes, {{"cuadra", "sí"}})}},
        // Ticket 1 paid by card is given back the next day: its refund
        // proposes the card and is paid to it, so the closing counts no
        // cash out of the drawer; ticket 2's, given back in cash, takes
        // its 30,00 out of the drawer's 40,00.
        {"las devoluciones de tickets cobrados con tarjeta",
         {PasoFijo("caja: venta con tarjeta", lunes,
                   {{"saldo de apertura", "40"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "4"},
                    {"teclea de más", "no"}}),
          PasoFijo("caja: venta con tarjeta", lunes,
                   {{"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"}, {"teclea de más", "no"}}),
          PasoFijo("caja: devuelve un ticket", martes, {{"ticket", "1"}, {"en efectivo", "no"}}),
          PasoFijo("caja: devuelve un ticket", martes, {{"ticket", "2"}, {"en efectivo", "sí"}}),
          PasoFijo("caja: cierre", martes, {{"cuadra", "sí"}})}},
        // Four nails in cash, then 19,23 typed on four glues of 16,20 paid
        // by card: the card takes 16,20 and gives nothing back. The count
        // (125,00 opened with and 2,40 of nails in cash, 16,20 of cards)
        // typed with the keypad's point and stored with Alt+G before Enter,
        // then the closing, 0,07 short: every amount of the count's window
        // with its comma, before it is stored and after.
        {"una tarjeta por más del total, y el arqueo tecleado con el punto y grabado sin Intro",
         {PasoFijo("caja: venta", lunes,
                   {{"saldo de apertura", "125"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "4"},
                    {"paga justo", "sí"}}),
          PasoFijo("caja: venta con tarjeta", lunes,
                   {{"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "4"}, {"teclea de más", "sí"},
                    {"de más en céntimos", "303"}}),
          PasoFijo("caja: arqueo", lunes,
                   {{"cuadra", "sí"}, {"graba sin Intro", "sí"}, {"con el punto del teclado numérico", "sí"}}),
          PasoFijo("caja: cierre", lunes,
                   {{"cuadra", "no"}, {"descuadre en céntimos", "-7"}, {"graba sin Intro", "no"},
                    {"con el punto del teclado numérico", "sí"}})}},
        // Hammers weighed at 15,00 the kilo, 1,5 and 1,25 kg (18,60 and 3,90;
        // 15,50 and 3,25), and one given back (-12,40 and -2,60): the
        // closing's invoice holds 21,70 and 4,55, what they collected, where
        // 21,70 at 21 % is 4,56.
        {"pesadas de un tipo y una devolución en la factura del cierre",
         {PasoFijo("caja: pesadas de un tipo y cierre", dia,
                   {{"pesadas", "2"}, {"saldo de apertura", "50"}, {"toma el saldo propuesto", "no"},
                    {"con una devolución", "sí"}, {"artículo pesado", "0000000002"}, {"peso", "1,5"},
                    {"artículo pesado", "0000000002"}, {"peso", "1,25"}})}},
        // Hammers weighed, 0,83 and 1,21 kg (12,45: 10,29 and 2,16; 18,15:
        // 15,00 and 3,15), and two given back (-30,00: -24,79 and -5,21):
        // the closing's invoice holds 0,50 and 0,10, what they collected,
        // where 0,50 at 21 % is 0,105 and rounds to 0,11.
        {"pesadas de medio céntimo en la factura del cierre",
         {PasoFijo("caja: pesadas de medio céntimo y cierre", dia,
                   {{"orden", "devolución 0,83 1,21"}, {"saldo de apertura", "50"},
                    {"toma el saldo propuesto", "no"}})}},
        // 50,00 opened with and a hammer sold, 65,00; 15,00 taken out with
        // F4, 50,00; then 53,01: refused, the drawer holds 50,00 once the
        // first withdrawal is out (65,00 with it left in).
        {"F4 de más tras otra saca",
         {PasoFijo("caja: venta", lunes,
                   {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"},
                    {"paga justo", "sí"}}),
          PasoFijo("caja: movimiento de caja", lunes,
                   {{"sale de la caja", "sí"}, {"importe en céntimos", "1500"}, {"más de lo que hay", "sí"},
                    {"de más en céntimos", "1800"}}),
          PasoFijo("caja: cierre", lunes, {{"cuadra", "sí"}})}},
    },
                 {{QStringLiteral("la factura del cierre cambiada en la oficina"), {2}},
                  {QStringLiteral("la factura de la caja con recargo contado no se borra"), {2}}});
}

// What is printed is what the books say: an invoice's due dates are its
// own receipts.
TEST(Secuencia, LoImpresoEsLoQueDicenLosLibros)
{
    const QDate dia(2026, 3, 2);
    cuadranTodos({
        // The hardware shop buys in cash and sells to the company under the
        // same code: its purchase invoice 1 has a payable of the same day,
        // and the cash invoice 1 of the customer prints no due date.
        {"una factura al contado con el número y el día de una compra a su mismo código",
         {PasoFijo("nueva factura de compra", dia, compra("0000000042", "0000000001", "10", "100")),
          PasoFijo("nueva factura", dia, factura("0000000042", linea("0000000002", "1", "1230"))),
          PasoFijo("imprime una factura", {2026, 3, 3}, {{"número", "1"}})}},
        // Pinturas Mar pays in two instalments; the second is remitted and
        // the invoice saved again, so what is left of the first falls due on
        // the second's day, 01/05/2026: the paper lists 0,61 (receipt 1)
        // before 0,60 (receipt 2), by number (seed 99715).
        {"dos recibos que vencen el mismo día, impresos por su número",
         {PasoFijo("nueva factura", dia, factura("0000000043", linea("0000000002", "1", "100"))),
          PasoFijo("remesa", {2026, 3, 10}, {{"remesa el recibo 1/1/2026", "no"}, {"remesa el recibo 2/1/2026", "sí"}}),
          PasoFijo("cambia factura", {2026, 3, 12}, {{"número", "1"}, {"fila", "1"}, {"cambio", "número de serie"}}),
          PasoFijo("imprime una factura", {2026, 3, 13}, {{"número", "1"}})}},
    });
}

// A credit note counts against the sales, once, wherever they are read;
// a periodic invoice earns its representative's commission as a typed one.
TEST(Secuencia, LasVentasCuentanLosAbonosYLaFacturacionAutomatica)
{
    const QDate d1(2026, 3, 2), d2(2026, 3, 3), d3(2026, 3, 4);
    cuadranTodos(
        {
            // Two hammers sold, one given back typed first as −1, as on an
            // invoice: the return refuses it, and the 1 typed then is stored.
            {"una devolución tecleada en negativo",
             {PasoFijo("nueva factura", d1, facturaATarifa("0000000043", "0000000002", "2")),
              PasoFijo("nueva devolución", d2, enNegativo(facturaATarifa("0000000043", "0000000002", "1"))),
              PasoFijo("ventas por artículos", d3, {}), PasoFijo("monitor de ventas", d3, {}),
              PasoFijo("comisiones de un representante", d3, {})}},
            // Hammers sold on 28/12/2026 and on 01/01/2027: the monitor of
            // 02/01/2027 opens 2027, and its week of Monday 28/12 counts only
            // that year's days (seeds 99702, 99709).
            {"el monitor de la semana de Año Nuevo",
             {PasoFijo("nueva factura", {2026, 12, 28}, facturaATarifa("0000000043", "0000000002", "2")),
              PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}}),
              PasoFijo("nueva factura", {2027, 1, 1}, facturaATarifa("0000000043", "0000000002", "1")),
              PasoFijo("monitor de ventas", {2027, 1, 2}, {})}},
            // The paint shop's quarterly glue, due 15/02, billed by the run to
            // customer 43, whose representative earns 5 % of every line.
            {"la facturación automática de un cliente con representante",
             {PasoFijo("facturación automática", d1,
                       {{"factura la cuota 0000000044 0000000003 del 31/01/2026", "no"},
                        {"factura la cuota 0000000043 0000000004 del 15/02/2026", "sí"},
                        {"factura la cuota 0000000046 0000000003 del 28/02/2026", "no"}}),
              PasoFijo("comisiones de un representante", d3, {})}},
        });
}

// Back in 2026, an invoice reaches 2027's stock file, which a step at the
// till with nothing to do then finds open: opening a file is no change.
TEST(Secuencia, UnFicheroQueSoloSeAbreNoEsUnCambio)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Paso> pasos = {
        PasoFijo("cambia de ejercicio", {2027, 3, 19}, {{"año", "2026"}}),
        PasoFijo("nueva factura", {2027, 3, 30},
                 {{"cliente", "0000000043"}, {"líneas", "3"}, {"artículo", "0000000001"}, {"cantidad", "6"},
                  {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                  {"teclea el precio", "sí"}, {"precio en céntimos", "1128"}, {"con descuento", "no"},
                  {"artículo", "0000000001"}, {"cantidad", "10"}, {"teclea el precio", "sí"},
                  {"precio en céntimos", "2716"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
        PasoFijo("caja: cobra un pendiente", {2027, 4, 5}, {}),
    };
    const Informe i = Ejecuta(pasos);
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, 2) << i.relato.join(u'\n').toStdString();
    EXPECT_EQ(i.nada, 1) << i.relato.join(u'\n').toStdString();
}

// A till's ticket is the till's: the office's note window, its conversion
// and the invoicing run refuse it or leave it out, so it is invoiced once
// (by F12 or the closing) and its count keeps its cash.
TEST(Secuencia, UnTicketDeLaCajaSoloLoTocaLaCaja)
{
    const Caso casos[] = {
        {"un ticket pendiente en la facturación de albaranes",
         {PasoFijo("caja: ticket pendiente", {2026, 2, 26},
                   {{"saldo de apertura", "125"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "2"},
                    {"artículo", "0000000004"}, {"cantidad", "1"}}),
          PasoFijo("factura albaranes", {2026, 3, 3},
                   {{"factura el albarán 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"}})}},
        {"un ticket facturado con F12 procesado a factura en su ventana",
         {PasoFijo("nuevo albarán", {2026, 1, 2}, factura("0000000042", linea("0000000004", "6", "2000"))),
          PasoFijo("caja: factura de un ticket", {2026, 1, 6},
                   {{"saldo de apertura", "37"}, {"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "1"},
                    {"artículo", "0000000003"}, {"cantidad", "3"}}),
          PasoFijo("procesa albarán a factura", {2026, 2, 1}, {{"número", "2"}})}},
        {"un ticket contado en el arqueo y borrado en su ventana",
         {PasoFijo("caja: venta", {2026, 1, 3},
                   {{"saldo de apertura", "9"}, {"líneas", "3"}, {"artículo", "0000000002"}, {"cantidad", "3"},
                    {"artículo", "0000000003"}, {"cantidad", "2"}, {"artículo", "0000000001"}, {"cantidad", "2"},
                    {"paga justo", "sí"}}),
          PasoFijo("caja: arqueo", {2026, 1, 8}, {{"cuadra", "sí"}}),
          PasoFijo("borra albarán", {2026, 1, 16}, {{"número", "1"}})}},
        // The closing's invoice of a return ticket deleted once the session
        // is closed: no later closing would invoice the ticket again.
        {"la factura del cierre borrada con la sesión ya cerrada",
         {PasoFijo("caja: venta a peso", {2026, 1, 3},
                   {{"saldo de apertura", "179"}, {"artículo", "0000000001"}, {"peso", "1,25"}, {"paga justo", "no"}}),
          PasoFijo("caja: devolución", {2026, 1, 8}, {{"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "3"}}),
          PasoFijo("caja: cierre", {2026, 2, 6}, {{"cuadra", "sí"}}),
          PasoFijo("borra factura", {2026, 3, 22}, {{"número", "2"}})}},
    };
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Informe i = Ejecuta(c.pasos);
        EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
        // The till's steps are done; the office's last one does nothing to the ticket.
        EXPECT_EQ(i.hechos, int(c.pasos.size()) - 1) << i.relato.join(u'\n').toStdString();
    }
}

// Customer 47 keeps the prices its invoices were last made at. A delivery
// note from an order, invoiced in part, then deleted after a later invoice
// sold the article at another price: the deletion hands the order on to the
// first invoice's line without saving that invoice, so the own price stays
// the later one's (seed 98262 saw the check take it for a save).
TEST(Secuencia, UnBorradoQueNoGrabaLaFacturaNoMueveLosPreciosPropios)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    E pedido{{"cliente", "0000000047"}, {"líneas", "2"}};
    for (const E &l : {linea("0000000001", "4", "2466"), linea("0000000003", "1", "1480")})
        pedido.insert(pedido.end(), l.begin(), l.end());
    pedido.push_back({"con descuento general", "no"});
    // Another customer's note first, so that the order's note is number 2
    // and its invoiced line names the order (1) once the note goes.
    const Informe i = Ejecuta({
        PasoFijo("nuevo albarán", QDate(2026, 4, 20), factura("0000000042", linea("0000000002", "1", "1240"))),
        PasoFijo("nuevo pedido", QDate(2026, 4, 21), pedido),
        PasoFijo("ciclo: pedidos a albaranes", QDate(2026, 4, 22),
                 {{"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"}}),
        PasoFijo("factura albaranes", QDate(2026, 4, 25),
                 {{"factura el albarán 1", "no"},
                  {"factura el albarán 2", "sí"},
                  {"con su línea 2/1", "sí"},
                  {"con su línea 2/2", "no"}}),
        PasoFijo("nueva factura", QDate(2026, 5, 2), factura("0000000047", linea("0000000001", "1", "500"))),
        PasoFijo("borra albarán", QDate(2026, 5, 5), {{"número", "2"}}),
    });
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, 6) << i.relato.join(u'\n').toStdString();
}

// An invoice of customer 47 changed so that it charges nothing: its line's
// article typed again is offered the own price of 47's letter, which the
// customer's window left at 0 when it added the article with a price in
// another column. An amount of 0 gives no line of the entry, so the invoice
// keeps none and its number goes from the journal (seed 98366, cut to four
// steps, where an invoice of another customer came first and left a gap).
TEST(Secuencia, UnaFacturaQueSeQuedaEnCeroDejaSuAsiento)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta({
        PasoFijo("nueva factura", QDate(2026, 1, 5), factura("0000000045", linea("0000000004", "10", "420"))),
        PasoFijo("nueva factura", QDate(2026, 1, 7), factura("0000000047", linea("0000000001", "3", "3700"))),
        PasoFijo("cambia los precios propios de un cliente", QDate(2026, 1, 15),
                 {{"precios propios", "añade un artículo"}, {"artículo", "0000000003"}, {"precio", "4"}, {"importe", "19,95"}}),
        PasoFijo("cambia factura", QDate(2026, 1, 29),
                 {{"número", "2"}, {"fila", "1"}, {"cambio", "artículo"}, {"artículo", "0000000003"}}),
    });
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, 4) << i.relato.join(u'\n').toStdString();
    ASSERT_EQ(i.relato.size(), 4);
    EXPECT_TRUE(i.relato[3].contains("grabado, total 0")) << i.relato[3].toStdString();
}

// Invoice 1 of 2026 and invoice 1 of 2027 of customer 47 at other prices of
// article 4, then the old year opened again: the switch saves neither, and
// the own price stays that of the invoice saved last (seed 98290 saw the
// check take the old year's invoice 1 for the new one saved again).
TEST(Secuencia, CambiarDeEjercicioNoGrabaLasFacturasDelOtro)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta({
        PasoFijo("nueva factura", QDate(2026, 11, 15), factura("0000000047", linea("0000000004", "10", "1292"))),
        PasoFijo("cambia de ejercicio", QDate(2027, 1, 1), {{"año", "2027"}}),
        PasoFijo("nueva factura", QDate(2027, 1, 3), factura("0000000047", linea("0000000004", "11", "507"))),
        PasoFijo("cambia de ejercicio", QDate(2027, 1, 5), {{"año", "2026"}}),
    });
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, 4) << i.relato.join(u'\n').toStdString();
}

// Invoice 1 of 2026 and invoice 1 of 2027 of one customer, each with its
// receipt 1: the old one collected in 2027 and removed, then each invoice
// corrected in its own year. The new one keeps its own receipt, the old one
// knows its collection: a collection is its own invoice's, whatever year's
// journal it was posted in.
TEST(Secuencia, UnCobroEsDeSuFacturaAunqueOtroAnoTengaOtraDelMismoNumero)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta({
        PasoFijo("nueva factura", QDate(2026, 12, 2), factura("0000000044", linea("0000000003", "3", "2000"))),
        PasoFijo("cambia de ejercicio", QDate(2027, 1, 4), {{"año", "2027"}}),
        PasoFijo("nueva factura", QDate(2027, 1, 5), factura("0000000044", linea("0000000002", "2", "1240"))),
        PasoFijo("cobra un recibo", QDate(2027, 1, 7),
                 {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "sí"}}),
        PasoFijo("cambia factura", QDate(2027, 1, 8),
                 {{"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "3"}}),
        PasoFijo("cambia de ejercicio", QDate(2027, 1, 9), {{"año", "2026"}}),
        PasoFijo("cambia factura", QDate(2027, 1, 11),
                 {{"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "4"}}),
    });
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, 7) << i.relato.join(u'\n').toStdString();
}

// Invoice 1 of 2026 of customer 43 (two instalments, 30 and 60 days), its
// month settled; in 2027 its first receipt remitted, then back in the
// settled month the invoice given more units, and the old year opened: the
// remitted receipt stays as it was, what is left is issued over the second
// instalment. Both the remittance and the save were made with 2027 open
// (seed 89101267308 saw the check hold that invoice to its instalments).
TEST(Secuencia, UnReciboRemesadoConOtroAnoAbiertoSeQuedaAlRegrabarSuFactura)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const Informe i = Ejecuta({
        PasoFijo("nueva factura", QDate(2026, 12, 10), factura("0000000043", linea("0000000002", "4", "2500"))),
        PasoFijo("liquida las comisiones", QDate(2026, 12, 20), {{"mes", "12"}}),
        PasoFijo("cambia de ejercicio", QDate(2027, 1, 1), {{"año", "2027"}}),
        PasoFijo("remesa", QDate(2027, 1, 4),
                 {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"},
                  {"el otro puesto las remesa antes", "no"}}),
        PasoFijo("cambia un mes liquidado del año anterior", QDate(2027, 1, 10),
                 {{"cómo", "cambia una factura"}, {"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"},
                  {"cantidad", "6"}}),
        PasoFijo("cambia de ejercicio", QDate(2027, 1, 12), {{"año", "2026"}}),
    });
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, 6) << i.relato.join(u'\n').toStdString();
    EXPECT_TRUE(i.relato.join(u'\n').contains(
        QString::fromUtf8("Los recibos 1 de la factura 1 ya tienen cobros o están en una remesa")))
        << i.relato.join(u'\n').toStdString();
}

// What people trying the suite as new users typed and found wrong, each
// written out as the steps they took: the books and the windows must agree
// after every one of them.
TEST(Secuencia, LoQueTeclearonLasPersonasCuadra)
{
    cuadranTodos({
        // Supplier 70 given "Recibo a 30 días" (one receipt at 30 days) in its
        // card: the card keeps the method's instalment and days.
        {"un proveedor con la forma de pago de un recibo a 30 días",
         {PasoFijo("forma de pago de un proveedor", {2026, 3, 2},
                   {{"proveedor", "0000000070"}, {"forma de pago", "0009"}, {"código corto", "sí"}})}},
        // Its card then takes the method's two instalments, not its own one.
        {"un proveedor con la forma de pago de dos plazos",
         {PasoFijo("forma de pago de un proveedor", {2026, 3, 2},
                   {{"proveedor", "0000000070"}, {"forma de pago", "0008"}, {"código corto", "no"}})}},
        // A return of 4 hammers typed -4 first, as an invoice takes them: the
        // window says to type the units returned and keeps the cell; 4 then.
        {"una devolución tecleada en negativo",
         {PasoFijo("nueva devolución", {2026, 3, 2},
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "4"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "1250"}, {"con descuento", "no"},
                    {"unidades en negativo", "sí"}})}},
        // Two hammers a month at 12,50 to the paint shop: the run lists the
        // item at 25,00, what its invoice bills, and adds it so.
        {"la facturación automática de dos martillos",
         {PasoFijo("facturación automática", {2026, 6, 1},
                   {{"factura la cuota 0000000043 0000000002 del 31/05/2026", "sí"}})}},
        // The adviser's fee of 200,00 withholds 30,00; its base corrected to
        // 300,00, it withholds 45,00.
        {"un gasto con retención corregido en su base",
         {PasoFijo("gasto", {2026, 3, 2},
                   {{"proveedor", "0000000071"}, {"su factura", "120"}, {"base en céntimos", "20000"},
                    {"tipo de gasto", "0111"}, {"proveedor corto", "no"}}),
          PasoFijo("corrige un gasto", {2026, 3, 5}, {{"gasto", "1"}, {"corrige", "base"}, {"base en céntimos", "30000"}})}},
        // An expense of supplier 71 typed "71": the expense is 71's.
        {"un gasto de un proveedor tecleado corto",
         {PasoFijo("gasto", {2026, 3, 2},
                   {{"proveedor", "0000000071"}, {"su factura", "212"}, {"base en céntimos", "20000"},
                    {"tipo de gasto", "0007"}, {"proveedor corto", "sí"}})}},
        // 3 hammers bought from supplier 70, 5 sent back to it: the window
        // warns before it saves.
        {"una devolución a un proveedor de más de lo que le compró",
         {PasoFijo("nuevo albarán de compra", {2026, 3, 2},
                   {{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "3"},
                    {"precio en céntimos", "600"}, {"con descuento", "no"}}),
          PasoFijo("devolución a proveedores", {2026, 3, 5},
                   {{"proveedor", "0000000070"}, {"artículo", "0000000002"}, {"más de lo comprado", "sí"},
                    {"unidades de más", "2"}, {"precio en céntimos", "800"}})}},
        // 5 hammers bought from supplier 70, 2 sent back without a question,
        // then 4 more: beyond the 3 left, though not the 5 bought, it warns.
        {"una segunda devolución a un proveedor de más de lo que queda de lo comprado",
         {PasoFijo("nuevo albarán de compra", {2026, 3, 2},
                   {{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "5"},
                    {"precio en céntimos", "600"}, {"con descuento", "no"}}),
          PasoFijo("devolución a proveedores", {2026, 3, 5},
                   {{"proveedor", "0000000070"}, {"artículo", "0000000002"}, {"unidades devueltas", "2"},
                    {"precio en céntimos", "600"}, {"otra vez", "sí"}, {"unidades devueltas otra vez", "4"},
                    {"precio en céntimos otra vez", "750"}})}},
        // New Year's Eve at the till: a ticket at 23:30, another at 00:05,
        // which the 2026 session does not store: the till says so before the
        // payment window, and no money is taken for it.
        {"un ticket después de la medianoche de Nochevieja",
         {PasoFijo("caja: cierre tras medianoche", {2026, 12, 31},
                   {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"con tarjeta", "no"}, {"paga justo", "no"}, {"líneas", "1"}, {"artículo", "0000000003"},
                    {"cantidad", "1"}, {"con tarjeta", "no"}, {"paga justo", "sí"}})}},
        // 2 hammers at 47,25 with a general discount typed 150 first, then
        // -5: the box refuses each where it is typed, naming it, and keeps
        // it; 5 typed then, the invoice is 94,50 less 4,73.
        {"un descuento general que no lo es, rechazado donde se teclea",
         {PasoFijo("nueva factura", {2026, 3, 2},
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                    {"con descuento general", "sí"}, {"descuento general", "5"}, {"descuento mal tecleado", "150"}}),
          PasoFijo("nueva factura", {2026, 3, 3},
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                    {"con descuento general", "sí"}, {"descuento general", "5"}, {"descuento mal tecleado", "-5"}})}},
        // The paint shop's quarterly glue, with representative 0001: its
        // periodic invoice writes the commission a typed invoice would, and
        // moves no stock.
        {"la cuota periódica de un cliente con representante",
         {PasoFijo("facturación automática", {2026, 2, 16},
                   {{"factura la cuota 0000000043 0000000004 del 15/02/2026", "sí"}}),
          PasoFijo("comisiones de un representante", {2026, 2, 3}, {})}},
    });
}

// The office's roads that gave a wrong figure, written out.
TEST(Secuencia, LosCaminosDeLaOficinaCuadran)
{
    const QDate d1(2026, 3, 2), d2(2026, 3, 5), d3(2026, 3, 9);
    const auto albaran = [](const char *centimos) {
        return E{{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"},
                 {"teclea el precio", "sí"}, {"precio en céntimos", centimos}, {"con descuento", "no"},
                 {"con descuento general", "no"}};
    };
    cuadranTodos({
        // Invoice of 57,17 in one receipt: 10,00 typed into its «Pagado»
        // cell collects 10,00, its entry posted, 47,17 left; then 57,17
        // typed collects the rest.
        {"lo tecleado en «Pagado» de un recibo",
         {PasoFijo("nueva factura", d1, factura("0000000044", linea("0000000002", "1", "4725"))),
          PasoFijo("cobra un recibo", d2,
                   {{"cartera", "Clientes"}, {"lo quita de la cartera", "no"}, {"teclea lo pagado", "sí"},
                    {"pagado en céntimos", "1000"}}),
          PasoFijo("cobra un recibo", d3,
                   {{"cartera", "Clientes"}, {"lo quita de la cartera", "no"}, {"teclea lo pagado", "sí"},
                    {"pagado en céntimos", "4717"}})}},
        // 10,00 of 57,17 typed into its «Pagado» cell, then the rest
        // collected with «Pagado» taking the receipt out of the portfolio:
        // both collections are its invoice's (only the second was, so the
        // invoice counted 47,17 collected of 57,17; seed 47).
        {"un recibo cobrado en parte y luego quitado de la cartera",
         {PasoFijo("nueva factura", d1, factura("0000000044", linea("0000000002", "1", "4725"))),
          PasoFijo("cobra un recibo", d2,
                   {{"cartera", "Clientes"}, {"lo quita de la cartera", "no"}, {"teclea lo pagado", "sí"},
                    {"pagado en céntimos", "1000"}}),
          PasoFijo("cobra un recibo", d3, {{"cartera", "Clientes"}, {"lo quita de la cartera", "sí"}})}},
        // Two notes of customer 44, the first paid in cash as typed in its
        // header, the second by its card's method: the run keeps them in two
        // invoices, each paid as its note.
        {"albaranes de dos formas de pago en una tanda",
         {PasoFijo("nuevo albarán", d1, [&] {
              E e = albaran("4725");
              e.push_back({"forma de pago propia del albarán", "sí"});
              e.push_back({"forma de pago del albarán", "0001"});
              return e;
          }()),
          PasoFijo("nuevo albarán", d1, albaran("1250")),
          PasoFijo("factura albaranes", d2,
                   {{"factura el albarán 1", "sí"}, {"factura el albarán 2", "sí"}})}},
    });
}

// Roads typed as the office types them, written out where a seed seldom
// reaches them.
TEST(Secuencia, LoQueSeTecleaComoEnLaOficinaCuadra)
{
    cuadranTodos({
        // January settled on 10 February, its dates typed into the dialog:
        // "31/01/2026" over the 10/02/2026 it shows is the 31st, not the 3rd
        // (the box refused a day February lacks before the month was typed).
        // An invoice collected by the bank 2085 imported before the account
        // of collections by bank, 5720000001, is in the chart: refused
        // whole, invoice and entries; once the account is added it lands
        // with both (it was kept without its entry, reported refused).
        {"una importación cobrada por un banco cuya cuenta el plan no tiene",
         {PasoFijo("importa facturas", {2026, 2, 4},
                   {{"facturas", "1"}, {"número de la factura", "17"}, {"cobrada por el banco", "sí"},
                    {"con la entidad del banco", "sí"}, {"artículo", "0000000004"}, {"cantidad", "5"},
                    {"precio en céntimos", "2130"}}),
          PasoFijo("da de alta la cuenta de cobros por banco", {2026, 2, 5}, {}),
          PasoFijo("importa facturas", {2026, 2, 6},
                   {{"facturas", "1"}, {"número de la factura", "17"}, {"cobrada por el banco", "sí"},
                    {"con la entidad del banco", "sí"}, {"artículo", "0000000004"}, {"cantidad", "5"},
                    {"precio en céntimos", "2130"}})}},
        // The hardware shop's fee of 273,75 withholding 15 % (code 11), its
        // withholding taken out and typed back as "11": 41,06 withheld again,
        // not the 19 % (52,01) the list's own search picked for a 1 typed twice
        // (seed 7001021004).
        {"un gasto con la retención quitada y tecleada de nuevo",
         {PasoFijo("gasto", {2026, 11, 13},
                   {{"proveedor", "0000000042"}, {"su factura", "994"}, {"base en céntimos", "27375"},
                    {"tipo de gasto", "0111"}, {"IVA", "02"}, {"proveedor corto", "no"}}),
          PasoFijo("corrige un gasto", {2026, 12, 24}, {{"gasto", "1"}, {"corrige", "retención"}, {"retención", ""}}),
          PasoFijo("corrige un gasto", {2026, 12, 29}, {{"gasto", "1"}, {"corrige", "retención"}, {"retención", "11"}})}},
        // A refund of 110,00 from a drawer opened with 48,00, then a quiet
        // day: the session closed first (0,00 counted where 62,00 is owed),
        // then four hammers and a glue sold apart and closed again; each count
        // says what that count found (seed 5001015006).
        {"un día de tickets de un artículo tras una devolución mayor que el cajón",
         {PasoFijo("caja: devolución", {2026, 7, 20},
                   {{"saldo de apertura", "48"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "5"},
                    {"con descuento", "no"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2026, 8, 6},
                   {{"tickets", "2"}, {"saldo de apertura", "88"}, {"ticket", "0000000002×4"},
                    {"ticket", "0000000004×1"}})}},
        // 1.050,00 given back from a drawer opened with 20,00, then counted:
        // the count says the thousands as the till shows them (seed
        // 100002300014).
        {"un arqueo que descuadra en miles",
         {PasoFijo("caja: devolución", {2026, 7, 20},
                   {{"saldo de apertura", "20"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "70"},
                    {"con descuento", "no"}}),
          PasoFijo("caja: arqueo", {2026, 7, 21}, {{"cuadra", "sí"}})}},
        // A ticket left pending in October, then the next April a day of
        // tickets: the old session's count is stored and the pending ticket
        // keeps it open, so nothing is sold; the step did what it stored
        // (seed 100005300017).
        {"un día de tickets de un artículo con la sesión del año pasado abierta",
         {PasoFijo("caja: ticket pendiente", {2026, 10, 9},
                   {{"saldo de apertura", "44"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "2"}}),
          PasoFijo("caja: tickets de un artículo y cierre", {2027, 4, 8},
                   {{"tickets", "2"}, {"saldo de apertura", "35"}, {"ticket", "0000000004×1"}})}},
        // Hammers to the hardware shop, invoice 1, then its own invoice typed
        // as purchase 1 on that day: the printed invoice lists none of the
        // purchase's payables among its due dates.
        {"una compra del día y el número de una factura a su mismo código",
         {PasoFijo("nueva factura", {2026, 3, 2}, factura("0000000042", linea("0000000002", "3", "1240"))),
          PasoFijo("compra del día de su venta", {2026, 3, 5},
                   {{"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "10"}, {"precio en céntimos", "100"},
                    {"con descuento", "no"}})}},
        // December settled, 2027 opened; back in 2026, December's invoice
        // given 3 % and a late one entered, then January settled.
        {"un mes liquidado cambiado y facturado tarde abierto el año nuevo",
         {PasoFijo("nueva factura", {2026, 12, 10}, factura("0000000043", linea("0000000002", "4", "2500"))),
          PasoFijo("liquida las comisiones", {2026, 12, 20}, {{"mes", "12"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 1}, {{"año", "2027"}}),
          PasoFijo("nueva factura", {2027, 1, 5}, factura("0000000045", linea("0000000002", "2", "2500"))),
          PasoFijo("cambia un mes liquidado del año anterior", {2027, 1, 10},
                   {{"cómo", "cambia una factura"}, {"número", "1"}, {"fila", "1"}, {"cambio", "comisión"},
                    {"comisión", "3"}}),
          PasoFijo("cambia un mes liquidado del año anterior", {2027, 1, 12},
                   {{"cómo", "factura atrasada"}, {"día del periodo", "20"}, {"cliente", "0000000045"},
                    {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "5000"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
          PasoFijo("liquida las comisiones", {2027, 2, 5}, {{"mes", "1"}})}},
        {"la liquidación de enero tecleada en febrero",
         {PasoFijo("nueva factura", {2026, 1, 12}, factura("0000000043", linea("0000000002", "2", "1500"))),
          PasoFijo("liquida las comisiones", {2026, 2, 10}, {{"mes", "1"}})}},
        // Two lines of 3,30 to the adviser, who withholds 15 %: 0,495 each,
        // so 1,00 line by line where the class of 6,60 withholds 0,99 (and its
        // VAT is 1,39, not 0,69 + 0,69).
        {"una factura con retención cuyas líneas redondean aparte",
         {PasoFijo("nueva factura", {2026, 4, 6},
                   {{"cliente", "0000000046"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "1"},
                    {"teclea el precio", "sí"}, {"precio en céntimos", "330"}, {"con descuento", "no"},
                    {"artículo", "0000000004"}, {"cantidad", "1"}, {"teclea el precio", "sí"},
                    {"precio en céntimos", "330"}, {"con descuento", "no"}, {"con descuento general", "no"}})}},
        // The periodic run in February and in March (the paint shop's
        // quarterly glue, to its representative, invoice 2), that invoice
        // deleted, and the run again.
        {"la facturación automática repetida con una factura borrada",
         {PasoFijo("facturación automática", {2026, 2, 2},
                   {{"factura la cuota 0000000044 0000000003 del 31/01/2026", "sí"}}),
          PasoFijo("facturación automática", {2026, 3, 2},
                   {{"factura la cuota 0000000044 0000000003 del 28/02/2026", "sí"},
                    {"factura la cuota 0000000043 0000000004 del 15/02/2026", "sí"}}),
          PasoFijo("borra factura", {2026, 3, 3}, {{"número", "2"}}),
          PasoFijo("facturación automática", {2026, 3, 4},
                   {{"factura la cuota 0000000043 0000000004 del 15/02/2026", "sí"}})}},
        // Invoice 00/1 and return AB/1 of the same day, then the return
        // changed to one unit and saved again: it rewrites its own entry and
        // leaves the invoice's, whose number it shares in another series.
        {"una devolución del número de una factura grabada otra vez",
         {PasoFijo("nueva factura", {2026, 3, 2}, factura("0000000044", linea("0000000001", "50", "50"))),
          PasoFijo("nueva devolución", {2026, 3, 2}, factura("0000000044", linea("0000000002", "2", "1250"))),
          PasoFijo("cambia devolución", {2026, 3, 9},
                   {{"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "1"}})}},
        // A return of two lines at the customer's prices, the second's units
        // typed first as -3: refused in its cell, let go with Escape, then 3
        // (seed 99014 saw the 3 typed after the refusal land in the editor
        // still open, and the save refused).
        {"una devolución con la segunda línea tecleada antes en negativo",
         {PasoFijo("nueva devolución", {2026, 11, 8},
                   {{"cliente", "0000000047"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "2"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"unidades en negativo", "no"},
                    {"artículo", "0000000004"}, {"cantidad", "3"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                    {"unidades en negativo", "sí"}})}},
        // The adviser's fee of 123,45 at 21 % (25,92 of VAT, 18,52 withheld),
        // its rate corrected to 10 % (12,35), then its supplier, its
        // withholding taken out and its base; the electricity bill typed at
        // 10 % beside it, and the fee deleted as a purchase invoice of GS.
        {"un gasto corregido en su IVA, su proveedor, su retención y su base, y borrado",
         {PasoFijo("gasto", {2026, 3, 2},
                   {{"proveedor", "0000000071"}, {"su factura", "120"}, {"base en céntimos", "12345"},
                    {"tipo de gasto", "0111"}, {"IVA", "01"}, {"proveedor corto", "no"}}),
          PasoFijo("corrige un gasto", {2026, 3, 3}, {{"gasto", "1"}, {"corrige", "IVA"}, {"IVA", "02"}}),
          PasoFijo("gasto", {2026, 3, 4},
                   {{"proveedor", "0000000070"}, {"su factura", "377"}, {"base en céntimos", "1050"},
                    {"tipo de gasto", "0007"}, {"IVA", "02"}, {"proveedor corto", "no"}}),
          PasoFijo("corrige un gasto", {2026, 3, 5}, {{"gasto", "1"}, {"corrige", "proveedor"}, {"proveedor", "0000000073"},
                                                      {"proveedor corto", "sí"}}),
          PasoFijo("corrige un gasto", {2026, 3, 6}, {{"gasto", "1"}, {"corrige", "retención"}, {"retención", ""}}),
          PasoFijo("corrige un gasto", {2026, 3, 9}, {{"gasto", "1"}, {"corrige", "base"}, {"base en céntimos", "20005"}}),
          PasoFijo("corrige un gasto", {2026, 3, 10}, {{"gasto", "2"}, {"corrige", "IVA"}, {"IVA", "01"}}),
          PasoFijo("borra un gasto", {2026, 3, 11}, {{"gasto", "1"}, {"cómo", "como factura de compra de la serie GS"}})}},
        // Goods bought into the second warehouse, sold from it and made in
        // it in December; the new year carries what it holds, and a return
        // comes back into it.
        {"el almacén 0002 llevado al año nuevo",
         {PasoFijo("nuevo albarán de compra", {2026, 12, 20},
                   {{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "6"},
                    {"precio en céntimos", "1100"}, {"con descuento", "no"}, {"en el almacén 0002", "sí"}}),
          PasoFijo("nueva factura", {2026, 12, 22},
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"en el almacén 0002", "sí"},
                    {"con descuento general", "no"}}),
          PasoFijo("orden de producción terminada", {2026, 12, 28}, {{"unidades", "2"}, {"al almacén 0002", "sí"}}),
          PasoFijo("cambia de ejercicio", {2027, 1, 2}, {{"año", "2027"}}),
          PasoFijo("nueva devolución", {2027, 1, 5},
                   {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                    {"teclea el precio", "no"}, {"con descuento", "no"}, {"en el almacén 0002", "sí"}}),
          // Bought late into 2026's second warehouse: 2027 opens with it too.
          PasoFijo("albarán de compra atrasado", {2027, 1, 8},
                   {{"día de diciembre", "29"}, {"proveedor", "0000000070"}, {"líneas", "1"},
                    {"artículo", "0000000003"}, {"cantidad", "4"}, {"precio en céntimos", "1100"},
                    {"con descuento", "no"}, {"en el almacén 0002", "sí"}})}},
    },
                 {{QStringLiteral("una importación cobrada por un banco cuya cuenta el plan no tiene"), {0}}});
}

// Each rule a step checks on its own sees the one stored row a case
// breaks: the step is done on the company with the row broken and names the
// rule; with the row put back the same step names nothing. A step the
// check's books say must go through, refused because the row is broken,
// fails its own rule.
TEST(Secuencia, CadaReglaDeUnPasoVeLaFilaQueSeRompe)
{
    const struct {
        const char *caso;
        const dao::DatabaseRef *base;
        const char *cambia, *deshace;
        const char *operacion;
        Elecciones fijas;
        const char *regla;
        Elecciones deshecho{}; // the step with the row put back, when not the same (a card saved once)
    } casos[] = {
        {"la cuenta de un cliente quitada de su ficha", &data::BaseClientes,
         "UPDATE ClientesTabla SET CliPGC = 0 WHERE CliCodigo = '0000000044'",
         "UPDATE ClientesTabla SET CliPGC = 4300000044 WHERE CliCodigo = '0000000044'", "nueva factura",
         factura("0000000044", linea("0000000002", "3", "1240")), "rechazo-indebido"},
        // The card copies the method as it is stored: three instalments where
        // the office set up two.
        {"una forma de pago de otros plazos que los que se le dieron", &data::BaseFormasPago,
         "UPDATE FORMASPAGO SET FORMNUMPLAZOS = 3 WHERE FORMCODIGO = '0008'",
         "UPDATE FORMASPAGO SET FORMNUMPLAZOS = 2 WHERE FORMCODIGO = '0008'", "forma de pago de un cliente",
         {{"cliente", "0000000044"}, {"forma de pago", "0008"}, {"código corto", "no"}}, "ficha-forma-de-pago",
         {{"cliente", "0000000045"}, {"forma de pago", "0008"}, {"código corto", "no"}}},
        // The run lists three hammers where the office set up two.
        {"una cuota de otras unidades que las que se le dieron", &data::BaseClientes,
         "UPDATE clientescyctabla SET clientescycunidades = 3 WHERE clientescyccliente = '0000000043' AND "
         "clientescycarticulo = '0000000002'",
         "UPDATE clientescyctabla SET clientescycunidades = 2 WHERE clientescyccliente = '0000000043' AND "
         "clientescycarticulo = '0000000002'",
         "facturación automática", {{"factura la cuota 0000000043 0000000002 del 31/05/2026", "no"}}, "periodica-rejilla"},
        {"el segundo almacén quitado", &data::BaseAlmacenes, "DELETE FROM ALMACEN WHERE ALMCODIGO = '0002'",
         "INSERT INTO ALMACEN (ALMCODIGO, ALMDESCRI) VALUES ('0002', 'Reparaciones')", "nuevo albarán de compra",
         {{"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "6"},
          {"precio en céntimos", "1100"}, {"con descuento", "no"}, {"en el almacén 0002", "sí"}},
         "almacen-de-linea"},
    };
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const QDate dia(2026, 6, 1);
    EmpresaSecuencia empresa;
    empresa.Abre(dia);
    Usuario usuario;
    {
        Escritorio escritorio;
        // The step's own checks, and the refusal's rule.
        const auto paso = [&](const char *operacion, const Elecciones &fijas) {
            FijaAhora(QDateTime(dia, QTime(10, 0)));
            usuario.Olvida();
            Azar azar(0);
            Contexto c(azar, usuario, escritorio, dia, fijas);
            const Operacion &op = Operaciones()[size_t(Posicion(QString::fromUtf8(operacion)))];
            const Resultado r = op.ejecuta(c);
            escritorio.Recoge();
            QStringList reglas;
            for (const auto &[regla, detalle] : c.fallos)
                reglas << regla;
            if (const std::optional<Fallo> f = RechazoIndebido(op, r, c))
                reglas << f->comprobacion;
            return std::pair{r, reglas};
        };
        for (const auto &k : casos) {
            SCOPED_TRACE(k.caso);
            const dao::DatabaseRef &base = *k.base;
            ASSERT_TRUE(base.isSet() && base->isOpen());
            EXPECT_GT(base->Execute(QString::fromUtf8(k.cambia)), 0);
            const auto [r, vistas] = paso(k.operacion, k.fijas);
            EXPECT_TRUE(vistas.contains(QString::fromLatin1(k.regla)))
                << vistas.join(u',').toStdString() << '\n' << usuario.Vistos().join(u'\n').toStdString();
            base->Execute(QString::fromUtf8(k.deshace));
            const auto [otra, ninguna] = paso(k.operacion, k.deshecho.empty() ? k.fijas : k.deshecho);
            EXPECT_NE(otra, Resultado::Rechazado) << usuario.Vistos().join(u'\n').toStdString();
            EXPECT_TRUE(ninguna.isEmpty()) << ninguna.join(u',').toStdString();
        }
    }
    empresa.Cierra();
}
