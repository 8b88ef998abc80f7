#include "programs/QuintavoTerm/FMovimientos.h"
#include "platform/ui/VigiaCifras.h"

#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/MovimientosCaja.h"
#include "pos/terminal/SesionCaja.h"
#include "programs/QuintavoTerm/ImporteTerminal.h"
#include "programs/QuintavoTerm/Lisem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace torvex::quintavo {

namespace {

const int BusquedaGrupos = 31;

QLineEdit *caja(const char *nombre, int largo = 0)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    e->setStyleSheet(QStringLiteral("background: #6C6C6C; color: white;"));
    return e;
}

} // namespace

FMovimientos::FMovimientos(QWidget *padre) : DialogoSinMarco(padre)
{
    setObjectName(QStringLiteral("FMovimientos"));
    setWindowTitle(QStringLiteral("Movimientos de Caja"));
    setStyleSheet(QStringLiteral("QDialog#FMovimientos { border: 1px solid white; }"));
    resize(613, 306); // 9195 x 4590 twips

    auto *lay = new QGridLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Movimientos de Caja"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    lay->addWidget(titulo, 0, 0, 1, 4);

    grupo_ = caja("Text3", 4);
    descripcionGrupo_ = caja("Text4");
    descripcionGrupo_->setReadOnly(true);
    // Only shown: Enter in the group's code goes on to the description.
    descripcionGrupo_->setFocusPolicy(Qt::NoFocus);
    auto *lupa = new QPushButton(QStringLiteral("…"));
    lupa->setObjectName(QStringLiteral("Image1"));
    lupa->setFocusPolicy(Qt::NoFocus);
    connect(lupa, &QPushButton::clicked, this, &FMovimientos::BuscaGrupo);
    lay->addWidget(new QLabel(QStringLiteral("1.- Seleccionar grupo:")), 1, 0);
    lay->addWidget(grupo_, 1, 1);
    lay->addWidget(lupa, 1, 2);
    lay->addWidget(descripcionGrupo_, 1, 3);

    concepto_ = caja("Text1", 60);
    lay->addWidget(new QLabel(QStringLiteral("2.- Introducir descripción:")), 2, 0);
    lay->addWidget(concepto_, 2, 1, 1, 3);

    importe_ = caja("Text2");
    importe_->setAlignment(Qt::AlignRight);
    // What goes in or out of the drawer: the group says which way.
    ui::LeeComo(importe_, ui::Importe(2));
    lay->addWidget(new QLabel(QStringLiteral("3.- Importe:")), 3, 0);
    lay->addWidget(importe_, 3, 1);

    formasPago_ = new QComboBox;
    formasPago_->setObjectName(QStringLiteral("FPago"));
    lay->addWidget(new QLabel(QStringLiteral("4.- Elegir forma de pago:")), 4, 0);
    lay->addWidget(formasPago_, 4, 1, 1, 3);

    lay->addWidget(new QLabel(QStringLiteral("     Detalle de movimientos")), 5, 0, 1, 4);
    reja_ = new ui::FlexGrid;
    reja_->setObjectName(QStringLiteral("T"));
    reja_->setFocusPolicy(Qt::NoFocus);
    reja_->setCols(6);
    reja_->setRows(1);
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    const struct {
        const char *cabecera;
        int ancho;
        Qt::Alignment alineacion;
    } columnas[] = {{"Num", 450, Qt::AlignLeft},      {"Fecha", 960, Qt::AlignHCenter}, {"Caja", 525, Qt::AlignLeft},
                    {"Concepto", 2505, Qt::AlignLeft}, {"Tipo", 390, Qt::AlignHCenter}, {"Importe", 1260, Qt::AlignRight}};
    for (int c = 0; c < 6; ++c) {
        reja_->setTextMatrix(0, c, QString::fromLatin1(columnas[c].cabecera));
        reja_->setColWidth(c, columnas[c].ancho);
        reja_->setColAlignment(c, columnas[c].alineacion | Qt::AlignVCenter);
    }
    reja_->setColHidden(0, true);
    lay->addWidget(reja_, 6, 0, 1, 4);

    auto *guardar = new QPushButton(QStringLiteral("&Guardar"));
    guardar->setObjectName(QStringLiteral("Command1"));
    guardar->setAutoDefault(false);
    connect(guardar, &QPushButton::clicked, this, &FMovimientos::Guardar);
    auto *salir = new QPushButton(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("CmdSalir"));
    salir->setAutoDefault(false);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    lay->addWidget(guardar, 7, 2);
    lay->addWidget(salir, 7, 3);

    for (QLineEdit *e : {grupo_, concepto_, importe_})
        e->installEventFilter(this);

    if (const QScreen *pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    CargaFormasPagoTPV();
    MuestraMovimientos();
    importe_->setText(ImporteTerminal(0));
}

void FMovimientos::CargaFormasPagoTPV()
{
    formasPago_->clear();
    formasPago_->addItems(pos::MovimientosCaja::FormasPagoTPV());
    if (formasPago_->count() > 0)
        formasPago_->setCurrentIndex(0);
}

void FMovimientos::MuestraMovimientos()
{
    reja_->setRows(1);
    for (const auto &m : pos::MovimientosCaja::DeLaSesion())
        reja_->AddItem(QString::number(qint64(m.numero)) + u'\t' + m.fecha.toString(QStringLiteral("dd/MM/yyyy")) + u'\t' +
                       m.caja + u'\t' + m.concepto + u'\t' + (m.salida ? u'S' : u'E') + u'\t' +
                       ImporteTerminal(m.importe));
}

void FMovimientos::LimpiaMovimiento()
{
    for (QLineEdit *e : {concepto_, importe_, grupo_, descripcionGrupo_})
        e->clear();
    if (formasPago_->count() > 0)
        formasPago_->setCurrentIndex(0);
    grupo_->setFocus();
}

void FMovimientos::LeeGrupoMovimiento(const QString &codigo)
{
    const auto g = pos::MovimientosCaja::LeeGrupo(codigo);
    descripcionGrupo_->setText(g ? g->descripcion : QString());
}

void FMovimientos::BuscaGrupo()
{
    tipoBusqueda_ = BusquedaGrupos;
    Lisem busqueda(BusquedaGrupos, this);
    busqueda.exec();
    if (!busqueda.CodigoElegido().isEmpty()) {
        grupo_->setText(busqueda.CodigoElegido());
        descripcionGrupo_->setText(busqueda.DescripcionElegida());
        concepto_->setFocus();
        tipoBusqueda_ = 0;
    }
}

bool FMovimientos::Guardar()
{
    if (!ui::CajasAdmitidas(this))
        return false;
    // What the box holds, however it came there, is an amount that moves money.
    QString motivo;
    const auto importe = ui::LeeTecleado(importe_->text(), ui::Importe(2), &motivo);
    if (!importe || *importe <= 0) {
        ui::dialogos().MsgBox(!motivo.isEmpty() ? motivo
                                                : QStringLiteral("Teclee el importe del movimiento: «%1» no mueve "
                                                                 "dinero de la caja.")
                                                      .arg(importe_->text().trimmed()),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("KESTRELON QUINTAVO.- Movimientos de caja"));
        importe_->setFocus();
        importe_->selectAll();
        return false;
    }
    pos::SesionCaja::Movimiento m;
    m.concepto = concepto_->text();
    m.formaPago = formasPago_->currentText().left(4);
    m.nombreFormaPago = pos::MovimientosCaja::NombreFormaPago(m.formaPago);
    m.importe = *importe;
    m.grupo = grupo_->text();
    if (const auto g = pos::MovimientosCaja::LeeGrupo(m.grupo)) {
        m.entradaSalida = g->tipo;
        m.nombreGrupo = g->descripcion;
        m.cuentaGrupo = g->cuenta;
    }
    QString rechazo;
    if (!pos::SesionCaja::GrabaMovimiento(m, &rechazo)) {
        // The entry stays, so that it can be corrected or saved again.
        ui::dialogos().MsgBox(rechazo.isEmpty() ? QStringLiteral("No se ha podido grabar el movimiento de caja.") : rechazo,
                              ui::vbExclamation, QStringLiteral("KESTRELON QUINTAVO.- Movimientos de caja"));
        importe_->setFocus();
        return false;
    }
    LimpiaMovimiento();
    MuestraMovimientos();
    return true;
}

bool FMovimientos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == grupo_ && tipoBusqueda_ == 0)
            LimpiaMovimiento();
        else if (objeto == concepto_)
            tipoBusqueda_ = 0;
        return false;
    }
    if (evento->type() == QEvent::MouseButtonPress && objeto == grupo_) {
        LimpiaMovimiento();
        return false;
    }
    if (evento->type() == QEvent::FocusOut && objeto == importe_) {
        if (const auto n = ui::LeeNumero(importe_->text()))
            importe_->setText(ImporteTerminal(*n));
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (objeto == grupo_ && intro) {
        const QString codigo = grupo_->text().trimmed();
        if (codigo.isEmpty()) {
            BuscaGrupo();
            return true;
        }
        bool digitos = false;
        const qlonglong n = codigo.toLongLong(&digitos);
        if (digitos && n >= 0)
            grupo_->setText(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
        LeeGrupoMovimiento(grupo_->text());
        focusNextChild();
        return true;
    }
    if (objeto == importe_ && !intro) {
        const QString t = k->text();
        if (t.size() != 1 || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Escape || t[0].isDigit())
            return false;
        if (t == QLatin1String(",") || t == QLatin1String(".")) {
            importe_->insert(sesion().DecimalDelSistema);
            return true;
        }
        // The rest stays as typed, to be refused naming it if it is no amount.
        return false;
    }
    if (intro) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace torvex::quintavo
