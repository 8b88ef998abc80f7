// New starts a record as the window starts one when it has just opened:
// whatever the record shown or saved before held, every control of the
// window (its boxes, marks, options, lists, grids, tabs, charts and picture)
// shows what a window opened afresh shows, save the code it proposes, which
// is the highest plus one.
#include "PruebaMaestro.h"

#include "data/companias/Empresas.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/TiposCliente.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "masters/almacenes/Almacenes.h"
#include "masters/articulos/MANTART.h"
#include "masters/bancos/Bancos.h"
#include "masters/carteras/TIPCARTERA.h"
#include "masters/clientes/Clientes.h"
#include "masters/fabricantes/FABRICANTES.h"
#include "masters/familias/FAMILIAS.h"
#include "masters/formaspago/FPAGO.h"
#include "masters/marco/ImagenMaestro.h"
#include "masters/proveedores/Proveedores.h"
#include "masters/representantes/ComiRepresent.h"
#include "masters/representantes/Representantes.h"
#include "masters/tablas/Divisas.h"
#include "masters/tablas/HACIENDA.h"
#include "masters/tablas/IDIOM.h"
#include "masters/tablas/POSTAL.h"
#include "masters/tablas/Zonas.h"
#include "masters/tiposcliente/TIPCLIENT.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <ostream>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// How the user asks for a new record: the hidden button's access key, or
// the side bar's item.
enum class Via { AltN, Lateral };

// What New comes over: the record typed, unsaved; the record just saved; or
// the record saved and then read back by its code, with what it stored.
enum class Antes { SinGrabar, Grabado, Releido };

// A window as the test drives it: its code box, the box that names the
// record (none where the window keeps no record of its own) and its side bar.
struct Abierta {
    std::unique_ptr<QWidget> ventana;
    QLineEdit *codigo = nullptr;
    QLineEdit *descripcion = nullptr;
    ui::SideBar *barra = nullptr;
    QString claveNuevo;
};

using Abre = std::function<Abierta()>;

template <class V>
Abre de()
{
    return [] {
        auto *v = new V;
        return Abierta{std::unique_ptr<QWidget>(v), v->CajaCodigo(), v->CajaDescripcion(), v->BarraLateral(),
                       v->Datos().claveNuevo};
    };
}

// What the user types, by the box's name, where the one typed into every
// box of its kind would be refused (a portfolio of collections for the
// purchases).
using Tecleos = QMap<QString, QString>;

struct Ventana {
    const char *nombre;
    Abre abre;
    Tecleos tecleos = {};
    bool graba = true; // it saves what it shows
};

struct Caso {
    const char *ventana;
    Abre abre;
    Tecleos tecleos;
    Via via;
    Antes antes;
};

const std::vector<Ventana> &ventanas()
{
    static const std::vector<Ventana> v{
        {"MANTART", de<MANTART>()},
        {"Almacenes", de<Almacenes>()},
        {"FAMILIAS", de<FAMILIAS>()},
        {"FABRICANTES", de<FABRICANTES>()},
        {"Divisas", de<Divisas>()},
        {"IDIOM", de<IDIOM>()},
        {"Zonas", de<Zonas>()},
        {"POSTAL", de<POSTAL>()},
        {"HACIENDA", de<HACIENDA>()},
        {"Clientes", de<Clientes>()},
        {"Proveedores", de<Proveedores>()},
        // The bank's ledger account is kept as its number.
        {"Bancos", de<Bancos>(), {{QStringLiteral("Text12"), QStringLiteral("5720000009")}}},
        {"Representantes", de<Representantes>()},
        {"FPAGO", de<FPAGO>(), {{QStringLiteral("Text6"), QStringLiteral("2")}}},
        {"TIPCLIENT", de<TIPCLIENT>()},
        {"TIPCARTERA", de<TIPCARTERA>()},
        // A representative's commissions: nothing of its own to save.
        {"ComiRepresent",
         [] {
             auto *v = new ComiRepresent;
             return Abierta{std::unique_ptr<QWidget>(v), v->Text7(), nullptr, v->SSListBar1(),
                            QStringLiteral("NUEVA")};
         },
         {},
         false},
    };
    return v;
}

std::vector<Caso> casos()
{
    std::vector<Caso> c;
    for (const Ventana &v : ventanas())
        for (Via via : {Via::AltN, Via::Lateral})
            for (Antes antes : {Antes::Grabado, Antes::SinGrabar, Antes::Releido})
                // What a record read shows is cleared alike by either road.
                if ((v.graba || antes == Antes::SinGrabar) && (antes != Antes::Releido || via == Via::Lateral))
                    c.push_back({v.nombre, v.abre, v.tecleos, via, antes});
    return c;
}

std::string nombreCaso(const ::testing::TestParamInfo<Caso> &i)
{
    return std::string(i.param.ventana) + (i.param.via == Via::AltN ? "_AltN" : "_Lateral")
        + (i.param.antes == Antes::Grabado ? "_TrasGrabar"
           : i.param.antes == Antes::Releido ? "_TrasLeer"
                                             : "_SinGrabar");
}

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << nombreCaso({c, 0});
}

// Whether the user can choose another entry of a closed list.
bool otraEntrada(const QComboBox *l)
{
    return !l->isEditable() && (l->count() > 1 || (l->count() == 1 && l->currentIndex() != 0));
}

// A control's inner parts (a list's box, a grid's editor) are the control's.
bool dentroDeOtro(const QWidget *w, const QWidget *ventana)
{
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const ui::FlexGrid *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QAbstractItemView *>(p)
            || qobject_cast<const QMenu *>(p) || qobject_cast<const QTextEdit *>(p)
            || qobject_cast<const QPlainTextEdit *>(p))
            return true;
    return false;
}

bool seMira(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QCheckBox *>(w)
        || qobject_cast<const QRadioButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QListWidget *>(w) || qobject_cast<const ui::FlexGrid *>(w)
        || qobject_cast<const QTabWidget *>(w) || qobject_cast<const QLabel *>(w)
        || qobject_cast<const QChartView *>(w);
}

// Every control the window shows, found by its type, each by a name that
// names the same control in another window of its class.
QList<std::pair<QString, QWidget *>> controles(QWidget *ventana)
{
    QList<std::pair<QString, QWidget *>> c;
    QMap<QString, int> vistos;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!seMira(w) || dentroDeOtro(w, ventana) || w->window() != ventana)
            continue;
        QStringList ruta;
        for (const QWidget *p = w; p && p != ventana; p = p->parentWidget()) {
            QString parte =
                p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
            // A tab's page by its place: the page brought forward goes last among its siblings.
            if (auto *pila = qobject_cast<const QStackedWidget *>(p->parentWidget()))
                parte += QStringLiteral("[%1]").arg(pila->indexOf(const_cast<QWidget *>(p)));
            ruta.prepend(parte);
        }
        const QString base = ruta.join(u'/');
        c.push_back({base + QStringLiteral("#%1").arg(vistos[base]++), w});
    }
    return c;
}

// A control's name without the toolkit's own parts between it and the window.
QString legible(const QString &nombre)
{
    QStringList partes = nombre.split(u'/');
    partes.removeIf([](const QString &p) { return p.startsWith(QLatin1String("qt_")); });
    return partes.join(u'/');
}

QString valorDe(QWidget *w)
{
    QString v;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        v = QStringLiteral("«%1» máx %2").arg(e->displayText()).arg(e->maxLength());
    else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        v = QStringLiteral("«%1»").arg(t->toPlainText());
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        v = QStringLiteral("«%1»").arg(t->toPlainText());
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        v = b->isChecked() ? QStringLiteral("marcada") : QStringLiteral("sin marcar");
    else if (auto *l = qobject_cast<QComboBox *>(w))
        v = QStringLiteral("%1 «%2» de %3").arg(l->currentIndex()).arg(l->currentText()).arg(l->count());
    else if (auto *l = qobject_cast<QListWidget *>(w))
        v = QStringLiteral("fila %1, %2 elegidas de %3").arg(l->currentRow()).arg(l->selectedItems().size()).arg(l->count());
    else if (auto *g = qobject_cast<ui::FlexGrid *>(w)) {
        QStringList celdas;
        for (int f = 0; f < g->Rows(); ++f) {
            QStringList fila;
            for (int c = 0; c < g->Cols(); ++c)
                fila << g->TextMatrix(f, c);
            celdas << fila.join(u'|') + (g->IsSubtotal(f) ? QStringLiteral(" (total)") : QString());
        }
        v = QStringLiteral("%1x%2 [%3]").arg(g->Rows()).arg(g->Cols()).arg(celdas.join(QStringLiteral(" / ")));
    } else if (auto *t = qobject_cast<QTabWidget *>(w))
        v = QStringLiteral("pestaña %1").arg(t->currentIndex());
    else if (auto *l = qobject_cast<QLabel *>(w))
        v = QStringLiteral("«%1»%2").arg(l->text(), l->pixmap().isNull() ? QString() : QStringLiteral(" con imagen"));
    else if (auto *g = qobject_cast<QChartView *>(w)) {
        QStringList barras;
        for (QAbstractSeries *serie : g->chart()->series())
            if (auto *b = qobject_cast<QBarSeries *>(serie))
                for (const QBarSet *conjunto : b->barSets())
                    for (int i = 0; i < conjunto->count(); ++i)
                        barras << QString::number(conjunto->at(i));
        v = QStringLiteral("«%1», %2 series [%3]")
                .arg(g->chart()->title())
                .arg(g->chart()->series().size())
                .arg(barras.join(u' '));
    }
    return v + (w->isEnabled() ? QString() : QStringLiteral(" (apagado)"));
}

using Estado = QMap<QString, QString>;

Estado estado(QWidget *ventana)
{
    Estado e;
    for (const auto &[nombre, w] : controles(ventana))
        e.insert(nombre, valorDe(w));
    return e;
}

// Brings forward the tabs a control lies in, as the user clicks them.
void alaVista(QWidget *w, QWidget *ventana)
{
    QList<std::pair<QTabWidget *, QWidget *>> pestanas;
    for (QWidget *p = w; p && p != ventana; p = p->parentWidget())
        if (auto *pila = qobject_cast<QStackedWidget *>(p->parentWidget()))
            if (auto *t = qobject_cast<QTabWidget *>(pila->parentWidget()))
                pestanas.prepend({t, p});
    for (const auto &[t, pagina] : pestanas)
        t->setCurrentWidget(pagina);
}

// What a box of its kind takes, other than what a new record shows.
QString valorPara(const QLineEdit *e)
{
    if (ui::CodigoDeCaja(e))
        return QStringLiteral("1");
    if (const std::optional<ui::TipoCifra> t = ui::TipoDeCaja(e)) {
        using C = ui::TipoCifra::Clase;
        switch (t->clase) {
        case C::Fecha:
            return e->inputMask().isEmpty() ? QStringLiteral("01/02/2026") : QStringLiteral("01022026");
        case C::Hora:
            return e->inputMask().isEmpty() ? QStringLiteral("09:30") : QStringLiteral("0930");
        case C::Entero:
            return QString::number(std::clamp(3.0, t->desde, t->hasta));
        default:
            return QStringLiteral("3");
        }
    }
    return QStringLiteral("Prueba");
}

QString valorParaCelda(const ui::FlexGrid *g, int col)
{
    if (const std::optional<ui::Toma> t = g->ColToma(col); t && std::holds_alternative<ui::TipoCodigo>(*t))
        return QStringLiteral("1");
    if (const std::optional<ui::TipoCifra> t = g->CifraDeCelda(col))
        return t->clase == ui::TipoCifra::Clase::Fecha ? QStringLiteral("01/02/2026") : QStringLiteral("3");
    return QStringLiteral("Prueba");
}

class NuevoComoRecienAbierta : public test::PruebaMaestro, public ::testing::WithParamInterface<Caso>
{
protected:
    void SetUp() override
    {
        PruebaMaestro::SetUp();
        sesion().DigitosCuenta = 10;
        for (int n = 1; n <= 10; ++n)
            Anade(data::RsIVATAB, {{"CodiIVA", QString::number(n)}, {"DescIVA", QStringLiteral("Tipo %1").arg(n)}});
        // What a code typed as "1" names, so that no lookup asks to create it.
        Anade(data::RsProveedoresTabla, {{"ProvCodigo", "0000000001"}, {"ProvNombre", "Suministros Norte"}});
        Anade(data::RsFABRICA, {{"FABCODIGO", "0001"}, {"FABDESCRIPCION", "Acme"}});
        Anade(data::RsTIPOCLI, {{"TIPOCODIGO", "0001"}, {"TIPODESCRIPCION", "Mayorista"}});
        Anade(data::RsMONEDATAB, {{"MONCODIGO", "0001"}, {"MONDESCRIPCION", "Euro"}});
        Anade(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Tornillo"}});
        // The lists that choose a record have one to choose.
        Anade(data::RsDELEG, {{"ZCOD", "28001"}, {"ZDEL", "Madrid"}, {"ZADM", "Centro"}});
        Anade(data::RsPOSTA, {{"CPOSTAL", "08001"}, {"LOCALI", "Barcelona"}, {"LOPROVI", "Barcelona"}});
        // The company's barcode prefix, which a new article's reference starts with.
        data::RsEMP->setIndex(QStringLiteral("INDMENUM"));
        data::RsEMP->Seek(QStringLiteral("="), {QStringLiteral("00001")});
        data::RsEMP->noMatch() ? data::RsEMP->AddNew() : data::RsEMP->Edit();
        data::RsEMP->setValue("MENUMEMPRESA", QStringLiteral("00001"));
        data::RsEMP->setValue("EMPCODIGOBARRASPREFIJO", QStringLiteral("84"));
        data::RsEMP->setValue("EMPCODIGOBARRASEMPRESA", QStringLiteral("12345"));
        data::RsEMP->Update();
        ASSERT_TRUE(carpeta_.isValid());
        QImage imagen(8, 8, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        imagen_ = carpeta_.filePath(QStringLiteral("logo.png"));
        ASSERT_TRUE(imagen.save(imagen_));
    }

    Abierta abreVentana()
    {
        Abierta v = GetParam().abre();
        v.ventana->show();
        QApplication::setActiveWindow(v.ventana.get());
        EXPECT_TRUE(test::EsperaActiva(v.ventana.get()));
        return v;
    }

    void nuevo(const Abierta &v)
    {
        if (GetParam().via == Via::AltN)
            alt(*v.ventana, Qt::Key_N);
        else
            v.barra->ClickItem(v.barra->FindItem(v.claveNuevo));
        QApplication::processEvents();
    }

    static void entraYTeclea(QWidget *w, const QString &texto)
    {
        w->setFocus(Qt::MouseFocusReason);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->selectAll();
            QTest::keyClicks(e, texto.left(e->maxLength()));
        } else {
            QTest::keyClicks(w, texto);
        }
    }

    // Changes every control the user can change, as the user does, and names
    // those it changed; the ones that a record chosen from a list replaces
    // come last. Each edit leaves the box before it by entering the next.
    QStringList cambiaTodo(const Abierta &abierta)
    {
        QWidget &v = *abierta.ventana;
        QStringList cambiados;
        const auto nombres = controles(&v);
        const auto nombre = [&](QWidget *w) {
            for (const auto &[n, c] : nombres)
                if (c == w)
                    return n;
            return QString();
        };
        const auto alcanzable = [&](QWidget *w) {
            alaVista(w, &v);
            return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
        };
        const auto tecleo = [&](QLineEdit *e) {
            return GetParam().tecleos.value(e->objectName(), valorPara(e));
        };
        // The code first, unless New proposed one: entering it starts a
        // record afresh.
        if (abierta.codigo->text().trimmed().isEmpty()) {
            entraYTeclea(abierta.codigo, tecleo(abierta.codigo));
            cambiados << nombre(abierta.codigo);
        }
        if (abierta.descripcion) {
            entraYTeclea(abierta.descripcion, QStringLiteral("Prueba"));
            cambiados << nombre(abierta.descripcion);
        }
        // Every tab looked at, which fills what each one shows of the record.
        for (const auto &[n, w] : nombres)
            if (auto *t = qobject_cast<QTabWidget *>(w)) {
                alaVista(t, &v);
                for (int i = 0; t->isEnabled() && i < t->count(); ++i)
                    t->setCurrentIndex(i);
            }
        for (const auto &[n, w] : nombres) {
            auto *r = qobject_cast<QRadioButton *>(w);
            if (r && !r->isChecked() && alcanzable(r))
                r->click();
        }
        // The boxes and grids, before the marks and again after them: a
        // mark may open a box or close a tab of grids.
        const auto tecleaCajas = [&] {
            for (const auto &[n, w] : nombres) {
                if (w == abierta.codigo || w == abierta.descripcion || cambiados.contains(n))
                    continue;
                auto *e = qobject_cast<QLineEdit *>(w);
                if (e && !e->isReadOnly() && alcanzable(e)) {
                    entraYTeclea(e, tecleo(e));
                    cambiados << n;
                } else if ((qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)) && alcanzable(w)) {
                    entraYTeclea(w, QStringLiteral("Prueba"));
                    cambiados << n;
                }
            }
            for (const auto &[n, w] : nombres) {
                auto *g = qobject_cast<ui::FlexGrid *>(w);
                if (!g || cambiados.contains(n) || !g->Editable() || !alcanzable(g))
                    continue;
                g->setFocus(Qt::MouseFocusReason);
                bool tecleada = false;
                // The rows it has: one that grows a row as it is filled grows it once.
                const int filas = g->Rows();
                for (int f = g->FixedRows(); f < filas; ++f)
                    for (int c = 0; c < g->Cols(); ++c) {
                        if (!g->isCellEditable(f, c))
                            continue;
                        g->Select(f, c);
                        if (!g->EditCell())
                            continue; // a total, or a cell the window keeps
                        if (auto *lista = qobject_cast<QComboBox *>(g->editorWidget()); lista && !lista->isEditable())
                            lista->setCurrentIndex((lista->currentIndex() + 1) % std::max(1, lista->count()));
                        else
                            g->setEditText(valorParaCelda(g, c));
                        if (g->commitEdit())
                            tecleada = true;
                        else
                            g->cancelEdit();
                    }
                if (tecleada)
                    cambiados << n;
            }
        };
        tecleaCajas();
        // A mark that another clears (of two that exclude each other) is
        // reached, but ends as it began.
        QMap<QCheckBox *, bool> marcas;
        for (const auto &[n, w] : nombres) {
            auto *b = qobject_cast<QCheckBox *>(w);
            if (b && alcanzable(b)) {
                marcas.insert(b, b->isChecked());
                b->click();
                cambiados << n;
            }
        }
        for (auto it = marcas.begin(); it != marcas.end(); ++it)
            if (it.key()->isChecked() == it.value())
                alcanzados_ << nombre(it.key());
        tecleaCajas();
        for (ImagenMaestro *i : v.findChildren<ImagenMaestro *>()) {
            dialogos.Responde(imagen_);
            i->menuin()->actions().first()->trigger();
            cambiados << nombre(i->Label3());
        }
        for (const auto &[n, w] : nombres) {
            auto *l = qobject_cast<QListWidget *>(w);
            if (l && l->count() > 0 && alcanzable(l)) {
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
                cambiados << n;
            }
        }
        for (const auto &[n, w] : nombres) {
            auto *l = qobject_cast<QComboBox *>(w);
            if (l && otraEntrada(l) && alcanzable(l)) {
                l->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(l, Qt::Key_Down);
                cambiados << n;
            }
        }
        // The tabs are left on their last page, where the window keeps them
        // unless it brings the first one forward.
        for (const auto &[n, w] : nombres)
            if (auto *t = qobject_cast<QTabWidget *>(w)) {
                alaVista(t, &v);
                for (int i = t->count() - 1; t->isEnabled() && i > t->currentIndex(); --i)
                    if (t->isTabEnabled(i)) {
                        t->setCurrentIndex(i);
                        break;
                    }
            }
        QApplication::processEvents();
        for (const QString &n : std::as_const(alcanzados_))
            cambiados.removeAll(n);
        return cambiados;
    }

    QTemporaryDir carpeta_;
    QStringList alcanzados_; // reached by the user's changes, but not changed
    QString imagen_;
};

TEST_P(NuevoComoRecienAbierta, CadaControlVuelveAComoLoMuestraUnaVentanaRecienAbierta)
{
    const Caso &caso = GetParam();
    Abierta v = abreVentana();
    QWidget *ventana = v.ventana.get();
    nuevo(v);
    const Estado inicial = estado(ventana);
    const QString propuesto = v.codigo->text();

    const QStringList cambiados = cambiaTodo(v);
    const Estado lleno = estado(ventana);
    for (const QString &n : cambiados)
        EXPECT_NE(lleno.value(n), inicial.value(n)) << legible(n).toStdString() << " is not changed by the user's typing";
    // Every box, mark, list and grid the user can change was changed (the
    // code New proposed is kept).
    for (const auto &[n, w] : controles(ventana)) {
        if (w == v.codigo && !propuesto.isEmpty())
            continue;
        const bool editable = (qobject_cast<QLineEdit *>(w) && !static_cast<QLineEdit *>(w)->isReadOnly())
            || qobject_cast<QCheckBox *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || (qobject_cast<QComboBox *>(w) && otraEntrada(static_cast<QComboBox *>(w)));
        if (editable && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            EXPECT_TRUE(cambiados.contains(n) || alcanzados_.contains(n))
                << legible(n).toStdString() << " was not reached";
        }
    }
    const QString codigo = v.codigo->text();
    const QString descripcion = v.descripcion ? v.descripcion->text() : QString();

    const bool grabado = caso.antes != Antes::SinGrabar;
    if (grabado)
        v.barra->ClickItem(v.barra->FindItem(QStringLiteral("GRABAR")));
    if (caso.antes == Antes::Releido)
        escribe(v.codigo, codigo);
    nuevo(v);
    const Estado despues = estado(ventana);
    const QString nuevoCodigo = v.codigo->text();
    if (grabado && !propuesto.isEmpty()) {
        // The code saved is now the highest.
        EXPECT_EQ(nuevoCodigo, QString::number(codigo.toLongLong() + 1).rightJustified(codigo.size(), u'0'));
    }
    v.ventana.reset();

    // What a window opened afresh shows for a new record.
    Abierta fresca = abreVentana();
    nuevo(fresca);
    const Estado esperado = estado(fresca.ventana.get());
    QStringList distintos;
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        if (despues.value(it.key(), QStringLiteral("(no está)")) != it.value())
            distintos << QStringLiteral("%1: %2, recién abierta %3")
                             .arg(legible(it.key()), despues.value(it.key(), QStringLiteral("(no está)")), it.value());
    for (auto it = despues.begin(); it != despues.end(); ++it)
        if (!esperado.contains(it.key()))
            distintos << legible(it.key()) + QStringLiteral(": no está en una ventana recién abierta");
    EXPECT_TRUE(distintos.isEmpty()) << "New leaves, unlike a window opened afresh:\n"
                                     << distintos.join(u'\n').toStdString();

    if (grabado) {
        // It was saved: its code reads it back.
        escribe(fresca.codigo, codigo);
        EXPECT_EQ(fresca.descripcion->text(), descripcion);
    }
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ventanas, NuevoComoRecienAbierta, ::testing::ValuesIn(casos()), nombreCaso);

} // namespace
