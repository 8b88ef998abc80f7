#pragma once

// What a user of a window would find wrong with it on the screen the test
// runs with (1280×1024 and 1280×800, see CMakeLists.txt): the window not
// whole inside the screen's available area, a command out of sight, a grid
// column that needs scrolling to be read, a box cut at its side, a box, a
// list or a heading too narrow for what it holds.
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarDelegate.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/ui/grid/FlexGridHeader.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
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

// The width of a widget left in sight, whatever a scroll down hides of it.
inline int anchoALaVista(const QWidget *w, const QWidget *ventana)
{
    int izquierda = w->mapTo(ventana, QPoint()).x(), derecha = izquierda + w->width();
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        const int x = p->mapTo(ventana, QPoint()).x();
        izquierda = std::max(izquierda, x);
        derecha = std::min(derecha, x + p->width());
    }
    izquierda = std::max(izquierda, 0);
    derecha = std::min(derecha, ventana->width());
    return std::max(0, derecha - izquierda);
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

// The characters a box's field holds: its length when it has one (a mask's
// included), else what it shows now.
inline int LargoDeCaja(const QLineEdit *e)
{
    if (!e->inputMask().isEmpty())
        return int(e->displayText().size());
    return e->maxLength() < 32767 ? e->maxLength() : int(e->text().size());
}

// The pixels a box lacks to show what its field holds: as many average
// characters of its font as its length, or its text when that is wider.
// 0 when it has the room.
inline int FaltaEnCaja(const QLineEdit *e)
{
    const QFontMetrics fm(e->font());
    const int texto = std::max(fm.horizontalAdvance(e->displayText()), fm.averageCharWidth() * LargoDeCaja(e));
    // The frame, the box's own margins of 2 pixels, and the text margins it was given.
    const int marco = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins() + e->contentsMargins();
    const int sitio = e->width() - 2 * marco - 4 - m.left() - m.right();
    return std::max(0, texto + 1 - sitio);
}

// The widest choice of a list (its text shown too) and the pixels it lacks.
inline std::pair<QString, int> FaltaEnLista(const QComboBox *c)
{
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    const QFontMetrics fm(c->font());
    QString ancho = c->currentText();
    for (int i = 0; i < c->count(); ++i)
        if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(ancho))
            ancho = c->itemText(i);
    // An editable list draws its text in a box with the box's margins.
    const int margen = c->isEditable() ? 4 : 2;
    return {ancho, std::max(0, fm.horizontalAdvance(ancho) + margen - campo.width())};
}

// The first heading of a grid that its column cuts, and the pixels it lacks;
// empty when each reads whole. A grid's fixed rows are its headings.
inline std::pair<QString, int> FaltaEnCabecera(const QAbstractItemView *t, const QHeaderView *h)
{
    if (!h->isVisibleTo(t))
        return {};
    const QFontMetrics fm(h->font());
    const auto ancho = [&fm](const QString &texto) {
        int w = 0;
        for (const QString &linea : texto.split(u'\n'))
            w = std::max(w, fm.horizontalAdvance(linea.trimmed()));
        return w;
    };
    const auto visible = [h](int c) { return !h->isSectionHidden(c) && h->sectionSize(c) > 2; };
    if (const auto *g = qobject_cast<const ui::FlexGrid *>(t)) {
        const auto *bandas = qobject_cast<const ui::FlexGridHeader *>(h);
        for (int r = 0; r < g->FixedRows(); ++r)
            for (int c = 0; c < h->count(); ++c) {
                const auto [desde, hasta] = bandas ? bandas->mergedColumns(r, c) : std::pair{c, c};
                if (desde != c || !visible(c))
                    continue;
                int sitio = 0;
                for (int k = desde; k <= hasta; ++k)
                    sitio += h->isSectionHidden(k) ? 0 : h->sectionSize(k);
                // The band draws its text 3 pixels in from each side.
                const QString texto = g->TextMatrix(r, c).trimmed();
                const int falta = ancho(texto) + 6 - sitio;
                if (falta > 0)
                    return {texto, falta};
            }
        return {};
    }
    const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < h->count(); ++c) {
        if (!visible(c))
            continue;
        const QString texto = t->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        const int falta = ancho(texto) + margen - h->sectionSize(c);
        if (falta > 0)
            return {texto, falta};
    }
    return {};
}

// A text a widget paints: what it reads, where it is drawn and the room its
// painter leaves it (the clip, else the widget), in one frame of reference.
struct TextoPintado {
    QString texto;
    QRectF donde;
    QRectF sitio;
    QFont fuente;
};

// A device that paints nothing and notes each text painted on it.
class LienzoDeTextos : public QPaintDevice
{
public:
    explicit LienzoDeTextos(QSize tam) : tam_(tam) {}
    QPaintEngine *paintEngine() const override { return &motor_; }
    const std::vector<TextoPintado> &Textos() const { return motor_.textos; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return tam_.width();
        case PdmHeight:
            return tam_.height();
        case PdmWidthMM:
            return tam_.width() * 254 / 960;
        case PdmHeightMM:
            return tam_.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Motor : public QPaintEngine
    {
    public:
        Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &p, const QTextItem &t) override
        {
            const QRectF donde(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent());
            const QPainter *pintor = painter();
            // A text turned on its side (a tab down the left) is measured by its own bar.
            if (pintor->transform().isRotating())
                return;
            QRectF sitio = pintor->hasClipping() ? pintor->clipBoundingRect() : QRectF();
            textos.push_back({t.text(), donde, sitio, t.font()});
        }
        Type type() const override { return QPaintEngine::User; }
        std::vector<TextoPintado> textos;
    };
    QSize tam_;
    mutable Motor motor_;
};

// The texts a widget paints itself, its children left out.
inline std::vector<TextoPintado> TextosPintados(QWidget *w)
{
    LienzoDeTextos lienzo(w->size());
    w->render(&lienzo, QPoint(), QRegion(), QWidget::RenderFlags());
    std::vector<TextoPintado> t = lienzo.Textos();
    for (TextoPintado &p : t)
        if (p.sitio.isEmpty())
            p.sitio = QRectF(QPointF(0, 0), QSizeF(w->size()));
    return t;
}

// The first text a widget paints past the side of its room, and the pixels
// cut off; empty when every one reads whole.
inline std::pair<QString, int> TextoCortado(QWidget *w)
{
    const std::vector<TextoPintado> pintados = TextosPintados(w);
    for (const TextoPintado &p : pintados) {
        // A text painted again over a part of it (its selected part, in the
        // selection's colours) has the room of every painting.
        QRectF sitio = p.sitio;
        for (const TextoPintado &otro : pintados)
            if (otro.texto == p.texto && otro.donde == p.donde)
                sitio |= otro.sitio;
        const double fuera = std::max(sitio.left() - p.donde.left(), p.donde.right() - sitio.right());
        if (!p.texto.trimmed().isEmpty() && fuera > 1)
            return {p.texto, int(std::ceil(fuera))};
    }
    return {};
}

// The first control stacked over a text a widget paints (a picture laid on a
// box's end), and the text; nothing when every text is in sight.
inline std::pair<QString, QWidget *> TextoTapado(QWidget *w)
{
    QWidget *padre = w->parentWidget();
    if (!padre)
        return {};
    const QObjectList hermanos = padre->children();
    const qsizetype propio = hermanos.indexOf(w);
    for (const TextoPintado &p : TextosPintados(w)) {
        if (p.texto.trimmed().isEmpty())
            continue;
        // What of the text is drawn, in its parent's frame.
        const QRect texto = p.donde.intersected(p.sitio).toAlignedRect().translated(w->pos()).adjusted(1, 1, -1, -1);
        for (qsizetype i = propio + 1; i < hermanos.size(); ++i) {
            auto *encima = qobject_cast<QWidget *>(hermanos[i]);
            if (encima && !encima->isWindow() && encima->isVisibleTo(padre) && encima->geometry().intersects(texto))
                return {p.texto, encima};
        }
    }
    return {};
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
        if (campo && dentroDe(b, "QScrollArea") ? anchoALaVista(b, v) != b->width() : vista.size() != b->size())
            p << QStringLiteral("botón \"%1\" (%2) cortado").arg(b->text(), nombre(b));
    }
    // A bar of tools shows them all, none hidden behind its "»", where the
    // screen has room for the window to show them.
    for (QToolBar *b : v->findChildren<QToolBar *>()) {
        if (!b->isVisibleTo(v))
            continue;
        const auto *mas = b->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        if (mas && mas->isVisibleTo(v) && b->sizeHint().width() - b->width() <= libre().width() - marco.width())
            p << QStringLiteral("barra %1: herramientas escondidas tras \"»\" (%2 de %3 px)")
                     .arg(nombre(b)).arg(b->width()).arg(b->sizeHint().width());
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
            const QFontMetrics fm(lista->font());
            const bool compacta = lista->property(ui::SideBarDelegate::Compacta).toBool();
            for (int i = 0; i < lista->count(); ++i) {
                const QRect r = lista->visualItemRect(lista->item(i));
                const int arriba = lista->viewport()->mapTo(v, r.topLeft()).y();
                const QString texto = lista->item(i)->text();
                if (lista->item(i)->isHidden())
                    continue;
                if (arriba < enVentana.top() || arriba + r.height() - 1 > enVentana.bottom())
                    p << QStringLiteral("lateral \"%1\" fuera de la vista").arg(texto);
                // Compact, the caption is one line beside its picture; else it
                // wraps under it, a word never broken.
                int sitio = r.width() - 8;
                int largo = 0;
                if (compacta) {
                    sitio -= std::min(lista->iconSize().height(), fm.height() + 2) + 4;
                    largo = fm.horizontalAdvance(texto);
                } else {
                    for (const QString &palabra : texto.split(u' ', Qt::SkipEmptyParts))
                        largo = std::max(largo, fm.horizontalAdvance(palabra));
                }
                if (largo > sitio)
                    p << QStringLiteral("lateral \"%1\" cortado, le faltan %2 px").arg(texto).arg(largo - sitio);
            }
        }
        // The groups' titles, whole as they are painted (bold, by the bar's style).
        for (QToolBox *caja : barra->findChildren<QToolBox *>()) {
            for (QAbstractButton *titulo : caja->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
                if (!titulo->isVisibleTo(v))
                    continue;
                const std::vector<TextoPintado> pintados = TextosPintados(titulo);
                QString leido;
                for (const TextoPintado &t : pintados)
                    leido += t.texto;
                const auto [fuera, pxFuera] = TextoCortado(titulo);
                const QString titulado = QString(titulo->text()).replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                                             .remove(u'&').replace(u'\x01', u'&');
                if (leido == titulado && pxFuera == 0)
                    continue;
                int falta = pxFuera;
                if (!pintados.empty())
                    falta = std::max(falta, int(std::ceil(QFontMetricsF(pintados[0].fuente).horizontalAdvance(titulado)
                                                          - (pintados[0].sitio.right() - pintados[0].donde.left()))));
                p << QStringLiteral("título lateral \"%1\" cortado (se lee \"%2\"), le faltan %3 px")
                         .arg(titulado, leido).arg(std::max(falta, 1));
            }
        }
    }
    // The grids and the lists in columns: every column there without
    // scrolling sideways, each heading whole over its column (or the columns
    // it spans).
    const auto columnas = [&](QAbstractItemView *t, const QHeaderView *h) {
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
        const auto cabecera = FaltaEnCabecera(t, h);
        if (!cabecera.first.isEmpty())
            p << QStringLiteral("rejilla %1: cabecera \"%2\" cortada, le faltan %3 px")
                     .arg(nombre(t), cabecera.first).arg(cabecera.second);
    };
    for (QTreeView *t : v->findChildren<QTreeView *>())
        if (t->isVisibleTo(v) && t->model() && !t->isHeaderHidden())
            columnas(t, t->header());
    for (QTableView *t : v->findChildren<QTableView *>()) {
        if (!t->isVisibleTo(v) || dentroDe(t, "QCalendarWidget") || t->model() == nullptr)
            continue;
        const QHeaderView *h = t->horizontalHeader();
        columnas(t, h);
        // A code, an amount, a date or a word is read whole; a longer text
        // may end in "…" where the column ends, unless the grid leaves room
        // unused at its right that would show it.
        const QAbstractItemModel *m = t->model();
        const int sobra = aLaVista(t->viewport(), v).width() - (h->length() - h->offset());
        // The style's text margins, the grid line and a pixel of rounding.
        const int margen = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 2;
        bool leida = t->textElideMode() != Qt::ElideMiddle; // a path shortened in its middle by design
        const auto *flex = qobject_cast<const ui::FlexGrid *>(t);
        const int fijas = flex ? flex->FixedCols() : 0;
        for (int c = 0; c < h->count() && leida; ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 2)
                continue;
            for (int f = 0; f < std::min(m->rowCount(), 100) && leida; ++f) {
                if (t->isRowHidden(f))
                    continue;
                const QModelIndex i = m->index(f, c);
                // The spaces around it are drawn too.
                const QString texto = i.data(Qt::DisplayRole).toString();
                // A caption of a fixed column is a label: it reads whole, words and all.
                if (texto.trimmed().isEmpty() || t->columnSpan(f, c) > 1)
                    continue;
                const bool palabras = texto.trimmed().contains(u' ') && c >= fijas;
                const QVariant fuente = i.data(Qt::FontRole);
                const QFontMetrics fm(fuente.isValid() ? fuente.value<QFont>() : t->font());
                const int falta = fm.horizontalAdvance(texto) + margen - h->sectionSize(c);
                if (falta > 0 && (!palabras || falta <= sobra)) {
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
        const bool desplazable = dentroDe(e, "QScrollArea");
        const int ancho = desplazable ? anchoALaVista(e, v) : vista.width();
        if (ancho != e->width() || (!desplazable && vista.height() != e->height()))
            p << QStringLiteral("caja %1 cortada (%2 de %3 px a la vista)").arg(nombre(e)).arg(ancho).arg(e->width());
        // Wide enough for what its field holds.
        const int falta = FaltaEnCaja(e);
        if (falta > 0)
            p << QStringLiteral("caja %1 estrecha: %2 px para %3 caracteres, le faltan %4")
                     .arg(nombre(e)).arg(e->width()).arg(LargoDeCaja(e)).arg(falta);
    }
    // A caption reads whole: a label, a check box or an option.
    for (QWidget *w : v->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(v) || dentroDe(w, "QAbstractItemView") || dentroDe(w, "QTabBar")
            || dentroDe(w, "QAbstractSpinBox") || dentroDe(w, "QCalendarWidget"))
            continue;
        QString texto;
        auto *l = qobject_cast<QLabel *>(w);
        // A caption that wraps needs the lines it takes at its width.
        if (l && l->wordWrap() && !Qt::mightBeRichText(l->text()) && !l->text().trimmed().isEmpty()) {
            const int falta = l->heightForWidth(l->width()) - l->height();
            if (falta > 0)
                p << QStringLiteral("rótulo \"%1\" (%2) cortado por abajo, le faltan %3 px")
                         .arg(l->text().trimmed().left(40), nombre(l)).arg(falta);
            continue;
        }
        if (l && l->pixmap().isNull())
            texto = l->text();
        else if (w->inherits("QCheckBox") || w->inherits("QRadioButton"))
            texto = static_cast<QAbstractButton *>(w)->text();
        if (texto.trimmed().isEmpty() || Qt::mightBeRichText(texto))
            continue;
        const int falta = w->sizeHint().width() - w->width();
        if (falta > 0)
            p << QStringLiteral("rótulo \"%1\" (%2) cortado, le faltan %3 px").arg(texto.trimmed(), nombre(w)).arg(falta);
    }
    // Every text painted whole inside its room (a box scrolled sideways, a
    // date or a list's choice drawn past its edge).
    for (QWidget *w : v->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(v) || dentroDe(w, "QAbstractItemView") || w->inherits("QAbstractItemView")
            || aLaVista(w, v).isEmpty() || (dentroDe(w, "QToolBox") && w->parentWidget()->inherits("QToolBox")))
            continue;
        // A box too narrow for its field is told once, above.
        if (auto *e = qobject_cast<QLineEdit *>(w); e && !dentroDe(e, "QAbstractSpinBox") && FaltaEnCaja(e) > 0)
            continue;
        const auto [texto, falta] = TextoCortado(w);
        if (falta > 0)
            p << QStringLiteral("texto \"%1\" (%2) cortado, le faltan %3 px").arg(texto.trimmed(), nombre(w)).arg(falta);
        if (const auto [tapado, encima] = TextoTapado(w); encima)
            p << QStringLiteral("texto \"%1\" (%2) tapado por %3").arg(tapado.trimmed(), nombre(w), nombre(encima));
    }
    // A list shows each of its choices whole.
    for (QComboBox *c : v->findChildren<QComboBox *>()) {
        if (!c->isVisibleTo(v) || dentroDe(c, "QAbstractItemView"))
            continue;
        const auto [texto, falta] = FaltaEnLista(c);
        if (falta > 0)
            p << QStringLiteral("lista %1 estrecha: \"%2\" no cabe, le faltan %3 px").arg(nombre(c), texto).arg(falta);
    }
    return p;
}


inline void captura(QWidget *w, const QString &nombre)
{
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath(nombre))) << nombre.toStdString();
}

// The tab widgets of `dentro` that no other tab widget of it holds.
inline QList<QTabWidget *> PestanasDe(QWidget *dentro)
{
    QList<QTabWidget *> out;
    for (QTabWidget *t : dentro->findChildren<QTabWidget *>()) {
        bool propia = true;
        for (QObject *p = t->parent(); p && p != dentro; p = p->parent())
            propia = propia && !qobject_cast<QTabWidget *>(p);
        if (propia)
            out << t;
    }
    return out;
}

// Problemas with every page of every tab turned to, as the user turns them
// (a page the window keeps disabled too); each tab is left on its page.
inline QStringList ProblemasEnCadaPagina(QWidget *v)
{
    QStringList p = Problemas(v);
    std::function<void(QWidget *)> recorre = [&](QWidget *dentro) {
        for (QTabWidget *t : PestanasDe(dentro)) {
            if (!t->isVisibleTo(v))
                continue;
            const int antes = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                QTest::qWait(20); // laid out as it shows
                p << Problemas(v);
                recorre(t->widget(i));
            }
            t->setCurrentIndex(antes);
        }
    };
    recorre(v);
    p.removeDuplicates();
    return p;
}

// What a walk checks of each window it comes to: what the screen shows,
// unless the test gives it another check.
using Revisor = std::function<void(QWidget *ventana, const QString &nombre, QStringList &problemas)>;
inline Revisor &RevisorDeVentanas()
{
    static Revisor revisor;
    return revisor;
}

// A window on screen, checked; its picture at 1280×1024 for people.
inline void Anota(QWidget *v, const QString &nombreVentana, QStringList &todos)
{
    const QPointer<QWidget> viva(v);
    QTest::qWait(50); // its layout settled, as the user sees it
    // The wait may run what the window queued on showing: one that asks
    // first and closes on the default answer (the currency converter) is
    // gone by now, with nothing to check.
    if (!viva || !viva->isVisible())
        return;
    if (RevisorDeVentanas()) {
        RevisorDeVentanas()(v, nombreVentana, todos);
        return;
    }
    if (pantalla() == QLatin1String("1280x1024"))
        captura(v, nombreVentana + QStringLiteral("-1280x1024.png"));
    for (const QString &p : ProblemasEnCadaPagina(v))
        todos << nombreVentana + QStringLiteral(": ") + p;
}

// A window a test made: shown as the program shows it, checked, closed.
inline void RevisaVentana(QWidget *v, const QString &nombreVentana, QStringList &todos)
{
    QPointer<QWidget> viva(v);
    v->show();
    // A window that asks first and closes on the default answer (the
    // currency converter) has nothing to check.
    if (!torvex::test::EsperaExpuesta(v) || !viva || !viva->isVisible())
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

// Problems known and left to their windows' own work, each the start of a
// problem line: taken out of `todos`. One that no longer shows is reported,
// so that the list only shrinks.
inline void QuitaPendientes(QStringList &todos, const QStringList &pendientes)
{
    // They are the screen's.
    if (RevisorDeVentanas())
        return;
    for (const QString &pendiente : pendientes) {
        const qsizetype antes = todos.size();
        todos.removeIf([&pendiente](const QString &p) { return p.startsWith(pendiente); });
        EXPECT_LT(todos.size(), antes) << "ya no pasa, quítelo de los pendientes: " << pendiente.toStdString();
    }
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
