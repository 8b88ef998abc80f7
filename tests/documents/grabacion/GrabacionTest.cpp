// Numbering and storing a sales document, and the save dispatcher.

#include "documents/grabacion/GrabacionDePrueba.h"

#include "data/companias/Empresas.h"
#include "session/mando/CatalogoVentanas.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;
using C = ColumnasLinea;

// Follows one invoice through a first save, a second save after a change and the start of the next
// document. DocumentoCargado turning 1 marks it as stored, and the row counts and the counter then
// show that the second save replaced the invoice instead of adding another.
TEST(Grabacion, FacturaGuardadaYVueltaAGuardarEsUnSoloDocumento)
{
    Grabacion t;
    // With the counter at 0, the first number drawn is 1, which the searches below rely on.
    fijaContador("EmpNumFacturaVentas", 0);
    LeerNumeracion(t.d);
    ASSERT_TRUE(GrabarDocumento(t.d));
    EXPECT_TRUE(t.guion.Peticiones().isEmpty()) << t.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(t.d.DocumentoCargado, 1);
    EXPECT_EQ(TextoCaja(t.d, "cText61"), "0000000001");
    EXPECT_EQ(contador("EmpNumFacturaVentas"), 1);

    // A reference to the shared recordset, not a copy: setting its index or searching moves it for
    // the program too. The key is the number, as a double, and then the series.
    dao::RecordsetRef &cab = data::TablaFacturas;
    cab->setIndex("FACTURANumIndice");
    cab->Seek("=", {1.0, "00"});
    ASSERT_FALSE(cab->noMatch());
    const std::pair<const char *, QVariant> esperado[] = {
        {"FACTURAFecha", "15/06/2026"}, {"FACTURANumcli", "0000000042"}, {"FACTURANombrecli", "Ferretería Sol"},
        {"FACTURANifCliente", "B12345678"}, {"FACTURANumrepre", "0101"}, {"FACTURACanal", "00"},
        {"FACTURATIPO1", 1.0}, {"FACTURABases1", 4.5}, {"FACTURAPorCuotas1", 21.0}, {"FACTURACuotas1", 0.95},
        {"FACTURATIPO2", 2.0}, {"FACTURABases2", 0.85}, {"FACTURACuotas2", 0.09}, {"FACTURATIPO3", 0.0},
        {"FACTURASuma", 5.95}, {"FACTURADescuentos", 0.6}, {"FACTURAIVA", 1.04}, {"FACTURATotal", 6.39},
        {"FACTURADescuetocomer", 10.0}, {"FACTURACodigoTransportista", "0000000070"},
        {"FACTURADireccionEnvio", "Calle Sur 5"}, {"FACTURACampoLibreMemo1", "Entregar por la mañana"},
        {"FACTURANUMPLAZOS", 2.0}, {"FACTURACampoLibreDouble1", 3.0}, {"FACTURACampoLibreTexto1", ""},
    };
    for (const auto &[campo, valor] : esperado) {
        // The type of the expected value picks the comparison: amounts get a tolerance, because
        // decimals such as 0,85 have no exact double, and the rest is compared as text.
        if (valor.typeId() == QMetaType::Double)
            EXPECT_NEAR(cab->value(campo).toDouble(), valor.toDouble(), 1e-9) << campo;
        else
            EXPECT_EQ(cab->value(campo).toString(), valor.toString()) << campo;
    }
    EXPECT_EQ(filas(data::BaseFacturas, "FACTURASLineas"), 2);
    dao::RecordsetRef &lin = data::LineasFacturas;
    lin->setIndex("FACTURASLineaIndice");
    lin->Seek("=", {1.0, 1.0, "00"});
    ASSERT_FALSE(lin->noMatch());
    EXPECT_EQ(lin->value("FACTURAS2CodArticulo").toString(), "TORNILLO");
    EXPECT_EQ(lin->value("FACTURAS2Cantidad").toDouble(), 10);
    EXPECT_EQ(lin->value("FACTURAS2Importe").toDouble(), 5);
    // The cell holds "0001 Principal"; just the code is stored.
    EXPECT_EQ(lin->value("FACTURAS2Almacen").toString(), "0001");
    EXPECT_EQ(lin->value("FACTURAS2DetalleArticulo").toString(), "Acero");
    EXPECT_EQ(lin->value("FACTURAS2cuentaventas1").toDouble(), 70000001);
    lin->Seek("=", {1.0, 3.0, "00"});
    ASSERT_FALSE(lin->noMatch()) << "the line number is the grid row";
    // The second discount of the line is kept in this field, so the 5 typed in row 3 must turn up
    // here.
    EXPECT_EQ(lin->value("FACTURAS2LibreNumero1").toDouble(), 5);

    // Saved again after a change: the same invoice, the counter untouched.
    FijaTextoCelda(t.d, 1, C::Cantidad, "20");
    // Brings the amounts of the line up to date with the new quantity before the document is saved
    // again.
    RecalculaLinea(t.d, 1);
    ASSERT_TRUE(GrabarDocumento(t.d));
    EXPECT_EQ(filas(data::BaseFacturas, "FacturaTabla"), 1);
    EXPECT_EQ(filas(data::BaseFacturas, "FACTURASLineas"), 2);
    EXPECT_EQ(contador("EmpNumFacturaVentas"), 1);
    lin->Seek("=", {1.0, 1.0, "00"});
    EXPECT_EQ(lin->value("FACTURAS2Cantidad").toDouble(), 20);
    EXPECT_TRUE(t.guion.Peticiones().isEmpty());

    // A new document after it takes the next number.
    LimpiaDocumento(t.d);
    // The counter stands at 1 after both saves, so the cleared document shows 2.
    EXPECT_EQ(TextoCaja(t.d, "cText61"), "0000000002");
}

// Sets the counter, the number on screen and the numbers already stored against the number the
// save ends up using. If the shown number was taken meanwhile, the save moves on to a free one and
// tells the user; with a preassigned number the counter stays as it was.
TEST(Grabacion, NumeroDeUnDocumentoNuevo)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        double contador;        // EmpNum... before
        const char *caja;       // number shown
        double preasignado;
        std::vector<double> guardados; // numbers already stored in the series
        double numero;          // number stored
        double contadorDespues;
        bool aviso;
    };
    // With the counter at 12 and 12 on screen, the number has been used, so 13 is stored with a
    // notice. With the counter at 12 but 13 and 14 already stored, both are skipped, 15 is stored
    // and the counter catches up to 15. An empty box promised no number, so there is no notice.
    // The last case goes from 32767 to 32768, past what a signed 16-bit integer holds.
    const Caso casos[] = {
        {"el numero mostrado", "FACT", 11, "0000000012", 0, {}, 12, 12, false},
        {"otro puesto tomo el mostrado", "FACT", 12, "0000000012", 0, {}, 13, 13, true},
        {"un contador atrasado no pisa un documento", "FACT", 12, "0000000013", 0, {13, 14}, 15, 15, true},
        {"caja vacia: nada que se haya movido", "FACT", 0, "", 0, {}, 1, 1, false},
        {"numero preasignado", "FACT", 30, "0000000031", 57, {}, 57, 30, false},
        {"un presupuesto no mira el preasignado", "PRES", 30, "0000000031", 57, {}, 31, 31, false},
        {"una devolucion cuenta con las facturas", "DEVO", 40, "0000000041", 0, {}, 41, 41, false},
        {"otro puesto tomo la devolucion mostrada", "DEVO", 41, "0000000041", 0, {}, 42, 42, true},
        {"otro puesto tomo el albaran mostrado", "ALBA", 5, "0000000005", 0, {}, 6, 6, true},
        {"numeros por encima de 32767", "ALBA", 32767, "0000032768", 0, {}, 32768, 32768, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Grabacion t(k.tipo);
        // The class supplies the recordset, index and field prefix of the type, so the same checks
        // serve every type in the table.
        const ClaseVentas *clase = ClaseVentasDe(k.tipo);
        const QString campo = data::CampoContador(k.tipo);
        fijaContador(campo.toLatin1().constData(), k.contador);
        // These rows carry just the key, number and series, which is enough to occupy a number.
        for (double n : k.guardados)
            fila(*clase->cabecera, {{clase->prefijo + "Numero", n}, {clase->prefijo + "Canal", "00"}});
        sesion().NumeroPreasignado = k.preasignado;
        FijaCaja(t.d, "cText61", k.caja);
        ASSERT_TRUE(GrabarDocumento(t.d));
        // The preassigned number belongs to the session and not to the document, so it is put back
        // to 0 before the next case.
        sesion().NumeroPreasignado = 0;
        // The box shows the number padded to ten digits: 13 reads "0000000013".
        EXPECT_EQ(TextoCaja(t.d, "cText61"), QString::number(qint64(k.numero)).rightJustified(10, '0'));
        EXPECT_EQ(contador(campo.toLatin1().constData()), k.contadorDespues);
        (*clase->cabecera)->setIndex(clase->indiceCabecera);
        (*clase->cabecera)->Seek("=", {k.numero, "00"});
        EXPECT_FALSE((*clase->cabecera)->noMatch());
        // The rows stored beforehand have no customer, so finding this one proves that the row is
        // the document just saved.
        EXPECT_EQ((*clase->cabecera)->value(clase->prefijo + "Numcli").toString(), "0000000042");
        // Stops here if the count is wrong, since Ultima below needs a message to read.
        ASSERT_EQ(t.guion.Peticiones().size(), k.aviso ? 1 : 0);
        if (k.aviso) {
            const auto &p = t.guion.Ultima();
            // The document's own kind, and its own title.
            const QString tipo = QString::fromLatin1(k.tipo);
            // Covers the three types that have a case with a notice; a case with a notice for
            // another type needs its own wording here.
            const QString cual = tipo == "FACT" ? "esta factura" : tipo == "DEVO" ? "esta devolución" : "este albarán";
            EXPECT_EQ(p.texto, "Otro usuario de la red ha guardado el documento con este número. El número que se "
                               "asignará a " + cual + " es el " + QString::number(qint64(k.numero)));
            EXPECT_EQ(p.flags, 288);
            // A return shares the title of the invoices, while the delivery note has another.
            EXPECT_EQ(p.titulo, tipo == "ALBA" ? "TorVex.- Gestión Comercial" : "TorVex.- Gestión de Facturas");
        }
    }
}

// Makes the save fail in two ways and checks that no header or line is left behind, that the
// counter keeps its value and that the document still counts as new.
TEST(Grabacion, UnaGrabacionQueFallaNoDejaNada)
{
    Grabacion t;
    fijaContador("EmpNumFacturaVentas", 5);
    LeerNumeracion(t.d);
    // The serial number of line 3 needs the extended data, whose table is closed.
    FijaTextoCelda(t.d, 3, C::NumeroSerie, "SN-1");
    data::Rsextendido->Close();
    EXPECT_FALSE(GrabarDocumento(t.d));
    ASSERT_EQ(t.guion.Peticiones().size(), 1);
    EXPECT_TRUE(t.guion.Ultima().texto.startsWith("No se ha podido grabar el documento."));
    EXPECT_EQ(t.guion.Ultima().icono, ui::vbCritical);
    EXPECT_EQ(filas(data::BaseFacturas, "FacturaTabla"), 0);
    EXPECT_EQ(filas(data::BaseFacturas, "FACTURASLineas"), 0);
    EXPECT_EQ(contador("EmpNumFacturaVentas"), 5) << "the number drawn is given back";
    // Still 0, so that a later attempt is treated as a first save and not as a change to a stored
    // document.
    EXPECT_EQ(t.d.DocumentoCargado, 0);

    // A series with no counter row stores nothing under a number not drawn.
    t.guion.Limpia();
    // Opens the extended data again, so that the second failure comes from the missing counter row
    // and not from the closed table. The messages were cleared above, so the count of 1 belongs to
    // this attempt alone.
    data::AbreBDCaducidades();
    FijaCaja(t.d, "cText74", "ZZ");
    EXPECT_FALSE(GrabarDocumento(t.d));
    EXPECT_EQ(t.guion.Peticiones().size(), 1);
    EXPECT_EQ(filas(data::BaseFacturas, "FacturaTabla"), 0);
}

// Checks what a save stores beside the plain line data: the extended row with serial number,
// supplier and warranty date, and the links to the documents a line comes from and goes to.
TEST(Grabacion, DatosExtendidosYEnlacesDeLasLineas)
{
    struct Caso {
        const char *tipo;
        qint64 extendidos; // rows of extendido: line 1 has a serial number, line 3 none
        const char *codigo;
        double viene; // DocuViene of the lines
    };
    // An order gets an extended row for both lines, the other types just for the line with a
    // serial number. A return files its row under the code of the invoices, so it is searched for
    // as "FACT". Every type but the quotation keeps the origin number 12 in its lines.
    for (const Caso &k : {Caso{"PRES", 1, "PRES", 0}, Caso{"PEDI", 2, "PEDI", 12}, Caso{"ALBA", 1, "ALBA", 12},
                          Caso{"FACT", 1, "FACT", 12}, Caso{"DEVO", 1, "FACT", 12}}) {
        SCOPED_TRACE(k.tipo);
        Grabacion t(k.tipo);
        // Has to be alive during the save: its GuardoCartera supplies the receipt number 77
        // expected in the invoice lines at the end.
        Pasos pasos;
        carteraEnContado();
        FijaTextoCelda(t.d, 1, C::NumeroSerie, " SN-7 ");
        FijaTextoCelda(t.d, 1, C::Proveedor, "0000000050");
        FijaTextoCelda(t.d, 1, C::Garantia, "15/07/2026");
        t.d.NumeroDocumentoOrigen = 12;
        ASSERT_TRUE(GrabarDocumento(t.d));
        EXPECT_EQ(filas(data::BaseCaducidades, "extendido"), k.extendidos);
        data::Rsextendido->setIndex("extendidoINDICE");
        // The key is document number, line number, series and document code.
        data::Rsextendido->Seek("=", {1.0, 1.0, "00", k.codigo});
        ASSERT_FALSE(data::Rsextendido->noMatch());
        EXPECT_EQ(data::Rsextendido->value("serieex").toString(), "SN-7");
        EXPECT_EQ(data::Rsextendido->value("proveedorex").toString(), "0000000050");
        EXPECT_EQ(data::Rsextendido->value("cadudidadex").toString(), "15/07/2026");
        const ClaseVentas *clase = ClaseVentasDe(k.tipo);
        (*clase->lineas)->setIndex(clase->indiceLineas);
        (*clase->lineas)->Seek("=", {1.0, 3.0, "00"});
        ASSERT_FALSE((*clase->lineas)->noMatch());
        EXPECT_EQ((*clase->lineas)->value(clase->prefijoLineas + "DocuViene").toDouble(), k.viene);
        // Asks the class for its type, not the case, because the class decides which tables the
        // lines are in.
        const bool factura = clase->tipo == "FACT";
        EXPECT_EQ((*clase->lineas)->value(clase->prefijoLineas + "DocuVa").toDouble(), factura ? 77 : 0);
    }
}

// Compares the full list of steps for each type, so a missing, extra or misplaced step fails the
// case. The counts noted by GuardoCartera also pin where the header and the lines are written
// between the steps.
TEST(Grabacion, PasosDeCadaTipoEnSuOrden)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        double cargado;
        int desdeAlbaran;
        QStringList orden;
    };
    // Receipts and payment after the header, before the lines.
    const QStringList cartera = {"GuardoCartera cabecera 1 lineas 0", "PagoFacturasBanco"};
    // Saved before: its lines are stored already when the new header is.
    const QStringList carteraGuardada = {"GuardoCartera cabecera 1 lineas 2", "PagoFacturasBanco"};
    // A delivery note takes the stock out itself, so an invoice made from one has no stock step,
    // while a plain invoice does. An invoice stored before first removes its old entries and then
    // repeats the steps of a new one. A quotation runs none.
    const Caso casos[] = {
        {"presupuesto", "PRES", 0, 0, {}},
        {"pedido", "PEDI", 0, 0, QStringList{"Pendiente 2"}},
        {"albaran", "ALBA", 0, 0, QStringList{"DescontarStock 1"}},
        {"factura nueva", "FACT", 0, 0,
         QStringList{"DescontarStock 2", "contable"} + cartera + QStringList{"GuardaIVDambelFac"}},
        {"factura de un albaran", "FACT", 0, 1, QStringList{"contable"} + cartera + QStringList{"GuardaIVDambelFac"}},
        {"factura guardada", "FACT", 1, 0,
         QStringList{"BorraApuntes", "DescontarStock 2", "contable"} + carteraGuardada + QStringList{"GuardaIVDambelFac"}},
        {"devolucion nueva", "DEVO", 0, 0, QStringList{"AumentaStock", "ContableAbonos", cartera[0]}},
        // Stored again, only the change of its lines comes in.
        {"devolucion guardada", "DEVO", 1, 0,
         QStringList{"BorraApuntes", "AumentaStock", "ContableAbonos", carteraGuardada[0]}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Grabacion t(k.tipo);
        Pasos pasos;
        carteraEnContado();
        t.d.LineasDesdeAlbaran = k.desdeAlbaran;
        if (k.cargado == 1) {
            // What a loaded document looks like: stored, shown under its number.
            ASSERT_TRUE(GrabarDocumento(t.d));
            // Drops the steps of the first save, so that just those of the second are compared.
            pasos.orden.clear();
        }
        ASSERT_TRUE(GrabarDocumento(t.d));
        EXPECT_EQ(pasos.orden, k.orden);
        // The save clears the mark, so a later save does not take the lines as coming from a
        // delivery note again.
        EXPECT_EQ(t.d.LineasDesdeAlbaran, 0);
        if (QString(k.tipo) == "FACT") {
            data::TablaFacturas->setIndex("FACTURANumIndice");
            data::TablaFacturas->Seek("=", {1.0, "00"});
            // The entry number that the recorder left in the document during contable must have
            // reached the stored header.
            EXPECT_EQ(data::TablaFacturas->value("FACTURANumeroAsiento").toString(), "0000031");
        }
    }
}

// Goes through the reasons to refuse a save, some with a message and some in silence, next to
// similar cases that must go through.
TEST(Grabacion, LoQueElDespachoNoGraba)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        const char *cliente;
        double cargado;
        int bloqueo;
        bool cuartoTipo;
        const char *mensaje; // nullptr: nothing said
        bool graba;
    };
    const char *noSePuede = "Este tipo de documento no se puede grabar.";
    const char *bloqueada = "Usted no tiene permiso para modificar facturas ya contabilizadas. Pongase en contacto con el "
                            "administrador del sistema. Se permite en Archivo → Empresas, pestaña Propiedades, "
                            "apartado Ventas, «Permitir modificar facturas contabilizadas».";
    // The lock stops just the invoice that is already stored: a new invoice and a stored return
    // are saved with the lock on. A customer box holding nothing but blanks counts as empty and is
    // refused without a message, as is an unknown type.
    const Caso casos[] = {
        {"proforma", "PROF", "0000000042", 0, 0, false, noSePuede, false},
        {"devolucion a proveedor", "CDEV", "0000000042", 0, 0, false, noSePuede, false},
        {"compra sin su grabacion", "CPED", "0000000042", 0, 0, false, noSePuede, false},
        {"sin tercero", "FACT", "   ", 0, 0, false, nullptr, false},
        {"tipo desconocido", "XXXX", "0000000042", 0, 0, false, nullptr, false},
        {"factura contabilizada bloqueada", "FACT", "0000000042", 1, 1, false, bloqueada, false},
        {"factura nueva con bloqueo", "FACT", "0000000042", 0, 1, false, nullptr, true},
        {"devolucion guardada con bloqueo", "DEVO", "0000000042", 1, 1, false, nullptr, true},
        {"cuatro tipos de IVA", "FACT", "0000000042", 0, 0, true,
         "El documento tiene líneas de más de tres tipos de I.V.A. distintos y sólo se pueden grabar tres. Pase las "
         "líneas del cuarto tipo a otro documento.",
         false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Grabacion t(k.tipo);
        FijaCaja(t.d, "cText72", k.cliente);
        if (k.cargado == 1) {
            // Stands for a document saved earlier: a header with its key and no lines, so any line
            // counted at the end was written by the save under test.
            fila(data::TablaFacturas, {{"FACTURANumero", 1.0}, {"FACTURACanal", "00"}});
            t.d.DocumentoCargado = 1;
            FijaCaja(t.d, "cText61", "0000000001");
        }
        // The lock is session state and is set in each turn, 0 included, so no case inherits it
        // from the one before.
        session::estado().BloqueoFacturasVenta = k.bloqueo;
        // The two lines of the fixture use VAT types 1 and 2; these add 3 and 4, one more than a
        // document can store. The totals are worked out again because the new lines are not in
        // them yet.
        if (k.cuartoTipo) {
            t.linea(4, "A", "A", "1", "1", "4", "3", "0001");
            t.linea(5, "B", "B", "1", "1", "0", "4", "0001");
            CalculaTodas(t.d);
        }
        // Set before every save, refused ones included, because the preview has to be switched off
        // in both outcomes.
        t.d.VistaPreviaAsiento = 1;
        EXPECT_EQ(GrabarDocumento(t.d), k.graba);
        EXPECT_EQ(t.d.VistaPreviaAsiento, 0) << "never saved from under the journal preview";
        // The whole list is compared, so a second message fails the case too, and a null message
        // means that the list must be empty.
        EXPECT_EQ(t.guion.Mensajes(), k.mensaje ? QStringList{QString::fromUtf8(k.mensaje)} : QStringList{});
        EXPECT_EQ(filas(data::BaseFacturas, "FACTURASLineas"), k.graba ? 2 : 0);
    }
}

// The label window is offered just for a new purchase note and when the company's option reads
// exactly "Sí"; "SÍ" in capitals and an empty option do not count.
TEST(Grabacion, EtiquetasTrasUnAlbaranDeCompraNuevo)
{
    struct Caso {
        const char *opcion;
        bool nueva;
        bool ofrece;
    };
    for (const Caso &k : {Caso{"Sí", true, true}, Caso{"Sí", false, false}, Caso{"SÍ", true, false}, Caso{"", true, false}}) {
        SCOPED_TRACE(std::string(k.opcion) + (k.nueva ? " nueva" : " guardada"));
        Grabacion t("CALB");
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
        // Leaves the row added next as the only company, so the option under test is the one that
        // is read.
        data::BaseEmpresas->Execute("DELETE FROM EMP");
        fila(data::RsEMP, {{"MENUMEMPRESA", "00001"}, {"EMPLANZARIMPRESIONETIQUETAS", QString::fromUtf8(k.opcion)}});
        int abiertas = 0;
        // Replaces the real window with a function that counts how often it is asked for and opens
        // nothing.
        session::CatalogoVentanas::instancia().Registra("ConfiguradorImpresionCodigosBarras", [&](QWidget *) {
            ++abiertas;
            return nullptr;
        });
        // Both calls return references to shared values, so they are emptied here; otherwise the
        // values of an earlier case could pass for those of this one.
        OrigenEtiquetas().clear();
        AlbaranParaEtiquetas() = {};
        OfreceEtiquetasCompra(t.d, k.nueva, 31);
        EXPECT_EQ(abiertas, k.ofrece ? 1 : 0);
        EXPECT_EQ(OrigenEtiquetas(), k.ofrece ? "AlbaranesCompras" : "");
        // The window lists the lines of that note of the document's series.
        EXPECT_EQ(AlbaranParaEtiquetas().numero, k.ofrece ? 31 : 0);
        EXPECT_EQ(AlbaranParaEtiquetas().serie, k.ofrece ? "00" : "");
        // The counting function refers to the local variable abiertas, so it is withdrawn before
        // that variable goes out of scope.
        session::CatalogoVentanas::instancia().Registra("ConfiguradorImpresionCodigosBarras", {});
    }
    AlbaranParaEtiquetas() = {};
}

// A cell left holding no number keeps what was stored under it, but for the
// units, which are what the stock moved: 0.
TEST(Grabacion, UnaCeldaSinNumeroDejaLoGuardado)
{
    Grabacion t;
    fijaContador("EmpNumFacturaVentas", 0);
    LeerNumeracion(t.d);
    ASSERT_TRUE(GrabarDocumento(t.d));
    dao::RecordsetRef &lin = data::LineasFacturas;
    lin->setIndex("FACTURASLineaIndice");
    lin->Seek("=", {1.0, 3.0, "00"});
    ASSERT_FALSE(lin->noMatch());
    // Taken from the first save, as the value that has to survive the ones below.
    const double precio = lin->value("FACTURAS2Precio").toDouble();
    const double cantidad = lin->value("FACTURAS2Cantidad").toDouble();
    // The quantity must start out different from 0, or the 0 expected later would prove nothing.
    ASSERT_NE(cantidad, 0);
    ASSERT_EQ(lin->value("FACTURAS2LibreNumero1").toDouble(), 5);

    // An empty cell and a text that is no number have to behave alike. The second pass starts from
    // what the first stored, so price 0,25 and discount 5 have to survive two saves in a row,
    // while the quantity falls from 4 to 0 in the first and stays there.
    for (const char *texto : {"", "abc"}) {
        SCOPED_TRACE(texto);
        FijaTextoCelda(t.d, 3, C::Precio, texto);
        FijaTextoCelda(t.d, 3, C::Descuento2, texto);
        FijaTextoCelda(t.d, 3, C::Cantidad, texto);
        ASSERT_TRUE(GrabarDocumento(t.d));
        // Searches again after each save, so that the values are read from the line as it is
        // stored now.
        lin->Seek("=", {1.0, 3.0, "00"});
        ASSERT_FALSE(lin->noMatch());
        EXPECT_EQ(lin->value("FACTURAS2Precio").toDouble(), precio);
        EXPECT_EQ(lin->value("FACTURAS2LibreNumero1").toDouble(), 5);
        EXPECT_EQ(lin->value("FACTURAS2Cantidad").toDouble(), 0);
    }
}
