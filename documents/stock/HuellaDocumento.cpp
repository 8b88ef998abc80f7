#include "documents/stock/HuellaDocumento.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "documents/stock/TablasDocumento.h"

namespace torvex::documents {

namespace {

bool abierta(const dao::DatabaseRef &b)
{
    return b.isSet() && b->isOpen();
}

// What a sales save rewrites beside the lines: the extended rows, kept
// under "FACT" for every kind stored as an invoice, and the commission rows
// of the document's own kind. A settlement's marks on those rows are no
// change of the document.
void anexos(QByteArray &filas, const TablasDocumento &t, const QString &tipo, double numero, const QString &serie)
{
    filas.append('\x1d');
    if (abierta(data::BaseCaducidades))
        data::BaseCaducidades->AppendRows(
            filas,
            QStringLiteral("SELECT * FROM extendido WHERE docuex = ? AND canalex = ? AND extendocumento = ? ORDER BY lineaex"),
            dao::Params{numero, serie, t.Es(kFact) ? QStringLiteral("FACT") : QLatin1String(t.tipo)});
    filas.append('\x1d');
    if (abierta(data::BaseComisiones))
        data::BaseComisiones->AppendRows(filas,
                                         QStringLiteral("SELECT COMIDOCUMENTO, COMIARTICULO, COMILINEA, COMIREPRESENTANTE, "
                                                        "COMICOMISION, COMIIMPCOMISION, COMIFECHALIQUID, "
                                                        "COMIPRECIOVENTA, COMIPRECIOCOSTE, COMIUNIDADCOSTE, "
                                                        "COMICODCLIENTE, COMINOMCLIENTE, COMISIONESDOCUMENTO, "
                                                        "COMICANAL FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND "
                                                        "COMISIONESDOCUMENTO = ? AND COMICANAL = ? ORDER BY COMILINEA, "
                                                        "COMIARTICULO"),
                                         dao::Params{numero, tipo.trimmed(), serie});
}

} // namespace

QByteArray HuellaGuardada(const QString &tipo, double numero, const QString &serie)
{
    const TablasDocumento *t = TablasDe(tipo.trimmed());
    if (!t || !t->base->isSet() || !(*t->base)->isOpen())
        return {};
    dao::Database &b = t->Base();
    // The rows themselves, kept whole: comparing them costs less than a
    // digest of them would.
    QByteArray filas;
    filas.reserve(16384);
    b.AppendRows(filas,
                 QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?").arg(t->Cabecera(), t->C("Numero"), t->C("Canal")),
                 dao::Params{numero, serie.trimmed()});
    filas.append('\x1d');
    b.AppendRows(filas,
                 QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY %4")
                     .arg(t->Lineas(), t->L("Numero"), t->L("Canal"), t->L("Linea")),
                 dao::Params{numero, serie.trimmed()});
    if (t->lado->anexosDeLinea)
        anexos(filas, *t, tipo, numero, serie.trimmed());
    return filas;
}

QString TextoDocumentoCambiado(double numero, const QString &serie)
{
    return QStringLiteral("Otro puesto ha modificado o eliminado el documento número %1 de la serie %2 desde que se "
                          "abrió aquí. Vuelva a abrirlo para ver sus cambios antes de grabar.")
        .arg(qint64(numero))
        .arg(serie);
}

} // namespace torvex::documents
