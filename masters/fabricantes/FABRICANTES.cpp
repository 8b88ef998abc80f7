/*
 * Maintains the manufacturers in a window built on VentanaMaestro, which supplies the commands,
 * the title panel and the new-record state. The constructor lays out the boxes, hands over the
 * table and then loads; after that Lee fills the boxes from a row and Escribe stores them back
 * through the same TablaMaestra. Saving, and a deletion that does not end in Conservado, go
 * through Limpia, which leaves the window ready for a new record. The state they share is the text
 * of the boxes, the picture's path and the flag behind EsNuevo.
 */
#include "masters/fabricantes/FABRICANTES.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Fabricantes.h"
#include "masters/marco/ImagenMaestro.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "session/mando/LateralPrincipal.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::masters {

namespace {

DatosMaestro datos()
{
    return {
        .formulario = QStringLiteral("FABRICANTES"),
        .titulo = QStringLiteral("  Mantenimiento de Fabricantes"),
        .grupo = QStringLiteral("Fabricantes"),
        .tipoBusqueda = 5,
        .plantilla = QStringLiteral("indice de fabricantes.rpt"),
        .tituloListado = QStringLiteral("Indice de Fabricantes"),
        .bases = {QStringLiteral("fabricantes.mdb"), QStringLiteral("Imagenes.mdb")},
        .paginaAyuda = QStringLiteral("html\\torv8nub.htm"),
        .tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Fabricantes"),
        .preguntaBorrado = QStringLiteral("El Fabricante seleccionado será eliminado. ¿Está seguro?"),
        .avisoEnUso = QStringLiteral("Hay artículos de este fabricante: no se puede eliminar mientras los tenga."),
        .claseCodigo = QStringLiteral("fabricante"),
    };
}

// The cast relies on PanelTitulado giving its frame a vertical box layout. The stretch of 1 lets
// the content take the height left under the caption.
QFrame *panel(const QString &nombre, const QString &caption, QWidget *contenido, QWidget *padre)
{
    QFrame *p = PanelTitulado(nombre, caption, padre);
    static_cast<QVBoxLayout *>(p->layout())->addWidget(contenido, 1);
    return p;
}

} // namespace

const TablaMaestra &FABRICANTES::Tabla()
{
    // The last argument names FabricCodigo of the articles table as the field that refers to a
    // manufacturer; it goes with avisoEnUso, the notice that articles still use the code.
    static const TablaMaestra t(&data::RsFABRICA, QStringLiteral("FABINDICE"), QStringLiteral("FABCODIGO"),
                                {QStringLiteral("FABDESCRIPCION"), QStringLiteral("FABNOTAS"), QStringLiteral("FABIMAGEN")},
                                {{&data::BaseArticulos, QStringLiteral("ArticulosTabla"), QStringLiteral("FabricCodigo")}});
    return t;
}

FABRICANTES::FABRICANTES(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    QToolButton *Picture2 = BotonLupa(QStringLiteral("Picture2"), this);
    Picture2->setToolTip(QStringLiteral("Búsqueda de fabricantes"));
    Text2_ = new QLineEdit(this);
    Text2_->setObjectName(QStringLiteral("Text2"));
    Text2_->setMaxLength(35);
    Text3_ = new QPlainTextEdit(this);
    Text3_->setObjectName(QStringLiteral("Text3"));
    // Tab leaves the notes instead of typing a tab character; without this the tab order set below
    // would stop here.
    Text3_->setTabChangesFocus(true);
    imagen_ = new ImagenMaestro(QStringLiteral("&Agregar Imagesn"), this);
    FijaCajas(Text1_, Picture2, Text2_);
    ui::LeeTexto(Text3_);
    ExigeCodigo(Text3_);
    ExigeCodigo(imagen_->Picture1());

    auto *SSPanel1 = panel(QStringLiteral("SSPanel1"), QStringLiteral("   Notas"), Text3_, this);
    auto *SSPanel4 = panel(QStringLiteral("SSPanel4"), QStringLiteral("   Imagen de la marca"), imagen_, this);
    for (QWidget *w : {static_cast<QWidget *>(SSPanel1), static_cast<QWidget *>(SSPanel4),
                       static_cast<QWidget *>(imagen_->Picture1()), static_cast<QWidget *>(Text3_)})
        ApagaLuzSobre(w);

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    g->addLayout(FilaCodigo(Text1_, Picture2, 1000), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(Text2_, 1, 1);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(SSPanel1, 1);
    abajo->addWidget(SSPanel4);
    g->addLayout(abajo, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
    setTabOrder(Text1_, Text2_);
    setTabOrder(Text2_, Text3_);
    setTabOrder(Text3_, imagen_->Picture1());

    // Without this filter the clicks on the title panel would not reach eventFilter, and the right
    // click would do nothing special.
    PanelTitulo()->installEventFilter(this);
    resize(ui::TwipsAPixeles(8200), ui::TwipsAPixeles(4300, Qt::Vertical));
    // The table is handed over before Carga, and both come last, when the boxes that Lee and
    // Limpia touch have been created.
    FijaTabla(Tabla());
    Carga();
}

bool FABRICANTES::Lee()
{
    // A code that is not found leaves the boxes as they are, so what the user has typed stays.
    const auto r = Tabla().Lee(Text1_->text());
    if (!r)
        return false;
    // The code box is rewritten with the stored form of the code, so a later save or deletion uses
    // that form.
    Text1_->setText(r->value(QStringLiteral("FABCODIGO")).toString());
    Text2_->setText(r->value(QStringLiteral("FABDESCRIPCION")).toString());
    Text3_->setPlainText(r->value(QStringLiteral("FABNOTAS")).toString());
    imagen_->FijaRuta(r->value(QStringLiteral("FABIMAGEN")).toString());
    return true;
}

VentanaMaestro::Grabacion FABRICANTES::Escribe()
{
    if (Text1_->text().trimmed().isEmpty())
        return Grabacion::NadaQueGrabar;
    try {
        // EsNuevo tells the table whether the record was begun as new or read from a stored row.
        Tabla().Graba({{QStringLiteral("FABCODIGO"), Text1_->text()},
                       {QStringLiteral("FABDESCRIPCION"), Text2_->text()},
                       {QStringLiteral("FABNOTAS"), Text3_->toPlainText()},
                       {QStringLiteral("FABIMAGEN"), imagen_->Ruta()}},
                      EsNuevo());
    } catch (const dao::Error &e) {
        // On a refusal the boxes are not cleared, so the user can correct the entry and save
        // again.
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    // Empties the window after saving, unlike FAMILIAS::Escribe, which leaves the record on show.
    Limpia();
    return Grabacion::Grabado;
}

void FABRICANTES::Borra()
{
    // A manufacturer that is kept stays on show; after any other outcome the boxes would hold a
    // record that is no longer wanted, so they are emptied.
    if (BorraRegistro(Tabla(), Text1_->text()) != Borrado::Conservado)
        Limpia();
}

void FABRICANTES::Limpia()
{
    Text1_->clear();
    Text2_->clear();
    Text3_->clear();
    imagen_->Quita();
    // Marks what is typed next as a new record; Escribe passes this state on through EsNuevo.
    FijaNuevo(true);
    Text1_->setFocus();
}



bool FABRICANTES::eventFilter(QObject *objeto, QEvent *evento)
{
    // The type is checked before the cast, since the event is a QMouseEvent just for mouse types.
    if (objeto == PanelTitulo() && evento->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
        session::LateralPrincipal::PideAcceso(Titulo(), objectName());
        // The event ends here; other events and other mouse buttons go on to the base class.
        return true;
    }
    return VentanaMaestro::eventFilter(objeto, evento);
}

} // namespace torvex::masters
