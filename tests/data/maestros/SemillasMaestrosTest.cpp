// The default rows: what the first opening leaves, what later openings keep,
// put back or never duplicate, and the accounts and password they carry.
#include "ModulosMaestros.h"

#include "data/AjustesInstalacion.h"
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Representantes.h"
#include "platform/core/Claves.h"
#include "platform/core/Sesion.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"
#include "support/TestEnv.h"

namespace torvex::data::test {

namespace {

// Every row of a recordset in key order, each field as text.
QStringList filas(dao::Recordset &rs, const QStringList &campos)
{
    QStringList out;
    rs.setIndex(QString());
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        QStringList f;
        for (const auto &c : campos) {
            const QVariant v = rs.value(c);
            f << (v.isNull()                             ? QStringLiteral("<null>")
                  : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                         : v.toString());
        }
        out << f.join('|');
    }
    return out;
}

int noNulos(dao::Recordset &rs)
{
    int n = 0;
    for (int i = 0; i < rs.fieldCount(); ++i)
        n += rs.value(i).isNull() ? 0 : 1;
    return n;
}

} // namespace

TEST_F(EmpresaNueva, LaPrimeraAperturaDejaExactamenteLasFilasPorDefecto)
{
    AbreTodo();
    EXPECT_EQ(filas(*RsALMACEN, {"ALMCODIGO", "ALMDESCRI"}),
              QStringList({"0001|Almacén principal", "0002|Reparaciones", "0003|Reparaciones Clientes",
                           "0004|Reparaciones Proveedores"}));
    EXPECT_EQ(filas(*RsFAMI, {"FAMICODIGO", "FAMIDESCRIPCION", "FAMINOTAS", "FAMIIMAGEN", "famipublic", "FAMIECOMERCE"}),
              QStringList({"0001|Familia principal|<null>|<null>|<null>|<null>"}));
    EXPECT_EQ(filas(*RsClientesTabla, {"CliCodigo", "CliNombre", "CliPGC"}),
              QStringList({"0000000001|Ventas de Contado|4300000001"}));
    EXPECT_EQ(filas(*RsREPTABLA, {"REPCODIGO", "REPDESCRI", "REPCUENTAPGC", "REPTIPOREPRES"}),
              QStringList({"0001|Administrador Terminal|6400000000|2"}));
    // Its only seller may do at the till what the owner may.
    EXPECT_EQ(filas(*RsPermisosRep, {"USUARIO", "EDITADESCRIPCION", "EDITAPRECIO", "EDITADESCUENTO", "MAXDESCUENTO"}),
              QStringList({"0001|1|1|1|100"}));

    // Only the fields the seed writes are set; the Doubles read their 0.
    RsALMACEN->MoveFirst();
    for (; !RsALMACEN->eof(); RsALMACEN->MoveNext())
        EXPECT_EQ(noNulos(*RsALMACEN), 2);
    RsClientesTabla->MoveFirst();
    EXPECT_EQ(RsClientesTabla->value("CliNombre").toString(), "Ventas de Contado");
    EXPECT_TRUE(RsClientesTabla->value("CliCif").isNull());
    EXPECT_EQ(RsClientesTabla->value("CliIVA"), QVariant(0.0));

    // Every other table of the company is empty.
    for (const auto &m : Modulos()) {
        for (const auto &h : m.recordsets) {
            if (h.rs != &RsALMACEN && h.rs != &RsFAMI && h.rs != &RsClientesTabla && h.rs != &RsREPTABLA &&
                h.rs != &RsPermisosRep) {
                EXPECT_EQ((*h.rs)->recordCount(), 0) << h.tabla.toStdString();
            }
        }
    }
}

TEST_F(EmpresaNueva, LaSiembraDejaSuIndiceYLasDemasAperturasNinguno)
{
    AbreTodo();
    const std::pair<dao::RecordsetRef *, QString> sembradas[] = {{&RsALMACEN, "ALMACENINDICE"},
                                                                  {&RsFAMI, "FAMIINDICE"},
                                                                  {&RsClientesTabla, "CliCodigoIndice"},
                                                                  {&RsREPTABLA, "REPINDICE"},
                                                                  {&RsPermisosRep, "PERMISOSINDICE"}};
    for (const auto &[rs, indice] : sembradas)
        EXPECT_EQ((*rs)->index().compare(indice, Qt::CaseInsensitive), 0) << indice.toStdString();
    for (const auto &m : Modulos()) {
        for (const auto &h : m.recordsets) {
            bool sembrada = false;
            for (const auto &s : sembradas)
                sembrada = sembrada || s.first == h.rs;
            if (!sembrada) {
                EXPECT_EQ((*h.rs)->index(), QString()) << h.tabla.toStdString();
            }
        }
    }
}

// A changed default row is kept; a deleted one comes back with its defaults.
TEST_F(EmpresaNueva, UnaFilaPorDefectoCambiadaSeQuedaYUnaBorradaVuelve)
{
    struct Caso {
        dao::RecordsetRef *rs;
        const char *indice, *codigo, *campo, *original;
    };
    const Caso casos[] = {
        {&RsALMACEN, "ALMACENINDICE", "0003", "ALMDESCRI", "Reparaciones Clientes"},
        {&RsALMACEN, "ALMACENINDICE", "0001", "ALMDESCRI", "Almacén principal"},
        {&RsFAMI, "FAMIINDICE", "0001", "FAMIDESCRIPCION", "Familia principal"},
        {&RsClientesTabla, "CliCodigoIndice", "0000000001", "CliNombre", "Ventas de Contado"},
        {&RsREPTABLA, "REPINDICE", "0001", "REPDESCRI", "Administrador Terminal"},
    };
    auto busca = [](const Caso &c) {
        (*c.rs)->setIndex(c.indice);
        (*c.rs)->Seek("=", {QString::fromLatin1(c.codigo)});
        return !(*c.rs)->noMatch();
    };
    AbreTodo();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.indice) + " " + c.codigo);
        const qint64 filasAntes = (*c.rs)->recordCount();
        ASSERT_TRUE(busca(c));
        (*c.rs)->Edit();
        (*c.rs)->setValue(c.campo, QStringLiteral("Cambiada"));
        (*c.rs)->Update();
        AbreTodo();
        ASSERT_TRUE(busca(c));
        EXPECT_EQ((*c.rs)->value(c.campo).toString(), "Cambiada");
        EXPECT_EQ((*c.rs)->recordCount(), filasAntes);

        (*c.rs)->Delete();
        AbreTodo();
        ASSERT_TRUE(busca(c));
        EXPECT_EQ((*c.rs)->value(c.campo).toString(), QString::fromUtf8(c.original));
        EXPECT_EQ((*c.rs)->recordCount(), filasAntes);
    }
}

// Opening a company again changes nothing: no row added, none changed, and
// the files stay byte for byte as they were.
TEST_F(EmpresaNueva, ReabrirDosVecesNoCambiaNada)
{
    AbreTodo();
    CIERRABASES();
    QStringList antes;
    std::vector<QByteArray> bytes;
    for (const auto &m : Modulos()) {
        antes << Volcado(m.ruta());
        bytes.push_back(Bytes(m.ruta()));
    }
    ASSERT_EQ(antes.size(), 4 + 1 + 1 + 1 + 1); // and the seller's rights

    for (int vez = 0; vez < 2; ++vez) {
        AbreTodo();
        CIERRABASES();
    }
    QStringList despues;
    for (size_t i = 0; i < Modulos().size(); ++i) {
        const Modulo &m = Modulos()[i];
        despues << Volcado(m.ruta());
        EXPECT_EQ(Bytes(m.ruta()), bytes[i]) << m.nombre.toStdString();
    }
    EXPECT_EQ(despues, antes);
}

// The default accounts follow the company's account width.
TEST_F(EmpresaNueva, LasCuentasPorDefectoSiguenLosDigitosDeCuenta)
{
    struct Caso {
        int digitos;
        double cliente, representante;
    };
    const Caso casos[] = {
        {10, 4300000001.0, 6400000000.0}, {8, 43000001.0, 64000000.0}, {3, 431.0, 640.0},
        {0, 4300000000.0, 0.0},           {1, 0.0, 0.0},               {2, 0.0, 0.0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitos);
        sesion().CarpetaEmpresa = torvex::test::freshDir("cuentas") + "/";
        sesion().DigitosCuenta = c.digitos;
        for (const char *m : {"Clientes", "Representantes"}) {
            ModuloLlamado(m).cierra();
            ModuloLlamado(m).crea();
            ModuloLlamado(m).abre();
        }
        RsClientesTabla->MoveFirst();
        EXPECT_EQ(RsClientesTabla->value("CliPGC").toDouble(), c.cliente);
        RsREPTABLA->MoveFirst();
        EXPECT_EQ(RsREPTABLA->value("REPCUENTAPGC").toDouble(), c.representante);
    }
}

// The terminal administrator's password is the installation's initial one,
// kept only in its one-way form and checked by the common rule.
TEST_F(EmpresaNueva, ElAdministradorDelTerminalLlevaLaClaveInicialCifrada)
{
    AbreTodo();
    RsREPTABLA->MoveFirst();
    const QString guardada = RsREPTABLA->value("REPPASSWORD").toString();
    EXPECT_TRUE(EsClaveCifrada(guardada));
    EXPECT_FALSE(guardada.contains("PLIXOR"));
    EXPECT_TRUE(ClaveCorrecta("PLIXOR", guardada));
    EXPECT_FALSE(ClaveCorrecta("plixor", guardada));
    EXPECT_FALSE(ClaveCorrecta("", guardada));

    // Another company after the installation set its own initial password.
    RegistryKey::create(Hive::LocalMachine, ClaveAjustesInstalacion)
        .setValue("ClaveInicialAdministrador", RegistryValue::fromText("Otra-Clave 42"));
    sesion().CarpetaEmpresa = torvex::test::freshDir("otra") + "/";
    AbreTodo();
    RsREPTABLA->MoveFirst();
    EXPECT_TRUE(ClaveCorrecta("Otra-Clave 42", RsREPTABLA->value("REPPASSWORD").toString()));
    EXPECT_FALSE(ClaveCorrecta("PLIXOR", RsREPTABLA->value("REPPASSWORD").toString()));
    RegistryKey::open(Hive::LocalMachine, ClaveAjustesInstalacion)
        .setValue("ClaveInicialAdministrador", RegistryValue::fromText(QString()));
}

// A file whose password field is still too narrow for the one-way form gets
// no administrator rather than one without a password (an empty stored
// password would let anyone in).
TEST_F(EmpresaNueva, SinSitioParaLaClaveCifradaNoHayAdministrador)
{
    EsquemaFichero antiguo = EsquemaRepresentantes();
    for (auto &c : antiguo.front().campos) {
        if (c.nombre == "REPPASSWORD")
            c.tamano = 8;
    }
    ASSERT_EQ(CreaFichero(ModuloLlamado("Representantes").ruta(), antiguo), ResultadoCrea::Creado);
    CreaBDRepresentantes();
    AbreBDRepresentantes();
    EXPECT_EQ(RsREPTABLA->recordCount(), 0);
    EXPECT_EQ(RsREPTABLA->index().compare("REPINDICE", Qt::CaseInsensitive), 0);
}

} // namespace torvex::data::test
