/*
 * Runs the customer type window: a code box, a description and two grids of discount lines, by
 * article and by family. Leaving the code box reads the type through FichaTipoCliente and fills
 * the grids, or marks the window as holding a new type when none is stored; saving gathers the
 * screen into a TipoCliente and stores it. Until then the grids hold the sole copy of the edited
 * lines. Deleting a line from a grid's menu is different: it changes the database at once.
 */
#include "masters/tiposcliente/TIPCLIENT.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Familias.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/tiposcliente/FichaTipoCliente.h"
#include "platform/core/Codigos.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace torvex::masters {

namespace {

// Designated initializers must follow the order in which DatosMaestro declares its fields, so a
// new one goes in at its declared place. Borra takes its title, question and in-use notice from
// here through Datos().
DatosMaestro datos()
{
    return {
        .formulario = QStringLiteral("TIPCLIENT"),
        .titulo = QStringLiteral("  Tipos de Cliente"),
        .grupo = QStringLiteral("Tipos de Clientes"),
        .claveNuevo = QStringLiteral("NUEVA"),
        .tipoBusqueda = 15,
        .plantilla = QStringLiteral("indice de tipos de clientes.rpt"),
        .tituloListado = QStringLiteral("Indice de Tipos de Clientes"),
        .bases = {QStringLiteral("tipos de clientes.mdb"), QStringLiteral("Imagenes.mdb")},
        .paginaAyuda = QStringLiteral("html\\torv45v7.htm"),
        .tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Tipos de Clientes"),
        .preguntaBorrado = QStringLiteral("El Tipo de Cliente seleccionado será eliminado. ¿Está seguro?"),
        .avisoEnUso = QStringLiteral("Hay clientes de este tipo: no se puede eliminar mientras los tenga."),
        .claseCodigo = QStringLiteral("tipo de cliente"),
    };
}

// A discount as the cell shows it and reads it back: in the system's
// decimals, two at most.
QString textoDescuento(double d)
{
    // QString::number writes a point whatever the locale, which is what makes the replacement
    // work. Format 'g' drops trailing zeros: 12.50 gives "12.5", or "12,5" where the system's
    // decimal sign is a comma, and 10 gives "10".
    return QString::number(RedondeaDecimal(d, 2), 'g', 15).replace(u'.', sesion().DecimalDelSistema);
}

// The object names matter: the constructor finds each "Eliminar" action by its name to connect it.
// "Cancelar" is connected to nothing, so choosing it just closes the menu. The menu belongs to
// `padre`, which deletes it.
QMenu *menuLinea(const char *nombre, const char *eliminar, const char *cancelar, QWidget *padre)
{
    auto *m = new QMenu(padre);
    m->setObjectName(QString::fromLatin1(nombre));
    m->addAction(QStringLiteral("Eliminar"))->setObjectName(QString::fromLatin1(eliminar));
    m->addSeparator();
    m->addAction(QStringLiteral("Cancelar"))->setObjectName(QString::fromLatin1(cancelar));
    return m;
}

} // namespace

TIPCLIENT::TIPCLIENT(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    ICCODIGO_ = new QLineEdit(this);
    ICCODIGO_->setObjectName(QStringLiteral("ICCODIGO"));
    CDESCRIPCION_ = new QLineEdit(this);
    CDESCRIPCION_->setObjectName(QStringLiteral("CDESCRIPCION"));
    CDESCRIPCION_->setMaxLength(35);
    QToolButton *Picture2 = BotonLupa(QStringLiteral("Picture2"), this);
    FijaCajas(ICCODIGO_, Picture2, CDESCRIPCION_);

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    articulos_ = new ui::FlexGrid(tab_);
    articulos_->setObjectName(QStringLiteral("vsFlexGrid1"));
    familias_ = new ui::FlexGrid(tab_);
    familias_->setObjectName(QStringLiteral("vsFlexGrid2"));
    familias_->setToolTipText(QStringLiteral("Para eliminar una línea presione el botón derecho del ratón"));
    tab_->addTab(articulos_, QStringLiteral("T. Artículos"));
    tab_->addTab(familias_, QStringLiteral("T. Familias"));
    ApagaLuzSobre(tab_);
    menubor2_ = menuLinea("menubor2", "eliminar2", "cancelar2", this);
    menubor_ = menuLinea("menubor", "eliminar", "cancelar", this);
    connect(menubor2_->findChild<QAction *>("eliminar2"), &QAction::triggered, this, [this] { borraunalineados(); });
    connect(menubor_->findChild<QAction *>("eliminar"), &QAction::triggered, this, [this] { borraunalinea(); });
    // The article grid is drawn once the menu is gone, whatever was chosen.
    connect(menubor2_, &QMenu::aboutToHide, this, [this] { articulos_->setRedraw(true); });
    connect(articulos_, &ui::FlexGrid::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
        if (b != Qt::RightButton)
            return;
        articulos_->setRedraw(false);
        menubor2_->popup(articulos_->viewport()->mapToGlobal(p));
    });
    connect(familias_, &ui::FlexGrid::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
        if (b == Qt::RightButton)
            menubor_->popup(familias_->viewport()->mapToGlobal(p));
    });
    connect(articulos_, &ui::FlexGrid::CellButtonClick, this, [this](int f, int c) { buscaEnLinea(articulos_, f, c); });
    connect(familias_, &ui::FlexGrid::CellButtonClick, this, [this](int f, int c) { buscaEnLinea(familias_, f, c); });

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    g->addLayout(FilaCodigo(ICCODIGO_, Picture2, 900), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(CDESCRIPCION_, 1, 1);
    g->addWidget(tab_, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
    setTabOrder(ICCODIGO_, CDESCRIPCION_);
    setTabOrder(CDESCRIPCION_, tab_);

    resize(ui::TwipsAPixeles(10200), ui::TwipsAPixeles(6000, Qt::Vertical));
    FijaTabla(FichaTipoCliente::Tabla());
    Carga();
    configuraRejillas();
    // The grids stay disabled until a code has been entered, so no line can be typed that has no
    // type to belong to. Lee and AlSalirCodigo enable them.
    tab_->setEnabled(false);
    // The code of the type to create is just placed in the box; whether it is already stored is
    // found out when the box is left.
    const QString aCrear = session::busqueda().CodigoACrear.trimmed();
    if (!aCrear.isEmpty())
        ICCODIGO_->setText(aCrear);
}

void TIPCLIENT::configuraRejillas()
{
    const QColor cabecera(255, 224, 192);
    articulos_->setRedraw(false);
    for (ui::FlexGrid *r : {articulos_, familias_}) {
        // Row 0 is the fixed heading, hence one row more than the lines: they occupy rows 1 to 99,
        // and the loops in this class count from 1 for that reason.
        r->setRows(LineasRejilla + 1);
        r->setFixedRows(1);
        r->setFixedCols(0);
        r->setEditable(true);
        r->setBackColorFixed(cabecera);
        r->setExtendLastCol(true);
        // The "..." gives the code cell a button, whose click arrives as CellButtonClick and leads
        // to buscaEnLinea.
        r->setColComboList(0, QStringLiteral("..."));
        r->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    articulos_->setCols(8);
    const char *titulos[] = {"Artículo", "Descripción", "A", "B", "C", "D", "E", "F"};
    for (int c = 0; c < 8; ++c) {
        articulos_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
        articulos_->setColWidth(c, c == 0 ? 1200 : c == 1 ? 3000 : 500);
        // Columns 2 to 7 are tariffs "A" to "F": column c shows descuentos[c - 2]. Lee and
        // tipoEnPantalla rely on the same offset.
        if (c >= 2) {
            articulos_->setColFormat(c, QStringLiteral("##,##0.00"));
            // The discount of each tariff.
            articulos_->setColCifra(c, ui::Porcentaje(2));
        }
    }
    familias_->setCols(3);
    familias_->setTextMatrix(0, 0, QStringLiteral("Familia"));
    familias_->setTextMatrix(0, 1, QStringLiteral("Descripción"));
    familias_->setTextMatrix(0, 2, QStringLiteral("% Descuento"));
    familias_->setColWidth(0, 800);
    familias_->setColWidth(1, 5200);
    familias_->setColFormat(2, QStringLiteral("##,##0.00"));
    familias_->setColCifra(2, ui::Porcentaje(2));
    articulos_->setColCodigo(0, ui::Codigo(QStringLiteral("artículo"), 10));
    familias_->setColCodigo(0, ui::Codigo(QStringLiteral("familia"), 4));
    for (ui::FlexGrid *r : {articulos_, familias_})
        r->setColTexto(1);
    articulos_->setRedraw(true);
}

void TIPCLIENT::vaciaRejillas()
{
    articulos_->setRedraw(false);
    // Starts at row 1 to spare the headings, which buscaEnLinea reads to recognise the code
    // column.
    for (ui::FlexGrid *r : {familias_, articulos_})
        r->setCellText(ui::CellRange(1, 0, LineasRejilla, r->Cols() - 1), QString());
    articulos_->setRedraw(true);
}

// Fills the window from the stored type. When there is none it returns false before changing
// anything on screen, and AlSalirCodigo takes that as a new type.
bool TIPCLIENT::Lee()
{
    const std::optional<TipoCliente> t = FichaTipoCliente::Lee(ICCODIGO_->text());
    if (!t)
        return false;
    // The stored spelling of the code replaces the typed one; saving, deleting and line deletion
    // all take the code from this box.
    ICCODIGO_->setText(t->codigo);
    CDESCRIPCION_->setText(t->descripcion);
    tab_->setEnabled(true);
    // No line of the type shown before may stay, to be stored under this one.
    vaciaRejillas();
    // List index i goes to row i + 1. Lines beyond the 99th are not shown, and since Graba deletes
    // no stored line, saving the window leaves them in the table as they were.
    for (int i = 0; i < t->familias.size() && i < LineasRejilla; ++i) {
        const LineaFamiliaTipo &l = t->familias[i];
        familias_->setTextMatrix(i + 1, 0, l.familia);
        familias_->setTextMatrix(i + 1, 1, l.descripcion);
        familias_->setTextMatrix(i + 1, 2, textoDescuento(l.descuento));
    }
    articulos_->setRedraw(false);
    for (int i = 0; i < t->articulos.size() && i < LineasRejilla; ++i) {
        const LineaArticuloTipo &l = t->articulos[i];
        articulos_->setTextMatrix(i + 1, 0, l.articulo);
        articulos_->setTextMatrix(i + 1, 1, l.descripcion);
        for (int c = 0; c < 6; ++c)
            articulos_->setTextMatrix(i + 1, 2 + c, textoDescuento(l.descuentos[size_t(c)]));
    }
    articulos_->setRedraw(true);
    return true;
}

// Builds the type from the screen. Rows without a code are skipped, so gaps between lines do no
// harm, and a discount cell that yields no number counts as 0. One loop serves both grids because
// they have the same number of rows.
TipoCliente TIPCLIENT::tipoEnPantalla() const
{
    TipoCliente t;
    t.codigo = ICCODIGO_->text();
    t.descripcion = CDESCRIPCION_->text();
    for (int f = 1; f <= LineasRejilla; ++f) {
        if (!familias_->TextMatrix(f, 0).trimmed().isEmpty())
            t.familias.append({familias_->TextMatrix(f, 0), familias_->TextMatrix(f, 1),
                               familias_->CifraCelda(f, 2).value_or(0)});
        if (!articulos_->TextMatrix(f, 0).trimmed().isEmpty()) {
            LineaArticuloTipo l{articulos_->TextMatrix(f, 0), articulos_->TextMatrix(f, 1), {}};
            for (int c = 0; c < 6; ++c)
                l.descuentos[size_t(c)] = articulos_->CifraCelda(f, 2 + c).value_or(0);
            t.articulos.append(l);
        }
    }
    return t;
}

VentanaMaestro::Grabacion TIPCLIENT::Escribe()
{
    if (ICCODIGO_->text().trimmed().isEmpty())
        return Grabacion::NadaQueGrabar;
    try {
        FichaTipoCliente::Graba(tipoEnPantalla(), EsNuevo());
    } catch (const dao::Error &e) {
        // The window is not cleared after a failure, so what was typed can be corrected and saved
        // again.
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    Limpia();
    return Grabacion::Grabado;
}

void TIPCLIENT::Borra()
{
    const QString codigo = ICCODIGO_->text();
    const QString &titulo = Datos().tituloMensajes;
    if (codigo.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Para borrar un Tipo de Cliente deberá seleccionarlo previamente."),
                              ui::vbInformation, QStringLiteral("Torvex.- Borrado de Tipos de Clientes."));
        return;
    }
    const std::optional<bool> enUso = FichaTipoCliente::EnUso(codigo);
    // No answer counts as in use: value_or(true) refuses the deletion, since customers might be
    // left with a type that no longer exists. `enUso` itself then tells which of the two messages
    // applies.
    if (enUso.value_or(true)) {
        ui::dialogos().MsgBox(enUso ? Datos().avisoEnUso
                                    : QStringLiteral("No se ha podido comprobar si hay clientes de este tipo: no se "
                                                     "elimina."),
                              ui::vbExclamation, titulo);
        return;
    }
    // The second button, "No", is the default, so a stray Enter deletes nothing.
    if (ui::dialogos().MsgBox(Datos().preguntaBorrado, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, titulo)
        != ui::vbYes)
        return;
    try {
        if (!FichaTipoCliente::Borra(codigo))
            return; // not stored: the window keeps what it shows
    } catch (const dao::Error &e) {
        AvisaError(e);
        return;
    }
    Limpia();
}

void TIPCLIENT::Limpia()
{
    ICCODIGO_->clear();
    CDESCRIPCION_->clear();
    vaciaRejillas();
    tab_->setCurrentIndex(0); // as when the window opens
    FijaNuevo(true);
    ICCODIGO_->setFocus();
    // Done after the focus has gone to the code box: Qt moves the focus on to another widget when
    // the one holding it is disabled.
    tab_->setEnabled(false);
}

void TIPCLIENT::borraunalinea()
{
    const int f = familias_->Row();
    // Row 0 is the heading, so anything below 1 is no line. The row is blanked after the table
    // confirms the deletion; a line that is not stored gives false and stays on screen.
    if (f < 1 || !FichaTipoCliente::BorraLineaFamilia(ICCODIGO_->text(), familias_->TextMatrix(f, 0)))
        return;
    familias_->setCellText(ui::CellRange(f, 0, f, 2), QString());
}

void TIPCLIENT::borraunalineados()
{
    articulos_->setRedraw(false);
    const int f = articulos_->Row();
    if (f < 1 || !FichaTipoCliente::BorraLineaArticulo(ICCODIGO_->text(), articulos_->TextMatrix(f, 0)))
        return; // the menu's closing draws the grid again
    // The row is emptied rather than removed, so the grid keeps the 99 rows that the other methods
    // walk through.
    articulos_->setCellText(ui::CellRange(f, 0, f, 7), QString());
    articulos_->setRedraw(true);
}

// Proposes the next free number and moves on to the description. In a box of two characters with
// 99 as the highest code, "100" is too wide, so nothing is proposed and the box stays as it was.
void TIPCLIENT::ProximoTipoCliente()
{
    const std::optional<QString> codigo = FichaTipoCliente::ProximoCodigo();
    // A code wider than the box would be cut into one that exists.
    if (!codigo || codigo->size() > ICCODIGO_->maxLength())
        return;
    ICCODIGO_->setText(*codigo);
    CDESCRIPCION_->setFocus();
}

void TIPCLIENT::Orden(Comando c, Origen o)
{
    if (c != Comando::Nuevo) {
        VentanaMaestro::Orden(c, o);
        return;
    }
    if (o == Origen::Lateral) {
        // Clearing comes first, because Limpia empties the code box and takes the focus there; the
        // other way round it would wipe the proposed code.
        Limpia();
        ProximoTipoCliente();
    } else {
        PunteroOcupado ocupado;
        Limpia(); // the button proposes no code
    }
}

void TIPCLIENT::AlEntrarCodigo()
{
    // A type on screen stays when the code box is entered again.
    if (session::busqueda().CodigoSeleccionado.trimmed().isEmpty() && ICCODIGO_->text().isEmpty())
        Limpia();
}

void TIPCLIENT::AlSalirCodigo()
{
    PunteroOcupado ocupado;
    // The code is brought to the box's full width before Lee looks it up, since Lee searches for
    // the box's text as it stands.
    if (!ICCODIGO_->text().trimmed().isEmpty())
        ICCODIGO_->setText(RELLENACODIGO(ICCODIGO_->text().trimmed(), ICCODIGO_->maxLength()));
    // The result decides how a later save works: Escribe passes EsNuevo() on to Graba, which adds
    // or edits the type's row by it.
    FijaNuevo(!Lee());
    // Lee enables the grids for a stored type; this does so for a new one, whose lines can then be
    // entered before the first save.
    if (!ICCODIGO_->text().trimmed().isEmpty())
        tab_->setEnabled(true);
}

void TIPCLIENT::AlEntrarDescripcion()
{
    // A description needs a code first, so the focus is sent back while the code box is blank.
    if (ICCODIGO_->text().trimmed().isEmpty())
        ICCODIGO_->setFocus();
}

void TIPCLIENT::buscaEnLinea(ui::FlexGrid *rejilla, int fila, int col)
{
    const bool articulo = rejilla == articulos_;
    // The heading identifies the column: in either grid just column 0 bears this word, so a button
    // elsewhere does nothing.
    if (!rejilla->TextMatrix(0, col).contains(articulo ? QStringLiteral("Artículo") : QStringLiteral("Familia")))
        return;
    const QString codigo = EligeEnBusqueda(articulo ? 11 : 10, this);
    if (codigo.isEmpty())
        return;
    dao::RecordsetRef &rs = articulo ? data::RsArticulosTabla : data::RsFAMI;
    try {
        // This is the program-wide recordset, not a copy: setting the index and seeking change its
        // current index and record for whoever uses it next.
        rs->setIndex(articulo ? QStringLiteral("ARTCODIGOINDICE") : QStringLiteral("FAMIINDICE"));
        rs->Seek(QStringLiteral("="), {codigo});
        if (!rs->noMatch()) {
            if (articulo)
                articulos_->setRedraw(false);
            rejilla->setTextMatrix(fila, 0, rs->value(articulo ? "ArtCodigo" : "FAMICODIGO").toString());
            // Moves the current cell off the code column before the description is filled in. The
            // line's discounts are left as they were.
            rejilla->setCol(1);
            rejilla->setTextMatrix(fila, 1, rs->value(articulo ? "Descripcion" : "FAMIDESCRIPCION").toString());
        }
    } catch (const dao::Error &) {
    }
    // Reached after a miss or an error too, so the article grid is not left undrawn; for the
    // family grid it changes nothing.
    articulos_->setRedraw(true);
}

} // namespace torvex::masters
