// Form 115 handed to the tax agency's form program: a quarter worked out in
// its window (or one stored before, read back as stored), paid in cash or
// by direct debit of the company's bank, printed "en papel blanco", which
// stores it and writes the agency's one-line record; then, at times, the
// stored quarter deleted; a complementary return deducts what the one it
// completes paid. The record is read field by field against the rents the
// check typed, the stored row likewise. And form 180's cover completed,
// stored and printed with what the check typed on it.

#include "secuencia/Operaciones.h"

#include "finance/fiscal/FormularioHacienda.h"
#include "finance/retenciones/Declaracion115.h"
#include "finance/retenciones/M115.h"
#include "finance/retenciones/MOD180.h"
#include "data/companias/Modelo180.h"
#include "platform/core/Sesion.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Impuestos.h"
#include "secuencia/Lectura.h"
#include "secuencia/Retenciones.h"
#include "support/VentanasDePrueba.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace torvex::secuencia {

namespace {

// The company's tax id and its bank's account, as the company was made.
const QString kNifEmpresa = QStringLiteral("B46000001");
const QString kEntidad = QStringLiteral("0002");
const QString kCuentaBanco = QStringLiteral("2085") + QStringLiteral("0100") + QStringLiteral("51") +
                             QStringLiteral("0123456789");

// An amount of the record: hundredths in 13 digits, "N" first when negative.
QString importe(qint64 centimos)
{
    const QString d = QString::number(std::llabs(centimos));
    return centimos < 0 ? u'N' + d.rightJustified(12, u'0') : d.rightJustified(13, u'0');
}

// A complementary return: the number of the one it completes and what that
// one paid, deducted here.
struct Complementaria {
    QString numero;
    qint64 deducido = 0;
};

// The record's fields against the check's own figures; what is wrong, each
// with its position (from 1).
QStringList comparaRegistro(const QString &linea, int t, const AlquileresDeclarados &a, bool cuenta,
                            const std::optional<Complementaria> &comp)
{
    const qint64 deducido = comp ? comp->deducido : 0;
    const qint64 total = a.retenido - deducido;
    QStringList mal;
    if (linea.size() != 751) {
        mal << QStringLiteral("tiene %1 caracteres, no 751").arg(linea.size());
        return mal;
    }
    const int anyo = EjercicioAbierto().toInt();
    static const char *const meses[] = {"ABRIL", "JULIO", "OCTUBRE", "ENERO"};
    const struct {
        int desde, ancho;
        const char *que;
        QString debe;
    } campos[] = {
        {1, 7, "la cabecera", QStringLiteral("11501  ")},
        {13, 9, "el NIF", kNifEmpresa},
        {22, 4, "el hueco tras el NIF", QString(4, u' ')},
        {149, 4, "el ejercicio", QString::number(anyo)},
        {153, 2, "el periodo", QStringLiteral("%1T").arg(t)},
        {155, 6, "los arrendadores", QString::number(a.arrendadores).rightJustified(6, u'0')},
        {161, 13, "los alquileres", importe(a.alquiler)},
        {174, 13, "las retenciones", importe(a.retenido)},
        {187, 13, "lo a deducir", importe(deducido)},
        {200, 13, "el total a ingresar", importe(total)},
        {213, 16, "el hueco tras el total", QString(16, u' ')},
        {229, 13, "la declaración que completa", comp ? comp->numero : QString(13, u' ')},
        {242, 100, "el hueco de 100", QString(100, u' ')},
        {342, 9, "los ceros", QString(9, u'0')},
        {351, 350, "el hueco de 350", QString(350, u' ')},
        {701, 2, "la forma de pago", cuenta ? QStringLiteral(" X") : QStringLiteral("X ")},
        {703, 13, "el ingreso", importe(std::llabs(total))},
        {716, 20, "la cuenta de adeudo", cuenta ? kCuentaBanco : QString(20, u' ')},
        {736, 2, "el día", QStringLiteral("20")},
        {738, 10, "el mes", QString::fromLatin1(meses[t - 1]).leftJustified(10, u' ')},
        {748, 4, "el año", QString::number(anyo + (t == 4 ? 1 : 0))},
    };
    for (const auto &c : campos) {
        const QString en = linea.mid(c.desde - 1, c.ancho);
        if (en != c.debe)
            mal << QStringLiteral("%1 en la posición %2 es «%3», debía ser «%4»")
                       .arg(QString::fromUtf8(c.que))
                       .arg(c.desde)
                       .arg(en.trimmed().isEmpty() && !en.isEmpty() ? QStringLiteral("%1 blancos").arg(en.size()) : en,
                            c.debe.trimmed().isEmpty() && !c.debe.isEmpty()
                                ? QStringLiteral("%1 blancos").arg(c.debe.size())
                                : c.debe);
    }
    return mal;
}

// Over what the box shows, as a user retypes it.
void teclea(QLineEdit *caja, const QString &texto)
{
    caja->setFocus(Qt::TabFocusReason);
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClicks(caja, texto);
}

// Cents as the user types them: "1234,56".
QString tecleado(qint64 centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

Resultado modelo115AlFichero(Contexto &c)
{
    c.escritorio.Recoge();
    const int deHoy = (torvex::Hoy().month() - 1) / 3 + 1;
    const int t = c.Entre(QStringLiteral("trimestre"), 1, (c.dia.month() - 1) / 3 + 1);
    const QString periodo = QStringLiteral("%1T").arg(t);
    // Cash as the window opens, neither way ticked (the record says cash),
    // or the company's bank debited.
    const QString pago = c.Uno(QStringLiteral("pago"), {QStringLiteral("efectivo"), QStringLiteral("sin marcar"),
                                                        QStringLiteral("adeudo en cuenta")});
    const bool cuenta = pago == QLatin1String("adeudo en cuenta");
    // The window reads back a stored return only for the quarter it opens
    // on, when the user does not want it worked out again.
    const bool releido = t == deHoy && c.Moneda(QStringLiteral("releído del grabado"), 30);
    const bool borra = c.Moneda(QStringLiteral("borra el grabado"), 30);
    const AlquileresDeclarados a = AlquileresDelTrimestre(t);
    // A complementary return deducts what the one it completes paid: less
    // than this one withholds, or more (a negative total).
    std::optional<Complementaria> comp;
    if (c.MonedaNueva(QStringLiteral("complementaria"), 30)) {
        const QString anterior = QStringLiteral("115%1").arg(c.Entre(QStringLiteral("número de la anterior"), 1000000, 9999999)) +
                                 QStringLiteral("000");
        // Half the time what the earlier one paid is no more than this one
        // withholds (nothing, in a quarter without rents), else more.
        const bool menos = c.MonedaNueva(QStringLiteral("deduce no más de lo retenido"), 50);
        comp = Complementaria{anterior, menos ? c.Entre(QStringLiteral("deducido en céntimos"), 0, int(a.retenido))
                                              : c.Entre(QStringLiteral("deducido en céntimos"), int(a.retenido) + 1,
                                                        int(a.retenido) + 50000)};
    }
    if (a.retenido != 0)
        c.Camino(QStringLiteral("modelo 115 al fichero con alquileres"));
    if (releido)
        c.Camino(QStringLiteral("modelo 115 releído al fichero"));
    if (cuenta)
        c.Camino(QStringLiteral("modelo 115 al fichero con adeudo en cuenta"));
    if (borra)
        c.Camino(QStringLiteral("modelo 115 borrado"));
    if (comp)
        c.Camino(a.retenido < comp->deducido ? QStringLiteral("modelo 115 complementario a devolver")
                                              : QStringLiteral("modelo 115 complementario"));
    c.Cuenta(QStringLiteral("modelo 115 del %1 al fichero de la Agencia Tributaria (%2%3%4): %5 arrendadores, "
                            "alquileres %6, retenciones %7")
                 .arg(periodo, pago, releido ? QStringLiteral(", releído") : QString(),
                      borra ? QStringLiteral(", luego borrado") : QString(), QString::number(a.arrendadores),
                      Euros(a.alquiler), Euros(a.retenido)));
    if (comp)
        c.Cuenta(QStringLiteral("complementaria de la %1, deduce %2").arg(comp->numero, Euros(comp->deducido)));
    const std::optional<QString> nombre =
        finance::FormularioHacienda::NombrePorUsuario(finance::Declaracion115::FicheroHacienda);
    if (!nombre)
        return Resultado::Nada;
    const QString ruta = RutaEnPrograma(*nombre);
    QFile::remove(ruta);
    devices::LanzadorGrabador lanzador;
    const auto recalcula = [&c, deHoy] {
        finance::Declaracion115 d;
        d.Periodo = QStringLiteral("%1T").arg(deHoy);
        if (d.Guardada())
            c.usuario.Responde(QStringLiteral("previamente grabada"), ui::vbYes);
    };
    if (releido) {
        // Worked out and stored first, so that what is read back is what the
        // invoices give now.
        recalcula();
        test::CuandoAparezca<finance::M115>("M115", [&](finance::M115 *w) {
            if (w->Periodo() == periodo)
                w->Comando(QStringLiteral("Grabar"));
            w->Comando(QStringLiteral("Salir"));
        });
        c.escritorio.Menu("M8011");
        c.escritorio.Recoge();
        if (!Guardado115(periodo))
            return Resultado::Rechazado;
        c.usuario.Responde(QStringLiteral("previamente grabada"), ui::vbNo);
    } else {
        recalcula();
    }
    bool impreso = false;
    QString alta;
    std::optional<std::array<qint64, 4>> grabado, trasBorrar;
    test::CuandoAparezca<finance::M115>("M115", [&](finance::M115 *w) {
        if (!releido) {
            ui::CommandBarTool *periodos = w->Menu()->Tools(QStringLiteral("Combo1"));
            periodos->setListIndex(t - 1);
            if (w->Periodo() != periodo)
                w->EligePeriodo(periodos->Text());
        }
        if (w->Periodo() == periodo) {
            if (comp) {
                // Ticked, the number and the deduction typed, then
                // "Calcular" for the total.
                w->Check3()->click();
                teclea(w->Caja(QStringLiteral("Text11")), comp->numero);
                teclea(w->Caja(QStringLiteral("Text12")), tecleado(comp->deducido));
                w->Comando(QStringLiteral("Calcular"));
            }
            if (cuenta) {
                w->EligeEntidad(kEntidad);
                w->ClicOpciones(QStringLiteral("Cuenta"));
            } else if (pago == QLatin1String("sin marcar")) {
                w->ClicOpciones(QStringLiteral("Efectivo"));
            }
            w->ClicOpciones(QStringLiteral("Blanco"));
            impreso = true;
            w->ClicImprimir(QStringLiteral("Imprimir"));
            grabado = Guardado115(periodo);
            if (borra) {
                w->Comando(QStringLiteral("Borrar"));
                trasBorrar = Guardado115(periodo);
            }
        }
        w->Comando(QStringLiteral("Salir"));
    });
    c.escritorio.Menu("M8011");
    c.escritorio.Recoge();
    if (!impreso)
        return Resultado::Rechazado;
    QString linea;
    bool hayFichero = false;
    if (QFile f(ruta); f.open(QIODevice::ReadOnly)) {
        hayFichero = true;
        const QByteArray todo = f.readAll();
        if (!todo.endsWith("\r\n"))
            c.Falla(QStringLiteral("modelo-115-fichero"), QStringLiteral("El fichero %1 no acaba en CR LF").arg(ruta));
        linea = QString::fromLatin1(todo.endsWith("\r\n") ? todo.chopped(2) : todo);
        f.close();
        QFile::remove(ruta);
    }
    const std::array<qint64, 4> debe{a.arrendadores, a.alquiler, a.retenido,
                                     a.retenido - (comp ? comp->deducido : 0)};
    if (grabado != debe)
        c.Falla(QStringLiteral("modelo-115-fichero"),
                grabado ? QStringLiteral("El modelo 115 del %1 grabado al imprimirlo guarda %2 arrendadores, alquileres "
                                         "%3, retenciones %4 y total %5; las facturas dan %6, %7, %8 y %9")
                              .arg(periodo, QString::number((*grabado)[0]), Euros((*grabado)[1]), Euros((*grabado)[2]),
                                   Euros((*grabado)[3]), QString::number(a.arrendadores), Euros(a.alquiler))
                              .arg(Euros(a.retenido), Euros(debe[3]))
                        : QStringLiteral("El modelo 115 del %1 no se ha grabado al imprimirlo").arg(periodo));
    if (!hayFichero) {
        c.Falla(QStringLiteral("modelo-115-fichero"),
                QStringLiteral("El modelo 115 del %1 impreso en papel blanco no ha dejado fichero en %2").arg(periodo, ruta));
    } else if (const QStringList mal = comparaRegistro(linea, t, a, cuenta, comp); !mal.isEmpty()) {
        c.Falla(QStringLiteral("modelo-115-fichero"),
                QStringLiteral("El fichero del modelo 115 del %1 para la Agencia Tributaria: %2")
                    .arg(periodo, mal.join(QStringLiteral("; "))));
    }
    if (borra && trasBorrar)
        c.Falla(QStringLiteral("modelo-115-borrado"),
                QStringLiteral("El modelo 115 del %1 borrado sigue grabado con retenciones %2")
                    .arg(periodo, Euros((*trasBorrar)[2])));
    return Resultado::Hecho;
}

// A whole amount of the pre-printed forms: the cents dropped, blank for 0.
QString entero(qint64 centimos) { return centimos / 100 == 0 ? QString() : QString::number(centimos / 100); }

// Impuestos → Modelo 180, the cover completed as the office does for a
// complementary summary with rents in kind: "Apuntes", then "Declaración
// Complementaria" ticked (or not) with the earlier summary's number, the
// rents in kind and their payment on account typed; "Grabar" twice (the
// second stores over the first), the cover as stored read back, and
// "Carátula" printed: the mark, the number and the two amounts read off the
// paper.
Resultado caratula180(Contexto &c)
{
    c.escritorio.Recoge();
    const bool complementaria = c.Moneda(QStringLiteral("complementaria"));
    const QString anterior = QStringLiteral("180%1").arg(c.Entre(QStringLiteral("declaración anterior"), 1000000, 9999999));
    const qint64 noDinerario = c.Entre(QStringLiteral("no dinerario en céntimos"), 0, 900000);
    const qint64 aCuenta = c.Entre(QStringLiteral("a cuenta en céntimos"), 0, int(noDinerario));
    c.Camino(complementaria ? QStringLiteral("carátula del 180 complementaria") : QStringLiteral("carátula del 180 con rentas no dinerarias"));
    c.Cuenta(QStringLiteral("carátula del modelo 180 de %1%2: no dinerario %3, ingresos a cuenta %4")
                 .arg(EjercicioAbierto(),
                      complementaria ? QStringLiteral(" complementaria de la ") + anterior : QString(), Euros(noDinerario),
                      Euros(aCuenta)));
    struct Cubierta {
        qint64 noDinerario = 0, aCuenta = 0;
        QString marca, justificante;
        bool operator==(const Cubierta &) const = default;
    };
    const auto guardada = [] {
        std::optional<Cubierta> g;
        Filas(data::BaseModelo180,
              QStringLiteral("SELECT CAB180ESPR, CAB180ESPS, CAB180COMP, CAB180JUST FROM M180CAB WHERE "
                             "TRIM(CAB180ACTIVA) = ?"),
              [&](dao::Recordset &r) {
                  g = Cubierta{Centimos(Numero(r.value(0))), Centimos(Numero(r.value(1))), Texto(r.value(2)).trimmed(),
                               Texto(r.value(3)).trimmed()};
              },
              dao::Params{sesion().EmpresaActiva.trimmed()});
        return g;
    };
    bool abierta = false;
    std::optional<Cubierta> primera, segunda;
    QStringList caratula;
    test::CuandoAparezca<finance::MOD180>("MOD180", [&](finance::MOD180 *w) {
        abierta = true;
        w->Comando(QStringLiteral("Apuntes"));
        if (w->Marca(QStringLiteral("Check4"))->isChecked() != complementaria)
            w->Marca(QStringLiteral("Check4"))->click();
        teclea(w->Caja(QStringLiteral("Text2")), complementaria ? anterior : QString());
        teclea(w->Caja(QStringLiteral("Text8")), tecleado(noDinerario));
        teclea(w->Caja(QStringLiteral("Text7")), tecleado(aCuenta));
        w->Comando(QStringLiteral("Grabar"));
        primera = guardada();
        w->Comando(QStringLiteral("Grabar"));
        segunda = guardada();
        caratula = LineasImpresas([w] { w->Comando(QStringLiteral("Caratula")); });
        w->Comando(QStringLiteral("Salir"));
    });
    c.escritorio.Menu("M8012");
    c.escritorio.Recoge();
    if (!abierta)
        return Resultado::Rechazado;
    const Cubierta debe{noDinerario, aCuenta, complementaria ? QStringLiteral("1") : QStringLiteral("0"),
                        complementaria ? anterior : QString()};
    QStringList mal;
    for (const auto &[cuando, g] : {std::pair{QStringLiteral("al grabarla"), primera},
                                    std::pair{QStringLiteral("al grabarla otra vez"), segunda}})
        if (g != debe)
            mal << (g ? QStringLiteral("%1 guarda no dinerario %2, a cuenta %3, complementaria «%4» de «%5»")
                            .arg(cuando, Euros(g->noDinerario), Euros(g->aCuenta), g->marca, g->justificante)
                      : QStringLiteral("%1 no se ha guardado").arg(cuando));
    // The mark and the earlier number on line 29, the amounts in kind on 40.
    const QString linea29 = caratula.value(28).simplified();
    const QString debe29 = complementaria ? QStringLiteral("X ") + anterior : QString();
    const QString linea40 = caratula.value(39).simplified();
    const QString debe40 = (entero(noDinerario) + u' ' + entero(aCuenta)).simplified();
    if (caratula.size() < 72 || linea29 != debe29 || linea40 != debe40)
        mal << QStringLiteral("la carátula impresa (%1 líneas) dice «%2» y «%3», debía decir «%4» y «%5»")
                   .arg(caratula.size())
                   .arg(linea29, linea40, debe29, debe40);
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("modelo-180-caratula"),
                QStringLiteral("La carátula del modelo 180 de %1: %2").arg(EjercicioAbierto(), mal.join(QStringLiteral("; "))));
    return Resultado::Hecho;
}

} // namespace

void AnadeRetenciones2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("modelo 115 al fichero de la Agencia Tributaria"), 1, modelo115AlFichero});
    ops.push_back({QStringLiteral("carátula del modelo 180"), 1, caratula180});
}

} // namespace torvex::secuencia
