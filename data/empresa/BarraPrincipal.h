#pragma once

#include <QString>

namespace torvex::ui {
class CommandBar;
class CommandBarTool;
} // namespace torvex::ui

namespace torvex::data {

// The main window's toolbar `barrasup`: the main window hands it over when
// it loads (nullptr when it goes), so that the data layer can read the
// fiscal year and fill the series choice without knowing the window.
void FijaBarraPrincipal(ui::CommandBar *barra);
ui::CommandBar *BarraPrincipal();

// A tool of the band "BANDA" of that toolbar, or nullptr.
ui::CommandBarTool *HerramientaBanda(const QString &clave);

// The caption of the status tool "Mensaje" of that toolbar, when there is one.
void MensajeBarraPrincipal(const QString &texto);

// The running program's name, as the windows compare it with "TORVEX" (the
// main program); the file name of the executable unless one is given.
QString ProgramaEnCurso();
void FijaProgramaEnCurso(const QString &nombre);

// The fiscal year the tool "EJERCICIO" shows, without surrounding blanks.
// Without a main toolbar (drivers without windows) it is EjercicioActivo.
QString EjercicioDeLaBarra();

} // namespace torvex::data
