#include "exchange/series/asiscambio.h"

#include "exchange/comun/VentanaIntercambio.h"
#include "exchange/series/TrasladoSeries.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvex::exchange {

namespace {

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
        return error.isEmpty() ? QStringLiteral("la factura está contabilizada") : error;
    case Traslado::Fallo:
        return QStringLiteral("no se ha podido grabar (%1)").arg(error);
    default:
        return QString();
    }
}

} // namespace

asiscambio::asiscambio(QWidget *padre)
    : VentanaDocumentos({"asiscambio", "  Cambio de Serie en documentos", "SERIES", "SERIES", "html\\TRASLADO.htm",
                         {3000, 1100, 1100, 100}, 7500, 6000},
                        padre)
{
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    auto *series = new QHBoxLayout;
    for (auto [caption, lista] : {std::pair{"  Serie Origen", combo2_}, std::pair{"  Serie Destino", combo3_}}) {
        auto *caja = new QGroupBox(QString::fromLatin1(caption), this);
        (new QVBoxLayout(caja))->addWidget(lista);
        series->addWidget(caja);
    }
    izquierda_->addLayout(series);

    RellenaSeries();
    combo1_->addItems({QStringLiteral("Presupuesto"), QStringLiteral("Pedido"), QStringLiteral("Albaran"),
                       QStringLiteral("Factura")});
    combo1_->setCurrentIndex(2);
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

void asiscambio::RellenaRejaDocumentos()
{
    std::vector<DocumentoSerie> documentos;
    if (!DocumentosDeSerie(combo1_->currentText(), combo2_->currentData().toString(), documentos))
        return;
    muestra(documentos);
    reja_->setRedraw(false);
    for (size_t i = 0; i < documentos.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        const DocumentoSerie &d = documentos[i];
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
        const double n = reja_->CifraCelda(fila, 2).value_or(0);
        QString error;
        const Traslado t = CambiaSerieDocumento(combo1_->currentText(), n, combo2_->currentData().toString(), combo3_->currentData().toString(), &error);
        if (t == Traslado::Ocupado || t == Traslado::Contabilizada || t == Traslado::Fallo)
            rehusados << QStringLiteral("%1 %2: %3").arg(combo1_->currentText().trimmed(), numero(n), motivo(t, error));
    }
    // What stayed in the source series is said once, at the end.
    if (!rehusados.isEmpty())
        ui::dialogos().MsgBox(QStringLiteral("Estos documentos no se han trasladado:\n") + rehusados.join(u'\n'),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Cambio de Serie en documentos"));
}

} // namespace torvex::exchange
