/*
 * Builds a dialog where the user picks all bills, one bill or a range of codes, and turns that
 * choice into the settings and record filter of a printed listing. Printing has two steps:
 * FijaParametros writes template, databases and title into the shared report parameters, then the
 * modal report dialog opens. Seleccion works out the filter from the radio buttons and boxes each
 * time it is called, and Abierto gives access to the dialog while it lives.
 */
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/AccionesImpresion.h"

#include "platform/report/Formula.h"

#include "data/ModuloFichero.h"
#include "platform/core/Sesion.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "reports/dialogo/LISTA.h"
#include "masters/marco/PiezasMaestro.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace torvex::produccion {

namespace {

// Set by the constructor and reset to null by QPointer itself when the dialog is destroyed. It
// holds a single dialog, the one constructed last.
QPointer<FIpEscan> abierto;

// A code goes into the formula as a quoted text: a quote in it would end
// the text early, so quotes are left out.
// A typed code enters the formula only as quoted data.
QString codigo(const QLineEdit *caja) { return report::LiteralFormula(caja->text().trimmed()); }

} // namespace

FIpEscan *FIpEscan::Abierto() { return abierto.data(); }

FIpEscan::FIpEscan(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FIpEscan"));
    setWindowTitle(QString());
    abierto = this;

    option1_ = new QRadioButton(QStringLiteral("Todos los escandallos"));
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_ = new QRadioButton(QStringLiteral("Un escandallo"));
    option2_->setObjectName(QStringLiteral("Option2"));
    option3_ = new QRadioButton(QStringLiteral("Rango de escandallos"));
    option3_->setObjectName(QStringLiteral("Option3"));
    auto *rejilla = new QGridLayout;
    // Builds one code row in columns 1 to 3, beside the radio buttons in column 0. The box comes
    // in as a reference to the member, which must be filled before the button's slot copies the
    // pointer. All three widgets join grupo, so that disposicion can show or hide the row as a
    // unit.
    auto linea = [&](int fila, QLineEdit *&caja, const char *nombre, const char *etiqueta, QList<QWidget *> &grupo) {
        caja = new QLineEdit;
        caja->setObjectName(QString::fromLatin1(nombre));
        ui::LeeCodigo(caja, ui::Codigo(QStringLiteral("escandallo"), 10));
        auto *l = new QLabel(QString::fromUtf8(etiqueta));
        auto *lupa = new QPushButton(QStringLiteral("…"));
        lupa->setFixedWidth(24);
        connect(lupa, &QPushButton::clicked, this, [this, caja] { busca(caja); });
        rejilla->addWidget(l, fila, 1);
        rejilla->addWidget(caja, fila, 2);
        rejilla->addWidget(lupa, fila, 3);
        grupo << l << caja << lupa;
    };
    rejilla->addWidget(new QLabel(QStringLiteral("Selección de escandallos")), 0, 0, 1, 4);
    rejilla->addWidget(option1_, 1, 0);
    rejilla->addWidget(option2_, 2, 0);
    rejilla->addWidget(option3_, 3, 0);
    linea(2, text1_, "Text1", "Código:", uno_);
    linea(3, text2_, "Text2", "Desde:", rango_);
    linea(4, text3_, "Text3", "Hasta:", rango_);
    auto *panel = new QGroupBox(QStringLiteral("       Propiedades de la Impresión"));
    panel->setLayout(rejilla);

    ui::SideBar *lateral = AccionesImpresion(this, [this] { Imprime(); });

    auto *bajo = new QLabel(QStringLiteral("  Impresión de Escandallos"));
    bajo->setStyleSheet(QStringLiteral("background: black; color: white; padding: 3px;"));
    auto *fila = new QHBoxLayout;
    fila->addWidget(panel, 1);
    fila->addWidget(lateral);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(fila, 1);
    todo->addWidget(bajo);
    resize(ui::TwipsAPixeles(6585), ui::TwipsAPixeles(3645, Qt::Vertical));

    for (QRadioButton *o : {option1_, option2_, option3_})
        connect(o, &QRadioButton::toggled, this, &FIpEscan::disposicion);
    option1_->setChecked(true);
    disposicion();
}

void FIpEscan::disposicion()
{
    for (QWidget *w : uno_)
        w->setVisible(option2_->isChecked());
    for (QWidget *w : rango_)
        w->setVisible(option3_->isChecked());
}

void FIpEscan::busca(QLineEdit *caja)
{
    // The code is held in a local copy, so clearing the shared CodigoSeleccionado below does not
    // affect it. An empty result leaves the box as it was.
    const QString elegido = masters::EligeEnBusqueda(24, this);
    if (!elegido.isEmpty())
        caja->setText(elegido);
    session::busqueda().CodigoSeleccionado.clear();
}

QString FIpEscan::Seleccion() const
{
    if (option2_->isChecked())
        return QStringLiteral("{ESCANTABLA.ESCANCODIGO}=") + codigo(text1_);
    // Desde 100 and Hasta 200 select the codes between the two, both ends included. With the first
    // option neither test holds and the filter is empty.
    if (option3_->isChecked())
        return QStringLiteral("{ESCANTABLA.ESCANCODIGO} IN ") + codigo(text2_) + QStringLiteral(" TO ")
               + codigo(text3_);
    return {};
}

void FIpEscan::Imprime()
{
    FijaParametros();
    reports::LISTA::MuestraModal(this, PerfilListaProduccion());
}

void FIpEscan::FijaParametros()
{
    // The filter reads text3_ too, so the gap is filled before the report dialog opens: Desde 100
    // with Hasta blank becomes 100 to 100, a single bill.
    if (text3_->text().trimmed().isEmpty())
        text3_->setText(text2_->text());
    auto &p = report::parametrosInforme();
    p.InformeTipo = 3001;
    // When no template path is found the field is set to an empty text, which also replaces the
    // path of an earlier listing.
    p.InformePlantilla = report::RutaPlantilla(QStringLiteral("Escandallos.rpt")).value_or(QString());
    p.InformeBases[1] = data::RutaEmpresa(QStringLiteral("ESCANDALLOS.MDB"));
    p.InformeBases[2] = p.InformeBases[1];
    p.InformeBases[3] = data::RutaEmpresa(QStringLiteral("ALMACENES.MDB"));
    p.InformeTitulo = QStringLiteral("Listado de Escandallos");
}

} // namespace torvex::produccion
