/*
 * Runs the company upgrade over files built in old layouts and checks fields, keys, rows, level
 * marker, progress captions and messages afterwards. An old layout is a current one with fields,
 * tables or indexes taken out, so it follows changes made to the rest of the layout. The
 * databases, their recordsets and the session are globals shared by the tests, which is why the
 * company tests close everything before they delete or replace a file. They then write rows in the
 * old form, run the upgrade directly or through a normal opening, and read the rows back. The last
 * groups try single steps alone: changing one field, moving report templates and widening the shop
 * password.
 */
#include "data/Filas.h"
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/ActualizacionEmpresa.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Operaciones.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Ecommerce.h"
#include "data/sesion/ClaveTienda.h"
#include "data/companias/Empresas.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Pedidos.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/ui/DialogosGuion.h"
#include "support/ExpectDaoError.h"
#include "support/HechosEsquema.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;
using dao::FieldType;

namespace {

// Old layouts: a current layout without some of its fields or tables.
EsquemaFichero sin(EsquemaFichero e, const QString &tabla, const QStringList &campos)
{
    // The layout comes in by value, so the caller's copy stays whole and calls can be nested.
    // Indexes are left alone: a field that an index names must also be taken out of that index by
    // the caller. A table name that matches nothing changes nothing and gives no error.
    for (auto &t : e)
        if (t.nombre.compare(tabla, Qt::CaseInsensitive) == 0)
            std::erase_if(t.campos, [&](const CampoEsquema &c) { return campos.contains(c.nombre, Qt::CaseInsensitive); });
    return e;
}
EsquemaFichero sinTabla(EsquemaFichero e, const QString &tabla)
{
    // The table goes together with its indexes, as both live in the one TablaEsquema.
    std::erase_if(e, [&](const TablaEsquema &t) { return t.nombre.compare(tabla, Qt::CaseInsensitive) == 0; });
    return e;
}

// A progress window without a screen: it keeps the captions in the order they arrive and the width
// as a plain number, so a test can compare both.
class Progreso : public ProgresoActualizacion {
public:
    void Caption(const QString &t) override { captions << t; }
    double Ancho() const override { return ancho; }
    void FijaAncho(double a) override { ancho = a; }
    QStringList captions;
    double ancho = 0;
};

// Every table, field and index of a file, to compare two runs.
QString firma(dao::Database &db)
{
    // The text follows the order of the collections, so a field that changed place shows as a
    // difference just like one that changed type, size or default. Row contents are not part of
    // it.
    QStringList l;
    for (const auto &t : db.TableDefs()) {
        l << t->name();
        for (const auto &f : t->Fields())
            l << QStringLiteral(" %1 %2 %3 %4 %5")
                     .arg(f->name())
                     .arg(int(f->type()))
                     .arg(f->size())
                     .arg(f->defaultValue().toString())
                     .arg(f->allowZeroLength());
        for (const auto &i : t->Indexes())
            l << QStringLiteral(" [%1 %2 %3]").arg(i->name(), i->fieldNames().join(',')).arg(i->primary());
    }
    return l.join('\n');
}

// Prepares company 00050 as it stood before any upgrade, opens its databases and writes the rows
// whose conversion the tests follow. Each test gets the files anew, since SetUp deletes the
// company's folder first.
class ActualizacionEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Files are deleted and created again below, so nothing from an earlier test may still
        // hold them open.
        CIERRABASES();
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        // The assertion also guards the recursive delete that follows: if the company cannot be
        // made active, SetUp ends here and no folder left in the session by another test is
        // removed.
        ASSERT_TRUE(FijaEmpresaActiva("00050"));
        QDir(sesion().CarpetaEmpresa).removeRecursively();
        QDir().mkpath(sesion().CarpetaEmpresa);
        QFile::remove(RutaBDEmpresas());

        CreaFichero(RutaBDEmpresas(), sin(EsquemaEmpresas(), "EMP",
                                          {"EMPCODIGOBARRASPREFIJO", "EMPCODIGOBARRASEMPRESA",
                                           "EMPLANZARIMPRESIONETIQUETAS", "PermitirCambiosTerminal"}));
        CreaFichero(RutaEmpresa("REPRESENTANTES DE EMPRESA.MDB"),
                    sinTabla(sin(EsquemaRepresentantes(), "REPTABLA", {"REPPASSWORD", "REPTIPOREPRES"}), "PermisosRep"));
        // The inner call works on one table and the next on another; then a whole table is
        // dropped. The result lacks the delivery address's trade name, the line number of the
        // periodic items and TarifasCliente.
        EsquemaFichero clientes = sinTabla(sin(sin(EsquemaClientes(), "CLIDIRENVIOS", {"CLIENVINOMCOMERCIAL"}),
                                               "clientescyctabla", {"clientescylineas"}),
                                           "TarifasCliente");
        // The line number was just removed, so the key is written out again with the two fields
        // that remain. Under it a customer can have an article only once, which the rows added
        // further down respect.
        for (auto &t : clientes)
            if (t.nombre == "clientescyctabla")
                t.indices = {{"clientescyccodigoindice", {"clientescycarticulo", "clientescyccliente"}, true, true}};
        CreaFichero(RutaEmpresa("Clientes.mdb"), clientes);
        CreaFichero(RutaEmpresa("FAMILIAS DE ARTICULOS.MDB"), sin(EsquemaFamilias(), "FAMI", {"FAMIECOMERCE"}));
        CreaFichero(RutaEmpresa("RECIBOSCARTERA.MDB"),
                    sin(EsquemaRecibosCartera(), "ACUCARTERATABLA",
                        {"ACUCARTERAENTIDAD", "ACUCARTERASUCURSAL", "ACUCARTERADIGITO", "ACUCARTERACUENTA",
                         "ACUCARTERANIFCLIENTE", "ACUCARTERANOMBREBANCO", "ACUCARTERACANAL", "ACUCARTERALADO"}));
        CreaFichero(RutaEmpresa("ARTICULOS.MDB"),
                    sin(EsquemaArticulos(), "ArticulosTabla",
                        {"ARTIMENSAJECODIGOBARRAS", "ARTISIMBOLOGIACODIGOBARRAS", "DescripcionCodigoBarras"}));
        // Sales documents before series were part of their keys and before
        // the till fields.
        struct Viejo {
            const char *fichero;
            const EsquemaFichero &esquema;
            // Prefix of the header table's fields; the next member is that of the lines table.
            // Both are written out because one does not follow from the other: ALBARAN goes with
            // ALBARAN2, but FACTURA with FACTURAS2.
            const char *p;
            const char *q;
        };
        for (const Viejo &v : {Viejo{"Presupuestos2026.MDB", EsquemaPresupuestos(), "PRECOM", "PRECOM2"},
                               Viejo{"Pedidos2026.MDB", EsquemaPedidos(), "PEDIDOS", "PEDIDOS2"},
                               Viejo{"Albaranes2026.MDB", EsquemaAlbaranes(), "ALBARAN", "ALBARAN2"},
                               Viejo{"Facturas2026.MDB", EsquemaFacturas(), "FACTURA", "FACTURAS2"}}) {
            const QString p = v.p, q = v.q;
            EsquemaFichero e = v.esquema;
            for (auto &t : e) {
                // The first field tells which table this is. The lines prefix is the one to test
                // because it begins with the header's: PEDIDOS2Numero starts with both PEDIDOS and
                // PEDIDOS2, while PEDIDOSNumero starts only with the first.
                const bool lineas = t.campos.front().nombre.startsWith(q, Qt::CaseInsensitive);
                const QString pre = lineas ? q : p;
                // Lines lose their series field altogether. Headers keep theirs and lose the three
                // till fields, so in a header the series is missing from the keys only.
                const QStringList fuera = lineas ? QStringList{q + "Canal"}
                                                 : QStringList{p + "CodigoCaja", p + "NumeroAperturaCierre", p + "NumeroArqueo"};
                std::erase_if(t.campos, [&](const CampoEsquema &c) { return fuera.contains(c.nombre, Qt::CaseInsensitive); });
                // This index is built on the three till fields removed above, so it cannot stay
                // without them.
                std::erase_if(t.indices, [](const IndiceEsquema &i) { return i.nombre == "AlbaranesArqueosCierresIndice"; });
                // Takes the series out of each key that has it: PRECOMNumero,PRECOMCanal becomes
                // PRECOMNumero alone. The upgrade has to put it back.
                for (auto &i : t.indices)
                    i.campos.removeIf([&](const QString &c) { return c.compare(pre + "Canal", Qt::CaseInsensitive) == 0; });
            }
            CreaFichero(RutaEmpresa(v.fichero), e);
        }

        CreaBDEmpresas(); // as the session's start does: it names the layout of the file
        AbreBDEmpresas();
        // This file lives in the program's folder, so deleting the company's folder did not touch
        // it. It is made again so that rows of an earlier test do not stay in it.
        QFile::remove(RutaEnPrograma("TIPOS DE IVA.MDB"));
        CreaBDTiposIva();
        AbreBDTiposIva();
        CreacionEmpresa::AbreBasesEmpresa();

        // Periodic items of two customers, and a line whose link is empty.
        for (const auto &[articulo, cliente] : {std::pair{"A3", "C1"}, {"A1", "C2"}, {"A1", "C1"}, {"A2", "C1"}}) {
            RsclientescycTabla->AddNew();
            RsclientescycTabla->setValue("clientescycarticulo", articulo);
            RsclientescycTabla->setValue("clientescyccliente", cliente);
            RsclientescycTabla->Update();
        }
        LineasPedidos->AddNew();
        LineasPedidos->setValue("PEDIDOS2Numero", 1);
        LineasPedidos->setValue("PEDIDOS2Linea", 1);
        // An explicit null, as an old line may hold; the upgrade is expected to turn it into 0.
        LineasPedidos->setValue("PEDIDOS2DocuVa", QVariant());
        LineasPedidos->Update();
        RsArticulosTabla->AddNew();
        RsArticulosTabla->setValue("ArtCodigo", "ART1");
        RsArticulosTabla->setValue("ARTICULOCODIGODEBARRAS", "841234567890");
        // Source of the point-of-sale price: 100 plus the 21 per cent of the VAT row added at the
        // end of SetUp gives the 121 expected later. The article writes the VAT code as 01 and
        // that row as 1.
        RsArticulosTabla->setValue("TarifaPrecioVenta7", 100);
        RsArticulosTabla->setValue("TipoIVA", "01");
        RsArticulosTabla->setValue("ImagenArticulo", imagen);
        RsArticulosTabla->Update();
        QFile foto(imagen);
        ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
        // The three letters at the end mark the last bytes, so an image cut short on its way into
        // the database would be noticed. In all the file has 40003 bytes.
        foto.write(QByteArray(40000, 'x') + "fin");
        // QFile buffers what it writes; closing puts the whole image on disk before the upgrade
        // reads it.
        foto.close();

        // A receipt and the invoice it came from, before receipts kept bank data.
        TablaFacturas->AddNew();
        // The first element spells out std::pair with a QVariant because the type of the list is
        // deduced from it; the other braces then convert their number or text to that type.
        for (const auto &[campo, valor] : {std::pair{"FACTURANumero", QVariant(5)}, {"FACTURACanal", "00"},
                                           {"FACTURAFecha", "03/02/2026"}, {"FACTURANumcli", "0000000001"},
                                           {"FACTURAENTIDAD", "2100"}, {"FACTURASUCURSAL", "0001"},
                                           {"FACTURADIGITO", "12"}, {"FACTURACC", "1234567890"},
                                           {"FACTURANifCliente", "B12345678"}})
            TablaFacturas->setValue(campo, valor);
        TablaFacturas->Update();
        RsACUCARTERATABLA->AddNew();
        // Points to the invoice above by number 5, date 3 February 2026 and customer 0000000001.
        // It carries no bank data, as the old table has no fields for it.
        for (const auto &[campo, valor] :
             {std::pair{"ACUCARTERAEJERCICIO", QVariant("2026")}, {"ACUCARTERACODIGO", "0001"},
              {"ACUCARTERANUMRECIBO", "1"}, {"ACUCARTERAFACTURA", 5}, {"ACUCARTERAFECHAFACTURA", QDate(2026, 2, 3)},
              {"ACUCARTERACODIGOCLIENTE", "0000000001"}})
            RsACUCARTERATABLA->setValue(campo, valor);
        RsACUCARTERATABLA->Update();
        // A supplier's receipt of the same number and party code.
        RsACUCARTERATABLA->AddNew();
        // Shares year, invoice number, receipt number and party code with the first receipt. Only
        // the portfolio, 0002 instead of 0001, keeps the two keys apart and tells the upgrade
        // which side each belongs to.
        for (const auto &[campo, valor] :
             {std::pair{"ACUCARTERAEJERCICIO", QVariant("2026")}, {"ACUCARTERACODIGO", "0002"},
              {"ACUCARTERANUMRECIBO", "1"}, {"ACUCARTERAFACTURA", 5}, {"ACUCARTERACODIGOCLIENTE", "0000000001"}})
            RsACUCARTERATABLA->setValue(campo, valor);
        RsACUCARTERATABLA->Update();
        RsIVATAB->AddNew();
        RsIVATAB->setValue("CodiIVA", "1");
        RsIVATAB->setValue("DescIVA", "General");
        RsIVATAB->setValue("TipoIVA", 21);
        RsIVATAB->Update();
    }
    void TearDown() override { CIERRABASES(); }

    // Initialised when the fixture is constructed, before SetUp runs, so SetUp can already store
    // the path in the article and write the file there.
    const QString imagen = test::freshDir("fotos") + "/articulo.bmp";

    static QStringList periodicos()
    {
        // One text per row, customer, article and line, such as C1A2=2. It reads the line number,
        // which the fixture's old table lacks, so it is meant for use after an upgrade.
        QStringList l;
        auto rs = BaseClientes->OpenRecordset("SELECT * FROM clientescyctabla ORDER BY clientescyccliente, "
                                              "clientescycarticulo",
                                              dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            l << rs->value("clientescyccliente").toString() + rs->value("clientescycarticulo").toString() + "="
                     + rs->value("clientescylineas").toString();
        return l;
    }
    static QString firmas()
    {
        // Joins the layouts of twelve databases with the periodic items. Those items are the only
        // rows compared, because they are the ones a repeated numbering could change.
        QString s;
        for (auto *b : {&BaseEmpresas, &BaseRepresentantes, &BaseClientes, &BaseFamilias, &BaseComprasAlbaranes,
                        &BaseComprasFacturas, &BaseComprasPedidos, &BasePedidos, &BasePresupuestos, &BaseAlbaranes,
                        &BaseFacturas, &BaseArticulos})
            s += firma(**b) + "\n--\n";
        return s + periodicos().join(',');
    }
    // Takes the place of the message boxes from before SetUp until after TearDown, so a test can
    // ask at its end whether the upgrade showed anything.
    ui::DialogosGuion guion;
};

TEST_F(ActualizacionEmpresaTest, BringsOldFilesToTheCurrentLayoutOnce)
{
    ASSERT_EQ(ActualizacionEmpresa::NivelEsquema(), 0);
    // The fixture builds no old purchase files. This confirms that their tables start without the
    // free fields, so finding them later is the work of the upgrade.
    EXPECT_FALSE(RsComprasPedidosTabla->hasField("ComprasPedidosCampoLibreTexto1"));

    Progreso progreso;
    EXPECT_TRUE(ActualizacionEmpresa::Actualiza(&progreso));
    EXPECT_EQ(ActualizacionEmpresa::NivelEsquema(), ActualizacionEmpresa::NivelActual);
    // The captions are pinned by number and place, so a step added to the upgrade or moved within
    // it has to be reflected here.
    ASSERT_EQ(progreso.captions.size(), 14);
    EXPECT_EQ(progreso.captions.first(), " Actualizando Empresas");
    EXPECT_EQ(progreso.captions[12], " Actualizando Pedidos de Compras");
    EXPECT_EQ(progreso.captions.last(), " Copiando informes");
    EXPECT_EQ(progreso.ancho, 2575);

    // The company table, field by field, and its recordset usable again.
    struct Campo {
        const char *nombre;
        int tamano;
    };
    auto emp = BaseEmpresas->TableDefs()["EMP"];
    // The total catches a field added twice or under a second name, which the checks by name below
    // would miss. It changes whenever the EMP layout gains or loses a field.
    EXPECT_EQ(emp->Fields().count(), 82);
    for (const Campo &c : {Campo{"EMPCODIGOBARRASPREFIJO", 3}, Campo{"EMPCODIGOBARRASEMPRESA", 8},
                           Campo{"EMPLANZARIMPRESIONETIQUETAS", 255}, Campo{"PermitirCambiosTerminal", 12}}) {
        EXPECT_EQ(emp->Fields()[c.nombre]->size(), c.tamano) << c.nombre;
        EXPECT_TRUE(emp->Fields()[c.nombre]->allowZeroLength()) << c.nombre;
    }
    EXPECT_TRUE(RsEMP->hasField("PermitirCambiosTerminal"));

    EXPECT_TRUE(RsREPTABLA->hasField("REPTIPOREPRES"));
    auto permisos = BaseRepresentantes->TableDefs()["PermisosRep"];
    EXPECT_EQ(permisos->Fields().count(), 5);
    EXPECT_EQ(permisos->Fields()["MAXDESCUENTO"]->defaultValue().toString(), "0");
    EXPECT_TRUE(permisos->Indexes()["PERMISOSINDICE"]->primary());

    EXPECT_TRUE(RsCLIDIRENVIOS->hasField("CLIENVINOMCOMERCIAL"));
    // Lines are counted per customer in article order. C1 was entered as A3, A1, A2 and gets 3, 1,
    // 2; C2 starts again at 1.
    EXPECT_EQ(periodicos(), (QStringList{"C1A1=1", "C1A2=2", "C1A3=3", "C2A1=1"}));
    EXPECT_EQ(BaseClientes->TableDefs()["clientescyctabla"]->Indexes()["clientescyccodigoindice"]->fieldNames().size(), 3);
    EXPECT_TRUE(BaseClientes->TableDefs()["TarifasCliente"]->Indexes()["TariIndice"]->primary());
    EXPECT_EQ(BaseFamilias->TableDefs()["FAMI"]->Fields()["FAMIECOMERCE"]->size(), 4);
    for (const auto &[rs, prefijo] : {std::pair{&RsComprasAlbaranesTabla, "ComprasAlbaran"},
                                      {&RsComprasFacturaTabla, "ComprasFactura"},
                                      {&RsComprasPedidosTabla, "ComprasPedidos"}})
        for (const char *libre : {"CampoLibreTexto1", "CampoLibreDouble5", "CampoLibreMemo5"})
            EXPECT_TRUE((*rs)->hasField(QString(prefijo) + libre)) << prefijo << libre;

    // Sales documents: the series joins both keys of every kind.
    struct Clave {
        // A pointer to the global reference, so the check goes through whatever database the
        // global holds after the upgrade.
        dao::DatabaseRef *base;
        const char *tabla;
        const char *indice;
        const char *campos;
    };
    for (const Clave &c : {Clave{&BasePresupuestos, "PresupuestoTabla", "PresupuestoNumIndice", "PRECOMNumero,PRECOMCanal"},
                           Clave{&BasePedidos, "PEDIDOSLineas", "PedidosLineaIndice", "PEDIDOS2Numero,PEDIDOS2Linea,PEDIDOS2Canal"},
                           Clave{&BaseAlbaranes, "AlbaranesTabla", "AlbaranesArqueosCierresIndice",
                                 "ALBARANCodigoCaja,ALBARANNumeroAperturaCierre,ALBARANNumeroArqueo"},
                           Clave{&BaseFacturas, "FACTURASLineas", "FACTURASLineaIndice",
                                 "FACTURAS2Numero,FACTURAS2Linea,FACTURAS2Canal"}}) {
        auto ix = (*c.base)->TableDefs()[c.tabla]->Indexes()[c.indice];
        // The names are joined in index order, so the order of the key's fields is checked too.
        // Upper case on both sides leaves only the spelling's case out of the comparison.
        EXPECT_EQ(ix->fieldNames().join(',').toUpper(), QString(c.campos).toUpper()) << c.indice;
    }
    EXPECT_TRUE(TablaFacturas->hasField("FACTURANumeroArqueo"));
    LineasPedidos->MoveFirst();
    // The line was written before the field existed, so its series can only come from the upgrade,
    // which gives old rows 00.
    EXPECT_EQ(LineasPedidos->value("PEDIDOS2Canal").toString(), "00");
    EXPECT_EQ(LineasPedidos->value("PEDIDOS2DocuVa").toDouble(), 0.0);

    // Articles: barcode text and point-of-sale price filled once.
    RsArticulosTabla->setIndex("ArtCodigoIndice");
    // Seek works on the index chosen just before, and a failed search leaves no row to read; hence
    // the fatal assertion on noMatch ahead of the values.
    RsArticulosTabla->Seek("=", {"ART1"});
    ASSERT_FALSE(RsArticulosTabla->noMatch());
    EXPECT_EQ(RsArticulosTabla->value("ARTIMENSAJECODIGOBARRAS").toString(), "841234567890");
    EXPECT_EQ(RsArticulosTabla->value("ARTISIMBOLOGIACODIGOBARRAS").toString(), "10");
    EXPECT_DOUBLE_EQ(RsArticulosTabla->value("TPVPrecio").toDouble(), 121.0);
    const int ole = RsArticulosTabla->fieldIndex("CampoOleImagen");
    // Asks for more than the image holds, 50000 bytes against 40003, so extra bytes at the end
    // would show as well as missing ones.
    EXPECT_EQ(RsArticulosTabla->GetChunk(ole, 0, 50000), QByteArray(40000, 'x') + "fin");
    EXPECT_EQ(RsArticulosTabla->value("ImagenArticulo").toString(), imagen);

    // The receipt took the bank data of its invoice.
    RsACUCARTERATABLA->MoveFirst();
    EXPECT_EQ(RsACUCARTERATABLA->value("ACUCARTERAENTIDAD").toString(), "2100");
    EXPECT_EQ(RsACUCARTERATABLA->value("ACUCARTERACUENTA").toString(), "1234567890");
    EXPECT_EQ(RsACUCARTERATABLA->value("ACUCARTERACANAL").toString(), "00");
    // The invoice in the fixture has no bank name, so the receipt's stays null while the other
    // bank fields are filled.
    EXPECT_TRUE(RsACUCARTERATABLA->value("ACUCARTERANOMBREBANCO").isNull());
    // Each took its side from its portfolio.
    for (const auto &[cartera, lado] : {std::pair{"0001", "V"}, {"0002", "C"}}) {
        // The full key is year, portfolio, invoice and receipt. With the other three equal, the
        // portfolio alone decides which row is found: 0001 must carry V and 0002 must carry C.
        ASSERT_TRUE(BuscaFila(RsACUCARTERATABLA, "ACUCARTERINDICE", {"2026", cartera, 5.0, "1"})) << cartera;
        EXPECT_EQ(RsACUCARTERATABLA->value("ACUCARTERALADO").toString(), lado) << cartera;
    }
    // Needed besides the earlier comparison with 0.0, because a null QVariant also converts to 0.0
    // and would have passed it.
    EXPECT_FALSE(LineasPedidos->value("PEDIDOS2DocuVa").isNull());

    // Marked: the next opening runs nothing.
    Progreso otra;
    EXPECT_TRUE(ActualizacionEmpresa::Actualiza(&otra));
    EXPECT_TRUE(otra.captions.isEmpty());

    // Run again on purpose: nothing changes.
    const QString antes = firmas();
    // Without setting the marker back the call would stop at once, as just shown, and prove
    // nothing. At level 0 the steps run over files that already have everything, and must add and
    // renumber nothing.
    ActualizacionEmpresa::FijaNivelEsquema(0);
    EXPECT_TRUE(ActualizacionEmpresa::Actualiza());
    EXPECT_EQ(firmas(), antes);
    EXPECT_TRUE(guion.Mensajes().isEmpty());
}

TEST_F(ActualizacionEmpresaTest, AFailedStepLeavesTheMarkerAndTheKeyForTheNextOpening)
{
    // Another program holds the customers' file: its key cannot be rebuilt.
    auto otro = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(RutaEmpresa("Clientes.mdb"));
    // One group that fails makes the whole result false and keeps the level at 0, even though
    // other groups succeed.
    EXPECT_FALSE(ActualizacionEmpresa::Actualiza());
    EXPECT_EQ(ActualizacionEmpresa::NivelEsquema(), 0);
    auto clave = BaseClientes->TableDefs()["clientescyctabla"]->Indexes()["clientescyccodigoindice"];
    // The rebuild must not drop the old key unless it can create the new one; otherwise the table
    // would be left without any.
    EXPECT_TRUE(clave->primary());
    // Lets go of the file, so the second attempt can change the key. That attempt also passes
    // again over the groups that were already done.
    otro->Close();

    // The other groups landed; the next opening finishes the work.
    EXPECT_TRUE(RsComprasPedidosTabla->hasField("ComprasPedidosCampoLibreTexto1"));
    EXPECT_TRUE(ActualizacionEmpresa::Actualiza());
    EXPECT_EQ(ActualizacionEmpresa::NivelEsquema(), ActualizacionEmpresa::NivelActual);
    EXPECT_EQ(periodicos(), (QStringList{"C1A1=1", "C1A2=2", "C1A3=3", "C2A1=1"}));
}

// A company whose files an earlier build made: its VAT return table without
// the output VAT by rate and its till print record without a key.
TEST(ActualizacionDeEmpresaAnterior, SuNuevaAperturaLaCompletaConSusFilas)
{
    CIERRABASES();
    ui::DialogosGuion guion;
    sesion().EjercicioActivo = "2026";
    sesion().UsuarioActivo = "ADMIN";
    ASSERT_TRUE(FijaEmpresaActiva("00052"));
    QDir(sesion().CarpetaEmpresa).removeRecursively();
    QDir().mkpath(sesion().CarpetaEmpresa);
    // Creates the files of a complete, current company. They are closed again so that two of them
    // can be exchanged for older forms.
    CreacionEmpresa::Creador();
    CIERRABASES();

    QStringList nuevos;
    // Three roots by six rates give the 18 missing names, IVAREPBASE1 to IVAREPCUOTA6. The fields
    // ending in 7 are not among them and stay in the old table.
    for (const char *raiz : {"IVAREPBASE", "IVAREPPORCEN", "IVAREPCUOTA"})
        for (int n = 1; n <= 6; ++n)
            nuevos << QString(raiz) + QString::number(n);
    QFile::remove(RutaEmpresa("MODELO IVA 300.MDB"));
    ASSERT_EQ(CreaFichero(RutaEmpresa("MODELO IVA 300.MDB"), sin(EsquemaModelo300(), "IVATABLA", nuevos)),
              ResultadoCrea::Creado);
    EsquemaFichero operaciones = EsquemaOperaciones();
    // Only the key goes; the fields stay as they are, so the upgrade has nothing to add to this
    // table but the index.
    for (auto &t : operaciones)
        if (t.nombre == "ARQUEOIMPRESION")
            t.indices.clear();
    QFile::remove(RutaEmpresa("OPERACIONES2026.MDB"));
    ASSERT_EQ(CreaFichero(RutaEmpresa("OPERACIONES2026.MDB"), operaciones, dao::LangGeneral), ResultadoCrea::Creado);
    {
        auto db = EspacioTrabajo().OpenDatabase(RutaEmpresa("MODELO IVA 300.MDB"));
        auto rs = db->OpenRecordset("IVATABLA");
        rs->AddNew();
        // Written while the table is still old, in fields that it already has, to see that the row
        // survives the 18 fields added around it.
        for (const auto &[campo, valor] : {std::pair{"IVAEMPRESA", QVariant("00052")}, {"IVATRIMESTRE", "1T"},
                                           {"IVAPERIODO", "2026"}, {"IVAREPBASE7", 1000.5}, {"IVAEFECTIVO", "1"}})
            rs->setValue(campo, valor);
        rs->Update();
        db->Close();
        auto ops = EspacioTrabajo().OpenDatabase(RutaEmpresa("OPERACIONES2026.MDB"));
        ops->Execute("INSERT INTO ARQUEOIMPRESION (CAJA, TOTALRESULTADO) VALUES ('0001', '12,50')");
        ops->Close();
    }
    ActualizacionEmpresa::FijaNivelEsquema(2); // upgraded by that build

    // The next opening, as the session opens a company.
    CreaBDEmpresas();
    AbreBDEmpresas();
    CreaBDTiposIva();
    AbreBDTiposIva();
    AbreEmpresaActiva();
    EXPECT_EQ(ActualizacionEmpresa::NivelEsquema(), ActualizacionEmpresa::NivelActual);

    // Appended in place: the 25 fields it had, then the 18 it lacked.
    const FieldType D = FieldType::Double, T = FieldType::Text;
    const test::TablaHechos iva{"IVATABLA",
                                {{"1", "IVAEMPRESA", T, 5}, {"2", "IVATRIMESTRE", T, 2}, {"3", "IVAPERIODO", T, 4},
                                 {"4-5", "IVAREPBASE7, IVAREPCUOTA7", D}, {"6", "IVAREPTOTAL", D},
                                 {"7-11", "IVASOPORCUOTA1 to IVASOPORCUOTA5", D}, {"12", "IVASOPORTOTAL", D},
                                 {"13-19", "IVADIFERENCIA1 to IVADIFERENCIA7", D},
                                 {"20-22", "IVAIMPORTEINGRESO, IVAIMPORTECOMPENSAR, IVAIMPORTEDEVOLUCION", D},
                                 {"23-25", "IVAEFECTIVO, IVAADEUDOCTA, IVASINACTIVIDAD", T, 1},
                                 {"26-31", "IVAREPBASE1 to IVAREPBASE6", D}, {"32-37", "IVAREPPORCEN1 to IVAREPPORCEN6", D},
                                 {"38-43", "IVAREPCUOTA1 to IVAREPCUOTA6", D}},
                                {{"IVAINDEX", {"IVAPERIODO", "IVATRIMESTRE"}, true, true}}};
    // An empty list means that no difference was found between the table and the facts above.
    EXPECT_EQ(test::DiferenciasConHechos(*BaseModelo300, iva), QStringList());
    for (const QString &c : nuevos)
        EXPECT_EQ(BaseModelo300->TableDefs()["IVATABLA"]->Fields()[c]->defaultValue().toString(), "0") << c.toStdString();
    RsIVATABLA->setIndex("IVAINDEX");
    RsIVATABLA->Seek("=", {"2026", "1T"});
    ASSERT_FALSE(RsIVATABLA->noMatch());
    EXPECT_EQ(RsIVATABLA->value("IVAREPBASE7").toDouble(), 1000.5);
    EXPECT_EQ(RsIVATABLA->value("IVAEFECTIVO").toString(), "1");
    // Writes to one of the new fields in a row older than the field, through the recordset the
    // session opened: the column must be usable and not merely listed.
    RsIVATABLA->Edit();
    RsIVATABLA->setValue("IVAREPCUOTA3", 210.0);
    RsIVATABLA->Update();

    auto impresion = BaseOperaciones->TableDefs()["ARQUEOIMPRESION"];
    ASSERT_TRUE(impresion->Indexes().contains("IDXIMPRESIONARQUEO"));
    EXPECT_TRUE(impresion->Indexes()["IDXIMPRESIONARQUEO"]->primary());
    auto filas = BaseOperaciones->OpenRecordset("SELECT TOTALRESULTADO FROM ARQUEOIMPRESION", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(filas->eof());
    EXPECT_EQ(filas->value("TOTALRESULTADO").toString(), "12,50");
    filas->Close();
    // The row kept from before already has CAJA 0001, so a second one must be refused. This shows
    // the new key at work on old rows, beyond its being declared.
    EXPECT_DAO_ERROR(BaseOperaciones->Execute("INSERT INTO ARQUEOIMPRESION (CAJA) VALUES ('0001')"), dao::err::DuplicateKey);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    CIERRABASES();
}

// A company whose data a newer build migrated (its marker past this build's
// level) is refused at its opening, naming both levels: its files are let
// go and nothing of them is changed, not even a field its layout lacks.
TEST(ActualizacionDeEmpresaPosterior, SeRechazaNombrandoAmbosNiveles)
{
    CIERRABASES();
    ui::DialogosGuion guion;
    sesion().EjercicioActivo = "2026";
    sesion().UsuarioActivo = "ADMIN";
    ASSERT_TRUE(FijaEmpresaActiva("00053"));
    QDir(sesion().CarpetaEmpresa).removeRecursively();
    QDir().mkpath(sesion().CarpetaEmpresa);
    CreacionEmpresa::Creador();
    CIERRABASES();
    QFile::remove(RutaEmpresa("MODELO IVA 300.MDB"));
    // One field is left out as a trap: an upgrade that ran in spite of the refusal would add it,
    // and the check at the end would find it.
    ASSERT_EQ(CreaFichero(RutaEmpresa("MODELO IVA 300.MDB"), sin(EsquemaModelo300(), "IVATABLA", {"IVAREPBASE1"})),
              ResultadoCrea::Creado);
    // Derived from the current level, so the test still describes a later one when that level
    // rises.
    const int posterior = ActualizacionEmpresa::NivelActual + 1;
    ActualizacionEmpresa::FijaNivelEsquema(posterior);

    CreaBDEmpresas();
    AbreBDEmpresas();
    CreaBDTiposIva();
    AbreBDTiposIva();
    // The answer is prepared first because the message appears inside AbreEmpresaActiva.
    guion.Responde(ui::vbOK);
    AbreEmpresaActiva();
    ASSERT_EQ(guion.Mensajes().size(), 1) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(guion.Mensajes()[0],
              QString("Los datos de la empresa 00053 están en el nivel %1, y este programa sólo conoce hasta el nivel "
                      "%2: no se abre, para no guardar en ellos nada con reglas anteriores. Ábrala con la versión de "
                      "TorVex que la puso en ese nivel; quien instala TorVex en este puesto puede actualizarlo.")
                  .arg(posterior)
                  .arg(ActualizacionEmpresa::NivelActual));
    // isSet comes first: a reference that was never assigned has no database to ask whether it is
    // open. Either state counts as let go.
    EXPECT_FALSE(BaseModelo300.isSet() && BaseModelo300->isOpen());
    EXPECT_FALSE(BaseClientes.isSet() && BaseClientes->isOpen());
    EXPECT_EQ(ActualizacionEmpresa::NivelEsquema(), posterior);
    // Opened read-only and apart from the session's databases, so that looking at the file cannot
    // alter it.
    auto db = EspacioTrabajo().OpenDatabase(RutaEmpresa("MODELO IVA 300.MDB"), dao::OpenMode::ReadOnly);
    EXPECT_FALSE(db->TableDefs()["IVATABLA"]->Fields().contains("IVAREPBASE1")) << "nothing added";
    db->Close();
    CIERRABASES();
}

TEST(ModificaCampo, AddsFinishesAndNeverReplaces)
{
    CIERRABASES();
    const QString ruta = test::freshDir("mod") + "/M.MDB";
    CreaFichero(ruta, {{"T", {{"D", FieldType::Double}, {"X", FieldType::Text, 5}}, {}}});
    auto db = EspacioTrabajo().OpenDatabase(ruta);
    auto t = db->TableDefs()["T"];
    // Clears the default so that it can be seen whether a call on an existing field restores it.
    t->Fields()["D"]->setDefaultValue(QVariant());
    using A = ActualizacionEmpresa;
    // Asks for a text of 10 where a Double exists. The type must win over the request, and only
    // the default of 0 is put back.
    A::ModificaCampo(*t, "APPEND", "D", FieldType::Text, 10); // exists: kept, finished
    A::ModificaCampo(*t, "APPEND", "N", FieldType::Text, 7);
    A::ModificaCampo(*t, "APPEND", "F", FieldType::Date);
    // Deleting a field that is not there must pass without an error and leave the count alone.
    A::ModificaCampo(*t, "DELETE", "NoEsta", FieldType::Text);
    // The action is compared with its exact case: Append is not APPEND, so Z is not created.
    A::ModificaCampo(*t, "Append", "Z", FieldType::Text, 3);
    t = db->TableDefs()["T"];
    EXPECT_EQ(t->Fields()["D"]->type(), FieldType::Double);
    EXPECT_EQ(t->Fields()["D"]->defaultValue().toString(), "0");
    EXPECT_EQ(t->Fields()["N"]->size(), 7);
    EXPECT_TRUE(t->Fields()["N"]->allowZeroLength());
    EXPECT_EQ(t->Fields()["F"]->type(), FieldType::Date);
    EXPECT_FALSE(t->Fields().contains("Z"));
    // D and X from the start plus N and F; neither Z nor a second D.
    EXPECT_EQ(t->Fields().count(), 4);
    db->Close();
}

} // namespace

namespace {

class CopiaInformesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These tests work in the real program folder of the test run, so templates left by an
        // earlier test would decide where the next ones go.
        for (const char *d : {"Informes", "TempInformes", "propios"})
            QDir(RutaEnPrograma(d)).removeRecursively();
        for (const QString &f : QDir(CarpetaPrograma()).entryList({"*.rpt"}, QDir::Files))
            QFile::remove(RutaEnPrograma(f));
    }
    static void escribe(const QString &ruta, const QByteArray &contenido)
    {
        // Creates the missing parent folders, so a test can name Informes or propios without
        // preparing them. A failed assertion here ends only this helper, not the test that called
        // it.
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    static QByteArray lee(const QString &ruta)
    {
        QFile f(ruta);
        // A file that is not there gives a text of its own, so it cannot be mistaken for an empty
        // one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
    }
};

TEST_F(CopiaInformesTest, LooseTemplatesMoveIntoTheTemplatesFolder)
{
    escribe(RutaEnPrograma("Factura.rpt"), "nueva");
    escribe(RutaEnPrograma("Albaran.rpt"), "a");
    escribe(RutaEnPrograma("propios/Mio.rpt"), "mio");
    escribe(RutaEnPrograma("propios/nota.txt"), "x");
    Progreso progreso;
    // Starts above zero to show that the copy adds to the width it finds and does not set it
    // afresh.
    progreso.ancho = 100;
    EXPECT_TRUE(ActualizacionEmpresa::CopiaInformes(&progreso));
    EXPECT_EQ(lee(RutaEnPrograma("Informes/Factura.rpt")), "nueva");
    EXPECT_EQ(lee(RutaEnPrograma("Informes/Propios/Mio.rpt")), "mio");
    EXPECT_FALSE(QFile::exists(RutaEnPrograma("Factura.rpt")));
    EXPECT_TRUE(QFile::exists(RutaEnPrograma("propios/nota.txt"))) << "other files and their folder stay";
    // Two steps of 642/140, about 4.59 each, take the width from 100 to about 109.17, although
    // three templates are moved.
    EXPECT_NEAR(progreso.ancho, 100 + 2 * 642.0 / 140, 0.01);
    EXPECT_EQ(progreso.captions, QStringList{" Copiando informes"});
}

TEST_F(CopiaInformesTest, WithTemplatesInPlaceTheyGoToTheTemporaryFolder)
{
    // This one template already in Informes changes the destination: the new ones go to
    // TempInformes and the one in use keeps its contents.
    escribe(RutaEnPrograma("Informes/Factura.rpt"), "vieja");
    escribe(RutaEnPrograma("TempInformes/Factura.rpt"), "anterior");
    escribe(RutaEnPrograma("Factura.rpt"), "nueva");
    escribe(RutaEnPrograma("propios/Mio.rpt"), "mio");
    EXPECT_TRUE(ActualizacionEmpresa::CopiaInformes());
    EXPECT_EQ(lee(RutaEnPrograma("Informes/Factura.rpt")), "vieja");
    EXPECT_EQ(lee(RutaEnPrograma("TempInformes/Factura.rpt")), "nueva") << "replaced";
    EXPECT_EQ(lee(RutaEnPrograma("TempInformes/Propios/Mio.rpt")), "mio");
    // In the previous test a text file kept this folder alive; here the template was all it held.
    EXPECT_FALSE(QDir(RutaEnPrograma("propios")).exists()) << "an emptied folder goes";
}

} // namespace

namespace {

TEST(AmpliaClaveTienda, WidensTheOldFieldAndProtectsClearPasswords)
{
    CIERRABASES();
    sesion().CarpetaEmpresa = test::freshDir("tienda") + "/";
    EsquemaFichero antiguo = EsquemaEcommerce();
    // The old field had room for 15 characters, less than the protected form needs, so it must be
    // widened before any password is rewritten.
    for (auto &c : antiguo[0].campos)
        if (c.nombre == "ECOMERCEPASSWORD")
            c.tamano = 15;
    ASSERT_EQ(CreaFichero(RutaEmpresa("ECOMMERCE.MDB"), antiguo), ResultadoCrea::Creado);
    AbreBDEcommerce();
    // One clear password to protect and one empty, which must stay empty and not become the
    // protected form of nothing.
    for (const auto &[empresa, clave] : {std::pair{"00001", "vieja"}, std::pair{"00002", ""}}) {
        RsECOMERCETABLA->AddNew();
        RsECOMERCETABLA->setValue("ECOMERCEEMPRESA", empresa);
        RsECOMERCETABLA->setValue("ECOMERCESERVDATOS", "srv");
        RsECOMERCETABLA->setValue("ECOMERCEPASSWORD", clave);
        RsECOMERCETABLA->Update();
    }

    for (int vez = 0; vez < 2; ++vez) { // the second run finds nothing to do
        ASSERT_TRUE(ActualizacionEmpresa::AmpliaClaveTienda());
        EXPECT_EQ(BaseEcommerce->TableDefs()["ECOMERCETABLA"]->Fields()["ECOMERCEPASSWORD"]->size(), LargoClaveTienda);
        // The index is chosen again on each pass, since Seek depends on it and the upgrade may
        // have opened the recordset anew.
        RsECOMERCETABLA->setIndex("ECOMERCEINDICE");
        RsECOMERCETABLA->Seek("=", {"00001"});
        ASSERT_FALSE(RsECOMERCETABLA->noMatch());
        const QString guardada = RsECOMERCETABLA->value("ECOMERCEPASSWORD").toString();
        EXPECT_TRUE(EsClaveTiendaProtegida(guardada));
        // On the second pass this also shows that a protected value is not protected again:
        // undoing it once would then give the first protected text instead of vieja.
        EXPECT_EQ(DesprotegeClaveTienda(guardada), "vieja");
        EXPECT_EQ(RsECOMERCETABLA->value("ECOMERCESERVDATOS").toString(), "srv");
        RsECOMERCETABLA->Seek("=", {"00002"});
        EXPECT_EQ(RsECOMERCETABLA->value("ECOMERCEPASSWORD").toString(), "");
    }
    // The widened field takes the protected form of a long password.
    RsECOMERCETABLA->Edit();
    // The recordset still stands on 00002 after the last Seek, so the long password goes into that
    // row. Its 100 characters grow when protected and must still fit in the widened field.
    RsECOMERCETABLA->setValue("ECOMERCEPASSWORD", ProtegeClaveTienda(QString(100, 'k')));
    RsECOMERCETABLA->Update();
    CIERRABASES();
}

} // namespace
