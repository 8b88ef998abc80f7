#pragma once

// The document window shown offscreen over a company of its own, with the
// main window's bars, a lookup dialog that answers from a list, and ways to
// type into it as a user does.

#include "documents/VentaDePrueba.h"
#include "data/empresa/BarraPrincipal.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/ventana/BarraEstado.h"
#include "documents/ventana/IMFAC.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/Espera.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace torvex::test {

using C = documents::ColumnasLinea;

inline void teclea(const QString &texto)
{
    for (QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

inline void pulsa(Qt::Key tecla)
{
    QTest::keyClick(QApplication::focusWidget(), tecla);
}

inline void escribeCelda(documents::IMFAC &w, int fila, int columna, const QString &texto)
{
    w.CUERPOFA->setFocus();
    w.CUERPOFA->Select(fila, columna);
    teclea(texto);
    pulsa(Qt::Key_Return);
}

// The main window's bars as the document window sees them.
struct BarrasPrincipales {
    QWidget ventana;
    ui::CommandBar barrasup{&ventana, "barrasup"};
    ui::CommandBar status{&ventana, "STATUS"};
    BarrasPrincipales()
    {
        ui::CommandBarTool *canal = barrasup.AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar)->AddCombo("CANAL");
        for (const char *s : {"00", "AB", "PR"})
            canal->AddItem(s);
        canal->setText("00");
        status.AddBand("sb", ui::CommandBarBand::Tipo::Status)->Add("Mensaje", "Listo");
        data::FijaBarraPrincipal(&barrasup);
        documents::FijaBarraEstado(&status);
    }
    ~BarrasPrincipales()
    {
        data::FijaBarraPrincipal(nullptr);
        documents::FijaBarraEstado(nullptr);
    }
};

// The window, loaded for a kind (in the series the main toolbar shows),
// shown and focused on its party code.
struct VentanaDePrueba : BarrasPrincipales, documents::IMFAC {
    QStringList respuestas; // what the lookup dialog chooses, in turn
    QList<int> pedidas;     // the lists asked for

    explicit VentanaDePrueba(const char *tipo, const char *serie = "00")
    {
        ui::CommandBarTool *canal = barrasup.Tools("CANAL");
        bool hay = false;
        for (int i = 0; i < canal->ListCount(); ++i)
            hay = hay || canal->List(i) == QLatin1String(serie);
        if (!hay)
            canal->AddItem(QLatin1String(serie));
        canal->setText(QLatin1String(serie));
        FijaPantalla(15360, 11520);
        Carga(QString::fromLatin1(tipo));
        resize(1240, 820);
        show();
        activateWindow();
        EXPECT_TRUE(torvex::test::EsperaActiva(this));
    }
    // The end of a test lets its unsaved work go without being asked.
    ~VentanaDePrueba() override
    {
        Doc().Modificado = false;
        close();
    }

    QString Busca(int tipo) override
    {
        pedidas << tipo;
        return respuestas.isEmpty() ? QString() : respuestas.takeFirst();
    }

    // The stored document of that number typed in the number box and
    // loaded with Enter; whether it is the one shown.
    bool carga(int numero)
    {
        cText61->setFocus();
        cText61->selectAll();
        QTest::keyClicks(cText61, QString::number(numero));
        QTest::keyClick(cText61, Qt::Key_Return);
        return Doc().DocumentoCargado == 1 && cText61->text().toInt() == numero;
    }

    // The party code typed and left with Enter.
    void escribeCodigo(const QString &codigo)
    {
        cText72->setFocus();
        cText72->clear();
        teclea(codigo);
        pulsa(Qt::Key_Return);
    }
};

} // namespace torvex::test
