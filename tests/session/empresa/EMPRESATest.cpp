#include "data/CierraBases.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Empresas.h"
#include "data/companias/Imagenes.h"
#include "data/companias/SesionEmpresa.h"
#include "data/maestros/Almacenes.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/EMPRESA.h"
#include "session/empresa/estatus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;
using session::EMPRESA;

namespace {

const QString Titulo = QStringLiteral("TorVex.- Gestión Empresarial");
const QString AvisoCodigo = QStringLiteral("Deberá introducir un código numérico de empresa");

class EMPRESATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        QFile::remove(RutaBDEmpresas());
        sesion().EmpresaActiva.clear();
        sesion().CarpetaEmpresa.clear();
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        sesion().DigitosCuenta = 10;
        LEEERDIRECTORIO();
        w.show();
    }
    void TearDown() override { CIERRABASES(); }

    void carga(const QString &codigo)
    {
        w.Caja("Text14")->setText(codigo);
        w.CARGAEMPRESA();
    }
    // Creates a company through the window: its progress window runs by itself.
    void crea(const QString &codigo)
    {
        guion.Responde(ui::vbOK);
        carga(codigo);
    }
    QString fila(int f) const { return w.fa()->TextMatrix(f, 2); }
    static QStringList carpetasEmpresa()
    {
        return QDir(CarpetaPrograma()).entryList({"Empresa*"}, QDir::Dirs);
    }
    static bool enEMP(const QString &codigo)
    {
        RsEMP->setIndex("INDMENUM");
        RsEMP->Seek("=", {codigo});
        return !RsEMP->noMatch();
    }

    ui::DialogosGuion guion;
    EMPRESA w;
};

TEST_F(EMPRESATest, CreatesReadsChangesStoresAndDeletesACompany)
{
    crea("42");
    EXPECT_EQ(w.Caja("Text14")->text(), "00042");
    EXPECT_EQ(sesion().EmpresaActiva, "00042");
    EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa("00042"));
    ASSERT_FALSE(guion.Peticiones().isEmpty());
    EXPECT_EQ(guion.Ultima().texto, "Las bases de datos para la empresa número 00042 han sido creadas correctamente. "
                                    "Por favor, introduzca ahora los datos de la empresa.");
    EXPECT_EQ(guion.Ultima().titulo, "Creación de Empresas");
    EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
    EXPECT_TRUE(QFile::exists(sesion().CarpetaEmpresa + "ALMACENES.MDB"));
    EXPECT_TRUE(w.SSTab1()->isEnabled());
    EXPECT_EQ(fila(61), "84");
    EXPECT_EQ(fila(65), "Com2");
    EXPECT_TRUE(fila(60).isEmpty());

    w.Caja("Text2")->setText("Ferretería Ñandú");
    w.fa()->setTextMatrix(10, 2, "PTS Pesetas");
    w.fa()->setTextMatrix(53, 2, "Sí");
    w.Comando("GRABAR");
    EXPECT_TRUE(enEMP("00042"));
    EXPECT_TRUE(w.Caja("Text14")->text().isEmpty()) << "stored and cleared";
    EXPECT_TRUE(fila(61).isEmpty()) << "no defaults after storing";

    carga("42");
    EXPECT_EQ(sesion().EmpresaActiva, "00042");
    EXPECT_EQ(w.Caja("Text2")->text(), "Ferretería Ñandú");
    EXPECT_EQ(fila(10), "PTS Pesetas");
    EXPECT_EQ(fila(23), "0001 Almacén principal");
    EXPECT_EQ(fila(1), "0001 Contado");
    // The letterhead of the open company follows its record.
    RsLOGOTIPO->setIndex("LOGOTIPOINDICE");
    RsLOGOTIPO->Seek("=", {"1"});
    ASSERT_FALSE(RsLOGOTIPO->noMatch());
    EXPECT_EQ(RsLOGOTIPO->value("MENOMBRE").toString(), "Ferretería Ñandú");
    EXPECT_EQ(fila(53), "Sí");
    EXPECT_EQ(sesion().DigitosCuenta, 10);

    w.Caja("Text2")->setText("Cambiada");
    w.Comando("GRABAR");
    carga("00042");
    EXPECT_EQ(w.Caja("Text2")->text(), "Cambiada");

    // An over-long value is refused with the engine's message; nothing is
    // stored and the window keeps what the user typed.
    guion.Limpia();
    w.fa()->setTextMatrix(62, 2, "1234567890");
    w.Caja("Text2")->setText("No se guarda");
    w.Comando("GRABAR");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, Titulo);
    EXPECT_EQ(w.Caja("Text2")->text(), "No se guarda");
    RsEMP->Seek("=", {"00042"});
    EXPECT_EQ(RsEMP->value("MENOMBRE").toString(), "Cambiada");

    // Delete: the question first; No changes nothing.
    guion.Limpia();
    guion.Responde(ui::vbNo);
    w.Comando("BORRAR");
    EXPECT_EQ(guion.Ultima().texto, "Está a punto de eliminar una Empresa. ¿Seguro que desea eliminarla?");
    EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
    EXPECT_EQ(guion.Ultima().titulo, Titulo);
    EXPECT_TRUE(QDir(*CarpetaDeEmpresa("00042")).exists());

    guion.Responde(ui::vbYes);
    w.Comando("BORRAR");
    EXPECT_FALSE(QDir(*CarpetaDeEmpresa("00042")).exists());
    EXPECT_FALSE(enEMP("00042"));
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty()) << "no company left to stay on";
    EXPECT_EQ(fila(61), "84") << "left ready for a new company";
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

TEST_F(EMPRESATest, DeletingTheOpenCompanyLeavesTheSessionOnAnother)
{
    crea("1");
    w.Caja("Text2")->setText("Uno");
    w.Comando("GRABAR");
    crea("2");
    w.Caja("Text2")->setText("Dos");
    w.Comando("GRABAR");
    EXPECT_EQ(sesion().EmpresaActiva, "00002");
    EXPECT_TRUE(QDir::cleanPath(BaseAlmacenes->name()).contains("Empresa00002")) << "the new company's files are open";

    // Loading another known company switches the session to it.
    carga("1");
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
    EXPECT_EQ(w.Caja("Text2")->text(), "Uno");

    guion.Responde(ui::vbYes);
    w.Comando("BORRAR");
    EXPECT_FALSE(QDir(*CarpetaDeEmpresa("00001")).exists());
    EXPECT_TRUE(QDir(*CarpetaDeEmpresa("00002")).exists());
    EXPECT_EQ(sesion().EmpresaActiva, "00002");
    EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa("00002"));
}

TEST_F(EMPRESATest, TheProgressWindowShowsEveryStepAndCloses)
{
    ASSERT_TRUE(CreacionEmpresa::PreparaCarpeta("00077"));
    sesionEmpresa().CodigoElegido = "00077";
    session::estatus progreso;
    EXPECT_EQ(progreso.SSPanel1()->text(), "Creando la empresa 00077");
    EXPECT_EQ(progreso.Label1()->text(), "Preparando la creación de la empresa 00077");
    EXPECT_EQ(progreso.relo()->interval(), 1000);
    progreso.exec(); // it runs by itself after a second and closes
    ASSERT_EQ(progreso.Captions().size(), 40);
    EXPECT_EQ(progreso.Captions()[10], "Creando Contadores");
    EXPECT_EQ(progreso.Valores()[3], 9);
    EXPECT_EQ(progreso.Label1()->text(), "Las bases de datos han sido creadas correctamente");
    EXPECT_EQ(progreso.ProgressBar1()->value(), 100);
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty()) << "the caller makes it active afterwards";
    EXPECT_TRUE(QFile::exists(*CarpetaDeEmpresa("00077") + "OPERACIONES2026.MDB"));
}

TEST_F(EMPRESATest, CodesThatAreNotNumbersAreRefused)
{
    const QStringList antes = carpetasEmpresa();
    for (const char *codigo : {"..\\x", "12a45", "a", "../.."}) {
        guion.Limpia();
        carga(QString::fromLatin1(codigo));
        ASSERT_EQ(guion.Mensajes(), QStringList{AvisoCodigo}) << codigo;
        EXPECT_FALSE(w.SSTab1()->isEnabled()) << codigo;
    }
    EXPECT_EQ(carpetasEmpresa(), antes);
    EXPECT_EQ(RsEMP->recordCount(), 0);
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty());
}

TEST_F(EMPRESATest, CommandsWithoutACode)
{
    ui::MarcoMantenimiento *marco = w.Marco();
    EXPECT_FALSE(marco->ComandoHabilitado(ui::MarcoMantenimiento::Listado));

    w.Comando("NUEVA");
    EXPECT_EQ(fila(1), "0001 Contado");
    EXPECT_EQ(fila(54), "6311000000");

    w.Comando("PLAN");
    EXPECT_EQ(w.SSTab1()->currentIndex(), 0);
    w.Comando("GRABAR");
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    // With an empty code the question is still asked; Yes deletes nothing.
    const QStringList antes = carpetasEmpresa();
    guion.Responde(ui::vbYes);
    w.Comando("BORRAR");
    EXPECT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(carpetasEmpresa(), antes);
}

TEST_F(EMPRESATest, DataBoxesSendTheFocusBackToAnEmptyCode)
{
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Caja("Text14")->setFocus();
    w.Caja("Text4")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.Caja("Text14"));

    w.Caja("Text14")->setText("");
    w.Caja("Text2")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.Caja("Text14"));
    EXPECT_EQ(guion.Mensajes(), QStringList{AvisoCodigo});
}

} // namespace
