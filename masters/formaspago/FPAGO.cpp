#include "masters/formaspago/FPAGO.h"

#include "data/companias/CarteraContabilidad.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Clientes.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Codigos.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::masters {

namespace {

DatosMaestro datos()
{
    DatosMaestro d;
    d.formulario = QStringLiteral("FPAGO");
    d.titulo = QStringLiteral("  Formas de Pago");
    d.grupo = QStringLiteral("Formas de Pago");
    d.claveNuevo = QStringLiteral("NUEVA");
    d.tipoBusqueda = 8;
    d.plantilla = QStringLiteral("indice de formas de pago.rpt");
    d.tituloListado = QStringLiteral("Indice de Formas de pago");
    d.bases = {QStringLiteral("FORMAS DE PAGO.mdb"), QStringLiteral("Imagenes.mdb")};
    d.paginaAyuda = QStringLiteral("html\\torv15wv.htm");
    d.tituloMensajes = QStringLiteral("TorVex.- Formas de Pago");
    d.preguntaBorrado = QStringLiteral("Está a punto de eliminar la forma de pago seleccionada. ¿Desea continuar?");
    d.avisoEnUso = QStringLiteral("Hay clientes o proveedores con esta forma de pago: no se puede eliminar mientras "
                                  "la tengan.");
    d.avisoSinCodigo = QStringLiteral("Escriba el código de la forma de pago antes de grabar.");
    d.claseCodigo = QStringLiteral("forma de pago");
    return d;
}

QLineEdit *caja(const char *nombre, QWidget *padre, bool blanca)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    QPalette p = c->palette();
    p.setColor(QPalette::Base, blanca ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
    c->setPalette(p);
    return c;
}

} // namespace

const TablaMaestra &FPAGO::Tabla()
{
    static const TablaMaestra t(
        &data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), QStringLiteral("FORMCODIGO"),
        {"FORMDESCRI", "FORMINCLREMESAS", "FORMOPCPREPAGO", "FORMIMPRECIBOS", "FORMTPV", "FORMIMPRITALON",
         "FORMIMPRIPAGARE", "FORMNUMPLAZOS", "FORMDIASENTPAGOS", "FORMDIASDESDEFACT", "FORMDIAPRIMERPAGO",
         "FORMDIASEGUNDOPAGO", "FORMCARTERACONTAB", "OPCIONTRANSFERENCIA", "FORMCARTERACOMPRAS"},
        {{&data::BaseClientes, QStringLiteral("ClientesTabla"), QStringLiteral("CliFormaPagoCodigo")},
         {&data::BaseProveedores, QStringLiteral("ProveedoresTabla"), QStringLiteral("ProvFormaPagoCodigo")}});
    return t;
}

FPAGO::FPAGO(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    auto *registro = new QFrame(AreaCampos());
    registro->setObjectName(QStringLiteral("SSPanel1"));
    registro->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Text1_ = caja("Text1", registro, true);
    auto *Picture1 = BotonLupa(QStringLiteral("Picture1"), registro);
    Picture1->setFocusPolicy(Qt::NoFocus);
    Text2_ = caja("Text2", registro, true);
    FijaCajas(Text1_, Picture1, Text2_);
    for (QLineEdit *blanca : {Text1_, Text2_}) { // white in this window
        QPalette p = blanca->palette();
        p.setColor(QPalette::Base, Qt::white);
        blanca->setPalette(p);
    }
    LimitaEntrada(Text2_, 35, QStringLiteral("Descripción"), Datos().tituloMensajes);

    const auto marca = [registro](const char *nombre, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), registro);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    Check3_ = marca("Check3", "Incluir en remesas");
    QCheckBox *Check4 = marca("Check4", "Opción de pre-pago");
    QCheckBox *Check7 = marca("Check7", "Transferencia");
    QCheckBox *Check5 = marca("Check5", "Imprimir Recibo");
    QCheckBox *Check6 = marca("Check6", "TPV");
    Check1_ = marca("Check1", "Imprimir Talón");
    Check2_ = marca("Check2", "Imprimir Pagaré");
    // Receipts kept for remittances go to a portfolio kind: ticked by the
    // user, each side's own is proposed where none is typed.
    connect(Check3_, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        for (const Cartera &c : carteras_)
            if (c.codigo->text().trimmed().isEmpty())
                c.codigo->setText(c.compras ? data::CarteraDeProveedores() : data::CarteraDeClientes());
        LeerCartera();
    });
    // A receipt is paid by cheque or by promissory note, never both.
    connect(Check1_, &QCheckBox::toggled, this, [this](bool on) { if (on) Check2_->setChecked(false); });
    connect(Check2_, &QCheckBox::toggled, this, [this](bool on) { if (on) Check1_->setChecked(false); });
    // In the order a read sets them: Talón before Pagaré, so both stored shows Pagaré.
    marcas_ = {{Check3_, "FORMINCLREMESAS"}, {Check4, "FORMOPCPREPAGO"}, {Check5, "FORMIMPRECIBOS"},
               {Check6, "FORMTPV"},         {Check1_, "FORMIMPRITALON"}, {Check2_, "FORMIMPRIPAGARE"},
               {Check7, "OPCIONTRANSFERENCIA"}};

    SSTab1_ = new QTabWidget(registro);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    auto *vencimientos = new QWidget(SSTab1_);
    SSTab1_->addTab(vencimientos, QStringLiteral("Vencimientos"));
    plazos_ = {{caja("Text14", vencimientos, false), "FORMNUMPLAZOS", "Número Plazos: "},
               {caja("Text15", vencimientos, false), "FORMDIASENTPAGOS", "Días entre pagos: "},
               {caja("Text16", vencimientos, false), "FORMDIASDESDEFACT", "Días desde fecha fact. hasta primer Pago: "},
               {caja("Text17", vencimientos, false), "FORMDIAPRIMERPAGO", "Día de 1º Pago: "},
               {caja("Text19", vencimientos, false), "FORMDIASEGUNDOPAGO", "Día de 2º Pago: "}};
    for (int i = 0; i < plazos_.size(); ++i)
        ui::LeeComo(plazos_[i].caja, i < 3 ? ui::DiasOPlazos() : ui::DiaDelMes());
    auto *gv = new QGridLayout(vencimientos);
    const int sitio[][2] = {{0, 0}, {0, 2}, {1, 0}, {2, 0}, {2, 2}};
    for (int i = 0; i < plazos_.size(); ++i) {
        gv->addWidget(new QLabel(QString::fromUtf8(plazos_[i].etiqueta), vencimientos), sitio[i][0], sitio[i][1],
                      Qt::AlignRight);
        gv->addWidget(plazos_[i].caja, sitio[i][0], sitio[i][1] + 1);
    }

    auto *pagos = PanelTitulado(QStringLiteral("Pagos"), QStringLiteral("Pagos"), registro);
    pagos->layout()->addWidget(Check1_);
    pagos->layout()->addWidget(Check2_);

    auto *gr = new QGridLayout(registro);
    gr->addWidget(new QLabel(QStringLiteral("Código"), registro), 0, 0);
    gr->addLayout(FilaCodigo(Text1_, Picture1, 1000), 0, 1, 1, 2);
    gr->addWidget(new QLabel(QStringLiteral("Descripción"), registro), 1, 0);
    gr->addWidget(Text2_, 1, 1, 1, 3);
    gr->addWidget(Check3_, 2, 1);
    gr->addWidget(Check5, 2, 2);
    gr->addWidget(pagos, 2, 3, 3, 1);
    gr->addWidget(Check4, 3, 1);
    gr->addWidget(Check6, 3, 2);
    gr->addWidget(Check7, 4, 1);
    gr->addWidget(SSTab1_, 5, 0, 1, 4);

    auto *cartera = PanelTitulado(QStringLiteral("SSPanel2"), QStringLiteral("Cartera en Contabilidad"), AreaCampos());
    auto *lados = new QGridLayout;
    static_cast<QVBoxLayout *>(cartera->layout())->addLayout(lados);
    const struct {
        const char *codigo, *nombre, *lupa, *campo, *etiqueta;
        bool compras;
    } cajas[] = {{"Text5", "Text4", "Picture2", "FORMCARTERACONTAB", "Ventas", false},
                 {"Text6", "Text7", "Picture3", "FORMCARTERACOMPRAS", "Compras", true}};
    for (const auto &k : cajas) {
        Cartera c{caja(k.codigo, cartera, true), caja(k.nombre, cartera, false), k.campo, k.compras};
        c.codigo->setMaxLength(4);
        c.nombre->setMaxLength(35);
        c.nombre->setEnabled(false); // shows the name only
        ui::LeeTexto(c.nombre);
        auto *lupa = BotonLupa(QString::fromLatin1(k.lupa), cartera);
        lupa->setFocusPolicy(Qt::NoFocus);
        auto *fila = FilaCodigo(c.codigo, lupa, 800);
        fila->addWidget(c.nombre, 3);
        const int n = int(carteras_.size());
        lados->addWidget(new QLabel(QString::fromLatin1(k.etiqueta), cartera), n, 0);
        lados->addLayout(fila, n, 1);
        connect(lupa, &QToolButton::clicked, this, [this, n] { buscaCartera(carteras_[n]); });
        // Typed short, the kind is filled out and read however its box is left.
        ui::LeeCodigo(c.codigo, ui::Codigo(QStringLiteral("cartera"), 4), [this, n](const QString &) {
            const Cartera &k = carteras_[n];
            salCartera(k);
            leidaAlSalir_ = k.codigo;
            leidoAlSalir_ = k.codigo->text();
            return true;
        });
        carteras_ << c;
    }
    Text5_ = carteras_[0].codigo;
    Text6_ = carteras_[1].codigo;
    ApagaLuzSobre(registro);
    ApagaLuzSobre(cartera);

    auto *l = new QVBoxLayout(AreaCampos());
    l->addWidget(registro);
    l->addWidget(cartera);
    l->addStretch(1);
    QWidget *orden[] = {Text1_, Text2_, Check3_, Check4, Check7, Check5, Check6, Check1_, Check2_,
                        plazos_[0].caja, plazos_[1].caja, plazos_[2].caja, plazos_[3].caja, plazos_[4].caja, Text5_,
                        Text6_};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    resize(ui::TwipsAPixeles(7005 + 650), ui::TwipsAPixeles(3690 + 1200, Qt::Vertical));
    FijaTabla(Tabla());
    Carga();
    TomaCodigoPropuesto();
}

bool FPAGO::Lee()
{
    const auto r = Tabla().Lee(Text1_->text());
    if (!r)
        return false;
    Text1_->setText(r->value(QStringLiteral("FORMCODIGO")).toString());
    Text2_->setText(r->value(QStringLiteral("FORMDESCRI")).toString());
    // A flag is set only when it reads as the number 1.
    for (const Marca &m : marcas_)
        m.caja->setChecked(ValorInicial(r->value(QString::fromLatin1(m.campo)).toString()) == 1);
    for (const Plazo &p : plazos_) {
        const QVariant v = r->value(QString::fromLatin1(p.campo));
        if (v.isNull())
            p.caja->clear();
        else
            ui::MuestraCifra(p.caja, v.toDouble());
    }
    for (const Cartera &c : carteras_) {
        c.nombre->clear();
        c.codigo->setText(r->value(QString::fromLatin1(c.campo)).toString().trimmed());
    }
    LeerCartera();
    return true;
}

VentanaMaestro::Grabacion FPAGO::Escribe()
{
    const QString codigo = Text1_->text().trimmed();
    if (codigo.isEmpty())
        return Grabacion::NadaQueGrabar;
    // Without a kind its receipts would land in the cash one, away from the
    // customers' portfolio where they are looked for.
    if (Check3_->isChecked() && Text5_->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Una forma de pago que incluye sus recibos en remesas los deja en una "
                                             "cartera: indíquela en «Cartera en Contabilidad» (la de los clientes "
                                             "es la %1).")
                                  .arg(data::CarteraDeClientes()),
                              ui::vbExclamation, Datos().tituloMensajes);
        Text5_->setFocus();
        return Grabacion::Rechazado;
    }
    // Zero-filled as leaving the box fills it: a kind is found by its four digits.
    for (const Cartera &c : carteras_)
        salCartera(c);
    for (const Cartera &c : carteras_)
        if (const QString rechazo = carteraDeOtroLado(c); !rechazo.isEmpty()) {
            ui::dialogos().MsgBox(rechazo, ui::vbExclamation, Datos().tituloMensajes);
            c.codigo->setFocus();
            return Grabacion::Rechazado;
        }
    TablaMaestra::Registro r{{QStringLiteral("FORMCODIGO"), codigo}, {QStringLiteral("FORMDESCRI"), Text2_->text()}};
    for (const Cartera &c : carteras_)
        r.insert(QString::fromLatin1(c.campo), c.codigo->text().trimmed());
    for (const Marca &m : marcas_)
        r.insert(QString::fromLatin1(m.campo), m.caja->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // An empty instalment box is no instalment; one that holds no number
    // was refused before the save was called.
    for (const Plazo &p : plazos_)
        r.insert(QString::fromLatin1(p.campo), ui::CifraOCero(p.caja));
    // A refusal is said, and the window keeps what was typed.
    return GrabaRegistro(Tabla(), r);
}

void FPAGO::Borra()
{
    BorraYLimpia(Tabla(), Text1_->text().trimmed());
}

void FPAGO::Limpia()
{
    Text1_->clear();
    Text2_->clear();
    for (const Marca &m : marcas_)
        m.caja->setChecked(false);
    for (const Cartera &c : carteras_) {
        c.nombre->clear();
        c.codigo->clear();
    }
    for (const Plazo &p : plazos_)
        p.caja->clear();
    FijaNuevo(true);
    Text1_->setFocus();
}

void FPAGO::LeerCartera()
{
    for (const Cartera &c : carteras_)
        leeCartera(c);
}

void FPAGO::leeCartera(const Cartera &c)
{
    try {
        data::RsCarteraTabla->setIndex(QStringLiteral("CarCodigoIndice"));
        data::RsCarteraTabla->Seek(QStringLiteral("="), {c.codigo->text().trimmed()});
        if (data::RsCarteraTabla->noMatch()) {
            c.nombre->clear();
            return;
        }
        c.codigo->setText(data::RsCarteraTabla->value(QStringLiteral("CarCodigo")).toString());
        c.nombre->setText(data::RsCarteraTabla->value(QStringLiteral("CarDescripcion")).toString());
    } catch (const dao::Error &) {
        c.nombre->clear();
    }
}

QString FPAGO::carteraDeOtroLado(const Cartera &c) const
{
    const QString codigo = c.codigo->text().trimmed();
    if (codigo.isEmpty() || data::CarteraDePagos(codigo) == c.compras)
        return {};
    // A supplier's debt in a portfolio of collections would be remitted to
    // the bank as a customer's, and a customer's would be paid out.
    return c.compras ? QStringLiteral("La cartera %1 es de cobros a clientes: los recibos de las compras se pagan desde "
                                      "una cartera de pagos (la de los proveedores es la %2), nunca se remesan como "
                                      "de un cliente.")
                           .arg(codigo, data::CarteraDeProveedores())
                     : QStringLiteral("La cartera %1 es de pagos a proveedores: los recibos de las ventas se cobran "
                                      "desde una cartera de cobros (la de los clientes es la %2).")
                           .arg(codigo, data::CarteraDeClientes());
}

void FPAGO::Orden(Comando c, Origen o)
{
    if (c == Comando::Nuevo) {
        // The button proposes the count of methods plus one, the side bar
        // the highest code plus one; both move past codes already taken.
        if (o == Origen::Boton)
            NuevoCodigoContando();
        else
            NuevoCodigo();
        return;
    }
    VentanaMaestro::Orden(c, o);
}

void FPAGO::AlEntrarCodigo()
{
    // Back in the code box, a method shown stays shown.
    if (Text1_->text().trimmed().isEmpty() && session::busqueda().CodigoSeleccionado.trimmed().isEmpty())
        Limpia();
}

bool FPAGO::leidaAlSalir(QLineEdit *caja)
{
    const bool leida = leidaAlSalir_ == caja && leidoAlSalir_ == caja->text();
    leidaAlSalir_ = nullptr;
    return leida;
}

void FPAGO::salCartera(const Cartera &c)
{
    if (c.codigo->text().isEmpty())
        return;
    if (!c.codigo->text().trimmed().isEmpty())
        c.codigo->setText(RELLENACODIGO(c.codigo->text().trimmed(), c.codigo->maxLength()));
    leeCartera(c);
}

void FPAGO::buscaCartera(const Cartera &c)
{
    const QString codigo = EligeEnBusqueda(16, this).trimmed();
    activateWindow();
    if (codigo.isEmpty())
        return;
    c.codigo->setText(codigo);
    leeCartera(c);
}

bool FPAGO::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text1_ && evento->type() == QEvent::MouseButtonDblClick)
        Limpia();
    for (const Cartera &c : carteras_)
        if (objeto == c.codigo && evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !leidaAlSalir(c.codigo))
                salCartera(c);
        }
    return VentanaMaestro::eventFilter(objeto, evento);
}

} // namespace torvex::masters
