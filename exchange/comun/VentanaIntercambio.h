#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QFrame;
class QWidget;

namespace torvex::ui {
class FlexGrid;
class SideBar;
}

namespace torvex::exchange {

// The parts every exchange window shares: the title panel BAJO with its
// caption and the logo picture imgob, and the side bar SSListBar1.
QFrame *PanelTitulo(QWidget *ventana, const QString &caption);

// One group of items given as (key, caption); a click runs comando(key).
ui::SideBar *BarraComandos(QWidget *ventana, const QString &claveGrupo, const QString &caption,
                           std::initializer_list<std::pair<const char *, const char *>> items);

// Centres the window, of the given size in twips, on the main window's work area.
void CentraEnAreaDeTrabajo(QWidget *ventana, int anchoTwips, int altoTwips);

// The series of the main toolbar; "00" without a main window.
QString SerieBarraPrincipal();

// Flips the tick of every data row, with drawing suspended meanwhile.
void InvierteMarcas(ui::FlexGrid *reja, int columna);

} // namespace torvex::exchange
