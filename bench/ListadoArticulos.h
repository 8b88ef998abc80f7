/*
 * Prepares a listing's input in two steps: a new database is filled through the DAO layer inside
 * one transaction, then the XML template is written to a second file. The two are joined only by
 * names, since the template's fields cite the table and columns that CreaListadoArticulos creates;
 * renaming one side means renaming the other. The number and date formats are likewise repeated in
 * the texts collected for comparison. Once the function returns the database is closed, and
 * another process can open it.
 */
#pragma once

// The articles listing the report benchmarks share: its template and a file
// of n articles, with the texts each row prints for the plain floors.
#include "platform/dao/DBEngine.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Formats.h"

#include <QDate>
#include <QFile>
#include <QString>

#include <array>
#include <vector>

namespace torvex::bench {

// The file named in the table element is only nominal here: the caller knows the real path and
// sets it when it opens the template, as the memory benchmark does with FijaUbicacionTabla. Price
// and date have formats of their own, which the texts in filas must reproduce.
inline const char *const kPlantillaArticulos = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Listado de artículos" margenes="10 10 10 10" fuente="DejaVu Sans" tamano="9">
  <tablas><tabla nombre="ArticulosTabla" fichero="ARTICULOS.MDB"/></tablas>
  <encabezadoPagina alto="12">
    <texto x="0" y="0" ancho="190" alto="8" tamano="14" negrita="si">Listado de artículos</texto>
  </encabezadoPagina>
  <detalle alto="6">
    <campo x="0" y="0" ancho="25" alto="6" origen="{ArticulosTabla.ArtCodigo}"/>
    <campo x="25" y="0" ancho="90" alto="6" origen="{ArticulosTabla.Descripcion}"/>
    <campo x="115" y="0" ancho="30" alto="6" origen="{ArticulosTabla.Precio}" formato="#,##0.00" alineacion="derecha"/>
    <campo x="150" y="0" ancho="30" alto="6" origen="{ArticulosTabla.Alta}" formato="dd/mm/yyyy"/>
  </detalle>
  <piePagina alto="8"><especial tipo="paginaDeTotal" x="150" y="2" ancho="40" alto="5" alineacion="derecha"/></piePagina>
</informe>
)xml";

using FilaArticulo = std::array<QString, 4>;

// Writes n articles into a new file and the template beside it; the rows'
// printed texts go to filas when given.
inline void CreaListadoArticulos(const QString &fichero, const QString &plantilla, int n,
                                 std::vector<FilaArticulo> *filas = nullptr)
{
    dao::Workspace &ws = dao::DBEngine::instance().workspace(0);
    auto db = ws.CreateDatabase(fichero);
    auto td = db->CreateTableDef(QStringLiteral("ArticulosTabla"));
    // The order of these appends fixes the indexes 0 to 3 used by setValue below.
    td->Fields().Append(td->CreateField(QStringLiteral("ArtCodigo"), dao::FieldType::Text, 10));
    td->Fields().Append(td->CreateField(QStringLiteral("Descripcion"), dao::FieldType::Text, 50));
    td->Fields().Append(td->CreateField(QStringLiteral("Precio"), dao::FieldType::Double));
    td->Fields().Append(td->CreateField(QStringLiteral("Alta"), dao::FieldType::Date));
    db->TableDefs().Append(td);
    // Groups the n inserts into a single commit, which matters at 50,000 rows.
    ws.BeginTrans();
    auto rs = db->OpenRecordset(QStringLiteral("ArticulosTabla"));
    for (int i = 0; i < n; ++i) {
        // Six digits after the letter, as in A000007, well within the field's ten characters.
        const QString codigo = QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
        const QString nombre = QStringLiteral("Artículo de ferretería número %1").arg(i);
        // Every row has its own price: article 3 costs 4.74.
        const double precio = 1.25 * i + 0.99;
        // Dates repeat every 365 rows, from 1 January to 30 December 2024, a leap year.
        const QDate alta = QDate(2024, 1, 1).addDays(i % 365);
        rs->AddNew();
        rs->setValue(0, codigo);
        rs->setValue(1, nombre);
        rs->setValue(2, precio);
        rs->setValue(3, alta);
        rs->Update();
        // The texts are stored in the template's column order, so that a floor can print them
        // without formatting anything itself.
        if (filas)
            filas->push_back({codigo, nombre, ui::FormateaNumero(precio, QStringLiteral("#,##0.00")),
                              ui::FormateaFecha(alta)});
    }
    // The recordset is closed before the commit and the database after it.
    rs->Close();
    ws.CommitTrans();
    db->Close();
    QFile f(plantilla);
    f.open(QIODevice::WriteOnly);
    // Written as the bytes of the literal up to its terminator, with no text conversion.
    f.write(kPlantillaArticulos);
}

} // namespace torvex::bench
