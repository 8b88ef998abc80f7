// The listings of the code-table, payment-method and bank windows, printed
// with their shipped templates from the files each window hands over.
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Zonas.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Idiomas.h"
#include "masters/bancos/Bancos.h"
#include "masters/formaspago/FPAGO.h"
#include "masters/tablas/Divisas.h"
#include "masters/tablas/HACIENDA.h"
#include "masters/tablas/IDIOM.h"
#include "masters/tablas/POSTAL.h"
#include "masters/tablas/Zonas.h"
#include "platform/report/TrabajoInforme.h"
#include "resources/Recursos.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QRegularExpression>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Turns a window's print command into text that can be searched. listado opens the window and
// catches its request, imprime composes the request's template into a PDF and reads the text back,
// and tieneLinea looks for a row in it.
class Indices : public test::PruebaMaestro
{
protected:
    // The request's template over the request's files, as text on paper.
    QString imprime(const PeticionListado &p)
    {
        QString error;
        auto trabajo = report::TrabajoInforme::Abre(p.plantilla, &error);
        if (!trabajo) {
            // The function returns a value, so a fatal ASSERT cannot be used. The failure is
            // recorded and an empty text returned, which makes the caller's checks fail too.
            ADD_FAILURE() << error.toStdString();
            return QString();
        }
        // Files are matched to the template's tables by position alone, so the order in which a
        // window lists its bases is part of what is tested. The loop ends at the shorter of the
        // two lists.
        for (int i = 0; i < p.bases.size() && i < trabajo->NumeroTablas(); ++i)
            trabajo->FijaUbicacionTabla(i, p.bases[i]);
        const auto documento = trabajo->Compone(&error);
        if (!documento) {
            ADD_FAILURE() << error.toStdString();
            return QString();
        }
        // The PDF is written to disk and read back, so what is checked has been through the whole
        // printing path and not just the composed document.
        const QString pdf = test::freshDir(QStringLiteral("indices")) + QStringLiteral("/indice.pdf");
        EXPECT_TRUE(report::GuardaPdf(*documento, pdf, &error)) << error.toStdString();
        return test::textoPdf(pdf);
    }
    template <class V>
    QString listado()
    {
        // Requests of the previous window are dropped, so that exactly one is expected and
        // listados[0] belongs to the window of type V.
        listados.clear();
        auto v = abre<V>();
        v->Ejecuta(ui::MarcoMantenimiento::Listado);
        if (listados.size() != 1) {
            ADD_FAILURE() << "no listing asked";
            return QString();
        }
        return imprime(listados[0]);
    }
    static bool tieneLinea(const QString &texto, const QString &patron)
    {
        // The pattern has to match from the start of a line, after optional blanks, so a code
        // found in the middle of another row does not count. patron is a regular expression and is
        // not escaped.
        return QRegularExpression(QStringLiteral("(^|\\n)\\s*") + patron).match(texto).hasMatch();
    }
};

TEST_F(Indices, CadaVentanaImprimeSuIndice)
{
    recursos::InstalaRecursos();
    // The expected figures depend on these separators: 1.0825 is looked for as "1,082500" and
    // 60000 as "60.000,00".
    sesion().DecimalDelSistema = ",";
    sesion().MilesDelSistema = ".";
    // One recognisable row is added for each listing. Other rows looked for below, such as "ZONA
    // GENERAL", "Contado" and "CAJA", are not added here and must already be in the tables.
    Anade(data::RsZONATAB, {{"ZONCODIGO", "0000000002"}, {"ZONDESCRIPCION", "Ribera"}, {"ZONampli", "Martes"}});
    Anade(data::RsMONEDATAB, {{"MONCODIGO", "0001"}, {"MONDESCRIPCION", "Dólar"}, {"MONFECHA", "15/03/2024"},
                              {"MONVALOR", 1.0825}});
    Anade(data::RsIdiomasTabla, {{"IdiCodigo", "0001"}, {"IdiDescrip", "Euskera"}});
    Anade(data::RsPOSTA, {{"CPOSTAL", "26001"}, {"LOCALI", "Logroño"}, {"LOPROVI", "La Rioja"}});
    Anade(data::RsDELEG, {{"ZCOD", "26600"}, {"ZDEL", "La Rioja"}, {"ZADM", "Logroño"}});
    Anade(data::RsFORMASPAGO, {{"FORMCODIGO", "0012"}, {"FORMDESCRI", "Giro 30-60"}, {"FORMNUMPLAZOS", 2},
                               {"FORMDIASENTPAGOS", 30}, {"FORMDIASDESDEFACT", 30}, {"FORMCARTERACONTAB", "0003"}});
    Anade(data::RsENTIDAD, {{"ENTCODIGO", "0002"}, {"ENTDESCRI", "Banco del Ebro"}, {"ENTENTIDAD", "2085"},
                            {"ENTSUCURSAL", "0101"}, {"ENTDIGCONT", "12"}, {"ENTCUENTA", "0123456789"},
                            {"ENTCTACONTABLE", 5720000002.0}, {"ENTRIESGOSCONCED", 60000}});

    // Each case holds a function and not a finished text, so its window opens only when its turn
    // comes and a failure inside it is reported under its own title. The columns are joined with
    // \\s+ because the width of the gaps on paper does not matter.
    const struct {
        const char *titulo;
        std::function<QString()> imprime;
        QStringList lineas;
    } casos[] = {
        {"Índice de Zonas", [this] { return listado<Zonas>(); },
         {"0000000001\\s+ZONA GENERAL", "0000000002\\s+Ribera\\s+Martes"}},
        {"Índice de Divisas", [this] { return listado<Divisas>(); }, {"0001\\s+Dólar\\s+15/03/2024\\s+1,082500"}},
        {"Índice de Idiomas", [this] { return listado<IDIOM>(); }, {"0001\\s+Euskera"}},
        {"Índice de Códigos Postales", [this] { return listado<POSTAL>(); }, {"26001\\s+Logroño\\s+La Rioja"}},
        {"Índice de Administraciones de Hacienda", [this] { return listado<HACIENDA>(); },
         {"26600\\s+La Rioja\\s+Logroño"}},
        {"Índice de Formas de Pago", [this] { return listado<FPAGO>(); },
         {"0001\\s+Contado", "0012\\s+Giro 30-60\\s+2\\s+30\\s+30\\s+0003"}},
        {"Índice de Entidades Bancarias", [this] { return listado<Bancos>(); },
         {"0002\\s+Banco del Ebro\\s+2085\\s+0101\\s+12\\s+0123456789\\s+5720000002\\s+60.000,00", "9999\\s+CAJA"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        // Printed once per case; the title and every row are then searched in the same text.
        const QString texto = c.imprime();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        for (const QString &l : c.lineas)
            EXPECT_TRUE(tieneLinea(texto, l)) << l.toStdString() << "\n" << texto.toStdString();
    }
}

} // namespace
