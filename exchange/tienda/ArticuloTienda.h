#pragma once

#include <QDateTime>
#include <QString>

#include <array>

namespace torvex::exchange {

// One article as the articles page sends it to the shop.
struct ArticuloTienda {
    QString codigo;         // CODART
    QString familiaTienda;  // CODFAM
    QString familia;        // CODSUBFAM
    QString fabricante;     // CODFAB
    QString subfabricante;  // CODSUBFAB
    QString publicado = QStringLiteral("N");
    QString familiaPublicada = QStringLiteral("N");
    QString subfamiliaPublicada = QStringLiteral("N");
    QString fabricantePublicado = QStringLiteral("N");
    QString subfabricantePublicado = QStringLiteral("N");
    std::array<double, 5> precios{};  // PREVENA to PREVENE
    QString iva = QStringLiteral("N");
    QString servicio = QStringLiteral("N");
    QString html = QStringLiteral("N");
    QString fechaAlta;      // "yyyy-mm-dd"
    QDateTime marca;        // TS
    QString descripcion;    // DES, at most 30 characters
    std::array<QString, 3> detalle; // DESADI of each language, at most 100
};

} // namespace torvex::exchange
