/*
 * Walks the user through changing article prices and hands the result over to be stored at the
 * last step. pasoActual_ holds the step and Modo() the kind of change: an amount or a percentage
 * goes through steps 1, 2, 3 and 4, while typing prices by hand goes through 1, 2 and 6. The ticks
 * in gridArticulos_ are the selection that the later steps share: MuestraResumen and rellenaPVP
 * copy the ticked rows into their own grids. finaliza then reads those copies, not the article
 * list, and calls AplicaIncremento or GrabaPreciosManuales.
 */
#include "tools/asistentes/AsisPrecios.h"

#include "documents/ventana/AvanzaCeldaReja.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/TerminalesAbiertos.h"
#include "tools/asistentes/CambioPrecios.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::tools {

namespace {

// Kinds of search given to session::BuscaCodigo; rango also uses them to choose the word that
// names the code in its box.
constexpr int BusquedaFamilias = 10;
constexpr int BusquedaArticulos = 11;
// The same index in two different grids: the tick in gridArticulos_ and the typed price in
// gridPVP_. Moving a column in one of them must not touch the other's constant.
constexpr int ColMarca = 3;
constexpr int ColNuevo = 3;
// The grids' width in twips, as the panels are laid out.
constexpr int AnchoRejas = 7100;
const QString Mascara = QStringLiteral("#,##0.00");
const QString Titulo = QStringLiteral("Asistente para la modificación de precios");

// The position is the contract: checks_ and the flags passed to AplicaIncremento follow this same
// order, and MuestraResumen treats index 6, the P.V.P., apart from the six before it.
const char *const Tarifas[7] = {"Tarifa A", "Tarifa B", "Tarifa C", "Tarifa D", "Tarifa E", "Tarifa F", "P.V.P."};

// A rise or a fall of every price: by an amount, or by a percentage down to
// -100 (a price of nothing) and up to nine times over.
ui::TipoCifra porcentajeDeCambio()
{
    // The lower limit and the sign go together: a fall is typed as a negative figure, so -15 takes
    // 15 per cent off.
    ui::TipoCifra t = ui::Porcentaje(2, 999);
    t.desde = -100;
    t.signo = true;
    return t;
}

// A figure of a box shown with the mask; a text that is none, as it is.
QString conMascara(const QLineEdit *caja)
{
    // No figure in the box gives back its raw text, so the summary still shows what was typed
    // instead of a zero.
    const std::optional<double> v = ui::CifraDe(caja);
    return v ? ui::FormateaNumero(*v, Mascara) : caja->text();
}

} // namespace

AsisPrecios::AsisPrecios(QWidget *padre)
    : MarcoAsistente(QStringLiteral("AsisPrecios"), Titulo, QStringLiteral("html\\asistenteprecios.htm"), padre)
{
    // The widgets must exist before InicializaRejas sets up the grids, and pasoActual_ must be set
    // before MuestraPaso reads it. Siguiente starts disabled because no kind of change is chosen
    // yet; eligeModo or the text of a value box enables it.
    construye();
    Empieza();
    InicializaRejas();
    cmdAtras()->setEnabled(false);
    cmdSiguiente()->setEnabled(false);
    pasoActual_ = 1;
    MuestraPaso();
}

// Creates the panels of the steps once; moving between steps shows another panel and refills some
// of its contents, so boxes and ticks keep their state while hidden. The two lambdas, valor and
// rango, build the repeated groups of widgets and return the box to be kept in a member.
void AsisPrecios::construye()
{
    paso1_ = AnadePanel(QStringLiteral("Paso1"));
    auto *l1 = new QGridLayout(paso1_);
    auto *grupo = new QButtonGroup(paso1_);
    const char *captions[3] = {"Incremento de una cantidad fija", "Incremento de un porcentaje", "Cambio manual de P.V.P."};
    for (int i = 0; i < 3; ++i) {
        option1_[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), paso1_);
        option1_[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The id given to the group, the array index and the value Modo() returns are one and the
        // same number.
        grupo->addButton(option1_[size_t(i)], i);
        l1->addWidget(option1_[size_t(i)], i, 0);
        // clicked comes from the user and not from setChecked. It also comes when the option
        // already chosen is clicked again, which empties the value boxes through eligeModo.
        connect(option1_[size_t(i)], &QRadioButton::clicked, this, [this, i] { eligeModo(i); });
    }
    // Builds a value box with its unit to the right, on the row of its option. The label goes out
    // through the reference l, since the return value is the box.
    const auto valor = [&](const char *nombre, int fila, int largo, const char *unidad, const char *etiqueta,
                           QLabel *&l) {
        auto *c = new QLineEdit(paso1_);
        c->setObjectName(QString::fromLatin1(nombre));
        // A length of 0 means that no limit is set here, as for the amount; the percentage takes
        // five characters, sign and decimal separator included, so -12,5 just fits.
        if (largo > 0)
            c->setMaxLength(largo);
        c->setMaximumWidth(ui::TwipsAPixeles(1400));
        c->setAlignment(Qt::AlignRight);
        // Box and unit stay hidden until eligeModo shows the pair of the option chosen.
        c->setVisible(false);
        c->installEventFilter(this);
        l = new QLabel(QString::fromUtf8(unidad), paso1_);
        l->setObjectName(QString::fromLatin1(etiqueta));
        l->setVisible(false);
        l1->addWidget(c, fila, 1);
        l1->addWidget(l, fila, 2);
        // Looks only at whether there is some text, so a lone minus sign enables the button too;
        // whether it is a figure is decided in cmdSiguiente_Click.
        connect(c, &QLineEdit::textChanged, this,
                [this](const QString &t) { cmdSiguiente()->setEnabled(!t.trimmed().isEmpty()); });
        return c;
    };
    textImporte_ = valor("TextImporte", 0, 0, "€", "Label11", label11_);
    textPorcen_ = valor("TextPorcen", 1, 5, "%", "Label6", label6_);
    // Gives each box the figure type that CifraDe and TipoDeCaja go by. cmdSiguiente_Click
    // dereferences the type of these boxes without testing it, so a value box added later needs
    // its own type here.
    ui::LeeComo(textImporte_, ui::Importe(ui::DecimalesMaximos, true));
    ui::LeeComo(textPorcen_, porcentajeDeCambio());
    l1->setColumnStretch(3, 1);
    l1->setRowStretch(3, 1);

    paso2_ = AnadePanel(QStringLiteral("Paso2"));
    auto *l2 = new QVBoxLayout(paso2_);
    auto *rangos = new QGridLayout;
    // Places label, search button and code box in three consecutive columns from col, which is why
    // the second end of a range starts at column 3.
    const auto rango = [&](int fila, int col, const char *etiqueta, const QString &texto, const char *imagen,
                           const char *caja, int largo, int tipo) {
        auto *l = new QLabel(texto, paso2_);
        l->setObjectName(QString::fromLatin1(etiqueta));
        auto *b = new QToolButton(paso2_);
        b->setObjectName(QString::fromLatin1(imagen));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        auto *c = new QLineEdit(paso2_);
        c->setObjectName(QString::fromLatin1(caja));
        c->setMaxLength(largo);
        c->installEventFilter(this);
        // However the box is left, the list shows the range typed; an
        // emptied box leaves it as it was.
        ui::LeeCodigo(c, ui::Codigo(tipo == BusquedaArticulos ? QStringLiteral("artículo") : QStringLiteral("familia"), largo),
                      [this](const QString &codigo) {
                          // The code is accepted either way; an empty one just skips the refill,
                          // which would tick the whole list again.
                          if (!codigo.isEmpty())
                              RellenaArticulos();
                          return true;
                      });
        rangos->addWidget(l, fila, col);
        rangos->addWidget(b, fila, col + 1);
        rangos->addWidget(c, fila, col + 2);
        // The box and the kind are captured by value because the connection outlives this call of
        // the lambda.
        connect(b, &QToolButton::clicked, this, [this, c, tipo] { busca(c, tipo); });
        return c;
    };
    // The lengths, 10 for an article and 4 for a family, match the widest ranges that
    // cmdSiguiente_Click writes into these boxes.
    arti1_ = rango(0, 0, "Label2", QStringLiteral("Desde el artículo"), "Picture10", "Arti1", 10, BusquedaArticulos);
    arti2_ = rango(0, 3, "Label7", QStringLiteral("Hasta"), "Picture9", "Arti2", 10, BusquedaArticulos);
    fami1_ = rango(1, 0, "Label8", QStringLiteral("Desde la familia"), "Picture13", "Fami1", 4, BusquedaFamilias);
    fami2_ = rango(1, 3, "Label9", QStringLiteral("Hasta"), "Picture12", "Fami2", 4, BusquedaFamilias);
    l2->addLayout(rangos);
    gridArticulos_ = new ui::FlexGrid(paso2_);
    gridArticulos_->setObjectName(QStringLiteral("GridArticulos"));
    l2->addWidget(gridArticulos_, 1);
    menu_ = new ui::CommandBar(this, QStringLiteral("Menu"));
    ui::CommandBarBand *opcionesBanda =
        menu_->AddBand(QStringLiteral("Opciones"), ui::CommandBarBand::Tipo::Popup, QStringLiteral("Opciones"));
    opcionesBanda->Add(QStringLiteral("Todo"), QStringLiteral("Seleccionar Todo"));
    opcionesBanda->Add(QStringLiteral("Nada"), QStringLiteral("DesmarcarTodo"));
    opcionesBanda->Add(QStringLiteral("Invertir"), QStringLiteral("&Invertir Selección"));
    connect(menu_, &ui::CommandBar::ToolClick, this, &AsisPrecios::opciones);
    connect(gridArticulos_, &ui::FlexGrid::MouseUp, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &) {
        if (boton == Qt::RightButton)
            menu_->Bands(QStringLiteral("Opciones"))->PopupMenu(QCursor::pos());
    });

    paso3_ = AnadePanel(QStringLiteral("Paso3"));
    auto *l3 = new QGridLayout(paso3_);
    for (int i = 0; i < 7; ++i) {
        auto *etiqueta = new QLabel(QString::fromUtf8(Tarifas[i]), paso3_);
        checks_[size_t(i)] = new QCheckBox(paso3_);
        checks_[size_t(i)]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        // Every rate starts ticked, so the user removes those that must not change. The object
        // names count from 1: Check1 is index 0, Tarifa A.
        checks_[size_t(i)]->setChecked(true);
        l3->addWidget(etiqueta, i, 0);
        l3->addWidget(checks_[size_t(i)], i, 1);
    }
    l3->setColumnStretch(2, 1);
    l3->setRowStretch(7, 1);

    paso4_ = AnadePanel(QStringLiteral("Paso4"));
    auto *l4 = new QVBoxLayout(paso4_);
    txtResumen_ = new QTextEdit(paso4_);
    txtResumen_->setObjectName(QStringLiteral("txtResumen"));
    txtResumen_->setReadOnly(true);
    gridResumen_ = new ui::FlexGrid(paso4_);
    gridResumen_->setObjectName(QStringLiteral("GridResumen"));
    l4->addWidget(txtResumen_, 1);
    l4->addWidget(gridResumen_, 1);

    // Step 6 is the hand-typed prices and stands in for steps 3 and 4. There is no step 5, so
    // moving to or from 6 is a jump and not a count.
    paso6_ = AnadePanel(QStringLiteral("Paso6"));
    auto *l6 = new QVBoxLayout(paso6_);
    gridPVP_ = new ui::FlexGrid(paso6_);
    gridPVP_->setObjectName(QStringLiteral("GridPVP"));
    l6->addWidget(gridPVP_, 1);
    // Only the new price is typed: the grid is editable on that column alone,
    // so that Enter moves on to the next article's new price.
    connect(gridPVP_, &ui::FlexGrid::RowColChange, this, [this] { gridPVP_->setEditable(gridPVP_->Col() == ColNuevo); });
    // Takes over Enter while a price is being typed: the cell is committed first, and the cursor
    // advances only if the price was accepted.
    connect(gridPVP_, &ui::FlexGrid::KeyPressEdit, this, [this](int, int, int &tecla) {
        if (tecla != 13)
            return;
        // A price refused stays in its cell to be mended.
        if (gridPVP_->commitEdit())
            documents::AvanzaCeldaReja(this, *gridPVP_);
        // The key is passed by reference, so the grid gets back 0 instead of Enter, also when the
        // price was refused and the cell must stay open.
        tecla = 0;
    });
}

// Sets the columns of the three grids and leaves each with its heading row alone. Row 0 is the
// heading throughout, so the data loops in the other methods start at 1 and a grid with one row is
// an empty one.
void AsisPrecios::InicializaRejas()
{
    // Takes pairs of heading and width in twips; the number of pairs is the number of columns.
    const auto prepara = [](ui::FlexGrid *g, std::initializer_list<std::pair<const char *, int>> columnas) {
        g->setCols(int(columnas.size()));
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
        int c = 0;
        for (const auto &[titulo, ancho] : columnas) {
            g->setTextMatrix(0, c, QString::fromUtf8(titulo));
            g->setFixedAlignment(c, Qt::AlignCenter);
            // Codes are texts: all of them to the left, digits or not.
            g->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
            // A width of 0 leaves the column's default, as for the PVP column, which is hidden
            // below.
            if (ancho > 0)
                g->setColWidth(c, ancho);
            ++c;
        }
    };
    // Wider than the designed 1000 and 100 twips, so that a whole code and a tick box show.
    prepara(gridArticulos_, {{"Código", 1400}, {"Artículo", AnchoRejas - 2900}, {"Familia", 700}, {"S", 300}, {"PVP", 0}});
    // Shown as a tick box; the other methods read and write it through CellChecked and
    // setCellChecked, not as text.
    gridArticulos_->setColDataType(ColMarca, ui::FlexGrid::TypeBoolean);
    // Hidden but needed: it carries the current price of each article to rellenaPVP, which shows
    // it beside the new one.
    gridArticulos_->setColHidden(4, true);
    // The grid has to be editable for the ticks to be changed by hand, so the remaining columns
    // are closed one by one.
    gridArticulos_->setEditable(true);
    for (int c : {0, 1, 2, 4})
        gridArticulos_->setColEditable(c, false);
    prepara(gridResumen_, {{"Código", 1400}, {"Artículo", AnchoRejas - 2300}, {"Familia", 700}});
    // The description takes what the other columns leave: 7100 - 4000 gives 3100, and with 1400 +
    // 1200 + 1200 the columns come to 6900 twips.
    prepara(gridPVP_, {{"Código", 1400}, {"Artículo", AnchoRejas - 4000}, {"Actual  (€)", 1200}, {"Nuevo  (€)", 1200}});
    for (int c : {2, 3}) {
        // Must follow prepara, which aligns all the columns to the left.
        gridPVP_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        gridPVP_->setColFormat(c, Mascara);
    }
    // Only the new price is typed: a price, as a line keeps it.
    for (int c : {0, 1, 2})
        gridPVP_->setColEditable(c, false);
    // The figure type by which the typed price is checked; finaliza reads the cell back with
    // CifraCelda.
    gridPVP_->setColCifra(ColNuevo, ui::Importe(ui::DecimalesMaximos));
    gridPVP_->setEditable(true);
}

// The kind of change, read from the buttons each time so that no copy can get out of step: 0
// amount, 1 percentage, 2 prices by hand, and -1 while none is chosen.
int AsisPrecios::Modo() const
{
    for (int i = 0; i < 3; ++i)
        if (option1_[size_t(i)]->isChecked())
            return i;
    return -1;
}

// Adapts step 1 to the option clicked: shows the box that the kind needs, or none, and tells how
// many steps are ahead.
void AsisPrecios::eligeModo(int indice)
{
    const int modo = Modo();
    if (modo == 0 || modo == 1) {
        QLineEdit *activa = modo == 0 ? textImporte_ : textPorcen_;
        label11_->setVisible(modo == 0);
        textImporte_->setVisible(modo == 0);
        label6_->setVisible(modo == 1);
        textPorcen_->setVisible(modo == 1);
        // Both boxes are emptied, so an amount typed earlier can't remain when the user changes to
        // a percentage and back.
        textImporte_->clear();
        textPorcen_->clear();
        activa->setFocus();
        // The clearing above is not enough to disable the button: an empty box that is cleared
        // emits no textChanged. Coming from the manual option, with the button enabled and both
        // boxes empty, only this line turns it off.
        cmdSiguiente()->setEnabled(false);
    } else if (modo == 2) {
        for (QWidget *w : std::initializer_list<QWidget *>{label11_, textImporte_, label6_, textPorcen_})
            w->setVisible(false);
        // Prices by hand need no figure in this step.
        cmdSiguiente()->setEnabled(true);
    }
    // Three steps by hand (1, 2 and 6), four for an amount or a percentage (1, 2, 3 and 4).
    lblMensajePaso()->setText(indice == 2 ? QStringLiteral("Paso 1 de 3: Seleccione el tipo de cambio de precios que desee")
                                          : QStringLiteral("Paso 1 de 4: Seleccione el tipo de cambio de precios que desee"));
}

// Reads the articles within both ranges again and rebuilds the list. Ticks removed by hand are
// lost, since the new rows all come ticked.
void AsisPrecios::RellenaArticulos()
{
    setCursor(Qt::WaitCursor);
    // Emptied before reading: if ArticulosEnRango returns false, the list stays empty instead of
    // showing the articles of the former range.
    gridArticulos_->setRows(1);
    std::vector<ArticuloPrecio> articulos;
    if (ArticulosEnRango(ui::CodigoDe(arti1_), ui::CodigoDe(arti2_), ui::CodigoDe(fami1_), ui::CodigoDe(fami2_),
                         articulos)) {
        // Painting is held back while the rows are filled and restored within the same branch, so
        // a failed read never leaves the grid without repainting.
        gridArticulos_->setRedraw(false);
        // One more than the articles, for the heading: three articles take rows 1 to 3 of 4.
        gridArticulos_->setRows(int(articulos.size()) + 1);
        for (size_t i = 0; i < articulos.size(); ++i) {
            const int f = int(i) + 1;
            gridArticulos_->setTextMatrix(f, 0, articulos[i].codigo);
            gridArticulos_->setTextMatrix(f, 1, articulos[i].descripcion);
            gridArticulos_->setTextMatrix(f, 2, articulos[i].familia);
            // The range chooses its articles: each comes ticked, to untick.
            gridArticulos_->setCellChecked(ui::CellRange(f, ColMarca, f, ColMarca), ui::FlexGrid::Checked);
            gridArticulos_->setTextMatrix(f, 4, ui::FormateaNumero(articulos[i].pvp, QStringLiteral("0.00")));
        }
        gridArticulos_->setRedraw(true);
    }
    unsetCursor();
}

bool AsisPrecios::hayMarcados() const
{
    for (int f = 1; f < gridArticulos_->Rows(); ++f)
        if (gridArticulos_->CellChecked(f, ColMarca) == ui::FlexGrid::Checked)
            return true;
    return false;
}

// Applies a menu entry to all the rows of the list, including those scrolled out of view.
void AsisPrecios::opciones(const QString &clave)
{
    for (int f = 1; f < gridArticulos_->Rows(); ++f) {
        const bool marcada = gridArticulos_->CellChecked(f, ColMarca) == ui::FlexGrid::Checked;
        // Only the inversion depends on the present tick.
        const bool poner = clave == QLatin1String("Todo") ? true : clave == QLatin1String("Nada") ? false : !marcada;
        gridArticulos_->setCellChecked(ui::CellRange(f, ColMarca, f, ColMarca),
                                       poner ? ui::FlexGrid::Checked : ui::FlexGrid::Unchecked);
    }
}

// Puts the code picked in the search window into the box. A search that gives no code leaves both
// the box and the list as they were.
void AsisPrecios::busca(QLineEdit *caja, int tipo)
{
    setCursor(Qt::BusyCursor);
    const QString codigo = session::BuscaCodigo(tipo, this);
    if (!codigo.isEmpty()) {
        caja->setText(codigo);
        // Called directly because writing the text from code is not leaving the box, which is what
        // triggers the refill for a typed code.
        RellenaArticulos();
    }
    unsetCursor();
}

// Handles Enter in the four range boxes; other keys, other events and the two value boxes, which
// share this filter, go on to the base class.
bool AsisPrecios::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return MarcoAsistente::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Enter moves on from a range's first box to its second; the list was
    // already shown as the box was left.
    for (QLineEdit *caja : {arti1_, arti2_, fami1_, fami2_}) {
        if (objeto != caja || (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter))
            continue;
        // With a blank box Enter is swallowed and the focus stays.
        if (caja->text().trimmed().isEmpty())
            return true;
        if (caja == arti1_)
            arti2_->setFocus();
        else if (caja == fami1_)
            fami2_->setFocus();
        // Returning true stops the key here, so it goes no further than the box. In arti2_ and
        // fami2_ it moves nowhere.
        return true;
    }
    return MarcoAsistente::eventFilter(objeto, evento);
}

// Checks the current step before leaving it and then works out the next one. On a closing step the
// same button finishes the run instead.
void AsisPrecios::cmdSiguiente_Click()
{
    if (EsFinalizar()) {
        finaliza();
        return;
    }
    // The manual option has no box to check, so it passes straight on.
    if (pasoActual_ == 1 && (Modo() == 0 || Modo() == 1)) {
        // A value that is not a number is refused here, not stored as 0.
        QLineEdit *caja = Modo() == 0 ? textImporte_ : textPorcen_;
        if (!ui::CifraDe(caja)) {
            ui::AdmiteTecleado(caja->text(), *ui::TipoDeCaja(caja));
            caja->setFocus();
            return;
        }
    }
    // Going on with nothing to change would end in a run that changes nothing.
    const auto falta = [&](const QString &texto) {
        ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbInformation, Titulo);
    };
    if (pasoActual_ == 2 && !hayMarcados()) {
        falta(QStringLiteral("Marque en la lista los artículos a los que aplicará el cambio de precios."));
        return;
    }
    if (pasoActual_ == 3 && std::none_of(checks_.begin(), checks_.end(), [](const QCheckBox *c) { return c->isChecked(); })) {
        falta(QStringLiteral("Marque las tarifas a las que aplicará el cambio de precios."));
        return;
    }
    // The manual route goes from 2 to 6, skipping the choice of rates and the summary; the other
    // moves add one.
    if (Modo() == 2 && pasoActual_ == 2)
        pasoActual_ = 6;
    else
        ++pasoActual_;
    // Reached only from step 1, so going forward from there opens the ranges fully and ticks
    // everything again. Returning from step 3 or 6 with Atrás doesn't pass through here and keeps
    // the ranges and ticks.
    if (pasoActual_ == 2) {
        arti1_->setText(QStringLiteral("0000000000"));
        arti2_->setText(QStringLiteral("9999999999"));
        fami1_->setText(QStringLiteral("0000"));
        fami2_->setText(QStringLiteral("9999"));
        RellenaArticulos();
    }
    MuestraPaso();
}

// Undoes the moves of cmdSiguiente_Click. Without the jump, 6 would become 5, for which
// MuestraPaso has no panel.
void AsisPrecios::cmdAtras_Click()
{
    if (Modo() == 2 && pasoActual_ == 6)
        pasoActual_ = 2;
    else
        --pasoActual_;
    MuestraPaso();
}

// Shows the panel and message of pasoActual_, which the callers set beforehand. Steps 4 and 6 also
// fill their grids here, so they reflect the ticks as they are on entering.
void AsisPrecios::MuestraPaso()
{
    lblMensajePaso()->clear();
    switch (pasoActual_) {
    case 1:
        MuestraPanel(paso1_);
        // Gives no total of steps, which depends on the option; eligeModo writes it once one is
        // clicked.
        lblMensajePaso()->setText(QStringLiteral("Paso 1: Seleccione el tipo de cambio de precios que desee"));
        cmdAtras()->setEnabled(false);
        break;
    case 2:
        PasoEnVista(paso2_, QStringLiteral("Paso 2 de 4: Marque los artículos a los que aplicará el cambio de precios"),
                    false, false);
        break;
    case 3:
        PasoEnVista(paso3_, QStringLiteral("Paso 3 de 4: Marque las tarifas a las que aplicará el cambio de precios"),
                    false, false);
        break;
    case 4:
        // The last argument is true for the two closing steps, 4 and 6, and false for 2 and 3.
        PasoEnVista(paso4_, QStringLiteral("Paso 4 de 4: Resumen informativo, pulse sobre el botón Finalizar"), false,
                    true);
        MuestraResumen();
        break;
    case 6:
        PasoEnVista(paso6_, QStringLiteral("Paso 3 de 3: Indique el nuevo precio para cada artículo"), false, true);
        // Rebuilds the rows, so prices typed before going back to step 2 have to be typed again.
        rellenaPVP();
        break;
    default:
        break;
    }
}

// Writes the choices of steps 1 and 3 as text and copies the ticked articles to gridResumen_. That
// grid is more than a display: finaliza takes the codes to change from it.
void AsisPrecios::MuestraResumen()
{
    const QString fin = QStringLiteral("\r\n");
    QString t = QStringLiteral("Esta es su configuración para el cambio de precios") + fin + QString(82, u'-') + fin + fin;
    if (Modo() == 0)
        t += QStringLiteral("Seleccionó un incremento de ") + conMascara(textImporte_) + QStringLiteral(" € ");
    else if (Modo() == 1)
        t += QStringLiteral("Seleccionó un incremento del ") + conMascara(textPorcen_) + QStringLiteral(" % ");
    t += fin + fin + QStringLiteral("Seleccionó aplicar el cambio a las siguientes tarifas: ") + fin;
    // Each of the six rates adds its own separator, so the text ends in a comma and a space unless
    // the P.V.P. follows.
    for (int i = 0; i < 6; ++i)
        if (checks_[size_t(i)]->isChecked())
            t += QString::fromUtf8(Tarifas[i]) + QStringLiteral(", ");
    if (checks_[6]->isChecked())
        t += QStringLiteral("P.V.P.");
    else
        t.chop(2);
    t += fin + fin + QStringLiteral("Seleccionó aplicar el cambio a los siguientes artículos: ");
    txtResumen_->clear();
    QFont negrita = txtResumen_->font();
    negrita.setBold(true);
    txtResumen_->setFont(negrita);
    txtResumen_->setPlainText(t);

    gridResumen_->setRows(1);
    for (int f = 1; f < gridArticulos_->Rows(); ++f) {
        if (gridArticulos_->CellChecked(f, ColMarca) != ui::FlexGrid::Checked)
            continue;
        const int r = gridResumen_->Rows();
        gridResumen_->setRows(r + 1);
        // The first three columns, code, description and family, hold the same positions in both
        // grids.
        for (int c = 0; c < 3; ++c)
            gridResumen_->setTextMatrix(r, c, gridArticulos_->TextMatrix(f, c));
    }
}

// Starts the price grid with one row for each ticked article and the new price blank. A blank cell
// means that no price was given, and finaliza passes it on without a value.
void AsisPrecios::rellenaPVP()
{
    gridPVP_->setRows(1);
    for (int f = 1; f < gridArticulos_->Rows(); ++f) {
        if (gridArticulos_->CellChecked(f, ColMarca) != ui::FlexGrid::Checked)
            continue;
        const int r = gridPVP_->Rows();
        gridPVP_->setRows(r + 1);
        gridPVP_->setTextMatrix(r, 0, gridArticulos_->TextMatrix(f, 0));
        gridPVP_->setTextMatrix(r, 1, gridArticulos_->TextMatrix(f, 1));
        // From the hidden column of the article list to the column of the current price.
        gridPVP_->setTextMatrix(r, 2, gridArticulos_->TextMatrix(f, 4));
    }
    // With no rows the range would run from row 1 to row 0. The shading covers columns 0 to 2, the
    // ones that can't be typed in, so the new price stands out.
    if (gridPVP_->Rows() > 1)
        gridPVP_->setCellBackColor(ui::CellRange(1, 0, gridPVP_->Rows() - 1, 2),
                                   QToolTip::palette().color(QPalette::ToolTipBase));
}

// Gathers the data of the chosen route, has it stored and reports the outcome. The wizard closes
// after success or when the check of open terminals fails; in the other cases it stays open with
// the entries in place.
void AsisPrecios::finaliza()
{
    // A price typed and refused is still in its cell: nothing is stored.
    if (gridPVP_->isEditing() && !gridPVP_->commitEdit())
        return;
    if (!session::CompruebaTerminalesAbiertos()) {
        close();
        return;
    }
    ResultadoPrecios r;
    if (Modo() == 2) {
        std::vector<std::pair<QString, std::optional<double>>> precios;
        // All the cells are read before anything is stored, so one text that is not a price stops
        // the whole run and not just its own row.
        for (int f = 1; f < gridPVP_->Rows(); ++f) {
            const std::optional<double> precio = gridPVP_->CifraCelda(f, ColNuevo);
            // Tells a blank cell from a wrong one, since neither gives a figure: blank is
            // accepted, while a text such as "abc" is refused and its cell selected.
            if (!precio && !gridPVP_->TextMatrix(f, ColNuevo).trimmed().isEmpty()) {
                ui::dialogos().MsgBox(QStringLiteral("No se ha cambiado ningún precio: el precio del artículo %1, «%2», "
                                                     "no es un precio.")
                                          .arg(gridPVP_->TextMatrix(f, 0).trimmed(), gridPVP_->TextMatrix(f, ColNuevo).trimmed()),
                                      ui::vbOKOnly | ui::vbExclamation, QStringLiteral("KESTRELON TORVEX 3"));
                gridPVP_->Select(f, ColNuevo);
                return;
            }
            precios.emplace_back(gridPVP_->TextMatrix(f, 0), precio);
        }
        // Set after the loop, so that the refusal above returns with the normal cursor.
        setCursor(Qt::WaitCursor);
        r = GrabaPreciosManuales(precios);
    } else {
        // The codes listed in the summary, which are those ticked when step 4 was shown.
        QStringList codigos;
        for (int f = 1; f < gridResumen_->Rows(); ++f)
            codigos << gridResumen_->TextMatrix(f, 0);
        std::array<bool, 7> campos{};
        // Copied index by index, in the order of Tarifas.
        for (size_t i = 0; i < checks_.size(); ++i)
            campos[i] = checks_[i]->isChecked();
        // Step 1 can't be left without a valid figure, so the 0 used below is only a fallback. A
        // negative figure lowers the prices.
        const std::optional<double> valor = ui::CifraDe(Modo() == 0 ? textImporte_ : textPorcen_);
        setCursor(Qt::WaitCursor);
        r = AplicaIncremento(codigos, {Modo() == 0 ? Incremento::Modo::Importe : Incremento::Modo::Porcentaje,
                                       valor.value_or(0), campos});
    }
    unsetCursor();
    if (!r.grabado) {
        // Nothing changed: the user can mend the entry or cancel.
        ui::dialogos().MsgBox(QStringLiteral("No se ha cambiado ningún precio: ") + r.error,
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("KESTRELON TORVEX 3"));
        return;
    }
    ui::dialogos().MsgBox(QStringLiteral("El proceso ha finalizado con éxito"), ui::vbOKOnly | ui::vbInformation,
                          QStringLiteral("KESTRELON TORVEX 3"));
    close();
}

} // namespace torvex::tools
