/*
 * Builds a main window that shows the program's own controls side by side, filled with sample data
 * written into the code. The constructor runs the builders in turn: the command bar and the side
 * bar are kept in members, while the maintenance form, the table of formats and the grid each come
 * back inside a group box that it places in the layouts. Parts are tied together by text keys,
 * menu entries to their popup bands and side bar entries to their pictures, so a key has to be
 * spelt the same in both places. No signal is connected here.
 */
#include "platform/ui/gallery/GalleryWindow.h"

#include "platform/ui/CajaFecha.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"

#include "platform/ui/grid/FlexGrid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace torvex::ui {

namespace {

// A plain coloured square with a letter, so that the sample needs no picture files.
QIcon iconoDeMuestra(const QColor &color, QChar letra)
{
    QPixmap p(32, 32);
    // A new pixmap starts with undefined pixels; without this the corners outside the rounded
    // square would show them.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(color.darker(140));
    // The outline is one pixel wide and centred on this rectangle: at 1.5 it covers pixel 1 to 2,
    // at 30.5 pixel 30 to 31. It falls on whole pixels, so it stays sharp under antialiasing, and
    // one clear pixel is left on each side of the 32.
    g.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    // In pixels, not points, so the letter keeps its proportion to the 32-pixel square at whatever
    // screen resolution.
    f.setPixelSize(18);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QString(letra));
    return QIcon(p);
}

} // namespace

// The side bar has to be built before the layouts, which place lateral_. The other three builders
// return their widget without a parent; the layouts give it one once they are installed on the
// central widget.
GalleryWindow::GalleryWindow(QWidget *padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("GalleryWindow"));
    setWindowTitle(QStringLiteral("TorVex.- Galería de controles"));
    construyeBarra();
    construyeLateral();

    auto *centro = new QWidget;
    auto *arriba = new QHBoxLayout;
    // Stretch 3 against 2: the form takes about three fifths of the width and the formats the
    // rest, as far as their minimum sizes let them.
    arriba->addWidget(construyeMarco(), 3);
    arriba->addWidget(construyeFormatos(), 2);
    auto *columna = new QVBoxLayout;
    columna->setContentsMargins(6, 6, 6, 6);
    // The upper row has the only stretch in the column, so it takes the spare height; the grid
    // below has a fixed height.
    columna->addLayout(arriba, 1);
    if (QWidget *r = construyeRejilla())
        columna->addWidget(r);

    auto *todo = new QHBoxLayout(centro);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    // Created with the window as parent, the side bar becomes a child of the central widget here.
    // Its width is fixed, so the column beside it takes what a wider window adds.
    todo->addWidget(lateral_);
    todo->addLayout(columna, 1);
    setCentralWidget(centro);
    // A twip is 1/1440 of an inch: at 96 dots an inch this comes to 1280 by 840 pixels. The height
    // names its axis, as the two resolutions may differ.
    resize(TwipsAPixeles(19200), TwipsAPixeles(12600, Qt::Vertical));
}

void GalleryWindow::construyeBarra()
{
    using Tipo = CommandBarBand::Tipo;
    barra_ = new CommandBar(this, QStringLiteral("barrasup"));
    auto *menu = barra_->AddBand(QStringLiteral("MENU"), Tipo::Menu);
    // The popup band is named by its key before it exists; it is added further down under this
    // same key.
    menu->Add(QStringLiteral("ARCHIVO"), QStringLiteral("&Archivo"))->setSubBand(QStringLiteral("MENUARCHIVO"));
    menu->Add(QStringLiteral("VENTAS"), QStringLiteral("&Ventas"))->setSubBand(QStringLiteral("MENUVENTAS"));
    // The letters after the ampersands differ within the band (A, V, Y), so each mnemonic points
    // to one entry.
    menu->Add(QStringLiteral("AYUDA"), QStringLiteral("A&yuda"))->setSubBand(QStringLiteral("MENUAYUDA"));

    auto *archivo = barra_->AddBand(QStringLiteral("MENUARCHIVO"), Tipo::Popup);
    // QColor reads the number as 0xRRGGBB and leaves the colour opaque.
    archivo->Add(QStringLiteral("M1010"), QStringLiteral("&Empresas"))->setIcon(iconoDeMuestra(QColor(0x3d5a80), u'E'));
    archivo->Add(QStringLiteral("M1011"), QStringLiteral("&Almacenes"))->setIcon(iconoDeMuestra(QColor(0x5c946e), u'A'));
    archivo->Add(QStringLiteral("M1013"), QStringLiteral("Ar&tículos"))->setIcon(iconoDeMuestra(QColor(0xc17c28), u'T'));
    archivo->AddSeparator();
    archivo->Add(QStringLiteral("M1025"), QStringLiteral("&Salir"));
    auto *ventas = barra_->AddBand(QStringLiteral("MENUVENTAS"), Tipo::Popup);
    ventas->Add(QStringLiteral("M4020"), QStringLiteral("&Presupuestos"));
    ventas->Add(QStringLiteral("M4051"), QStringLiteral("&Emisión de facturas"))->setIcon(iconoDeMuestra(QColor(0x9b3d52), u'F'));
    barra_->AddBand(QStringLiteral("MENUAYUDA"), Tipo::Popup)->Add(QStringLiteral("M10013"), QStringLiteral("A&yuda de Torvex"));

    auto *banda = barra_->AddBand(QStringLiteral("BANDA"), Tipo::Toolbar);
    // Added by key alone, with no caption or icon: the same keys were given theirs in the popup
    // bands above, so a key renamed there has to be renamed here.
    banda->Add(QStringLiteral("M1010"));
    banda->Add(QStringLiteral("M1011"));
    banda->Add(QStringLiteral("M1013"));
    banda->AddSeparator();
    banda->Add(QStringLiteral("M4051"));
    banda->AddSeparator();
    banda->Add(QStringLiteral("lblEmpresa"), QStringLiteral("Empresa"), CommandBarTool::Tipo::Etiqueta);
    CommandBarTool *empresa = banda->AddCombo(QStringLiteral("EMPRESA"));
    empresa->AddItem(QStringLiteral("00001 Kestrelon Demostración, S.L."));
    empresa->AddItem(QStringLiteral("00002 Comercial Ibérica, S.A."));
    empresa->setListIndex(0);
    CommandBarTool *ejercicio = banda->AddCombo(QStringLiteral("EJERCICIO"));
    ejercicio->AddItem(QStringLiteral("2024"));
    ejercicio->AddItem(QStringLiteral("2025"));
    // The index counts from 0, so 1 picks 2025, the second entry; the entries are added before one
    // is chosen.
    ejercicio->setListIndex(1);
    CommandBarTool *canal = banda->AddCombo(QStringLiteral("CANAL"));
    canal->AddItem(QStringLiteral("00 No utiliza series"));
    canal->AddItem(QStringLiteral("AB Abonos"));
    canal->setListIndex(0);
    barra_->Tools(QStringLiteral("M1013"))->setEnabled(false);

    auto *estado = barra_->AddBand(QStringLiteral("sb"), Tipo::Status);
    estado->Add(QStringLiteral("Mensaje"), QStringLiteral("  Mantenimiento de Fabricantes"));
    estado->Add(QStringLiteral("Usuario"), QStringLiteral("Administrador de TORVEX"));
    // A fixed day, not today's, so the sample reads the same whenever it is opened.
    estado->Add(QStringLiteral("Fecha"), FormateaFecha(QDate(2025, 3, 14)));
}

void GalleryWindow::construyeLateral()
{
    lateral_ = new SideBar(this);
    lateral_->setObjectName(QStringLiteral("SSListBar1"));
    lateral_->setFixedWidth(TwipsAPixeles(1800));
    const struct {
        const char *clave;
        QColor color;
        // Sixteen bits wide because the euro sign (U+20AC) does not fit in a char.
        char16_t letra;
    } imagenes[] = {
        {"1", QColor(0x3d5a80), u'P'}, {"10", QColor(0x5c946e), u'C'}, {"4", QColor(0xc17c28), u'V'},
        {"5", QColor(0x7b5ea7), u'C'}, {"7", QColor(0x2a7f8f), u'€'}, {"8", QColor(0x9b3d52), u'S'},
        {"3", QColor(0x6b6b6b), u'X'}, {"9", QColor(0xb8860b), u'H'}, {"14", QColor(0x2a7f8f), u'F'},
        {"15", QColor(0x3d8f5a), u'N'},
    };
    // The key, not the position, identifies a picture: "10" is the second in the table, and the
    // entry CONTACTOS asks for it by that text as its third argument below.
    for (const auto &i : imagenes)
        lateral_->AddImage(QString::fromLatin1(i.clave), iconoDeMuestra(i.color, QChar(i.letra)));
    SideBarGroup *general = lateral_->AddGroup(QString(), QStringLiteral("General"));
    general->Add(QStringLiteral("PRODUCCION"), QStringLiteral("Producción"), QStringLiteral("1"));
    general->Add(QStringLiteral("CONTACTOS"), QStringLiteral("Contactos"), QStringLiteral("10"));
    general->Add(QStringLiteral("VENTAS"), QStringLiteral("Ventas"), QStringLiteral("4"));
    general->Add(QStringLiteral("COMPRAS"), QStringLiteral("Compras"), QStringLiteral("5"));
    general->Add(QStringLiteral("CONTABILIDAD"), QStringLiteral("Contabilidad"), QStringLiteral("7"));
    general->Add(QStringLiteral("SEGUIMIENTO"), QStringLiteral("S.A.T."), QStringLiteral("8"));
    general->Add(QStringLiteral("SALIR"), QStringLiteral("Salir"), QStringLiteral("3"));
    lateral_->AddGroup(QStringLiteral("HOY"), QStringLiteral("Para Hoy"))
        ->Add(QStringLiteral("PARA"), QStringLiteral("Abandonar para Hoy"), QStringLiteral("9"));
    lateral_->AddGroup(QString(), QStringLiteral("TorVex"))
        ->Add(QStringLiteral("FENLORA"), QStringLiteral("Fenlora"), QStringLiteral("14"));
    lateral_->AddGroup(QString(), QStringLiteral("&Nemu"))
        ->Add(QStringLiteral("NemuFami"), QStringLiteral("e-Commerce"), QStringLiteral("15"));
}

QWidget *GalleryWindow::construyeMarco()
{
    marco_ = new MarcoMantenimiento;
    marco_->setObjectName(QStringLiteral("FABRICANTES"));
    marco_->FijaTitulo(QStringLiteral("  Mantenimiento de Fabricantes"));
    marco_->FijaGrupo(QStringLiteral("Fabricantes"));
    marco_->MuestraBotones(true);
    marco_->HabilitaComando(MarcoMantenimiento::Listado, false);
    marco_->setCierraAlSalir(false);

    auto *codigo = new QLineEdit(QStringLiteral("0007"));
    codigo->setObjectName(QStringLiteral("Text1"));
    // QLineEdit cuts a text longer than its limit; the sample code has exactly four characters, so
    // it stays whole.
    codigo->setMaxLength(4);
    codigo->setMaximumWidth(TwipsAPixeles(1000));
    codigo->setStyleSheet(QStringLiteral("background: #e0e0e0;"));
    auto *descripcion = new QLineEdit(QStringLiteral("Fabricantes Reunidos, S.A."));
    descripcion->setObjectName(QStringLiteral("Text2"));
    descripcion->setMaxLength(35);
    descripcion->setStyleSheet(QStringLiteral("background: #e0e0e0;"));
    auto *importe = new QLineEdit(FormateaNumero(1234.5, QStringLiteral("##,##0.000000")));
    importe->setObjectName(QStringLiteral("Text3"));
    importe->setAlignment(Qt::AlignRight);
    auto *alta = new ui::CajaFecha;
    alta->setDate(QDate(2025, 3, 14));
    alta->setObjectName(QStringLiteral("Text4"));
    auto *notas = new QPlainTextEdit(QStringLiteral("Proveedor habitual de tornillería.\nPedidos los lunes."));
    notas->setObjectName(QStringLiteral("Text5"));

    // Installed on the frame's own field area, the layout makes the boxes, created without a
    // parent, children of that area.
    auto *f = new QFormLayout(marco_->AreaCampos());
    f->setContentsMargins(8, 8, 8, 8);
    f->addRow(QStringLiteral("Código"), codigo);
    f->addRow(QStringLiteral("Descripción"), descripcion);
    f->addRow(QStringLiteral("Importe"), importe);
    f->addRow(QStringLiteral("Fecha de alta"), alta);
    f->addRow(QStringLiteral("Notas"), notas);

    auto *caja = new QGroupBox(QStringLiteral("Ventana de mantenimiento"));
    auto *l = new QVBoxLayout(caja);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(marco_);
    return caja;
}

QWidget *GalleryWindow::construyeFormatos()
{
    auto *caja = new QGroupBox(QStringLiteral("Formatos"));
    caja->setObjectName(QStringLiteral("formatos"));
    auto *g = new QGridLayout(caja);
    g->setHorizontalSpacing(14);
    const QStringList cabeceras = {QStringLiteral("Máscara"), QStringLiteral("Valor"), QStringLiteral("Coma decimal"),
                                   QStringLiteral("Punto decimal")};
    for (int c = 0; c < cabeceras.size(); ++c) {
        auto *l = new QLabel(QStringLiteral("<b>%1</b>").arg(cabeceras[c]));
        // The last two headings go to the right, over the figures aligned the same way below.
        g->addWidget(l, 0, c, c >= 2 ? Qt::AlignRight : Qt::AlignLeft);
    }
    const struct {
        const char *mascara;
        double valor;
    } casos[] = {
        {"#,##0.00", 1234.5},   {"##,##.00", 0.5},      {"##,##.", 1234.5},   {"##,##", 0},
        {"0000", 7},            {"##,##0.000000", -12.3456}, {"Standard", 1234567.891}, {"Currency", 99.995},
    };
    // Row 0 holds the headings. The eight cases fill rows 1 to 8 and leave fila at 9, the next
    // free row.
    int fila = 1;
    for (const auto &c : casos) {
        const QString m = QString::fromUtf8(c.mascara);
        // The label is rich text, so the mask is escaped: a mask with a less-than sign or an
        // ampersand would otherwise be taken as markup.
        g->addWidget(new QLabel(QStringLiteral("<code>%1</code>").arg(m.toHtmlEscaped())), fila, 0);
        // Ten significant digits show 1234567.891 whole; the default six would turn it into
        // 1.23457e+06.
        g->addWidget(new QLabel(QString::number(c.valor, 'g', 10)), fila, 1);
        // Both separators are passed, decimal first and then thousands, so the two columns do not
        // depend on the defaults. In the usual reading of #,##0.00, 1234.5 gives 1.234,50 here and
        // 1,234.50 in the next column.
        const QString coma = FormateaNumero(c.valor, m, QStringLiteral(","), QStringLiteral("."));
        const QString punto = FormateaNumero(c.valor, m, QStringLiteral("."), QStringLiteral(","));
        // A mask with no 0 in it may leave nothing to show for a zero; the word tells an empty
        // result from a forgotten cell.
        g->addWidget(new QLabel(coma.isEmpty() ? QStringLiteral("(vacío)") : coma), fila, 2, Qt::AlignRight);
        g->addWidget(new QLabel(punto.isEmpty() ? QStringLiteral("(vacío)") : punto), fila, 3, Qt::AlignRight);
        ++fila;
    }
    const QDateTime momento(QDate(2025, 3, 14), QTime(9, 5, 30));
    g->addWidget(new QLabel(QStringLiteral("<code>dd/mm/yyyy</code>")), fila, 0);
    // The last use of the row moves fila on, so the next pair starts a row below. Column 3 stays
    // blank, as a date has no decimal separator.
    g->addWidget(new QLabel(FormateaValor(momento, QStringLiteral("dd/mm/yyyy"))), fila++, 2, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("<code>HH:MM:SS</code>")), fila, 0);
    g->addWidget(new QLabel(FormateaValor(momento, QStringLiteral("HH:MM:SS"))), fila++, 2, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("1440 twips = %1 píxeles; 15 twips = %2")
                                .arg(TwipsAPixeles(1440))
                                .arg(TwipsAPixeles(15))),
                 fila++, 0, 1, 4);
    // The empty row after the last one takes the spare height, which keeps the rows above close
    // together.
    g->setRowStretch(fila, 1);
    return caja;
}

QWidget *GalleryWindow::construyeRejilla()
{
    auto *r = new FlexGrid;
    r->setObjectName(QStringLiteral("CUERPOFA"));
    r->setCols(9);
    // Only the heading row for now; AddItem appends the four lines below it, as rows 1 to 4.
    r->setRows(1);
    r->setFixedRows(1);
    r->setFixedCols(0);
    const QStringList titulos = {QStringLiteral("Artículo"),  QStringLiteral("Artículo"), QStringLiteral("Descripción"),
                                 QStringLiteral("Cantidad"),  QStringLiteral("Precio"),   QStringLiteral("S"),
                                 QStringLiteral("Proveedor"), QStringLiteral("Garantía"), QStringLiteral("Importe")};
    // Read with the index of titulos, so both lists need one entry for each of the nine columns.
    const int anchos[] = {1100, 300, 3200, 1000, 1200, 400, 1700, 1200, 1300};
    for (int c = 0; c < titulos.size(); ++c) {
        r->setTextMatrix(0, c, titulos[c]);
        r->setColWidth(c, anchos[c]);
        r->setFixedAlignment(c, Qt::AlignCenter);
    }
    // Columns 0 and 1 carry the same title, which merging in row 0 joins into one heading over the
    // code and its picture. Limited to fixed cells, it leaves equal neighbours in the lines apart.
    r->setMergeCells(FlexGrid::MergeFixedOnly);
    r->setMergeRow(0, true);
    // Quantity, price and amount, the columns with figures.
    for (int c : {3, 4, 8}) {
        r->setColFormat(c, QStringLiteral("##,##0.00"));
        r->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    r->setColDataType(5, FlexGrid::TypeBoolean);
    // The choices are separated by bars; the supplier in each sample line is spelt as one of them.
    r->setColComboList(6, QStringLiteral("Suministros Norte|Hierros del Sur|Tornillería Ibérica"));
    r->setColDataType(7, FlexGrid::TypeDate);
    r->setColFormat(7, QStringLiteral("dd/mm/yyyy"));
    r->setColEditMask(7, QStringLiteral("99/99/9999"));
    r->setExtendLastCol(true);
    r->setEditable(true);

    const struct {
        const char *codigo, *descripcion;
        double cantidad, precio;
        bool marcado;
        const char *proveedor, *garantia;
    } lineas[] = {
        {"0001", "Tornillo hexagonal M8 x 40", 250, 0.12, true, "Tornillería Ibérica", "14/03/2027"},
        {"0002", "Arandela plana M8", 500, 0.03, true, "Tornillería Ibérica", ""},
        {"0015", "Perfil de aluminio 2 m", 12, 18.75, false, "Hierros del Sur", "01/09/2026"},
        {"0022", "Devolución de palé", -2, 9.5, false, "Suministros Norte", ""},
    };
    for (const auto &l : lineas) {
        const double importe = l.cantidad * l.precio;
        // One field per column, in column order, joined by tabs, so no text may contain a tab. The
        // empty second field keeps the place of column 1, which gets a picture below. The tick is
        // written as -1 for true and 0 for false.
        r->AddItem(QStringList({QString::fromUtf8(l.codigo), QString(), QString::fromUtf8(l.descripcion),
                                FormateaNumero(l.cantidad, QString()), FormateaNumero(l.precio, QString()),
                                l.marcado ? QStringLiteral("-1") : QStringLiteral("0"), QString::fromUtf8(l.proveedor),
                                QString::fromUtf8(l.garantia), FormateaNumero(importe, QString())})
                       .join(u'\t'));
    }
    // Ranges are given as row, then column, and name lines that exist only after the loop above.
    r->setCellPicture(CellRange(1, 1), style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
    r->setCellBackColor(CellRange(3, 0, 3, 8), QColor(0xfff4d6));
    // Row 4 is the return, -2 units at 9.5 and so an amount of -19: red from the quantity to the
    // last column, with the amount in bold too.
    r->setCellForeColor(CellRange(4, 3, 4, 8), QColor(0xb00020));
    r->setCellFontBold(CellRange(4, 8), true);
    r->setFixedHeight(TwipsAPixeles(2700, Qt::Vertical));
    // The member keeps the grid itself; the caller gets the group box around it.
    rejilla_ = r;

    auto *caja = new QGroupBox(QStringLiteral("Rejilla"));
    auto *l = new QVBoxLayout(caja);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(r);
    return caja;
}

} // namespace torvex::ui
