/*
 * Adapts the shared column configurator to the terminal by handing the base class a layout and a
 * list of columns, then making the window frameless and centring it. The layout is computed from
 * the lines grid before the base constructor runs, so the grid needs its captions by then. An
 * event filter on the title panel turns mouse presses and moves into dragging.
 */
#include "pos/facturaterminal/CONFIGURADORTERMINAL.h"

#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace torvex::pos {

namespace {

documents::CONFIGURADOR::Disposicion disposicion(const ui::FlexGrid &cuerpo)
{
    documents::CONFIGURADOR::Disposicion d;
    d.nombre = QStringLiteral("CONFIGURADORTERMINAL");
    d.titulo = QStringLiteral("Configuración de columnas");
    d.rotulo = QStringLiteral("El documento seleccionado mostrará las siguientes columnas en el apartado de detalle. "
                              "Las columnas sombreadas en gris son fijas y no se podrán ocultar");
    d.ancho = 4230;
    d.alto = 6555;
    // The 4005 is also the width given to COLUMNAS in the constructor, so the two change together.
    d.anchoNombre = 4005 - 650;
    d.anchoActivo = 800;
    d.barra = QStringLiteral("Menu");
    d.banda = QStringLiteral("Band1");
    d.restaurar = QStringLiteral("Restaurar");
    d.grabar = QStringLiteral("Grabar");
    d.documento = QStringLiteral("Documento");
    d.salir = QStringLiteral("Salir");
    d.captionRestaurar = QStringLiteral("Restaurar");
    d.ayudaRestaurar = QStringLiteral("Restaurar Configuración Predeterminada");
    d.captionGrabar = QStringLiteral("&Grabar");
    d.ayudaGrabar = QStringLiteral("Guardar configuración");
    d.captionSalir = QStringLiteral("&Salir");
    d.grupoEnSuBanda = false;
    d.columnas = CONFIGURADORTERMINAL::ColumnasListadas(cuerpo);
    return d;
}

} // namespace

QList<int> CONFIGURADORTERMINAL::ColumnasListadas(const ui::FlexGrid &cuerpo)
{
    QList<int> columnas;
    for (int c = 0; c < cuerpo.Cols(); ++c) {
        const QString titulo = cuerpo.TextMatrix(0, c).trimmed();
        // Columns 11 to 22 are left out whatever their caption. The result holds grid column
        // numbers, not list positions: if all the other columns from 0 to 25 were listed, entry 11
        // would be column 23.
        if (titulo.isEmpty() || titulo == QLatin1String("S") || (c >= 11 && c <= 22))
            continue;
        columnas << c;
    }
    return columnas;
}

CONFIGURADORTERMINAL::CONFIGURADORTERMINAL(const ui::FlexGrid &cuerpo, const QString &tipoDocumento, QWidget *padre)
    : CONFIGURADOR(disposicion(cuerpo), cuerpo, tipoDocumento, padre)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    if (const QScreen *pantalla = screen()) {
        const QRect r = pantalla->availableGeometry();
        // Adding the left and top edges matters on a screen whose origin is not 0,0. A window 400
        // wide on an area 1920 wide starting at 0 lands at x 760.
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    COLUMNAS->setFixedSize(ui::TwipsAPixeles(4005, Qt::Horizontal), ui::TwipsAPixeles(4890, Qt::Vertical));
    SSPanel1->installEventFilter(this);
}

bool CONFIGURADORTERMINAL::eventFilter(QObject *objeto, QEvent *evento)
{
    // Without a title bar the title panel is the handle that moves the window.
    if (objeto == SSPanel1) {
        auto *raton = static_cast<QMouseEvent *>(evento);
        if (evento->type() == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) {
            // Keeps where the window was grabbed: a press at 500,300 with the corner at 400,250
            // gives 100,50, and a move to 520,310 then puts the corner at 420,260.
            agarre_ = raton->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
        // A move event names no button of its own, so the held buttons are tested instead.
        if (evento->type() == QEvent::MouseMove && (raton->buttons() & Qt::LeftButton)) {
            move(raton->globalPosition().toPoint() - agarre_);
            return true;
        }
    }
    return CONFIGURADOR::eventFilter(objeto, evento);
}

} // namespace torvex::pos
