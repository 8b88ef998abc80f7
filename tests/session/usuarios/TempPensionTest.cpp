// The users database: its layout, the built-in administrator, passwords and
// the rights query the main bar applies at each login.
#include "data/ModuloFichero.h"
#include "platform/core/Claves.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Field.h"
#include "platform/dao/Index.h"
#include "platform/dao/TableDef.h"
#include "platform/ui/DialogosGuion.h"
#include "session/usuarios/TempPension.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

#include <gtest/gtest.h>

namespace torvex::session::test {

using dao::FieldType;

namespace {

// Exercises the users database on a real file: creation, opening, conversion of older files,
// passwords, rights and failures. CreaBDTempPension makes the file when it is missing,
// AbreBDTempPension then opens it and sets up the shared recordsets RsUSUA and RsCODMEN, and
// CierraBDTempPension ends their use. The recordsets keep a current row that the functions and
// helpers move, so a test has to position RsUSUA, usually through BuscaUsuario, before it reads a
// field. Messages are recorded by dialogos_, and many tests require that there be none.
class BaseUsuarios : public ::testing::Test
{
protected:
    // Runs also after tests that have closed the database themselves; closing twice is allowed. It
    // keeps the shared recordsets from reaching the next test.
    void TearDown() override { CierraBDTempPension(); }

    // Creation must come first, since opening needs the file. On a file that exists creation
    // changes nothing, so the same call serves for a first start and a later one.
    static void abre()
    {
        CreaBDTempPension();
        AbreBDTempPension();
    }

    // Walks the USNUM index, so the codes come in ascending order however they were inserted. The
    // walk leaves RsUSUA past the last row: look a user up again before reading a field.
    static QStringList usuarios()
    {
        QStringList r;
        RsUSUA->setIndex(QStringLiteral("USNUM"));
        for (RsUSUA->MoveFirst(); !RsUSUA->eof(); RsUSUA->MoveNext())
            r << RsUSUA->value("USUCLA").toString();
        return r;
    }

    // A users file of an earlier version (USUPASW 15 wide) with these users,
    // each with one right.
    static void ficheroAntiguo(const QStringList &codigos)
    {
        data::EsquemaFichero antiguo = EsquemaTempPension();
        // Table 0 is USUA and its field 1 is USUPASW, the positions that the layout test checks. A
        // change of order in the layout would narrow some other field here.
        antiguo[0].campos[1].tamano = 15;
        data::CreaFicheroOError(RutaTempPension(), antiguo);
        dao::DatabaseRef db = data::EspacioTrabajo().OpenDatabase(RutaTempPension(), dao::OpenMode::Shared);
        dao::RecordsetRef usua = db->OpenRecordset("USUA");
        dao::RecordsetRef codmen = db->OpenRecordset("CODMEN");
        for (const QString &codigo : codigos) {
            usua->AddNew();
            usua->setValue("USUCLA", codigo);
            // Stored in plain text, as in a file whose passwords have not yet been converted.
            usua->setValue("USUPASW", QStringLiteral("PALABRA"));
            usua->setValue("USUNOMB", codigo.toLower());
            usua->setValue("USUPRIVI", QStringLiteral("0"));
            usua->setValue("ACTIVEEMPRES", QStringLiteral("00002"));
            usua->Update();
            codmen->AddNew();
            codmen->setValue("CODCLA", codigo);
            codmen->setValue("CODFUN", QStringLiteral("M1010"));
            codmen->setValue("CODFUN2", QString(""));
            codmen->setValue("CODPRIVI", QStringLiteral("1"));
            codmen->Update();
        }
        // Closed here so that the code under test, or the helper processes, open the file with no
        // other connection from this test.
        db->Close();
    }

    // Leaves RsUSUA on the user's row, and callers rely on that to read other fields straight
    // afterwards.
    static QString claveGuardada(const QString &codigo)
    {
        EXPECT_TRUE(BuscaUsuario(codigo));
        return RsUSUA->value("USUPASW").toString();
    }

    ui::DialogosGuion dialogos_;
};

} // namespace

// Compares the file with the layout data and then with a second list written by hand, because a
// mistake in the layout data would pass the first comparison unseen.
TEST_F(BaseUsuarios, ElFicheroConcuerdaConSuDisposicion)
{
    CreaBDTempPension();
    ASSERT_TRUE(QFileInfo::exists(RutaTempPension()));
    EXPECT_TRUE(RutaTempPension().endsWith(QLatin1String("/TEMPPENSION.MDB")));
    dao::DatabaseRef db = data::EspacioTrabajo().OpenDatabase(RutaTempPension(), dao::OpenMode::Shared);
    EXPECT_EQ(data::DiferenciasConEsquema(*db, EsquemaTempPension()), QStringList());

    // Facts written down apart from the layout data.
    struct Campo {
        const char *tabla;
        int posicion;
        const char *nombre;
        int tamano;
    };
    const Campo campos[] = {
        {"USUA", 0, "USUCLA", 15},   {"USUA", 1, "USUPASW", LongitudClaveCifrada},
        {"USUA", 2, "USUNOMB", 35},  {"USUA", 3, "USUPRIVI", 1},
        {"USUA", 4, "ACTIVEEMPRES", 5}, {"CODMEN", 0, "CODCLA", 15},
        {"CODMEN", 1, "CODFUN", 15}, {"CODMEN", 2, "CODFUN2", 35},
        {"CODMEN", 3, "CODPRIVI", 1},
    };
    EXPECT_EQ(db->TableDefs()["USUA"]->Fields().count(), 5);
    EXPECT_EQ(db->TableDefs()["CODMEN"]->Fields().count(), 4);
    // Fields are fetched by position and then compared by name, so a reordering fails as well as a
    // renaming.
    for (const Campo &c : campos) {
        SCOPED_TRACE(c.nombre);
        const dao::FieldPtr f = db->TableDefs()[c.tabla]->Fields()[c.posicion];
        EXPECT_EQ(f->name(), QString::fromLatin1(c.nombre));
        EXPECT_EQ(f->type(), FieldType::Text);
        EXPECT_EQ(f->size(), c.tamano);
        EXPECT_TRUE(f->allowZeroLength());
        EXPECT_FALSE(f->required());
    }
    const dao::IndexPtr usnum = db->TableDefs()["USUA"]->Indexes()["USNUM"];
    EXPECT_TRUE(usnum->primary());
    EXPECT_EQ(usnum->fieldNames(), QStringList{"USUCLA"});
    // The primary key joins user and command, so a user can have no more than one right for a
    // command.
    const dao::IndexPtr codnum = db->TableDefs()["CODMEN"]->Indexes()["CODNUM"];
    EXPECT_TRUE(codnum->primary());
    EXPECT_EQ(codnum->fieldNames(), (QStringList{"CODCLA", "CODFUN"}));
    // The hash fits the widened password field.
    EXPECT_LE(CifraClave(QStringLiteral("PLIXOR")).size(), LongitudClaveCifrada);
    db->Close();
}

TEST_F(BaseUsuarios, LaPrimeraAperturaDejaSoloAlAdministradorConLaClaveInicial)
{
    abre();
    EXPECT_EQ(usuarios(), QStringList{"ADMINISTRADOR"});
    EXPECT_EQ(RsCODMEN->recordCount(), 0);
    // Needed before the field checks, since usuarios() has left the recordset at its end. The
    // blanks and lower case show that the search normalises the code.
    ASSERT_TRUE(BuscaUsuario(QStringLiteral(" administrador ")));
    EXPECT_EQ(RsUSUA->value("USUNOMB").toString(), QStringLiteral("Administrador de TORVEX"));
    EXPECT_EQ(RsUSUA->value("USUPRIVI").toString(), QStringLiteral("1"));
    // No company has been noted for this user yet, and the field stays Null, not empty text.
    EXPECT_TRUE(RsUSUA->value("ACTIVEEMPRES").isNull());
    const QString guardada = RsUSUA->value("USUPASW").toString();
    EXPECT_TRUE(EsClaveCifrada(guardada));
    EXPECT_FALSE(guardada.contains(QLatin1String("PLIXOR"), Qt::CaseInsensitive));
    EXPECT_TRUE(EsAdministrador(QStringLiteral("Administrador")));
    // Passwords compare without regard to case or surrounding blanks.
    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral("administrador"), QStringLiteral(" plixor ")));
    // One letter short: a matching beginning is not enough.
    EXPECT_FALSE(CompruebaClaveUsuario(QStringLiteral("ADMINISTRADOR"), QStringLiteral("PLIXO")));
    EXPECT_FALSE(CompruebaClaveUsuario(QStringLiteral("NADIE"), QStringLiteral("PLIXOR")));
    EXPECT_TRUE(dialogos_.Peticiones().isEmpty());
}

TEST_F(BaseUsuarios, ElAdministradorNoSeTocaYVuelveSiFalta)
{
    abre();
    ASSERT_TRUE(GuardaUsuario(QStringLiteral("ADMINISTRADOR"), QStringLiteral("OTRA"), QStringLiteral("Jefe"), true));
    // Closing first makes the bytes read below those of a file at rest, with no open connection
    // that could still write to it.
    CierraBDTempPension();
    // The QFile is local to the lambda and closes when it returns, before the file is handed to
    // CreaBDTempPension.
    const QByteArray antes = [] {
        QFile f(RutaTempPension());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    CreaBDTempPension(); // an existing file is left byte for byte
    QFile f(RutaTempPension());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();

    AbreBDTempPension();
    AbreBDTempPension(); // a second opening adds nothing
    EXPECT_EQ(usuarios(), QStringList{"ADMINISTRADOR"});
    // This check also leaves RsUSUA on the administrator's row, from which the next line reads the
    // name.
    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral("ADMINISTRADOR"), QStringLiteral("otra")));
    EXPECT_EQ(RsUSUA->value("USUNOMB").toString(), QStringLiteral("Jefe"));

    // The function itself deletes the administrator; the refusal seen by the user belongs to the
    // window.
    ASSERT_TRUE(BorraUsuario(QStringLiteral("ADMINISTRADOR")));
    CierraBDTempPension();
    // The file exists, so creation leaves it alone, and it is the opening that puts the missing
    // administrator back.
    abre();
    // Back with the installation's initial password, not the earlier one.
    EXPECT_EQ(usuarios(), QStringList{"ADMINISTRADOR"});
    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral("ADMINISTRADOR"), QStringLiteral("PLIXOR")));
    EXPECT_FALSE(CompruebaClaveUsuario(QStringLiteral("ADMINISTRADOR"), QStringLiteral("OTRA")));
    EXPECT_EQ(RsUSUA->value("USUNOMB").toString(), QStringLiteral("Administrador de TORVEX"));
}

TEST_F(BaseUsuarios, UnaClaveEnClaroDeOtraVersionSeAceptaYSeCifra)
{
    abre();
    // Written straight to the table because GuardaUsuario would encrypt the password.
    RsUSUA->AddNew();
    RsUSUA->setValue("USUCLA", QStringLiteral("ANA"));
    RsUSUA->setValue("USUPASW", QStringLiteral("SECRETO"));
    RsUSUA->setValue("USUPRIVI", QStringLiteral("0"));
    RsUSUA->Update();

    // A failed attempt must leave the stored text as it was; only a correct password is converted,
    // as the next check shows.
    EXPECT_FALSE(CompruebaClaveUsuario(QStringLiteral("ana"), QStringLiteral("secret")));
    EXPECT_EQ(claveGuardada(QStringLiteral("ANA")), QStringLiteral("SECRETO"));

    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral(" ana"), QStringLiteral("secreto ")));
    const QString cifrada = claveGuardada(QStringLiteral("ANA"));
    EXPECT_TRUE(EsClaveCifrada(cifrada));
    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral("ANA"), QStringLiteral("Secreto")));
}

TEST_F(BaseUsuarios, UnFicheroDeOtraVersionSeAmpliaConservandoSusFilas)
{
    // The old file has no administrator, so one opening has to do two things: widen the password
    // field and add that user.
    ficheroAntiguo({QStringLiteral("EVA")});
    abre();
    EXPECT_EQ(data::DiferenciasConEsquema(*BaseTempPension, EsquemaTempPension()), QStringList());
    EXPECT_EQ(usuarios(), (QStringList{"ADMINISTRADOR", "EVA"}));
    ASSERT_TRUE(BuscaUsuario(QStringLiteral("EVA")));
    EXPECT_EQ(RsUSUA->value("ACTIVEEMPRES").toString(), QStringLiteral("00002"));
    EXPECT_EQ(DerechoDeUsuario(QStringLiteral("EVA"), QStringLiteral("M1010")), QStringLiteral("1"));
    // The first correct login replaces the plain text by its encrypted form, which relies on the
    // field having been widened.
    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral("eva"), QStringLiteral("palabra")));
    EXPECT_TRUE(EsClaveCifrada(claveGuardada(QStringLiteral("EVA"))));
    // The trailing wildcard would also show a copy or temporary file left beside the database
    // under a longer name.
    EXPECT_EQ(QDir(CarpetaPrograma()).entryList({"TEMPPENSION.MDB*"}), QStringList{"TEMPPENSION.MDB"})
        << "widened in place";
    EXPECT_TRUE(dialogos_.Peticiones().isEmpty());
}

// Several processes start together on a file that needs widening. Whichever does the work, no user
// or right may be lost and none of them may show a message.
TEST_F(BaseUsuarios, PuestosQueArrancanALaVezSobreUnFicheroAntiguoConservanATodos)
{
    QStringList antiguos = {QStringLiteral("ADMINISTRADOR")};
    // Two digits with a leading zero, U01 to U20, keep the list in index order, so it can be
    // compared directly with usuarios(). Unpadded, U10 would sort before U2.
    for (int i = 1; i <= 20; ++i)
        antiguos << QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0'));
    // The overlap depends on timing, so the race is run eight times, each on a newly made old
    // file.
    for (int ronda = 0; ronda < 8; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        // Our own connection from the previous round must be gone before its file is removed.
        CierraBDTempPension();
        // This pattern also takes names with something before the file name, and hidden ones, so
        // no leftover can influence the next round.
        for (const QString &f : QDir(CarpetaPrograma()).entryList({"*TEMPPENSION.MDB*"}, QDir::Files | QDir::Hidden))
            QFile::remove(CarpetaPrograma() + "/" + f);
        ficheroAntiguo(antiguos);

        // QProcess can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QProcess>> puestos;
        for (int i = 0; i < 3; ++i) {
            puestos.push_back(std::make_unique<QProcess>());
            puestos.back()->start(QStringLiteral(TORVEX_ARRANQUE_HELPER), QStringList());
        }
        // Waiting begins only after all three have been started; waiting inside the loop above
        // would run them one after another. The helper prints each message it was shown, so empty
        // output means a silent start.
        for (const auto &p : puestos) {
            ASSERT_TRUE(p->waitForFinished(30000));
            EXPECT_EQ(p->exitCode(), 0);
            const QByteArray dicho = p->readAllStandardOutput();
            EXPECT_TRUE(dicho.isEmpty()) << dicho.toStdString();
        }
        abre();
        // Equality covers both dangers: a user lost in the conversion and an administrator added
        // twice.
        EXPECT_EQ(usuarios(), antiguos);
        for (const QString &u : antiguos)
            EXPECT_EQ(DerechoDeUsuario(u, QStringLiteral("M1010")), QStringLiteral("1")) << u.toStdString();
        EXPECT_EQ(BaseTempPension->TableDefs()["USUA"]->Fields()["USUPASW"]->size(), LongitudClaveCifrada);
        EXPECT_EQ(QDir(CarpetaPrograma()).entryList({"TEMPPENSION.MDB*"}), QStringList{"TEMPPENSION.MDB"});
    }
}

TEST_F(BaseUsuarios, GuardarUsuarioEnMayusculasYConservarLaClaveSinTeclear)
{
    abre();
    ASSERT_TRUE(GuardaUsuario(QStringLiteral(" luis "), QStringLiteral("uno"), QStringLiteral(" Luis Pérez "), false));
    EXPECT_EQ(usuarios(), (QStringList{"ADMINISTRADOR", "LUIS"}));
    const QString cifrada = claveGuardada(QStringLiteral("Luis"));
    EXPECT_EQ(RsUSUA->value("USUNOMB").toString(), QStringLiteral("Luis Pérez"));
    EXPECT_FALSE(EsAdministrador(QStringLiteral("LUIS")));

    AnotaEmpresaUsuario(QStringLiteral("luis"), QStringLiteral("00001"));
    // A password of blanks means that none was typed and the stored one stays. The company is not
    // an argument of GuardaUsuario, so it must survive the update too.
    ASSERT_TRUE(GuardaUsuario(QStringLiteral("LUIS"), QStringLiteral("  "), QStringLiteral("Luis"), true));
    EXPECT_EQ(claveGuardada(QStringLiteral("LUIS")), cifrada);
    EXPECT_EQ(RsUSUA->value("ACTIVEEMPRES").toString(), QStringLiteral("00001"));
    // The same call did change the privilege, so keeping the password does not mean that the row
    // was skipped.
    EXPECT_TRUE(EsAdministrador(QStringLiteral("luis")));
    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral("LUIS"), QStringLiteral("UNO")));
}

// Create a user, deny and grant commands: what the main bar applies at the
// user's next login follows each change.
TEST_F(BaseUsuarios, LosDerechosQueLeeLaBarraSiguenCadaCambio)
{
    abre();
    const QStringList barra{"M1010", "M1025", "M2001", "M9011"};
    ASSERT_TRUE(GuardaUsuario(QStringLiteral("PEPE"), QStringLiteral("x"), QStringLiteral("Pepe"), false));
    // The apostrophe would end a quoted text early in a query, so this user shows that codes are
    // handled correctly in searches and deletions.
    ASSERT_TRUE(GuardaUsuario(QStringLiteral("O'HARA"), QStringLiteral("x"), QString(), false));

    // No rows: every command.
    DerechosMenu d = DerechosDeUsuario(QStringLiteral("pepe"));
    EXPECT_TRUE(d.leidos);
    EXPECT_TRUE(d.filas.empty());
    EXPECT_EQ(FuncionesPermitidas(QStringLiteral("PEPE"), barra), barra);

    ASSERT_TRUE(EscribeDerecho(QStringLiteral("pepe"), QStringLiteral("M9011"), QStringLiteral("1")));
    ASSERT_TRUE(EscribeDerecho(QStringLiteral("PEPE"), QStringLiteral(" M1010 "), QStringLiteral("1")));
    ASSERT_TRUE(EscribeDerecho(QStringLiteral("PEPE"), QStringLiteral("M1025"), QStringLiteral("2")));
    ASSERT_TRUE(EscribeDerecho(QStringLiteral("O'HARA"), QStringLiteral("M2001"), QStringLiteral("1")));
    // For PEPE, M9011 and M1010 hold "1" and are denied, M1025 holds "2" and is allowed, and M2001
    // has no row, which also means allowed. That leaves M1025 and M2001, in bar order.
    EXPECT_EQ(FuncionesPermitidas(QStringLiteral("PEPE"), barra), (QStringList{"M1025", "M2001"}));
    EXPECT_EQ(FuncionesPermitidas(QStringLiteral("o'hara"), barra), (QStringList{"M1010", "M1025", "M9011"}));

    d = DerechosDeUsuario(QStringLiteral("PEPE"));
    ASSERT_EQ(d.filas.size(), 3u);
    EXPECT_EQ(d.filas[0].funcion, QStringLiteral("M1010")); // ascending CODFUN
    EXPECT_EQ(d.filas[2].funcion, QStringLiteral("M9011"));
    EXPECT_EQ(d.filas[2].privilegio, QStringLiteral("1"));

    // Grant one back: the same row changes, no second row appears.
    ASSERT_TRUE(EscribeDerecho(QStringLiteral("PEPE"), QStringLiteral("M9011"), QStringLiteral("2")));
    EXPECT_EQ(DerechosDeUsuario(QStringLiteral("PEPE")).filas.size(), 3u);
    EXPECT_EQ(DerechoDeUsuario(QStringLiteral("pepe"), QStringLiteral("M9011")), QStringLiteral("2"));
    EXPECT_EQ(FuncionesPermitidas(QStringLiteral("PEPE"), barra), (QStringList{"M1025", "M2001", "M9011"}));
    // Three rows of PEPE and one of O'HARA: granting M9011 back has added none.
    ASSERT_TRUE(RsCODMEN->recordCount() == 4);
    RsCODMEN->MoveFirst();
    for (; !RsCODMEN->eof(); RsCODMEN->MoveNext())
        EXPECT_EQ(RsCODMEN->value("CODFUN2").toString(), QString());

    // A code that is an administrator's gets every command, rows or not.
    EXPECT_EQ(FuncionesPermitidas(QStringLiteral("ADMINISTRADOR"), barra), barra);

    // Deleting one user's rights leaves the others'.
    EXPECT_EQ(BorraDerechos(QStringLiteral(" pepe ")), 3);
    EXPECT_TRUE(DerechosDeUsuario(QStringLiteral("PEPE")).filas.empty());
    EXPECT_EQ(DerechosDeUsuario(QStringLiteral("O'HARA")).filas.size(), 1u);
    EXPECT_EQ(BorraDerechos(QStringLiteral("NADIE")), 0);

    // Fails closed: with the database gone nothing is granted.
    CierraBDTempPension();
    // leidos separates rights that could not be read from a user who has none stored. The first
    // gets no command, the second gets them all.
    d = DerechosDeUsuario(QStringLiteral("PEPE"));
    EXPECT_FALSE(d.leidos);
    EXPECT_TRUE(FuncionesPermitidas(QStringLiteral("PEPE"), barra).isEmpty());
    EXPECT_TRUE(FuncionesPermitidas(QStringLiteral("ADMINISTRADOR"), barra).isEmpty());
}

TEST_F(BaseUsuarios, FallosAlAbrirSeAvisanYNoEscapan)
{
    // Never opened: closing, seeking and the rights do nothing harmful.
    CierraBDTempPension();
    CierraBDTempPension();
    EXPECT_FALSE(BuscaUsuario(QStringLiteral("ADMINISTRADOR")));
    EXPECT_FALSE(GuardaUsuario(QStringLiteral("X"), QStringLiteral("x"), QString(), false));
    EXPECT_FALSE(CompruebaClaveUsuario(QStringLiteral("ADMINISTRADOR"), QStringLiteral("PLIXOR")));

    // A file that is no database: the opening reports each failing step.
    {
        // The inner block closes the file, so its bytes are written out before anything tries to
        // open it as a database.
        QFile f(RutaTempPension());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    CreaBDTempPension(); // exists: nothing said, nothing changed
    EXPECT_TRUE(dialogos_.Peticiones().isEmpty());
    // Prepares the answer for the message that the opening is about to show.
    dialogos_.Responde(ui::vbOK);
    EXPECT_NO_THROW(AbreBDTempPension());
    ASSERT_FALSE(dialogos_.Peticiones().isEmpty());
    // The damaged file is moved aside for the next start, and the user told.
    EXPECT_TRUE(dialogos_.Peticiones().first().texto.contains(QLatin1String("TEMPPENSION.MDB.danada-")))
        << dialogos_.Peticiones().first().texto.toStdString();
    // After the notice about the damaged file, any further message must be an error report with
    // just an OK button.
    for (const auto &p : dialogos_.Peticiones().mid(1)) {
        EXPECT_TRUE(p.texto.startsWith(QLatin1String("ERROR "))) << p.texto.toStdString();
        EXPECT_EQ(p.botones, ui::vbOKOnly);
    }
    EXPECT_FALSE(BuscaUsuario(QStringLiteral("ADMINISTRADOR")));
    EXPECT_FALSE(DerechosDeUsuario(QStringLiteral("ADMINISTRADOR")).leidos);
}

TEST_F(BaseUsuarios, UnFicheroQueOtroTieneEnExclusivaSeAvisaConElErrorDelMotor)
{
    // Only created, not opened: the exclusive opening below needs a file that nobody else holds.
    CreaBDTempPension();
    dao::DatabaseRef otro = data::EspacioTrabajo().OpenDatabase(RutaTempPension(), dao::OpenMode::Exclusive);
    EXPECT_NO_THROW(AbreBDTempPension());
    ASSERT_FALSE(dialogos_.Peticiones().isEmpty());
    const QString primero = dialogos_.Peticiones().first().texto;
    // A busy file gets the engine's error, not the notice for a damaged one, and the same file
    // opens normally further down.
    EXPECT_TRUE(primero.startsWith(QLatin1String("ERROR "))) << primero.toStdString();
    EXPECT_TRUE(primero.contains(QLatin1String("TEMPPENSION.MDB"))) << primero.toStdString();
    EXPECT_FALSE(BuscaUsuario(UsuarioAdministrador));
    otro->Close();
    // Once the other lets go, the next start opens it.
    CierraBDTempPension();
    // Drops the earlier errors, so the last check speaks for the second opening alone.
    dialogos_.Limpia();
    AbreBDTempPension();
    EXPECT_TRUE(BuscaUsuario(UsuarioAdministrador));
    EXPECT_TRUE(dialogos_.Peticiones().isEmpty());
}

} // namespace torvex::session::test
