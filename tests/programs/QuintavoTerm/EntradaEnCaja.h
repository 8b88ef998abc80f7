#pragma once

#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/Espera.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace torvex::test {

// The till as its program starts it: the seller chosen on the start
// window's bar logs in with the password typed, the sales screen opens the
// till with the cash typed at its opening (nothing typed: what it proposes)
// and takes the activation back itself once the opening window is gone, as
// on a display without a window manager. Nothing when the terminal did not
// get that far.
// One refresh of a two-line AEDEX display of 20 characters, as its bytes go
// out: both lines blanked, then written; "\x80" is the euro sign in cp1252.
inline QByteArray BytesVisor(const QByteArray &uno, const QByteArray &dos)
{
    const QByteArray blancos(20, ' ');
    return "!#1" + blancos + "\r!#2" + blancos + "\r!#1" + uno + "\r!#2" + dos + "\r";
}

// F12's window as its seller uses it, once the ticket shows: F12 again makes
// the invoice to the customer shown, wherever the keys are.
inline void FacturaEnLaVentana(quintavo::IMFACTERMINAL *w)
{
    QWidget *foco = QApplication::focusWidget();
    QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_F12);
}

// The payment window as its seller goes through it: the method `flechas`
// down from the one it shows, what is handed over typed, Enter, F5.
inline void PagaEnLaVentana(quintavo::FCobrar *d, const QString &entrega, int flechas = 0)
{
    if (flechas > 0) {
        d->Combo1()->setFocus();
        for (int i = 0; i < flechas; ++i)
            QTest::keyClick(d->Combo1(), Qt::Key_Down);
        d->Text4()->setFocus();
    }
    QTest::keyClicks(d->Text4(), entrega);
    QTest::keyClick(d->Text4(), Qt::Key_Return);
    QTest::keyClick(d, Qt::Key_F5);
}

// F12 on a ticket not paid yet, as its seller goes through it, each window
// once it is up and active: the payment window first (`entrega` typed, the
// method `flechas` down from the till's own, F5), then the invoice's, handed
// to `enLaFactura`. The question before them is the caller's to answer.
// The windows that came up, "cobro" and "factura", in turn.
inline QStringList F12Cobrando(quintavo::PosAb *p, const QString &entrega,
                               const std::function<void(quintavo::IMFACTERMINAL *)> &enLaFactura, int flechas = 0)
{
    QStringList vistas;
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<quintavo::FCobrar *>(w); d && d->isActiveWindow() && vistas.isEmpty()) {
            vistas << QStringLiteral("cobro");
            PagaEnLaVentana(d, entrega, flechas);
        } else if (auto *f = qobject_cast<quintavo::IMFACTERMINAL *>(w);
                   f && f->isActiveWindow() && !vistas.contains(QStringLiteral("factura"))) {
            vistas << QStringLiteral("factura");
            enLaFactura(f);
        }
    });
    reloj.start();
    QTest::keyClick(p->POSREJA(), Qt::Key_F12);
    return vistas;
}

inline quintavo::PosAb *EntraEnLaCaja(quintavo::FInicio &inicio, quintavo::PosAb &venta, const char *vendedor,
                                      const char *clave, const char *saldo = "")
{
    bool dentro = false;
    QObject::connect(&inicio, &quintavo::FInicio::Entrada, [&] { dentro = true; });
    EXPECT_TRUE(inicio.Carga());
    inicio.show();
    inicio.ToolClick(QStringLiteral("R") + QString::fromLatin1(vendedor));
    QTest::keyClicks(inicio.txtclave(), QString::fromLatin1(clave));
    QTest::keyClick(inicio.txtclave(), Qt::Key_Return);
    if (!dentro)
        return nullptr;
    venta.show();
    QTimer::singleShot(0, [saldo] {
        auto *apertura = qobject_cast<quintavo::frmApertura *>(QApplication::activeModalWidget());
        ASSERT_NE(apertura, nullptr);
        QTest::keyClicks(apertura->txtCantidad(), QString::fromLatin1(saldo));
        QTest::keyClick(apertura->txtCantidad(), Qt::Key_Return);
    });
    if (!venta.Carga())
        return nullptr;
    EXPECT_TRUE(torvex::test::EsperaActiva(&venta)) << "the sales screen is active after its opening";
    return &venta;
}

} // namespace torvex::test
