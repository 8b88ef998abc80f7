/*
 * Runs a modal-style search list docked at the right edge of the screen, from which one row's code
 * and description are taken. The constructor builds the controls and loads the list for the search
 * type, and pon refills the grid for both the full load and the text search. Typing moves the
 * selection within the rows already loaded, while Enter in the text box replaces them with search
 * results. A double click or Enter on the grid goes through ElegirFila, which keeps the two texts
 * and accepts the dialog.
 */
#include "programs/QuintavoTerm/Lisem.h"

#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/BusquedaTerminal.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace torvex::quintavo {

Lisem::Lisem(int tipoBusqueda, QWidget *padre) : QDialog(padre), tipo_(tipoBusqueda)
{
    setObjectName(QStringLiteral("Lisem"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    auto *lay = new QVBoxLayout(this);
    titulo_ = new QLabel;
    titulo_->setObjectName(QStringLiteral("LABELBAJO"));
    titulo_->setStyleSheet(QStringLiteral("font-weight:bold;"));
    lay->addWidget(titulo_);
    auto *fila = new QHBoxLayout;
    familias_ = new QComboBox;
    familias_->setObjectName(QStringLiteral("Combo1"));
    auto *buscar = new QPushButton(QStringLiteral("&Buscar"));
    buscar->setObjectName(QStringLiteral("Label2"));
    // Push buttons in a dialog are auto-default, so Enter in an empty text box would otherwise
    // press one.
    buscar->setAutoDefault(false);
    fila->addWidget(familias_, 1);
    fila->addWidget(buscar);
    lay->addLayout(fila);
    texto_ = new QLineEdit;
    texto_->setObjectName(QStringLiteral("Text1"));
    // What the names start with.
    ui::LeeTexto(texto_);
    texto_->installEventFilter(this);
    lay->addWidget(texto_);
    reja_ = new ui::FlexGrid;
    reja_->setObjectName(QStringLiteral("busi"));
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    reja_->installEventFilter(this);
    lay->addWidget(reja_, 1);
    auto *salir = new QPushButton(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("ACEPTARLABEL"));
    salir->setAutoDefault(false);
    lay->addWidget(salir, 0, Qt::AlignRight);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(reja_, &ui::FlexGrid::DblClick, this, &Lisem::ElegirFila);
    connect(buscar, &QPushButton::clicked, this, &Lisem::CargarListaBusqueda);

    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // On a 1920x1040 area at 0,0, right() is 1919: the window starts at x 1499, y 8 and
        // measures 400x1024.
        setGeometry(r.right() - 420, r.top() + 8, 400, r.height() - 16);
    }
    const bool articulos = tipo_ == 11;
    familias_->setVisible(articulos);
    buscar->setVisible(articulos);
    if (articulos) {
        // Filled before the first load below, because familia() reads the current entry.
        familias_->addItems(pos::BusquedaTerminal::Familias());
        familias_->setCurrentIndex(0);
        // activated fires on the user's choice only, so setting the index does not load the list
        // twice.
        connect(familias_, &QComboBox::activated, this, &Lisem::CargarListaBusqueda);
    }
    CargarListaBusqueda();
    connect(texto_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty()) {
            CargarListaBusqueda();
            return;
        }
        // Row 0 holds the headings. The first description with the typed prefix wins, whatever its
        // case; without a match the selection stays.
        for (int f = 1; f < reja_->Rows(); ++f)
            if (reja_->TextMatrix(f, 1).startsWith(t, Qt::CaseInsensitive)) {
                reja_->Select(f, 1);
                reja_->ShowCell(f, 1);
                return;
            }
    });
}

// The first four characters of the entry are the filter. Types other than 11, and the entry
// starting "(Inc", give an empty one.
QString Lisem::familia() const
{
    const QString e = familias_->currentText();
    return tipo_ != 11 || e.left(4) == QLatin1String("(Inc") ? QString() : e.left(4);
}

void Lisem::pon(const QStringList &columnas, const QList<QStringList> &filas)
{
    // Drops the old records but keeps the heading row, so the first record lands in row 1.
    reja_->setRows(1);
    reja_->setCols(std::max<int>(1, int(columnas.size())));
    for (int c = 0; c < columnas.size(); ++c)
        reja_->setTextMatrix(0, c, columnas[c]);
    for (const QStringList &fila : filas) {
        const int f = reja_->Rows();
        reja_->setRows(f + 1);
        for (int c = 0; c < fila.size(); ++c)
            reja_->setTextMatrix(f, c, fila[c]);
    }
    if (reja_->Rows() > 1)
        reja_->Select(1, 0);
}

void Lisem::CargarListaBusqueda()
{
    const pos::BusquedaTerminal::Lista l = pos::BusquedaTerminal::Carga(tipo_, familia());
    pon(l.columnas, l.filas);
    titulo_->setText(pos::BusquedaTerminal::LineaTitulo(tipo_, l.filas.size()));
}

void Lisem::ElegirFila()
{
    // With only headings, or the cursor on them, nothing is chosen and the dialog stays open.
    if (reja_->Rows() <= 1 || reja_->Row() < 1)
        return;
    codigo_ = reja_->TextMatrix(reja_->Row(), 0).trimmed();
    descripcion_ = reja_->TextMatrix(reja_->Row(), 1).trimmed();
    accept();
}

bool Lisem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Escape) {
        // Cancelling leaves no code or description behind for the caller to read.
        codigo_.clear();
        descripcion_.clear();
        reject();
        return true;
    }
    if (objeto == reja_ && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        ElegirFila();
        return true;
    }
    if (objeto == texto_) {
        // The arrow only hands the focus to the grid; the next one moves through it.
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up) {
            reja_->setFocus();
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !texto_->text().trimmed().isEmpty()) {
            const auto l = pos::BusquedaTerminal::BuscaDescripcion(tipo_, texto_->text(), familia());
            pon(l.columnas, l.filas);
            if (tipo_ == 11 || tipo_ == 31) {
                reja_->setColHidden(0, true);
                // The cursor off the hidden code: on it, the arrows would not move through the list.
                if (reja_->Rows() > 1)
                    reja_->Select(1, 1);
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace torvex::quintavo
