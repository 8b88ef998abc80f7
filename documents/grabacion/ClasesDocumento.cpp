/*
 * Looks up how a document kind is stored: its tables, indexes, field prefixes and database
 * handles, as TablasDe gives them. The two public lookups turn a return into the invoice kind that
 * stores it, then ask busca for that kind on their own side, sales or purchases; a kind not found
 * there gives nullptr.
 */
#include "documents/grabacion/ClasesDocumento.h"

#include "documents/stock/TablasDocumento.h"

#include <array>

namespace torvex::documents {

namespace {

// TablasDe must know `tipo`: its result is dereferenced at once, and the entry keeps a pointer to
// it.
ClaseDocumento clase(const char *tipo)
{
    const TablasDocumento &t = *TablasDe(QLatin1String(tipo));
    return {QLatin1String(t.tipo),
            QLatin1String(t.cabecera),
            QLatin1String(t.prefijo),
            QLatin1String(t.indiceCabecera),
            QLatin1String(t.lineas),
            QLatin1String(t.prefijoLineas),
            QLatin1String(t.indiceLineas),
            t.lado->anexosDeLinea ? QLatin1String(t.tipo) : QString(),
            t.base,
            t.rsCabecera,
            t.rsLineas,
            &t};
}

const ClaseDocumento *busca(const QString &tipo, bool compra)
{
    // Built once, on the first call, and kept until the program ends, so the pointers handed out
    // stay valid.
    static const std::array<ClaseDocumento, 7> clases{clase("PRES"), clase("PEDI"), clase("ALBA"), clase("FACT"),
                                                      clase("CPED"), clase("CALB"), clase("CFAC")};
    // The side has to match as well as the name: "CFAC" asked for as a sale gives nullptr.
    for (const ClaseDocumento &k : clases)
        if (k.lado().compra == compra && k.tipo == tipo)
            return &k;
    return nullptr;
}

} // namespace

QString ClaseDocumento::C(const char *sufijo) const { return NombreDeCampo(tablas->prefijo, sufijo); }
QString ClaseDocumento::L(const char *sufijo) const { return NombreDeCampo(tablas->prefijoLineas, sufijo); }
const LadoDocumento &ClaseDocumento::lado() const { return *tablas->lado; }
bool ClaseDocumento::Es(unsigned clases) const { return tablas->Es(clases); }

const ClaseDocumento *ClaseVentasDe(const QString &tipoDocumento)
{
    // Returns are stored as invoices.
    return busca(tipoDocumento == QLatin1String("DEVO") ? QStringLiteral("FACT") : tipoDocumento, false);
}

const ClaseDocumento *ClaseComprasDe(const QString &tipoDocumento)
{
    // Returns to suppliers are kept with the invoices.
    const QString tipo = tipoDocumento.trimmed();
    return busca(tipo == QLatin1String("CDEV") ? QStringLiteral("CFAC") : tipo, true);
}

} // namespace torvex::documents
