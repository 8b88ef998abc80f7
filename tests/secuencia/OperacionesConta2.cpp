// Payments posted on issue, through a bank. A stored invoice, return or
// purchase invoice of a method paid on issue (cash, 0001) opened in its
// window, «Banco y plazos» unrolled, the company's bank 0002 chosen in
// «Banco empresa», saved: its payment entry now settles through that
// bank's account. Then opened again, the cash entity 9999 chosen back, and
// saved: the payment goes back to cash. Each save posts one payment entry,
// the one before gone from the journal.

#include "secuencia/Operaciones.h"

#include "data/companias/Proveedores.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Clientes.h"
#include "documents/stock/TablasDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "platform/ui/Dialogos.h"
#include "secuencia/Documentos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <set>

namespace torvex::secuencia {

namespace {

// The company's bank as the check's company made it, and the cash entity,
// which the creation leaves with no account: the company's cash account.
const QString kBanco = QStringLiteral("0002");
const QString kCuentaBanco = QStringLiteral("5720000002");
const QString kCaja = QStringLiteral("9999");
const QString kCuentaCaja = QStringLiteral("5700000000");

struct Clase {
    const char *tipo, *guardado, *nombre, *camino;
};
const Clase kClases[] = {
    {"FACT", "FACT", "la factura", "pago al contado por el banco de una factura"},
    {"DEVO", "FACT", "la devolución", "pago al contado por el banco de una devolución"},
    {"CFAC", "CFAC", "la factura de compra", "pago al contado por el banco de una factura de compra"},
};

// The office's own documents of the open year in that series stored with
// the cash method, for something: the till's and the imported keep what
// they were paid with, the expenses' series is not the window's.
std::vector<double> alContado(const Libro &l, const QString &guardado, const QString &serie)
{
    std::vector<double> out;
    for (const DocumentoGuardado &d : l.documentos)
        if (d.tipo == guardado && d.serie == serie && d.forma.trimmed() == QLatin1String("0001") && d.caja.isEmpty() &&
            !d.importada && !d.periodica && Centimos(d.total) != 0)
            out.push_back(d.numero);
    std::sort(out.begin(), out.end());
    return out;
}

// A sale's payment entries are known by their concept, which names the
// invoice; a purchase's by the number its invoice records.
QString asientoDePago(const QString &guardado, const QString &serie, double numero)
{
    if (guardado == QLatin1String("FACT")) {
        std::set<qint64> asientos;
        if (Abierta(data::BaseApuntes))
            Filas(data::BaseApuntes,
                  QStringLiteral("SELECT NumeroAsiento FROM lineaapunte WHERE ConceptoAsiento = ? AND "
                                 "UPPER(TRIM(Canal)) = ?"),
                  [&](dao::Recordset &r) { asientos.insert(qint64(Numero(r.value(0)))); },
                  {QStringLiteral("Pago Ntra. Fra. %1").arg(qint64(numero), 10, 10, QLatin1Char('0')), serie});
        QStringList t;
        for (qint64 a : asientos)
            t << QString::number(a);
        return t.join(QStringLiteral(" y "));
    }
    const documents::TablasDocumento *t = documents::TablasDe(guardado);
    QString asiento;
    if (!t)
        return asiento;
    Filas(*t->base,
          QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND UPPER(TRIM(%4)) = ?")
              .arg(t->C("NumeroAsientoDos"), t->Cabecera(), t->C("Numero"), t->C("Canal")),
          [&](dao::Recordset &r) { asiento = Texto(r.value(0)); }, {numero, serie});
    const double n = asiento.toDouble();
    return n > 0 ? QString::number(qint64(n)) : QString();
}

// An entry's lines as "account debit/credit", in cents, sorted; its concepts.
QStringList lineasDe(const QString &asiento, QStringList *conceptos = nullptr)
{
    QStringList v;
    if (asiento.isEmpty() || !Abierta(data::BaseApuntes))
        return v;
    Filas(data::BaseApuntes,
          QStringLiteral("SELECT CuentaAsiento, DebeAsiento, HaberAsiento, ConceptoAsiento FROM lineaapunte WHERE "
                         "CAST(NumeroAsiento AS REAL) = ?"),
          [&](dao::Recordset &r) {
              v << QStringLiteral("%1 %2/%3")
                       .arg(Texto(r.value(0)), Euros(Centimos(Numero(r.value(1)) / data::PesetasPorEuro)),
                            Euros(Centimos(Numero(r.value(2)) / data::PesetasPorEuro)));
              if (conceptos)
                  *conceptos << Texto(r.value(3));
          },
          {asiento.toDouble()});
    v.sort();
    return v;
}

// What the check works out: the settling account takes the total on the
// debit for a sale, on the credit for a refund and for a purchase; the
// party's account the other side.
QStringList debidas(const Clase &k, const QString &cuenta, const QString &tercero, qint64 total)
{
    const bool cobro = qstrcmp(k.tipo, "FACT") == 0;
    const QString t = Euros(total), cero = Euros(0);
    QStringList v{QStringLiteral("%1 %2/%3").arg(cuenta, cobro ? t : cero, cobro ? cero : t),
                  QStringLiteral("%1 %2/%3").arg(tercero, cobro ? cero : t, cobro ? t : cero)};
    v.sort();
    return v;
}

QString cuentaDelTercero(bool compra, const QString &codigo)
{
    QString cuenta;
    if (compra)
        Filas(data::BaseProveedores, QStringLiteral("SELECT ProvCuentaPGC FROM ProveedoresTabla WHERE ProvCodigo = ?"),
              [&](dao::Recordset &r) { cuenta = QString::number(qint64(Numero(r.value(0)))); }, {codigo});
    else
        Filas(data::BaseClientes, QStringLiteral("SELECT CliPGC FROM ClientesTabla WHERE CliCodigo = ?"),
              [&](dao::Recordset &r) { cuenta = QString::number(qint64(Numero(r.value(0)))); }, {codigo});
    return cuenta;
}

// Loaded, the bank panel unrolled, the entity picked in «Banco empresa» as
// the user picks it in the list, saved with the window's button. Whether it
// saved; what the list offered when it had no such entity.
bool conElBanco(Contexto &c, const Clase &k, const QString &serie, double numero, const QString &entidad,
                QString &ofrecidos)
{
    documents::IMFAC *w = c.escritorio.Documento(QString::fromLatin1(k.tipo));
    if (!w)
        return false;
    if (!Escritorio::Carga(w, numero)) {
        Escritorio::Cierra(w);
        return false;
    }
    QTest::mouseClick(w->Picture11, Qt::LeftButton);
    QApplication::processEvents();
    int elegido = -1;
    QStringList lista;
    for (int i = 0; i < w->Combo2->count(); ++i) {
        lista << w->Combo2->itemText(i).trimmed();
        if (elegido < 0 && w->Combo2->itemText(i).trimmed().left(4) == entidad)
            elegido = i;
    }
    if (elegido < 0 || !w->Picture23->isVisible()) {
        ofrecidos = w->Picture23->isVisible() ? lista.join(QStringLiteral(", ")) : QStringLiteral("(el panel no se abre)");
        Escritorio::Cierra(w);
        return false;
    }
    w->Combo2->setFocus();
    w->Combo2->setCurrentIndex(elegido);
    QTest::mouseClick(w->Picture11, Qt::LeftButton);
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->Doc().Modificado = true;
    w->Command2->click();
    const bool hecho = w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
    Escritorio::Cierra(w);
    if (hecho)
        DocumentoGrabado(c, QString::fromLatin1(k.tipo), serie, numero);
    return hecho;
}

Resultado pagoPorElBanco(Contexto &c)
{
    // Among the kinds that hold one.
    const Libro antes = LeeLibro();
    QStringList nombres;
    for (const Clase &x : kClases)
        if (!alContado(antes, QString::fromLatin1(x.guardado), SerieDe(QString::fromLatin1(x.tipo))).empty())
            nombres << QString::fromUtf8(x.nombre).section(u' ', 1, -1);
    if (nombres.isEmpty())
        return Resultado::Nada;
    const QString nombre = c.Uno(QStringLiteral("documento"), nombres);
    const Clase &k = *std::find_if(std::begin(kClases), std::end(kClases), [&](const Clase &x) {
        return QString::fromUtf8(x.nombre).section(u' ', 1, -1) == nombre;
    });
    const QString tipo = QString::fromLatin1(k.tipo), guardado = QString::fromLatin1(k.guardado);
    const QString serie = SerieDe(tipo);
    const std::vector<double> hay = alContado(antes, guardado, serie);
    const double numero = c.Uno(QStringLiteral("número"), hay);
    const DocumentoGuardado *d = antes.Busca(guardado, serie, numero);
    const bool compra = guardado == QLatin1String("CFAC");
    const QString cual = QStringLiteral("%1 %2/%3").arg(QString::fromUtf8(k.nombre), serie, QString::number(qint64(numero)));
    const QString tercero = cuentaDelTercero(compra, d->tercero);
    const qint64 total = antes.CifrasDe(*d).total;
    c.Cuenta(QStringLiteral("%1 de %2, al contado (%3): pagada por el banco %4 y vuelta a la caja")
                 .arg(cual, d->tercero, Euros(total), kBanco));

    QStringList mal;
    // Each save: one payment entry, the check's lines, and the one before
    // gone unless its number was taken again.
    const auto pagada = [&](const QString &entidad, const QString &cuenta, const QString &era) {
        const QString asiento = asientoDePago(guardado, serie, numero);
        const QString donde = entidad == kBanco ? QStringLiteral("por el banco") : QStringLiteral("vuelta a la caja");
        if (asiento.isEmpty()) {
            mal << QStringLiteral("%1 no tiene asiento de pago").arg(donde);
            return asiento;
        }
        if (asiento.contains(u' ')) {
            mal << QStringLiteral("%1 tiene los asientos de pago %2").arg(donde, asiento);
            return asiento;
        }
        QStringList conceptos;
        const QStringList son = lineasDe(asiento, &conceptos), deben = debidas(k, cuenta, tercero, total);
        if (son != deben)
            mal << QStringLiteral("%1, su asiento de pago %2 lleva «%3» y debe llevar «%4»")
                       .arg(donde, asiento, son.join(QStringLiteral(", ")), deben.join(QStringLiteral(", ")));
        const QString concepto = compra ? QStringLiteral("Pago Su Fra. ") : QStringLiteral("Pago Ntra. Fra. ");
        for (const QString &t : conceptos)
            if (!t.startsWith(concepto))
                mal << QStringLiteral("%1, una línea de su asiento de pago %2 dice «%3»").arg(donde, asiento, t);
        if (!era.isEmpty() && era != asiento && !lineasDe(era).isEmpty())
            mal << QStringLiteral("%1, el asiento de pago %2 que tenía sigue en el diario: %3")
                       .arg(donde, era, lineasDe(era).join(QStringLiteral(", ")));
        return asiento;
    };

    const QString primero = asientoDePago(guardado, serie, numero);
    QString ofrecidos;
    if (!conElBanco(c, k, serie, numero, kBanco, ofrecidos)) {
        if (!ofrecidos.isEmpty())
            c.Falla(QStringLiteral("pago-por-el-banco"),
                    QStringLiteral("«Banco empresa» de %1 no ofrece el banco %2: %3").arg(cual, kBanco, ofrecidos));
        return Resultado::Rechazado;
    }
    c.Camino(QString::fromUtf8(k.camino));
    const QString porElBanco = pagada(kBanco, kCuentaBanco, primero);
    if (!conElBanco(c, k, serie, numero, kCaja, ofrecidos)) {
        c.Falla(QStringLiteral("pago-por-el-banco"),
                QStringLiteral("%1, pagada por el banco, no vuelve a la caja%2")
                    .arg(cual, ofrecidos.isEmpty() ? QString() : QStringLiteral(": «Banco empresa» ofrece ") + ofrecidos));
        return Resultado::Hecho;
    }
    pagada(kCaja, kCuentaCaja, porElBanco);

    // Nothing else of it moves: its figures are its lines'.
    const Libro despues = LeeLibro();
    const DocumentoGuardado *n = despues.Busca(guardado, serie, numero);
    if (!n)
        mal << QStringLiteral("ya no está");
    else if (Centimos(n->total) != total || n->forma.trimmed() != d->forma.trimmed())
        mal << QStringLiteral("guarda un total de %1 y la forma %2").arg(Euros(Centimos(n->total)), n->forma);
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("pago-por-el-banco"),
                QStringLiteral("%1 de %2 (%3, al contado): %4")
                    .arg(Mayuscula(cual), d->tercero, Euros(total), mal.join(QStringLiteral("; "))));
    return Resultado::Hecho;
}

} // namespace

void AnadeConta2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("pago al contado por el banco"), 1, pagoPorElBanco});
}

} // namespace torvex::secuencia
