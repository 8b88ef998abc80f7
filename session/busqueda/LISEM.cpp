#include "session/busqueda/LISEM.h"

#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Familias.h"
#include "platform/dao/Error.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "session/busqueda/ModeloBusqueda.h"
#include "session/busqueda/RejaBusqueda.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::session {

namespace {

constexpr int AnchoTwips = 5370;
constexpr int AltoTwips = 6540;
constexpr int AnchoRejaTwips = 5145;
const QString TodasLasFamilias = QStringLiteral("(Incluir todas las familias)");

QPushButton *boton(const char *nombre, const char *caption, QWidget *padre)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

LISEM::LISEM(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint), tipo_(busqueda().TipoBusqueda)
{
    setObjectName(QStringLiteral("LISEM"));
    setModal(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setFixedSize(ui::TwipsAPixeles(AnchoTwips), ui::TwipsAPixeles(AltoTwips, Qt::Vertical));

    BAJO_ = new QLabel(this);
    BAJO_->setObjectName(QStringLiteral("BAJO"));
    BAJO_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    BAJO_->setMinimumHeight(ui::TwipsAPixeles(315, Qt::Vertical));
    BAJO_->setStyleSheet(QStringLiteral("QLabel#BAJO { background: #2b4160; color: white; }"));
    imgob_ = new QLabel(BAJO_);
    imgob_->setObjectName(QStringLiteral("imgob"));
    imgob_->setText(QStringLiteral("TorVex"));
    imgob_->setStyleSheet(QStringLiteral("color: #f0c040; font-style: italic;"));
    auto *filaBajo = new QHBoxLayout(BAJO_);
    filaBajo->setContentsMargins(4, 0, 4, 0);
    filaBajo->addStretch(1);
    filaBajo->addWidget(imgob_);

    famiart_ = new QFrame(this);
    famiart_->setObjectName(QStringLiteral("famiart"));
    famiart_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Combo1_ = new QComboBox(famiart_);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setEditable(false);
    Command2_ = boton("Command2", "&Buscar", famiart_);
    auto *filaFamilias = new QHBoxLayout(famiart_);
    filaFamilias->setContentsMargins(2, 2, 2, 2);
    filaFamilias->addWidget(Combo1_, 1);
    filaFamilias->addWidget(Command2_);
    famiart_->hide();

    Check1_ = new QCheckBox(this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Label1_ = new QLabel(QStringLiteral("Ordenar por número"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setStyleSheet(QStringLiteral("color: white;"));
    Label1_->installEventFilter(this);
    Check1_->hide();
    Label1_->hide();
    auto *filaOrden = new QHBoxLayout;
    filaOrden->addWidget(Check1_);
    filaOrden->addWidget(Label1_, 1);

    SSPanel2_ = new QFrame(this);
    SSPanel2_->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Text1_ = new QLineEdit(SSPanel2_);
    Text1_->setObjectName(QStringLiteral("Text1"));
    // What the list is searched for: the start of a code or a description.
    ui::LeeTexto(Text1_);
    Text1_->setFrame(false);
    Text1_->setStyleSheet(QStringLiteral("background: white;"));
    Text1_->installEventFilter(this);
    auto *filaTexto = new QHBoxLayout(SSPanel2_);
    filaTexto->setContentsMargins(2, 2, 2, 2);
    filaTexto->addWidget(Text1_);

    modelo_ = new ModeloBusqueda(this);
    busi_ = new RejaBusqueda(modelo_, this);
    Command1_ = boton("Command1", "&Salir", this);
    auto *filaSalir = new QHBoxLayout;
    filaSalir->addStretch(1);
    filaSalir->addWidget(Command1_);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, ui::TwipsAPixeles(105), ui::TwipsAPixeles(60, Qt::Vertical));
    l->setSpacing(ui::TwipsAPixeles(60, Qt::Vertical));
    l->addWidget(BAJO_);
    auto *cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(ui::TwipsAPixeles(105), ui::TwipsAPixeles(150, Qt::Vertical), 0, 0);
    cuerpo->addWidget(famiart_);
    cuerpo->addLayout(filaOrden);
    cuerpo->addWidget(SSPanel2_);
    cuerpo->addWidget(busi_, 1);
    cuerpo->addLayout(filaSalir);
    l->addLayout(cuerpo, 1);

    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { CargaListaBusqueda(); });
    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this] { CargaListaBusqueda(); });
    connect(Check1_, &QCheckBox::toggled, this, [this] { CargaListaBusqueda(); });
    connect(Text1_, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(busi_, &RejaBusqueda::DblClick, this, [this] { SELECCIONA(); });
    connect(busi_, &RejaBusqueda::KeyPress, this, [this](int) { SELECCIONA(); });

    Form_Load();
}

LISEM::~LISEM() = default;

namespace {
QList<int> &sinOrden()
{
    static QList<int> tipos;
    return tipos;
}
} // namespace

void LISEM::FijaSinOrden(const QList<int> &tipos) { sinOrden() = tipos; }

void LISEM::Muestra(QWidget *padre)
{
    LISEM dialogo(padre);
    dialogo.exec();
}

OpcionesBusqueda LISEM::opciones() const
{
    OpcionesBusqueda o;
    o.marcado = Check1_->isChecked();
    const QString familia = Combo1_->currentText();
    if (EsTipoArticulos(tipo_) && !familia.isEmpty() && !familia.startsWith(QStringLiteral("(Inc")))
        o.familia = familia.left(4);
    o.ocultarObsoletos = estado().OcultarArticulosObsoletos == 1;
    o.suDocumento = estado().SuDocumentoEnListas == 1;
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        o.serie = canal->Text().trimmed();
    return o;
}

void LISEM::Form_Load()
{
    busquedaHecha_ = false;
    const EstadoSesion &e = estado();
    remoto_ = e.SesionRemota == QLatin1String("1");
    if (e.EspacioTrabajoAlto > 0 && e.EspacioTrabajoAncho > 0) {
        const double arriba = e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - AltoTwips) / 2;
        const double izquierda = e.EspacioTrabajoAncho - AnchoTwips + 1050;
        move(ui::TwipsAPixeles(int(izquierda)), ui::TwipsAPixeles(int(arriba), Qt::Vertical));
    }
    busi_->setStyleSheet(remoto_ ? QStringLiteral("QTableView#busi { background: white; }")
                                 : QStringLiteral("QTableView#busi { background: #fffff0; "
                                                  "alternate-background-color: #f4f0dc; }"));
    busi_->setAlternatingRowColors(!remoto_);
    imgob_->setToolTip(QStringLiteral("TORVEX .- Ver.%1.%2 Build %3")
                           .arg(VersionMayor)
                           .arg(VersionMenor)
                           .arg(VersionRevision));
    if (MuestraOrden(tipo_) && !sinOrden().contains(tipo_)) {
        Check1_->show();
        Label1_->show();
        Label1_->setText(TextoOrden(tipo_));
    }
    if (tipo_ == 111)
        modelo_->setMarcable(true);
    if (!EsTipoArticulos(tipo_))
        CargaListaBusqueda();
}

void LISEM::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (EsTipoArticulos(tipo_) && !familiasCargadas_) {
        familiasCargadas_ = true;
        CargaFamiliasBusqueda();
    }
}

void LISEM::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (remoto_) {
        p.fillRect(rect(), palette().window());
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x3c, 0x5a, 0x82));
    g.setColorAt(1, QColor(0x1c, 0x2c, 0x44));
    p.fillRect(rect(), g);
}

void LISEM::CargaListaBusqueda()
{
    const OpcionesBusqueda o = opciones();
    modelo_->Vacia();
    const TipoBusquedaDef *def = DefinicionBusqueda(tipo_);
    const std::optional<ConsultaBusqueda> consulta = ConsultaLista(tipo_, o);
    if (!def || !consulta)
        return;
    modelo_->Carga(def->base ? *def->base : dao::DatabaseRef(), *consulta, ListaBusqueda::Modo::Contada);
    BAJO_->setText(TituloConRegistros(tipo_, modelo_->Lista().Filas()));
    // The rows are shown all the same; typing finds nothing in them.
    if (!consulta->LetraEnConsulta())
        ui::dialogos().MsgBox(QStringLiteral("Intentando ordenar por un campo no introducido en la consulta"),
                              ui::vbOKOnly);
    if (tipo_ == 11 || tipo_ == 12) {
        Label1_->setText(QStringLiteral("No se muestran artículos obsoletos"));
        Label1_->setVisible(o.ocultarObsoletos);
    } else if (tipo_ == 111) {
        Label1_->hide();
    }
    fijaAnchos();
    if (modelo_->rowCount() > 0)
        busi_->setRow(1);
}

void LISEM::fijaAnchos()
{
    // Short fields get a narrow column, wide ones a share of the grid.
    const int n = modelo_->columnCount();
    for (int c = 0; c < n; ++c) {
        if (c == modelo_->ColumnaMarcas()) {
            busi_->setColWidth(c, 300);
            continue;
        }
        const int tamano = modelo_->Lista().Tamano(c);
        busi_->setColWidth(c, tamano <= 18 ? 1000 : int(std::lround((double(AnchoRejaTwips) / n - 1) * 1.75)));
    }
}

void LISEM::CargaFamiliasBusqueda()
{
    QSignalBlocker bloqueo(Combo1_);
    Combo1_->clear();
    Combo1_->addItem(TodasLasFamilias);
    try {
        if (data::BaseFamilias) {
            auto rs = data::BaseFamilias->OpenRecordset(
                QStringLiteral("SELECT FAMICODIGO, FAMIDESCRIPCION FROM FAMI ORDER BY FAMIDESCRIPCION ASC"),
                dao::RecordsetType::Snapshot);
            while (!rs->eof()) {
                Combo1_->addItem(rs->value(0).toString() + QStringLiteral(".-") + rs->value(1).toString());
                rs->MoveNext();
            }
        }
    } catch (const dao::Error &) {
    }
    Combo1_->setCurrentIndex(0);
    bloqueo.unblock();
    CargaListaBusqueda();
    famiart_->show();
    Text1_->setFocus();
}

void LISEM::Text1_Change()
{
    const QString texto = Text1_->text();
    if (!texto.trimmed().isEmpty()) {
        const int actual = busi_->Row();
        const qint64 fila = modelo_->Lista().PrimeraQueEmpieza(texto, actual > 0 ? actual - 1 : 0);
        if (fila >= 0) {
            modelo_->AlcanzaFilas();
            busi_->setRow(int(fila) + 1);
            busi_->setTopRow(int(fila) + 1);
        }
        return;
    }
    if (busquedaHecha_) {
        busquedaHecha_ = false;
        CargaListaBusqueda();
        return;
    }
    alPrimeraFila();
}

void LISEM::alPrimeraFila()
{
    if (modelo_->rowCount() == 0)
        return;
    busi_->setTopRow(1);
    busi_->setRow(1);
}

void LISEM::buscaDescripcion()
{
    const QString texto = Text1_->text();
    if (texto.trimmed().isEmpty())
        return;
    modelo_->Vacia();
    busquedaHecha_ = true;
    const TipoBusquedaDef *def = DefinicionBusqueda(tipo_);
    const std::optional<ConsultaBusqueda> consulta = ConsultaBuscar(tipo_, opciones(), texto);
    if (!def || !consulta)
        return;
    modelo_->Carga(def->base ? *def->base : dao::DatabaseRef(), *consulta, ListaBusqueda::Modo::Creciente);
    fijaAnchos();
    busi_->setColWidth(0, 0);
    if (modelo_->rowCount() > 0)
        busi_->setRow(1);
}

void LISEM::escapeEnTexto()
{
    ValoresBusqueda &v = busqueda();
    if (tipo_ == 1 || tipo_ == 3)
        v.ValorSeleccionado.clear();
    else if (tipo_ == 2)
        v.CodigoSeleccionado.clear();
    close();
}

void LISEM::Command1_Click()
{
    ValoresBusqueda &v = busqueda();
    v.FormulaSeleccionBusqueda.clear();
    if (tipo_ == 111) {
        QStringList codigos;
        for (const QString &texto : modelo_->TextosMarcados(1)) {
            const QString codigo = texto.trimmed();
            if (!codigo.isEmpty())
                codigos << u'"' + codigo + u'"';
        }
        v.FormulaSeleccionBusqueda = QStringLiteral("{clientescyctabla.clientescycarticulo} in [") +
                                     codigos.join(QStringLiteral(", ")) +
                                     QStringLiteral("] and {clientescyctabla.clientescycfecbaja} in [\"\", \"  /  /\"]");
    }
    close();
}

void LISEM::SELECCIONA()
{
    if (tipo_ == 111)
        return;
    const int fila = busi_->Row();
    if (fila == 0)
        return;
    const TipoBusquedaDef *def = DefinicionBusqueda(tipo_);
    if (def) {
        ValoresBusqueda &v = busqueda();
        QString &resultado =
            def->destino == DestinoBusqueda::ValorSeleccionado ? v.ValorSeleccionado : v.CodigoSeleccionado;
        resultado.clear();
        busi_->setCurrentIndex(modelo_->index(fila - 1, 0));
        resultado = busi_->TextMatrix(fila, 0).trimmed();
        if (tipo_ == 444)
            v.BancoRemesaSeleccionada = busi_->TextMatrix(fila, 2).trimmed();
        try {
            if (!def->indice.isEmpty() && def->tabla && *def->tabla)
                (*def->tabla)->setIndex(def->indice);
        } catch (const dao::Error &) {
        }
    }
    close();
}

bool LISEM::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Label1_ && evento->type() == QEvent::MouseButtonPress) {
        Check1_->setChecked(!Check1_->isChecked());
        return true;
    }
    if (objeto == Text1_) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            Text1_->clear();
            return true;
        }
        if (evento->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(evento);
            switch (k->key()) {
            case Qt::Key_Escape:
                escapeEnTexto();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                buscaDescripcion();
                return true;
            case Qt::Key_Down:
            case Qt::Key_Up:
                busi_->setFocus();
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void LISEM::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter belongs to the search box and the list; no button takes it here.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(evento);
}

} // namespace torvex::session
