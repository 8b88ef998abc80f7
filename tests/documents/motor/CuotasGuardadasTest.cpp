// Seeded documents typed without a window, each with a general discount,
// stored, and their stored VAT summary read back: every class's VAT and
// surcharge must be its stored base at its stored rate, rounded once, the
// totals what the summary adds up to, and the lines' shares their class's.

#include "documents/TiendaDePrueba.h"
#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/EnlaceDocumento.h"
#include "support/CasosIva.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

using H = CabeceraRegistro;
using L = LineaRegistro;
using T = TotalesRegistro;

// A base in cents at a rate in hundredths of a per cent, in plain integers.
Importe cuotaDe(Importe base, double porcentaje)
{
    return Importe::DeCentimos(azar::Divide(base.Centimos() * std::llround(porcentaje * 100), 10000));
}

struct Cabecera {
    QVariantMap campos; // by upper-cased field name, prefix off
    Importe Cifra(const QString &campo) const { return Importe::DeCifra(campos.value(campo.toUpper()).toDouble()); }
    double Numero(const QString &campo) const { return campos.value(campo.toUpper()).toDouble(); }
};

Cabecera guardada(const TablasVentas &t, double numero)
{
    Cabecera c;
    dao::RecordsetRef rs = (*t.base)->OpenRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = '00'").arg(t.cabecera, t.prefijo),
        dao::RecordsetType::Snapshot, {numero});
    const int prefijo = int(qstrlen(t.prefijo));
    if (!rs->eof())
        for (int i = 0; i < rs->fieldCount(); ++i)
            c.campos.insert(rs->fieldName(i).mid(prefijo).toUpper(), rs->value(i));
    rs->Close();
    return c;
}

struct Recuento {
    int clases = 0, conRecargo = 0, conDescuento = 0, finos = 0;
};

// Documents of up to seven lines of three VAT types, for a customer who pays
// the surcharge and is withheld or one who is neither, typed and stored.
void guardaAlAzar(const QString &mascaraImportes, int documentos, std::uint32_t semilla, Recuento &n)
{
    TiendaDePrueba tienda;
    tienda.Articulo({{"ArtCodigo", "CLAVO"}, {"Descripcion", "Clavo 40 mm"}, {"Familia", "FER"}, {"TipoIVA", "2"},
                     {"TarifaPrecioVenta8", 0.37}, {"CuentaVentas", 70000004.0}});
    tienda.Cliente({{"CliCodigo", "0000000043"}, {"CliNombre", "Droguería Luna"}, {"CliCif", "B87654321"},
                    {"CliFormaPagoCodigo", "0001"}, {"CLITARIFA", "B"}, {"CliIVA", 1.0},
                    {"CliExentoIRPF", "1"}, {"CliIRPF", 0.0}, {"CliPGC", 430000043.0}});
    Documento d(30);
    d.mascaras.MascaraImportes = mascaraImportes;
    const int decimales = DecimalesMascara(mascaraImportes);
    const ReglaDocumento regla = ReglaDeLaEmpresa(mascaraImportes);
    std::mt19937 azar(semilla);
    const auto uno = [&azar](std::initializer_list<const char *> de) {
        return QString::fromUtf8(de.begin()[std::uniform_int_distribution<size_t>(0, de.size() - 1)(azar)]);
    };
    for (int i = 0; i < documentos; ++i) {
        const QString tipo = uno({"FACT", "FACT", "FACT", "DEVO", "ALBA"});
        const QString cliente = uno({"0000000042", "0000000043"});
        QStringList tecleado{tipo, cliente};
        d.TipoDocumento = tipo;
        LimpiaDocumento(d);
        MuestraTexto(d, &H::fecha, QStringLiteral("15/06/2026"));
        MuestraTexto(d, &H::tercero, cliente);
        LeerCliente(d);
        const int lineas = std::uniform_int_distribution<int>(1, 7)(azar);
        for (int fila = 1; fila <= lineas; ++fila) {
            const QString articulo = uno({"TORNILLO", "TALADRO", "LIBRO", "CLAVO"});
            QString cantidad = uno({"1", "3", "2,5", "7", "-2", "12,345", "0,75", "40"});
            // A return's units are those given back, typed positive: its save
            // refuses a negative.
            if (tipo == QLatin1String("DEVO") && cantidad.startsWith(u'-'))
                cantidad.remove(0, 1);
            const QString precio = uno({"19,99", "0,015", "1.234,56", "3,3333", "0,37", "45,678", "123,61", "7"});
            const QString descuento = uno({"", "", "5", "12,5", "33"});
            MuestraTexto(d, fila, &L::articulo, articulo);
            EntraArticulo(d, fila);
            MuestraTexto(d, fila, &L::cantidad, cantidad);
            MuestraTexto(d, fila, &L::precio, precio);
            MuestraTexto(d, fila, &L::descuento, descuento);
            tecleado << articulo + QLatin1Char(' ') + cantidad + QStringLiteral(" x ") + precio + QStringLiteral(" - ") +
                            descuento;
        }
        const QString dto = uno({"2,5", "10", "7,125", "3", "0,5", "12,5", "1"});
        tecleado << QStringLiteral("dto ") + dto;
        MuestraTexto(d, &T::dtoDocumento, dto);
        MuestraTexto(d, &T::porGastos, uno({"", "1,25"}));
        CalculaTodas(d);
        FormateaValores(d);
        SCOPED_TRACE(tecleado.join(QStringLiteral("; ")).toStdString());

        // The lines' shares add up to their classes.
        const RegistroDocumento r = LeeRegistro(d);
        const DesgloseIva desglose = DesgloseDeRegistro(r, regla);
        for (const ClaseDesglosada &k : desglose.clases) {
            RepartoLinea suma;
            for (const size_t l : k.lineas) {
                suma.base += desglose.lineas[l].base;
                suma.cuota += desglose.lineas[l].cuota;
                suma.recargo += desglose.lineas[l].recargo;
                suma.irpf += desglose.lineas[l].irpf;
            }
            EXPECT_EQ(suma.base, k.base);
            EXPECT_EQ(suma.cuota, k.cuota);
            EXPECT_EQ(suma.recargo, k.recargo);
            EXPECT_EQ(suma.irpf, k.irpf);
        }
        for (const LineaRegistro &l : r.lineas)
            n.finos += l.conImporte && Importe::Redondea(l.importe.Double()) != l.importe;

        ASSERT_TRUE(GrabarDocumento(d));
        const Cabecera c = guardada(TablasDe(tipo), NumeroMostrado(d));
        ASSERT_FALSE(c.campos.isEmpty());
        Importe bases, impuestos;
        for (int k = 1; k <= 3; ++k) {
            const QString s = QString::number(k);
            const Importe base = c.Cifra(QStringLiteral("Bases") + s);
            const Importe cuota = c.Cifra(QStringLiteral("Cuotas") + s), recargo = c.Cifra(QStringLiteral("Recequiv") + s);
            // Stored to the cent, whatever the company's decimals.
            EXPECT_LE(base.Decimales(), 2);
            EXPECT_EQ(cuota, cuotaDe(base, c.Numero(QStringLiteral("PorCuotas") + s))) << "class " << k;
            EXPECT_EQ(recargo, cuotaDe(base, c.Numero(QStringLiteral("PorRequiv") + s))) << "class " << k;
            bases += base;
            impuestos += cuota + recargo;
            n.clases += !base.EsCero();
            n.conRecargo += !recargo.EsCero();
        }
        const Importe suma = c.Cifra(QStringLiteral("Suma")), descuento = c.Cifra(QStringLiteral("Descuentos"));
        n.conDescuento += !descuento.EsCero();
        EXPECT_EQ(suma - descuento, bases);
        EXPECT_EQ(c.Cifra(QStringLiteral("IVA")), impuestos);
        EXPECT_EQ(c.Cifra(QStringLiteral("Total")), bases + impuestos - c.Cifra(QStringLiteral("Retirpf")) +
                                                         c.Cifra(QStringLiteral("GastosFinancierosImp")));
    }
    EXPECT_EQ(n.finos > 0, decimales > 2) << n.finos;
}

} // namespace

TEST(CuotasGuardadas, CadaClaseEsSuBaseGuardadaPorSuTipoADosTresYCuatroDecimales)
{
    const struct {
        const char *mascara;
        int documentos;
        std::uint32_t semilla;
    } empresas[] = {{"##,##.00", 2000, 20260107}, {"#,##0.000", 1000, 3}, {"#,##0.0000", 1000, 4}};
    for (const auto &e : empresas) {
        SCOPED_TRACE(e.mascara);
        Recuento n;
        guardaAlAzar(QString::fromLatin1(e.mascara), e.documentos, e.semilla, n);
        // Most documents have more than one class and a discount to the
        // cent at least, and many a surcharge.
        EXPECT_GT(n.clases, e.documentos * 3 / 2);
        EXPECT_GT(n.conDescuento, e.documentos * 3 / 4);
        EXPECT_GT(n.conRecargo, e.documentos / 3);
    }
}
