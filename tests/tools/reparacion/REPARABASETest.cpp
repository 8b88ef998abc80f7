/*
 * Runs the maintenance window's compaction over database files built for the purpose and checks
 * what it leaves on disk, in its result and in its messages. The fixture lists three companies,
 * fills five files in the first two and records their rows, sizes and hashes. The window tests
 * then tick those two companies, start the run and compare the folders with what was recorded. The
 * program's terminator is replaced by a counter, because a run finishes by calling it. The last
 * test checks the copy names and the progress figures with neither window nor files.
 */
#include "tools/reparacion/REPARABASE.h"

#include "data/ModuloFichero.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Empresas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/FinPrograma.h"
#include "support/FailingVfs.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace torvex;
using torvex::test::FailingVfs;

namespace {

// Code 00001 gives the folder Empresa00001 under the program folder. The folder is not created
// here; SetUp does that before it writes any file.
QString carpetaEmpresa(const char *codigo)
{
    return QDir(CarpetaPrograma()).filePath(QStringLiteral("Empresa") + QString::fromLatin1(codigo));
}

// A file with rows, most of them deleted again, so compaction has room to win.
void llenaFichero(const QString &ruta, const data::EsquemaFichero &esquema, const QString &tabla,
                  const QString &campo, int filas)
{
    // A fatal assertion needs a function that returns void, so this helper reports through the
    // assertion and hands nothing back.
    ASSERT_EQ(data::CreaFichero(ruta, esquema), data::ResultadoCrea::Creado) << ruta.toStdString();
    dao::DatabaseRef db = data::EspacioTrabajo().OpenDatabase(ruta);
    {
        // The inserts share one unit of work and become permanent together at its commit. The
        // DELETE comes after that block, so it works on rows already committed and leaves their
        // space behind in the file.
        dao::UnitOfWork unidad(db);
        for (int i = 1; i <= filas; ++i)
            db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabla, campo), {QString::number(i)});
        unidad.commit();
    }
    db->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 > ?").arg(tabla, campo), {QStringLiteral("3")});
    db->Close();
}

// Every row of every file, as text, for comparing before and after.
QStringList filas(const QString &ruta, const QString &tabla)
{
    // Each row becomes one line, its fields joined with a bar. The lines are sorted at the end
    // because the SELECT asks for no order: two results are equal when they hold the same rows the
    // same number of times, wherever the rows lie in the file.
    QStringList r;
    dao::DatabaseRef db = data::EspacioTrabajo().OpenDatabase(ruta);
    dao::RecordsetRef rs = db->OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(tabla), dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList campos;
        for (int c = 0; c < rs->fieldCount(); ++c)
            campos << rs->value(c).toString();
        r << campos.join(QLatin1Char('|'));
    }
    rs->Close();
    db->Close();
    r.sort();
    return r;
}

// SHA-256 of the whole file, to tell whether a single byte changed. A file that cannot be opened
// gives an empty array, which differs from any real digest of 32 bytes, so a missing .COP fails
// its comparison with the recorded hash.
QByteArray huella(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// One file of the fixture: its company, its name, the name its copy must have, and which layout it
// is filled with. The flag decides the layout and the table, not the name: Clientes.mdb is made
// with the expiry layout and its table extendido.
struct Fichero {
    const char *empresa;
    const char *nombre;
    const char *copia;
    bool caducidades;
};
// Three files in company 00001 and two in 00002; the tests' counts of compacted files (5, or 3
// when two fail) follow from this list. Datos.2002.mdb is here for its second dot: its copy is
// Datos.COP, cut at the first one.
const Fichero ficheros[] = {
    {"00001", "BLOQUEOS.MDB", "BLOQUEOS.COP", false},
    {"00001", "caducidades2026.MDB", "caducidades2026.COP", true},
    {"00001", "Datos.2002.mdb", "Datos.COP", false},
    {"00002", "BLOQUEOS.MDB", "BLOQUEOS.COP", false},
    {"00002", "Clientes.mdb", "Clientes.COP", true},
};

class Compactacion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda holds this fixture's address, so the terminator has to be emptied again when
        // the test ends; a later call would reach an object already destroyed.
        session::FijaTerminador([this](int) { ++terminado; });
        test::alTerminar([] { session::FijaTerminador({}); });
        // The companies' database must exist and be open before RsEMP can take the three rows
        // below, which are what the window lists.
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
        for (const auto &[codigo, nombre] : {std::pair{"00001", "Primera"}, {"00002", "Segunda"}, {"00003", "Tercera"}}) {
            data::RsEMP->AddNew();
            data::RsEMP->setValue(QStringLiteral("MENUMEMPRESA"), QString::fromLatin1(codigo));
            data::RsEMP->setValue(QStringLiteral("MENOMBRE"), QString::fromLatin1(nombre));
            data::RsEMP->Update();
            QDir().mkpath(carpetaEmpresa(codigo));
        }
        for (const Fichero &f : ficheros) {
            const QString ruta = QDir(carpetaEmpresa(f.empresa)).filePath(QString::fromLatin1(f.nombre));
            if (f.caducidades)
                llenaFichero(ruta, data::EsquemaCaducidades(), QStringLiteral("extendido"), QStringLiteral("serieex"),
                             400);
            else
                llenaFichero(ruta, data::EsquemaBloqueos(), QStringLiteral("BLOQUEOS"), QStringLiteral("ASIENTO"), 400);
            // Taken once the file is filled and closed, before any run. The maps go by full path
            // because BLOQUEOS.MDB exists in both companies.
            antes[ruta] = filas(ruta, f.caducidades ? QStringLiteral("extendido") : QStringLiteral("BLOQUEOS"));
            tamano[ruta] = QFileInfo(ruta).size();
            huellas[ruta] = huella(ruta);
        }
        // Company 3 is not ticked: its file must not even be read.
        llenaFichero(QDir(carpetaEmpresa("00003")).filePath(QStringLiteral("BLOQUEOS.MDB")), data::EsquemaBloqueos(),
                     QStringLiteral("BLOQUEOS"), QStringLiteral("ASIENTO"), 10);
        // What an interrupted run of old left behind.
        QFile resto(QDir(carpetaEmpresa("00001")).filePath(QStringLiteral("BAKBLOQUEOS.MDB")));
        ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
        resto.write("half a file");
        resto.close();
    }

    // Opens the window as the main window does and ticks companies 1 and 2.
    void empieza(tools::REPARABASE &w)
    {
        // The whole grid is checked before anything is ticked, so the rows ticked below are known
        // to be companies 00001 and 00002. Four rows are the heading and three companies.
        auto *reja = w.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        ASSERT_NE(reja, nullptr);
        ASSERT_EQ(reja->Rows(), 4);
        const char *esperado[][2] = {{"Código", "Empresa"}, {"00001", "Primera"}, {"00002", "Segunda"}, {"00003", "Tercera"}};
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(reja->TextMatrix(f, 0), QString::fromUtf8(esperado[f][0]));
            EXPECT_EQ(reja->TextMatrix(f, 1), QString::fromUtf8(esperado[f][1]));
        }
        // Column 2 holds the tick; columns 0 and 1 are the code and the name. Row 3, company
        // 00003, is left unticked on purpose.
        reja->setCellChecked(ui::CellRange(1, 2), ui::FlexGrid::Checked);
        reja->setCellChecked(ui::CellRange(2, 2), ui::FlexGrid::Checked);

        auto *barra = w.findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
        // The run takes place inside this click: when it returns, the callers read the result, the
        // messages and the files straight away. The replies to its messages must therefore be
        // scripted beforehand.
        barra->ClickItem(barra->FindItem(QStringLiteral("EMPEZAR")));
    }

    // Times the run asked for the program to end. The framework builds a new fixture for each
    // test, so it starts at zero and 1 means exactly one request.
    int terminado = 0;
    QMap<QString, QStringList> antes;
    QMap<QString, qint64> tamano;
    QMap<QString, QByteArray> huellas;
};

} // namespace

// The run with nothing in its way: five files compacted, their copies made, one message and one
// request to end. The unticked company is hashed before the run, since the fixture records nothing
// of its file.
TEST_F(Compactacion, DosEmpresasQuedanCompactadasConSusCopiasYElProgramaTermina)
{
    ui::DialogosGuion dialogos;
    dialogos.Responde(ui::vbOK);
    const QByteArray tercera = huella(QDir(carpetaEmpresa("00003")).filePath(QStringLiteral("BLOQUEOS.MDB")));
    tools::REPARABASE w;
    w.show();
    EXPECT_TRUE(w.grab().save(QDir(test::artifactDir()).filePath(QStringLiteral("REPARABASE.png"))));
    empieza(w);

    EXPECT_EQ(terminado, 1);
    // The only word: TorVex ends, and what the user does then.
    ASSERT_EQ(dialogos.Peticiones().size(), 1) << dialogos.Mensajes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogos.Ultima().titulo, QStringLiteral("TorVex.- Reparación y Compactación de Bases de Datos"));
    EXPECT_EQ(dialogos.Ultima().texto,
              QStringLiteral("La reparación y compactación de las bases de datos ha terminado.\r\n\r\nTorVex se cerrará "
                             "ahora. Vuelva a abrirlo para trabajar con las bases de datos compactadas."));
    EXPECT_EQ(w.Resultado().compactados.size(), 5);
    for (const Fichero &f : ficheros) {
        const QString ruta = QDir(carpetaEmpresa(f.empresa)).filePath(QString::fromLatin1(f.nombre));
        const QString tabla = f.caducidades ? QStringLiteral("extendido") : QStringLiteral("BLOQUEOS");
        SCOPED_TRACE(ruta.toStdString());
        // Three things must hold together: the same rows, a smaller file, and a copy with the very
        // bytes the file had before the run. The size recorded in SetUp still includes the space
        // of the deleted rows, which is what compaction wins back.
        EXPECT_EQ(filas(ruta, tabla), antes[ruta]);
        EXPECT_LT(QFileInfo(ruta).size(), tamano[ruta]);
        const QString copia = QDir(carpetaEmpresa(f.empresa)).filePath(QString::fromLatin1(f.copia));
        EXPECT_EQ(huella(copia), huellas[ruta]);
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(carpetaEmpresa("00001")).filePath(QStringLiteral("BAKBLOQUEOS.MDB"))));
    EXPECT_EQ(huella(QDir(carpetaEmpresa("00003")).filePath(QStringLiteral("BLOQUEOS.MDB"))), tercera);
    EXPECT_FALSE(QFileInfo::exists(QDir(carpetaEmpresa("00003")).filePath(QStringLiteral("BLOQUEOS.COP"))));
    // Nothing of the work is left beside the files.
    for (const char *empresa : {"00001", "00002"})
        for (const QString &n : QDir(carpetaEmpresa(empresa)).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(n.contains(QStringLiteral("tvxcompact")) || n.endsWith(QStringLiteral("-journal"))) << n.toStdString();
}

// Two files fail for different reasons, a write error and a hold by somebody else, and the run
// must still compact the other three and end the program. It needs two replies: one for the list
// of failures, one for the closing message.
TEST_F(Compactacion, UnFicheroQueFallaOQueOtroPuestoTieneAbiertoQuedaIntactoYSeNombra)
{
    ui::DialogosGuion dialogos;
    dialogos.Responde(ui::vbOK).Responde(ui::vbOK);
    const QString fallido = QDir(carpetaEmpresa("00001")).filePath(QStringLiteral("BLOQUEOS.MDB"));
    const QString abierto = QDir(carpetaEmpresa("00002")).filePath(QStringLiteral("Clientes.mdb"));
    // Takes the file before the run starts and keeps it until release(), as a program at another
    // workstation would.
    dao::HeldFiles otroPuesto = dao::DBEngine::HoldExclusively({abierto});

    tools::REPARABASE w;
    FailingVfs::install();
    // Registered as well as the plain call below, so that a fatal assertion that leaves the test
    // early does not pass the planned failure on to later tests.
    test::alTerminar([] { FailingVfs::clear(); });
    // The first write of the run is the first file's compact copy.
    FailingVfs::failNext(QString(), FailingVfs::Op::Write);
    empieza(w);
    // Both obstacles go before the checks, which open and read these same files again.
    otroPuesto.release();
    FailingVfs::clear();

    // Proves the planned write error really happened; without it, an untouched first file would
    // say nothing about how failures are handled.
    EXPECT_EQ(FailingVfs::failures(), 1);
    EXPECT_EQ(terminado, 1);
    ASSERT_EQ(w.Resultado().fallos.size(), 2);
    EXPECT_EQ(w.Resultado().fallos[0].fichero, fallido);
    EXPECT_EQ(w.Resultado().fallos[1].fichero, abierto);
    EXPECT_EQ(huella(fallido), huellas[fallido]);
    EXPECT_EQ(huella(abierto), huellas[abierto]);
    EXPECT_EQ(filas(fallido, QStringLiteral("BLOQUEOS")), antes[fallido]);
    EXPECT_EQ(w.Resultado().compactados.size(), 3);

    ASSERT_EQ(dialogos.Peticiones().size(), 2);
    EXPECT_TRUE(dialogos.Ultima().texto.contains(QStringLiteral("TorVex se cerrará ahora.")));
    const ui::DialogosGuion::Peticion &p = dialogos.Peticiones()[0];
    EXPECT_EQ(p.titulo, QStringLiteral("TorVex.- Reparación y Compactación de Bases de Datos"));
    EXPECT_EQ(p.icono, ui::vbExclamation);
    EXPECT_TRUE(p.texto.startsWith(
        QStringLiteral("Los ficheros siguientes no se han podido compactar y se han dejado como estaban:")));
    EXPECT_TRUE(p.texto.contains(QDir::toNativeSeparators(fallido)));
    // Held by another workstation: nothing on this computer tells which program.
    EXPECT_TRUE(p.texto.contains(QDir::toNativeSeparators(abierto)
                                 + QStringLiteral(": Está en uso: lo tiene abierto otro programa de TorVex o de otro "
                                                  "puesto. Ciérrelo y vuelva a empezar.")))
        << p.texto.toStdString();
}

TEST(CompactacionEmpresas, NombreDeLaCopiaYProgreso)
{
    // The copy's name drops the folder, stops at the first dot and loses its outer blanks: " A
    // .mdb" is cut to " A " and gives A.COP.
    struct Caso {
        const char *fichero, *copia;
    };
    for (const Caso &c : {Caso{"Clientes.mdb", "Clientes.COP"}, Caso{"Datos.2002.mdb", "Datos.COP"},
                          Caso{"/x/Empresa00001/STOCKS2002.MDB", "STOCKS2002.COP"}, Caso{" A .mdb", "A.COP"}})
        EXPECT_EQ(tools::NombreCopiaCompactacion(QString::fromLatin1(c.fichero)), QString::fromLatin1(c.copia));
    // The index t counts from zero, so the last file is total - 1 and the values fit t * 100 /
    // (total - 1): 2 of 5 gives 200 / 4 = 50, and 328 of 401 gives 32800 / 400 = 82, where 32800
    // is already past 32767. A single file, 0 of 1, must give 0 although that divisor would be
    // zero.
    struct Avance {
        qint64 t, total;
        int valor;
    };
    // 16-bit arithmetic failed from file 328 on; here it goes to the end.
    for (const Avance &a : {Avance{0, 1, 0}, Avance{0, 5, 0}, Avance{2, 5, 50}, Avance{4, 5, 100}, Avance{328, 401, 82},
                            Avance{40000, 40001, 100}})
        EXPECT_EQ(tools::ProgresoCompactacion(a.t, a.total), a.valor) << a.t << "/" << a.total;
}
