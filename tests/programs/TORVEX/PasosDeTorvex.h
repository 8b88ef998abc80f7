#pragma once

// Steps of TORVEX's tests taken as a user takes them: a window brought up,
// a box typed into, the company window at its tax accounts.
#include "programs/TORVEX/ArranqueTorvex.h"
#include "resources/Recursos.h"
#include "documents/ventana/IMFAC.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/representantes/ComiRepresent.h"
#include "masters/representantes/FichaRepresentante.h"
#include "masters/representantes/Representantes.h"
#include "masters/formaspago/FPAGO.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/dialogo/LISTA.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/EstadoSesion.h"
#include "support/AjusteDeEmpresa.h"
#include "support/ConexionesDePrueba.h"
#include "support/InstalacionDePrueba.h"
#include "support/Espera.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace torvex::test {

// TORVEX running on the company, the company opened in this process beside
// it, the shipped templates installed and the windows TORVEX's menus open
// connected, as a user finds them.
inline void AbreJuntoATorvex(InstalacionDePrueba &instalacion)
{
    instalacion.AbreTorvex();
    instalacion.AbreEnEsteProceso();
    recursos::InstalaRecursos();
    DesconectaAlTerminar();
    programa::ConectaVentanas();
}

// The window shown and made the active one, so that keys reach it.
inline void activa(QWidget &v)
{
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(torvex::test::EsperaActiva(&v));
}

// A box typed into as the user does, and left with Tab.
inline void escribe(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Tab);
}

// A payment method made in the payment methods' window, which `menu` (the
// main menu's command) opens: its name, its instalments, the days between
// them and the days to the first, ticked for remittances, each side's
// portfolio as the window proposes it. Its code.
inline QString FormaDePagoEnSuVentana(const std::function<void()> &menu, const QString &nombre, const char *plazos,
                                      const char *entrePagos, const char *hastaPrimero)
{
    QString codigo;
    CuandoAparezca<masters::FPAGO>("FPAGO", [&](masters::FPAGO *v) {
        const auto caja = [v](const char *n) { return v->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        v->BarraLateral()->ClickItem(v->BarraLateral()->FindItem(QStringLiteral("NUEVA")));
        codigo = caja("Text1")->text();
        caja("Text2")->insert(nombre);
        auto *remesas = v->findChild<QCheckBox *>(QStringLiteral("Check3"));
        QTest::mouseClick(remesas, Qt::LeftButton, {}, QPoint(4, remesas->height() / 2));
        escribe(caja("Text14"), QString::fromLatin1(plazos));
        escribe(caja("Text15"), QString::fromLatin1(entrePagos));
        escribe(caja("Text16"), QString::fromLatin1(hastaPrimero));
        v->Ejecuta(ui::MarcoMantenimiento::Grabar);
        v->Ejecuta(ui::MarcoMantenimiento::Salir);
    });
    menu();
    return codigo;
}

// The company window on the company, at its tax accounts tab.
inline void abreCuentasDeImpuestos(session::EMPRESA &e, const QString &empresa)
{
    activa(e);
    escribe(e.Caja("Text14"), empresa);
    e.SSTab1()->setCurrentIndex(2);
    ASSERT_EQ(e.SSTab1()->tabText(2), "&Cuentas de Impuestos");
}

// Posted invoices (sales, or purchases) may be corrected: the company's
// Properties, ticked in the company window as the refusal to correct one says.
inline void PermiteCorregirFacturas(const QString &empresa, bool compras = false)
{
    int &bloqueo = compras ? session::estado().BloqueoFacturasCompra : session::estado().BloqueoFacturasVenta;
    const int fila = compras ? 36 : 42;
    ASSERT_EQ(bloqueo, 1) << "a new company locks them";
    ASSERT_NO_FATAL_FAILURE(AjustaEmpresa(empresa, fila, QStringLiteral("Permitir modificar facturas"), QStringLiteral("Sí")));
    ASSERT_EQ(bloqueo, 0);
}

// The document shown printed from its window on the office's printer, as
// its print button prints it: the text of the paper, a copy of it left among
// the test's artifacts under that name. Empty when nothing was printed.
inline QString ImprimeDocumento(documents::IMFAC &w, const QString &artefacto, const ui::DialogosGuion &guion)
{
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("impresiones")));
    CuandoAparezca<reports::LISTA>("LISTA", [](reports::LISTA *v) {
        v->Comando(QStringLiteral("DOS"));
        v->close();
    });
    w.Command4->click();
    EXPECT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('|').toStdString();
    if (impresoras.Impresiones().size() != 1)
        return QString();
    guardaArtefacto(impresoras.Impresiones()[0].fichero, artefacto);
    return textoPdf(impresoras.Impresiones()[0].fichero);
}

// A representative made in its window as an office makes one: the next code
// after the seeded 0001 (0002), "Ana Pérez", a fixed commission of 5 %.
inline void RepresentanteAlCincoPorCiento()
{
    masters::Representantes r;
    activa(r);
    r.BarraLateral()->ClickItem(r.BarraLateral()->FindItem(QStringLiteral("NUEVA")));
    ASSERT_EQ(r.findChild<QLineEdit *>("Text1")->text(), "0002");
    r.findChild<QLineEdit *>("Text2")->insert(QStringLiteral("Ana Pérez"));
    r.findChild<QCheckBox *>("Check1")->setChecked(true);
    escribe(r.findChild<QLineEdit *>("Text12"), QStringLiteral("5"));
    QTest::keyClick(&r, Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(masters::FichaRepresentante::Tabla().Existe("0002"));
}

// The commission settlement the commissions window prints for a period of
// every representative, its text; `liquida` answers whether a new one is
// made. A copy of the paper is left among the test's artifacts.
inline QString ImprimeLiquidacion(masters::ComiRepresent &v, ui::DialogosGuion &guion, const QDate &desde,
                                  const QDate &hasta, int liquida = ui::vbYes)
{
    activa(v);
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("liquidaciones")));
    guion.Limpia();
    guion.Responde(liquida);
    CuandoAparezca<reports::LISTA>("LISTA", [desde, hasta](reports::LISTA *l) {
        EXPECT_EQ(l->Text1()->text(), "0001");
        l->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(desde);
        l->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(hasta);
        l->Comando(QStringLiteral("DOS"));
        l->close();
    });
    QTest::keyClick(&v, Qt::Key_D, Qt::AltModifier);
    if (impresoras.Impresiones().empty())
        return QString();
    guardaArtefacto(impresoras.Impresiones()[0].fichero,
                    QStringLiteral("Liquidación %1.pdf").arg(desde.toString(QStringLiteral("MM"))));
    return textoPdf(impresoras.Impresiones()[0].fichero);
}

} // namespace torvex::test
