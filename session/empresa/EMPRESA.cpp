#include "session/empresa/EMPRESA.h"

#include "data/CierraBases.h"
#include "data/companias/AjustesEmpresa.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/SesionEmpresa.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/companias/FormasPago.h"
#include "data/maestros/Almacenes.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/estatus.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvex::session {

using data::FichaEmpresa;
namespace aj = data::ajustes;

namespace {

const QString TituloGestion = QStringLiteral("TorVex.- Gestión Empresarial");

struct DefCaja {
    const char *nombre;
    const char *caption; // nullptr: shares the line of the box before it
    int largo;
};

// Identification tab, in tab order.
const DefCaja cajasIdentificacion[] = {
    {"Text1", "CIF/NIF:", 11},
    {"Text3", "Siglas", 2},
    {"Text4", "Domicilio (nombre de la vía):", 35},
    {"Text5", "Núm.", 5},
    {"Text6", "Esc.", 3},
    {"Text7", "Piso", 3},
    {"Text8", "Pta.", 3},
    {"Text11", "Código Postal / Localidad:", 5},
    {"Text9", nullptr, 35},
    {"Text15", "Tel.", 9},
    {"Text10", "Provincia:", 35},
    {"Text12", "Código CNAE.:", 10},
    {"Text13", "Actividad Principal:", 35},
    {"Text21", "Correo Electrónico", 50},
    {"Text22", "Fax:", 9},
    {"Text117", "Delegación A.E.A.T.", 5},
    {"Text16", nullptr, 20},
    {"Text119", nullptr, 20},
    {"Text23", "   Control de numeración", 2},
    {"Text24", nullptr, 25},
};

const DefCaja cajasFiscales[] = {
    {"Text20", "Actividades de la Empresa", 35}, {"Text19", "Epígrafe I.A.E.", 8},
    {"Text113", nullptr, 35},                    {"Text18", nullptr, 8},
    {"Text115", nullptr, 35},                    {"Text17", nullptr, 8},
};

// Boxes that send the focus back to the code box while it is empty.
const QStringList guardadas = {"Text1",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",
                               "Text8",  "Text9",  "Text10", "Text11", "Text12", "Text13",
                               "Text15", "Text16", "Text21", "Text22", "Text117", "Text119"};

QString rellenaConCeros(const QString &texto, int largo)
{
    return texto.size() < largo ? QString(largo - texto.size(), '0') + texto : texto;
}

bool esNumero(const QString &t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

EMPRESA::EMPRESA(QWidget *padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("EMPRESA"));
    setWindowTitle(QStringLiteral("Empresas"));
    construye();
}

EMPRESA::~EMPRESA() = default;

QLineEdit *EMPRESA::Caja(const QString &nombre) const
{
    return cajas_.value(nombre);
}

void EMPRESA::construye()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    marco_ = new ui::MarcoMantenimiento(this);
    capa->addWidget(marco_);
    marco_->FijaTitulo(QStringLiteral("  Mantenimiento de Empresas"));
    marco_->FijaGrupo(QStringLiteral("Empresas"));
    marco_->FijaClaveNuevo(QStringLiteral("NUEVA"));
    marco_->setCierraAlSalir(false);
    if (ui::SideBarGroup *g = marco_->BarraLateral()->Groups(1)) {
        if (ui::SideBarItem *n = g->Item(QStringLiteral("NUEVA")))
            n->setText(QStringLiteral("&Nueva"));
        g->Add(QStringLiteral("PLAN"), QStringLiteral("&Propiedades"), QString(), 5);
        g->Add(QStringLiteral("IMPUESTOS"), QStringLiteral("&Impuestos"), QString(), 6);
        g->Add(QStringLiteral("DATOS"), QStringLiteral("&Datos Fiscales"), QString(), 7);
    }
    // The companies' index prints through the report dialog, which is not
    // there yet: the command stays disabled until it is.
    marco_->HabilitaComando(ui::MarcoMantenimiento::Listado, false);

    connect(marco_, &ui::MarcoMantenimiento::ComandoNuevo, this, [this] { Comando(QStringLiteral("NUEVA")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoGrabar, this, [this] { Comando(QStringLiteral("GRABAR")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoBorrar, this, [this] { Comando(QStringLiteral("BORRAR")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoAyuda, this, [this] { Comando(QStringLiteral("AYUDA")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoSalir, this, [this] { Comando(QStringLiteral("SALIR")); });
    connect(marco_, &ui::MarcoMantenimiento::ComandoLateral, this, [this](const QString &c) { Comando(c); });

    auto nuevaCaja = [this](const DefCaja &d, QWidget *padre) {
        auto *c = new QLineEdit(padre);
        c->setObjectName(QString::fromLatin1(d.nombre));
        c->setMaxLength(d.largo);
        c->installEventFilter(this);
        cajas_.insert(c->objectName(), c);
        return c;
    };

    QWidget *area = marco_->AreaCampos();
    auto *capaArea = new QVBoxLayout(area);
    auto *cabecera = new QGridLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Número y nombre de la Empresa:"), area), 0, 0);
    cabecera->addWidget(nuevaCaja({"Text14", nullptr, 5}, area), 0, 1);
    cabecera->addWidget(nuevaCaja({"Text2", nullptr, 35}, area), 0, 2);
    capaArea->addLayout(cabecera);

    tab_ = new QTabWidget(area);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    capaArea->addWidget(tab_);

    auto llena = [&](QWidget *pagina, const auto &defs) {
        auto *g = new QGridLayout(pagina);
        int fila = -1;
        int col = 1;
        for (const DefCaja &d : defs) {
            if (d.caption) {
                ++fila;
                col = 1;
                g->addWidget(new QLabel(QString::fromUtf8(d.caption), pagina), fila, 0);
            }
            g->addWidget(nuevaCaja(d, pagina), fila, col++);
        }
        return g;
    };
    auto *identificacion = new QWidget(tab_);
    auto *gId = llena(identificacion, cajasIdentificacion);
    cajas_.value("Text23")->setText(QStringLiteral("00"));
    cajas_.value("Text24")->setText(QStringLiteral("No utiliza series"));
    label2_ = new QLabel(identificacion);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->hide();
    picture2_ = new QLabel(identificacion);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setToolTip(QStringLiteral("   Logotipo de la Empresa"));
    gId->addWidget(picture2_, 0, 4, 4, 1);
    tab_->addTab(identificacion, QStringLiteral("Identificación"));

    auto *propiedades = new QWidget(tab_);
    auto *capaProp = new QVBoxLayout(propiedades);
    capaProp->addWidget(new QLabel(QStringLiteral("   Propiedades de la empresa"), propiedades));
    fa_ = new ui::FlexGrid(propiedades);
    fa_->setObjectName(QStringLiteral("fa"));
    fa_->setFixedRows(0);
    fa_->setFixedCols(0);
    fa_->setRows(aj::FilasFa);
    fa_->setCols(3);
    fa_->setColWidth(0, 1200);
    fa_->setColWidth(1, 4000);
    fa_->setColWidth(2, 3500);
    fa_->setEditable(true);
    QString seccion;
    for (int fila = 0; fila < aj::FilasFa; ++fila) {
        const QString c = aj::Captions()[fila];
        if (c.startsWith('!'))
            seccion = c.mid(1);
        fa_->setTextMatrix(fila, 0, seccion);
        fa_->setTextMatrix(fila, 1, c.startsWith('!') ? c.mid(1) : c);
    }
    fa_->setColEditable(0, false);
    fa_->setColEditable(1, false);
    connect(fa_, &ui::FlexGrid::RowColChange, this, [this] {
        if (fa_->Col() >= 1)
            vercombo();
    });
    capaProp->addWidget(fa_);
    tab_->addTab(propiedades, QStringLiteral("&Propiedades"));

    auto *impuestos = new QWidget(tab_);
    auto *capaImp = new QVBoxLayout(impuestos);
    fe_ = new ui::FlexGrid(impuestos);
    fe_->setObjectName(QStringLiteral("FE"));
    fe_->setRows(11);
    fe_->setCols(7);
    fi_ = new ui::FlexGrid(impuestos);
    fi_->setObjectName(QStringLiteral("FI"));
    fi_->setRows(11);
    fi_->setCols(3);
    capaImp->addWidget(new QLabel(QStringLiteral("Cuentas de IVA"), impuestos));
    capaImp->addWidget(fe_);
    capaImp->addWidget(new QLabel(QStringLiteral("Cuentas de IRPF"), impuestos));
    capaImp->addWidget(fi_);
    tab_->addTab(impuestos, QStringLiteral("&Cuentas de Impuestos"));

    auto *fiscales = new QTabWidget(tab_);
    fiscales->setObjectName(QStringLiteral("SSTab2"));
    auto *actividades = new QWidget(fiscales);
    llena(actividades, cajasFiscales);
    fiscales->addTab(actividades, QStringLiteral("Actividades"));
    tab_->addTab(fiscales, QStringLiteral("&Datos Fiscales"));

    connect(tab_, &QTabWidget::currentChanged, this, &EMPRESA::alCambiarTab);
    tab_->setCurrentIndex(0);
    tab_->setEnabled(false);
    resize(9600 / 15, 7200 / 15);
}

QStringList EMPRESA::ValoresFa() const
{
    QStringList v;
    for (int fila = 0; fila < aj::FilasFa; ++fila)
        v << fa_->TextMatrix(fila, 2);
    return v;
}

bool EMPRESA::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja)
        return QWidget::eventFilter(objeto, evento);
    const QString nombre = caja->objectName();
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (cargando_)
            break;
        if (nombre == QStringLiteral("Text2")
            && (codigo->text().trimmed().isEmpty() || !esNumero(codigo->text()))) {
            ui::dialogos().MsgBox(QStringLiteral("Deberá introducir un código numérico de empresa"), ui::vbInformation,
                                  QStringLiteral("TorVex 2000 - Gestión Empresarial"));
            vuelveACodigo();
        } else if (guardadas.contains(nombre) && codigo->text().trimmed().isEmpty()) {
            vuelveACodigo();
        }
        break;
    case QEvent::FocusOut:
        if (cargando_)
            break;
        if (nombre == QStringLiteral("Text14")) {
            CARGAEMPRESA();
        } else if (nombre == QStringLiteral("Text23")) {
            const QString t = caja->text().trimmed();
            if (t.size() == 1)
                caja->setText(QStringLiteral("0") + t);
        }
        break;
    case QEvent::MouseButtonPress:
        if (nombre == QStringLiteral("Text14")) {
            LIMPIAEMPRESA();
            LIMPIAFA();
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (nombre == QStringLiteral("Text23")) {
            caja->clear();
            cajas_.value(QStringLiteral("Text24"))->clear();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void EMPRESA::vuelveACodigo()
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    // Moving the focus from inside a focus event is left to the event loop.
    QMetaObject::invokeMethod(codigo, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

void EMPRESA::Comando(const QString &clave)
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    const bool vacio = codigo->text().trimmed().isEmpty();
    if (clave == QStringLiteral("NUEVA")) {
        LIMPIAEMPRESA();
        LIMPIAFA();
        rejapordefecto();
        codigo->setFocus();
    } else if (clave == QStringLiteral("GRABAR")) {
        if (vacio)
            return;
        if (EscribeEmpresa()) {
            LIMPIAEMPRESA();
            LIMPIAFA();
        }
        codigo->setFocus();
    } else if (clave == QStringLiteral("BORRAR")) {
        if (ui::dialogos().MsgBox(QStringLiteral("Está a punto de eliminar una Empresa. ¿Seguro que desea eliminarla?"),
                                  ui::vbYesNo | ui::vbQuestion, TituloGestion)
            != ui::vbYes)
            return;
        if (vacio) {
            codigo->setFocus();
            return;
        }
        BORRAEMPRESA();
        LIMPIAEMPRESA();
        LIMPIAFA();
        rejapordefecto();
        codigo->setFocus();
    } else if (clave == QStringLiteral("PLAN") || clave == QStringLiteral("IMPUESTOS")
               || clave == QStringLiteral("DATOS")) {
        if (!vacio)
            tab_->setCurrentIndex(clave == QStringLiteral("PLAN") ? 1 : clave == QStringLiteral("IMPUESTOS") ? 2 : 3);
    } else if (clave == QStringLiteral("AYUDA")) {
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv9hys.htm"));
    } else if (clave == QStringLiteral("SALIR")) {
        close();
        emit Cerrada();
    }
}

void EMPRESA::alCambiarTab(int indice)
{
    switch (indice) {
    case 0:
        cajas_.value(QStringLiteral("Text1"))->setFocus();
        break;
    case 1:
        fa_->setFocus();
        break;
    case 2:
        maxima();
        break;
    case 3:
        cajas_.value(QStringLiteral("Text20"))->setFocus();
        break;
    default:
        break;
    }
    fe_->Select(1, 2);
}

void EMPRESA::CARGAEMPRESA()
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    if (cargando_ || codigo->text().trimmed().isEmpty())
        return;
    cargando_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    codigo->setText(rellenaConCeros(codigo->text(), 5));
    // The code becomes part of the company's folder: only five digits pass.
    if (!EsCodigoEmpresaValido(codigo->text())) {
        ui::dialogos().MsgBox(QStringLiteral("Deberá introducir un código numérico de empresa"), ui::vbInformation,
                              QStringLiteral("TorVex 2000 - Gestión Empresarial"));
        QApplication::restoreOverrideCursor();
        cargando_ = false;
        vuelveACodigo();
        return;
    }
    LeerEmpresa();
    tab_->setEnabled(true);
    QApplication::restoreOverrideCursor();
    cargando_ = false;
}

data::DatosEmpresa EMPRESA::datosEnPantalla() const
{
    data::DatosEmpresa d;
    for (const auto &[caja, campo] : FichaEmpresa::CajasEMP())
        d.cajas[caja] = cajas_.value(caja)->text();
    d.fa = ValoresFa();
    d.logo = label2_->text();
    return d;
}

void EMPRESA::LeerEmpresa()
{
    rejapordefecto();
    const QString codigo = cajas_.value(QStringLiteral("Text14"))->text();
    data::DatosEmpresa d = datosEnPantalla();
    if (!FichaEmpresa::Lee(codigo, d)) {
        DEUNAEMP();
        return;
    }
    if (codigo.trimmed() != sesion().EmpresaActiva) {
        data::CIERRABASES();
        FijaEmpresaActiva(codigo.trimmed());
        const QString ejercicio = data::EjercicioDeLaBarra();
        if (!ejercicio.isEmpty())
            sesion().EjercicioActivo = ejercicio;
        data::LEEERDIRECTORIO();
        data::AbreEmpresaActiva();
        d = datosEnPantalla();
        FichaEmpresa::Lee(codigo, d);
    }
    for (const auto &[caja, campo] : FichaEmpresa::CajasEMP())
        cajas_.value(caja)->setText(d.cajas.value(caja));
    for (int fila = 1; fila < aj::FilasFa; ++fila)
        if (!aj::EsSeccion(fila))
            fa_->setTextMatrix(fila, 2, d.fa.value(fila));

    label2_->setText(d.logo);
    const QString logo = d.logo.trimmed();
    data::sesionEmpresa().RutaLogotipo = CarpetaPrograma() + QStringLiteral("/") + logo;
    if (!logo.isEmpty() && EsParteDeRutaSegura(logo)) {
        QPixmap imagen(data::sesionEmpresa().RutaLogotipo);
        if (!imagen.isNull())
            picture2_->setPixmap(imagen);
    }
    picture2_->update();

    longitudCuenta_ = aj::Maxima(ValoresFa());
    sesion().DigitosCuenta = longitudCuenta_;
    data::sesionEmpresa().TipoPrecioCoste = d.fa.value(29);
    data::sesionEmpresa().ModoActualizaPVP = d.fa.value(35).trimmed();
    expandeCodigos();
    fa_->setCol(1);
}

void EMPRESA::expandeCodigos()
{
    for (int fila = 1; fila < aj::FilasFa; ++fila) {
        fa_->Select(fila, 2);
        vercombo();
        fa_->setTextMatrix(fila, 2, aj::ExpandeEnLista(fa_->TextMatrix(fila, 2), fa_->ComboList()));
    }
}

bool EMPRESA::EscribeEmpresa()
{
    try {
        FichaEmpresa::Escribe(datosEnPantalla());
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(e.description(), ui::vbOKOnly | ui::vbExclamation, TituloGestion);
        return false;
    }
    maxima();
    return true;
}

void EMPRESA::BORRAEMPRESA()
{
    const QString codigo = cajas_.value(QStringLiteral("Text14"))->text().trimmed();
    // Nothing of the open company may stay open while a folder goes.
    data::CreacionEmpresa::CierraBasesEmpresa();
    switch (FichaEmpresa::Borra(codigo)) {
    case FichaEmpresa::Borrado::CodigoNoValido:
        ui::dialogos().MsgBox(QStringLiteral("Deberá introducir un código numérico de empresa"), ui::vbInformation,
                              QStringLiteral("TorVex 2000 - Gestión Empresarial"));
        break;
    case FichaEmpresa::Borrado::FicherosEnUso:
        ui::dialogos().MsgBox(QStringLiteral("No se puede eliminar la empresa ") + codigo
                                  + QStringLiteral(": otro programa tiene abiertos sus ficheros."),
                              ui::vbOKOnly | ui::vbExclamation, TituloGestion);
        break;
    case FichaEmpresa::Borrado::Fallo:
        ui::dialogos().MsgBox(QStringLiteral("La empresa ") + codigo
                                  + QStringLiteral(" no se ha podido eliminar por completo."),
                              ui::vbOKOnly | ui::vbExclamation, TituloGestion);
        break;
    case FichaEmpresa::Borrado::Borrada:
        break;
    }
    // The session stays on a company that exists.
    if (sesion().EmpresaActiva == codigo && !QDir(sesion().CarpetaEmpresa).exists()) {
        const QString otra = FichaEmpresa::PrimeraEmpresa();
        if (otra.isEmpty()) {
            sesion().EmpresaActiva.clear();
            sesion().CarpetaEmpresa.clear();
        } else {
            FijaEmpresaActiva(otra);
        }
    }
    if (!sesion().EmpresaActiva.isEmpty())
        data::AbreEmpresaActiva();
}

void EMPRESA::DEUNAEMP()
{
    QLineEdit *codigo = cajas_.value(QStringLiteral("Text14"));
    const QString nuevo = codigo->text().trimmed();
    if (nuevo.isEmpty())
        return;
    if (!data::CreacionEmpresa::PreparaCarpeta(nuevo))
        return;
    data::sesionEmpresa().CodigoElegido = nuevo;
    {
        estatus progreso(this);
        progreso.exec();
    }
    leeformaspago();
    LeerAlmacen();
    ui::dialogos().MsgBox(QStringLiteral("Las bases de datos para la empresa número ") + nuevo
                              + QStringLiteral(" han sido creadas correctamente. Por favor, introduzca ahora los datos "
                                               "de la empresa."),
                          ui::vbInformation, QStringLiteral("Creación de Empresas"));
    FijaEmpresaActiva(nuevo);
    codigo->setText(nuevo);
    cajas_.value(QStringLiteral("Text2"))->setFocus();
}

void EMPRESA::LIMPIAEMPRESA()
{
    for (QLineEdit *c : std::as_const(cajas_))
        c->clear();
    label2_->clear();
    picture2_->clear();
    for (int fila = 1; fila < fe_->Rows(); ++fila)
        for (int col = 1; col < fe_->Cols(); ++col)
            fe_->setTextMatrix(fila, col, QString());
    for (int fila = 1; fila < fi_->Rows(); ++fila)
        for (int col = 1; col < fi_->Cols(); ++col)
            fi_->setTextMatrix(fila, col, QString());
    tab_->setCurrentIndex(0);
}

void EMPRESA::LIMPIAFA()
{
    for (int fila = 0; fila < aj::FilasFa; ++fila)
        fa_->setTextMatrix(fila, 2, QString());
}

void EMPRESA::rejapordefecto()
{
    for (int fila = 0; fila < aj::FilasFa; ++fila)
        if (const auto v = aj::Defecto(fila, sesion().DigitosCuenta))
            fa_->setTextMatrix(fila, 2, *v);
}

void EMPRESA::vercombo()
{
    const int fila = fa_->Row();
    if (fila < 1 || fila >= aj::FilasFa || aj::EsSeccion(fila)) {
        fa_->setComboList(QString());
        fa_->setEditMask(QString());
        return;
    }
    switch (aj::TipoLista(fila)) {
    case aj::Lista::Fija:
        fa_->setComboList(aj::ListaFija(fila));
        break;
    case aj::Lista::FormasPago:
        leeformaspago();
        break;
    case aj::Lista::Almacenes:
        LeerAlmacen();
        break;
    case aj::Lista::Ninguna:
        fa_->setComboList(QString());
        break;
    }
    switch (aj::MascaraDe(fila)) {
    case aj::Mascara::Pon:
        fa_->setEditMask(aj::MascaraDosCaracteres);
        break;
    case aj::Mascara::Quita:
        fa_->setEditMask(QString());
        break;
    case aj::Mascara::Mantiene:
        break;
    }
}

int EMPRESA::maxima()
{
    longitudCuenta_ = aj::Maxima(ValoresFa());
    sesion().DigitosCuenta = longitudCuenta_;
    return longitudCuenta_;
}

namespace {
// One item per row of a table, in the order of its index; empty when the
// table has no rows or is not open.
QString listaDe(const dao::RecordsetRef &rs, const QString &indice, const char *codigo, const char *descripcion)
{
    QString lista;
    try {
        if (!rs.isSet() || !rs->isOpen())
            return lista;
        rs->setIndex(indice);
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
            lista += aj::ItemLista(rs->value(codigo).toString(), rs->value(descripcion).toString());
    } catch (const dao::Error &) {
    }
    return lista;
}
} // namespace

void EMPRESA::leeformaspago()
{
    const QString lista = listaDe(data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), "FORMCODIGO", "FORMDESCRI");
    if (!lista.isEmpty())
        fa_->setComboList(lista);
}

void EMPRESA::LeerAlmacen()
{
    const QString lista = listaDe(data::RsALMACEN, QStringLiteral("ALMACENINDICE"), "ALMCODIGO", "ALMDESCRI");
    if (!lista.isEmpty())
        fa_->setComboList(lista);
}

} // namespace torvex::session
