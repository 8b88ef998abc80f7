/*
 * Supplies what VentanaConLista needs to edit the tax offices: the table, the field names and
 * texts, and a drop-down list to choose from. RellenaLista is called once at the end of the
 * constructor and again at each drop-down, and MuestraLista puts the rows it is given into
 * Combo1_. Each row carries its code as item data, and choosing one hands that code to
 * EligeDeLista. Entering or clicking the code box clears the window for a new code.
 */
#include "masters/tablas/HACIENDA.h"

#include "data/companias/Empresas.h"
#include "data/empresa/DatosAuxiliares.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/ui/Formats.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace torvex::masters {

namespace {

// The office list: it reads the table again as it drops down.
class ListaDelegaciones : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // May be left empty, in which case the list opens with the rows it already has.
    std::function<void()> alDesplegar;

    void showPopup() override
    {
        // The refill must come before the base call, so that the popup opens on the new rows.
        if (alDesplegar)
            alDesplegar();
        QComboBox::showPopup();
    }
};

const QString TituloAvisos = QStringLiteral("Torvex.- Administraciones A.E.A.T.");

DatosMaestro datos()
{
    DatosMaestro d;
    d.formulario = QStringLiteral("HACIENDA");
    d.titulo = QStringLiteral("  Administraciones de la A.E.A.T.");
    d.grupo = QStringLiteral("A.E.A.T.");
    d.claveNuevo = QStringLiteral("NUEVA");
    d.plantilla = QStringLiteral("indice AEAT.rpt");
    d.tituloListado = QStringLiteral("Indice de Administraciones de Hacienda");
    d.bases = {QStringLiteral("DATOS AUXILIARES.MDB")};
    d.basesEnPrograma = true;
    d.paginaAyuda = QStringLiteral("html\\torv3fas.htm");
    d.tituloMensajes = TituloAvisos;
    return d;
}

// The list shows ZADM, the same field as the third box, and not the name field as the postal code
// window does. The table is passed by address, which is sound because Tabla returns a static
// object.
VentanaConLista::Config config()
{
    // Names take what their columns hold (30), not the 35 the boxes once did.
    VentanaConLista::Config d;
    d.tabla = &HACIENDA::Tabla();
    d.campoNombre = QStringLiteral("ZDEL");
    d.campoOtro = QStringLiteral("ZADM");
    d.campoLista = QStringLiteral("ZADM");
    d.indiceLista = QStringLiteral("DELALF");
    d.anchoCodigo = 5;
    d.anchoNombre = 30;
    d.anchoOtro = 30;
    d.etiquetaNombre = QStringLiteral("Delegación");
    d.etiquetaOtro = QStringLiteral("Administración");
    d.avisoEnBlanco = QStringLiteral("El registro no puede estar en blanco. Asígneles valores y comience de nuevo.");
    d.tituloAvisos = TituloAvisos;
    d.avisoSinCodigo = QStringLiteral("Escriba el código de la administración antes de grabar.");
    d.preguntaBorrado = QStringLiteral("¿Seguro que desea eliminar este registro?");
    d.tituloPregunta = QStringLiteral("KESTRELON Torvex para WINDOWS");
    d.avisoBorrar = QStringLiteral("Para borrar un registro, introduzca en primer lugar su número y pulse ENTER "
                                      "para visualizarlo por pantalla.");
    d.tituloAvisoBorrar = TituloAvisos;
    d.avisoEnUso = QStringLiteral("Hay empresas que tienen esta administración: no se puede eliminar mientras la "
                                     "tengan.");
    return d;
}

} // namespace

const TablaMaestra &HACIENDA::Tabla()
{
    // The last list ties the table to MECODADM in the company records, the use that avisoEnUso
    // describes.
    static const TablaMaestra t(&data::RsDELEG, QStringLiteral("DELNUN"), QStringLiteral("ZCOD"),
                                {QStringLiteral("ZDEL"), QStringLiteral("ZADM")},
                                {{&data::BaseEmpresas, QStringLiteral("EMP"), QStringLiteral("MECODADM")}});
    return t;
}

HACIENDA::HACIENDA(QWidget *padre) : VentanaConLista(datos(), config(), padre)
{
    auto *lista = new ListaDelegaciones(AreaCampos());
    lista->alDesplegar = [this] { RellenaLista(); };
    Combo1_ = lista;
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    // The activated signal comes only from a choice by the user, so filling or resetting the list
    // in code never loads a record.
    connect(Combo1_, &QComboBox::activated, this,
            [this](int i) { EligeDeLista(Combo1_->itemData(i).toString()); });

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(Combo1_, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Código Admón.:"), AreaCampos()), 1, 0);
    g->addWidget(Text1_, 1, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Delegación:"), AreaCampos()), 2, 0);
    g->addWidget(Text2_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Administración:"), AreaCampos()), 3, 0);
    g->addWidget(Text3_, 3, 1);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    Text1_->setFixedWidth(ui::TwipsAPixeles(900));
    // The list stands at the top of the grid but comes after the last text box in the Tab order.
    setTabOrder(Text3_, Combo1_);

    resize(ui::TwipsAPixeles(7000 + 1950), ui::TwipsAPixeles(2700, Qt::Vertical));
    // Combo1_ must be set before this, since MuestraLista and OlvidaEleccion use it unchecked. The
    // overrides of this class can be reached from here but not from the base constructor, where
    // virtual calls stop at the base.
    Carga();
    RellenaLista();
}

void HACIENDA::MuestraLista(const Elementos &elementos)
{
    // A combo box that gets its first item makes it current by itself and signals the change. The
    // blocker silences that until the function ends, and the index of -1 then leaves no office
    // chosen.
    const QSignalBlocker bloqueo(Combo1_);
    Combo1_->clear();
    for (const auto &[texto, codigo] : elementos)
        Combo1_->addItem(texto, codigo);
    Combo1_->setCurrentIndex(-1);
}

void HACIENDA::OlvidaEleccion()
{
    Combo1_->setCurrentIndex(-1);
}

void HACIENDA::AlEntrarCodigo()
{
    // Every entry of the code starts afresh.
    Limpia();
}

// A click in a code box that already has the focus brings no new focus event, so the press is
// caught here as well. The event still goes on to the base filter.
bool HACIENDA::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text1_ && evento->type() == QEvent::MouseButtonPress)
        Limpia();
    return VentanaConLista::eventFilter(objeto, evento);
}

} // namespace torvex::masters
