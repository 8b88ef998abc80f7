/*
 * Runs the alphabetical searches, the counter and cycle reads and the open-terminal guard against
 * tables created afresh in a new folder for each test. A test creates and opens the tables it
 * needs, adds rows through the shared recordsets, queues the dialog replies in guion and then
 * calls the function. Results come back by return value and through shared state: mando(), the
 * recordset's current index and the dialogs guion has recorded. Replies are queued before the
 * call, in the order in which the dialogs will appear.
 */
#include "data/CierraBases.h"
#include "data/companias/Empresas.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Clientes.h"
#include "data/empresa/Contadores.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "session/mando/Funciones.h"
#include "session/mando/TerminalesAbiertos.h"
#include "session/mando/ValoresMando.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {

class Compania : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recordsets are globals, so whatever an earlier test left open is closed before
        // CarpetaEmpresa moves to the new folder.
        data::CIERRABASES();
        sesion().CarpetaEmpresa = torvex::test::freshDir("emp") + "/";
        sesion().EjercicioActivo = "2026";
        sesion().EmpresaActiva = "00001";
        mando() = ValoresMando{};
    }
    void TearDown() override { data::CIERRABASES(); }

    // Edits a row that must already be there; it does not add series. ASSERT_FALSE leaves this
    // helper alone, so after a failed seek the calling test goes on with that counter unset.
    static void contador(const char *serie, const char *campo, double valor)
    {
        dao::RecordsetRef &rs = data::RsContadorTabla;
        rs->setIndex("IdContadorIndice");
        rs->Seek("=", {QString::fromLatin1(serie)});
        ASSERT_FALSE(rs->noMatch());
        rs->Edit();
        rs->setValue(campo, valor);
        rs->Update();
    }
    static void proveedor(const char *codigo, const char *nombre)
    {
        dao::RecordsetRef &rs = data::RsProveedoresTabla;
        rs->AddNew();
        rs->setValue("ProvCodigo", QString::fromLatin1(codigo));
        rs->setValue("ProvNombre", QString::fromLatin1(nombre));
        rs->Update();
    }

    ui::DialogosGuion guion;
};

// Closing messages of a search that runs out of names: sinRegistros is shown first, then
// finFichero.
const QString finFichero = QStringLiteral("Se ha llegado al final de fichero en la búsqueda.");
const QString sinRegistros = QStringLiteral("No existen registros derivados de esa selección.");

} // namespace

TEST_F(Compania, ContadorDeDocumentoSinTechoDeDieciseisBits)
{
    data::CreaBDContadores();
    data::AbreBDContadores();
    contador("00", "EmpNumFacturaVentas", 125);
    // 40000 is past the signed 16-bit limit of 32767, and the 5000000000 below is past 32 bits, so
    // the reader has to keep a 64-bit value all the way.
    contador("AB", "EmpNumFacturaVentas", 40000);
    contador("00", "EmpNumPedidoCompras", 5000000000.0);
    EXPECT_EQ(Funciones::LeerContadorDocumento("FACT", "00"), 125);
    EXPECT_EQ(Funciones::LeerContadorDocumento("FACT", "AB"), 40000);
    EXPECT_EQ(Funciones::LeerContadorDocumento("CPED", "00"), 5000000000LL);
    // A counter this test did not set and a series it did not prepare both read as 0, without an
    // error.
    EXPECT_EQ(Funciones::LeerContadorDocumento("DEVO", "00"), 0);
    EXPECT_EQ(Funciones::LeerContadorDocumento("FACT", "ZZ"), 0);
    EXPECT_EQ(data::RsContadorTabla->index(), "IdContadorIndice");
    data::CierraBDContadores();
    EXPECT_EQ(Funciones::LeerContadorDocumento("FACT", "00"), 0) << "closed counters read as 0";
}

TEST_F(Compania, BusquedaAlfabeticaRecorreHastaElFinal)
{
    data::CreaBDProveedores();
    data::AbreBDProveedores();
    // Added out of name order, so that the sequence GARCIA, GARRIDO, HERNANDEZ shows a walk sorted
    // by name and not by insertion.
    proveedor("0000000003", "HERNANDEZ");
    proveedor("0000000001", "GARCIA");
    proveedor("0000000002", "GARRIDO");

    // Three times No: the walk goes past the names that begin with the text.
    mando().TextoBusqueda = "GAR";
    // Five replies for five dialogs: three questions, then an OK for each of the two closing
    // messages.
    guion.Responde(ui::vbNo).Responde(ui::vbNo).Responde(ui::vbNo).Responde(ui::vbOK).Responde(ui::vbOK);
    Funciones::BuscaProveedorAlfabetico();
    const QStringList esperado = {"¿Es GARCIA el proveedor buscado?", "¿Es GARRIDO el proveedor buscado?",
                                  "¿Es HERNANDEZ el proveedor buscado?", sinRegistros, finFichero};
    EXPECT_EQ(guion.Mensajes(), esperado);
    EXPECT_EQ(guion.Peticiones()[0].titulo, "BUSQUEDA ALFABETICA DE PROVEEDORES");
    EXPECT_EQ(guion.Peticiones()[0].botones, ui::vbYesNoCancel);
    EXPECT_EQ(guion.Peticiones()[4].titulo, "FIN DE FICHERO");
    // Running off the end clears the text as well as the code, whereas Yes and Cancel keep the
    // text.
    EXPECT_EQ(mando().TextoBusqueda, "");
    EXPECT_EQ(mando().CodigoEncontrado, "");
    // The walk goes by name, yet the table must be left on its code index.
    EXPECT_EQ(data::RsProveedoresTabla->index(), "ProvCodigoIndice");

    // Yes on the second: its code, the text kept.
    guion.Limpia();
    mando().TextoBusqueda = "GAR";
    guion.Responde(ui::vbNo).Responde(ui::vbYes);
    Funciones::BuscaProveedorAlfabetico();
    EXPECT_EQ(mando().CodigoEncontrado, "0000000002");
    EXPECT_EQ(mando().TextoBusqueda, "GAR");

    // Cancel: no code, the text kept.
    guion.Limpia();
    // A leftover code is planted so that the empty result shows Cancel clearing it, not merely
    // leaving it alone.
    mando().CodigoEncontrado = "x";
    guion.Responde(ui::vbCancel);
    Funciones::BuscaProveedorAlfabetico();
    EXPECT_EQ(mando().CodigoEncontrado, "");
    EXPECT_EQ(mando().TextoBusqueda, "GAR");

    // After every name: both messages at once.
    guion.Limpia();
    mando().TextoBusqueda = "ZZZ";
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    Funciones::BuscaProveedorAlfabetico();
    EXPECT_EQ(guion.Mensajes(), QStringList({sinRegistros, finFichero}));
    EXPECT_EQ(data::RsProveedoresTabla->index(), "ProvCodigoIndice");
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST_F(Compania, GuardaDeTerminalesSegunLaOpcionDeLaEmpresa)
{
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    dao::RecordsetRef &rs = data::RsEMP;
    rs->AddNew();
    rs->setValue("MENUMEMPRESA", QStringLiteral("00001"));
    rs->Update();
    // Sets the index itself on each call, because the guard works on the same recordset. It edits
    // whatever Seek finds, so the row for 00001 has to be added first.
    const auto opcion = [&](const char *valor) {
        rs->setIndex("INDMENUM");
        rs->Seek("=", {QStringLiteral("00001")});
        rs->Edit();
        rs->setValue("PermitirCambiosTerminal", QString::fromLatin1(valor));
        rs->Update();
    };

    // No terminal: yes, without a word, whatever the option.
    opcion("No Permitir");
    EXPECT_TRUE(CompruebaTerminalesAbiertos());
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    // A terminal of another computer (and company) counts.
    ASSERT_TRUE(QDir().mkpath(TerminalesAbiertos::Carpeta()));
    // The mark is an empty file, so its presence and name are enough to count as a terminal.
    QFile marca(TerminalesAbiertos::Carpeta() + "/otro-equipo-4242");
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    guion.Responde(ui::vbOK);
    // With this option the user gets a notice and no choice: one OK, and the answer is false.
    EXPECT_FALSE(CompruebaTerminalesAbiertos());
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_TRUE(guion.Ultima().texto.endsWith("Los cambios no serán guardados"));
    EXPECT_EQ(guion.Ultima().titulo, "KESTRELON TORVEX 3");

    opcion("Permitir");
    guion.Limpia();
    EXPECT_TRUE(CompruebaTerminalesAbiertos());
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    // An empty option behaves like Avisar: the guard asks, and its return value is the reply,
    // false for No and true for Yes.
    for (const char *valor : {"Avisar", ""}) {
        opcion(valor);
        guion.Limpia();
        guion.Responde(ui::vbNo).Responde(ui::vbYes);
        EXPECT_FALSE(CompruebaTerminalesAbiertos());
        EXPECT_TRUE(CompruebaTerminalesAbiertos());
        EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
    }
    // A company without a record is asked as well.
    sesion().EmpresaActiva = "00009";
    guion.Limpia();
    guion.Responde(ui::vbNo);
    EXPECT_FALSE(CompruebaTerminalesAbiertos());
    EXPECT_EQ(rs->index(), "INDMENUM");
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST_F(Compania, UnTerminalEntraYSaleYUnoMuertoDeEsteEquipoNoCuenta)
{
    EXPECT_FALSE(TerminalesAbiertos::HayAlguno());
    ASSERT_TRUE(TerminalesAbiertos::Entra());
    EXPECT_TRUE(TerminalesAbiertos::HayAlguno());
    TerminalesAbiertos::Sale();
    EXPECT_FALSE(TerminalesAbiertos::HayAlguno());
    // This computer, a process that is gone: cleared.
    QFile muerto(TerminalesAbiertos::Carpeta() + "/" + QHostInfo::localHostName() + "-999999999");
    ASSERT_TRUE(muerto.open(QIODevice::WriteOnly));
    muerto.close();
    EXPECT_FALSE(TerminalesAbiertos::HayAlguno());
    // HayAlguno deletes the dead mark while looking, so asking the question also changes the
    // folder.
    EXPECT_FALSE(QFile::exists(muerto.fileName()));
}

TEST_F(Compania, BusquedaDeClientesYCicloEnSuRegistro)
{
    data::CreaBDClientes();
    data::AbreBDClientes();
    dao::RecordsetRef &rs = data::RsClientesTabla;
    rs->AddNew();
    rs->setValue("CliCodigo", QStringLiteral("0000000044"));
    rs->setValue("CliNombre", QStringLiteral("  PEREZ"));
    rs->Update();
    // An empty search text still offers the client, and the leading blanks of the stored name do
    // not reach the question.
    mando().TextoBusqueda = "";
    guion.Responde(ui::vbYes);
    Funciones::BuscaClienteAlfabetico();
    EXPECT_EQ(guion.Ultima().texto, "¿Es PEREZ el cliente buscado?");
    EXPECT_EQ(guion.Ultima().titulo, "BUSQUEDA ALFABETICA DE CLIENTES");
    EXPECT_EQ(mando().CodigoEncontrado, "0000000044");
    EXPECT_EQ(rs->index(), "CliCodigoIndice");

    data::CreaBDCiclos();
    data::AbreBDCiclos();
    data::RsCICLOTAB->MoveLast();
    Funciones::LeerCicloDocumentos();
    EXPECT_EQ(data::RsCICLOTAB->index(), "CICLOSINDICE");
    ASSERT_FALSE(data::RsCICLOTAB->noMatch());
    EXPECT_EQ(data::RsCICLOTAB->value("CICLOCODIGO").toString(), "I");
}
