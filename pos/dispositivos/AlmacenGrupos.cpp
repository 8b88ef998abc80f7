/*
 * Stores groups of devices, each row holding a code, a name and one device code per kind. The kind
 * is a plain position shared by CamposGrupo, the queries in Lista and Grupo::dispositivos, so all
 * three must keep the same order. Lee and Graba work on the program's shared recordset through
 * busca, while Lista reads the device tables with its own snapshots.
 */
#include "pos/dispositivos/AlmacenGrupos.h"

#include "data/sesion/Dispositivos.h"
#include "platform/dao/Error.h"
#include "pos/dispositivos/AlmacenDispositivos.h"

namespace torvex::pos {

// Position 2, for instance, is DispGrpImpresora here and the IMPRESORAStabla query in Lista.
const std::array<const char *, AlmacenGrupos::Tipos> AlmacenGrupos::CamposGrupo = {
    "DispGrpBascula", "DispGrpCajon", "DispGrpImpresora", "DispGrpLector", "DispGrpVisor"};

namespace {

bool busca(const QString &codigo)
{
    // Uses the recordset without testing it, so callers check for null first. A hit leaves the
    // group's row current, ready to be read or edited.
    data::RsGruposTabla->setIndex(QStringLiteral("DispGrpIndice"));
    data::RsGruposTabla->Seek(QStringLiteral("="), {codigo});
    return !data::RsGruposTabla->noMatch();
}

} // namespace

QString AlmacenGrupos::Lista(int tipo)
{
    static const char *const consultas[Tipos] = {
        "SELECT dispbascodigo, dispbasnombre FROM basculastabla ORDER BY dispbascodigo",
        "SELECT dispcajcodigo, dispcajnombre FROM cajonestabla ORDER BY dispcajcodigo",
        "SELECT dispIMPcodigo, dispIMPnombre FROM IMPRESORAStabla ORDER BY dispIMPcodigo",
        "SELECT dispLECcodigo, dispLECnombre FROM LECTORtabla ORDER BY dispLECcodigo",
        "SELECT dispviscodigo, dispvisnombre FROM VISORtabla ORDER BY dispviscodigo"};
    // Checked before tipo is used as an index into consultas.
    if (tipo < 0 || tipo >= Tipos || !data::BaseDispositivos)
        return QString();
    QStringList items;
    try {
        dao::RecordsetRef rs =
            data::BaseDispositivos->OpenRecordset(QString::fromLatin1(consultas[tipo]), dao::RecordsetType::Snapshot);
        // Each entry is the code, a tab and the name, and entries are joined with "|". An empty
        // result may mean an empty table as well as a failed read.
        for (; !rs->eof(); rs->MoveNext())
            items << rs->value(0).toString() + u'\t' + rs->value(1).toString();
        rs->Close();
    } catch (const dao::Error &) {
        return QString();
    }
    return items.join(u'|');
}

std::optional<AlmacenGrupos::Grupo> AlmacenGrupos::Lee(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || !data::RsGruposTabla)
        return std::nullopt;
    try {
        if (!busca(c))
            return std::nullopt;
        // Filled as a local value, so an error halfway returns nothing instead of a partly read
        // group.
        Grupo g;
        g.nombre = data::RsGruposTabla->value("DispGrpNombre").toString();
        for (int i = 0; i < Tipos; ++i)
            g.dispositivos[size_t(i)] = data::RsGruposTabla->value(CamposGrupo[size_t(i)]).toString();
        return g;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// Returns the message for the user, empty when the group was stored.
QString AlmacenGrupos::Graba(const QString &codigo, const Grupo &grupo, bool modificar)
{
    const QString c = codigo.trimmed();
    const QString quien = QStringLiteral("El grupo %1").arg(c);
    if (!data::RsGruposTabla)
        return QStringLiteral("%1 no se ha grabado: el fichero de dispositivos no está abierto.").arg(quien);
    try {
        // modificar only allows an existing group to be changed; a code that is not found is added
        // whatever its value.
        const bool existe = busca(c);
        if (existe && !modificar)
            return QStringLiteral("%1 no se ha grabado: ya existe un grupo con ese código. "
                                  "Léalo con Intro o con la lupa para modificarlo.")
                .arg(quien);
        if (existe)
            data::RsGruposTabla->Edit();
        else
            data::RsGruposTabla->AddNew();
        try {
            data::RsGruposTabla->setValue("DispGrpCodigo", c);
            data::RsGruposTabla->setValue("DispGrpNombre", grupo.nombre.trimmed());
            for (int i = 0; i < Tipos; ++i)
                data::RsGruposTabla->setValue(CamposGrupo[size_t(i)], grupo.dispositivos[size_t(i)]);
            data::RsGruposTabla->Update();
        } catch (const dao::Error &) {
            // The stored group keeps its previous content.
            data::RsGruposTabla->CancelUpdate();
            // Passed on so that the outer catch turns the error into the returned message.
            throw;
        }
    } catch (const dao::Error &e) {
        return QStringLiteral("%1 no se ha grabado: %2").arg(quien, e.description());
    }
    return QString();
}

QString AlmacenGrupos::ProponeCodigo()
{
    // Groups number their codes by the same rule as devices, on their own table.
    return AlmacenDispositivos::ProponeCodigo(QStringLiteral("GruposTabla"), QStringLiteral("DispGrpCodigo"));
}

} // namespace torvex::pos
