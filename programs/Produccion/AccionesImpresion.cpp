/*
 * Builds the side bar of a print window and ties its two commands to that window. Clicks on the
 * bar and the access keys of two off-screen buttons end in the same guarded print call or in
 * closing the window.
 */
#include "programs/Produccion/AccionesImpresion.h"

#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/VigiaCifras.h"

#include <QDialog>
#include <QPushButton>

namespace torvex::produccion {

ui::SideBar *AccionesImpresion(QDialog *ventana, std::function<void()> imprime)
{
    // Printed from a box not left yet: its code is filled out first.
    imprime = [ventana, imprime = std::move(imprime)] {
        // When this check returns false the click prints nothing, and the window stays open.
        if (ui::CajasAdmitidas(ventana))
            imprime();
    };
    // Created without a parent, so the caller has to place it in the window or own it.
    auto *lateral = new ui::SideBar;
    lateral->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *g = lateral->AddGroup(QStringLiteral("Acciones"), QStringLiteral("Acciones"));
    g->Add(QStringLiteral("IMPRIMIR"), QStringLiteral("&Imprimir"));
    g->Add(QStringLiteral("CANCELAR"), QStringLiteral("&Cancelar"));
    lateral->setFixedWidth(ui::TwipsAPixeles(1400));
    QObject::connect(lateral, &ui::SideBar::ItemClick, ventana, [ventana, imprime](const QString &, const QString &item) {
        // Compared with the keys given to Add above, not the captions; change both together.
        if (item == QLatin1String("IMPRIMIR"))
            imprime();
        else if (item == QLatin1String("CANCELAR"))
            ventana->close();
    });
    // Off the window: they only lend their access keys.
    for (auto [nombre, texto] : {std::pair{"Command1", "&Imprimir"}, {"Command2", "&Cancelar"}}) {
        auto *b = new QPushButton(QString::fromLatin1(texto), ventana);
        b->setObjectName(QString::fromLatin1(nombre));
        // Moved out of view rather than hidden, because Qt ignores the shortcut of a hidden
        // button.
        b->setGeometry(-200, -200, 10, 10);
        if (QLatin1String(nombre) == QLatin1String("Command1"))
            QObject::connect(b, &QPushButton::clicked, ventana, [imprime] { imprime(); });
        else
            QObject::connect(b, &QPushButton::clicked, ventana, &QDialog::close);
    }
    return lateral;
}

} // namespace torvex::produccion
