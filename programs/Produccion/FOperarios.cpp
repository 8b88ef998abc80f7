/*
 * Keeps the OPERARIOS table of data::BaseProd through one form of four boxes and a grid. The side
 * list and the five access-key buttons both end in Comando, which dispatches on a text key. A code
 * arrives typed, picked in the search or double-clicked in the grid, and each way ends in
 * LeeOperario, which fills the boxes. Blanking the code box clears the form and reads the grid
 * again through its textChanged signal, so LimpiaOperario blocks signals while it clears. After a
 * save or a deletion the grid is read again whole.
 */
#include "programs/Produccion/FOperarios.h"
#include "platform/ui/VigiaCifras.h"

#include "data/ModuloFichero.h"
#include "data/produccion/MProduccion.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "reports/dialogo/LISTA.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::produccion {

namespace {

const QString kTitulo = QStringLiteral("Produccion");

// Qt applies the maximum length to setText as well as to typing, so the limits given here (5, 50,
// 50 and 15) also bound what LeeOperario can show.
QLineEdit *caja(const char *nombre, int largo)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

bool soloCifras(const QString &s)
{
    // The empty test comes first because all_of is true for an empty range, and a blank code must
    // not pass for a number.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// A price as the box and the grid show it: the decimals a price keeps, so
// that the box reads it back the same.
QString celda(double v)
{
    // The 'g' format drops trailing zeros and writes no grouping: 12.50 becomes 12.5, and then
    // 12,5 where the system's separator is a comma.
    return QString::number(RedondeaDecimal(v, ui::DecimalesMaximos), 'g', 15)
        .replace(QLatin1Char('.'), sesion().DecimalDelSistema.left(1));
}

} // namespace

FOperarios::FOperarios(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FOperarios"));
    setWindowTitle(QStringLiteral("Operarios"));
    codigo_ = caja("CODIGO", 5);
    codigo_->setStyleSheet(QStringLiteral("background: #C0FFC0;"));
    nombre_ = caja("NOMBRE", 50);
    apellidos_ = caja("APELLIDOS", 50);
    phora_ = caja("PHORA", 15);
    // GuardaOperario reads this box back with ui::CifraDe, so the rule given here decides which
    // texts it can store as a price.
    ui::LeeComo(phora_, ui::Importe(ui::DecimalesMaximos));
    // The code is filled out to its five digits as its box is left, then read.
    ui::LeeCodigo(codigo_, ui::Codigo(QStringLiteral("operario"), 5));
    for (QLineEdit *e : {nombre_, apellidos_})
        ui::LeeTexto(e);
    phora_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *lupa = new QPushButton(QStringLiteral("…"));
    lupa->setObjectName(QStringLiteral("Picture1"));
    lupa->setFixedWidth(22);
    // The button never takes the focus by itself; its click handler moves it to the name box
    // instead.
    lupa->setFocusPolicy(Qt::NoFocus);

    auto *cabecera = new QGridLayout;
    cabecera->addWidget(new QLabel(QStringLiteral(" Código:")), 0, 0);
    auto *cod = new QHBoxLayout;
    cod->addWidget(lupa);
    cod->addWidget(codigo_);
    cabecera->addLayout(cod, 0, 1);
    cabecera->addWidget(new QLabel(QStringLiteral(" Nombre:")), 0, 2);
    cabecera->addWidget(nombre_, 0, 3);
    cabecera->addWidget(new QLabel(QStringLiteral(" Apellidos:")), 1, 0);
    cabecera->addWidget(apellidos_, 1, 1);
    cabecera->addWidget(new QLabel(QStringLiteral(" P. Hora:")), 1, 2);
    cabecera->addWidget(phora_, 1, 3);

    op_ = new ui::FlexGrid;
    op_->setObjectName(QStringLiteral("Op"));
    op_->setToolTipText(QStringLiteral("Doble Click para seleccionar un operario"));

    lateral_ = new ui::SideBar;
    lateral_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *g = lateral_->AddGroup(QStringLiteral("Operarios"), QStringLiteral("Operarios"));
    // These keys are the ones Comando compares and the access-key buttons below send. A key
    // renamed here has to be renamed in both places.
    for (auto [clave, texto] : {std::pair{"NUEVO", "&Nuevo"}, {"GUARDAR", "&Guardar"}, {"BORRAR", "&Borrar"},
                                {"LISTADO", "&Listado"}, {"SALIR", "&Salir"}})
        g->Add(QString::fromLatin1(clave), QString::fromUtf8(texto));
    lateral_->setFixedWidth(ui::TwipsAPixeles(1400));

    auto *bajo = new QLabel(QStringLiteral("  Mantenimiento de Operarios"));
    bajo->setObjectName(QStringLiteral("BAJO"));
    bajo->setStyleSheet(QStringLiteral("background: black; color: white; padding: 3px;"));

    // Reachable by their access keys only.
    for (auto [nombre, texto, clave] : {std::tuple{"Command1", "&N", "NUEVO"}, {"Command2", "&G", "GUARDAR"},
                                        {"Command3", "&B", "BORRAR"}, {"Command4", "&L", "LISTADO"},
                                        {"Command5", "&S", "SALIR"}}) {
        // Placed outside the visible area instead of hidden, because Qt does not fire the shortcut
        // of a hidden button.
        auto *b = new QPushButton(QString::fromLatin1(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(-200, -200, 10, 10);
        // The lambda holds its own copy of the key, since the loop's variables are gone by the
        // time the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, c = QString::fromLatin1(clave)] { Comando(c); });
    }

    auto *centro = new QVBoxLayout;
    centro->addLayout(cabecera);
    centro->addWidget(op_, 1);
    auto *fila = new QHBoxLayout;
    fila->addLayout(centro, 1);
    fila->addWidget(lateral_);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(fila, 1);
    todo->addWidget(bajo);
    resize(ui::TwipsAPixeles(7860), ui::TwipsAPixeles(3000, Qt::Vertical));

    connect(lateral_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &item) { Comando(item); });
    connect(op_, &ui::FlexGrid::DblClick, this, &FOperarios::Op_DblClick);
    // Acts only when the text becomes blank. CODIGO_GotFocus relies on this: its clear() empties
    // the other boxes and refreshes the grid through here.
    connect(codigo_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty()) {
            LimpiaOperario();
            RellenaRejaOperarios();
        }
    });
    connect(lupa, &QPushButton::clicked, this, [this] {
        // The focus leaves the code box before the search opens. Left there, it would come back
        // when the search closes and CODIGO_GotFocus would clear the box.
        nombre_->setFocus();
        const QString elegido = masters::EligeEnBusqueda(50002, this);
        // The chosen code is already held in elegido, so the session's shared result can be
        // emptied, whether or not something was picked.
        session::busqueda().CodigoSeleccionado.clear();
        if (!elegido.isEmpty()) {
            codigo_->setText(elegido);
            LeeOperario(elegido);
        }
    });
    for (QLineEdit *e : {codigo_, nombre_, apellidos_, phora_})
        e->installEventFilter(this);

    // The grid is set up before it is filled, because RellenaRejaOperarios sets it up itself only
    // when it finds rows below the header.
    LimpiaOperario();
    ConfiguraRejaOperarios();
    RellenaRejaOperarios();
}

// Focus events are only observed and still reach the boxes. Enter is consumed by returning true,
// and moves to the next field.
bool FOperarios::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == codigo_ && evento->type() == QEvent::FocusIn)
        CODIGO_GotFocus();
    else if (objeto == codigo_ && evento->type() == QEvent::FocusOut)
        CODIGO_LostFocus();
    else if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void FOperarios::LimpiaOperario()
{
    for (QLineEdit *e : {codigo_, nombre_, apellidos_, phora_}) {
        // Without the blocker, clearing codigo_ would run its textChanged handler, which calls
        // this method again and reads the whole grid.
        const QSignalBlocker quieto(e);
        e->clear();
    }
}

// Leaves the header row alone, so that AddItem starts filling at row 1.
void FOperarios::ConfiguraRejaOperarios()
{
    op_->Clear();
    op_->setCols(4);
    op_->setRows(1);
    op_->setFixedRows(1);
    op_->setFixedCols(0);
    const char *titulos[] = {"Código", "Nombre", "Apellidos", "Precio Hora"};
    const int anchos[] = {800, 1500, 2500, 800};
    for (int c = 0; c < 4; ++c) {
        op_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
        op_->setColWidth(c, anchos[c]);
    }
    op_->setColFormat(3, QStringLiteral("#,##0.00"));
    op_->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
}

void FOperarios::RellenaRejaOperarios()
{
    // Rows below the header come from an earlier fill. Without this reset the operators would be
    // appended again under the old ones.
    if (op_->Rows() > 1)
        ConfiguraRejaOperarios();
    try {
        auto rs = data::BaseProd->OpenRecordset(QStringLiteral("SELECT CODOP, NOMOP, APEOP, PHORA FROM OPERARIOS"),
                                                dao::RecordsetType::Snapshot);
        // The tabs split the text into the grid's columns, in the order of the SELECT. A null
        // price leaves its cell empty instead of showing 0.
        for (; !rs->eof(); rs->MoveNext())
            op_->AddItem(QStringList{rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(),
                                     rs->value(3).isNull() ? QString() : celda(rs->value(3).toDouble())}
                             .join(u'\t'));
    } catch (const dao::Error &) {
    }
}

void FOperarios::LeeOperario(const QString &codigo)
{
    try {
        auto rs = data::BaseProd->OpenRecordset(
            QStringLiteral("SELECT CODOP, NOMOP, APEOP, PHORA FROM OPERARIOS WHERE CODOP = ?"),
            dao::RecordsetType::Snapshot, {codigo});
        // A code that is not stored leaves the boxes as they are, so a new operator can be typed
        // under it.
        if (rs->eof())
            return;
        QLineEdit *cajas[] = {codigo_, nombre_, apellidos_, phora_};
        for (int i = 0; i < 4; ++i) {
            const QVariant v = rs->value(i);
            if (v.isNull())
                continue;
            const QSignalBlocker quieto(cajas[i]);
            cajas[i]->setText(i == 3 ? celda(v.toDouble()) : v.toString());
        }
    } catch (const dao::Error &) {
    }
}

// Returns true only when the row was written. Comando clears the form on true alone, so after a
// failure the user still has what was typed.
bool FOperarios::GuardaOperario()
{
    // A code and a number for the price, or nothing is stored: the user is
    // told and the box keeps the focus.
    if (codigo_->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Escriba el código del operario."), ui::vbInformation, kTitulo);
        codigo_->setFocus();
        return false;
    }
    // A blank price is taken as 0, while text that cannot be read as a number gives no value and
    // stops the save.
    const auto hora = phora_->text().trimmed().isEmpty() ? std::optional<double>(0.0) : ui::CifraDe(phora_);
    if (!hora) {
        ui::dialogos().MsgBox(QStringLiteral("El precio por hora debe ser un número."), ui::vbInformation, kTitulo);
        phora_->setFocus();
        return false;
    }
    try {
        auto rs = data::BaseProd->OpenRecordset(QStringLiteral("SELECT * FROM OPERARIOS WHERE CODOP = ?"),
                                                dao::RecordsetType::Dynaset, {codigo_->text()});
        // The code decides between insert and update: saving a stored code again overwrites its
        // row and adds no second one.
        if (rs->eof())
            rs->AddNew();
        else
            rs->Edit();
        rs->setValue("CODOP", codigo_->text());
        rs->setValue("NOMOP", nombre_->text());
        rs->setValue("APEOP", apellidos_->text());
        rs->setValue("PHORA", *hora);
        rs->Update();
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido guardar el operario: %1").arg(e.description()),
                              ui::vbInformation, kTitulo);
        return false;
    }
    return true;
}

// Adds one to the highest code made of digits alone; codes with letters are skipped. With 00007,
// 00012 and A0001 stored it gives 00013, and with an empty table 00001.
QString FOperarios::CalculaSiguienteOperario()
{
    try {
        auto rs = data::BaseProd->OpenRecordset(QStringLiteral("SELECT CODOP FROM OPERARIOS"),
                                                dao::RecordsetType::Snapshot);
        qint64 mayor = 0;
        for (; !rs->eof(); rs->MoveNext()) {
            const QString c = rs->value(0).toString().trimmed();
            if (soloCifras(c))
                mayor = std::max(mayor, c.toLongLong());
        }
        // Past 99999 the proposal wraps to the first code, which the save
        // then finds stored.
        return QString::number(mayor < 99999 ? mayor + 1 : 1).rightJustified(5, u'0');
    } catch (const dao::Error &) {
        return {};
    }
}

void FOperarios::CODIGO_GotFocus()
{
    // Signals stay on here, so entering the box with a code in it starts a fresh look-up with an
    // empty form.
    if (!codigo_->text().trimmed().isEmpty())
        codigo_->clear();
}

void FOperarios::CODIGO_LostFocus()
{
    if (codigo_->text().trimmed().isEmpty())
        return;
    {
        const QSignalBlocker quieto(codigo_);
        // Codes are searched at their full five digits: 7 becomes 00007 before LeeOperario looks
        // for it. A blank box has already returned, so it never turns into zeros.
        codigo_->setText(codigo_->text().rightJustified(5, u'0'));
    }
    LeeOperario(codigo_->text());
}

void FOperarios::Op_DblClick()
{
    const int f = op_->Row();
    // Row 0 is the header. The operator already shown is not read again either, so a second double
    // click does not overwrite edits in progress.
    if (f < 1)
        return;
    const QString c = op_->TextMatrix(f, 0);
    if (c == codigo_->text())
        return;
    {
        const QSignalBlocker quieto(codigo_);
        codigo_->setText(c);
    }
    LeeOperario(c);
}

// Fills the shared report parameters, so it has to run before the listing dialog opens, as Comando
// does. A template that is not found leaves an empty path.
void FOperarios::FijaParametrosListado()
{
    auto &p = report::parametrosInforme();
    p.InformeTipo = 3002;
    p.InformePlantilla = report::RutaPlantilla(QStringLiteral("Listado de operarios.rpt")).value_or(QString());
    p.InformeBases[1] = data::RutaEmpresa(QStringLiteral("PROD.MDB"));
    p.InformeTitulo = QStringLiteral("Listado de operarios");
}

void FOperarios::Comando(const QString &clave)
{
    if (clave == QLatin1String("NUEVO")) {
        LimpiaOperario();
        // The blocker covers setting the proposed code, and the focus then goes to the name,
        // because entering the code box would clear the proposal.
        const QSignalBlocker quieto(codigo_);
        codigo_->setText(CalculaSiguienteOperario());
        nombre_->setFocus();
    } else if (clave == QLatin1String("GUARDAR")) {
        // The boxes are checked first, and nothing is stored, refreshed or cleared unless both the
        // check and the save succeed.
        if (ui::CajasAdmitidas(this) && GuardaOperario()) {
            RellenaRejaOperarios();
            LimpiaOperario();
        }
    } else if (clave == QLatin1String("BORRAR")) {
        if (codigo_->text().trimmed().isEmpty())
            return;
        try {
            data::BaseProd->Execute(QStringLiteral("DELETE FROM OPERARIOS WHERE CODOP = ?"), {codigo_->text()});
        } catch (const dao::Error &e) {
            ui::dialogos().MsgBox(QStringLiteral("No se ha podido borrar el operario: %1").arg(e.description()),
                                  ui::vbInformation, kTitulo);
            // A failed deletion leaves the operator on screen; the form and the grid are refreshed
            // only after the row is gone.
            return;
        }
        LimpiaOperario();
        RellenaRejaOperarios();
    } else if (clave == QLatin1String("LISTADO")) {
        FijaParametrosListado();
        reports::LISTA::MuestraModal(this, PerfilListaProduccion());
    } else if (clave == QLatin1String("SALIR")) {
        close();
    }
}

} // namespace torvex::produccion
