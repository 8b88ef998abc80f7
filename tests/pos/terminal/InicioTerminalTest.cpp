/*
 * Checks what the terminal needs before selling starts: a user who can log in, a till with a
 * customer and a device group, and a remembered choice of till. The tests write seller and till
 * rows straight into the shared recordsets, then call the start functions and compare their
 * answers. Some of those functions also write, so the tests read the tables again after the call.
 */
#include "TerminalPrueba.h"

#include "data/maestros/Representantes.h"
#include "platform/core/Claves.h"
#include "pos/terminal/InicioTerminal.h"

using namespace torvex;
using namespace torvex::pos;

namespace {

class InicioPrueba : public test::TerminalPrueba
{
protected:
    // Edits the seller with this code or adds one if it is not there, so a repeated code replaces
    // the earlier data. The password is a QVariant so that a test can store a null.
    static void representante(const char *codigo, const char *tipo, const QVariant &clave)
    {
        data::EditaOAnadeFila(data::RsREPTABLA, "REPINDICE", {QString::fromLatin1(codigo)}, [&] {
            data::RsREPTABLA->setValue("REPCODIGO", QString::fromLatin1(codigo));
            data::RsREPTABLA->setValue("REPDESCRI", QStringLiteral("Vendedor %1").arg(codigo));
            data::RsREPTABLA->setValue("REPTIPOREPRES", QString::fromLatin1(tipo));
            data::RsREPTABLA->setValue("REPPASSWORD", clave);
        });
    }
};

TEST_F(InicioPrueba, SinUsuariosDelTerminalSeCreaUnAdministradorConElSiguienteCodigo)
{
    // Neither seller counts as a terminal user, so loading the list has to create one. The new
    // code follows the highest, 0007, and does not fill the gap after 0001.
    representante("0001", "1", QStringLiteral("X"));
    representante("0007", "1", QStringLiteral("X"));
    const QList<EntradaLista> usuarios = CargarUsuariosTerminal();
    ASSERT_EQ(usuarios.size(), 1);
    EXPECT_EQ(usuarios[0].codigo, "0008");
    EXPECT_EQ(usuarios[0].descripcion, "Administrador Terminal");
    ASSERT_TRUE(data::BuscaFila(data::RsREPTABLA, "REPINDICE", {QStringLiteral("0008")}));
    const QString guardada = data::RsREPTABLA->value("REPPASSWORD").toString();
    EXPECT_TRUE(EsClaveCifrada(guardada)) << "stored one-way";
    // The spaces around the typed password are ignored.
    EXPECT_EQ(ComprobarClaveTerminal("0008", " plixor "), ResultadoClave::Correcta);
    // It sells as the owner would: description, price and any discount.
    ASSERT_TRUE(data::BuscaFila(data::RsPermisosRep, "PERMISOSINDICE", {QStringLiteral("0008")}));
    for (const char *campo : {"EDITADESCRIPCION", "EDITAPRECIO", "EDITADESCUENTO"})
        EXPECT_EQ(data::RsPermisosRep->value(campo).toString(), "1") << campo;
    EXPECT_EQ(data::RsPermisosRep->value("MAXDESCUENTO").toDouble(), 100);
    // The second load finds the administrator made by the first and adds no other.
    EXPECT_EQ(CargarUsuariosTerminal().size(), 1) << "made once";
}

TEST_F(InicioPrueba, LaClaveSeComparaComoEnTodoElSistema)
{
    // The three sellers cover the forms a stored password can take here: encrypted, plain text and
    // null.
    representante("0002", "2", CifraClave("MARTA1"));
    representante("0003", "2", QStringLiteral("viejo"));
    representante("0004", "2", QVariant());
    // Case and outer spaces do not matter for either stored form, but a shorter or longer word
    // fails. An empty entry does not match a null password, and a code with no seller gets its own
    // result instead of a wrong password.
    const struct {
        const char *usuario, *tecleada;
        ResultadoClave esperado;
    } casos[] = {
        {"0002", "marta1", ResultadoClave::Correcta}, {"0002", " MARTA1 ", ResultadoClave::Correcta},
        {"0002", "marta", ResultadoClave::ClaveIncorrecta}, {"0003", "VIEJO", ResultadoClave::Correcta},
        {"0003", "viejos", ResultadoClave::ClaveIncorrecta}, {"0004", "", ResultadoClave::ClaveIncorrecta},
        {"0009", "marta1", ResultadoClave::UsuarioDesconocido},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ComprobarClaveTerminal(c.usuario, c.tecleada), c.esperado) << c.usuario << " " << c.tecleada;
}

TEST_F(InicioPrueba, LaCajaSinClienteOSinGrupoSeRechaza)
{
    // An empty text means there is no problem; otherwise the text is the message for the user.
    EXPECT_TRUE(ProblemaClienteCaja("0001").isEmpty());
    EXPECT_TRUE(ProblemaGrupoDispositivos("0001").isEmpty());
    EXPECT_FALSE(ProblemaClienteCaja("0009").isEmpty()) << "a till that is not there";
    // The recordset must stand on till 0001 before Edit, because the values are written to the
    // current row.
    data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
    data::GrabaFila(data::RsCAJASTABLA, [] {
        data::RsCAJASTABLA->Edit();
        // A customer code made of spaces must count as missing, just like the null group below.
        data::RsCAJASTABLA->setValue("CAJASCODIGOCLIENTE", QStringLiteral("  "));
        data::RsCAJASTABLA->setValue("CAJASTIPOTERMINAL", QVariant());
    });
    EXPECT_EQ(ProblemaClienteCaja("0001"), "La caja no tiene cliente predeterminado para realizar las ventas, esta "
                                           "tarea se realiza desde el servidor");
    EXPECT_EQ(ProblemaGrupoDispositivos("0001"),
              "La caja no tiene grupo de dispositivos asignado, esta tarea se realiza desde el servidor");
    // Without the options key the choice is dropped without an error, and reading it gives an
    // empty text. The same call works once the key exists.
    RecuerdaEleccion("CajaSeleccionada", "0001");
    EXPECT_EQ(LeeEleccionRecordada("CajaSeleccionada"), "") << "the start window makes the key first";
    CrearClaveOpcionesTerminal();
    RecuerdaEleccion("CajaSeleccionada", "0001");
    EXPECT_EQ(LeeEleccionRecordada("CajaSeleccionada"), "0001");
}

} // namespace
