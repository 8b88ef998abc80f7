/*
 * Posts received purchase invoices from a company's source year file into the journal, one entry
 * per expense, each booked as already paid in cash. The source table is first read whole into a
 * list and released; the list is then sorted by date, and each expense is checked, matched to a
 * supplier and saved. RsGastosTraspasados records what was posted and keeps a later run from
 * repeating it, so AbreBDTraspasos must succeed first. An expense that fails a check goes to
 * informe_ with its reason and the loop moves on.
 */
#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/importacion/Traspaso.h"

#include "data/Filas.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "documents/contabilizacion/Asiento.h"
#include "documents/grabacion/EjercicioDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

#include <QDir>

#include <algorithm>

namespace torvex::exchange {

namespace {

// fecha keeps the source text, used in messages, in the entry and in the key of the posted row;
// dia is the same date parsed, for sorting and the year check. An unreadable figure stands as 0
// with its reason in fallos, so the three amounts count only while fallos is empty.
struct Gasto {
    QString fecha;
    QDate dia;
    QString documento;
    QString proveedor;
    double base = 0, iva = 0, total = 0;
    // The figures it cannot post as the source holds them.
    QStringList fallos;
};

// The accounts every expense entry names, with the titles they get when the
// chart lacks them.
const QString kCompras = QStringLiteral("6000000001");
const QString kIvaSoportado = QStringLiteral("4720000016");

} // namespace

void Traspaso::TRASPASAGASTOS()
{
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    // Year 2024 and an empresa_ of 01 give EA2401: the third and fourth characters of the year,
    // then the company.
    const QString fichero =
        QDir(carpeta_).filePath(QStringLiteral("EA") + ejercicio.mid(2, 2) + empresa_);
    std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(fichero);
    TablaOrigen *apuntes = tabla(base.get(), QStringLiteral("APUNTES"));
    if (!apuntes) {
        informe_.fallos << QStringLiteral("No se han podido leer los gastos de %1.").arg(QDir::toNativeSeparators(fichero));
        tablas_.remove(base.get());
        return;
    }
    if (!AbreBDTraspasos()) {
        informe_.fallos << QStringLiteral("No se ha podido abrir Traspasos.MDB de la empresa: no se ha traspasado "
                                          "ningún gasto.");
        tablas_.remove(base.get());
        return;
    }
    // The received purchase invoices, by date.
    std::vector<Gasto> gastos;
    for (apuntes->Primero(); !apuntes->Fin(); apuntes->Siguiente()) {
        if (apuntes->Texto(QStringLiteral("ER")).trimmed() != QLatin1String("R") ||
            apuntes->Texto(QStringLiteral("OP")).trimmed() != QLatin1String("09"))
            continue;
        Gasto g;
        g.fecha = apuntes->Texto(QStringLiteral("FECHAS")).trimmed().left(10);
        g.dia = FechaDeTexto(g.fecha);
        // Pads but does not cut: 123 becomes 0000000123, while an eleven-character number keeps
        // its length and is turned down in the posting loop.
        g.documento = apuntes->Texto(QStringLiteral("DOCUM")).trimmed().rightJustified(10, u'0');
        g.proveedor = apuntes->Texto(QStringLiteral("CODCUENT")).trimmed();
        // The 0 returned for an unreadable figure never reaches an entry: the reason left in
        // g.fallos makes the posting loop skip the expense.
        const auto importe = [&](const char *campo, const QString &nombre) {
            QString motivo;
            const std::optional<double> v =
                LeeCifra(apuntes->Valor(QString::fromLatin1(campo)), Cifra::Importe,
                         QStringLiteral("%1 (%2)").arg(nombre, QLatin1String(campo)), &motivo);
            if (!v)
                g.fallos << motivo;
            return v.value_or(0);
        };
        g.base = importe("BASES1", QStringLiteral("la base"));
        g.iva = importe("CUOTIVA1", QStringLiteral("la cuota de IVA"));
        g.total = importe("TFACTURA", QStringLiteral("el total"));
        gastos.push_back(g);
    }
    // apuntes is not used past this point. The entry in tablas_ is keyed by the address of base,
    // so it goes while that base still exists.
    tablas_.remove(base.get());
    std::stable_sort(gastos.begin(), gastos.end(), [](const Gasto &a, const Gasto &b) {
        return a.dia.isValid() && b.dia.isValid() ? a.dia < b.dia : a.fecha < b.fecha;
    });
    // With DigitosCuenta at 10 this is 5700000000; at 3 or less it is plain 570, as max keeps the
    // count of zeros from going negative.
    const QString caja = QStringLiteral("570") + QString(std::max(0, sesion().DigitosCuenta - 3), u'0');
    for (const Gasto &g : gastos) {
        const QString quien = QStringLiteral("Gasto %1 del %2").arg(g.documento, g.fecha);
        if (g.documento.size() > 10) {
            informe_.fallos << quien + QStringLiteral(": el número de documento tiene más de diez cifras.");
            continue;
        }
        if (!g.fallos.isEmpty()) {
            informe_.fallos << quien + QStringLiteral(": ") + g.fallos.join(QStringLiteral("; ")) + QLatin1Char('.');
            continue;
        }
        // Into this year's journal only an expense of this year: another
        // year's would be declared by no return.
        if (const std::optional<QString> rechazo = documents::RechazoDeEjercicio(g.dia)) {
            informe_.fallos << quien + QStringLiteral(": ") + *rechazo;
            continue;
        }
        // Posted once: the same expense of a later run is left alone.
        if (data::BuscaFila(RsGastosTraspasados, QStringLiteral("GASTIndice"),
                            {ejercicio, g.proveedor, g.documento, g.fecha}))
            continue;
        QString cuentaProveedor, nombreProveedor;
        try {
            // Only the first row by ProvCodigo is looked at, and an account of 0 counts as none.
            // The 'f', 0 format writes 4000000001 in full, where the default would give 4e+09. A
            // database error leaves cuentaProveedor empty and so ends in the same message as an
            // unknown NIF.
            dao::RecordsetRef p = data::BaseProveedores->OpenRecordset(
                QStringLiteral("SELECT ProvCuentaPGC, ProvNombre FROM ProveedoresTabla WHERE ProvCif = ? "
                               "ORDER BY ProvCodigo"),
                dao::RecordsetType::Snapshot, {g.proveedor});
            if (!p->eof() && p->value(0).toDouble() > 0) {
                cuentaProveedor = QString::number(p->value(0).toDouble(), 'f', 0);
                nombreProveedor = p->value(1).toString();
            }
            p->Close();
        } catch (const dao::Error &) {
        }
        if (cuentaProveedor.isEmpty()) {
            informe_.fallos << quien + QStringLiteral(": ningún proveedor con cuenta contable tiene el NIF «%1».")
                                           .arg(g.proveedor);
            continue;
        }
        try {
            // The entry comes before its row in RsGastosTraspasados: if GrabaAsiento throws, the
            // expense is not marked as posted and a later run can try it again.
            graba(quien,
                  abiertas({BaseTraspasos, data::BaseApuntes, data::BaseContadores, data::BasePlanContable,
                            data::BaseExportTxt}),
                  {&RsGastosTraspasados}, [&] {
                      // Every account of the entry in the chart first.
                      for (const auto &[numero, titulo] :
                           {std::pair{kCompras, QStringLiteral("Compras de mercaderías")},
                            std::pair{kIvaSoportado, QStringLiteral("H.P. IVA soportado")},
                            std::pair{caja, QStringLiteral("Caja")}, std::pair{cuentaProveedor, nombreProveedor}})
                          cuentaPlan(numero, titulo);
                      documents::Asiento a;
                      a.fecha = g.fecha;
                      a.documento = g.documento;
                      a.canal = QStringLiteral("00");
                      a.deQue = QStringLiteral("el gasto ") + g.documento;
                      const auto linea = [&a](bool debe, const QString &cuenta, double importe, const QString &concepto) {
                          a.lineas.push_back({int(a.lineas.size()) + 1, debe, cuenta, documents::Importe::DeCifra(importe), QString(),
                                              QString(), concepto});
                      };
                      // With base 100, IVA 21 and total 121: debits of 100 and 21 against a credit
                      // of 121 to the supplier, then a debit of 121 to the supplier against a
                      // credit of 121 in cash. The supplier ends at nil. Without IVA the entry has
                      // four lines instead of five.
                      linea(true, kCompras, g.base, QStringLiteral("Compra de Merc. Fra. ") + g.documento);
                      if (g.iva != 0)
                          linea(true, kIvaSoportado, g.iva, QStringLiteral("IVA Sop. Fra. ") + g.documento);
                      linea(false, cuentaProveedor, g.total, QStringLiteral("Total Fra. ") + g.documento);
                      linea(true, cuentaProveedor, g.total, QStringLiteral("Pago s/Fra. ") + g.documento);
                      linea(false, caja, g.total, QStringLiteral("Pago s/Fra. ") + g.documento);
                      QString asiento;
                      // The catch around graba takes only dao::Error, so a rejected entry is
                      // rethrown as one to skip this expense and not end the whole run.
                      try {
                          asiento = documents::GrabaAsiento(a, 0);
                      } catch (const documents::AsientoRechazado &e) {
                          throw dao::Error(dao::err::InvalidOperation, QString::fromUtf8(e.what()));
                      }
                      dao::RecordsetRef &m = RsGastosTraspasados;
                      m->AddNew();
                      // The four key fields carry the same texts that the GASTIndice search above
                      // uses; a change to one side alone would let an expense be posted twice.
                      pon(*m, "GASTEjercicio", ejercicio, true);
                      pon(*m, "GASTProveedor", g.proveedor, true);
                      pon(*m, "GASTDocumento", g.documento, true);
                      pon(*m, "GASTFecha", g.fecha, true);
                      pon(*m, "GASTAsiento", asiento);
                      m->Update();
                  });
        } catch (const dao::Error &) {
            continue;
        }
        ++informe_.anadidos;
    }
}

} // namespace torvex::exchange
