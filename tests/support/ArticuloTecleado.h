#pragma once

// A new article typed in the article window as a user types it, whichever
// program shows the window, and what the company's article file then holds
// for it, read through a connection of its own.
#include "data/ModuloFichero.h"
#include "masters/articulos/MANTART.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvex::test {

// "&Nuevo", the description typed key by key and left with Tab, tariff A's
// price typed in the tariffs grid and ended with Enter, then "&Grabar". The
// code the window proposed.
inline QString TecleaArticuloNuevo(masters::MANTART &v, const QString &descripcion, const QString &precio)
{
    const auto lateral = [&v](const char *clave) {
        v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QString::fromLatin1(clave)));
        QApplication::processEvents();
    };
    QApplication::setActiveWindow(&v);
    lateral("NUEVA");
    auto *codigo = v.findChild<QLineEdit *>(QStringLiteral("ICCODIGO"));
    auto *caja = v.findChild<QLineEdit *>(QStringLiteral("ICDESCRIPCION"));
    auto *tarifas = v.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid3"));
    EXPECT_TRUE(codigo && caja && tarifas);
    if (!codigo || !caja || !tarifas)
        return QString();
    const QString propuesto = codigo->text();
    v.SSTab1()->setCurrentIndex(0);
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, descripcion);
    QTest::keyClick(caja, Qt::Key_Tab);
    if (auto *pestanas = v.findChild<QTabWidget *>(QStringLiteral("SSTab2")))
        pestanas->setCurrentWidget(tarifas);
    // Row 2 holds the sale prices; column 1 is tariff A. The first key opens
    // the cell's editor, which takes the rest.
    tarifas->setFocus();
    tarifas->Select(2, 1);
    for (const QChar c : precio)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A stored article leaves the window clear for the next one.
    lateral("GRABAR");
    return propuesto;
}

// "code|description|tariff A's price|stock" of the stored article, the stock
// "nulo" when the file holds none for it; empty when it is not stored.
inline QString ArticuloGuardado(const QString &carpetaEmpresa, const QString &codigo)
{
    dao::DatabaseRef db = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/ARTICULOS.MDB"));
    dao::RecordsetRef rs = db->OpenRecordset(
        QStringLiteral("SELECT ArtCodigo, Descripcion, TarifaPrecioVenta7, Stock FROM ArticulosTabla WHERE ArtCodigo = ?"),
        dao::RecordsetType::Snapshot, dao::Params{codigo});
    QString fila;
    if (!rs->eof()) {
        const QVariant stock = rs->value(3);
        fila = QStringList{rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed(),
                           QString::number(rs->value(2).toDouble()),
                           stock.isNull() || !stock.isValid() ? QStringLiteral("nulo") : QString::number(stock.toDouble())}
                   .join(u'|');
    }
    rs->Close();
    db->Close();
    return fila;
}

} // namespace torvex::test
