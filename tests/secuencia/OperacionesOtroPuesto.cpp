// The office's second workstation: a step of the office's everyday work done
// there, on the same company, while this one waits; it stays in the year it
// works in until it switches on its own.

#include "secuencia/Operaciones.h"

#include "secuencia/Anexos.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/OtroPuesto.h"

#include <map>

namespace torvex::secuencia {

namespace {

Resultado enElOtroPuesto(Contexto &c, const QStringList &operaciones)
{
    const QString operacion = c.Uno(QStringLiteral("operación"), operaciones);
    // Its own choices are the step's after that one, when it has them.
    Elecciones suyas;
    bool vista = false;
    for (const auto &e : c.fijas) {
        if (!vista && e.first == QStringLiteral("operación")) {
            vista = true;
            continue;
        }
        suyas.push_back(e);
    }
    const quint64 semilla = c.azar();
    const HechoEnOtroPuesto h = OtroPuesto::DelRecorrido(c.dia).Ejecuta(PasoFijo(operacion, c.dia, suyas), semilla);
    c.Cuenta(QStringLiteral("en el otro puesto (ejercicio %1), %2: %3")
                 .arg(h.ejercicio, operacion, h.relato.join(QStringLiteral("; "))));
    if (!h.vistos.isEmpty())
        c.Cuenta(QStringLiteral("allí: ") + h.vistos.join(QStringLiteral(" / ")));
    c.opcionCoste = h.opcionCoste;
    for (const auto &[que, valor] : h.hechas)
        c.Anota(que, valor);
    for (const auto &[comprobacion, detalle] : h.fallos)
        c.Falla(comprobacion, detalle);
    for (const Lectura &l : h.lecturas)
        c.Lee(l.ventana, l.clave, l.textos);
    // The commissions it typed, which its own process recorded, and the
    // year it worked in, whose books the check reads after the step.
    AnotaTasasDadas(h.lecturas);
    AnotaImportadas(h.lecturas);
    AnotaGarantias(h.lecturas);
    // A till's invoice it deleted frees its tickets and takes the surcharge
    // F12 took with it, in this process's record of the till as in its own.
    for (const Lectura &l : h.lecturas)
        if (l.ventana == QLatin1String("Documento borrado") && !l.textos.isEmpty())
            if (const QStringList k = l.clave.split(u'|'); k.size() == 3 && k[0] == QLatin1String("FACT"))
                FacturaDeLaCajaBorrada(l.textos[0], k[1], k[2].toDouble());
    if (h.resultado == Resultado::Hecho)
        c.Lee(QStringLiteral("Ejercicio trabajado"), h.ejercicio, {});
    if (!h.debeHacerse.isEmpty())
        c.DebeHacerse(QStringLiteral("en el otro puesto, ") + h.debeHacerse);
    // What it changed or deleted, in the record of where lines came from.
    static const std::map<QString, QString> tipos{
        {QStringLiteral("factura"), QStringLiteral("FACT")},
        {QStringLiteral("albarán"), QStringLiteral("ALBA")},
        {QStringLiteral("factura de compra"), QStringLiteral("CFAC")},
    };
    const qsizetype espacio = operacion.indexOf(u' ');
    const auto tipo = tipos.find(operacion.mid(espacio + 1));
    // What it made of others' lines (processed, invoiced by the run), as its
    // step recorded the rows it carried.
    if (h.resultado == Resultado::Hecho)
        for (auto &[clave, filas] : h.registro)
            RegistraLlevadasDe(clave, std::move(filas));
    if (h.resultado == Resultado::Hecho && tipo != tipos.end()) {
        double numero = 0;
        for (const auto &[que, valor] : h.hechas)
            if (que == QStringLiteral("número")) {
                numero = valor.toDouble();
                break;
            }
        if (operacion.startsWith(QLatin1String("cambia ")))
            FilasCambiadas(tipo->second, numero, h.hechas, h.ejercicio);
        else if (operacion.startsWith(QLatin1String("borra "))) {
            RegistraBorrado(tipo->second, SerieDe(tipo->second), numero, h.ejercicio);
            OlvidaTasasDelDocumento(h.ejercicio, tipo->second, SerieDe(tipo->second), numero);
            if (tipo->second == QLatin1String("FACT"))
                FacturasImportadas().erase({h.ejercicio, numero});
        }
    }
    return h.resultado;
}

} // namespace

void AnadeOtroPuesto(std::vector<Operacion> &ops)
{
    static const QStringList trabajo{
        QStringLiteral("nueva factura"),          QStringLiteral("nuevo albarán"),
        QStringLiteral("nuevo pedido"),           QStringLiteral("nueva factura de compra"),
        QStringLiteral("nuevo albarán de compra"), QStringLiteral("cambia factura"),
        QStringLiteral("cambia albarán"),         QStringLiteral("cambia factura de compra"),
        QStringLiteral("procesa albarán a factura"), QStringLiteral("factura albaranes"),
        QStringLiteral("cobra un recibo"),        QStringLiteral("paga un recibo"),
        QStringLiteral("remesa"),                 QStringLiteral("gasto"),
        QStringLiteral("cambia de ejercicio"),
    };
    static const QStringList borrados{QStringLiteral("borra factura"), QStringLiteral("borra albarán"),
                                      QStringLiteral("borra factura de compra")};
    ops.push_back({QStringLiteral("en el otro puesto"), 4, [](Contexto &c) { return enElOtroPuesto(c, trabajo); }});
    ops.push_back({QStringLiteral("borra en el otro puesto"), 1, [](Contexto &c) { return enElOtroPuesto(c, borrados); },
                   true});
}

} // namespace torvex::secuencia
