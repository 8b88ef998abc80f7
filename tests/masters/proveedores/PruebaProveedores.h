/*
 * Gives tests of the supplier window a common fixture: session settings fixed before each test,
 * and static helpers that write rows straight into the shared recordsets. Purchase documents go in
 * as a header and its lines, tied by number and series. The last helpers reach the window's
 * controls by object name, so a test can type a code and read what the window makes of the rows.
 * The helpers do not check rows against one another, so a test must itself supply suppliers,
 * accounts and documents that agree.
 */
#pragma once

#include "masters/marco/PruebaMaestro.h"

#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/proveedores/FichaProveedor.h"
#include "masters/proveedores/Proveedores.h"
#include "platform/core/Sesion.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace torvex::test {

// The small company with ten-digit ledger accounts and a decimal comma, and
// helpers that put suppliers, purchase documents and journal lines in it.
class PruebaProveedores : public PruebaMaestro
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, so these three settings are applied over whatever it
        // prepares.
        PruebaMaestro::SetUp();
        sesion().DigitosCuenta = 10;
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
    }

    // The account is stored as a number, whereas cuentaPlan takes it as text; left out, it is 0
    // and not null.
    static void proveedor(const QString &codigo, const QString &nombre, double cuenta = 0)
    {
        Anade(data::RsProveedoresTabla, {{"ProvCodigo", codigo}, {"ProvNombre", nombre}, {"ProvCuentaPGC", cuenta}});
    }
    static void cuentaPlan(const QString &numero, const QString &titulo)
    {
        Anade(data::Rscta, {{"numcuenta", numero}, {"titulodelacuenta", titulo}});
    }
    static bool hayCuenta(const QString &numero)
    {
        // Seek searches by the current index, so the index is chosen first; the shared recordset
        // stays on it afterwards.
        data::Rscta->setIndex(QStringLiteral("indcta"));
        data::Rscta->Seek(QStringLiteral("="), {numero});
        return !data::Rscta->noMatch();
    }
    static void factura(double numero, const QString &serie, const QString &fecha, const QString &proveedor,
                        std::initializer_list<std::pair<double, double>> lineas)
    {
        Anade(data::RsComprasFacturaTabla, {{"ComprasFacturaNumero", numero}, {"ComprasFacturaCanal", serie},
                                            {"ComprasFacturaFecha", fecha}, {"ComprasFacturaNumcli", proveedor}});
        double n = 0;
        for (const auto &[cantidad, importe] : lineas)
            Anade(data::RsComprasFacturaSLineas,
                  {{"ComprasFacturaS2Numero", numero}, {"ComprasFacturaS2Linea", ++n}, {"ComprasFacturaS2Canal", serie},
                   {"ComprasFacturaS2CodArticulo", "A1"}, {"ComprasFacturaS2Cantidad", cantidad},
                   {"ComprasFacturaS2Importe", importe}});
    }
    static void albaran(double numero, const QString &fecha, const QString &proveedor, double cantidad, double importe)
    {
        Anade(data::RsComprasAlbaranesTabla, {{"COMPRASALBARANNumero", numero}, {"COMPRASALBARANCanal", "00"},
                                              {"COMPRASALBARANFecha", fecha}, {"COMPRASALBARANNumcli", proveedor}});
        Anade(data::RsCOMPRASALBARANESLineas,
              {{"COMPRASALBARAN2Numero", numero}, {"COMPRASALBARAN2Linea", 1.0}, {"COMPRASALBARAN2Canal", "00"},
               {"COMPRASALBARAN2Cantidad", cantidad}, {"COMPRASALBARAN2Importe", importe}});
    }
    // A journal line as the writer stores it: pesetas on its side, euros in Moneda.
    static void apunte(const QString &asiento, const QString &fecha, const QString &cuenta, double debe, double haber)
    {
        // A debit of 100 is stored as 16638.6 in DebeAsiento and 100 in Moneda. Moneda adds both
        // sides, so it is the line's amount only while one of them is zero.
        Anade(data::Rslineaapunte, {{"NumeroAsiento", asiento}, {"NumeroLinea", "00001"}, {"FechaAsiento", fecha},
                                    {"CuentaAsiento", cuenta}, {"DocumentoAsiento", "F-" + asiento},
                                    {"ConceptoAsiento", "Concepto " + asiento}, {"DebeAsiento", debe * 166.386},
                                    {"HaberAsiento", haber * 166.386}, {"Moneda", debe + haber}});
    }
    static void tipoIva(const QString &codigo, const QVariant &descripcion)
    {
        Anade(data::RsIVATAB, {{"CodiIVA", codigo}, {"DescIVA", descripcion}});
    }

    // These three return null unless both the object name and the widget type match.
    static QLineEdit *caja(masters::Proveedores &v, const char *n) { return v.findChild<QLineEdit *>(n); }
    static QComboBox *lista(masters::Proveedores &v, const char *n) { return v.findChild<QComboBox *>(n); }
    static QCheckBox *casilla(masters::Proveedores &v, const char *n) { return v.findChild<QCheckBox *>(n); }
    // Calls up a supplier as the user does: the code typed and the box left.
    static void llama(masters::Proveedores &v, const QString &codigo) { escribe(caja(v, "Text49"), codigo); }
};

} // namespace torvex::test
