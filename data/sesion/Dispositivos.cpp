/*
 * Describes the file of sales devices, with a table of groups and one for each kind of device, and
 * creates, opens and closes it. The layout is assembled in code because several devices share the
 * same runs of fields. Creation adapts an existing file just when it finds retired field names in
 * it. Opening fills the shared recordsets and then adds the default group, so creation has to come
 * before it and closing last.
 */
#include "data/sesion/Dispositivos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Error.h"
#include "platform/dao/Field.h"
#include "platform/dao/TableDef.h"

namespace torvex::data {

using namespace campos;
using dao::FieldType;

// These handles are passed by address to the opening and the closing, so both act on the same
// recordsets that the rest of the program uses.
dao::DatabaseRef BaseDispositivos;
dao::RecordsetRef RsGruposTabla;
dao::RecordsetRef RsLectorTabla;
dao::RecordsetRef RsVisorTabla;
dao::RecordsetRef RsImpresorasTabla;
dao::RecordsetRef RsBasculasTabla;
dao::RecordsetRef RsCajonesTabla;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("Configuracion de dispositivos.mdb")); }
} // namespace

const EsquemaFichero &EsquemaDispositivos()
{
    // Built on the first call and kept, so the references handed out stay valid and later calls
    // cost nothing.
    static const EsquemaFichero esquema = [] {
        // Serial settings in the order every serial device keeps them.
        const auto serie = [](std::vector<CampoEsquema> &c, const char *raiz, bool paradaTexto) {
            // The prefix makes the names: "DispLec" gives DispLecProtocolo, DispLecVelocidad,
            // DispLecBitsDatos, DispLecBitsParada and DispLecParidad, added at the end of the
            // fields already there.
            const QString r = QString::fromLatin1(raiz);
            c.push_back(DeClase({r + "Protocolo", FieldType::Double}, ClaseCifra::Numero));
            c.push_back(DeClase({r + "Velocidad", FieldType::Double}, ClaseCifra::Cantidad));
            c.push_back(DeClase({r + "BitsDatos", FieldType::Double}, ClaseCifra::Recuento));
            // The reader keeps its stop bits as text of 3 characters, the other serial devices as
            // a number; one type for all would change a table's layout.
            c.push_back(paradaTexto ? CampoEsquema{r + "BitsParada", FieldType::Text, 3}
                                    : DeClase({r + "BitsParada", FieldType::Double}, ClaseCifra::Recuento));
            c.push_back({r + "Paridad", FieldType::Text, 1});
        };
        const auto secuencias = [](std::vector<CampoEsquema> &c, const char *raiz,
                                   std::initializer_list<const char *> nombres) {
            // Each name becomes a text of 35 characters behind the prefix, so "DispVis" with
            // "Reset" gives DispVisReset.
            for (const char *n : nombres)
                c.push_back({QString::fromLatin1(raiz) + QString::fromLatin1(n), FieldType::Text, 35});
        };

        // The five device columns are as wide as the code of each device table, 4 characters, so
        // any such code fits in a group.
        TablaEsquema grupos{"GruposTabla",
                            {Texto("DispGrpCodigo", 4), Texto("DispGrpNombre", 50), Texto("DispGrpBascula", 4),
                             Texto("DispGrpCajon", 4), Texto("DispGrpImpresora", 4), Texto("DispGrpVisor", 4),
                             Texto("DispGrpLector", 4)},
                            {Primario("DispGrpIndice", {"DispGrpCodigo"})}};

        TablaEsquema lector{"LectorTabla",
                            {Texto("DispLecCodigo", 4), Texto("DispLecNombre", 50), Texto("displecTipoConexion", 10),
                             Texto("DispLecPuerto", 4)},
                            {Primario("DispLecIndice", {"DispLecCodigo"})}};
        // The calls that add fields run in column order: moving this one below the next line would
        // put displectiempoparada before the serial settings.
        serie(lector.campos, "DispLec", true);
        lector.campos.push_back(Cantidad("displectiempoparada"));

        TablaEsquema visor{"VisorTabla",
                           {Texto("DispVisCodigo", 4), Texto("DispVisNombre", 35), Texto("DispVisModelo", 1)},
                           {Primario("DispVisIndice", {"DispVisCodigo"})}};
        secuencias(visor.campos, "DispVis",
                   {"NumLineas", "AccesoPuerto", "Inicializacion", "Finalizacion", "Inicio", "Fin", "Fila1",
                    "Columna1", "CaracLinea", "Retroceso", "AvanceCarac", "AvanceLinea", "Reset", "CursorActivo",
                    "CursorInactivo", "EscritNormal", "EscritDesplazadas"});
        for (const char *c : {"DispVisPosicFilaColumna", "DispVisCoordenadasColFil", "DispVisCoordenadasFilCol"})
            visor.campos.push_back(Texto(c, 1));
        visor.campos.push_back(Texto("DispVisPuerto", 4));
        // False asks for numeric stop bits, as in the printer, scale and drawer tables below.
        serie(visor.campos, "DispVis", false);

        TablaEsquema impresora{"ImpresorasTabla",
                               {Texto("DispImpCodigo", 4), Texto("DispImpNombre", 50), Texto("dispimpTipoPuerto", 10)},
                               {Primario("DispImpIndice", {"DispImpCodigo"})}};
        secuencias(impresora.campos, "DispImp",
                   {"AccPuerto", "Inicializacion", "Finalizacion", "Zumbador", "CortePapel", "LetraExpandida",
                    "QuitaExpandida", "ActivaColor", "QuitaColor", "ActivaSubr", "QuitaSubr", "NumeroColumnas"});
        impresora.campos.push_back(Texto("DispImpBufferInterno", 1));
        // One character wider than the port of the other devices, which is 4.
        impresora.campos.push_back(Texto("DispImpPuerto", 5));
        serie(impresora.campos, "DispImp", false);
        impresora.campos.push_back(Texto("DispImpAbreCajon", 35));

        TablaEsquema bascula{"BasculasTabla", {Texto("DispBasCodigo", 4), Texto("DispBasNombre", 50)},
                             {Primario("DispBasIndice", {"DispBasCodigo"})}};
        secuencias(bascula.campos, "DispBas", {"Reset", "PetPeso", "Autocero", "ApertCajon", "ActDesBeep"});
        bascula.campos.push_back(Texto("DispBasPuerto", 4));
        serie(bascula.campos, "DispBas", false);

        TablaEsquema cajon{"CajonesTabla", {Texto("DispCajCodigo", 4), Texto("DispCajNombre", 50)},
                           {Primario("DispCajIndice", {"DispCajCodigo"})}};
        secuencias(cajon.campos, "DispCaj", {"AccPuerto", "Inicializacion", "ApertCajon", "Final"});
        cajon.campos.push_back(Texto("DispCajPuerto", 4));
        serie(cajon.campos, "DispCaj", false);

        return EsquemaFichero{grupos, lector, visor, impresora, bascula, cajon};
    }();
    return esquema;
}

void CreaBDDispositivos()
{
    // The stand-in layout of our own early builds, which held only the
    // default group: such a file is brought to the layout. Any other file
    // that exists is left exactly as it is, whatever its layout (the terminal
    // makes its printer port one character narrower, and both programs read
    // the same file).
    static const QStringList retirados = {
        "GRUCODIGO",   "GRUDESCRIPCION",   "GRULECTOR",   "GRUVISOR",   "GRUIMPRESORA", "GRUBASCULA",
        "GRUCAJON",    "LECCODIGO",        "LECDESCRIPCION", "LECPUERTO", "VISCODIGO",   "VISDESCRIPCION",
        "VISPUERTO",   "IMPCODIGO",        "IMPDESCRIPCION", "IMPPUERTO", "BASCODIGO",   "BASDESCRIPCION",
        "BASPUERTO",   "CAJONCODIGO",      "CAJONDESCRIPCION", "CAJONPUERTO"};
    const auto r = ruta();
    // Ends here when there is no path, when the file was just made with the full layout or when
    // creation failed; what follows is for a file that was there before.
    if (!r || CreaFichero(*r, EsquemaDispositivos(), dao::LangSpanish) != ResultadoCrea::Existia)
        return;
    bool provisional = false;
    try {
        // Opened read-only, since this pass just looks at field names and must not alter a file
        // that may turn out to be left alone.
        dao::DatabaseRef vista = EspacioTrabajo().OpenDatabase(*r, dao::OpenMode::ReadOnly);
        for (const auto &t : EsquemaDispositivos()) {
            // An existing file may lack a table of the layout; it is skipped before its fields are
            // asked for.
            if (!vista->TableDefs().contains(t.nombre))
                continue;
            const auto &campos = vista->TableDefs()[t.nombre]->Fields();
            // Whole names are compared without regard to case: VISPUERTO marks the file as
            // provisional, DispVisPuerto does not. One match is enough, and the remaining tables
            // are then passed over without reading their fields.
            for (int i = 0; i < campos.count() && !provisional; ++i)
                provisional = retirados.contains(campos[i]->name(), Qt::CaseInsensitive);
        }
        // Closed before the adaptation below, which works on the same file.
        vista->Close();
    } catch (const dao::Error &) {
        // A file that cannot be inspected is not adapted, because nothing has shown it to be the
        // provisional one.
        return;
    }
    if (provisional)
        AdaptaFichero(*r, EsquemaDispositivos(), retirados);
}

void AbreBDDispositivos()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseDispositivos,
                    {{"BasculasTabla", &RsBasculasTabla},
                     {"CajonesTabla", &RsCajonesTabla},
                     {"ImpresorasTabla", &RsImpresorasTabla},
                     {"VisorTabla", &RsVisorTabla},
                     {"LectorTabla", &RsLectorTabla},
                     {"GruposTabla", &RsGruposTabla}});
    // Needs RsGruposTabla, so it follows the opening.
    InsertaGrupoDispositivosPorDefecto();
}

void CierraBDDispositivos()
{
    // A recordset added to the opening has to be added here too, or it would be left out of the
    // closing.
    CierraFichero(BaseDispositivos, {&RsGruposTabla, &RsLectorTabla, &RsVisorTabla, &RsImpresorasTabla,
                                     &RsBasculasTabla, &RsCajonesTabla});
}

void InsertaGrupoDispositivosPorDefecto()
{
    // The code sought and the code stored must be the same. The new group gets a code and a name
    // but no devices, as no device rows are added with it.
    AnadeSiFalta(RsGruposTabla, QStringLiteral("DispGrpIndice"), {QStringLiteral("0001")}, [] {
        return ValoresFila{{"DispGrpCodigo", QStringLiteral("0001")}, {"DispGrpNombre", QStringLiteral("Grupo General")}};
    });
}

} // namespace torvex::data
