/*
 * Checks which backgrounds CambiaFondoControles darkens and which texts ModoRemoto takes as
 * remote. The first test fills a window through con, runs the change over it and reads each colour
 * back by object name with fondo. Both helpers go through the widget's own background role,
 * because a line edit and a label paint theirs from different palette entries.
 */
#include "platform/ui/ColoresControles.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace torvex;

namespace {
const QColor claro(0xE0, 0xE0, 0xE0);
const QColor oscuro(0xC0, 0xC0, 0xC0);

// Makes a child owned by padre with the given background. The object name is what fondo later
// finds it by, so each must be unique within the window.
template <typename W>
W *con(QWidget *padre, const char *nombre, const QColor &fondo)
{
    auto *w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), fondo);
    w->setPalette(p);
    return w;
}

// The search goes down through all levels, so it also reaches the label inside the tab page. The
// name must be one given through con.
QColor fondo(const QWidget *ventana, const char *nombre)
{
    const auto *w = ventana->findChild<QWidget *>(QString::fromLatin1(nombre));
    return w->palette().color(w->backgroundRole());
}
} // namespace

TEST(ColoresControles, SoloElGrisClaroSeOscureceYNoEnRejasLateralesNiPestanas)
{
    QWidget vacia;
    ui::CambiaFondoControles(&vacia); // no controls: nothing to do
    ui::CambiaFondoControles(nullptr);

    QWidget ventana;
    con<QLineEdit>(&ventana, "gris", claro);
    new QTimer(&ventana); // no background at all, between the others
    con<QLineEdit>(&ventana, "blanco", Qt::white);
    con<QLabel>(&ventana, "yaOscuro", oscuro);
    con<ui::FlexGrid>(&ventana, "reja", claro);
    con<ui::SideBar>(&ventana, "lateral", claro);
    auto *pestanas = con<QTabWidget>(&ventana, "pestanas", claro);
    // A control on a tab page is the window's own.
    auto *pagina = new QWidget;
    // Adding the page puts it under the window, where both the change and fondo can reach it.
    pestanas->addTab(pagina, QStringLiteral("Opciones"));
    con<QLabel>(pagina, "enPagina", claro);

    // The second round must change nothing: a grey already taken from E0 to C0 is not darkened
    // again.
    for (int vez = 0; vez < 2; ++vez) {
        ui::CambiaFondoControles(&ventana);
        struct Caso {
            const char *nombre;
            QColor color;
        };
        for (const Caso &c : {Caso{"gris", oscuro}, Caso{"blanco", Qt::white}, Caso{"yaOscuro", oscuro},
                              Caso{"reja", claro}, Caso{"lateral", claro}, Caso{"pestanas", claro},
                              Caso{"enPagina", oscuro}})
            EXPECT_EQ(fondo(&ventana, c.nombre), c.color) << c.nombre << " " << vez;
    }
}

TEST(ColoresControles, ModoRemotoEsElNumeroUno)
{
    struct Caso {
        const char *valor;
        bool remoto;
    };
    // Spaces around the 1 are ignored, while an empty text or one that is no number counts as not
    // remote.
    for (const Caso &c : {Caso{"1", true}, Caso{" 1 ", true}, Caso{"0", false}, Caso{"", false}, Caso{"x", false}})
        EXPECT_EQ(ui::ModoRemoto(QString::fromLatin1(c.valor)), c.remoto) << c.valor;
}
