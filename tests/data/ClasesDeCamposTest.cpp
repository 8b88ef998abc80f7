// Every numeric column of every layout the suite keeps says what it holds.
#include "data/ClasesDeCampos.h"

#include "session/inicio/CatalogoFicheros.h"

#include <gtest/gtest.h>

using namespace torvex;

namespace {

std::vector<data::FicheroDeClases> catalogo()
{
    std::vector<data::FicheroDeClases> l;
    for (const session::FicheroConocido &f : session::CatalogoFicheros::Ficheros())
        l.push_back({f.plantilla, f.esquema});
    return l;
}

} // namespace

TEST(ClasesDeCampos, CadaCampoNumericoDeCadaFicheroDiceLoQueGuarda)
{
    const std::vector<data::FicheroDeClases> ficheros = catalogo();
    // The census reaches the company's, the year's and the programs' files.
    ASSERT_GT(ficheros.size(), 60u);
    int numericos = 0;
    for (const auto &f : ficheros)
        for (const auto &t : f.esquema)
            for (const auto &c : t.campos)
                numericos += data::EsNumerico(c.tipo) ? 1 : 0;
    EXPECT_GT(numericos, 1000);
    const QStringList sin = data::CamposSinClase(ficheros);
    EXPECT_TRUE(sin.isEmpty()) << sin.size() << " sin declarar:\n" << sin.join(u'\n').toStdString();
}

// The census over every file names exactly the columns whose declaration
// is taken away: a tariff's margin and an invoice's total.
TEST(ClasesDeCampos, ElCensoNombraLosCamposALosQueSeLesQuitaLaClase)
{
    std::vector<data::FicheroDeClases> ficheros = catalogo();
    const auto quita = [&](const QString &fichero, const QString &tabla, const QString &campo,
                           data::ClaseCifra tenia) {
        for (auto &f : ficheros)
            if (f.nombre.compare(fichero, Qt::CaseInsensitive) == 0)
                for (auto &t : f.esquema)
                    if (t.nombre == tabla)
                        for (auto &c : t.campos)
                            if (c.nombre == campo) {
                                EXPECT_EQ(c.clase, tenia) << campo.toStdString();
                                c.clase = data::ClaseCifra::SinDeclarar;
                                return true;
                            }
        return false;
    };
    ASSERT_TRUE(quita(QStringLiteral("ARTICULOS.MDB"), QStringLiteral("ArticulosTabla"),
                      QStringLiteral("TarifaPrecioVenta1"), data::ClaseCifra::Porcentaje));
    ASSERT_TRUE(quita(QStringLiteral("Facturas1234.MDB"), QStringLiteral("FacturaTabla"),
                      QStringLiteral("FACTURATotal"), data::ClaseCifra::Importe));
    EXPECT_EQ(data::CamposSinClase(ficheros),
              (QStringList{QStringLiteral("ARTICULOS.MDB: ArticulosTabla.TarifaPrecioVenta1 (Double)"),
                           QStringLiteral("Facturas1234.MDB: FacturaTabla.FACTURATotal (Double)")}));
}

// A text column that holds a figure may declare one, and a text that
// declares none is no gap: only numeric types are held to it.
TEST(ClasesDeCampos, UnTextoNoEsUnHuecoYUnNumeroDeCualquierTipoSi)
{
    data::TablaEsquema t{QStringLiteral("T"),
                         {data::CampoEsquema{QStringLiteral("Nombre"), dao::FieldType::Text, 10},
                          data::CampoEsquema{QStringLiteral("Veces"), dao::FieldType::Long},
                          data::CampoEsquema{QStringLiteral("Marca"), dao::FieldType::Boolean},
                          data::CampoEsquema{QStringLiteral("Peso"), dao::FieldType::Single},
                          data::DeClase(data::CampoEsquema{QStringLiteral("Linea"), dao::FieldType::Integer},
                                        data::ClaseCifra::Numero)},
                         {}};
    EXPECT_EQ(data::CamposSinClase({{QStringLiteral("X.MDB"), {t}}}),
              (QStringList{QStringLiteral("X.MDB: T.Veces (Long)"), QStringLiteral("X.MDB: T.Marca (Boolean)"),
                           QStringLiteral("X.MDB: T.Peso (Single)")}));
}
