#pragma once

#include <QList>
#include <QString>

#include <array>

namespace torvex::exchange {

// What the shop window's publishing pages list of the open company, read
// the way each page shows it.

struct ArticuloWeb {
    QString familiaTienda = QStringLiteral("0001");
    QString descripcionFamiliaTienda = QStringLiteral("Familia Principal");
    QString familia = QStringLiteral("0001");
    QString descripcionFamilia = QStringLiteral("Familia Principal"); // at most 30 characters
    bool familiaPublicada = true;
    QString codigo;
    QString descripcion;
    QString detalle;
    QString iva = QStringLiteral("N"); // the shop's VAT class letter
    bool servicio = false;
    QString fabricante = QStringLiteral("999");
    QString proveedor = QStringLiteral("999"); // its last five characters
    std::array<double, 5> precios{};           // tariffs A to E
    QString imagen;
};

// The articles marked for the web, by family and description.
QList<ArticuloWeb> ArticulosWeb();

// The shop's VAT class letter of a VAT code: "N", "R", "S" or "L".
QString LetraIvaTienda(const QString &tipoIva);

struct CodigoDescripcion {
    QString codigo;
    QString descripcion;
};

// Every zone, by description.
QList<CodigoDescripcion> ZonasEmpresa();
// Every manufacturer, by description.
QList<CodigoDescripcion> FabricantesEmpresa();
// Every supplier, by name.
QList<CodigoDescripcion> ProveedoresEmpresa();

struct FamiliaWeb {
    QString familiaTienda;
    QString descripcionFamiliaTienda;
    QString familia;
    QString descripcionFamilia;
};

// The publishable families that name an existing shop family, by shop
// family.
QList<FamiliaWeb> FamiliasWeb();

} // namespace torvex::exchange
