/*
 * Runs the same checks over six sales document files by way of one table of function pointers and
 * handle addresses. Modulos holds that table, Modulo picks a row by name, and a row's base,
 * cabecera and lineas point at global handles rather than copies. VentasTest puts a fresh company
 * folder and empty handles around each case. Session and handles are shared global state, so
 * TearDown has to leave them closed and empty for the next case.
 */
#pragma once

#include "support/ExpectDaoError.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/AlbaranesTemporal.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/FacturasTemporal.h"
#include "data/ventas/Pedidos.h"
#include "data/ventas/PedidosTemporal.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QVariant>

#include <ostream>

#include <optional>
#include <stdexcept>
#include <vector>

// Readable failure messages for Qt values.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// The type goes in front because the text alone can hide a mismatch: a double 1 and a string "1"
// print as double(1) and QString(1).
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

namespace torvex::data::test {

// One sales document file and what its module gives.
struct ModuloVentas {
    const char *nombre;
    void (*crea)();
    void (*abre)();
    void (*cierra)(); // nullptr: the print copies have no close of their own
    std::optional<QString> (*ruta)();
    const EsquemaFichero &(*esquema)();
    dao::DatabaseRef *base;
    dao::RecordsetRef *cabecera;
    dao::RecordsetRef *lineas;
    const char *indiceCabecera; // primary indexes, as users spell them
    const char *indiceLineas;

    // Uses the module's own close when the row has one; otherwise passes the database and its two
    // recordsets to CierraFichero, so callers treat both kinds of row alike.
    void cerrar() const
    {
        if (cierra)
            cierra();
        else
            CierraFichero(*base, {cabecera, lineas});
    }
};

inline const std::vector<ModuloVentas> &Modulos()
{
    // The initialisers are positional and must follow the field order of ModuloVentas. Storing
    // handle addresses lets a row see whatever its module has assigned since.
    static const std::vector<ModuloVentas> m{
        {"Facturas", CreaBDFacturas, AbreBDFacturas, CierraBDFacturas, RutaBDFacturas, EsquemaFacturas,
         &BaseFacturas, &TablaFacturas, &LineasFacturas, "FACTURANumIndice", "facturasLineaIndice"},
        {"FacturasTemporal", CreaBDFacturasTemporal, AbreBDFacturasTemporal, nullptr, RutaBDFacturasTemporal,
         EsquemaFacturasTemporal, &BaseFacturasTemporal, &TablaFacturasTemporal, &LineasFacturasTemporal,
         "FacturaNumIndice", "FACTURASLineaIndice"},
        {"Albaranes", CreaBDAlbaranes, AbreBDAlbaranes, CierraBDAlbaranes, RutaBDAlbaranes, EsquemaAlbaranes,
         &BaseAlbaranes, &TablaAlbaranes, &LineasAlbaranes, "albaranesNumIndice", "albaranesLineaIndice"},
        {"AlbaranesTemporal", CreaBDAlbaranesTemporal, AbreBDAlbaranesTemporal, nullptr, RutaBDAlbaranesTemporal,
         EsquemaAlbaranesTemporal, &BaseAlbaranesTemporal, &TablaAlbaranesTemporal, &LineasAlbaranesTemporal,
         "AlbaranesNumIndice", "ALBARANESLineaIndice"},
        {"Pedidos", CreaBDPedidos, AbreBDPedidos, CierraBDPedidos, RutaBDPedidos, EsquemaPedidos, &BasePedidos,
         &TablaPedidos, &LineasPedidos, "PedidosNumIndice", "PedidosLineaIndice"},
        {"PedidosTemporal", CreaBDPedidosTemporal, AbreBDPedidosTemporal, nullptr, RutaBDPedidosTemporal,
         EsquemaPedidosTemporal, &BasePedidosTemporal, &TablaPedidosTemporal, &LineasPedidosTemporal,
         "PedidosNumIndice", "PEDIDOSLineaIndice"},
    };
    return m;
}

// The match is exact and case-sensitive: "Pedidos" is found, "pedidos" throws. The reference
// points into the static table and outlives the call.
inline const ModuloVentas &Modulo(const QString &nombre)
{
    for (const auto &m : Modulos()) {
        if (nombre == QLatin1String(m.nombre))
            return m;
    }
    throw std::out_of_range("modulo");
}

// A company folder of its own, fiscal year 2026, user ANA, nothing open and
// every handle empty.
class VentasTest : public ::testing::Test {
protected:
    void SetUp() override { nuevaEmpresa(); }
    void TearDown() override
    {
        // Closing comes before emptying, since cerrar-style closes need the handles that
        // vaciaHandles resets.
        CIERRABASES();
        vaciaHandles();
    }

    void nuevaEmpresa()
    {
        carpeta = torvex::test::freshDir(QStringLiteral("emp"));
        // The session's path ends in a slash, while carpeta keeps the path without it.
        sesion().CarpetaEmpresa = carpeta + "/";
        sesion().EjercicioActivo = QStringLiteral("2026");
        sesion().UsuarioActivo = QStringLiteral("ANA");
        vaciaHandles();
    }

    static void vaciaHandles()
    {
        for (const auto &m : Modulos()) {
            m.base->reset();
            m.cabecera->reset();
            m.lineas->reset();
        }
    }

    // The files of the company folder, hidden ones included (a half-built
    // file would be one), less the engine's lock files of open databases.
    std::string ficheros() const
    {
        // Sorting by name makes the result independent of directory order: files b and a give
        // "a|b", and an empty folder gives "".
        QStringList n = QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        n.removeIf([](const QString &f) { return f.endsWith(QLatin1String(".tvxlock")); });
        return n.join(QLatin1String("|")).toStdString();
    }

    QString carpeta;
};

} // namespace torvex::data::test
