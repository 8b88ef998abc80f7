/*
 * Builds the common body of the document listing dialogs from a Forma and sends side bar clicks to
 * the derived window. Comando() turns an item key into empezar(), marcaTodos() or leer(), and
 * handles help and closing itself. Rows go in through three calls in a fixed order: preparaFilas()
 * sizes the grid and stops drawing, anadeFila() fills one row, and finFilas() turns drawing on
 * again.
 */
#include "exchange/comun/VentanaDocumentos.h"

#include "exchange/comun/VentanaIntercambio.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::exchange {

VentanaDocumentos::VentanaDocumentos(const Forma &forma, QWidget *padre)
    : QDialog(padre)
    , ayuda_(QString::fromLatin1(forma.ayuda))
{
    setObjectName(QString::fromLatin1(forma.nombre));
    setWindowTitle(QString());
    // CustomizeWindowHint drops the default title hints and none is added back, so the caption has
    // to come from the title panel at the bottom.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto *label1 = new QLabel(QStringLiteral("Seleccione el tipo de documento:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));

    reja_ = new ui::FlexGrid(this);
    reja_->setObjectName(QStringLiteral("vsFlexGrid1"));
    reja_->setCols(4);
    reja_->setRows(1);
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    const char *cabeceras[] = {"Cliente", "Fecha", "Documento", "S"};
    for (int c = 0; c < 4; ++c) {
        reja_->setTextMatrix(0, c, QString::fromLatin1(cabeceras[c]));
        reja_->setColWidth(c, forma.anchos[static_cast<size_t>(c)]);
        // Only the tick is the user's to change.
        reja_->setColEditable(c, c == 3);
    }
    reja_->setColDataType(3, ui::FlexGrid::TypeBoolean);
    // The document's number, read back as the number it shows.
    reja_->setColCifra(2, ui::Entero(0, ui::CifraMaxima));
    reja_->setEditable(true);

    barra_ = BarraComandos(this, QString::fromLatin1(forma.claveGrupo), QString::fromUtf8(forma.grupo),
                           {{"EMPEZAR", "&Comenzar"},
                            {"TODO", "&Todos"},
                            {"LEE", "&Leer"},
                            {"AYUDA", "Ayuda"},
                            {"SALIR", "&Salir"}});
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });

    // Starts empty; a derived window can put its own controls here without touching the rest of
    // the layout.
    izquierda_ = new QVBoxLayout;
    auto *columna = new QVBoxLayout;
    columna->addWidget(label1);
    columna->addWidget(combo1_);
    columna->addLayout(izquierda_);
    columna->addWidget(reja_, 1);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addLayout(columna, 1);
    cuerpo->addWidget(barra_);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(cuerpo, 1);
    todo->addWidget(PanelTitulo(this, QString::fromUtf8(forma.caption)));
    CentraEnAreaDeTrabajo(this, forma.ancho, forma.alto);
}

void VentanaDocumentos::Comando(const QString &clave)
{
    // Leaves before the busy cursor is set, so there is no override to undo on this path.
    if (clave == QLatin1String("SALIR")) {
        close();
        return;
    }
    // Override cursors stack, so this one needs exactly one restore at the end; an unknown key
    // passes through both and does nothing else.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (clave == QLatin1String("EMPEZAR"))
        empezar();
    else if (clave == QLatin1String("TODO"))
        marcaTodos();
    else if (clave == QLatin1String("LEE"))
        leer();
    else if (clave == QLatin1String("AYUDA"))
        devices::lanzador().MuestraAyuda(ayuda_);
    QApplication::restoreOverrideCursor();
}

void VentanaDocumentos::preparaFilas(int documentos)
{
    reja_->setRedraw(false);
    // Cutting to the heading first drops the old rows with their ticks; three documents then give
    // 4 rows, with data in rows 1 to 3.
    reja_->setRows(1);
    reja_->setRows(documentos + 1);
}

QString TextoNumeroListado(double numero)
{
    // 1234 gives "1234". A fraction or a size of 1e15 and up takes the general format below: 2.5
    // becomes "2,5" where the system's decimal sign is a comma, and 1e15 becomes "1e+15".
    if (std::isfinite(numero) && numero == std::floor(numero) && std::fabs(numero) < 1e15)
        return QString::number(numero, 'f', 0);
    return QString::number(numero, 'g', 15).replace(QLatin1Char('.'), sesion().DecimalDelSistema.left(1));
}

// fila counts from 1, since row 0 is the heading, and must lie within the rows preparaFilas()
// made.
void VentanaDocumentos::anadeFila(int fila, const QString &cliente, const QString &fecha, double numero)
{
    reja_->setTextMatrix(fila, 0, cliente);
    reja_->setTextMatrix(fila, 1, fecha);
    reja_->setTextMatrix(fila, 2, TextoNumeroListado(numero));
    reja_->setCellChecked(ui::CellRange(fila, 3), ui::FlexGrid::Unchecked);
}

void VentanaDocumentos::finFilas()
{
    // Must follow every preparaFilas(), even for an empty list, or the grid stays with drawing
    // off.
    reja_->setRedraw(true);
}

} // namespace torvex::exchange
