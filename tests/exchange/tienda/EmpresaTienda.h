/*
 * Sets up an empty company in a fresh folder and opens its tables in the data layer's global
 * recordsets, for a test to fill and the shop window to read. abreEmpresaTienda has to run first,
 * because fila writes through a recordset that is already open. Closing the tables is registered
 * there too, so a test need not do it.
 */
#pragma once

// The company files the shop window reads, made for one test.
#include "data/CierraBases.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/Proveedores.h"
#include "data/companias/Zonas.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Telefonos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/TestEnv.h"

#include <QVariantMap>

namespace torvex::test {

inline void abreEmpresaTienda()
{
    // What an earlier test left open is closed before the session moves to another folder.
    data::CIERRABASES();
    FijaEmpresaActiva(QStringLiteral("00001"));
    sesion().CarpetaEmpresa = freshDir(QStringLiteral("emp")) + QStringLiteral("/");
    sesion().EjercicioActivo = QStringLiteral("2026");
    // The same separators as in the prices the tests type and expect, such as "12,5" and "10,00".
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    struct Modulo {
        void (*crea)();
        void (*abre)();
    };
    const Modulo modulos[] = {{data::CreaBDTiposIva, data::AbreBDTiposIva},
                              {data::CreaBDTelefonos, data::AbreBDTelefonos},
                              {data::CreaBDZonas, data::AbreBDZonas},
                              {data::CreaBDEcommerce, data::AbreBDEcommerce},
                              {data::CreaBDFamiliasEcommerce, data::AbreBDFamiliasEcommerce},
                              {data::CreaBDFamilias, data::AbreBDFamilias},
                              {data::CreaBDFabricantes, data::AbreBDFabricantes},
                              {data::CreaBDArticulos, data::AbreBDArticulos},
                              {data::CreaBDClientes, data::AbreBDClientes},
                              {data::CreaBDProveedores, data::AbreBDProveedores}};
    for (const Modulo &m : modulos) {
        m.crea();
        m.abre();
    }
    alTerminar([] { data::CIERRABASES(); });
}

// Adds a row through a table's open recordset, fields by name.
inline void fila(const dao::RecordsetRef &rs, const QVariantMap &valores)
{
    // A field missing from the map is not set here and keeps what the new row starts with; without
    // Update the row would not be stored.
    rs->AddNew();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        rs->setValue(it.key(), it.value());
    rs->Update();
}

} // namespace torvex::test
