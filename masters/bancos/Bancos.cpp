/*
 * Runs the window where bank entities are created, changed and deleted. The table in Mapa ties
 * each ENTIDAD field to a control, and building, reading, saving and clearing all walk it; the
 * controls, held by name in controles_, must exist before the tabs are laid out. A code typed in
 * full enables the tabs. Lee fills the controls, or proposes ledger accounts when the code is new.
 * Escribe checks the figures, saves the entity and its ledger accounts in one transaction and
 * clears the window for the next one.
 */
#include "masters/bancos/Bancos.h"

#include "data/companias/EntidadesBancarias.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/sesion/CodigosPostales.h"
#include "masters/bancos/CuentasEntidad.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/VentanasEnPantalla.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace torvex::masters {

namespace {

// Texto is saved as it stands in the box, Numero as a number, and Etiqueta marks a label, which is
// shown and saved but not typed into.
enum class Clase { Texto, Numero, Etiqueta };

// One field of ENTIDAD and what shows it: the box (or label) and its
// caption; for a label, the value it shows in a new window.
struct CampoBanco {
    const char *campo;
    // The object's name and its key in controles_. The constructor reads the number after "Text",
    // so a box must keep that form of name.
    const char *control;
    int maximo; // characters the box takes; 0 none
    Clase clase;
    const char *etiqueta;
};

constexpr Clase T = Clase::Texto, N = Clase::Numero, E = Clase::Etiqueta;

// Every field, in the table's order.
const std::vector<CampoBanco> &Mapa()
{
    // A field has to be listed here to be read, saved and cleared. The control numbers follow
    // neither the fields nor the screen: ENTINTDE1 is Text32 and ENTINTDE2 is Text29.
    static const std::vector<CampoBanco> m{
        {"ENTCODIGO", "Text1", 4, T, "Código"},
        {"ENTDESCRI", "Text2", 35, T, "Nombre"},
        {"ENTCALLE", "Text3", 35, T, "Domicilio"},
        {"ENTCODPOSTAL", "Text4", 5, T, "Código Postal"},
        {"ENTPOBLACION", "Text5", 35, T, "Población"},
        {"ENTDOMSUCUR", "Text6", 35, T, "Sucursal"},
        {"ENTTELEFONO", "Text7", 14, T, "Teléfono"},
        {"ENTFAX", "Text8", 14, T, "Fax"},
        {"ENTCIF", "Text9", 9, T, "C.I.F."},
        {"ENTAPODERADO", "Text10", 35, T, "Apoderado"},
        {"ENTDIRECTOR", "Text11", 35, T, "Director"},
        {"ENTENTIDAD", "Text59", 4, T, "Entidad:"},
        {"ENTSUCURSAL", "Text58", 4, T, "Sucursal:"},
        {"ENTDIGCONT", "Text57", 2, T, "D.C."},
        {"ENTCUENTA", "Text60", 10, T, "Cta.:"},
        {"ENTCTACONTABLE", "Text12", 0, N, "Contable"},
        {"ENTCTAAHORRO", "Text13", 0, T, "Ahorro"},
        {"ENTCTARIESGO", "Text14", 0, T, "Riesgo Cobro"},
        {"ENTCTARIESGODTO", "Text15", 0, T, "Riesgo Descuento"},
        {"ENTCTARIESGOPAG", "Text16", 0, T, "Riesgo Pagarés"},
        {"ENTCTAGTOSBANC", "Text17", 0, T, "Gastos Bancarios"},
        {"ENTRIESGOSCONCED", "Text18", 0, N, "Concedido"},
        {"ENTCTARIESGOCONSU", "Text19", 0, N, "Consumido"},
        {"ENTDEMORAIMPAGAD", "Text62", 5, T, "Demora en comunicación de impagados (Días):"},
        {"ENTINTDE1", "Text32", 4, T, "De"},
        {"ENTINTDE2", "Text29", 4, T, "De"},
        {"ENTINTDE3", "Text22", 4, T, "De"},
        {"ENTINTDE4", "Text25", 4, T, "De"},
        {"ENTINTDE5", "Text28", 4, T, "De"},
        {"ENTINTAS1", "Text33", 4, T, "A"},
        {"ENTINTAS2", "Text30", 4, T, "A"},
        {"ENTINTAS3", "Text21", 4, T, "A"},
        {"ENTINTAS4", "Text24", 4, T, "A"},
        {"ENTINTAS5", "Text27", 4, T, "A"},
        {"ENTINTPOR1", "Text34", 0, N, "%"},
        {"ENTINTPOR2", "Text31", 0, N, "%"},
        {"ENTINTPOR3", "Text20", 0, N, "%"},
        {"ENTINTPOR4", "Text23", 0, N, "%"},
        {"ENTINTPOR5", "Text26", 0, N, "%"},
        {"ENTCOMISTEF1", "Text41", 7, T, "T. Efecto"},
        {"ENTCOMISTEF2", "Text38", 7, T, "T. Efecto"},
        {"ENTCOMISTEF3", "Text35", 7, T, "T. Efecto"},
        {"ENTCOMISTEF4", "Text40", 7, T, "T. Efecto"},
        {"ENTCOMISTEF5", "Text44", 7, T, "T. Efecto"},
        {"ENTCOMISTEFPTAS1", "Text42", 0, N, "Ptas."},
        {"ENTCOMISTEFPTAS2", "Text39", 0, N, "Ptas."},
        {"ENTCOMISTEFPTAS3", "Text36", 0, N, "Ptas."},
        {"ENTCOMISTEFPTAS4", "Text37", 0, N, "Ptas."},
        {"ENTCOMISTEFPTAS5", "Text43", 0, N, "Ptas."},
        {"ENTCOMISOTROS1", "Text47", 10, T, "Concepto"},
        {"ENTCOMISOTROS2", "Text45", 10, T, "Concepto"},
        {"ENTCOMISOTROS3", "Text50", 10, T, "Concepto"},
        {"ENTCOMISOTROS4", "Text52", 10, T, "Concepto"},
        {"ENTCOMISOTROS5", "Text54", 10, T, "Concepto"},
        {"ENTCOMISOTROSPTAS1", "Text48", 0, N, "Ptas."},
        {"ENTCOMISOTROSPTAS2", "Text46", 0, N, "Ptas."},
        {"ENTCOMISOTROSPTAS3", "Text49", 0, N, "Ptas."},
        {"ENTCOMISOTROSPTAS4", "Text51", 0, N, "Ptas."},
        {"ENTCOMISOTROSPTAS5", "Text53", 0, N, "Ptas."},
        {"ENTPRESENNIF", "Text55", 9, T, "N.I.F."},
        {"ENTPRESENNOMBRE", "Text56", 35, T, "Apellidos y Nombre o Razón Social"},
        {"ENTPRESENENTIDAD", "Text61", 4, T, " Entidad Receptora"},
        {"ENTPRESENDIGITO", "Text63", 2, T, " Dígito Control"},
        {"ENTPRESENOFICINA", "Text64", 4, T, " Oficina"},
        {"ENTPRESENSUFIJO", "Label30", 0, E, "000"},
        {"ENTPRESENCODREGIS", "Label32", 0, E, "01"},
        {"ENTPRESENCODIGDATO", "Label34", 0, E, "80"},
        {"ENTORDENANIF", "Text69", 9, T, "N.I.F."},
        {"ENTORDENANOMBRE", "Text68", 35, T, "Apellidos y Nombre o Razón Social"},
        {"ENTORDENAENTIDAD", "Text67", 4, T, " Entid./Ofic./D.C."},
        {"ENTORDENASUCURSAL", "Text65", 4, T, "Sucursal del ordenante"},
        {"ENTORDENADIGITO", "Text66", 2, T, "D.C. del ordenante"},
        {"ENTORDENACUENTA", "Text70", 10, T, " Cta.:"},
        {"ENTORDENASUFIJO", "Label41", 0, E, "000"},
        {"ENTORDENACODREGIS", "Label43", 0, E, "03"},
        {"ENTORDENACODIGDATO", "Label45", 0, E, "80"},
    };
    return m;
}

// What a box of the card takes when it is a figure: the interests' rates,
// the amounts (what is consumed of the risk, of either sign), the days the
// interests run from and to, and those of the delay.
std::optional<ui::TipoCifra> cifraDe(const CampoBanco &c)
{
    const QByteArray campo(c.campo);
    // The rates are of class Numero too, so they are told apart before the amounts below take the
    // rest of that class.
    if (campo.startsWith("ENTINTPOR"))
        return ui::Porcentaje(2);
    // Whole days, checked as figures but of class Texto, so Lee and Escribe handle them as text.
    // The top of 9999 is what the four characters of the box can hold.
    if (campo.startsWith("ENTINTDE") || campo.startsWith("ENTINTAS"))
        return ui::Entero(0, 9999);
    if (campo == "ENTDEMORAIMPAGAD")
        return ui::Entero(0, 99999);
    // The ledger account is a Numero without being an amount: it is a code, checked by Escribe
    // itself.
    if (c.clase == N && campo != "ENTCTACONTABLE")
        return ui::Importe(2, campo == "ENTCTARIESGOCONSU");
    return std::nullopt;
}

// The rows of the discount tab, top to bottom: interest from, to and rate;
// commission and amount; other charge and amount.
const char *const intereses[5][3] = {{"Text32", "Text33", "Text34"}, {"Text29", "Text30", "Text31"},
                                     {"Text22", "Text21", "Text20"}, {"Text25", "Text24", "Text23"},
                                     {"Text28", "Text27", "Text26"}};
// Each row pairs the two fields of one number, not neighbouring boxes: row 4 holds ENTCOMISTEF4 in
// Text40 and ENTCOMISTEFPTAS4 in Text37.
const char *const comisiones[5][2] = {{"Text41", "Text42"}, {"Text38", "Text39"}, {"Text35", "Text36"},
                                      {"Text40", "Text37"}, {"Text44", "Text43"}};
const char *const otros[5][2] = {{"Text47", "Text48"}, {"Text45", "Text46"}, {"Text50", "Text49"},
                                 {"Text52", "Text51"}, {"Text54", "Text53"}};

// A free function because its result goes to the base constructor, before the members of Bancos
// exist.
DatosMaestro datos()
{
    DatosMaestro d;
    d.formulario = QStringLiteral("Bancos");
    d.titulo = QStringLiteral("   Cuentas Bancarias");
    d.grupo = QStringLiteral("Bancos");
    d.claveNuevo = QStringLiteral("NUEVA");
    d.tipoBusqueda = 7;
    d.plantilla = QStringLiteral("indice entidades bancarias.rpt");
    d.tituloListado = QStringLiteral("Indice de Entidades Bancarias");
    d.bases = {QStringLiteral("entidades bancarias.mdb"), QStringLiteral("Imagenes.mdb")};
    d.paginaAyuda = QStringLiteral("html\\torv6jsj.htm");
    d.tituloMensajes = QStringLiteral("TorVex.- Cuentas Bancarias");
    d.preguntaBorrado = QStringLiteral("Está a punto de eliminar la entidad bancaria seleccionada. ¿Desea continuar?");
    d.avisoEnUso = QStringLiteral("Hay recibos o remesas de esta entidad: no se puede eliminar mientras los tenga.");
    d.avisoSinCodigo = QStringLiteral("Escriba el código de la entidad antes de grabar: una entidad sin código no se "
                                      "graba.");
    d.claseCodigo = QStringLiteral("banco");
    return d;
}

} // namespace

// Built on the first call and shared by reading, saving and deleting. The code is given apart as
// the key, so it is left out of the list of fields.
const TablaMaestra &Bancos::Tabla()
{
    static const TablaMaestra t = [] {
        QStringList campos;
        for (const CampoBanco &c : Mapa())
            if (qstrcmp(c.campo, "ENTCODIGO") != 0)
                campos << QString::fromLatin1(c.campo);
        // The two last entries name where receipts and remittances refer to an entity; they are
        // the use that avisoEnUso speaks of.
        return TablaMaestra(&data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), QStringLiteral("ENTCODIGO"), campos,
                            {{&data::BaseRecibosCartera, QStringLiteral("ACUCARTERATABLA"), QStringLiteral("ACUCARTERABANCO")},
                             {&data::BaseRecibosCartera, QStringLiteral("REMESAS"), QStringLiteral("REMESABANCO")}});
    }();
    return t;
}

// Makes the controls in the order of Mapa, sets what they take, places them, and then names the
// table and calls Carga. construyePestanas looks controls up by name, so one not made by then
// would come back null.
Bancos::Bancos(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    SSTab1_ = new QTabWidget(AreaCampos());
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    // The order counts: construyePestanas, the lists of first boxes and ultimos_ refer to the tabs
    // by position, 0 to 3.
    for (const char *t : {"G&eneral", "&Ampliado", "&Descuento Remesas", "Soporte &Magnético"})
        SSTab1_->addTab(new QWidget(SSTab1_), QString::fromUtf8(t));
    const QColor gris(0xE0, 0xE0, 0xE0);
    for (const CampoBanco &c : Mapa()) {
        const QString nombre = QString::fromLatin1(c.control);
        if (c.clase == E) {
            auto *l = new QLabel(QString::fromLatin1(c.etiqueta), this);
            l->setObjectName(nombre);
            controles_.insert(nombre, l);
            continue;
        }
        auto *caja = new QLineEdit(this);
        caja->setObjectName(nombre);
        // Light grey, but for the account strip and the discount grids.
        const int n = nombre.mid(4).toInt();
        // Text12 gives 12. Up to 2 are the code and the name, 20 to 54 the discount grids and 57
        // to 60 the account strip; Text55 and Text61 fall outside and turn grey.
        if (n > 2 && !(n >= 20 && n <= 54) && !(n >= 57 && n <= 60)) {
            QPalette p = caja->palette();
            p.setColor(QPalette::Base, gris);
            caja->setPalette(p);
        }
        if (c.clase == N && qstrcmp(c.campo, "ENTCTACONTABLE") != 0)
            caja->setAlignment(Qt::AlignRight);
        // Boxes with 0 here are held by their kind of figure or, for the ledger accounts, by the
        // width set further down.
        if (c.maximo > 0)
            LimitaEntrada(caja, c.maximo, QString::fromUtf8(c.etiqueta).trimmed(), Datos().tituloMensajes);
        // The rest is text as typed: names, the account's parts, the
        // ledger accounts (codes of digits of the company's plan).
        if (const std::optional<ui::TipoCifra> tipo = cifraDe(c))
            ui::LeeComo(caja, *tipo);
        else if (qstrcmp(c.campo, "ENTCODIGO") != 0 && qstrcmp(c.campo, "ENTCODPOSTAL") != 0)
            ui::LeeTexto(caja);
        controles_.insert(nombre, caja);
    }
    auto *Text1 = static_cast<QLineEdit *>(controles_.value("Text1"));
    auto *Text2 = static_cast<QLineEdit *>(controles_.value("Text2"));
    auto *Picture4 = BotonLupa(QStringLiteral("Picture4"), this);
    // The button takes no focus, so Tab goes from the code to the name and a click leaves the
    // focus where it was.
    Picture4->setFocusPolicy(Qt::NoFocus);
    FijaCajas(Text1, Picture4, Text2);
    for (QLineEdit *blanca : {Text1, Text2}) {
        QPalette p = blanca->palette();
        p.setColor(QPalette::Base, Qt::white);
        blanca->setPalette(p);
    }
    // textChanged also reports texts set by the program, so the tabs follow a code that was read
    // or cleared as well as a typed one.
    connect(Text1, &QLineEdit::textChanged, this, [this] { habilitaPestanas(); });
    // Typed short, the postal code is filled out and proposes its town
    // however its box is left.
    auto *Text4 = static_cast<QLineEdit *>(controles_.value("Text4"));
    ui::LeeCodigo(Text4, ui::Codigo(QStringLiteral("código postal"), 5), [this, Text4](const QString &) {
        // An empty code looks nothing up and leaves the town as it is.
        if (!Text4->text().trimmed().isEmpty())
            LEERPOST();
        // Remembers the code just looked up, so that eventFilter does not look it up again as the
        // focus leaves.
        postalAlSalir_ = Text4->text();
        return true;
    });
    static_cast<QLineEdit *>(controles_.value("Text19"))->setEnabled(false); // shown, never typed into
    // The account boxes take the company's account width.
    const int digitos = sesion().DigitosCuenta > 0 ? sesion().DigitosCuenta : 10;
    // The account boxes come from CuentasEntidad, which has to name boxes found in Mapa: value
    // would give null for another name.
    for (const CuentaEntidad &c : CuentasEntidad())
        static_cast<QLineEdit *>(controles_.value(QString::fromLatin1(c.caja)))->setMaxLength(digitos);
    // Every box as wide as what its field holds.
    for (QWidget *w : std::as_const(controles_))
        if (auto *e = qobject_cast<QLineEdit *>(w); e && e->maxLength() < 32767)
            e->setMinimumWidth(ui::AnchoQuePide(e));
    for (const char *general : {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11",
                                "Text59", "Text58", "Text57", "Text60"})
        ExigeCodigo(controles_.value(QString::fromLatin1(general)));

    auto *cabecera = new QFrame(AreaCampos());
    cabecera->setObjectName(QStringLiteral("SSPanel1"));
    cabecera->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *gc = new QGridLayout(cabecera);
    gc->addWidget(new QLabel(QStringLiteral("Código"), cabecera), 0, 0);
    gc->addLayout(FilaCodigo(Text1, Picture4, 900), 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Nombre"), cabecera), 1, 0);
    gc->addWidget(Text2, 1, 1);
    construyePestanas();
    auto *l = new QVBoxLayout(AreaCampos());
    l->addWidget(cabecera);
    l->addWidget(SSTab1_, 1);
    connect(SSTab1_, &QTabWidget::tabBarClicked, this, [this](int pestana) {
        // Indexed by tab: the box that takes the focus. The first tab has none here because it is
        // left to the usual change of tab.
        static const char *const primeras[] = {nullptr, "Text12", "Text32", "Text55"};
        // A click beside the tabs reports -1, and isTabEnabled keeps the focus out of tabs that
        // still wait for a code.
        if (pestana > 0 && pestana < 4 && SSTab1_->isTabEnabled(pestana)) {
            // The page is brought to the front first: a box on a hidden page cannot take the
            // focus.
            SSTab1_->setCurrentIndex(pestana);
            controles_.value(QString::fromLatin1(primeras[pestana]))->setFocus();
        }
    });
    ApagaLuzSobre(SSTab1_);

    setTabFormatea(false);
    // Amounts and rates keep their 0 before the separator: 0,50, never ",50".
    setMascaraNumeros(QStringLiteral("#,##0.00"));
    resize(ui::TwipsAPixeles(9600), ui::TwipsAPixeles(5600, Qt::Vertical));
    FijaTabla(Tabla());
    SSTab1_->setCurrentIndex(0);
    // Sets the starting state by hand, as the signal reports later changes only.
    habilitaPestanas();
    Carga();
}

// Lays the controls out over the four tabs and chains them for Tab as it goes. The calls to sigue
// set that order, so a box moved on the screen needs its call moved as well.
void Bancos::construyePestanas()
{
    const auto caja = [this](const char *nombre) { return controles_.value(QString::fromLatin1(nombre)); };
    const auto etiqueta = [](const char *texto, QWidget *padre) { return new QLabel(QString::fromUtf8(texto), padre); };
    QWidget *orden = controles_.value("Text2");
    // setTabOrder links one pair at a time, so each box is linked to the one before it, starting
    // at the name: Text2 to Text3, then Text3 to Text4.
    const auto sigue = [this, &orden, &caja](const char *nombre) {
        QWidget *w = caja(nombre);
        setTabOrder(orden, w);
        orden = w;
    };

    // General.
    QWidget *general = SSTab1_->widget(0);
    auto *g = new QGridLayout(general);
    int fila = 0;
    for (const char *n : {"Text3"}) {
        g->addWidget(etiqueta("Domicilio", general), fila, 0);
        g->addWidget(caja(n), fila++, 1, 1, 3);
    }
    auto *Picture5 = BotonLupa(QStringLiteral("Picture5"), general);
    Picture5->setFocusPolicy(Qt::NoFocus);
    connect(Picture5, &QToolButton::clicked, this, [this] { buscaCodigoPostal(); });
    g->addWidget(etiqueta("Código Postal", general), fila, 0);
    auto *filaPostal = FilaCodigo(static_cast<QLineEdit *>(caja("Text4")), Picture5, 700);
    filaPostal->addWidget(caja("Text5"), 3);
    g->addLayout(filaPostal, fila++, 1, 1, 3);
    const char *const generales[][2] = {{"Sucursal", "Text6"}, {"Teléfono", "Text7"}, {"Fax", "Text8"},
                                        {"C.I.F.", "Text9"},   {"Apoderado", "Text10"}, {"Director", "Text11"}};
    for (const auto &[texto, n] : generales) {
        g->addWidget(etiqueta(texto, general), fila, 0);
        g->addWidget(caja(n), fila++, 1, 1, 3);
    }
    auto *cuenta = new QHBoxLayout;
    for (const auto &[texto, n] : {std::pair{"Entidad:", "Text59"}, std::pair{"Sucursal:", "Text58"},
                                   std::pair{"D.C.", "Text57"}, std::pair{"Cta.:", "Text60"}}) {
        cuenta->addWidget(etiqueta(texto, general));
        cuenta->addWidget(caja(n), qstrcmp(n, "Text60") == 0 ? 3 : 1);
    }
    g->addLayout(cuenta, fila++, 0, 1, 4);
    g->setRowStretch(fila, 1);
    g->setColumnStretch(1, 1);
    for (const char *n : {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text59",
                          "Text58", "Text57", "Text60"})
        sigue(n);

    // Ampliado: accounts and risk.
    QWidget *ampliado = SSTab1_->widget(1);
    auto *ga = new QGridLayout(ampliado);
    QFrame *cuentas = PanelTitulado(QStringLiteral("Cuentas"), QStringLiteral("Cuentas"), ampliado);
    auto *gcu = new QGridLayout;
    fila = 0;
    // One row for each account CuentasEntidad lists, in its order, which is also the order of Tab.
    for (const CuentaEntidad &c : CuentasEntidad()) {
        gcu->addWidget(etiqueta(c.etiqueta, cuentas), fila, 0);
        gcu->addWidget(caja(c.caja), fila++, 1);
        sigue(c.caja);
    }
    static_cast<QVBoxLayout *>(cuentas->layout())->addLayout(gcu);
    QFrame *riesgo = PanelTitulado(QStringLiteral("Riesgo"), QStringLiteral("Riesgo"), ampliado);
    auto *gr = new QGridLayout;
    gr->addWidget(etiqueta("Concedido", riesgo), 0, 0);
    gr->addWidget(caja("Text18"), 0, 1);
    gr->addWidget(etiqueta("Consumido", riesgo), 1, 0);
    gr->addWidget(caja("Text19"), 1, 1);
    static_cast<QVBoxLayout *>(riesgo->layout())->addLayout(gr);
    ga->addWidget(cuentas, 0, 0, 2, 1);
    ga->addWidget(riesgo, 0, 1);
    auto *demora = new QHBoxLayout;
    demora->addWidget(etiqueta("Demora en comunicación de impagados (Días):", ampliado));
    demora->addWidget(caja("Text62"));
    ga->addLayout(demora, 2, 0, 1, 2);
    for (const char *n : {"Text18", "Text19", "Text62"})
        sigue(n);

    // Descuento Remesas: three panels of five rows, walked row by row.
    QWidget *descuento = SSTab1_->widget(2);
    auto *gd = new QGridLayout(descuento);
    auto *condiciones = new QLabel(QStringLiteral("Condiciones"), descuento);
    condiciones->setStyleSheet(QStringLiteral("background: #2b4160; color: white;"));
    gd->addWidget(condiciones, 0, 0, 1, 3);
    // The rows are taken as auto because the three tables differ in columns, three or two; their
    // count of five is fixed.
    const auto panel = [&](const char *nombre, QStringList cabeceras, int columnas, const auto &filas, int col) {
        QFrame *p = PanelTitulado(QString::fromLatin1(nombre), QString::fromLatin1(nombre), descuento);
        auto *gp = new QGridLayout;
        for (int c = 0; c < columnas; ++c)
            gp->addWidget(new QLabel(cabeceras[c], p), 0, c);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < columnas; ++c) {
                gp->addWidget(caja(filas[r][c]), r + 1, c);
                sigue(filas[r][c]);
            }
        static_cast<QVBoxLayout *>(p->layout())->addLayout(gp);
        gd->addWidget(p, 1, col);
    };
    panel("Intereses", {QStringLiteral("De"), QStringLiteral("A"), QStringLiteral("%")}, 3, intereses, 0);
    panel("Comisiones", {QStringLiteral("T. Efecto"), QStringLiteral("Ptas.")}, 2, comisiones, 1);
    // This panel comes last because Tab leaves the page from its final box, Text53, as listed in
    // ultimos_.
    panel("Otros Gastos", {QStringLiteral("Concepto"), QStringLiteral("Ptas.")}, 2, otros, 2);
    gd->setRowStretch(2, 1);

    // Soporte Magnético: presenter and issuer.
    QWidget *soporte = SSTab1_->widget(3);
    auto *gs = new QHBoxLayout(soporte);
    // Builds one panel for the presenter and another for the issuer. A caption may stand over
    // several boxes, and sigue chains them in the order given.
    const auto datosRemesa = [&](const char *nombre,
                                 const std::vector<std::pair<const char *, std::vector<const char *>>> &filas,
                                 const char *sufijo, const char *registro, const char *dato) {
        QFrame *p = PanelTitulado(QString::fromLatin1(nombre), QString::fromLatin1(nombre), soporte);
        auto *gp = new QGridLayout;
        int f = 0;
        // Each caption over its boxes, which take the panel's width.
        for (const auto &[texto, cajas] : filas) {
            gp->addWidget(etiqueta(texto, p), f++, 0, 1, 2);
            auto *fila = new QHBoxLayout;
            for (const char *n : cajas) {
                fila->addWidget(caja(n));
                sigue(n);
            }
            fila->addStretch(1);
            gp->addLayout(fila, f++, 0, 1, 2);
        }
        // Labels take no typing, so they are not chained for Tab.
        for (const auto &[texto, n] : {std::pair{"Sufijo:", sufijo}, std::pair{"Código Registro:", registro},
                                       std::pair{"Código Dato:", dato}}) {
            gp->addWidget(etiqueta(texto, p), f, 0);
            gp->addWidget(caja(n), f++, 1);
        }
        gp->setColumnStretch(1, 1);
        static_cast<QVBoxLayout *>(p->layout())->addLayout(gp);
        gs->addWidget(p);
    };
    datosRemesa("Presentador",
                {{"N.I.F.", {"Text55"}},
                 {"Apellidos y Nombre o Razón Social", {"Text56"}},
                 {" Entidad Receptora", {"Text61"}},
                 {" Dígito Control", {"Text63"}},
                 {" Oficina", {"Text64"}}},
                "Label30", "Label32", "Label34");
    // The issuer's entity, office and check digits read as one account.
    datosRemesa("Ordenante",
                {{"N.I.F.", {"Text69"}},
                 {"Apellidos y Nombre o Razón Social", {"Text68"}},
                 {" Entid./Ofic./D.C.", {"Text67", "Text65", "Text66"}},
                 {" Cta.:", {"Text70"}}},
                "Label41", "Label43", "Label45");

    // Enter or Tab past the last box of a tab brings the next one to front.
    const char *const ultimos[] = {"Text60", "Text62", "Text53"};
    // Text60 leads to tab 1, Text62 to tab 2 and Text53 to tab 3; eventFilter reads the pairs. The
    // last tab has no entry, so Tab leaves it along the ordinary chain.
    for (int i = 0; i < 3; ++i)
        ultimos_.insert(caja(ultimos[i]), i + 1);
}

// Reads boxes and labels alike, so Escribe need not tell them apart. A name that is not in
// controles_ gives an empty text.
QString Bancos::texto(const char *control) const
{
    QWidget *w = controles_.value(QString::fromLatin1(control));
    if (auto *c = qobject_cast<QLineEdit *>(w))
        return c->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QString();
}

// The tabs open once the code fills its box: with room for four, "12" leaves them off and "0012"
// turns them on.
void Bancos::habilitaPestanas()
{
    const bool completo = CajaCodigo()->text().trimmed().size() == CajaCodigo()->maxLength();
    // Disabling a tab moves the bar off it: the tab in front stays in front.
    const int delante = SSTab1_->currentIndex();
    for (int i = 0; i < SSTab1_->count(); ++i)
        SSTab1_->setTabEnabled(i, completo);
    SSTab1_->setCurrentIndex(delante);
}

// Shows the entity of the code typed. When there is none it gives false, fills the empty ledger
// accounts with proposals and leaves the other boxes as they are.
bool Bancos::Lee()
{
    const auto r = Tabla().Lee(CajaCodigo()->text());
    if (!r) {
        calculacuenta();
        return false;
    }
    for (const CampoBanco &c : Mapa()) {
        const QVariant v = r->value(QString::fromLatin1(c.campo));
        // A field without a value empties its box: nothing of the entity shown before stays.
        const QString t = v.isNull() ? QString() : c.clase == N ? NumeroLlano(v.toDouble()) : v.toString();
        QWidget *w = controles_.value(QString::fromLatin1(c.control));
        // A Numero field without a value goes to the last branch, which empties its box; as a
        // figure it would show 0. The ledger account ends there too, as plain digits.
        if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(t);
        else if (c.clase == N && cifraDe(c) && !v.isNull())
            ui::MuestraCifra(static_cast<QLineEdit *>(w), v.toDouble());
        else
            static_cast<QLineEdit *>(w)->setText(t);
    }
    return true;
}

// Proposes ledger accounts for a new entity from each account's base, the code and the company's
// width. Boxes with text are skipped, so an account already typed is kept.
void Bancos::calculacuenta()
{
    const int digitos = sesion().DigitosCuenta;
    for (const CuentaEntidad &c : CuentasEntidad()) {
        auto *caja = static_cast<QLineEdit *>(controles_.value(QString::fromLatin1(c.caja)));
        if (!caja->text().trimmed().isEmpty())
            continue;
        const QString propuesta = CuentaPropuesta(QString::fromLatin1(c.base), CajaCodigo()->text(), digitos);
        // The code and the width are the same for the whole round, so an empty proposal ends it
        // instead of passing to the next account.
        if (propuesta.isEmpty())
            return;
        // An account wider than the company's accounts is no account of its
        // chart: the box stays empty rather than holding a cut one.
        if (propuesta.size() <= caja->maxLength())
            caja->setText(propuesta);
    }
}

// Gathers and checks the values before a database is touched, then saves. Rechazado leaves the
// window as it is, to be corrected; Grabado comes after it has been cleared.
VentanaMaestro::Grabacion Bancos::Escribe()
{
    const QString codigo = CajaCodigo()->text().trimmed();
    if (codigo.isEmpty())
        return Grabacion::NadaQueGrabar;
    TablaMaestra::Registro r;
    QHash<QString, QString> etiquetas;
    for (const CampoBanco &c : Mapa()) {
        const QString campo = QString::fromLatin1(c.campo);
        const QString t = texto(c.control);
        // A label's etiqueta is its starting value, such as "000", which would tell nothing in a
        // message, so its field name is used.
        etiquetas.insert(campo, QString::fromUtf8(c.clase == E ? c.campo : c.etiqueta).trimmed());
        if (c.clase != N) {
            // The code is saved without the spaces around it, as it was checked above; the other
            // texts go as typed.
            r.insert(campo, campo == QLatin1String("ENTCODIGO") ? codigo : t);
            continue;
        }
        // An empty amount is 0; one that is no figure was refused before the save was called.
        if (cifraDe(c)) {
            r.insert(campo, ui::CifraOCero(static_cast<QLineEdit *>(controles_.value(QString::fromLatin1(c.control)))));
            continue;
        }
        // The ledger account, kept as its number: one of other characters is
        // told, never dropped.
        const QString cuenta = t.trimmed();
        // Compared with 0 to 9 because QChar::isDigit also accepts digits of other scripts. An
        // empty account passes and is stored as 0.
        if (!std::all_of(cuenta.begin(), cuenta.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; })) {
            ui::dialogos().MsgBox(QStringLiteral("«%1» no es un número: corríjalo antes de grabar.")
                                      .arg(QString::fromUtf8(c.etiqueta)),
                                  ui::vbExclamation, Datos().tituloMensajes);
            return Grabacion::Rechazado;
        }
        r.insert(campo, cuenta.isEmpty() ? 0.0 : TextoADoble(cuenta));
    }
    if (!CabeEnCampos(Tabla(), r, etiquetas))
        return Grabacion::Rechazado;

    // The entity and its ledger accounts land together or not at all.
    QStringList cuentas;
    for (const CuentaEntidad &c : CuentasEntidad())
        cuentas << texto(c.caja);
    // The values go by position: name, address, postal code, town, tax number, and then telephone
    // and fax, so the boxes are not in the order of their numbers.
    const DatosEntidad d{texto("Text2"), texto("Text3"), texto("Text4"), texto("Text5"),
                         texto("Text9"), texto("Text7"), texto("Text8")};
    try {
        // The entities' database is in from the start; the chart of accounts and the export one
        // join the transaction when they are open.
        std::vector<dao::DatabaseRef> bases{data::BaseEntidadesBancarias};
        for (const dao::DatabaseRef *b : {&data::BasePlanContable, &data::BaseExportTxt})
            if (BaseAbierta(*b))
                bases.push_back(*b);
        dao::UnitOfWork trabajo(bases);
        Tabla().Graba(r, EsNuevo());
        if (const auto falta = AseguraCuentasEntidad(cuentas, d, sesion().DigitosCuenta)) {
            // Undone before the message, so the transaction does not stay open while the user
            // reads it.
            trabajo.rollback();
            ui::dialogos().MsgBox(QStringLiteral("No se ha podido dar de alta la cuenta %1 en el plan contable: la "
                                                 "entidad no se ha grabado.")
                                      .arg(*falta),
                                  ui::vbExclamation, Datos().tituloMensajes);
            return Grabacion::Rechazado;
        }
        trabajo.commit();
    } catch (const dao::Error &e) {
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    // Reached after the commit, so a refused save loses nothing typed.
    Limpia();
    return Grabacion::Grabado;
}

void Bancos::Borra()
{
    BorraYLimpia(Tabla(), CajaCodigo()->text().trimmed());
}

void Bancos::Limpia()
{
    // A new entity starts as in a window just opened: the presenter and
    // issuer of the one shown before do not stay, and the labels show their
    // design values again.
    for (const CampoBanco &c : Mapa()) {
        // The code's box is emptied too, and its signal runs habilitaPestanas, which turns the
        // tabs off.
        QWidget *w = controles_.value(QString::fromLatin1(c.control));
        if (c.clase == E)
            static_cast<QLabel *>(w)->setText(QString::fromLatin1(c.etiqueta));
        else
            static_cast<QLineEdit *>(w)->clear();
    }
    FijaNuevo(true);
    CajaCodigo()->setFocus();
    SSTab1_->setCurrentIndex(0);
}

// Puts the town of a known postal code in its box. An unknown code leaves the town as it is, to be
// typed and then kept by GUARDAPOST.
void Bancos::LEERPOST()
{
    auto *postal = static_cast<QLineEdit *>(controles_.value("Text4"));
    if (const auto lugar = data::BuscaCodigoPostal(postal->text()))
        static_cast<QLineEdit *>(controles_.value("Text5"))->setText(lugar->localidad);
}

// Stores the pair typed; eventFilter calls it when the town is left with both boxes filled.
void Bancos::GUARDAPOST()
{
    data::GuardaCodigoPostal(texto("Text4"), texto("Text5"), QString());
}

void Bancos::buscaCodigoPostal()
{
    const QString elegido = EligeEnBusqueda(3, this);
    activateWindow();
    if (elegido.isEmpty())
        return;
    auto *postal = static_cast<QLineEdit *>(controles_.value("Text4"));
    postal->setText(elegido.left(5));
    if (const auto lugar = data::BuscaCodigoPostal(elegido)) {
        static_cast<QLineEdit *>(controles_.value("Text5"))->setText(lugar->localidad);
        // With the town filled, the next box to type in is the branch; with an unknown code it is
        // the town itself.
        controles_.value("Text6")->setFocus();
    } else {
        controles_.value("Text5")->setFocus();
    }
}

// A new entity is handled here in full and does not reach the base class; other orders go on to
// it.
void Bancos::Orden(Comando c, Origen o)
{
    if (c == Comando::Nuevo) {
        // The count of entities plus one (the cash entity counts), past codes in use.
        NuevoCodigoContando();
        return;
    }
    VentanaMaestro::Orden(c, o);
}

void Bancos::AlEntrarCodigo()
{
    // Back in the code, what is shown stays: its proposed accounts serve the next code too.
}

// Filters the keys of the code, carries Tab from one page to the next and looks postal codes up as
// their box is left. Giving true stops the event there.
bool Bancos::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The code takes digits and control keys only.
        if (objeto == CajaCodigo() && !tecla->text().isEmpty() && tecla->text().front().unicode() > 27 &&
            !(tecla->text().front() >= u'0' && tecla->text().front() <= u'9'))
            return true;
        if (tecla->key() == Qt::Key_Tab && tecla->modifiers() == Qt::NoModifier && ultimos_.contains(objeto)) {
            // From Text60 the value is 1, so tab 1 comes to the front and Text12 takes the focus.
            const int siguiente = ultimos_.value(objeto);
            static const char *const primeras[] = {nullptr, "Text12", "Text32", "Text55"};
            SSTab1_->setCurrentIndex(siguiente);
            // With TabFocusReason the box selects its contents, as it does when reached by Tab.
            controles_.value(QString::fromLatin1(primeras[siguiente]))->setFocus(Qt::TabFocusReason);
            // Without it the ordinary Tab would move the focus one box further.
            return true;
        }
    }
    if (tipo == QEvent::FocusOut && (objeto == controles_.value("Text4") || objeto == controles_.value("Text5"))) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // Changing windows or opening a menu takes the focus without the user having left the box.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            // Typed into, the postal code was looked up as it was left.
            if (objeto == controles_.value("Text4")) {
                // The mark is taken and cleared in one step. After typing 28001 it holds that
                // code, already looked up, and the call is skipped; while it is empty, leaving the
                // box looks the code up here.
                if (std::exchange(postalAlSalir_, std::nullopt) != texto("Text4")
                    && !texto("Text4").trimmed().isEmpty())
                    LEERPOST();
            }
            else if (objeto == controles_.value("Text5") && !texto("Text4").trimmed().isEmpty() &&
                     !texto("Text5").trimmed().isEmpty())
                GUARDAPOST();
        }
    }
    // The focus events handled above go on to the base as well.
    return VentanaMaestro::eventFilter(objeto, evento);
}

} // namespace torvex::masters
