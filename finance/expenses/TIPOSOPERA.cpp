#include "finance/expenses/TIPOSOPERA.h"

#include "data/contabilidad/FichaCuenta.h"
#include "data/empresa/ExpandeCodigo.h"
#include "finance/expenses/OperacionesGasto.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::finance {

const QString TIPOSOPERA::ListaTipos = QStringLiteral(" |Base|IVA|Cta_IVA|Cta_Recargo|IRPF|Cta_IRPF|Total|(Formula ...)");

namespace {

const QString TituloOperaciones = QStringLiteral("TorVex.- Mantenimiento de Operaciones");

masters::DatosMaestro datos()
{
    return {
        .formulario = QStringLiteral("TIPOSOPERA"),
        .titulo = QStringLiteral("  Mantenimiento de Operaciones"),
        .grupo = QStringLiteral("Operaciones"),
        .tipoBusqueda = 31,
        .plantilla = QStringLiteral("Listado de Tipos de Operacion.rpt"),
        .tituloListado = QStringLiteral("Listado de Tipos de Operaciones"),
        .bases = {QStringLiteral("tipos de operaciones.mdb"), QStringLiteral("tipos de operaciones.mdb"),
                  QStringLiteral("Imagenes.MDB")},
        .paginaAyuda = QString(),
        .tituloMensajes = TituloOperaciones,
        .preguntaBorrado = QStringLiteral("Está a punto de eliminar la operación y su apunte contable. "
                                          "¿Desea continuar?"),
        .avisoEnUso = QString(),
    };
}

int anchoCuenta()
{
    const int a = sesion().DigitosCuenta;
    return a > 0 ? a : 15;
}

QPixmap picture(QStyle::StandardPixmap sp)
{
    return QApplication::style()->standardIcon(sp).pixmap(14, 14);
}

const QColor Resalte = QColor(0xFF, 0xFF, 0xE1); // the tooltip background
const QColor Blanco = Qt::white;

} // namespace

TIPOSOPERA::TIPOSOPERA(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    codigo_ = new QLineEdit(this);
    codigo_->setObjectName(QStringLiteral("ICARCODIGO"));
    QToolButton *picture1 = masters::BotonLupa(QStringLiteral("Picture1"), this);
    picture1->setToolTip(QStringLiteral("Búsqueda de operaciones"));
    descripcion_ = new QLineEdit(this);
    descripcion_->setObjectName(QStringLiteral("CARDESCRI"));
    descripcion_->setMaxLength(35);
    FijaCajas(codigo_, picture1, descripcion_);

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    grid_ = new ui::FlexGrid(tab_);
    grid_->setObjectName(QStringLiteral("GRID"));
    tab_->addTab(grid_, QStringLiteral("Apunte Contable"));
    ExigeCodigo(grid_);

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    g->addLayout(masters::FilaCodigo(codigo_, picture1, 800), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripción:"), this), 1, 0);
    g->addWidget(descripcion_, 1, 1);
    g->addWidget(tab_, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
    setTabOrder(codigo_, descripcion_);
    setTabOrder(descripcion_, grid_);

    // No help page: the side bar has only the record's commands.
    if (ui::SideBarGroup *grupo = BarraLateral()->Groups(1))
        grupo->Remove(ClaveDe(Comando::Ayuda));
    HabilitaComando(Comando::Ayuda, false);

    DIBUJALAREJA();
    connect(grid_, &ui::FlexGrid::RowColChange, this, [this] {
        alCambiarCelda();
        expandeCuenta();
    });
    connect(grid_, &ui::FlexGrid::AfterEdit, this, [this](int, int) { expandeCuenta(); });
    connect(grid_, &ui::FlexGrid::DblClick, this, &TIPOSOPERA::BotonDeFila);
    connect(grid_, &ui::FlexGrid::KeyPress, this, [this](int &tecla) {
        if (tecla == 13 && (grid_->Col() == ColBuscar || grid_->Col() == ColPlan))
            BotonDeFila();
    });

    resize(ui::TwipsAPixeles(8500), ui::TwipsAPixeles(5200, Qt::Vertical));
    FijaNuevo(true);
    Carga();
    // Opened to create a type typed elsewhere: its code is ready and the
    // description awaits.
    const QString inicial = session::busqueda().CodigoACrear;
    if (!inicial.isEmpty()) {
        codigo_->setText(inicial);
        descripcion_->setFocus();
    }
}

void TIPOSOPERA::DIBUJALAREJA()
{
    grid_->setRows(LineasPlantilla + 1);
    grid_->setCols(6);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    grid_->setEditable(true);
    grid_->setEnterAdvances(false);
    const char *const cabeceras[] = {"Tipo", "Cuenta", "Cuenta", "Cuenta", "Concepto", "D/H"};
    for (int c = 0; c < 6; ++c)
        grid_->setTextMatrix(0, c, QString::fromLatin1(cabeceras[c]));
    grid_->setMergeCells(ui::FlexGrid::MergeFixedOnly);
    grid_->setMergeRow(0, true);
    grid_->setColComboList(ColTipo, ListaTipos);
    grid_->setColComboList(ColDebeHaber, QStringLiteral("Debe|Haber"));
    const int anchos[] = {1500, 1500, 300, 300, 1800};
    for (int c = 0; c < 5; ++c)
        grid_->setColWidth(c, anchos[c]);
    grid_->setColEditable(ColBuscar, false);
    grid_->setColEditable(ColPlan, false);
    // An account as the ledger's short form writes it (a point for the
    // zeros, expanded as the edit ends), and the entry's concept.
    grid_->setColTexto(ColCuenta);
    grid_->setColTexto(ColConcepto);
    for (int c = 0; c < 6; ++c)
        grid_->setFixedAlignment(c, Qt::AlignCenter);
    grid_->setCellAlignment(ui::CellRange(0, 0, 0, 5), Qt::AlignCenter);
    grid_->setCellPicture(ui::CellRange(1, ColBuscar), picture(QStyle::SP_FileDialogContentsView));
    grid_->setCellPicture(ui::CellRange(1, ColPlan), picture(QStyle::SP_FileIcon));
    grid_->setCellBackColor(ui::CellRange(1, 0, 1, 5), Resalte);
    grid_->Select(1, 0);
}

void TIPOSOPERA::alCambiarCelda()
{
    const int col = grid_->Col();
    grid_->setEditMaxLength(col == ColCuenta ? anchoCuenta() : 35);
    const int fila = grid_->Row();
    if (fila < 1)
        return;
    grid_->setCellPicture(ui::CellRange(1, ColBuscar, LineasPlantilla, ColPlan), QPixmap());
    grid_->setCellPicture(ui::CellRange(fila, ColBuscar), picture(QStyle::SP_FileDialogContentsView));
    grid_->setCellPicture(ui::CellRange(fila, ColPlan), picture(QStyle::SP_FileIcon));
    grid_->setCellBackColor(ui::CellRange(1, 0, LineasPlantilla, 5), Blanco);
    grid_->setCellBackColor(ui::CellRange(fila, 0, fila, 5), Resalte);
}

void TIPOSOPERA::expandeCuenta()
{
    if (grid_->Col() != ColCuenta || grid_->Row() < 1)
        return;
    const QString actual = grid_->TextMatrix(grid_->Row(), ColCuenta);
    const QString expandida = data::EXPANDECODIGO(actual);
    if (expandida != actual)
        grid_->setTextMatrix(grid_->Row(), ColCuenta, expandida);
}

void TIPOSOPERA::BotonDeFila()
{
    const int fila = grid_->Row();
    if (fila < 1)
        return;
    if (grid_->Col() == ColBuscar) {
        // A list closed without a choice must not bring back an earlier one.
        session::busqueda().ValorSeleccionado.clear();
        const QString cuenta = masters::EligeEnBusqueda(40, this).trimmed();
        session::busqueda().ValorSeleccionado.clear();
        if (cuenta.isEmpty())
            return;
        if (const std::optional<QString> titulo = data::TituloCuenta(cuenta)) {
            grid_->setTextMatrix(fila, ColCuenta, cuenta);
            grid_->setTextMatrix(fila, ColConcepto, *titulo);
        }
    } else if (grid_->Col() == ColPlan) {
        masters::PunteroOcupado ocupado;
        session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("cuentas"), this);
    }
}

void TIPOSOPERA::vaciaPlantilla()
{
    grid_->setRedraw(false);
    for (int f = 1; f < grid_->Rows(); ++f)
        for (int c = 0; c < grid_->Cols(); ++c)
            grid_->setTextMatrix(f, c, QString());
    grid_->setRedraw(true);
}

void TIPOSOPERA::Limpia()
{
    codigo_->clear();
    descripcion_->clear();
    vaciaPlantilla();
    grid_->Select(1, grid_->Col());
    FijaNuevo(true);
    codigo_->setFocus();
}

bool TIPOSOPERA::Lee()
{
    const std::optional<OperacionGasto> o = LeeOperacion(codigo_->text());
    if (!o)
        return false;
    grid_->setRedraw(false);
    // Another type's lines must not stay behind to be stored under this one.
    vaciaPlantilla();
    codigo_->setText(o->codigo);
    descripcion_->setText(o->descripcion);
    for (const LineaPlantilla &l : o->lineas) {
        if (l.linea < 1 || l.linea > LineasPlantilla)
            continue;
        grid_->setTextMatrix(l.linea, ColTipo, l.tipo);
        grid_->setTextMatrix(l.linea, ColCuenta, l.cuenta);
        grid_->setTextMatrix(l.linea, ColConcepto, l.concepto);
        grid_->setTextMatrix(l.linea, ColDebeHaber, l.debhab);
    }
    grid_->setRedraw(true);
    return true;
}

OperacionGasto TIPOSOPERA::enPantalla() const
{
    OperacionGasto o;
    o.codigo = codigo_->text().trimmed();
    o.descripcion = descripcion_->text().trimmed();
    for (int f = 1; f <= LineasPlantilla; ++f) {
        const QString tipo = grid_->TextMatrix(f, ColTipo).trimmed();
        const QString cuenta = grid_->TextMatrix(f, ColCuenta).trimmed();
        if (tipo.isEmpty() || cuenta.isEmpty())
            continue;
        o.lineas.push_back({f, tipo, cuenta, grid_->TextMatrix(f, ColConcepto).trimmed(),
                            grid_->TextMatrix(f, ColDebeHaber).trimmed()});
    }
    return o;
}

masters::VentanaMaestro::Grabacion TIPOSOPERA::Escribe()
{
    if (grid_->isEditing())
        grid_->commitEdit();
    if (codigo_->text().trimmed().isEmpty())
        return Grabacion::NadaQueGrabar;
    try {
        GuardaOperacion(enPantalla());
    } catch (const dao::Error &e) {
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    Limpia();
    return Grabacion::Grabado;
}

void TIPOSOPERA::Borra()
{
    const QString codigo = codigo_->text().trimmed();
    if (codigo.isEmpty() || !LeeOperacion(codigo)) {
        Limpia();
        return;
    }
    const std::optional<QString> uso = OperacionEnUso(codigo);
    if (!uso || !uso->isEmpty()) {
        ui::dialogos().MsgBox(uso ? *uso
                                  : QStringLiteral("No se ha podido comprobar si hay facturas de gastos con la "
                                                   "operación %1: no se elimina.")
                                        .arg(codigo),
                              ui::vbExclamation, TituloOperaciones);
        return;
    }
    if (ui::dialogos().MsgBox(Datos().preguntaBorrado, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, TituloOperaciones)
        != ui::vbYes)
        return;
    try {
        BorraOperacion(codigo);
    } catch (const dao::Error &e) {
        AvisaError(e);
        return;
    }
    Limpia();
}

void TIPOSOPERA::proximaoperacion()
{
    if (const std::optional<QString> p = ProximaOperacion()) {
        codigo_->setText(*p);
        descripcion_->setFocus();
    }
}

void TIPOSOPERA::Orden(Comando c, Origen o)
{
    switch (c) {
    case Comando::Nuevo:
        Limpia();
        proximaoperacion();
        return;
    case Comando::Listado:
        // The listing prints what is stored; nothing is stored for it.
        Imprime(Datos().plantilla, Datos().tituloListado, Datos().bases);
        return;
    default:
        VentanaMaestro::Orden(c, o);
    }
}

void TIPOSOPERA::AlEntrarCodigo()
{
    // Opened to create a type: what was handed in is not thrown away.
    if (!session::busqueda().CodigoACrear.isEmpty())
        return;
    VentanaMaestro::AlEntrarCodigo();
}

void TIPOSOPERA::AlEntrarDescripcion()
{
    // The type was read when the code box was left; reading it again here
    // would drop the template being edited.
    if (codigo_->text().trimmed().isEmpty())
        codigo_->setFocus();
}

} // namespace torvex::finance
