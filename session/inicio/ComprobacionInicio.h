#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace torvex::session {

class InstanciaUnica;

// The checks the main program runs before anybody logs in: the update offer,
// the refusal of a second copy, the program folder as the current folder,
// the separators, the installation kind, the option keys and the desktop
// shortcut. Only an accepted update and a refused second copy end the program.
class ComprobacionInicio
{
public:
    enum class Resultado { Sigue, Actualiza, OtraCopia };

    ComprobacionInicio();
    ~ComprobacionInicio();

    // Seams: whether the computer reports a connection, and the body of the
    // update manifest ("" when nothing answered in time).
    std::function<bool()> ConexionInternet;
    std::function<QString()> LeeManifiesto;
    int Build;

    // CompruebaInicio. The caller ends the program unless it answers Sigue.
    Resultado CompruebaInicio();

    QString NombreAcceso() const { return nombreAcceso_; }
    QString EtiquetaBuild() const;

    // The address of the update manifest: the server is an installation setting.
    static QString DireccionManifiesto();
    // An HTTP GET of the manifest with a time-out; "" on any failure.
    static QString DescargaManifiesto(int milisegundos = 4000);
    // The desktop shortcut: "Escritorio" first, then "Desktop" of the home folder.
    static bool CreaAccesoDirecto(const QString &nombre);
    // Lets go of the single-instance lock the start took (tests start again
    // in another program folder).
    static void SueltaInstancia();

private:
    bool ofreceActualizacion();
    QString nombreAcceso_;
    // Held until the program ends, so a second copy sees the lock.
    static std::unique_ptr<InstanciaUnica> &instancia();
};

} // namespace torvex::session
