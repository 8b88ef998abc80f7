#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace torvex::session {

class InstanciaUnica;

// The checks the main program runs before anybody logs in: the importer's
// mark of an earlier installation's import (under way: the program ends; cut
// short: the user is told to import again), the update offer,
// the refusal of a second copy, the program folder as the current folder,
// the separators, the installation kind, the option keys and the desktop
// shortcut. Only an import under way, an accepted update and a refused second
// copy end the program.
class ComprobacionInicio
{
public:
    enum class Resultado { Sigue, Actualiza, OtraCopia, Importando };

    ComprobacionInicio();
    ~ComprobacionInicio();

    // Seams: whether the computer reports a connection, and the body of the
    // update manifest ("" when nothing answered in time).
    std::function<bool()> ConexionInternet;
    std::function<QString()> LeeManifiesto;
    int Build;

    // CompruebaInicio. The caller ends the program unless it answers Sigue.
    Resultado CompruebaInicio();

    // What the start tells of an import of an earlier installation cut short
    // (from `origen`, when the mark names it) and of one under way.
    static QString TextoImportacionCortada(const QString &origen);
    static const QString TextoImportacionEnCurso;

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
