/*
 * Fills a document's list of banks and selects the one it is paid through. PorqueBancoVoy builds
 * the list and then calls EligeBancoDeCobro, which picks an item and notes in FormaPagoDelBanco
 * the payment method it chose for. EligeBancoSiCambiaFormaPago compares against that note, so the
 * choice is made again only when the method is another.
 */
#include "documents/motor/BancoDeCobro.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"

#include "data/companias/FormasPago.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Error.h"

#include <algorithm>

namespace torvex::documents {

QString &BancoPreasignado()
{
    static QString banco;
    return banco;
}

namespace {

QString formaPago(Documento &d)
{
    const QString codigo = TextoDe(d, &CabeceraRegistro::formaPago).trimmed();
    return codigo.isEmpty() ? QStringLiteral("0001") : codigo;
}

} // namespace

// The seek sets the index and moves the current record of the shared payment method recordset. A
// missing table, an unknown method or a read error counts as not paid on the spot.
bool PagoAlContado(Documento &d)
{
    if (d.OpcionTransferencia == 1)
        return false;
    dao::Recordset *f = Tabla(data::RsFORMASPAGO);
    if (!f)
        return false;
    try {
        f->setIndex(QStringLiteral("FORMASPAGOINDICE"));
        f->Seek(QStringLiteral("="), {formaPago(d)});
        return !f->noMatch() && NumeroDeCampo(f->value(QStringLiteral("FORMOPCPREPAGO"))) == 1;
    } catch (const std::exception &) {
        return false;
    }
}

void EligeBancoDeCobro(Documento &d)
{
    // Noted even when the list is empty, and with "0001" for a blank method, so a later change
    // from blank to "0001" is no change.
    d.FormaPagoDelBanco = formaPago(d);
    const QStringList elementos = ElementosDe(d, &CabeceraRegistro::bancoCobro);
    if (elementos.isEmpty())
        return;
    // An item is matched by its first four characters, "9999" in "9999-CAJA-570", so a code of
    // another length finds nothing.
    const auto posicion = [&elementos](const QString &codigo) -> int {
        for (int i = 0; i < elementos.size(); ++i)
            if (elementos[i].trimmed().left(4) == codigo)
                return i;
        return -1;
    };
    // A preassigned bank that is not in the list falls through to the next rule, as if none had
    // been set.
    int elegido = BancoPreasignado().isEmpty() ? -1 : posicion(BancoPreasignado());
    if (elegido < 0 && PagoAlContado(d))
        elegido = posicion(EntidadCaja);
    // With nothing found, -1 becomes 0, the first item.
    EligeElemento(d, &CabeceraRegistro::bancoCobro, std::max(elegido, 0));
}

void PorqueBancoVoy(Documento &d)
{
    QStringList lista;
    if (data::EstaAbierto(data::RsENTIDAD)) {
        dao::Recordset &bancos = *data::RsENTIDAD.get();
        // A read error keeps the banks gathered so far, and the list is still shown and a bank
        // selected.
        try {
            bancos.setIndex(QStringLiteral("ENTIDADINDICE"));
            for (bancos.MoveFirst(); !bancos.eof(); bancos.MoveNext()) {
                const QVariant nombre = bancos.value("ENTDESCRI");
                // A bank without a name is not offered.
                if (nombre.isNull())
                    continue;
                lista << bancos.value("ENTCODIGO").toString() + u'-' + nombre.toString().trimmed().left(20) + u'-' +
                             bancos.value("ENTCUENTA").toString();
            }
        } catch (const dao::Error &) {
        }
    }
    MuestraElementos(d, &CabeceraRegistro::bancoCobro, lista);
    EligeBancoDeCobro(d);
}

void EligeBancoSiCambiaFormaPago(Documento &d)
{
    if (formaPago(d) != d.FormaPagoDelBanco)
        EligeBancoDeCobro(d);
}

} // namespace torvex::documents
