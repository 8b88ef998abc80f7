/*
 * Checks rows kept outside the documents against the documents they name, and adds a Fallo for
 * each row that does not agree. Two checks read the extendido table of the warranty database: one
 * looks for the document and line behind each row, the other compares the end date with what was
 * typed. The second depends on AnotaGarantias having filled the shared map of GarantiasTecleadas
 * beforehand; with an empty map it reports nothing. The third reads the production orders and
 * looks for their delivery notes through the books of all the years in the Modelo.
 */
#include "secuencia/Anexos.h"

#include "data/companias/Caducidades.h"
#include "data/produccion/MProduccion.h"
#include "platform/dao/Recordset.h"
#include "secuencia/Documentos.h"
#include "secuencia/Existencias.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

namespace torvex::secuencia {

void NumerosDeSerie(const Libro &libro, std::vector<Fallo> &f)
{
    // Without an open warranty database there is nothing to compare, and the check ends with no
    // failure.
    if (!Abierta(data::BaseCaducidades))
        return;
    // The order of the rows fixes the order of the failures, so two runs over the same data report
    // alike.
    Filas(data::BaseCaducidades,
          QStringLiteral("SELECT extendocumento, canalex, docuex, lineaex, articuloex, serieex FROM extendido ORDER BY "
                         "extendocumento, canalex, docuex, lineaex"),
          [&](dao::Recordset &r) {
              const QString tipo = Texto(r.value(0)).trimmed(), serie = Texto(r.value(1)).trimmed().toUpper();
              const double numero = Numero(r.value(2)), linea = Numero(r.value(3));
              const QString articulo = Texto(r.value(4)).trimmed(), numeroSerie = Texto(r.value(5)).trimmed();
              const QString fila = QStringLiteral("El número de serie «%1» de la línea %2 del %3 %4/%5")
                                       .arg(numeroSerie, QString::number(linea), tipo, serie,
                                            QString::number(qint64(numero)));
              const DocumentoGuardado *d = libro.Busca(tipo, serie, numero);
              // The return leaves only the callback for this row, and the reading goes on with the
              // next one. It also keeps d from being used as null below.
              if (!d) {
                  f.push_back({QStringLiteral("numeros-de-serie"), fila + QStringLiteral(" es de un documento que no existe")});
                  return;
              }
              const auto l = std::find_if(d->lineas.begin(), d->lineas.end(),
                                          [&](const LineaGuardada &x) { return x.linea == linea; });
              // The test for end() comes first, so l is only dereferenced when the line was found.
              // Articles compare without regard to case. An empty serial number is a failure on
              // any kind but PEDI, and is looked at only once line and article agree.
              if (l == d->lineas.end() || l->articulo.compare(articulo, Qt::CaseInsensitive) != 0)
                  f.push_back({QStringLiteral("numeros-de-serie"),
                               fila + QStringLiteral(" es del artículo %1, que no está en esa línea de %2")
                                          .arg(articulo, d->Nombre())});
              else if (numeroSerie.isEmpty() && tipo != QLatin1String("PEDI"))
                  f.push_back({QStringLiteral("numeros-de-serie"),
                               fila + QStringLiteral(" está vacío: esa línea de %1 no lleva número de serie")
                                          .arg(d->Nombre())});
          });
}

std::map<ClaveDeRegistro, GarantiaTecleada> &GarantiasTecleadas()
{
    // One map for the whole process, built on first use and handed out by reference: what
    // AnotaGarantias writes is what GarantiasDesdeLaFecha reads.
    static std::map<ClaveDeRegistro, GarantiaTecleada> g;
    return g;
}

void AnotaGarantias(const std::vector<Lectura> &lecturas)
{
    for (const Lectura &l : lecturas) {
        const QStringList k = l.clave.split(u'|');
        // The counts are checked before any index is used: three parts in the key and five texts.
        // A reading of another window or shape is skipped without a failure.
        if (l.ventana != QStringLiteral("Garantía tecleada") || k.size() != 3 || l.textos.size() != 5)
            continue;
        // Readings of one document share an entry, made on the first of them. With key "ALBA|00|8"
        // read twice, for serial numbers A1 and A2, numeros ends as {A1, A2}, while date, article
        // and days are those of the last reading.
        GarantiaTecleada &g = GarantiasTecleadas()[{l.textos[0], k[0], k[1], k[2].toDouble()}];
        g.fecha = QDate::fromString(l.textos[1], QStringLiteral("dd/MM/yyyy"));
        g.articulo = l.textos[2];
        g.dias = l.textos[3].toInt();
        g.numeros.insert(l.textos[4]);
    }
}

void GarantiasDesdeLaFecha(const Libro &libro, std::vector<Fallo> &f)
{
    if (!Abierta(data::BaseCaducidades))
        return;
    for (const auto &[k, g] : GarantiasTecleadas()) {
        const auto &[ano, tipo, serie, numero] = k;
        // Only documents of this book's year are looked up, since the same number can stand in
        // another year. A document that is no longer there is passed over here.
        const DocumentoGuardado *d = ano == libro.ejercicio ? libro.Busca(tipo, serie, numero) : nullptr;
        if (!d)
            continue;
        // The end counts from the typed date: 13/05/2026 with 30 days must end on 12/06/2026.
        const QString debe = g.fecha.addDays(g.dias).toString(QStringLiteral("dd/MM/yyyy"));
        Filas(data::BaseCaducidades,
              QStringLiteral("SELECT lineaex, serieex, cadudidadex FROM extendido WHERE extendocumento = ? AND canalex = ? "
                             "AND docuex = ? AND articuloex = ? ORDER BY lineaex"),
              [&](dao::Recordset &r) {
                  const QString numeroSerie = Texto(r.value(1)).trimmed(), acaba = Texto(r.value(2)).trimmed();
                  // Rows with a serial number that was not typed are left alone. The dates compare
                  // as text, so the stored one must have the form dd/MM/yyyy; an empty one differs
                  // too and is reported as "sin fecha".
                  if (!g.numeros.count(numeroSerie) || acaba == debe)
                      return;
                  f.push_back({QStringLiteral("garantia"),
                               QStringLiteral("La garantía del número de serie «%1» de la línea %2 %3, con fecha %4, "
                                              "acaba %5: el artículo %6 da %7 días, debe acabar el %8")
                                   .arg(numeroSerie, QString::number(Numero(r.value(0))), d->Del(),
                                        g.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                        acaba.isEmpty() ? QStringLiteral("sin fecha") : QStringLiteral("el ") + acaba,
                                        g.articulo, QString::number(g.dias), debe)});
              },
              {tipo, serie, numero, g.articulo});
    }
}

void AlbaranesDeOrdenes(const Modelo &modelo, std::vector<Fallo> &f)
{
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b,
              QStringLiteral("SELECT NORDEN, DOCUVA, TRIM(COALESCE(CANAL, '')), CODCLI FROM PRODUCCION WHERE "
                             "TRIM(COALESCE(DOCUVATIPO, '')) = 'ALBA' AND DOCUVA > 0 ORDER BY NORDEN"),
              [&](dao::Recordset &r) {
                  const QString orden = Texto(r.value(0)).trimmed(), cliente = Texto(r.value(3)).trimmed();
                  const double numero = Numero(r.value(1));
                  // A link of an older file names no series: the default one.
                  QString serie = Texto(r.value(2)).toUpper();
                  if (serie.isEmpty())
                      serie = QStringLiteral("00");
                  // A note counts only if its customer is the order's, because series and number
                  // can repeat from one year to another. The first match in any year ends the
                  // callback for this order, so the failure below is reached only when no year has
                  // one.
                  for (const Modelo::Ano &a : modelo.Anos())
                      if (const DocumentoGuardado *d = a.libro->Busca(QStringLiteral("ALBA"), serie, numero);
                          d && d->tercero.compare(cliente, Qt::CaseInsensitive) == 0)
                          return;
                  f.push_back({QStringLiteral("orden-albaran"),
                               QStringLiteral("La orden de producción %1 es del albarán %2/%3, que no existe para su "
                                              "cliente %4 en ningún ejercicio")
                                   .arg(orden, serie, QString::number(qint64(numero)), cliente)});
              });
    });
}

} // namespace torvex::secuencia
