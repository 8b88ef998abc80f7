// TORVEX switched from one company to another lets go of every file of the
// company it left, as when it ends: the backup program can restore that
// company, and a repair or another workstation's exclusive open can take
// its files, without being told that TORVEX has it open.
#include "TorvexEnMarcha.h"

#include "platform/core/Reloj.h"
#include "platform/dao/DBEngine.h"

#include <QComboBox>
#include <QDir>

using namespace torvex;

TEST(CambioDeEmpresa, TorvexSueltaLosFicherosDeLaEmpresaQueDeja)
{
    test::InstalacionDePrueba otra(QStringLiteral("00002"), QStringLiteral("Talleres Ñandú"));
    test::TorvexEnMarcha torvex;
    FijaAhora(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    test::alTerminar([] { FijaAhora({}); });
    const QString dejada = torvex.instalacion.CarpetaEmpresa();
    // A day's work opens the company's files: a delivery note written late
    // in last year, which moves its stock and the next year's, and one of
    // this year.
    const auto albaran = [&](const char *fecha) {
        documents::IMFAC *w = torvex.tecleado(test::VentanasDeDocumento[2]);
        ASSERT_NE(w, nullptr);
        w->cMaskedEdit1->setFocus();
        w->cMaskedEdit1->selectAll();
        test::teclea(QString::fromLatin1(fecha));
        test::lateral(w, "GRABAR");
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
        w->Doc().Modificado = false;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    test::CambiaDeEjercicio(torvex, 2025);
    albaran("15/12/2025");
    test::CambiaDeEjercicio(torvex, 2026);
    albaran("02/03/2026");
    // The note of this year loaded again by its number, its window left
    // open as the switch finds it.
    documents::IMFAC *abierta = torvex.documento(test::VentanasDeDocumento[2].clave);
    ASSERT_NE(abierta, nullptr);
    abierta->cText61->setFocus();
    abierta->cText61->selectAll();
    test::teclea(QStringLiteral("1"));
    test::pulsa(Qt::Key_Return);
    ASSERT_EQ(abierta->Doc().DocumentoCargado, 1);

    // The other company chosen in the main bar, the question answered Yes.
    torvex.guion.Limpia();
    torvex.guion.Responde(ui::vbYes);
    QComboBox *lista = torvex.principal->Tool(QStringLiteral("EMPRESA"))->combo();
    const int indice = lista->findText(QStringLiteral("00002    Talleres Ñandú"));
    ASSERT_GE(indice, 0);
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
    ASSERT_EQ(torvex.guion.Mensajes(),
              QStringList{"Confirma que desea abandonar la empresa actual para trabajar con Talleres Ñandú?"});
    ASSERT_EQ(sesion().EmpresaActiva, QStringLiteral("00002"));

    QStringList abiertos;
    QStringList todos;
    for (const QFileInfo &f : QDir(dejada).entryInfoList({QStringLiteral("*.mdb")}, QDir::Files)) {
        todos << f.absoluteFilePath();
        if (dao::DBEngine::isDatabaseInUse(f.absoluteFilePath()))
            abiertos << f.fileName();
    }
    EXPECT_GT(todos.size(), 20);
    EXPECT_EQ(abiertos.join(u' ').toStdString(), "");
    EXPECT_NO_THROW(dao::DBEngine::HoldExclusively(todos)) << "nobody holds any of them";
}
