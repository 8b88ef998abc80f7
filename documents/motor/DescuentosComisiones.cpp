#include "documents/motor/DescuentosComisiones.h"

#include "data/maestros/Representantes.h"
#include "data/maestros/TiposCliente.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Recordset.h"

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

// The row of a two-part key, or nullptr; a failing seek finds nothing.
dao::Recordset *busca(dao::RecordsetRef &ref, const char *indice, const QVariantList &clave)
{
    dao::Recordset *t = Tabla(ref);
    if (!t)
        return nullptr;
    try {
        t->setIndex(QLatin1String(indice));
        t->Seek(QStringLiteral("="), clave);
        return t->noMatch() ? nullptr : t;
    } catch (const std::exception &) {
        return nullptr;
    }
}

} // namespace

void LeerTiposDeCliente(Documento &d, int fila)
{
    if (d.DtoComercial1 != 0) {
        d.FijaL(fila, C::Descuento, TextoNumero(d.DtoComercial1));
        return;
    }
    const QString tipo = d.TipoClienteDocumento.trimmed();
    const QString articulo = d.L(fila, C::Articulo).trimmed();
    if (dao::Recordset *t = busca(data::RsTIPOARTICLI, "TIPOARTIINDICE", {tipo, articulo})) {
        // The letter as stored: anything but empty or A to F picks nothing.
        const QString letra = d.TarifaCliente;
        int n = 0;
        if (letra.isEmpty())
            n = 1;
        else if (letra.size() == 1 && letra[0] >= u'A' && letra[0] <= u'F')
            n = letra[0].unicode() - u'A' + 1;
        if (n == 0)
            return;
        const QVariant v = t->value(QStringLiteral("TIPOARTIDESCUEN%1").arg(n));
        if (!v.isNull())
            d.FijaL(fila, C::Descuento, TextoNumero(v.toDouble()));
        return;
    }
    if (dao::Recordset *t = busca(data::RsTIPOFAMICLI, "TIPOFAMIINDICE", {tipo, d.FamiliaArticulo.trimmed()})) {
        const QVariant v = t->value(QStringLiteral("TIPOFAMIDESCUEN"));
        if (!v.isNull())
            d.FijaL(fila, C::Descuento, TextoNumero(v.toDouble()));
    }
}

void LeerComisionesRep(Documento &d, int fila)
{
    const QString rep = d.T(QStringLiteral("cText7")).trimmed();
    double tipo = 0;
    const auto escribe = [&](double v) {
        tipo = v;
        d.FijaL(fila, C::Comision, TextoNumero(v));
    };
    if (dao::Recordset *r = busca(data::RsREPTABLA, "REPINDICE", {rep})) {
        escribe(NumeroDeCampo(r->value(QStringLiteral("REPPORFIJA"))));
        if (dao::Recordset *t = busca(data::RsREPRENFAMICLI, "REPRENFAMIINDICE", {rep, d.FamiliaArticulo.trimmed()}))
            escribe(NumeroDeCampo(t->value(QStringLiteral("REPRENFAMIDESCUEN"))));
        if (dao::Recordset *t = busca(data::RsTCARTICLI, "TCARTIINDICE", {rep, d.TipoClienteDocumento.trimmed()}))
            escribe(NumeroDeCampo(t->value(3)));
        const QString articulo = d.L(fila, C::Articulo).trimmed();
        if (dao::Recordset *t = busca(data::RsREPRENARTICLI, "REPRENARTIINDICE", {rep, articulo}))
            escribe(NumeroDeCampo(t->value(QStringLiteral("REPRENARTIDESCUEN"))));
    }
    if (tipo == 0 && d.RepresentantePorObjetivos == 1)
        d.FijaL(fila, C::Comision, QStringLiteral("100"));
}

void LEERREPRESENTANTES(Documento &d)
{
    if (dao::Recordset *r = busca(data::RsREPTABLA, "REPINDICE", {d.T(QStringLiteral("cText7"))})) {
        d.FijaT(QStringLiteral("cText7"), r->value(QStringLiteral("REPCODIGO")).toString());
        d.FijaT(QStringLiteral("cText6"), r->value(QStringLiteral("REPDESCRI")).toString());
    } else {
        d.FijaT(QStringLiteral("cText6"), QString());
    }
    d.RepresentantePorObjetivos = 0;
    try {
        if (!data::BaseRepresentantes.isSet())
            return;
        dao::RecordsetRef rs = data::BaseRepresentantes->OpenRecordset(
            QStringLiteral("SELECT * FROM OBJETIVO WHERE CODOBJETIVO = ? ORDER BY TRAMOOBJETIVO"),
            dao::RecordsetType::Snapshot, {d.T(QStringLiteral("cText7"))});
        if (!rs->eof())
            d.RepresentantePorObjetivos = 1;
        rs->Close();
    } catch (const std::exception &) {
    }
}

void LeerTransportistas(Documento &d)
{
    dao::Recordset *p = nullptr;
    if (dao::RecordsetRef *ref = fuentesDocumento().ProveedoresTabla)
        p = busca(*ref, "PROVCODIGOINDICE", {d.T(QStringLiteral("CText126"))});
    if (p && p->value(QStringLiteral("ProvTransportista")).toString() == QLatin1String("1")) {
        d.FijaT(QStringLiteral("CText126"), p->value(QStringLiteral("PROVCODIGO")).toString());
        d.FijaT(QStringLiteral("CText125"), p->value(QStringLiteral("PROVNOMBRE")).toString());
    } else {
        d.FijaT(QStringLiteral("CText126"), QString());
        d.FijaT(QStringLiteral("CText125"), QString());
    }
}

} // namespace torvex::documents
