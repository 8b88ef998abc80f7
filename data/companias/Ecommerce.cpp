/*
 * Describes the shop settings file and creates, opens and closes it through the general file
 * functions. Opening and closing work on the same two shared references, BaseEcommerce and
 * RsECOMERCETABLA, so the table can be used only between the two calls.
 */
#include "data/companias/Ecommerce.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseEcommerce;
dao::RecordsetRef RsECOMERCETABLA;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("ECOMMERCE.MDB")); }
} // namespace

const EsquemaFichero &EsquemaEcommerce()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const EsquemaFichero e = [] {
        TablaEsquema t{QStringLiteral("ECOMERCETABLA"),
                       {Texto("ECOMERCEEMPRESA", 5), Texto("ECOMERCESERVDATOS", 35), Texto("ECOMERCEBASEDATOS", 35),
                        Texto("ECOMERCESERVIDOXML", 35), Texto("ECOMERCEMETODO", 1), Texto("ECOMERCELOGIN", 15),
                        Texto("ECOMERCEPASSWORD", LargoClaveTienda), Texto("ECOMERCEPUERTO", 5)},
                       {Primario("ECOMERCEINDICE", {"ECOMERCEEMPRESA"})}};
        // Adds ECOMERCELIBRE1 to ECOMERCELIBRE5; this must come before the table is copied into
        // the schema.
        for (int n = 1; n <= 5; ++n)
            t.campos.push_back({QStringLiteral("ECOMERCELIBRE%1").arg(n), dao::FieldType::Text, 35});
        return EsquemaFichero{t};
    }();
    return e;
}

void CreaBDEcommerce()
{
    CreaFichero(ruta(), EsquemaEcommerce());
}

void AbreBDEcommerce()
{
    AbreFichero(ruta(), BaseEcommerce, {{"ECOMERCETABLA", &RsECOMERCETABLA}});
}

void CierraBDEcommerce()
{
    CierraFichero(BaseEcommerce, {&RsECOMERCETABLA});
}

} // namespace torvex::data
