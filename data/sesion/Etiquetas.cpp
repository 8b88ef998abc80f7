/*
 * Stores label-sheet layouts in a one-table file and converts between its rows and DisenoEtiqueta.
 * Reads, saves and deletions go through the one shared recordset and first look for the exact
 * code, which leaves that row current for the step that follows. So the file must be open before
 * them, and each of them can move the row another caller was on. The functions at the end need no
 * file: they turn typed cells and stored texts into numbers.
 */
#include "data/sesion/Etiquetas.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"

#include <QLocale>

#include <array>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseEtiquetas;
dao::RecordsetRef RsETIQUETAS;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("ETIQUETAS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaEtiquetas()
{
    // Built once, on the first call; the order of the push_back calls is the order of the fields.
    static const EsquemaFichero esquema = [] {
        TablaEsquema t{"ETIQUETAS", {Texto("ETIQUETAID", 5), Texto("ETIQUETANOMBRE", 35)},
                       {Primario("ETIQUETASINDICE", {"ETIQUETAID"})}};
        for (const char *c : {"ETIQUETAPAPELALTO", "ETIQUETAPAPELANCHO", "ETIQUETAPAPELMARGENVERTICAL",
                              "ETIQUETAPAPELMARGENHORIZONTAL", "ETIQUETAALTO", "ETIQUETAANCHO",
                              "ETIQUETASEPARACIONVERTICAL", "ETIQUETASEPARACIONHORIZONTAL"})
            t.campos.push_back(Cantidad(c));
        t.campos.push_back(Recuento("ETIQUETANUMEROVERTICAL", dao::FieldType::Integer));
        t.campos.push_back(Recuento("ETIQUETANUMEROHORIZONTAL", dao::FieldType::Integer));
        for (const char *c : {"ETIQUETACOLORTEXTO", "ETIQUETACOLORFONDO", "ETIQUETAORIENTACION"})
            t.campos.push_back(Texto(c, 20));
        t.campos.push_back(Texto("ETIQUETAESTILOBORDES", 50));
        t.campos.push_back(Texto("ETIQUETAALINEACIONTEXTO", 20));
        t.campos.push_back(Texto("ETIQUETAIMPRESORA", 100));
        for (const char *c : {"ETIQUETAMOSTRARCODIGO", "ETIQUETAMOSTRARDESCRIPCION", "ETIQUETAMOSTRARPRECIO"})
            t.campos.push_back(Texto(c, 2));
        return EsquemaFichero{t};
    }();
    return esquema;
}

void CreaBDEtiquetas()
{
    // The stand-in layout of earlier builds, which nothing but its creation wrote.
    static const QStringList retirados = {"ETIQCODIGO", "ETIQDESCRIPCION", "ETIQFILAS", "ETIQCOLUMNAS",
                                          "ETIQALTO", "ETIQANCHO", "ETIQMARGENSUP", "ETIQMARGENIZQ"};
    if (const auto r = ruta())
        if (CreaFichero(*r, EsquemaEtiquetas(), dao::LangSpanish) == ResultadoCrea::Existia)
            AdaptaFichero(*r, EsquemaEtiquetas(), retirados);
}

void AbreBDEtiquetas()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseEtiquetas, {{"ETIQUETAS", &RsETIQUETAS}});
}

void CierraBDEtiquetas()
{
    CierraFichero(BaseEtiquetas, {&RsETIQUETAS});
}


namespace {

// Paired by position with Medidas: entry 4, ETIQUETAALTO, goes with alto. A length added or moved
// here needs the same change there and in the loops that count to 8.
const char *const kMedidas[] = {"ETIQUETAPAPELALTO", "ETIQUETAPAPELANCHO", "ETIQUETAPAPELMARGENVERTICAL",
                                "ETIQUETAPAPELMARGENHORIZONTAL", "ETIQUETAALTO", "ETIQUETAANCHO",
                                "ETIQUETASEPARACIONVERTICAL", "ETIQUETASEPARACIONHORIZONTAL"};

// The lengths in the order of their fields, for a layout const or not.
template <class D> auto Medidas(D &d, int i)
{
    // Holds pointers into d, so a caller can assign through the result, and a const layout gives
    // pointers to const. The index is not checked and must be 0 to 7.
    return std::array{&d.papelAlto, &d.papelAncho, &d.margenVertical, &d.margenHorizontal,
                      &d.alto, &d.ancho, &d.separacionVertical, &d.separacionHorizontal}[i];
}

// Two characters, as wide as the fields that hold it. Reading compares exactly, accent included,
// so any other text counts as not shown.
const QString kSi = QStringLiteral("Sí");
const QString kNo = QStringLiteral("No");

// Reads whatever row is current, so BuscaExacto must have succeeded just before.
DisenoEtiqueta DeFilaActual()
{
    const dao::RecordsetRef &rs = RsETIQUETAS;
    const auto texto = [&](const char *campo) { return TextoDeCampo(rs, campo).value_or(QString()); };
    DisenoEtiqueta d;
    d.id = texto("ETIQUETAID");
    d.nombre = texto("ETIQUETANOMBRE");
    for (int i = 0; i < 8; ++i)
        *Medidas(d, i) = rs->value(kMedidas[i]).toDouble();
    d.numeroVertical = rs->value("ETIQUETANUMEROVERTICAL").toInt();
    d.numeroHorizontal = rs->value("ETIQUETANUMEROHORIZONTAL").toInt();
    d.impresora = texto("ETIQUETAIMPRESORA");
    // Colours are stored as decimal text. Text that is not a number gives 0, black, and the mask
    // keeps the low 24 bits: "986895" stays 986895 (0x0F0F0F), while "16777216" becomes 0.
    d.colorTexto = texto("ETIQUETACOLORTEXTO").toUInt() & 0xFFFFFF;
    d.colorFondo = texto("ETIQUETACOLORFONDO").toUInt() & 0xFFFFFF;
    d.mostrarCodigo = texto("ETIQUETAMOSTRARCODIGO") == kSi;
    d.mostrarDescripcion = texto("ETIQUETAMOSTRARDESCRIPCION") == kSi;
    d.mostrarPrecio = texto("ETIQUETAMOSTRARPRECIO") == kSi;
    d.alineacion = texto("ETIQUETAALINEACIONTEXTO");
    d.estiloBordes = texto("ETIQUETAESTILOBORDES");
    return d;
}

// The index compares without regard to case; a layout code is matched as typed.
bool BuscaExacto(const QString &id)
{
    // With "A1" stored, a search for "a1" finds the row through the index, and the comparison then
    // rejects it. On success the row stays current, which DeFilaActual and Edit rely on.
    return !id.isEmpty() && BuscaFila(RsETIQUETAS, QStringLiteral("ETIQUETASINDICE"), {id})
        && RsETIQUETAS->value("ETIQUETAID").toString() == id;
}

} // namespace

std::optional<DisenoEtiqueta> LeeDisenoEtiqueta(const QString &id)
{
    if (!BuscaExacto(id))
        return std::nullopt;
    return DeFilaActual();
}

void GrabaDisenoEtiqueta(const DisenoEtiqueta &d)
{
    const dao::RecordsetRef &rs = RsETIQUETAS;
    // Fills the row opened by Edit or AddNew below, so it is handed to GrabaFila only after one of
    // them.
    const auto rellena = [&] {
        rs->setValue("ETIQUETAID", d.id);
        rs->setValue("ETIQUETANOMBRE", d.nombre);
        // Tests whether there is a value, not whether it is zero: a length of 0 is written, and
        // only an empty one leaves the field untouched.
        for (int i = 0; i < 8; ++i)
            if (const auto &m = *Medidas(d, i))
                rs->setValue(kMedidas[i], *m);
        if (d.numeroVertical)
            rs->setValue("ETIQUETANUMEROVERTICAL", *d.numeroVertical);
        if (d.numeroHorizontal)
            rs->setValue("ETIQUETANUMEROHORIZONTAL", *d.numeroHorizontal);
        rs->setValue("ETIQUETAIMPRESORA", d.impresora);
        rs->setValue("ETIQUETACOLORTEXTO", QString::number(d.colorTexto & 0xFFFFFF));
        rs->setValue("ETIQUETACOLORFONDO", QString::number(d.colorFondo & 0xFFFFFF));
        rs->setValue("ETIQUETAMOSTRARCODIGO", d.mostrarCodigo ? kSi : kNo);
        rs->setValue("ETIQUETAMOSTRARDESCRIPCION", d.mostrarDescripcion ? kSi : kNo);
        rs->setValue("ETIQUETAMOSTRARPRECIO", d.mostrarPrecio ? kSi : kNo);
        rs->setValue("ETIQUETAALINEACIONTEXTO", d.alineacion);
        rs->setValue("ETIQUETAESTILOBORDES", d.estiloBordes);
        rs->setValue("ETIQUETAORIENTACION", QString());
    };
    // Edit acts on the row BuscaExacto has just made current. A code that differs from a stored
    // one only in case is not an exact match, so it goes to AddNew.
    if (BuscaExacto(d.id))
        rs->Edit();
    else
        rs->AddNew();
    GrabaFila(rs, rellena);
}

bool BorraDisenoEtiqueta(const QString &id)
{
    // The exact check comes first because BorraFila is given only the index and the code: without
    // it, deleting "a1" could take the row of "A1".
    return BuscaExacto(id) && BorraFila(RsETIQUETAS, QStringLiteral("ETIQUETASINDICE"), {id});
}

QList<DisenoEtiqueta> DisenosEtiqueta()
{
    QList<DisenoEtiqueta> todos;
    if (!BaseEtiquetas)
        return todos;
    // The file's own order of names (Spanish, without regard to case).
    auto rs = BaseEtiquetas->OpenRecordset(
        QStringLiteral("SELECT ETIQUETAID FROM ETIQUETAS ORDER BY ETIQUETANOMBRE, ETIQUETAID"),
        dao::RecordsetType::Snapshot);
    // Codes are gathered and the snapshot closed before any layout is read. The reads then move
    // the shared recordset, so its current row is not kept for the caller.
    QStringList ids;
    for (; !rs->eof(); rs->MoveNext())
        ids << rs->value(0).toString();
    rs->Close();
    // The list keeps the order of the query; a code no longer found by now is skipped.
    for (const QString &id : ids)
        if (auto d = LeeDisenoEtiqueta(id))
            todos.append(*d);
    return todos;
}

std::optional<double> MedidaDeCelda(const QString &celda)
{
    const QString t = celda.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    // The locale is fixed, so the decimal comma does not depend on the settings of the machine.
    const double v = QLocale(QLocale::Spanish, QLocale::Spain).toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<int> CuentaDeCelda(const QString &celda)
{
    const QString t = celda.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Whole numbers only: "12" gives 12, while "2,5" gives nothing, though it is a valid length.
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

int AlineacionDeTexto(const QString &texto)
{
    if (texto == QLatin1String("Izquierda"))
        return 1;
    if (texto == QLatin1String("Derecha"))
        return 2;
    // "Centrada" has no test of its own and ends here with the unknown texts.
    return 0;
}

int BordeDeEstilo(const QString &estilo)
{
    static const QStringList estilos = {QStringLiteral("(Ninguno)"), QStringLiteral("Linea Punteada Simple"),
                                        QStringLiteral("Linea Punteada Doble"),
                                        QStringLiteral("Linea Sólida Simple"),
                                        QStringLiteral("Linea Sólida Doble")};
    // The position in the list is the number returned, so the order must not change: "Linea Sólida
    // Simple" gives 3. An unknown text gives -1 from indexOf, raised to 0.
    return qMax(0, estilos.indexOf(estilo));
}

} // namespace torvex::data
