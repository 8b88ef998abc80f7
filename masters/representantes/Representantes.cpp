/*
 * Runs the window in which a representative is created, read, changed, listed and deleted. A code
 * typed, proposed or handed over goes into Text1_ and through Lee, which fills the boxes, the four
 * rule grids and the rights grid from a FichaRepresentante record; the result of Lee, negated,
 * becomes the new-record flag that guarda passes on. On the way back, enPantalla gathers the same
 * controls into one record and guarda writes it whole. The rule grids are disabled until a code
 * has been read and again after a save or a clear. Two optional texts, leidoAlSalir_ and
 * postalAlSalir_, link the focus events so that a code just looked up is not looked up again.
 */
#include "masters/representantes/Representantes.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/TiposCliente.h"
#include "data/sesion/CodigosPostales.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/representantes/FichaRepresentante.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/ui/grid/FlexGridModel.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace torvex::masters {

namespace {

// The constructor hands this to the base window, and the rest of the class reads it back through
// Datos(): Borra takes its question and its in-use warning from here, and Orden the template,
// title and databases of the listing.
DatosMaestro datos()
{
    return {
        .formulario = QStringLiteral("Representantes"),
        .titulo = QStringLiteral("  Mantenimiento de Representantes"),
        .grupo = QStringLiteral("Representantes"),
        .claveNuevo = QStringLiteral("NUEVA"),
        .tipoBusqueda = 17,
        .plantilla = QStringLiteral("indice de representantes.rpt"),
        .tituloListado = QStringLiteral("Indice de Representantes"),
        .bases = {QStringLiteral("representantes de empresa.mdb"), QStringLiteral("Imagenes.mdb")},
        .paginaAyuda = QStringLiteral("html\\torv03eb.htm"),
        .tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Representantes"),
        .preguntaBorrado = QStringLiteral("El Representante seleccionado será eliminado con sus comisiones y "
                                          "permisos. ¿Está seguro?"),
        .avisoEnUso = QStringLiteral("Hay clientes, facturas o comisiones de este representante: no se puede "
                                     "eliminar mientras los tenga."),
        .claseCodigo = QStringLiteral("representante"),
    };
}

// The position in this list is the kind as stored: enPantalla writes the combo's index and Lee
// selects by it, so 0 is Comisionista, 1 Empleado and 2 Cajero. Reordering the names would change
// the kind of the representatives already saved; a new one belongs at the end.
const char *const Tipos[] = {"Comisionista", "Empleado", "Cajero"};

// A number as the cells show it and read it back: plain, in the system's
// decimals, two at most; nothing for a field without a value.
QString textoNumero(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    // The 'g' format drops trailing zeros, so 12.50 becomes 12.5, and with a comma as the system's
    // decimal 12,5. QString::number always writes a point, whatever the locale, which is why the
    // replacement finds it.
    return QString::number(RedondeaDecimal(v.toDouble(), 2), 'g', 15).replace(u'.', sesion().DecimalDelSistema);
}

// A figure into its box, as the box reads it; nothing for a field without a value.
void muestra(QLineEdit *caja, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        caja->clear();
    else
        ui::MuestraCifra(caja, v.toDouble());
}

// A ledger account is a code of digits; the record keeps it as its number,
// and nothing for a box empty or of other characters.
QVariant numeroDeCuenta(const QString &cuenta)
{
    const QString t = cuenta.trimmed();
    // The empty test is needed apart from the other, because all_of is true for an empty range.
    // The explicit range '0' to '9' also turns away digits of other scripts, which QChar::isDigit
    // would accept. What comes back in these cases is a 0.0, not a null variant.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0.0;
    return TextoADoble(t);
}

// The actions belong to the menu and carry object names, by which the constructor finds the
// deleting one to connect it. Cancelar has no slot: choosing it only closes the menu.
QMenu *menuLinea(const char *nombre, const char *eliminar, const char *separador, const char *cancelar,
                 QWidget *padre)
{
    auto *m = new QMenu(padre);
    m->setObjectName(QString::fromLatin1(nombre));
    m->addAction(QStringLiteral("Eliminar"))->setObjectName(QString::fromLatin1(eliminar));
    m->addSeparator()->setObjectName(QString::fromLatin1(separador));
    m->addAction(QStringLiteral("Cancelar"))->setObjectName(QString::fromLatin1(cancelar));
    return m;
}

// The lines of a grid of rules that have a code.
QList<LineaComision> lineasDe(const ui::FlexGrid *g)
{
    // Row 0 holds the headings. A line emptied by a deletion has no code and so drops out here,
    // wherever it stands in the grid; a line with a code and no rate counts with a rate of 0.
    QList<LineaComision> l;
    for (int f = 1; f < g->Rows(); ++f)
        if (!g->TextMatrix(f, 0).trimmed().isEmpty())
            l.append({g->TextMatrix(f, 0), g->TextMatrix(f, 1), g->CifraCelda(f, 2).value_or(0)});
    return l;
}

// Rules into a grid from row 1, which grows when they do not fit.
void llenaLineas(ui::FlexGrid *g, const QList<LineaComision> &l)
{
    // One row more than the rules, for the headings: 3 rules need 4 rows. The grid never shrinks
    // here and rows beyond the last rule are not cleared, so the caller empties the grid or cuts
    // its rows first.
    if (l.size() + 1 > g->Rows())
        g->setRows(int(l.size()) + 1);
    for (int i = 0; i < l.size(); ++i) {
        g->setTextMatrix(i + 1, 0, l[i].codigo);
        g->setTextMatrix(i + 1, 1, l[i].descripcion);
        g->setTextMatrix(i + 1, 2, textoNumero(l[i].porcentaje));
    }
}

// The permissions' captions take the grid's width but the check column's,
// whatever width the grid has now.
void anchoPermisos(ui::FlexGrid *g)
{
    // The 900 twips taken off cover the check column, 705 wide, and leave 195 to spare: a grid of
    // 6000 twips gives the captions 5100. The minimum keeps the column visible while the grid is
    // still narrower than its final size.
    g->setColWidth(0, std::max(705, ui::PixelesATwips(g->width()) - 900));
}

} // namespace

// Builds the controls first, then their connections and layout, and only then the contents. The
// order at the end matters: the combo must have its names and the grids their columns before a
// code to create is read, because Lee checks the kind against the combo's count and writes
// straight into the cells.
Representantes::Representantes(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    // A maximum of 0 leaves the box at Qt's own length limit; the two percentage boxes use it, as
    // their reader set further down governs what they take.
    const auto caja = [this](const char *nombre, int maximo, bool derecha = false) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setFrame(false);
        if (maximo > 0)
            e->setMaxLength(maximo);
        if (derecha)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        e->setPalette(p);
        return e;
    };
    Text1_ = caja("Text1", 4);
    Text2_ = caja("Text2", 35);
    Text3_ = caja("Text3", 35);
    Text5_ = caja("Text5", 5);
    Text6_ = caja("Text6", 35);
    Text4_ = caja("Text4", 35);
    Text11_ = caja("Text11", 50);
    Text14_ = caja("Text14", 50);
    Text7_ = caja("Text7", 9);
    Text8_ = caja("Text8", 9);
    Text9_ = caja("Text9", 9);
    Text10_ = caja("Text10", 9);
    Text13_ = caja("Text13", 0, true);
    Text15_ = caja("Text15", 8);
    Text15_->setEchoMode(QLineEdit::Password);
    Text12_ = caja("Text12", 0, true);
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Check1_ = new QCheckBox(
        QStringLiteral("Existe un porcentaje de comisión fijo para todos los artículos y familias del"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    QToolButton *Picture2 = BotonLupa(QStringLiteral("Picture2"), this);
    Picture1_ = BotonLupa(QStringLiteral("Picture1"), this);
    FijaCajas(Text1_, Picture2, Text2_);
    // Keeps the code it has just looked up in postalAlSalir_, so that the focus-out branch of
    // eventFilter can tell that this text needs no second look-up.
    ui::LeeCodigo(Text5_, ui::Codigo(QStringLiteral("código postal"), 5), [this](const QString &) {
        salCodigoPostal();
        postalAlSalir_ = Text5_->text();
        return true;
    });
    for (QLineEdit *c : {Text2_, Text3_, Text6_, Text4_, Text11_, Text14_, Text7_, Text8_, Text9_, Text10_, Text15_})
        ui::LeeTexto(c);
    connect(Picture2, &QToolButton::clicked, this, [this] { tab_->setCurrentIndex(0); });
    for (QWidget *w : std::initializer_list<QWidget *>{Text3_, Text5_, Text6_, Text4_, Text11_, Text7_, Text8_, Text9_,
                                                       Text10_, Text13_, Text14_, Check1_, Text12_})
        ExigeCodigo(w);
    connect(Picture1_, &QToolButton::clicked, this, [this] { buscaCodigoPostal(); });
    // activated comes only from the user's own choice, not from setCurrentIndex. Lee therefore
    // calls alCambiarTipo itself, and Limpia can go back to the first kind without an account
    // being proposed.
    connect(Combo1_, &QComboBox::activated, this, [this] { alCambiarTipo(); });
    // toggled comes from setChecked too, whenever the mark really changes. Limpia relies on that
    // to open the rule tabs again; Lee blocks the signal and makes the call itself.
    connect(Check1_, &QCheckBox::toggled, this, [this] { alMarcarFija(); });
    setMascaraNumeros(QStringLiteral("#,##0.00"));

    // The tabs of the rules and rights.
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    const auto rejilla = [this](const char *nombre) {
        auto *g = new ui::FlexGrid(tab_);
        g->setObjectName(QString::fromLatin1(nombre));
        return g;
    };
    articulos_ = rejilla("vsFlexGrid1");
    familias_ = rejilla("vsFlexGrid2");
    tiposCliente_ = rejilla("vsFlexGrid3");
    tramos_ = rejilla("vsFlexGrid4");
    permisos_ = rejilla("GridPermisos");
    // alMarcarFija disables tabs by position, 0 to 3. The four tabs of rules must stay first and
    // the rights after them, or a fixed rate would close the wrong ones.
    tab_->addTab(articulos_, QStringLiteral("Por Artículos"));
    tab_->addTab(familias_, QStringLiteral("Por Familias"));
    tab_->addTab(tiposCliente_, QStringLiteral("Por Tipo de Cliente"));
    tab_->addTab(tramos_, QStringLiteral("Tabla de Objetivos"));
    tab_->addTab(permisos_, QStringLiteral("Permisos"));
    // A child of the rights grid and not of a cell: it floats over the last row, so
    // colocaDescuento has to place it again whenever the grid or its columns change size.
    TextDescuento_ = new QLineEdit(permisos_);
    TextDescuento_->setObjectName(QStringLiteral("TextDescuento"));
    TextDescuento_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit *e : {TextDescuento_, Text12_, Text13_})
        ui::LeeComo(e, ui::Porcentaje(2));
    ApagaLuzSobre(tab_);

    menuin2_ = menuLinea("menuin2", "eliminar2", "kk", "cancelar2", this);
    menuin_ = menuLinea("menuin", "Eliminar", "ss", "Cancelar", this);
    TRESMENU_ = menuLinea("TRESMENU", "Eliminar3", "rl3", "Cancelar3", this);
    CUATROMENU_ = menuLinea("CUATROMENU", "Eliminar4", "rl5", "Cancelar5", this);
    // Ties each grid to its menu, the name of its deleting action and the method that action runs.
    // A new rule grid with a menu needs a row here, and the name must match the one given to
    // menuLinea, since the action is found by it.
    const struct {
        ui::FlexGrid *rejilla;
        QMenu *menu;
        const char *eliminar;
        void (Representantes::*borra)();
    } menus[] = {{articulos_, menuin2_, "eliminar2", &Representantes::borraunalineados},
                 {familias_, menuin_, "Eliminar", &Representantes::borraunalinea},
                 {tiposCliente_, TRESMENU_, "Eliminar3", &Representantes::BORRATRESLINEA},
                 {tramos_, CUATROMENU_, "Eliminar4", &Representantes::borracuatrolinea}};
    for (const auto &m : menus) {
        // The method pointer is copied into the lambda because the table is a local of the
        // constructor and is gone by the time the action is chosen.
        connect(m.menu->findChild<QAction *>(QString::fromLatin1(m.eliminar)), &QAction::triggered, this,
                [this, b = m.borra] { (this->*b)(); });
        connect(m.rejilla, &ui::FlexGrid::MouseUp, this,
                [g = m.rejilla, menu = m.menu](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
                    // The grid reports the point in its viewport's coordinates, hence the mapping.
                    // popup returns at once; the deletion happens later, when the action is
                    // triggered.
                    if (b == Qt::RightButton)
                        menu->popup(g->viewport()->mapToGlobal(p));
                });
    }
    // The grid of objectives is left out: its lines are amounts, with no code to search for.
    for (ui::FlexGrid *g : {articulos_, familias_, tiposCliente_})
        connect(g, &ui::FlexGrid::CellButtonClick, this, [this, g](int f, int c) { buscaEnLinea(g, f, c); });
    connect(articulos_, &ui::FlexGrid::AfterEdit, this, [this](int f, int c) { nuevaLineaArticulo(f, c); });
    // The labels of the rights cannot be edited; the marks can.
    connect(permisos_, &ui::FlexGrid::RowColChange, this, [this] { permisos_->setEditable(permisos_->Col() != 0); });

    // The extra item of the side bar: the commissions window.
    if (ui::SideBarGroup *g = BarraLateral()->Groups(1))
        g->Add(QStringLiteral("LIQUIDA"), QStringLiteral("Li&quidación"),
               style()->standardIcon(QStyle::SP_FileDialogInfoView), 5);

    auto *g = new QGridLayout(AreaCampos());
    const auto etiqueta = [this](const char *texto) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto *filaCodigo = new QHBoxLayout;
    filaCodigo->addWidget(Picture2);
    filaCodigo->addWidget(Text1_);
    Text1_->setFixedWidth(ui::TwipsAPixeles(700));
    filaCodigo->addWidget(Text2_, 1);
    auto *filaPoblacion = new QHBoxLayout;
    filaPoblacion->addWidget(Text5_);
    Text5_->setFixedWidth(ui::TwipsAPixeles(700));
    filaPoblacion->addWidget(Picture1_);
    filaPoblacion->addWidget(Text6_, 1);
    int f = 0;
    g->addWidget(etiqueta("Código"), f, 0);
    g->addLayout(filaCodigo, f, 1);
    g->addWidget(etiqueta("CIF"), f, 2);
    g->addWidget(Text7_, f++, 3);
    g->addWidget(etiqueta("Calle"), f, 0);
    g->addWidget(Text3_, f, 1);
    g->addWidget(etiqueta("Fax"), f, 2);
    g->addWidget(Text8_, f++, 3);
    g->addWidget(etiqueta("Población"), f, 0);
    g->addLayout(filaPoblacion, f, 1);
    g->addWidget(etiqueta("Teléfono"), f, 2);
    g->addWidget(Text9_, f++, 3);
    g->addWidget(etiqueta("Provincia"), f, 0);
    g->addWidget(Text4_, f, 1);
    g->addWidget(etiqueta("Movil"), f, 2);
    g->addWidget(Text10_, f++, 3);
    g->addWidget(etiqueta("E-Mail"), f, 0);
    g->addWidget(Text11_, f, 1);
    g->addWidget(etiqueta("%IRPF"), f, 2);
    g->addWidget(Text13_, f++, 3);
    auto *filaTipo = new QHBoxLayout;
    filaTipo->addWidget(Combo1_);
    filaTipo->addWidget(etiqueta("CTA:"));
    filaTipo->addWidget(Text14_, 1);
    g->addWidget(etiqueta("Tipo de Rep."), f, 0);
    g->addLayout(filaTipo, f, 1);
    g->addWidget(etiqueta("Password:"), f, 2);
    g->addWidget(Text15_, f++, 3);
    g->addWidget(tab_, f++, 0, 1, 4);
    auto *filaFija = new QHBoxLayout;
    filaFija->addWidget(Check1_);
    filaFija->addWidget(Text12_);
    Text12_->setFixedWidth(ui::TwipsAPixeles(700));
    filaFija->addWidget(new QLabel(QStringLiteral("%"), this));
    filaFija->addStretch(1);
    g->addLayout(filaFija, f++, 0, 1, 4);
    g->setColumnStretch(1, 1);
    // The stretch goes to the row of the tabs. Six rows of boxes take 0 to 5, the tabs 6 and the
    // fixed rate 7, which leaves f at 8, and 8 - 2 is 6. A row added below the tabs changes this
    // sum.
    g->setRowStretch(f - 2, 1);
    QWidget *orden[] = {Text1_,   Text2_,   Text3_,   Text5_,  Text6_,   Text4_,   Text11_, Text14_,
                        Text7_,   Text8_,   Text9_,   Text10_, Text13_,  Check1_,  Text12_, Picture2,
                        Picture1_, Combo1_, tab_,     familias_, articulos_, tiposCliente_, tramos_, permisos_,
                        TextDescuento_, Text15_};
    // setTabOrder links two widgets at a time, so the list is walked in overlapping pairs: the
    // second of one pair is the first of the next, which makes a single chain in the order written
    // above.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    resize(ui::TwipsAPixeles(8910 + 1950), ui::TwipsAPixeles(7400, Qt::Vertical));
    FijaTabla(FichaRepresentante::Tabla());
    Carga();
    Combo1_->clear();
    for (const char *t : Tipos)
        Combo1_->addItem(QString::fromLatin1(t));
    Combo1_->setCurrentIndex(-1); // nothing chosen until a read or a clear
    ConfiguraRejas();
    // Nothing can be entered in the rules until Lee has run for a code. Lee enables the tabs even
    // when the code is not found, so that a new representative can have rules as well.
    tab_->setEnabled(false);
    // Older files keep the tax identity and phones 9 wide; wider fields take 15.
    int ancho = 9;
    // The size of REPCIF alone decides for the tax identity and the three phone boxes: 9 leaves
    // them at 9, 10 or more gives 15. When the table or the field cannot be read, 9 stands.
    try {
        if (data::BaseRepresentantes->TableDefs()[QStringLiteral("REPTABLA")]->Fields()[QStringLiteral("REPCIF")]->size()
            >= 10)
            ancho = 15;
    } catch (const dao::Error &) {
    }
    for (QLineEdit *c : {Text7_, Text8_, Text9_, Text10_})
        c->setMaxLength(ancho);
    // With a code waiting to be created, the window opens on it as if it had been typed: it is
    // read, marked as new if no record is found, and the cursor goes to the name. Without one, the
    // form stays blank.
    const QString aCrear = session::busqueda().CodigoACrear.trimmed();
    if (!aCrear.isEmpty()) {
        Text1_->setText(aCrear);
        FijaNuevo(!Lee());
        Text2_->setFocus();
    }
}

// Gives the grids their columns, formats and cell readers. It must run before the first Lee, and
// its row counts are the ones Limpia returns to: FilasRejilla for families, customer types and
// objectives, 2 for articles.
void Representantes::ConfiguraRejas()
{
    // The first heading of each coded grid is also what buscaEnLinea looks for in row 0 before it
    // opens a search, so a heading changed here has to be changed there too.
    const struct {
        ui::FlexGrid *g;
        const char *titulos[3];
        int anchos[2];
    } rejillas[] = {{articulos_, {"Artículo", "Descripción", "% Com."}, {1500, 4000}},
                    {familias_, {"Familia", "Descripción", "% Com."}, {1500, 4000}},
                    {tiposCliente_, {"Código", "Tipo de Cliente", "% Com."}, {1500, 4000}},
                    {tramos_, {"Desde", "Hasta", "% Com."}, {3000, 3000}}};
    const QString formato = QStringLiteral("#,##0.00");
    for (const auto &r : rejillas) {
        r.g->setRedraw(false);
        r.g->setRows(FilasRejilla);
        r.g->setCols(3);
        r.g->setFixedRows(1);
        r.g->setFixedCols(0);
        r.g->setEditable(true);
        r.g->setExtendLastCol(true);
        for (int c = 0; c < 3; ++c)
            r.g->setTextMatrix(0, c, QString::fromUtf8(r.titulos[c]));
        r.g->setColWidth(0, r.anchos[0]);
        r.g->setColWidth(1, r.anchos[1]);
        if (r.g != tramos_) {
            // The dots put a button in the code cell; its click reaches buscaEnLinea, which writes
            // both the code and the description.
            r.g->setColComboList(0, QStringLiteral("..."));
            r.g->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
            r.g->setColTexto(1);
        } else {
            r.g->setColFormat(0, formato);
            r.g->setColFormat(1, formato);
        }
        r.g->setColFormat(2, formato);
        // The rate of a commission; the objectives' sales from and to.
        r.g->setColCifra(2, ui::Porcentaje(2));
        if (r.g == tramos_)
            for (int c : {0, 1})
                r.g->setColCifra(c, ui::Importe(2));
        r.g->setRedraw(true);
    }
    // Articles start with the headings and one blank line, unlike the other grids, because
    // nuevaLineaArticulo adds the next line each time the last one gets its rate.
    articulos_->setRows(2);
    articulos_->setColCodigo(0, ui::Codigo(QStringLiteral("artículo"), 10));
    familias_->setColCodigo(0, ui::Codigo(QStringLiteral("familia"), 4));
    tiposCliente_->setColCodigo(0, ui::Codigo(QStringLiteral("tipo de cliente"), 4));

    permisos_->setRows(5);
    permisos_->setCols(2);
    permisos_->setFixedRows(1);
    permisos_->setFixedCols(0);
    const char *textos[][2] = {{"Columna", "Editable"}, {"Descripción", ""}, {"Precio", ""}, {"Descuento", ""},
                               {"% Descuento Máximo", ""}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            if (*textos[r][c])
                permisos_->setTextMatrix(r, c, QString::fromUtf8(textos[r][c]));
    permisos_->setColWidth(1, 705);
    anchoPermisos(permisos_);
    permisos_->setFixedAlignment(0, Qt::AlignCenter);
    permisos_->setFixedAlignment(1, Qt::AlignCenter);
    permisos_->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    permisos_->setColDataType(1, ui::FlexGrid::TypeBoolean);
    // The captions of the rights are only read.
    permisos_->setColEditable(0, false);
    // Rows 1 to 3 carry marks. Row 4, the maximum discount, has none: its value lives in the box
    // laid over that cell.
    permisos_->setCellChecked(ui::CellRange(1, 1, 3, 1), ui::FlexGrid::Unchecked);
    permisos_->setEditable(true);
    permisos_->Select(4, 1);
    colocaDescuento();
}

void Representantes::colocaDescuento()
{
    // The discount box stands over the last row's mark column.
    const QRect r = permisos_->visualRect(permisos_->flexModel()->index(4, 1));
    // visualRect answers in the viewport's coordinates while the box is a child of the grid
    // itself, so the rectangle is moved by the viewport's position; otherwise the box would be off
    // by the grid's frame.
    TextDescuento_->setGeometry(r.translated(permisos_->viewport()->pos()));
}

void Representantes::resizeEvent(QResizeEvent *evento)
{
    VentanaMaestro::resizeEvent(evento);
    // The column's width comes first, as the box takes its place from the column that follows it.
    anchoPermisos(permisos_);
    colocaDescuento();
}

// Empties the cells under the headings but keeps the number of rows; Lee and Limpia set the rows
// themselves afterwards. It ends with the articles' redraw switched on.
void Representantes::vaciaRejillas()
{
    articulos_->setRedraw(false);
    for (ui::FlexGrid *g : {familias_, tiposCliente_, tramos_, articulos_})
        g->setCellText(ui::CellRange(1, 0, g->Rows() - 1, 2), QString());
    permisos_->setCellChecked(ui::CellRange(1, 1, 3, 1), ui::FlexGrid::Unchecked);
    TextDescuento_->clear();
    articulos_->setRedraw(true);
}

// Fills the screen from the record of the code in Text1_ and tells whether there is one. When
// there is none, the boxes and grids keep what they show, an empty account box gets a proposal,
// and the caller marks the record as new.
bool Representantes::Lee()
{
    articulos_->setRedraw(false);
    tab_->setEnabled(true);
    const std::optional<Representante> r = FichaRepresentante::Lee(Text1_->text().trimmed());
    if (!r) {
        PonCuenta();
        articulos_->setRedraw(true);
        return false;
    }
    const std::pair<QLineEdit *, QString> cajas[] = {
        {Text1_, r->codigo},      {Text2_, r->nombre},    {Text3_, r->calle},    {Text5_, r->codigoPostal},
        {Text6_, r->poblacion},   {Text4_, r->provincia}, {Text11_, r->email},   {Text7_, r->cif},
        {Text8_, r->fax},         {Text9_, r->telefono},  {Text10_, r->movil},
        {Text14_, r->cuenta.isNull() ? QString() : NumeroLlano(r->cuenta.toDouble())}};
    // The account has to be in its box before the kind is worked out: the fallback below reads its
    // first digits from there, and alCambiarTipo works on it.
    for (const auto &[c, texto] : cajas)
        c->setText(texto);
    muestra(Text13_, r->irpf);
    Text15_->clear(); // a stored password is never shown
    // The kind; an older row without one takes it from its account's root.
    int tipo = -1;
    // A stored kind wins over the account. Without one, an account 64000012 starts with 640 and
    // gives 1, Empleado, and one starting with 623 gives 0, Comisionista; other roots give no
    // kind.
    if (!r->tipo.isEmpty())
        tipo = int(r->tipo.toDouble());
    else if (Text14_->text().startsWith(QLatin1String("640")))
        tipo = 1;
    else if (Text14_->text().startsWith(QLatin1String("623")))
        tipo = 0;
    if (tipo >= 0 && tipo < Combo1_->count()) {
        Combo1_->setCurrentIndex(tipo);
        alCambiarTipo();
    }
    // With the signal blocked, alMarcarFija runs exactly once, by the explicit call, and also when
    // the mark does not change.
    const QSignalBlocker bloqueo(Check1_);
    Check1_->setChecked(r->comisionFija);
    alMarcarFija();
    muestra(Text12_, r->porcentajeFijo);

    vaciaRejillas();
    // vaciaRejillas has just switched the redraw back on; it goes off again while the grid is
    // filled.
    articulos_->setRedraw(false);
    llenaLineas(tiposCliente_, r->tiposCliente);
    tramos_->setRedraw(false);
    if (!r->tramos.isEmpty()) {
        // Each bracket stands in the row of its number.
        int filas = int(r->tramos.size()) + 10;
        // The count alone is not enough when numbers have gaps: brackets 1, 2 and 20 give 3 + 10 =
        // 13 rows, and the highest number raises that to 21, so that row 20 exists.
        for (const TramoObjetivo &t : r->tramos)
            filas = std::max(filas, t.numero + 1);
        tramos_->setRows(filas);
        for (const TramoObjetivo &t : r->tramos) {
            // Row 0 holds the headings, so a bracket numbered below 1 has no row to stand in.
            if (t.numero < 1)
                continue;
            tramos_->setTextMatrix(t.numero, 0, textoNumero(t.desde));
            tramos_->setTextMatrix(t.numero, 1, textoNumero(t.hasta));
            tramos_->setTextMatrix(t.numero, 2, textoNumero(t.porcentaje));
        }
    }
    tramos_->setRedraw(true);
    llenaLineas(familias_, r->familias);
    // Cut down to the headings, the grid grows to fit the rules exactly and then gets one blank
    // line for the next entry: 3 rules take it from 1 row to 4 and then to 5, and no rules from 1
    // to 2.
    articulos_->setRows(1);
    llenaLineas(articulos_, r->articulos);
    articulos_->setRows(articulos_->Rows() + 1);
    if (r->permisos) {
        const PermisosTerminal &p = *r->permisos;
        int fila = 1;
        // The order of this list is the order of the captions in rows 1 to 3, and enPantalla reads
        // the marks back by the same rows. A record without rights keeps the blank marks left by
        // vaciaRejillas.
        for (bool on : {p.descripcion, p.precio, p.descuento})
            permisos_->setCellChecked({fila++, 1}, on ? ui::FlexGrid::Checked : ui::FlexGrid::Unchecked);
        ui::MuestraCifra(TextDescuento_, p.maxDescuento);
    }
    articulos_->setRedraw(true);
    return true;
}

// The counterpart of Lee: gathers the whole screen into one record without touching it. Empty
// figure boxes count as 0, and the rights are always filled in, even with no mark set.
Representante Representantes::enPantalla() const
{
    Representante r;
    r.codigo = Text1_->text().trimmed();
    r.nombre = Text2_->text();
    r.calle = Text3_->text();
    r.codigoPostal = Text5_->text();
    r.poblacion = Text6_->text();
    r.provincia = Text4_->text();
    r.email = Text11_->text();
    r.cif = Text7_->text();
    r.fax = Text8_->text();
    r.telefono = Text9_->text();
    r.movil = Text10_->text();
    r.irpf = ui::CifraOCero(Text13_);
    r.cuenta = numeroDeCuenta(Text14_->text());
    // No kind chosen leaves the stored one.
    if (Combo1_->currentIndex() >= 0)
        r.tipo = QString::number(Combo1_->currentIndex());
    r.comisionFija = Check1_->isChecked();
    r.porcentajeFijo = ui::CifraOCero(Text12_);
    r.clave = Text15_->text();
    r.tiposCliente = lineasDe(tiposCliente_);
    r.familias = lineasDe(familias_);
    r.articulos = lineasDe(articulos_);
    // The row number is the bracket's number, so a gap between brackets is kept. A line counts
    // only if its upper limit is filled: row 3 with no lower limit, 6000 and 2 gives bracket 3,
    // from 0 to 6000 at 2 %.
    for (int f = 1; f < tramos_->Rows(); ++f)
        if (!tramos_->TextMatrix(f, 1).trimmed().isEmpty())
            r.tramos.append({f, tramos_->CifraCelda(f, 0).value_or(0), tramos_->CifraCelda(f, 1).value_or(0),
                             tramos_->CifraCelda(f, 2).value_or(0)});
    PermisosTerminal p;
    p.descripcion = permisos_->CellChecked(1, 1) == ui::FlexGrid::Checked;
    p.precio = permisos_->CellChecked(2, 1) == ui::FlexGrid::Checked;
    p.descuento = permisos_->CellChecked(3, 1) == ui::FlexGrid::Checked;
    p.maxDescuento = ui::CifraOCero(TextDescuento_);
    r.permisos = p;
    return r;
}

// Writes what is on screen and answers true only if it was stored. The form is not cleared here:
// Escribe does that afterwards, while the listing keeps the representative in view. On a refusal
// or an error everything typed stays.
bool Representantes::guarda()
{
    // The side bar and the listing save without the box being left: what it holds is judged first.
    if (!ui::CajasAdmitidas(this))
        return false;
    if (Text1_->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Para grabar un Representante indique antes su código."),
                              ui::vbExclamation, Datos().tituloMensajes);
        Text1_->setFocus();
        return false;
    }
    articulos_->setRedraw(false);
    try {
        FichaRepresentante::Graba(enPantalla(), EsNuevo());
    } catch (const dao::Error &e) {
        articulos_->setRedraw(true);
        AvisaError(e);
        return false;
    }
    // The record exists from here on, so a second save of the same form must not go in as a new
    // one.
    FijaNuevo(false);
    tab_->setCurrentIndex(0);
    tab_->setEnabled(false);
    articulos_->setRedraw(true);
    return true;
}

VentanaMaestro::Grabacion Representantes::Escribe()
{
    if (!guarda())
        return Grabacion::Rechazado;
    Limpia();
    return Grabacion::Grabado;
}

// Deletes only a code the table holds; for a blank or unknown one it just clears the form. A
// refusal, a No or an error leaves the form as it was.
void Representantes::Borra()
{
    const QString codigo = Text1_->text().trimmed();
    const QString &titulo = Datos().tituloMensajes;
    if (!codigo.isEmpty() && FichaRepresentante::Tabla().Existe(codigo)) {
        // Kept whole while anything names it: its rules and rights go with it or not at all.
        const std::optional<bool> enUso = FichaRepresentante::EnUso(codigo);
        // EnUso has three answers: in use, not in use, or nothing when the check could not be
        // made. Nothing counts as in use, so a failed check never leads to a deletion; only the
        // message differs.
        if (enUso.value_or(true)) {
            ui::dialogos().MsgBox(enUso ? Datos().avisoEnUso
                                        : QStringLiteral("No se ha podido comprobar si hay clientes, facturas o "
                                                         "comisiones de este representante: no se elimina."),
                                  ui::vbExclamation, titulo);
            return;
        }
        // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
        if (ui::dialogos().MsgBox(Datos().preguntaBorrado, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                                  titulo) != ui::vbYes)
            return;
        try {
            FichaRepresentante::Borra(codigo);
        } catch (const dao::Error &e) {
            AvisaError(e);
            return;
        }
    }
    Limpia();
}

// Leaves the form ready for a new representative: blank boxes, first kind, grids at their opening
// size, rules closed until a code is read.
void Representantes::Limpia()
{
    articulos_->setRedraw(false);
    for (QLineEdit *c : {Text1_, Text2_, Text3_, Text5_, Text6_, Text4_, Text11_, Text7_, Text8_, Text9_, Text10_,
                         Text13_})
        c->clear();
    // Taking the mark off raises toggled if it was on, and alMarcarFija then opens the four rule
    // tabs that a fixed rate had closed.
    Check1_->setChecked(false);
    Text12_->clear();
    Combo1_->setCurrentIndex(0);
    Text14_->clear();
    Text15_->clear();
    vaciaRejillas();
    articulos_->setRows(2);
    // The rows a read added for the brackets or rules of the one shown
    // before go too, and the first tab comes forward, as when the window opens.
    for (ui::FlexGrid *g : {familias_, tiposCliente_, tramos_})
        g->setRows(FilasRejilla);
    tab_->setCurrentIndex(0);
    FijaNuevo(true);
    // The focus moves after the boxes are emptied. Leaving the postal code or town box runs its
    // look-up or its storing, and both stop at once on an empty box; moved earlier, they would act
    // on the old representative's text.
    Text1_->setFocus();
    tab_->setEnabled(false);
    articulos_->setRedraw(true);
}

// Proposes an account only for an empty box and never alters one that is filled, unlike
// alCambiarTipo. With no kind chosen the index is -1, which counts as 0.
void Representantes::PonCuenta()
{
    if (!Text14_->text().trimmed().isEmpty())
        return;
    Text14_->setText(
        FichaRepresentante::CuentaPropuesta(QString::number(std::max(0, Combo1_->currentIndex())), sesion().DigitosCuenta));
}

// A new kind asks for another account root: an empty box gets a whole proposal, and a filled one
// is passed through CuentaConRaiz with the new kind.
void Representantes::alCambiarTipo()
{
    const QString tipo = QString::number(std::max(0, Combo1_->currentIndex()));
    if (Text14_->text().trimmed().isEmpty())
        Text14_->setText(FichaRepresentante::CuentaPropuesta(tipo, sesion().DigitosCuenta));
    else
        Text14_->setText(FichaRepresentante::CuentaConRaiz(Text14_->text(), tipo));
}

void Representantes::alMarcarFija()
{
    // One rate for everything: the rules by article, family, customer type
    // and target stay stored but cannot be edited.
    for (int t = 0; t < 4; ++t)
        tab_->setTabEnabled(t, !Check1_->isChecked());
}

void Representantes::ProximoRepresentante()
{
    const std::optional<QString> codigo = FichaRepresentante::ProximoCodigo();
    // Text1_ takes 4 characters and setText cuts what does not fit, so a longer code would turn
    // into a different one. No code is proposed then, and the form stays clear.
    if (!codigo || codigo->size() > Text1_->maxLength())
        return;
    Text1_->setText(*codigo);
    // The proposed code is read like a typed one: the reading enables the tabs, proposes an
    // account and settles whether the record is new.
    FijaNuevo(!Lee());
    Text2_->setFocus();
}

void Representantes::Orden(Comando c, Origen o)
{
    switch (c) {
    case Comando::Nuevo:
        Limpia(); // the button only clears; the side bar proposes a code too
        if (o == Origen::Lateral)
            ProximoRepresentante();
        return;
    case Comando::Listado: {
        PunteroOcupado ocupado;
        // What is on screen is saved first, so that the listing includes it; a save that is
        // refused stops the listing too. With no code there is nothing to save and it prints
        // straight away.
        if (!Text1_->text().trimmed().isEmpty() && !guarda())
            return;
        Imprime(Datos().plantilla, Datos().tituloListado, Datos().bases);
        return;
    }
    default:
        VentanaMaestro::Orden(c, o);
    }
}

void Representantes::OrdenPropia(const QString &clave)
{
    if (clave != QLatin1String("LIQUIDA"))
        return;
    PunteroOcupado ocupado;
    session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("ComiRepresent"), this);
}

void Representantes::AlEntrarCodigo()
{
    // Entering the code box clears nothing; a click into it does.
}

void Representantes::AlSalirCodigo()
{
    // The code takes the form it is stored in, as in the customer window,
    // and is read however the box is left.
    if (Text1_->text().trimmed().isEmpty())
        return;
    // The code is put into its stored form before the read, since Lee searches by the text in the
    // box.
    Text1_->setText(FichaRepresentante::CodigoGuardado(Text1_->text()));
    FijaNuevo(!Lee());
    // Taken after the read, which may have replaced the text with the record's own code;
    // AlEntrarDescripcion compares against what the box shows now.
    leidoAlSalir_ = Text1_->text();
}

// The remembered code serves once: exchange empties it as it is compared. An empty optional equals
// no text, so on any later entry the base window's handler runs.
void Representantes::AlEntrarDescripcion()
{
    // Entered straight from the code box, the code is read already.
    if (std::exchange(leidoAlSalir_, std::nullopt) != Text1_->text())
        VentanaMaestro::AlEntrarDescripcion();
}

// Fills a rule line from a search: the grid decides which search opens and which table the choice
// is then sought in. The rate of the line is not touched.
void Representantes::buscaEnLinea(ui::FlexGrid *rejilla, int fila, int col)
{
    const struct {
        ui::FlexGrid *g;
        const char *cabecera;
        int tipo;
        dao::RecordsetRef *rs;
        const char *indice, *codigo, *descripcion;
    } tablas[] = {{articulos_, "Artículo", 11, &data::RsArticulosTabla, "ARTCODIGOINDICE", "ArtCodigo", "Descripcion"},
                  {familias_, "Familia", 10, &data::RsFAMI, "FAMIINDICE", "FAMICODIGO", "FAMIDESCRIPCION"},
                  {tiposCliente_, "Código", 15, &data::RsTIPOCLI, "TIPOINDICE", "TIPOCODIGO", "TIPODESCRIPCION"}};
    for (const auto &t : tablas) {
        if (t.g != rejilla)
            continue;
        if (!rejilla->TextMatrix(0, col).contains(QString::fromUtf8(t.cabecera)))
            return;
        const QString elegido = EligeEnBusqueda(t.tipo, this);
        if (elegido.isEmpty())
            return;
        try {
            dao::RecordsetRef &rs = *t.rs;
            // Seek works on the recordset's current index, so the index is set before each one;
            // the recordset is shared and other code may have left another.
            rs->setIndex(QString::fromLatin1(t.indice));
            rs->Seek(QStringLiteral("="), {elegido});
            if (rs->noMatch())
                return;
            rejilla->setTextMatrix(fila, col, rs->value(QString::fromLatin1(t.codigo)).toString());
            rejilla->Select(fila, 1);
            rejilla->setTextMatrix(fila, 1, rs->value(QString::fromLatin1(t.descripcion)).toString());
        } catch (const dao::Error &) {
        }
        return;
    }
}

// Adds a line only when the rate of the last one has been edited. With 5 rows, an edit at row 4,
// column 2 makes them 6 and puts the cursor on row 5, column 0, ready for the next code.
void Representantes::nuevaLineaArticulo(int fila, int col)
{
    if (col != 2 || fila != articulos_->Rows() - 1)
        return;
    articulos_->setRows(articulos_->Rows() + 1);
    articulos_->Select(fila + 1, 0);
}

// Deletes the stored rule of the grid's current row at once, without waiting for a save, and then
// blanks the cells. The row itself stays, empty, and lineasDe passes over it. A row below 1 is the
// headings or no row.
void Representantes::borraLinea(ui::FlexGrid *rejilla, bool (*borra)(const QString &, const QString &))
{
    const int f = rejilla->Row();
    if (f < 1 || !borra(Text1_->text().trimmed(), rejilla->TextMatrix(f, 0)))
        return; // a line never stored stays on screen
    rejilla->setCellText(ui::CellRange(f, 0, f, 2), QString());
    rejilla->Select(f, 2);
}

void Representantes::borraunalineados()
{
    articulos_->setRedraw(false);
    borraLinea(articulos_, &FichaRepresentante::BorraArticulo);
    articulos_->setRedraw(true);
}

void Representantes::borraunalinea()
{
    borraLinea(familias_, &FichaRepresentante::BorraFamilia);
}

void Representantes::BORRATRESLINEA()
{
    borraLinea(tiposCliente_, &FichaRepresentante::BorraTipoCliente);
}

// Brackets do not go through borraLinea because they are deleted by number and not by code. With
// brackets 1, 2 and 3, deleting 2 blanks row 2 and the third is still number 3 at the next save.
void Representantes::borracuatrolinea()
{
    // The row is the bracket's number: the other brackets keep theirs.
    const int f = tramos_->Row();
    if (f < 1 || !FichaRepresentante::BorraTramo(Text1_->text().trimmed(), f))
        return;
    tramos_->setCellText(ui::CellRange(f, 0, f, 2), QString());
    tramos_->Select(f, 2);
}

void Representantes::buscaCodigoPostal()
{
    const QString postal = EligeEnBusqueda(3, this);
    if (postal.isEmpty())
        return;
    Text5_->setText(postal.left(5));
    if (const auto lugar = data::BuscaCodigoPostal(Text5_->text()))
        Text6_->setText(lugar->localidad);
    activateWindow();
    Text5_->setFocus();
}

// A known code puts its town over whatever was typed; an unknown one leaves the town box alone,
// and salPoblacion can then store the pair.
void Representantes::salCodigoPostal()
{
    if (Text5_->text().trimmed().isEmpty())
        return;
    if (const auto lugar = data::BuscaCodigoPostal(Text5_->text()))
        Text6_->setText(lugar->localidad);
}

void Representantes::salPoblacion()
{
    // A town typed for a postal code the shared table lacks teaches it that
    // code; a known code keeps its town.
    if (Text6_->text().trimmed().isEmpty())
        return;
    data::GuardaCodigoPostal(Text5_->text(), Text6_->text(), QString());
}

// Watches the focus and mouse events that the boxes have no handler of their own for. It swallows
// nothing: each event goes on to the base window, so a click that clears the form still places the
// cursor.
bool Representantes::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == Text1_ && tipo == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
        Limpia(); // a click into the code box starts afresh
    // The grid can be resized or shown by its tab without the window changing size, so resizeEvent
    // alone would leave the discount box out of place.
    if (objeto == permisos_ && (tipo == QEvent::Resize || tipo == QEvent::Show)) {
        anchoPermisos(permisos_);
        colocaDescuento();
    }
    // Anywhere else entered, the name box reads the code again when entered.
    if (tipo == QEvent::FocusIn && objeto != Text1_ && objeto != Text2_ && objeto->isWidgetType()
        && isAncestorOf(static_cast<QWidget *>(objeto))) {
        // Coming back from another window or from a menu also raises FocusIn, but nobody has moved
        // to another box; the code remembered from the last reading must survive that.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            leidoAlSalir_.reset();
    }
    if (tipo == QEvent::FocusOut) {
        // The same two reasons are left out here, so switching windows while a postal code or a
        // town is half typed neither looks it up nor stores it.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            if (objeto == Text5_) {
                // Typed into, it was looked up as it was left.
                if (std::exchange(postalAlSalir_, std::nullopt) != Text5_->text())
                    salCodigoPostal();
            }
            else if (objeto == Text6_)
                salPoblacion();
        }
    }
    return VentanaMaestro::eventFilter(objeto, evento);
}

} // namespace torvex::masters
