#include "data/RastroDocumentos.h"

namespace torvex::data {

TablaEsquema EsquemaRastro()
{
    using dao::FieldType;
    TablaEsquema t;
    t.nombre = QLatin1String(TablaRastro);
    t.campos = {
        DeDocumento(DeClase(CampoEsquema{QStringLiteral("RastroNumero"), FieldType::Double}, ClaseCifra::Numero),
                    ParteDocumento::Numero),
        DeDocumento({QStringLiteral("RastroCanal"), FieldType::Text, 2}, ParteDocumento::Serie),
        // 1: the road that stored it moves no stock, and no later save does.
        DeClase(CampoEsquema{QStringLiteral("RastroSinStock"), FieldType::Double}, ClaseCifra::Numero),
        // One entry per stored line: what it moved, where it came from.
        {QStringLiteral("RastroLineas"), FieldType::Memo},
        // What its road moved outside the stock (a periodic item's due date).
        {QStringLiteral("RastroMovido"), FieldType::Memo},
    };
    t.indices = {{QStringLiteral("RastroIndice"), {QStringLiteral("RastroNumero"), QStringLiteral("RastroCanal")}, true,
                  true}};
    return t;
}

EsquemaFichero ConRastro(EsquemaFichero documentos)
{
    documentos.push_back(EsquemaRastro());
    return documentos;
}

} // namespace torvex::data
