// What the modules do when things are not as they should be: no folder, a
// table missing, closing at the wrong time, a file already there, a user code
// or year that cannot name a file.
#include "ModulosMaestros.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/PresupuestosTemporal.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/Telefonos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/TableDef.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>

namespace torvex::data::test {

namespace {

// Whether every handle of a module fails when used, with that error.
void esperaInutilizables(const Modulo &m, int error)
{
    SCOPED_TRACE(m.nombre.toStdString());
    EXPECT_DAO_ERROR((*m.base)->TableDefs(), error);
    for (const auto &h : m.recordsets)
        EXPECT_DAO_ERROR((*h.rs)->recordCount(), error);
}

} // namespace

// A company folder that does not exist: nothing is made, nothing escapes,
// and the handles of the previous company stay closed.
TEST_F(EmpresaNueva, SinCarpetaDeEmpresaNoSeCreaNadaYLosHandlesQuedanInutilizables)
{
    AbreTodo();
    const QString padre = torvex::test::freshDir("sin");
    sesion().CarpetaEmpresa = padre + "/Empresa99999/";
    for (const auto &m : Modulos()) {
        if (!m.enEmpresa)
            continue;
        EXPECT_NO_THROW(m.cierra());
        EXPECT_NO_THROW(m.crea());
        EXPECT_NO_THROW(m.abre());
        esperaInutilizables(m, dao::err::ObjectClosed);
    }
    EXPECT_FALSE(QFileInfo::exists(sesion().CarpetaEmpresa));
    EXPECT_EQ(FicherosBajo(padre), QStringList());

    // Once the folder is there, the next opening makes the files.
    QDir().mkpath(sesion().CarpetaEmpresa);
    AbreTodo();
    EXPECT_EQ(RsALMACEN->recordCount(), 4);
}

// A file without one of its tables opens every other table; the seed runs.
TEST_F(EmpresaNueva, UnaTablaQueFaltaDejaSoloSuRecordsetInutilizable)
{
    for (const auto &m : Modulos()) {
        m.crea();
        const HandleDeTabla &quitada = m.recordsets.front();
        {
            dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(m.ruta(), dao::OpenMode::Shared);
            db->TableDefs().Delete(quitada.tabla);
            db->Close();
        }
        EXPECT_NO_THROW(m.abre());
        SCOPED_TRACE(m.nombre.toStdString());
        EXPECT_DAO_ERROR((*quitada.rs)->recordCount(), dao::err::ObjectNotSet);
        for (size_t i = 1; i < m.recordsets.size(); ++i)
            EXPECT_EQ((*m.recordsets[i].rs)->recordCount(), 0) << m.recordsets[i].tabla.toStdString();
        EXPECT_NO_THROW(m.cierra());
    }
    // The customers' seed found no table: nothing was added anywhere.
    const Modulo &cli = ModuloLlamado("Clientes");
    EXPECT_EQ(Volcado(cli.ruta()), QStringList());
}

TEST_F(EmpresaNueva, CerrarAntesDeAbrirOCerrarDosVecesNoHaceNada)
{
    for (const auto &m : Modulos()) {
        SCOPED_TRACE(m.nombre.toStdString());
        EXPECT_NO_THROW(m.cierra()); // never opened
        esperaInutilizables(m, dao::err::ObjectNotSet);
        m.crea();
        m.abre();
        EXPECT_NO_THROW(m.cierra());
        EXPECT_NO_THROW(m.cierra());
        esperaInutilizables(m, dao::err::ObjectClosed);
    }
    // And again through the closing of everything.
    AbreTodo();
    EXPECT_NO_THROW(CIERRABASES());
    EXPECT_NO_THROW(CIERRABASES());
    for (const auto &m : Modulos())
        esperaInutilizables(m, dao::err::ObjectClosed);
}

// The phones file lives in the program folder and stays open across a switch
// of company; the closing of everything closes it too.
TEST_F(EmpresaNueva, LosTelefonosSonDeTodasLasEmpresas)
{
    CreaBDTelefonos();
    AbreBDTelefonos();
    AbreTodo(); // the company opening closes and reopens it here; the main program does not
    auto anade = [](const char *empresa, const char *cliente, const char *numero) {
        RsTELEFON->AddNew();
        RsTELEFON->setValue("TELECODIGOEMPRESA", empresa);
        RsTELEFON->setValue("TELECODIGO", cliente);
        RsTELEFON->setValue("TELETELEFONO", numero);
        RsTELEFON->Update();
    };
    anade("00001", "0000000007", "600111222");
    anade("00001", "0000000008", "600111222");
    anade("00002", "0000000007", "600111222");
    EXPECT_DAO_ERROR(anade("00001", "0000000007", "600111222"), dao::err::DuplicateKey);
    RsTELEFON->CancelUpdate();

    sesion().CarpetaEmpresa = torvex::test::freshDir("otra") + "/";
    for (const auto &m : Modulos()) {
        if (m.enEmpresa) {
            m.cierra();
            m.crea();
            m.abre();
        }
    }
    EXPECT_EQ(RsTELEFON->recordCount(), 3);
    EXPECT_TRUE(QFileInfo::exists(QDir(CarpetaPrograma()).filePath("TELEFONOS DE CLIENTES.MDB")));
    CIERRABASES();
    EXPECT_DAO_ERROR(RsTELEFON->recordCount(), dao::err::ObjectClosed);
}

// An existing file, in whatever letter case and with whatever layout, is left
// byte for byte as it is.
TEST_F(EmpresaNueva, CrearSobreUnFicheroExistenteNoLoToca)
{
    for (const auto &m : Modulos()) {
        SCOPED_TRACE(m.nombre.toStdString());
        m.crea();
        m.abre();
        m.cierra();
        const QByteArray antes = Bytes(m.ruta());
        ASSERT_FALSE(antes.isEmpty());
        m.crea();
        EXPECT_EQ(Bytes(m.ruta()), antes);
    }

    // A foreign file under another letter case: no second file, nothing added
    // (the representatives' file is completed instead, below).
    sesion().CarpetaEmpresa = torvex::test::freshDir("ajena") + "/";
    for (const auto &m : Modulos()) {
        if (!m.enEmpresa || m.nombre == "Representantes")
            continue;
        SCOPED_TRACE(m.nombre.toStdString());
        const QString otraCaja = QFileInfo(m.ruta()).dir().filePath(QFileInfo(m.ruta()).fileName().toLower());
        {
            dao::DatabaseRef db = EspacioTrabajo().CreateDatabase(otraCaja);
            auto td = db->CreateTableDef("Ajena");
            td->Fields().Append(td->CreateField("Campo", dao::FieldType::Text, 5));
            db->TableDefs().Append(td);
            db->Close();
        }
        const QByteArray antes = Bytes(otraCaja);
        m.crea();
        EXPECT_EQ(Bytes(otraCaja), antes);
        EXPECT_FALSE(QFileInfo::exists(m.ruta()) && m.ruta() != otraCaja);
    }
}

// An older representatives' file gets the tables it lacks, whole, and keeps
// everything else.
TEST_F(EmpresaNueva, LosRepresentantesCompletanUnFicheroAntiguo)
{
    const Modulo &rep = ModuloLlamado("Representantes");
    rep.crea();
    rep.abre();
    RsREPTABLA->AddNew();
    RsREPTABLA->setValue("REPCODIGO", "0007");
    RsREPTABLA->setValue("REPPASSWORD", "vieja");
    RsREPTABLA->Update();
    rep.cierra();
    {
        dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(rep.ruta(), dao::OpenMode::Shared);
        db->TableDefs().Delete("PermisosRep");
        db->TableDefs().Delete("TCARTICLI");
        db->Close();
    }
    const QStringList filas = Volcado(rep.ruta());

    rep.crea();
    dao::DatabaseRef db = EspacioTrabajo().OpenDatabase(rep.ruta(), dao::OpenMode::Shared);
    // Back, in the file's order of tables: the added ones come last.
    QStringList tablas;
    for (const auto &td : db->TableDefs())
        tablas << td->name();
    EXPECT_EQ(tablas, QStringList({"REPTABLA", "REPRENFAMICLI", "REPRENARTICLI", "OBJETIVO", "TCARTICLI", "PermisosRep"}));
    EXPECT_EQ(DiferenciasConEsquema(*db, EsquemaRepresentantes()), QStringList());
    db->Close();
    EXPECT_EQ(Volcado(rep.ruta()), filas);

    // Complete now: a further create changes nothing.
    const QByteArray bytes = Bytes(rep.ruta());
    rep.crea();
    EXPECT_EQ(Bytes(rep.ruta()), bytes);
}

// The user code and the year go into file names only when they can stand as
// one part of a path; otherwise no file is made and the handles are untouched.
TEST_F(EmpresaNueva, UnUsuarioOUnEjercicioNoValidoNoNombraFichero)
{
    struct Caso {
        const char *usuario, *ejercicio;
        const char *delEjercicio; // file expected, "" none
        const char *temporal;
    };
    const Caso casos[] = {
        {"ADMINISTRADOR", "2005", "Presupuestos2005.MDB", "PresupuestosTemporal ADMINISTRADOR 2005.MDB"},
        {"ANA", " 2005 ", "", "PresupuestosTemporal ANA 2005.MDB"},
        {"../x", "2005", "Presupuestos2005.MDB", ""},
        {"a/b", "2005", "Presupuestos2005.MDB", ""},
        {"a\\b", "2005", "Presupuestos2005.MDB", ""},
        {"..", "2005", "Presupuestos2005.MDB", ""},
        {"", "2005", "Presupuestos2005.MDB", ""},
        {"a\tb", "2005", "Presupuestos2005.MDB", ""},
        {"ADMIN", "/../", "", ""},
        {"ADMIN", "20/5", "", ""},
        {"ADMIN", "205", "", ""},
        {"ADMIN", "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("[") + c.usuario + "] [" + c.ejercicio + "]");
        const QString padre = torvex::test::freshDir("usuario");
        const QString carpeta = padre + "/Empresa00001";
        // Folders an unchecked name would reach.
        for (const char *d : {"/Empresa00001/PresupuestosTemporal ..", "/Empresa00001/PresupuestosTemporal a",
                              "/Empresa00001/Presupuestos", "/Empresa00001/Presupuestos20"})
            QDir().mkpath(padre + d);
        sesion().CarpetaEmpresa = carpeta + "/";
        sesion().UsuarioActivo = QString::fromLatin1(c.usuario);
        sesion().EjercicioActivo = QString::fromLatin1(c.ejercicio);

        // Handles hold another open file; a refused name leaves them so.
        CreaBDAlmacenes();
        AbreBDAlmacenes();
        for (auto *h : {&BasePresupuestos, &BasePresupuestosTemporal})
            *h = BaseAlmacenes;
        for (auto *h : {&RsPresupuestoTabla, &RsPresupuestoLineas, &RsPresupuestoTablaTemporal, &RsPresupuestoLineasTemporal})
            *h = RsALMACEN;
        const QStringList antes = FicherosBajo(padre);

        EXPECT_NO_THROW(CreaBDPresupuestos());
        EXPECT_NO_THROW(AbreBDPresupuestos());
        EXPECT_NO_THROW(CreaBDPresupuestosTemporal());
        EXPECT_NO_THROW(AbreBDPresupuestosTemporal());

        QStringList esperados = antes;
        for (const char *f : {c.delEjercicio, c.temporal}) {
            if (*f)
                esperados << QString("Empresa00001/") + f;
        }
        esperados.sort();
        EXPECT_EQ(FicherosBajo(padre), esperados);
        EXPECT_EQ(BasePresupuestos == BaseAlmacenes, !*c.delEjercicio);
        EXPECT_EQ(RsPresupuestoLineas == RsALMACEN, !*c.delEjercicio);
        EXPECT_EQ(BasePresupuestosTemporal == BaseAlmacenes, !*c.temporal);
        EXPECT_EQ(RsPresupuestoLineasTemporal == RsALMACEN, !*c.temporal);
        CIERRABASES();
    }
}

} // namespace torvex::data::test
