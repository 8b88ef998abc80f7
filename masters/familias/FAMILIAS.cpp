/*
 * Maintains the article families, each with notes, a picture, a publish mark and the code of a
 * family in the online shop, whose description lives in a second table. Lee fills the window from
 * the family's row and then looks up the shop's description. Saving has two paths: Escribe stores
 * the family alone and keeps it on show, while the side bar's save goes through grabaConEcommerce,
 * which also stores the shop's family and then empties the window. Both build the row with
 * registro. A further command, sales by family, prints a report and is available when there is a
 * printer for listings.
 */
#include "masters/familias/FAMILIAS.h"

#include "data/companias/FamiliasEcommerce.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Familias.h"
#include "masters/marco/ImagenMaestro.h"
#include "masters/marco/PeticionListado.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace torvex::masters {

namespace {

DatosMaestro datos()
{
    return {
        .formulario = QStringLiteral("FAMILIAS"),
        .titulo = QStringLiteral("  Mantenimiento de FAMILIAS"),
        .grupo = QStringLiteral("FAMILIAS"),
        .tipoBusqueda = 10,
        .plantilla = QStringLiteral("indice de familias.rpt"),
        .tituloListado = QStringLiteral("Indice de Familias"),
        .bases = {QStringLiteral("FAMILIAS DE ARTICULOS.mdb"), QStringLiteral("Imagenes.mdb")},
        .paginaAyuda = QStringLiteral("html\\torv77sj.htm"),
        .tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Familias"),
        .preguntaBorrado = QStringLiteral("La Familia seleccionada será eliminada. ¿Está seguro?"),
        .avisoEnUso = QStringLiteral("Hay artículos de esta familia: no se puede eliminar mientras los tenga."),
        .claseCodigo = QStringLiteral("familia"),
    };
}

} // namespace

const TablaMaestra &FAMILIAS::Tabla()
{
    // The last argument names Familia of the articles table as the field that refers to a family;
    // it goes with avisoEnUso, the notice given while articles still use the code.
    static const TablaMaestra t(&data::RsFAMI, QStringLiteral("FAMIINDICE"), QStringLiteral("FAMICODIGO"),
                                {"FAMIDESCRIPCION", "FAMINOTAS", "FAMIIMAGEN", "famipublic", "FAMIECOMERCE"},
                                {{&data::BaseArticulos, QStringLiteral("ArticulosTabla"), QStringLiteral("Familia")}});
    return t;
}

// The online shop's families, a table in a database of its own. It is built without a list of
// fields that refer to it, and this window reads and writes its rows but does not delete them.
const TablaMaestra &FAMILIAS::TablaEcommerce()
{
    static const TablaMaestra t(&data::RsECOMERCEFAMITABLA, QStringLiteral("ECOMERCEFAMIINDICE"),
                                QStringLiteral("ECOMERCEFAMICODIGO"), {"ECOMERCEFAMIDESCRIPCION"});
    return t;
}

FAMILIAS::FAMILIAS(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    // The length limits keep codes to 4 characters and descriptions to 35. LeeCodigo below takes
    // its length from Text5_, so the limit has to be set before that call.
    const auto caja = [this](const char *nombre, int maximo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(maximo);
        return e;
    };
    Text1_ = caja("Text1", 4);
    Text2_ = caja("Text2", 35);
    Text5_ = caja("Text5", 4);
    Text4_ = caja("Text4", 35);
    QToolButton *Picture2 = BotonLupa(QStringLiteral("Picture2"), this);
    QToolButton *Picture3 = BotonLupa(QStringLiteral("Picture3"), this);
    Check1_ = new QCheckBox(QStringLiteral("Publicable en Internet"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Text3_ = new QPlainTextEdit(this);
    Text3_->setObjectName(QStringLiteral("Text3"));
    Text3_->setTabChangesFocus(true);
    imagen_ = new ImagenMaestro(QStringLiteral("&Agregar Imagen"), this);
    FijaCajas(Text1_, Picture2, Text2_);
    ui::LeeTexto(Text3_);
    ExigeCodigo(Text3_);
    ExigeCodigo(imagen_->Picture1());
    // The online shop's family: filled out and looked up once it is typed;
    // one not found keeps the description shown.
    ui::LeeCodigo(Text5_, ui::Codigo(QStringLiteral("familia de e-Commerce"), Text5_->maxLength()),
                  [this](const QString &) {
                      LEERFAMILIASECOMERCE();
                      // Returns true also when the lookup found nothing, so an unknown code is
                      // accepted; grabaConEcommerce can then add it as a new family of the shop.
                      return true;
                  });
    ui::LeeTexto(Text4_);
    connect(Picture3, &QToolButton::clicked, this, [this] { buscaEcommerce(); });

    // The seventh side bar item and the sixth button: sales by family.
    if (ui::SideBarGroup *g = BarraLateral()->Groups(1))
        g->Add(QStringLiteral("VTAS"), QStringLiteral("&Ventas"), style()->standardIcon(QStyle::SP_FileDialogInfoView), 5);
    Command6_ = new QPushButton(QStringLiteral("&Ventas"), this);
    Command6_->setObjectName(QStringLiteral("Command6"));
    Command6_->setAutoDefault(false);
    // The button is not shown but still carries the command: the Alt+V shortcut clicks it, and its
    // enabled state is what OrdenPropia checks.
    Command6_->hide();
    connect(Command6_, &QPushButton::clicked, this, [this] { venfami(); });
    auto *atajo = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_V), this);
    connect(atajo, &QShortcut::activated, Command6_, &QPushButton::click);
    // Without a printer for listings the button, the shortcut and the side bar item are switched
    // off together, so that no way into venfami is left open.
    const bool listados = HayImpresorListados();
    Command6_->setEnabled(listados);
    atajo->setEnabled(listados);
    if (ui::SideBarItem *item = BarraLateral()->FindItem(QStringLiteral("VTAS")))
        item->setEnabled(listados);

    auto *SSPanel2 = PanelTitulado(QStringLiteral("SSPanel2"), QStringLiteral("   Notas"), this);
    SSPanel2->layout()->addWidget(Text3_);
    auto *SSPanel5 = PanelTitulado(QStringLiteral("SSPanel5"), QStringLiteral("   Imagen de la marca"), this);
    SSPanel5->layout()->addWidget(imagen_);
    auto *SSPanel6 = PanelTitulado(QStringLiteral("SSPanel6"), QStringLiteral("Grupo de Familias para e-Commerce"), this);
    auto *ge = new QGridLayout;
    ge->addWidget(new QLabel(QStringLiteral("Familia:"), this), 0, 0);
    ge->addLayout(FilaCodigo(Text5_, Picture3, 900), 0, 1);
    ge->addWidget(new QLabel(QStringLiteral("Descripción"), this), 1, 0);
    ge->addWidget(Text4_, 1, 1);
    static_cast<QVBoxLayout *>(SSPanel6->layout())->addLayout(ge);
    for (QWidget *w : {static_cast<QWidget *>(SSPanel2), static_cast<QWidget *>(SSPanel5),
                       static_cast<QWidget *>(imagen_->Picture1()), static_cast<QWidget *>(Text3_)})
        ApagaLuzSobre(w);

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    g->addLayout(FilaCodigo(Text1_, Picture2, 900), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(Text2_, 1, 1);
    g->addWidget(Check1_, 2, 1);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(SSPanel2, 1);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(SSPanel5, 1);
    derecha->addWidget(SSPanel6);
    abajo->addLayout(derecha);
    g->addLayout(abajo, 3, 0, 1, 2);
    g->setRowStretch(3, 1);
    // Each neighbouring pair is chained, so the array reads as the tab order from the code to the
    // online shop's description. A new box needs just its place in this list.
    QWidget *orden[] = {Text1_, Text2_, Check1_, Text3_, imagen_->Picture1(), Text5_, Text4_};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    resize(ui::TwipsAPixeles(9300), ui::TwipsAPixeles(5200, Qt::Vertical));
    // The table is handed over before Carga, and both wait until the boxes exist, since Lee and
    // Limpia use them.
    FijaTabla(Tabla());
    Carga();
}

bool FAMILIAS::Lee()
{
    // A code that is not found returns before any box is touched.
    const auto r = Tabla().Lee(Text1_->text());
    if (!r)
        return false;
    Text1_->setText(r->value(QStringLiteral("FAMICODIGO")).toString());
    Text2_->setText(r->value(QStringLiteral("FAMIDESCRIPCION")).toString());
    Text3_->setPlainText(r->value(QStringLiteral("FAMINOTAS")).toString());
    imagen_->FijaRuta(r->value(QStringLiteral("FAMIIMAGEN")).toString().trimmed());
    // Just the text "1" ticks the box; an empty or other value leaves it clear. registro writes
    // "1" or "0" to match.
    Check1_->setChecked(r->value(QStringLiteral("famipublic")).toString() == QLatin1String("1"));
    Text5_->setText(r->value(QStringLiteral("FAMIECOMERCE")).toString());
    // Runs after Text5_ is set, because the lookup takes its code from that box.
    LEERFAMILIASECOMERCE();
    return true;
}

// Gathers the boxes into one row for both ways of saving, so a field added here is stored by
// either of them. The row holds the code of the online shop's family but not its description,
// which belongs to the other table.
TablaMaestra::Registro FAMILIAS::registro() const
{
    // With no online-shop family at all the family goes under the main one.
    return {{QStringLiteral("FAMICODIGO"), Text1_->text()},
            {QStringLiteral("FAMIDESCRIPCION"), Text2_->text()},
            {QStringLiteral("FAMINOTAS"), Text3_->toPlainText()},
            {QStringLiteral("FAMIIMAGEN"), imagen_->Ruta()},
            {QStringLiteral("FAMIECOMERCE"), Text5_->text().isEmpty() ? QStringLiteral("0001") : Text5_->text()},
            {QStringLiteral("famipublic"), Check1_->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}};
}

// Stores the family alone: changes made to the online shop's description are not written on this
// path.
VentanaMaestro::Grabacion FAMILIAS::Escribe()
{
    if (Text1_->text().trimmed().isEmpty())
        return Grabacion::NadaQueGrabar;
    try {
        Tabla().Graba(registro(), EsNuevo());
    } catch (const dao::Error &e) {
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    // The record stays on show and now exists, so the next save must count as a change; left as
    // new, it would be taken for a second record with the same code.
    FijaNuevo(false);
    return Grabacion::Grabado;
}

// Stores the family and its online shop's family as one unit of work over both databases. With
// Text5_ empty the family is stored under "0001" and the shop's table is not touched; with "0007"
// typed, the row "0007" is also written with the description in Text4_.
void FAMILIAS::grabaConEcommerce()
{
    if (Text1_->text().trimmed().isEmpty())
        return;
    try {
        dao::UnitOfWork u({data::BaseFamilias, data::BaseFamiliasEcommerce});
        Tabla().Graba(registro(), EsNuevo());
        // A family without an online-shop family of its own adds no row
        // without a code.
        if (!Text5_->text().trimmed().isEmpty())
            TablaEcommerce().Graba({{QStringLiteral("ECOMERCEFAMICODIGO"), Text5_->text()},
                                    {QStringLiteral("ECOMERCEFAMIDESCRIPCION"), Text4_->text()}},
                                   false);
        // Reached when both writes went through. An error in either jumps to the catch, which
        // reports it and returns with the boxes still filled.
        u.commit();
    } catch (const dao::Error &e) {
        AvisaError(e);
        return;
    }
    // After the commit, so that the texts are still there if the saving fails.
    Limpia();
}

void FAMILIAS::Borra()
{
    // A family that is kept stays on show; any other outcome empties the window.
    if (BorraRegistro(Tabla(), Text1_->text()) != Borrado::Conservado)
        Limpia();
}

void FAMILIAS::Limpia()
{
    Text1_->clear();
    Text2_->clear();
    Text3_->clear();
    imagen_->Quita();
    // What is typed next counts as a new record, which Escribe and grabaConEcommerce pass on
    // through EsNuevo.
    FijaNuevo(true);
    Text1_->setFocus();
    Check1_->setChecked(false);
    Text5_->clear();
    Text4_->clear();
}

// Turns the code in Text5_ into its stored form and shows its description. It is called after
// reading a family, after typing a code and after choosing one in the search.
void FAMILIAS::LEERFAMILIASECOMERCE()
{
    const auto r = TablaEcommerce().Lee(Text5_->text());
    if (!r)
        return; // the description shown stays
    Text5_->setText(r->value(QStringLiteral("ECOMERCEFAMICODIGO")).toString());
    Text4_->setText(r->value(QStringLiteral("ECOMERCEFAMIDESCRIPCION")).toString());
}

void FAMILIAS::venfami()
{
    // The year is part of the invoice database's name: an active year of "2024" gives
    // FACTURAS2024.mdb. It is trimmed because a blank would end up in that name.
    const QString anio = sesion().EjercicioActivo.trimmed();
    Imprime(QStringLiteral("Ventas por familias.rpt"), QStringLiteral("Listado de Ventas por Familia"),
            {QStringLiteral("FAMILIAS DE ARTICULOS.mdb"), QStringLiteral("ARTICULOS.mdb"),
             QStringLiteral("FACTURAS") + anio + QStringLiteral(".mdb"), QStringLiteral("Imagenes.MDB")});
}

void FAMILIAS::Orden(Comando c, Origen o)
{
    // Both conditions matter: a save from another origin, and other commands from the side bar,
    // are left to the base class.
    if (c == Comando::Grabar && o == Origen::Lateral)
        grabaConEcommerce();
    else
        VentanaMaestro::Orden(c, o);
}

void FAMILIAS::OrdenPropia(const QString &clave)
{
    // The button's state stands for the printer check made in the constructor, so the command
    // stays off when there was no printer for listings.
    if (clave == QLatin1String("VTAS") && Command6_->isEnabled())
        venfami();
}



void FAMILIAS::buscaEcommerce()
{
    // An empty code means that nothing was chosen, and the online shop's family on show is kept.
    const QString codigo = EligeEnBusqueda(41, this);
    if (codigo.isEmpty())
        return;
    Text5_->setText(codigo);
    // The code is set here and not typed, so the lookup is called directly to bring in the
    // description.
    LEERFAMILIASECOMERCE();
    // Brings this window back to the front after the search, so that the focus set next lands in
    // the description.
    activateWindow();
    Text4_->setFocus();
}

} // namespace torvex::masters
