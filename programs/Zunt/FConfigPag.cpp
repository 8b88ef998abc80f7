/*
 * Keeps the page size and margins in the user's registry as text and lets the user edit them in a
 * dialog. AjustesPagina loads, stores and converts the values to twips; FConfigPag fills its boxes
 * first with defaults and then with what the registry holds, and writes them back on closing. The
 * position of an entry in Combo2 is the stored unit code that EnTwips switches on, so the two
 * orders must match.
 */
#include "programs/Zunt/FConfigPag.h"
#include "platform/ui/VigiaCifras.h"

#include "platform/registry/RegistryStore.h"
#include "platform/ui/Dialogos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::zunt {

const QString AjustesPagina::Clave = QStringLiteral("Software\\Kestrelon\\Reports\\Config");

namespace {
// Reading and saving both walk this list: a value whose name is not here is neither loaded nor
// stored.
const char *const Nombres[] = {"Pagina", "Ancho", "Alto", "Sup", "Inf", "Izq", "Der", "Unidad"};
} // namespace

AjustesPagina AjustesPagina::PorDefecto()
{
    AjustesPagina a;
    // Unit 3 is characters, so the default width of 42 becomes 42 x 120 = 5040 twips and the
    // height of 20 becomes 20 x 240 = 4800.
    a.valores = {{"Pagina", "0"}, {"Unidad", "3"}, {"Ancho", "42"}, {"Alto", "20"},
                 {"Sup", "1"},    {"Inf", "1"},    {"Izq", "1"},     {"Der", "1"}};
    return a;
}

AjustesPagina AjustesPagina::DelRegistro()
{
    AjustesPagina a;
    const RegistryStore store;
    for (const char *n : Nombres) {
        RegistryValue v;
        if (store.queryValue(Hive::CurrentUser, Clave, QLatin1String(n), v) != RegOk)
            continue;
        // A number stored as a DWORD is taken as its decimal text; other types and empty texts
        // count as missing.
        const QString texto = v.holdsText() ? v.text : v.type == RegDword ? QString::number(v.number) : QString();
        if (!texto.isEmpty())
            a.valores.insert(QLatin1String(n), texto);
    }
    return a;
}

// Stops at the first value that fails, so those written before it stay in the registry. A name
// absent from valores is passed over, and its stored value remains.
bool AjustesPagina::Guarda() const
{
    const RegistryStore store;
    if (store.createKey(Hive::CurrentUser, Clave) != RegOk)
        return false;
    for (const char *n : Nombres)
        if (valores.contains(QLatin1String(n)) &&
            store.setValue(Hive::CurrentUser, Clave, QLatin1String(n), RegistryValue::fromText(valores.value(n))) != RegOk)
            return false;
    return true;
}

std::optional<int> AjustesPagina::EnTwips(const QString &nombre) const
{
    bool ok = false;
    // A decimal comma is accepted: in centimetres "2,5" becomes 2.5 x 566.93, rounded to 1417
    // twips. An empty or missing text fails the conversion.
    const double v = valores.value(nombre).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The direction matters for characters alone, where a line is twice as high as a column is
    // wide.
    const bool vertical = nombre == QLatin1String("Alto") || nombre == QLatin1String("Sup") || nombre == QLatin1String("Inf");
    double porUnidad;
    // A missing unit counts as characters, as does a number outside 0 to 2.
    switch (valores.value(QStringLiteral("Unidad"), QStringLiteral("3")).toInt()) {
    case 0: porUnidad = 1440 / 2.54; break;  // centimetres
    case 1: porUnidad = 144 / 2.54; break;   // millimetres
    case 2: porUnidad = 1440; break;         // inches
    default: porUnidad = vertical ? 240 : 120; // characters: the terminal's columns and lines
    }
    const double t = std::nearbyint(v * porUnidad);
    if (!std::isfinite(t) || std::abs(t) > 1e9)
        return std::nullopt;
    return int(t);
}

FConfigPag::FConfigPag(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FConfigPag"));
    setWindowTitle(QString::fromUtf8("Configurar página"));
    // Sizes and margins in the page's unit: whole numbers, refused with a
    // word otherwise.
    const auto spin = [this](const char *nombre) {
        auto *s = new QLineEdit(this);
        s->setObjectName(QLatin1String(nombre));
        s->setAlignment(Qt::AlignRight);
        ui::LeeComo(s, ui::Entero(0, 9999));
        return s;
    };
    T1 = spin("T1");
    T2 = spin("T2");
    T3 = spin("T3");
    T4 = spin("T4");
    Text5 = spin("Text5");
    Text6 = spin("Text6");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItem(QStringLiteral("Ticket"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems({QString::fromUtf8("centímetros"), QString::fromUtf8("milímetros"), QStringLiteral("pulgadas"),
                      QStringLiteral("caracteres")});
    Option1 = new QRadioButton(QStringLiteral("Vertical"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Horizontal"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Check1 = new QCheckBox(QStringLiteral("&Predeterminado"), this);
    Check1->setObjectName(QStringLiteral("Check1"));

    auto *margenes = new QGroupBox(QString::fromUtf8("Márgenes"), this);
    auto *fm = new QFormLayout(margenes);
    fm->addRow(QStringLiteral("Superior:"), T1);
    fm->addRow(QStringLiteral("Inferior:"), T2);
    fm->addRow(QStringLiteral("Izquierdo:"), T3);
    fm->addRow(QStringLiteral("Derecho:"), T4);
    auto *papel = new QGroupBox(QString::fromUtf8("Tamaño del papel"), this);
    auto *fp = new QFormLayout(papel);
    fp->addRow(Combo1);
    fp->addRow(QStringLiteral("Ancho:"), Text5);
    fp->addRow(QStringLiteral("Alto:"), Text6);
    auto *orientacion = new QGroupBox(QString::fromUtf8("Orientación de la página"), this);
    auto *fo = new QFormLayout(orientacion);
    auto *opciones = new QHBoxLayout;
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    fo->addRow(QString::fromUtf8("Orientación:"), opciones);
    auto *unidad = new QGroupBox(QStringLiteral("Unidad de medida"), this);
    auto *fu = new QFormLayout(unidad);
    fu->addRow(QStringLiteral("Unidad:"), Combo2);
    fu->addRow(Check1);
    auto *columnas = new QHBoxLayout(this);
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(margenes);
    izquierda->addWidget(orientacion);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(papel);
    derecha->addWidget(unidad);
    columnas->addLayout(izquierda);
    columnas->addLayout(derecha);

    // Defaults go in first, because LeeConfiguracion leaves a box alone when its value is missing
    // or unusable.
    ValoresPorDefecto();
    LeeConfiguracion();
}

// These figures must agree with AjustesPagina::PorDefecto, which fills in missing values when a
// format is saved.
void FConfigPag::ValoresPorDefecto()
{
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(3);
    for (QLineEdit *s : {T1, T2, T3, T4})
        s->setText(QStringLiteral("1"));
    Text5->setText(QStringLiteral("42"));
    Text6->setText(QStringLiteral("20"));
}

void FConfigPag::LeeConfiguracion()
{
    const AjustesPagina a = AjustesPagina::DelRegistro();
    const auto lista = [&a](const char *n, QComboBox *c) {
        bool ok = false;
        const int i = a.valores.value(QLatin1String(n)).toInt(&ok);
        // -1 is Qt's index for no selection and can come from a saved currentIndex, so it is
        // accepted.
        if (ok && i >= -1 && i < c->count())
            c->setCurrentIndex(i);
    };
    lista("Pagina", Combo1);
    lista("Unidad", Combo2);
    const QList<std::pair<const char *, QLineEdit *>> campos = {{"Ancho", Text5}, {"Alto", Text6}, {"Sup", T1},
                                                              {"Inf", T2},     {"Izq", T3},    {"Der", T4}};
    for (const auto &[n, s] : campos) {
        bool ok = false;
        const int v = a.valores.value(QLatin1String(n)).toInt(&ok);
        // The same range the boxes admit. A stored "2,5" is not a whole number, so the box keeps
        // its default.
        if (ok && v >= 0 && v <= 9999)
            s->setText(QString::number(v));
    }
}

bool FConfigPag::GuardaConfiguracion()
{
    AjustesPagina a;
    a.valores = {{"Pagina", QString::number(Combo1->currentIndex())}, {"Ancho", Text5->text()},
                 {"Alto", Text6->text()},  {"Sup", T1->text()}, {"Inf", T2->text()},
                 {"Izq", T3->text()},      {"Der", T4->text()}, {"Unidad", QString::number(Combo2->currentIndex())}};
    return a.Guarda();
}

// QDialog comes through here on accept, reject and the window's close button alike, so cancelling
// stores the values too. A refused box keeps the dialog open; a failed save shows a message and
// the dialog still closes.
void FConfigPag::done(int r)
{
    // A size typed and not left yet is judged first: the page keeps figures.
    if (!ui::CajasAdmitidas(this))
        return;
    if (!GuardaConfiguracion())
        ui::dialogos().MsgBox(QString::fromUtf8("No se ha podido guardar la configuración de página."),
                              ui::vbExclamation, windowTitle());
    QDialog::done(r);
}

} // namespace torvex::zunt
