/*
 * Builds the window of the VAT return and runs the return's steps on one DeclaracionIva, which
 * holds the figures while the widgets only show them. A step is framed by dePantalla, which copies
 * the widgets into declaracion_, and aPantalla, which copies it back; leaving out the first loses
 * what was typed, and leaving out the second shows old figures. construye makes the widgets and
 * fills the maps cajas_ and contribuyente_ and the list orden_, and carga, which needs them, fills
 * the lists and reads the first data. Tool clicks come in through Comando, period changes through
 * EligePeriodo, and Enter and Tab through eventFilter.
 */
#include "finance/vat300/M300.h"
#include "platform/ui/VigiaCifras.h"

#include "finance/fiscal/FormularioHacienda.h"
#include "finance/vat300/FicheroModelo300.h"
#include "finance/vat300/ImpresoModelo300.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "session/inicio/AyudasVentana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::finance {

const QString M300::Titulo = QStringLiteral("TorVex.- Modelo 300 de IVA");

namespace {

// The window's own text box of each numbered box.
const char *controlDe(const QString &casilla)
{
    // Only the boxes whose control number differs from their own are listed, so 01 to 18 are
    // absent on purpose and follow the rule in nombreControl. The table is static and built once,
    // on the first call.
    static const QHash<QString, const char *> especiales{
        {"19", "Text21"}, {"20", "Text35"}, {"21", "Text36"}, {"22", "Text37"}, {"23", "Text38"},
        {"24", "Text39"}, {"25", "Text40"}, {"26", "Text41"}, {"27", "Text42"}, {"28", "Text43"},
        {"29", "Text48"}, {"30", "Text44"}, {"31", "Text45"}, {"32", "Text46"}, {"33", "Text49"},
        {"34", "Text47"}, {"I", "Text50"},  {"D", "Text51"}};
    return especiales.value(casilla, nullptr);
}

QString nombreControl(const QString &casilla)
{
    // The table goes first and the rule second: "19" gives "Text21" from the table, while "07" is
    // not in it and becomes "Text7", as toInt drops the leading zero. A lettered box has to be in
    // the table, because toInt would make 0 of it.
    if (const char *n = controlDe(casilla))
        return QString::fromLatin1(n);
    return QStringLiteral("Text") + QString::number(casilla.toInt());
}

// One row makes one text box. The key serves three times: after "txt" as the object name, as the
// key in contribuyente_, and as the key campoDe looks up. A new row therefore needs its entry in
// campoDe too, since dePantalla and aPantalla use the pointer without testing it.
struct CampoContribuyente {
    const char *clave;
    const char *caption;
    int limite;
    int fila, columna, ancho; // place on the panel, in label and box pairs
};
// In focus order.
constexpr CampoContribuyente CamposContribuyente[] = {
    {"Delegacion", "Delegación:", 35, 0, 0, 1},
    {"Administracion", "Administración", 35, 0, 1, 1},
    {"Codigo", "Código", 5, 0, 2, 1},
    {"NIF", "N.I.F.", 12, 1, 0, 1},
    {"Nombre", "Apellidos y Nombre o Razón Social", 35, 1, 1, 2},
    {"Siglas", "Calle/Plaza.", 5, 2, 0, 1},
    {"Via", "Vía Pública.", 35, 2, 1, 2},
    {"Numero", "Núm.", 5, 3, 0, 1},
    {"Escalera", "Esc.", 5, 3, 1, 1},
    {"Piso", "Piso", 5, 3, 2, 1},
    {"Puerta", "Pta.", 5, 4, 0, 1},
    {"Telefono", "Teléfono", 11, 4, 1, 1},
    {"CP", "Cód. Postal", 5, 4, 2, 1},
    {"Municipio", "Municipio", 25, 5, 0, 1},
    {"Provincia", "Provincia", 20, 5, 1, 1},
};

// Gives a pointer into the Contribuyente passed in, so that reading and writing the screen share
// one mapping. It is valid only as long as that object lives, and is null for a key not listed.
// The map cannot be static like the one in controlDe, because its addresses belong to this one
// object.
QString *campoDe(Contribuyente &c, const QString &clave)
{
    const QHash<QString, QString *> m{
        {"Delegacion", &c.Delegacion}, {"Administracion", &c.Administracion}, {"Codigo", &c.Codigo},
        {"NIF", &c.NIF},               {"Nombre", &c.Nombre},                 {"Siglas", &c.Siglas},
        {"Via", &c.Via},               {"Numero", &c.Numero},                 {"Escalera", &c.Escalera},
        {"Piso", &c.Piso},             {"Puerta", &c.Puerta},                 {"Telefono", &c.Telefono},
        {"CP", &c.CP},                 {"Municipio", &c.Municipio},           {"Provincia", &c.Provincia}};
    return m.value(clave);
}

// Writes a return box's figure as taken, its 0 before the separator (0,50,
// never ",50"); anything else stays as it is.
void reformatea(QLineEdit *caja)
{
    // A box without a readable figure gives an empty optional and is left alone, so an empty box
    // does not turn into a zero.
    if (const std::optional<double> v = ui::CifraDe(caja))
        ui::MuestraCifra(caja, *v);
}

} // namespace

M300::M300(QWidget *padre, const QDate &hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("M300"));
    // The order matters: carga looks up tools in barra_ and ends in aPantalla, which walks the
    // boxes and check boxes made here.
    construye();
    carga(hoy);
}

M300::~M300() = default;

void M300::construye()
{
    setWindowTitle(QStringLiteral("Modelo 300"));
    // Qt::Window keeps this a window of its own even when it has a parent; without it the widget
    // would be drawn inside the parent.
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    // The measures are twips, 1440 to the inch: at 96 dots per inch there are 15 to a pixel, so
    // 9405 by 7320 come to 627 by 488 pixels. The width may still grow once the command bar is
    // built.
    resize(ui::TwipsAPixeles(9405), ui::TwipsAPixeles(7320, Qt::Vertical));
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);

    // Heading, as the paper form has it.
    auto *cabecera = new QGridLayout;
    const auto etiqueta = [this](const QString &t, bool negrita = false) {
        auto *l = new QLabel(t, this);
        if (negrita) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    cabecera->addWidget(etiqueta(QStringLiteral("Agencia Tributaria"), true), 0, 0);
    cabecera->addWidget(etiqueta(QStringLiteral("Ministerio de Economía y Hacienda")), 1, 0);
    cabecera->addWidget(etiqueta(QStringLiteral("Impuesto Sobre el Valor Añadido"), true), 0, 1);
    cabecera->addWidget(etiqueta(QStringLiteral("DECLARACION TRIMESTRAL")), 1, 1);
    cabecera->addWidget(etiqueta(QStringLiteral("Modelo")), 0, 2);
    cabecera->addWidget(etiqueta(QStringLiteral("300"), true), 1, 2);
    cabecera->addWidget(etiqueta(QStringLiteral("Ejercicio:")), 0, 3);
    cabecera->addWidget(etiqueta(QString(), true), 0, 4);
    cabecera->addWidget(etiqueta(QStringLiteral("Perídodo:")), 1, 3);
    cabecera->addWidget(etiqueta(QString(), true), 1, 4);
    capa->addLayout(cabecera);

    // Taxpayer.
    auto *identificacion = new QGroupBox(this);
    auto *g = new QGridLayout(identificacion);
    g->setContentsMargins(4, 2, 4, 2);
    for (const CampoContribuyente &c : CamposContribuyente) {
        auto *caja = new QLineEdit(identificacion);
        caja->setObjectName(QStringLiteral("txt") + QString::fromLatin1(c.clave));
        caja->setMaxLength(c.limite);
        // The alignment is more than looks: eventFilter takes a right-aligned box for a figure, so
        // a text box must stay on the left or Enter and Tab would try to reformat it.
        caja->setAlignment(Qt::AlignLeft);
        // The taxpayer's data as the agency's file takes them: texts.
        ui::LeeTexto(caja);
        caja->installEventFilter(this);
        contribuyente_.insert(QString::fromLatin1(c.clave), caja);
        orden_ << caja;
        // Each pair takes two grid columns, the label in the even one and the box in the odd one.
        // "Nombre", at column 1 and 2 pairs wide, has its label in grid column 2 and its box in
        // column 3 spanning 2 * 2 - 1 = 3 columns, up to column 5.
        g->addWidget(new QLabel(QString::fromUtf8(c.caption), identificacion), c.fila, c.columna * 2);
        g->addWidget(caja, c.fila, c.columna * 2 + 1, 1, c.ancho * 2 - 1);
    }
    capa->addWidget(identificacion);

    auto *filaBanco = new QHBoxLayout;
    filaBanco->addWidget(new QLabel(QStringLiteral("Entidad Bancaria"), this));
    entidad_ = new QLabel(this);
    entidad_->setObjectName(QStringLiteral("lblEntidad"));
    entidad_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    entidad_->setMinimumWidth(ui::TwipsAPixeles(700));
    filaBanco->addWidget(entidad_);
    buscaBanco_ = masters::BotonLupa(QStringLiteral("picBanco"), this);
    connect(buscaBanco_, &QToolButton::clicked, this, &M300::BuscaBanco);
    filaBanco->addWidget(buscaBanco_);
    filaBanco->addStretch(1);
    capa->addLayout(filaBanco);

    // The return's boxes on three pages.
    const auto caja = [this](const QString &casilla, QWidget *padre) {
        // Makes a return box and enters it in cajas_, which is what dePantalla, aPantalla and the
        // Enter order work from. A box made any other way would be neither read nor filled.
        auto *c = new QLineEdit(padre);
        c->setObjectName(nombreControl(casilla));
        // Marks the box as a figure for eventFilter, which tests this flag.
        c->setAlignment(Qt::AlignRight);
        c->setFrame(false);
        c->setToolTip(casilla);
        // Room for the largest amount a return shows, its sign and grouping included.
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99")) + 12);
        c->installEventFilter(this);
        // A rate (and box 29, the share attributed, 100 as a rule) or an
        // amount, of either sign as a return's may be.
        ui::LeeComo(c, DeclaracionIva::EsTasa(casilla) || casilla == QLatin1String("29") ? ui::Porcentaje(2)
                                                                                         : ui::Importe(2, true));
        cajas_.insert(casilla, c);
        return c;
    };
    const auto numero = [](const QString &casilla, QWidget *padre) { return new QLabel(casilla, padre); };
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));

    auto *devengado = new QWidget(tab_);
    auto *gd = new QGridLayout(devengado);
    gd->addWidget(new QLabel(QStringLiteral("Base imponible"), devengado), 0, 2);
    gd->addWidget(new QLabel(QStringLiteral("Tipo %"), devengado), 0, 4);
    gd->addWidget(new QLabel(QStringLiteral("Cuota"), devengado), 0, 6);
    for (int f = 0; f < 6; ++f) {
        if (f % 3 == 0)
            gd->addWidget(new QLabel(f == 0 ? QStringLiteral("Régimen General") : QStringLiteral("Recargo equivalencia"),
                                     devengado),
                          f + 1, 0);
        for (int k = 0; k < 3; ++k) {
            // Six rows of base, rate and amount give boxes 01 to 18, numbered along the row: f =
            // 0, k = 0 gives "01", and f = 5, k = 2 gives 5 * 3 + 2 + 1 = "18". The zero padding
            // is needed because the keys of cajas_ have two digits.
            const QString casilla = QStringLiteral("%1").arg(f * 3 + k + 1, 2, 10, QLatin1Char('0'));
            gd->addWidget(numero(casilla, devengado), f + 1, 1 + k * 2);
            gd->addWidget(caja(casilla, devengado), f + 1, 2 + k * 2);
        }
    }
    gd->addWidget(new QLabel(QStringLiteral("Adquis. Intracomunitarias"), devengado), 7, 0);
    gd->addWidget(numero(QStringLiteral("19"), devengado), 7, 1);
    gd->addWidget(caja(QStringLiteral("19"), devengado), 7, 2);
    // Fills the rate column of a row that has no rate box. It is not entered in cajas_ or orden_,
    // so it is never read, filled or reached with Enter.
    auto *gris = new QLineEdit(devengado);
    gris->setEnabled(false);
    gris->setFocusPolicy(Qt::NoFocus);
    gd->addWidget(gris, 7, 4);
    gd->addWidget(numero(QStringLiteral("20"), devengado), 7, 5);
    gd->addWidget(caja(QStringLiteral("20"), devengado), 7, 6);
    gd->addWidget(new QLabel(QStringLiteral("Total Cuota Devengada (03 + 06 + 09 + 12 + 15 + 18 + 20)"), devengado), 8,
                  0, 1, 5);
    gd->addWidget(numero(QStringLiteral("21"), devengado), 8, 5);
    gd->addWidget(caja(QStringLiteral("21"), devengado), 8, 6);
    tab_->addTab(devengado, QStringLiteral("Devengado"));

    // Lays out one page with a row for each pair: caption, number, box. After the loop f is the
    // first free row, and giving it the stretch keeps the rows together at the top.
    const auto pagina = [&](const QList<std::pair<QString, QString>> &filas) {
        auto *p = new QWidget(tab_);
        auto *gp = new QGridLayout(p);
        int f = 0;
        for (const auto &[casilla, caption] : filas) {
            gp->addWidget(new QLabel(caption, p), f, 0);
            gp->addWidget(numero(casilla, p), f, 1);
            gp->addWidget(caja(casilla, p), f, 2);
            ++f;
        }
        gp->setRowStretch(f, 1);
        return p;
    };
    // The captions are the printed return's.
    const auto filasDe = [](int desde, int hasta) {
        // Picks the rows by number and keeps the printed order. "I" and "D" convert to 0, below
        // either range asked for here, so they stay off the pages and are placed in the payment
        // area instead.
        QList<std::pair<QString, QString>> f;
        for (const CasillaImpresa &c : CasillasImpresas())
            if (const int n = c.casilla.toInt(); n >= desde && n <= hasta)
                f.append({c.casilla, c.rotulo});
        return f;
    };
    tab_->addTab(pagina(filasDe(22, 27)), QStringLiteral("Deducible"));
    auto *diferencia = pagina(filasDe(28, 34));
    // The long captions wrap, into two lines at most: box 33's is read whole.
    int anchoRotulos = 0;
    // Looks for the narrowest width at which each label fits in two lines, starting at 20 average
    // characters and adding one at a time. The second condition ends the search once the text
    // would fit on a single line. The box numbers are measured too but stop at the starting width,
    // so they cannot change the maximum.
    for (QLabel *l : diferencia->findChildren<QLabel *>()) {
        l->setWordWrap(true);
        const int dosLineas = 2 * l->fontMetrics().lineSpacing() + 2 * l->margin();
        int ancho = l->fontMetrics().averageCharWidth() * 20;
        while (l->heightForWidth(ancho) > dosLineas && ancho < l->fontMetrics().horizontalAdvance(l->text()))
            ancho += l->fontMetrics().averageCharWidth();
        anchoRotulos = std::max(anchoRotulos, ancho);
    }
    // A second pass is needed because the widest need is known only after all the labels have been
    // measured; the captions then share one width.
    for (QLabel *l : diferencia->findChildren<QLabel *>())
        if (l->text().size() > 2) // the captions, not the box numbers
            l->setMinimumWidth(anchoRotulos);
    tab_->addTab(diferencia, QStringLiteral("Diferencia"));
    capa->addWidget(tab_, 1);
    // Which invoices the computed return declares.
    series_ = new QLabel(this);
    series_->setObjectName(QStringLiteral("lblSeries"));
    series_->setWordWrap(true);
    capa->addWidget(series_);

    // Result and payment.
    auto *pago = new QGridLayout;
    sinActividad_ = new QCheckBox(QStringLiteral("Sin actividad"), this);
    sinActividad_->setObjectName(QStringLiteral("chkSinActividad"));
    copia_ = new QCheckBox(QStringLiteral("Copia adicional"), this);
    copia_->setObjectName(QStringLiteral("chkCopiaAdicional"));
    devolver_ = new QCheckBox(QStringLiteral("Devolver por Transferencia"), this);
    devolver_->setObjectName(QStringLiteral("chkDevolver"));
    efectivo_ = new QCheckBox(QStringLiteral("En efectivo"), this);
    efectivo_->setObjectName(QStringLiteral("chkEfectivo"));
    adeudo_ = new QCheckBox(QStringLiteral("Adeudo en cuenta"), this);
    adeudo_->setObjectName(QStringLiteral("chkAdeudo"));
    pago->addWidget(sinActividad_, 0, 0);
    pago->addWidget(new QLabel(QStringLiteral("D"), this), 0, 1);
    pago->addWidget(caja(QStringLiteral("D"), this), 0, 2);
    pago->addWidget(new QLabel(QStringLiteral("Forma de Pago:"), this), 0, 3);
    pago->addWidget(new QLabel(QStringLiteral("I"), this), 0, 4);
    pago->addWidget(caja(QStringLiteral("I"), this), 0, 5);
    pago->addWidget(copia_, 1, 0);
    pago->addWidget(devolver_, 1, 2);
    pago->addWidget(efectivo_, 1, 3);
    pago->addWidget(adeudo_, 1, 5);
    capa->addLayout(pago);

    // Enter's order: taxpayer, 01 to 34, then "D" and "I".
    for (const QString &c : DeclaracionIva::Casillas())
        if (c != QLatin1String("I") && c != QLatin1String("D"))
            orden_ << cajas_.value(c);
    orden_ << cajas_.value(QStringLiteral("D")) << cajas_.value(QStringLiteral("I"));
    // Tab follows the same path as Enter. Qt chains the order pair by pair, so the calls have to
    // run from the first box to the last.
    for (qsizetype k = 1; k < orden_.size(); ++k)
        setTabOrder(orden_[k - 1], orden_[k]);

    // Command bar.
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *capaPanel = new QHBoxLayout(panel);
    capaPanel->setContentsMargins(0, 0, 0, 0);
    barra_ = new ui::CommandBar(this, QStringLiteral("BarraModelo"));
    ui::CommandBarBand *banda = barra_->AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar);
    using T = ui::CommandBarTool::Tipo;
    const auto herramienta = [](ui::CommandBarTool *t, const QString &caption, const QString &ayuda) {
        t->setCaption(caption);
        if (!ayuda.isEmpty())
            t->setToolTipText(ayuda);
        return t;
    };
    // The tool names given here are the keys that Comando, carga and the period connection compare
    // as text, so a name changed here must be changed there as well.
    herramienta(banda->Add(QStringLiteral("LIMPRESORA"), QStringLiteral("Impresora"), T::Etiqueta),
                QStringLiteral("Impresora"), {});
    herramienta(banda->AddCombo(QStringLiteral("BIMPRESORA")), QStringLiteral("Impresora"),
                QStringLiteral("Selección de Impresora"));
    herramienta(banda->Add(QStringLiteral("LPERIODO"), QStringLiteral("Período"), T::Etiqueta),
                QStringLiteral("Período"), {});
    herramienta(banda->AddCombo(QStringLiteral("BTRIMESTRE")), QString(), QStringLiteral("Periodo de Cálculo"));
    herramienta(banda->Add(QStringLiteral("BIMPRIMIR")), QStringLiteral("Imprimir"), QStringLiteral("Imprimir Modelo"));
    herramienta(banda->Add(QStringLiteral("LFORMATO"), QStringLiteral("Formato:"), T::Etiqueta),
                QStringLiteral("Formato:"), {});
    // Tools are one per name here: the format list cannot share the name of
    // the "Calcular" button.
    herramienta(banda->AddCombo(QStringLiteral("BFORMATO")), QStringLiteral("Formato"),
                QStringLiteral("Formato de Impresión. PDF: el modelo en un PDF que se abre para consultarlo o "
                               "imprimirlo. Continuo: el fichero para el programa de impresión de modelos de la "
                               "Agencia Tributaria."));
    herramienta(banda->Add(QStringLiteral("BRECALCULA")), QStringLiteral("Recalcular"),
                QStringLiteral("Recalcular Modelo"));
    herramienta(banda->Add(QStringLiteral("BGRABAR")), QStringLiteral("Grabar"), QStringLiteral("Grabar Modelo"));
    herramienta(banda->Add(QStringLiteral("BNUEVO")), QStringLiteral("Inicializar"), QStringLiteral("Nuevo Modelo"));
    herramienta(banda->Add(QStringLiteral("BMODELO")), QStringLiteral("Calcular"), QStringLiteral("Calcular Modelo"));
    herramienta(banda->Add(QStringLiteral("BSALIR")), QStringLiteral("Salir"), QStringLiteral("Salir"));
    capaPanel->addWidget(banda->widget());
    capa->addWidget(panel);
    // Every tool of the bar in sight.
    resize(std::max(width(), banda->widget()->sizeHint().width() + 12), height());
    // Both connections are live before carga fills the lists, which is why carga blocks the period
    // list's signals when it preselects the quarter. Changes in the printer and format lists need
    // no handler, since the format is read when printing.
    connect(barra_, &ui::CommandBar::ToolClick, this, &M300::Comando);
    connect(barra_, &ui::CommandBar::ComboSelChange, this, [this](const QString &clave) {
        if (clave == QLatin1String("BTRIMESTRE"))
            EligePeriodo(barra_->Tools(clave)->Text());
    });
}

void M300::carga(const QDate &hoy)
{
    session::CentraEnEspacioTrabajo(this, 100);
    ui::CommandBarTool *periodos = barra_->Tools(QStringLiteral("BTRIMESTRE"));
    for (const QString &p : PeriodosIva())
        periodos->AddItem(p);
    ui::CommandBarTool *formatos = barra_->Tools(QStringLiteral("BFORMATO"));
    formatos->AddItem(QStringLiteral("PDF"));
    formatos->AddItem(QStringLiteral("Continuo"));
    const QString trimestre = TrimestreDeMes(hoy.month());
    {
        // Keeps the preselection from reaching EligePeriodo as a choice of the user's would, which
        // would clear a return not yet read. The blocker ends with the braces, so later choices do
        // get through.
        const QSignalBlocker quieto(periodos->combo());
        periodos->setListIndex(int(PeriodosIva().indexOf(trimestre)));
    }
    formatos->setListIndex(0);
    // Set by hand, since the blocked signal did not do it. It comes before the two reads, so that
    // they find the period in place.
    declaracion_.Periodo = periodos->Text();
    ui::CommandBarTool *impresoras = barra_->Tools(QStringLiteral("BIMPRESORA"));
    const QStringList nombres = report::impresoras().Nombres();
    for (const QString &n : nombres)
        impresoras->AddItem(n);
    // A current printer that is not among the names gives index -1, which in a combo box means
    // that nothing is selected.
    impresoras->setListIndex(int(nombres.indexOf(report::ImpresoraActual())));
    declaracion_.LEEREMPRESA300();
    declaracion_.LEERIVA300();
    aPantalla();
}

void M300::dePantalla()
{
    // A box keeps what a step wrote in it until the user gives it another figure.
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it)
        if (const std::optional<double> v = ui::CifraDe(it.value()); v != declaracion_.Cifra(it.key()))
            declaracion_.FijaCasilla(it.key(), v);
    for (auto it = contribuyente_.cbegin(); it != contribuyente_.cend(); ++it)
        *campoDe(declaracion_.contribuyente, it.key()) = it.value()->text();
    declaracion_.SinActividad = sinActividad_->isChecked();
    declaracion_.CopiaAdicional = copia_->isChecked();
    declaracion_.DevolverPorTransferencia = devolver_->isChecked();
    declaracion_.EnEfectivo = efectivo_->isChecked();
    declaracion_.AdeudoEnCuenta = adeudo_->isChecked();
    declaracion_.EntidadBancaria = entidad_->text();
}

void M300::aPantalla()
{
    // What the user typed stays as typed while it is the box's figure.
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) {
        // A typed "0,5" whose figure is still 0,5 keeps its text even if Casilla would write it in
        // another form; once a step changes the figure, the new text replaces it. Text that is
        // already equal is not set again, because setText moves the cursor and drops the undo
        // history.
        const bool suya = declaracion_.Tecleada(it.key()) && ui::CifraDe(it.value()) == declaracion_.Cifra(it.key());
        if (!suya && it.value()->text() != declaracion_.Casilla(it.key()))
            it.value()->setText(declaracion_.Casilla(it.key()));
    }
    for (auto it = contribuyente_.cbegin(); it != contribuyente_.cend(); ++it)
        it.value()->setText(*campoDe(declaracion_.contribuyente, it.key()));
    sinActividad_->setChecked(declaracion_.SinActividad);
    copia_->setChecked(declaracion_.CopiaAdicional);
    devolver_->setChecked(declaracion_.DevolverPorTransferencia);
    efectivo_->setChecked(declaracion_.EnEfectivo);
    adeudo_->setChecked(declaracion_.AdeudoEnCuenta);
    entidad_->setText(declaracion_.EntidadBancaria);
    series_->setText(declaracion_.TextoSeries());
}

void M300::Comando(const QString &clave)
{
    // Leaving comes before the check of the boxes, so a half-typed figure cannot keep the window
    // open. Nothing is read from the screen or saved on this path.
    if (clave == QLatin1String("BSALIR")) {
        close();
        return;
    }
    // A box typed into and not left yet holds a figure of its kind, or nothing is done.
    if (!ui::CajasAdmitidas(this))
        return;
    masters::PunteroOcupado ocupado;
    // From here on the steps work on what the window shows, corrections not yet saved included.
    dePantalla();
    if (clave == QLatin1String("BGRABAR")) {
        guarda(true);
    } else if (clave == QLatin1String("BRECALCULA")) {
        declaracion_.SUMAMOD300();
    } else if (clave == QLatin1String("BNUEVO")) {
        declaracion_.LIMPIAMOD300();
    } else if (clave == QLatin1String("BMODELO")) {
        // Reads and shows the screen itself, so it returns without the aPantalla at the end.
        COMPRUEBAEXISTE();
        return;
    } else if (clave == QLatin1String("BIMPRIMIR")) {
        // Both ways of printing are followed by guarda(false), which stores the return and leaves
        // its figures in the window; "Grabar" passes true and empties it.
        if (barra_->Tools(QStringLiteral("BFORMATO"))->Text() == QLatin1String("PDF"))
            ImprimePdf();
        else
            IMPRIMEMOD300();
        dePantalla();
        guarda(false);
    } else {
        // Labels and lists are tools too and have no command here; their names change nothing on
        // the screen.
        return;
    }
    aPantalla();
}

void M300::guarda(bool limpiaDespues)
{
    // The figures are formatted before they are stored. When storing fails, the screen is
    // refreshed before the message, and the early return skips the clearing, so the user's figures
    // survive. On success the caller refreshes the screen, as Comando does at its end.
    declaracion_.FORMATEOMODELO();
    QString error;
    if (!declaracion_.GUARDAMOD300(&error)) {
        // Nothing stored: the window keeps the return for the user to mend.
        aPantalla();
        ui::dialogos().MsgBox(error, ui::vbExclamation, Titulo);
        return;
    }
    if (limpiaDespues)
        declaracion_.LIMPIAMOD300();
}

void M300::EligePeriodo(const QString &periodo)
{
    // The screen is read first so that the taxpayer's data just typed are in declaracion_ before
    // the clearing step runs. The period is assigned after that step, so the new one stands
    // whatever the clearing does to the old.
    dePantalla();
    declaracion_.LIMPIAMOD300();
    declaracion_.Periodo = periodo.trimmed();
    aPantalla();
}

void M300::COMPRUEBAEXISTE()
{
    dePantalla();
    // With nothing stored the return is computed without asking. Otherwise "No" is the default
    // button, and any answer but "Yes" loads the stored return, so pressing Enter by habit does
    // not replace its figures with new ones.
    bool calcula = true;
    if (declaracion_.Guardada()) {
        calcula = ui::dialogos().MsgBox(QStringLiteral("Este modelo ya está calculado. ¿Dese recalcularlo ahora?"),
                                        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, Titulo)
                  == ui::vbYes;
    }
    if (calcula) {
        declaracion_.Calcula();
    } else {
        declaracion_.LEERMOD300();
    }
    aPantalla();
}

void M300::LEERIVA300()
{
    // This method and the three after it run a single step of the declaration between reading the
    // screen and showing it again, so a caller need not do either.
    dePantalla();
    declaracion_.LEERIVA300();
    aPantalla();
}

void M300::FORMATEOMODELO()
{
    dePantalla();
    declaracion_.FORMATEOMODELO();
    aPantalla();
}

void M300::LIMPIAMOD300()
{
    dePantalla();
    declaracion_.LIMPIAMOD300();
    aPantalla();
}

void M300::LEEREMPRESA300()
{
    dePantalla();
    declaracion_.LEEREMPRESA300();
    aPantalla();
}

bool M300::IMPRIMEMOD300()
{
    dePantalla();
    QString error;
    const std::optional<QString> linea = LineaModelo300(declaracion_, sesion().EjercicioActivo, &error);
    // Comes before the test so that the window matches the declaration whether or not a line was
    // made. Without a line nothing is delivered, and the reason is put in front of the fixed
    // sentence about the file.
    aPantalla();
    if (!linea) {
        ui::dialogos().MsgBox(error + QStringLiteral(" No se ha grabado el fichero para la Agencia Tributaria."),
                              ui::vbExclamation, Titulo);
        return false;
    }
    return FormularioHacienda::Entrega(FicheroModelo300, *linea, declaracion_.CopiaAdicional, Titulo);
}

bool M300::ImprimePdf()
{
    dePantalla();
    // Formatted and shown before writing, so the PDF and the window carry the same figures.
    declaracion_.FORMATEOMODELO();
    aPantalla();
    const QString ejercicio = sesion().EjercicioActivo;
    // The name holds only the fiscal year and the period: for 2024 it begins "Modelo 300 2024 ".
    // Printing the same period again therefore aims at the same file. Passing both values to one
    // arg call keeps a percent sign in the first from being taken for a placeholder.
    const QString ruta = QDir(sesion().CarpetaEmpresa)
                             .filePath(QStringLiteral("Modelo 300 %1 %2.pdf").arg(ejercicio, declaracion_.Periodo));
    QString error;
    if (!EscribePdfModelo300(declaracion_, ejercicio, ruta, &error)) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido escribir el modelo en %1: %2")
                                  .arg(QDir::toNativeSeparators(ruta), error),
                              ui::vbExclamation, Titulo);
        return false;
    }
    // Failing to open the document only brings a notice that says where it is. The result stays
    // true, because it tells whether the PDF was written.
    if (!devices::lanzador().AbreDocumento(ruta)) {
        ui::dialogos().MsgBox(QStringLiteral("El modelo está en %1; no se ha podido abrir.").arg(QDir::toNativeSeparators(ruta)),
                              ui::vbInformation, Titulo);
    }
    return true;
}

void M300::BuscaBanco()
{
    const QString codigo = masters::EligeEnBusqueda(7, this);
    // An empty code leaves the present bank as it is. Otherwise the label and the declaration are
    // set together, so no copy between screen and declaration is needed.
    if (!codigo.isEmpty()) {
        entidad_->setText(codigo);
        declaracion_.EntidadBancaria = codigo;
    }
}

void M300::siguiente(QLineEdit *caja)
{
    // A box not in the list gives -1 and does nothing. The last one, "I", keeps the focus, as the
    // order does not go round to the start.
    const qsizetype i = orden_.indexOf(caja);
    if (i >= 0 && i + 1 < orden_.size())
        orden_[i + 1]->setFocus(Qt::TabFocusReason);
}

bool M300::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool importe = caja->alignment() & Qt::AlignRight;
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // The figure is rewritten but the key is let through, so Qt moves the focus along the tab
    // order. Shift+Tab arrives as Key_Backtab and does not come this way.
    if (importe && tecla->key() == Qt::Key_Tab) {
        reformatea(caja);
        return false;
    }
    if (!enter)
        return QWidget::eventFilter(objeto, evento);
    if (importe) {
        reformatea(caja);
        // Shows a long figure from its start, where the sign and the highest digits are.
        caja->setCursorPosition(0);
        // Boxes 21, 27 and 34 end a page: the next one comes to the front.
        if (caja == cajas_.value(QStringLiteral("21")))
            tab_->setCurrentIndex(1);
        else if (caja == cajas_.value(QStringLiteral("27")))
            tab_->setCurrentIndex(2);
        else if (caja == cajas_.value(QStringLiteral("34")))
            tab_->setCurrentIndex(0);
    }
    // Runs after the page change because box 22 or 28 can take the focus only once its page is
    // visible. After 34 the focus goes to "D", below the pages. Returning true ends the key here,
    // so Enter does nothing more in the box.
    siguiente(caja);
    return true;
}

} // namespace torvex::finance
