// The till's card in the office (Tpv → Cajas): the customer its closings
// invoice and post to changed and saved, a code the files do not hold
// refused, a second till made and deleted. The stored card is read back
// against what the check typed, field by field, and whatever the step did
// not type must be as it was; the till's later tickets and closings then
// go to the customer typed, which the till's rules hold. And the seller's
// way in with her key mistyped first.

#include "secuencia/Operaciones.h"
#include "secuencia/Escritorio.h"
#include "secuencia/OperacionesCaja.h"

#include "data/Filas.h"
#include "data/sesion/Cajas.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "platform/ui/Dialogos.h"
#include "pos/cajas/Cajas.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/GanchosFacturaTerminal.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "support/Pseudoterminal.h"
#include "support/VentanasDePrueba.h"

#include <QLineEdit>
#include <QTest>

namespace torvex::secuencia {

namespace {

using namespace caja;

const QString kRegla = QStringLiteral("caja-ficha");

// The customers a till may invoice, with the account the office gave each:
// the company's own counter customer, and 42, who pays in cash.
struct ClienteDeCaja {
    const char *codigo, *cuenta;
};
const ClienteDeCaja kClientes[] = {{"0000000001", "4300000000"}, {"0000000042", "4300000042"}};

QString cuentaDe(const QString &cliente)
{
    for (const ClienteDeCaja &k : kClientes)
        if (cliente == QLatin1String(k.codigo))
            return QString::fromLatin1(k.cuenta);
    return {};
}

// Tpv → Cajas, `pasos` run on the window; whether it came up. The window
// is closed after, its unsaved work let go.
bool enLaFicha(Contexto &c, const std::function<void(pos::Cajas &)> &pasos)
{
    bool vista = false;
    test::CuandoAparezca<pos::Cajas>("Cajas", [&](pos::Cajas *w) {
        vista = true;
        pasos(*w);
        if (w->isVisible())
            w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("Cajas");
    c.escritorio.Recoge();
    return vista;
}

// The till's code typed short and left with Tab, as the office does.
void leeLaCaja(pos::Cajas &w, const QString &codigo) { EscribeCaja(w.Text1, Corto(codigo)); }

void graba(pos::Cajas &w) { QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier); }

QString campo(const std::optional<QVariantMap> &fila, const char *nombre)
{
    return fila ? fila->value(QString::fromLatin1(nombre)).toString().trimmed() : QString();
}

// A field of the card by what the till makes of it: a flag empty is off,
// a figure empty is nought, and of the series only its code is read.
QString comoLoLee(const QString &nombre, const QVariant &v)
{
    static const QStringList marcas{"CAJASAVISASTOCK",  "CAJASIMPRIMETICCOBRAR", "CAJASACTIVARPUBLI",
                                    "CAJASIMPARQUEOS",  "CAJASIMPCIERRES",       "CAJASIMPFACTURAS",
                                    "CAJASCAMBIOUSUARIO", "CAJASLECTURAARTICULOS"};
    static const QStringList cifras{"CAJASREMANENTE", "CAJASTIEMPOPUBLI", "CAJASNUMEROCOPIAS"};
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    if (marcas.contains(nombre))
        return t.isEmpty() ? QStringLiteral("0") : t;
    if (cifras.contains(nombre))
        return QString::number(t.toDouble(), 'f', 2);
    if (nombre == QLatin1String("CAJASCANALFACTURACION"))
        return t.left(2);
    return t;
}

// Every field of the stored card but those named is as it was before.
void restoIgual(Contexto &c, const QString &caja, const std::optional<QVariantMap> &antes,
                const std::optional<QVariantMap> &despues, const QStringList &tecleados)
{
    if (!antes || !despues)
        return;
    QStringList cambiados;
    for (auto i = antes->cbegin(); i != antes->cend(); ++i)
        if (!tecleados.contains(i.key()) && comoLoLee(i.key(), despues->value(i.key())) != comoLoLee(i.key(), i.value()))
            cambiados << QStringLiteral("%1 «%2» → «%3»")
                             .arg(i.key(), i.value().toString(), despues->value(i.key()).toString());
    if (!cambiados.isEmpty())
        c.Falla(kRegla, QStringLiteral("Grabar la caja %1 cambia lo que no se tecleó: %2")
                            .arg(caja, cambiados.join(QStringLiteral(", "))));
}

// The till's stored card holds the customer and name the check typed, the
// account that customer's, and the cash left for change the company's.
void fichaBien(Contexto &c, const QString &cliente, const QString &descripcion)
{
    const std::optional<QVariantMap> f = data::LeeCaja(kCaja);
    QStringList mal;
    if (campo(f, "CAJASCODIGOCLIENTE") != cliente)
        mal << QStringLiteral("cliente «%1» (tecleado %2)").arg(campo(f, "CAJASCODIGOCLIENTE"), cliente);
    if (campo(f, "CAJASCTACONTABLE") != cuentaDe(cliente))
        mal << QStringLiteral("cuenta «%1» (la del cliente, %2)").arg(campo(f, "CAJASCTACONTABLE"), cuentaDe(cliente));
    if (campo(f, "CAJASDESCRIPCION") != descripcion)
        mal << QStringLiteral("descripción «%1» (tecleada «%2»)").arg(campo(f, "CAJASDESCRIPCION"), descripcion);
    const qint64 remanente = f ? qint64(std::llround(f->value(QStringLiteral("CAJASREMANENTE")).toDouble() * 100)) : -1;
    if (remanente != Maestros::RemanenteCaja())
        mal << QStringLiteral("remanente %1 (%2)").arg(comoEnLaCaja(remanente), comoEnLaCaja(Maestros::RemanenteCaja()));
    if (!mal.isEmpty())
        c.Falla(kRegla, QStringLiteral("Grabada, la ficha de la caja %1 guarda %2").arg(kCaja, mal.join(QStringLiteral(", "))));
}

// The till's customer changed to the other one, its name retyped, saved.
Resultado cambiaCliente(Contexto &c, pos::Cajas &w)
{
    const std::optional<QVariantMap> antes = data::LeeCaja(kCaja);
    QStringList otros;
    for (const ClienteDeCaja &k : kClientes)
        if (campo(antes, "CAJASCODIGOCLIENTE") != QLatin1String(k.codigo))
            otros << QString::fromLatin1(k.codigo);
    const QString cliente = c.Uno(QStringLiteral("cliente de la caja"), otros);
    const QString nombre = c.Uno(QStringLiteral("descripción"), {QStringLiteral("Caja del mostrador"),
                                                                  QStringLiteral("Caja de la entrada")});
    leeLaCaja(w, kCaja);
    EscribeCaja(w.Text2, nombre);
    EscribeCaja(w.Text49, Corto(cliente));
    if (w.Text51->text().trimmed().isEmpty())
        c.Falla(kRegla, QStringLiteral("El cliente %1 tecleado en la ficha no muestra su nombre").arg(cliente));
    c.usuario.Responde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
    graba(w);
    const std::optional<QVariantMap> despues = data::LeeCaja(kCaja);
    c.Cuenta(QStringLiteral("la caja %1, «%2», factura ahora al cliente %3").arg(kCaja, nombre, cliente));
    restoIgual(c, kCaja, antes, despues,
               {QStringLiteral("CAJASCODIGOCLIENTE"), QStringLiteral("CAJASCTACONTABLE"), QStringLiteral("CAJASDESCRIPCION")});
    fichaBien(c, cliente, nombre);
    return Resultado::Hecho;
}

// A customer code the file does not hold: the window says so and keeps
// the till as stored; a save tried then stores nothing of it.
Resultado clienteQueNoExiste(Contexto &c, pos::Cajas &w)
{
    const QString codigo = QStringLiteral("0000000099");
    const std::optional<QVariantMap> antes = data::LeeCaja(kCaja);
    leeLaCaja(w, kCaja);
    const qsizetype vistos = c.usuario.Vistos().size();
    c.usuario.Responde(QStringLiteral("No existe el cliente"), ui::vbOK);
    EscribeCaja(w.Text49, Corto(codigo));
    const bool dicho = c.usuario.Vistos().size() > vistos && c.usuario.Vistos().back().contains(QStringLiteral("No existe el cliente"));
    if (!dicho)
        c.Falla(kRegla, QStringLiteral("La ficha admite el cliente %1, que no está en el fichero, sin decir nada").arg(codigo));
    c.usuario.SiempreResponde(QStringLiteral("No existe el cliente"), ui::vbOK);
    c.usuario.SiempreResponde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
    graba(w);
    const std::optional<QVariantMap> despues = data::LeeCaja(kCaja);
    if (campo(despues, "CAJASCODIGOCLIENTE") == codigo)
        c.Falla(kRegla, QStringLiteral("La ficha graba el cliente %1, que no está en el fichero").arg(codigo));
    restoIgual(c, kCaja, antes, despues, {});
    c.Cuenta(QStringLiteral("el cliente %1 tecleado en la ficha de la caja, que no existe: %2")
                 .arg(codigo, dicho ? QStringLiteral("lo dice y no lo graba") : QStringLiteral("no dice nada")));
    return Resultado::Rechazado;
}

// Nuevo: the next code, the first till's settings under a name typed,
// saved; then read again and deleted. The first till is untouched.
Resultado otraCaja(Contexto &c, pos::Cajas &w)
{
    const std::optional<QVariantMap> primera = data::LeeCaja(kCaja);
    const QString codigo = QStringLiteral("0002");
    if (data::LeeCaja(codigo))
        return Resultado::Nada;
    const QString nombre = QStringLiteral("Caja de reserva");
    QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
    if (w.Text1->text().trimmed() != codigo)
        c.Falla(kRegla, QStringLiteral("Nuevo propone la caja «%1», y la siguiente a %2 es %3")
                            .arg(w.Text1->text(), kCaja, codigo));
    EscribeCaja(w.Text2, nombre);
    c.usuario.SiempreResponde(QStringLiteral("Hay terminales abiertos"), ui::vbYes);
    graba(w);
    const std::optional<QVariantMap> nueva = data::LeeCaja(codigo);
    if (!nueva) {
        c.Falla(kRegla, QStringLiteral("La caja nueva %1 no se graba").arg(codigo));
        return Resultado::Hecho;
    }
    // What the new till charges, prints and invoices is the first till's;
    // the fields the window neither shows nor writes start at the table's,
    // and the account is its customer's as the window shows it.
    restoIgual(c, codigo, primera, nueva,
               {QStringLiteral("CAJASCODIGO"), QStringLiteral("CAJASDESCRIPCION"), QStringLiteral("CAJASEMPLEADO"),
                QStringLiteral("CAJASACTIVARVISOR"), QStringLiteral("CAJASCONFIAPARTADOS"), QStringLiteral("CAJASCONFIVALES"),
                QStringLiteral("CAJASCTACONTABLE")});
    if (const QString cuenta = cuentaDe(campo(primera, "CAJASCODIGOCLIENTE"));
        !cuenta.isEmpty() && campo(nueva, "CAJASCTACONTABLE") != cuenta)
        c.Falla(kRegla, QStringLiteral("La caja nueva %1 guarda la cuenta «%2», y la de su cliente %3 es %4")
                            .arg(codigo, campo(nueva, "CAJASCTACONTABLE"), campo(primera, "CAJASCODIGOCLIENTE"), cuenta));
    if (campo(nueva, "CAJASDESCRIPCION") != nombre)
        c.Falla(kRegla, QStringLiteral("La caja nueva %1 guarda la descripción «%2», tecleada «%3»")
                            .arg(codigo, campo(nueva, "CAJASDESCRIPCION"), nombre));
    c.Cuenta(QStringLiteral("una caja nueva, %1, «%2», como la %3").arg(codigo, nombre, kCaja));
    leeLaCaja(w, codigo);
    if (w.Text2->text() != nombre || w.Text49->text().trimmed() != campo(primera, "CAJASCODIGOCLIENTE"))
        c.Falla(kRegla, QStringLiteral("La caja %1 leída de nuevo muestra «%2» y el cliente «%3»")
                            .arg(codigo, w.Text2->text(), w.Text49->text()));
    c.usuario.SiempreResponde(QStringLiteral("¿"), ui::vbYes);
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    if (data::LeeCaja(codigo))
        c.Falla(kRegla, QStringLiteral("La caja %1 borrada sigue en el fichero").arg(codigo));
    else
        c.Cuenta(QStringLiteral("y borrada"));
    restoIgual(c, kCaja, primera, data::LeeCaja(kCaja), {});
    return Resultado::Hecho;
}

Resultado fichaDeLaCaja(Contexto &c)
{
    const QString que = c.Uno(QStringLiteral("en la ficha"),
                              {QStringLiteral("cambia el cliente"), QStringLiteral("cliente que no existe"),
                               QStringLiteral("otra caja")});
    Resultado r = Resultado::Nada;
    const bool vista = enLaFicha(c, [&](pos::Cajas &w) {
        if (que == QLatin1String("cambia el cliente"))
            r = cambiaCliente(c, w);
        else if (que == QLatin1String("cliente que no existe"))
            r = clienteQueNoExiste(c, w);
        else
            r = otraCaja(c, w);
    });
    if (!vista) {
        c.Falla(kRegla, QStringLiteral("Tpv → Cajas no abre la ficha de las cajas"));
        return Resultado::Rechazado;
    }
    return r;
}

// The till's start window as the seller meets it: her user chosen, her
// key typed wrong once or twice (never the last try, which ends the
// terminal), then right. Each wrong one is said with its try and keeps
// her out with the box emptied; the right one lets her in. Nothing the
// till keeps moves.
Resultado claveErrada(Contexto &c)
{
    const int errores = c.Entre(QStringLiteral("claves erradas"), 1, 2);
    const QString errada = c.Uno(QStringLiteral("clave errada"), {QStringLiteral("MARTA9"), QStringLiteral("MART")});
    // Her key is read whatever its letters' case.
    const QString buena = c.Uno(QStringLiteral("clave buena"), {QString::fromLatin1(Maestros::ClaveVendedora()),
                                                                 QString::fromLatin1(Maestros::ClaveVendedora()).toLower()});
    c.escritorio.Recoge();
    bool cargada = false, dentro = false;
    {
        test::Pseudoterminal visor(Maestros::PuertoVisor()), impresora(Maestros::PuertoImpresora()),
            lector(Maestros::PuertoLector());
        OtroPrograma otro;
        pos::terminal() = pos::EstadoTerminal{};
        pos::FijaFinTerminal({});
        pos::FijaAntesDeCerrar({});
        documents::InstalaContabilizacion();
        quintavo::InstalaGanchosFacturaTerminal();
        quintavo::InstalaCierreTerminal();
        auto inicio = std::make_unique<quintavo::FInicio>();
        QObject::connect(inicio.get(), &quintavo::FInicio::Entrada, [&] { dentro = true; });
        if ((cargada = inicio->Carga())) {
            inicio->show();
            inicio->ToolClick(QStringLiteral("R") + Maestros::Vendedora());
            for (int i = 1; i <= errores; ++i) {
                const QString dicho = QStringLiteral("no son correctos. Es su intento %1 de 3").arg(i);
                c.usuario.Responde(dicho, ui::vbOK);
                const qsizetype vistos = c.usuario.Vistos().size();
                QTest::keyClicks(inicio->txtclave(), errada);
                QTest::keyClick(inicio->txtclave(), Qt::Key_Return);
                const bool avisa = c.usuario.Vistos().size() == vistos + 1 && c.usuario.Vistos().back().contains(dicho);
                if (dentro || !avisa || !inicio->txtclave()->text().isEmpty())
                    c.Falla(QStringLiteral("caja-clave"),
                            QStringLiteral("La clave «%1» tecleada en el intento %2 %3%4%5")
                                .arg(errada)
                                .arg(i)
                                .arg(dentro ? QStringLiteral("deja entrar a la vendedora")
                                            : QStringLiteral("no la deja entrar"),
                                     avisa ? QString() : QStringLiteral(", sin decir «%1»").arg(dicho),
                                     inicio->txtclave()->text().isEmpty() ? QString()
                                                                          : QStringLiteral(", y queda en su casilla")));
                if (dentro)
                    break;
            }
            if (!dentro) {
                QTest::keyClicks(inicio->txtclave(), buena);
                QTest::keyClick(inicio->txtclave(), Qt::Key_Return);
                if (!dentro)
                    c.Falla(QStringLiteral("caja-clave"),
                            QStringLiteral("Tras %1 claves erradas, la buena, «%2», no deja entrar a la vendedora")
                                .arg(errores)
                                .arg(buena));
            }
            inicio->close();
        }
        inicio.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pos::DispositivosTerminal::actual().Cierra();
        pos::terminal() = pos::EstadoTerminal{};
        pos::FijaFinTerminal({});
        quintavo::frmArqueoyCierre::FijaRealizaCierre({});
    }
    if (!cargada)
        return Resultado::Rechazado;
    c.Cuenta(QStringLiteral("la vendedora teclea «%1» %2 y entra con «%3»")
                 .arg(errada, errores == 1 ? QStringLiteral("una vez") : QStringLiteral("dos veces"), buena));
    return Resultado::Hecho;
}

} // namespace

void AnadeCajaFicha(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("caja: ficha de la caja"), 1, fichaDeLaCaja});
    Operacion clave{QStringLiteral("caja: clave errada"), 1, claveErrada};
    clave.lee = true;
    ops.push_back(clave);
}

} // namespace torvex::secuencia
