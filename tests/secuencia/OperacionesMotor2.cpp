// What hangs on a saved document when the office goes on with it. A sales
// invoice paid by transfer: the method made once in its window with
// "Transferencia" ticked, typed over the card's in an invoice's header and
// saved; the invoice then names the company's account the customer pays
// into, the account of the bank its header offers, as the check made that
// bank, and typed back to the card's method it names none again. And a
// delivery note invoiced whole, given a line of its own and deleted.

#include "secuencia/Operaciones.h"

#include "data/companias/FormasPago.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Facturas.h"
#include "documents/VentanaDePrueba.h"
#include "documents/ventana/IMFAC.h"
#include "masters/formaspago/FPAGO.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace torvex::secuencia {

namespace {

const QString kNombreTransferencia = QStringLiteral("Transferencia a 30 días");

// The company's bank 0002 as the check made it: entity, branch, check
// digits and account, each as typed.
const QString kBancoDeLaEmpresa = QStringLiteral("0002");
const QString kCuentaDelBanco = QStringLiteral("2085 0100 51 0123456789");

// The code of the method this step made, once made.
std::optional<QString> formaHecha()
{
    std::optional<QString> codigo;
    Filas(data::BaseFormasPago,
          QStringLiteral("SELECT FORMCODIGO FROM FORMASPAGO WHERE TRIM(FORMDESCRI) = ? ORDER BY FORMCODIGO"),
          [&](dao::Recordset &r) {
              if (!codigo)
                  codigo = Texto(r.value(0));
          },
          {kNombreTransferencia});
    return codigo;
}

QString transferenciaGuardada(const QString &codigo)
{
    QString t;
    Filas(data::BaseFormasPago, QStringLiteral("SELECT OPCIONTRANSFERENCIA FROM FORMASPAGO WHERE FORMCODIGO = ?"),
          [&](dao::Recordset &r) { t = Texto(r.value(0)); }, {codigo});
    return t;
}

// Archivo → Formas de pago: Nueva, its name, "Incluir en remesas" and
// "Transferencia" ticked with a click, one instalment 30 days from the
// invoice, Grabar. Its code, as the window numbered it.
QString haceLaForma(Contexto &c)
{
    QString codigo;
    test::CuandoAparezca<masters::FPAGO>("FPAGO", [&](masters::FPAGO *v) {
        const auto caja = [v](const char *n) { return v->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        const auto marca = [v](const char *n) {
            if (auto *m = v->findChild<QCheckBox *>(QString::fromLatin1(n)); m && !m->isChecked())
                QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(4, m->height() / 2));
        };
        const auto escribe = [](QLineEdit *e, const QString &texto) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Tab);
        };
        v->BarraLateral()->ClickItem(v->BarraLateral()->FindItem(QStringLiteral("NUEVA")));
        codigo = caja("Text1")->text().trimmed();
        caja("Text2")->insert(kNombreTransferencia);
        marca("Check3");
        marca("Check7");
        escribe(caja("Text14"), QStringLiteral("1"));
        escribe(caja("Text15"), QStringLiteral("30"));
        escribe(caja("Text16"), QStringLiteral("30"));
        v->Ejecuta(ui::MarcoMantenimiento::Grabar);
        v->Ejecuta(ui::MarcoMantenimiento::Salir);
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M10221");
    c.escritorio.Recoge();
    c.Cuenta(QStringLiteral("forma de pago %1 «%2» hecha, por transferencia").arg(codigo, kNombreTransferencia));
    return codigo;
}

QString formaDeLaFicha(const QString &cliente)
{
    QString forma;
    Filas(data::BaseClientes, QStringLiteral("SELECT CliFormaPagoCodigo FROM ClientesTabla WHERE CliCodigo = ?"),
          [&](dao::Recordset &r) { forma = Texto(r.value(0)); }, {cliente});
    return forma;
}

std::optional<QString> cuentaGuardada(const QString &serie, double numero)
{
    std::optional<QString> cuenta;
    Filas(data::BaseFacturas,
          QStringLiteral("SELECT FACTURACampoLibreTexto1 FROM FacturaTabla WHERE FACTURACanal = ? AND FACTURANumero = ?"),
          [&](dao::Recordset &r) { cuenta = r.value(0).isNull() ? QString() : r.value(0).toString().trimmed(); },
          {serie, numero});
    return cuenta;
}

// The invoice loaded, the method typed in F. Pago and left with Tab, saved
// with the window's button. Whether it saved; the bank its header offers.
bool tecleaLaForma(Contexto &c, const QString &serie, double numero, const QString &forma, QString &banco)
{
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return false;
    if (!Escritorio::Carga(w, numero)) {
        c.Falla(QStringLiteral("transferencia"),
                QStringLiteral("La factura %1/%2 no se carga").arg(serie, QString::number(qint64(numero))));
        Escritorio::Cierra(w);
        return false;
    }
    w->cText8->setFocus();
    w->cText8->selectAll();
    test::teclea(forma);
    test::pulsa(Qt::Key_Tab);
    banco = w->Combo2->currentText().trimmed().left(4);
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->Doc().Modificado = true;
    w->Command2->click();
    const bool hecho = w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
    Escritorio::Cierra(w);
    if (!hecho)
        return false;
    DocumentoGrabado(c, QStringLiteral("FACT"), serie, numero);
    FormasTecleadas()[{EjercicioAbierto(), QStringLiteral("FACT"), serie, numero}] = forma;
    return true;
}

// The account the invoice names against the check's: the bank's by
// transfer, none by any other method.
void cuentaDeLaFactura(Contexto &c, const QString &serie, double numero, const QString &forma, bool transferencia,
                       const QString &banco)
{
    const std::optional<QString> es = cuentaGuardada(serie, numero);
    const QString debe = transferencia ? kCuentaDelBanco : QString();
    c.Cuenta(QStringLiteral("F. Pago %1, banco %2: la factura nombra «%3»")
                 .arg(forma, banco, es ? *es : QStringLiteral("(no está)")));
    if (transferencia && banco != kBancoDeLaEmpresa)
        c.Falla(QStringLiteral("transferencia"),
                QStringLiteral("La factura %1/%2 por transferencia ofrece el banco «%3», y la empresa cobra en el %4")
                    .arg(serie, QString::number(qint64(numero)), banco, kBancoDeLaEmpresa));
    if (!es || *es != debe)
        c.Falla(QStringLiteral("transferencia"),
                QStringLiteral("La factura %1/%2 con la forma de pago %3 guarda la cuenta «%4», y debe guardar «%5»")
                    .arg(serie, QString::number(qint64(numero)), forma, es ? *es : QStringLiteral("(no está)"), debe));
}

Resultado facturaPorTransferencia(Contexto &c)
{
    if (sesion().EjercicioActivo.trimmed().toInt() != c.dia.year())
        return Resultado::Nada;
    const QString cliente = c.Uno(QStringLiteral("cliente"), Maestros::Clientes());
    c.DebeHacerse(QStringLiteral("una factura de un cliente de la empresa, de su ejercicio"));
    std::optional<QString> forma = formaHecha();
    if (!forma) {
        const QString hecha = haceLaForma(c);
        forma = formaHecha();
        if (!forma || *forma != hecha || transferenciaGuardada(*forma) != QLatin1String("1")) {
            c.Falla(QStringLiteral("transferencia"),
                    QStringLiteral("La forma de pago «%1» (%2) no se guarda marcada por transferencia: OPCIONTRANSFERENCIA «%3»")
                        .arg(kNombreTransferencia, hecha, forma ? transferenciaGuardada(*forma) : QString()));
            return Resultado::Hecho;
        }
    }

    // Series 00 and the card's method; the rest of the invoice drawn, or
    // as a written step names it.
    const std::set<QString> asientosAntes = AsientosDelDiario();
    Resultado r = Resultado::Nada;
    const std::optional<double> numero =
        NuevaFacturaCon(c,
                        {{QStringLiteral("cliente"), cliente},
                         {QStringLiteral("en la serie 01"), QStringLiteral("no")},
                         {QStringLiteral("con garantía, días antes"), QStringLiteral("no")},
                         {QStringLiteral("forma de pago propia"), QStringLiteral("no")},
                         {QStringLiteral("y sus ventas por artículos"), QStringLiteral("no")}},
                        {QStringLiteral("vuelve a la forma de su ficha")}, r);
    if (r != Resultado::Hecho)
        return r;
    // A method paid on issue typed over takes the invoice's payment entry
    // away, and typed back makes another: the entries the step made may go.
    const auto idos = [&] {
        for (const QString &a : AsientosDelDiario())
            if (!asientosAntes.count(a))
                c.asientosIdos.insert(a);
    };
    idos();
    const QString serie = SerieDe(QStringLiteral("FACT"));
    if (!numero) {
        c.Falla(QStringLiteral("transferencia"), QStringLiteral("La factura nueva no está en la serie %1").arg(serie));
        return Resultado::Hecho;
    }

    QString banco;
    if (!tecleaLaForma(c, serie, *numero, *forma, banco)) {
        c.Cuenta(QStringLiteral("la factura por transferencia no se graba"));
        return Resultado::Rechazado;
    }
    idos();
    cuentaDeLaFactura(c, serie, *numero, *forma, true, banco);
    if (!c.Moneda(QStringLiteral("vuelve a la forma de su ficha"), 40))
        return Resultado::Hecho;
    const QString ficha = formaDeLaFicha(cliente);
    if (!tecleaLaForma(c, serie, *numero, ficha, banco)) {
        c.Cuenta(QStringLiteral("la factura con la forma de su ficha no se graba"));
        return Resultado::Rechazado;
    }
    idos();
    if (ficha == QLatin1String("0001"))
        c.Camino(QStringLiteral("factura al contado por transferencia y de vuelta"));
    cuentaDeLaFactura(c, serie, *numero, ficha, false, banco);
    return Resultado::Hecho;
}

// ---- A delivery note invoiced, given a line of its own, deleted -------------------------

// The office's notes of the main series each of whose lines went into an
// invoice, and those invoices. Not the periodic run's: a note of items
// whose due date was billed again after it may not be deleted.
std::map<double, std::set<double>> albaranesFacturados(const Libro &libro)
{
    std::map<double, std::set<double>> out;
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != QLatin1String("ALBA") || !d.caja.isEmpty() || d.serie != SerieDe(d.tipo) || d.lineas.empty() ||
            DeCuotas(libro.ejercicio, d))
            continue;
        std::set<double> facturas;
        for (const LineaGuardada &l : d.lineas)
            facturas.insert(l.docuVa);
        if (!facturas.count(0))
            out[d.numero] = facturas;
    }
    return out;
}

std::map<double, QByteArray> huellasDeFacturas(const Libro &libro, const std::set<double> &numeros)
{
    std::map<double, QByteArray> out;
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == QLatin1String("FACT") && d.serie == SerieDe(d.tipo) && numeros.count(d.numero))
            out[d.numero] = HuellaEscrita(d);
    return out;
}

// A note all of whose lines were invoiced can be deleted once it has a line
// of its own: a line typed into it in its window and saved, then the note
// deleted there. Its invoices stand as they were written (their lines now
// come from where the note's came from, which the books' rules hold), and
// now and then the first of them is deleted after it, giving back what the
// note took out.
Resultado albaranFacturadoBorrado(Contexto &c)
{
    if (sesion().EjercicioActivo.trimmed().toInt() != c.dia.year())
        return Resultado::Nada;
    const Libro antes = LeeLibro();
    const std::map<double, std::set<double>> facturados = albaranesFacturados(antes);
    if (facturados.empty())
        return Resultado::Nada;
    std::vector<double> numeros;
    for (const auto &[n, f] : facturados)
        numeros.push_back(n);
    const double albaran = c.Uno(QStringLiteral("albarán"), numeros);
    const auto elegido = facturados.find(albaran);
    if (elegido == facturados.end())
        return Resultado::Nada;
    const std::set<double> &facturas = elegido->second;
    const QString nota = QString::number(qint64(albaran));
    c.Cuenta(QStringLiteral("el albarán %1/%2, facturado entero, con una línea suya más").arg(SerieDe("ALBA"), nota));
    // The line drawn, or as a written step names it.
    Elecciones linea{{QStringLiteral("número"), nota}, {QStringLiteral("cambio"), QStringLiteral("línea nueva")}};
    for (const auto &e : c.fijas)
        if (e.first != QLatin1String("albarán") && e.first != QLatin1String("y su factura"))
            linea.push_back(e);
    const Resultado cambiado = Tambien(c, QStringLiteral("cambia albarán"), linea);
    if (cambiado != Resultado::Hecho)
        return cambiado;
    c.DebeHacerse(QStringLiteral("un albarán con una línea sin facturar se borra"));
    const std::map<double, QByteArray> escritas = huellasDeFacturas(LeeLibro(), facturas);
    const Resultado borrado = Tambien(c, QStringLiteral("borra albarán"), {{QStringLiteral("número"), nota}});
    if (borrado != Resultado::Hecho)
        return borrado;
    const std::map<double, QByteArray> quedan = huellasDeFacturas(LeeLibro(), facturas);
    for (const auto &[n, huella] : escritas) {
        const auto q = quedan.find(n);
        if (q == quedan.end() || q->second != huella)
            c.Falla(QStringLiteral("albaran-facturado-borrado"),
                    QStringLiteral("Borrado el albarán %1, la factura %2/%3 que llevó sus líneas %4")
                        .arg(nota, SerieDe("FACT"), QString::number(qint64(n)),
                             q == quedan.end() ? QStringLiteral("ya no está") : QStringLiteral("no queda como estaba escrita")));
    }
    if (escritas.empty() || !c.Moneda(QStringLiteral("y su factura"), 40))
        return Resultado::Hecho;
    const QString factura = QString::number(qint64(escritas.begin()->first));
    c.Cuenta(QStringLiteral("y se borra la factura %1").arg(factura));
    if (Tambien(c, QStringLiteral("borra factura"), {{QStringLiteral("número"), factura}}) == Resultado::Hecho)
        c.Camino(QStringLiteral("factura de un albarán borrado que se borra después"));
    return Resultado::Hecho;
}

} // namespace

void AnadeMotor2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("factura pagada por transferencia"), 1, facturaPorTransferencia});
    ops.push_back({QStringLiteral("borra un albarán facturado con una línea suya"), 1, albaranFacturadoBorrado, true});
}

} // namespace torvex::secuencia
