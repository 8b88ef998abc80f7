/*
 * Shows the cheque layouts in a grid and saves them when the window closes. The constructor builds
 * the rows from a table and ends by loading the stored values through LEEMODELOSCHEQUE. The close
 * button and Aceptar both just close the window, so closeEvent is the single path to
 * GRABAMODELOSCHEQUE and there is no way out that discards changes. The twenty boxes live in one
 * array: the first ten belong to the "Pagaré" layout and the last ten to "Adicional", in the field
 * order of ModeloCheque.
 */
#include "finance/cartera/PARACHEQUE.h"
#include "platform/ui/VigiaCifras.h"

#include "finance/cartera/ModelosCheque.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::finance {

PARACHEQUE::PARACHEQUE(QWidget *padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("PARACHEQUE"));
    setWindowTitle(QStringLiteral("   Parametrización de Cheques"));
    auto *capa = new QVBoxLayout(this);

    auto *cabecera = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("   Parametrización de Cheques"), this);
    titulo->setObjectName(QStringLiteral("Panelsuper"));
    titulo->setStyleSheet(QStringLiteral("background:#1e3a5f; color:white; font-weight:bold; padding:4px;"));
    cabecera->addWidget(titulo, 1);
    auto *cerrar = new QToolButton(this);
    cerrar->setObjectName(QStringLiteral("controlcerrar"));
    cerrar->setText(QStringLiteral("×"));
    cerrar->setAutoRaise(true);
    connect(cerrar, &QToolButton::clicked, this, &QWidget::close);
    cabecera->addWidget(cerrar);
    capa->addLayout(cabecera);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Modelo de cheque activo:"), this), 0, 0);
    auto *grupo = new QButtonGroup(this);
    const char *modelos[] = {"Cheque", "Pagaré", "Adicional"};
    for (int i = 0; i < 3; ++i) {
        opciones_[i] = new QRadioButton(QString::fromUtf8(modelos[i]), this);
        opciones_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The ids 1 to 3 follow the numbering of ModelosCheque::activo, one more than the index in
        // opciones_.
        grupo->addButton(opciones_[i], i + 1);
        g->addWidget(opciones_[i], 0, i + 1);
    }
    opciones_[0]->setChecked(true);

    // One row per field of a layout; the day, month and year under a heading.
    const struct {
        // `etiqueta` is the label's object name and `texto` its caption. The rows must keep the
        // order of the fields in ModeloCheque, because the same index picks the caption, the width
        // and the value.
        const char *etiqueta, *texto;
    } filas[] = {{"Label10", "Modelo de cheque:"},
                 {"Label1", "Número de lineas hasta importe en ptas.:"},
                 {"Label2", "Número de columnas hasta importe en ptas.:"},
                 {"Label3", "Número de columnas hasta el nombre:"},
                 {"Label4", "Columnas hasta primera linea importe en letra:"},
                 {"Label5", "Columnas hasta segunda linea  importe letra:"},
                 {"Label7", "- Día en letra:"},
                 {"Label8", "- Mes en letra:"},
                 {"Label9", "- Año:"},
                 {"Label21", "Número de líneas hasta final cheque:"}};
    const QString fondoAdicional = QApplication::palette().color(QPalette::ToolTipBase).name();
    // The grid row is counted apart from the field index because the heading takes a row of its
    // own: field 5 sits in row 6, the heading in row 7 and field 6 in row 8.
    int fila = 1;
    for (int i = 0; i < 10; ++i) {
        if (i == 6) {
            auto *encabezado = new QLabel(QStringLiteral("Número de columnas desde el margen izquierdo hasta:"), this);
            encabezado->setObjectName(QStringLiteral("Label6"));
            g->addWidget(encabezado, fila++, 0, 1, 4);
        }
        auto *etiqueta = new QLabel(QString::fromUtf8(filas[i].texto), this);
        etiqueta->setObjectName(QString::fromLatin1(filas[i].etiqueta));
        g->addWidget(etiqueta, fila, 0);
        // The built-in layout is shown in labels, since it is not the user's to change.
        auto *general = new QLabel(ModeloGeneral()[size_t(i)], this);
        general->setObjectName(QStringLiteral("Label%1").arg(11 + i));
        g->addWidget(general, fila, 1);
        for (int columna = 0; columna < 2; ++columna) {
            auto *t = new QLineEdit(this);
            // Numbers run down each column, not across the row: field 0 is Text1 in the first
            // column and Text11 in the second, kept at indexes 0 and 10.
            const int n = columna * 10 + i + 1;
            t->setObjectName(QStringLiteral("Text%1").arg(n));
            // The box takes no more characters than the stored field holds, so what is typed is
            // not cut on saving. The limit of 999 below fits the same three characters.
            t->setMaxLength(AnchosModeloCheque[i]);
            // Past the model's name, lines and columns on the sheet.
            if (i > 0)
                ui::LeeComo(t, ui::Entero(0, 999));
            else
                ui::LeeTexto(t);
            t->setStyleSheet(columna == 0 ? QStringLiteral("background:#e0e0e0;")
                                          : QStringLiteral("background:%1;").arg(fondoAdicional));
            // Lets eventFilter turn Enter into a move to the next box.
            t->installEventFilter(this);
            textos_[n - 1] = t;
            g->addWidget(t, fila, 2 + columna);
        }
        ++fila;
    }
    capa->addLayout(g);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("Command1"));
    connect(aceptar, &QPushButton::clicked, this, &QWidget::close);
    botones->addWidget(aceptar);
    auto *ayuda = new QPushButton(QStringLiteral("A&yuda"), this);
    ayuda->setObjectName(QStringLiteral("cmdAyuda"));
    connect(ayuda, &QPushButton::clicked, this, [] {
        // Override cursors are stacked, so this one needs its matching restore after the call.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\pagares.htm"));
        QApplication::restoreOverrideCursor();
    });
    botones->addWidget(ayuda);
    capa->addLayout(botones);

    // Tab order: the options, the second column, the third, the buttons.
    QWidget *anterior = opciones_[2];
    setTabOrder(opciones_[0], opciones_[1]);
    setTabOrder(opciones_[1], opciones_[2]);
    // textos_ is ordered by column, so walking it takes the focus down Text1 to Text10 and then
    // Text11 to Text20. The boxes were created row by row, and without this Tab would jump between
    // the two columns.
    for (QLineEdit *t : textos_) {
        setTabOrder(anterior, t);
        anterior = t;
    }
    setTabOrder(anterior, aceptar);
    setTabOrder(aceptar, ayuda);

    resize(ui::TwipsAPixeles(8400), ui::TwipsAPixeles(6000, Qt::Vertical));
    // Must come last: it writes into the boxes and options created above.
    LEEMODELOSCHEQUE();
}

PARACHEQUE::~PARACHEQUE() = default;

// Counts from 1, unlike the array behind it, and gives null outside 1 to 20.
QLineEdit *PARACHEQUE::Text(int n) const
{
    return n >= 1 && n <= 20 ? textos_[n - 1] : nullptr;
}

// Counts from 0, unlike Text(), and gives null outside 0 to 2.
QRadioButton *PARACHEQUE::Option1(int n) const
{
    return n >= 0 && n <= 2 ? opciones_[n] : nullptr;
}

// Replaces whatever the boxes hold with the stored values. Fields arrive with their trailing
// blanks, and an absent record leaves its boxes empty.
void PARACHEQUE::LEEMODELOSCHEQUE()
{
    const ModelosCheque m = LeeModelosCheque();
    for (int i = 0; i < 10; ++i) {
        textos_[i]->setText(m.pagare[size_t(i)]);
        textos_[10 + i]->setText(m.adicional[size_t(i)]);
    }
    // LeeModelosCheque yields only 1, 2 or 3, which keeps this index within the array.
    opciones_[m.activo - 1]->setChecked(true);
}

// Gathers both columns and the active option and hands them over together; the built-in layout is
// written again along with them by GrabaModelosCheque.
bool PARACHEQUE::GRABAMODELOSCHEQUE()
{
    ModelosCheque m;
    for (int i = 0; i < 10; ++i) {
        m.pagare[size_t(i)] = textos_[i]->text();
        m.adicional[size_t(i)] = textos_[10 + i]->text();
    }
    // "Cheque" is what remains when neither of the other two is checked.
    m.activo = opciones_[1]->isChecked() ? 2 : opciones_[2]->isChecked() ? 3 : 1;
    if (GrabaModelosCheque(m))
        return true;
    ui::dialogos().MsgBox(QStringLiteral("No se han podido guardar los modelos de cheque en %1.").arg(RutaModelosCheque()),
                          ui::vbOKOnly | ui::vbExclamation, QStringLiteral("   Parametrización de Cheques"));
    return false;
}

void PARACHEQUE::closeEvent(QCloseEvent *evento)
{
    // A line or column typed and not left yet is a figure, or the window stays.
    if (!ui::CajasAdmitidas(this)) {
        // Ignoring the event keeps the window open with nothing saved, so the user can correct the
        // box.
        evento->ignore();
        return;
    }
    // The result is not looked at: after a failed save the user has already been told and the
    // window closes all the same.
    GRABAMODELOSCHEQUE();
    QWidget::closeEvent(evento);
}

// Enter on the keypad and on the main keyboard both move the focus along the tab order, from the
// last box to Aceptar. Returning true ends the key there, so the box never receives it; every
// other event goes on as usual.
bool PARACHEQUE::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::finance
