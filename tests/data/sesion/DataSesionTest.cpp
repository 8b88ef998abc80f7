/*
 * Runs the session databases through their create, open and close functions and checks the files
 * that result. The first tests compare each new file with its declared layout and with a second
 * description written by hand; the later ones cover default rows, damaged files and files with an
 * older layout. Creating does nothing to a file that already has the right form, but adapts an
 * older one when no data would be lost and nobody else holds it. Opening then fills in missing
 * default rows and reports damage. The tests work on real files in folders reached through global
 * functions, so a base left open can affect the steps that follow.
 */
#include "data/ModuloFichero.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Idiomas.h"
#include "data/sesion/IdiomaTorvex.h"
#include "data/sesion/Santos.h"
#include "data/sesion/Consejos.h"
#include "data/sesion/Etiquetas.h"
#include "data/sesion/Dispositivos.h"
#include "data/sesion/Cajas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/ui/DialogosGuion.h"
#include "support/HechosEsquema.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace torvex;

namespace {

// Ties a database's name in failure messages to the call that creates its file and to its declared
// layout. The layout is a function pointer, so it is fetched when a test asks for it and not while
// the list is being built.
struct Modulo {
    const char *nombre;
    std::function<void()> crea;
    const data::EsquemaFichero &(*esquema)();
};

// Built on the first call and then shared. A database is covered by the layout tests only if it is
// listed here, and its hand-written facts have to be added separately further down.
const std::vector<Modulo> &modulos()
{
    static const std::vector<Modulo> m{
        {"CodigosPostales", [] { data::CreaBDCodigosPostales(); }, &data::EsquemaCodigosPostales},
        {"Divisas", [] { data::CreaBDDivisas(); }, &data::EsquemaDivisas},
        {"Idiomas", [] { data::CreaBDIdiomas(); }, &data::EsquemaIdiomas},
        {"IdiomaTorvex", [] { data::CreaBDIdiomaTorvex(); }, &data::EsquemaIdiomaTorvex},
        {"Santos", [] { data::CreaBDSantos(); }, &data::EsquemaSantos},
        {"Consejos", [] { data::CreaBDConsejos(); }, &data::EsquemaConsejos},
        {"Etiquetas", [] { data::CreaBDEtiquetas(); }, &data::EsquemaEtiquetas},
        {"Dispositivos", [] { data::CreaBDDispositivos(); }, &data::EsquemaDispositivos},
        {"Cajas", [] { data::CreaBDCajas(); }, &data::EsquemaCajas},
    };
    return m;
}

// Returns the names of files in the folder that were not there before. Only names are compared, so
// a file that is rewritten under its old name does not show up.
QStringList nuevos(const QString &carpeta, const QStringList &antes)
{
    QStringList hay = QDir(carpeta).entryList(QDir::Files);
    for (const QString &f : antes)
        hay.removeAll(f);
    return hay;
}

} // namespace

TEST(DataSesion, CadaFicheroCoincideConSuEsquema)
{
    // Set before any creation, since the company folder and year are global session state. The
    // closing slash matters, because file names are appended to this text directly.
    sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
    sesion().EjercicioActivo = QStringLiteral("2026");
    sesion().EmpresaActiva = QStringLiteral("00001");
    for (const Modulo &m : modulos()) {
        SCOPED_TRACE(m.nombre);
        // Both folders are listed before the creation, as a database may go to either one.
        const QStringList antesEmpresa = QDir(sesion().CarpetaEmpresa).entryList(QDir::Files);
        const QStringList antesPrograma = QDir(CarpetaPrograma()).entryList(QDir::Files);
        m.crea();
        // Exactly one new file is allowed. A stray extra file fails the check, and so does a
        // database that was already in the folder, because it would not count as new.
        const QStringList hechos = nuevos(sesion().CarpetaEmpresa, antesEmpresa) + nuevos(CarpetaPrograma(), antesPrograma);
        ASSERT_EQ(hechos.size(), 1) << hechos.join(u',').toStdString();
        // The lists hold bare file names, so the folder has to be worked out again: the company
        // folder if the file is there, otherwise the program folder.
        const QString ruta = QDir(sesion().CarpetaEmpresa).exists(hechos[0]) ? sesion().CarpetaEmpresa + hechos[0]
                                                                              : RutaEnPrograma(hechos[0]);
        dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
        // An empty list means that the file on disk and the declared layout agree.
        EXPECT_EQ(data::DiferenciasConEsquema(*base, m.esquema()), QStringList());
        base->Close();
    }
}

// Facts written down from each table's own description, checked on the
// created files so that a slip in the layouts above is caught.
TEST(DataSesion, HechosDeLosEsquemas)
{
    using dao::FieldType;
    const FieldType T = FieldType::Text, D = FieldType::Double, M = FieldType::Memo, I = FieldType::Integer;
    // A file under its name on disk, with the facts of every table it should hold.
    struct Fichero {
        const char *nombre;
        std::vector<test::TablaHechos> tablas;
    };
    // Each row gives positions, field names, type and, for text, usually a size. A range covers
    // several fields at once: 2-3 with LOCALI, LOPROVI means field 2 and field 3, and 4-7 with
    // IDIO1 to IDIO4 means four fields. Index entries follow, with their fields and two flags,
    // both true for the main key. Keep these rows independent of the declared layouts: deriving
    // one from the other would make the comparison prove nothing.
    const std::vector<Fichero> ficheros = {
        {"CODIGOS POSTALES.MDB",
         {{"POSTA",
           {{"1", "CPOSTAL", T, 5}, {"2-3", "LOCALI, LOPROVI", T, 35}},
           {{"CPNU", {"CPOSTAL"}, true, true}, {"CPNO", {"LOCALI"}, false, false}}}}},
        {"DIVISAS.MDB",
         {{"MONEDATAB",
           {{"1", "MONCODIGO", T, 4}, {"2", "MONDESCRIPCION", T, 35}, {"3", "MONFECHA", T, 10}, {"4", "MONVALOR", D}},
           {{"MONEDASINDICE", {"MONCODIGO"}, true, true}}}}},
        {"Idiomas.mdb",
         {{"IdiomasTabla",
           {{"1", "IdiCodigo", T, 4}, {"2", "IdiDescrip", T, 35}, {"3", "IdiNotas", M}},
           {{"IdiCodigoIndice", {"IdiCodigo"}, true, true}}}}},
        {"IDIOTORVEX.MDB",
         {{"IDIOTORVEX",
           {{"1", "IDIOFORMUOB", T, 20}, {"2", "IDIOINDICE", T, 25}, {"3", "IDIOTIPO", T, 1}, {"4-7", "IDIO1 to IDIO4", M}},
           {{"IDIONUM", {"IDIOFORMUOB", "IDIOINDICE"}, true, true}}}}},
        // The saints' key is meant not unique; the engine keeps primary keys unique.
        {"SANTOS.MDB",
         {{"SANTOS",
           {{"1-2", "DIASSANTOS, MESSANTOS", D}, {"3", "DESCRISANTOS", T, 50}},
           {{"SANTOSnum", {"DIASSANTOS", "MESSANTOS"}, true, true}}}}},
        {"CONSEJOS.MDB",
         {{"CONSEJO", {{"1", "NUMEROCONSE", D}, {"2", "DESCRICONSE", M}}, {{"CONSEJOnum", {"NUMEROCONSE"}, true, true}}}}},
        {"ETIQUETAS.MDB",
         {{"ETIQUETAS",
           {{"1", "ETIQUETAID", T, 5},
            {"2", "ETIQUETANOMBRE", T, 35},
            {"3-10",
             "ETIQUETAPAPELALTO, ETIQUETAPAPELANCHO, ETIQUETAPAPELMARGENVERTICAL, ETIQUETAPAPELMARGENHORIZONTAL, "
             "ETIQUETAALTO, ETIQUETAANCHO, ETIQUETASEPARACIONVERTICAL, ETIQUETASEPARACIONHORIZONTAL",
             D},
            {"11-12", "ETIQUETANUMEROVERTICAL, ETIQUETANUMEROHORIZONTAL", I},
            {"13-15", "ETIQUETACOLORTEXTO, ETIQUETACOLORFONDO, ETIQUETAORIENTACION", T, 20},
            {"16", "ETIQUETAESTILOBORDES", T, 50},
            {"17", "ETIQUETAALINEACIONTEXTO", T, 20},
            {"18", "ETIQUETAIMPRESORA", T, 100},
            {"19-21", "ETIQUETAMOSTRARCODIGO, ETIQUETAMOSTRARDESCRIPCION, ETIQUETAMOSTRARPRECIO", T, 2}},
           {{"ETIQUETASINDICE", {"ETIQUETAID"}, true, true}}}}},
        {"Configuracion de Cajas.mdb",
         {{"CAJASTABLA",
           {{"1", "CAJASCODIGO", T, 4},
            {"2", "CAJASDESCRIPCION", T, 35},
            {"3-6", "CAJASEMPLEADO, CAJASALMACEN, CAJASFPAGO, CAJASGRUMOVI", T, 4},
            {"7-8", "CAJASAVISASTOCK, CAJASIMPRIMETICCOBRAR", T, 1},
            {"9", "CAJASREMANENTE", D},
            {"10-11", "CAJASACTIVARVISOR, CAJASACTIVARPUBLI", T, 1},
            {"12", "CAJASTIEMPOPUBLI", D},
            {"13", "CAJASPUBLITEXTO", T, 50},
            {"14", "CAJASPUBLITEXTOMOVIL", M},
            {"15-23",
             "CAJASBIENVEUNO, CAJASBIENVEDOS, CAJASARTIUNO, CAJASARTIDOS, CAJASTOTAL, CAJASENTREGA, CAJASCAMBIO, "
             "CAJASCONFITICKET, CAJASCONFITICKETFRA",
             T, 35},
            {"24-25", "CAJASCONFIAPARTADOS, CAJASCONFIVALES", T, 4},
            {"26-28", "CAJASIMPARQUEOS, CAJASIMPCIERRES, CAJASIMPFACTURAS", T, 1},
            {"29", "CAJASCODIGOCLIENTE", T, 10},
            {"30", "CAJASCTACONTABLE", T, 15},
            {"31", "CAJASTIPOTERMINAL", T, 4},
            {"32-33", "CAJASNOMBRETERMINAL, CAJASCANALFACTURACION", T, 35},
            {"34-35", "CAJASLECTURAARTICULOS, CAJASCAMBIOUSUARIO", T, 1},
            {"36", "CAJASNUMEROCOPIAS", D}},
           {{"CAJASINDICE", {"CAJASCODIGO"}, true, true}}}}},
        {"Configuracion de dispositivos.mdb",
         {{"GruposTabla",
           {{"1", "DispGrpCodigo", T, 4},
            {"2", "DispGrpNombre", T, 50},
            {"3-7", "DispGrpBascula, DispGrpCajon, DispGrpImpresora, DispGrpVisor, DispGrpLector", T, 4}},
           {{"DispGrpIndice", {"DispGrpCodigo"}, true, true}}},
          {"LectorTabla",
           {{"1", "DispLecCodigo", T, 4}, {"2", "DispLecNombre", T, 50}, {"3", "displecTipoConexion", T, 10},
            {"4", "DispLecPuerto", T, 4}, {"5-7", "DispLecProtocolo, DispLecVelocidad, DispLecBitsDatos", D},
            {"8", "DispLecBitsParada", T, 3}, {"9", "DispLecParidad", T, 1}, {"10", "displectiempoparada", D}},
           {{"DispLecIndice", {"DispLecCodigo"}, true, true}}},
          {"VisorTabla",
           {{"1", "DispVisCodigo", T, 4},
            {"2", "DispVisNombre", T, 35},
            {"3", "DispVisModelo", T, 1},
            {"4-20",
             "DispVisNumLineas, DispVisAccesoPuerto, DispVisInicializacion, DispVisFinalizacion, DispVisInicio, "
             "DispVisFin, DispVisFila1, DispVisColumna1, DispVisCaracLinea, DispVisRetroceso, DispVisAvanceCarac, "
             "DispVisAvanceLinea, DispVisReset, DispVisCursorActivo, DispVisCursorInactivo, DispVisEscritNormal, "
             "DispVisEscritDesplazadas",
             T, 35},
            {"21-23", "DispVisPosicFilaColumna, DispVisCoordenadasColFil, DispVisCoordenadasFilCol", T, 1},
            {"24", "DispVisPuerto", T, 4},
            {"25-28", "DispVisProtocolo, DispVisVelocidad, DispVisBitsDatos, DispVisBitsParada", D},
            {"29", "DispVisParidad", T, 1}},
           {{"DispVisIndice", {"DispVisCodigo"}, true, true}}},
          {"ImpresorasTabla",
           {{"1", "DispImpCodigo", T, 4},
            {"2", "DispImpNombre", T, 50},
            {"3", "dispimpTipoPuerto", T, 10},
            {"4-15",
             "DispImpAccPuerto, DispImpInicializacion, DispImpFinalizacion, DispImpZumbador, DispImpCortePapel, "
             "DispImpLetraExpandida, DispImpQuitaExpandida, DispImpActivaColor, DispImpQuitaColor, "
             "DispImpActivaSubr, DispImpQuitaSubr, DispImpNumeroColumnas",
             T, 35},
            {"16", "DispImpBufferInterno", T, 1},
            {"17", "DispImpPuerto", T, 5},
            {"18-21", "DispImpProtocolo, DispImpVelocidad, DispImpBitsDatos, DispImpBitsParada", D},
            {"22", "DispImpParidad", T, 1},
            {"23", "DispImpAbreCajon", T, 35}},
           {{"DispImpIndice", {"DispImpCodigo"}, true, true}}},
          {"BasculasTabla",
           {{"1", "DispBasCodigo", T, 4},
            {"2", "DispBasNombre", T, 50},
            {"3-7", "DispBasReset, DispBasPetPeso, DispBasAutocero, DispBasApertCajon, DispBasActDesBeep", T, 35},
            {"8", "DispBasPuerto", T, 4},
            {"9-12", "DispBasProtocolo, DispBasVelocidad, DispBasBitsDatos, DispBasBitsParada", D},
            {"13", "DispBasParidad", T, 1}},
           {{"DispBasIndice", {"DispBasCodigo"}, true, true}}},
          {"CajonesTabla",
           {{"1", "DispCajCodigo", T, 4},
            {"2", "DispCajNombre", T, 50},
            {"3-6", "DispCajAccPuerto, DispCajInicializacion, DispCajApertCajon, DispCajFinal", T, 35},
            {"7", "DispCajPuerto", T, 4},
            {"8-11", "DispCajProtocolo, DispCajVelocidad, DispCajBitsDatos, DispCajBitsParada", D},
            {"12", "DispCajParidad", T, 1}},
           {{"DispCajIndice", {"DispCajCodigo"}, true, true}}}}},
    };
    // Creates every file before reading any, so the test does not rely on an earlier one having
    // left them.
    for (const Modulo &m : modulos())
        m.crea();
    for (const Fichero &f : ficheros) {
        SCOPED_TRACE(f.nombre);
        // These files are looked up in the program folder under fixed names, so the spelling of
        // each name is checked as well.
        dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(RutaEnPrograma(f.nombre), dao::OpenMode::ReadOnly);
        for (const test::TablaHechos &t : f.tablas)
            EXPECT_EQ(test::DiferenciasConHechos(*base, t), QStringList());
        // The loop above looks only at the tables it names; the count catches an extra one. The
        // devices file, for example, must have exactly six.
        EXPECT_EQ(base->TableDefs().count(), int(f.tablas.size()));
        base->Close();
    }
}

// Tests the helper that unfolds the range rows used above, since a mistake there could hide a
// wrong layout.
TEST(DataSesion, LasFilasDeRangoSeExpandenComoSeEscriben)
{
    using dao::FieldType;
    struct Caso {
        test::FilaCampos fila;
        QStringList nombres; // empty: the row is refused
    };
    // The first three rows are valid: 4-6 has three positions for three names. The others are
    // refused: 4-6 has three positions for four names, 4-5 has two for three names, and A1 to B2
    // changes its prefix and so is no series.
    const Caso casos[] = {
        {{"4-6", "IVAREPBASE1 to IVAREPBASE3", FieldType::Double}, {"IVAREPBASE1", "IVAREPBASE2", "IVAREPBASE3"}},
        {{"10", "IVAREPBASE7", FieldType::Double}, {"IVAREPBASE7"}},
        {{"2-3", "LOCALI, LOPROVI", FieldType::Text}, {"LOCALI", "LOPROVI"}},
        {{"4-6", "IVAREPBASE1 to IVAREPBASE4", FieldType::Double}, {}},
        {{"4-5", "A, B, C", FieldType::Double}, {}},
        {{"1-2", "A1 to B2", FieldType::Double}, {}},
    };
    for (const Caso &c : casos) {
        QStringList errores;
        const auto campos = test::ExpandeFilas({c.fila}, errores);
        QStringList nombres;
        for (const auto &x : campos) {
            nombres << x.nombre;
            // nombres already includes the current field, hence the minus one. For 4-6 the third
            // name gives 4 + 3 - 1 = 6.
            EXPECT_EQ(x.posicion, QString::fromLatin1(c.fila.posiciones).split(u'-').first().toInt() + nombres.size() - 1);
        }
        // A refused row must give no fields at all, not just the ones that would have fitted.
        EXPECT_EQ(nombres, c.nombres) << c.fila.campos;
        // Checked both ways: a refused row has to leave an error and a valid one must leave none.
        EXPECT_EQ(errores.isEmpty(), !c.nombres.isEmpty()) << c.fila.campos;
    }
}

TEST(DataSesion, FilasPorDefectoSinDuplicados)
{
    data::CreaBDCajas();
    data::CreaBDDispositivos();
    // The second round opens bases that are already open. The default rows must not be added
    // again, so one row is expected in each table.
    for (int i = 0; i < 2; ++i) {
        data::AbreBDCajas();
        data::AbreBDDispositivos();
    }
    EXPECT_EQ(data::RsCAJASTABLA->recordCount(), 1);
    EXPECT_EQ(data::RsGruposTabla->recordCount(), 1);
    // A changed default row stays changed; a deleted one comes back.
    data::RsCAJASTABLA->setIndex(QStringLiteral("CAJASINDICE"));
    // Seek searches through the index chosen just before and makes the row found the current one.
    // Edit then works on that row, and nothing is stored until Update.
    data::RsCAJASTABLA->Seek(QStringLiteral("="), {QStringLiteral("0001")});
    data::RsCAJASTABLA->Edit();
    data::RsCAJASTABLA->setValue(QStringLiteral("CAJASDESCRIPCION"), QStringLiteral("Mostrador"));
    data::RsCAJASTABLA->Update();
    // The table holds just its default row, so deleting it leaves the table empty.
    data::RsGruposTabla->MoveFirst();
    data::RsGruposTabla->Delete();
    // Closing makes the next opening go through its default-row step again, now with one row
    // changed and the other gone.
    data::CierraBDCajas();
    data::CierraBDCajas(); // twice: nothing
    data::CierraBDDispositivos();
    data::AbreBDCajas();
    data::AbreBDDispositivos();
    // The index choice belongs to the recordset, which has been opened anew, so it is made again
    // before the Seek.
    data::RsCAJASTABLA->setIndex(QStringLiteral("CAJASINDICE"));
    data::RsCAJASTABLA->Seek(QStringLiteral("="), {QStringLiteral("0001")});
    // Till 0001 still exists, so the opening leaves its text alone: default rows are restored when
    // missing, not when they differ.
    EXPECT_EQ(data::RsCAJASTABLA->value(QStringLiteral("CAJASDESCRIPCION")).toString(), QStringLiteral("Mostrador"));
    EXPECT_EQ(data::RsGruposTabla->recordCount(), 1);
}

TEST(DataSesion, AperturaCuidadosaAvisaYSigue)
{
    // Takes the place of the real message boxes: answers are queued with Responde, and the test
    // reads back what was asked and said. It has to exist before the first call that could show a
    // dialog.
    ui::DialogosGuion guion;
    // A file that is not a database at all.
    QFile f(RutaEnPrograma(QStringLiteral("SANTOS.MDB")));
    // WriteOnly empties a file that is already there, so only the 4096 filler bytes remain and no
    // database header survives.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    data::CreaBDSantos(); // exists: nothing done, nothing said
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    // Queued before the call, because the message appears while AbreBDSantos is still running.
    guion.Responde(ui::vbOK);
    data::AbreBDSantos();
    // The damaged file is moved aside and the user told where it is; then
    // each failing step says its error.
    ASSERT_FALSE(guion.Mensajes().isEmpty());
    // Only the fixed start of the new name is checked, since what follows danada- is not known
    // here.
    EXPECT_TRUE(guion.Mensajes().first().contains(QStringLiteral("SANTOS.MDB.danada-")))
        << guion.Mensajes().first().toStdString();
    // The first message told of the moved file; those after it, if there are any, must all be
    // error texts.
    for (const QString &m : guion.Mensajes().mid(1))
        EXPECT_TRUE(m.startsWith(QStringLiteral("ERROR "))) << m.toStdString();

    // Postal codes pass over every failure.
    guion.Limpia();
    // The same damage to the postal codes, with no answer queued: this opening must stay silent.
    // The messages from the saints were cleared first so that they do not count here.
    QFile g(RutaEnPrograma(QStringLiteral("CODIGOS POSTALES.MDB")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray(4096, 'y'));
    g.close();
    data::AbreBDCodigosPostales();
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

namespace {

using Fila = std::vector<std::pair<const char *, QVariant>>;

// A file as an earlier build left it, with its rows.
void ficheroAnterior(const QString &nombre, const data::TablaEsquema &tabla, const std::vector<Fila> &filas)
{
    // The old file is deleted first, so that CreaFichero really creates one and reports Creado.
    // That check is a fatal assertion, which googletest allows only in a function returning void.
    const QString ruta = RutaEnPrograma(nombre);
    QFile::remove(ruta);
    ASSERT_EQ(data::CreaFichero(ruta, {tabla}), data::ResultadoCrea::Creado);
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(ruta);
    dao::RecordsetRef rs = base->OpenRecordset(tabla.nombre);
    for (const Fila &f : filas) {
        // Fields that a row does not name are never assigned, so a row can be given with just the
        // values that matter to a test.
        rs->AddNew();
        for (const auto &[campo, valor] : f)
            rs->setValue(QString::fromLatin1(campo), valor);
        rs->Update();
    }
    // Closed here because a file that is still held open is not adapted by the creation step that
    // follows.
    base->Close();
}

QStringList diferencias(const QString &nombre, const data::EsquemaFichero &esquema)
{
    // Opened read-only, so looking at the layout cannot alter it, and closed before returning so
    // that the next step finds the file free.
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(RutaEnPrograma(nombre), dao::OpenMode::ReadOnly);
    const QStringList d = data::DiferenciasConEsquema(*base, esquema);
    base->Close();
    return d;
}

} // namespace

TEST(DataSesion, UnFicheroDeUnaVersionAnteriorSeAdaptaConSusFilas)
{
    using dao::FieldType;
    // Has the current fields, but neither index is flagged as a key. Adapting it means giving CPNU
    // its unique key without losing the two towns.
    ficheroAnterior("CODIGOS POSTALES.MDB",
                    {"POSTA", {{"CPOSTAL", FieldType::Text, 5}, {"LOCALI", FieldType::Text, 35}, {"LOPROVI", FieldType::Text, 35}},
                     {{"CPNU", {"CPOSTAL"}}, {"CPNO", {"LOCALI"}}}},
                    {{{"CPOSTAL", "28001"}, {"LOCALI", "Madrid"}, {"LOPROVI", "Madrid"}},
                     {{"CPOSTAL", "08001"}, {"LOCALI", "Barcelona"}, {"LOPROVI", "Barcelona"}}});
    // Day and month are text here and the key lists the month first. Both must change: the fields
    // become numbers, with text 6 turning into 6.0, and the key starts with the day.
    ficheroAnterior("SANTOS.MDB",
                    {"SANTOS", {{"DIASSANTOS", FieldType::Text, 2}, {"MESSANTOS", FieldType::Text, 2}, {"DESCRISANTOS", FieldType::Text}},
                     {{"SANTOSnum", {"MESSANTOS", "DIASSANTOS"}}}},
                    {{{"DIASSANTOS", "6"}, {"MESSANTOS", "1"}, {"DESCRISANTOS", "Reyes"}}});
    // The field names start with CAJ instead of CAJAS, so no value has a field of the same name to
    // move to.
    ficheroAnterior("Configuracion de Cajas.mdb",
                    {"CAJASTABLA", {{"CAJCODIGO", FieldType::Text, 4}, {"CAJDESCRIPCION", FieldType::Text, 35},
                                    {"CAJSERIE", FieldType::Text, 2}, {"CAJALMACEN", FieldType::Text, 4}, {"CAJGRUPO", FieldType::Text, 4}},
                     {{"CAJASINDICE", {"CAJCODIGO"}, true, true}}},
                    {{{"CAJCODIGO", "0001"}, {"CAJDESCRIPCION", "Caja Principal"}}});

    // Only the creation step has run when the layouts are compared, so it is this step, and not
    // the opening, that adapts the files.
    data::CreaBDCodigosPostales();
    data::CreaBDSantos();
    data::CreaBDCajas();
    EXPECT_EQ(diferencias("CODIGOS POSTALES.MDB", data::EsquemaCodigosPostales()), QStringList());
    EXPECT_EQ(diferencias("SANTOS.MDB", data::EsquemaSantos()), QStringList());
    EXPECT_EQ(diferencias("Configuracion de Cajas.mdb", data::EsquemaCajas()), QStringList());

    data::AbreBDCodigosPostales();
    data::AbreBDSantos();
    data::AbreBDCajas();
    // Finding Barcelona by its code shows that the rows came through and that the search works on
    // the rebuilt file.
    const auto barcelona = data::BuscaCodigoPostal("08001");
    ASSERT_TRUE(barcelona);
    EXPECT_EQ(barcelona->localidad, "Barcelona");
    EXPECT_TRUE(data::BuscaCodigoPostal("28001"));
    data::RsSANTOS->MoveFirst();
    // The layout check above already showed that the field is numeric; this one shows that its
    // value came across.
    EXPECT_EQ(data::RsSANTOS->value("DIASSANTOS").toDouble(), 6.0);
    EXPECT_EQ(data::RsSANTOS->value("DESCRISANTOS").toString(), "Reyes");
    // The stand-in's till had no fields of its own worth keeping: the default till comes back whole.
    ASSERT_EQ(data::RsCAJASTABLA->recordCount(), 1);
    data::RsCAJASTABLA->MoveFirst();
    // The old till had neither of these fields, so the ticket file and the single copy can only
    // come from the default row. The employee has no default and stays null.
    EXPECT_EQ(data::RsCAJASTABLA->value("CAJASCONFITICKET").toString(), "Ticket1.tck");
    EXPECT_EQ(data::RsCAJASTABLA->value("CAJASNUMEROCOPIAS").toDouble(), 1.0);
    EXPECT_TRUE(data::RsCAJASTABLA->value("CAJASEMPLEADO").isNull());
    data::CierraBDCodigosPostales();
    data::CierraBDSantos();
    data::CierraBDCajas();
}

TEST(DataSesion, NoSeAdaptaLoQuePerderiaDatosNiLoQueOtroTieneAbierto)
{
    using dao::FieldType;
    // A postal table with one field more than the declared layout, NOTAS, which holds text that an
    // adaptation would have to drop.
    const data::TablaEsquema conNotas{"POSTA",
                                      {{"CPOSTAL", FieldType::Text, 5}, {"LOCALI", FieldType::Text, 35},
                                       {"LOPROVI", FieldType::Text, 35}, {"NOTAS", FieldType::Memo}},
                                      {{"CPNU", {"CPOSTAL"}}}};
    ficheroAnterior("CODIGOS POSTALES.MDB", conNotas, {{{"CPOSTAL", "28001"}, {"NOTAS", "de otra versión"}}});
    data::CreaBDCodigosPostales();
    // Comparing with the old layout, not the declared one, proves that nothing changed: the extra
    // field is still there and the key is still missing.
    EXPECT_EQ(diferencias("CODIGOS POSTALES.MDB", {conNotas}), QStringList()) << "a field it does not know stays";

    // A duplicate code cannot take the unique key: the file stays as it was.
    const data::TablaEsquema sinClave{"POSTA",
                                      {{"CPOSTAL", FieldType::Text, 5}, {"LOCALI", FieldType::Text, 35}, {"LOPROVI", FieldType::Text, 35}},
                                      {{"CPNU", {"CPOSTAL"}}, {"CPNO", {"LOCALI"}}}};
    // Both rows have code 28001. Fields and types already fit, so the duplicate is the one thing
    // that prevents the unique key.
    ficheroAnterior("CODIGOS POSTALES.MDB", sinClave, {{{"CPOSTAL", "28001"}}, {{"CPOSTAL", "28001"}}});
    data::CreaBDCodigosPostales();
    EXPECT_EQ(diferencias("CODIGOS POSTALES.MDB", {sinClave}), QStringList());

    // A single row this time, so the data no longer prevents the change and only the open
    // connection below can.
    ficheroAnterior("CODIGOS POSTALES.MDB", sinClave, {{{"CPOSTAL", "28001"}}});
    // A workspace of its own gives a connection separate from the one used by the functions under
    // test, as another program would have.
    dao::DatabaseRef otro = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(RutaEnPrograma("CODIGOS POSTALES.MDB"));
    data::CreaBDCodigosPostales();
    EXPECT_EQ(diferencias("CODIGOS POSTALES.MDB", {sinClave}), QStringList()) << "held by another program";
    // Once the other connection is closed, the same call succeeds. A failed attempt leaves no
    // mark, so the adaptation is simply tried again at the next creation.
    otro->Close();
    data::CreaBDCodigosPostales();
    EXPECT_EQ(diferencias("CODIGOS POSTALES.MDB", data::EsquemaCodigosPostales()), QStringList()) << "the next start";
}
