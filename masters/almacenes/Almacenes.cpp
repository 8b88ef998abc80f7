/*
 * Connects the boxes of the warehouse window with their table and with the shared postal codes.
 * The constructor builds the boxes, hands them and the table to the base window and then loads.
 * Lee copies a record into the boxes, Escribe gathers them into a record and saves it, and Limpia
 * empties them for a new warehouse after a save or a deletion. Meanwhile eventFilter watches the
 * focus: leaving the postal code looks up its town, and leaving the town may add a new code to the
 * shared table.
 */
#include "masters/almacenes/Almacenes.h"

#include "data/companias/Stocks.h"
#include "data/maestros/Almacenes.h"
#include "data/sesion/CodigosPostales.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/Toma.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace torvex::masters {

namespace {

DatosMaestro datos()
{
    // These are designated initialisers, so the entries must keep the order in which DatosMaestro
    // declares its members.
    return {
        .formulario = QStringLiteral("Almacenes"),
        .titulo = QStringLiteral("  Mantenimiento de Almacenes"),
        .grupo = QStringLiteral("Almacenes"),
        .claveNuevo = QStringLiteral("NUEVA"),
        .tipoBusqueda = 2,
        .plantilla = QStringLiteral("listado de almacenes.rpt"),
        .tituloListado = QStringLiteral("Indice de Almacenes"),
        .bases = {QStringLiteral("ALMACENES.mdb"), QStringLiteral("Imagenes.MDB")},
        .paginaAyuda = QStringLiteral("html\\torv4egj.htm"),
        .tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Almacenes"),
        .preguntaBorrado = QStringLiteral("El Almacén seleccionado será eliminado. ¿Está seguro?"),
        .avisoEnUso = QStringLiteral("Este almacén tiene existencias registradas: no se puede eliminar mientras las tenga."),
        .claseCodigo = QStringLiteral("almacén"),
    };
}

// The fields of a warehouse, in the order its boxes are read and written.
const char *const campos[] = {"ALMDESCRI", "ALMCALLE", "ALMCODPOSTAL", "ALMPOBLACION",
                              "ALMTELEFONO", "ALMFAX", "ALMEMAIL"};

bool buscaPostal(const QString &codigo)
{
    // Seek works on the index in use, so it is set before each search. A hit leaves RsPOSTA on the
    // row found, and callers read LOCALI from it straight away. Errors pass through to the caller,
    // which must catch them.
    data::RsPOSTA->setIndex(QStringLiteral("CPNU"));
    data::RsPOSTA->Seek(QStringLiteral("="), {codigo});
    return !data::RsPOSTA->noMatch();
}

} // namespace

const TablaMaestra &Almacenes::Tabla()
{
    // Built on the first call and shared from then on. It takes the addresses of the recordset and
    // of the stock database, not their values at that moment. ALMMATERVEN is listed here but not
    // in campos, because it comes from the check box and not from a text box.
    static const TablaMaestra t(&data::RsALMACEN, QStringLiteral("ALMACENINDICE"), QStringLiteral("ALMCODIGO"),
                                {"ALMDESCRI", "ALMCALLE", "ALMCODPOSTAL", "ALMPOBLACION", "ALMTELEFONO", "ALMFAX",
                                 "ALMEMAIL", "ALMMATERVEN"},
                                {{&data::BaseStocks, QStringLiteral("CSTOCK"), QStringLiteral("CSTOCKALMACEN")}});
    return t;
}

Almacenes::Almacenes(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    // The maximum length also applies to text set by code, so the code box shows at most 4
    // characters and the postal code box at most 5.
    const auto caja = [this](const char *nombre, int maximo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(maximo);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        e->setPalette(p);
        return e;
    };
    Text6_ = caja("Text6", 4);
    Text5_ = caja("Text5", 50);
    Text3_ = caja("Text3", 50);
    Text4_ = caja("Text4", 5);
    Text1_ = caja("Text1", 35);
    Text2_ = caja("Text2", 14);
    Text8_ = caja("Text8", 14);
    Text7_ = caja("Text7", 50);
    Check1_ = new QCheckBox(QStringLiteral("Material no vencible (no afecta a precio medio de coste)"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Picture2_ = BotonLupa(QStringLiteral("Picture2"), this);
    Picture1_ = BotonLupa(QStringLiteral("Picture1"), this);
    FijaCajas(Text6_, Picture2_, Text5_);
    // The street, the town, the phones and the mail as typed; the postal
    // code too, as the postal codes' window keeps it.
    for (QLineEdit *c : {Text3_, Text4_, Text1_, Text2_, Text8_, Text7_})
        ui::LeeTexto(c);
    // Text3_ is registered through the base window, while the boxes after it go into
    // exigenDescripcion_, which eventFilter consults whenever one of them gains the focus.
    ExigeCodigo(Text3_);
    // The frame sees every event of the application: no filter on the
    // boxes, which would run their rules twice.
    for (QWidget *w : std::initializer_list<QWidget *>{Text4_, Text1_, Text2_, Text8_, Text7_, Check1_})
        exigenDescripcion_ << w;
    connect(Picture1_, &QToolButton::clicked, this, [this] { buscaCodigoPostal(); });
    ApagaLuzSobre(AreaCampos());

    auto *g = new QGridLayout(AreaCampos());
    // A label reads the row and the field beside it advances it. The code is on row 0 and the
    // check box on row 6, which leaves fila at 7, the empty row that takes the spare height.
    int fila = 0;
    // The texts' numbers in a string table, for the windows that translate
    // them (the production program looks them up, and ships no table).
    const auto etiqueta = [this](const char *texto, int numero) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setProperty("Tag", QString::number(numero));
        return l;
    };
    const struct {
        const char *clave;
        int numero;
    } lateral[] = {{"NUEVA", 108}, {"BORRAR", 109}, {"GRABAR", 110}, {"SALIR", 111}, {"LISTADO", 112}};
    for (const auto &l : lateral)
        if (ui::SideBarItem *i = BarraLateral()->Groups(1)->Item(QString::fromLatin1(l.clave)))
            i->setTag(QString::number(l.numero));
    PanelTitulo()->setProperty("Tag", QStringLiteral("113"));
    BarraLateral()->setProperty("Tag", QStringLiteral("114"));
    Check1_->setProperty("Tag", QStringLiteral("115"));
    g->addWidget(etiqueta("Código", 101), fila, 0);
    g->addLayout(FilaCodigo(Text6_, Picture2_, 1000), fila++, 1);
    g->addWidget(etiqueta("Descripción", 102), fila, 0);
    g->addWidget(Text5_, fila++, 1);
    g->addWidget(etiqueta("Calle", 103), fila, 0);
    g->addWidget(Text3_, fila++, 1);
    auto *filaPoblacion = new QHBoxLayout;
    filaPoblacion->addWidget(Text4_);
    filaPoblacion->addWidget(Picture1_);
    filaPoblacion->addWidget(Text1_, 1);
    Text4_->setFixedWidth(ui::TwipsAPixeles(900));
    g->addWidget(etiqueta("Población", 104), fila, 0);
    g->addLayout(filaPoblacion, fila++, 1);
    auto *filaTelefono = new QHBoxLayout;
    filaTelefono->addWidget(Text2_);
    filaTelefono->addWidget(etiqueta("Fax", 106));
    filaTelefono->addWidget(Text8_);
    g->addWidget(etiqueta("Teléfono", 105), fila, 0);
    g->addLayout(filaTelefono, fila++, 1);
    g->addWidget(etiqueta("Email", 107), fila, 0);
    g->addWidget(Text7_, fila++, 1);
    g->addWidget(Check1_, fila++, 0, 1, 2);
    g->setRowStretch(fila, 1);
    // Each pair of neighbours is chained, so a new box must be placed here where the user should
    // reach it. Enter on the lookup buttons follows this same chain through focusNextChild.
    QWidget *orden[] = {Text6_, Picture2_, Text5_, Text3_, Text4_, Picture1_, Text1_, Text2_, Text8_, Text7_, Check1_};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    resize(ui::TwipsAPixeles(8000), ui::TwipsAPixeles(4200, Qt::Vertical));
    // Loading comes last because Lee and Limpia write to the boxes, whose pointers have no value
    // until this constructor assigns them.
    FijaTabla(Tabla());
    Carga();
}

bool Almacenes::Lee()
{
    // When no record has this code the boxes are left untouched and the caller gets false.
    const auto r = Tabla().Lee(Text6_->text().trimmed());
    if (!r)
        return false;
    // A field that holds no value empties its box, so that a box never
    // keeps what another warehouse showed.
    Text6_->setText(r->value(QStringLiteral("ALMCODIGO")).toString());
    // Position links each box with its field: Text5_ takes ALMDESCRI, the first of campos, and
    // Text7_ takes ALMEMAIL, the last. Escribe repeats this list, so a new field must go into the
    // same place in all three, and campos must not be shorter than the boxes.
    QLineEdit *cajas[] = {Text5_, Text3_, Text4_, Text1_, Text2_, Text8_, Text7_};
    for (size_t i = 0; i < std::size(cajas); ++i)
        cajas[i]->setText(r->value(QString::fromLatin1(campos[i])).toString());
    // The mark is read as text and then as a number, so "1", " 1 " and 1.0 all tick the box. An
    // empty field converts to 0 and leaves it clear, and so does -1.
    Check1_->setChecked(int(r->value(QStringLiteral("ALMMATERVEN")).toString().trimmed().toDouble()) == 1);
    return true;
}

VentanaMaestro::Grabacion Almacenes::Escribe()
{
    if (Text6_->text().trimmed().isEmpty())
        return Grabacion::NadaQueGrabar;
    TablaMaestra::Registro r{{QStringLiteral("ALMCODIGO"), Text6_->text()}};
    QLineEdit *cajas[] = {Text5_, Text3_, Text4_, Text1_, Text2_, Text8_, Text7_};
    for (size_t i = 0; i < std::size(cajas); ++i)
        r.insert(QString::fromLatin1(campos[i]), cajas[i]->text());
    r.insert(QStringLiteral("ALMMATERVEN"), Check1_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // A refused save shows the error and returns before Limpia, so what the user typed stays in
    // the boxes for another try.
    try {
        Tabla().Graba(r, EsNuevo());
    } catch (const dao::Error &e) {
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    Limpia();
    return Grabacion::Grabado;
}

void Almacenes::Borra()
{
    // The boxes are emptied for every outcome except Conservado, where the record is still there
    // and stays on show.
    if (BorraRegistro(Tabla(), Text6_->text().trimmed()) != Borrado::Conservado)
        Limpia();
}

void Almacenes::Limpia()
{
    // The boxes are emptied before the focus moves. If the focus was in Text4_ or Text1_, leaving
    // it runs the postal rules, which find blank text and stop; with the old text still there they
    // could search or add a postal code.
    for (QLineEdit *c : {Text5_, Text3_, Text4_, Text1_, Text2_, Text8_, Text7_})
        c->clear();
    Check1_->setChecked(false);
    FijaNuevo(true);
    Text6_->setFocus();
    Text6_->clear();
}



void Almacenes::salCodigoPostal()
{
    if (Text4_->text().trimmed().isEmpty())
        return;
    // A known code replaces whatever town was in the box; an unknown one, or a failed search,
    // leaves the town as it is.
    try {
        if (buscaPostal(Text4_->text()))
            Text1_->setText(data::RsPOSTA->value(QStringLiteral("LOCALI")).toString());
    } catch (const dao::Error &) {
    }
}

void Almacenes::salPoblacion()
{
    // A town typed for a postal code the shared table lacks teaches it that
    // code, for every company; without a postal code there is nothing to teach.
    if (Text1_->text().trimmed().isEmpty() || Text4_->text().trimmed().isEmpty())
        return;
    // A code already in the table keeps its stored town, even when the user types a different one
    // for this warehouse.
    try {
        if (buscaPostal(Text4_->text()))
            return;
        data::RsPOSTA->AddNew();
        data::RsPOSTA->setValue(QStringLiteral("CPOSTAL"), Text4_->text());
        data::RsPOSTA->setValue(QStringLiteral("LOCALI"), Text1_->text());
        data::RsPOSTA->Update();
    } catch (const dao::Error &) {
        // A failure after AddNew can leave the shared recordset with a pending row, which is
        // dropped here so that later searches do not meet it. The user is not told, and the
        // warehouse can still be saved.
        if (data::RsPOSTA && data::RsPOSTA->editMode() != dao::EditMode::None)
            data::RsPOSTA->CancelUpdate();
    }
}

void Almacenes::buscaCodigoPostal()
{
    const QString postal = EligeEnBusqueda(3, this);
    if (postal.isEmpty())
        return;
    // Cut to the 5 characters that the box accepts, so that the search below uses the same text
    // the box shows.
    Text4_->setText(postal.left(5));
    try {
        if (buscaPostal(Text4_->text()))
            Text1_->setText(data::RsPOSTA->value(QStringLiteral("LOCALI")).toString());
    } catch (const dao::Error &) {
    }
    activateWindow();
    // Text1_ is one of the boxes that need a description, so with Text5_ blank eventFilter sends
    // the focus on to the code.
    Text1_->setFocus();
}

bool Almacenes::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        // Focus that changes because a window is activated or a popup opens is ignored. Otherwise,
        // switching to another program and back from the postal code would look it up again and
        // overwrite a town typed by hand.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            if (tipo == QEvent::FocusIn && exigenDescripcion_.contains(objeto) && Text5_->text().trimmed().isEmpty())
                Text6_->setFocus();
            else if (tipo == QEvent::FocusOut && objeto == Text4_)
                salCodigoPostal();
            else if (tipo == QEvent::FocusOut && objeto == Text1_)
                salPoblacion();
        }
    }
    // Enter on the lookup buttons moves on too.
    if (tipo == QEvent::KeyPress && (objeto == Picture1_ || objeto == Picture2_)) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The key is consumed, so Enter moves the focus instead of reaching the button.
            focusNextChild();
            return true;
        }
    }
    return VentanaMaestro::eventFilter(objeto, evento);
}

} // namespace torvex::masters
