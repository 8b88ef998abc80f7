/*
 * Builds the company that the cycle tests run on and fills it with documents. SetUp creates the
 * company before the settings and rights databases, then signs in the administrator and resets the
 * shared command values, so each test starts from the same state. Documento writes one header and
 * its lines straight into the tables of their kind, so they must be open when it is called.
 */
#pragma once

// A company with the sales documents, the cycle settings and the users'
// rights, and short ways to put pending documents in it: a header and its
// lines in the file of their kind, each line (number, article, units,
// amount, the document it went to).

#include "../EmpresaDocumentos.h"
#include "data/companias/Ciclos.h"
#include "session/mando/ValoresMando.h"
#include "session/usuarios/TempPension.h"

#include <gtest/gtest.h>

namespace torvex::test {

struct LineaPrueba {
    double linea;
    const char *articulo;
    // A docuVa of 0 leaves the line pending; any other number is the document that took it.
    double cantidad, importe, docuVa;
};

class EmpresaCiclo : public ::testing::Test {
protected:
    std::unique_ptr<EmpresaDocumentos> empresa;

    void SetUp() override
    {
        empresa = std::make_unique<EmpresaDocumentos>();
        data::CreaBDCiclos();
        data::AbreBDCiclos();
        session::CreaBDTempPension();
        session::AbreBDTempPension();
        sesion().UsuarioActivo = session::UsuarioAdministrador;
        session::mando() = session::ValoresMando{};
    }
    void TearDown() override
    {
        // The rights database is closed before the company is released.
        session::CierraBDTempPension();
        empresa.reset();
    }

    // tipo "PRES", "PEDI" or "ALBA".
    static void Documento(const QString &tipo, double numero, const QString &serie, const QString &cliente,
                          const QString &fecha, double total, const std::vector<LineaPrueba> &lineas,
                          const QString &codigoCliente = QStringLiteral("0000000001"),
                          const QString &formaPago = QStringLiteral("0001"))
    {
        // Delivery notes are the default, so any kind other than PRES or PEDI lands there.
        dao::RecordsetRef *cabecera = &data::TablaAlbaranes, *detalle = &data::LineasAlbaranes;
        QString c = QStringLiteral("ALBARAN");
        if (tipo == QLatin1String("PRES")) {
            cabecera = &data::RsPresupuestoTabla;
            detalle = &data::RsPresupuestoLineas;
            c = QStringLiteral("PRECOM");
        } else if (tipo == QLatin1String("PEDI")) {
            cabecera = &data::TablaPedidos;
            detalle = &data::LineasPedidos;
            c = QStringLiteral("PEDIDOS");
        }
        // The total is stored as given and not added up from the lines, which lets a test tell the
        // two apart.
        fila(*cabecera, {{c + "Numero", numero},
                         {c + "Canal", serie},
                         {c + "Nombrecli", cliente},
                         {c + "Fecha", fecha},
                         {c + "Total", total},
                         {c + "Numcli", codigoCliente},
                         {c + "NumFPAGO", formaPago}});
        // Line fields repeat the header's prefix with a 2, as in ALBARAN2Numero.
        const QString l = c + QLatin1Char('2');
        for (const LineaPrueba &x : lineas)
            fila(*detalle, {{l + "Numero", numero},
                            {l + "Canal", serie},
                            {l + "Linea", x.linea},
                            {l + "DesArticulo", QString::fromUtf8(x.articulo)},
                            {l + "Cantidad", x.cantidad},
                            {l + "Importe", x.importe},
                            {l + "DocuVa", x.docuVa}});
    }
};

} // namespace torvex::test
