#pragma once

// A company with stock of two articles, counters that number each kind
// apart, and a stored quotation to carry on, for the tests of the flow of
// documents.

#include "documents/FlujoDePrueba.h"
#include "documents/carga/OrigenDocumento.h"
#include "documents/grabacion/DespachoGrabacion.h"

#include <gtest/gtest.h>

namespace torvex::test {

inline double contador(const char *campo)
{
    return FlujoDePrueba::Valor(data::BaseContadores,
                                QString("SELECT %1 FROM ContadorTabla WHERE IdContador = '00'").arg(campo));
}

inline void fijaContador(const char *campo, double valor)
{
    data::BaseContadores->Execute(QString("UPDATE ContadorTabla SET %1 = ? WHERE IdContador = '00'").arg(campo),
                                  {valor});
}

// The origin tree of a stored document: "root" and "root/key text" entries.
inline QStringList arbol(const char *tipo, double numero)
{
    auto doc = FlujoDePrueba::Carga(tipo, numero);
    QStringList v;
    for (const documents::NodoOrigen &n : documents::LeerDeDondeVengo(doc->d, tipo, numero))
        v << (n.padre.isEmpty() ? n.clave : n.padre + "/" + n.clave + " " + n.texto);
    return v;
}

inline QList<double> veces(double valor, int n)
{
    QList<double> v;
    for (int i = 0; i < n; ++i)
        v << valor;
    return v;
}

struct Cadena : FlujoDePrueba {
    Cadena()
    {
        PonStock("TORNILLO", "0001", 100);
        PonStock("TALADRO", "0002", 10);
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 100 WHERE ArtCodigo = 'TORNILLO'");
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 10 WHERE ArtCodigo = 'TALADRO'");
        // Each kind numbers apart, so that a link names one document only.
        fijaContador("EmpNumPresupuestoVentas", 6);
        fijaContador("EmpNumPedidoVentas", 41);
        fijaContador("EmpNumAlbaranVentas", 19);
        fijaContador("EmpNumFacturaVentas", 99);
    }
    // A quotation of two articles and a service, stored as number 7.
    std::unique_ptr<Doc> presupuesto()
    {
        auto p = Nuevo("PRES");
        Linea(p->d, 1, "TORNILLO", 5);
        Linea(p->d, 2, "TALADRO", 2, "0002");
        Linea(p->d, 3, "PORTES", 1);
        EXPECT_TRUE(documents::GrabarDocumento(p->d));
        return p;
    }
    void stockEs(double tornillo, double taladro)
    {
        EXPECT_EQ(Stock("TORNILLO", "0001"), tornillo);
        EXPECT_EQ(Stock("TALADRO", "0002"), taladro);
        EXPECT_EQ(DeArticulo("TORNILLO", "Stock"), tornillo);
        EXPECT_EQ(DeArticulo("TALADRO", "Stock"), taladro);
    }
    void reservasSon(double tornillo, double taladro)
    {
        EXPECT_EQ(Reservado("TORNILLO", "0001"), tornillo);
        EXPECT_EQ(Reservado("TALADRO", "0002"), taladro);
        EXPECT_FALSE(HayFila("PORTES", "0001"));
    }
};

} // namespace torvex::test
