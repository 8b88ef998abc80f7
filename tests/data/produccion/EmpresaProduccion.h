#pragma once

// Company 00001 of 2026 with the files the production orders move: stock,
// articles, bills of materials and the production file; closed after each test.

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

namespace torvex::test {

class EmpresaProduccion : public ::testing::Test
{
public:
    // STOCK, ENTPRODUC and SALIRPRODUC of a stock row; nothing when it is missing.
    struct Fila {
        double stock = 0, entrada = 0, salida = 0;
        bool operator==(const Fila &) const = default;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    static void Articulo(const QString &codigo, bool servicio = false);
    static void Escandallo(const QString &codigo, const QString &articulo,
                           std::initializer_list<std::tuple<QString, double, QString>> lineas);
    static std::optional<Fila> Stock(const QString &articulo, const QString &almacen);
    static QVariant Valor(const QString &sql, const QVariantList &params = {});
    // A number field of the article's record.
    static double DeArticulo(const QString &articulo, const char *campo);
};

void PrintTo(const EmpresaProduccion::Fila &f, std::ostream *os);

} // namespace torvex::test
