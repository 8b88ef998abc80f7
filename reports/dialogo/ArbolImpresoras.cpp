/*
 * Rebuilds the printers tree from scratch, so calling it again adds no duplicates, and settles the
 * current printer before choosing which node to select.
 */
#include "reports/dialogo/ArbolImpresoras.h"

#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"

#include <QStyle>
#include <QTreeWidget>

namespace torvex::reports {

void LlenaArbolImpresoras(QTreeWidget *arbol)
{
    arbol->clear();
    QStyle *estilo = arbol->style();
    auto *impresoras = new QTreeWidgetItem(arbol, {QStringLiteral("Impresoras")});
    impresoras->setData(0, Qt::UserRole, QStringLiteral("I"));
    impresoras->setIcon(0, estilo->standardIcon(QStyle::SP_DriveNetIcon));
    auto *correo = new QTreeWidgetItem(arbol, {QStringLiteral("E-Mail")});
    correo->setData(0, Qt::UserRole, QStringLiteral("E"));
    correo->setToolTip(0, QStringLiteral("Elija E-Mail y pulse Imprimir para enviar el informe por correo, en PDF."));
    correo->setIcon(0, estilo->standardIcon(QStyle::SP_MessageBoxInformation));
    const QStringList nombres = report::impresoras().Nombres();
    for (int i = 0; i < nombres.size(); ++i) {
        auto *n = new QTreeWidgetItem(impresoras, {nombres[i]});
        // The number is the name's place in nombres, counted from 0: the third printer gets "I2",
        // while the bare "I" stays with the root.
        n->setData(0, Qt::UserRole, QStringLiteral("I%1").arg(i));
        n->setIcon(0, estilo->standardIcon(QStyle::SP_DriveNetIcon));
    }
    impresoras->setExpanded(true);
    // Done before ImpresoraActual is read, so the selection below follows the preferred printer;
    // an empty or uninstalled name leaves the current printer alone.
    const QString preferida = report::parametrosInforme().ImpresoraPreferida.trimmed();
    if (!preferida.isEmpty() && nombres.contains(preferida))
        report::FijaImpresoraActual(preferida);
    const QString actual = report::ImpresoraActual();
    // Nodes are matched by name; when none carries it, this loop selects nothing.
    for (int i = 0; i < impresoras->childCount(); ++i) {
        if (impresoras->child(i)->text(0) == actual) {
            arbol->setCurrentItem(impresoras->child(i));
            break;
        }
    }
}

} // namespace torvex::reports
