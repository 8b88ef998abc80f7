// The grids of MANTART, its stock per warehouse, its prices and its monthly
// figures.
#include "masters/articulos/MANTART.h"

#include "data/companias/CifrasMensuales.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Almacenes.h"
#include "documents/motor/CosteArticulo.h"
#include "masters/articulos/PreciosArticulo.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QValueAxis>

namespace torvex::masters {

namespace {

const QString DosDecimales = QStringLiteral("#,##0.00");
// Where document lines that name no warehouse move their stock.
const QString AlmacenPorDefecto = QStringLiteral("0001");
const QColor Naranja(255, 224, 192);
const QColor Azul(0, 0, 255);
const QColor Blanco(255, 255, 255);

const QStringList &meses()
{
    static const QStringList m{QStringLiteral("Enero"),   QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                               QStringLiteral("Abril"),   QStringLiteral("Mayo"),    QStringLiteral("Junio"),
                               QStringLiteral("Julio"),   QStringLiteral("Agosto"),  QStringLiteral("Septiembre"),
                               QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return m;
}

// A figure written in a cell or a box as they read it back: plain, to the
// decimals a price or a quantity keeps.
QString plano(double n)
{
    return ui::FormateaNumero(RedondeaDecimal(n, ui::DecimalesMaximos), QString());
}

// A tariff's margin written as its row takes it.
QString margen(double n)
{
    return ui::FormateaNumero(RedondeaDecimal(n, MANTART::margenTarifa().decimales), QString());
}

void titulos(ui::FlexGrid *g, const QStringList &t, const QList<int> &anchos)
{
    for (int c = 0; c < t.size(); ++c) {
        g->setTextMatrix(0, c, t[c]);
        // A width of 0, or a list of widths that ends early, leaves the column as the grid has it:
        // the sales grid passes 0 for Margen.
        if (c < anchos.size() && anchos[c] > 0)
            g->setColWidth(c, anchos[c]);
    }
}

// The one total row of a monthly grid, below the months: blue sums on white.
void filaTotales(ui::FlexGrid *g)
{
    // Each sum also writes the row's caption into the first figures column:
    // summing that column last puts its own figure back there.
    for (int c = g->Cols() - 1; c >= 1; --c)
        g->Subtotal(ui::FlexGrid::STSum, -1, c, DosDecimales, Blanco, Azul, false);
    g->setTextMatrix(g->Rows() - 1, 0, QStringLiteral("Totales"));
}

} // namespace

// The one definition of a tariff's percentage: tomaDeTarifa reads cells with it and margen rounds
// to its decimals, so a computed percentage is written with as many decimals as a typed one may
// have.
ui::TipoCifra MANTART::margenTarifa()
{
    return ui::Porcentaje(2, ui::CifraMaxima);
}

QString MANTART::mascaraPrecio()
{
    const QString m = session::estado().MascaraPrecios;
    return m.isEmpty() ? DosDecimales : m;
}

// Fixes the rows and columns of the five grids and the kind of figure their cells take. The other
// methods address cells by number, so a row or column moved here must be moved there too:
// alEditarTarifa counts on percentages in row 1, LEERST on stock in column 1 and DibujaGrafico on
// sales in column 3.
void MANTART::ConfiguraRejas()
{
    unidmedidas_->setRows(9);
    unidmedidas_->setCols(2);
    unidmedidas_->setFixedRows(1);
    unidmedidas_->setFixedCols(0);
    unidmedidas_->setEditable(true);
    unidmedidas_->setColWidth(0, 1200);
    unidmedidas_->setColWidth(1, 100);
    unidmedidas_->setExtendLastCol(true);
    unidmedidas_->setTextMatrix(0, 0, QStringLiteral("Opciones"));
    // The same caption goes in both cells of the heading because merging joins neighbours with
    // equal text; with different texts the heading would stay split.
    unidmedidas_->setTextMatrix(0, 1, QStringLiteral("Opciones"));
    unidmedidas_->setCellAlignment(ui::CellRange(0, 0, 0, 1), Qt::AlignCenter);
    static const char *const medidas[] = {"Unidad", "Volumen", "Lote", "Ud/Lote", "Peso", "Largo", "Ancho", "Grueso"};
    // Unidad and Volumen must stay in rows 1 and 2, where alCambiarCeldaMedidas offers its lists.
    for (int f = 1; f <= 8; ++f)
        unidmedidas_->setTextMatrix(f, 0, QString::fromLatin1(medidas[f - 1]));
    unidmedidas_->setCellBackColor(ui::CellRange(1, 0, 8, 0), Naranja);
    unidmedidas_->setMergeCells(ui::FlexGrid::MergeFree);
    unidmedidas_->setMergeRow(0, true);
    // The captions are not typed over; the units are chosen from lists and
    // the rest are measures, all read back as quantities.
    unidmedidas_->setColEditable(0, false);
    unidmedidas_->setColCifra(1, ui::Cantidad(ui::DecimalesMaximos));

    vsFlexGrid3_->setRows(3);
    vsFlexGrid3_->setCols(7);
    vsFlexGrid3_->setFixedRows(1);
    vsFlexGrid3_->setFixedCols(1);
    vsFlexGrid3_->setEditable(true);
    vsFlexGrid3_->setExtendLastCol(true);
    vsFlexGrid3_->setTextMatrix(1, 0, QStringLiteral("%"));
    vsFlexGrid3_->setTextMatrix(2, 0, QStringLiteral("Precio"));
    titulos(vsFlexGrid3_, {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                           QStringLiteral("E"), QStringLiteral("F")},
            {700, 1077, 1078, 1078, 1077, 1077, 100}); // "Precio" whole in the first
    for (int c = 0; c < 7; ++c)
        vsFlexGrid3_->setFixedAlignment(c, Qt::AlignCenter);
    for (int c = 1; c <= 6; ++c) {
        vsFlexGrid3_->setColFormat(c, mascaraPrecio());
        vsFlexGrid3_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // The kind is set by column and so holds for both rows; tomaDeTarifa puts the percentage's
        // own over it while the current cell is in row 1.
        vsFlexGrid3_->setColCifra(c, ui::Importe(ui::DecimalesMaximos));
    }
    tomaDeTarifa();

    // A heading and twelve months, so a month's number is its row. filaTotales puts the sums below
    // them.
    vsFlexGrid1_->setRows(13);
    vsFlexGrid1_->setCols(5);
    vsFlexGrid1_->setFixedRows(1);
    vsFlexGrid1_->setFixedCols(1);
    titulos(vsFlexGrid1_, {QStringLiteral("Mes"), QStringLiteral("Unidades"), QStringLiteral("Coste"),
                           QStringLiteral("Ventas"), QStringLiteral("Margen")},
            {1500, 900, 1600, 1600, 0});
    vsFlexGrid4_->setRows(13);
    vsFlexGrid4_->setCols(3);
    vsFlexGrid4_->setFixedRows(1);
    vsFlexGrid4_->setFixedCols(1);
    titulos(vsFlexGrid4_, {QStringLiteral("Mes"), QStringLiteral("Unidades"), QStringLiteral("Coste")}, {2000, 1500, 10});
    vsFlexGrid4_->setExtendLastCol(true);
    for (ui::FlexGrid *g : {vsFlexGrid1_, vsFlexGrid4_}) {
        for (int f = 1; f <= 12; ++f)
            g->setTextMatrix(f, 0, meses()[f - 1]);
        for (int c = 1; c < g->Cols(); ++c)
            g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The sales are read back for their chart: units, costs, sales and
    // margins, of either sign.
    vsFlexGrid1_->setColCifra(1, ui::Cantidad(ui::DecimalesMaximos, true));
    for (int c = 2; c <= 4; ++c)
        vsFlexGrid1_->setColCifra(c, ui::Importe(ui::DecimalesMaximos, true));

    vsFlexGrid2_->setRows(50);
    vsFlexGrid2_->setCols(8);
    vsFlexGrid2_->setFixedRows(1);
    vsFlexGrid2_->setFixedCols(0);
    vsFlexGrid2_->setEditable(true);
    vsFlexGrid2_->setExtendLastCol(true);
    titulos(vsFlexGrid2_, {QStringLiteral("Alm."), QStringLiteral("Stock"), QStringLiteral("Ult. Ent."),
                           QStringLiteral("Ult. Sal."), QStringLiteral("Pdte. Ent."), QStringLiteral("Pdte. Sal."),
                           QStringLiteral("Ent. Prod."), QStringLiteral("Sal. Prod.")},
            {500, 800, 1000, 1000, 820, 820, 860, 100});
    // The warehouses' codes come from the warehouses. Units of either sign,
    // the last days they moved.
    vsFlexGrid2_->setColEditable(0, false);
    for (int c : {1, 4, 5, 6, 7})
        vsFlexGrid2_->setColCifra(c, ui::Cantidad(ui::DecimalesMaximos, true));
    for (int c : {2, 3})
        vsFlexGrid2_->setColCifra(c, ui::Fecha());
}

// Offers the VAT rates of codes 1 to 3 and 7 to 10 that the table holds. Items are added to those
// already in the box, and a failure leaves the ones read so far.
void MANTART::LeerIVAS()
{
    try {
        data::RsIVATAB->setIndex(QStringLiteral("INDIVA"));
        for (int n = 1; n <= 10; ++n) {
            // Rates 4 to 6 are not offered for articles.
            if (n >= 4 && n <= 6)
                continue;
            session::estado().ClaveBusqueda = QString::number(n);
            data::RsIVATAB->Seek(QStringLiteral("="), {QString::number(n)});
            // A missing code leaves no gap in the list, so the item's data, not its position,
            // tells the rate: with 1, 2, 3 and 8 on file, position 3 carries 8.
            if (data::RsIVATAB->noMatch())
                continue;
            QString descripcion = data::RsIVATAB->value("DescIVA").toString();
            if (descripcion.isEmpty())
                descripcion = QStringLiteral("Libre");
            Combo1_->addItem(QString::number(n) + QStringLiteral(" - ") + descripcion, n);
        }
    } catch (const std::exception &) {
    }
}

// Lists one row per warehouse with the article's stored stock, dates and pending units, then the
// total. It also keeps the texts read in stockLeido_ and resets the two marks reflejaExistencias
// works from, so edits not yet saved are gone from the grid afterwards.
void MANTART::LEERST()
{
    ui::FlexGrid *g = vsFlexGrid2_;
    g->setRedraw(false);
    stockLeido_.clear();
    if (servicioActual_.value_or(false)) {
        // A service moves no stock: no warehouse is listed.
        g->Subtotal(ui::FlexGrid::STClear);
        if (g->Rows() > 1)
            g->setCellText(ui::CellRange(1, 0, g->Rows() - 1, g->Cols() - 1), QString());
    } else {
        QStringList almacenes;
        try {
            dao::RecordsetRef rs = data::BaseAlmacenes->OpenRecordset(
                QStringLiteral("SELECT ALMACEN.ALMCODIGO, ALMACEN.ALMDESCRI, ALMACEN.ALMCALLE, ALMACEN.ALMCODPOSTAL, "
                               "ALMACEN.ALMPOBLACION, ALMACEN.ALMTELEFONO, ALMACEN.ALMFAX, ALMACEN.ALMEMAIL, "
                               "ALMACEN.ALMMATERVEN FROM ALMACEN "),
                dao::RecordsetType::Dynaset);
            for (; !rs->eof(); rs->MoveNext()) {
                const QString codigo = rs->value(0).toString();
                if (!codigo.trimmed().isEmpty())
                    almacenes << codigo;
            }
            rs->Close();
        } catch (const std::exception &) {
        }
        g->Subtotal(ui::FlexGrid::STClear);
        g->setRows(1 + int(almacenes.size()));
        const QString articulo = ICCODIGO_->text().trimmed();
        for (int i = 0; i < almacenes.size(); ++i) {
            const int f = i + 1;
            // The row may still hold the figures of the article shown before, which a warehouse
            // without stock for this one would keep.
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(f, c, QString());
            g->setTextMatrix(f, 0, almacenes[i]);
            if (!articulo.isEmpty()) {
                if (const auto s = data::LeeFilaStock(articulo, almacenes[i].trimmed())) {
                    // A value that is missing leaves the cell blank, so it can be told from a
                    // stored 0.
                    const auto numero = [&](int c, const std::optional<double> &n) {
                        if (n)
                            g->setTextMatrix(f, c, plano(*n));
                    };
                    const auto fecha = [&](int c, const std::optional<QString> &t) {
                        if (t)
                            g->setTextMatrix(f, c, *t);
                    };
                    numero(1, s->stock);
                    fecha(2, s->ultimaEntrada);
                    fecha(3, s->ultimaSalida);
                    numero(4, s->pteEntrar);
                    numero(5, s->reservado);
                    numero(6, s->entProduc);
                    numero(7, s->salirProduc);
                }
            }
            // Taken from the cells once written, so it holds texts as plano leaves them rather
            // than the stored numbers. Column 1 is at position 0 of the list, and the key is the
            // trimmed warehouse code.
            QStringList leido;
            for (int c = 1; c <= 7; ++c)
                leido << g->TextMatrix(f, c);
            stockLeido_.insert(almacenes[i].trimmed(), leido);
        }
        totalStock();
    }
    if (g->Rows() > 1)
        g->setRow(1);
    g->setRedraw(true);
    // The grid shows what is stored, the initial stock included.
    inicialEnRejilla_ = RedondeaImporte(ui::CifraOCero(Text6_));
    // A stock typed before this reading is dropped; otherwise reflejaExistencias would force it on
    // the rows just loaded.
    existenciasTecleadas_ = false;
}

void MANTART::totalStock()
{
    vsFlexGrid2_->Subtotal(ui::FlexGrid::STSum, -1, 1, DosDecimales, Azul, Blanco, false, QStringLiteral("Total"));
}

// The total row is skipped, or the stock would count twice: warehouses with 5 and 7 add up to 12,
// but to 24 with their total. A blank cell counts as 0.
double MANTART::sumaRejillaStock() const
{
    double suma = 0;
    for (int f = 1; f < vsFlexGrid2_->Rows(); ++f) {
        if (!vsFlexGrid2_->IsSubtotal(f))
            suma += vsFlexGrid2_->CifraCelda(f, 1).value_or(0);
    }
    return suma;
}

// A stock edited in the grid is carried to the article's own box as the sum of the warehouses; an
// edit of another column leaves that box alone.
void MANTART::alEditarStock(int fila, int col)
{
    if (col == 1) {
        CSTOCK_->setText(plano(sumaRejillaStock()));
        vsFlexGrid2_->setRow(fila);
    }
    totalStock();
}

// Adds the amount, of either sign, to the stock of the default warehouse. The result tells whether
// its row is listed, not whether something changed: an amount of 0 gives true as well.
bool MANTART::sumaAlAlmacenPorDefecto(double cantidad)
{
    // What is to be saved as a service keeps no stock.
    if (CSERVICIO_->isChecked())
        return false;
    ui::FlexGrid *g = vsFlexGrid2_;
    for (int f = 1; f < g->Rows(); ++f) {
        if (g->IsSubtotal(f) || g->TextMatrix(f, 0).trimmed().compare(AlmacenPorDefecto, Qt::CaseInsensitive) != 0)
            continue;
        if (cantidad != 0) {
            // A blank cell counts as 0 here. alEditarStock then runs as if the sum had been typed,
            // which brings the box and the total row up to date.
            g->setTextMatrix(f, 1, plano(g->CifraCelda(f, 1).value_or(0) + cantidad));
            alEditarStock(f, 1);
        }
        return true;
    }
    return false;
}

// Carries what was typed outside the grid into it. With the initial stock raised from 10 to 15, a
// default warehouse holding 20 goes to 25; with 40 typed as stock over warehouses that add up to
// 30, it gains 10.
void MANTART::reflejaExistencias()
{
    // The initial stock is the default warehouse's from the first save on: a
    // change of it moves that warehouse by the difference. A service has no
    // warehouse rows and moves nothing.
    const double inicial = RedondeaImporte(ui::CifraOCero(Text6_));
    if (inicial != inicialEnRejilla_) {
        sumaAlAlmacenPorDefecto(inicial - inicialEnRejilla_);
        // The figure now counted becomes the new starting point, so a second call does not add the
        // same difference again.
        inicialEnRejilla_ = inicial;
    }
    if (!existenciasTecleadas_)
        return;
    existenciasTecleadas_ = false;
    // The stock typed is what the warehouses are to add up to: the default
    // warehouse takes the difference.
    const double suma = sumaRejillaStock();
    // An emptied box asks for a stock of 0, while a text that is no figure gives nothing and
    // leaves the warehouses as they are.
    const std::optional<double> n =
        CSTOCK_->text().trimmed().isEmpty() ? std::optional<double>(0) : ui::CifraDe(CSTOCK_);
    // The heading and the total take two rows, so a warehouse is listed from three rows on.
    const bool hayAlmacenes = vsFlexGrid2_->Rows() > 2;
    if (n && sumaAlAlmacenPorDefecto(*n - suma))
        return;
    // Nothing could take it: the box shows again what the warehouses hold.
    if (hayAlmacenes)
        CSTOCK_->setText(plano(suma));
}

// Gives the cost the company's option names, or nothing when the option links no cost or the box
// holds no figure. In both cases alEditarTarifa leaves the other row alone.
std::optional<double> MANTART::costeBase() const
{
    switch (BaseDeTarifas(actualizaPvp_)) {
    case BaseTarifas::UltimaCompra:
        return ui::CifraDe(CPRECULTCOMPRA_);
    case BaseTarifas::MedioCoste:
        return ui::CifraDe(CPRECIOMEDCOSTE_);
    case BaseTarifas::Ninguna:
        break;
    }
    return std::nullopt;
}

void MANTART::tomaDeTarifa()
{
    vsFlexGrid3_->setCifra(vsFlexGrid3_->Row() == 1 ? std::optional(margenTarifa()) : std::nullopt);
}

// Keeps a tariff's two rows in step: a percentage typed gives the price, a price typed gives the
// percentage. With a cost of 80, 25 gives 100, and 100 typed as price gives 25 back. With no
// linked cost the rows stand on their own.
void MANTART::alEditarTarifa(int fila, int col)
{
    ui::FlexGrid *g = vsFlexGrid3_;
    const bool enlazadas = BaseDeTarifas(actualizaPvp_) != BaseTarifas::Ninguna;
    const std::optional<double> base = costeBase();
    if (enlazadas && base) {
        if (fila == 1) {
            const double p = g->CifraCelda(1, col).value_or(0);
            g->setTextMatrix(2, col, plano(PrecioDeTarifa(*base, p)));
        } else if (fila == 2) {
            // An emptied price is measured as the cost itself and so shows 0 %.
            const double precio = g->CifraCelda(2, col).value_or(*base);
            // With no cost (0, empty or no number) no percentage can be told: the shown one stays.
            if (const auto p = PorcentajeDeTarifa(precio, *base))
                g->setTextMatrix(1, col, margen(*p));
        }
    }
    // Read after the calculation, so a price worked out from a percentage is checked like a typed
    // one.
    if (const auto precio = g->CifraCelda(2, col))
        avisaDecimalesPrecio(*precio);
    g->setRow(1);
}

// The list belongs to the grid and not to a cell, so it is set again as the current cell moves;
// rows without one must clear it, or the last list would stay.
void MANTART::alCambiarCeldaMedidas()
{
    // The units are chosen from lists; the rest are measures.
    switch (unidmedidas_->Row()) {
    case 1:
        unidmedidas_->setComboList(QStringLiteral("1\tMetros|2\tDecímetros|3\tCentímetros|4\tMilímetros"));
        break;
    case 2:
        unidmedidas_->setComboList(QStringLiteral("1\tCúbicos|2\tCuadrados|3\tLineales"));
        break;
    default:
        unidmedidas_->setComboList(QString());
        break;
    }
}

void MANTART::alSalirMedidas()
{
    // Once the grid is left its current cell blends with its column.
    const QColor color = unidmedidas_->Col() == 0 ? Naranja : Blanco;
    QPalette p = unidmedidas_->palette();
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive})
        p.setColor(grupo, QPalette::Highlight, color);
    unidmedidas_->setPalette(p);
}

// Offers to work the prices out again once a cost changes, keeping the percentages. With 20 % and
// a cost that goes from 100 to 110, the price becomes 132.
void MANTART::alSalirCoste(QLineEdit *caja)
{
    const bool medio = caja == CPRECIOMEDCOSTE_;
    if (BaseDeTarifas(actualizaPvp_) != (medio ? BaseTarifas::MedioCoste : BaseTarifas::UltimaCompra))
        return;
    const std::optional<double> coste = ui::CifraDe(caja);
    if (!coste || *coste == costeEntrada_)
        return;
    const QString pregunta =
        medio ? QStringLiteral("El precio medio de coste ha variado. ¿Desea actualizar los precios de venta?")
              : QStringLiteral("El precio de la última compra ha variado. ¿Desea actualizar los precios de venta?");
    // No is the default button, so pressing Enter keeps the prices.
    if (ui::dialogos().MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Mantenimiento de Articulos"))
        != ui::vbYes)
        return;
    // The six prices are replaced, those typed by hand included; a blank percentage gives the cost
    // itself as price.
    for (int c = 1; c <= 6; ++c) {
        const double p = vsFlexGrid3_->CifraCelda(1, c).value_or(0);
        vsFlexGrid3_->setTextMatrix(2, c, plano(PrecioDeTarifa(*coste, p)));
    }
    vsFlexGrid3_->Select(2, 6);
}

// Works out the stock for sale as the stock less the minimum: 12 and 5 give 7, and 3 and 5 give
// -2.
void MANTART::alCambiarStock()
{
    // Putting "0" back into a box changes it again, to the same end.
    if (calculandoStock_)
        return;
    calculandoStock_ = true;
    for (QLineEdit *c : {CSTOCKVENTA_, CSTOCKMINIMO_, CSTOCK_}) {
        if (c->text().trimmed().isEmpty())
            c->setText(QStringLiteral("0"));
    }
    const double venta = ui::CifraOCero(CSTOCK_) - ui::CifraOCero(CSTOCKMINIMO_);
    CSTOCKVENTA_->setText(plano(venta));
    calculandoStock_ = false;
}

void MANTART::alCambiarPeriodica()
{
    const bool on = CFACTURPERIODICA_->checkState() == Qt::Checked;
    SSPanel26_->setEnabled(on);
    for (QRadioButton *r : CFACPERFIJO_)
        r->setEnabled(on);
    CFACTURARCADA_->setEnabled(on);
    CAPARTIRMES_->setEnabled(on);
}

// Fills the monthly sales of the article from the documents chosen in Combo2_, with their cost and
// margin, and totals them. DibujaGrafico draws from these cells, so it must run after this.
void MANTART::CARGOCONTABILIDAD()
{
    const QString articulo = ICCODIGO_->text().trimmed();
    if (articulo.isEmpty())
        return;
    ui::FlexGrid *g = vsFlexGrid1_;
    g->setRedraw(false);
    g->Subtotal(ui::FlexGrid::STClear);
    g->setCellText(ui::CellRange(1, 1, g->Rows() - 1, g->Cols() - 1), QString());
    const QString fuente = Combo2_->currentText().toUpper();
    std::optional<data::CifrasPorMes> cifras;
    if (fuente == QLatin1String("FACTURAS"))
        cifras = data::SumaPorMes(data::LineasDelEjercicio::Facturas, data::FiltroLineas::Articulo, articulo);
    else if (fuente == QLatin1String("ALBARANES"))
        cifras = data::SumaPorMes(data::LineasDelEjercicio::Albaranes, data::FiltroLineas::Articulo, articulo);
    // Lines are counted rather than units: a sale of 5 and a return of 5 add up to 0 but are
    // movement. With no lines the months stay blank and get no total row.
    const bool hayLineas =
        cifras && std::any_of(cifras->begin(), cifras->end(), [](const data::CifrasMes &m) { return m.lineas > 0; });
    if (!hayLineas) {
        g->setRedraw(true);
        return;
    }
    // The unit cost as the company values stock: each month's purchases up
    // to its end (their average, or the last one's price), else the cost the
    // record holds.
    QLineEdit *caja = session::estado().TipoPrecioCoste == QLatin1String("01") ? CPRECIOMEDCOSTE_ : CPRECULTCOMPRA_;
    if (caja->text().isEmpty())
        caja->setText(QStringLiteral("0"));
    const double enFicha = ui::CifraOCero(caja);
    const int anio = sesion().EjercicioActivo.trimmed().toInt();
    for (int m = 1; m <= 12; ++m) {
        // The record's cost stands when the month's cannot be read, so one failed reading does not
        // stop the other months.
        double precio = enFicha;
        try {
            // The first of the next month less one day is the last of this one, whatever its
            // length: 29 February in a leap year.
            const QDate fin = QDate(anio, m, 1).addMonths(1).addDays(-1);
            const data::EstadoCoste e = documents::EstadoCosteArticulo(articulo, fin);
            precio = (documents::CosteEsPrecioMedio() ? e.medio : e.ultima).value_or(enFicha);
        } catch (const dao::Error &) {
        }
        const data::CifrasMes &c = (*cifras)[size_t(m - 1)];
        g->setTextMatrix(m, 1, plano(c.unidades));
        g->setTextMatrix(m, 2, plano(c.unidades * precio));
        g->setTextMatrix(m, 3, plano(c.importe));
        g->setTextMatrix(m, 4, plano(c.importe - c.unidades * precio));
    }
    for (int c = 1; c <= 4; ++c)
        g->setColFormat(c, DosDecimales);
    filaTotales(g);
    // Months without movement show blank cells, and so does a zero total.
    for (int f = 1; f < g->Rows(); ++f) {
        for (int c = 1; c < g->Cols(); ++c) {
            // A text that reads as no number counts as 1 here, so it is not blanked as a zero.
            if (!g->TextMatrix(f, c).isEmpty() && g->CifraCelda(f, c).value_or(1) == 0)
                g->setTextMatrix(f, c, QString());
        }
    }
    g->setRedraw(true);
}

void MANTART::CARGOCOMPRAS()
{
    ui::FlexGrid *g = vsFlexGrid4_;
    g->setRedraw(false);
    g->setCellText(ui::CellRange(1, 1, g->Rows() - 1, g->Cols() - 1), QString());
    const QString articulo = ICCODIGO_->text().trimmed();
    // Starts as twelve empty months rather than nothing, so a blank article still gets its total
    // row; a sum that comes back as nothing leaves the grid blank.
    std::optional<data::CifrasPorMes> cifras = data::CifrasPorMes{};
    if (!articulo.isEmpty())
        cifras = data::SumaPorMes(data::LineasDelEjercicio::ComprasAlbaranes, data::FiltroLineas::Articulo, articulo);
    if (cifras) {
        for (int m = 1; m <= 12; ++m) {
            const data::CifrasMes &c = (*cifras)[size_t(m - 1)];
            if (c.lineas == 0)
                continue;
            g->setTextMatrix(m, 1, plano(c.unidades));
            g->setTextMatrix(m, 2, ui::FormateaNumero(c.importe, DosDecimales));
        }
        filaTotales(g);
    }
    g->setRedraw(true);
}

// Draws the twelve months of one column of the sales grid as bars. The values are read from the
// cells, so the total row stays out and a blank month counts as 0.
void MANTART::DibujaGrafico()
{
    struct Medida {
        const char *nombre;
        const char *titulo;
        int columna;
    };
    static const Medida medidas[] = {
        {"Unidades", "Gráfico Estadístico de Unidades Vendidas", 1},
        {"Coste", "Gráfico Estadístico de Costes Mensuales", 2},
        {"Ventas", "Gráfico Estadístico de Ventas Mensuales", 3},
        {"Margen", "Gráfico Estadístico de Márgenes Mensuales", 4},
    };
    // Another text keeps the title and the column last chosen.
    for (const Medida &m : medidas) {
        if (medida_->currentText() == QLatin1String(m.nombre)) {
            grafico_->setTitle(QString::fromUtf8(m.titulo));
            columnaGrafico_ = m.columna;
        }
    }
    auto *serie = new QBarSeries;
    auto *valores = new QBarSet(grafico_->title());
    for (int m = 1; m <= 12; ++m) {
        *valores << vsFlexGrid1_->CifraCelda(m, columnaGrafico_).value_or(0);
    }
    serie->append(valores);
    // The chart keeps what it is given, so the old bars and axes are taken out first; otherwise
    // each drawing would add its own beside them.
    grafico_->removeAllSeries();
    for (QAbstractAxis *eje : grafico_->axes())
        grafico_->removeAxis(eje);
    grafico_->addSeries(serie);
    auto *ejeMeses = new QBarCategoryAxis;
    ejeMeses->append({QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                      QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                      QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic")});
    grafico_->addAxis(ejeMeses, Qt::AlignBottom);
    // A series can be attached to an axis once both are in the chart, hence the order of these
    // calls.
    serie->attachAxis(ejeMeses);
    auto *ejeValores = new QValueAxis;
    grafico_->addAxis(ejeValores, Qt::AlignLeft);
    serie->attachAxis(ejeValores);
    grafico_->legend()->hide();
}

} // namespace torvex::masters
