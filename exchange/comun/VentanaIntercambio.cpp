/*
 * Supplies the pieces the exchange windows are assembled from, as free functions that keep no
 * state of their own. The two builders return widgets parented to the window, which the caller
 * still has to place in a layout. The others size and centre a window, read the series from the
 * main toolbar and flip a column of ticks.
 */
#include "exchange/comun/VentanaIntercambio.h"

#include "data/empresa/BarraPrincipal.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace torvex::exchange {

QFrame *PanelTitulo(QWidget *ventana, const QString &caption)
{
    auto *bajo = new QFrame(ventana);
    bajo->setObjectName(QStringLiteral("BAJO"));
    bajo->setFrameShape(QFrame::Panel);
    auto *texto = new QLabel(caption, bajo);
    texto->setObjectName(QStringLiteral("BAJOCaption"));
    auto *imgob = new QLabel(bajo);
    imgob->setObjectName(QStringLiteral("imgob"));
    imgob->setToolTip(QStringLiteral("Torvex.- Ver.%1.%2 Build %3")
                          .arg(session::VersionMayor)
                          .arg(session::VersionMenor)
                          .arg(session::VersionRevision));
    auto *fila = new QHBoxLayout(bajo);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(texto, 1);
    fila->addWidget(imgob);
    return bajo;
}

ui::SideBar *BarraComandos(QWidget *ventana, const QString &claveGrupo, const QString &caption,
                           std::initializer_list<std::pair<const char *, const char *>> items)
{
    // No click is connected here: the caller connects ItemClick and receives the key given in
    // items.
    auto *barra = new ui::SideBar(ventana);
    barra->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *grupo = barra->AddGroup(claveGrupo, caption);
    for (const auto &[clave, texto] : items) {
        const QString k = QString::fromLatin1(clave);
        // The key alone picks the icon; one not named here, such as EMPEZAR, gets the play icon.
        const QStyle::StandardPixmap icono = k == QLatin1String("SALIR")   ? QStyle::SP_DialogCloseButton
                                             : k == QLatin1String("AYUDA") ? QStyle::SP_DialogHelpButton
                                             : k == QLatin1String("TODO")  ? QStyle::SP_DialogApplyButton
                                             : k == QLatin1String("LEE")   ? QStyle::SP_BrowserReload
                                                                           : QStyle::SP_MediaPlay;
        grupo->Add(k, QString::fromUtf8(texto), ventana->style()->standardIcon(icono));
    }
    barra->setFixedWidth(ui::TwipsAPixeles(1755));
    return barra;
}

void CentraEnAreaDeTrabajo(QWidget *ventana, int anchoTwips, int altoTwips)
{
    ventana->resize(ui::TwipsAPixeles(anchoTwips), ui::TwipsAPixeles(altoTwips, Qt::Vertical));
    const session::EstadoSesion &e = session::estado();
    // Without a known work area the window keeps the size just set and is not moved.
    if (e.EspacioTrabajoAncho <= 0 || e.EspacioTrabajoAlto <= 0)
        return;
    // Everything stays in twips until the move. A window 9975 wide in an area 15000 wide that
    // starts at 300 goes to 300 + 5025 / 2, cut to 2812. A window larger than the area gets a
    // negative offset and sticks out evenly on both sides.
    const double arriba = e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - altoTwips) / 2;
    const double izquierda = e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - anchoTwips) / 2;
    ventana->move(ui::TwipsAPixeles(static_cast<int>(izquierda)),
                  ui::TwipsAPixeles(static_cast<int>(arriba), Qt::Vertical));
}

QString SerieBarraPrincipal()
{
    // A tool that is there but blank gives an empty series, not "00".
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        return canal->Text().trimmed();
    return QStringLiteral("00");
}

void InvierteMarcas(ui::FlexGrid *reja, int columna)
{
    reja->setRedraw(false);
    // Starts below the fixed heading rows. Each row flips by itself, so ticked, unticked, unticked
    // becomes unticked, ticked, ticked.
    for (int fila = reja->FixedRows(); fila < reja->Rows(); ++fila)
        reja->setCellChecked(ui::CellRange(fila, columna), reja->CellChecked(fila, columna) == ui::FlexGrid::Checked
                                                               ? ui::FlexGrid::Unchecked
                                                               : ui::FlexGrid::Checked);
    reja->setRedraw(true);
}

} // namespace torvex::exchange
