/*
 * Drives the main window as a user does, through menu actions, list picks and key strokes. The
 * calls that open a window or change the year or the series first close whatever is still open, so
 * a window pointer got earlier must not be used after them. A window that is opened comes back
 * active, or null when it did not appear. Trouble is recorded as a non-fatal test failure or as a
 * null, false or empty result, and the run goes on, so callers check what they get.
 */
#include "secuencia/Escritorio.h"

#include "documents/ventana/IMFAC.h"
#include "documents/ventana/ImpresionDePrueba.h"
#include "finance/cartera/cartera.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBarTool.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "reports/dialogo/LISTA.h"
#include "session/inicio/FinPrograma.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/principal/gesMain.h"
#include "support/ConexionesDePrueba.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvex::secuencia {

namespace {

template <typename T>
T *activa(T *w)
{
    if (!w)
        return nullptr;
    QApplication::setActiveWindow(w);
    // Keyboard focus is only given inside an active window, and the typing done later relies on
    // it. A window that stays inactive is still returned.
    if (!QTest::qWaitForWindowActive(w))
        ADD_FAILURE() << "la ventana no se activa";
    return w;
}

} // namespace

const char *MenuDe(const QString &tipo)
{
    // Kinds match exactly, case included: "FACT" gives "M4051", "fact" gives null.
    static const std::pair<const char *, const char *> menus[] = {
        {"PRES", "M4020"}, {"PEDI", "M4030"}, {"ALBA", "M4040"}, {"FACT", "M4051"}, {"DEVO", "M4060"},
        {"CPED", "M5010"}, {"CALB", "M5020"}, {"CFAC", "M5031"},
    };
    for (const auto &[t, m] : menus)
        if (tipo == QLatin1String(t))
            return m;
    return nullptr;
}

Escritorio::Escritorio()
{
    // Set before the main window exists, so that it already holds while Carga runs.
    session::FijaTerminador([](int) {});
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    // What is printed is not what a run checks: the print dialog is let go.
    report::FijaDialogoInforme([](QWidget *) {});
    principal_ = new session::gesMain;
    principal_->Carga();
    principal_->show();
    if (!QTest::qWaitForWindowExposed(principal_))
        ADD_FAILURE() << "la ventana principal no se muestra";
}

Escritorio::~Escritorio()
{
    // The main window must still exist here, because Recoge tells it apart from the windows to
    // close. The empty terminator goes in last, once the pending deletions have run.
    Recoge();
    delete principal_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    session::FijaTerminador({});
}

void Escritorio::Menu(const char *clave)
{
    ui::CommandBarTool *t = principal_->Tool(QString::fromLatin1(clave));
    // Triggering a disabled action does nothing and says nothing, so it is reported here instead.
    if (!t || !t->Enabled()) {
        ADD_FAILURE() << "el menú " << clave << " no está disponible";
        return;
    }
    t->action()->trigger();
}

bool Escritorio::Ejercicio(const QString &anio)
{
    Recoge();
    ui::CommandBarTool *t = principal_->Tool(QStringLiteral("EJERCICIO"));
    QComboBox *lista = t ? t->combo() : nullptr;
    const int i = lista ? lista->findText(anio) : -1;
    // -1 stands for a missing tool, a tool without a list and a year not listed alike.
    if (i < 0)
        return false;
    lista->setCurrentIndex(i);
    // Setting the index from code does not emit activated, which Qt keeps for a user's pick, so it
    // is emitted by hand.
    emit lista->activated(i);
    return true;
}

QString Escritorio::Serie() const
{
    ui::CommandBarTool *t = principal_->Tool(QStringLiteral("CANAL"));
    return t ? t->Text().trimmed() : QString();
}

bool Escritorio::OfreceSerie(const QString &serie) const
{
    ui::CommandBarTool *t = principal_->Tool(QStringLiteral("CANAL"));
    return t && t->combo() && t->combo()->findText(serie) >= 0;
}

void Escritorio::Serie(const QString &serie)
{
    Recoge();
    ui::CommandBarTool *t = principal_->Tool(QStringLiteral("CANAL"));
    if (!t)
        return;
    QComboBox *lista = t->combo();
    const int i = lista ? lista->findText(serie) : -1;
    if (i < 0) {
        t->setText(serie);
        return;
    }
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

documents::IMFAC *Escritorio::Documento(const QString &tipo)
{
    Recoge();
    Menu(MenuDe(tipo));
    return activa(test::VentanaVisible<documents::IMFAC>("IMFAC"));
}

bool Escritorio::Carga(documents::IMFAC *w, double numero)
{
    w->cText61->setFocus();
    w->cText61->selectAll();
    // The whole number is typed through qint64: as a double, 2600000001 would come out as
    // "2.6e+09".
    QTest::keyClicks(w->cText61, QString::number(qint64(numero)));
    QTest::keyClick(w->cText61, Qt::Key_Return);
    // The loaded flag is not enough: the box must also still show the number asked for.
    return w->Doc().DocumentoCargado == 1 && qint64(w->cText61->text().toDouble()) == qint64(numero);
}

QString Escritorio::Imprime(documents::IMFAC *w)
{
    const QString carpeta = test::freshDir(QStringLiteral("impresas"));
    QString texto;
    {
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, carpeta);
        reports::RegistraDialogoInforme();
        test::ImprimeCuandoSalgaLaLista();
        w->Command4->click();
        // As the desktop keeps it: nothing else a run does prints.
        report::FijaDialogoInforme([](QWidget *) {});
        // Only the first printing is read, and before its folder is removed below.
        if (!impresoras.Impresiones().empty())
            texto = test::textoPdf(impresoras.Impresiones().front().fichero);
    }
    QDir(carpeta).removeRecursively();
    return texto;
}

void Escritorio::Cierra(documents::IMFAC *w)
{
    if (!w)
        return;
    w->Doc().Modificado = false; // what the step did not save it lets go
    w->close();
    // Deferred deletions are run at once, so the pointer passed in may be dangling on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

finance::cartera *Escritorio::Cartera(bool proveedores)
{
    Recoge();
    Menu(proveedores ? "M5050" : "M4070");
    auto *c = activa(test::VentanaVisible<finance::cartera>("cartera"));
    if (c)
        c->resize(1150, 720);
    return c;
}

void Escritorio::Cierra(finance::cartera *c)
{
    if (!c)
        return;
    c->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Escritorio::Recoge()
{
    // Documents go first through Cierra, which clears their modified mark; the general loop below
    // closes windows without doing so.
    if (auto *w = test::VentanaVisible<documents::IMFAC>("IMFAC"))
        Cierra(w);
    if (auto *c = test::VentanaVisible<finance::cartera>("cartera"))
        Cierra(c);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != principal_ && w->isVisible() && w->isWindow() && !w->inherits("QMenu"))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace torvex::secuencia
