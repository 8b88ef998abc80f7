// A document without a window (its record alone, as the batch runs use it)
// against the same document in the window's controls: typed by the same
// calls, seeded at random, each must hold the same record and store the same
// rows.

#include "documents/TiendaDePrueba.h"
#include "documents/VolcadoRegistro.h"
#include "documents/motor/EnlaceDocumento.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

using H = CabeceraRegistro;
using L = LineaRegistro;
using T = TotalesRegistro;
using R = ResumenClase;

// A stored row by its field names, without what tells two saves apart: the
// document's, entry's and receipt's numbers.
QList<QVariantMap> filasSinNumeros(dao::DatabaseRef &base, const QString &sql, const QVariantList &parametros)
{
    QList<QVariantMap> filas;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
    for (; !rs->eof(); rs->MoveNext()) {
        QVariantMap f;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QString nombre = rs->fieldName(i).toUpper();
            if (!nombre.contains(QLatin1String("NUMERO")) && !nombre.contains(QLatin1String("ASIENTO")) &&
                !nombre.contains(QLatin1String("RECIBO")))
                f.insert(nombre, rs->value(i));
        }
        filas << f;
    }
    rs->Close();
    return filas;
}

struct Guardado {
    QList<QVariantMap> cabecera, lineas;
};

Guardado guardado(const TablasVentas &t, double numero)
{
    return {filasSinNumeros(*t.base,
                            QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = '00'")
                                .arg(t.cabecera, t.prefijo),
                            {numero}),
            filasSinNumeros(*t.base,
                            QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = '00' ORDER BY %2Linea")
                                .arg(t.lineas, t.prefijoLineas),
                            {numero})};
}

// One document as it is typed: through the binding only, so that the same
// calls serve a shown document and one without a window.
struct Tecleo {
    const char *tipo;
    struct Linea {
        QString articulo, cantidad, precio, descuento, descuento2, detalle;
    };
    std::vector<Linea> lineas;
    QString dto, gastos, suDocumento, plazos, memo, envio;

    void En(Documento &d) const
    {
        d.TipoDocumento = QLatin1String(tipo);
        LimpiaDocumento(d);
        MuestraTexto(d, &H::fecha, QStringLiteral("15/06/2026"));
        MuestraTexto(d, &H::tercero, QStringLiteral("0000000042"));
        LeerCliente(d);
        MuestraTexto(d, &H::suDocumento, suDocumento);
        MuestraTexto(d, &H::plazos, plazos);
        MuestraTexto(d, &H::memo, memo);
        MuestraEnvio(d, 0, envio);
        int fila = 0;
        for (const Linea &l : lineas) {
            ++fila;
            MuestraTexto(d, fila, &L::articulo, l.articulo);
            EntraArticulo(d, fila);
            MuestraTexto(d, fila, &L::cantidad, l.cantidad);
            if (!l.precio.isNull())
                MuestraTexto(d, fila, &L::precio, l.precio);
            if (!l.descuento.isNull())
                MuestraTexto(d, fila, &L::descuento, l.descuento);
            if (!l.descuento2.isNull())
                MuestraTexto(d, fila, &L::descuento2, l.descuento2);
            if (!l.detalle.isNull())
                MuestraTexto(d, fila, &L::detalle, l.detalle);
        }
        MuestraTexto(d, &T::dtoDocumento, dto);
        MuestraTexto(d, &T::porGastos, gastos);
        CalculaTodas(d);
        FormateaValores(d);
    }
};

Tecleo alAzar(std::mt19937 &azar)
{
    const auto uno = [&azar](std::initializer_list<const char *> de) {
        return QString::fromUtf8(de.begin()[std::uniform_int_distribution<size_t>(0, de.size() - 1)(azar)]);
    };
    const auto aveces = [&azar, &uno](std::initializer_list<const char *> de) {
        return std::uniform_int_distribution<int>(0, 2)(azar) == 0 ? uno(de) : QString();
    };
    static const char *const tipos[] = {"FACT", "ALBA", "PEDI", "PRES", "DEVO"};
    Tecleo t{tipos[std::uniform_int_distribution<size_t>(0, std::size(tipos) - 1)(azar)], {}, {}, {}, {}, {}, {}, {}};
    const int lineas = std::uniform_int_distribution<int>(1, 7)(azar);
    for (int i = 0; i < lineas; ++i)
        t.lineas.push_back({uno({"TORNILLO", "TALADRO", "LIBRO", "TORNILLO", "NOEXISTE"}),
                            uno({"1", "3", "2,5", "0,004", "-2", "1.250", "12,345", ""}),
                            aveces({"19,99", "0,015", "1.234,56", "0", "7"}), aveces({"5", "12,5", "0", "100"}),
                            aveces({"3", "2,25"}), aveces({"Montaje incluido", " "})});
    // A return's units are those given back: typed positive, since its save
    // refuses a negative (drawn all the same, so that every other draw stays).
    if (QLatin1String(t.tipo) == QLatin1String("DEVO"))
        for (auto &l : t.lineas)
            if (l.cantidad.startsWith(u'-'))
                l.cantidad.remove(0, 1);
    t.dto = uno({"", "0", "2,5", "10", "7,125"});
    t.gastos = uno({"", "0", "1,25", "2"});
    t.suDocumento = aveces({"PED-77", "  ref  "});
    t.plazos = aveces({"2", "3 plazos", ""});
    t.memo = aveces({"Entregar por la tarde"});
    t.envio = aveces({"Calle Sur 5"});
    return t;
}

// Seeded documents typed both ways at the company's amount mask: the same
// record, the same stored rows (every tenth saved), figures that add up to
// the cent, and each line's amount exact at the company's decimals.
void tecleaAmbos(const QString &mascaraImportes, int documentos, std::uint32_t semilla)
{
    TiendaDePrueba tienda;
    Documento sin(30);
    tienda.d.mascaras.MascaraImportes = sin.mascaras.MascaraImportes = mascaraImportes;
    const int decimales = DecimalesMascara(mascaraImportes);
    std::mt19937 azar(semilla);
    int guardados = 0, finos = 0;
    for (int n = 0; n < documentos; ++n) {
        const Tecleo t = alAzar(azar);
        SCOPED_TRACE(::testing::Message() << "documento " << n << " " << t.tipo);
        t.En(tienda.d);
        t.En(sin);
        ASSERT_EQ(volcado(LeeRegistro(sin)), volcado(LeeRegistro(tienda.d)));
        ASSERT_EQ(Filas(sin), Filas(tienda.d));
        // The figures add up to the cent, and the panel shows the record's.
        const RegistroDocumento r = LeeRegistro(sin);
        const TotalesRegistro &tt = r.totales;
        Importe bases, cuotas, lineas;
        for (const ClaseIva &k : tt.clases) {
            bases += Importe::Redondea(k.base);
            cuotas += Importe::Redondea(k.cuota) + Importe::Redondea(k.recargo);
        }
        for (const LineaRegistro &l : r.lineas)
            if (l.conImporte) {
                // Exact at the company's decimals; each counts to the cent.
                EXPECT_EQ(Importe::Redondea(l.importe.Double(), decimales), l.importe);
                lineas += Importe::Redondea(l.importe.Double());
                finos += Importe::Redondea(l.importe.Double()) != l.importe;
            }
        EXPECT_EQ(lineas.Centimos(), tt.suma.Centimos());
        EXPECT_EQ((bases + tt.descuento).Centimos(), tt.suma.Centimos());
        EXPECT_EQ(cuotas.Centimos(), tt.iva.Centimos());
        EXPECT_EQ(tt.total.Centimos(), (tt.suma - tt.descuento + tt.iva - tt.irpf + tt.gastos).Centimos());
        EXPECT_EQ(TextoCaja(tienda.d, CajaDe(&T::total)),
                  tt.total.EsCero() ? QString() : ConMascara(tt.total.Double(), QStringLiteral("#,##0.00")));
        // Every tenth stored, each in turn.
        if (n % 10 != 0)
            continue;
        ASSERT_TRUE(GrabarDocumento(tienda.d));
        const double conVentana = NumeroMostrado(tienda.d);
        ASSERT_TRUE(GrabarDocumento(sin));
        const double sinVentana = NumeroMostrado(sin);
        ASSERT_NE(conVentana, sinVentana);
        const TablasVentas &tablas = TablasDe(QLatin1String(t.tipo));
        const Guardado a = guardado(tablas, conVentana), b = guardado(tablas, sinVentana);
        ASSERT_EQ(a.cabecera.size(), 1);
        EXPECT_EQ(b.cabecera, a.cabecera);
        EXPECT_EQ(b.lineas, a.lineas);
        // What each save shows back, its own number apart.
        RegistroDocumento despuesSin = LeeRegistro(sin), despuesCon = LeeRegistro(tienda.d);
        despuesSin.cabecera.numeroMostrado = despuesCon.cabecera.numeroMostrado = QString();
        EXPECT_EQ(volcado(despuesSin), volcado(despuesCon));
        for (int fila = 1; fila < Filas(sin); ++fila)
            EXPECT_EQ(LineaGuardada(sin, fila), LineaGuardada(tienda.d, fila)) << fila;
        ++guardados;
    }
    EXPECT_EQ(guardados, (documentos + 9) / 10);
    // Amounts finer than a cent were met where the company has them.
    EXPECT_EQ(finos > 0, decimales > 2) << finos;
}

TEST(SinVentana, TecleadoIgualQueEnLaVentanaTieneElMismoRegistroYGuardaLasMismasFilas)
{
    tecleaAmbos(QStringLiteral("##,##.00"), 1500, 20261220);
}

// A company that works its amounts to three or four decimals: the lines
// keep them exactly, the classes and the panel go to the cent.
TEST(SinVentana, ConTresOCuatroDecimalesCadaImporteEsExactoYTodoSumaAlCentimo)
{
    tecleaAmbos(QStringLiteral("#,##0.000"), 300, 3);
    tecleaAmbos(QStringLiteral("#,##0.0000"), 300, 4);
}

} // namespace
