/*
 * Edits the colour table of the open Rezize database and offers a lookup over it. Opening or
 * clearing the editor proposes a code; leaving the code box looks that code up and fills the
 * description and the colour sample, which are then stored or deleted under it. The colour travels
 * as one integer, the same in the database and in color_. The lookup hands its choice back through
 * the shared result of session::busqueda(), which BuscaEnLista empties before opening it and again
 * after reading it.
 */
#include "programs/Rezize/FColores.h"

#include "data/maestros/Rezize.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/AvisoGrabado.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "programs/Rezize/Funciones.h"
#include "programs/Rezize/GeneradorRezize.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::rezize {

namespace {

bool abierta() { return data::BaseRezize.isSet() && data::BaseRezize->isOpen(); }

const QString Titulo = QStringLiteral("TORVEX");

// Red sits in the low byte, then green, then blue: 33023 is 255 + 256 * 128, so it gives red 255,
// green 128, blue 0. EligeColor packs the number the same way round.
QColor comoColor(qint32 rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

} // namespace

FColores::FColores(QWidget *padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FColores"));
    setModal(true);
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setMaxLength(2);
    Text2_ = new QLineEdit(this);
    Text2_->setObjectName(QStringLiteral("Text2"));
    // The description field holds 50 characters: more are not typed.
    Text2_->setMaxLength(50);
    for (QLineEdit *c : {Text1_, Text2_}) {
        c->setFrame(false);
        QPalette p = c->palette();
        p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        c->setPalette(p);
        c->installEventFilter(this);
    }
    // The code is filled out to its two digits and looked up however the
    // box is left.
    ui::LeeCodigo(Text1_, ui::Codigo(QStringLiteral("color"), 2), [this](const QString &) { return codigoTomado(); });
    ui::LeeTexto(Text2_);
    lupa_ = new QToolButton(this);
    lupa_->setObjectName(QStringLiteral("BuscaColor"));
    lupa_->setText(QStringLiteral("..."));
    lupa_->setFocusPolicy(Qt::NoFocus);
    Label3_ = new QLabel(this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setFrameShape(QFrame::Box);
    Label3_->setAutoFillBackground(true);
    Label3_->setMinimumHeight(20);
    paleta_ = new QToolButton(this);
    paleta_->setObjectName(QStringLiteral("EligeColor"));
    paleta_->setText(QStringLiteral("..."));
    paleta_->setFocusPolicy(Qt::NoFocus);

    SSListBar1_ = new ui::SideBar(this);
    SSListBar1_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *acciones = SSListBar1_->AddGroup(QStringLiteral("Acciones"), QStringLiteral("Acciones"));
    const struct {
        const char *clave, *caption;
    } comandos[] = {{"NUEVO", "&Nuevo"}, {"GRABAR", "&Grabar"}, {"IMPRIMIR", "&Imprimir"},
                    {"BORRAR", "&Borrar"}, {"SALIR", "&Salir"}};
    int n = 0;
    for (const auto &c : comandos) {
        acciones->Add(QString::fromLatin1(c.clave), QString::fromUtf8(c.caption), QString(), ++n);
        // Reached only by its access key.
        auto *b = new QPushButton(QString::fromUtf8(c.caption), this);
        b->setObjectName(QStringLiteral("Command") + QString::fromLatin1(c.clave));
        // A button of no size still counts as shown, which it must for Qt to answer its access
        // key; hiding it would switch the shortcut off.
        b->setFixedSize(0, 0);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, k = QString::fromLatin1(c.clave)] { Comando(k); });
    }
    connect(SSListBar1_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &k) { Comando(k); });
    SSListBar1_->setMaximumWidth(110);

    auto *datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("Código:")), 0, 0);
    datos->addWidget(Text1_, 0, 1);
    datos->addWidget(lupa_, 0, 2);
    datos->addWidget(new QLabel(QStringLiteral("Descripción:")), 1, 0);
    datos->addWidget(Text2_, 1, 1, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral("Color:")), 2, 0);
    datos->addWidget(Label3_, 2, 1, 1, 2);
    datos->addWidget(paleta_, 2, 3);
    datos->setColumnStretch(1, 1);
    auto *banda = new QLabel(QStringLiteral("    Definición de Colores"), this);
    banda->setObjectName(QStringLiteral("SSPanel1"));
    banda->setFrameShape(QFrame::StyledPanel);
    auto *izquierda = new QVBoxLayout;
    izquierda->addLayout(datos);
    izquierda->addStretch();
    izquierda->addWidget(banda);
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addWidget(SSListBar1_);
    resize(ui::TwipsAPixeles(5970), ui::TwipsAPixeles(2445, Qt::Vertical));

    connect(lupa_, &QToolButton::clicked, this, [this] { BuscaEnLista(); });
    connect(paleta_, &QToolButton::clicked, this, [this] { EligeColor(); });
    LimpiaColor();
}


// Enter is taken here so that QDialog does not press one of the push buttons as its default, and
// Escape so that it does not close the window.
void FColores::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (evento->key() == Qt::Key_Escape)
        return; // leaves by "&Salir"
    QDialog::keyPressEvent(evento);
}

// Sees the keys of the two boxes before they do. Moving the focus on Enter also leaves the code
// box, so the code is filled out and looked up just as with Tab.
bool FColores::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if (objeto == Text1_ && evento->type() == QEvent::MouseButtonDblClick) {
        LimpiaColor();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FColores::pintaMuestra()
{
    QPalette p = Label3_->palette();
    p.setColor(QPalette::Window, comoColor(color_));
    Label3_->setPalette(p);
}

void FColores::LimpiaColor()
{
    // Nothing connected to the code box hears of the proposal being written. setText also marks
    // the box as unmodified, which EligeColor relies on to know a proposal nobody has touched.
    const QSignalBlocker sin(Text1_);
    propuesto_ = SiguienteCodigoColor();
    Text1_->setText(propuesto_);
    Text1_->selectAll();
    Text2_->clear();
    color_ = 0;
    pintaMuestra();
    Text1_->setFocus();
}

void FColores::rechazaCodigo(const QString &motivo)
{
    ui::dialogos().MsgBox(motivo, ui::vbExclamation, Titulo);
    // The focus goes back only once the events in hand are done, so that no later step of theirs
    // takes it away. Text1_ as the context object drops the call if the box is destroyed first.
    QMetaObject::invokeMethod(
        Text1_,
        [c = Text1_] {
            c->setFocus();
            c->selectAll();
        },
        Qt::QueuedConnection);
}

// Three cases pass through here: a valid code is looked up, an invalid one that is stored is shown
// with a warning, and any other is refused. An empty box is refused without a message.
bool FColores::codigoTomado()
{
    // A colour is kept under its code: the box is not left empty.
    if (Text1_->text().trimmed().isEmpty())
        return false;
    const QString motivo = MotivoCodigoColor(Text1_->text().trimmed());
    if (motivo.isEmpty()) {
        BuscaColor();
        return true;
    }
    // A colour stored with such a code still shows, so that it can be deleted.
    if (!EntradaDeColor(Text1_->text()).startsWith(Text1_->text().trimmed() + u'-', Qt::CaseInsensitive)) {
        // EntradaDeColor may have matched a name, so the entry had to start with the typed code
        // and its dash: for A1, an entry such as A1-Rojo passes and 07-A1 does not.
        ui::dialogos().MsgBox(motivo, ui::vbExclamation, Titulo);
        return false;
    }
    BuscaColor();
    ui::dialogos().MsgBox(motivo + QStringLiteral(" Bórrelo y vuelva a crearlo con un código de dos cifras."),
                          ui::vbExclamation, Titulo);
    return true;
}

void FColores::BuscaColor()
{
    if (!abierta())
        return;
    try {
        dao::RecordsetRef rs = data::BaseRezize->OpenRecordset(QStringLiteral("SELECT DESC, COLOR FROM COLORES WHERE COD = ?"),
                                                               dao::RecordsetType::Snapshot,
                                                               dao::Params{Text1_->text().trimmed()});
        if (rs->eof()) {
            Text2_->clear();
            color_ = 0;
        } else {
            Text2_->setText(rs->value(0).toString());
            color_ = rs->value(1).toInt();
        }
        rs->Close();
        pintaMuestra();
    } catch (const dao::Error &) {
    }
}

// Stores the colour under the trimmed code, replacing the one that has it. False comes back with
// the database closed, an empty or refused code, or a database error; a refused code is also
// explained and its box gets the focus back.
bool FColores::GrabaColor()
{
    const QString codigo = Text1_->text().trimmed();
    if (!abierta() || codigo.isEmpty())
        return false;
    if (const QString motivo = MotivoCodigoColor(codigo); !motivo.isEmpty()) {
        rechazaCodigo(motivo);
        return false;
    }
    try {
        dao::UnitOfWork u(data::BaseRezize);
        // The update returns the number of rows it met: 0 means the code is new and has to be
        // inserted. Both statements belong to one unit of work, committed before the user is told.
        const qint64 n = data::BaseRezize->Execute(QStringLiteral("UPDATE COLORES SET DESC = ?, COLOR = ? WHERE COD = ?"),
                                                   {Text2_->text(), color_, codigo});
        if (n == 0)
            data::BaseRezize->Execute(QStringLiteral("INSERT INTO COLORES (COD, DESC, COLOR) VALUES (?, ?, ?)"),
                                      {codigo, Text2_->text(), color_});
        u.commit();
        ui::AvisaGrabado(this, QStringLiteral("Color %1 grabado.").arg(codigo));
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

void FColores::BorraColor()
{
    if (!abierta())
        return;
    try {
        data::BaseRezize->Execute(QStringLiteral("DELETE FROM COLORES WHERE COD = ?"), {Text1_->text().trimmed()});
    } catch (const dao::Error &) {
        return;
    }
    LimpiaColor();
}

// A description alone is enough to open the colour dialog, and so is a code typed by hand. An
// invalid colour coming back leaves color_ as it was.
void FColores::EligeColor()
{
    // A code only proposed is no colour yet.
    const bool sinCodigo = Text1_->text().isEmpty() || (Text1_->text() == propuesto_ && !Text1_->isModified());
    if (sinCodigo && Text2_->text().isEmpty())
        return;
    const QColor c = ui::dialogos().EligeColor(comoColor(color_), QStringLiteral("Color"));
    if (!c.isValid())
        return;
    // Packed for comoColor to undo: 255, 128, 0 becomes 255 + 32768 + 0 = 33023. The largest
    // value, white, is 16777215 and fits qint32.
    color_ = c.red() + 256 * c.green() + 65536 * c.blue();
    pintaMuestra();
}

// The shared result is emptied first, so that a lookup closed without a choice reads as empty and
// leaves the window alone, and emptied again at the end so that no later lookup finds this code.
void FColores::BuscaEnLista()
{
    session::ValoresBusqueda &b = session::busqueda();
    b.TipoBusqueda = 2000;
    b.CodigoSeleccionado.clear();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ListaColores::Muestra(this);
    if (!b.CodigoSeleccionado.isEmpty()) {
        Text1_->setFocus();
        // Setting the text from code is not leaving the box, so codigoTomado is called directly to
        // look the code up before the focus moves on to the description.
        Text1_->setText(ui::RellenaCodigo(b.CodigoSeleccionado, ui::Codigo(QStringLiteral("color"), 2)));
        codigoTomado();
        Text2_->setFocus();
    }
    QApplication::restoreOverrideCursor();
    b.CodigoSeleccionado.clear();
}

void FColores::Comando(const QString &clave)
{
    if (clave == u"NUEVO") {
        LimpiaColor();
    } else if (clave == u"GRABAR") {
        // The access-key buttons take no focus, so a code half typed may still be in its box: the
        // boxes are taken, or the command stops, before anything is stored.
        if (!ui::CajasAdmitidas(this))
            return;
        // A refused code stays in the box to be put right.
        const QString codigo = Text1_->text().trimmed();
        GrabaColor();
        if (codigo.isEmpty() || MotivoCodigoColor(codigo).isEmpty())
            LimpiaColor();
    } else if (clave == u"BORRAR") {
        BorraColor();
    } else if (clave == u"SALIR") {
        accept();
    }
}

ListaColores::ListaColores(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("LISEM"));
    setWindowTitle(QStringLiteral("  Búsqueda de Colores"));
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    // Part of a description, looked for in every colour's.
    ui::LeeTexto(Text1_);
    busi_ = new QTableWidget(0, 3, this);
    busi_->setObjectName(QStringLiteral("busi"));
    busi_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Color")});
    busi_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    busi_->setSelectionBehavior(QAbstractItemView::SelectRows);
    busi_->verticalHeader()->setVisible(false);
    busi_->horizontalHeader()->setStretchLastSection(true);
    auto *salir = new QPushButton(QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("Command1"));
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(busi_, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { Elige(fila); });
    auto *v = new QVBoxLayout(this);
    v->addWidget(Text1_);
    v->addWidget(busi_);
    v->addWidget(salir, 0, Qt::AlignRight);
    resize(460, 360);
    Carga();
}

// Refills the list from nothing on each call, so with the database closed it ends up empty. No
// text lists the whole table, which is how the constructor calls it.
void ListaColores::Carga(const QString &texto)
{
    busi_->setRowCount(0);
    if (!abierta())
        return;
    try {
        QString sql = QStringLiteral("SELECT COD, DESC, COLOR FROM COLORES");
        QVariantList p;
        if (!texto.isEmpty()) {
            // The text is a value: its own % and _ find themselves.
            sql += QStringLiteral(" WHERE INSTR(UPPER(DESC), UPPER(?)) > 0");
            p.append(texto);
        }
        sql += QStringLiteral(" ORDER BY COD");
        dao::RecordsetRef rs = data::BaseRezize->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        for (int f = 0; !rs->eof(); rs->MoveNext(), ++f) {
            busi_->insertRow(f);
            busi_->setItem(f, 0, new QTableWidgetItem(rs->value(0).toString()));
            busi_->setItem(f, 1, new QTableWidgetItem(rs->value(1).toString()));
            auto *color = new QTableWidgetItem;
            color->setBackground(comoColor(rs->value(2).toInt()));
            busi_->setItem(f, 2, color);
        }
        rs->Close();
    } catch (const dao::Error &) {
    }
}

// currentRow is -1 with nothing selected, and that ends here with the list still open. Carga gives
// each row an item in column 0, so the code is read without a null test.
void ListaColores::Elige(int fila)
{
    if (fila < 0 || fila >= busi_->rowCount())
        return;
    session::busqueda().CodigoSeleccionado = busi_->item(fila, 0)->text().trimmed();
    accept();
}

void ListaColores::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (Text1_->hasFocus())
            Carga(Text1_->text());
        else
            Elige(busi_->currentRow());
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Whether a colour was chosen shows only in the returned code. Since that is the shared field, the
// caller must have emptied it first, or a list closed without a choice would return an earlier
// one.
QString ListaColores::Muestra(QWidget *padre)
{
    ListaColores l(padre);
    l.exec();
    return session::busqueda().CodigoSeleccionado;
}

} // namespace torvex::rezize
