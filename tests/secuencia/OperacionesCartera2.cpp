// The bank's file of a remittance written with one of its receipts left out
// (unticked, it goes back to the portfolio), now and then with a charge day
// typed first, and the file read back record by record against what the
// list showed of the receipts that stay; a bank file sent to the bank's
// folder; a remittance sent credited with its receipts ticked, its lines for
// the accounting export read back.

#include "secuencia/EnLaCartera.h"
#include "secuencia/Operaciones.h"

#include "data/companias/EntidadesBancarias.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/RecibosCartera.h"
#include "data/maestros/Clientes.h"
#include "finance/cartera/FicheroRemesa.h"
#include "finance/cartera/cartera.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/MenuEmergente.h"
#include "support/TecleoEnRejilla.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <set>

namespace torvex::secuencia {

namespace {

using finance::cartera;
using Fila = cartera::Fila;

// The accounts the company's customers gave the bank as the company was
// made (entity, branch, check digits, account); the others' receipts reach
// no bank file.
const std::map<QString, QString> &cuentasDeClientes()
{
    static const std::map<QString, QString> c{{QStringLiteral("0000000043"), QStringLiteral("30580990271234567890")},
                                              {QStringLiteral("0000000045"), QStringLiteral("00491500050000098765")}};
    return c;
}

QString celda(cartera *w, int f, int c) { return w->APEGAR()->TextMatrix(f, c).trimmed(); }

QDate fechaDe(const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// A receipt of a remittance as its row shows it before the step.
struct Listado {
    QString ejercicio; // the receipt's year: a remittance holds receipts of other years too
    QString numero, factura, cliente;
    qint64 pendiente = 0;
    QDate vence;
    bool normal = false;
};

Listado listado(cartera *w, int f)
{
    return {w->EjercicioDeFila(f), celda(w, f, 0), celda(w, f, 3), celda(w, f, 6), CentimosLeidos(celda(w, f, 10)),
            fechaDe(celda(w, f, 4)), w->TipoDeFila(f) == Fila::ReciboRemesa};
}

// A record of the bank file: its digits from `desde`, `cuantos` of them.
qint64 cifras(const QString &registro, int desde, int cuantos)
{
    bool ok = false;
    const qint64 v = registro.mid(desde, cuantos).toLongLong(&ok);
    return ok ? v : -1;
}

// What the file asks the bank, against the receipts that stay as the list
// showed them: each one with an account charged for what it had pending,
// to that account, naming its invoice; the totals and counts theirs; the
// remittance's day and the charge day the one typed or, none typed, the
// latest of the day after the remittance and its staying receipts' due days.
QStringList comparaFichero(const QString &contenido, const QDate &fecha, const QDate &cargo,
                           const std::vector<Listado> &quedan)
{
    QStringList mal;
    if (!contenido.endsWith(QLatin1String("\r\n")))
        mal << QStringLiteral("no acaba en CR LF");
    const QStringList registros = contenido.trimmed().split(QStringLiteral("\r\n"));
    std::multiset<std::tuple<QString, qint64, qint64>> debidos, leidos; // account, cents, invoice
    qint64 total = 0;
    for (const Listado &r : quedan) {
        const auto c = cuentasDeClientes().find(r.cliente);
        if (!r.normal || r.pendiente == 0 || c == cuentasDeClientes().end())
            continue;
        debidos.insert({c->second, r.pendiente, r.factura.toLongLong()});
        total += r.pendiente;
    }
    const qint64 cuantos = qint64(debidos.size());
    if (registros.size() != cuantos + 4)
        mal << QStringLiteral("tiene %1 registros y debe tener %2").arg(registros.size()).arg(cuantos + 4);
    for (const QString &r : registros) {
        const QString tipo = r.left(4);
        if (tipo == QLatin1String("5380")) {
            const QDate dice = QDate::fromString(r.mid(16, 6), QStringLiteral("ddMMyy")).addYears(100);
            const QDate diceCargo = QDate::fromString(r.mid(22, 6), QStringLiteral("ddMMyy")).addYears(100);
            if (dice != fecha)
                mal << QStringLiteral("la remesa es del %1 y el fichero dice %2").arg(fecha.toString(u"dd/MM/yyyy"), r.mid(16, 6));
            if (diceCargo != cargo)
                mal << QStringLiteral("el cargo es el %1 y el fichero dice %2").arg(cargo.toString(u"dd/MM/yyyy"), r.mid(22, 6));
        } else if (tipo == QLatin1String("5680")) {
            // The concept names the invoice last: "Importe factura número:   N".
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)\\s*$")).match(r.mid(114, 40));
            leidos.insert({r.mid(68, 20), cifras(r, 88, 10), m.hasMatch() ? m.captured(1).toLongLong() : -1});
        } else if (tipo == QLatin1String("5880") || tipo == QLatin1String("5980")) {
            const qint64 suma = cifras(r, 88, 10), cargos = cifras(r, 104, 10), lineas = cifras(r, 114, 10);
            const qint64 debeLineas = tipo == QLatin1String("5880") ? cuantos + 2 : cuantos + 4;
            if (suma != total || cargos != cuantos || lineas != debeLineas)
                mal << QStringLiteral("el total %1 dice %2, %3 cargos y %4 registros, y debe decir %5, %6 y %7")
                           .arg(tipo, Euros(suma), QString::number(cargos), QString::number(lineas), Euros(total),
                                QString::number(cuantos), QString::number(debeLineas));
        }
    }
    if (leidos != debidos) {
        const auto di = [](const std::multiset<std::tuple<QString, qint64, qint64>> &v) {
            QStringList t;
            for (const auto &[cuenta, importe, factura] : v)
                t << QStringLiteral("%1 a %2 (factura %3)").arg(Euros(importe), cuenta, QString::number(factura));
            return t.join(QStringLiteral(", "));
        };
        mal << QStringLiteral("carga %1 y debe cargar %2").arg(di(leidos), di(debidos));
    }
    return mal;
}

// A receipt's stored remittance and pending amount (cents); nothing when it
// is not there.
std::optional<std::pair<QString, qint64>> guardado(const Listado &r)
{
    std::optional<std::pair<QString, qint64>> out;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERARNUMREMESAS, ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE "
                         "TRIM(ACUCARTERAEJERCICIO) = ? AND ACUCARTERAFACTURA = ? AND TRIM(ACUCARTERANUMRECIBO) = ? AND "
                         "ACUCARTERALADO = 'V' AND TRIM(ACUCARTERACODIGOCLIENTE) = ?"),
          [&](dao::Recordset &x) { out = std::pair{Texto(x.value(0)), Centimos(Numero(x.value(1)))}; },
          {r.ejercicio, r.factura.toDouble(), r.numero, r.cliente});
    return out;
}

std::optional<qint64> importeDeRemesa(const QString &numero, const QString &banco)
{
    std::optional<qint64> out;
    Filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT REMESAIMPORTE FROM REMESAS WHERE TRIM(REMESANUMERO) = ? AND TRIM(REMESABANCO) = ?"),
          [&](dao::Recordset &x) { out = Centimos(Numero(x.value(0))); }, {numero, banco});
    return out;
}

Resultado ficheroSinUnRecibo(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    GrupoDeCartera(w, QStringLiteral("Remesas"));
    ui::FlexGrid &a = *w->APEGAR();
    // A remittance whose file is still to write, with a receipt to take out
    // and another left that the bank can charge.
    std::map<QString, int> remesas;
    for (int f = 2; w->GrupoActual() && w->GrupoActual()->Caption().trimmed() == QLatin1String("Remesas") && f < a.Rows(); ++f) {
        if (w->TipoDeFila(f) != Fila::Remesa)
            continue;
        int salen = 0, cargables = 0;
        for (int r = f + 1; r < a.Rows() && w->TipoDeFila(r) != Fila::Remesa && w->TipoDeFila(r) != Fila::RemesaEnviada &&
                            w->TipoDeFila(r) != Fila::RemesaAbonada;
             ++r) {
            if (w->TipoDeFila(r) != Fila::ReciboRemesa)
                continue;
            const Listado l = listado(w, r);
            if (l.pendiente > 0) {
                ++salen;
                cargables += cuentasDeClientes().count(l.cliente) ? 1 : 0;
            }
        }
        if (salen >= 2 && cargables >= 1 && (salen > cargables || cargables >= 2))
            remesas[celda(w, f, 0) + u'/' + celda(w, f, 3)] = f;
    }
    if (remesas.empty()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    QStringList claves;
    for (const auto &[k, f] : remesas)
        claves << k;
    // A written step may name one that is not there now.
    const auto elegida = remesas.find(c.Uno(QStringLiteral("remesa"), claves));
    if (elegida == remesas.end()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const int fila = elegida->second;
    const QString numero = celda(w, fila, 0), banco = celda(w, fila, 3);
    const QDate fecha = fechaDe(celda(w, fila, 6));
    const qint64 importe = CentimosLeidos(celda(w, fila, 8));
    a.setIsCollapsed(fila, ui::FlexGrid::OutlineExpanded);
    std::vector<std::pair<int, Listado>> suyos;
    for (int r = fila + 1; r < a.Rows() && w->TipoDeFila(r) != Fila::Remesa && w->TipoDeFila(r) != Fila::RemesaEnviada &&
                           w->TipoDeFila(r) != Fila::RemesaAbonada;
         ++r)
        if (w->TipoDeFila(r) == Fila::ReciboRemesa || w->TipoDeFila(r) == Fila::ReciboImpagado ||
            w->TipoDeFila(r) == Fila::ReciboAbonado)
            suyos.push_back({r, listado(w, r)});
    // One that leaves another the bank can charge: the file then goes.
    int cargables = 0;
    for (const auto &[r, l] : suyos)
        cargables += l.normal && l.pendiente > 0 && cuentasDeClientes().count(l.cliente) ? 1 : 0;
    QStringList quePuedenSalir;
    for (const auto &[r, l] : suyos)
        if (l.normal && l.pendiente > 0 && cargables - (cuentasDeClientes().count(l.cliente) ? 1 : 0) >= 1)
            quePuedenSalir << l.numero + u'/' + l.factura;
    const QString sale = c.Uno(QStringLiteral("recibo que sale"), quePuedenSalir);
    const auto elQueSale = std::find_if(suyos.begin(), suyos.end(),
                                        [&](const auto &s) { return s.second.numero + u'/' + s.second.factura == sale; });
    if (elQueSale == suyos.end() || !quePuedenSalir.contains(sale)) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const int filaQueSale = elQueSale->first;
    const Listado fuera = elQueSale->second;
    // With it go those the bank cannot charge (no account given): the
    // window asks once for all of them.
    std::vector<Listado> quedan, salen{fuera};
    for (const auto &[r, l] : suyos)
        if (r != filaQueSale && l.normal && l.pendiente > 0 && !cuentasDeClientes().count(l.cliente))
            salen.push_back(l);
        else if (r != filaQueSale)
            quedan.push_back(l);
    qint64 sacado = 0;
    for (const Listado &l : salen)
        sacado += l.pendiente;

    // The charge day: typed in the remittance's «F. Cargo», a day after it
    // within two months; else the latest of the day after the remittance
    // and the due days of the receipts that stay.
    QDate cargo = fecha.addDays(1);
    for (const Listado &l : quedan)
        cargo = std::max(cargo, l.vence);
    c.usuario.SiempreResponde(QString(), ui::vbOK);
    if (c.Moneda(QStringLiteral("teclea la fecha de cargo"), 30)) {
        cargo = fecha.addDays(c.Entre(QStringLiteral("días hasta el cargo"), 1, 60));
        c.Cuenta(QStringLiteral("remesa %1: cargo tecleado el %2").arg(numero, cargo.toString(u"dd/MM/yyyy")));
        test::TecleaEnRejilla(a, fila, 9, cargo.toString(QStringLiteral("dd/MM/yyyy")));
        QCoreApplication::processEvents();
    }
    c.Cuenta(QStringLiteral("escribe el fichero de la remesa %1 sin el recibo %2 de la factura %3 (%4, %5)")
                 .arg(numero, fuera.numero, fuera.factura, fuera.cliente, Euros(fuera.pendiente)));
    // Ticked, the remittance ticks its receipts; the one that leaves is
    // unticked after it.
    a.Select(fila, 11);
    QTest::keyClick(&a, Qt::Key_Space);
    a.Select(filaQueSale, 11);
    QTest::keyClick(&a, Qt::Key_Space);
    const QDir carpeta(sesion().CarpetaEmpresa);
    // A file of that name left by a remittance undone since is replaced.
    const QString nombre = finance::NombreFicheroRemesa(numero, banco, sesion().EmpresaActiva);
    c.usuario.Responde(QStringLiteral("¿Genera el fichero sin ellos?"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("¿Desea sustituirlo?"), ui::vbYes);
    c.DebeHacerse(QStringLiteral("la remesa %1 sin el recibo %2 tiene aún recibos que cargar").arg(numero, fuera.numero));
    w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("DISCO") + w->GrupoActual()->Key().trimmed()));
    Escritorio::Cierra(w);

    const std::optional<std::pair<QString, qint64>> tiene = guardado(fuera);
    if (tiene && !tiene->first.isEmpty() && importeDeRemesa(numero, banco) == importe)
        return Resultado::Rechazado;
    // Those left are back in the portfolio owing what they owed, and the
    // remittance is of the rest.
    for (const Listado &l : salen) {
        const std::optional<std::pair<QString, qint64>> ahora = guardado(l);
        if (!ahora || !ahora->first.isEmpty() || ahora->second != l.pendiente)
            c.Falla(QStringLiteral("remesa-saca-recibo"),
                    QStringLiteral("Sacado de la remesa %1 el recibo %2 de la factura %3, que debía %4: queda %5; debe "
                                   "quedar fuera de ella debiendo %4")
                        .arg(numero, l.numero, l.factura, Euros(l.pendiente),
                             !ahora ? QStringLiteral("borrado")
                                    : QStringLiteral("en la remesa «%1» debiendo %2").arg(ahora->first, Euros(ahora->second))));
    }
    if (const std::optional<qint64> queda = importeDeRemesa(numero, banco); queda != importe - sacado)
        c.Falla(QStringLiteral("remesa-saca-recibo"),
                QStringLiteral("La remesa %1, de %2, queda en %3 tras salir de ella %4: debe quedar en %5")
                    .arg(numero, Euros(importe), queda ? Euros(*queda) : QStringLiteral("nada"), Euros(sacado),
                         Euros(importe - sacado)));
    QFile fichero(carpeta.filePath(nombre));
    if (!fichero.open(QIODevice::ReadOnly)) {
        c.Falla(QStringLiteral("remesa-fichero"),
                QStringLiteral("Generar Disco de la remesa %1 la deja sin el recibo %2 y no escribe %3")
                    .arg(numero, fuera.numero, nombre));
        return Resultado::Hecho;
    }
    const QString contenido = QString::fromLatin1(fichero.readAll());
    c.Cuenta(QStringLiteral("fichero %1 de %2 registros").arg(nombre).arg(contenido.count(QStringLiteral("\r\n"))));
    const QStringList mal = comparaFichero(contenido, fecha, cargo, quedan);
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("remesa-fichero"),
                QStringLiteral("El fichero de la remesa %1 del banco %2 sin el recibo %3: %4")
                    .arg(numero, banco, fuera.numero, mal.join(QStringLiteral("; "))));
    // The books' own reading of bank files holds it too.
    c.Lee(QStringLiteral("Fichero de remesa"), numero + u'|' + banco, {contenido});
    return Resultado::Hecho;
}

// "Enviar ahora": a bank file of the company's folder, ticked in the files'
// list with a folder typed as its «Ruta de copia», is copied there as it was
// written and leaves the company's folder.
Resultado enviaFichero(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    GrupoDeCartera(w, QStringLiteral("Remesas"));
    ui::FlexGrid &f = *w->ARCHIVOS();
    QStringList nombres;
    for (int r = 1; w->GrupoActual() && w->GrupoActual()->Caption().trimmed() == QLatin1String("Remesas") && r < f.Rows(); ++r)
        if (!f.TextMatrix(r, 0).trimmed().isEmpty())
            nombres << f.TextMatrix(r, 0).trimmed();
    if (nombres.isEmpty()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const QString nombre = c.Uno(QStringLiteral("fichero"), nombres);
    const int fila = int(nombres.indexOf(nombre)) + 1;
    if (fila < 1) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const QDir empresa(sesion().CarpetaEmpresa);
    QFile original(empresa.filePath(nombre));
    const QByteArray escrito = original.open(QIODevice::ReadOnly) ? original.readAll() : QByteArray();
    original.close();
    // The bank's folder, outside the program's (the company's files are
    // never written to from here).
    const QString carpeta = QDir::cleanPath(empresa.absoluteFilePath(QStringLiteral("../../Banco")));
    QDir().mkpath(carpeta);
    const QString destino = QDir(carpeta).filePath(nombre);
    const bool habia = QFile::exists(destino);
    QFile previa(destino);
    const QByteArray estaba = previa.open(QIODevice::ReadOnly) ? previa.readAll() : QByteArray();
    previa.close();
    c.Cuenta(QStringLiteral("envía el fichero %1 a %2%3")
                 .arg(nombre, carpeta, habia ? QStringLiteral(", donde ya estaba uno así") : QString()));
    test::TecleaEnRejilla(f, fila, 1, carpeta);
    QCoreApplication::processEvents();
    f.Select(fila, 2);
    QTest::keyClick(&f, Qt::Key_Space);
    c.usuario.Responde(QStringLiteral("¿Desea sustituirlo?"), ui::vbYes);
    c.usuario.SiempreResponde(QString(), ui::vbOK);
    w->Boton(QStringLiteral("Command5"))->click();
    Escritorio::Cierra(w);
    const bool sigue = QFile::exists(empresa.filePath(nombre));
    QFile copia(destino);
    const QByteArray llego = copia.open(QIODevice::ReadOnly) ? copia.readAll() : QByteArray();
    // Nothing copied and nothing taken away: not sent.
    if (sigue && QFile::exists(destino) == habia && llego == estaba)
        return Resultado::Rechazado;
    if (sigue || llego != escrito)
        c.Falla(QStringLiteral("remesa-envio"),
                QStringLiteral("Enviado el fichero %1 (%2 bytes) a %3: allí hay %4 bytes%5%6")
                    .arg(nombre, QString::number(escrito.size()), carpeta, QString::number(llego.size()),
                         llego == escrito ? QString() : QStringLiteral(", no lo que se escribió"),
                         sigue ? QStringLiteral(", y sigue en la carpeta de la empresa") : QString()));
    return Resultado::Hecho;
}

// The lines the remittances' accounting export holds (row id, text).
std::vector<std::pair<qint64, QString>> lineasDeRemesas()
{
    std::vector<std::pair<qint64, QString>> out;
    if (!Abierta(data::BaseExportTxt))
        return out;
    Filas(data::BaseExportTxt, QStringLiteral("SELECT rowid, EXPREMESASCAMPO FROM EXPORTXTTABLAREMESAS ORDER BY rowid"),
          [&](dao::Recordset &r) { out.push_back({qint64(Numero(r.value(0))), Texto(r.value(1))}); });
    return out;
}

QString unaDe(const dao::DatabaseRef &base, const QString &sql, const QString &clave)
{
    QString out;
    Filas(base, sql, [&](dao::Recordset &r) { out = Cuenta(r.value(0)); }, {clave});
    return out;
}

// "Remesa Abonada" on a remittance sent, its row ticked first (which ticks
// its receipts still at the bank): the accounting export gets the bank's
// line for what the remittance had at the bank and a line for each of those
// receipts, to its customer's account, for what it had pending, naming its
// due day; the journal's own rules hold the entry.
Resultado abonadaConSusRecibos(Contexto &c)
{
    cartera *w = c.escritorio.Cartera(false);
    if (!w)
        return Resultado::Nada;
    GrupoDeCartera(w, QStringLiteral("Remesas"));
    ui::FlexGrid &a = *w->APEGAR();
    std::map<QString, int> enviadas;
    for (int f = 2; w->GrupoActual() && w->GrupoActual()->Caption().trimmed() == QLatin1String("Remesas") && f < a.Rows(); ++f)
        if (w->TipoDeFila(f) == Fila::RemesaEnviada)
            enviadas[celda(w, f, 0) + u'/' + celda(w, f, 3)] = f;
    if (enviadas.empty() || !Abierta(data::BaseExportTxt)) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    QStringList claves;
    for (const auto &[k, f] : enviadas)
        claves << k;
    const auto elegida = enviadas.find(c.Uno(QStringLiteral("remesa"), claves));
    if (elegida == enviadas.end()) {
        Escritorio::Cierra(w);
        return Resultado::Nada;
    }
    const int fila = elegida->second;
    const QString numero = celda(w, fila, 0), banco = celda(w, fila, 3);
    const QString fecha = fechaDe(celda(w, fila, 6)).toString(QStringLiteral("dd/MM/yy"));
    a.setIsCollapsed(fila, ui::FlexGrid::OutlineExpanded);
    // What the export must get: (account, side, cents, concept); a line of
    // nothing is queued with no text.
    using Linea = std::tuple<QString, QString, qint64, QString>;
    std::multiset<Linea> debidas;
    const auto debida = [&](const Linea &l) { debidas.insert(std::get<2>(l) == 0 ? Linea{} : l); };
    qint64 enElBanco = 0;
    for (int r = fila + 1; r < a.Rows() && w->TipoDeFila(r) != Fila::Remesa && w->TipoDeFila(r) != Fila::RemesaEnviada &&
                           w->TipoDeFila(r) != Fila::RemesaAbonada;
         ++r) {
        if (w->TipoDeFila(r) != Fila::ReciboRemesa)
            continue;
        const Listado l = listado(w, r);
        enElBanco += l.pendiente;
        debida({unaDe(data::BaseClientes, QStringLiteral("SELECT CliPGC FROM ClientesTabla WHERE TRIM(CliCodigo) = ?"),
                              l.cliente),
                        QStringLiteral("H"), l.pendiente,
                        QStringLiteral("N/GIRO VTO. ") + l.vence.toString(QStringLiteral("dd/MM/yy"))});
    }
    debida({unaDe(data::BaseEntidadesBancarias,
                          QStringLiteral("SELECT ENTCTACONTABLE FROM ENTIDAD WHERE TRIM(ENTCODIGO) = ?"), banco),
                    QStringLiteral("D"), enElBanco, QStringLiteral("N/REMESA")});
    c.Cuenta(QStringLiteral("la remesa %1, marcada con sus recibos, abonada por el banco (%2 en el banco)")
                 .arg(numero, Euros(enElBanco)));
    const std::vector<std::pair<qint64, QString>> antes = lineasDeRemesas();
    const qint64 ultima = antes.empty() ? -1 : antes.back().first;
    const QByteArray remesasAntes = [] {
        QByteArray i;
        data::BaseRecibosCartera->AppendRows(i, QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid"));
        return i;
    }();
    a.Select(fila, 11);
    QTest::keyClick(&a, Qt::Key_Space);
    a.Select(fila, 0);
    c.usuario.SiempreResponde(QString(), ui::vbOK);
    test::RespondeMenu(QStringLiteral("Remesa Abonada"), [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
    Escritorio::Cierra(w);
    QByteArray remesasAhora;
    data::BaseRecibosCartera->AppendRows(remesasAhora, QStringLiteral("SELECT * FROM REMESAS ORDER BY rowid"));
    if (remesasAhora == remesasAntes)
        return Resultado::Rechazado;
    std::multiset<Linea> leidas;
    QStringList textos;
    for (const auto &[id, texto] : lineasDeRemesas()) {
        if (id <= ultima)
            continue;
        textos << texto;
        if (texto.isEmpty()) {
            leidas.insert(Linea{});
            continue;
        }
        const QStringList f = texto.split(u',');
        if (f.value(2) != fecha)
            c.Falla(QStringLiteral("remesa-abonada-exportada"),
                    QStringLiteral("La línea «%1» del abono de la remesa %2 no lleva su fecha, %3").arg(texto, numero, fecha));
        leidas.insert({f.value(0).trimmed(), f.value(8).trimmed(), qRound64(f.value(9).toDouble() * 100),
                       f.value(6).trimmed()});
    }
    if (leidas != debidas) {
        QStringList d;
        for (const auto &[cuenta, lado, importe, concepto] : debidas)
            d << QStringLiteral("%1 %2 %3 «%4»").arg(cuenta, lado, Euros(importe), concepto);
        c.Falla(QStringLiteral("remesa-abonada-exportada"),
                QStringLiteral("El abono de la remesa %1 del banco %2 deja para la contabilidad «%3» y debe dejar %4")
                    .arg(numero, banco, textos.join(QStringLiteral("», «")), d.join(QStringLiteral(", "))));
    }
    return Resultado::Hecho;
}

} // namespace

void AnadeCartera2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("fichero de una remesa sin uno de sus recibos"), 1, ficheroSinUnRecibo});
    ops.push_back({QStringLiteral("envía el fichero de una remesa"), 1, enviaFichero});
    ops.push_back({QStringLiteral("remesa abonada con sus recibos marcados"), 1, abonadaConSusRecibos});
}

} // namespace torvex::secuencia
