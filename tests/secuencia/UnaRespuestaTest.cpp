// Rules held to one answer: every year's counters, the year open and each
// one left; the receipts of an invoice one of which was collected, as its
// payment method issued them.

#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Libros.h"
#include "secuencia/Operaciones.h"
#include "secuencia/PasoAPaso.h"
#include "secuencia/Secuencia.h"

#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "data/ModuloFichero.h"
#include "data/companias/RecibosCartera.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

QString lista(const std::vector<Fallo> &f) { return ListaDeFallos(f); }

class UnaRespuesta : public PasoAPaso
{
protected:
    UnaRespuesta() : PasoAPaso(QDate(2026, 12, 1)) {}
};

// Delivery note 00/1 of customer 44 on 10/12/2026; then 2027 opened. From
// there, and again from 2026 opened anew, each year's delivery-note counter
// of series 00 must stand at the note it used: 1 in 2026, none in 2027. Set
// otherwise in the file of the year not open, the rule names that year.
TEST_F(UnaRespuesta, ElContadorDeUnAnoNoAbiertoSeMiraEnSuFichero)
{
    const Elecciones albaran{{"cliente", "0000000044"}, {"líneas", "1"},          {"artículo", "0000000004"},
                             {"cantidad", "2"},         {"teclea el precio", "sí"}, {"precio en céntimos", "335"},
                             {"con descuento", "no"},   {"con descuento general", "no"}};
    haz("nuevo albarán", QDate(2026, 12, 10), albaran);
    haz("cambia de ejercicio", QDate(2027, 1, 4), {{"año", "2027"}});
    if (HasFatalFailure())
        return;
    struct Caso {
        const char *abierto;   // the year the office works in
        const char *otro;      // whose file is changed
        const char *cambia, *deshace;
        const char *dice;      // what the rule says of it
    };
    const std::vector<Caso> casos{
        {"2027", "2026", "UPDATE ContadorTabla SET EmpNumAlbaranVentas = 0 WHERE IdContador = '00'",
         "UPDATE ContadorTabla SET EmpNumAlbaranVentas = 1 WHERE IdContador = '00'",
         "El contador de los albaranes de la serie 00 (2026) está en 0, y la serie ha usado hasta el 1"},
        {"2027", "2026", "UPDATE ContadorTabla SET EmpNumAlbaranVentas = 2 WHERE IdContador = '00'",
         "UPDATE ContadorTabla SET EmpNumAlbaranVentas = 1 WHERE IdContador = '00'",
         "El contador de los albaranes de la serie 00 (2026) está en 2, y la serie ha usado hasta el 1"},
        {"2026", "2027", "UPDATE ContadorTabla SET EmpNumAlbaranVentas = 1 WHERE IdContador = '00'",
         "UPDATE ContadorTabla SET EmpNumAlbaranVentas = 0 WHERE IdContador = '00'",
         "El contador de los albaranes de la serie 00 (2027) está en 1, y la serie ha usado ninguno"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.dice);
        if (sesion().EjercicioActivo.trimmed() != QLatin1String(k.abierto)) {
            haz("cambia de ejercicio", QDate(2027, 1, 5), {{"año", k.abierto}});
            if (HasFatalFailure())
                return;
        }
        const Estado hecho = Toma();
        ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
        dao::DatabaseRef otro = data::EspacioTrabajo().OpenDatabase(
            dao::DBEngine::resolvePath(sesion().CarpetaEmpresa + QStringLiteral("Contadortmp%1.mdb").arg(QLatin1String(k.otro))),
            dao::OpenMode::Shared);
        EXPECT_EQ(otro->Execute(QString::fromLatin1(k.cambia)), 1);
        const std::vector<Fallo> f = Comprueba(hecho, false);
        EXPECT_TRUE(std::any_of(f.begin(), f.end(), [&](const Fallo &x) {
            return x.comprobacion == QLatin1String("contador") && x.detalle == QString::fromUtf8(k.dice);
        })) << lista(f).toStdString();
        otro->Execute(QString::fromLatin1(k.deshace));
        otro->Close();
        EXPECT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    }
}

// Invoice 1 of customer 43 on 02/03/2026 for 15,03 in two instalments at 30
// days: 7,52 on 01/04/2026 and 7,51 on 01/05/2026. Its first receipt
// collected on 10/03/2026, neither moves: collecting falls due on no day of
// its own. Either receipt due otherwise is named.
TEST_F(UnaRespuesta, UnReciboCobradoNoMueveLosPlazosDeSuFactura)
{
    estado_ = Toma();
    paso("nueva factura", QDate(2026, 3, 2),
         {{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"},
          {"teclea el precio", "sí"}, {"precio en céntimos", "1242"}, {"con descuento", "no"},
          {"con descuento general", "no"}});
    paso("cobra un recibo", QDate(2026, 3, 10),
         {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(data::BaseRecibosCartera
                  ->Lookup(QStringLiteral("SELECT ACUCARTERAIMPPAGADO FROM ACUCARTERATABLA WHERE ACUCARTERALADO = 'V' AND "
                                          "ACUCARTERAFACTURA = 1 AND ACUCARTERANUMRECIBO = '1'"))
                  .toDouble(),
              7.52);
    // The file keeps a due date as a count of days.
    const auto recibo = [](const char *numero, int dias) {
        return QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO + %1 WHERE "
                              "ACUCARTERALADO = 'V' AND ACUCARTERAFACTURA = 1 AND ACUCARTERANUMRECIBO = '%2'")
            .arg(dias)
            .arg(QLatin1String(numero));
    };
    struct Caso {
        const char *numero;
        int dias;
        const char *dice;
    };
    const std::vector<Caso> casos{
        {"1", -22, "sus recibos son 7,52 el 10/03/2026, 7,51 el 01/05/2026"},
        {"2", 30, "sus recibos son 7,52 el 01/04/2026, 7,51 el 31/05/2026"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.dice);
        ASSERT_TRUE(Comprueba(estado_, false).empty()) << lista(Comprueba(estado_, false)).toStdString();
        EXPECT_EQ(data::BaseRecibosCartera->Execute(recibo(k.numero, k.dias)), 1);
        const std::vector<Fallo> f = Comprueba(estado_, false);
        EXPECT_TRUE(std::any_of(f.begin(), f.end(), [&](const Fallo &x) {
            return x.comprobacion == QLatin1String("recibo-vencimiento") && x.detalle.contains(QString::fromUtf8(k.dice)) &&
                   x.detalle.contains(QStringLiteral("y sus plazos dan 7,52 el 01/04/2026, 7,51 el 01/05/2026"));
        })) << lista(f).toStdString();
        data::BaseRecibosCartera->Execute(recibo(k.numero, -k.dias));
    }
    EXPECT_TRUE(Comprueba(estado_, false).empty()) << lista(Comprueba(estado_, false)).toStdString();
}

} // namespace
