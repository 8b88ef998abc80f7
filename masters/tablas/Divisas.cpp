/*
 * Edits one currency record at a time: the constructor builds the boxes, Lee fills them from the
 * table, Escribe writes them back and Limpia empties them. Reading, saving and deleting go through
 * the one TablaMaestra that Tabla returns, so they share the same key and field names. The
 * exchange value passes between Text4_ and MONVALOR as a double, while the date passes as the text
 * the masked box shows. FormatoNumero widens the number format to the decimals of the value, so
 * that none of them is rounded away.
 */
#include "masters/tablas/Divisas.h"

#include "data/companias/Proveedores.h"
#include "data/maestros/Clientes.h"
#include "data/sesion/Divisas.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Codigos.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::masters {

namespace {

// A free function, because the base constructor needs this description before any member of
// Divisas exists.
DatosMaestro datos()
{
    DatosMaestro d;
    d.formulario = QStringLiteral("Divisas");
    d.titulo = QStringLiteral("   Divisas");
    d.grupo = QStringLiteral("Divisas");
    d.claveNuevo = QStringLiteral("NUEVA");
    d.tipoBusqueda = 4;
    d.plantilla = QStringLiteral("indice de divisas.rpt");
    d.tituloListado = QStringLiteral("Indice de Divisas");
    d.bases = {QStringLiteral("divisas.mdb")};
    d.basesEnPrograma = true;
    d.paginaAyuda = QStringLiteral("html\\torv1icz.htm");
    d.tituloMensajes = QStringLiteral("TorVex.- Divisas");
    d.claseCodigo = QStringLiteral("divisa");
    d.avisoSinCodigo = QStringLiteral("Escriba el código de la divisa antes de grabar.");
    d.preguntaBorrado = QStringLiteral("Está a punto de eliminar la divisa seleccionada. ¿Desea continuar?");
    d.avisoEnUso = QStringLiteral("Hay clientes o proveedores de la empresa con esta divisa: no se puede eliminar "
                                     "mientras los tenga.");
    return d;
}

// What the masked box shows with no digit typed: eight blanks and two slashes. Escribe stores the
// shown text, so a record saved without a date holds these ten characters, not an empty field.
const QString FechaVacia = QStringLiteral("__/__/____");

// An exchange value is a ratio, never money of any currency (a conversion
// leaves it as it is): a measure that keeps the decimals it is given (a
// peseta is 0,006010121 €), never below zero.
ui::TipoCifra factorDeCambio()
{
    return ui::Cantidad(10);
}

} // namespace

const TablaMaestra &Divisas::Tabla()
{
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // last list gives the customer and supplier fields that hold a currency code, the use
    // avisoEnUso speaks of.
    static const TablaMaestra t(
        &data::RsMONEDATAB, QStringLiteral("MONEDASINDICE"), QStringLiteral("MONCODIGO"),
        {QStringLiteral("MONDESCRIPCION"), QStringLiteral("MONFECHA"), QStringLiteral("MONVALOR")},
        {{&data::BaseClientes, QStringLiteral("ClientesTabla"), QStringLiteral("CliDivisaCodigo")},
         {&data::BaseProveedores, QStringLiteral("ProveedoresTabla"), QStringLiteral("ProvDivisaCodigo")}});
    return t;
}

Divisas::Divisas(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    auto *SSPanel1 = new QFrame(AreaCampos());
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const auto caja = [SSPanel1](const char *nombre) {
        auto *c = new QLineEdit(SSPanel1);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    Text1_ = caja("Text1");
    Text2_ = caja("Text2");
    MaskEdBox1_ = caja("MaskEdBox1");
    // In a Qt mask a 9 accepts a digit without demanding one, so the mask itself lets a date stay
    // blank or half typed. The character after the semicolon is the blank, and FechaVacia must be
    // written with the same one.
    MaskEdBox1_->setInputMask(QStringLiteral("99/99/9999;_"));
    Text4_ = caja("Text4");
    // Right-aligned: the frame's number entry rules; no length limit, so
    // that no digit of the exchange value is lost.
    Text4_->setAlignment(Qt::AlignRight);
    ui::LeeComo(Text4_, factorDeCambio());
    auto *Picture1 = BotonLupa(QStringLiteral("Picture1"), SSPanel1);
    // With no focus of its own the button is skipped by Tab, and a click on it leaves the focus
    // where it was.
    Picture1->setFocusPolicy(Qt::NoFocus);
    FijaCajas(Text1_, Picture1, Text2_);
    LimitaEntrada(Text2_, 35, QStringLiteral("Descripción"), Datos().tituloMensajes);
    ExigeCodigo(MaskEdBox1_);
    ui::LeeComo(MaskEdBox1_, ui::Fecha());
    ExigeCodigo(Text4_);
    ApagaLuzSobre(SSPanel1);

    auto *g = new QGridLayout(SSPanel1);
    g->addWidget(new QLabel(QStringLiteral("Código"), SSPanel1), 0, 0);
    g->addLayout(FilaCodigo(Text1_, Picture1, 1200), 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Descripción"), SSPanel1), 1, 0);
    g->addWidget(Text2_, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fecha Actualización"), SSPanel1), 2, 0);
    g->addWidget(MaskEdBox1_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), SSPanel1), 2, 2, Qt::AlignRight);
    g->addWidget(Text4_, 2, 3);
    MaskEdBox1_->setFixedWidth(ui::TwipsAPixeles(1095));
    auto *l = new QVBoxLayout(AreaCampos());
    l->addWidget(SSPanel1);
    l->addStretch(1);
    QWidget *orden[] = {Text1_, Text2_, MaskEdBox1_, Text4_};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    resize(ui::TwipsAPixeles(6405), ui::TwipsAPixeles(2865, Qt::Vertical));
    // The boxes must exist by this point, since Lee and Limpia write to them unchecked.
    FijaTabla(Tabla());
    Carga();
    TomaCodigoPropuesto();
}

// Returns false with the boxes untouched when no record is found. On success the code box is
// rewritten too, with the code as stored.
bool Divisas::Lee()
{
    const auto r = Tabla().Lee(Text1_->text());
    if (!r)
        return false;
    Text1_->setText(r->value(QStringLiteral("MONCODIGO")).toString());
    Text2_->setText(r->value(QStringLiteral("MONDESCRIPCION")).toString());
    const QString fecha = r->value(QStringLiteral("MONFECHA")).toString();
    MaskEdBox1_->setText(fecha.isEmpty() ? FechaVacia : fecha);
    const QVariant valor = r->value(QStringLiteral("MONVALOR"));
    // A null value leaves the box empty, while a stored 0 is shown as a number. Saving turns the
    // first into the second, as Escribe writes an empty box as 0.
    Text4_->setText(valor.isNull() ? QString() : NumeroLlano(valor.toDouble()));
    return true;
}

// A blank code ends with NadaQueGrabar and no message from here; an unreadable value ends with a
// message and Rechazado before anything is written. Otherwise the result is that of GrabaRegistro.
VentanaMaestro::Grabacion Divisas::Escribe()
{
    const QString codigo = Text1_->text().trimmed();
    if (codigo.isEmpty())
        return Grabacion::NadaQueGrabar;
    double valor = 0;
    if (!Text4_->text().trimmed().isEmpty()) {
        const std::optional<double> n = ui::CifraDe(Text4_);
        if (!n) {
            ui::dialogos().MsgBox(QStringLiteral("El valor de la divisa no es un número: escríbalo de nuevo."),
                                  ui::vbExclamation, Datos().tituloMensajes);
            Text4_->setFocus();
            return Grabacion::Rechazado;
        }
        valor = *n;
    }
    // The date as the box shows it, prompt characters included, as every
    // reader of the field expects it.
    const TablaMaestra::Registro r{{QStringLiteral("MONCODIGO"), codigo},
                                   {QStringLiteral("MONDESCRIPCION"), Text2_->text()},
                                   {QStringLiteral("MONFECHA"), MaskEdBox1_->displayText()},
                                   {QStringLiteral("MONVALOR"), valor}};
    return GrabaRegistro(Tabla(), r);
}

void Divisas::Borra()
{
    BorraYLimpia(Tabla(), Text1_->text().trimmed());
}

void Divisas::Limpia()
{
    Text1_->clear();
    Text2_->clear();
    Text4_->clear();
    MaskEdBox1_->setText(FechaVacia);
    FijaNuevo(true);
    Text1_->setFocus();
}

// A code waiting in CodigoSeleccionado also holds the clearing back, even when the box is empty.
void Divisas::AlEntrarCodigo()
{
    // Back in the code box, a currency shown stays shown.
    if (Text1_->text().trimmed().isEmpty() && session::busqueda().CodigoSeleccionado.trimmed().isEmpty())
        Limpia();
}

QString Divisas::FormatoNumero(const QLineEdit *caja) const
{
    // Six decimals at least, and as many more as the value has.
    int decimales = 6;
    if (const std::optional<double> n = ui::CifraDe(caja)) {
        // Fixed notation keeps exponents out, and QString::number writes a point in every locale,
        // so the digits after it can be counted. For 0.006010121 the text has 11 characters with
        // the point at index 1, giving 11 - 1 - 1 = 9 decimals; 166.386 has 3, so the minimum of 6
        // stands.
        const QString llano = QString::number(*n, 'f', QLocale::FloatingPointShortest);
        const qsizetype punto = llano.indexOf(u'.');
        if (punto >= 0)
            decimales = std::max(decimales, int(llano.size() - punto - 1));
    }
    return QStringLiteral("##,##0.") + QString(decimales, u'0');
}

} // namespace torvex::masters
