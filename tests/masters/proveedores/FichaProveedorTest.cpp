// The supplier logic without its window: stored tax choices, codes, accounts,
// numbers, what keeps a supplier from being deleted, and the two options.
#include "PruebaProveedores.h"

#include "data/ModuloFichero.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/proveedores/NumerosProveedor.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"
#include "platform/registry/Registro.h"
#include "tests/support/ExpectDaoError.h"

#include <QFile>

using namespace torvex;
using namespace torvex::masters;

namespace {

// Calls FichaProveedor and its neighbouring functions directly, with no window open, against the
// tables that the base fixture provides. Most tests follow one pattern: put rows in, make one
// call, then read the result back through Lee, a count or hayCuenta. Two of them empty tables
// between cases, because the codes proposed and the reasons for refusing a deletion depend on what
// else is stored.
class FichaProveedores : public test::PruebaProveedores
{
protected:
    // Builds a supplier in memory and stores nothing. The account goes in twice, as a number in
    // ProvCuentaPGC and as text in cuentaContable, so a test that changes one must change the
    // other. With no account given, the empty text turns into 0 in the numeric field.
    static Proveedor nuevo(const QString &codigo, const QString &nombre, const QString &cuenta = QString())
    {
        Proveedor p;
        // Each known field starts as null, so the map has an entry for all of them before the test
        // sets the few it cares about.
        for (const QString &c : FichaProveedor::Campos())
            p.campos.insert(c, QVariant());
        p.campos.insert(QStringLiteral("ProvCodigo"), codigo);
        p.campos.insert(QStringLiteral("ProvNombre"), nombre);
        p.campos.insert(QStringLiteral("ProvCuentaPGC"), cuenta.toDouble());
        p.cuentaContable = cuenta;
        return p;
    }
    // Reads the first column of the first row without checking that there is one. That suits
    // COUNT(*), which returns a row even over an empty table; another query would need its own
    // check for no rows.
    static qint64 filas(const char *sql)
    {
        auto rs = data::BaseProveedores->OpenRecordset(QString::fromLatin1(sql), dao::RecordsetType::Snapshot);
        return rs->value(0).toLongLong();
    }
};

// The stored value is a position counted from 0, not a rate code. Position 2 of the VAT list must
// therefore still be rate 3 when rate 3 has no row; if the list closed up over the gap, suppliers
// already stored would change rate.
TEST_F(FichaProveedores, CadaPosicionGuardadaEsSiempreElMismoTipo)
{
    // Rate 3 has no row and rate 12 no description: both keep their place.
    for (int n : {1, 2, 4, 5, 6, 7, 8, 9, 10})
        tipoIva(QString::number(n), QStringLiteral("IVA %1").arg(n));
    tipoIva("11", "Profesionales 15%");
    tipoIva("12", "   ");
    tipoIva("13", "");
    const QStringList iva = data::ListaIvaProveedor();
    const QStringList irpf = data::ListaIrpfProveedor();
    ASSERT_EQ(iva.size(), 10);
    ASSERT_EQ(irpf.size(), 10);
    EXPECT_EQ(iva[0], "1 - IVA 1");
    EXPECT_EQ(iva[2], "3 - Libre");
    EXPECT_EQ(iva[3], "4 - IVA 4");
    EXPECT_EQ(irpf[0], "11 - Profesionales 15%");
    EXPECT_EQ(irpf[1], "12 - Libre"); // blanks count as unused in this list only
    EXPECT_EQ(irpf[2], "13 - Libre");
    EXPECT_EQ(irpf[9], "20 - Libre");

    // VAT codes are the position plus 1 and withholding codes the position plus 11. The fraction
    // tells the two conversions apart: 2.6 is cut to 2 for VAT, giving 3, but rounded to 3 for
    // withholding, giving 14. Positions 10 and -1 fall outside the ten entries and give an empty
    // code.
    const struct {
        double guardado;
        const char *iva, *irpf;
    } casos[] = {{0, "1", "11"}, {2, "3", "13"}, {9, "10", "20"}, {2.6, "3", "14"}, {10, "", ""}, {-1, "", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado);
        EXPECT_EQ(data::CodigoIvaProveedor(c.guardado), c.iva);
        EXPECT_EQ(data::CodigoIrpfProveedor(c.guardado), c.irpf);
    }
}

// The proposal starts from the last code in text order and adds one when it is a number. With 1, 2
// and 41 stored it gives 42, so the gap from 3 to 40 is left alone. When the last code is not a
// number it falls back to the count of suppliers plus one, then moves up past codes already taken.
TEST_F(FichaProveedores, ElCodigoNuevoSigueAlUltimoYSaltaLosOcupados)
{
    const struct {
        QStringList codigos;
        std::optional<QString> propuesto;
    } casos[] = {
        {{}, "1"},
        {{"0000000001", "0000000002", "0000000041"}, "42"},
        {{"0000000003", "0000000007", "P0003"}, "4"}, // a letter last: the count plus one, 4 being free
        {{"10", "9"}, "10"},                            // "9" sorts last; "10" becomes 0000000010
        {{"0000000004", "A", "B"}, "5"},                // the count plus one is taken
        {{"9999999999"}, std::nullopt},                 // eleven digits would not fit
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigos.join(u',').toStdString());
        // The table is emptied for each case because both the last code and the count enter the
        // result; leftovers from the case before would shift the proposal.
        data::BaseProveedores->Execute(QStringLiteral("DELETE FROM ProveedoresTabla"));
        for (const QString &codigo : c.codigos)
            proveedor(codigo, QStringLiteral("P ") + codigo);
        EXPECT_EQ(FichaProveedor::ProximoCodigo(), c.propuesto);
    }
}

// The account is 400 followed by the number at the start of the code, padded with zeros to the
// width asked for: 12 at width 10 is 400 and 0000012, while 123 at width 8 is 400 and 00123. A
// number too long for the width is kept whole, so 12345678 at width 10 gives eleven digits. Blanks
// in front and letters behind are ignored, and a code with no number, or with zero, gives no
// account.
TEST_F(FichaProveedores, LaCuentaPropuestaEs400ConElNumeroDelCodigo)
{
    const struct {
        const char *codigo;
        int ancho;
        const char *cuenta;
    } casos[] = {
        {"00012", 10, "4000000012"}, {"123", 8, "40000123"},     {"1234567", 10, "4001234567"},
        {"12345678", 10, "40012345678"}, {" 7", 10, "4000000007"}, {"12AB", 10, "4000000012"},
        {"ABC", 10, ""},                 {"0000000000", 10, ""},   {"", 10, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FichaProveedor::CuentaPropuesta(c.codigo, c.ancho), c.cuenta) << c.codigo << " " << c.ancho;
}

// Decimals take a comma, and a ten-digit account comes out in full, with no thousands separators
// and no exponent.
TEST_F(FichaProveedores, NumerosEscritosComoLosMuestraLaVentana)
{
    EXPECT_EQ(TextoNumero(2.5), "2,5");
    EXPECT_EQ(TextoNumero(4000000012), "4000000012");
}

TEST_F(FichaProveedores, LasClavesDeLasLineasSonProveedorYCodigo)
{
    // Adds one bank line straight to the table, past FichaProveedor, so that the duplicates below
    // are refused by the table's own key.
    const auto banco = [](const char *prov, const char *entidad, const char *cuenta) {
        test::Anade(data::RsPROVBANCOSDISP,
                    {{"PROVBANCOSCODIGO", prov}, {"PROVBANCOSENTIDAD", entidad}, {"PROVBANCOSCUENTA", cuenta}});
    };
    banco("P1", "2100", "0123456789");
    // The bank differs, yet the line is refused: the key is supplier plus account number, and the
    // bank code plays no part in it. The same account under P2 is accepted just after.
    EXPECT_DAO_ERROR(banco("P1", "0049", "0123456789"), dao::err::DuplicateKey);
    // A refused insert can leave the recordset in the middle of adding. The pending row is dropped
    // here so that the next insert starts from a clean state.
    if (data::RsPROVBANCOSDISP->editMode() != dao::EditMode::None)
        data::RsPROVBANCOSDISP->CancelUpdate();
    banco("P2", "2100", "0123456789");
    test::Anade(data::Rsprovarticli, {{"provarticodigo", "P1"}, {"provartilinea", "A1"}});
    EXPECT_DAO_ERROR(test::Anade(data::Rsprovarticli, {{"provarticodigo", "P1"}, {"provartilinea", "A1"}}),
                     dao::err::DuplicateKey);
    if (data::Rsprovarticli->editMode() != dao::EditMode::None)
        data::Rsprovarticli->CancelUpdate();
    test::Anade(data::Rsprovarticli, {{"provarticodigo", "P2"}, {"provartilinea", "A1"}});
    // The table opened under another spelling finds the row by its key.
    data::Rsprovarticli->setIndex("provartiindice");
    // The values follow the order of the index, supplier first and line code second.
    data::Rsprovarticli->Seek("=", {"P2", "A1"});
    EXPECT_FALSE(data::Rsprovarticli->noMatch());
    // The price was not given when the line was added, and it reads as 0.
    EXPECT_DOUBLE_EQ(data::Rsprovarticli->value("provartiprecio").toDouble(), 0);
}

// A save covers the supplier, its lines and its ledger account as one unit. The first attempt
// fails on a single field, and the checks then look in all three places for remains.
TEST_F(FichaProveedores, UnaGrabacionRechazadaNoDejaNada)
{
    Proveedor p = nuevo("0000000005", "Pinturas Sol", "4000000005");
    p.campos.insert("ProvDiaPrimerPago", "123"); // two characters at most
    p.bancos.append({"Banco", "2100", "0001", "12", "0123456789", 1});
    EXPECT_DAO_ERROR(FichaProveedor::Graba(p, true), dao::err::FieldTooSmall);
    EXPECT_FALSE(FichaProveedor::Tabla().Existe("0000000005"));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM PROVBANCOSDISP"), 0);
    EXPECT_FALSE(hayCuenta("4000000005"));

    // A code stored meanwhile by another workstation is not written over.
    proveedor("0000000005", "Grabado en otro puesto");
    p.campos.insert("ProvDiaPrimerPago", "5");
    // The second argument says whether the supplier is new. With true, an existing code is an
    // error and the stored row stays as it was; with false, the same data replaces it.
    EXPECT_DAO_ERROR(FichaProveedor::Graba(p, true), dao::err::DuplicateKey);
    EXPECT_EQ(FichaProveedor::Lee("0000000005")->campos.value("ProvNombre"), "Grabado en otro puesto");
    FichaProveedor::Graba(p, false);
    EXPECT_EQ(FichaProveedor::Lee("0000000005")->campos.value("ProvNombre"), "Pinturas Sol");
    // The account did not exist before this save, so storing over an existing supplier also
    // creates the account it names.
    EXPECT_TRUE(hayCuenta("4000000005"));
}

TEST_F(FichaProveedores, LasLineasSeGuardanPorSuClaveSinBorrarNinguna)
{
    // This line is in the table before the supplier is saved, so the save has to merge with it and
    // not just insert.
    test::Anade(data::Rsprovarticli, {{"provarticodigo", "0000000001"}, {"provartilinea", "VIEJO"},
                                      {"provartiprecio", 4.0}});
    Proveedor p = nuevo("0000000001", "Líneas");
    const QString larga(40, u'x');
    // The first and third rows share one key once the blanks around the account are trimmed, so
    // they end up as a single line. The second has a blank account, hence no key, and is skipped.
    // The third has no ledger account, so the 1 written by the first row survives.
    p.bancos = {{"Primero", "", "", "", "0123456789", 1}, {"Sin cuenta", "", "", "", " ", 2},
                {"Segundo", "", "", " 12 ", " 0123456789 ", std::nullopt}};
    // VIEJO arrives without a price and keeps the stored 4.0 while its discount becomes 5. A1 is
    // new, so its missing discount is stored as 0, and its 40-character description is cut to 35
    // instead of being refused.
    p.articulos = {{"VIEJO", "", std::nullopt, 5, ""}, {" A1 ", larga, 2.5, std::nullopt, " 31/12/2026 "}};
    FichaProveedor::Graba(p, true);
    const Proveedor leido = *FichaProveedor::Lee("0000000001");
    ASSERT_EQ(leido.bancos.size(), 1);
    EXPECT_EQ(leido.bancos[0].banco, "Segundo"); // the lower row of a key wins
    EXPECT_EQ(leido.bancos[0].digito, "12");
    EXPECT_EQ(leido.bancos[0].contable, 1.0);   // an empty cell keeps what was stored
    ASSERT_EQ(leido.articulos.size(), 2);
    // Lines come back in key order, not in the order they were given, which puts A1 ahead of
    // VIEJO.
    EXPECT_EQ(leido.articulos[0].codigo, "A1");
    EXPECT_EQ(leido.articulos[0].descripcion, larga.left(35));
    EXPECT_EQ(leido.articulos[0].descuento, 0.0);
    EXPECT_EQ(leido.articulos[0].fechaFin, "31/12/2026");
    EXPECT_EQ(leido.articulos[1].precio, 4.0);
    EXPECT_EQ(leido.articulos[1].descuento, 5.0);

    // A line no longer on screen stays stored; a family text too long for
    // its field refuses the whole save.
    p.articulos.clear();
    p.familias = {{"FERR", larga, 1, 1, ""}};
    p.campos.insert("ProvNombre", "Cambiado");
    EXPECT_DAO_ERROR(FichaProveedor::Graba(p, false), dao::err::FieldTooSmall);
    // The name was changed in the same save as the refused family line, so finding the old name
    // shows that the supplier's own fields were undone too.
    EXPECT_EQ(FichaProveedor::Lee("0000000001")->campos.value("ProvNombre"), "Líneas");
    p.familias.clear();
    FichaProveedor::Graba(p, false);
    // The list of articles was empty in this save and both lines are still there: saving adds or
    // updates lines, and removing one takes a separate action.
    EXPECT_EQ(FichaProveedor::Lee("0000000001")->articulos.size(), 2);
}

// EnUso returns the reason as text for the user, and an empty text means that the supplier may be
// deleted. Each case sets up one obstacle, or something that looks like one but belongs to
// somebody else.
TEST_F(FichaProveedores, LoQueImpideBorrarUnProveedorSeDice)
{
    proveedor("0000000001", "Con todo", 4000000001);
    cuentaPlan("4000000001", "Con todo");
    const QString carpeta = sesion().CarpetaEmpresa;
    // Another fiscal year's file of the same kind, with or without documents.
    const auto otroEjercicio = [&](const QString &fichero, const char *tabla, const char *campo, const char *valor) {
        // The schema is chosen from the start of the file name, and whatever is not ComprasPedidos
        // gets the invoice schema. Another kind of file needs its own branch here.
        const data::EsquemaFichero &e = fichero.startsWith("ComprasPedidos") ? data::EsquemaComprasPedidos()
                                                                                : data::EsquemaComprasFacturas();
        data::CreaFichero(carpeta + fichero, e);
        dao::Workspace espacio(1);
        auto db = espacio.OpenDatabase(carpeta + fichero);
        db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabla, campo), {valor});
        // Closed before EnUso looks at the file, and so that the clean-up at the end of the case
        // can remove it.
        db->Close();
    };
    const struct {
        const char *caso;
        std::function<void()> prepara;
        const char *motivo;
    } casos[] = {
        {"nada", [] {}, ""},
        {"factura", [] { factura(1, "00", "02/01/2026", "0000000001", {{1, 10}}); },
         "tiene facturas de compra en el ejercicio 2026"},
        {"albaran", [] { albaran(1, "02/01/2026", "0000000001", 1, 10); },
         "tiene albaranes de compra en el ejercicio 2026"},
        {"pedido de otro ejercicio",
         [&] { otroEjercicio("ComprasPedidos2025.MDB", "ComprasPedidosTabla", "ComprasPedidosNumcli", "0000000001"); },
         "tiene pedidos de compra en el ejercicio 2025"},
        {"factura de otro proveedor en otro ejercicio",
         [&] { otroEjercicio("ComprasFacturas2024.MDB", "ComprasFacturaTabla", "ComprasFacturaNumcli", "0000000002"); },
         ""},
        {"fichero de otro ejercicio ilegible",
         [&] {
             // A file that cannot be opened counts as an obstacle: since the supplier's invoices
             // in it cannot be ruled out, the reason names the year that could not be read.
             QFile f(carpeta + "ComprasFacturas2023.MDB");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("esto no es una base de datos");
         },
         "no se han podido leer sus facturas de compra del ejercicio 2023"},
        {"recibo a pagar",
         [] {
             // Receipts of customers and suppliers share this table and may carry the same party
             // code. Here ACUCARTERACODIGO is 0002 and the receipt blocks the deletion; the later
             // case differs in having 0001 and does not.
             test::Anade(data::RsACUCARTERATABLA, {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0002"},
                                                   {"ACUCARTERANUMRECIBO", "1"}, {"ACUCARTERAFACTURA", 1.0},
                                                   {"ACUCARTERACODIGOCLIENTE", "0000000001"}});
         },
         "tiene recibos en la cartera de proveedores"},
        {"recibo de un cliente del mismo código",
         [] {
             test::Anade(data::RsACUCARTERATABLA, {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0001"},
                                                   {"ACUCARTERANUMRECIBO", "1"}, {"ACUCARTERAFACTURA", 1.0},
                                                   {"ACUCARTERACODIGOCLIENTE", "0000000001"}});
         },
         ""},
        {"apunte", [] { apunte("0000001", "02/01/2026", "4000000001", 0, 10); },
         "su cuenta contable 4000000001 tiene apuntes en el ejercicio 2026"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        EXPECT_EQ(FichaProveedor::EnUso("0000000001"), QString::fromUtf8(c.motivo));
        // Each table is cleared through its own recordset's database, as the tables are not all in
        // the same file. Without this the first invoice would still be the reason given in later
        // cases.
        for (auto *rs : {&data::RsComprasFacturaTabla, &data::RsComprasAlbaranesTabla, &data::RsACUCARTERATABLA,
                         &data::Rslineaapunte})
            (*rs)->database()->Execute(QStringLiteral("DELETE FROM ") + (*rs)->name());
        // Files from other years are removed as well, or the unreadable one would go on blocking
        // the supplier. Removing a file that the case never made does nothing.
        for (const char *f : {"ComprasPedidos2025.MDB", "ComprasFacturas2024.MDB", "ComprasFacturas2023.MDB"})
            QFile::remove(carpeta + f);
    }
}

TEST_F(FichaProveedores, BorrarSeLlevaLasLineasYLaCuentaQueNadieMasUsa)
{
    // The third code has nine digits and the others ten, so it is a near match that the deletion
    // must leave alone. Each code gets two lines in each of three tables, which makes six rows per
    // table.
    for (const char *codigo : {"0000000001", "0000000002", "000000001"})
        for (const char *tabla : {"PROVBANCOSDISP", "Provarticli", "provfamicli"}) {
            const QString t = QString::fromLatin1(tabla);
            const QString campo = t == "PROVBANCOSDISP" ? "PROVBANCOSCODIGO"
                                  : t == "Provarticli"  ? "provarticodigo"
                                                        : "PROVFAMICODIGO";
            const QString clave = t == "PROVBANCOSDISP" ? "PROVBANCOSCUENTA"
                                  : t == "Provarticli"  ? "provartilinea"
                                                        : "PROVFAMILINEAR";
            for (const char *k : {"1", "2"})
                data::BaseProveedores->Execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(t, campo, clave),
                                               {codigo, k});
        }
    proveedor("0000000001", "Uno", 4000000001);
    proveedor("0000000002", "Dos, misma cuenta", 4000000001);
    proveedor("000000001", "Vecino en el índice", 4000000010);
    cuentaPlan("4000000001", "Uno");
    cuentaPlan("4000000010", "Vecino");

    // An unknown code returns false and raises no error.
    EXPECT_FALSE(FichaProveedor::Borra("0000000009"));
    ASSERT_TRUE(FichaProveedor::Borra("0000000001"));
    EXPECT_FALSE(FichaProveedor::Tabla().Existe("0000000001"));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM PROVBANCOSDISP WHERE PROVBANCOSCODIGO = '0000000001'"), 0);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Provarticli WHERE provarticodigo = '0000000001'"), 0);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM provfamicli WHERE PROVFAMICODIGO = '0000000001'"), 0);
    // Of the six rows, two went with the deleted supplier. The four left belong to the other
    // supplier and to the nine-digit code.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM PROVBANCOSDISP"), 4);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM provfamicli"), 4);
    EXPECT_TRUE(hayCuenta("4000000001")); // the other supplier still has it
    ASSERT_TRUE(FichaProveedor::Borra("0000000002"));
    // The shared account goes with the last supplier that uses it, while the neighbour's account
    // stays.
    EXPECT_FALSE(hayCuenta("4000000001"));
    EXPECT_TRUE(hayCuenta("4000000010"));
}

TEST_F(FichaProveedores, LasOpcionesDeModificarYBorrarFallanCerradas)
{
    const QString clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");
    RaizRegistro = 0;
    EXPECT_TRUE(FichaProveedor::Permitido("ModiProveed")); // never saved: no key at all
    CREACLAVES();
    EXPECT_TRUE(FichaProveedor::Permitido("ModiProveed"));
    // Blanks around the value are ignored but case is not: " No " forbids and "no" allows.
    // "Nothing" also forbids, and an empty value allows, just as an option never saved does.
    const struct {
        const char *valor;
        bool permitido;
    } casos[] = {{"No", false}, {" No ", false}, {"Nothing", false}, {"no", true}, {"Si", true}, {"", true}};
    for (const auto &c : casos) {
        ESCRIBEREGISTRO(clave, "BorraProveed", QString::fromLatin1(c.valor), 1);
        EXPECT_EQ(FichaProveedor::Permitido("BorraProveed"), c.permitido) << "'" << c.valor << "'";
    }
    // Options that cannot be read take the commands away.
    QFile almacen(RegistryStore().fileOf(Hive::CurrentUser));
    ASSERT_TRUE(almacen.open(QIODevice::WriteOnly | QIODevice::Truncate));
    almacen.write("{ roto");
    // Closing writes the text out to disk, so the check below reads the damaged file and not the
    // earlier contents.
    almacen.close();
    EXPECT_FALSE(FichaProveedor::Permitido("ModiProveed"));
}

} // namespace
