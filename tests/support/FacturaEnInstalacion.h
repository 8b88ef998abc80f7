#pragma once

// Invoicing on a company TORVEX made, opened in this process
// (InstalacionDePrueba::AbreEnEsteProceso) once another program has made the
// articles: the company set up for invoicing as the README's first steps
// leave it, and an invoice built as the document window builds its record,
// saved through the engine with TORVEX's posting. No article window is
// opened on the way.
#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/PlanContable.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace torvex::test {

// VAT types 1, 2... at these whole rates, each with the accounts the
// company window gives it in its row of the tax accounts.
inline void TiposIvaConSusCuentas(const QString &empresa, std::initializer_list<int> tasas)
{
    data::CuentasImpuestos cuentas;
    int tipo = 0;
    for (const int tasa : tasas) {
        const QString codigo = QString::number(++tipo);
        data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {codigo}, [&] {
            data::RsIVATAB->setValue("CodiIVA", codigo);
            data::RsIVATAB->setValue("TipoIVA", double(tasa));
        });
        cuentas.tipoIva[size_t(tipo - 1)] = QStringLiteral("%1,00").arg(tasa, 2, 10, QLatin1Char('0'));
    }
    ASSERT_TRUE(data::RellenaCuentas(cuentas, 10));
    data::EscribeCasillas(empresa, cuentas);
    data::GuardaCuentas(cuentas, {}, {});
}

// Accounts of the chart, number and title, as the chart window adds them.
inline void CuentasEnElPlan(std::initializer_list<std::pair<const char *, const char *>> cuentas)
{
    for (const auto &[numero, titulo] : cuentas) {
        data::CuentaEnCurso c;
        c.NumCuenta = QString::fromLatin1(numero);
        c.Titulo = QString::fromUtf8(titulo);
        ASSERT_TRUE(data::EscribeCuentaPlan(c)) << numero;
    }
}

// The chart's sales account the shop's articles name and its cash account,
// as the chart window adds them.
inline void CuentasDeVentasYCaja()
{
    CuentasEnElPlan({{"7000000000", "Ventas de mercaderías"}, {"5700000000", "Caja, euros"}});
}

// VAT type 1, general at 21 %, with the accounts the company window gives it.
inline void IvaGeneralConSusCuentas(const QString &empresa)
{
    TiposIvaConSusCuentas(empresa, {21});
    data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QStringLiteral("1")},
                          [] { data::RsIVATAB->setValue("DescIVA", QStringLiteral("General")); });
}

// General VAT at 21 % with its accounts, a cash account and a customer
// (0000000042, when it is not there yet) with its ledger account; invoices
// post as TORVEX posts them.
inline void PreparaFacturacion(const QString &empresa)
{
    documents::InstalaContabilizacion();
    alTerminar([] { documents::FijaPasosContables(nullptr); });
    IvaGeneralConSusCuentas(empresa);
    CuentasEnElPlan({{"5700000000", "Caja"}, {"4300000042", "Ferretería Sol"}});
    // Collected in cash: the cash entity with the cash account.
    data::EditaOAnadeFila(data::RsENTIDAD, "ENTIDADINDICE", {QStringLiteral("9999")}, [] {
        data::RsENTIDAD->setValue("ENTCODIGO", QStringLiteral("9999"));
        data::RsENTIDAD->setValue("ENTDESCRI", QStringLiteral("CAJA"));
        data::RsENTIDAD->setValue("ENTCTACONTABLE", 5700000000.0);
    });
    data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000042")}, [] {
        for (const auto &[campo, valor] :
             {std::pair<const char *, QVariant>{"CliCodigo", QStringLiteral("0000000042")},
              {"CliNombre", QStringLiteral("Ferretería Sol")},
              {"CliCif", QStringLiteral("B12345678")},
              {"CLITARIFA", QStringLiteral("A")},
              {"CliPGC", 4300000042.0}})
            data::RsClientesTabla->setValue(QLatin1String(campo), valor);
    });
}

// An invoice of the customer on 15/06/2026 (or the date given), series "00",
// collected in cash, one line per article: each read as the lines grid reads
// a typed code, then its units at 10. True when the engine stored and posted it.
inline bool FacturaDeArticulos(const QStringList &articulos, double unidades,
                               const QString &fecha = QStringLiteral("15/06/2026"))
{
    using Cabecera = documents::CabeceraRegistro;
    using Linea = documents::LineaRegistro;
    documents::Documento d;
    d.TipoDocumento = QStringLiteral("FACT");
    const session::EstadoSesion &e = session::estado();
    if (!e.MascaraImportes.isEmpty())
        d.mascaras = {e.MascaraCantidades, e.MascaraPrecios, e.MascaraImportes};
    documents::LimpiaDocumento(d);
    documents::MuestraTexto(d, &Cabecera::fecha, fecha);
    documents::MuestraTexto(d, &Cabecera::serie, QStringLiteral("00"));
    documents::MuestraTexto(d, &Cabecera::tercero, QStringLiteral("0000000042"));
    documents::LeerCliente(d);
    documents::MuestraTexto(d, &Cabecera::bancoCobro, QStringLiteral("9999"));
    documents::FijaFilas(d, int(articulos.size()) + 2);
    for (qsizetype i = 0; i < articulos.size(); ++i) {
        const int fila = int(i) + 1;
        documents::LeerArticulos(d, fila, articulos[i]);
        documents::MuestraTexto(d, fila, &Linea::cantidad, documents::TextoNumero(unidades));
        documents::MuestraTexto(d, fila, &Linea::precio, documents::TextoNumero(10));
    }
    documents::CalculaTodas(d);
    documents::FormateaValores(d);
    return documents::GrabarDocumento(d);
}

// The journal's lines on sales accounts (group 7), "account|H" for a credit
// and "account|D" for a debit, in account order.
inline QStringList ApuntesDeVentas()
{
    QStringList out;
    dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
        QStringLiteral("SELECT CuentaAsiento, HaberAsiento FROM lineaapunte WHERE CuentaAsiento LIKE '7%' ORDER BY "
                       "CuentaAsiento"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        out << rs->value(0).toString().trimmed() + (rs->value(1).toDouble() > 0 ? "|H" : "|D");
    rs->Close();
    return out;
}

} // namespace torvex::test
