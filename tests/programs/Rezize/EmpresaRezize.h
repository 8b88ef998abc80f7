/*
 * Gives the Rezize tests a company to work on and the small tools they share. The fixture sets the
 * session first, then opens the program's databases and adds the company's row; its static helpers
 * write and read articles directly through data::BaseArticulos, without going through the
 * generator. The two free functions serve tests that drive windows: one undoes what the program
 * registers in the process, the other types into a grid.
 */
#pragma once

#include "data/companias/Empresas.h"
#include "data/maestros/Articulos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "masters/marco/PeticionListado.h"
#include "platform/report/DialogoInforme.h"
#include "programs/Rezize/Funciones.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/HOTLINE.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace torvex::test {

// The windows the program registers (ConectaVentanas) taken out again when
// the test ends.
inline void QuitaVentanasRezizeAlTerminar()
{
    // The names are captured when this function is called, so call it before the program starts.
    // Windows registered earlier stay as they were; those added later get an empty entry.
    alTerminar([antes = session::CatalogoVentanas::instancia().Nombres()] {
        session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
        for (const QString &nombre : catalogo.Nombres())
            if (!antes.contains(nombre))
                catalogo.Registra(nombre, {});
        // These hooks and the program name are shared by the whole process and are emptied, not
        // put back to an earlier value.
        session::FijaBuscador({});
        report::FijaDialogoInforme({});
        masters::FijaImpresorListados({});
        session::HOTLINE::NombrePrograma.clear();
    });
}

// Types a cell of a series grid as a user does: the editor opened, the text
// given, Enter. False when the grid kept the editor open (the entry refused).
inline bool EscribeCelda(ui::FlexGrid *g, int fila, const QString &texto)
{
    // The text goes to column 0 of the row, the only column this helper fills.
    g->Select(fila, 0);
    if (!g->EditCell())
        return false;
    g->setEditText(texto);
    if (g->commitEdit())
        return true;
    // A refused entry leaves the editor open; it is cancelled so that the next cell can be
    // selected and edited.
    g->cancelEdit();
    return false;
}

// Company 00001 "Modas Ana" (prices on the average cost) with the program's
// seven databases open, as the start-up leaves them.
class EmpresaRezize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The active company comes first because the next line uses the session's company folder.
        // The databases are opened before the insert, which needs BaseEmpresas.
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        ASSERT_TRUE(QDir().mkpath(sesion().CarpetaEmpresa));
        sesion().EjercicioActivo = QStringLiteral("2026");
        sesion().UsuarioActivo = QStringLiteral("ANA");
        rezize::AbreBasesDeDatos();
        data::BaseEmpresas->Execute(
            QStringLiteral("INSERT INTO EMP (MENUMEMPRESA, MENOMBRE, EMPACTUALIZAPVP) VALUES (?, ?, ?)"),
            {QStringLiteral("00001"), QStringLiteral("Modas Ana"), QStringLiteral("03")});
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed and the test body was skipped.
    void TearDown() override { rezize::CierraBasesDeDatos(); }

    // tarifa1 goes to TarifaPrecioVenta1 and precio1 to TarifaPrecioVenta7. UltCompra is 9.5 for
    // every article made here.
    static void Articulo(const QString &codigo, const QString &descripcion, const QString &familia,
                         double tarifa1 = 0, double precio1 = 0, double medio = 0, const QString &alternativo = {})
    {
        data::BaseArticulos->Execute(
            QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, Familia, TarifaPrecioVenta1, "
                           "TarifaPrecioVenta7, MedioCoste, UltCompra, CodigoAlternativo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {codigo, descripcion, familia, tarifa1, precio1, medio, QStringLiteral("9.5"), alternativo});
    }
    // Code and description of every stored article, in code order.
    static QStringList Articulos()
    {
        QStringList l;
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo, Descripcion FROM ArticulosTabla ORDER BY ArtCodigo"),
            dao::RecordsetType::Snapshot);
        // Code and description are joined by one space and nothing is trimmed, so stray blanks in
        // a stored value show up in the comparison.
        for (; !rs->eof(); rs->MoveNext())
            l << rs->value(0).toString() + u' ' + rs->value(1).toString();
        rs->Close();
        return l;
    }
    // An unknown code gives an empty map, whose values read as "" and 0. An expected 0 alone does
    // not prove that the article exists.
    static QVariantMap Fila(const QString &codigo)
    {
        QVariantMap m;
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT * FROM ArticulosTabla WHERE ArtCodigo = ?"), dao::RecordsetType::Snapshot,
            dao::Params{codigo});
        if (!rs->eof())
            for (const char *c : {"Descripcion", "Familia", "DescripcionFamilia", "CodigoAlternativo", "MedioCoste",
                                  "UltCompra", "TarifaPrecioVenta1", "TarifaPrecioVenta7", "TipoIVA", "StockMin"})
                m.insert(QString::fromLatin1(c), rs->value(c));
        rs->Close();
        return m;
    }
};

} // namespace torvex::test
