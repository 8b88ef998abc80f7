#include "secuencia/Libros.h"
#include "secuencia/LibrosMas.h"

#include "data/companias/Comisiones.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Presupuestos.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "documents/stock/TablasDocumento.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "finance/expenses/EscrituraGastos.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "tools/asistentes/RegularizacionStocks.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <map>
#include <tuple>

namespace torvex::secuencia {

namespace {

// Cents, so that sums compare exactly.
qint64 centimos(double euros) { return std::llround(euros * 100); }
QString euros(qint64 c) { return QString::number(double(c) / 100, 'f', 2); }

bool abierta(const dao::DatabaseRef &b) { return b.isSet() && b->isOpen(); }

template <typename F>
void filas(const dao::DatabaseRef &base, const QString &sql, F &&cadaUna, const dao::Params &p = {})
{
    if (!abierta(base))
        return;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext())
        cadaUna(*rs);
    rs->Close();
}

QString texto(const QVariant &v) { return v.toString().trimmed(); }
// An account field stored as a number or as text.
QString cuenta(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(qint64(std::llround(v.toDouble())));
    return texto(v);
}

// The balance of each account over the journals of every year the company
// has, in cents (they keep pesetas): the portfolio spans years, and a
// receipt of one year may be collected in the next.
std::map<QString, qint64> saldos()
{
    std::map<QString, double> pesetas;
    const auto suma = [&](const dao::DatabaseRef &base) {
        filas(base,
              QStringLiteral("SELECT CuentaAsiento, TOTAL(DebeAsiento) - TOTAL(HaberAsiento) FROM lineaapunte GROUP "
                             "BY CuentaAsiento"),
              [&](dao::Recordset &r) { pesetas[texto(r.value(0))] += r.value(1).toDouble(); });
    };
    suma(data::BaseApuntes);
    const QString abierto = abierta(data::BaseApuntes) ? QFileInfo(data::BaseApuntes->name()).fileName() : QString();
    const QDir carpeta(sesion().CarpetaEmpresa);
    for (const QString &f : carpeta.entryList({QStringLiteral("Apuntes del ejercicio*.mdb")}, QDir::Files)) {
        if (f.compare(abierto, Qt::CaseInsensitive) == 0)
            continue;
        dao::DatabaseRef otro = dao::DBEngine::instance().workspace(0).OpenDatabase(carpeta.filePath(f),
                                                                                    dao::OpenMode::ReadOnly);
        suma(otro);
        otro->Close();
    }
    std::map<QString, qint64> s;
    for (const auto &[cuenta, p] : pesetas)
        s[cuenta] = centimos(p / data::PesetasPorEuro);
    return s;
}

void asientosCuadran(std::vector<Fallo> &f)
{
    filas(data::BaseApuntes,
          QStringLiteral("SELECT NumeroAsiento, TOTAL(DebeAsiento), TOTAL(HaberAsiento), COUNT(*) FROM lineaapunte "
                         "GROUP BY NumeroAsiento"),
          [&](dao::Recordset &r) {
              const double debe = r.value(1).toDouble(), haber = r.value(2).toDouble();
              if (std::abs(debe - haber) > 0.01)
                  f.push_back({QStringLiteral("asiento-descuadrado"),
                               QStringLiteral("El asiento %1 no cuadra: debe %2, haber %3 (en euros)")
                                   .arg(texto(r.value(0)), euros(centimos(debe / data::PesetasPorEuro)),
                                        euros(centimos(haber / data::PesetasPorEuro)))});
          });
}

std::set<QString> asientos()
{
    std::set<QString> s;
    filas(data::BaseApuntes, QStringLiteral("SELECT DISTINCT NumeroAsiento FROM lineaapunte"),
          [&](dao::Recordset &r) { s.insert(texto(r.value(0))); });
    return s;
}

void numerosDeAsiento(const Estado &antes, bool borrado, std::vector<Fallo> &f)
{
    // Another year open has a journal of its own.
    if (borrado || antes.ejercicio != sesion().EjercicioActivo.trimmed())
        return;
    const std::set<QString> ahora = asientos();
    QStringList idos;
    for (const QString &a : antes.asientos)
        if (!ahora.count(a))
            idos << a;
    if (!idos.isEmpty())
        f.push_back({QStringLiteral("asiento-desaparecido"),
                     QStringLiteral("Sin borrar nada, han desaparecido del diario los asientos %1")
                         .arg(idos.join(QStringLiteral(", ")))});
}

// The open receipts of each party (outside any remittance: a remittance's
// entry took them off the party's account), against its ledger balance.
void carteraYDiario(std::vector<Fallo> &f)
{
    const std::map<QString, qint64> saldo = saldos();
    std::map<std::pair<QString, QString>, qint64> abiertos; // (side, party) -> pending
    filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERALADO, ACUCARTERACODIGOCLIENTE, TOTAL(ACUCARTERAIMPPENDIENTE) FROM "
                         "ACUCARTERATABLA WHERE TRIM(COALESCE(ACUCARTERARNUMREMESAS, '')) = '' GROUP BY 1, 2"),
          [&](dao::Recordset &r) {
              abiertos[{texto(r.value(0)), texto(r.value(1))}] += centimos(r.value(2).toDouble());
          });
    const auto compara = [&](const QString &lado, const QString &tercero, const QString &cuentaTercero, int signo,
                             const char *quien) {
        const auto a = abiertos.find({lado, tercero});
        const qint64 enCartera = a == abiertos.end() ? 0 : a->second;
        const auto s = saldo.find(cuentaTercero);
        const qint64 enDiario = s == saldo.end() ? 0 : signo * s->second;
        if (enCartera != enDiario)
            f.push_back({QStringLiteral("cartera-diario"),
                         QStringLiteral("El %1 %2: recibos pendientes %3, saldo de su cuenta %4 en el diario %5")
                             .arg(QLatin1String(quien), tercero, euros(enCartera), cuentaTercero, euros(enDiario))});
    };
    filas(data::BaseClientes, QStringLiteral("SELECT CliCodigo, CliPGC FROM ClientesTabla"), [&](dao::Recordset &r) {
        compara(QStringLiteral("V"), texto(r.value(0)), cuenta(r.value(1)), 1, "cliente");
    });
    filas(data::BaseProveedores, QStringLiteral("SELECT ProvCodigo, ProvCuentaPGC FROM ProveedoresTabla"),
          [&](dao::Recordset &r) { compara(QStringLiteral("C"), texto(r.value(0)), cuenta(r.value(1)), -1, "proveedor"); });
}

struct Factura {
    double numero = 0;
    QString serie, tercero, forma, fecha;
    qint64 total = 0;
};

// The invoices of a side, with their total checked against their parts.
std::vector<Factura> facturas(bool compra, std::vector<Fallo> &f)
{
    const dao::DatabaseRef &base = compra ? data::BaseComprasFacturas : data::BaseFacturas;
    const QString p = compra ? QStringLiteral("ComprasFactura") : QStringLiteral("FACTURA");
    const QString tabla = compra ? QStringLiteral("ComprasFacturaTabla") : QStringLiteral("FacturaTabla");
    std::vector<Factura> out;
    filas(base,
          QStringLiteral("SELECT %1Numero, %1Canal, %1Numcli, %1NumFPAGO, %1Fecha, %1Total, "
                         "%1Bases1 + %1Bases2 + %1Bases3, %1Cuotas1 + %1Cuotas2 + %1Cuotas3, "
                         "%1Recequiv1 + %1Recequiv2 + %1Recequiv3, %1Retirpf FROM %2")
              .arg(p, tabla),
          [&](dao::Recordset &r) {
              Factura x{r.value(0).toDouble(), texto(r.value(1)), texto(r.value(2)), texto(r.value(3)),
                        texto(r.value(4)), centimos(r.value(5).toDouble())};
              const qint64 partes = centimos(r.value(6).toDouble()) + centimos(r.value(7).toDouble()) +
                                    centimos(r.value(8).toDouble()) - centimos(r.value(9).toDouble());
              if (partes != x.total)
                  f.push_back({QStringLiteral("factura-partes"),
                               QStringLiteral("La factura %1 %2/%3: base + IVA + recargo − retención = %4, su total %5")
                                   .arg(compra ? QStringLiteral("de compra") : QStringLiteral("de venta"), x.serie,
                                        QString::number(qint64(x.numero)), euros(partes), euros(x.total))});
              out.push_back(x);
          });
    return out;
}

bool enCartera(const QString &forma)
{
    bool si = false;
    filas(data::BaseFormasPago, QStringLiteral("SELECT FORMINCLREMESAS FROM FORMASPAGO WHERE FORMCODIGO = ?"),
          [&](dao::Recordset &r) { si = texto(r.value(0)) == QLatin1String("1"); }, {forma});
    return si;
}

// What an invoice's receipts add up to: those in the portfolio (a returned
// one counts once, in its copy) and those collected and then removed,
// which only the journal's collection entries of the invoice still show.
void recibosDeFacturas(bool compra, const std::vector<Factura> &lista, std::vector<Fallo> &f)
{
    const QString lado = data::LadoRecibos(compra);
    for (const Factura &x : lista) {
        qint64 emitido = 0;
        int recibos = 0;
        filas(data::BaseRecibosCartera,
              QStringLiteral("SELECT ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, ACUCARTERARECIBOIMPAGADO FROM "
                             "ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND ACUCARTERALADO = ? AND "
                             "ACUCARTERAFACTURA = ? AND ACUCARTERACANAL = ?"),
              [&](dao::Recordset &r) {
                  ++recibos;
                  if (texto(r.value(2)) == QLatin1String("1"))
                      return; // its copy in the unpaid portfolio stands for it
                  emitido += centimos(r.value(0).toDouble());
              },
              {sesion().EjercicioActivo, lado, x.numero, x.serie});
        if (!enCartera(x.forma)) {
            if (recibos > 0)
                f.push_back({QStringLiteral("factura-recibos"),
                             QStringLiteral("La factura %1/%2, sin cartera en su forma de pago %3, tiene %4 recibos")
                                 .arg(x.serie, QString::number(qint64(x.numero)), x.forma, QString::number(recibos))});
            continue;
        }
        // What the portfolio recorded as collected when it removed the receipts.
        qint64 quitado = 0;
        filas(data::BaseRecibosCartera,
              QStringLiteral("SELECT TOTAL(LIQUIIMPORTE) FROM RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIO = ? AND "
                             "LIQUILADO = ? AND LIQUIFACTURA = ? AND LIQUICANAL = ? AND LIQUIQUITADO = '1'"),
              [&](dao::Recordset &r) { quitado = centimos(r.value(0).toDouble()); },
              {sesion().EjercicioActivo, lado, x.numero, x.serie});
        // A return's receivable is a credit: its receipts are negative.
        const qint64 debido = x.serie.compare(QLatin1String("AB"), Qt::CaseInsensitive) == 0 ? -x.total : x.total;
        if (emitido + quitado != debido)
            f.push_back({QStringLiteral("factura-recibos"),
                         QStringLiteral("La factura %1/%2 de %3: recibos %4 y cobros de recibos quitados %5, su total %6")
                             .arg(x.serie, QString::number(qint64(x.numero)), x.tercero, euros(emitido),
                                  euros(quitado), euros(debido))});
    }
}

// Each collection the portfolio recorded stands in the journal: its entry,
// with the party's line of that amount on the side of a collection.
void liquidacionesEnDiario(std::vector<Fallo> &f)
{
    filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT LIQUIASIENTO, LIQUILADO, LIQUIIMPORTE, LIQUIFACTURA, LIQUINUMRECIBO FROM "
                         "RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIOASIENTO = ?"),
          [&](dao::Recordset &r) {
              const bool compra = texto(r.value(1)) == QLatin1String("C");
              qint64 enDiario = 0;
              filas(data::BaseApuntes,
                    compra ? QStringLiteral("SELECT TOTAL(DebeAsiento) FROM lineaapunte WHERE NumeroAsiento = ? AND "
                                            "NumeroLinea = '00001'")
                           : QStringLiteral("SELECT TOTAL(HaberAsiento) FROM lineaapunte WHERE NumeroAsiento = ? AND "
                                            "NumeroLinea = '00002'"),
                    [&](dao::Recordset &d) { enDiario = centimos(d.value(0).toDouble() / data::PesetasPorEuro); },
                    {texto(r.value(0))});
              if (enDiario != centimos(r.value(2).toDouble()))
                  f.push_back({QStringLiteral("liquidacion-diario"),
                               QStringLiteral("El cobro anotado del recibo %1 de la factura %2 (%3) no está en su "
                                              "asiento %4 del diario, que dice %5")
                                   .arg(texto(r.value(4)), QString::number(qint64(r.value(3).toDouble())),
                                        euros(centimos(r.value(2).toDouble())), texto(r.value(0)), euros(enDiario))});
          },
          {sesion().EjercicioActivo});
}

// Each article's live stock, its warehouse rows, and the plain sum of the
// documents that exist.
std::map<QString, double> stockVivo()
{
    std::map<QString, double> s;
    filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, Stock FROM ArticulosTabla"),
          [&](dao::Recordset &r) { s[texto(r.value(0))] = r.value(1).toDouble(); });
    return s;
}

std::map<QString, double> stockAlmacenes()
{
    std::map<QString, double> s;
    filas(data::BaseStocks, QStringLiteral("SELECT CSTOCKARTICULO, TOTAL(CSTOCKSTOCK) FROM CSTOCK GROUP BY 1"),
          [&](dao::Recordset &r) { s[texto(r.value(0))] += r.value(1).toDouble(); });
    return s;
}

// A file of the company that TORVEX may not hold open (what the import and
// the production program keep): the open one, else read where it exists.
template <typename F>
void deFichero(const dao::DatabaseRef &enUso, const QString &nombre, F &&lee)
{
    if (abierta(enUso)) {
        lee(enUso);
        return;
    }
    const QString ruta = data::RutaEmpresa(nombre);
    if (!QFileInfo::exists(ruta))
        return;
    const dao::DatabaseRef propia = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
    lee(propia);
    propia->Close();
}

// The sales invoices the import stored, which moved no stock: (series, number).
std::set<std::pair<QString, double>> importadas()
{
    std::set<std::pair<QString, double>> s;
    deFichero(exchange::BaseTraspasos, QStringLiteral("Traspasos.MDB"), [&](const dao::DatabaseRef &b) {
        filas(b, QStringLiteral("SELECT TRASCanal, TRASNumero FROM FacturasTraspasadas WHERE TRASEjercicio = ?"),
              [&](dao::Recordset &r) { s.insert({texto(r.value(0)).toUpper(), r.value(1).toDouble()}); },
              {sesion().EjercicioActivo});
    });
    return s;
}

// What the finished production orders moved: each line's units per unit
// made times the units, out of its article (rounded as the company's
// quantities are), and the units made into the article the order's bill
// makes.
void stockDeProduccion(std::map<QString, double> &s)
{
    std::map<QString, QString> fabrica; // bill -> article it makes
    filas(data::BaseEscandallos, QStringLiteral("SELECT ESCANCODIGO, ESCANCODARTI FROM ESCANTABLA"),
          [&](dao::Recordset &r) { fabrica[texto(r.value(0))] = texto(r.value(1)); });
    deFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        // The orders of one file for every year: each moved the stock of the
        // year it booked, which an earlier year's carried stock holds.
        const int ejercicio = sesion().EjercicioActivo.trimmed().toInt();
        std::set<QString> delEjercicio;
        // The year its saves booked; else that of its closing, or of its date.
        filas(b,
              QStringLiteral("SELECT o.NORDEN, (SELECT r.CANTIDAD FROM PRODUCCIONRESERVAS r WHERE r.NORDEN = o.NORDEN "
                             "AND r.CODART = '' LIMIT 1), o.FCIERRE, o.FORDEN FROM PRODUCCION o WHERE o.ESTADO = '2'"),
              [&](dao::Recordset &r) {
                  const int reservado = r.value(1).isNull() ? 0 : int(r.value(1).toDouble());
                  const QDate cierre = r.value(2).toDate();
                  const int anio = reservado > 0 ? reservado : (cierre.isValid() ? cierre : r.value(3).toDate()).year();
                  if (anio == ejercicio)
                      delEjercicio.insert(r.value(0).toString());
              });
        filas(b,
              QStringLiteral("SELECT o.NORDEN, o.UNIDADES, l.PROLINEASCODARTI, l.PROLINEASUNI FROM PRODUCCION o "
                             "LEFT JOIN PRODUCCIONLINEAS l ON l.PROLINEASORDEN = o.NORDEN WHERE o.ESTADO = '2' "
                             "ORDER BY o.NORDEN, l.PROLINEASNUMLI"),
              [&](dao::Recordset &r) {
                  const double unidades = r.value(1).toDouble();
                  if (delEjercicio.count(r.value(0).toString()) && !r.value(2).isNull())
                      s[texto(r.value(2))] -= std::round(r.value(3).toDouble() * unidades * 100) / 100;
              });
        filas(b, QStringLiteral("SELECT NORDEN, CODART, UNIDADES FROM PRODUCCION WHERE ESTADO = '2'"),
              [&](dao::Recordset &r) {
                  if (!delEjercicio.count(r.value(0).toString()))
                      return;
                  const QString codigo = texto(r.value(1));
                  const auto f = fabrica.find(codigo);
                  s[f == fabrica.end() || f->second.isEmpty() ? codigo : f->second] += r.value(2).toDouble();
              });
    });
}

// What the documents that exist move, counted by their links: a delivery
// note's lines go out (a pending ticket's not yet), an invoice's lines go
// out unless a note that names that invoice moved them, a return's come
// in; purchases the other way round, a purchase invoice's lines taken from
// the note its header names being that note's. The roads whose save moves
// no stock move none here: an imported invoice, a periodic invoice (its
// lines bill a period), an expense (a purchase invoice of the expense
// series on the expense article). The finished production orders move
// theirs.
std::map<QString, double> stockDeDocumentos()
{
    std::map<QString, double> s;
    // A year starts from the stock carried into it; an article none was
    // carried for, from its own initial stock.
    std::set<QString> arrastrados;
    if (data::BaseStocks->TableDefs()[QStringLiteral("CSTOCK")]->Fields().contains(QStringLiteral("CSTOCKINICIAL")))
        filas(data::BaseStocks,
              QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKINICIAL FROM CSTOCK WHERE CSTOCKINICIAL IS NOT NULL"),
              [&](dao::Recordset &r) {
                  arrastrados.insert(texto(r.value(0)));
                  s[texto(r.value(0))] += r.value(1).toDouble();
              });
    filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, CampoNumeroLibre4 FROM ArticulosTabla"),
          [&](dao::Recordset &r) {
              if (!arrastrados.count(texto(r.value(0))))
                  s[texto(r.value(0))] += r.value(1).toDouble();
          });
    filas(data::BaseAlbaranes,
          QStringLiteral("SELECT l.ALBARAN2CodArticulo, l.ALBARAN2Cantidad, COALESCE(c.%1, 0), "
                         "TRIM(COALESCE(c.ALBARANCodigoCaja, '')) FROM ALBARANESLineas l LEFT JOIN AlbaranesTabla c "
                         "ON c.ALBARANNumero = l.ALBARAN2Numero AND c.ALBARANCanal = l.ALBARAN2Canal")
              .arg(data::CampoEstadoTicket),
          [&](dao::Recordset &r) {
              if (!texto(r.value(3)).isEmpty() && r.value(2).toInt() == 2)
                  return;
              s[texto(r.value(0))] -= r.value(1).toDouble();
          });
    // The note lines that name an invoice: (series, invoice, note, article).
    std::set<std::tuple<QString, double, double, QString>> deAlbaran;
    filas(data::BaseAlbaranes,
          QStringLiteral("SELECT ALBARAN2Canal, ALBARAN2DocuVa, ALBARAN2Numero, ALBARAN2CodArticulo FROM "
                         "ALBARANESLineas WHERE ALBARAN2DocuVa <> 0"),
          [&](dao::Recordset &r) {
              deAlbaran.insert({texto(r.value(0)).toUpper(), r.value(1).toDouble(), r.value(2).toDouble(),
                                texto(r.value(3))});
          });
    std::set<std::pair<QString, double>> sinStock = importadas();
    // A periodic invoice moves no stock, a line typed into it later neither:
    // its road is the document's.
    filas(data::BaseFacturas,
          QStringLiteral("SELECT DISTINCT FACTURAS2Canal, FACTURAS2Numero FROM FACTURASLineas WHERE "
                         "TRIM(COALESCE(FACTURAS2Inicio, '')) <> ''"),
          [&](dao::Recordset &r) { sinStock.insert({texto(r.value(0)).toUpper(), r.value(1).toDouble()}); });
    filas(data::BaseFacturas,
          QStringLiteral("SELECT FACTURAS2CodArticulo, FACTURAS2Cantidad, FACTURAS2Canal, FACTURAS2Numero, "
                         "FACTURAS2DocuViene, TRIM(COALESCE(FACTURAS2Inicio, '')) FROM FACTURASLineas"),
          [&](dao::Recordset &r) {
              const QString articulo = texto(r.value(0));
              const QString serie = texto(r.value(2)).toUpper();
              const double cantidad = r.value(1).toDouble();
              if (sinStock.count({serie, r.value(3).toDouble()}) || !texto(r.value(5)).isEmpty())
                  return;
              if (serie == QLatin1String("AB")) {
                  s[articulo] += cantidad;
                  return;
              }
              if (deAlbaran.count({serie, r.value(3).toDouble(), r.value(4).toDouble(), articulo}))
                  return;
              s[articulo] -= cantidad;
          });
    filas(data::BaseComprasAlbaranes,
          QStringLiteral("SELECT COMPRASALBARAN2CodArticulo, COMPRASALBARAN2Cantidad FROM COMPRASALBARANESLineas"),
          [&](dao::Recordset &r) { s[texto(r.value(0))] += r.value(1).toDouble(); });
    filas(data::BaseComprasFacturas,
          QStringLiteral("SELECT l.ComprasFacturaS2CodArticulo, l.ComprasFacturaS2Cantidad, l.ComprasFacturaS2Canal, "
                         "l.ComprasFacturaS2DocuViene, TRIM(COALESCE(c.ComprasFacturaNumeroAlbara, '')) FROM "
                         "ComprasFacturaSLineas l LEFT JOIN ComprasFacturaTabla c ON c.ComprasFacturaNumero = "
                         "l.ComprasFacturaS2Numero AND c.ComprasFacturaCanal = l.ComprasFacturaS2Canal"),
          [&](dao::Recordset &r) {
              if (texto(r.value(2)).toUpper() == QLatin1String("AB"))
                  return; // a return to the supplier moves no stock when saved
              if (texto(r.value(2)).toUpper() == QLatin1String("GS") && texto(r.value(0)) == finance::ArticuloGastos)
                  return;
              const double viene = r.value(3).toDouble();
              if (viene != 0 && texto(r.value(4)).toDouble() == viene)
                  return;
              s[texto(r.value(0))] += r.value(1).toDouble();
          });
    stockDeProduccion(s);
    return s;
}

QString unidades(double u) { return QString::number(u, 'f', 3); }

void stock(std::vector<Fallo> &f)
{
    const std::map<QString, double> vivo = stockVivo();
    const std::map<QString, double> almacenes = stockAlmacenes();
    const std::map<QString, double> documentos = stockDeDocumentos();
    const auto de = [](const std::map<QString, double> &m, const QString &a) {
        const auto i = m.find(a);
        return i == m.end() ? 0.0 : i->second;
    };
    // The article's stock is the shelf's, in the last year: an earlier year's
    // warehouses hold that year's own figures, which its documents must give.
    if (data::EjercicioSiguienteDeStocks(sesion().EjercicioActivo)) {
        for (const auto &[articulo, v] : almacenes)
            if (std::abs(v - de(documentos, articulo)) > 1e-6)
                f.push_back({QStringLiteral("stock-documentos"),
                             QStringLiteral("El artículo %1: sus almacenes suman %2, los documentos que existen mueven %3")
                                 .arg(articulo, unidades(v), unidades(de(documentos, articulo)))});
        return;
    }
    for (const auto &[articulo, v] : vivo) {
        if (std::abs(v - de(almacenes, articulo)) > 1e-6)
            f.push_back({QStringLiteral("stock-almacenes"),
                         QStringLiteral("El artículo %1: stock %2, sus almacenes suman %3")
                             .arg(articulo, unidades(v), unidades(de(almacenes, articulo)))});
        if (std::abs(v - de(documentos, articulo)) > 1e-6)
            f.push_back({QStringLiteral("stock-documentos"),
                         QStringLiteral("El artículo %1: stock %2, los documentos que existen mueven %3")
                             .arg(articulo, unidades(v), unidades(de(documentos, articulo)))});
    }
    // What each regularisation writes must be what is there: run it, and
    // read what it wrote (when it agrees it writes what was there).
    for (const bool sobreFacturas : {false, true}) {
        const tools::ResultadoRegularizacion r = tools::RegularizaStocks({}, sobreFacturas);
        if (!r.grabado) {
            f.push_back({QStringLiteral("stock-regularizacion"),
                         QStringLiteral("La regularización no se ha hecho: %1").arg(r.error)});
            return;
        }
        const std::map<QString, double> regularizado = stockVivo();
        for (const auto &[articulo, v] : vivo)
            if (std::abs(v - de(regularizado, articulo)) > 1e-6)
                f.push_back({QStringLiteral("stock-regularizacion"),
                             QStringLiteral("El artículo %1: stock %2, la regularización sobre %3 escribe %4")
                                 .arg(articulo, unidades(v),
                                      sobreFacturas ? QStringLiteral("facturas") : QStringLiteral("albaranes"),
                                      unidades(de(regularizado, articulo)))});
    }
}

// A carried line names the document it went into: that document holds a
// line that came from it, with its article.
void lineasLlevadas(std::vector<Fallo> &f)
{
    struct Origen {
        const char *nombre;
        const dao::DatabaseRef *base;
        const char *lineas, *prefijo;
        // A delivered line keeps its article where it is billed; an order's
        // or a quotation's may be served by another.
        bool mismoArticulo;
    };
    struct Destino {
        const dao::DatabaseRef *base;
        const char *cabecera, *prefijoCabecera, *lineas, *prefijo;
    };
    const Destino factura{&data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2"};
    const Destino albaran{&data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2"};
    const Destino pedido{&data::BasePedidos, "PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2"};
    const struct {
        Origen origen;
        std::vector<Destino> destinos;
    } cadenas[] = {
        {{"albarán", &data::BaseAlbaranes, "ALBARANESLineas", "ALBARAN2", true}, {factura}},
        {{"pedido", &data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2", false}, {albaran, factura}},
        {{"presupuesto", &data::BasePresupuestos, "PresupuestoLineas", "PRECOM2", false}, {pedido, albaran, factura}},
    };
    for (const auto &c : cadenas) {
        filas(*c.origen.base,
              QStringLiteral("SELECT %1Numero, %1Linea, %1CodArticulo, %1DocuVa, %1Canal FROM %2 WHERE %1DocuVa <> 0")
                  .arg(QLatin1String(c.origen.prefijo), QLatin1String(c.origen.lineas)),
              [&](dao::Recordset &r) {
                  const double numero = r.value(0).toDouble(), va = r.value(3).toDouble();
                  const QString articulo = texto(r.value(2)), serie = texto(r.value(4));
                  bool hallada = false;
                  for (const Destino &d : c.destinos) {
                      filas(*d.base,
                            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2Numero = ? AND %2Canal = ? AND "
                                           "%2DocuViene = ? AND (%2CodArticulo = ? OR ?)")
                                .arg(QLatin1String(d.lineas), QLatin1String(d.prefijo)),
                            [&](dao::Recordset &n) { hallada = hallada || n.value(0).toInt() > 0; },
                            {va, serie, numero, articulo, c.origen.mismoArticulo ? 0 : 1});
                  }
                  if (!hallada)
                      f.push_back({QStringLiteral("linea-llevada"),
                                   QStringLiteral("La línea %1 (%2) del %3 %4/%5 dice ir al documento %6, que no "
                                                  "tiene ninguna línea que venga de ella")
                                       .arg(QString::number(r.value(1).toDouble()), articulo,
                                            QString::fromUtf8(c.origen.nombre), serie, QString::number(qint64(numero)),
                                            QString::number(qint64(va)))});
              });
    }
}

// A commission row stands for one stored line of its document: that line,
// with its article, and the sale its commission is on. The sale is the
// line's amount less its green-dot fee and its share of the general
// discount, to the cent so that a document's lines add up to its sales
// less their fees and the discount rounded once: each line's own figure
// rounded, the first of the largest taking what is left.
void comisiones(std::vector<Fallo> &f)
{
    if (!abierta(data::BaseComisiones))
        return;
    struct Lineas {
        const char *tipo;
        const dao::DatabaseRef *base;
        const char *tabla, *prefijo;
    };
    const Lineas kinds[] = {
        {"FACT", &data::BaseFacturas, "FACTURASLineas", "FACTURAS2"},
        {"DEVO", &data::BaseFacturas, "FACTURASLineas", "FACTURAS2"},
        {"ALBA", &data::BaseAlbaranes, "ALBARANESLineas", "ALBARAN2"},
        {"PEDI", &data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2"},
        {"PRES", &data::BasePresupuestos, "PresupuestoLineas", "PRECOM2"},
    };
    // Each document's lines once: line number to (article, sale in cents).
    using Ventas = std::map<double, std::pair<QString, qint64>>;
    std::map<std::tuple<const Lineas *, QString, double>, Ventas> documentos;
    const auto ventas = [&](const Lineas &k, const QString &serie, double numero) -> const Ventas & {
        const auto clave = std::tuple{&k, serie, numero};
        if (const auto it = documentos.find(clave); it != documentos.end())
            return it->second;
        struct Linea {
            double numero;
            QString articulo;
            double figura;
        };
        std::vector<Linea> lineas;
        double sinTasa = 0, descuento = 0;
        filas(*k.base,
              QStringLiteral("SELECT %1Linea, %1CodArticulo, COALESCE(%1Importe, 0), COALESCE(%1Cantidad * "
                             "%1TasaPuntoVerde, 0), COALESCE(%1CuotaDesc, 0) FROM %2 WHERE %1Numero = ? AND %1Canal = ? "
                             "ORDER BY %1Linea")
                  .arg(QLatin1String(k.prefijo), QLatin1String(k.tabla)),
              [&](dao::Recordset &l) {
                  const double importe = l.value(2).toDouble(), tasa = l.value(3).toDouble(),
                               cuota = l.value(4).toDouble();
                  lineas.push_back({l.value(0).toDouble(), texto(l.value(1)), importe - tasa - cuota});
                  sinTasa += importe - tasa;
                  descuento += cuota;
              },
              {numero, serie});
        Ventas v;
        size_t mayor = 0;
        for (size_t i = 1; i < lineas.size(); ++i)
            if (std::abs(lineas[i].figura) > std::abs(lineas[mayor].figura))
                mayor = i;
        qint64 resto = centimos(RedondeaImporte(sinTasa)) - centimos(RedondeaImporte(descuento));
        for (size_t i = 0; i < lineas.size(); ++i)
            if (i != mayor) {
                const qint64 c = centimos(RedondeaImporte(lineas[i].figura));
                v[lineas[i].numero] = {lineas[i].articulo, c};
                resto -= c;
            }
        if (!lineas.empty())
            v[lineas[mayor].numero] = {lineas[mayor].articulo, resto};
        return documentos.emplace(clave, std::move(v)).first->second;
    };
    filas(data::BaseComisiones,
          QStringLiteral("SELECT COMISIONESDOCUMENTO, COMICANAL, COMIDOCUMENTO, COMILINEA, COMIARTICULO, "
                         "COMICOMISION, COMIIMPCOMISION, COMIPRECIOVENTA FROM COMISIONESTAB"),
          [&](dao::Recordset &r) {
              const QString tipo = texto(r.value(0)), serie = texto(r.value(1)), articulo = texto(r.value(4));
              const double numero = r.value(2).toDouble(), linea = r.value(3).toDouble();
              const QString cual = QStringLiteral("La comisión de la línea %1 del documento %2 %3/%4")
                                       .arg(QString::number(linea), tipo, serie, QString::number(qint64(numero)));
              const Lineas *k = nullptr;
              for (const Lineas &l : kinds)
                  if (tipo == QLatin1String(l.tipo))
                      k = &l;
              if (!k)
                  return;
              const Ventas &v = ventas(*k, serie, numero);
              const auto guardada = v.find(linea);
              if (guardada == v.end()) {
                  f.push_back({QStringLiteral("comisiones"), cual + QStringLiteral(": el documento no tiene esa línea")});
                  return;
              }
              const qint64 importe = guardada->second.second;
              if (guardada->second.first != articulo || centimos(r.value(7).toDouble()) != importe)
                  f.push_back({QStringLiteral("comisiones"),
                               cual + QStringLiteral(": es de %1 por %2, la línea de %3 por %4")
                                          .arg(articulo, euros(centimos(r.value(7).toDouble())), guardada->second.first,
                                               euros(importe))});
          });
}

// A number names one document of its kind and series in the year, and one
// receipt of its invoice, whichever portfolio it is in.
void numerosUnicos(std::vector<Fallo> &f)
{
    for (const char *tipo : {"PRES", "PEDI", "ALBA", "FACT", "CPED", "CALB", "CFAC"}) {
        const documents::TablasDocumento *t = documents::TablasDe(QString::fromLatin1(tipo));
        if (!t || !abierta(*t->base))
            continue;
        filas(*t->base,
              QStringLiteral("SELECT %1, %2, COUNT(*) FROM %3 GROUP BY 1, 2 HAVING COUNT(*) > 1")
                  .arg(t->C("Canal"), t->C("Numero"), t->Cabecera()),
              [&](dao::Recordset &r) {
                  f.push_back({QStringLiteral("numero-repetido"),
                               QStringLiteral("El número %1 de la serie %2 lo tienen %3 documentos %4")
                                   .arg(QString::number(qint64(r.value(1).toDouble())), texto(r.value(0)),
                                        r.value(2).toString(), QString::fromLatin1(tipo))});
              });
    }
    filas(data::BaseRecibosCartera,
          QStringLiteral("SELECT ACUCARTERAEJERCICIO, ACUCARTERALADO, ACUCARTERACANAL, ACUCARTERAFACTURA, "
                         "ACUCARTERANUMRECIBO, COUNT(*) FROM ACUCARTERATABLA GROUP BY 1, 2, 3, 4, 5 HAVING COUNT(*) > 1"),
          [&](dao::Recordset &r) {
              f.push_back({QStringLiteral("numero-repetido"),
                           QStringLiteral("El recibo %1 de la factura %2/%3 (%4, %5) está %6 veces")
                               .arg(texto(r.value(4)), texto(r.value(2)),
                                    QString::number(qint64(r.value(3).toDouble())), texto(r.value(0)),
                                    texto(r.value(1)), r.value(5).toString())});
          });
}

} // namespace

Estado Toma()
{
    Estado e;
    auto &motor = dao::DBEngine::instance();
    for (int w = 0; w < motor.workspaceCount(); ++w)
        for (const dao::DatabaseRef &base : motor.workspace(w).databases()) {
            // A user's own scratch files (the windows' temporary documents) are not the books.
            const QString fichero = QFileInfo(base->name()).fileName();
            if (!abierta(base) || fichero.contains(sesion().UsuarioActivo, Qt::CaseInsensitive))
                continue;
            QStringList tablas;
            filas(base, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                  [&](dao::Recordset &r) { tablas << r.value(0).toString(); });
            // By table, so that a change names where it lies.
            for (const QString &t : tablas)
                base->AppendRows(e.filas[fichero + QLatin1Char('/') + t],
                                 QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        }
    e.ejercicio = sesion().EjercicioActivo.trimmed();
    e.asientos = asientos();
    e.stock = stockVivo();
    return e;
}

std::vector<Fallo> Comprueba(const Estado &antes, bool borrado)
{
    std::vector<Fallo> f;
    asientosCuadran(f);
    numerosDeAsiento(antes, borrado, f);
    carteraYDiario(f);
    liquidacionesEnDiario(f);
    for (const bool compra : {false, true})
        recibosDeFacturas(compra, facturas(compra, f), f);
    lineasLlevadas(f);
    numerosUnicos(f);
    comisiones(f);
    stock(f);
    CajaCuadra(f);
    IvaDeclarado(f);
    const QStringList omite = qEnvironmentVariable("TORVEX_SECUENCIA_OMITE").split(u',', Qt::SkipEmptyParts);
    std::erase_if(f, [&](const Fallo &x) { return omite.contains(x.comprobacion); });
    return f;
}

bool Iguales(const Estado &a, const Estado &b) { return a.filas == b.filas; }

QStringList Diferencias(const Estado &a, const Estado &b)
{
    QStringList out;
    for (const auto &[fichero, imagen] : b.filas) {
        const auto i = a.filas.find(fichero);
        if (i == a.filas.end() || i->second != imagen)
            out << fichero;
    }
    for (const auto &[fichero, imagen] : a.filas)
        if (!b.filas.count(fichero))
            out << fichero;
    return out;
}

} // namespace torvex::secuencia
