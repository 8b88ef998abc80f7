#include "data/produccion/EscandallosProduccion.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/Escandallos.h"
#include "platform/dao/UnitOfWork.h"

#include <QFileInfo>
#include <QHash>

namespace torvex::data {

using namespace campos;

namespace {

QString ruta() { return RutaEmpresa(QStringLiteral("ESCANDALLOS.MDB")); }

// Numbers nobody wrote read as empty, as the window expects.
CampoEsquema dobleSinDefecto(const char *nombre)
{
    return CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Double, 0, QString()};
}

const QString kCodArti = QStringLiteral("ESCANCODARTI");

} // namespace

const EsquemaFichero &EsquemaEscandallosProduccion()
{
    static const EsquemaFichero esquema{
        {"ESCANTABLA",
         {Texto("ESCANCODIGO", 10), Texto("ESCANDESCRI", 50), Texto("ESCANCODARTI", 10), Memo("ESCANNOTAS"),
          Texto("ESCANCODALMACEN", 4), Texto("ESCANTIPOMATERIA", 1), Texto("ESCANDESALMACEN", 35),
          Texto("ESCANNOMBREALMA", 35), dobleSinDefecto("ESCANUNIDADES"), dobleSinDefecto("ESCANCOSTUNITARIO"),
          dobleSinDefecto("ESCANCOSTTOTAL")},
         {Primario("ESCANINDICENUM", {"ESCANCODIGO"}), Simple("ESCANINDICEALF", {"ESCANDESCRI"}),
          Simple("ESCANCODARTI", {"ESCANCODARTI"})}},
        {"ESCANLINEAS",
         {Texto("ESCANLINEACODIGO", 10), Texto("ESCANLINEACODART", 10), Texto("ESCANLINEADESART", 50),
          dobleSinDefecto("ESCANLINEAUNIDAD"), dobleSinDefecto("ESCANLINEAPRECIO"), dobleSinDefecto("ESCANLINEASUBTOT"),
          Texto("ESCANLINEATIPO", 1), Texto("ESCANLINEACODALMA", 4)},
         {Primario("ESCANLINEAINDICENUM", {"ESCANLINEACODIGO", "ESCANLINEACODART"})}},
    };
    return esquema;
}

void CreaBDEscandallosProduccion()
{
    CreaFichero(ruta(), EsquemaEscandallosProduccion());
}

bool ActualizaBDEscandallos(const QString &fichero)
{
    if (!QFileInfo::exists(dao::DBEngine::resolvePath(fichero)))
        return false;
    bool faltanCampos = false, faltaIndice = false;
    QStringList codigos;
    try {
        dao::DatabaseRef vista = EspacioTrabajo().OpenDatabase(fichero, dao::OpenMode::ReadOnly);
        auto &def = *vista->TableDefs()[QStringLiteral("ESCANTABLA")];
        faltanCampos = !def.Fields().contains(kCodArti);
        faltaIndice = def.Indexes().count() < 3;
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
    if (!faltanCampos && !faltaIndice)
        return false;

    // Each bill's article mark, read before the file is taken: an article
    // without a mark counts as "0", a bill without an article keeps none.
    QHash<QString, QString> marcas;
    if (faltanCampos) {
        try {
            dao::DatabaseRef articulos =
                EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("ARTICULOS.MDB")), dao::OpenMode::ReadOnly);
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
        base = EspacioTrabajo().OpenDatabase(fichero, dao::OpenMode::Exclusive);
    } catch (const dao::Error &) {
        return false; // another program has it: the next opening tries again
    }
    bool hecho = true;
    try {
        dao::UnitOfWork trabajo(base);
        auto def = base->TableDefs()[QStringLiteral("ESCANTABLA")];
        if (faltanCampos) {
            for (auto [nombre, tamano] : {std::pair{"ESCANCODARTI", 10}, {"ESCANTIPOMATERIA", 1}, {"ESCANNOMBREALMA", 35}}) {
                auto campo = def->CreateField(QString::fromLatin1(nombre), dao::FieldType::Text, tamano);
                campo->setAllowZeroLength(true);
                def->Fields().Append(campo);
            }
            base->Execute(QStringLiteral("UPDATE ESCANTABLA SET ESCANCODARTI = ESCANCODIGO"));
            for (auto i = marcas.cbegin(); i != marcas.cend(); ++i)
                base->Execute(QStringLiteral("UPDATE ESCANTABLA SET ESCANTIPOMATERIA = ? WHERE ESCANCODIGO = ?"),
                              {i.value(), i.key()});
        }
        if (def->Indexes().count() < 3) {
            auto ix = def->CreateIndex(QStringLiteral("ESCANINDIARTI"));
            ix->setUnique(true);
            ix->Fields().Append(ix->CreateField(kCodArti));
            def->Indexes().Append(ix);
        }
        trabajo.commit();
    } catch (const dao::Error &) {
        hecho = false;
    }
    try {
        base->Close();
    } catch (const dao::Error &) {
    }
    return hecho;
}

void AbreBDEscandallosProduccion()
{
    ActualizaBDEscandallos(ruta());
    AbreBDEscandallos();
}

void CierraBDEscandallosProduccion()
{
    CierraBDEscandallos();
}

} // namespace torvex::data
