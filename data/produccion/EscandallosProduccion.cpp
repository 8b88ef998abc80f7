/*
 * Brings an older bills file up to the current layout before production opens it, and otherwise
 * passes the work to the common bills module. The upgrade first looks at the file read-only,
 * gathers what it needs from the articles file, and only then opens the bills for writing. Fields
 * and index go in one unit of work, the relation after it. A failed step is not reported by the
 * opening; EscandallosSinActualizar tells later whether the article field is there.
 */
#include "data/produccion/EscandallosProduccion.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Escandallos.h"
#include "platform/dao/UnitOfWork.h"

#include <QFileInfo>
#include <QHash>

namespace torvex::data {

namespace {

QString ruta() { return RutaEmpresa(QStringLiteral("ESCANDALLOS.MDB")); }

const QString kCodArti = QStringLiteral("ESCANCODARTI");

} // namespace

const EsquemaFichero &EsquemaEscandallosProduccion()
{
    return EsquemaEscandallos();
}

void CreaBDEscandallosProduccion()
{
    CreaBDEscandallos();
}

bool ActualizaBDEscandallos(const QString &fichero)
{
    if (!QFileInfo::exists(dao::DBEngine::resolvePath(fichero)))
        return false;
    bool faltanCampos = false, faltaIndice = false, faltaRelacion = false;
    QStringList codigos;
    try {
        // A first look without writing, so that a file already up to date is never opened for
        // changes.
        dao::DatabaseRef vista = EspacioTrabajo().OpenDatabase(fichero, dao::OpenMode::ReadOnly);
        auto &def = *vista->TableDefs()[QStringLiteral("ESCANTABLA")];
        faltanCampos = !def.Fields().contains(kCodArti);
        faltaIndice = def.Indexes().count() < 3;
        faltaRelacion = !TieneRelacionEscandallos(*vista);
        // The codes serve only to fetch the marks for the new fields, so they are not read when
        // just the index or the relation is missing.
        if (faltanCampos) {
            auto rs = vista->OpenRecordset(QStringLiteral("SELECT ESCANCODIGO FROM ESCANTABLA"),
                                           dao::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->MoveNext())
                codigos << rs->value("ESCANCODIGO").toString();
        }
        vista->Close();
    } catch (const dao::Error &) {
        return false;
    }
    if (!faltanCampos && !faltaIndice && !faltaRelacion)
        return false;

    // Each bill's article mark, read before the file is taken: an article
    // without a mark counts as "0", a bill without an article keeps none.
    QHash<QString, QString> marcas;
    if (faltanCampos) {
        try {
            dao::DatabaseRef articulos =
                EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("ARTICULOS.MDB")), dao::OpenMode::ReadOnly);
            // The bill's code is looked up as an article code, in line with the update below that
            // makes each bill's article its own code.
            for (const QString &c : codigos) {
                auto rs = articulos->OpenRecordset(
                    QStringLiteral("SELECT TipoMateriaPrima FROM ArticulosTabla WHERE ArtCodigo = ?"),
                    dao::RecordsetType::Snapshot, {c});
                if (!rs->eof()) {
                    const QVariant m = rs->value("TipoMateriaPrima");
                    marcas.insert(c, m.isNull() ? QStringLiteral("0") : m.toString());
                }
            }
            articulos->Close();
        } catch (const dao::Error &) {
            // no articles file: no bill gets a mark
        }
    }

    dao::DatabaseRef base;
    try {
        base = EspacioTrabajo().OpenDatabase(fichero, dao::OpenMode::Shared);
    } catch (const dao::Error &) {
        return false; // the next opening tries again
    }
    bool hecho = false;
    if (faltanCampos || faltaIndice) try {
        dao::UnitOfWork trabajo(base);
        auto def = base->TableDefs()[QStringLiteral("ESCANTABLA")];
        // Another workstation may have upgraded it since it was looked at.
        if (faltanCampos && !def->Fields().contains(kCodArti)) {
            for (auto [nombre, tamano] : {std::pair{"ESCANCODARTI", 10}, {"ESCANTIPOMATERIA", 1}, {"ESCANNOMBREALMA", 35}}) {
                auto campo = def->CreateField(QString::fromLatin1(nombre), dao::FieldType::Text, tamano);
                campo->setAllowZeroLength(true);
                def->Fields().Append(campo);
            }
            // Bill "MESA" gets article "MESA". This has to come before the unique index is made,
            // which needs the column already filled.
            base->Execute(QStringLiteral("UPDATE ESCANTABLA SET ESCANCODARTI = ESCANCODIGO"));
            for (auto i = marcas.cbegin(); i != marcas.cend(); ++i)
                base->Execute(QStringLiteral("UPDATE ESCANTABLA SET ESCANTIPOMATERIA = ? WHERE ESCANCODIGO = ?"),
                              {i.value(), i.key()});
        }
        // Counted again on the open file instead of relying on faltaIndice, since the index may
        // have been added since the first look.
        if (def->Indexes().count() < 3) {
            auto ix = def->CreateIndex(QStringLiteral("ESCANINDIARTI"));
            ix->setUnique(true);
            ix->Fields().Append(ix->CreateField(kCodArti));
            def->Indexes().Append(ix);
        }
        trabajo.commit();
        // Set only after the commit, so a failure on the way does not report a change.
        hecho = true;
    } catch (const dao::Error &) {
        // another program is writing it: the next opening tries again
    }
    // Lines are tied to their bill once the bills have their final layout.
    if (faltaRelacion)
        hecho = CreaRelacionEscandallos(*base) || hecho;
    // The result is already settled here, so a failed close does not alter it.
    try {
        base->Close();
    } catch (const dao::Error &) {
    }
    return hecho;
}

// Looks only for the article field; a missing index or relation does not bring the warning. A
// closed file or a failed reading does.
QString EscandallosSinActualizar()
{
    try {
        if (BaseEscandallos && BaseEscandallos->isOpen()
            && BaseEscandallos->TableDefs()[QStringLiteral("ESCANTABLA")]->Fields().contains(kCodArti))
            return {};
    } catch (const dao::Error &) {
    }
    return TextoEscandallosAntiguos;
}

void AbreBDEscandallosProduccion()
{
    // Has to run before the shared handles open the file. Its result is not needed: the file is
    // opened in either case.
    ActualizaBDEscandallos(ruta());
    AbreBDEscandallos();
}

void CierraBDEscandallosProduccion()
{
    CierraBDEscandallos();
}

} // namespace torvex::data
