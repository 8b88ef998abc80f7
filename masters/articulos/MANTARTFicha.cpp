// Reading, clearing, saving and deleting the article shown in MANTART.
#include "masters/articulos/MANTART.h"
#include "platform/core/Paso.h"

#include "data/maestros/Simbologias.h"
#include "documents/motor/Conversiones.h"
#include "masters/articulos/FichaArticulo.h"
#include "masters/marco/ImagenMaestro.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/TerminalesAbiertos.h"

#include <QAbstractAxis>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <functional>
#include <utility>

namespace torvex::masters {

namespace {

const QString TituloVentana = QStringLiteral("TorVex.- Mantenimiento de Articulos");
const QString FechaVacia = QStringLiteral("__/__/____");

// Each step of reading or clearing stands on its own.
// A field's value as its control shows it: text as stored, numbers in their
// plain regional form ("12,5").
QString texto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    const int tipo = v.metaType().id();
    if (tipo == QMetaType::Double || tipo == QMetaType::Float || tipo == QMetaType::Int || tipo == QMetaType::LongLong)
        return ui::FormateaNumero(v.toDouble(), QString());
    return v.toString();
}

// The number a flag's text begins with, as the check boxes read it.
double numeroInicial(const QVariant &v)
{
    static const QRegularExpression n(QStringLiteral("^\\s*[-+]?\\d*(\\.\\d*)?"));
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::Double)
        return v.toDouble();
    return n.match(v.toString()).captured(0).trimmed().toDouble();
}

// A field's value as a box or cell of `tipo` shows it: a number plain, to
// the decimals the kind takes, so that it reads back; text as stored.
QString comoLoToma(const std::optional<ui::TipoCifra> &tipo, const QVariant &v)
{
    const int t = v.metaType().id();
    const bool numero = t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong;
    if (!tipo || !numero || v.isNull())
        return texto(v);
    return ui::FormateaNumero(RedondeaDecimal(v.toDouble(), tipo->decimales), QString());
}

QString bandera(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The twelve tariff fields and their cells: row 1 ("%") holds fields 1 to 6,
// the percentages of tariffs A to F, row 2 ("Precio") fields 7 to 12, their
// prices.
constexpr int Tarifas = 12;
QString campoTarifa(int i)
{
    return QStringLiteral("TarifaPrecioVenta%1").arg(i + 1);
}
int filaTarifa(int i)
{
    return i < 6 ? 1 : 2;
}
int columnaTarifa(int i)
{
    return i % 6 + 1;
}

} // namespace

void MANTART::LeerArticulos()
{
    const QString clave = ICCODIGO_->text().trimmed();
    session::estado().ClaveBusqueda = clave;
    const std::optional<QVariantMap> r = FichaArticulo::Lee(clave);
    if (!r) {
        // A new article under the code typed, with the warehouses its stock
        // and its initial stock go to (none were listed after a service).
        servicioActual_.reset();
        leido_.reset();
        FijaNuevo(true);
        paso([&] { LEERST(); });
        inicialEnRejilla_ = 0;
        reflejaExistencias();
        CALCULARCUENTAS();
        return;
    }
    FijaNuevo(false);
    const QString servicio = r->value(QStringLiteral("TipoEsServicio")).toString().trimmed();
    servicioActual_ = !servicio.isEmpty() && numeroInicial(servicio) != 0;
    SSTab1_->setEnabled(true);
    llenaDesdeRegistro(*r);
}

void MANTART::llenaDesdeRegistro(const QVariantMap &r)
{
    const auto v = [&r](const char *campo) { return r.value(QLatin1String(campo)); };
    const auto pon = [&](QLineEdit *caja, const char *campo) {
        paso([&] {
            if (v(campo).isValid())
                caja->setText(comoLoToma(ui::TipoDeCaja(caja), v(campo)));
        });
    };
    // Zero, or what is no figure, shows as an empty box.
    const auto ponSinCero = [&](QLineEdit *caja, const char *campo) {
        pon(caja, campo);
        if (ui::CifraOCero(caja) == 0)
            caja->clear();
    };
    const auto celda = [&](ui::FlexGrid *g, int fila, int col, const char *campo, bool soloPositivo) {
        paso([&] {
            const QVariant x = v(campo);
            if (!x.isValid() || (soloPositivo && x.toDouble() <= 0))
                return;
            // A tariff's first row is its margin.
            g->setTextMatrix(fila, col, comoLoToma(g == vsFlexGrid3_ && fila == 1 ? margenTarifa() : g->ColCifra(col), x));
        });
    };

    pon(ICCODIGO_, "ArtCodigo");
    pon(Text2_, "CodigoAlternativo");
    pon(ICDESCRIPCION_, "Descripcion");
    paso([&] {
        if (v("Detalles").isValid())
            Text1_->setPlainText(texto(v("Detalles")));
    });
    pon(CCODFAMILIA_, "Familia");
    pon(CDESFAMILIA_, "DescripcionFamilia");
    paso([&] {
        // The VAT type is the rate's code, as documents read it.
        const int i = Combo1_->findData(int(numeroInicial(v("TipoIVA"))));
        if (i >= 0)
            Combo1_->setCurrentIndex(i);
    });
    ponSinCero(CPRECIOMEDCOSTE_, "MedioCoste");
    // The last cost is kept as text, in the separators of the session that
    // wrote it: shown as the figure it holds.
    paso([&] {
        if (v("UltCompra").isValid())
            CPRECULTCOMPRA_->setText(comoLoToma(ui::TipoDeCaja(CPRECULTCOMPRA_),
                                                documents::CifraGuardada(v("UltCompra"))));
        if (ui::CifraOCero(CPRECULTCOMPRA_) == 0)
            CPRECULTCOMPRA_->clear();
    });
    ponSinCero(CSTOCKMINIMO_, "StockMin");
    ponSinCero(CSTOCKMAXIMO_, "StockMax");
    ponSinCero(CSTOCK_, "Stock");
    ponSinCero(CSTOCKVENTA_, "StockVenta");
    celda(unidmedidas_, 1, 1, "Unidad", true);
    celda(unidmedidas_, 2, 1, "Volumen", true);
    celda(unidmedidas_, 3, 1, "Lote", false);
    celda(unidmedidas_, 4, 1, "UnidadLote", false);
    celda(unidmedidas_, 5, 1, "Peso", false);
    ponSinCero(CTASAPUNTVERDE_, "TasaPtoVerde");
    vsFlexGrid3_->setRedraw(false);
    for (int i = 0; i < Tarifas; ++i)
        celda(vsFlexGrid3_, filaTarifa(i), columnaTarifa(i), campoTarifa(i).toLatin1().constData(), false);
    vsFlexGrid3_->setRedraw(true);
    pon(CDIASCADUCIDAD_, "DiasFechaCaducidad");
    pon(CDIASGARANTIA_, "FabricDiasGarantia");
    pon(CCODFABRICANTE_, "FabricCodigo");
    pon(CDESCRIFABRICANTE_, "FabricDescripcion");
    for (const auto &[caja, campo] : {std::pair{CFECHAALTA_, "FabricFecAlta"}, std::pair{CFECHABAJA_, "FabricFecBaja"}}) {
        // A value that does not fit the mask leaves the box as it was.
        static const QRegularExpression fecha(QStringLiteral("^[0-9_]{2}/[0-9_]{2}/[0-9_]{4}$"));
        const QString t = texto(v(campo)).trimmed();
        if (fecha.match(t).hasMatch())
            caja->setText(t == FechaVacia ? QString() : t);
    }
    pon(CPROVEEDOR_, "ProveedorCodigo");
    pon(CPROVEEDORNOMBRE_, "ProveedorNombre");
    // The till's price and discount read back as the till and the box show
    // them: the price in the price mask, the discount in the amount mask.
    const auto ponMascara = [&](QLineEdit *caja, const char *campo, const QString &mascara) {
        paso([&] {
            const QVariant x = v(campo);
            if (!x.isValid() || x.isNull())
                return;
            bool numero = false;
            const double n = x.toDouble(&numero);
            if (numero)
                ui::MuestraCifra(caja, n, ui::DecimalesDeMascara(mascara));
            else
                caja->setText(texto(x));
        });
    };
    const QString importes = session::estado().MascaraImportes;
    ponMascara(CPRECIOTPV_, "TPVPrecio", mascaraPrecio());
    ponMascara(CDTOTPV_, "TPVDescuento", importes.isEmpty() ? ui::MascaraImporte(2) : importes);
    pon(CAPARTIRMES_, "FacturaMesOrigen");
    paso([&] {
        const QVariant x = v("IniFactMesOrigen");
        const int i = int(x.toDouble());
        if (x.isValid() && i >= 0 && i < CFACTURARCADA_->count())
            CFACTURARCADA_->setCurrentIndex(i);
    });
    pon(CCUENTADEVENTAS_, "CuentaVentas");
    pon(CCUENTADECOMPRAS_, "CuentaCompras");
    for (int i = 0; i < 4; ++i) {
        pon(CLIBRE_[i], QByteArray("CampoUsuario" + QByteArray::number(2 * i + 1)).constData());
        pon(CCAMPOLIBREDES_[i], QByteArray("CampoUsuario" + QByteArray::number(2 * i + 2)).constData());
    }
    celda(unidmedidas_, 6, 1, "CampoNumeroLibre1", false);
    celda(unidmedidas_, 7, 1, "CampoNumeroLibre2", false);
    celda(unidmedidas_, 8, 1, "CampoNumeroLibre3", false);
    pon(Text6_, "CampoNumeroLibre4");
    const std::pair<QCheckBox *, const char *> marcas[] = {
        {CNUMEROSERIE_, "NumerosSerie"},       {CCONTROLSTOCKNUM_, "ControlStockNumSerie"},
        {CPORLOTES_, "EsLotes"},               {CFECHACADUCIDAD_, "ControlFechaCaducidad"},
        {CMATERIAPRIMA_, "TipoMateriaPrima"},  {CSERVICIO_, "TipoEsServicio"},
        {CARTICULOOBSOLETO_, "TipoArticuloObsoleto"}, {CFACTURPERIODICA_, "EsFacturaPeriodica"},
        {CARTICULPUBLICABLE_, "PublicableWeb"}, {CEXLUSIVOINTERNET_, "ExclusivaPublicableWeb"}};
    for (const auto &[caja, campo] : marcas)
        caja->setChecked(numeroInicial(v(campo)) == 1);
    // The last option marked wins; none marked leaves none selected.
    opcionesPeriodicas_->setExclusive(false);
    static const char *const opciones[] = {"FacturaFijo", "FacturaActualizarImporte", "FacturaVariable", "FacturaTabla"};
    for (int i = 0; i < 4; ++i)
        CFACPERFIJO_[i]->setChecked(false);
    int marcada = -1;
    for (int i = 0; i < 4; ++i) {
        if (v(opciones[i]).toString() == QLatin1String("1"))
            marcada = i;
    }
    if (marcada >= 0)
        CFACPERFIJO_[marcada]->setChecked(true);
    opcionesPeriodicas_->setExclusive(true);
    pon(Text5_, "CampoTextoLibre1");
    Check1_->setChecked(numeroInicial(v("CampoTextoLibre2")) == 1);

    pon(txtReferenciaArticulo_, "ARTIMENSAJECODIGOBARRAS");
    paso([&] {
        if (texto(v("ARTIMENSAJECODIGOBARRAS")).trimmed().isEmpty())
            cmbSimbologias_->setCurrentIndex(0);
        else
            cmbSimbologias_->setCurrentIndex(data::IndiceSimbologia(texto(v("ARTISIMBOLOGIACODIGOBARRAS"))));
    });
    pon(Text3_, "DescripcionCodigoBarras");
    paso([&] { imagen_->FijaRuta(texto(v("ImagenArticulo")).trimmed()); });

    paso([&] { LEERST(); });
    paso([&] { CARGOCOMPRAS(); });
    paso([&] { CARGOCONTABILIDAD(); });
    // What a save compares the costs, the initial stock and the tariffs
    // with, and what it expects still to be stored when the user changed them.
    const QHash<QString, std::optional<double>> mostradas = cifrasMostradas();
    QHash<QString, CifraLeida> leido;
    for (auto it = mostradas.begin(); it != mostradas.end(); ++it)
        leido.insert(it.key(), {it.value(), r.value(it.key())});
    leido_ = leido;
}

QHash<QString, std::optional<double>> MANTART::cifrasMostradas() const
{
    QHash<QString, std::optional<double>> c;
    c.insert(QStringLiteral("MedioCoste"), ui::CifraOCero(CPRECIOMEDCOSTE_));
    c.insert(QStringLiteral("UltCompra"), ui::CifraOCero(CPRECULTCOMPRA_));
    c.insert(QStringLiteral("CampoNumeroLibre4"), RedondeaImporte(ui::CifraOCero(Text6_)));
    // A blank cell is none.
    for (int i = 0; i < Tarifas; ++i)
        c.insert(campoTarifa(i), vsFlexGrid3_->CifraCelda(filaTarifa(i), columnaTarifa(i)));
    return c;
}

QString MANTART::descripcionCifra(const QString &campo)
{
    if (campo == QLatin1String("MedioCoste"))
        return QStringLiteral("el precio medio de coste");
    if (campo == QLatin1String("UltCompra"))
        return QStringLiteral("el precio de la última compra");
    if (campo == QLatin1String("CampoNumeroLibre4"))
        return QStringLiteral("las existencias iniciales");
    for (int i = 0; i < Tarifas; ++i) {
        if (campo == campoTarifa(i))
            return (filaTarifa(i) == 1 ? QStringLiteral("el porcentaje de la tarifa ")
                                       : QStringLiteral("el precio de la tarifa "))
                + QChar(u'A' + columnaTarifa(i) - 1);
    }
    return campo;
}

bool MANTART::cifraCambiada(const QString &campo, const std::optional<double> &ahora) const
{
    if (!leido_)
        return true;
    const auto it = leido_->constFind(campo);
    return it == leido_->cend() || it->mostrada != ahora;
}

void MANTART::limpiarticulos()
{
    // A new article starts with every mark of its own unticked: none of
    // the previous article's flags carries over into it.
    leido_.reset();
    paso([&] { Check1_->setChecked(false); });
    paso([&] { CFACTURPERIODICA_->setChecked(false); });
    for (QCheckBox *c : {CNUMEROSERIE_, CCONTROLSTOCKNUM_, CPORLOTES_, CFECHACADUCIDAD_, CMATERIAPRIMA_, CSERVICIO_})
        c->setChecked(false);
    for (QLineEdit *c : {Text5_, ICCODIGO_, Text2_, ICDESCRIPCION_})
        c->clear();
    Text1_->clear();
    {
        // Emptied as a window that has just opened shows them, not with the
        // "0" their rule puts back into a box it sees emptied.
        const bool antes = std::exchange(calculandoStock_, true);
        for (QLineEdit *c : {CCODFAMILIA_, Text6_, CDESFAMILIA_, CPRECIOMEDCOSTE_, CPRECULTCOMPRA_, CSTOCKMINIMO_,
                             CSTOCKMAXIMO_, CSTOCK_, CSTOCKVENTA_})
            c->clear();
        calculandoStock_ = antes;
    }
    for (int f = 1; f < unidmedidas_->Rows(); ++f)
        unidmedidas_->setTextMatrix(f, 1, QString());
    CTASAPUNTVERDE_->clear();
    vsFlexGrid2_->Subtotal(ui::FlexGrid::STClear);
    if (vsFlexGrid2_->Rows() > 1)
        vsFlexGrid2_->setCellText(ui::CellRange(1, 0, vsFlexGrid2_->Rows() - 1, vsFlexGrid2_->Cols() - 1), QString());
    // The monthly sales and purchases, and the chart, are the previous
    // article's: the month names stay.
    for (ui::FlexGrid *g : {vsFlexGrid1_, vsFlexGrid4_}) {
        g->Subtotal(ui::FlexGrid::STClear);
        if (g->Rows() > 1)
            g->setCellText(ui::CellRange(1, 1, g->Rows() - 1, g->Cols() - 1), QString());
    }
    grafico_->removeAllSeries();
    for (QAbstractAxis *eje : grafico_->axes())
        grafico_->removeAxis(eje);
    grafico_->setTitle(QString());
    vsFlexGrid3_->setRedraw(false);
    vsFlexGrid3_->setCellText(ui::CellRange(1, 1, vsFlexGrid3_->Rows() - 1, vsFlexGrid3_->Cols() - 1), QString());
    vsFlexGrid3_->setRedraw(true);
    for (QLineEdit *c : {CDIASCADUCIDAD_, CDIASGARANTIA_, CCODFABRICANTE_, CDESCRIFABRICANTE_, CFECHAALTA_,
                         CFECHABAJA_, CPROVEEDOR_, CPROVEEDORNOMBRE_, CPRECIOTPV_, CDTOTPV_, CAPARTIRMES_})
        c->clear();
    CARTICULOOBSOLETO_->setChecked(false);
    CFACTURARCADA_->setCurrentIndex(CFACTURARCADA_->count() > 0 ? 0 : -1);
    for (QLineEdit *c : {CCUENTADEVENTAS_, CCUENTADECOMPRAS_})
        c->clear();
    for (int i = 0; i < 4; ++i) {
        CLIBRE_[i]->clear();
        CCAMPOLIBREDES_[i]->clear();
    }
    CFACPERFIJO_[0]->setChecked(true);
    imagen_->Quita();
    Combo1_->setCurrentIndex(Combo1_->count() > 0 ? 0 : -1);
    SSTab1_->setCurrentIndex(0);
    for (QCheckBox *c : {CARTICULPUBLICABLE_, CEXLUSIVOINTERNET_, CFACTURPERIODICA_})
        c->setChecked(false);
    // The new article is no service: its stock goes to every warehouse,
    // whatever the article the table last stood on was.
    servicioActual_.reset();
    paso([&] { LEERST(); });
    txtReferenciaArticulo_->setText(prefijoEan_ + empresaEan_);
    cmbSimbologias_->setCurrentIndex(cmbSimbologias_->count() > 0 ? 0 : -1);
    Text3_->clear();
    FijaNuevo(true);
    ICCODIGO_->setFocus();
}

QList<std::pair<QString, QVariant>> MANTART::camposDeVentana() const
{
    QList<std::pair<QString, QVariant>> c;
    const auto pon = [&c](const char *campo, const QVariant &valor) { c.append({QLatin1String(campo), valor}); };
    // Blank, or no figure of its kind, keeps what the field holds.
    const auto ponNumero = [&c](const QString &campo, const std::optional<double> &n) {
        if (n)
            c.append({campo, *n});
    };
    // A measure's figure; 0 when blank.
    const auto medida = [this](int fila) { return unidmedidas_->CifraCelda(fila, 1); };
    const QHash<QString, std::optional<double>> cifras = cifrasMostradas();
    // Written only when the user changed it here.
    const auto cambiada = [&](const QString &campo) { return cifraCambiada(campo, cifras.value(campo)); };

    pon("ArtCodigo", ICCODIGO_->text());
    pon("CodigoAlternativo", Text2_->text());
    pon("Descripcion", ICDESCRIPCION_->text());
    pon("Detalles", Text1_->toPlainText());
    pon("Familia", CCODFAMILIA_->text());
    pon("DescripcionFamilia", CDESFAMILIA_->text());
    pon("TipoIVA", Combo1_->currentIndex() < 0 ? QStringLiteral("0") : Combo1_->currentData().toString());
    // Costs and tariffs are the purchases' to keep as well as the user's.
    // Stock and StockVenta follow the warehouses.
    if (cambiada(QStringLiteral("MedioCoste")))
        pon("MedioCoste", ui::CifraOCero(CPRECIOMEDCOSTE_));
    const QString ultima = documents::TextoDeCifra(ui::CifraOCero(CPRECULTCOMPRA_));
    if (cambiada(QStringLiteral("UltCompra")) && ultima.size() <= 10)
        pon("UltCompra", ultima);
    pon("StockMin", ui::CifraOCero(CSTOCKMINIMO_));
    pon("StockMax", ui::CifraOCero(CSTOCKMAXIMO_));
    for (const auto &[campo, fila] : {std::pair{"Unidad", 1}, std::pair{"Volumen", 2}}) {
        // Only a unit or a kind of measure that is there replaces the stored one.
        const double n = medida(fila).value_or(0);
        if (n > 0)
            pon(campo, n);
    }
    pon("Lote", medida(3).value_or(0));
    pon("UnidadLote", medida(4).value_or(0));
    pon("Peso", medida(5).value_or(0));
    pon("TasaPtoVerde", ui::CifraOCero(CTASAPUNTVERDE_));
    for (int i = 0; i < Tarifas; ++i) {
        if (const std::optional<double> n = cifras.value(campoTarifa(i)); n && cambiada(campoTarifa(i)))
            c.append({campoTarifa(i), *n});
    }
    pon("DiasFechaCaducidad", CDIASCADUCIDAD_->text());
    ponNumero(QStringLiteral("FabricDiasGarantia"), ui::CifraDe(CDIASGARANTIA_));
    pon("FabricCodigo", CCODFABRICANTE_->text());
    pon("FabricDescripcion", CDESCRIFABRICANTE_->text());
    pon("FabricFecAlta", CFECHAALTA_->displayText());
    pon("FabricFecBaja", CFECHABAJA_->displayText());
    pon("ProveedorCodigo", CPROVEEDOR_->text());
    pon("ProveedorNombre", CPROVEEDORNOMBRE_->text());
    ponNumero(QStringLiteral("TPVPrecio"), ui::CifraDe(CPRECIOTPV_));
    ponNumero(QStringLiteral("TPVDescuento"), ui::CifraDe(CDTOTPV_));
    pon("FacturaMesOrigen", CAPARTIRMES_->text());
    pon("IniFactMesOrigen", double(CFACTURARCADA_->currentIndex()));
    ponNumero(QStringLiteral("CuentaVentas"), ui::CifraDe(CCUENTADEVENTAS_));
    ponNumero(QStringLiteral("CuentaCompras"), ui::CifraDe(CCUENTADECOMPRAS_));
    for (int i = 0; i < 4; ++i) {
        c.append({QStringLiteral("CampoUsuario%1").arg(2 * i + 1), CLIBRE_[i]->text()});
        c.append({QStringLiteral("CampoUsuario%1").arg(2 * i + 2), CCAMPOLIBREDES_[i]->text()});
    }
    pon("ImagenArticulo", imagen_->Ruta().trimmed());
    const std::pair<const char *, QCheckBox *> marcas[] = {
        {"NumerosSerie", CNUMEROSERIE_},       {"ControlStockNumSerie", CCONTROLSTOCKNUM_},
        {"EsLotes", CPORLOTES_},               {"ControlFechaCaducidad", CFECHACADUCIDAD_},
        {"TipoMateriaPrima", CMATERIAPRIMA_},  {"TipoEsServicio", CSERVICIO_},
        {"TipoArticuloObsoleto", CARTICULOOBSOLETO_}, {"EsFacturaPeriodica", CFACTURPERIODICA_},
        {"PublicableWeb", CARTICULPUBLICABLE_}, {"ExclusivaPublicableWeb", CEXLUSIVOINTERNET_}};
    for (const auto &[campo, caja] : marcas)
        pon(campo, bandera(caja->checkState() == Qt::Checked));
    static const char *const opciones[] = {"FacturaFijo", "FacturaActualizarImporte", "FacturaVariable", "FacturaTabla"};
    for (int i = 0; i < 4; ++i)
        pon(opciones[i], bandera(CFACPERFIJO_[i]->isChecked()));
    pon("DescripcionCodigoBarras", Text3_->text());
    pon("CampoTextoLibre1", Text5_->text().trimmed());
    ponNumero(QStringLiteral("CampoNumeroLibre1"), medida(6));
    ponNumero(QStringLiteral("CampoNumeroLibre2"), medida(7));
    ponNumero(QStringLiteral("CampoNumeroLibre3"), medida(8));
    if (cambiada(QStringLiteral("CampoNumeroLibre4")))
        pon("CampoNumeroLibre4", RedondeaImporte(ui::CifraOCero(Text6_)));
    pon("CampoTextoLibre2", bandera(Check1_->isChecked()));
    return c;
}

QList<data::CambioStock> MANTART::cambiosStock() const
{
    // Only what the user changed since the listing: the rows themselves may
    // have moved meanwhile (documents, terminals, other workstations).
    QList<data::CambioStock> cambios;
    for (int f = 1; f < vsFlexGrid2_->Rows(); ++f) {
        const QString almacen = vsFlexGrid2_->TextMatrix(f, 0).trimmed();
        if (almacen.isEmpty() || vsFlexGrid2_->IsSubtotal(f))
            continue;
        const QStringList antes = stockLeido_.value(almacen);
        data::CambioStock c;
        c.almacen = almacen;
        for (int col = 1; col <= 7; ++col) {
            const QString ahora = vsFlexGrid2_->TextMatrix(f, col).trimmed();
            const QString leido = antes.value(col - 1).trimmed();
            if (ahora == leido)
                continue;
            if (col == 2 || col == 3) {
                (col == 2 ? c.ultimaEntrada : c.ultimaSalida) = ahora;
                continue;
            }
            const std::optional<double> n = vsFlexGrid2_->CifraCelda(f, col);
            if (!n)
                continue; // blank or not a number: the stored figure stays
            // What the listing showed, read as the column reads its cells.
            const std::optional<ui::TipoCifra> tipo = vsFlexGrid2_->ColCifra(col);
            const double d = *n - (tipo ? ui::LeeTecleado(leido, *tipo).value_or(0) : 0);
            switch (col) {
            case 1:
                c.stock = d;
                break;
            case 4:
                c.pteEntrar = d;
                break;
            case 5:
                // "Pdte. Sal." is both what is to go out and what is reserved.
                c.pteSalir = d;
                c.reservado = d;
                break;
            case 6:
                c.entProduc = d;
                break;
            case 7:
                c.salirProduc = d;
                break;
            }
        }
        if (!c.Vacio())
            cambios << c;
    }
    return cambios;
}

void MANTART::avisa(const QString &texto)
{
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbExclamation, TituloVentana);
}

bool MANTART::EscribeArticulo()
{
    // What was typed and not yet left counts as left: a box, and a cell
    // whose editor is still open when the save comes by its key.
    if (!ui::CajasAdmitidas(this))
        return false;
    for (ui::FlexGrid *g : findChildren<ui::FlexGrid *>()) {
        if (g->isEditing() && !g->commitEdit())
            return false;
    }
    reflejaExistencias();
    ArticuloAGrabar a;
    a.codigo = ICCODIGO_->text();
    a.nuevo = EsNuevo();
    a.campos = camposDeVentana();
    if (leido_) {
        for (const auto &[campo, valor] : a.campos) {
            if (const auto it = leido_->constFind(campo); it != leido_->cend())
                a.comprobados.append({campo, it->guardada, descripcionCifra(campo)});
        }
    }
    const QPixmap imagen = imagen_->Picture1()->pixmap();
    if (!imagen.isNull())
        a.imagen = FichaArticulo::ImagenComoBmp(imagen.toImage());
    a.simbologia = cmbSimbologias_->currentIndex() < 0 ? QString() : cmbSimbologias_->currentText();
    a.referencia = txtReferenciaArticulo_->text();
    a.servicio = CSERVICIO_->isChecked();
    a.stock = cambiosStock();
    a.cuentaVentas = CCUENTADEVENTAS_->text();
    a.cuentaCompras = CCUENTADECOMPRAS_->text();
    a.descripcion = ICDESCRIPCION_->text();

    const GrabacionArticulo g = FichaArticulo::Graba(a, [] { return session::CompruebaTerminalesAbiertos(); });
    switch (g.resultado) {
    case ResultadoGrabacion::Grabado:
        servicioActual_ = a.servicio;
        FijaNuevo(false);
        tomaComoLeido(a.campos);
        return true;
    case ResultadoGrabacion::SinCodigo:
        return true;
    case ResultadoGrabacion::Denegado:
        return false; // the guard has told the user
    case ResultadoGrabacion::SinPermiso:
        avisa(QStringLiteral("La modificación de artículos está desactivada en las opciones del programa: el "
                             "artículo no se ha grabado."));
        return false;
    case ResultadoGrabacion::CodigoOcupado:
        avisa(QStringLiteral("El código ") + a.codigo.trimmed()
              + QStringLiteral(" ya existe: otro puesto lo ha grabado mientras tanto. Compruebe el código antes de "
                               "grabar."));
        return false;
    case ResultadoGrabacion::BarrasEnUso:
        avisa(QStringLiteral("La referencia de código de barras %1 ya la tiene el artículo %2: el artículo no se ha "
                             "grabado.")
                  .arg(a.referencia.trimmed(), g.detalle));
        return false;
    case ResultadoGrabacion::CambiadoEnOtroPuesto:
        avisa(QStringLiteral("Otro puesto ha cambiado %1 de este artículo desde que se leyó aquí: el artículo no se "
                             "ha grabado. Vuelva a leerlo antes de cambiarlo.")
                  .arg(g.detalle));
        return false;
    case ResultadoGrabacion::Fallo:
        avisa(QStringLiteral("No se ha podido grabar el artículo: ") + g.detalle);
        return false;
    }
    return false;
}

void MANTART::tomaComoLeido(const QList<std::pair<QString, QVariant>> &campos)
{
    // A save again from here moves only what changes after this one.
    for (int f = 1; f < vsFlexGrid2_->Rows(); ++f) {
        const QString almacen = vsFlexGrid2_->TextMatrix(f, 0).trimmed();
        if (almacen.isEmpty() || vsFlexGrid2_->IsSubtotal(f))
            continue;
        QStringList fila;
        for (int col = 1; col <= 7; ++col)
            fila << vsFlexGrid2_->TextMatrix(f, col);
        stockLeido_.insert(almacen, fila);
    }
    const QHash<QString, std::optional<double>> mostradas = cifrasMostradas();
    QHash<QString, CifraLeida> l = leido_.value_or(QHash<QString, CifraLeida>{});
    for (const auto &[campo, valor] : campos) {
        if (mostradas.contains(campo))
            l[campo].guardada = valor;
    }
    // A figure this save did not write is stored as it was read.
    for (auto it = l.begin(); it != l.end(); ++it)
        it->mostrada = mostradas.value(it.key());
    leido_ = l;
}

void MANTART::BorraArticulos()
{
    const QString codigo = ICCODIGO_->text();
    if (codigo.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Para borrar un Artículo deberá seleccionarlo previamente."),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("Torvex.- Borrado de Artículos."));
        return;
    }
    if (!FichaArticulo::PuedeBorrar()) {
        avisa(QStringLiteral("El borrado de artículos está desactivado en las opciones del programa."));
        return;
    }
    const bool guardado = FichaArticulo::Existe(codigo);
    if (guardado) {
        const QString motivo = FichaArticulo::MotivoEnUso(codigo);
        if (!motivo.isEmpty()) {
            avisa(motivo);
            return;
        }
    }
    if (ui::dialogos().MsgBox(QStringLiteral("El Artículo seleccionado será eliminado. ¿Está seguro?"),
                              ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, TituloVentana)
        != ui::vbYes)
        return;
    if (!guardado)
        return;
    try {
        if (!FichaArticulo::Borra(codigo, CCUENTADEVENTAS_->text(), CCUENTADECOMPRAS_->text()))
            return;
    } catch (const dao::Error &e) {
        avisa(QStringLiteral("No se ha podido borrar el artículo: ") + e.description());
        return;
    }
    servicioActual_.reset();
    limpiarticulos();
}

void MANTART::CALCULARCUENTAS()
{
    const CuentasArticulo nuevas =
        FichaArticulo::CuentasDeArticuloNuevo(FichaArticulo::NumeroDeArticulos() + 1, cuentaVentasHabitual_);
    // A box the user filled keeps its account, save the sales one when the
    // company has a usual sales account.
    if (CCUENTADEVENTAS_->text().trimmed().isEmpty() || !cuentaVentasHabitual_.trimmed().isEmpty())
        CCUENTADEVENTAS_->setText(nuevas.ventas);
    if (CCUENTADECOMPRAS_->text().trimmed().isEmpty())
        CCUENTADECOMPRAS_->setText(nuevas.compras);
}

void MANTART::ProximoCodigoArticulo()
{
    ICCODIGO_->setText(FichaArticulo::ProximoCodigo());
    ICDESCRIPCION_->setFocus();
}

void MANTART::LISTAR()
{
    PunteroOcupado ocupado;
    Imprime(Datos().plantilla, Datos().tituloListado, Datos().bases);
}

bool MANTART::Lee()
{
    LeerArticulos();
    return !EsNuevo();
}

VentanaMaestro::Grabacion MANTART::Escribe()
{
    if (ICCODIGO_->text().trimmed().isEmpty())
        return Grabacion::NadaQueGrabar;
    return EscribeArticulo() ? Grabacion::Grabado : Grabacion::Rechazado;
}

void MANTART::Borra()
{
    BorraArticulos();
}

void MANTART::Limpia()
{
    limpiarticulos();
}

} // namespace torvex::masters
