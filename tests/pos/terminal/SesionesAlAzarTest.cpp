// Seeded till sessions on a company made by TORVEX's own creation path, one
// a day, each opened, sold in (cash, card, returns, tickets left pending and
// paid later, goods by weight, tickets invoiced at once with F12), counted
// and closed: every invoice of a session, the closing's and F12's, holds
// class by class what its tickets collected, worked out here in whole cents
// by the till's plain rule, and the cash account takes in exactly what the
// till took in cash.

#include "data/CierraBases.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "data/companias/FichaEmpresa.h"
#include "data/companias/Operaciones.h"
#include "data/companias/PlanContable.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/Filas.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/SesionCaja.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "resources/Recursos.h"
#include "support/CasosIva.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/TerminalDePrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace torvex;
using test::azar::Dado;
using test::azar::Divide;

namespace {

// The articles the shop sells: prices with VAT in cents, by VAT type
// (1: 21 %, 2: 10 %, 3: 4 %).
struct Articulo {
    QString codigo;
    int tipo;
    std::int64_t precio;
};

int tasa(int tipo)
{
    return tipo == 1 ? 21 : tipo == 2 ? 10 : 4;
}

// A line as the seller types it: units in thousandths, the discount in
// whole per cent; what it collects, in cents, is units × price less the
// discount, rounded once, halves away from zero.
struct Linea {
    const Articulo *articulo;
    std::int64_t milesimas;
    int dto;
    std::int64_t Cobrado() const { return Divide(milesimas * articulo->precio * (100 - dto), 1000 * 100); }
};

// A VAT class of a ticket or an invoice: its base and its VAT, in cents.
struct Clase {
    std::int64_t base = 0, cuota = 0;
    bool operator==(const Clase &) const = default;
};
using Clases = std::map<int, Clase>; // by VAT type

enum class Camino { Contado, Tarjeta, Pendiente, F12 };

struct Ticket {
    std::vector<Linea> lineas;
    Camino camino;
    double numero = 0;

    std::int64_t Cobrado() const
    {
        std::int64_t t = 0;
        for (const Linea &l : lineas)
            t += l.Cobrado();
        return t;
    }
    // Each class's base is what it collected over 1 + its rate, rounded
    // once; its VAT the rest.
    Clases DeSuNota() const
    {
        std::map<int, std::int64_t> cobrado;
        for (const Linea &l : lineas)
            cobrado[l.articulo->tipo] += l.Cobrado();
        Clases c;
        for (const auto &[tipo, importe] : cobrado) {
            const std::int64_t base = Divide(importe * 100, 100 + tasa(tipo));
            c[tipo] = {base, importe - base};
        }
        return c;
    }
    bool EnEfectivo() const { return camino != Camino::Tarjeta; }
};

std::int64_t centimos(double euros)
{
    return std::llround(euros * 100);
}

QString texto(const Clases &c, std::int64_t total)
{
    QStringList partes;
    for (const auto &[tipo, k] : c)
        if (k.base != 0 || k.cuota != 0)
            partes << QStringLiteral("%1: %2 + %3").arg(tipo).arg(k.base).arg(k.cuota);
    return partes.join(QStringLiteral(" | ")) + QStringLiteral(" = %1").arg(total);
}

class SesionesDeCaja : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pos::terminal() = pos::EstadoTerminal{};
        test::alTerminar([] {
            pos::terminal() = pos::EstadoTerminal{};
            documents::FijaPasosContables(nullptr);
            FijaAhora(QDateTime());
            data::CIERRABASES();
        });
        FijaAhora(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
        recursos::InstalaRecursos();
        // Goods by weight: three quantity decimals, as the company window stores them.
        data::AbreBDEmpresas();
        data::DatosEmpresa e;
        ASSERT_TRUE(data::FichaEmpresa::Lee(instalacion_.empresa, e));
        e.fa[11] = QStringLiteral("03");
        data::FichaEmpresa::Escribe(e);
        data::CIERRABASES();
        instalacion_.AbreConSusOpciones();
        documents::InstalaContabilizacion();
        test::TiposIvaConSusCuentas(instalacion_.empresa, {21, 10, 4});
        test::CuentasDeVentasYCaja();
        test::AbreTerminalDePrueba();
    }

    // The shop's articles, their prices drawn.
    void altaArticulos(Dado &dado)
    {
        for (int i = 0; i < 9; ++i) {
            const int tipo = 1 + i % 3;
            const std::int64_t precio = dado.UnaDe(2) ? dado.Entre(5, 600) : dado.Entre(601, 4999);
            articulos_.push_back({QStringLiteral("%1").arg(i + 1, 10, 10, QLatin1Char('0')), tipo, precio});
            data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TPVPrecio, TipoIVA, "
                                         "CuentaVentas) VALUES (?, ?, ?, ?, ?)",
                                         {articulos_.back().codigo, QStringLiteral("Artículo %1").arg(i + 1),
                                          double(precio) / 100, QString::number(tipo), 7000000000.0});
        }
    }

    Ticket sorteaTicket(Dado &dado)
    {
        Ticket t;
        const int r = dado.Entre(1, 10);
        t.camino = r <= 5 ? Camino::Contado : r <= 7 ? Camino::Tarjeta : r <= 9 ? Camino::Pendiente : Camino::F12;
        const bool devolucion = t.camino == Camino::Contado && dado.UnaDe(5);
        const int n = dado.Entre(1, 5);
        for (int i = 0; i < n; ++i) {
            Linea l{&articulos_[size_t(dado.Entre(0, int(articulos_.size()) - 1))], 0, 0};
            // By weight (grams) or by units; a return gives back, a sale
            // may give back a line too.
            l.milesimas = dado.UnaDe(3) ? dado.Entre(1, 2500) : 1000 * dado.Entre(1, 6);
            if (devolucion || dado.UnaDe(8))
                l.milesimas = -l.milesimas;
            if (dado.UnaDe(4))
                l.dto = 5 * dado.Entre(1, 6);
            t.lineas.push_back(l);
        }
        return t;
    }

    // The ticket on the screen, its lines priced as the sales screen prices them.
    pos::TicketPantalla pantalla(const Ticket &t) const
    {
        pos::TicketPantalla p;
        p.Numero = t.numero > 0 ? t.numero : pos::AlmacenTickets::SigNumTic();
        p.Estado = t.numero > 0 ? QStringLiteral("2") : QStringLiteral("0");
        p.Cliente.Nombre = QStringLiteral("Ventas de Contado");
        for (const Linea &l : t.lineas) {
            std::optional<pos::LineaTicket> x = pos::LineasTicket::LineaDeArticulo(l.articulo->codigo, {});
            EXPECT_TRUE(x);
            if (!x)
                continue;
            x->Cantidad = double(l.milesimas) / 1000;
            x->Dto = l.dto;
            pos::LineasTicket::CalculaPrecioLinea(*x);
            p.Lineas.prepend(*x); // the newest line first, as on the screen
        }
        return p;
    }

    // Stored by the command of its road; false (said) when it was not.
    bool guarda(Ticket &t, int estado, const QString &forma)
    {
        const pos::ResultadoGuardado r = pos::AlmacenTickets::GuardarTicket(pantalla(t), estado, "0001", forma);
        EXPECT_TRUE(r.guardado) << r.error.toStdString();
        t.numero = r.numero;
        return r.guardado;
    }

    // F12 on the paid ticket: the till's invoice window makes and shows it.
    bool factura12(Ticket &t)
    {
        if (!guarda(t, 1, "0001") || !guarda(t, 5, "0001"))
            return false;
        pos::terminal().TicketAFacturar = t.numero;
        pos::terminal().TipoDocumento = QStringLiteral("ALBA");
        quintavo::IMFACTERMINAL w;
        w.Form_Load();
        EXPECT_TRUE(w.HayFactura()) << guion_.Mensajes().join(" | ").toStdString();
        return w.HayFactura();
    }

    // The cash account's balance, entry line by entry line to the cent (the
    // journal keeps pesetas).
    static std::int64_t saldoCaja()
    {
        dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
            "SELECT DebeAsiento, HaberAsiento FROM lineaapunte WHERE CuentaAsiento = '5700000000'",
            dao::RecordsetType::Snapshot);
        std::int64_t saldo = 0;
        for (; !rs->eof(); rs->MoveNext())
            saldo += centimos((rs->value(0).toDouble() - rs->value(1).toDouble()) / data::PesetasPorEuro);
        rs->Close();
        return saldo;
    }

    // The invoices above `desde`: each one's classes and total, and the
    // tickets its lines came from.
    struct Guardada {
        double numero;
        Clases clases;
        std::int64_t total;
        std::set<double> tickets;
    };
    static std::vector<Guardada> facturasDesde(double desde)
    {
        std::vector<Guardada> v;
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            "SELECT FACTURANumero, FACTURATIPO1, FACTURABases1, FACTURACuotas1, FACTURATIPO2, FACTURABases2, "
            "FACTURACuotas2, FACTURATIPO3, FACTURABases3, FACTURACuotas3, FACTURATotal FROM FacturaTabla WHERE "
            "FACTURANumero > ? ORDER BY FACTURANumero",
            dao::RecordsetType::Snapshot, {desde});
        for (; !rs->eof(); rs->MoveNext()) {
            Guardada g{rs->value(0).toDouble(), {}, centimos(rs->value(10).toDouble()), {}};
            for (int k = 0; k < 3; ++k) {
                const Clase c{centimos(rs->value(2 + 3 * k).toDouble()), centimos(rs->value(3 + 3 * k).toDouble())};
                if (c.base != 0 || c.cuota != 0)
                    g.clases[int(rs->value(1 + 3 * k).toDouble())] = c;
            }
            v.push_back(g);
        }
        rs->Close();
        for (Guardada &g : v) {
            dao::RecordsetRef l = data::BaseFacturas->OpenRecordset(
                "SELECT DISTINCT FACTURAS2DocuViene FROM FACTURASLineas WHERE FACTURAS2Numero = ?",
                dao::RecordsetType::Snapshot, {g.numero});
            for (; !l->eof(); l->MoveNext())
                g.tickets.insert(l->value(0).toDouble());
            l->Close();
        }
        return v;
    }

    test::InstalacionDePrueba instalacion_;
    ui::DialogosGuion guion_;
    std::vector<Articulo> articulos_;
};

TEST_F(SesionesDeCaja, CadaCierreFacturaLoQueCobraronSusTicketsYLaCajaTomaElEfectivo)
{
    constexpr unsigned semilla = 134;
    constexpr int sesiones = 300;
    Dado dado(semilla);
    altaArticulos(dado);
    std::int64_t efectivo = 0; // what the cash account should hold: the cash taken
    double ultimaFactura = 0;
    for (int s = 0; s < sesiones; ++s) {
        const QDate dia = QDate(2026, 1, 2).addDays(s);
        SCOPED_TRACE(QStringLiteral("semilla %1, sesión %2 (%3)").arg(semilla).arg(s + 1).arg(dia.toString(
                                                                                        QStringLiteral("dd/MM/yyyy")))
                         .toStdString());
        FijaAhora(QDateTime(dia, QTime(9, 0)));
        const std::optional<double> sesion = pos::SesionCaja::CompruebaAperturaCaja([] { return 100.0; });
        ASSERT_TRUE(sesion);
        pos::terminal().NumeroAperturaActiva = *sesion;

        std::vector<Ticket> tickets;
        std::vector<size_t> pendientes;
        const int n = dado.Entre(1, 6);
        for (int i = 0; i < n; ++i) {
            FijaAhora(QDateTime(dia, QTime(10 + i, 0)));
            Ticket t = sorteaTicket(dado);
            switch (t.camino) {
            case Camino::Contado:
                ASSERT_TRUE(guarda(t, 1, "0001"));
                break;
            case Camino::Tarjeta:
                ASSERT_TRUE(guarda(t, 1, "0006"));
                break;
            case Camino::Pendiente:
                ASSERT_TRUE(guarda(t, 2, "0001"));
                pendientes.push_back(tickets.size());
                break;
            case Camino::F12:
                ASSERT_TRUE(factura12(t));
                break;
            }
            tickets.push_back(t);
        }
        // The pending ones are paid before the day ends.
        for (const size_t i : pendientes)
            ASSERT_TRUE(guarda(tickets[i], 1, "0001"));
        for (const Ticket &t : tickets)
            if (t.EnEfectivo())
                efectivo += t.Cobrado();

        // Counted as it stands, then closed.
        FijaAhora(QDateTime(dia, QTime(21, 0)));
        const pos::ArqueoCaja::Datos d = pos::ArqueoCaja::CargaDatos("0001", *sesion);
        const double contado = d.sumas[0] - d.sumas[1], otros = d.sumas[2] - d.sumas[3];
        const pos::ArqueoCaja::Grabacion arqueo =
            pos::ArqueoCaja::GrabaArqueo("0001", *sesion, contado + otros, contado + otros, d, contado);
        ASSERT_TRUE(arqueo.grabado) << arqueo.error.toStdString();
        guion_.Limpia();
        guion_.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
        quintavo::AccionesCierre a;
        a.saldo = contado + otros;
        a.efectivo = contado;
        a.arqueo = arqueo.numero;
        ASSERT_TRUE(quintavo::RealizaCierre(a)) << guion_.Mensajes().join(" | ").toStdString();
        ASSERT_TRUE(guion_.Errores().isEmpty()) << guion_.Errores().join(" | ").toStdString();

        // Each invoice holds what its tickets collected, class by class, and
        // each paid ticket is in one invoice: the closing's of cash, the
        // closing's of cards, or its own of F12.
        std::map<double, const Ticket *> porNumero;
        for (const Ticket &t : tickets)
            porNumero[t.numero] = &t;
        std::set<double> facturados;
        const std::vector<Guardada> facturas = facturasDesde(ultimaFactura);
        for (const Guardada &g : facturas) {
            SCOPED_TRACE(QStringLiteral("factura %1").arg(qint64(g.numero)).toStdString());
            Clases esperadas;
            std::int64_t cobrado = 0;
            std::set<Camino> caminos;
            for (const double n : g.tickets) {
                const auto t = porNumero.find(n);
                ASSERT_NE(t, porNumero.end()) << "ticket " << n << " is not this session's";
                EXPECT_TRUE(facturados.insert(n).second) << "ticket " << n << " in two invoices";
                for (const auto &[tipo, k] : t->second->DeSuNota()) {
                    esperadas[tipo].base += k.base;
                    esperadas[tipo].cuota += k.cuota;
                }
                cobrado += t->second->Cobrado();
                caminos.insert(t->second->camino == Camino::Pendiente ? Camino::Contado : t->second->camino);
            }
            EXPECT_EQ(texto(g.clases, g.total).toStdString(), texto(esperadas, cobrado).toStdString());
            EXPECT_EQ(caminos.size(), 1u) << "one way of paying per invoice";
            ultimaFactura = g.numero;
        }
        EXPECT_EQ(facturados.size(), tickets.size()) << "every ticket of the day invoiced";
        EXPECT_EQ(saldoCaja(), efectivo) << "the cash account takes in the cash taken";
    }
}

} // namespace
