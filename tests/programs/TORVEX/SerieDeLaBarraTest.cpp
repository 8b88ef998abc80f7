// The series chosen in the main bar is where the next document goes: saving
// the company in its window (Archivo → Empresas) keeps it chosen, and only a
// series that no longer exists leaves it, saying so.
#include "TorvexEnMarcha.h"

#include "data/empresa/Contadores.h"
#include "session/empresa/EMPRESA.h"

#include <QComboBox>
#include <QLineEdit>

using namespace torvex;

namespace {

// A series chosen as the user chooses it: the list's activation.
void eligeSerie(test::TorvexEnMarcha &torvex, const QString &serie)
{
    QComboBox *lista = torvex.principal->Tool(QStringLiteral("CANAL"))->combo();
    const int indice = lista->findText(serie);
    ASSERT_GE(indice, 0) << serie.toStdString();
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
}

// The company loaded in its window from the menu, its name changed and saved.
void grabaLaEmpresa(test::TorvexEnMarcha &torvex)
{
    bool grabada = false;
    test::CuandoAparezca<session::EMPRESA>("EMPRESA", [&](session::EMPRESA *v) {
        QLineEdit *codigo = v->Caja("Text14");
        codigo->setFocus();
        test::teclea(QStringLiteral("1"));
        test::pulsa(Qt::Key_Return);
        EXPECT_EQ(codigo->text(), QStringLiteral("00001"));
        v->Caja("Text2")->setText(QStringLiteral("Ferretería Sol y Sombra"));
        v->Comando("GRABAR");
        grabada = true;
        v->Comando("SALIR");
    });
    torvex.menu("M1010");
    EXPECT_TRUE(grabada);
}

} // namespace

TEST(SerieDeLaBarra, GrabarLaEmpresaDejaLaSerieElegidaSalvoQueYaNoExista)
{
    const QString noExiste = QStringLiteral("La serie PR, la elegida en la barra principal, ya no existe: los documentos "
                                            "nuevos van ahora a la serie 00. Puede elegir otra en la barra principal.");
    const struct {
        const char *caso;
        QString elegida;
        bool borradaPorOtroPuesto; // its counters row deleted meanwhile
        QString queda;
        QStringList dice;
    } casos[] = {
        {"una serie que sigue", QStringLiteral("AB"), false, QStringLiteral("AB"), {}},
        {"la primera", QStringLiteral("00"), false, QStringLiteral("00"), {}},
        {"una serie que otro puesto ha quitado", QStringLiteral("PR"), true, QStringLiteral("00"), {noExiste}},
    };
    test::TorvexEnMarcha torvex;
    ui::CommandBarTool *canal = torvex.principal->Tool(QStringLiteral("CANAL"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        eligeSerie(torvex, c.elegida);
        ASSERT_EQ(canal->Text(), c.elegida);
        if (c.borradaPorOtroPuesto)
            data::BaseContadores->Execute(QStringLiteral("DELETE FROM ContadorTabla WHERE IdContador = ?"), {c.elegida});
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK);
        grabaLaEmpresa(torvex);
        EXPECT_EQ(canal->Text(), c.queda);
        EXPECT_EQ(torvex.guion.Mensajes(), c.dice);

        // The next invoice opens in it.
        documents::IMFAC *factura = torvex.documento("M4051");
        ASSERT_NE(factura, nullptr);
        EXPECT_EQ(factura->cText74->text().trimmed(), c.queda);
        factura->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Errores().join(u'\n').toStdString();
}
