#include "pos/formatos/FormatoTicket.h"
#include "pos/terminal/ImpresionTicket.h"

#include "platform/core/Reloj.h"
#include "support/BasePrueba.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <random>

using namespace torvex;
using namespace torvex::pos;

// Qt keeps some memory to the end of the process; only the reader is under test.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

namespace {

// A ticket of two lines whose every field has a value, read from no till.
class TicketDePrueba : public OrigenImpresion
{
public:
    explicit TicketDePrueba(dao::DatabaseRef base) : base_(std::move(base)) {}
    ClaseFormato Clase() const override { return ClaseFormato::Ticket; }
    QString Campo(const QString &campo, const QString &) const override { return campo.toLower(); }
    void Lineas(const std::function<void(dao::Recordset &)> &linea) const override
    {
        dao::RecordsetRef rs = base_->OpenRecordset(QStringLiteral("SELECT * FROM L"), dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            linea(*rs);
        rs->Close();
    }

private:
    dao::DatabaseRef base_;
};

// Built with the address and undefined-behaviour sanitizers: any read past
// the bytes or overflow in the reader or in the ticket print stops the run.
// A layout that is taken prints a ticket of bounded size.
TEST(FuzzFormato, CortadosYAlteradosNuncaRompenElLectorNiLaImpresionYCadaRechazoDiceSuMotivo)
{
    FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    const QString ruta = test::freshDir(QStringLiteral("fuzz")) + QStringLiteral("/Lineas.mdb");
    test::BasePrueba(ruta).tabla(QStringLiteral("L"),
               {{QStringLiteral("ALBARAN2DesArticulo"), dao::FieldType::Text, 50},
                {QStringLiteral("ALBARAN2Cantidad"), dao::FieldType::Double},
                {QStringLiteral("ALBARAN2Importe"), dao::FieldType::Double}},
               {{QStringLiteral("Café con leche"), 2.0, 3.1}, {QStringLiteral("Agua"), 1.0, 1.2}});
    const TicketDePrueba ticket(dao::DBEngine::instance().workspace(0).OpenDatabase(ruta));

    // Each kind of object, in each section, aligned each way.
    const char *const campos[][2] = {{"MENOMBRE", "A"},         {"TEXTO", "C"},
                                     {"ALBARANNumero", "D"},    {"FORMAT(NOW,'DD/MM/YYYY')", "C"},
                                     {"ALBARAN2DesArticulo", "B"}, {"ALBARAN2Cantidad", "B"},
                                     {"ALBARAN2Importe", "B"},  {"ALBARANTotal", "D"}};
    FormatoTicket f;
    f.NombreFichero = "Ticket1.tck";
    for (int i = 1; i <= 12; ++i) {
        ObjetoFormato o;
        o.Campo = QString::fromLatin1(campos[(i + 7) % 8][0]);
        o.BaseDatos = QString::fromLatin1(campos[(i + 7) % 8][1]);
        o.Texto = QString::fromUtf8("Línea %1").arg(i);
        o.Nombre = "Label4" + QString::number(i);
        o.Tipo = quint8(o.Campo == QLatin1String("TEXTO") ? 0 : o.BaseDatos == QLatin1String("C") ? 1 : 2);
        o.Izquierda = qint16(120 * i);
        o.Arriba = qint16(240 * i);
        o.Alineacion = quint8(i % 3);
        o.Seccion = quint8(i * 3 / 13);
        o.AnchoObjeto = 1200;
        f.Objetos << o;
    }
    f.NumObjetos = 12;
    f.AnchoPagina = 5040;
    f.AltoPagina = 4800;
    f.InicioDetalle = 960;
    f.InicioPie = 2160;
    const QByteArray bueno = *CodificaFormato(f);
    // The layout as made prints its fields and both ticket lines.
    const QByteArray impreso = ImpresionTicket::Copia(ticket, f, 42, QStringLiteral("i"));
    for (const char *visto : {"menombre", "albarannumero", "15/06/2026", "3,10", "1,20"})
        EXPECT_TRUE(impreso.contains(visto)) << visto << "\n" << impreso.toStdString();

    std::mt19937 azar(20261218);
    int rechazados = 0;
    qsizetype mayor = 0;
    for (int vuelta = 0; vuelta < 4000; ++vuelta) {
        QByteArray b = bueno;
        switch (vuelta % 4) {
        case 0: // truncated anywhere
            b.truncate(qsizetype(azar() % quint32(b.size())));
            break;
        case 1: // a few bytes changed
            for (int k = 0; k < 1 + int(azar() % 4); ++k)
                b[azar() % quint32(b.size())] = char(azar());
            break;
        case 2: // a length or count pushed to its limits
            b[azar() % quint32(b.size())] = char(0xff);
            b[azar() % quint32(b.size())] = char(0x7f);
            break;
        default: // bytes inserted or removed
            if (azar() % 2)
                b.insert(qsizetype(azar() % quint32(b.size())), QByteArray(1 + int(azar() % 8), char(azar())));
            else
                b.remove(qsizetype(azar() % quint32(b.size())), 1 + int(azar() % 8));
        }
        QString error;
        const auto r = DecodificaFormato(b, &error);
        if (!r) {
            ++rechazados;
            ASSERT_FALSE(error.isEmpty()) << vuelta;
            continue;
        }
        ASSERT_LE(r->NumObjetos, r->Objetos.size() - 1) << vuelta;
        ASSERT_LE(r->Objetos.size() - 1, MaximoObjetos) << vuelta;
        // What the printing turns into lines stays on the sheet.
        for (const qint32 posicion : {r->InicioDetalle, r->InicioPie}) {
            ASSERT_GE(posicion, 0) << vuelta;
            ASSERT_LE(posicion, 32767) << vuelta;
        }
        for (const ObjetoFormato &o : r->Objetos) {
            ASSERT_LE(o.Seccion, 2) << vuelta;
            ASSERT_GE(o.AnchoObjeto, 0) << vuelta;
            ASSERT_GE(o.Arriba, -260) << vuelta;
        }
        // Whatever was taken prints, and little: each object a line and the
        // blank lines down to it (no more than the sheet's 139 rows from two
        // above it), the two ticket lines, the feed and the cut; each line cut
        // to the printer's width.
        const QByteArray copia = ImpresionTicket::Copia(ticket, *r, 42, QStringLiteral("i"));
        ASSERT_LE(copia.count("\r\n"), 140 * (r->NumObjetos + 1) + 20) << vuelta;
        ASSERT_LE(copia.size(), copia.count("\r\n") * 44) << vuelta;
        mayor = std::max(mayor, copia.size());
    }
    // Nearly every damage is seen; a changed number inside a record is not damage.
    EXPECT_GT(rechazados, 2500);
    RecordProperty("mayor", int(mayor));
    FijaAhora(QDateTime());
}

} // namespace
