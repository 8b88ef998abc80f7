/*
 * Collects two independent choices, the state of the orders (or one order) and the customers (all,
 * one or a range), and turns them into a filter for the printed listing. Buttons and boxes are
 * known by their numbers in opcion_ and texto_, on which disposicion and Seleccion rely. A toggle
 * runs disposicion, which shows, enables or clears the boxes to suit. Imprime fills the shared
 * report parameters before it opens the modal report dialog.
 */
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/AccionesImpresion.h"

#include "data/ModuloFichero.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/report/Formula.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "reports/dialogo/LISTA.h"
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
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvex::produccion {

namespace {

QPointer<FIpProd> abierto;

QString lit(const QLineEdit *caja) { return report::LiteralFormula(caja->text().trimmed()); }

} // namespace

FIpProd *FIpProd::Abierto() { return abierto.data(); }

FIpProd::FIpProd(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FIpProd"));
    setWindowTitle(QStringLiteral("Impresión de Ordenes de Producción"));
    abierto = this;
    // n is the slot in opcion_ and the number in the object name, not the position on screen:
    // Todas is 1 but sits fourth. Renumbering a button would change the filter it produces.
    auto opcion = [this](int n, const char *texto) {
        opcion_[n] = new QRadioButton(QString::fromUtf8(texto));
        opcion_[n]->setObjectName(QStringLiteral("Option%1").arg(n));
        connect(opcion_[n], &QRadioButton::toggled, this, &FIpProd::disposicion);
        return opcion_[n];
    };
    // Slot 0 stays null so that index and name agree: 1 is the order, 2 the single customer, 3 and
    // 4 the ends of the customer range.
    for (int n = 1; n <= 4; ++n) {
        texto_[n] = new QLineEdit;
        texto_[n]->setObjectName(QStringLiteral("Text%1").arg(n));
        texto_[n]->setMaxLength(10);
        // An order's number, then customers' codes.
        ui::LeeCodigo(texto_[n], ui::Codigo(n == 1 ? QStringLiteral("orden") : QStringLiteral("cliente"), 10));
    }
    // Returns a row with the box and its lookup button; tipo tells which search opens. The row has
    // no parent until the caller's addLayout takes it over.
    auto lupa = [this](QLineEdit *caja, int tipo) {
        auto *b = new QPushButton(QStringLiteral("…"));
        b->setFixedWidth(22);
        connect(b, &QPushButton::clicked, this, [this, caja, tipo] {
            const QString elegido = masters::EligeEnBusqueda(tipo, this);
            session::busqueda().CodigoSeleccionado.clear();
            if (!elegido.isEmpty())
                caja->setText(elegido);
        });
        auto *fila = new QHBoxLayout;
        fila->addWidget(caja);
        fila->addWidget(b);
        return fila;
    };

    auto *ordenes = new QGroupBox(QStringLiteral("Estado de la producción"));
    auto *lo = new QGridLayout(ordenes);
    lo->addWidget(opcion(2, "Pendientes"), 0, 0);
    lo->addWidget(opcion(3, "En curso"), 1, 0);
    lo->addWidget(opcion(4, "Finalizadas"), 2, 0);
    lo->addWidget(opcion(1, "Todas"), 3, 0);
    lo->addWidget(opcion(6, "Específica"), 4, 0);
    auto *marco = new QWidget;
    marco->setObjectName(QStringLiteral("Frame1"));
    auto *lm = new QHBoxLayout(marco);
    lm->addWidget(new QLabel(QStringLiteral("Código:")));
    lm->addLayout(lupa(texto_[1], 50001));
    lo->addWidget(marco, 4, 1);

    auto *clientes = new QGroupBox(QStringLiteral("Seleccion de Clientes"));
    auto *lc = new QGridLayout(clientes);
    lc->addWidget(opcion(5, "Todos"), 0, 0);
    lc->addWidget(opcion(7, "Especifico"), 1, 0);
    lc->addWidget(opcion(8, "Seleccion"), 2, 0);
    lc->addWidget(new QLabel(QStringLiteral("Código:")), 1, 1);
    lc->addLayout(lupa(texto_[2], 50004), 1, 2);
    lc->addWidget(new QLabel(QStringLiteral("Desde:")), 2, 1);
    lc->addLayout(lupa(texto_[3], 50004), 2, 2);
    lc->addWidget(new QLabel(QStringLiteral("Hasta:")), 3, 1);
    lc->addLayout(lupa(texto_[4], 50004), 3, 2);
    // The two groups are exclusive each on its own.
    for (QGroupBox *g : {ordenes, clientes})
        g->setFlat(true);

    auto *tab = new QTabWidget;
    tab->setObjectName(QStringLiteral("SSTab1"));
    tab->addTab(ordenes, QStringLiteral("Ordenes"));
    tab->addTab(clientes, QStringLiteral("Clientes"));
    auto *cabecera = new QLabel(QStringLiteral("       Propiedades de la Impresión"));
    ui::SideBar *lateral = AccionesImpresion(this, [this] { Imprime(); });
    auto *bajo = new QLabel(QStringLiteral("  Impresión de Ordenes de Producción"));
    bajo->setStyleSheet(QStringLiteral("background: black; color: white; padding: 3px;"));
    auto *centro = new QVBoxLayout;
    centro->addWidget(cabecera);
    centro->addWidget(tab, 1);
    auto *fila = new QHBoxLayout;
    fila->addLayout(centro, 1);
    fila->addWidget(lateral);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(fila, 1);
    todo->addWidget(bajo);
    resize(ui::TwipsAPixeles(6345), ui::TwipsAPixeles(4485, Qt::Vertical));

    // Ticking a button runs disposicion at once. It needs all the controls built and finds Frame1
    // by name among the dialog's descendants, so this must come after the layouts are attached.
    opcion_[1]->setChecked(true);
    opcion_[5]->setChecked(true);
    disposicion();
}

void FIpProd::disposicion()
{
    // Both the button switched off and the one switched on emit toggled, so the work here goes by
    // the buttons' state and not by the signal's argument.
    findChild<QWidget *>(QStringLiteral("Frame1"))->setVisible(opcion_[6]->isChecked());
    texto_[2]->setEnabled(opcion_[7]->isChecked());
    for (QLineEdit *e : {texto_[3], texto_[4]})
        e->setEnabled(opcion_[8]->isChecked());
    if (!opcion_[7]->isChecked())
        texto_[2]->clear();
    if (opcion_[5]->isChecked())
        for (QLineEdit *e : {texto_[3], texto_[4]})
            e->clear();
}

QString FIpProd::Seleccion() const
{
    QStringList partes;
    // The state is the option number less 2, as quoted text: En curso is option 3 and gives '1'.
    // Todas is not in the list and adds no condition.
    for (int n : {2, 3, 4})
        if (opcion_[n]->isChecked())
            partes << QStringLiteral("{PRODUCCION.ESTADO}='%1'").arg(n - 2);
    if (opcion_[6]->isChecked())
        partes << QStringLiteral("{PRODUCCION.NORDEN}=") + lit(texto_[1]);
    if (opcion_[7]->isChecked())
        partes << QStringLiteral("{PRODUCCION.CODCLI}=") + lit(texto_[2]);
    if (opcion_[8]->isChecked())
        partes << QStringLiteral("{PRODUCCION.CODCLI} IN ") + lit(texto_[3]) + QStringLiteral(" TO ") + lit(texto_[4]);
    return partes.join(QStringLiteral(" AND "));
}

void FIpProd::FijaParametros()
{
    auto &p = report::parametrosInforme();
    p.InformeTipo = 3000;
    p.InformePlantilla = report::RutaPlantilla(QStringLiteral("Produccion.rpt")).value_or(QString());
    p.InformeBases[1] = data::RutaEmpresa(QStringLiteral("PROD.MDB"));
    p.InformeBases[2] = data::RutaEmpresa(QStringLiteral("ALMACENES.MDB"));
    p.InformeBases[3] = p.InformeBases[1];
    p.InformeTitulo = QStringLiteral("Listado de Producción");
}

void FIpProd::Imprime()
{
    // An override cursor covers the whole application, so it is taken off before the modal dialog
    // opens.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    FijaParametros();
    QApplication::restoreOverrideCursor();
    reports::LISTA::MuestraModal(this, PerfilListaProduccion());
}

} // namespace torvex::produccion
