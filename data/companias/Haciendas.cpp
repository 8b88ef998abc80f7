#include "data/companias/Haciendas.h"

#include "data/Filas.h"
#include "data/empresa/DatosAuxiliares.h"
#include "platform/dao/Error.h"

namespace torvex::data {

namespace {
bool busca(const QString &codigo)
{
    return BuscaFila(RsDELEG, QStringLiteral("DELNUN"), {codigo});
}

std::optional<QString> campo(const char *nombre)
{
    return TextoDeCampo(RsDELEG, nombre);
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
        GrabaFila(RsDELEG, [&] {
            RsDELEG->setValue("ZCOD", codigo);
            RsDELEG->setValue("ZDEL", delegacion);
            RsDELEG->setValue("ZADM", administracion);
        });
    } catch (const dao::Error &) {
        return false;
    }
    return true;
}

} // namespace torvex::data
