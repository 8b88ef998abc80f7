#include "pos/formatos/FormatoTicket.h"

#include <gtest/gtest.h>

#include <random>

using namespace torvex::pos;

// Qt keeps some memory to the end of the process; only the reader is under test.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

namespace {

// Built with the address and undefined-behaviour sanitizers: any read past
// the bytes or overflow in the reader stops the run.
TEST(FuzzFormato, CortadosYAlteradosNuncaRompenElLectorYCadaRechazoDiceSuMotivo)
{
    FormatoTicket f;
    f.NombreFichero = "Factura1.fct";
    for (int i = 1; i <= 12; ++i) {
        ObjetoFormato o;
        o.Campo = "CAMPO" + QString::number(i);
        o.Texto = QString::fromUtf8("Línea %1").arg(i);
        o.Nombre = "Label4" + QString::number(i);
        o.Tipo = quint8(i % 3);
        o.Izquierda = qint16(120 * i);
        o.Arriba = qint16(240 * i);
        o.Seccion = quint8(i % 3);
        o.AnchoObjeto = 1200;
        o.BaseDatos = "D";
        f.Objetos << o;
    }
    f.NumObjetos = 12;
    const QByteArray bueno = *CodificaFormato(f);
    std::mt19937 azar(20261218);
    int rechazados = 0;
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
        } else {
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
            }
        }
    }
    // Nearly every damage is seen; a changed number inside a record is not damage.
    EXPECT_GT(rechazados, 2500);
}

} // namespace
