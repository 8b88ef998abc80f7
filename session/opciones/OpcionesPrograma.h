#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::opciones {

// Where the program options live, below the current user's hive.
inline const QString ClaveApariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");
inline const QString ClaveSonido = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Sonido");
inline const QString ClaveVentana = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Ventana");
inline const QString ClaveDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

// One program option: its value name, key, the options window's control and
// the text that counts as on ("Si" unless the option says otherwise; empty
// for the wallpaper, which is a name).
struct OpcionPrograma {
    int fila;
    QString valor;
    QString clave;
    QString control;
    QString activo;
};

// Every option, in the order of the option table.
const std::vector<OpcionPrograma> &OpcionesPrograma();
// The option of a value name (nullptr when none).
const OpcionPrograma *BuscaOpcion(const QString &valor);

// The stored text of an option ("" when missing or unreadable), read from
// the current user's hive.
QString LeeOpcion(const QString &valor);
// On only when the text is exactly the option's "on" text (case counts).
bool OpcionActiva(const QString &valor);
// The master-data locks: only a text that begins with "No" takes the
// command away; missing, empty, "Si" or anything else leaves it. An options
// store that is there but cannot be read takes it away too.
bool BloqueoPermite(const QString &valor);
// Stores an option's text as a text value in the current user's hive; a
// missing key loses the write.
void EscribeOpcion(const QString &valor, const QString &texto);

// The wallpapers: "(Ninguno)" then every "*.fdo" file of the program folder
// by name, without its extension.
QStringList ListaFondos();
// The item a stored "Tapiz" selects: the first whose trimmed text has the
// same first five characters as the trimmed value (the whole text when it is
// shorter); the last item when none does.
int FondoGuardado(const QStringList &lista, const QString &tapiz);
// What the wallpaper choice stores: "(Ninguno)" for an empty choice, else
// the trimmed name followed by ".fdo".
QString TextoTapiz(const QString &elegido);
// The file of a wallpaper item, or "" when there is none (as for "(Ninguno)").
QString FicheroFondo(const QString &elegido);

} // namespace torvex::opciones
