#pragma once

// TORVEX's main window in this process on the company its creation path
// made, as a user has it open: its menu opens the windows, its year list
// switches the fiscal year.
#include "documents/VentanaDePrueba.h"
#include "support/ConexionesDePrueba.h"
#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/companias/Proveedores.h"
#include "documents/ventana/IMFAC.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "resources/Recursos.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/FinPrograma.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/principal/gesMain.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"
#include "support/Espera.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace torvex::test {

// Each document kind's window, by its menu key, and the party it is typed for.
struct VentanaDeDocumento {
    const char *clave, *tipo, *tercero;
};
inline constexpr VentanaDeDocumento VentanasDeDocumento[] = {
    {"M4020", "PRES", "42"}, {"M4030", "PEDI", "42"}, {"M4040", "ALBA", "42"}, {"M4051", "FACT", "42"},
    {"M4060", "DEVO", "42"}, {"M5010", "CPED", "70"}, {"M5020", "CALB", "70"}, {"M5031", "CFAC", "70"}};

// TORVEX started on the company its creation path made, its main window open
// on it, with a customer without a ledger account, a supplier and an article
// at a VAT rate with an equivalence surcharge.
struct TorvexEnMarcha {
    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
    QPointer<session::gesMain> principal;

    TorvexEnMarcha()
    {
        alTerminar([antes = session::estado()] { session::estado() = antes; });
        session::FijaTerminador([](int) {});
        recursos::InstalaRecursos();
        DesconectaAlTerminar();
        programa::ConectaVentanas();
        sesion().UsuarioActivo = instalacion.usuario;
        sesion().EjercicioActivo = instalacion.ejercicio;
        EXPECT_TRUE(FijaEmpresaActiva(instalacion.empresa));
        session::ControlAcceso::CargaUsuarios();
        session::AbreBasesComunes();
        principal = new session::gesMain;
        principal->Carga();
        principal->show();
        EXPECT_TRUE(torvex::test::EsperaExpuesta(principal));
        EXPECT_EQ(sesion().EmpresaActiva, instalacion.empresa);
        // The general rate, and its surcharge on row 4 for a customer in the surcharge regime.
        fila(data::RsIVATAB, {{"CodiIVA", "1"}, {"DescIVA", "General"}, {"TipoIVA", 21.0}, {"RecaIVA", 0.0},
                              {"AdonIVA", "1"}});
        fila(data::RsIVATAB, {{"CodiIVA", "4"}, {"DescIVA", "General con recargo"}, {"TipoIVA", 21.0},
                              {"RecaIVA", 5.2}, {"AdonIVA", "1"}});
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"},
                                     {"CliCif", "B12345678"}, {"CliDireccion", "Mayor 1"},
                                     {"CliCodPostalLocali", "Valencia"}, {"CLITARIFA", "A"}, {"cliiva", 1.0}});
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000070"}, {"ProvNombre", "Tornillería Norte"},
                                        {"ProvCif", "B87654321"}});
        fila(data::RsArticulosTabla, {{"ArtCodigo", "TORNILLO"}, {"Descripcion", "Tornillo"}, {"TipoIVA", "1"},
                                      {"TarifaPrecioVenta7", 1.25}});
    }
    ~TorvexEnMarcha()
    {
        for (const char *v : {"IMFAC", "Clientes", "FPAGO"})
            if (QWidget *w = session::CatalogoVentanas::instancia().Abierta(QString::fromLatin1(v))) {
                if (auto *d = qobject_cast<documents::IMFAC *>(w))
                    d->Doc().Modificado = false; // the test's end lets its work go
                w->close();
            }
        delete principal.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data::CIERRABASES();
        session::FijaTerminador({});
    }

    void menu(const char *clave)
    {
        ui::CommandBarTool *t = principal->Tool(QString::fromLatin1(clave));
        ASSERT_NE(t, nullptr) << clave;
        ASSERT_TRUE(t->Enabled()) << clave;
        t->action()->trigger();
    }

    // The kind's window from its menu, its party and a line typed.
    documents::IMFAC *tecleado(const VentanaDeDocumento &v);

    // The document window the menu opened, active, focused on its party code.
    documents::IMFAC *documento(const char *clave)
    {
        menu(clave);
        auto *w = VentanaVisible<documents::IMFAC>("IMFAC");
        if (!w)
            return nullptr;
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(torvex::test::EsperaActiva(w));
        return w;
    }
};

inline void lateral(documents::IMFAC *w, const char *clave)
{
    w->SSListBar1->ClickItem(w->SSListBar1->FindItem(QString::fromLatin1(clave)));
}

// The party typed and left with Enter, then one line typed where the focus
// is, and its quantity.
inline void tecleaDocumento(documents::IMFAC *w, const char *tercero)
{
    w->cText72->setFocus();
    teclea(QString::fromLatin1(tercero));
    pulsa(Qt::Key_Return);
    teclea(QStringLiteral("TORNILLO"));
    pulsa(Qt::Key_Return);
    w->CUERPOFA->setFocus();
    w->CUERPOFA->Select(1, C::Cantidad);
    teclea(QStringLiteral("4"));
    pulsa(Qt::Key_Return);
}

inline documents::IMFAC *TorvexEnMarcha::tecleado(const VentanaDeDocumento &v)
{
    documents::IMFAC *w = documento(v.clave);
    if (!w) {
        ADD_FAILURE() << "no window for " << v.clave;
        return nullptr;
    }
    EXPECT_EQ(w->TipoDocumento(), v.tipo);
    tecleaDocumento(w, v.tercero);
    return w;
}

// Invoices post: the VAT's, the customer's, the sales and the cash accounts;
// the customer out of the surcharge regime, so that its invoice posts to them.
inline void PreparaFacturas(TorvexEnMarcha &torvex)
{
    PreparaFacturacion(torvex.instalacion.empresa);
    data::CuentaEnCurso ventas;
    ventas.NumCuenta = QStringLiteral("7000000000");
    ventas.Titulo = QStringLiteral("Ventas de mercaderías");
    ASSERT_TRUE(data::EscribeCuentaPlan(ventas));
    ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"TORNILLO"}));
    data::GrabaFila(data::RsArticulosTabla, [] {
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("CuentaVentas", 7000000000.0);
    });
    data::BaseClientes->Execute("UPDATE ClientesTabla SET cliiva = 0 WHERE CliCodigo = '0000000042'");
}

// The year chosen in the main bar's year list, the question answered Yes,
// and what a new year's message says, read.
inline QString CambiaDeEjercicio(TorvexEnMarcha &torvex, int anio)
{
    ui::CommandBarTool *ejercicio = torvex.principal->Tool(QStringLiteral("EJERCICIO"));
    if (ejercicio->Text() == QString::number(anio))
        return {};
    const bool nuevo = !QFileInfo::exists(
        *data::RutaAnual(QStringLiteral("STOCKS"), QString::number(anio), QStringLiteral(".MDB")));
    torvex.guion.Limpia();
    torvex.guion.Responde(ui::vbYes);
    if (nuevo)
        torvex.guion.Responde(ui::vbOK);
    // Chosen as the user chooses it: the list's activation.
    QComboBox *lista = ejercicio->combo();
    lista->setCurrentIndex(anio - 1900);
    emit lista->activated(anio - 1900);
    EXPECT_EQ(torvex.guion.Pendientes(), 0);
    return nuevo && !torvex.guion.Peticiones().isEmpty() ? torvex.guion.Ultima().texto : QString();
}

} // namespace torvex::test
