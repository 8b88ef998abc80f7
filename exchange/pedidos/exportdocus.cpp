/*
 * Lists the customer orders of the main toolbar's series and writes the ticked ones to the
 * exchange file. The grid carries the state between the two steps: column 2 holds the order number
 * and column 3 its tick, and the export reads both back from there. The constructor makes the
 * outgoing folder and fills the grid, so the window opens with the orders already listed.
 */
#include "exchange/pedidos/exportdocus.h"

#include "exchange/comun/VentanaIntercambio.h"
#include "exchange/pedidos/PedidosEnviados.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QLabel>

namespace torvex::exchange {

namespace {
const QString Titulo = QStringLiteral("Envio de documentos");
}

exportdocus::exportdocus(QWidget *padre)
    : VentanaDocumentos({"exportdocus", "  Envio de documentos", "Importacion", "Importación", "html\\EXPORTAR.htm",
                         {3600, 1000, 1000, 100}, 7800, 6000},
                        padre)
{
    combo1_->addItem(QStringLiteral("Pedido"));
    combo1_->setCurrentIndex(0);
    for (int c = 1; c < 4; ++c)
        reja_->setColAlignment(c, Qt::AlignCenter);
    // Row 0 is the heading, so a click there in the tick column stands for the whole column.
    connect(reja_, &ui::FlexGrid::Click, this, [this] {
        if (reja_->MouseRow() == 0 && reja_->MouseCol() == 3)
            Comando(QStringLiteral("TODO"));
    });
    QDir().mkpath(CarpetaElementosEnviados());
    // The orders of one series are listed and sent: the window says which.
    serie_ = new QLabel(this);
    serie_->setObjectName(QStringLiteral("lblSerie"));
    izquierda_->addWidget(serie_);
    RellenaRejaPedidos();
}

void exportdocus::RellenaRejaPedidos()
{
    serie_->setText(QStringLiteral("Pedidos de la serie %1, la que muestra la barra principal.")
                        .arg(SerieBarraPrincipal()));
    std::vector<PedidoListado> pedidos;
    if (!PedidosDeSerie(SerieBarraPrincipal(), pedidos))
        return;
    muestra(pedidos);
}

void exportdocus::MarcaTodos()
{
    // Rows() counts the heading, so the marks are touched from two orders up.
    if (reja_->Rows() > 2)
        InvierteMarcas(reja_, 3);
}

void exportdocus::ExportaPedidos()
{
    std::vector<double> numeros;
    for (int fila = 1; fila < reja_->Rows(); ++fila)
        if (reja_->CellChecked(fila, 3) == ui::FlexGrid::Checked)
            numeros.push_back(reja_->CifraCelda(fila, 2).value_or(0));
    // Nothing ticked: an earlier file not yet carried away stays.
    if (numeros.empty())
        return;
    const QString destino = RutaPedidosEnviados();
    QDir().mkpath(CarpetaElementosEnviados());
    // The second button, No, is the default, so a hasty Enter keeps the earlier file.
    if (QFileInfo::exists(destino)
        && ui::dialogos().MsgBox(QStringLiteral("El fichero %1 ya existe. ¿Desea sustituirlo?").arg(destino),
                                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, Titulo)
               != ui::vbYes)
        return;
    // The qualifier is needed: inside the class the plain name finds the method itself. An empty
    // text means the file was written.
    const QString error = exchange::ExportaPedidos(numeros, SerieBarraPrincipal(), destino);
    if (!error.isEmpty())
        ui::dialogos().MsgBox(error, ui::vbOKOnly | ui::vbExclamation, Titulo);
}

} // namespace torvex::exchange
