// The sales document files: their names, the create / open / close cycle and
// its failures, and a document written and read back through each kind.
#include "VentasFixture.h"

#include "platform/dao/TableDef.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace torvex::data::test {

using dao::FieldType;

namespace {

// Returns the file's raw bytes, so two readings can be compared for the smallest change. A file
// that cannot be opened gives an empty array, the same as an empty file.
QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FicherosVentasTest : public VentasTest {};

} // namespace

// Each row sets the year and user in the session, then asks one module for its path and runs its
// create and open. The path is derived from the session, so the fields must be set before ruta()
// is called.
TEST_F(FicherosVentasTest, NombresDeFicheroPorEjercicioYUsuario)
{
    struct Caso {
        const char *modulo;
        const char *ejercicio;
        const char *usuario;
        const char *fichero; // nullptr: refused, no file made
    } casos[] = {
        {"Facturas", "2026", "ANA", "Facturas2026.MDB"},
        {"Albaranes", "2009", "ANA", "Albaranes2009.MDB"},
        {"Pedidos", "2005", "ANA", "Pedidos2005.MDB"},
        {"FacturasTemporal", "2026", "ANA", "FacturasTemporal ANA 2026.MDB"},
        {"AlbaranesTemporal", "2009", "ADMINISTRADOR", "AlbaranesTemporal ADMINISTRADOR 2009.MDB"},
        {"PedidosTemporal", "2004", "ANA", "PedidosTemporal ANA 2004.MDB"},
        // the copies trim the year and take the user code as it is
        {"FacturasTemporal", " 2026 ", "ANA", "FacturasTemporal ANA 2026.MDB"},
        {"PedidosTemporal", "2026 ", "Ana López", "PedidosTemporal Ana López 2026.MDB"},
        {"AlbaranesTemporal", "2026", "", "AlbaranesTemporal  2026.MDB"},
        // the year's files take the year as it is: four digits or nothing
        {"Facturas", " 2026", "ANA", nullptr},
        {"Albaranes", "26", "ANA", nullptr},
        {"Pedidos", "../2026", "ANA", nullptr},
        {"Pedidos", "", "ANA", nullptr},
        {"PedidosTemporal", "20/6", "ANA", nullptr},
        // a user code that cannot stand in a file name
        {"FacturasTemporal", "2026", "../ANA", nullptr},
        {"FacturasTemporal", "2026", "A/NA", nullptr},
        {"AlbaranesTemporal", "2026", "A\\NA", nullptr},
        {"AlbaranesTemporal", "2026", "AN:A", nullptr},
        {"PedidosTemporal", "2026", "ANA?", nullptr},
        {"PedidosTemporal", "2026", "AN\tA", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " [" + c.ejercicio + "] [" + c.usuario + "]");
        // ficheros() is compared with a single name below, so each case needs a folder without the
        // previous case's file. The refused cases also expect unset handles, though the case
        // before may have opened its own.
        CIERRABASES();
        nuevaEmpresa();
        // The literals hold non-ASCII letters, as in "Ana López", so they are decoded as UTF-8
        // here and again where the expected path is built.
        sesion().EjercicioActivo = QString::fromUtf8(c.ejercicio);
        sesion().UsuarioActivo = QString::fromUtf8(c.usuario);
        const ModuloVentas &m = Modulo(c.modulo);
        const auto ruta = m.ruta();
        // Create and open run for refused names too. They return nothing that is looked at here,
        // so the outcome is judged by the folder's files and by the handles.
        m.crea();
        m.abre();
        if (c.fichero) {
            // Asserted, not just expected, because the next line dereferences the optional. A
            // failure here ends the whole test, not only this case.
            ASSERT_TRUE(ruta.has_value());
            // The year " 2026 " with user ANA gives "FacturasTemporal ANA 2026.MDB". An empty user
            // leaves its place empty between the two separating spaces, hence the double space in
            // "AlbaranesTemporal  2026.MDB".
            EXPECT_EQ(*ruta, carpeta + "/" + QString::fromUtf8(c.fichero));
            EXPECT_EQ(ficheros(), c.fichero);
            EXPECT_TRUE(m.cabecera->isSet());
            EXPECT_TRUE(m.lineas->isSet());
        } else {
            EXPECT_FALSE(ruta.has_value());
            EXPECT_EQ(ficheros(), "");
            EXPECT_FALSE(m.base->isSet());
            EXPECT_FALSE(m.cabecera->isSet());
        }
    }
}

// With a folder that does not exist, create, open and close all return without throwing. The
// failure shows only when a handle is used, as ObjectNotSet.
TEST_F(FicherosVentasTest, SinCarpetaDeEmpresaNadaSeCreaNiSeAbre)
{
    sesion().CarpetaEmpresa = carpeta + "/no-existe/";
    for (const auto &m : Modulos()) {
        SCOPED_TRACE(m.nombre);
        EXPECT_NO_THROW(m.crea());
        EXPECT_NO_THROW(m.abre());
        EXPECT_NO_THROW(m.cerrar());
        EXPECT_DAO_ERROR((*m.cabecera)->MoveFirst(), dao::err::ObjectNotSet);
        EXPECT_DAO_ERROR((*m.base)->TableDefs(), dao::err::ObjectNotSet);
    }
    // Create must not make the missing folder on its way to the file.
    EXPECT_FALSE(QFileInfo::exists(carpeta + "/no-existe"));
    EXPECT_EQ(ficheros(), "");

    // No company at all: nothing lands in the working folder either.
    sesion().CarpetaEmpresa.clear();
    for (const auto &m : Modulos())
        EXPECT_FALSE(m.ruta().has_value()) << m.nombre;
}

// Closing is harmless in any state: before the first open, and again after a close.
TEST_F(FicherosVentasTest, CerrarDosVecesOAntesDeAbrirNoHaceNada)
{
    for (const auto &m : Modulos()) {
        SCOPED_TRACE(m.nombre);
        EXPECT_NO_THROW(m.cerrar());
        m.crea();
        m.abre();
        ASSERT_TRUE((*m.base)->isOpen());
        m.cerrar();
        EXPECT_NO_THROW(m.cerrar());
        // A closed handle still points at its object, which reports ObjectClosed. That differs
        // from a handle that was never opened, which reports ObjectNotSet.
        EXPECT_FALSE((*m.base)->isOpen());
        EXPECT_DAO_ERROR((*m.lineas)->MoveFirst(), dao::err::ObjectClosed);
    }
}

// The create of every opening finds the file and leaves it alone, rows,
// bytes and an older layout included; the open takes what tables it finds.
TEST_F(FicherosVentasTest, UnFicheroExistenteQuedaIntacto)
{
    for (const auto &m : Modulos()) {
        SCOPED_TRACE(m.nombre);
        m.crea();
        m.abre();
        (*m.cabecera)->AddNew();
        (*m.cabecera)->setValue(0, 1);
        (*m.cabecera)->setValue(2, "00");
        (*m.cabecera)->Update();
        m.cerrar();
        // The bytes are taken with the base closed, once the row is in the file, and serve as the
        // reference for both comparisons below.
        const QByteArray antes = contenido(*m.ruta());
        m.crea();
        EXPECT_EQ(contenido(*m.ruta()), antes);
        m.abre();
        EXPECT_EQ((*m.cabecera)->recordCount(), 1);
        m.cerrar();
        // Opening, counting the rows and closing must not alter a single byte either.
        EXPECT_EQ(contenido(*m.ruta()), antes);
    }

    // An older file without its lines table: both stay as they are.
    sesion().EjercicioActivo = "2025";
    {
        // Builds the older file by hand with only the first table of the schema, the header.
        // CreateDatabase refuses an existing file, so the year was changed to get a path that the
        // loop above has not used.
        dao::DatabaseRef db = EspacioTrabajo().CreateDatabase(*RutaBDPedidos());
        db->TableDefs().Append(DefinicionDeTabla(*db, EsquemaPedidos().front()));
        db->Close();
    }
    const QByteArray antes = contenido(*RutaBDPedidos());
    CreaBDPedidos();
    EXPECT_EQ(contenido(*RutaBDPedidos()), antes);
    // A copy of the handle taken before the open, so that the check below can tell whether it was
    // replaced.
    const dao::RecordsetRef lineasAntes = LineasPedidos;
    AbreBDPedidos();
    // The two tables open independently: the header is usable even though the lines table is
    // absent.
    EXPECT_TRUE(TablaPedidos->isOpen());
    EXPECT_EQ(TablaPedidos->name().toLower(), "pedidostabla");
    EXPECT_TRUE(LineasPedidos == lineasAntes); // its open failed: the handle keeps what it held
    // Still one table, so the open did not add the missing one.
    EXPECT_EQ(BasePedidos->TableDefs().count(), 1);
}

// A header and two lines with a value in every field, stored through the
// module's handles and read back by position after reopening.
TEST_F(FicherosVentasTest, UnDocumentoIdaYVueltaPorCadaTipo)
{
    // Computes a value from type, size, position and row alone, so the comparison can work out the
    // expected value again without storing it. A Double at position 5 of row 2 is 2 * 1000 + 5 +
    // 0.25 = 2005.25.
    auto valor = [](FieldType tipo, int tamano, int posicion, int fila) -> QVariant {
        switch (tipo) {
        case FieldType::Double:
            return fila * 1000 + posicion + 0.25;
        case FieldType::Date:
            // The remainder keeps the day between 1 and 28, valid in any month. Row 1, position 30
            // gives day 1 + 2 = 3 of month 2, so 2026-02-03.
            return QDateTime(QDate(2026, 1 + fila, 1 + posicion % 28), QTime(0, 0));
        case FieldType::Memo:
            // The text is repeated first and filled in afterwards, which works because arg()
            // replaces every occurrence of its marker. With one-digit numbers that is 40 times 21
            // characters, 840 in all, ending in a space that must survive too.
            return QString("Señas %1 de la fila %2 ").repeated(40).arg(posicion).arg(fila);
        default:
            // Fills the field to exactly its declared size, starting with a non-ASCII letter. Size
            // 10 at position 2 of row 1 gives "ñ" and nine times "D", since (2 + 1) % 26 = 3.
            return QString(u'ñ') + QString(QChar(u'A' + (posicion + fila) % 26)).repeated(tamano - 1);
        }
    };
    // Every field but the key ones, which the caller sets.
    auto rellena = [&](dao::Recordset &rs, const TablaEsquema &t, int fila, const std::set<int> &clave) {
        for (int i = 0; i < int(t.campos.size()); ++i) {
            if (!clave.count(i))
                rs.setValue(i, valor(t.campos[size_t(i)].tipo, t.campos[size_t(i)].tamano, i, fila));
        }
    };
    auto compara = [&](dao::Recordset &rs, const TablaEsquema &t, int fila, const std::set<int> &clave) {
        // A fatal assertion inside a lambda leaves only the lambda, so the test goes on with the
        // next record after a wrong field count.
        ASSERT_EQ(rs.fieldCount(), int(t.campos.size()));
        for (int i = 0; i < int(t.campos.size()); ++i) {
            if (clave.count(i))
                continue;
            const QVariant esperado = valor(t.campos[size_t(i)].tipo, t.campos[size_t(i)].tamano, i, fila);
            // Dates are compared after conversion to QDateTime, so the variant type in which the
            // engine hands them back does not matter.
            if (t.campos[size_t(i)].tipo == FieldType::Date)
                EXPECT_EQ(rs.value(i).toDateTime(), esperado.toDateTime()) << t.campos[size_t(i)].nombre.toStdString();
            else
                EXPECT_EQ(rs.value(i), esperado) << t.campos[size_t(i)].nombre.toStdString();
        }
    };
    const int lineaCanal = 23; // number 0, line 1, series 23 (from 0)

    for (const auto &m : Modulos()) {
        SCOPED_TRACE(m.nombre);
        const TablaEsquema &cab = m.esquema()[0];
        const TablaEsquema &lin = m.esquema()[1];
        m.crea();
        m.abre();
        // m.cabecera points to the module's handle, and the handle to the recordset, hence the two
        // dereferences.
        dao::Recordset &tabla = **m.cabecera;
        dao::Recordset &lineas = **m.lineas;
        tabla.AddNew();
        tabla.setValue(0, 7);
        tabla.setValue(2, "00");
        // The header uses row 0 and the lines rows 1 and 2, so a value that ends up in the wrong
        // record is noticed: a Double at position 5 is 5.25, 1005.25 or 2005.25.
        rellena(tabla, cab, 0, {0, 2});
        tabla.Update();
        for (int l = 1; l <= 2; ++l) {
            lineas.AddNew();
            lineas.setValue(0, 7);
            lineas.setValue(1, l);
            lineas.setValue(lineaCanal, "00");
            rellena(lineas, lin, l, {0, 1, lineaCanal});
            lineas.Update();
        }
        // The key refuses a second document or line; another series is another key.
        tabla.AddNew();
        tabla.setValue(0, 7);
        tabla.setValue(2, "00");
        // The duplicate is detected at Update, not when the key fields are set. The pending record
        // is then cancelled before another one is added.
        EXPECT_DAO_ERROR(tabla.Update(), dao::err::DuplicateKey);
        tabla.CancelUpdate();
        tabla.AddNew();
        tabla.setValue(0, 7);
        tabla.setValue(2, "AB");
        tabla.setValue(1, ""); // an empty text is not "no value"
        tabla.Update();
        lineas.AddNew();
        lineas.setValue(0, 7);
        lineas.setValue(1, 2);
        lineas.setValue(lineaCanal, "00");
        EXPECT_DAO_ERROR(lineas.Update(), dao::err::DuplicateKey);
        lineas.CancelUpdate();
        m.cerrar();

        m.crea();
        m.abre();
        // Taken again after reopening, because the first references name the recordsets that
        // m.cerrar() closed.
        dao::Recordset &tabla2 = **m.cabecera;
        dao::Recordset &lineas2 = **m.lineas;
        // Seek searches the current index, so the index is chosen first and the key values follow
        // its field order: number and series here, then number, line and series for the lines.
        tabla2.setIndex(m.indiceCabecera);
        tabla2.Seek("=", {7, "00"});
        ASSERT_FALSE(tabla2.noMatch());
        compara(tabla2, cab, 0, {0, 2});
        lineas2.setIndex(m.indiceLineas);
        for (int l = 1; l <= 2; ++l) {
            lineas2.Seek("=", {7, l, "00"});
            ASSERT_FALSE(lineas2.noMatch());
            compara(lineas2, lin, l, {0, 1, lineaCanal});
        }
        // What no writer set: Double 0, other fields no value.
        tabla2.Seek("=", {7, "AB"});
        ASSERT_FALSE(tabla2.noMatch());
        // Field 1 was stored as an empty text and must come back as such, not as null.
        EXPECT_FALSE(tabla2.value(1).isNull());
        // Starts at 3 because 0 and 2 are the key and 1 was set explicitly; nothing else was
        // written in this record.
        for (int i = 3; i < int(cab.campos.size()); ++i) {
            if (cab.campos[size_t(i)].tipo == FieldType::Double)
                EXPECT_EQ(tabla2.value(i), QVariant(0.0)) << cab.campos[size_t(i)].nombre.toStdString();
            else
                EXPECT_TRUE(tabla2.value(i).isNull()) << cab.campos[size_t(i)].nombre.toStdString();
        }
        m.cerrar();
    }
}

// Tickets are delivery notes: their state and till fields, and the till
// index that the terminal's selections use.
TEST_F(FicherosVentasTest, TicketsDelTerminalEnLosAlbaranes)
{
    CreaBDAlbaranes();
    AbreBDAlbaranes();
    struct Ticket {
        double numero;
        EstadoTicket estado;
        const char *caja;
        double sesion;
        double arqueo;
    } tickets[] = {
        {1, EstadoTicket::Pagado, "0001", 3, 0},
        {2, EstadoTicket::Pendiente, "0001", 3, 0},
        {3, EstadoTicket::Facturado, "0001", 3, 0},
        {4, EstadoTicket::Pagado, "0002", 3, 0},
        {5, EstadoTicket::Pagado, "0001", 2, 9},
    };
    for (const Ticket &t : tickets) {
        TablaAlbaranes->AddNew();
        // Field names are spelled in differing case here and in the reads below, because lookup by
        // name ignores case.
        TablaAlbaranes->setValue("albaranNumero", t.numero);
        TablaAlbaranes->setValue("ALBARANCanal", "00");
        TablaAlbaranes->setValue(CampoEstadoTicket, double(t.estado));
        TablaAlbaranes->setValue(CampoHoraTicket, "12:30:05");
        TablaAlbaranes->setValue("ALBARANCodigoCaja", t.caja);
        TablaAlbaranes->setValue("ALBARANNumeroAperturaCierre", t.sesion);
        TablaAlbaranes->setValue("ALBARANNumeroArqueo", t.arqueo);
        TablaAlbaranes->Update();
    }
    TablaAlbaranes->setIndex(IndiceArqueosCierres.toLower());
    // Seek stops at a first match, and the index keeps equal keys together, so MoveNext walks the
    // group until one key field changes. Ticket 4 falls out by its till, and ticket 5 by its
    // session and arqueo.
    TablaAlbaranes->Seek("=", {"0001", 3, 0});
    QList<double> encontrados;
    // The order of the conditions matters: a field is read only once there is a match and the end
    // has not been passed.
    while (!TablaAlbaranes->noMatch() && !TablaAlbaranes->eof()
           && TablaAlbaranes->value("ALBARANCodigoCaja").toString() == "0001"
           && TablaAlbaranes->value("ALBARANNumeroAperturaCierre").toDouble() == 3
           && TablaAlbaranes->value("ALBARANNumeroArqueo").toDouble() == 0) {
        encontrados << TablaAlbaranes->value("ALBARANNumero").toDouble();
        TablaAlbaranes->MoveNext();
    }
    // Tickets 1, 2 and 3 share the same key, so their relative order in the index is not part of
    // the check.
    std::sort(encontrados.begin(), encontrados.end());
    EXPECT_EQ(encontrados, QList<double>({1, 2, 3}));

    TablaAlbaranes->setIndex("AlbaranesNumIndice");
    TablaAlbaranes->Seek("=", {2, "00"});
    ASSERT_FALSE(TablaAlbaranes->noMatch());
    // Written by name and read by position, which fixes the state at 75 and the time at 70: moving
    // either field in the table breaks this test.
    EXPECT_EQ(TablaAlbaranes->value(75).toDouble(), double(EstadoTicket::Pendiente));
    EXPECT_EQ(TablaAlbaranes->value(70).toString(), "12:30:05");
}

} // namespace torvex::data::test
