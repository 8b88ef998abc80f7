#include "TerminalPrueba.h"

#include "pos/terminal/ImpresionTicket.h"

using namespace torvex;
using namespace torvex::pos;

namespace {

TEST(ImpresionTicket, AlinearYColocarValores)
{
    const struct {
        const char *valor;
        int ancho, alineacion;
        const char *esperado;
    } cabecera[] = {
        {"HOLA!", 8, 1, "   HOLA!"}, {"HOLA!", 8, 0, "HOLA!   "}, {"15/06/2026", 10, 2, "15/06/2026"},
        {"ABC", 6, 2, "  ABC  "},    // d = 3: 1,5 rounds to the even 2, on both sides
        {"ABC", 5, 2, " ABC "},      {"ABC", 4, 2, "ABC"}, // d = 1 gives none
        {"LARGO DE MAS", 4, 1, "LARGO DE MAS"}, {"X", 3, 7, "X"},
    };
    for (const auto &c : cabecera)
        EXPECT_EQ(ImpresionTicket::AlineaCabecera(c.valor, c.ancho, c.alineacion), QString::fromLatin1(c.esperado))
            << c.valor << " " << c.alineacion;

    const struct {
        QVariant valor;
        int ancho, alineacion;
        const char *esperado;
    } detalle[] = {
        {12.5, 8, 1, "   12,50"}, {0.5, 8, 0, ",50     "},  {QString("3,5 mm"), 8, 0, "3.5 mm  "},
        {QString("3,5 mm"), 8, 1, "  3,5 mm"}, {QString("AB"), 6, 2, "  AB  "}, {QString("ABCDEFGH"), 4, 2, "  ABCDEFGH  "},
        {QVariant(), 3, 0, "   "},
    };
    for (const auto &c : detalle)
        EXPECT_EQ(ImpresionTicket::AlineaDetalle(c.valor, c.ancho, c.alineacion), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString();

    const QString linea(10, u'.');
    EXPECT_EQ(ImpresionTicket::Coloca(linea, "AB", 3, 2), "..AB......");
    EXPECT_EQ(ImpresionTicket::Coloca(linea, "ABCD", 3, 2), "..ABCD......") << "a longer value pushes the rest";
    EXPECT_EQ(ImpresionTicket::Coloca(linea, "AB", 0, 2), linea) << "column 0 is not printed";
    EXPECT_EQ(ImpresionTicket::Coloca("..", "AB", 6, 2), "..AB");
}

class ImpresionPrueba : public test::TerminalPrueba
{
};

TEST_F(ImpresionPrueba, CabecerasSinHuecosPieConSusLineasYCorte)
{
    FormatoTicket f;
    const auto objeto = [&](const char *texto, int izquierda, int arriba, int ancho, quint8 seccion) {
        ObjetoFormato o;
        o.Tipo = 0;
        o.Texto = QString::fromLatin1(texto);
        o.Campo = QStringLiteral("TEXTO");
        o.Izquierda = qint16(izquierda);
        o.Arriba = qint16(arriba);
        o.AnchoObjeto = qint16(ancho);
        o.Seccion = seccion;
        f.Objetos << o;
    };
    objeto("A", 120, 0, 120, 0);
    objeto("B", 420, 0, 120, 0);  // column 4 (3,5 rounds to the even 4)
    objeto("C", 300, 479, 120, 0); // column 2 (2,5 to 2), row 1
    objeto("Z", 60, 480, 120, 0);  // column 0: not printed
    objeto("P", 120, 1200, 120, 2);
    objeto("Q", 120, 1680, 120, 2); // two rows below: one empty line between
    f.NumObjetos = qint16(f.Objetos.size() - 1);
    f.InicioPie = 1200;
    const QByteArray copia = ImpresionTicket::Copia(1, f, 6, QStringLiteral("i"));
    QByteArray esperado;
    for (const char *l : {"A  B  ", " C    ", "      ", "P     ", "", "Q     "})
        esperado += QByteArray(l) + "\r\n";
    for (int i = 0; i < 10; ++i)
        esperado += "\r\n";
    esperado += "\x1bi\r\n\r\n";
    EXPECT_EQ(copia.toStdString(), esperado.toStdString());
}

} // namespace
