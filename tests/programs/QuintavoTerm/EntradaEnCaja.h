#pragma once

#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "support/Espera.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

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
