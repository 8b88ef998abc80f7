/*
 * Finds, reads, stores and deletes single rows of table recordsets. The keyed operations all go
 * through BuscaFila, which leaves the row it finds as the current one, and the step that follows
 * works on that row.
 */
#include "data/Filas.h"

#include "platform/dao/Error.h"

namespace torvex::data {

bool EstaAbierto(const dao::RecordsetRef &rs)
{
    return rs.isSet() && rs->isOpen();
}

bool BuscaFila(const dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave)
{
    if (!rs.isSet() || !rs->isOpen())
        return false;
    // Seek searches the current index, so the index has to be set first.
    rs->setIndex(indice);
    rs->Seek(QStringLiteral("="), clave);
    return !rs->noMatch();
}

std::optional<QVariantList> ValoresDeFila(const dao::RecordsetRef &rs, const QString &indice,
                                          const QVariantList &clave)
{
    if (!BuscaFila(rs, indice, clave))
        return std::nullopt;
    QVariantList valores;
    for (int i = 0; i < rs->fieldCount(); ++i)
        valores << rs->value(i);
    return valores;
}

std::optional<QString> TextoDeCampo(const dao::RecordsetRef &rs, const char *campo)
{
    const QVariant v = rs->value(campo);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

void GrabaFila(const dao::RecordsetRef &rs, const std::function<void()> &rellena)
{
    try {
        rellena();
        rs->Update();
    } catch (...) {
        // Whatever rellena throws arrives here too, not only engine errors. The pending change is
        // dropped so that the recordset can be used again, and the check avoids cancelling when
        // nothing is pending.
        if (rs->editMode() != dao::EditMode::None)
            rs->CancelUpdate();
        throw;
    }
}

bool EditaOAnadeFila(const dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave,
                     const std::function<void()> &rellena)
{
    // The recordset must be open: BuscaFila also answers false for a closed one, which would lead
    // to AddNew.
    const bool nueva = !BuscaFila(rs, indice, clave);
    if (nueva)
        rs->AddNew();
    else
        rs->Edit();
    GrabaFila(rs, rellena);
    return nueva;
}

bool BorraFila(const dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave)
{
    try {
        if (!BuscaFila(rs, indice, clave))
            return false;
        rs->Delete();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

} // namespace torvex::data
