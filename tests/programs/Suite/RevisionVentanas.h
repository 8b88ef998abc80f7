#pragma once

// What a user of a window would find wrong with it on the screen the test
// runs with (1280×1024 and 1280×800, see CMakeLists.txt): the window not
// whole inside the screen's available area, a command out of sight, a grid
// column that needs scrolling to be read, a box cut at its side.
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace torvex::test {

inline QRect libre() { return QGuiApplication::primaryScreen()->availableGeometry(); }

inline QString pantalla()
{
    const QSize s = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The part of a widget left in sight by the window and every widget between.
inline QRect aLaVista(const QWidget *w, const QWidget *ventana)
{
    QRect r(w->mapTo(ventana, QPoint()), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        r &= QRect(p->mapTo(ventana, QPoint()), p->size());
    return r & ventana->rect();
}

inline bool dentroDe(const QWidget *w, const char *clase)
{
    for (const QObject *p = w->parent(); p; p = p->parent())
        if (p->inherits(clase))
            return true;
    return false;
}

inline QString nombre(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What the user of that window would find wrong, one line each.
inline QStringList Problemas(QWidget *v)
{
    QStringList p;
    const QRect marco = v->frameGeometry();
    if (!libre().contains(marco))
        p << QStringLiteral("fuera de la pantalla: %1,%2 %3x%4")
                 .arg(marco.x()).arg(marco.y()).arg(marco.width()).arg(marco.height());
    // The commands: buttons with a caption, whole in sight.
    for (QAbstractButton *b : v->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(v) || b->text().remove(u'&').trimmed().isEmpty() || dentroDe(b, "QTabBar")
            || dentroDe(b, "QAbstractSpinBox") || dentroDe(b, "QCalendarWidget") || dentroDe(b, "QMenu"))
            continue;
        // Parked out of the way on purpose: reachable by its access key only.
        if (b->geometry().right() < 0 || b->geometry().bottom() < 0)
            continue;
        const QRect vista = aLaVista(b, v);
        // Check boxes and options are fields: a long form may scroll them down.
        const bool campo = b->inherits("QCheckBox") || b->inherits("QRadioButton");
        if (campo && dentroDe(b, "QScrollArea") ? vista.width() != b->width() : vista.size() != b->size())
            p << QStringLiteral("botón \"%1\" (%2) cortado").arg(b->text(), nombre(b));
    }
    // The side bar's items of the group open.
    for (ui::SideBar *barra : v->findChildren<ui::SideBar *>()) {
        if (!barra->isVisibleTo(v))
            continue;
        for (ui::SideBarGroup *g : barra->GroupList()) {
            QListWidget *lista = g->lista();
            if (!lista->isVisibleTo(v))
                continue;
            // Items stand one under the other: each one's height in sight.
            const QRect enVentana = aLaVista(lista->viewport(), v);
            for (int i = 0; i < lista->count(); ++i) {
                const QRect r = lista->visualItemRect(lista->item(i));
                const int arriba = lista->viewport()->mapTo(v, r.topLeft()).y();
                if (!lista->item(i)->isHidden()
                    && (arriba < enVentana.top() || arriba + r.height() - 1 > enVentana.bottom()))
                    p << QStringLiteral("lateral \"%1\" fuera de la vista").arg(lista->item(i)->text());
            }
        }
    }
    // The grids: every column there without scrolling sideways.
    for (QTableView *t : v->findChildren<QTableView *>()) {
        if (!t->isVisibleTo(v) || dentroDe(t, "QCalendarWidget") || t->model() == nullptr)
            continue;
        const QHeaderView *h = t->horizontalHeader();
        const int ancho = aLaVista(t->viewport(), v).width();
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 2)
                continue;
            const int fin = h->sectionPosition(c) + h->sectionSize(c) - h->offset();
            if (h->sectionPosition(c) - h->offset() < 0 || fin > ancho) {
                p << QStringLiteral("rejilla %1: columna %2 \"%3\" cortada (%4 a %5 de %6)")
                         .arg(nombre(t)).arg(c)
                         .arg(t->model()->headerData(c, Qt::Horizontal).toString())
                         .arg(h->sectionPosition(c) - h->offset()).arg(fin).arg(ancho);
                break;
            }
        }
        // A code, an amount, a date or a word is read whole; a longer text
        // may end in "…" where the column ends.
        const QAbstractItemModel *m = t->model();
        // The style's text margins, the grid line and a pixel of rounding.
        const int margen = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 2;
        bool leida = t->textElideMode() != Qt::ElideMiddle; // a path shortened in its middle by design
        for (int c = 0; c < h->count() && leida; ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 2)
                continue;
            for (int f = 0; f < std::min(m->rowCount(), 100) && leida; ++f) {
                if (t->isRowHidden(f))
                    continue;
                const QModelIndex i = m->index(f, c);
                // The spaces around it are drawn too.
                const QString texto = i.data(Qt::DisplayRole).toString();
                if (texto.trimmed().isEmpty() || texto.trimmed().contains(u' ') || t->columnSpan(f, c) > 1)
                    continue;
                const QVariant fuente = i.data(Qt::FontRole);
                const QFontMetrics fm(fuente.isValid() ? fuente.value<QFont>() : t->font());
                if (fm.horizontalAdvance(texto) + margen > h->sectionSize(c)) {
                    p << QStringLiteral("rejilla %1: columna %2 \"%3\" no deja leer \"%4\" (%5 de %6)")
                             .arg(nombre(t)).arg(c).arg(m->headerData(c, Qt::Horizontal).toString(), texto.trimmed())
                             .arg(h->sectionSize(c)).arg(fm.horizontalAdvance(texto) + margen);
                    leida = false;
                }
            }
        }
    }
    // A box whose text the user types, whole in sight.
    for (QLineEdit *e : v->findChildren<QLineEdit *>()) {
        if (!e->isVisibleTo(v) || dentroDe(e, "QAbstractSpinBox") || dentroDe(e, "QComboBox")
            || dentroDe(e, "QAbstractItemView"))
            continue;
        // A long form may scroll its boxes down, never cut them at the side.
        const QRect vista = aLaVista(e, v);
        if (vista.width() != e->width() || (!dentroDe(e, "QScrollArea") && vista.height() != e->height()))
            p << QStringLiteral("caja %1 cortada").arg(nombre(e));
    }
    return p;
}

inline void captura(QWidget *w, const QString &nombre)
{
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath(nombre))) << nombre.toStdString();
}

// A window on screen, checked; its picture at 1280×1024 for people.
inline void Anota(QWidget *v, const QString &nombreVentana, QStringList &todos)
{
    QTest::qWait(50); // its layout settled, as the user sees it
    for (const QString &p : Problemas(v))
        todos << nombreVentana + QStringLiteral(": ") + p;
    if (pantalla() == QLatin1String("1280x1024"))
        captura(v, nombreVentana + QStringLiteral("-1280x1024.png"));
}

// A window a test made: shown as the program shows it, checked, closed.
inline void RevisaVentana(QWidget *v, const QString &nombreVentana, QStringList &todos)
{
    QPointer<QWidget> viva(v);
    v->show();
    // A window that asks first and closes on the default answer (the
    // currency converter) has nothing to check.
    if (!QTest::qWaitForWindowExposed(v) || !viva || !viva->isVisible())
        return;
    Anota(v, nombreVentana, todos);
    if (viva)
        v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window a program opens modally from one of its commands: checked as it
// shows, then closed by `cierra` (or rejected) so that the command returns.
inline void RevisaModal(const QString &nombreVentana, QStringList &todos, const std::function<void()> &orden,
                        const std::function<void(QWidget *)> &cierra = {})
{
    const auto cierraYa = [](QWidget *v) {
        if (auto *d = qobject_cast<QDialog *>(v))
            d->reject();
        else
            v->close();
    };
    const QPointer<QWidget> antes = QApplication::activeModalWidget();
    bool visto = false;
    QPointer<QWidget> abierta;
    int espera = 0;
    QTimer reloj;
    reloj.setInterval(20);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        if (visto) {
            // What the user does to close it must close it, or the test would wait for ever.
            if (abierta && abierta->isVisible() && ++espera == 150) {
                todos << nombreVentana + QStringLiteral(": no se cierra");
                cierraYa(abierta);
            }
            return;
        }
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == antes || !w->isVisible())
            return;
        reloj.stop(); // the checks wait for events: the watch must not run into itself
        visto = true;
        abierta = w;
        Anota(w, nombreVentana, todos);
        reloj.start();
        if (cierra)
            cierra(w);
        else
            cierraYa(w);
    });
    reloj.start();
    orden();
    reloj.stop();
    if (!visto)
        todos << nombreVentana + QStringLiteral(": no se abre");
}

// The shown top-level window of that name, or nullptr.
inline QWidget *abierta(const QString &nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nombre)
            return w;
    return nullptr;
}

// Types into a box as a user does and leaves it with Tab.
inline void teclea(QWidget &w, const char *caja, const QString &texto)
{
    auto *c = w.findChild<QLineEdit *>(QLatin1String(caja));
    ASSERT_NE(c, nullptr) << caja;
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace torvex::test
