#pragma once

// The office of TORVEX's tests of a month's documents: the company of the
// README's first steps with TORVEX running on it and its main window here.
#include "TorvexEnMarcha.h"

#include "platform/core/Reloj.h"
#include "support/FacturaEnInstalacion.h"

#include <QDate>

#include <memory>

#include <gtest/gtest.h>

namespace torvex::test {

// VAT at 21 % with its accounts, the cash account (unless left out), a
// customer and a supplier who share the code 0000000002, each with its
// ledger account, and a table at 12,50; the office's day is the one given.
class OficinaDeMuebles : public ::testing::Test
{
protected:
    explicit OficinaDeMuebles(QDate dia, bool conCaja = true) : dia_(dia), conCaja_(conCaja) {}

    void SetUp() override
    {
        FijaAhora(QDateTime(dia_, QTime(10, 0)));
        alTerminar([] { FijaAhora(QDateTime()); });
        torvex = std::make_unique<TorvexEnMarcha>();
        torvex->instalacion.AbreTorvex();
        IvaGeneralConSusCuentas(torvex->instalacion.empresa);
        CuentasEnElPlan({{"4300000002", "Muebles Ruiz"}, {"4000000002", "Maderas del Norte"},
                         {"7000000000", "Ventas de mercaderías"}, {"6000000000", "Compras de mercaderías"}});
        if (conCaja_)
            CuentasEnElPlan({{"5700000000", "Caja"}});
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000002"}, {"CliNombre", "Muebles Ruiz"},
                                     {"CliCif", "B11111111"}, {"CLITARIFA", "A"}, {"CliPGC", 4300000002.0}});
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000002"}, {"ProvNombre", "Maderas del Norte"},
                                        {"ProvCif", "B22222222"}, {"ProvCuentaPGC", 4000000002.0}});
        fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Mesa"}, {"TipoIVA", "1"},
                                      {"CuentaVentas", 7000000000.0}, {"CuentaCompras", 6000000000.0},
                                      {"TarifaPrecioVenta7", 12.5}});
    }
    void TearDown() override { torvex.reset(); }

    ui::DialogosGuion &guion() { return torvex->guion; }
    QString mensajes() { return guion().Mensajes().join(u'|'); }

    // The document window closed, what it holds let go.
    static void cierra(documents::IMFAC *w)
    {
        w->Doc().Modificado = false;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TorvexEnMarcha> torvex;

private:
    QDate dia_;
    bool conCaja_;
};

} // namespace torvex::test
