#pragma once

// The accounting company of the posting tests with the sales-cycle settings
// open, a customer that groups its delivery notes, documents typed and saved
// through the dispatcher, and short ways to read what a run stored.

#include "documents/contabilizacion/Contabilizacion.h"

#include "data/companias/Ciclos.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/ventana/ControlesPorNombre.h"
#include "support/FilasGuardadas.h"

namespace torvex::test {

struct CicloDePrueba : ::testing::Test, Contabilizacion {
    CicloDePrueba()
    {
        data::CreaBDCiclos();
        data::AbreBDCiclos();
        data::BaseClientes->Execute("UPDATE ClientesTabla SET AgruparAlbaranes = '1'");
        // Receipts to the portfolio, so that an invoice leaves some.
        FormaPago("0001", true, false);
        Cuenta("4300000042", "Ferretería Sol");
    }

    // A sales document typed and saved: lines of (article, quantity, price,
    // sales account), each with a 5 % commission for representative 0101.
    double Documento(const char *tipo, const std::vector<std::array<const char *, 4>> &lineas)
    {
        // Dated today, as the runs date what they make.
        Nuevo(tipo, "15/06/2026");
        FijaCaja(d, "cText7", "0101");
        int f = 1;
        for (const auto &l : lineas) {
            Linea(f, l[0], l[1], l[2], "21", "1", l[3]);
            FijaTextoCelda(d, f, C::Almacen, "0001");
            FijaTextoCelda(d, f++, C::Comision, "5");
        }
        Calcula();
        EXPECT_TRUE(Graba()) << Mensajes().toStdString();
        return documents::NumeroInicial(TextoCaja(d, "cText61"));
    }

    static QVariant Uno(dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
    {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        const QVariant v = rs->eof() ? QVariant() : rs->value(0);
        rs->Close();
        return v;
    }
    // Rows of a query, each as its fields' texts joined.
    static QStringList Filas(dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
    {
        return FilasGuardadas(base, sql, p);
    }
    static double Stock(const char *articulo, const char *campo = "CSTOCKSTOCK")
    {
        return Uno(data::BaseStocks, QString("SELECT %1 FROM CSTOCK WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = '0001'")
                                         .arg(campo),
                   {articulo})
            .toDouble();
    }
};

} // namespace torvex::test
