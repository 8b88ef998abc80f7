#include "exchange/series/asiscambio.h"

#include "exchange/comun/VentanaIntercambio.h"
#include "exchange/series/TrasladoSeries.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvex::exchange {

namespace {

constexpr int AnchoVentana = 7500, AltoVentana = 6000;

QString numero(double n)
{
    return QString::number(n, 'f', 0);
}

QString motivo(Traslado t, const QString &error)
{
    switch (t) {
    case Traslado::Ocupado:
        return QStringLiteral("el número ya existe en la serie destino");
    case Traslado::Contabilizada:
        return QStringLiteral("la factura está contabilizada");
    case Traslado::Fallo:
        return QStringLiteral("no se ha podido grabar (%1)").arg(error);
    default:
        return QString();
    }
}

} // namespace

asiscambio::asiscambio(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("asiscambio"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto *label1 = new QLabel(QStringLiteral("Seleccione el tipo de documento:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    auto panel = [this](const QString &caption, QComboBox *lista) {
        auto *caja = new QGroupBox(caption, this);
        auto *l = new QVBoxLayout(caja);
        l->addWidget(lista);
        return caja;
    };

    reja_ = new ui::FlexGrid(this);
    reja_->setObjectName(QStringLiteral("vsFlexGrid1"));
    reja_->setCols(4);
    reja_->setRows(1);
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    const char *cabeceras[] = {"Cliente", "Fecha", "Documento", "S"};
    const int anchos[] = {3000, 1100, 1100, 100};
    for (int c = 0; c < 4; ++c) {
        reja_->setTextMatrix(0, c, QString::fromLatin1(cabeceras[c]));
        reja_->setColWidth(c, anchos[c]);
        reja_->setColEditable(c, c == 3);
    }
    reja_->setColDataType(3, ui::FlexGrid::TypeBoolean);
    reja_->setEditable(true);

    barra_ = BarraComandos(this, QStringLiteral("SERIES"), QStringLiteral("SERIES"),
                           {{"EMPEZAR", "&Comenzar"},
                            {"TODO", "&Todos"},
                            {"LEE", "&Leer"},
                            {"AYUDA", "Ayuda"},
                            {"SALIR", "&Salir"}});
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });

    auto *series = new QHBoxLayout;
    series->addWidget(panel(QStringLiteral("  Serie Origen"), combo2_));
    series->addWidget(panel(QStringLiteral("  Serie Destino"), combo3_));
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(label1);
    izquierda->addWidget(combo1_);
    izquierda->addLayout(series);
    izquierda->addWidget(reja_, 1);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addWidget(barra_);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(cuerpo, 1);
    todo->addWidget(PanelTitulo(this, QStringLiteral("  Cambio de Serie en documentos")));

    CentraEnAreaDeTrabajo(this, AnchoVentana, AltoVentana);
    RellenaSeries();
    combo1_->addItems({QStringLiteral("Presupuesto"), QStringLiteral("Pedido"), QStringLiteral("Albaran"),
                       QStringLiteral("Factura")});
    combo1_->setCurrentIndex(2);
}

void asiscambio::Comando(const QString &clave)
{
    if (clave == QLatin1String("SALIR")) {
        close();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (clave == QLatin1String("EMPEZAR"))
        CambiaSerieDocumentos();
    else if (clave == QLatin1String("TODO"))
        MarcaTodos();
    else if (clave == QLatin1String("LEE"))
        RellenaRejaDocumentos();
    else if (clave == QLatin1String("AYUDA"))
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\TRASLADO.htm"));
    QApplication::restoreOverrideCursor();
}

void asiscambio::RellenaSeries()
{
    combo2_->clear();
    combo3_->clear();
    for (const SerieContador &s : SeriesContadores()) {
        combo2_->addItem(s.Entrada(), s.codigo);
        combo3_->addItem(s.Entrada(), s.codigo);
    }
    if (combo2_->count() > 0) {
        combo2_->setCurrentIndex(0);
        combo3_->setCurrentIndex(0);
    }
}

QString asiscambio::serie(const QComboBox *lista) const
{
    return lista->currentData().toString();
}

void asiscambio::RellenaRejaDocumentos()
{
    std::vector<DocumentoSerie> documentos;
    if (!DocumentosDeSerie(combo1_->currentText(), serie(combo2_), documentos))
        return;
    reja_->setRedraw(false);
    reja_->setRows(1);
    reja_->setRows(static_cast<int>(documentos.size()) + 1);
    for (size_t i = 0; i < documentos.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        const DocumentoSerie &d = documentos[i];
        reja_->setTextMatrix(fila, 0, d.cliente);
        reja_->setTextMatrix(fila, 1, d.fecha);
        reja_->setTextMatrix(fila, 2, numero(d.numero));
        reja_->setCellChecked(ui::CellRange(fila, 3), ui::FlexGrid::Unchecked);
        // Lines already carried into another document are shown in red.
        if (d.docuVa.isValid()) {
            const bool servida = !d.docuVa.isNull() && d.docuVa.toDouble() != 0;
            reja_->setCellBackColor(ui::CellRange(fila, 0, fila, 3), servida ? QColor(255, 0, 0) : QColor(Qt::white));
            reja_->setCellForeColor(ui::CellRange(fila, 0, fila, 3), servida ? QColor(Qt::white) : QColor(Qt::black));
        }
    }
    reja_->setRedraw(true);
}

void asiscambio::MarcaTodos()
{
    if (reja_->Rows() > 2)
        InvierteMarcas(reja_, 3);
    if (reja_->Rows() > 1)
        reja_->setRow(1);
}

void asiscambio::CambiaSerieDocumentos()
{
    QStringList rehusados;
    for (int fila = 1; fila < reja_->Rows(); ++fila) {
        if (reja_->CellChecked(fila, 3) != ui::FlexGrid::Checked)
            continue;
        const double n = reja_->ValueMatrix(fila, 2);
        QString error;
        const Traslado t = CambiaSerieDocumento(combo1_->currentText(), n, serie(combo2_), serie(combo3_), &error);
        if (t == Traslado::Ocupado || t == Traslado::Contabilizada || t == Traslado::Fallo)
            rehusados << QStringLiteral("%1 %2: %3").arg(combo1_->currentText().trimmed(), numero(n), motivo(t, error));
    }
    // What stayed in the source series is said once, at the end.
    if (!rehusados.isEmpty())
        ui::dialogos().MsgBox(QStringLiteral("Estos documentos no se han trasladado:\n") + rehusados.join(u'\n'),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Cambio de Serie en documentos"));
}

} // namespace torvex::exchange
