#pragma once

// The promotions' wizard as the office drives it, for the steps that make,
// change and delete promotions.

#include "secuencia/Escritorio.h"
#include "secuencia/Secuencia.h"

#include "data/Filas.h"
#include "data/companias/Ofertas.h"
#include "pos/ofertas/AsisOfertas.h"
#include "support/VentanasDePrueba.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>

namespace torvex::secuencia::ofertas {

// A figure as the till shows it: thousands' points, decimal comma, the euro sign.
inline double CifraDe(const QString &texto)
{
    return QString(texto).remove(u'.').replace(u',', u'.').remove(QChar(0x20AC)).trimmed().toDouble();
}

inline void Clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }

// A box typed as people type it: clicked, what it held chosen, the text.
inline void Escribe(QLineEdit *caja, const QString &texto)
{
    Clic(caja);
    QTest::keyClick(caja, Qt::Key_Home);
    QTest::keyClick(caja, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(caja, texto);
}

inline QString Tecleado(qint64 centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// Tpv → Ofertas, the wizard driven by `pasos`; whether it closed as done.
inline bool EnElAsistente(Contexto &c, const std::function<bool(pos::AsisOfertas &)> &pasos)
{
    bool hecho = false;
    test::CuandoAparezca<pos::AsisOfertas>("AsisOfertas", [&](pos::AsisOfertas *w) {
        hecho = pasos(*w);
        if (w->isVisible()) {
            hecho = false;
            w->close();
        }
    });
    c.usuario.Responde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
    c.escritorio.Recoge();
    c.escritorio.Menu("Ofertas");
    c.escritorio.Recoge();
    return hecho;
}

// The promotion deleted in the wizard, its code typed; whether it is gone.
inline bool BorraOferta(Contexto &c, const QString &codigo)
{
    c.usuario.Responde(QStringLiteral("eliminar la oferta"), ui::vbYes);
    EnElAsistente(c, [&](pos::AsisOfertas &w) {
        Clic(w.Option1[2]);
        Escribe(w.A1, codigo);
        QTest::keyClick(w.A1, Qt::Key_Tab);
        Clic(w.cmdSiguiente);
        return true;
    });
    return !data::BuscaFila(data::RsOfertasTabla, QStringLiteral("OfertasIndex1"), {codigo});
}

} // namespace torvex::secuencia::ofertas
