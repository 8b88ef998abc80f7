/*
 * Lets the user look up, edit, save and delete cash-movement groups, and lists the recorded
 * movements below them with a signed total. The constructor lays out the grid, loads it and starts
 * with a blank form. Commands arrive through Orden; a code comes from leaving its box or from the
 * lookup, and both ways end in LeeGrupoMovimiento. That method keeps the code and the row it found
 * in leido_ and cargado_, which graba needs to tell an edited group from a new one. A finished
 * save or deletion returns to nuevo, which clears the form and that pair together.
 */
#include "pos/movimientos/GrupMovimientos.h"

#include "data/Filas.h"
#include "data/companias/Movimientos.h"
#include "data/empresa/ExpandeCodigo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/AyudasVentana.h"
#include "session/mando/TerminalesAbiertos.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::pos {

namespace {
// Loading, saving and deleting all find a group through this one index, so that a code means the
// same row to each of them.
const QString kIndice = QStringLiteral("GRUPOSINDICE");
const QString kImporte = ui::MascaraImporte(2);
} // namespace

GrupMovimientos::GrupMovimientos(QWidget *padre)
    : VentanaTPV(QStringLiteral("GrupMovimientos"), QStringLiteral("Movimientos"),
                 QStringLiteral("  Mantenimiento de Movimientos"), QStringLiteral("html\\Movimientos.htm"), padre)
{
    const auto caja = [this](const char *nombre, int maximo) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMaxLength(maximo);
        return c;
    };
    Text1 = caja("Text1", 4);
    Text2 = caja("Text2", 35);
    Text3 = caja("Text3", 15);
    // The group's code is filled out and read however its box is left.
    ui::LeeCodigo(Text1, ui::Codigo(QStringLiteral("grupo de movimientos"), 4), [this](const QString &codigo) {
        if (!codigo.isEmpty())
            LeeGrupoMovimiento(codigo);
        return true;
    });
    ui::LeeTexto(Text2);
    // The account is written as typed, an asterisk filling its zeros.
    ui::LeeTexto(Text3);
    Picture4 = new QToolButton(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Clicking the lookup takes no focus, so the click alone does not count as leaving the code
    // box or the account box.
    Picture4->setFocusPolicy(Qt::NoFocus);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo de movimiento"), this);
    auto *grupo = new QButtonGroup(this);
    auto *lt = new QHBoxLayout(tipo);
    // The position is also the stored TIPOMOVIMIENTO: 0 is Entrada, 1 is Salida.
    // LeeGrupoMovimiento, graba and the sign in CargaMovimientos depend on this order.
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(i == 0 ? QStringLiteral("Entrada") : QStringLiteral("Salida"), tipo);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        grupo->addButton(Option1[i], i);
        lt->addWidget(Option1[i]);
    }
    VSMOVI = new ui::FlexGrid(this);
    VSMOVI->setObjectName(QStringLiteral("VSMOVI"));

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    auto *filaCodigo = new QHBoxLayout;
    Text1->setFixedWidth(ui::TwipsAPixeles(800));
    filaCodigo->addWidget(Text1);
    filaCodigo->addWidget(Picture4);
    filaCodigo->addStretch(1);
    g->addLayout(filaCodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(Text2, 1, 1);
    auto *Label3 = new QLabel(QStringLiteral("Cuenta Contable"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    g->addWidget(Label3, 2, 0);
    g->addWidget(Text3, 2, 1);
    g->addWidget(tipo, 0, 2, 3, 1);
    auto *l = new QVBoxLayout(AreaDatos());
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(g);
    l->addWidget(VSMOVI, 1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Option1[0]);
    connect(Picture4, &QToolButton::clicked, this, &GrupMovimientos::buscaGrupo);
    resize(ui::TwipsAPixeles(10500), ui::TwipsAPixeles(6000, Qt::Vertical));

    // The layout goes first: movements are appended below its two header rows and need its six
    // columns.
    ConfiguraRejaMovimientos();
    CargaMovimientos();
    Option1[0]->setChecked(true);
}

// Leaves the grid with two header rows and no data. Row 0 repeats one text in all six columns so
// that merging shows it as a single title; row 1 names the columns. Cell ranges read first row,
// first column, last row, last column, so {0, 0, 1, 5} covers both header rows.
void GrupMovimientos::ConfiguraRejaMovimientos()
{
    // The company's account length, when it is above zero, replaces the 15 characters given in the
    // constructor.
    if (sesion().DigitosCuenta > 0)
        Text3->setMaxLength(sesion().DigitosCuenta);
    VSMOVI->setCols(6);
    VSMOVI->setRows(2);
    VSMOVI->setFixedRows(2);
    VSMOVI->setFixedCols(0);
    for (int c = 0; c < 6; ++c)
        VSMOVI->setTextMatrix(0, c, QStringLiteral("Movimientos del Período"));
    VSMOVI->setMergeCells(ui::FlexGrid::MergeFixedOnly);
    VSMOVI->setMergeRow(0, true);
    VSMOVI->setCellBackColor({0, 0, 0, 5}, QColor(128, 128, 128));
    VSMOVI->setCellForeColor({0, 0, 0, 5}, Qt::white);
    const char *cabeceras[] = {"Número", "Caja", "Concepto", "Forma de Pago", "Importe €", "Fecha"};
    // The design's widths, with room for a whole number and date in this font.
    const int anchos[] = {950, 700, 2000, 1500, 1000, 1250};
    for (int c = 0; c < 6; ++c) {
        VSMOVI->setTextMatrix(1, c, QString::fromUtf8(cabeceras[c]));
        VSMOVI->setColWidth(c, anchos[c]);
    }
    VSMOVI->setCellAlignment({0, 0, 1, 5}, Qt::AlignCenter);
}

// Appends the movements by date and then a total row. It adds to whatever rows are there, so it
// expects the grid as ConfiguraRejaMovimientos leaves it. With 50 in a group of kind 0 and 20 in
// one of kind 1, the rows show 50 and -20 and the total is 30.
void GrupMovimientos::CargaMovimientos()
{
    double total = 0;
    try {
        // The loop reads these columns by position, so the order of the list is part of it: 4 is
        // the amount and 7 the group's kind.
        auto rs = data::BaseMovimientos->OpenRecordset(
            QStringLiteral("SELECT MOVIMIENTOS.NUM, MOVIMIENTOS.CODCAJA, MOVIMIENTOS.CONCEPTO, MOVIMIENTOS.FORMPAGO, "
                           "MOVIMIENTOS.IMPORTE, MOVIMIENTOS.FECHAMOVIMIENTO, MOVIMIENTOS.CODGRUPO, "
                           "GRUPOS.TIPOMOVIMIENTO FROM MOVIMIENTOS INNER JOIN GRUPOS ON MOVIMIENTOS.CODGRUPO = "
                           "GRUPOS.CODGRUP ORDER BY MOVIMIENTOS.FECHAMOVIMIENTO"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            // The group's kind today gives the sign, not the one recorded with the movement.
            const double importe = rs->value(4).toDouble() * (rs->value(7).toInt() == 0 ? 1 : -1);
            // The row count before growing is the index of the new row; the first movement lands
            // on row 2.
            const int f = VSMOVI->Rows();
            VSMOVI->setRows(f + 1);
            VSMOVI->setTextMatrix(f, 0, rs->value(0).toString());
            VSMOVI->setTextMatrix(f, 1, rs->value(1).toString());
            VSMOVI->setTextMatrix(f, 2, rs->value(2).toString());
            VSMOVI->setTextMatrix(f, 3, rs->value(3).toString());
            VSMOVI->setTextMatrix(f, 4, ui::FormateaNumero(importe, kImporte));
            VSMOVI->setTextMatrix(f, 5, ui::FormateaFecha(rs->value(5).toDate()));
            total += importe;
        }
    } catch (const dao::Error &) {
    }
    VSMOVI->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    const int f = VSMOVI->Rows();
    VSMOVI->setRows(f + 1);
    // Merging joins equal neighbours, so four copies of the caption and two of the total make the
    // row read as two wide cells. MergeFree replaces MergeFixedOnly below because this is not a
    // fixed row.
    for (int c = 0; c < 4; ++c)
        VSMOVI->setTextMatrix(f, c, QStringLiteral("Resultado Total"));
    VSMOVI->setTextMatrix(f, 4, ui::FormateaNumero(total, kImporte));
    VSMOVI->setTextMatrix(f, 5, VSMOVI->TextMatrix(f, 4));
    VSMOVI->setMergeCells(ui::FlexGrid::MergeFree);
    VSMOVI->setMergeRow(f, true);
    VSMOVI->setCellForeColor({f, 4, f, 5}, Qt::blue);
    VSMOVI->setCellBackColor({f, 0, f, 5}, palette().color(QPalette::ToolTipBase));
}

// Leaves a blank form. The loaded row is forgotten with the boxes, so a later save cannot be
// matched with the previous group. The focus goes last: when the code box takes it, eventFilter
// may call this method again, and by then everything is already empty.
void GrupMovimientos::nuevo()
{
    Text2->clear();
    Text3->clear();
    Option1[0]->setChecked(true);
    Text1->clear();
    leido_.clear();
    cargado_.reset();
    Text1->setFocus();
}

// Fills the form from the group with this code. An unknown code is not refused: leido_ holds it
// while cargado_ stays empty, which marks a new group, and the description and account are cleared
// so that nothing of the previous group is saved under it. The reads below rely on RsGRUPOS
// standing on the row found.
void GrupMovimientos::LeeGrupoMovimiento(const QString &codigo)
{
    leido_ = codigo.trimmed();
    cargado_ = data::ValoresDeFila(data::RsGRUPOS, kIndice, {leido_});
    if (!cargado_) {
        Text2->clear();
        Text3->clear();
        return;
    }
    Text1->setText(data::RsGRUPOS->value("CODGRUP").toString());
    Text2->setText(data::RsGRUPOS->value("DESCRIPCIONGRUP").toString());
    Text3->setText(data::RsGRUPOS->value("SUBCTA").toString());
    // Any kind other than 0 shows as Salida, the same split that gives the sign in
    // CargaMovimientos.
    Option1[data::RsGRUPOS->value("TIPOMOVIMIENTO").toInt() != 0 ? 1 : 0]->setChecked(true);
}

void GrupMovimientos::graba()
{
    const QString codigo = Text1->text().trimmed();
    if (codigo.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Deberá introducir un código válido para poder almacenar los datos"),
                              ui::vbInformation, TituloMensajes());
        return;
    }
    if (Text2->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Deberá introducir una descripción válido para poder almacenar los datos"),
                              ui::vbInformation, TituloMensajes());
        return;
    }
    const QVariantMap valores{{QStringLiteral("CODGRUP"), Text1->text()},
                              {QStringLiteral("DESCRIPCIONGRUP"), Text2->text()},
                              {QStringLiteral("SUBCTA"), Text3->text()},
                              {QStringLiteral("TIPOMOVIMIENTO"), Option1[0]->isChecked() ? 0 : 1}};
    if (!data::EstaAbierto(data::RsGRUPOS)
        || !CabeEnCampos(data::RsGRUPOS, valores,
                         {{"CODGRUP", "Código"}, {"DESCRIPCIONGRUP", "Descripción"}, {"SUBCTA", "Cuenta Contable"}}))
        return;
    // The row read earlier goes along only while the box still holds the code it was read with. If
    // 0012 was loaded and the box now says 0015, nullopt is passed, so the contents of 0012 are
    // not taken for those of 0015. On refusal the form keeps what was typed.
    if (!GrabaFila(data::RsGRUPOS, kIndice, codigo, codigo == leido_ ? cargado_ : std::nullopt, valores,
                   QStringLiteral("el grupo")))
        return;
    nuevo();
}

void GrupMovimientos::borra()
{
    const QString codigo = Text1->text().trimmed();
    if (codigo.isEmpty() || !data::BuscaFila(data::RsGRUPOS, kIndice, {codigo}))
        return;
    // A group its movements still name stays: without it they would drop
    // out of every list and count that joins them with their group.
    qint64 usos = 1;
    // The count starts at 1 so that a query that fails keeps the group; the deletion goes on only
    // when the database answered 0. COUNT(*) gives one row even without matches, so its value is
    // read without testing for the end.
    try {
        usos = data::BaseMovimientos
                   ->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOS WHERE CODGRUPO = ?"),
                                   dao::RecordsetType::Snapshot, {codigo})
                   ->value(0)
                   .toLongLong();
    } catch (const dao::Error &) {
    }
    if (usos > 0) {
        ui::dialogos().MsgBox(QStringLiteral("El grupo %1 tiene movimientos de caja registrados: no se puede eliminar "
                                             "mientras los tenga.")
                                  .arg(codigo),
                              ui::vbExclamation, TituloMensajes());
        return;
    }
    // Asked only of a deletion that can be made.
    if (!session::CompruebaTerminalesAbiertos())
        return;
    if (data::BorraFila(data::RsGRUPOS, kIndice, {codigo}))
        nuevo();
}

void GrupMovimientos::buscaGrupo()
{
    const QString elegido = Busca(42);
    if (elegido.isEmpty())
        return;
    // Held until the description takes the focus, so that entering the code box keeps the group.
    session::busqueda().CodigoSeleccionado = elegido;
    // Clearing comes before the code is set, since it empties the code box too.
    nuevo();
    Text1->setText(elegido);
    LeeGrupoMovimiento(elegido);
    Text2->setFocus();
}

void GrupMovimientos::Orden(Comando c)
{
    switch (c) {
    case Nuevo:
        nuevo();
        break;
    case Grabar:
        graba();
        break;
    case Borrar:
        borra();
        break;
    case Listado:
        Imprime(QStringLiteral("Listado de Grupos de Movimientos.rpt"), QStringLiteral("Listado de Grupos de Movimientos"),
                {sesion().CarpetaEmpresa + QStringLiteral("Movimientos.mdb"),
                 sesion().CarpetaEmpresa + QStringLiteral("Movimientos.mdb"),
                 sesion().CarpetaEmpresa + QStringLiteral("imagenes.mdb")});
        break;
    case Salir:
        break;
    }
}

bool GrupMovimientos::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        const auto r = static_cast<QFocusEvent *>(evento)->reason();
        // Focus that comes back with the window or from a popup is not a move between boxes.
        // Without this test, switching to another program and back with the code box active would
        // wipe a half-typed group.
        const bool propio = r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
        if (propio && tipo == QEvent::FocusIn && objeto == Text1 && session::busqueda().CodigoSeleccionado.isEmpty())
            nuevo();
        else if (propio && tipo == QEvent::FocusOut && objeto == Text3 && Text3->text().contains(u'*'))
            Text3->setText(data::EXPANDECODIGO(Text3->text()));
        else if (tipo == QEvent::FocusIn && objeto == Text2)
            session::busqueda().CodigoSeleccionado.clear();
    } else if (tipo == QEvent::KeyPress && (objeto == Text1 || objeto == Text3)) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The boxes' own Enter runs before the window moves on.
            if (objeto == Text1 && Text1->text().trimmed().isEmpty()) {
                // Enter on an empty code opens the lookup and the key ends here; with a code in
                // the box it goes on to the base class.
                buscaGrupo();
                return true;
            }
            if (objeto == Text3 && Text3->text().contains(u'*'))
                Text3->setText(data::EXPANDECODIGO(Text3->text()));
        }
    }
    return VentanaTPV::eventFilter(objeto, evento);
}

QWidget *GrupMovimientos::CampoInicial() const
{
    return Text1;
}

} // namespace torvex::pos
