/*
 * Goes through the source table PROVEED and writes each supplier to the company's supplier table,
 * with its ledger account and, when it has one, a bank row. Suppliers already held are indexed
 * first, by tax number or, lacking one, by name, so that a source row either updates its match or
 * is added under a free code. Each supplier has its own graba call, so a database error costs that
 * supplier alone and the loop goes on.
 */
#include "exchange/importacion/Traspaso.h"

#include "data/Filas.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

namespace torvex::exchange {

namespace {
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
} // namespace

void Traspaso::LEERPROV()
{
    rotulo(QStringLiteral("Traspasando Proveedores"));
    if (avisos_.progreso)
        avisos_.progreso(0);
    TablaOrigen *prov = tabla(base_.get(), QStringLiteral("PROVEED"));
    if (!prov)
        return;
    // A new supplier's proposed code is its place in this order, so another index would hand out
    // other codes.
    prov->Orden(QStringLiteral("IPRNIF"));
    const qint64 total = prov->Filas();
    if (total == 0)
        return;
    CodigosLibres codigos;
    QHash<QString, QString> porNif, sinNif;
    {
        dao::RecordsetRef rs = data::BaseProveedores->OpenRecordset(
            QStringLiteral("SELECT ProvCodigo, ProvCif, ProvNombre FROM ProveedoresTabla ORDER BY ProvCodigo"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            const QString codigo = rs->value(0).toString();
            codigos.Usado(codigo);
            const QString nif = texto(rs->value(1)).trimmed().toUpper();
            QHash<QString, QString> &mapa = nif.isEmpty() ? sinNif : porNif;
            const QString clave = nif.isEmpty() ? texto(rs->value(2)).trimmed().toUpper() : nif;
            // On a repeated key the first one read stays, and the query sorts by code: with one
            // tax number under both 0000000003 and 0000000008, later matches go to 0000000003.
            if (!mapa.contains(clave))
                mapa.insert(clave, codigo);
        }
        rs->Close();
    }
    dao::RecordsetRef &p = data::RsProveedoresTabla;
    dao::RecordsetRef &b = data::RsPROVBANCOSDISP;
    qint64 posicion = 0;
    for (prov->Primero(); !prov->Fin(); prov->Siguiente()) {
        ++posicion;
        progreso(posicion, total);
        const QString nombre = prov->Texto(QStringLiteral("PNOM"));
        const QVariant nif = prov->Valor(QStringLiteral("PNIF"));
        rotulo(QStringLiteral("Traspasando al proveedor ") + nombre.trimmed());
        const QString n = texto(nif).trimmed().toUpper();
        const QString clave = n.isEmpty() ? nombre.trimmed().toUpper() : n;
        const QString existente = (n.isEmpty() ? sinNif : porNif).value(clave);
        // The third source row proposes 0000000003. Rows that turn out to be updates use up a
        // position too, so the codes of new suppliers may have gaps.
        const QString propuesto = QString::number(posicion).rightJustified(10, u'0');
        QString codigo = existente.isEmpty() ? codigos.Propone(propuesto) : existente;
        // The table has the last word on a new code: while the index finds a row for it, another
        // is asked for with no preference. A matched supplier skips the loop, since its code is
        // meant to exist.
        while (existente.isEmpty() && data::BuscaFila(p, QStringLiteral("ProvCodigoIndice"), {codigo}))
            codigo = codigos.Propone(QString());
        const QString quien = QStringLiteral("Proveedor %1 %2").arg(codigo, nombre.trimmed());
        try {
            graba(quien, abiertas({data::BaseProveedores, data::BasePlanContable, data::BaseExportTxt}), {&p, &b}, [&] {
                const double cuentaActual = abreParte(p, QStringLiteral("ProvCodigoIndice"), codigo, !existente.isEmpty())
                                                ? p->value("ProvCuentaPGC").toDouble()
                                                : 0;
                pon(*p, "ProvCodigo", codigo, true);
                pon(*p, "ProvNombre", prov->Valor(QStringLiteral("PNOM")));
                pon(*p, "ProvCif", nif);
                pon(*p, "ProvTelefono", prov->Valor(QStringLiteral("PTEF")));
                pon(*p, "ProvFax", QString());
                const QString direccion = DireccionTraspaso(prov->Texto(QStringLiteral("PSG")),
                                                            prov->Texto(QStringLiteral("PDOMB")),
                                                            prov->Texto(QStringLiteral("PNUM")));
                pon(*p, "ProvDireccion", direccion);
                postal(*p, prov->Texto(QStringLiteral("PCPS")), "ProvCodPostal", "ProvLocalidad", "ProvProvincia",
                       "ProvPais");
                // An account the supplier already has is kept. Otherwise code 0000000012 goes in
                // as the number 12, without its zeros; if no account comes back, the supplier is
                // still saved, with its account field untouched.
                const std::optional<double> cuenta =
                    cuentaActual > 0 ? std::optional<double>(cuentaActual)
                                     : CuentaDeParte(QStringLiteral("400"), codigo.toLongLong(), sesion().DigitosCuenta);
                if (cuenta) {
                    pon(*p, "ProvCuentaPGC", *cuenta);
                    // Postcode and town are read back from the row being edited, where postal was
                    // told to put them, so the ledger account gets the supplier's own values.
                    cuentaPlan(*cuenta, nombre, direccion, texto(p->value("ProvCodPostal")),
                               texto(p->value("ProvLocalidad")), texto(nif));
                } else {
                    anota(quien_, QStringLiteral("el código no cabe en una cuenta de %1 dígitos").arg(sesion().DigitosCuenta));
                }
                p->Update();
                const QString cuentaBanco = prov->Texto(QStringLiteral("PNCT"));
                if (!cuentaBanco.isEmpty()) {
                    // The key is supplier and account number together, so a different account
                    // number does not overwrite the bank row of an earlier one.
                    editaOAnade(b, QStringLiteral("PROVBANCOSINDICE"), {codigo, cuentaBanco});
                    pon(*b, "PROVBANCOSCODIGO", codigo, true);
                    pon(*b, "PROVBANCOSCUENTA", cuentaBanco, true);
                    pon(*b, "PROVBANCOSBANCO", prov->Valor(QStringLiteral("PENT")));
                    pon(*b, "PROVBANCOSENTIDAD", prov->Valor(QStringLiteral("PCLA")));
                    pon(*b, "PROVBANCOSSUCURSAL", prov->Valor(QStringLiteral("PCOD")));
                    if (!prov->Valor(QStringLiteral("PDIG")).isNull())
                        pon(*b, "PROVBANCOSDIGITO", prov->Texto(QStringLiteral("PDIG")).trimmed());
                    b->Update();
                }
            });
        } catch (const dao::Error &) {
            // A failed supplier counts neither as added nor as updated. If it was new, its key
            // also stays out of the maps, so a later row with that key tries to add it again.
            continue;
        }
        if (!existente.isEmpty()) {
            ++informe_.actualizados;
            continue;
        }
        ++informe_.anadidos;
        (n.isEmpty() ? sinNif : porNif).insert(clave, codigo);
        if (codigo != propuesto)
            anota(quien, QStringLiteral("alta con el código %1 (el %2 ya existía)").arg(codigo, propuesto));
    }
    if (avisos_.cuentaProveedores)
        avisos_.cuentaProveedores(QStringLiteral("%1 proveedores").arg(total));
    if (avisos_.ocultaProgreso)
        avisos_.ocultaProgreso();
}

} // namespace torvex::exchange
