/*
 * Lists the users for the login and tests the chosen user and password against the users database,
 * counting failures in the object. The same ControlAcceso must therefore serve every attempt of a
 * login. Database exceptions never leave CargaUsuarios or the checks of IniciaSesion: there they
 * mean fewer users listed or a failed attempt.
 */
#include "session/inicio/ControlAcceso.h"

#include "data/CierraBases.h"
#include "platform/core/Claves.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/registry/Registro.h"
#include "platform/ui/Dialogos.h"
#include "session/inicio/EstadoSesion.h"
#include "session/usuarios/TempPension.h"

#include <exception>

namespace torvex::session {

std::vector<ControlAcceso::UsuarioLista> ControlAcceso::CargaUsuarios()
{
    RaizRegistro = 0;
    std::vector<UsuarioLista> lista;
    try {
        CreaBDTempPension();
        AbreBDTempPension();
    } catch (const std::exception &) {
    }
    // An error part way through keeps the users already read.
    try {
        dao::RecordsetRef rs = BaseTempPension->OpenRecordset(QStringLiteral("SELECT * FROM USUA"), dao::RecordsetType::Dynaset);
        while (!rs->eof()) {
            UsuarioLista u;
            u.codigo = rs->value(QStringLiteral("USUCLA")).toString();
            u.administrador = rs->value(QStringLiteral("USUPRIVI")).toString().trimmed() == QStringLiteral("1");
            lista.push_back(u);
            rs->MoveNext();
        }
        rs->Close();
    } catch (const std::exception &) {
    }
    return lista;
}

QString ControlAcceso::MensajeFallo(int intentos)
{
    return QStringLiteral("El nombre de usuario o el password no son correctos. Es su intento número: ") +
           QString::number(intentos);
}

ControlAcceso::Resultado ControlAcceso::IniciaSesion(const QString &usuarioElegido, const QString &tecleada)
{
    // Tested before the user is looked up, so after four failures the fifth call ends the login
    // even with the right password.
    if (intentos_ >= 4) {
        CierraBasesAbiertas();
        CierraBDTempPension();
        return Resultado::Termina;
    }
    const QString codigo = usuarioElegido.trimmed();
    bool existe = false;
    try {
        // A blank user is not looked up; like a lookup that throws, it counts as a failed attempt.
        existe = !codigo.isEmpty() && BuscaUsuario(codigo);
    } catch (const std::exception &) {
    }
    if (!existe) {
        ++intentos_;
        ui::dialogos().MsgBox(MensajeFallo(intentos_), ui::vbOKOnly | ui::vbInformation,
                              QStringLiteral("USUARIO DESCONOCIDO"));
        return Resultado::UsuarioDesconocido;
    }
    // Passwords ignore case and surrounding blanks.
    const QString normalizada = tecleada.trimmed().toUpper();
    QString nombre;
    QString empresa;
    // Starts as true so that a record that cannot be read refuses the login.
    bool sinClave = true;
    try {
        // A password that is not there cannot be compared: never a match.
        sinClave = RsUSUA->value(QStringLiteral("USUPASW")).isNull();
        nombre = RsUSUA->value(QStringLiteral("USUNOMB")).toString().trimmed();
        empresa = RsUSUA->value(QStringLiteral("ACTIVEEMPRES")).toString();
    } catch (const std::exception &) {
    }
    bool correcta = false;
    try {
        correcta = !sinClave && CompruebaClaveUsuario(codigo, normalizada);
    } catch (const std::exception &) {
    }
    if (!correcta) {
        ++intentos_;
        ui::dialogos().MsgBox(MensajeFallo(intentos_), ui::vbOKOnly | ui::vbInformation,
                              QStringLiteral("PASSWORD INCORRECTO"));
        return Resultado::ClaveIncorrecta;
    }
    // Reached only after both checks, so a failed attempt leaves the previous session values as
    // they were.
    sesion().UsuarioActivo = codigo;
    sesion().NombreUsuarioSesion = nombre.isEmpty() ? QStringLiteral("Control Inactivo") : nombre;
    sesion().EmpresaActiva = empresa;
    // Made from the trimmed, upper-case text, so whatever is compared with it later must be
    // normalized the same way.
    estado().ClaveSesion = CifraClave(normalizada);
    return Resultado::Aceptado;
}

void ControlAcceso::CierraBasesAbiertas()
{
    data::CIERRABASES();
}

void ControlAcceso::AnotaUsuarioInicio()
{
    RaizRegistro = 0;
    ESCRIBEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("usuarioinicio"),
                    sesion().UsuarioActivo, 1);
}

} // namespace torvex::session
