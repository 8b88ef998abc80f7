/*
 * Shows the yearly summary of rental withholdings, form 180, and saves its header. On opening, the
 * landlords' lines fill two grids and the summary boxes; then a stored header of the active
 * company overwrites them, or the company's own data fill the rest. Reading the ledger entries
 * replaces the lines on screen and keeps them in delDiario_ for the inner pages, without storing
 * them. Enlaces180 ties header fields to controls for both reading and saving. A save first
 * compares the stored row with the copy taken by observa, so that another workstation's work is
 * not overwritten.
 */
#include "finance/retenciones/MOD180.h"
#include "platform/ui/VigiaCifras.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Proveedores.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "finance/retenciones/Declaracion115.h"
#include "finance/retenciones/Hojas180.h"
#include "platform/core/Redondeo.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/PuertoImpresora.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/AyudasVentana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::finance {

namespace {

const QString Titulo = QStringLiteral("TorVex.- Modelo 180");

// How a field is converted in both directions. Texto is saved trimmed and cut to corte; TextoTal
// is saved just as it stands; Numero goes through the box's reader; Marca is stored as "1" or "0";
// Titulo belongs to the label Label14 instead of a box.
enum class Regla { Texto, TextoTal, Numero, Marca, Titulo };
struct Enlace180 {
    const char *campo;
    // Key in cajas_, or in marcas_ under Regla::Marca. The lookups are not tested for null, so a
    // control named here must be made in construye.
    const char *control;
    Regla regla;
    int corte; // first n characters when saved; 0 keeps the whole text
};
// In the order the header is read and stored.
constexpr Enlace180 Enlaces180[] = {
    {"CAB180DELG", "Text19", Regla::Texto, 20},  {"CAB180ADMT", "Text20", Regla::Texto, 20},
    {"CAB180CODA", "Text22", Regla::Texto, 0},   {"CAB180EJER", "Label14", Regla::Titulo, 0},
    {"CAB180IMPR", "Check1", Regla::Marca, 0},   {"CAB180IDNI", "Check2_0", Regla::Marca, 0},
    {"CAB180COL1", "Check3_0", Regla::Marca, 0}, {"CAB180COL2", "Check3_1", Regla::Marca, 0},
    {"CAB180NIFE", "Text23", Regla::TextoTal, 0}, {"CAB180RAZS", "Text27", Regla::Texto, 0},
    {"CAB180TVIA", "Text24", Regla::Texto, 2},   {"CAB180DOMI", "Text26", Regla::Texto, 35},
    {"CAB180NUME", "Text30", Regla::Numero, 0},  {"CAB180MUNI", "Text32", Regla::Texto, 20},
    {"CAB180PROV", "Text29", Regla::Texto, 20},  {"CAB180CPOS", "Text33", Regla::Texto, 0},
    {"CAB180COMP", "Check4", Regla::Marca, 0},   {"CAB180JUST", "Text2", Regla::Texto, 13},
    {"CAB180TARR", "Text3", Regla::Numero, 0},   {"CAB180REND", "Text5", Regla::Numero, 0},
    {"CAB180RETE", "Text6", Regla::Numero, 0},   {"CAB180ESPR", "Text8", Regla::Numero, 0},
    {"CAB180ESPS", "Text7", Regla::Numero, 0},   {"CAB180COLE1", "Text44", Regla::Numero, 0},
    {"CAB180COLE2", "Text46", Regla::Numero, 0}, {"CAB180COLE3", "Text47", Regla::Texto, 0},
    {"CAB180FECHA", "Text1", Regla::Texto, 0},   {"CAB180FDODO", "Text21", Regla::Texto, 20},
    {"CAB180CARGO", "Text4", Regla::Texto, 20},
};

// Describes the boxes only. The check boxes, the radio buttons and the year label are placed by
// hand in construye.
struct Caja180 {
    const char *nombre;
    const char *etiqueta;
    // Set as the box's maximum length, for figures as well as texts; the ranges in cifraDe go with
    // it.
    int limite;
    int panel; // 0 tax office, 1 identification, 2 complementary, 3 summary, 4 collective, 5 signature
    // As in the 115, labels take the even grid rows and boxes the odd ones, but here the label
    // spans ancho columns too. Text26, with fila 1, has its label on row 2 and its box on row 3,
    // both over columns 1 to 3.
    int fila, columna, ancho;
};
// Boxes whose field is narrower than the form's box take only what their
// field holds, so nothing typed is lost on saving.
constexpr Caja180 Cajas180[] = {
    {"Text19", "Delegación:", 20, 0, 0, 0, 1},
    {"Text20", "Adm./Cod:", 20, 0, 0, 1, 1},
    {"Text22", nullptr, 5, 0, 0, 2, 1},
    {"Text23", "N.I.F.:", 9, 1, 0, 0, 1},
    {"Text27", "Apellidos y N. o R.Social:", 35, 1, 0, 1, 3},
    {"Text26", "Vía Pública:", 35, 1, 1, 1, 3},
    {"Text24", "Calle/Plaza.", 2, 1, 1, 0, 1},
    {"Text30", "Núm.", 5, 1, 2, 0, 1},
    {"Text25", nullptr, 2, 1, 2, 1, 1},
    {"Text31", nullptr, 2, 1, 2, 2, 1},
    {"Text32", "Municipio:", 20, 1, 3, 0, 2},
    {"Text33", "C.p.", 5, 1, 3, 2, 1},
    {"Text29", "Provincia:", 20, 1, 4, 0, 2},
    {"Text28", "Tel.", 9, 1, 4, 2, 1},
    {"Text2", "Nº identificativo de la declaración anterior", 10, 2, 0, 0, 1},
    {"Text3", "Número total de arrendadores", 14, 3, 0, 0, 1},
    {"Text5", "Rendimientos Dinerarios", 14, 3, 1, 0, 1},
    {"Text6", "Importe retenciones", 14, 3, 1, 1, 1},
    {"Text8", "Rendimientos en Especie", 14, 3, 2, 0, 1},
    {"Text7", "Ingresos a cuenta", 14, 3, 2, 1, 1},
    {"Text44", "Nº personas o entidades retenedoras:", 14, 4, 0, 0, 1},
    {"Text46", "Nº personas o entidades en soporte colectivo:", 14, 4, 1, 0, 1},
    {"Text47", "Nº identificativo de la hoja-resumen de las diversas entidades:", 10, 4, 2, 0, 1},
    {"Text1", "Fecha:", 20, 5, 0, 0, 1},
    {"Text21", "Fdo.:", 20, 5, 1, 0, 1},
    {"Text4", "Cargo:", 20, 5, 2, 0, 1},
};

// As the return shows its figures (the 115's do alike): what the boxes'
// readers read back.
QString general(double v) { return ui::FormateaNumero(v, QStringLiteral("General Number")); }

// The summary's figures: how many there are, and what was paid and withheld.
// The summary's figures: how many there are, and what was paid and withheld;
// the street number, a number too.
std::optional<ui::TipoCifra> cifraDe(const char *caja)
{
    // Wrapped in a QByteArray so that == compares the characters; between two const char pointers
    // it would compare addresses.
    const QByteArray n(caja);
    // Whole numbers up to fourteen nines, the most that fits in the 14 characters Cajas180 allows
    // these boxes. Text30 below follows suit with 99999 and 5 characters.
    if (n == "Text3" || n == "Text44" || n == "Text46")
        return ui::Entero(0, 99999999999999.0);
    if (n == "Text5" || n == "Text6" || n == "Text8" || n == "Text7")
        return ui::Importe(2);
    if (n == "Text30")
        return ui::Entero(0, 99999);
    // No kind of figure: construye then gives the box a plain text reader.
    return std::nullopt;
}

} // namespace

MOD180::MOD180(QWidget *padre) : QWidget(padre)
{
    // The widgets must exist before carga runs, since it fills the combo, the grids and the boxes.
    setObjectName(QStringLiteral("MOD180"));
    construye();
    carga();
}

MOD180::~MOD180() = default;

void MOD180::construye()
{
    setWindowTitle(QStringLiteral("Liquidación Anual Arrendamientos. Modelo 180"));
    setWindowFlags(windowFlags() | Qt::Window);
    resize(ui::TwipsAPixeles(9600), ui::TwipsAPixeles(6600, Qt::Vertical));
    auto *capa = new QVBoxLayout(this);
    botones_ = new ui::CommandBar(this, QStringLiteral("botones"));
    ui::CommandBarBand *banda = botones_->AddBand(QStringLiteral("Band1"), ui::CommandBarBand::Tipo::Toolbar);
    // The first string is both the caption and the key that Comando compares, so changing the
    // wording of a button means changing its branch as well.
    for (auto [clave, ayuda] : {std::pair{"Grabar", "Grabar"}, std::pair{"Caratula", "Imprimir Carátula"},
                                std::pair{"Interiores", "Imprimir páginas Interiores"},
                                std::pair{"Apuntes", "Leer Apuntes Contables"}, std::pair{"Ayuda", "Ayuda"},
                                std::pair{"Salir", "Salir"}})
        banda->Add(QString::fromLatin1(clave), QString::fromLatin1(clave))->setToolTipText(QString::fromUtf8(ayuda));
    capa->addWidget(banda->widget());
    connect(botones_, &ui::CommandBar::ToolClick, this, &MOD180::Comando);

    auto *cabecera = new QGridLayout;
    auto *label26 = new QLabel(QStringLiteral("Liquidación Anual Arrendamientos. Modelo 180"), this);
    label26->setObjectName(QStringLiteral("Label26"));
    cabecera->addWidget(label26, 0, 0, 1, 2);
    cabecera->addWidget(new QLabel(QStringLiteral("Resumen Anual Arrendamientos"), this), 1, 0);
    cabecera->addWidget(new QLabel(QStringLiteral("Impuesto sobre la Renta de las Personas Físicas e Imp. Socied."), this),
                        2, 0);
    auto *modelo = new QLabel(QStringLiteral("Modelo\n180"), this);
    modelo->setObjectName(QStringLiteral("Label3"));
    modelo->setFrameStyle(QFrame::Box);
    modelo->setAlignment(Qt::AlignCenter);
    cabecera->addWidget(modelo, 0, 2, 3, 1);
    capa->addLayout(cabecera);

    auto *agencia = new QGroupBox(QStringLiteral("  Agencia Tributaria"), this);
    agencia->setObjectName(QStringLiteral("Panel3D49"));
    capa->addWidget(agencia);
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    auto *identificacion = new QWidget(tab_), *resumen = new QWidget(tab_), *interiores = new QWidget(tab_);
    // The pages scroll on a short screen; the command bar above never does.
    const auto desplazable = [this](QWidget *pagina) {
        auto *d = new QScrollArea(tab_);
        d->setFrameShape(QFrame::NoFrame);
        d->setWidgetResizable(true);
        // setWidget makes the scroll area the owner of the page; the tab then holds the scroll
        // area, not the page itself.
        d->setWidget(pagina);
        return d;
    };
    tab_->addTab(desplazable(identificacion), QStringLiteral("&Identificación"));
    tab_->addTab(desplazable(resumen), QStringLiteral("&Resumen/pie"));
    tab_->addTab(desplazable(interiores), QStringLiteral("&Paginas Interiores"));
    capa->addWidget(tab_, 1);
    auto *ci = new QVBoxLayout(identificacion);
    auto *cr = new QVBoxLayout(resumen);
    // Indexed by Caja180::panel, so the order is fixed. The box for the year and the kind of
    // filing stays out, as no row of Cajas180 goes in it.
    QGroupBox *paneles[] = {agencia,
                            new QGroupBox(QStringLiteral("Identificación"), identificacion),
                            new QGroupBox(QStringLiteral("Declaración Complementaria"), identificacion),
                            new QGroupBox(QStringLiteral("Resumen declaración"), resumen),
                            new QGroupBox(QStringLiteral("Presentación en Soporte Colectivo"), resumen),
                            new QGroupBox(QStringLiteral("Fecha y firma"), resumen)};
    auto *ejercicio = new QGroupBox(QStringLiteral("Ejercicio y Tipo de Presentación"), identificacion);
    ci->addWidget(paneles[1]);
    ci->addWidget(ejercicio);
    ci->addWidget(paneles[2]);
    for (int i = 3; i < 6; ++i)
        cr->addWidget(paneles[i]);
    QGridLayout *rejillas[6];
    for (int i = 0; i < 6; ++i)
        rejillas[i] = new QGridLayout(paneles[i]);
    for (const Caja180 &c : Cajas180) {
        auto *caja = new QLineEdit(paneles[c.panel]);
        caja->setObjectName(QString::fromLatin1(c.nombre));
        caja->setMaxLength(c.limite);
        // Each box gets a reader, of figures or of text. The one given here is what CifraDe and
        // CifraOCero later go by when the header is checked and saved.
        if (const std::optional<ui::TipoCifra> tipo = cifraDe(c.nombre))
            ui::LeeComo(caja, *tipo);
        else
            ui::LeeTexto(caja);
        cajas_.insert(caja->objectName(), caja);
        if (c.etiqueta)
            rejillas[c.panel]->addWidget(new QLabel(QString::fromUtf8(c.etiqueta), caja->parentWidget()), c.fila * 2,
                                         c.columna, 1, c.ancho);
        rejillas[c.panel]->addWidget(caja, c.fila * 2 + 1, c.columna, 1, c.ancho);
    }
    // Makes a check box and files it in marcas_ under its name, where LEEMOD180 and GUARDAMOD180
    // look for the marks named in Enlaces180.
    const auto marca = [this](const QString &nombre, const QString &caption, QWidget *padre) {
        auto *m = new QCheckBox(caption, padre);
        m->setObjectName(nombre);
        marcas_.insert(nombre, m);
        return m;
    };
    // Grid row 2, because Text2 with its label takes rows 0 and 1 of this panel.
    rejillas[2]->addWidget(marca(QStringLiteral("Check4"), QStringLiteral("Declaración Complementaria"), paneles[2]), 2,
                           0);
    ci->addStretch(1);
    cr->addStretch(1);
    auto *ge = new QGridLayout(ejercicio);
    ge->addWidget(new QLabel(QStringLiteral("Ejercicio................"), ejercicio), 0, 0);
    label14_ = new QLabel(ejercicio);
    label14_->setObjectName(QStringLiteral("Label14"));
    ge->addWidget(label14_, 0, 1);
    ge->addWidget(new QLabel(QStringLiteral("Modalidad de presentación:"), ejercicio), 1, 0);
    ge->addWidget(marca(QStringLiteral("Check1"), QStringLiteral("Impreso"), ejercicio), 1, 1);
    ge->addWidget(new QLabel(QStringLiteral("Soporte:"), ejercicio), 2, 0);
    ge->addWidget(marca(QStringLiteral("Check2_0"), QStringLiteral("Individual"), ejercicio), 2, 1);
    ge->addWidget(marca(QStringLiteral("Check2_1"), QStringLiteral("Colectivo"), ejercicio), 2, 2);
    ge->addWidget(marca(QStringLiteral("Check3_0"), QStringLiteral("Presentador"), ejercicio), 3, 1);
    ge->addWidget(marca(QStringLiteral("Check3_1"), QStringLiteral("Retenedor"), ejercicio), 3, 2);
    auto *retenedor = new QRadioButton(QStringLiteral("Retenedor"), paneles[5]);
    retenedor->setObjectName(QStringLiteral("Option1_0"));
    auto *presentador = new QRadioButton(QStringLiteral("Presentador"), paneles[5]);
    presentador->setObjectName(QStringLiteral("Option1_1"));
    // The three signature boxes fill grid rows 0 to 5, so the buttons start at 6. Sharing a parent
    // makes the two exclude each other.
    rejillas[5]->addWidget(retenedor, 6, 0);
    rejillas[5]->addWidget(presentador, 7, 0);

    auto *cp = new QVBoxLayout(interiores);
    cp->addWidget(new QLabel(QStringLiteral("  Retenciones e ingresos a cuenta del I.R.P.F. y del Impt. Sociedades."),
                             interiores));
    cp->addWidget(new QLabel(QStringLiteral("Relación de Perceptores"), interiores));
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Clave:"), interiores));
    combo2_ = new QComboBox(interiores);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    fila->addWidget(combo2_, 1);
    cp->addLayout(fila);
    grid1_ = new ui::FlexGrid(interiores);
    grid1_->setObjectName(QStringLiteral("Grid1"));
    grid2_ = new ui::FlexGrid(interiores);
    grid2_->setObjectName(QStringLiteral("Grid2"));
    cp->addWidget(grid1_, 1);
    cp->addWidget(grid2_, 1);
    // The index stands for the key: 0 is the grid of A lines, anything else that of B lines. carga
    // must therefore add the A entry first.
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this](int i) {
        grid1_->setVisible(i == 0);
        grid2_->setVisible(i != 0);
    });

    auto *pie = new QFrame(this);
    pie->setObjectName(QStringLiteral("SSPanel1"));
    auto *cpie = new QHBoxLayout(pie);
    auto *progreso = new QProgressBar(pie);
    progreso->setObjectName(QStringLiteral("ProgressBar1"));
    progreso->setValue(0);
    label22_ = new QLabel(pie);
    label22_->setObjectName(QStringLiteral("Label22"));
    cpie->addWidget(progreso);
    cpie->addWidget(label22_, 1);
    capa->addWidget(pie);
}

// Sets up one grid with its headings. The columns stand in the order in which muestraLineas lists
// its values, so a column moved here must be moved there too.
void MOD180::preparaRejilla(ui::FlexGrid *g)
{
    static const struct {
        const char *titulo;
        int ancho;
    } columnas[] = {{"Apellidos y Nombre", 3000}, {"NIF", 1000},      {"Rpte.", 400}, {"Rendimientos", 1200},
                    {"Retenciones", 1200},        {"Ejercicio", 800}, {"C.P.", 600},  {"Municipio", 2000}};
    g->setCols(8);
    g->setRows(2);
    g->setFixedRows(1);
    for (int c = 0; c < 8; ++c)
        g->setTextMatrix(1, c, QString());
    // The heading is row 0, which leaves rows 1 to 19 for lines. muestraLineas adds a row when a
    // twentieth comes.
    g->setRows(20);
    for (int c = 0; c < 8; ++c) {
        g->setColAlignment(c, Qt::AlignLeft | Qt::AlignTop);
        g->setColWidth(c, columnas[c].ancho);
        g->setTextMatrix(0, c, QString::fromUtf8(columnas[c].titulo));
    }
}

void MOD180::carga()
{
    session::CentraEnEspacioTrabajo(this);
    // The position in the combo decides which grid is shown, so the order of these two entries
    // matters.
    combo2_->addItem(QStringLiteral("A.-Retenciones Dinerarias"));
    combo2_->addItem(QStringLiteral("B.-Retenciones en Especie"));
    combo2_->setCurrentIndex(0);
    grid1_->setVisible(true);
    grid2_->setVisible(false);
    preparaRejilla(grid1_);
    preparaRejilla(grid2_);
    // The landlords first, so that a stored header's summary has the last word.
    LEEREJA();
    // The copy is taken before the header is shown. A change made by another workstation between
    // the two steps then shows up as a difference on saving.
    observa();
    bool guardada = false;
    // If the lookup fails, guardada stays false and the window opens with the company's data.
    try {
        guardada = data::BuscaFila(data::RsM180CAB, QStringLiteral("MCABNUM"), {sesion().EmpresaActiva});
    } catch (const dao::Error &) {
    }
    // LEEMOD180 reads the current row without searching for it, so nothing may move RsM180CAB
    // between BuscaFila and this call.
    if (guardada)
        LEEMOD180();
    else
        leecarat();
}

// Keeps the stored header row as it is now, for GUARDAMOD180 to compare with. With visto_ false
// there is no copy to go by, and the comparison is skipped.
void MOD180::observa()
{
    try {
        vista_ = data::ValoresDeFila(data::RsM180CAB, QStringLiteral("MCABNUM"), {sesion().EmpresaActiva});
        visto_ = true;
    } catch (const dao::Error &) {
        visto_ = false;
    }
}

void MOD180::Comando(const QString &clave)
{
    // Handled before the check of the boxes, so that a figure not admitted does not keep the
    // window from closing.
    if (clave == QLatin1String("Salir")) {
        close();
        return;
    }
    // A box typed into and not left yet holds a figure of its kind, or nothing is done.
    if (!ui::CajasAdmitidas(this))
        return;
    masters::PunteroOcupado ocupado;
    if (clave == QLatin1String("Ayuda"))
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv3kfk.htm"));
    else if (clave == QLatin1String("Grabar"))
        GUARDAMOD180();
    else if (clave == QLatin1String("Caratula"))
        IMPRIMECARA180();
    else if (clave == QLatin1String("Interiores"))
        IMPRIMEINT180();
    else if (clave == QLatin1String("Apuntes"))
        LeeApuntes();
}

// Fills the boxes for a company that has no stored header yet. If the company's row is not found,
// the method returns with the controls untouched.
void MOD180::leecarat()
{
    try {
        if (!data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva.trimmed()}))
            return;
        // Pairs of box and company field. A field that gives no text leaves its box as it was.
        for (auto [caja, campo] : {std::pair{"Text27", "MENOMBRE"}, std::pair{"Text23", "MECIF"},
                                   std::pair{"Text24", "MESIGLAS"}, std::pair{"Text26", "MEDOMICILIO"},
                                   std::pair{"Text33", "MECP"}, std::pair{"Text32", "MELOCALIDAD"},
                                   std::pair{"Text28", "METELEFONO"}, std::pair{"Text29", "MEPROVINCIA"},
                                   std::pair{"Text22", "MECODADM"}, std::pair{"Text19", "MEDELEGACION"},
                                   std::pair{"Text20", "MEADMINISTRACION"}})
            if (const std::optional<QString> v = data::TextoDeCampo(data::RsEMP, campo))
                cajas_.value(QString::fromLatin1(caja))->setText(*v);
        const QString anyo = sesion().EjercicioActivo.trimmed();
        // Takes the third and fourth characters of the year: "2005" gives "05". This short form is
        // also what is saved in CAB180EJER.
        label14_->setText(anyo.mid(2, 2));
        label22_->setText(data::TextoDeCampo(data::RsEMP, "MENOMBRE").value_or(QString()));
        cajas_.value(QStringLiteral("Text1"))->setText(QStringLiteral("20 de Enero de ") + anyo);
        cajas_.value(QStringLiteral("Text4"))->setText(QStringLiteral("Representante"));
        // The signatory comes from a second table; without a row there Text21 keeps its text.
        if (data::BuscaFila(data::Rsdatosfiscales, QStringLiteral("INDDFISCNOMBRE"), {sesion().EmpresaActiva}))
            if (const std::optional<QString> v = data::TextoDeCampo(data::Rsdatosfiscales, "casillarep11"))
                cajas_.value(QStringLiteral("Text21"))->setText(*v);
    } catch (const dao::Error &) {
    }
}

// Shows the header row on which RsM180CAB already stands, walking Enlaces180. An error partway
// ends the reading, and the controls set until then keep their values.
void MOD180::LEEMOD180()
{
    try {
        if (!data::EstaAbierto(data::RsM180CAB))
            return;
        dao::Recordset &rs = *data::RsM180CAB.get();
        if (const std::optional<QString> v = data::TextoDeCampo(data::RsM180CAB, "CAB180RAZS"))
            label22_->setText(*v);
        for (const Enlace180 &e : Enlaces180) {
            const QVariant v = rs.value(e.campo);
            const QString control = QString::fromLatin1(e.control);
            if (e.regla == Regla::Marca) {
                // Compared as a number after trimming, so "1" and " 1 " both tick the box. A null
                // or any other value clears it.
                marcas_.value(control)->setChecked(!v.isNull() && ui::LeeNumero(v.toString().trimmed()) == 1.0);
                continue;
            }
            // A null field leaves its control alone, so a summary figure worked out from the lines
            // stays when the stored header has none. Marks differ: null has already cleared them
            // above.
            if (v.isNull())
                continue;
            if (e.regla == Regla::Titulo)
                label14_->setText(v.toString());
            else if (e.regla == Regla::Numero)
                cajas_.value(control)->setText(general(v.toDouble()));
            else
                cajas_.value(control)->setText(v.toString());
        }
    } catch (const dao::Error &) {
    }
}

// Returns true only once the row is written. The number check and the comparison with the stored
// row both come before the first field is set, so a refusal leaves the row as it was.
bool MOD180::GUARDAMOD180()
{
    // Numbers first: a box that is no number stores nothing at all.
    for (const Enlace180 &e : Enlaces180) {
        if (e.regla != Regla::Numero)
            continue;
        QLineEdit *caja = cajas_.value(QString::fromLatin1(e.control));
        // An empty box is let through and goes to CifraOCero on saving. CALCULAMODELO leaves boxes
        // empty for a zero, so refusing blanks would block ordinary returns.
        if (!caja->text().trimmed().isEmpty() && !ui::CifraDe(caja)) {
            ui::dialogos().MsgBox(
                QStringLiteral("«%1» no es un número: la carátula no se ha grabado.").arg(caja->text().trimmed()),
                ui::vbExclamation, Titulo);
            caja->setFocus();
            return false;
        }
    }
    try {
        // Thrown rather than reported here, so that a closed table ends in the same message as a
        // failed write.
        if (!data::EstaAbierto(data::RsM180CAB))
            throw dao::Error(dao::err::ObjectNotSet);
        // The row is read again and compared with the copy from observa. If they differ nothing is
        // written, and the boxes keep what the user typed.
        if (visto_
            && data::ValoresDeFila(data::RsM180CAB, QStringLiteral("MCABNUM"), {sesion().EmpresaActiva}) != vista_) {
            ui::dialogos().MsgBox(QStringLiteral("Otro puesto ha grabado la carátula de esta empresa mientras la tenía "
                                                 "abierta: vuelva a abrir el modelo antes de grabar."),
                                  ui::vbExclamation, Titulo);
            return false;
        }
        data::EditaOAnadeFila(data::RsM180CAB, QStringLiteral("MCABNUM"), {sesion().EmpresaActiva}, [&] {
            dao::Recordset &rs = *data::RsM180CAB.get();
            // Set by hand, since Enlaces180 has no entry for the company; a row being added needs
            // it as much as one being edited.
            rs.setValue("CAB180ACTIVA", sesion().EmpresaActiva.trimmed());
            for (const Enlace180 &e : Enlaces180) {
                const QString control = QString::fromLatin1(e.control);
                switch (e.regla) {
                case Regla::Marca:
                    rs.setValue(e.campo, marcas_.value(control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                    break;
                case Regla::Numero:
                    rs.setValue(e.campo, ui::CifraOCero(cajas_.value(control)));
                    break;
                case Regla::TextoTal:
                    rs.setValue(e.campo, cajas_.value(control)->text());
                    break;
                case Regla::Titulo:
                    rs.setValue(e.campo, label14_->text().trimmed());
                    break;
                case Regla::Texto: {
                    // Trimmed first and cut afterwards, so leading blanks do not use up the corte
                    // characters. With corte 2, " CL " is stored as "CL", not as " C".
                    const QString t = cajas_.value(control)->text().trimmed();
                    rs.setValue(e.campo, e.corte > 0 ? t.left(e.corte) : t);
                    break;
                }
                }
            }
        });
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar la carátula: ") + e.description(),
                              ui::vbExclamation, Titulo);
        return false;
    }
    // Takes a new copy of the row. Without it the next save would see this window's own change as
    // another workstation's and refuse.
    observa();
    return true;
}

// Shows the stored lines. If they cannot be read, the grids, the summary and delDiario_ all stay
// as they were.
void MOD180::LEEREJA()
{
    std::vector<Linea180> lineas;
    try {
        lineas = LeeLineas180();
    } catch (const dao::Error &) {
        return;
    }
    // Dropped together with the change of the grids: IMPRIMEINT180 prefers these lines, and would
    // otherwise go on printing the ledger's while the stored ones are shown.
    delDiario_.reset();
    muestraLineas(lineas);
}

// Makes one A line for each account that RetencionesPorArrendador returns for the calendar year
// and adds the stored B lines. delDiario_ and the grids change only at the end, so a failure on
// the way leaves both as they were.
bool MOD180::LeeApuntes()
{
    // Used only for the withholding rate and account, so that both returns work from the same
    // settings.
    Declaracion115 d;
    d.LeeTipoYCuenta();
    const QString cuenta = d.CuentaRetencion.trimmed();
    // Returns false so that each early exit can report and leave in one statement.
    const auto aviso = [](const QString &texto) {
        ui::dialogos().MsgBox(texto, ui::vbExclamation, Titulo);
        return false;
    };
    if (cuenta.isEmpty())
        return aviso(TextoSinCuentaRetencion());
    if (!data::BaseApuntes.isSet() || !data::BaseApuntes->isOpen())
        return aviso(QStringLiteral("El diario del ejercicio %1 no está abierto.").arg(sesion().EjercicioActivo.trimmed()));
    const int anio = sesion().EjercicioActivo.trimmed().toInt();
    std::vector<Linea180> lineas;
    try {
        for (const RetencionArrendador &a :
             RetencionesPorArrendador(*data::BaseApuntes, cuenta, QDate(anio, 1, 1), QDate(anio, 12, 31))) {
            Linea180 l;
            l.clave = QStringLiteral("A");
            l.ejercicio = sesion().EjercicioActivo.trimmed();
            // fabs drops the sign of the ledger balance, as the return lists amounts withheld as
            // positive. The division turns pesetas into euros before rounding.
            l.retenciones = RedondeaImporte(std::fabs(a.saldo) / data::PesetasPorEuro);
            // Works the rent back from the rounded withholding: 190.00 withheld at a rate of 19
            // gives 190 * 100 / 19 = 1000.00. The test avoids a division by zero, and with a rate
            // of 0 the rent is not set.
            if (d.TipoRetencion != 0)
                l.rendimientos = RedondeaImporte(l.retenciones * 100 / d.TipoRetencion);
            // The landlord is the supplier whose ledger account it is.
            if (data::BaseProveedores.isSet() && data::BaseProveedores->isOpen()) {
                dao::RecordsetRef p = data::BaseProveedores->OpenRecordset(
                    QStringLiteral("SELECT ProvNombre, ProvCif, ProvCodPostal, ProvLocalidad FROM ProveedoresTabla "
                                   "WHERE ProvCuentaPGC = ?"),
                    dao::RecordsetType::Snapshot, {a.cuenta.toDouble()});
                // Only the first supplier with this account is used. With none, the name, tax
                // number, postcode and town stay empty.
                if (!p->eof()) {
                    l.nombre = p->value(0).toString().trimmed();
                    l.nif = p->value(1).toString().trimmed();
                    l.cp = p->value(2).toString().trimmed();
                    l.municipio = p->value(3).toString().trimmed();
                }
                p->Close();
            }
            // CALCULAMODELO skips lines without a name. The account number stands in for it, so
            // that the amount still enters the summary.
            if (l.nombre.isEmpty())
                l.nombre = QStringLiteral("Cuenta ") + a.cuenta;
            lineas.push_back(l);
        }
        // What is in kind the journal does not tell: the line table's stays.
        for (const Linea180 &l : LeeLineas180())
            if (l.clave == QLatin1String("B"))
                lineas.push_back(l);
    } catch (const dao::Error &e) {
        return aviso(QStringLiteral("No se han podido leer los apuntes: ") + e.description());
    }
    // Kept for IMPRIMEINT180, so that the inner pages carry the lines on screen. The line table is
    // not written.
    delDiario_ = lineas;
    muestraLineas(lineas);
    return true;
}

void MOD180::muestraLineas(const std::vector<Linea180> &lineas)
{
    // All rows under the heading are blanked first, because a shorter list would leave old lines
    // showing below it. The grids do not shrink.
    for (ui::FlexGrid *g : {grid1_, grid2_})
        for (int f = 1; f < g->Rows(); ++f)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(f, c, QString());
    int filas[2] = {0, 0};
    for (const Linea180 &l : lineas) {
        // A goes to the first grid and B to the second; a line with any other key is left out here
        // and in CALCULAMODELO.
        const int k = l.clave == QLatin1String("A") ? 0 : l.clave == QLatin1String("B") ? 1 : -1;
        if (k < 0)
            continue;
        ui::FlexGrid *g = k == 0 ? grid1_ : grid2_;
        // Counted separately for each grid and raised before use, so the first line lands on row
        // 1, under the heading.
        const int f = ++filas[k];
        if (f >= g->Rows())
            g->setRows(f + 1);
        // In the column order of preparaRejilla.
        const QString valores[] = {l.nombre,          l.nif,       l.rpte, general(l.rendimientos),
                                   general(l.retenciones), l.ejercicio, l.cp,   l.municipio};
        for (int c = 0; c < 8; ++c)
            g->setTextMatrix(f, c, valores[c]);
    }
    // The summary is worked out each time lines are shown, which replaces anything typed into its
    // five boxes.
    CALCULAMODELO(lineas);
}

void MOD180::CALCULAMODELO(const std::vector<Linea180> &lineas)
{
    // The landlords listed, by their key, as the grids show them.
    int cuenta = 0;
    // Two sums for each key: 0 and 1 hold rent and withholding of the A lines, 2 and 3 those of
    // the B lines. A B line has k = 1 and so adds to k * 2 = 2 and k * 2 + 1 = 3.
    double sumas[4] = {};
    for (const Linea180 &l : lineas) {
        const int k = l.clave == QLatin1String("A") ? 0 : l.clave == QLatin1String("B") ? 1 : -1;
        if (k < 0 || l.nombre.trimmed().isEmpty())
            continue;
        // Counts lines, not different names: a landlord with one A line and one B line adds 2.
        ++cuenta;
        sumas[k * 2] += l.rendimientos;
        sumas[k * 2 + 1] += l.retenciones;
    }
    const auto pon = [this](const char *caja, double v) {
        // Zero is shown as an empty box, which GUARDAMOD180 accepts.
        cajas_.value(QString::fromLatin1(caja))->setText(v == 0 ? QString() : general(v));
    };
    pon("Text3", cuenta);
    pon("Text5", sumas[0]);
    pon("Text6", sumas[1]);
    pon("Text8", sumas[2]);
    pon("Text7", sumas[3]);
}

// Common end of both print commands: sends finished bytes to the port of the current printer and
// reports a failure itself, so callers only pass the result on.
bool MOD180::escribe(const QByteArray &bytes)
{
    QString error;
    const QString puerto = devices::PuertoImpresora::DeImpresora(report::ImpresoraActual());
    if (!devices::PuertoImpresora::Escribe(puerto, bytes, &error)) {
        ui::dialogos().MsgBox(error, ui::vbExclamation, Titulo);
        return false;
    }
    return true;
}

bool MOD180::IMPRIMECARA180()
{
    QString error;
    // Receives nothing from the boxes, so text typed but not saved does not reach the cover.
    const std::optional<QByteArray> hoja = HojaCaratula180(&error);
    if (!hoja) {
        ui::dialogos().MsgBox(error, ui::vbInformation, Titulo);
        return false;
    }
    return escribe(*hoja);
}

bool MOD180::IMPRIMEINT180()
{
    QString error;
    std::optional<QByteArray> hojas;
    try {
        CabeceraInteriores c;
        // Totals and tax number are taken from the boxes as they stand, so figures the user has
        // corrected by hand go on the pages even before saving.
        const auto cifra = [this](const char *caja) { return ui::CifraOCero(cajas_.value(QString::fromLatin1(caja))); };
        c.nif = cajas_.value(QStringLiteral("Text23"))->text();
        c.rendimientosA = cifra("Text5");
        c.retencionesA = cifra("Text6");
        c.rendimientosB = cifra("Text8");
        c.retencionesB = cifra("Text7");
        // Row 1 is the first line and column 1 the NIF: the B section counts as present when the
        // first line of the second grid has one.
        c.incluyeB = !grid2_->TextMatrix(1, 1).isEmpty();
        // Lines read from the ledger take precedence; without them the stored lines are read again
        // at this moment.
        hojas = HojasInteriores180(delDiario_ ? *delDiario_ : LeeLineas180(), c, sesion().EjercicioActivo, &error);
    } catch (const dao::Error &e) {
        // hojas stays empty after an exception, so the test below reports this error in the same
        // way as one from HojasInteriores180.
        error = QStringLiteral("No se pueden leer los arrendadores: ") + e.description();
    }
    if (!hojas) {
        ui::dialogos().MsgBox(error, ui::vbInformation, Titulo);
        return false;
    }
    return escribe(*hojas);
}

} // namespace torvex::finance
