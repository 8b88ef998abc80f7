// A sales invoice paid by transfer, written out: each case on a fresh
// company, the books holding after every step, and the invoices' stored
// method and account read back off the file.

#include "secuencia/CasosEscritos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Lectura.h"

#include "data/ModuloFichero.h"
#include "platform/dao/Workspace.h"
#include "support/FilasGuardadas.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

// Each series 00 invoice: number, its method's name, whether that method is
// by transfer, and the account the invoice names.
QStringList facturas()
{
    const QString carpeta = test::programDir() + QStringLiteral("/Empresa") + EmpresaSecuencia::Codigo();
    dao::DatabaseRef formas =
        data::EspacioTrabajo().OpenDatabase(carpeta + QStringLiteral("/FORMAS DE PAGO.MDB"), dao::OpenMode::ReadOnly);
    const QStringList metodos =
        test::FilasGuardadas(formas, QStringLiteral("SELECT TRIM(FORMCODIGO), TRIM(FORMDESCRI), "
                                                    "COALESCE(OPCIONTRANSFERENCIA, '') FROM FORMASPAGO"));
    formas->Close();
    std::map<QString, QString> nombre;
    for (const QString &m : metodos) {
        const QStringList p = m.split(u'|');
        nombre[p[0]] = p[1] + u'|' + p[2];
    }
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(
        carpeta + u'/' + FicheroDelAno(QStringLiteral("Facturas"), EmpresaSecuencia::Ejercicio()),
        dao::OpenMode::ReadOnly);
    QStringList v;
    for (const QString &f : test::FilasGuardadas(
             base, QStringLiteral("SELECT FACTURANumero, TRIM(FACTURANumFPAGO), COALESCE(TRIM(FACTURACampoLibreTexto1), '') "
                                  "FROM FacturaTabla WHERE FACTURACanal = '00' ORDER BY FACTURANumero"))) {
        const QStringList p = f.split(u'|');
        v << p[0] + u'|' + nombre[p[1]] + u'|' + p[2];
    }
    base->Close();
    return v;
}

Paso porTransferencia(const QDate &dia, const char *cliente, const char *vuelve)
{
    return PasoFijo("factura pagada por transferencia", dia,
                    {{"cliente", cliente}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                     {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                     {"con descuento general", "no"}, {"vuelve a la forma de su ficha", vuelve}});
}

} // namespace

// Invoices of two hammers at 47,25: paid by the method made with
// "Transferencia" ticked, each names the company's bank 0002 (2085, branch
// 0100, check digits 51, account 0123456789), the method made once for
// both; typed back to 44's "Recibo a 30 días" the invoice names none. 42's
// invoice, paid on issue, loses its payment entry by transfer and posts
// another back in cash: the first's number may go.
TEST(Motor2, LaFacturaPorTransferenciaNombraLaCuentaDelBancoDeLaEmpresa)
{
    const QDate dia(2026, 3, 10);
    const QString cuenta = QStringLiteral("2085 0100 51 0123456789");
    const QString transferencia = QStringLiteral("Transferencia a 30 días|1|");
    const std::vector<std::pair<CasoEscrito, QStringList>> casos{
        {{"dos facturas por transferencia",
          {porTransferencia(dia, "0000000044", "no"), porTransferencia(dia, "0000000043", "no")},
          {Resultado::Hecho, Resultado::Hecho}},
         {QStringLiteral("1|") + transferencia + cuenta, QStringLiteral("2|") + transferencia + cuenta}},
        {{"por transferencia y vuelta a su ficha", {porTransferencia(dia, "0000000044", "sí")}, {Resultado::Hecho}},
         {QStringLiteral("1|Recibo a 30 días||")}},
        {{"al contado, por transferencia y vuelta al contado", {porTransferencia(dia, "0000000042", "sí")}, {Resultado::Hecho}},
         {QStringLiteral("1|Contado||")}},
    };
    std::vector<CasoEscrito> escritos;
    for (const auto &c : casos)
        escritos.push_back(c.first);
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        EXPECT_EQ(facturas().join(u' ').toStdString(), casos[k].second.join(u' ').toStdString())
            << casos[k].first.nombre << '\n'
            << i.relato.join(u'\n').toStdString();
        EXPECT_EQ(i.caminos.count(QStringLiteral("factura al contado por transferencia y de vuelta")), k == 2 ? 1u : 0u)
            << casos[k].first.nombre;
    });
}

namespace {

// Each stored order and invoice line of series 00: kind, number, row,
// article, and the document it went into (an order's) or came from (an
// invoice's); then the delivery notes left.
QStringList lineasYAlbaranes()
{
    const QString carpeta = test::programDir() + QStringLiteral("/Empresa") + EmpresaSecuencia::Codigo() + u'/';
    const auto filas = [&](const char *raiz, const QString &sql) {
        dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(
            carpeta + FicheroDelAno(QString::fromLatin1(raiz), EmpresaSecuencia::Ejercicio()), dao::OpenMode::ReadOnly);
        const QStringList v = test::FilasGuardadas(base, sql);
        base->Close();
        return v;
    };
    QStringList v;
    for (const QString &f : filas("Pedidos", QStringLiteral("SELECT PEDIDOS2Numero, PEDIDOS2Linea, TRIM(PEDIDOS2CodArticulo), "
                                                            "PEDIDOS2DocuVa FROM PEDIDOSLineas WHERE PEDIDOS2Canal = '00' "
                                                            "ORDER BY 1, 2")))
        v << QStringLiteral("pedido|") + f;
    for (const QString &f : filas("Facturas", QStringLiteral("SELECT FACTURAS2Numero, FACTURAS2Linea, "
                                                             "TRIM(FACTURAS2CodArticulo), FACTURAS2DocuViene FROM "
                                                             "FACTURASLineas WHERE FACTURAS2Canal = '00' ORDER BY 1, 2")))
        v << QStringLiteral("factura|") + f;
    for (const QString &f : filas("Albaranes", QStringLiteral("SELECT ALBARANNumero FROM AlbaranesTabla ORDER BY 1")))
        v << QStringLiteral("albarán|") + f;
    return v;
}

} // namespace

// Order 2 (two hammers) served by note 1, which invoice 1 bills whole; the
// note given a line of three glue bottles and deleted: the invoice's line
// now comes from order 2, which stays served by it, and the note is gone.
// The invoice deleted after it frees the order's line again. Order 1 keeps
// the numbers of the order and the note apart.
TEST(Motor2, ElAlbaranFacturadoConUnaLineaSuyaSeBorraYSuFacturaSigue)
{
    const QDate dia(2026, 3, 10);
    const Elecciones pedido{{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                            {"teclea el precio", "sí"}, {"precio en céntimos", "4725"}, {"con descuento", "no"},
                            {"con descuento general", "no"}};
    const auto pasos = [&](const char *yFactura) {
        return std::vector<Paso>{
            PasoFijo("nuevo pedido", dia, pedido), PasoFijo("nuevo pedido", dia, pedido),
            PasoFijo("procesa pedido a albarán", dia, {{"número", "2"}}),
            PasoFijo("procesa albarán a factura", dia, {{"número", "1"}}),
            PasoFijo("borra un albarán facturado con una línea suya", dia,
                     {{"albarán", "1"}, {"artículo", "0000000004"}, {"cantidad", "3"}, {"y su factura", yFactura}})};
    };
    const std::vector<Resultado> hechos(5, Resultado::Hecho);
    const std::vector<std::pair<CasoEscrito, QStringList>> casos{
        {{"la factura sigue", pasos("no"), hechos},
         {"pedido|1|1|0000000002|0", "pedido|2|1|0000000002|1", "factura|1|1|0000000002|2"}},
        {{"y se borra la factura", pasos("sí"), hechos},
         {"pedido|1|1|0000000002|0", "pedido|2|1|0000000002|0"}},
    };
    std::vector<CasoEscrito> escritos;
    for (const auto &c : casos)
        escritos.push_back(c.first);
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        EXPECT_EQ(lineasYAlbaranes().join(u' ').toStdString(), casos[k].second.join(u' ').toStdString())
            << casos[k].first.nombre << '\n'
            << i.relato.join(u'\n').toStdString();
        EXPECT_EQ(i.caminos.count(QStringLiteral("factura de un albarán borrado que se borra después")), k == 1 ? 1u : 0u)
            << casos[k].first.nombre;
    });
}
