/*
 * Builds the settings dialog in code, fills it from the stored settings and writes them back on
 * closing. The constructor lays out the three tabs and then reads the values; done() stores them
 * again, so a setting added to one needs its pair in the other. The close picture and Escape call
 * done() directly, and Qt's own ways of closing a dialog reach it too. The browse buttons only
 * change the path fields: nothing is stored before done().
 */
#include "programs/SULVANE/FOpciones.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/Toma.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/FMain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::sulvane {

namespace {

QLabel *cabecera(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The stored form of a group of three: the position of the checked button as text, so the second
// one gives "1". With none checked the result is a null string, which matches no button when the
// constructor reads it back.
QString textoDe(QRadioButton *const (&botones)[3])
{
    for (int i = 0; i < 3; ++i)
        if (botones[i]->isChecked())
            return QString::number(i);
    return {};
}

} // namespace

FOpciones::FOpciones(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FOpciones"));
    setWindowTitle(QString());
    auto *titulo = new QWidget(this);
    auto *tituloCapas = new QHBoxLayout(titulo);
    auto *panel = new QLabel(QStringLiteral("  Opciones de configuración"), titulo);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    Image5 = new QLabel(titulo);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setToolTip(QStringLiteral("Click para cerrar la ventana de configuración"));
    Image5->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16, 16));
    Image5->setAttribute(Qt::WA_Hover);
    // A QLabel has no clicked signal, so eventFilter() watches the picture's mouse events instead.
    Image5->installEventFilter(this);
    tituloCapas->addWidget(panel, 1);
    tituloCapas->addWidget(Image5);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *rutas = new QWidget;
    auto *rc = new QVBoxLayout(rutas);
    rc->addWidget(cabecera(QStringLiteral("  Ruta de las aplicaciones:"), rutas));
    // Adds one row of label, text box and browse button. The box goes out through the reference e,
    // which is how RFN and RTV are set, and accion is the member run on a click. The lambda
    // captures locals by reference, so it must not outlive the constructor.
    const auto fila = [&](const QString &etiqueta, const QString &caja, const QString &imagen, QLineEdit *&e,
                          void (FOpciones::*accion)()) {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(etiqueta, rutas));
        e = new QLineEdit(rutas);
        e->setObjectName(caja);
        // A folder, as typed.
        ui::LeeTexto(e);
        h->addWidget(e, 1);
        auto *b = new QToolButton(rutas);
        b->setObjectName(imagen);
        b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        connect(b, &QToolButton::clicked, this, accion);
        h->addWidget(b);
        rc->addLayout(h);
    };
    fila(QStringLiteral(" Fenlora"), QStringLiteral("RFN"), QStringLiteral("Image1"), RFN, &FOpciones::BuscaFenlora);
    fila(QStringLiteral(" TorVex"), QStringLiteral("RTV"), QStringLiteral("Image2"), RTV, &FOpciones::BuscaTorVex);
    auto *unidad = new QHBoxLayout;
    unidad->addWidget(new QLabel(QStringLiteral(" Unidad A:"), rutas));
    Disquete = new QLineEdit(rutas);
    Disquete->setObjectName(QStringLiteral("Disquete"));
    ui::LeeTexto(Disquete);
    Disquete->setToolTip(QStringLiteral("Carpeta del soporte extraíble; cada disco de una copia en A: es una carpeta Disco1, Disco2..."));
    unidad->addWidget(Disquete, 1);
    rc->addLayout(unidad);
    rc->addStretch();
    SSTab1->addTab(rutas, QStringLiteral("Copiar/Restaurar"));

    auto *general = new QWidget;
    auto *gc = new QVBoxLayout(general);
    // The text is read as UTF-8 because of its accented letters; the name is plain ASCII.
    const auto opcion = [&](const char *nombre, const char *texto, QButtonGroup *grupo) {
        auto *o = new QRadioButton(QString::fromUtf8(texto), general);
        o->setObjectName(QString::fromLatin1(nombre));
        grupo->addButton(o);
        gc->addWidget(o);
        return o;
    };
    // The six radio buttons share one parent, where Qt would let just one of them be checked. The
    // two groups split them, so that compression and overwriting are chosen apart.
    auto *compresion = new QButtonGroup(this);
    auto *sobre = new QButtonGroup(this);
    gc->addWidget(cabecera(QStringLiteral("  Opciones para realizar la copia de seguridad:"), general));
    gc->addWidget(new QLabel(QStringLiteral("Que tipo de compresión desea utilizar al hacer una copia de seguridad:"), general));
    Option1 = opcion("Option1", "Ninguna, sólo almacenar (no hay compresión).", compresion);
    Option2 = opcion("Option2", "Comprimir los datos para ahorrar tiempo (compresión media).", compresion);
    Option3 = opcion("Option3", "Comprimir los datos para ahorrar espacio (compresión máxima).", compresion);
    gc->addWidget(cabecera(QStringLiteral("  Opciones para realizar la restauración:"), general));
    gc->addWidget(new QLabel(QStringLiteral("Si el archivo(s) ya existe(n) en la carpeta destino, que desea hacer:"), general));
    Option4 = opcion("Option4", "No sobreescribir nunca los archivos.", sobre);
    Option5 = opcion("Option5", "Sobreescribir siempre los archivos.", sobre);
    Option6 = opcion("Option6", "Preguntar mientras se restauran los archivos (Recomendado).", sobre);
    gc->addStretch();
    SSTab1->addTab(general, QStringLiteral("General"));

    auto *avanzadas = new QWidget;
    auto *ac = new QVBoxLayout(avanzadas);
    ac->addWidget(cabecera(QStringLiteral("  Información adicional:"), avanzadas));
    const auto casilla = [&](const char *nombre, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), avanzadas);
        c->setObjectName(QString::fromLatin1(nombre));
        ac->addWidget(c);
        return c;
    };
    Check1 = casilla("Check1", "Guardar ficheros de registro (Recomendado)");
    Check2 = casilla("Check2", "Generar informe resumen al finalizar la copia");
    Check3 = casilla("Check3", "Realizar compactación antes de copiar (Recomendado)");
    ac->addStretch();
    SSTab1->addTab(avanzadas, QStringLiteral("Avanzadas"));

    auto *capas = new QVBoxLayout(this);
    capas->addWidget(titulo);
    capas->addWidget(SSTab1, 1);
    resize(520, 340);
    // After the resize, so that the window is centred at its final size.
    CentraFormulario(this);

    // Shown as stored; a text that is none of the choices chooses none.
    RFN->setText(LeeValorClave(ClaveGeneral, QStringLiteral("RutaFenlora")));
    RTV->setText(LeeValorClave(ClaveGeneral, QStringLiteral("RutaTorVex")));
    Disquete->setText(LeeCarpetaDisquete());
    // Exclusive groups do not let their checked button be cleared by itself. With the rule off,
    // each button takes its state from the comparison alone, and all three may stay clear; it must
    // be back on before the user clicks.
    for (QButtonGroup *g : {compresion, sobre})
        g->setExclusive(false);
    const QString comp = LeeValorClave(ClaveCopiar, QStringLiteral("Comp"));
    const QString sob = LeeValorClave(ClaveRestaurar, QStringLiteral("Sob"));
    QRadioButton *const c[3] = {Option1, Option2, Option3};
    QRadioButton *const s[3] = {Option4, Option5, Option6};
    // The comparison is between texts, not numbers: "1" checks Option2 or Option5, while "01" or
    // an empty text checks nothing.
    for (int i = 0; i < 3; ++i) {
        c[i]->setChecked(comp == QString::number(i));
        s[i]->setChecked(sob == QString::number(i));
    }
    for (QButtonGroup *g : {compresion, sobre})
        g->setExclusive(true);
    // toInt() gives 0 for an empty text or one that is not a number, so such a value leaves the
    // box clear.
    Check1->setChecked(LeeValorClave(ClaveAvanzadas, QStringLiteral("Registro")).toInt() != 0);
    Check2->setChecked(LeeValorClave(ClaveAvanzadas, QStringLiteral("Informe")).toInt() != 0);
    Check3->setChecked(LeeValorClave(ClaveAvanzadas, QStringLiteral("Compactar")).toInt() != 0);
    SSTab1->setCurrentIndex(0);
}

// Accepting, rejecting and closing the window all end here, which makes it the one place to save.
// guardado_ keeps a repeated call from writing again; it is never set back, so an object saves its
// settings once and another showing needs a new object.
void FOpciones::done(int r)
{
    if (!guardado_) {
        guardado_ = true;
        QRadioButton *const c[3] = {Option1, Option2, Option3};
        QRadioButton *const s[3] = {Option4, Option5, Option6};
        GuardaValorClave(ClaveGeneral, QStringLiteral("RutaFenlora"), RFN->text());
        GuardaValorClave(ClaveGeneral, QStringLiteral("RutaTorVex"), RTV->text());
        GuardaValorClave(ClaveAvanzadas, QStringLiteral("Disquete"), Disquete->text().trimmed());
        // With no button checked an empty text is stored, so an unset choice stays unset instead
        // of turning into the first option.
        GuardaValorClave(ClaveCopiar, QStringLiteral("Comp"), textoDe(c));
        GuardaValorClave(ClaveRestaurar, QStringLiteral("Sob"), textoDe(s));
        GuardaValorClave(ClaveAvanzadas, QStringLiteral("Registro"), Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        GuardaValorClave(ClaveAvanzadas, QStringLiteral("Informe"), Check2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        GuardaValorClave(ClaveAvanzadas, QStringLiteral("Compactar"), Check3->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Last, because QDialog::done() emits the closing signals and lets exec() return: whoever
    // waits for the dialog then finds the new settings stored.
    QDialog::done(r);
}

// The filter only watches: each event still goes on to the base class, and the picture gets it as
// usual.
bool FOpciones::eventFilter(QObject *o, QEvent *e)
{
    if (o == Image5) {
        // The close picture lights up under the pointer.
        if (e->type() == QEvent::Enter)
            Image5->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(16, 16));
        else if (e->type() == QEvent::Leave)
            Image5->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16, 16));
        else if (e->type() == QEvent::MouseButtonRelease)
            done(QDialog::Accepted);
    }
    return QDialog::eventFilter(o, e);
}

// QDialog would treat Escape as a rejection. Here it gives Accepted, the same result as the close
// picture, in keeping with a dialog that saves in either case.
void FOpciones::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        done(QDialog::Accepted);
        return;
    }
    QDialog::keyPressEvent(e);
}

void FOpciones::BuscaFenlora() { busca(QStringLiteral("Fenlora.exe")); }
void FOpciones::BuscaTorVex() { busca(QStringLiteral("TorVex.exe")); }

void FOpciones::busca(const QString &programa)
{
    const QString elegido = ui::dialogos().AbreFichero(QStringLiteral("*.exe|*.exe"), QString(), programa);
    // A cancelled choice, a file of another name or a path that is not an existing file leaves the
    // fields untouched. For TorVex.exe, a path ending in TORVEX.EXE passes.
    if (elegido.isEmpty() || !elegido.endsWith(programa, Qt::CaseInsensitive) || !QFileInfo(elegido).isFile())
        return;
    RFN->setText(elegido);
    RTV->setText(elegido);
}

} // namespace torvex::sulvane
