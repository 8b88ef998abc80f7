/*
 * Moves the ticked documents of one series to another and reports those that had to stay. The user
 * picks a kind and a source series, the grid lists the documents found, and each ticked row is
 * then handed to CambiaSerieDocumento on its own, so one refusal does not stop the rest. Refusals
 * are collected along the way and shown in a single message, with each remedy written once beside
 * the numbers it applies to.
 */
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

// Fixed notation without decimals: the default format would show 1234567 as 1.23457e+06.
QString numero(double n)
{
    return QString::number(n, 'f', 0);
}

// Why a document stayed.
QString motivo(Traslado t, const QString &error, const QString &destino)
{
    switch (t) {
    case Traslado::Ocupado:
        return QStringLiteral("el número ya existe en la serie %1").arg(destino);
    case Traslado::Contabilizada:
        return error;
    case Traslado::Fallo:
        return QStringLiteral("no se ha podido grabar (%1)").arg(error);
    default:
        return QString();
    }
}

// What the user can do to have one like it there, said once for all the
// documents it fits.
QString remedio(Traslado t, const QString &remedio, const QString &destino)
{
    // None of these texts names the document's number. Documents with the same outcome thus give
    // equal strings, which is what lets the caller group them.
    switch (t) {
    case Traslado::Ocupado:
        return QStringLiteral("elija otra serie destino, o traslade antes a otra serie el documento de ese número de la "
                              "serie %1")
            .arg(destino);
    case Traslado::Contabilizada:
        return remedio;
    case Traslado::Fallo:
        return QStringLiteral("sigue entero en su serie; vuelva a trasladarlo");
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
    // These captions are also the keys given to the transfer, which compares them in capitals with
    // its own names. Albaran must therefore stay without its accent: ALBARÁN would match no kind.
    combo1_->addItems({QStringLiteral("Presupuesto"), QStringLiteral("Pedido"), QStringLiteral("Albaran"),
                       QStringLiteral("Factura")});
    combo1_->setCurrentIndex(2);
}

void asiscambio::RellenaSeries()
{
    combo2_->clear();
    combo3_->clear();
    for (const SerieContador &s : SeriesContadores()) {
        // The entry shows code and name, while the code alone travels as item data; that is what
        // the listing and the transfer read back.
        combo2_->addItem(s.Entrada(), s.codigo);
        combo3_->addItem(s.Entrada(), s.codigo);
    }
    // Both lists are filled together, so one count answers for the two.
    if (combo2_->count() > 0) {
        combo2_->setCurrentIndex(0);
        combo3_->setCurrentIndex(0);
    }
}

void asiscambio::RellenaRejaDocumentos()
{
    std::vector<DocumentoSerie> documentos;
    // When the listing fails, the rows and colours already in the grid stay.
    if (!DocumentosDeSerie(combo1_->currentText(), combo2_->currentData().toString(), documentos))
        return;
    muestra(documentos);
    // Painting is held back while the rows are coloured and must be turned on again after the
    // loop.
    reja_->setRedraw(false);
    for (size_t i = 0; i < documentos.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        const DocumentoSerie &d = documentos[i];
        // Lines already carried into another document are shown in red.
        if (d.docuVa.isValid()) {
            // A null or zero link means not carried over yet and gives black on white; a link such
            // as 15 gives white on red.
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
    // Row 1 exists only when something is listed below the heading.
    if (reja_->Rows() > 1)
        reja_->setRow(1);
}

void asiscambio::CambiaSerieDocumentos()
{
    const QString tipo = combo1_->currentText().trimmed();
    const QString destino = combo3_->currentData().toString().trimmed();
    QStringList rehusados;
    // Each remedy with the numbers it is for, in the order first met.
    QStringList remedios;
    QList<QStringList> numerosDe;
    for (int fila = 1; fila < reja_->Rows(); ++fila) {
        if (reja_->CellChecked(fila, 3) != ui::FlexGrid::Checked)
            continue;
        const double n = reja_->CifraCelda(fila, 2).value_or(0);
        QString error, queHacer;
        const Traslado t = CambiaSerieDocumento(combo1_->currentText(), n, combo2_->currentData().toString(), destino,
                                                &error, &queHacer);
        // A document moved, or no longer found in the source series, adds nothing to the message.
        if (t != Traslado::Ocupado && t != Traslado::Contabilizada && t != Traslado::Fallo)
            continue;
        rehusados << QStringLiteral("%1 %2: %3").arg(tipo, numero(n), motivo(t, error, destino));
        const QString r = remedio(t, queHacer, destino);
        // The two lists run in parallel: numerosDe[i] holds the numbers for remedios[i], so they
        // must grow together. If 12 and 15 are taken in the target and 20 is posted, the first
        // remedy gets "12, 15" and the second "20".
        qsizetype i = remedios.indexOf(r);
        if (i < 0) {
            remedios << r;
            numerosDe << QStringList();
            i = remedios.size() - 1;
        }
        numerosDe[i] << numero(n);
    }
    // What stayed in the source series is said once, at the end, with what to do about it.
    if (rehusados.isEmpty())
        return;
    QString texto = QStringLiteral("Estos documentos no se han trasladado:\n") + rehusados.join(u'\n') + u'\n';
    for (qsizetype i = 0; i < remedios.size(); ++i)
        texto += QStringLiteral("\n%1 %2: %3.").arg(tipo, numerosDe[i].join(QStringLiteral(", ")), remedios[i]);
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Cambio de Serie en documentos"));
}

} // namespace torvex::exchange
