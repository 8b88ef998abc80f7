#include "secuencia/Anexos.h"

#include "data/companias/Caducidades.h"
#include "data/produccion/MProduccion.h"
#include "platform/dao/Recordset.h"
#include "secuencia/Documentos.h"
#include "secuencia/Existencias.h"
#include "secuencia/Lectura.h"

namespace torvex::secuencia {

void NumerosDeSerie(const Libro &libro, std::vector<Fallo> &f)
{
    if (!Abierta(data::BaseCaducidades))
        return;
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
              if (!d) {
                  f.push_back({QStringLiteral("numeros-de-serie"), fila + QStringLiteral(" es de un documento que no existe")});
                  return;
              }
              const auto l = std::find_if(d->lineas.begin(), d->lineas.end(),
                                          [&](const LineaGuardada &x) { return x.linea == linea; });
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
