/*
 * Looks up warranties by serial number within one kind of document and lists the matches in a
 * grid. Enter in the serial box and the BUSCAR command both lead to buscar, which takes the search
 * values from the controls into serie_ and tipo_ and then calls garante. That method blanks the
 * grid and refills it from BuscaGarantias. The values stay in the members between searches, and
 * the former tipo_ takes part in working out the next one.
 */
#include "tools/documentos/GARANTIAS.h"

#include "exchange/comun/VentanaIntercambio.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/ColoresControles.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"
#include "tools/documentos/Garantias.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvex::tools {

GARANTIAS::GARANTIAS(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("GARANTIAS"));
    setWindowTitle(QString());
    setModal(true);

    auto *panel2 = new QLabel(QStringLiteral(".   Busqueda de caducidades por número de serie"), this);
    panel2->setObjectName(QStringLiteral("SSPanel2"));
    panel2->setFrameShape(QFrame::Panel);
    auto *label1 = new QLabel(QStringLiteral("Número de Serie:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    // A serial number is as the maker wrote it: letters, digits, quotes.
    ui::LeeTexto(Text1_);
    auto *label2 = new QLabel(QStringLiteral("Documento:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    // The visible texts are also what buscar hands to TipoDocumentoGarantia, so a change of
    // wording here reaches that function too.
    Combo1_->addItems({QStringLiteral("Factura"), QStringLiteral("Albarán"), QStringLiteral("Pedido"),
                       QStringLiteral("Presupuesto")});
    Combo1_->setCurrentIndex(0);
    // Matches the entry selected just above, so tipo_ holds a valid kind before the first search.
    tipo_ = QStringLiteral("FACT");

    reja_ = new ui::FlexGrid(this);
    reja_->setObjectName(QStringLiteral("vsFlexGrid1"));
    reja_->setCols(6);
    reja_->setRows(1);
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    // A document is named by its kind, series and number: numbers start
    // again in each series, and a return is kept with the invoices.
    const char *cabeceras[] = {"Documento", "Artículo", "Descripción", "Garantía", "Proveedor", "Nombre"};
    // The headings, the widths, the loop limit and setCols must all agree on six columns, and
    // garante fills them in this same order.
    const int anchos[] = {1500, 1000, 2000, 970, 1000, 2500};
    for (int c = 0; c < 6; ++c) {
        reja_->setTextMatrix(0, c, QString::fromUtf8(cabeceras[c]));
        reja_->setColWidth(c, anchos[c]);
    }
    reja_->setEditable(false);
    // Without tracking, mouse moves would arrive only while a button is held down, and the tip
    // would not follow the pointer.
    reja_->setMouseTracking(true);
    connect(reja_, &ui::FlexGrid::MouseMove, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &) {
        const int f = reja_->MouseRow();
        const int c = reja_->MouseCol();
        // The tip shows the whole text of a cell too narrow for it. Off the cells the row or
        // column is negative, and an empty tip replaces the last one.
        reja_->setToolTip(f >= 0 && c >= 0 ? reja_->TextMatrix(f, c) : QString());
    });

    barra_ = exchange::BarraComandos(this, QStringLiteral("Garantias"), QStringLiteral("Garantías"),
                                     {{"BUSCAR", "&Buscar"}, {"AYUDA", "Ayuda"}, {"SALIR", "&Salir"}});
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });

    auto *campos = new QGridLayout;
    campos->addWidget(label1, 0, 0);
    campos->addWidget(Text1_, 0, 1);
    campos->addWidget(label2, 1, 0);
    campos->addWidget(Combo1_, 1, 1);
    auto *columna = new QVBoxLayout;
    columna->addWidget(panel2);
    columna->addLayout(campos);
    columna->addWidget(reja_, 1);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addLayout(columna, 1);
    cuerpo->addWidget(barra_);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(exchange::PanelTitulo(this, QStringLiteral("  Caducidad de Garantías")));
    todo->addLayout(cuerpo, 1);
    exchange::CentraEnAreaDeTrabajo(this, 10500, 5400);
    // Comes after the controls are built, so the call receives the finished window.
    if (ui::ModoRemoto(session::estado().SesionRemota))
        ui::CambiaFondoControles(this);
    Text1_->installEventFilter(this);
}

bool GARANTIAS::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text1_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            buscar();
            // Enter is consumed, so QDialog does not also act on it after the search.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void GARANTIAS::buscar()
{
    // Spaces around a pasted or typed number are dropped from the search value; the box keeps
    // them.
    serie_ = Text1_->text().trimmed();
    tipo_ = TipoDocumentoGarantia(Combo1_->currentText(), tipo_);
    garante();
}

void GARANTIAS::garante()
{
    // Drawing is off until the end of the method, so a return added in between would have to turn
    // it on again.
    reja_->setRedraw(false);
    // Blanks every row below the header first. With no matches the grid keeps its number of rows,
    // all empty, instead of showing the previous result.
    for (int f = 1; f < reja_->Rows(); ++f)
        for (int c = 0; c < reja_->Cols(); ++c)
            reja_->setTextMatrix(f, c, QString());
    // The current cell goes back to the header, which is there whatever number of rows follows.
    reja_->setRow(0);
    reja_->setCol(0);
    const std::vector<LineaGarantia> lineas = BuscaGarantias(serie_, tipo_);
    // Three matches give max(4, 11) = 11 rows, the last seven blank; fifteen give 16. A short
    // result after a long one therefore also shrinks the grid.
    if (!lineas.empty()) {
        // The header and ten rows at least.
        reja_->setRows(std::max<int>(int(lineas.size()) + 1, 11));
        int f = 0;
        for (const LineaGarantia &l : lineas) {
            // Counted up before writing, so the first match lands in row 1 and the header in row 0
            // stays.
            ++f;
            reja_->setTextMatrix(f, 0, NombreDocumentoGarantia(l.tipo, l.serieDocumento, l.documento));
            reja_->setTextMatrix(f, 1, l.articulo);
            reja_->setTextMatrix(f, 2, l.descripcion);
            reja_->setTextMatrix(f, 3, l.garantia);
            reja_->setTextMatrix(f, 4, l.proveedor);
            reja_->setTextMatrix(f, 5, l.nombre);
        }
    }
    reja_->setRedraw(true);
}

void GARANTIAS::Comando(const QString &clave)
{
    if (clave == QLatin1String("SALIR")) {
        close();
    } else if (clave == QLatin1String("BUSCAR")) {
        // Unlike Enter, this works wherever the focus is, since buscar reads the controls itself.
        buscar();
    } else if (clave == QLatin1String("AYUDA")) {
        masters::PunteroOcupado ocupado;
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\garantias.htm"));
    }
}

} // namespace torvex::tools
