/*
 * Puts the figures of a cash count or closing into two forms: bytes for the ticket printer and a
 * row in ARQUEOIMPRESION. Both take the same three by three grid of texts already formatted, and
 * neither calculates or checks an amount. They are independent of each other and can be called in
 * either order.
 */
#include "pos/terminal/ImpresionArqueo.h"

#include "data/companias/Operaciones.h"
#include "platform/core/CodigoPagina.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "pos/terminal/ImpresionTicket.h"
#include "pos/terminal/SesionCaja.h"

namespace torvex::pos {

QByteArray ImpresionArqueo::TextoTicket(const QString &titulo, const Cabecera &c, const Cifras &cifras,
                                        const QString &cortePapel)
{
    const QString iguales(24, u'=');
    const QString guiones(24, u'-');
    QStringList l;
    const auto importes = [&](const std::array<QString, 3> &fila) {
        // Each label is 16 characters, which with the 8 of the amount fills the 24 columns: 150,00
        // gets two spaces before it. The labels go through fromUtf8 because of the accented
        // letter.
        const char *rotulos[] = {"Arqueo real   : ", "Arqueo teórico: ", "Resultado     : "};
        // An amount wider than its 8 columns is printed whole.
        for (int i = 0; i < 3; ++i)
            l << QString::fromUtf8(rotulos[i]) + fila[size_t(i)].rightJustified(8, u' ');
    };
    l << QString() << iguales << titulo << iguales << QString();
    l << QStringLiteral("Caja: ") + c.caja << QStringLiteral("Empresa: ") + c.empresa
      << QStringLiteral("Vendedor: ") + c.vendedor.trimmed()
      << QStringLiteral("Fecha: ") + c.momento.date().toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral("Hora: ") + c.momento.time().toString(QStringLiteral("HH:mm:ss")) << QString();
    l << guiones << QStringLiteral("Forma de Pago: EFECTIVO ") << guiones;
    importes(cifras[0]);
    l << QString() << guiones << QStringLiteral("Forma de Pago: OTROS    ") << guiones;
    importes(cifras[1]);
    l << QString() << guiones << QStringLiteral("RESULTADOS              ") << guiones;
    importes(cifras[2]);
    QByteArray r;
    for (const QString &linea : l)
        r += ACp1252Impreso(linea) + "\r\n";
    // Its last lines past the cutter, as a ticket's.
    return r + ImpresionTicket::FinDeCopia(cortePapel);
}

bool ImpresionArqueo::GrabaArqueoImpresion(const QString &caja, const QString &vendedor, const Cifras &cifras,
                                           const QDateTime &momento, QString *error)
{
    // The names are looked up before the unit opens, so it holds only the delete and the insert.
    const QString nombreCaja = SesionCaja::NombreCaja(caja);
    const QString empresa = SesionCaja::NombreEmpresa();
    try {
        // Thrown as a dao::Error so that a closed database reaches the caller by the same catch as
        // a failed write.
        if (!data::BaseOperaciones)
            throw dao::Error(91, QStringLiteral("La base de datos de operaciones no está abierta."));
        dao::UnitOfWork unidad(data::BaseOperaciones);
        // Deleting first leaves one row per till, and also works when the till had none.
        data::BaseOperaciones->Execute(QStringLiteral("DELETE FROM ARQUEOIMPRESION WHERE CAJA = ?"), {caja});
        QVariantList v{caja, nombreCaja, empresa, vendedor.trimmed(), momento.date().toString(QStringLiteral("dd/MM/yyyy")),
                       momento.time().toString(QStringLiteral("HH:mm:ss"))};
        // Values are bound by position: six of heading and then nine of the grid, row by row, for
        // the fifteen columns. A new column must keep both orders in step.
        for (const auto &fila : cifras)
            for (const QString &celda : fila)
                v << celda;
        data::BaseOperaciones->Execute(
            QStringLiteral("INSERT INTO ARQUEOIMPRESION (CAJA, NOMBRECAJA, EMPRESA, USUARIO, FECHA, HORA, "
                           "EFECTIVOARQUEOREAL, EFECTIVOARQUEOTEORICO, EFECTIVORESULTADO, OTROSARQUEOREAL, "
                           "OTROSARQUEOTEORICO, OTROSRESULTADO, TOTALARQUEOREAL, TOTALARQUEOTEORICO, TOTALRESULTADO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            v);
        unidad.commit();
        return true;
    } catch (const dao::Error &e) {
        // The caller may pass null when the reason does not matter.
        if (error)
            *error = e.description();
        return false;
    }
}

} // namespace torvex::pos
