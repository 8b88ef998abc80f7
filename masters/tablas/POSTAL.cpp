/*
 * Supplies what VentanaConLista needs to edit postal codes, with a list that stays in view beside
 * the boxes. The constructor fills the list through RellenaLista, and MuestraLista keeps the code
 * of each row as hidden item data. A double click passes that code to EligeDeLista. A mouse press
 * on the code box clears the window, while reaching it with the keyboard does not.
 */
#include "masters/tablas/POSTAL.h"

#include "data/sesion/CodigosPostales.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/ui/Formats.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

namespace torvex::masters {

namespace {

DatosMaestro datos()
{
    DatosMaestro d;
    d.formulario = QStringLiteral("POSTAL");
    d.titulo = QStringLiteral("  Códigos Postales");
    d.grupo = QStringLiteral("Códigos Postales");
    d.claveNuevo = QStringLiteral("NUEVA");
    d.plantilla = QStringLiteral("indice de codigos postales.rpt");
    d.tituloListado = QStringLiteral("Indice de Códigos Postales");
    d.bases = {QStringLiteral("codigos postales.mdb")};
    d.basesEnPrograma = true;
    d.paginaAyuda = QStringLiteral("html\\torv5p9v.htm");
    d.tituloMensajes = QStringLiteral("TORVEX.- Códigos Postales.");
    return d;
}

// The list shows LOCALI, the same field as the name box.
VentanaConLista::Config config()
{
    VentanaConLista::Config d;
    d.tabla = &POSTAL::Tabla();
    d.campoNombre = QStringLiteral("LOCALI");
    d.campoOtro = QStringLiteral("LOPROVI");
    d.campoLista = QStringLiteral("LOCALI");
    d.indiceLista = QStringLiteral("CPNO");
    d.anchoCodigo = 5;
    d.anchoNombre = 20;
    d.anchoOtro = 20;
    d.etiquetaNombre = QStringLiteral("Localidad");
    d.etiquetaOtro = QStringLiteral("Provincia");
    d.avisoEnBlanco = QStringLiteral("El nombre de la localidad no puede estar en blanco. Asígnele nombre y "
                                        "comience de nuevo.");
    d.tituloAvisos = QStringLiteral("TORVEX.- Códigos Postales.");
    d.avisoSinCodigo = QStringLiteral("Escriba el código postal antes de grabar.");
    d.preguntaBorrado = QStringLiteral("¿Seguro que desea eliminar este registro?");
    d.tituloPregunta = QStringLiteral("KESTRELON TORVEX para WINDOWS");
    d.avisoBorrar = QStringLiteral("Para borrar un código postal, introduzca en primer lugar su número y pulse "
                                      "ENTER para visualizarlo por pantalla.");
    d.tituloAvisoBorrar = QStringLiteral("TORVEX.- Códigos postales.");
    return d;
}

} // namespace

const TablaMaestra &POSTAL::Tabla()
{
    // No list of using tables is given, unlike the currency, language and tax office tables, and
    // config sets no avisoEnUso either.
    static const TablaMaestra t(&data::RsPOSTA, QStringLiteral("CPNU"), QStringLiteral("CPOSTAL"),
                                {QStringLiteral("LOCALI"), QStringLiteral("LOPROVI")});
    return t;
}

POSTAL::POSTAL(QWidget *padre) : VentanaConLista(datos(), config(), padre)
{
    List1_ = new QListWidget(AreaCampos());
    List1_->setObjectName(QStringLiteral("List1"));
    // A single click only marks the row; the record is asked for on the double click.
    connect(List1_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { EligeDeLista(item->data(Qt::UserRole).toString()); });

    auto *g = new QGridLayout(AreaCampos());
    // The list takes the whole left column, seven rows high, and the labels and boxes share the
    // right one. Row 0 is empty on the right and takes the spare height, which pushes the boxes
    // down.
    g->addWidget(List1_, 0, 0, 7, 1);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 3);
    g->setRowStretch(0, 1);
    g->addWidget(new QLabel(QStringLiteral("C.Postal:"), AreaCampos()), 1, 1);
    g->addWidget(Text1_, 2, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Localidad:"), AreaCampos()), 3, 1);
    g->addWidget(Text2_, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Provincia"), AreaCampos()), 5, 1);
    g->addWidget(Text3_, 6, 1);
    Text1_->setFixedWidth(ui::TwipsAPixeles(705));
    setTabOrder(Text3_, List1_);

    resize(ui::TwipsAPixeles(6600 + 1950), ui::TwipsAPixeles(3300, Qt::Vertical));
    // List1_ must exist by now, because MuestraLista and OlvidaEleccion use it unchecked.
    Carga();
    RellenaLista();
}

void POSTAL::MuestraLista(const Elementos &elementos)
{
    // Clearing deletes the old items, so no pointer to one may be kept across a refill.
    List1_->clear();
    for (const auto &[texto, codigo] : elementos) {
        // Giving the list as parent adds the item to it and hands over its ownership.
        auto *item = new QListWidgetItem(texto, List1_);
        // The code travels apart from the text, so rows with the same locality name still lead to
        // their own codes.
        item->setData(Qt::UserRole, codigo);
    }
}

void POSTAL::OlvidaEleccion()
{
    // Qt keeps the current row and the selection apart, so both are reset to leave no row marked.
    List1_->setCurrentRow(-1);
    List1_->clearSelection();
}

void POSTAL::AlEntrarCodigo()
{
    // Tabbing into the code keeps what is shown; a click clears it.
}

// Since AlEntrarCodigo does nothing here, this press is what starts a new code. The base filter
// still receives the event afterwards.
bool POSTAL::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text1_ && evento->type() == QEvent::MouseButtonPress)
        Limpia();
    return VentanaConLista::eventFilter(objeto, evento);
}

} // namespace torvex::masters
