/*
 * Turns the measures of one piece and a number of pieces into a line's quantity, using the
 * article's unit and kind of measure. AbreParaLinea copies the row's measures into the global
 * MedidasLinea, runs the dialog and writes the array back to the row. The dialog reads the article
 * first and then lays the line's own measures over it; Enter in the last box computes the
 * quantity. Measures, factor and kind live in globals and statics, so one line is handled at a
 * time.
 */
#include "session/opciones/FMedidas.h"

#include "data/maestros/Articulos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <optional>

namespace torvex::opciones {

// Same order as the boxes and as columns 33 to 36. A 0 means the line has no measure of its own,
// and the article's is shown.
std::array<double, 4> MedidasLinea{};
double CantidadMedida = 0;
qint16 FMedidas::FactorUnidad = 0;
quint8 FMedidas::TipoMedida = 0;

namespace {

const char *const kCaptions[4] = {"Largo", "Ancho", "Grueso", "Cantidad"};

// A number as the system writes it: its own decimal separator, no grouping.
QString textoNumero(double v)
{
    // Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 is written as
    // 0.3.
    QString t = QString::number(v, 'g', 15);
    t.replace(QLatin1Char('.'), sesion().DecimalDelSistema);
    return t;
}

} // namespace

ui::TipoCifra FMedidas::TomaMedida()
{
    return ui::Cantidad(ui::DecimalesMaximos);
}

ui::TipoCifra FMedidas::TomaPiezas()
{
    return ui::Cantidad(ui::DecimalesMaximos, true);
}

// Each of the three measures is divided by the factor, hence its cube: 200 x 50 x 2 cm with factor
// 100 is 20000 / 1000000 = 0.02 cubic metres. The factor must not be 0, which calcula rules out
// beforehand.
double CalculaVolumen(double largo, double ancho, double grueso, int factor)
{
    const double f = factor;
    return largo * ancho * grueso / (f * f * f);
}

// Two measures, so the factor is squared: 200 x 50 cm is 10000 / 10000 = 1 square metre.
double CalculaSuperficie(double largo, double ancho, int factor)
{
    const double f = factor;
    return largo * ancho / (f * f);
}

double CalculaLongitud(double largo, int factor)
{
    return largo / double(factor);
}

FMedidas::FMedidas(ui::FlexGrid *cuerpofa, QWidget *padre) : QDialog(padre), cuerpofa_(cuerpofa)
{
    setObjectName(QStringLiteral("FMedidas"));
    setWindowTitle(QStringLiteral("Medidas"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *l = new QGridLayout(this);
    l->setContentsMargins(8, 6, 8, 8);
    l->setHorizontalSpacing(6);
    for (int i = 0; i < 4; ++i) {
        etiquetas_[i] = new QLabel(QString::fromLatin1(kCaptions[i]), this);
        etiquetas_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        cajas_[i] = new QLineEdit(this);
        cajas_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        cajas_[i]->setAlignment(Qt::AlignRight);
        cajas_[i]->setMinimumWidth(ui::TwipsAPixeles(1100));
        cajas_[i]->installEventFilter(this);
        // A figure that is none is refused where it is typed, and kept.
        ui::LeeComo(cajas_[i], i < 3 ? TomaMedida() : TomaPiezas());
        l->addWidget(etiquetas_[i], 0, i);
        l->addWidget(cajas_[i], 1, i);
    }
    // The pieces stand apart from the measures.
    etiquetas_[3]->setStyleSheet(QStringLiteral("color: #8a1c1c; font-weight: bold;"));
    cajas_[3]->setStyleSheet(QStringLiteral("background: #fff4d6;"));
    for (int i = 0; i < 3; ++i)
        setTabOrder(cajas_[i], cajas_[i + 1]);

    if (cuerpofa_ && cuerpofa_->Row() >= 0)
        LeerMedidasArticulo(cuerpofa_->TextMatrix(cuerpofa_->Row(), ColArticulo));
    else
        LeerMedidasArticulo(QString());
    coloca();
    cajas_[0]->setFocus();
}

FMedidas::~FMedidas() = default;

// Puts the dialog below the current cell, with its left edge near the quantity column, by adding
// up the widths of the columns before it. The sums are in twips and become pixels only for the
// move, with the vertical ones converted on their own scale.
void FMedidas::coloca()
{
    if (!cuerpofa_)
        return;
    int izquierda = 45;
    for (int c = 0; c < ColCantidad; ++c)
        izquierda += cuerpofa_->ColWidth(c);
    const int arriba = cuerpofa_->CellTop() + cuerpofa_->CellHeight() + 100;
    const QPoint origen = cuerpofa_->mapToGlobal(QPoint(0, 0));
    move(origen.x() + ui::TwipsAPixeles(izquierda), origen.y() + ui::TwipsAPixeles(arriba, Qt::Vertical));
}

void FMedidas::LeerMedidasArticulo(const QString &codigo)
{
    QVariant unidad, volumen, iniciales[3];
    // Each line by its own article: a kind or unit left from the line
    // before would turn these measures into another article's quantity.
    FactorUnidad = 0;
    TipoMedida = 0;
    try {
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT Unidad, Volumen, CampoNumeroLibre1, CampoNumeroLibre2, CampoNumeroLibre3 "
                           "FROM ArticulosTabla WHERE ArtCodigo = ?"),
            dao::RecordsetType::Snapshot, dao::Params{codigo});
        // An unknown article, like a failed read below, leaves kind and factor at 0, and calcula
        // then does nothing.
        if (rs->eof()) {
            rs->Close();
            return;
        }
        unidad = rs->value(0);
        volumen = rs->value(1);
        for (int i = 0; i < 3; ++i)
            iniciales[i] = rs->value(2 + i);
        rs->Close();
    } catch (const dao::Error &) {
        return;
    }

    static const struct {
        const char *sufijo;
        qint16 factor;
    } unidades[] = {{" (m)", 1}, {" (dc)", 10}, {" (cm)", 100}, {" (mm)", 1000}};
    // Unit codes run from 1 to 4: code 3 takes the third entry, " (cm)" with factor 100. A null
    // unit converts to 0, so the factor stays 0 and the captions show no unit.
    const int u = int(unidad.toDouble());
    if (u >= 1 && u <= 4) {
        FactorUnidad = unidades[u - 1].factor;
        for (int i = 0; i < 3; ++i)
            etiquetas_[i]->setText(QString::fromLatin1(kCaptions[i]) + QString::fromLatin1(unidades[u - 1].sufijo));
    }
    TipoMedida = quint8(int(volumen.toDouble()));
    // Kind 1 is volume and needs all three measures, kind 2 is surface and does without thickness,
    // and kind 3 is length and uses the first box alone.
    cajas_[2]->setEnabled(TipoMedida != 2 && TipoMedida != 3);
    cajas_[1]->setEnabled(TipoMedida != 3);
    for (int i = 0; i < 3; ++i)
        cajas_[i]->setText(iniciales[i].isNull() ? QString() : textoNumero(iniciales[i].toDouble()));
    // The line's own measures win over the article's.
    for (int i = 0; i < 4; ++i)
        if (MedidasLinea[size_t(i)] > 0)
            cajas_[i]->setText(textoNumero(MedidasLinea[size_t(i)]));
}

void FMedidas::calcula()
{
    // An article of no measure kind or unit, or no pieces typed, gives no
    // quantity: the line keeps its own, not one left from another line.
    const auto piezas = ui::CifraDe(cajas_[3]);
    if (!piezas || TipoMedida < 1 || TipoMedida > 3 || FactorUnidad == 0)
        return;
    const auto l = ui::CifraDe(cajas_[0]);
    const auto a = ui::CifraDe(cajas_[1]);
    const auto g = ui::CifraDe(cajas_[2]);
    // A missing measure that the kind needs leaves this at 0, and the quantity written is then 0.
    double pieza = 0;
    if (TipoMedida == 1 && l && a && g)
        pieza = CalculaVolumen(*l, *a, *g, FactorUnidad);
    else if (TipoMedida == 2 && l && a)
        pieza = CalculaSuperficie(*l, *a, FactorUnidad);
    else if (TipoMedida == 3 && l)
        pieza = CalculaLongitud(*l, FactorUnidad);
    // Four pieces of 200 x 50 cm sold by surface give 4 x 1 = 4 square metres.
    CantidadMedida = *piezas * pieza;
    if (cuerpofa_)
        cuerpofa_->setTextMatrix(cuerpofa_->Row(), ColCantidad, textoNumero(CantidadMedida));
}

// Both accept and reject end here, so one override covers Enter, Esc and the window's close
// button.
void FMedidas::done(int resultado)
{
    // Whichever way it closes, the typed measures go back to the line; a box
    // that holds no number leaves the line's stored measure.
    for (int i = 0; i < 4; ++i)
        if (const auto v = ui::CifraDe(cajas_[i]))
            MedidasLinea[size_t(i)] = *v;
    QDialog::done(resultado);
}

bool FMedidas::eventFilter(QObject *objeto, QEvent *evento)
{
    int i = 0;
    while (i < 4 && objeto != cajas_[i])
        ++i;
    if (i == 4)
        return QDialog::eventFilter(objeto, evento);

    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (i == 3) {
                // The one call to calcula: leaving with Esc still hands back the typed measures
                // but computes no new quantity.
                calcula();
                accept();
            } else {
                // Disabled boxes are skipped, so for an article sold by length Enter goes from the
                // length straight to the pieces.
                focusNextChild();
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FMedidas::AbreParaLinea(ui::FlexGrid *cuerpofa, QWidget *padre)
{
    if (!cuerpofa)
        return;
    // The row is read once, so the measures return to the row they came from.
    const int fila = cuerpofa->Row();
    for (int i = 0; i < 4; ++i) {
        // Cleared first, so a cell without a number does not inherit the measure of the line
        // opened before.
        MedidasLinea[size_t(i)] = 0;
        if (const auto v = cuerpofa->CifraCelda(fila, ColPrimeraMedida + i))
            MedidasLinea[size_t(i)] = *v;
    }
    {
        FMedidas dialogo(cuerpofa, padre);
        dialogo.exec();
    }
    // By now done has put the typed figures in the array. All four cells are written, so one
    // without a measure receives 0.
    for (int i = 0; i < 4; ++i)
        cuerpofa->setTextMatrix(fila, ColPrimeraMedida + i, textoNumero(MedidasLinea[size_t(i)]));
}

} // namespace torvex::opciones
