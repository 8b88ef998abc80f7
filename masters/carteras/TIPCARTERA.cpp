/*
 * Edits the portfolios of the open company one record at a time: a code is read into the fields,
 * changed, then written back or deleted. Reading, saving and deleting go through the one table
 * description that Tabla returns, so they share the same key and columns. Limpia closes a
 * successful save, a completed deletion and the New command, and marks the window as holding a new
 * record, the flag Escribe later hands to the table. Orden handles New, the listing and Exit here
 * and leaves other commands to the base window.
 */
#include "masters/carteras/TIPCARTERA.h"

#include "data/companias/CarteraContabilidad.h"
#include "data/companias/RecibosCartera.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

namespace torvex::masters {

namespace {

DatosMaestro datos()
{
    return {
        .formulario = QStringLiteral("TIPCARTERA"),
        .titulo = QStringLiteral("  Mantenimiento de Carteras"),
        .grupo = QStringLiteral("Cartera"),
        .claveNuevo = QStringLiteral("NUEVA"),
        .tipoBusqueda = 16,
        .plantilla = QStringLiteral("indice carteras.rpt"),
        .tituloListado = QStringLiteral("Indice de Carteras"),
        .bases = {QStringLiteral("cartera contabilidad.mdb"), QStringLiteral("Imagenes.mdb")},
        .paginaAyuda = QStringLiteral("html\\torv4ab7.htm"),
        .tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Carteras"),
        .preguntaBorrado = QStringLiteral("La Cartera seleccionada será eliminada. ¿Está seguro?"),
        .avisoEnUso = QStringLiteral("Hay recibos o remesas en esta cartera: no se puede eliminar mientras los tenga."),
    };
}

} // namespace

// The description is built on the first call and shared from then on. Its last list names the
// columns in receipts and remittances that hold a portfolio code, which is what avisoEnUso tells
// the user about.
const TablaMaestra &TIPCARTERA::Tabla()
{
    static const TablaMaestra t(
        &data::RsCarteraTabla, QStringLiteral("CarCodigoIndice"), QStringLiteral("CarCodigo"),
        {QStringLiteral("CarDescripcion"), QStringLiteral("Notas"), QStringLiteral("CarTipo")},
        {{&data::BaseRecibosCartera, QStringLiteral("ACUCARTERATABLA"), QStringLiteral("ACUCARTERACODIGO")},
         {&data::BaseRecibosCartera, QStringLiteral("REMESAS"), QStringLiteral("REMESACARTERA")}});
    return t;
}

TIPCARTERA::TIPCARTERA(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    auto *SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ICARCODIGO_ = new QLineEdit(SSPanel1);
    ICARCODIGO_->setObjectName(QStringLiteral("ICARCODIGO"));
    ICARCODIGO_->setFrame(false);
    QToolButton *Picture1 = BotonLupa(QStringLiteral("Picture1"), SSPanel1);
    CARDESCRI_ = new QLineEdit(SSPanel1);
    CARDESCRI_->setObjectName(QStringLiteral("CARDESCRI"));
    CARDESCRI_->setFrame(false);
    CARDESCRI_->setMaxLength(35);
    FijaCajas(ICARCODIGO_, Picture1, CARDESCRI_);
    for (QLineEdit *caja : {ICARCODIGO_, CARDESCRI_}) { // white in this window
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, Qt::white);
        caja->setPalette(p);
    }
    auto *pg = new QGridLayout(SSPanel1);
    pg->addWidget(new QLabel(QStringLiteral("Código:"), SSPanel1), 0, 0, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("Descripción:"), SSPanel1), 0, 2);
    pg->addWidget(ICARCODIGO_, 1, 0);
    pg->addWidget(Picture1, 1, 1);
    pg->addWidget(CARDESCRI_, 1, 2);
    pg->setColumnStretch(2, 1);
    ICARCODIGO_->setFixedWidth(ui::TwipsAPixeles(1005));

    CARCOBROPAGO_ = new QComboBox(this);
    CARCOBROPAGO_->setObjectName(QStringLiteral("CARCOBROPAGO"));
    CARNOTAS_ = new QPlainTextEdit(this);
    CARNOTAS_->setObjectName(QStringLiteral("CARNOTAS"));
    // Tab would otherwise be typed into the notes as a character and the focus would never leave
    // them by keyboard.
    CARNOTAS_->setTabChangesFocus(true);
    ui::LeeTexto(CARNOTAS_);
    QPalette notas = CARNOTAS_->palette();
    notas.setColor(QPalette::Base, notas.color(QPalette::ToolTipBase));
    CARNOTAS_->setPalette(notas);

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(SSPanel1, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Notas"), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Cobro/Pago"), this), 1, 1, Qt::AlignRight);
    g->addWidget(CARCOBROPAGO_, 1, 2);
    g->addWidget(CARNOTAS_, 2, 0, 1, 3);
    g->setColumnStretch(0, 1);
    g->setRowStretch(2, 1);
    setTabOrder(ICARCODIGO_, CARDESCRI_);
    setTabOrder(CARDESCRI_, CARCOBROPAGO_);
    setTabOrder(CARCOBROPAGO_, CARNOTAS_);

    resize(ui::TwipsAPixeles(7305), ui::TwipsAPixeles(2805 + 300, Qt::Vertical));
    FijaTabla(Tabla());
    Carga();
    // The position in this list is the value stored in CarTipo: "C" is 0 and "P" is 1. Reordering
    // the entries would change the meaning of stored records.
    CARCOBROPAGO_->addItems({QStringLiteral("C"), QStringLiteral("P")});
    CARCOBROPAGO_->setCurrentIndex(0);
}

bool TIPCARTERA::Lee()
{
    // The code is looked up without outer blanks, the same form Escribe and Borra use. When it is
    // not found the fields keep what they show.
    const auto r = Tabla().Lee(ICARCODIGO_->text().trimmed());
    if (!r)
        return false;
    ICARCODIGO_->setText(r->value(QStringLiteral("CarCodigo")).toString());
    CARDESCRI_->setText(r->value(QStringLiteral("CarDescripcion")).toString());
    CARNOTAS_->setPlainText(r->value(QStringLiteral("Notas")).toString());
    // "0" or nothing is collection, "1" payment; any other value leaves the list alone.
    const int tipo = int(r->value(QStringLiteral("CarTipo")).toString().trimmed().toDouble());
    if (tipo >= 0 && tipo < CARCOBROPAGO_->count())
        CARCOBROPAGO_->setCurrentIndex(tipo);
    return true;
}

VentanaMaestro::Grabacion TIPCARTERA::Escribe()
{
    // A blank code is reported as nothing to save, before the table is touched.
    if (ICARCODIGO_->text().trimmed().isEmpty())
        return Grabacion::NadaQueGrabar;
    try {
        Tabla().Graba({{QStringLiteral("CarCodigo"), ICARCODIGO_->text().trimmed()},
                       {QStringLiteral("CarDescripcion"), CARDESCRI_->text()},
                       {QStringLiteral("Notas"), CARNOTAS_->toPlainText()},
                       {QStringLiteral("CarTipo"), QString::number(CARCOBROPAGO_->currentIndex())}},
                      EsNuevo());
    } catch (const dao::Error &e) {
        // The fields are not cleared on this path, so the user can correct what was typed and save
        // again.
        AvisaError(e);
        return Grabacion::Rechazado;
    }
    Limpia();
    return Grabacion::Grabado;
}

void TIPCARTERA::Borra()
{
    // A code that is not stored leaves the window as it is.
    if (BorraRegistro(Tabla(), ICARCODIGO_->text().trimmed()) == Borrado::Hecho)
        Limpia();
}

void TIPCARTERA::Limpia()
{
    ICARCODIGO_->clear();
    CARDESCRI_->clear();
    CARNOTAS_->clear();
    CARCOBROPAGO_->setCurrentIndex(0);
    // From here a save adds a record instead of changing the one last shown, because Escribe
    // passes EsNuevo to the table.
    FijaNuevo(true);
    ICARCODIGO_->setFocus();
}

void TIPCARTERA::Orden(Comando c, Origen o)
{
    switch (c) {
    case Comando::Nuevo:
        Limpia(); // no code is proposed here
        return;
    case Comando::Listado:
        // The button passes the portfolio file only; the template keeps its
        // own place for the pictures.
        ImprimeIndice(o == Origen::Boton ? std::optional<QStringList>(QStringList{Datos().bases.first()})
                                         : std::nullopt);
        return;
    case Comando::Salir:
        if (o == Origen::Boton) {
            // Declared before close so that the busy pointer covers the closing; it ends with this
            // block.
            PunteroOcupado ocupado;
            close();
        } else {
            close();
        }
        return;
    default:
        VentanaMaestro::Orden(c, o);
    }
}

} // namespace torvex::masters
