#include "data/companias/FormasPago.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseFormasPago;
dao::RecordsetRef RsFORMASPAGO;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("FORMAS DE PAGO.MDB")); }
} // namespace

const EsquemaFichero &EsquemaFormasPago()
{
    static const EsquemaFichero e{
        {"FORMASPAGO", {Texto("FORMCODIGO", 4), Texto("FORMDESCRI", 35), Texto("FORMINCLREMESAS", 1), Texto("FORMOPCPREPAGO", 1), Texto("FORMIMPRECIBOS", 1), Texto("FORMTPV", 1), Texto("FORMIMPRITALON", 1), Texto("FORMIMPRIPAGARE", 1), Recuento("FORMNUMPLAZOS"), Recuento("FORMDIASENTPAGOS"), Recuento("FORMDIASDESDEFACT"), Numero("FORMDIAPRIMERPAGO"), Numero("FORMDIASEGUNDOPAGO"), Texto("FORMCARTERACONTAB", 4), Texto("OPCIONTRANSFERENCIA", 1), Texto("FORMCARTERACOMPRAS", 4)}, {Primario("FORMASPAGOINDICE", {"FORMCODIGO"})}},
    };
    return e;
}

void CreaBDFormasPago()
{
    CreaFichero(ruta(), EsquemaFormasPago());
}

void AbreBDFormasPago()
{
    AbreFichero(ruta(), BaseFormasPago, {{"FORMASPAGO", &RsFORMASPAGO}});
    InsertaFormasPagoPorDefecto();
}

void CierraBDFormasPago()
{
    CierraFichero(BaseFormasPago, {&RsFORMASPAGO});
}

void InsertaFormasPagoPorDefecto()
{
    // Code, name, offered at the point of sale, prepayment.
    static const char *const filas[][4] = {
        {"0001", "Contado", "1", "1"},
        {"0002", "Giro", nullptr, nullptr},
        {"0003", "Letra de Crédito", nullptr, nullptr},
        {"0004", "Mixto (Efectivo-Tarjeta Crédito)", nullptr, nullptr},
        {"0005", "Efectivo (Paga y Señal)", nullptr, nullptr},
        {"0006", "Tarjeta (Paga y Señal)", "1", nullptr},
        {"0007", "A la Vista", nullptr, nullptr},
    };
    for (const auto &f : filas) {
        const QString codigo = QString::fromLatin1(f[0]);
        AnadeSiFalta(RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), {codigo}, [&] {
            ValoresFila v{{"FORMCODIGO", codigo}, {"FORMDESCRI", QString::fromUtf8(f[1])}};
            if (f[2])
                v.push_back({"FORMTPV", QString::fromLatin1(f[2])});
            if (f[3])
                v.push_back({"FORMOPCPREPAGO", QString::fromLatin1(f[3])});
            return v;
        });
    }
}

} // namespace torvex::data
