/*
 * Fills a document from the customer or supplier whose code its header holds, and settles which
 * payment terms go with the payment method shown. A party is sought in its table, with an offer to
 * create it when missing; its row then goes into the header boxes and into the document's own
 * fields for discounts, accounts and taxes. Later steps read the party code and payment method
 * back from those boxes, so the boxes have to be filled first. Each party read also remembers its
 * card's method and terms in the document. LeerFormasDePago compares against that memory when the
 * method changes, and FormaPagoGuardada sets the part of it that says whose terms are shown.
 */
#include "documents/motor/BancoDeCobro.h"
#include "documents/motor/EntradaTercero.h"
#include "platform/core/Paso.h"

#include "data/companias/FormasPago.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/TiposImpuesto.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Collation.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Toma.h"

#include <QFileInfo>

#include <array>
#include <functional>
#include <vector>

namespace torvex::documents {

namespace {

const QString kTitulo = QStringLiteral("TorVex.- Gestión Comercial");

// The party's general discount as its box shows a percentage, with the
// session's separator (none as "0,00"): what the box shows is what it reads.
QString textoDescuento(double porcentaje)
{
    return ui::TextoDeCifra(porcentaje, ui::Porcentaje(2));
}

// A party looked up by its code: its row, or none when the file has no such
// party, or why the file could not be read (then nobody may say it is not
// there).
struct Tercero {
    // Not a copy of the row: it is the recordset passed to buscaTercero, left standing on the
    // match. Another Seek through the same recordset moves it, so what is needed must be read
    // before then.
    dao::Recordset *fila = nullptr;
    // Text ready to be shown to the user. While it is not empty, a null `fila` says nothing about
    // whether the party exists.
    QString error;
};
Tercero buscaTercero(dao::Recordset *t, const char *indice, const QString &clave)
{
    Tercero r;
    if (!t)
        return r;
    try {
        // Seek searches by the index in force, so the index has to be set first. The key is
        // compared with that index's field.
        t->setIndex(QLatin1String(indice));
        t->Seek(QStringLiteral("="), {clave});
        r.fila = t->noMatch() ? nullptr : t;
    } catch (const dao::Error &e) {
        // A locked file gets the busy message, which tells the user to think of another session
        // and not of damage. Other database errors name the file without its folder and add the
        // engine's description.
        const QString fichero = t->database()->name();
        r.error = e.number() == dao::err::Locked ? dao::ReadTransaction::BusyError(fichero).description()
                                                 : QStringLiteral("No se ha podido leer %1: %2")
                                                       .arg(QFileInfo(fichero).fileName(), e.description());
    } catch (const std::exception &) {
        r.error = QStringLiteral("No se ha podido leer %1.").arg(QFileInfo(t->database()->name()).fileName());
    }
    return r;
}

// A row by its code; none when it is not there or cannot be read.
dao::Recordset *busca(dao::Recordset *t, const char *indice, const QString &clave)
{
    // Drops the error text, so missing and unreadable look the same to the caller. It suits
    // lookups that fall back quietly on a default, not those that go on to offer a new record.
    return buscaTercero(t, indice, clave).fila;
}

// Said instead of the offer to create it: true when it was.
bool sinLeer(const Tercero &t)
{
    if (t.error.isEmpty())
        return false;
    // Callers ask this before ofreceAlta: offering to create a party whose file merely could not
    // be read could lead to a second record for the same code.
    ui::dialogos().MsgBox(t.error, ui::vbOKOnly | ui::vbExclamation, kTitulo);
    return true;
}

// The offer to create a missing party; true when the code may be sought again.
bool ofreceAlta(Documento &d, const QString &pregunta, const std::function<void(const QString &)> &alta)
{
    // The second button, No, is the default, so pressing Enter out of habit does not start a new
    // record.
    const int r = ui::dialogos().MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTitulo);
    if (r == ui::vbYes && alta) {
        // True means only that the creation window was run, not that a record was stored. The
        // caller seeks again with whatever the box then holds, and asks again if the code is still
        // missing.
        alta(TextoDe(d, &CabeceraRegistro::tercero).trimmed());
        return true;
    }
    // Reached on No, and also on Yes when the document has no creation handler. The unknown code
    // is removed so that it does not stay in the header as if it had been accepted.
    MuestraTexto(d, &CabeceraRegistro::tercero, QString());
    PideFoco(d, &CabeceraRegistro::tercero);
    return false;
}

// Runs a query on a database with its parameters and hands each row over.
void recorre(dao::DatabaseRef &base, const QString &sql, const QVariantList &parametros,
             const std::function<void(dao::Recordset &)> &fila)
{
    // With the database not set, `fila` is never called, so callers keep the initial values of
    // whatever they were collecting.
    if (!base.isSet())
        return;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
    // The same recordset is handed over for each row, and this loop does the moving. The callback
    // should only read from it, since a move of its own would skip rows.
    for (; !rs->eof(); rs->MoveNext())
        fila(*rs);
    rs->Close();
}

// Every read of a party starts from no discounts and no levy.
void reiniciaDescuentos(Documento &d)
{
    d.DtoProntoPago = 0;
    d.DtoComercial1 = 0;
    d.DtoComercial2 = 0;
    d.AplicarPuntoVerde = 0;
}

// A customer read over another starts from empty lists and boxes.
void vaciaDatosCliente(Documento &d)
{
    MuestraElementos(d, &CabeceraRegistro::bancoTercero, {});
    VaciaEnvio(d);
    for (QString CabeceraRegistro::*campo :
         {&CabeceraRegistro::telefono, &CabeceraRegistro::transportista, &CabeceraRegistro::nombreTransportista})
        MuestraTexto(d, campo, QString());
}

// The header's five payment terms, in the order of the methods' fields.
constexpr QString CabeceraRegistro::*kPlazos[] = {&CabeceraRegistro::plazos, &CabeceraRegistro::diasEntrePagos,
                                                  &CabeceraRegistro::diasDesdeFactura, &CabeceraRegistro::diaPrimerPago,
                                                  &CabeceraRegistro::diaSegundoPago};
// Position i means the same term here, in kPlazos, in kPlazosCliente and in PlazosDelTercero. A
// term added or moved in one must be added or moved in all of them; plazosDeLaFila takes only
// arrays as long as kPlazos, but a wrong order would still compile.
const char *const kPlazosForma[] = {"FORMNUMPLAZOS", "FORMDIASENTPAGOS", "FORMDIASDESDEFACT", "FORMDIAPRIMERPAGO",
                                    "FORMDIASEGUNDOPAGO"};
// And the customer card's.
const char *const kPlazosCliente[] = {"CliNumeroPlazos", "CliDiasEntrePagos", "CliFechaFacturaPrimerPago",
                                      "CliDiaPrimerPago", "CliDiaSegundoPago"};

// The terms of a row of one of those tables, as the header's boxes show them.
PlazosDePago plazosDeLaFila(const dao::Recordset &fila, const char *const (&campos)[std::size(kPlazos)])
{
    PlazosDePago v;
    for (size_t i = 0; i < v.size(); ++i)
        paso([&] { v[i] = TextoNumero(NumeroDeCampo(fila.value(QLatin1String(campos[i])))); });
    return v;
}

// The party just read: the method its card names and the terms it gave the
// header, which are that method's.
void recuerdaPlazosDelTercero(Documento &d)
{
    // Read back from the boxes, so this must run after the party's method and terms are shown. The
    // code is kept trimmed because LeerFormasDePago compares it with a trimmed one.
    d.FormaPagoDelTercero = TextoDe(d, &CabeceraRegistro::formaPago).trimmed();
    for (size_t i = 0; i < std::size(kPlazos); ++i)
        d.PlazosDelTercero[i] = TextoDe(d, kPlazos[i]);
    // Marks the terms on show as belonging to this method, so that entering the same method again
    // does not replace them.
    d.FormaPagoDeLosPlazos = d.FormaPagoDelTercero;
}

// The transfer option of the method the header shows, 0 without one.
void leeTransferencia(Documento &d)
{
    // Set before the lookup, so that a method not found does not leave the option of the one shown
    // earlier.
    d.OpcionTransferencia = 0;
    paso([&] {
        if (dao::Recordset *f =
                busca(Tabla(data::RsFORMASPAGO), "FORMASPAGOINDICE", TextoDe(d, &CabeceraRegistro::formaPago)))
            d.OpcionTransferencia = NumeroInicial(f->value(QStringLiteral("OPCIONTRANSFERENCIA")).toString());
    });
}

} // namespace

// Reads the customer whose code is in the header and replaces what the previous one left: boxes,
// discounts, tax data, phone, delivery addresses and bank accounts. It returns early, leaving the
// other boxes unfilled, when the code is empty, the file cannot be read or the offer to create is
// refused.
void LeerCliente(Documento &d)
{
    dao::Recordset *cli = nullptr;
    // Goes round again only after the creation window has run, and the code is then read afresh
    // from its box. Past the loop `cli` is never null.
    for (;;) {
        // Done before the empty-code test, so clearing the code also drops the discounts of the
        // customer read before.
        reiniciaDescuentos(d);
        d.CuentaVentasCliente.clear();
        if (TextoDe(d, &CabeceraRegistro::tercero).isEmpty())
            return;
        const Tercero t =
            buscaTercero(Tabla(data::RsClientesTabla), "CliCodigoIndice", TextoDe(d, &CabeceraRegistro::tercero).trimmed());
        if (sinLeer(t))
            return;
        cli = t.fila;
        if (cli)
            break;
        if (!ofreceAlta(d, QStringLiteral("Este cliente no existe en la base de datos. ¿Dese crearlo ahora?"),
                        d.ventanas.AltaCliente))
            return;
    }

    const auto texto = [cli](const char *campo) { return cli->value(QLatin1String(campo)).toString(); };
    const auto numero = [cli](const char *campo) { return NumeroDeCampo(cli->value(QLatin1String(campo))); };
    d.TipoClienteDocumento.clear();
    paso([&] { d.CuentaVentasCliente = TextoGuardado(cli->value(QStringLiteral("CliCuentaVentas"))); });
    // The lists have to be emptied before the reads below: accounts are added to what the list
    // already holds, and a customer without addresses writes nothing over the old ones.
    vaciaDatosCliente(d);
    const std::pair<QString CabeceraRegistro::*, const char *> cajas[] = {
        {&CabeceraRegistro::tercero, "CliCodigo"},
        {&CabeceraRegistro::nombre, "CliNombre"},
        {&CabeceraRegistro::domicilio, "CliDireccion"},
        {&CabeceraRegistro::nif, "CliCif"},
        {&CabeceraRegistro::codigoPostal, "CliCodPostal"},
        {&CabeceraRegistro::localidad, "CliCodPostalLocali"},
        {&CabeceraRegistro::representante, "RepresentanteCodigo"},
        {&CabeceraRegistro::nombreRepresentante, "RepresentanteDesc"},
        {&CabeceraRegistro::formaPago, "CliFormaPagoCodigo"},
    };
    for (const auto &[caja, campo] : cajas)
        paso([&] { MuestraTexto(d, caja, texto(campo)); });

    // Looks the method up by the code just shown in its box, so it comes after the loop above. The
    // bank choice follows the option here as it does in LeerProveedores, LeerFormasDePago and
    // FormaPagoGuardada.
    leeTransferencia(d);
    paso([&] { EligeBancoSiCambiaFormaPago(d); });
    paso([&] { MuestraTexto(d, &CabeceraRegistro::nombreFormaPago, texto("CliFormaPagoDesc")); });
    paso([&] { MuestraTexto(d, &TotalesRegistro::porGastos, TextoNumero(numero("CliGastosFinancieros"))); });
    const PlazosDePago plazos = plazosDeLaFila(*cli, kPlazosCliente);
    for (size_t i = 0; i < plazos.size(); ++i)
        paso([&] { MuestraTexto(d, kPlazos[i], plazos[i]); });
    // Has to follow the loop that shows the terms, because it remembers what the boxes hold.
    recuerdaPlazosDelTercero(d);
    paso([&] {
        // Only a document of type "PEDI" shows the customer's order notice; for the others the
        // memo is emptied, so a notice from an earlier customer does not remain.
        MuestraTexto(d, &CabeceraRegistro::memo,
                     d.TipoDocumento == QLatin1String("PEDI") ? texto("AvisosPedido") : QString());
    });

    // Zeroed apart from the read: if reading the field throws, the assignment below never happens
    // and the previous customer's value would otherwise stay.
    d.TarifaPropiaCliente = 0;
    paso([&] { d.TarifaPropiaCliente = NumeroInicial(texto("CliTarifaPropia")); });
    paso([&] { d.AplicarPuntoVerde = NumeroInicial(texto("CliAplicarTasaPtoVerde")); });
    paso([&] { d.DtoComercial1 = numero("DescuentoComercial1"); });
    paso([&] { d.DtoComercial2 = numero("DescuentoComercial2"); });
    paso([&] { d.TarifaCliente = texto("CLITARIFA"); });
    paso([&] { d.CuentaCliente = numero("CliPGC"); });
    paso([&] { d.DtoProntoPago = numero("CliDescuentoProntoPago"); });
    // Shows the prompt-payment discount as the document's general discount, so it must come after
    // DtoProntoPago is read. A discount of 3 is shown with two decimals, as 3,00 where the
    // separator is a comma.
    MuestraTexto(d, &TotalesRegistro::dtoDocumento, textoDescuento(d.DtoProntoPago));
    // Kept now, so that every line takes the rates of this customer.
    paso([&] { d.ExentoIva = NumeroInicial(texto("cliexento")); });
    paso([&] { d.RegimenIvaTercero = numero("cliiva"); });

    // The field means the customer is subject to withholding.
    if (NumeroInicial(texto("cliexentoIRPF")) == 0) {
        // Both values are cleared, so that a withholding rate from the customer read before does
        // not reach this one's totals.
        d.PorcentajeIRPF = 0;
        d.AdonIRPF = 0;
    } else {
        LeerIRPF(d, numero("CliIRPF"));
    }
    HabilitaPanelesTercero(d, true);
    paso([&] { d.TipoClienteDocumento = texto("TipoClienteCodigo").trimmed(); });

    // Taken after the box was rewritten from CliCodigo, so the address and account queries use the
    // code as the customer file stores it.
    const QString codigo = TextoDe(d, &CabeceraRegistro::tercero).trimmed();
    paso([&] {
        QString telefono;
        recorre(data::BaseTelefonos,
                QStringLiteral("SELECT TELETELEFONO FROM TELEFON WHERE TELECODIGOEMPRESA = ? AND TELECODIGO = ? "
                               "AND TELEFAX = '01 Voz'"),
                {sesion().EmpresaActiva, TextoDe(d, &CabeceraRegistro::tercero)}, [&](dao::Recordset &rs) {
                    // A null string stands for no number found yet, so the first row that gives
                    // one is kept and later rows are ignored.
                    if (telefono.isNull())
                        telefono = rs.value(0).toString().trimmed();
                });
        if (!telefono.isNull())
            MuestraTexto(d, &CabeceraRegistro::telefono, telefono);
    });

    paso([&] {
        std::array<QString, 5> listas;
        const char *campos[] = {"CLIENVIDIRECCION", "CLIENVICPOSTAL", "CLIENVILOCALIDAD", "CLIENVIPORTES",
                                "CLIENVINOMCOMERCIAL"};
        // The active addresses, in the same read: the last one is shown.
        std::vector<std::array<QString, 6>> activas;
        recorre(data::BaseClientes, QStringLiteral("SELECT * FROM CLIDIRENVIOS WHERE CLIENVICODIGO = ?"), {codigo},
                [&](dao::Recordset &rs) {
                    const QString transportista = rs.value(QStringLiteral("CLIENVITRANSPORTISTA")).toString();
                    // Written for each address, so the last row read stays in the box unless an
                    // active address replaces it below.
                    MuestraTexto(d, &CabeceraRegistro::transportista, transportista);
                    // Only the listed addresses may be picked; the rest also take typed values.
                    listas[0] += rs.value(QLatin1String(campos[0])).toString() + u'|';
                    // Each row adds its value between two bars, whereas column 0 has only a
                    // closing one. Postcodes 28001 and 08002 give "|28001||08002|", while
                    // addresses A and B give "A|B|".
                    for (int col = 1; col < 5; ++col)
                        listas[size_t(col)] += u'|' + rs.value(QLatin1String(campos[col])).toString() + u'|';
                    const QVariant activa = rs.value(QStringLiteral("CLIENVIACTIVA"));
                    if (!activa.isNull() && dao::Collation::compare(dao::Collation::Kind::Spanish, activa.toString(),
                                                                    QStringLiteral("1")) == 0) {
                        // Slots 0 to 4 follow the order of `campos`, which is the order of the
                        // delivery columns; slot 5 carries the address's carrier.
                        std::array<QString, 6> a;
                        for (int col = 0; col < 5; ++col)
                            a[size_t(col)] = rs.value(QLatin1String(campos[col])).toString();
                        a[5] = transportista;
                        activas.push_back(std::move(a));
                    }
                });
        for (int col = 0; col < 5; ++col)
            MuestraListaEnvio(d, col, listas[size_t(col)]);
        // Each active address overwrites the one before, which is how the last one ends up shown.
        // With none active, the delivery columns stay as VaciaEnvio left them and only the choice
        // lists are filled.
        for (const auto &a : activas) {
            MuestraTexto(d, &CabeceraRegistro::transportista, a[5]);
            for (int col = 0; col < 5; ++col)
                MuestraEnvio(d, col, a[size_t(col)]);
        }
    });
    // Runs once the carrier's box has its final value, after both the listed and the active
    // addresses have written to it.
    paso([&] { LeerTransportistas(d); });

    paso([&] {
        QStringList cuentas;
        recorre(data::BaseClientes, QStringLiteral("SELECT CLIBANCOSCUENTA FROM CLIBANCOSDISP WHERE CLIBANCOSCODIGO = ?"),
                {codigo}, [&](dao::Recordset &rs) { cuentas << rs.value(0).toString(); });
        for (const QString &c : cuentas)
            AnadeElemento(d, &CabeceraRegistro::bancoTercero, c);
        // With no account the choice is cleared (-1), and a single one is chosen whether or not it
        // is marked active. Only two or more need the second query.
        if (cuentas.size() <= 1) {
            EligeElemento(d, &CabeceraRegistro::bancoTercero, cuentas.isEmpty() ? -1 : 0);
            return;
        }
        QString activa;
        recorre(data::BaseClientes,
                QStringLiteral("SELECT CLIBANCOSCUENTA FROM CLIBANCOSDISP WHERE CLIBANCOSCODIGO = ? AND "
                               "CLIBANCOSACTIVA = '1'"),
                {codigo}, [&](dao::Recordset &rs) {
                    if (activa.isNull())
                        activa = rs.value(0).toString();
                });
        // The position in `cuentas` serves as the position in the list because vaciaDatosCliente
        // emptied the list and the accounts were added in this same order. If no account is marked
        // active, no choice is made here.
        if (!activa.isNull())
            EligeElemento(d, &CabeceraRegistro::bancoTercero, int(cuentas.indexOf(activa)));
    });
}

// The supplier's counterpart of LeerCliente, with the same search loop and early returns. The
// supplier's row holds its own phone, and no delivery addresses or carrier are read.
void LeerProveedores(Documento &d)
{
    FuentesDocumento &f = fuentesDocumento();
    dao::Recordset *prov = nullptr;
    for (;;) {
        reiniciaDescuentos(d);
        if (TextoDe(d, &CabeceraRegistro::tercero).isEmpty())
            return;
        const Tercero t =
            buscaTercero(Tabla(f.ProveedoresTabla), "ProvCodigoIndice", TextoDe(d, &CabeceraRegistro::tercero).trimmed());
        if (sinLeer(t))
            return;
        prov = t.fila;
        if (prov)
            break;
        if (!ofreceAlta(d, QStringLiteral("Este proveedor no existe en la base de datos. ¿Dese crearlo ahora?"),
                        d.ventanas.AltaProveedor))
            return;
    }

    d.TipoClienteDocumento.clear();
    // A field left empty in the record leaves its box as it was.
    const auto caja = [&](QString CabeceraRegistro::*control, const char *campo) {
        // Differs from LeerCliente, where an empty field empties its box. Here only null is
        // skipped: a stored empty text is still shown.
        paso([&] {
            const QVariant v = prov->value(QLatin1String(campo));
            if (!v.isNull())
                MuestraTexto(d, control, v.toString());
        });
    };
    caja(&CabeceraRegistro::tercero, "ProvCodigo");
    caja(&CabeceraRegistro::nombre, "ProvNombre");
    caja(&CabeceraRegistro::domicilio, "ProvDireccion");
    caja(&CabeceraRegistro::nif, "ProvCif");
    caja(&CabeceraRegistro::codigoPostal, "ProvCodPostal");
    caja(&CabeceraRegistro::telefono, "ProvTelefono");
    caja(&CabeceraRegistro::localidad, "ProvLocalidad");
    caja(&CabeceraRegistro::formaPago, "ProvFormaPagoCodigo");
    caja(&CabeceraRegistro::nombreFormaPago, "ProvFormaPagoDesc");
    paso([&] {
        const QVariant v = prov->value(QStringLiteral("ProvGastosFinancieros"));
        if (!v.isNull())
            MuestraTexto(d, &TotalesRegistro::porGastos, TextoNumero(NumeroDeCampo(v)));
    });
    caja(&CabeceraRegistro::plazos, "ProvNumeroPlazos");
    caja(&CabeceraRegistro::diasEntrePagos, "ProvDiasEntrePagos");
    caja(&CabeceraRegistro::diasDesdeFactura, "ProvFechaFacturaPrimerPago");
    caja(&CabeceraRegistro::diaPrimerPago, "ProvDiaPrimerPago");
    caja(&CabeceraRegistro::diaSegundoPago, "ProvDiaSegundoPago");
    // Placed after the method and its five terms are shown, since it copies them from the boxes.
    recuerdaPlazosDelTercero(d);
    // Paid through the bank its method chooses, as a customer's document is.
    leeTransferencia(d);
    paso([&] { EligeBancoSiCambiaFormaPago(d); });

    paso([&] { d.AplicarPuntoVerde = NumeroInicial(prov->value(QStringLiteral("ProvAplicarTasaPtoVerde")).toString()); });
    // The supplier's prompt-payment discount is held as the first commercial discount.
    // DtoProntoPago keeps the 0 from reiniciaDescuentos, and the general discount's box is set to
    // zero below to agree with it.
    paso([&] { d.DtoComercial1 = NumeroDeCampo(prov->value(QStringLiteral("ProvDescuentoProntoPago"))); });
    d.TarifaCliente.clear();
    paso([&] { d.CuentaCliente = NumeroDeCampo(prov->value(QStringLiteral("PROVcuentaPGC"))); });
    paso([&] { d.RegimenIvaTercero = NumeroDeCampo(prov->value(QStringLiteral("ProvIVA"))); });
    // Suppliers have no exemption field read here, so the value is set outright; otherwise one
    // left by an earlier customer could remain.
    d.ExentoIva = 0;
    MuestraTexto(d, &TotalesRegistro::dtoDocumento, textoDescuento(0));
    paso([&] {
        LeerIRPFProveed(d, NumeroDeCampo(prov->value(QStringLiteral("ProvSujetoIrpf"))),
                        NumeroDeCampo(prov->value(QStringLiteral("ProvPorcenirIrpf"))));
    });
    HabilitaPanelesTercero(d, true);

    // Only the bank accounts depend on this database. By now the boxes are filled and the panels
    // enabled, so the document can be worked on without them.
    if (!f.BaseProveedores)
        return;
    paso([&] {
        QStringList cuentas;
        recorre(*f.BaseProveedores,
                QStringLiteral("SELECT * FROM PROVBANCOSDISP WHERE PROVBANCOSCODIGO = ?"),
                {TextoDe(d, &CabeceraRegistro::tercero).trimmed()},
                [&](dao::Recordset &rs) { cuentas << rs.value(QStringLiteral("PROVBANCOSCUENTA")).toString(); });
        for (const QString &c : cuentas)
            AnadeElemento(d, &CabeceraRegistro::bancoTercero, c);
        if (!cuentas.isEmpty())
            EligeElemento(d, &CabeceraRegistro::bancoTercero, 0);
    });
}

// Reads the payment method typed in the header, shows its stored code and name, and changes the
// terms only if the method differs from the one they were given for.
void LeerFormasDePago(Documento &d)
{
    d.OpcionTransferencia = 0;
    dao::Recordset *f =
        busca(Tabla(data::RsFORMASPAGO), "FORMASPAGOINDICE", TextoDe(d, &CabeceraRegistro::formaPago));
    if (!f) {
        // An unknown code loses its name, but the code and the terms stay as they are.
        // FormaPagoDeLosPlazos does not change either, so going back to the earlier method keeps
        // its terms.
        MuestraTexto(d, &CabeceraRegistro::nombreFormaPago, QString());
        return;
    }
    const QString codigo = f->value(QStringLiteral("FORMCODIGO")).toString();
    const QString nombre = f->value(QStringLiteral("FORMDESCRI")).toString();
    const PlazosDePago suyos = plazosDeLaFila(*f, kPlazosForma);
    paso([&] { d.OpcionTransferencia = NumeroInicial(f->value(QStringLiteral("OPCIONTRANSFERENCIA")).toString()); });
    paso([&] { MuestraTexto(d, &CabeceraRegistro::formaPago, codigo); });
    paso([&] { MuestraTexto(d, &CabeceraRegistro::nombreFormaPago, nombre); });
    // The document is paid by its own method: another one than its terms
    // were given for brings its instalments and days (a term it leaves
    // blank is 0), the party's own method the terms of the party's card.
    if (codigo.trimmed() != d.FormaPagoDeLosPlazos) {
        // Say the party's card has method A with 3 instalments, while A's own row says 1. Changing
        // from A to B shows B's terms; changing back to A shows 3, from PlazosDelTercero, and not
        // 1. The empty test keeps a party without a method from matching a blank code.
        const bool delTercero = !d.FormaPagoDelTercero.isEmpty() && codigo.trimmed() == d.FormaPagoDelTercero;
        for (size_t i = 0; i < suyos.size(); ++i)
            paso([&] { MuestraTexto(d, kPlazos[i], delTercero ? d.PlazosDelTercero[i] : suyos[i]); });
        // Recorded after the change, so that reading the same method again leaves alone any term
        // the user has since edited by hand.
        d.FormaPagoDeLosPlazos = codigo.trimmed();
    }
    paso([&] { EligeBancoSiCambiaFormaPago(d); });
}

// Gives the terms a method would bring for a customer without touching any document: those of the
// customer's card when the card names that method, otherwise the method's own. There is no value
// when the method is not found or cannot be read.
std::optional<PlazosDePago> PlazosDeLaForma(const QString &forma, const QString &cliente)
{
    const dao::Recordset *f = busca(Tabla(data::RsFORMASPAGO), "FORMASPAGOINDICE", forma.trimmed());
    if (!f)
        return std::nullopt;
    const PlazosDePago suyos = plazosDeLaFila(*f, kPlazosForma);
    const dao::Recordset *c = busca(Tabla(data::RsClientesTabla), "CliCodigoIndice", cliente.trimmed());
    // A blank method never counts as the customer's own, even if the card's is blank too. A
    // customer that is not found simply leaves the method's terms.
    if (c && !forma.trimmed().isEmpty() &&
        c->value(QStringLiteral("CliFormaPagoCodigo")).toString().trimmed() == forma.trimmed())
        return plazosDeLaFila(*c, kPlazosCliente);
    return suyos;
}

// For a document whose method and terms are already in place. It takes the terms shown as those of
// the method shown and changes none of them, so a later LeerFormasDePago with the same code keeps
// them instead of bringing the method's own.
void FormaPagoGuardada(Documento &d)
{
    d.FormaPagoDeLosPlazos = TextoDe(d, &CabeceraRegistro::formaPago).trimmed();
    leeTransferencia(d);
    paso([&] { EligeBancoSiCambiaFormaPago(d); });
}

} // namespace torvex::documents
