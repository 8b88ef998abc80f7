/*
 * Draws document numbers from the sales counters and checks each one against the stored headers
 * before giving it out; it also works out the next line number of a stored invoice.
 */
#include "documents/ciclo/NumeracionCiclo.h"

#include "data/empresa/Contadores.h"
#include "data/ventas/Facturas.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

namespace torvex::documents {

namespace {

// A counter far behind its documents gives up rather than drawing for ever.
constexpr int kIntentos = 1000;

} // namespace

QString TipoDeCodigo(int codigo)
{
    static const char *const tipos[] = {"PRES", "PEDI", "ALBA", "FACT"};
    return codigo >= 0 && codigo < 4 ? QLatin1String(tipos[codigo]) : QString();
}

// With 5 and 6 already stored and a counter that yields 5, the loop draws 5, 6 and 7 and returns
// 7. A code outside 0 to 3 has no kind and throws.
double SiguienteNumero(int codigo, const QString &serie)
{
    const QString tipo = TipoDeCodigo(codigo);
    const ClaseVentas *k = ClaseVentasDe(tipo);
    if (!k)
        throw dao::Error(dao::err::ItemNotFound, QString::number(codigo));
    dao::Recordset *cab = k->cabecera->isSet() ? k->cabecera->get() : nullptr;
    if (!cab)
        throw dao::Error(dao::err::ObjectNotSet, k->tablaCabecera);
    for (int intento = 0; intento < kIntentos; ++intento) {
        double numero = 0;
        try {
            numero = data::SiguienteNumeroDocumento(tipo, serie.trimmed());
        } catch (const dao::Error &e) {
            // Only a missing counter row becomes 0; NumeroNuevo turns that 0 into the end of the
            // run.
            if (e.number() == dao::err::NoCurrentRecord)
                return 0;
            throw;
        }
        cab->setIndex(k->indiceCabecera);
        cab->Seek(QStringLiteral("="), {numero, serie.trimmed()});
        if (cab->noMatch())
            return numero;
    }
    throw dao::Error(dao::err::DuplicateKey, k->tablaCabecera);
}

// A count always yields a row, so an invoice without lines gives 1.
double UltimaLineaFactura(double factura, const QString &serie)
{
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Canal = ?"),
        dao::RecordsetType::Snapshot, {factura, serie.trimmed()});
    const double n = rs->eof() ? 0 : rs->value(0).toDouble();
    rs->Close();
    return n + 1;
}

} // namespace torvex::documents
