/*
 * Lets the user choose a received exchange file, lists its orders and takes the ticked ones into
 * the toolbar's series. The chosen path lives in the label's text, which both the listing and the
 * import read. Listing fills the grid and numeros_ together, and the import walks the grid rows
 * and finds each number by its position. Orders that could not be taken in are gathered and told
 * in one message at the end.
 */
#include "exchange/pedidos/impdocus.h"

#include "exchange/comun/VentanaIntercambio.h"
#include "exchange/pedidos/PedidosEnviados.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::exchange {

namespace {
const QString Titulo = QStringLiteral("Importación de documentos");
}

impdocus::impdocus(QWidget *padre)
    : VentanaDocumentos({"impdocus", "  Cambio de Serie en documentos", "Importacion", "Importación",
                         "html\\imoprtardocu.htm", {3000, 1100, 1100, 100}, 7500, 6000},
                        padre)
{
    combo1_->addItem(QStringLiteral("Pedido"));
    combo1_->setCurrentIndex(0);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameShape(QFrame::Panel);
    auto *cabecera = new QLabel(QStringLiteral("  Base de datos Origen"), panel);
    auto *picture1 = new QToolButton(panel);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(picture1, &QToolButton::clicked, this, &impdocus::Picture1_Click);
    label2_ = new QLabel(panel);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAutoFillBackground(true);
    label2_->setStyleSheet(QStringLiteral("background: white"));
    auto *fila = new QHBoxLayout;
    fila->addWidget(picture1);
    fila->addWidget(label2_, 1);
    auto *columna = new QVBoxLayout(panel);
    columna->addWidget(cabecera);
    columna->addLayout(fila);
    izquierda_->addWidget(panel);
}

void impdocus::Picture1_Click()
{
    // Override cursors are stacked, so this one has to be popped once the dialog closes, or the
    // busy cursor would stay over the whole application.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QString ruta = ui::dialogos().AbreFichero(QStringLiteral("Pedidos|pedidos*.mdb|Bases de datos|*.mdb"),
                                                    QStringLiteral("Base de datos Origen"),
                                                    sesion().CarpetaEmpresa + QStringLiteral("Elementos Recibidos"));
    QApplication::restoreOverrideCursor();
    // A cancelled dialog keeps the file chosen before.
    if (!ruta.isEmpty())
        label2_->setText(ruta);
}

void impdocus::RellenaRejaRecibidos()
{
    std::vector<PedidoListado> pedidos;
    // With no file chosen, or one that cannot be read, the return comes before both the grid and
    // numeros_ are touched, so the two still match.
    if (label2_->text().trimmed().isEmpty() || !PedidosRecibidos(label2_->text(), SerieBarraPrincipal(), pedidos))
        return;
    muestra(pedidos);
    // The numbers as received: the grid's text is what the user reads.
    numeros_.clear();
    // Element i belongs to grid row i + 1, because row 0 is the heading: row 3 is numeros_[2]. The
    // order of this list must stay that of the rows.
    for (const PedidoListado &p : pedidos)
        numeros_.push_back(p.numero);
}

void impdocus::MarcaTodos()
{
    if (reja_->Rows() > 2)
        InvierteMarcas(reja_, 3);
    // With the heading alone there is no row 1 to go to.
    if (reja_->Rows() > 1)
        reja_->setRow(1);
}

void impdocus::ImportaPedidos()
{
    const QString ruta = label2_->text().trimmed();
    const QString serie = SerieBarraPrincipal();
    QStringList fallos;
    for (int fila = 1; fila < reja_->Rows(); ++fila) {
        if (reja_->CellChecked(fila, 3) != ui::FlexGrid::Checked)
            continue;
        // The received number is preferred to the one read back from the cell's text. A row beyond
        // the list falls back to the cell, and to 0 if that holds no number.
        const double numero =
            size_t(fila) <= numeros_.size() ? numeros_[size_t(fila - 1)] : reja_->CifraCelda(fila, 2).value_or(0);
        const QString texto = reja_->TextMatrix(fila, 2);
        QString error;
        // The first try passes false, so an order with served lines comes back as Servido instead
        // of being replaced. Only after the user agrees is the call repeated with true, and its
        // result takes the place of the first one for the checks below.
        Importacion r = ImportaPedido(ruta, numero, serie, false, &error);
        if (r == Importacion::Servido) {
            // The arrow goes on top of any cursor in force while the question is shown, and is
            // popped before the answer is looked at, so both branches leave the stack as it was.
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            const int respuesta = ui::dialogos().MsgBox(
                QStringLiteral("El pedido %1 de la serie %2 tiene líneas servidas. ¿Desea sustituirlo por el recibido?")
                    .arg(texto, serie),
                ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, Titulo);
            QApplication::restoreOverrideCursor();
            // A refusal is the user's own choice, so it skips the failure list.
            if (respuesta != ui::vbYes)
                continue;
            r = ImportaPedido(ruta, numero, serie, true, &error);
        }
        if (r == Importacion::NoEsta)
            fallos << QStringLiteral("Pedido %1: no está en el fichero recibido").arg(texto);
        else if (r == Importacion::NoValido)
            fallos << QStringLiteral("Pedido %1: %2").arg(texto, error);
        else if (r == Importacion::Fallo)
            fallos << QStringLiteral("Pedido %1: no se ha podido grabar (%2)").arg(texto, error);
    }
    if (!fallos.isEmpty())
        ui::dialogos().MsgBox(QStringLiteral("Estos pedidos no se han importado:\n") + fallos.join(u'\n'),
                              ui::vbOKOnly | ui::vbExclamation, Titulo);
}

} // namespace torvex::exchange
