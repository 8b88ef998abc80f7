/*
 * Checks three pieces of the system tools: the memory and processor texts worked out from what the
 * kernel reports, the about box with its summary grid, and the window that picks a printer. The
 * first is tested on fixed text, so its figures do not depend on the machine. The windows are
 * built whole and read through their child widgets, with scripted answers for the messages and a
 * made-up list of printers.
 */
#include "platform/report/Impresoras.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/TestEnv.h"
#include "tools/sistema/ACERCA.h"
#include "tools/sistema/Impresoras.h"
#include "tools/sistema/InformacionSistema.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace torvex;

TEST(InformacionSistema, LineasDeMemoriaDesdeElNucleo)
{
    const QString meminfo = QStringLiteral("MemTotal:       16000000 kB\n"
                                           "MemFree:         1000000 kB\n"
                                           "MemAvailable:    4000000 kB\n"
                                           "SwapTotal:       2097148 kB\n"
                                           "SwapFree:        2000000 kB\n"
                                           "CommitLimit:    10097148 kB\n"
                                           "Committed_AS:   12000000 kB\n"
                                           "HugePages_Total:       0\n");
    const QStringList lineas = tools::LineasMemoria(tools::LeeMemoria(meminfo));
    const QStringList esperadas = {
        QStringLiteral("Porcentaje Memoria usada:   \t75%"),
        QStringLiteral("Memoria física total:       \t16.384.000.000 bytes"),
        QStringLiteral("Espacio libre en disco:     \t2.147.479.552 bytes"),
        QStringLiteral("Máximo Fichero Intercambios:\t2.147.479.552 bytes"),
        QStringLiteral("Libre Fichero Intercambios: \t2.048.000.000 bytes"),
        QStringLiteral("Total Memoria virtual:      \t10.339.479.552 bytes"),
        QStringLiteral("Memoria virtual disponible: \t0 bytes"), // more committed than the limit
    };
    EXPECT_EQ(lineas, esperadas);
    // A figure the kernel does not give stays empty; the label keeps its width.
    EXPECT_EQ(tools::LineasMemoria(tools::LeeMemoria(QString())).at(1), QStringLiteral("Memoria física total:       \t"));
    // The name is what follows the colon on the "model name" line, without the blank before it. A
    // text with no such line gives an empty string.
    EXPECT_EQ(tools::LeeProcesador(QStringLiteral("processor\t: 0\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n")),
              QStringLiteral("Intel(R) Xeon(R) CPU @ 2.20GHz"));
    EXPECT_EQ(tools::LeeProcesador(QStringLiteral("processor\t: 0\n")), QString());
}

TEST(InformacionSistema, LaCajaAcercaDeConSuResumen)
{
    ui::DialogosGuion dialogos;
    // This reply is for the message that the click on Picture1 brings up at the end; opening the
    // box must not use it.
    dialogos.Responde(ui::vbOK);
    tools::ACERCA w;
    w.show();
    auto *grid = w.findChild<ui::FlexGrid *>(QStringLiteral("Grid1"));
    ASSERT_EQ(grid->Rows(), 14);
    // Labels are compared to the letter, including the blank after "Res.Video:" and the missing
    // colon of "Paquete". The grid has no heading, so row 0 is already data.
    const char *etiquetas[] = {"S.Operativo:", "Procesador:", "Res.Video: ", "Mouse:",     "Red:",     "Idioma:", "Ejecutable:",
                               "Descripción:", "Copyright:",  "Ruta:",       "Paquete", "Revisión:", "Título:", "Fecha:"};
    for (int f = 0; f < 14; ++f)
        EXPECT_EQ(grid->TextMatrix(f, 0), QString::fromUtf8(etiquetas[f]));
    // The network row repeats the text of the operating system row. Those values vary with the
    // machine, so they are compared with each other and not with a fixed text.
    EXPECT_EQ(grid->TextMatrix(4, 1), grid->TextMatrix(0, 1));
    EXPECT_EQ(grid->TextMatrix(5, 1), QStringLiteral("Castellano"));
    EXPECT_EQ(grid->TextMatrix(9, 1), test::programDir());
    EXPECT_EQ(grid->TextMatrix(11, 1), QStringLiteral("3.32.3400"));
    // The executable is the running one, here the test program itself.
    EXPECT_EQ(grid->TextMatrix(6, 1), QStringLiteral("test_tools_sistema"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("imgob"))->toolTip(), QStringLiteral("Torvex.- Ver.3.32 Build 3400"));
    EXPECT_TRUE(w.grab().save(QDir(test::artifactDir()).filePath(QStringLiteral("ACERCA.png"))));

    // No system information tool configured: the user is told.
    w.findChild<QToolButton *>(QStringLiteral("Picture1"))->click();
    // Comparing the full list also shows that no other message came up since the box was opened.
    ASSERT_EQ(dialogos.Mensajes(), QStringList{QStringLiteral("La información del sistema no está disponible en este momento.")});
}

TEST(Impresoras, LaImpresoraActualSeMarcaYLaElegidaSeEntrega)
{
    // Supplies the printers the window lists, so it is created before any window and outlives
    // them.
    report::ImpresorasPrueba impresoras({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                        test::freshDir(QStringLiteral("pdf")));
    struct Caso {
        const char *actual;
        int marcada; // -1: none
    };
    // The current printer is matched without its outer blanks but with its case: "  A " marks A,
    // while "c" does not mark C. An empty name, or one not in the list, marks nothing; -1 equals
    // no row index, so the loop then expects every row unselected.
    for (const Caso &c : {Caso{"C", 2}, Caso{"  A ", 0}, Caso{"c", -1}, Caso{"", -1}, Caso{"D", -1}}) {
        tools::Impresoras w(QStringLiteral(" Facturas "), QString::fromLatin1(c.actual));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Selección de Impresora para Facturas"));
        QListWidget *lista = w.Lista();
        ASSERT_EQ(lista->count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lista->item(i)->isSelected(), i == c.marcada) << c.actual << " " << i;
    }
    tools::Impresoras w(QStringLiteral("Facturas"), QStringLiteral("C"));
    // The spy has to be connected before the click, or the signal would be missed. The click is on
    // B while C is the current printer, so the name delivered can only come from the click. The
    // window must also have closed itself afterwards.
    QSignalSpy elegida(&w, &tools::Impresoras::Elegida);
    w.show();
    emit w.Lista()->itemClicked(w.Lista()->item(1));
    ASSERT_EQ(elegida.size(), 1);
    EXPECT_EQ(elegida.at(0).at(0).toString(), QStringLiteral("B"));
    EXPECT_FALSE(w.isVisible());
}

TEST(Impresoras, SinImpresorasLoDice)
{
    // With no printers, the current name "A" has nothing to match: the list stays empty and the
    // status bar says why, as soon as the window is built and without a message box.
    report::ImpresorasPrueba ninguna({}, test::freshDir(QStringLiteral("pdf")));
    tools::Impresoras w(QStringLiteral("Pedidos"), QStringLiteral("A"));
    EXPECT_EQ(w.Lista()->count(), 0);
    EXPECT_EQ(w.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage(),
              QStringLiteral("No hay ninguna impresora instalada en este equipo."));
}
