// Form 300 of a quarter as an office keeps it on a company TORVEX made: an
// invoice in series 00, another in series 01 given in the company window,
// and a credit note in AB, typed in the windows the menu opens. Whatever
// series the main bar shows, the return declares them all, on screen, in
// its PDF and in the file for the tax agency's program.

#include "programs/TORVEX/TorvexEnMarcha.h"

#include "finance/vat300/M300.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "session/empresa/EMPRESA.h"
#include "support/TextoPdf.h"
#include "PasosDeTorvex.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using namespace torvex;
using namespace torvex::test;

namespace {

// The series chosen in the main bar's list, as the user picks it.
void eligeSerie(TorvexEnMarcha &torvex, const char *serie)
{
    ui::CommandBarTool *canal = torvex.principal->Tool(QStringLiteral("CANAL"));
    ASSERT_NE(canal, nullptr);
    QComboBox *lista = canal->combo();
    const int i = lista->findText(QString::fromLatin1(serie));
    ASSERT_GE(i, 0) << serie;
    lista->setCurrentIndex(i);
    emit lista->activated(i);
    ASSERT_EQ(canal->Text().trimmed(), QString::fromLatin1(serie));
}

// A document of screws (1,25 each) for the customer, typed in the window
// its menu key opens and saved.
void tecleaYGraba(TorvexEnMarcha &torvex, const char *clave, const char *unidades)
{
    documents::IMFAC *w = torvex.documento(clave);
    ASSERT_NE(w, nullptr) << clave;
    w->cText72->setFocus();
    teclea(QStringLiteral("42"));
    pulsa(Qt::Key_Return);
    teclea(QStringLiteral("TORNILLO"));
    pulsa(Qt::Key_Return);
    w->CUERPOFA->setFocus();
    w->CUERPOFA->Select(1, C::Cantidad);
    teclea(QString::fromLatin1(unidades));
    pulsa(Qt::Key_Return);
    lateral(w, "GRABAR");
    ASSERT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A field of the agency's record by its positions, counted from 1.
QString campo(const QByteArray &linea, int desde, int hasta)
{
    return QString::fromLatin1(linea.mid(desde - 1, hasta - desde + 1));
}

} // namespace

// 8 screws in series 00 (10,00 and 2,10 of VAT), 20 in series 01 (25,00 and
// 5,25) and a credit note of 4 (5,00 and 1,05): the fourth quarter declares
// 30,00 at 21 % and 6,30 of VAT, to pay, with the main bar on 01 as with it
// on 00, and says that it read both series less the credit notes.
TEST(Modelo300DeLaOficina, DeclaraCadaSerieDelTrimestreMenosLosAbonos)
{
    FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    alTerminar([] { FijaAhora(QDateTime()); });
    TorvexEnMarcha torvex;
    ASSERT_NO_FATAL_FAILURE(PreparaFacturas(torvex));
    {
        session::EMPRESA e;
        activa(e);
        escribe(e.Caja("Text14"), torvex.instalacion.empresa);
        escribe(e.Caja("Text23"), "01");
        escribe(e.Caja("Text24"), "Mostrador");
        e.Comando("GRABAR");
        e.close();
    }
    ASSERT_NO_FATAL_FAILURE(eligeSerie(torvex, "00"));
    ASSERT_NO_FATAL_FAILURE(tecleaYGraba(torvex, "M4051", "8"));
    ASSERT_NO_FATAL_FAILURE(eligeSerie(torvex, "01"));
    ASSERT_NO_FATAL_FAILURE(tecleaYGraba(torvex, "M4051", "20"));
    ASSERT_NO_FATAL_FAILURE(tecleaYGraba(torvex, "M4060", "4"));
    ASSERT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'|').toStdString();

    {
        QFile programa(RutaEnPrograma(QStringLiteral("MiPf32.exe")));
        ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    }
    devices::LanzadorGrabador lanzador;
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("impresoras")));
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    const char *const series = "Todas las series: facturas de las series 00 y 01, menos los abonos de la serie AB.";
    for (const char *barra : {"01", "00"}) {
        SCOPED_TRACE(barra);
        ASSERT_NO_FATAL_FAILURE(eligeSerie(torvex, barra));
        lanzador.Limpia();
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbYes); // computed again over the stored return
        QMap<QString, QString> pantalla;
        QString rotulo;
        CuandoAparezca<finance::M300>("M300", [&](finance::M300 *m) {
            EXPECT_EQ(m->Periodo(), "4T");
            m->Comando(QStringLiteral("BMODELO"));
            for (const char *c : {"01", "02", "03", "21", "28", "34", "I"})
                pantalla[QString::fromLatin1(c)] = m->Caja(QString::fromLatin1(c))->text();
            rotulo = m->lblSeries()->text();
            m->Comando(QStringLiteral("BIMPRIMIR")); // the PDF, the format offered first
            m->Barra()->Tools(QStringLiteral("BFORMATO"))->setListIndex(1);
            m->Comando(QStringLiteral("BIMPRIMIR")); // the file for the agency's program
            m->close();
        });
        torvex.menu("M8021");
        EXPECT_EQ(pantalla.value("01"), "30,00");
        EXPECT_EQ(pantalla.value("02"), "21,00");
        EXPECT_EQ(pantalla.value("03"), "6,30");
        EXPECT_EQ(pantalla.value("21"), "6,30");
        EXPECT_EQ(pantalla.value("28"), "6,30");
        EXPECT_EQ(pantalla.value("34"), "6,30");
        EXPECT_EQ(pantalla.value("I"), "6,30");
        EXPECT_EQ(rotulo, QString::fromUtf8(series));

        const QString pdf = QDir(sesion().CarpetaEmpresa).filePath(QStringLiteral("Modelo 300 2026 4T.pdf"));
        guardaArtefacto(pdf, QStringLiteral("Modelo 300 de dos series con la barra en %1.pdf").arg(barra));
        QStringList lineas;
        for (const QString &l : textoPdf(pdf).split(u'\n'))
            lineas << l.simplified();
        EXPECT_TRUE(lineas.contains(QString::fromUtf8(series))) << lineas.join(u'\n').toStdString();
        EXPECT_TRUE(lineas.contains(QString::fromUtf8("01 Régimen General — Base imponible 30,00")))
            << lineas.join(u'\n').toStdString();
        EXPECT_TRUE(lineas.contains(QString::fromUtf8("03 Régimen General — Cuota 6,30")))
            << lineas.join(u'\n').toStdString();

        QFile f(RutaEnPrograma(QStringLiteral("MOD300_%1.AEA").arg(torvex.instalacion.usuario)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray registro = f.readAll();
        EXPECT_EQ(campo(registro, 149, 154), "20264T");
        EXPECT_EQ(campo(registro, 155, 167), "0000000003000") << "box 01";
        EXPECT_EQ(campo(registro, 168, 171), "2100") << "box 02";
        EXPECT_EQ(campo(registro, 172, 184), "0000000000630") << "box 03";
        EXPECT_EQ(campo(registro, 580, 592), "0000000000630") << "to pay";
        EXPECT_EQ(lanzador.Llamadas().size(), 2) << "the PDF opened, the agency's program started";
    }
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'|').toStdString();
}
