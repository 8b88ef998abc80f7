#include "programs/QuintavoTerm/PosAb.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FMovimientos.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/Lisem.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "programs/QuintavoTerm/frmAvisoStock.h"
#include "programs/QuintavoTerm/frmConsultaTickets.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/ConsultaTickets.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/FacturaTicket.h"
#include "pos/terminal/ImpresionTicket.h"
#include "pos/terminal/InicioTerminal.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/SesionCaja.h"

#include <QApplication>
#include <QGridLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSerialPort>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::quintavo {

using pos::AlmacenTickets;
using pos::LineasTicket;
using pos::LineaTicket;

namespace {

struct Columna {
    int col;
    const char *titulo;
    int ancho; // twips; 0 hidden
};

const Columna columnas[] = {
    {0, "Artículo", 1100}, {1, "Artículo", 300}, {2, "Descripción", 2400}, {3, "Descripción", 0},
    {4, "Cantidad", 1000}, {5, "Precio", 1200}, {6, "Dto", 520}, {7, "IVA", 0}, {8, "IRPF", 0},
    {9, "Importe", 1300}, {10, "Almacén", 0}, {11, "Imp. Descuento", 0}, {12, "Cuota IVA+REC", 0},
    {13, "Cuota IRPF", 0}, {14, "Cuota Recargo", 0}, {15, "Tipo de IVA", 0}, {16, "% Recargo", 0},
    {17, "Cta. Ventas", 0}, {18, "Importe Comisión", 0}, {19, "Comisión", 0}, {20, "Tasa PVerde", 0},
    {21, "", 0}, {22, "S", 0}, {23, "Proveedor", 0}, {24, "Nº Serie", 0}, {25, "Garantia", 0}, {26, "", 0},
    {27, "", 0}, {28, "Dto Total", 0}, {29, "Fra. Número", 0}, {30, "F. Inicio", 0}, {31, "F. Final", 0},
    {32, "Dto 2", 0}, {33, "Largo", 0}, {34, "Ancho", 0}, {35, "Grueso", 0}, {36, "Cantidad", 0},
    {37, "Codigo Oferta", 0}, {38, "Diferencia Oferta", 0}, {39, "Detalle", 0},
};

struct Funcion {
    const char *nombre;
    const char *titulo;
    const char *ayuda;
    int tecla;
};

// The panel: "Tickets" then "Procesos", each from the top.
const Funcion funciones[] = {
    {"Sec1Item1", "F6.- Nuevo", "Nuevo ticket", Qt::Key_F6},
    {"Sec1Item2", "F3.- Eliminar ticket", "Elimina el ticket actual", Qt::Key_F3},
    {"Sec1Item3", "F8.- Consultar Tickets", "Consulta de tickets", Qt::Key_F8},
    {"Sec1Item5", "F10.- Dejar pendiente", "Dejar el ticket pendiente de pago", Qt::Key_F10},
    {"Sec1Item7", "F11.-Imprimir duplicado", "Imprime duplicados de tickets que ya han sido cobrados", Qt::Key_F11},
    {"Sec3Item3", "F5.- Cobrar", "Cobrar ticket", Qt::Key_F5},
    {"S1", "Tickets", nullptr, 0},
    {"Sec3Item1", "F2.- Lector/Teclado", "Cambia el dispositivo de entrada entre el lector y el teclado", Qt::Key_F2},
    {"Sec1Item4", "F7.- Abrir Cajón", "Abre el cajón", Qt::Key_F7},
    {"Sec3Item2", "F4.- Movimientos de caja", "Movimientos de caja", Qt::Key_F4},
    {"Sec1Item6", "F12.- Factura", "Emite modelo de factura desde un ticket", Qt::Key_F12},
    {"Sec3Item4", "F9.- Cierre de Caja", "Realización de arqueos y cierre de caja", Qt::Key_F9},
    {"Sec3Item5", "Salir", "Salir de Quintavo", Qt::Key_S},
    {"S3", "Procesos", nullptr, 0},
};

const QString ColorNormal = QStringLiteral("color: palette(button);");
const QString ColorResaltado = QStringLiteral("color: rgb(255, 255, 0);");

const QString TituloPendiente = QStringLiteral("KESTRELON QUINTAVO.- Ticket Pendiente");

} // namespace

PosAb::PosAb(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("PosAb"));
    setWindowTitle(QStringLiteral("Quintavo, terminal punto de venta de TorVex"));
    construye();
}

PosAb::~PosAb() = default;

void PosAb::construye()
{
    auto *lay = new QGridLayout(this);
    auto *panel = new QVBoxLayout;
    auto *fondo = new QWidget;
    fondo->setObjectName(QStringLiteral("panelFunciones"));
    fondo->setStyleSheet(QStringLiteral("#panelFunciones { background: #3a2a2a; }"));
    fondo->setLayout(panel);
    for (const Funcion &f : funciones) {
        auto *l = new QLabel(QString::fromUtf8(f.titulo));
        l->setObjectName(QString::fromLatin1(f.nombre));
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_Hover);
        l->installEventFilter(this);
        if (!f.ayuda) {
            l->setStyleSheet(QStringLiteral("font-weight:bold; font-style:italic; color: rgb(255, 255, 0);"));
            panel->addWidget(l);
            panel->addSpacing(12);
            continue;
        }
        l->setToolTip(QString::fromUtf8(f.ayuda));
        l->setCursor(Qt::PointingHandCursor);
        l->setProperty("tecla", f.tecla);
        l->setStyleSheet(QStringLiteral("font-style:italic; ") + ColorNormal);
        panel->addWidget(l);
    }
    panel->addStretch();
    reloj_ = new QLabel(QStringLiteral("Lugar para la fecha y hora"));
    reloj_->setObjectName(QStringLiteral("lblTimeDate"));
    panel->addWidget(reloj_);
    auto *tic = new QTimer(this);
    tic->setObjectName(QStringLiteral("TimerDate"));
    connect(tic, &QTimer::timeout, this, &PosAb::ActualizaReloj);
    tic->start(1000);
    lay->addWidget(fondo, 0, 0, 4, 1);

    tit1_ = new QLabel;
    tit1_->setObjectName(QStringLiteral("Tit1"));
    tit2_ = new QLabel;
    tit2_->setObjectName(QStringLiteral("Tit2"));
    for (QLabel *t : {tit1_, tit2_})
        t->setStyleSheet(QStringLiteral("font-size:16pt; font-weight:bold; color:#1f3f6f;"));
    lay->addWidget(tit1_, 0, 1, 1, 3);
    lay->addWidget(tit2_, 1, 1, 1, 3);

    reja_ = new ui::FlexGrid;
    reja_->setObjectName(QStringLiteral("POSREJA"));
    reja_->installEventFilter(this);
    lay->addWidget(reja_, 2, 1, 1, 3);
    lay->setRowStretch(2, 1);
    lay->setColumnStretch(2, 1);

    auto *pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Ticket:")));
    ntic_ = new QLabel;
    ntic_->setObjectName(QStringLiteral("NTic"));
    pie->addWidget(ntic_);
    pie->addWidget(new QLabel(QStringLiteral("Caja:")));
    ncaj_ = new QLabel;
    ncaj_->setObjectName(QStringLiteral("Ncaj"));
    pie->addWidget(ncaj_);
    usuario_ = new QLabel(QStringLiteral("Usuario:"));
    usuario_->setObjectName(QStringLiteral("Label11"));
    pie->addWidget(usuario_);
    cliente_ = new QLabel(QStringLiteral("Cliente por defecto.- Ventas de Contado"));
    cliente_->setObjectName(QStringLiteral("FLABEL10"));
    // A long seller or customer name gives way; the total never does.
    for (QLabel *l : {usuario_, cliente_})
        l->setMinimumWidth(1);
    pie->addWidget(cliente_);
    pie->addStretch();
    total_ = new QLabel(LineasTicket::TextoTotal(documents::Importe()));
    total_->setObjectName(QStringLiteral("Totaleuro"));
    total_->setStyleSheet(QStringLiteral("font-size:20pt; font-weight:bold;"));
    pie->addWidget(total_);
    estado_ = new QLabel(QStringLiteral("0"));
    estado_->setObjectName(QStringLiteral("Estado"));
    estado_->hide();
    lay->addLayout(pie, 3, 1, 1, 3);
    progreso_ = new QProgressBar;
    progreso_->setObjectName(QStringLiteral("SSPanel1"));
    progreso_->setRange(0, 100);
    progreso_->setTextVisible(false);
    progreso_->setMaximumHeight(8);
    progreso_->hide();
    lay->addWidget(progreso_, 4, 0, 1, 4);

    connect(reja_, &ui::FlexGrid::AfterEdit, this, &PosAb::despuesDeEditar);
    // What is typed stays, so that what is no figure of its cell is named
    // when it is refused (the cell's reader, the quantity's own below); in
    // the quantity a minus of any kind is the minus of a return.
    connect(reja_, &ui::FlexGrid::KeyPressEdit, this, [this](int fila, int col, int &tecla) {
        if (col != ColCantidad)
            return;
        if (tecla != '-' && tecla > 0 && tecla < 0x10000 && ui::EsMenos(QChar(char16_t(tecla))))
            tecla = '-';
        else if (tecla == 13 && !tomaCantidadTecleada(fila))
            tecla = 0;
    });
    connect(reja_, &ui::FlexGrid::BeforeEdit, this, [this](int fila, int col, bool &cancela) {
        // The code only in the entry row; a line's quantity, price and discount.
        // The seller's rights decide the description, price and discount.
        const bool permitida = col == ColCantidad || (col == ColDescripcion && editaDescripcion_) ||
                               (col == ColPrecio && editaPrecio_) || (col == ColDto && editaDescuento_);
        cancela = !(fila == 1 && col == ColArticulo) && !permitida;
        // A line of a return keeps the price and discount it was sold with.
        if (fila >= 2 && col != ColCantidad && reja_->RowData(fila).value<LineaTicket>().Devolvible > 0) {
            cancela = true;
            return;
        }
        if (fila == 1 && col != ColArticulo && reja_->TextMatrix(1, ColArticulo).isEmpty())
            cancela = true;
        // A cell the seller may not change says so, and where the right is given.
        else if (cancela && (col == ColDescripcion || col == ColPrecio || col == ColDto))
            avisaSinPermiso(col);
    });
}

void PosAb::ConfiguraRejillaTicket()
{
    reja_->setCols(Columnas);
    reja_->setRows(2);
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    for (const Columna &c : columnas) {
        reja_->setTextMatrix(0, c.col, QString::fromUtf8(c.titulo));
        if (c.ancho > 0)
            reja_->setColWidth(c.col, c.ancho);
        reja_->setColHidden(c.col, c.ancho == 0);
    }
    // Codes and amounts at least as wide as they print in this font; the
    // description takes whatever width the window has left, so that the
    // amount column always ends inside the screen.
    const QFontMetrics letra = reja_->fontMetrics();
    const auto alMenos = [&](int col, const QString &muestra) {
        const int px = std::max(letra.horizontalAdvance(muestra), letra.horizontalAdvance(reja_->TextMatrix(0, col))) +
                       2 * letra.horizontalAdvance(u'0');
        if (reja_->columnWidth(col) < px)
            reja_->setColWidth(col, ui::PixelesATwips(px) + 15);
    };
    alMenos(ColArticulo, QStringLiteral("0000000000"));
    alMenos(ColCantidad, QStringLiteral("-9.999,00"));
    alMenos(ColPrecio, QStringLiteral("99.999,00"));
    alMenos(ColDto, QStringLiteral("100,00"));
    alMenos(ColImporte, QStringLiteral("999.999,00"));
    reja_->horizontalHeader()->setSectionResizeMode(ColDescripcion, QHeaderView::Stretch);
    for (int c : {int(ColCantidad), int(ColPrecio), int(ColDto), int(ColIva), int(ColImporte)})
        reja_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    reja_->setColCifra(ColCantidad, LineasTicket::TipoCantidad());
    reja_->setColCifra(ColPrecio, ui::Importe(ui::DecimalesMaximos));
    for (int c : {int(ColDto), int(ColIva)})
        reja_->setColCifra(c, ui::Porcentaje(2));
    reja_->setColCifra(ColImporte, ui::Importe(2, true));
    // The seller types the code (as the entry mode takes it), and a line's
    // description, quantity, price and discount; the rest only show.
    declaraCodigo();
    reja_->setColTexto(ColDescripcion);
    for (int c = 0; c < Columnas; ++c)
        if (c != ColArticulo && c != ColDescripcion && c != ColCantidad && c != ColPrecio && c != ColDto)
            reja_->setColEditable(c, false);
    reja_->setEnterAdvances(false);
}

void PosAb::declaraCodigo()
{
    // Typed, an article's code is filled out as every code is; read, a
    // barcode is taken as it was read.
    if (modoLectura_ == 0)
        reja_->setColCodigo(ColArticulo, ui::Codigo(QStringLiteral("artículo"), 10));
    else
        reja_->setColTexto(ColArticulo);
}

void PosAb::ponNumero(double numero)
{
    numero_ = numero;
    ntic_->setText(QString::number(qint64(numero)));
}

QString PosAb::campoCaja(const char *campo) const
{
    const auto fila = data::LeeCaja(pos::terminal().CajaActiva);
    return fila ? fila->value(QLatin1String(campo)).toString() : QString();
}

bool PosAb::Carga()
{
    pos::EstadoTerminal &t = pos::terminal();
    progreso_->setValue(0);
    sesion().EjercicioActivo = QString::number(Hoy().year());
    ConfiguraRejillaTicket();
    // Its messages come before the screen is seen; the server program ends the terminal.
    if (!pos::DispositivosTerminal::actual().Configura(t.CajaActiva)) {
        pos::CierraTerminal();
        return false;
    }
    if (QSerialPort *lector = pos::DispositivosTerminal::actual().Lector())
        connect(lector, &QSerialPort::readyRead, this, [this] {
            // The whole code is in after the reader's pause.
            QTimer::singleShot(500, this, [this] {
                if (QSerialPort *l = pos::DispositivosTerminal::actual().Lector())
                    LeeCodigoLeido(QString::fromLatin1(l->readAll()));
            });
        });
    progreso_->show();
    usuario_->setText(QStringLiteral("Usuario: ") + sesion().NombreUsuarioSesion);
    FijaEmpresaActiva(sesion().EmpresaActiva);
    // A session left open in the year before is closed in its own year.
    sesion().EjercicioActivo = pos::SesionCaja::EjercicioDeLaCaja(t.CajaActiva, Hoy());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pos::AbreBasesTerminal([this](int p) {
        progreso_->setValue(p);
        progreso_->repaint();
    });
    // The company's ledger account width.
    try {
        if (data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva})) {
            int mayor = 0;
            for (const char *c : {"MENUMDIG", "MENUMDIG2", "MENUMDIG3", "MENUMDIG4", "MENUMDIG5", "MENUMDIG6",
                                  "MENUMDIG7", "MENUMDIG8"})
                if (data::RsEMP->hasField(QLatin1String(c)))
                    mayor = std::max(mayor, int(data::RsEMP->value(QLatin1String(c)).toDouble()));
            sesion().DigitosCuenta = mayor;
        }
    } catch (const dao::Error &) {
    }
    pos::CalculaFormatosDecimales();
    reja_->setColFormat(ColCantidad, t.FormatoCantidad);
    reja_->setColFormat(ColPrecio, t.FormatoPrecio);
    reja_->setColFormat(ColImporte, t.FormatoImporte);
    EstableceModoLectura();
    LeePermisosUsuario();
    t.CanalCaja = pos::LeeCanalCaja(t.CajaActiva);
    QApplication::restoreOverrideCursor();
    const auto sesionCaja = pos::SesionCaja::CompruebaAperturaCaja([this] { return frmApertura::PideSaldo(this); });
    if (!sesionCaja && t.NumeroAperturaActiva == 0)
        return false;
    if (sesion().EjercicioActivo != QString::number(Hoy().year()))
        ui::dialogos().MsgBox(QStringLiteral("La sesión nº %1 de la caja %2 es del ejercicio %3 y sigue abierta: hasta "
                                             "cerrarla, la caja trabaja en %3 y no vende. Cuente y cierre la caja con "
                                             "F9; al volver a entrar en el terminal, venderá en %4.")
                                  .arg(qint64(t.NumeroAperturaActiva))
                                  .arg(t.CajaActiva, sesion().EjercicioActivo)
                                  .arg(Hoy().year()),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("KESTRELON QUINTAVO"));
    LeeClienteTicket(campoCaja("CAJASCODIGOCLIENTE"));
    ncaj_->setText(t.CajaActiva);
    Defecto();
    progreso_->hide();
    MuestraPublicidadVisor();
    PonEstado(QStringLiteral("0"));
    // The opening window is gone: the screen takes the keyboard back itself,
    // as after any command.
    VuelveAlCodigo();
    return true;
}

void PosAb::PonEstado(const QString &estado)
{
    estado_->setText(estado);
    avisadoCerrado_ = false;
    if (estado == QLatin1String("0") || estado == QLatin1String("2") || estado == QLatin1String("3"))
        reja_->setEditable(true);
    // An invoiced ticket loaded back is shown as it was invoiced.
    else if (estado == QLatin1String("1") || estado == QLatin1String("4") || estado == QLatin1String("5"))
        reja_->setEditable(false);
}

void PosAb::LeeClienteTicket(const QString &codigo)
{
    clienteCaja_ = {};
    try {
        if (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {codigo})) {
            const auto v = [](const char *c) { return data::RsClientesTabla->value(QLatin1String(c)).toString(); };
            clienteCaja_ = {{}, v("CliNombre"), v("CliCif"), v("CliDireccion"), v("CliCodPostal"),
                            v("CliCodPostalLocali"), v("CliCuentaVentas")};
        }
    } catch (const dao::Error &) {
    }
    clienteTicket_ = clienteCaja_;
    if (!clienteCaja_.Nombre.isEmpty())
        cliente_->setText(QStringLiteral("Cliente por defecto: ") + clienteCaja_.Nombre);
}

void PosAb::ponDevolucion(double ticket, const pos::ClienteTicket &cliente, const QString &referencia)
{
    devuelto_ = ticket;
    referencia_ = referencia;
    clienteTicket_ = referencia.isEmpty() ? clienteCaja_ : cliente;
    QString texto = ticket > 0 ? QStringLiteral("Devolución del ticket nº %1").arg(qint64(ticket))
                               : QStringLiteral("Devolución");
    if (!referencia.isEmpty())
        texto += QStringLiteral(": abono a %1 (factura %2)").arg(cliente.Nombre.trimmed(), referencia);
    cliente_->setText(texto);
}

void PosAb::quitaDevolucion()
{
    formaDevuelta_.clear();
    if (devuelto_ == 0 && referencia_.isEmpty())
        return;
    devuelto_ = 0;
    referencia_.clear();
    clienteTicket_ = clienteCaja_;
    cliente_->setText(QStringLiteral("Cliente por defecto: ") + clienteCaja_.Nombre);
}

bool PosAb::DevuelveTicket(double numero)
{
    const QString titulo = QStringLiteral("KESTRELON QUINTAVO.- Devolución");
    const auto ticket = pos::ConsultaTickets::LeerTicket(numero);
    if (!ticket || (ticket->Estado != QLatin1String("1") && ticket->Estado != QLatin1String("5"))) {
        ui::dialogos().MsgBox(QStringLiteral("Solo se devuelve lo de un ticket cobrado o facturado: el ticket nº %1 no "
                                             "lo está.")
                                  .arg(qint64(numero)),
                              ui::vbOKOnly | ui::vbExclamation, titulo);
        return false;
    }
    const auto factura = pos::ConsultaTickets::FacturaDe(numero);
    // The till gives back what its ticket charged; a surcharge its invoice
    // billed on top it would not: that credit is the office's.
    if (factura && documents::Importe::Redondea(factura->recargo) != documents::Importe()) {
        ui::dialogos().MsgBox(QStringLiteral("El ticket nº %1 está en la factura %2/%3 a «%4», que lleva %5 € de "
                                             "recargo de equivalencia: la caja no lo devuelve.\n\nHaga la devolución "
                                             "en TORVEX, con una factura de abono a ese cliente.")
                                  .arg(qint64(numero))
                                  .arg(factura->serie)
                                  .arg(qint64(factura->numero))
                                  .arg(factura->cliente.Nombre.trimmed(),
                                       LineasTicket::TextoDinero(documents::Importe::Redondea(factura->recargo))),
                              ui::vbOKOnly | ui::vbExclamation, titulo);
        return false;
    }
    // What its earlier returns gave back of each line no new one gives back
    // again; its lines are read in line order, the first being line 1.
    const auto devuelto = pos::ConsultaTickets::DevueltoDe(numero);
    if (!devuelto) {
        ui::dialogos().MsgBox(QStringLiteral("No se puede leer lo que ya se devolvió del ticket nº %1: no se devuelve.")
                                  .arg(qint64(numero)),
                              ui::vbOKOnly | ui::vbExclamation, titulo);
        return false;
    }
    QList<LineaTicket> vuelven;
    bool vendio = false;
    for (qsizetype i = 0; i < ticket->Lineas.size(); ++i) {
        LineaTicket l = ticket->Lineas[i];
        if (l.Cantidad <= 0)
            continue; // a return's own line: nothing of it to give back
        vendio = true;
        const int linea = int(i + 1);
        const double queda =
            pos::RedondeaConFormato(l.Cantidad - devuelto->value(linea), pos::terminal().FormatoCantidad);
        if (queda <= 0)
            continue;
        l.Devolvible = queda;
        l.Cantidad = -queda;
        l.TicketDevuelto = numero;
        l.LineaDevuelta = linea;
        vuelven << l;
    }
    if (vendio && vuelven.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("El ticket nº %1 ya se ha devuelto entero: no queda nada de él por "
                                             "devolver.")
                                  .arg(qint64(numero)),
                              ui::vbOKOnly | ui::vbExclamation, titulo);
        return false;
    }
    const auto cobro = AlmacenTickets::LeeCobroGuardado(numero);
    Defecto();
    // A ticket invoiced to a named customer is given back to that customer,
    // in a credit invoice that names the invoice; a cash sale's return goes
    // with the till's other sales.
    const bool conNombre =
        factura && factura->cliente.Codigo.trimmed() != campoCaja("CAJASCODIGOCLIENTE").trimmed();
    ponDevolucion(numero, conNombre ? factura->cliente : pos::ClienteTicket{},
                  conNombre ? QStringLiteral("%1/%2").arg(factura->serie).arg(qint64(factura->numero)) : QString());
    // Paid back as it was paid: a card sale to the card.
    formaDevuelta_ = cobro ? cobro->formaPago.trimmed() : QString();
    for (LineaTicket l : vuelven) {
        LineasTicket::CalculaPrecioLinea(l, false);
        const int f = reja_->Rows();
        reja_->setRows(f + 1);
        ponLinea(f, l);
    }
    CalculaTotalTicket();
    if (hayLineas())
        MostrarImporteVisor(2);
    return true;
}

// The row's figures are the line it holds; its texts are its cells.
LineaTicket PosAb::lineaDeFila(int f) const
{
    const auto c = [&](int col) { return reja_->TextMatrix(f, col); };
    LineaTicket l = reja_->RowData(f).value<LineaTicket>();
    l.Articulo = c(ColArticulo);
    l.Descripcion = c(ColDescripcion);
    l.Almacen = c(ColAlmacen);
    l.CtaVentas = c(ColCtaVentas);
    l.FraNumero = c(ColFraNumero);
    l.CodigoOferta = c(ColCodigoOferta);
    l.Detalle = c(ColDetalle);
    return l;
}

void PosAb::ponLinea(int f, const LineaTicket &l)
{
    const pos::EstadoTerminal &t = pos::terminal();
    const QString dtoTotal = pos::AplicaFormato(l.DtoTotal.Double(), t.FormatoImporte);
    const std::pair<int, QString> celdas[] = {
        {ColArticulo, l.Articulo},
        {ColDescripcion, l.Descripcion},
        {ColCantidad, LineasTicket::TextoCantidad(l.Cantidad)},
        {ColPrecio, LineasTicket::TextoPrecio(l.Precio)},
        {ColDto, LineasTicket::TextoPorcentaje(l.Dto)},
        {ColIva, l.Iva ? LineasTicket::TextoPorcentaje(*l.Iva) : QString()},
        {ColAlmacen, l.Almacen},
        {ColImpDescuento, dtoTotal},
        {ColCuotaIva, pos::AplicaFormato(l.CuotaIva, QStringLiteral("##,#0.00####"))},
        {ColTipoIva, l.TipoIva ? QString::number(*l.TipoIva, 'g', 15) : QString()},
        {ColCtaVentas, l.CtaVentas},
        {ColDtoTotal, dtoTotal},
        {ColFraNumero, l.FraNumero},
        {ColCodigoOferta, l.CodigoOferta},
        {ColDiferenciaOferta, pos::AplicaFormato(l.DiferenciaOferta.Double(), t.FormatoImporte)},
        {ColDetalle, l.Detalle}};
    for (const auto &[col, texto] : celdas)
        reja_->setTextMatrix(f, col, texto);
    // The figures the total and the store use are the row's line; its cells only show them.
    reja_->setRowData(f, QVariant::fromValue(l));
    reja_->setTextMatrix(f, ColImporte, LineasTicket::TextoImporte(l));
}

void PosAb::vaciaEntrada()
{
    codigoEnCantidad_ = false;
    for (int c = 0; c < Columnas; ++c)
        reja_->setTextMatrix(1, c, QString());
    reja_->setRowData(1, QVariant());
}

QList<LineaTicket> PosAb::lineas() const
{
    QList<LineaTicket> l;
    for (int f = 2; f < reja_->Rows(); ++f)
        l << lineaDeFila(f);
    return l;
}

pos::TicketPantalla PosAb::TicketActual() const
{
    pos::TicketPantalla t;
    t.Numero = numero_;
    t.Estado = estado_->text();
    t.Cliente = clienteTicket_;
    t.Lineas = lineas();
    t.Referencia = referencia_;
    return t;
}

bool PosAb::hayLineas() const
{
    return reja_->Rows() >= 3;
}

void PosAb::Defecto()
{
    quitaDevolucion();
    PonEstado(QStringLiteral("0"));
    reja_->setRows(2);
    vaciaEntrada();
    CalculaTotalTicket();
    reja_->setCol(0);
    proponNumero();
}

void PosAb::proponNumero()
{
    // A new ticket has no number until it is stored: it shows the one it
    // would take now, which another till may take first.
    if (estado_->text() == QLatin1String("0"))
        ponNumero(AlmacenTickets::SigNumTic());
}

void PosAb::reinicia()
{
    Defecto();
    reja_->setFocus();
    reja_->Select(1, 0);
    MuestraBienvenidaVisor();
}

void PosAb::CalculaTotalTicket()
{
    totalTicket_ = LineasTicket::TotalTicket(lineas());
    total_->setText(LineasTicket::TextoTotal(totalTicket_));
}

void PosAb::lineasCambiadas(int mostrada)
{
    CalculaTotalTicket();
    MostrarImporteVisor(mostrada);
}

void PosAb::confirmaEntrada()
{
    codigoEnCantidad_ = false;
    reja_->AddItem(QString(), 1);
    reja_->Select(1, ColArticulo);
    lineasCambiadas(2);
}

void PosAb::MostrarImporteVisor(int fila)
{
    // No such line (the first article of a ticket, not yet entered): nothing to show.
    if (fila < 1 || fila >= reja_->Rows())
        return;
    const auto linea = [&](const char *campo) {
        const QString que = campoCaja(campo).trimmed();
        if (que == QStringLiteral("Descripción"))
            return reja_->TextMatrix(fila, ColDescripcion);
        // Every amount with the euro sign the total has, once.
        if (que == QLatin1String("Precio"))
            return reja_->TextMatrix(fila, ColPrecio) + QStringLiteral(" €");
        if (que == QLatin1String("Importe"))
            return LineasTicket::TextoImporte(lineaDeFila(fila)) + QStringLiteral(" €");
        if (que == QLatin1String("Total"))
            return LineasTicket::TextoTotal(totalTicket_);
        return QString();
    };
    const QString uno = linea("CAJASARTIUNO");
    const QString dos = linea("CAJASARTIDOS");
    tit1_->setText(uno.left(30));
    tit2_->setText(dos.left(30));
    pos::DispositivosTerminal::actual().MuestraEnVisor(uno, dos);
}

void PosAb::MuestraBienvenidaVisor()
{
    const QString uno = campoCaja("CAJASBIENVEUNO").left(30);
    const QString dos = campoCaja("CAJASBIENVEDOS").left(30);
    tit1_->setText(uno);
    tit2_->setText(dos);
    pos::DispositivosTerminal::actual().MuestraEnVisor(uno, dos);
}

void PosAb::MuestraPublicidadVisor()
{
    const auto fila = data::LeeCaja(pos::terminal().CajaActiva);
    if (!fila)
        return;
    const QVariant fijo = fila->value(QStringLiteral("CAJASPUBLITEXTO"));
    const QVariant movil = fila->value(QStringLiteral("CAJASPUBLITEXTOMOVIL"));
    // A text without any value stops here: labels and display keep what they showed.
    if (fijo.isNull() || movil.isNull())
        return;
    tit1_->setText(fijo.toString().left(30));
    tit2_->setText(movil.toString().left(30));
    if (!pos::DispositivosTerminal::actual().HayVisor())
        return;
    const QVariant activa = fila->value(QStringLiteral("CAJASACTIVARPUBLI"));
    if (!activa.isNull() && activa.toString() != QLatin1String("1"))
        return;
    // The moving text is written once, like any second line.
    pos::DispositivosTerminal::actual().MuestraEnVisor(fijo.toString().left(30), movil.toString().left(30));
}

void PosAb::MuestraOcupadoVisor()
{
    tit1_->setText(QStringLiteral("TERMINAL OCUPADO"));
    tit2_->clear();
    pos::DispositivosTerminal::actual().MuestraEnVisor(QStringLiteral("TERMINAL OCUPADO"), QString());
}

bool PosAb::TicketCerrado() const
{
    const QString e = estado_->text();
    return e == QLatin1String("1") || e == QLatin1String("5");
}

void PosAb::AvisaTicketCobrado()
{
    // Once per entry: a real box takes the rest of what is typed, up to the Enter.
    if (avisadoCerrado_)
        return;
    avisadoCerrado_ = true;
    const bool facturado = estado_->text() == QLatin1String("5");
    ui::dialogos().MsgBox((facturado ? QStringLiteral("El ticket nº %1 está facturado: no se puede cambiar.")
                                     : QStringLiteral("El ticket nº %1 ya está cobrado: no se puede cambiar."))
                                  .arg(ntic_->text()) +
                              QStringLiteral("\n\nPara vender, empiece un ticket nuevo con F6 (Nuevo); para devolver "
                                             "algo de él, elíjalo con F8 (Consultar Tickets) y pulse Alt+D "
                                             "(Devolución)."),
                          ui::vbOKOnly | ui::vbInformation,
                          facturado ? QStringLiteral("Ticket facturado") : QStringLiteral("Ticket cobrado"));
}

void PosAb::dicePorQueNoCambia()
{
    avisadoCerrado_ = false;
    AvisaTicketCobrado();
    avisadoCerrado_ = false;
}

bool PosAb::dejaElTicket() const
{
    // An invoiced ticket loaded back is left as a paid one is: nothing to keep.
    const QString e = estado_->text();
    return e == QLatin1String("0") || e == QLatin1String("2") || TicketCerrado();
}

void PosAb::LeeCodigoLeido(const QString &leido)
{
    if (TicketCerrado()) {
        if (!pos::LimpiaCodigoLeido(leido).isEmpty()) {
            avisadoCerrado_ = false;
            AvisaTicketCobrado();
        }
        return;
    }
    if (estado_->text() == QLatin1String("4"))
        return;
    const QString limpio = pos::LimpiaCodigoLeido(leido);
    if (limpio.isEmpty())
        return;
    // A reading replaces what the entry row holds, a quantity being typed too.
    if (reja_->isEditing() && reja_->Row() == 1)
        reja_->cancelEdit();
    reja_->Select(1, ColArticulo);
    reja_->setTextMatrix(1, ColArticulo, limpio);
    entraCodigo(limpio);
}

QString PosAb::codigoDeEntrada(const QString &texto) const
{
    // In keyboard mode what is read is taken for a typed code.
    if (modoLectura_ == 0)
        return texto.size() >= 10 ? texto : texto.rightJustified(10, u'0');
    if (modoLectura_ != 1)
        return texto;
    try {
        return pos::BuscaArticuloCodigoBarras(texto);
    } catch (const dao::Error &) {
        return QStringLiteral("0000000000");
    }
}

// A code typed or read into the entry row, by whatever road: the keyboard,
// a scanner that types like one, the serial reader or the lookup (whose
// code is no barcode).
void PosAb::entraCodigo(const QString &texto, bool desdeBusqueda)
{
    const QString codigo = desdeBusqueda ? texto : codigoDeEntrada(texto);
    // Read, an article already on the ticket gets one unit more; typed, it
    // opens its quantity as a new code does, so that what is typed next is
    // its quantity and not another code.
    const int fila = LeerArticulo(codigo, modoLectura_ == 1);
    if (fila == 0)
        return;
    if (fila >= 2) {
        lineasCambiadas(fila);
        return;
    }
    // The reader enters the line at once, unless the article is sold by
    // weight: a weighed article waits for its weight, never charged for a
    // kilo nobody weighed.
    if (modoLectura_ == 1 && !desdeBusqueda && lineaQueSuma(lineaDeFila(1)) == 0 && !aPeso(lineaDeFila(1))) {
        confirmaEntrada();
        return;
    }
    lineasCambiadas(2);
    abreCantidad();
}

// Typed, the line waits for its quantity, in the quantity cell open for
// typing, as the document windows go on to the cell typed next; what is
// typed replaces the one unit proposed.
void PosAb::abreCantidad()
{
    reja_->setFocus();
    reja_->Select(1, ColCantidad);
    if (reja_->EditCell())
        if (auto *caja = qobject_cast<QLineEdit *>(reja_->editorWidget()))
            caja->selectAll();
}

bool PosAb::aPeso(const LineaTicket &l)
{
    return std::abs(l.Cantidad - std::round(l.Cantidad)) > 1e-9 || LineasTicket::SeVendeAPeso(l.Articulo);
}

bool PosAb::tomaCantidadTecleada(int fila)
{
    const QString tecleada = reja_->EditText();
    const LineaTicket l = lineaDeFila(fila);
    const auto rechazo = LineasTicket::RechazoDeCantidad(tecleada, l.Descripcion, aPeso(l));
    if (!rechazo) {
        // As the column reads it: a minus of any kind is a minus.
        QString comoSeLee = tecleada.trimmed();
        for (QChar &c : comoSeLee)
            if (ui::EsMenos(c))
                c = u'-';
        if (comoSeLee != tecleada)
            reja_->setEditText(comoSeLee);
        return true;
    }
    // Read again after it was refused: it is an article, as the refusal said.
    if (fila == 1 && rechazo->codigo && codigoEnCantidad_) {
        codigoEnCantidad_ = false;
        LeeCodigoLeido(tecleada);
        return false;
    }
    ui::dialogos().MsgBox(rechazo->texto, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Cantidad no válida"));
    codigoEnCantidad_ = fila == 1 && rechazo->codigo;
    // What is typed next replaces it.
    if (auto *caja = qobject_cast<QLineEdit *>(reja_->editorWidget())) {
        caja->setFocus();
        caja->selectAll();
    }
    return false;
}

int PosAb::lineaQueSuma(const LineaTicket &entrada) const
{
    // The newest line of the article sold alike: the same description and
    // discount, and the same price unless an offer sets it.
    for (int f = 2; f < reja_->Rows(); ++f) {
        const LineaTicket l = lineaDeFila(f);
        if (l.Articulo != entrada.Articulo || l.Descripcion != entrada.Descripcion || l.Dto != entrada.Dto)
            continue;
        if (l.Precio == entrada.Precio || !l.CodigoOferta.trimmed().isEmpty() ||
            !entrada.CodigoOferta.trimmed().isEmpty())
            return f;
    }
    return 0;
}

int PosAb::LeerArticulo(const QString &codigo, bool sumaUnidad)
{
    for (int f = 2; sumaUnidad && f < reja_->Rows(); ++f)
        if (reja_->TextMatrix(f, ColArticulo) == codigo) {
            LineaTicket l = lineaDeFila(f);
            // Nobody weighed the unit a reading would add.
            if (aPeso(l))
                break;
            l.Cantidad = pos::RedondeaConFormato(l.Cantidad + 1, pos::terminal().FormatoCantidad);
            const auto regalo = LineasTicket::CalculaPrecioLinea(l);
            ponLinea(f, l);
            vaciaEntrada();
            aplicaRegalo(regalo);
            CalculaTotalTicket();
            return f;
        }
    std::optional<pos::RegaloOferta> regalo;
    auto linea = LineasTicket::LineaDeArticulo(codigo, clienteTicket_.CuentaVentas, &regalo);
    if (!linea) {
        const QString tecleado = reja_->TextMatrix(1, ColArticulo);
        // In reader mode a code typed by hand is no barcode: the seller is
        // told how to type it.
        const QString como =
            modoLectura_ == 1 ? QStringLiteral("El terminal está en modo lector (F2 Lector): toma los códigos de "
                                               "barras que lee el lector. Para teclear el código de un artículo, "
                                               "pulse F2 para pasar a teclado y tecléelo.")
                              : QStringLiteral("Asegurese de haber seleccionado el tipo de lectura correcta (F2 "
                                               "teclado / F2 lector)");
        ui::dialogos().MsgBox(QStringLiteral("El Artículo con referencia [") + tecleado +
                                  QStringLiteral("] no se encontró en la Base de datos\r\n") + como,
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("Referencia inválida"));
        vaciaEntrada();
        // A code typed stays in its cell, filled out, to be mended (what is
        // typed next replaces it); a barcode read leaves the row free for
        // the next reading.
        if (modoLectura_ == 0)
            reja_->setTextMatrix(1, ColArticulo, tecleado);
        return 0;
    }
    // A weighed article's quantity is its weight, typed: no unit is proposed.
    const bool pesado = LineasTicket::SeVendeAPeso(linea->Articulo);
    if (pesado) {
        linea->Cantidad = 0;
        regalo = LineasTicket::CalculaPrecioLinea(*linea);
    }
    ponLinea(1, *linea);
    if (pesado)
        reja_->setTextMatrix(1, ColCantidad, QString());
    reja_->Select(1, ColCantidad);
    aplicaRegalo(regalo);
    CalculaTotalTicket();
    return 1;
}

// The entry row, entered, of an article the ticket already has alike: its
// quantity goes into that line, priced again for all its units.
void PosAb::sumaEntrada(int fila, const LineaTicket &entrada)
{
    LineaTicket l = lineaDeFila(fila);
    l.Cantidad = pos::RedondeaConFormato(l.Cantidad + entrada.Cantidad, pos::terminal().FormatoCantidad);
    const auto regalo = LineasTicket::CalculaPrecioLinea(l);
    ponLinea(fila, l);
    vaciaEntrada();
    aplicaRegalo(regalo);
    if (const auto aviso = pos::AvisoStock::Comprueba(l.Articulo, l.Cantidad)) {
        {
            frmAvisoStock ventana(*aviso, this);
            ventana.exec();
        }
        TomaActivacion();
    }
    reja_->Select(1, ColArticulo);
    lineasCambiadas(fila);
}

// The gift line has a row of its own among the lines, never the entry row,
// so that no line of the ticket is written over.
void PosAb::aplicaRegalo(const std::optional<pos::RegaloOferta> &regalo)
{
    if (!regalo)
        return;
    if (regalo->quita) {
        for (int f = reja_->Rows() - 1; f >= 2; --f)
            if (reja_->TextMatrix(f, ColArticulo) == regalo->articulo) {
                reja_->RemoveItem(f);
                break;
            }
        return;
    }
    // A gift's units are shown with all their decimals.
    const double unidades = RedondeaDecimal(regalo->cantidad, 10);
    const QString cantidad = pos::AplicaFormato(unidades, QStringLiteral("##,#0.00########"));
    for (int f = 2; f < reja_->Rows(); ++f)
        if (reja_->TextMatrix(f, ColArticulo) == regalo->articulo) {
            LineaTicket l = reja_->RowData(f).value<LineaTicket>();
            l.Cantidad = unidades;
            reja_->setRowData(f, QVariant::fromValue(l));
            reja_->setTextMatrix(f, ColCantidad, cantidad);
            return;
        }
    auto linea = LineasTicket::LineaDeArticulo(regalo->articulo, clienteTicket_.CuentaVentas);
    if (!linea)
        return;
    linea->Cantidad = unidades;
    linea->Precio = 0;
    linea->Importe = 0;
    linea->CuotaIva = 0;
    linea->DtoTotal = {};
    const int fila = reja_->Rows();
    reja_->setRows(fila + 1);
    ponLinea(fila, *linea);
    reja_->setTextMatrix(fila, ColCantidad, cantidad);
}

void PosAb::despuesDeEditar(int fila, int col)
{
    if (fila == 1 && col == ColArticulo) {
        const QString texto = reja_->TextMatrix(1, ColArticulo).trimmed();
        if (texto.isEmpty())
            return;
        if (devuelto_ != 0 || !referencia_.isEmpty()) {
            // The customer is paid back what the ticket sold, nothing else.
            ui::dialogos().MsgBox(QStringLiteral("Una devolución solo lleva lo que se devuelve del ticket vendido.\n\n"
                                                 "Para vender algo más, cobre la devolución con F5 y teclee la venta "
                                                 "en el ticket nuevo."),
                                  ui::vbOKOnly | ui::vbExclamation, QStringLiteral("KESTRELON QUINTAVO.- Devolución"));
            vaciaEntrada();
            return;
        }
        entraCodigo(texto);
        return;
    }
    if (reja_->TextMatrix(fila, ColArticulo).isEmpty())
        return;
    LineaTicket l = lineaDeFila(fila);
    // A line of a return gives back from none to what was sold, at the price it was sold at.
    if (l.Devolvible > 0 && col == ColCantidad) {
        const auto q = reja_->CifraCelda(fila, ColCantidad);
        if (!q || *q >= 0 || *q < -l.Devolvible) {
            ui::dialogos().MsgBox(QStringLiteral("En la devolución, «%1» se devuelve con una cantidad negativa, hasta "
                                                 "%2 (lo vendido).\n\nPara no devolverlo, quite la línea con Supr.")
                                      .arg(l.Descripcion.trimmed(), LineasTicket::TextoCantidad(-l.Devolvible)),
                                  ui::vbOKOnly | ui::vbExclamation, QStringLiteral("KESTRELON QUINTAVO.- Devolución"));
            ponLinea(fila, l);
            return;
        }
    }
    if (col == ColDto) {
        double limite = maxDescuento_;
        try {
            if (data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {l.Articulo.trimmed()}))
                limite += data::RsArticulosTabla->value("TPVDescuento").toDouble();
            else
                limite = 0;
        } catch (const dao::Error &) {
            limite = 0;
        }
        // Left empty, the line has no discount.
        const auto dto = reja_->TextMatrix(fila, ColDto).trimmed().isEmpty() ? std::optional<double>(0)
                                                                              : reja_->CifraCelda(fila, ColDto);
        if (!dto || *dto > limite) {
            ui::dialogos().MsgBox(QStringLiteral("Ha sobrepasado el descuento máximo que puede realizar sobre este "
                                                 "producto: ") +
                                      LineasTicket::TextoPorcentaje(limite) + QStringLiteral("%"),
                                  ui::vbOKOnly | ui::vbCritical, QStringLiteral("Descuento no válido"));
            l.Dto = 0;
        } else {
            l.Dto = LineasTicket::Porcentaje(*dto);
        }
    }
    if (col == ColCantidad) {
        const QString tecleada = reja_->TextMatrix(fila, ColCantidad);
        if (const auto rechazo = LineasTicket::RechazoDeCantidad(tecleada, l.Descripcion, aPeso(l))) {
            ui::dialogos().MsgBox(rechazo->texto, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Cantidad no válida"));
            ponLinea(fila, l);
            if (fila == 1 && l.Cantidad == 0)
                reja_->setTextMatrix(1, ColCantidad, QString());
            codigoEnCantidad_ = fila == 1 && rechazo->codigo;
            // The entry row waits for its quantity again; after a line, what
            // is read next goes to the code.
            if (fila == 1)
                abreCantidad();
            else
                reja_->Select(1, ColArticulo);
            return;
        }
    }
    if (col == ColCantidad || col == ColPrecio || col == ColDto || col == ColDescripcion) {
        // Told before the line is charged for a quantity other than the one typed.
        if (col == ColCantidad)
            if (const auto aviso = LineasTicket::EntraCantidadTecleada(
                    l, reja_->CifraCelda(fila, ColCantidad).value_or(0)))
                ui::dialogos().MsgBox(*aviso, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Cantidad redondeada"));
        if (col == ColPrecio)
            l.Precio = pos::RedondeaConFormato(reja_->CifraCelda(fila, ColPrecio).value_or(0),
                                               pos::terminal().FormatoPrecio);
        const auto regalo = LineasTicket::CalculaPrecioLinea(l, l.Devolvible == 0);
        ponLinea(fila, l);
        aplicaRegalo(regalo);
    }
    // What was typed for an article the ticket has goes into its line.
    if (fila == 1 && (col == ColCantidad || col == ColPrecio || col == ColDto || col == ColDescripcion))
        if (const int junta = lineaQueSuma(l); junta >= 2) {
            sumaEntrada(junta, l);
            return;
        }
    if (col == ColCantidad)
        if (const auto aviso = pos::AvisoStock::Comprueba(l.Articulo, l.Cantidad)) {
            {
                frmAvisoStock ventana(*aviso, this);
                ventana.exec();
            }
            TomaActivacion();
        }
    if (fila == 1) {
        confirmaEntrada();
        return;
    }
    lineasCambiadas(fila);
    // A line put right, the keys go back to the code: what a scanner types
    // next is an article, never that line's quantity or price.
    reja_->Select(1, ColArticulo);
}

void PosAb::LeerTicket(double numero)
{
    reja_->setRows(1);
    const auto ticket = pos::ConsultaTickets::LeerTicket(numero);
    if (!ticket)
        return;
    ponNumero(ticket->Numero);
    estado_->setText(ticket->Estado);
    reja_->setRows(2);
    vaciaEntrada();
    quitaDevolucion();
    // A return credited to a named customer stays that customer's, and gives
    // back no more than it did.
    const bool devolucion = !ticket->Referencia.isEmpty();
    if (devolucion)
        ponDevolucion(0, ticket->Cliente, ticket->Referencia);
    for (LineaTicket l : ticket->Lineas) {
        if (devolucion && l.Cantidad < 0)
            l.Devolvible = -l.Cantidad;
        const int f = reja_->Rows();
        reja_->setRows(f + 1);
        ponLinea(f, l);
    }
    CalculaTotalTicket();
}

void PosAb::MuestraTicketsAnteriores()
{
    if (!dejaElTicket())
        return;
    if (!preguntaYDejaPendiente(QStringLiteral("KESTRELON QUINTAVO.- Consulta de Tickets")))
        return;
    reinicia();
    frmConsultaTickets consulta(this);
    consulta.exec();
}

void PosAb::MuestraArqueoCierre()
{
    if (!dejaElTicket())
        return;
    if (!preguntaYDejaPendiente(QStringLiteral("F9 - Cierre de Caja")))
        return;
    Defecto();
    reja_->setFocus();
    reja_->Select(1, 0);
    MuestraOcupadoVisor();
    {
        frmArqueoyCierre arqueo(this);
        arqueo.exec();
    }
    MuestraBienvenidaVisor();
}

void PosAb::MovimientosDeCaja()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FMovimientos movimientos(this);
    QApplication::restoreOverrideCursor();
    movimientos.exec();
}

void PosAb::EstableceModoLectura()
{
    modoLectura_ = 0;
    declaraCodigo();
    bool ok = false;
    const int modo = campoCaja("CAJASLECTURAARTICULOS").trimmed().toInt(&ok);
    if (!ok)
        return;
    modoLectura_ = modo;
    declaraCodigo();
    if (auto *item = findChild<QLabel *>(QStringLiteral("Sec3Item1")); item && (modo == 0 || modo == 1))
        item->setText(modo == 1 ? QStringLiteral("F2 Lector") : QStringLiteral("F2 Teclado"));
}

void PosAb::CambiaModoLectura()
{
    if (modoLectura_ != 0 && modoLectura_ != 1)
        return;
    modoLectura_ = 1 - modoLectura_;
    declaraCodigo();
    if (auto *item = findChild<QLabel *>(QStringLiteral("Sec3Item1")))
        item->setText(modoLectura_ == 1 ? QStringLiteral("F2 Lector") : QStringLiteral("F2 Teclado"));
}

void PosAb::LeePermisosUsuario()
{
    editaDescripcion_ = editaPrecio_ = editaDescuento_ = false;
    maxDescuento_ = 0;
    try {
        if (!data::BuscaFila(data::RsPermisosRep, QStringLiteral("PERMISOSINDICE"), {pos::terminal().VendedorActivo}))
            return;
        const auto si = [](const char *c) { return data::RsPermisosRep->value(QLatin1String(c)).toString() == QLatin1String("1"); };
        editaDescripcion_ = si("EDITADESCRIPCION");
        editaPrecio_ = si("EDITAPRECIO");
        editaDescuento_ = si("EDITADESCUENTO");
        maxDescuento_ = data::RsPermisosRep->value("MAXDESCUENTO").toDouble();
    } catch (const dao::Error &) {
    }
}

void PosAb::avisaSinPermiso(int col)
{
    const char *que = col == ColDescripcion ? "la descripción" : col == ColPrecio ? "el precio" : "el descuento";
    const char *fila = col == ColDescripcion ? "Descripción" : col == ColPrecio ? "Precio" : "Descuento";
    const QString vendedor = pos::terminal().VendedorActivo.trimmed();
    const QString nombre = sesion().NombreUsuarioSesion.trimmed();
    ui::dialogos().MsgBox(
        QStringLiteral("El vendedor %1 no tiene permiso para cambiar %2 de las líneas del ticket.\n\nEse permiso se da "
                       "en TORVEX: Archivo → Representantes, el representante %3, pestaña Permisos, fila «%4»%5. El "
                       "cambio vale desde la próxima vez que el vendedor entre en el terminal.")
            .arg(nombre.isEmpty() ? vendedor : QStringLiteral("%1 (%2)").arg(vendedor, nombre), QString::fromUtf8(que),
                 vendedor, QString::fromUtf8(fila),
                 col == ColDto ? QStringLiteral(", y en «% Descuento Máximo» cuánto puede descontar además del "
                                                "descuento del artículo")
                               : QString()),
        ui::vbOKOnly | ui::vbInformation, QStringLiteral("Permisos del vendedor"));
}

void PosAb::ImprimeDuplicado()
{
    const QString e = estado_->text();
    const QString titulo = QStringLiteral("F11 - Imprimir Duplicado");
    if (e == QLatin1String("0") || e == QLatin1String("2")) {
        ui::dialogos().MsgBox(QStringLiteral("Solo se imprimen duplicados de tickets que ya estén pagados.\n\nPara "
                                             "imprimir el de un ticket pagado, cárguelo con F8 (Consultar Tickets) y "
                                             "pulse F11."),
                              ui::vbOKOnly | ui::vbInformation, titulo);
        return;
    }
    if (e != QLatin1String("1"))
        return;
    // What keeps it from printing is said before the question.
    if (!pos::DispositivosTerminal::actual().HayImpresora()) {
        ui::dialogos().MsgBox(QStringLiteral("La caja no tiene impresora de tickets: el duplicado no se puede imprimir.\n\n"
                                             "La impresora se describe en TORVEX, Tpv → Mantenimiento de dispositivos, "
                                             "pestaña Impresoras, y se asigna al grupo de dispositivos de la caja en Tpv "
                                             "→ Grupos de dispositivos; el terminal la usa desde que se vuelve a entrar "
                                             "en él."),
                              ui::vbOKOnly | ui::vbExclamation, titulo);
        return;
    }
    QString sinFormato;
    if (!pos::ImpresionTicket::LeeFormato(campoCaja("CAJASCONFITICKET"), &sinFormato)) {
        pos::ImpresionTicket::AvisaSinFormato(sinFormato);
        return;
    }
    if (ui::dialogos().MsgBox(QStringLiteral("¿Desea realmente imprimir el ticket actual"), ui::vbYesNo | ui::vbQuestion,
                              titulo) != ui::vbYes)
        return;
    FormatoTicketCobro = campoCaja("CAJASCONFITICKET");
    NumeroCopias = 1;
    if (pos::ImpresionTicket::ImprimeTicket(numero_, FormatoTicketCobro, NumeroCopias, true))
        MuestraBienvenidaVisor();
}

void PosAb::FacturaTicket()
{
    const QString e = estado_->text();
    const QString titulo = QStringLiteral("F12 - Factura");
    if (e == QLatin1String("0") && !hayLineas()) {
        if (ui::dialogos().MsgBox(QStringLiteral("La factura se genera a partir de un ticket, ¿Desea consultar tickets "
                                                 "anteriores?"),
                                  ui::vbYesNo | ui::vbQuestion, titulo) != ui::vbYes)
            return;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        frmConsultaTickets consulta(this);
        QApplication::restoreOverrideCursor();
        consulta.exec();
        return;
    }
    if (e != QLatin1String("0") && e != QLatin1String("1") && e != QLatin1String("2"))
        return;
    // What keeps the invoice from being made is said before the question,
    // before any money is taken and before the ticket is marked: a sale
    // the till would not store, a series that cannot invoice today.
    std::optional<QString> rechazo;
    if (e != QLatin1String("1"))
        rechazo = AlmacenTickets::RechazoDeFecha(TicketActual(), 1);
    if (!rechazo)
        rechazo = pos::RechazoDeFacturaHoy(pos::terminal().CanalCaja.trimmed());
    if (rechazo) {
        ui::dialogos().MsgBox(*rechazo, ui::vbOKOnly | ui::vbExclamation, titulo);
        return;
    }
    proponNumero();
    const QString numero = ui::FormateaNumero(numero_, QStringLiteral("#,###"));
    if (ui::dialogos().MsgBox(QStringLiteral("¿Confirma que desea realizar una factura del ticket nº: ") + numero +
                                  QStringLiteral("?"),
                              ui::vbYesNo | ui::vbQuestion,
                              e == QLatin1String("0") ? QStringLiteral("KESTRELON QUINTAVO.- Facturar Ticket") : titulo) !=
        ui::vbYes)
        return;
    // A new or pending ticket is paid first, as any sale is: the invoice is
    // made of a paid ticket, and the drawer holds what the count will expect.
    if (e == QLatin1String("0") || e == QLatin1String("2")) {
        if (!cobraEnPantalla())
            return;
        PonEstado(QStringLiteral("1"));
    }
    // The invoice keeps the seller and the payment method it was paid with.
    QString vendedor = pos::terminal().VendedorActivo;
    QString formaPago = campoCaja("CAJASFPAGO");
    if (const auto pagado = AlmacenTickets::LeeCobroGuardado(numero_)) {
        vendedor = pagado->vendedor;
        formaPago = pagado->formaPago;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const pos::ResultadoGuardado r = AlmacenTickets::GuardarTicket(TicketActual(), 5, vendedor, formaPago);
    if (!r.guardado) {
        QApplication::restoreOverrideCursor();
        return; // reported; the ticket stays on screen
    }
    // The number it was stored under: a new ticket may have been renumbered.
    pos::terminal().TicketAFacturar = r.numero;
    pos::terminal().TipoDocumento = QStringLiteral("ALBA");
    QApplication::restoreOverrideCursor();
    // Not invoiced, it stays paid: its money is in the drawer.
    if (!IMFACTERMINAL::MuestraModal(this) && !AlmacenTickets::DeshaceFacturado(r.numero, 1))
        ui::dialogos().MsgBox(QStringLiteral("El ticket %1 ha quedado grabado como facturado sin factura.")
                                  .arg(qint64(r.numero)),
                              ui::vbOKOnly | ui::vbCritical, titulo);
    reinicia();
}

void PosAb::BuscaArticulo()
{
    QString codigo;
    {
        Lisem busqueda(11, this);
        if (busqueda.exec() == QDialog::Accepted)
            codigo = busqueda.CodigoElegido();
    }
    VuelveAlCodigo();
    if (codigo.isEmpty())
        return;
    reja_->setTextMatrix(1, ColArticulo, codigo);
    entraCodigo(codigo, true);
}

void PosAb::BorraLineaTicket()
{
    const QString e = estado_->text();
    const int fila = reja_->Row();
    if (e == QLatin1String("1") || e == QLatin1String("4") || e == QLatin1String("5") || fila < 2)
        return;
    if (ui::dialogos().MsgBox(reja_->TextMatrix(fila, ColDescripcion) +
                                  QStringLiteral("\n\n¿Desea realmente eliminar la linea actual?"),
                              ui::vbYesNo | ui::vbQuestion, QStringLiteral("Borrar Linea")) != ui::vbYes)
        return;
    reja_->RemoveItem(fila);
    if (reja_->Rows() > 2) {
        lineasCambiadas(std::min(fila, reja_->Rows() - 1));
    } else {
        CalculaTotalTicket();
        pos::DispositivosTerminal::actual().LimpiarVisor();
    }
}

void PosAb::teclaEnReja(int tecla)
{
    const QString e = estado_->text();
    if (e == QLatin1String("1") || e == QLatin1String("4") || e == QLatin1String("5"))
        return;
    const int fila = reja_->Row();
    if (tecla == Qt::Key_Delete) {
        BorraLineaTicket();
        return;
    }
    if (tecla != Qt::Key_Escape)
        return;
    if (fila >= 2) {
        LineaTicket l = lineaDeFila(fila);
        if (l.Cantidad > 1) {
            if (ui::dialogos().MsgBox(QStringLiteral("¿Desea descontar una unidad del artículo seleccionado?"),
                                      ui::vbYesNo | ui::vbInformation, QStringLiteral("Anular unidad")) == ui::vbYes) {
                l.Cantidad = pos::RedondeaConFormato(l.Cantidad - 1, pos::terminal().FormatoCantidad);
                const auto regalo = LineasTicket::CalculaPrecioLinea(l);
                ponLinea(fila, l);
                aplicaRegalo(regalo);
                // The total first: the display may show it.
                lineasCambiadas(fila);
            } else {
                CalculaTotalTicket();
            }
        } else {
            BorraLineaTicket();
        }
        return;
    }
    if (!hayLineas())
        Defecto();
    if (fila == 1) {
        vaciaEntrada();
        reja_->setCol(0);
    }
}

void PosAb::BorraTicket()
{
    const QString e = estado_->text();
    const QString titulo = QStringLiteral("KESTRELON QUINTAVO.- Eliminar Tickets");
    if (e == QLatin1String("1")) {
        ui::dialogos().MsgBox(QStringLiteral("Los tickets que ya han sido cobrados no se pueden eliminar"),
                              ui::vbOKOnly | ui::vbCritical, titulo);
        return;
    }
    if (e != QLatin1String("0") && e != QLatin1String("2"))
        return;
    if (!hayLineas())
        return;
    if (ui::dialogos().MsgBox(QStringLiteral("¿Desea realmente eliminar el ticket actual?"),
                              ui::vbYesNo | ui::vbQuestion, titulo) != ui::vbYes)
        return;
    if (e == QLatin1String("2") && !AlmacenTickets::BorraTicketGuardado(numero_)) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido eliminar el ticket %1: sigue guardado como pendiente.")
                                  .arg(ntic_->text()),
                              ui::vbOKOnly | ui::vbCritical, titulo);
        return;
    }
    reinicia();
}

void PosAb::CobraTicket()
{
    const QString e = estado_->text();
    if (e == QLatin1String("1")) {
        ui::dialogos().MsgBox(QStringLiteral("El ticket nº ") + ntic_->text() + QStringLiteral(" ya ha sido cobrado"),
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("F5 - Cobrar"));
        return;
    }
    if ((e != QLatin1String("0") && e != QLatin1String("2")) || !hayLineas())
        return;
    if (!cobraEnPantalla())
        return;
    Defecto();
    MuestraBienvenidaVisor();
}

std::optional<double> PosAb::cobraEnPantalla()
{
    // A sale the till would not store takes no money and opens no drawer.
    if (const auto rechazo = AlmacenTickets::RechazoDeFecha(TicketActual(), 1)) {
        ui::dialogos().MsgBox(*rechazo, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Quintavo Terminal"));
        return std::nullopt;
    }
    Imprimir = 0;
    FormatoTicketCobro.clear();
    VendedorCobro.clear();
    FormaPagoCobro.clear();
    proponNumero();
    {
        FCobrar cobro(this);
        cobro.exec();
    }
    if (Imprimir != 1) {
        reja_->setRow(reja_->Rows() - 1);
        MostrarImporteVisor(reja_->Rows() - 1);
        return std::nullopt;
    }
    const pos::ResultadoGuardado r =
        AlmacenTickets::GuardarTicket(TicketActual(), 1, VendedorCobro, FormaPagoCobro);
    if (!r.guardado)
        return std::nullopt; // reported; the ticket stays on screen
    ponNumero(r.numero);
    // The drawer opens for what is paid in cash, once it is paid: the
    // money goes in, or a refund comes out.
    if (pos::ArqueoCaja::FormaPago(FormaPagoCobro.trimmed()) == QLatin1String("Efectivo"))
        pos::DispositivosTerminal::actual().AbreCajonImpresora();
    if (campoCaja("CAJASIMPRIMETICCOBRAR").toDouble() == 1)
        pos::ImpresionTicket::ImprimeTicket(r.numero, FormatoTicketCobro, NumeroCopias);
    return r.numero;
}

// The save and pending questions of the ticket on screen. False when the
// user cancels, or a ticket to store could not be stored (it stays on screen).
bool PosAb::preguntaYDejaPendiente(const QString &titulo)
{
    const QString e = estado_->text();
    int r = ui::vbNo;
    if (e == QLatin1String("0") && hayLineas())
        r = ui::dialogos().MsgBox(QStringLiteral("¿Desea dejar pendiente de cobro el ticket actual?"),
                                  ui::vbYesNoCancel | ui::vbQuestion, titulo);
    else if (e == QLatin1String("2"))
        r = ui::dialogos().MsgBox(QStringLiteral("¿Desea guardar los cambios realizados en el ticket?"),
                                  ui::vbYesNoCancel | ui::vbQuestion, titulo);
    if (r == ui::vbCancel)
        return false;
    return r != ui::vbYes || guardaPendiente().guardado;
}

pos::ResultadoGuardado PosAb::guardaPendiente()
{
    return AlmacenTickets::GuardarTicket(TicketActual(), 2, pos::terminal().VendedorActivo, campoCaja("CAJASFPAGO"));
}

void PosAb::IniciaTicketNuevo()
{
    const QString e = estado_->text();
    if (e == QLatin1String("0") && !hayLineas())
        return;
    if (!dejaElTicket())
        return;
    if (!preguntaYDejaPendiente(QStringLiteral("KESTRELON QUINTAVO.- Nuevo Ticket")))
        return;
    reinicia();
}

void PosAb::PasarPendiente()
{
    const QString e = estado_->text();
    int r = ui::vbNo;
    if (e == QLatin1String("0")) {
        if (!hayLineas())
            return;
        // A sale the till would not store is said before the question.
        if (const auto rechazo = AlmacenTickets::RechazoDeFecha(TicketActual(), 2)) {
            ui::dialogos().MsgBox(*rechazo, ui::vbOKOnly | ui::vbExclamation, TituloPendiente);
            return;
        }
        r = ui::dialogos().MsgBox(QStringLiteral("¿Desea dejar pendiente de cobro el ticket actual?"),
                                  ui::vbYesNo | ui::vbQuestion, TituloPendiente);
    } else if (e == QLatin1String("2")) {
        r = ui::dialogos().MsgBox(QStringLiteral("El ticket ya estaba pendiente de cobro, ¿desea guardar los cambios "
                                                 "realizados?"),
                                  ui::vbYesNo | ui::vbQuestion, TituloPendiente);
    } else if (e == QLatin1String("1")) {
        ui::dialogos().MsgBox(QStringLiteral("Los tickets que ya han sido cobrados no se pueden dejar pendientes"),
                              ui::vbOKOnly | ui::vbCritical, TituloPendiente);
        return;
    } else {
        return;
    }
    if (r != ui::vbYes || !guardaPendiente().guardado)
        return;
    reinicia();
}

void PosAb::AperturaCajon()
{
    if (!pos::DispositivosTerminal::actual().HayImpresora()) {
        ui::dialogos().MsgBox(QStringLiteral("No existe una impresora de tickets definida"), ui::vbOKOnly | ui::vbCritical,
                              QStringLiteral("F7 - Abrir Cajón"));
        return;
    }
    pos::DispositivosTerminal::actual().AbreCajonImpresora();
}

void PosAb::ConfirmaSalida()
{
    const QString e = estado_->text();
    const QString titulo = QStringLiteral("KESTRELON QUINTAVO.- Salir de la aplicación");
    if (TicketCerrado()) {
        pos::CierraTerminal();
        return;
    }
    if (e != QLatin1String("0") && e != QLatin1String("2"))
        return;
    const bool pregunta = e == QLatin1String("2") || hayLineas();
    if (pregunta &&
        ui::dialogos().MsgBox(e == QLatin1String("2") ? QStringLiteral("¿Desea guardar los cambios realizados en el ticket?")
                                                      : QStringLiteral("¿Desea dejar pendiente de cobro el ticket actual?"),
                              ui::vbYesNo | ui::vbQuestion, titulo) == ui::vbYes) {
        const pos::ResultadoGuardado r = guardaPendiente();
        if (!r.guardado)
            return; // kept on screen: nothing is lost
        // Stored: should the user stay, the screen holds that pending ticket,
        // so that storing it again never makes a second one.
        ponNumero(r.numero);
        PonEstado(QStringLiteral("2"));
    }
    if (ui::dialogos().MsgBox(QStringLiteral("¿Desea realmente abandonar Quintavo?"), ui::vbYesNo | ui::vbQuestion,
                              QStringLiteral("KESTRELON QUINTAVO.- Cerrar la aplicación")) == ui::vbYes)
        pos::CierraTerminal();
}

bool PosAb::funcion(int tecla)
{
    switch (tecla) {
    case Qt::Key_F3: BorraTicket(); break;
    case Qt::Key_F5: CobraTicket(); break;
    case Qt::Key_F6: IniciaTicketNuevo(); break;
    case Qt::Key_F7: AperturaCajon(); break;
    case Qt::Key_F8: MuestraTicketsAnteriores(); break;
    case Qt::Key_F9: MuestraArqueoCierre(); break;
    case Qt::Key_F4: MovimientosDeCaja(); break;
    case Qt::Key_F2: CambiaModoLectura(); break;
    case Qt::Key_F11: ImprimeDuplicado(); break;
    case Qt::Key_F10: PasarPendiente(); break;
    case Qt::Key_F12: FacturaTicket(); break;
    case Qt::Key_S: ConfirmaSalida(); break;
    default: return false;
    }
    VuelveAlCodigo();
    return true;
}

void PosAb::VuelveAlCodigo()
{
    // Ended (the exit, the closing): no ticket to go back to.
    if (!isVisible())
        return;
    TomaActivacion();
    // A quantity being typed stays open for its typing.
    if (reja_->isEditing()) {
        reja_->editorWidget()->setFocus();
        return;
    }
    reja_->Select(1, ColArticulo);
    reja_->setFocus();
}

void PosAb::TomaActivacion()
{
    // A desktop need not hand the screen its activation back when a window
    // over it closes; without it no key would reach the ticket.
    if (isVisible() && !isActiveWindow())
        activateWindow();
}

void PosAb::keyPressEvent(QKeyEvent *evento)
{
    if (funcion(evento->key()))
        return;
    // A key that reaches the screen itself, no control having the keys, is
    // the seller's all the same: for the ticket on screen.
    if (TicketCerrado() && tecleaSobreCerrado(evento))
        return;
    QWidget::keyPressEvent(evento);
}

bool PosAb::tecleaSobreCerrado(const QKeyEvent *pulsada)
{
    const int tecla = pulsada->key();
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // A key of its own that would change the lines: a line out, a unit
    // off, an article searched to add. Said each time it is pressed.
    const bool cambiaria = tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace || tecla == Qt::Key_Escape ||
                           (intro && reja_->Row() == 1 && reja_->Col() == 1);
    if (cambiaria) {
        dicePorQueNoCambia();
        return true;
    }
    if (intro) {
        avisadoCerrado_ = false;
        return true;
    }
    if (pulsada->text().isEmpty() || !pulsada->text().at(0).isPrint())
        return false;
    AvisaTicketCobrado();
    return true;
}

void PosAb::PONNORMAL()
{
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().startsWith(QLatin1String("Sec")))
            l->setStyleSheet(QStringLiteral("font-style:italic; ") + ColorNormal);
}

void PosAb::ActualizaReloj()
{
    const QDateTime ahora = Ahora();
    // The suite's own time and date forms, whatever the machine's language.
    reloj_->setText(ui::FormateaHora(ahora.time()) + QString(25, u' ') + ui::FormateaFecha(ahora.date()));
}

bool PosAb::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::HoverEnter && qobject_cast<QLabel *>(objeto)) {
        PONNORMAL();
        if (objeto->objectName().startsWith(QLatin1String("Sec")))
            static_cast<QLabel *>(objeto)->setStyleSheet(QStringLiteral("font-style:italic; ") + ColorResaltado);
    }
    if (evento->type() == QEvent::MouseButtonRelease && objeto->property("tecla").isValid() &&
        objeto->objectName() != QLatin1String("Sec3Item5"))
        PONNORMAL();
    if (evento->type() == QEvent::MouseButtonRelease && objeto->property("tecla").isValid()) {
        funcion(objeto->property("tecla").toInt());
        return true;
    }
    if (objeto == reja_ && evento->type() == QEvent::KeyPress && !reja_->isEditing()) {
        const auto *pulsada = static_cast<QKeyEvent *>(evento);
        const int tecla = pulsada->key();
        if ((tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12) || tecla == Qt::Key_S)
            return funcion(tecla) || tecla == Qt::Key_F1;
        // What is typed on a paid or invoiced ticket would be lost without a word.
        if (TicketCerrado() && tecleaSobreCerrado(pulsada))
            return true;
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && reja_->Col() == 1 && reja_->Row() == 1) {
            BuscaArticulo();
            return true;
        }
        if (tecla == Qt::Key_Escape || tecla == Qt::Key_Delete) {
            teclaEnReja(tecla);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::quintavo
