#include "data/companias/Haciendas.h"

#include "data/empresa/DatosAuxiliares.h"
#include "platform/dao/Error.h"

namespace torvex::data {

namespace {
bool busca(const QString &codigo)
{
    if (!RsDELEG.isSet() || !RsDELEG->isOpen())
        return false;
    RsDELEG->setIndex(QStringLiteral("DELNUN"));
    RsDELEG->Seek(QStringLiteral("="), {codigo});
    return !RsDELEG->noMatch();
}

std::optional<QString> campo(const char *nombre)
{
    const QVariant v = RsDELEG->value(nombre);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}
} // namespace

std::optional<Hacienda> LeeHacienda(const QString &codigo)
{
    try {
        if (!busca(codigo))
            return std::nullopt;
        return Hacienda{campo("ZDEL"), campo("ZADM")};
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

bool EscribeHacienda(const QString &codigo, const QString &delegacion, const QString &administracion)
{
    if (codigo.trimmed().isEmpty())
        return false;
    try {
        if (!RsDELEG.isSet() || !RsDELEG->isOpen() || busca(codigo))
            return false;
        RsDELEG->AddNew();
        try {
            RsDELEG->setValue("ZCOD", codigo);
            RsDELEG->setValue("ZDEL", delegacion);
            RsDELEG->setValue("ZADM", administracion);
            RsDELEG->Update();
        } catch (...) {
            RsDELEG->CancelUpdate();
            throw;
        }
    } catch (const dao::Error &) {
        return false;
    }
    return true;
}

} // namespace torvex::data
