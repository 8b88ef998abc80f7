/*
 * Builds the modeless-looking stock warning: a red heading, the article's description, a five-row
 * grid of figures and an exit button. All of it is filled once, in the constructor, from the
 * AvisoStock passed in, and nothing reads that object afterwards, so a shown notice doesn't follow
 * later stock changes. Leaving by the button ends the dialog through Salir as accepted, and no
 * answer is handed back.
 */
#include "programs/QuintavoTerm/frmAvisoStock.h"

#include "platform/core/Sesion.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex::quintavo {

frmAvisoStock::frmAvisoStock(const pos::AvisoStock &aviso, QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmAvisoStock"));
    setWindowTitle(QStringLiteral("Aviso de Stock Insuficiente"));
    // CustomizeWindowHint with no title hints drops the system title bar, so the heading label
    // below repeats the window title for the user to see.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Aviso de Stock Insuficiente"));
    titulo->setObjectName(QStringLiteral("Label2"));
    titulo->setStyleSheet(QStringLiteral("font-weight:bold; color:white; background:#6f1f1f; padding:4px;"));
    lay->addWidget(titulo);
    articulo_ = new QLabel(QLatin1Char(' ') + aviso.descripcion);
    articulo_->setObjectName(QStringLiteral("lblArticulo"));
    articulo_->setStyleSheet(QStringLiteral("background: rgb(224, 224, 224);"));
    lay->addWidget(articulo_);
    lay->addWidget(new QLabel(QStringLiteral("Artículo")));
    cifras_ = new ui::FlexGrid;
    cifras_->setObjectName(QStringLiteral("vsFlexGrid1"));
    cifras_->setCols(2);
    cifras_->setRows(5);
    // With no fixed rows or columns, row 0 already holds data: the five rows match the five
    // entries of the table below one to one.
    cifras_->setFixedRows(0);
    cifras_->setFixedCols(0);
    cifras_->setColWidth(0, 2460);
    cifras_->setColWidth(1, 2460);
    const std::pair<const char *, double> filas[] = {{"Stock actual", aviso.stock},
                                                     {"Stock mínimo", aviso.minimo},
                                                     {"Stock disponible", aviso.disponible},
                                                     {"Cantidad solicitada", aviso.pedida},
                                                     {"Stock sobrepasado", aviso.sobrepasado}};
    for (int f = 0; f < 5; ++f) {
        cifras_->setTextMatrix(f, 0, QString::fromUtf8(filas[f].first));
        // QString::number writes a point whatever the locale, hence the swap to the session's
        // decimal sign. The 'g' format drops trailing zeros: 3.0 shows as 3, and 12.5 as 12,5 when
        // that sign is a comma.
        cifras_->setTextMatrix(f, 1, QString::number(filas[f].second, 'g', 15).replace(u'.', sesion().DecimalDelSistema));
    }
    lay->addWidget(cifras_);
    lay->addWidget(new QLabel(QStringLiteral("Información")));
    auto *salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("Label22"));
    connect(salir, &QPushButton::clicked, this, &frmAvisoStock::Salir);
    lay->addWidget(salir, 0, Qt::AlignRight);
}

} // namespace torvex::quintavo
