#pragma once

#include <QString>

#include <vector>

namespace torvex::session {

// The login's logic, without a window: the list of users, the password test
// with its count of failed attempts, and the session a successful login leaves.
class ControlAcceso
{
public:
    struct UsuarioLista {
        QString codigo;
        bool administrador = false;
    };

    enum class Resultado {
        Aceptado,
        UsuarioDesconocido, // "USUARIO DESCONOCIDO"
        ClaveIncorrecta,    // "PASSWORD INCORRECTO"
        Termina,            // the fifth attempt: the program ends
    };

    // CargaUsuarios: creates the users database when missing, opens it and
    // lists every user in the order the table gives them; empty when the
    // table cannot be read.
    static std::vector<UsuarioLista> CargaUsuarios();

    // IniciaSesion for the user chosen and the text typed. A failure counts
    // and shows its message; success sets the session (UsuarioActivo,
    // NombreUsuarioSesion, EmpresaActiva, ClaveSesion).
    Resultado IniciaSesion(const QString &usuarioElegido, const QString &tecleada);

    int IntentosFallidos() const { return intentos_; }

    // The message of a failed attempt.
    static QString MensajeFallo(int intentos);

    // CierraBasesAbiertas: every database open in the default workspace, last first.
    static void CierraBasesAbiertas();

    // Writes Dialogo\usuarioinicio after a successful login.
    static void AnotaUsuarioInicio();

private:
    int intentos_ = 0;
};

} // namespace torvex::session
