/*
 * Runs the document window for the delivery note of one order. Side-bar clicks go to `accion`,
 * which saves, prints or passes the command on to the document window; saving goes through
 * GrabarDocumento, with the order number held here. The first close event resets the shared
 * session state and, if FijaOrdenes has given it an order window that still exists, readies that
 * window for the next order.
 */
#include "programs/Produccion/IMFACProduccion.h"

#include "programs/Produccion/AlbaranOrden.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/ProdMain.h"

#include "platform/core/Paso.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace torvex::produccion {

IMFACProduccion::IMFACProduccion(const QString &numeroOrden, QWidget *padre)
    : documents::IMFAC(padre), numeroOrden_(numeroOrden)
{
    setObjectName(QStringLiteral("IMFAC"));
    // Drops whatever this signal was already connected to on this window, so a click is not
    // handled twice. It has to come before the connect, since it would remove the new connection
    // as well.
    disconnect(SSListBar1, &ui::SideBar::ItemClick, this, nullptr);
    connect(SSListBar1, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { accion(clave); });
    // The note is filled before it is shown, the stock panel with it: the
    // panel follows the summary it lies over once the window is laid out.
    Picture3->installEventFilter(this);
    // Over the lines, where the user reads the prices.
    avisoPrecio_ = new QLabel(Picture1);
    avisoPrecio_->setObjectName(QStringLiteral("AvisoPrecio"));
    avisoPrecio_->setWordWrap(true);
    avisoPrecio_->setStyleSheet(QStringLiteral(
        "QLabel { color: #5c3300; background: #fff4d6; border: 1px solid #d9a441; padding: 3px; }"));
    avisoPrecio_->hide();
    if (auto *area = qobject_cast<QGridLayout *>(Picture1->layout())) {
        int fila = 0, columna = 0, filas = 1, columnas = 1;
        // The cell is read while the lines are still in the grid; once removed they have no
        // position to ask for. The warning and the lines then share that cell, and the stretch of
        // 1 gives the lines the height the warning leaves, all of it while it is hidden.
        area->getItemPosition(area->indexOf(CUERPOFA), &fila, &columna, &filas, &columnas);
        area->removeWidget(CUERPOFA);
        auto *lineas = new QVBoxLayout;
        lineas->setContentsMargins(0, 0, 0, 0);
        lineas->addWidget(avisoPrecio_);
        lineas->addWidget(CUERPOFA, 1);
        area->addLayout(lineas, fila, columna, filas, columnas);
    }
}

void IMFACProduccion::MuestraAvisoPrecio(const QString &texto)
{
    avisoPrecio_->setText(texto);
    avisoPrecio_->setVisible(!texto.isEmpty());
}

void IMFACProduccion::showEvent(QShowEvent *evento)
{
    // Calls QWidget's handler directly, so any show handling in documents::IMFAC is passed over
    // and the focus set next is not disputed by it.
    QWidget::showEvent(evento);
    CUERPOFA->setFocus();
}

bool IMFACProduccion::eventFilter(QObject *objeto, QEvent *evento)
{
    // isHidden() is still false for a panel that is due to appear but whose window is not yet on
    // screen, so the panel is also placed during the first layout. The event is only watched, then
    // passed on to the base class.
    if (objeto == Picture3 && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize)
        && !PICTURESTOCK->isHidden())
        ColocaPanelStock();
    return IMFAC::eventFilter(objeto, evento);
}

void IMFACProduccion::accion(const QString &clave)
{
    // Runs for each command, even one that is then held back or whose key matches nothing below.
    Doc().NumeroDocumentoOrigen = 0;
    // Saving and printing close the note: a line still being typed, or a
    // box that holds what it refuses, keeps it open to be put right.
    if ((clave == QLatin1String("GRABAR") || clave == QLatin1String("IMPRIMIR"))
        && (!CUERPOFA->commitEdit() || !ui::CajasAdmitidas(this)))
        return;
    if (clave == QLatin1String("GRABAR")) {
        paso([this] { GrabarDocumento(); });
        close();
    } else if (clave == QLatin1String("IMPRIMIR")) {
        Command4->click(); // the window's print path, which saves first
        close();
    } else if (clave == QLatin1String("BORRAR")) {
        paso([this] { ItemBorrar(); });
    } else if (clave == QLatin1String("COLUMNA")) {
        paso([this] { ItemColumna(); });
    } else if (clave == QLatin1String("AYUDA")) {
        paso([this] { AbreAyuda(); });
    } else if (clave == QLatin1String("SALIR")) {
        paso([this] { ItemSalir(); });
    }
}

void IMFACProduccion::closeEvent(QCloseEvent *evento)
{
    if (!cerrada_) {
        // Set before the work below, so a further close event, or one raised while this runs,
        // skips the resets and goes straight to the base class.
        cerrada_ = true;
        sesion().NumeroPreasignado = 0;
        if (ordenes_) {
            // Everything comes back, although the order window stays open.
            if (auto *principal = qobject_cast<ProdMain *>(parentWidget()))
                paso([principal] { principal->HabilitaBarrasYMenus(); });
        }
        session::estado().VentanaDocumentoCargada = 0;
        // The pointer is guarded and reads null once the order window is destroyed, hence the
        // second test after other code has run. The focus is set last, leaving the user in the
        // emptied order box.
        if (ordenes_) {
            ordenes_->IniProduccion();
            ordenes_->Orden()->clear();
            ordenes_->Orden()->setFocus();
        }
    }
    IMFAC::closeEvent(evento);
}

void IMFACProduccion::FijaOrdenes(FOrdenes *ordenes)
{
    ordenes_ = ordenes;
}

bool IMFACProduccion::GrabarDocumento()
{
    setCursor(Qt::BusyCursor);
    // Stays false when the database raises an error, which is shown to the user here and goes no
    // further; a plain false from the save is returned without a message.
    bool guardado = false;
    try {
        guardado = GrabaAlbaranDeOrden(Doc(), numeroOrden_);
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar el albarán de la orden %1: %2")
                                  .arg(numeroOrden_, e.description()),
                              ui::vbInformation, QStringLiteral("Produccion"));
    }
    unsetCursor();
    return guardado;
}

} // namespace torvex::produccion
