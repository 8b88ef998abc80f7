// Postal codes and tax offices: codes as typed, a list in name order, and
// files every workstation of the program folder shares.
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/Empresas.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/tablas/Divisas.h"
#include "masters/tablas/HACIENDA.h"
#include "masters/tablas/POSTAL.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"

#include <QComboBox>
#include <QListWidget>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Reads the lists of both windows as texts in display order, so comparing them checks the order as
// well as the content, and lends the tests a second connection to the shared files.
class Listas : public test::PruebaMaestro
{
protected:
    static QLineEdit *caja(QWidget &v, const char *n) { return v.findChild<QLineEdit *>(n); }
    static QStringList lista(POSTAL &v)
    {
        QStringList l;
        auto *w = v.findChild<QListWidget *>("List1");
        for (int i = 0; i < w->count(); ++i)
            l << w->item(i)->text();
        return l;
    }
    static QStringList lista(HACIENDA &v)
    {
        QStringList l;
        for (int i = 0; i < v.Combo1()->count(); ++i)
            l << v.Combo1()->itemText(i);
        return l;
    }
    // Another workstation's own connection to a file of the program folder.
    dao::RecordsetRef otroPuesto(const char *fichero, const char *tabla)
    {
        // A new workspace gives a session apart from the one the windows use. The database is kept
        // in bases_ because the recordset handed back is still used long after this call returns.
        bases_.push_back(dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
            CarpetaPrograma() + QLatin1Char('/') + QString::fromLatin1(fichero)));
        return bases_.back()->OpenRecordset(QString::fromLatin1(tabla), dao::RecordsetType::Table);
    }

private:
    std::vector<dao::DatabaseRef> bases_;
};

TEST_F(Listas, ElCodigoPostalSeGuardaTalCualYSeEligeDeLaLista)
{
    auto v = abre<POSTAL>();
    escribe(caja(*v, "Text1"), "08001");
    EXPECT_EQ(caja(*v, "Text1")->text(), "08001"); // never zero-filled
    caja(*v, "Text2")->setText("BARCELONA");
    caja(*v, "Text3")->setText("BARCELONA");
    alt(*v, Qt::Key_G);
    // By code as text 08001 would come before 801; the list expected below has ANTIGUO ahead of
    // BARCELONA because it goes by name.
    escribe(caja(*v, "Text1"), "801");
    caja(*v, "Text2")->setText("ANTIGUO");
    // The three saves go by Alt+G, by ga() and by the GRABAR button, so these three ways of
    // storing are all covered.
    v->ga();
    escribe(caja(*v, "Text1"), "00000"); // stored, but no list shows a code worth 0
    caja(*v, "Text2")->setText("NINGUNA");
    lateral(*v, "GRABAR");
    EXPECT_EQ(lista(*v), (QStringList{"801-ANTIGUO", "08001-BARCELONA"}));
    EXPECT_TRUE(POSTAL::Tabla().Existe("00000"));

    // A code shorter than five characters loads whole from its item.
    auto *l = v->findChild<QListWidget *>("List1");
    // The signal is emitted by hand, which loads the item without placing a real double click on
    // it.
    emit l->itemDoubleClicked(l->item(0));
    EXPECT_EQ(caja(*v, "Text1")->text(), "801");
    EXPECT_EQ(caja(*v, "Text2")->text(), "ANTIGUO");

    // A town stored longer by another window is shown whole; typing stops at 20.
    Anade(data::RsPOSTA, {{"CPOSTAL", "39001"}, {"LOCALI", "SANTANDER DE CANTABRIA NORTE"}});
    // The stored name has 28 characters, past the 20 that typing allows: the limit holds for keys,
    // not for loading. Cutting it here would lose the rest at the next save.
    escribe(caja(*v, "Text1"), "39001");
    EXPECT_EQ(caja(*v, "Text2")->text(), "SANTANDER DE CANTABRIA NORTE");
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    // Only the press is sent, with no release, so the clearing has to happen on the press itself.
    QApplication::sendEvent(caja(*v, "Text1"), &clic); // a click in the code clears the window
    EXPECT_EQ(caja(*v, "Text2")->text(), "");
    caja(*v, "Text2")->setFocus();
    dialogos.Responde(ui::vbOK);
    // The 21st key is refused with a notice and the first 20 stay.
    QTest::keyClicks(caja(*v, "Text2"), QString(21, u'A'));
    EXPECT_EQ(caja(*v, "Text2")->text(), QString(20, u'A'));
    EXPECT_EQ(dialogos.Ultima().texto, "El campo «Localidad» admite como máximo 20 caracteres.");
}

TEST_F(Listas, GrabarRechazaUnaLocalidadEnBlancoOUnCodigoVacio)
{
    auto v = abre<POSTAL>();
    // A leading space is enough to count as blank: " LOGROÑO" gets the same notice as an empty
    // name.
    const struct {
        const char *codigo, *localidad, *aviso;
    } casos[] = {
        {"26001", "", "El nombre de la localidad no puede estar en blanco. Asígnele nombre y comience de nuevo."},
        {"26001", " LOGROÑO", "El nombre de la localidad no puede estar en blanco. Asígnele nombre y comience de nuevo."},
        {"", "LOGROÑO", "Escriba el código postal antes de grabar."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aviso);
        caja(*v, "Text1")->setText(c.codigo);
        caja(*v, "Text2")->setText(QString::fromUtf8(c.localidad));
        dialogos.Responde(ui::vbOK);
        alt(*v, Qt::Key_G);
        EXPECT_EQ(dialogos.Ultima().texto, QString::fromUtf8(c.aviso));
        EXPECT_EQ(dialogos.Ultima().titulo, "TORVEX.- Códigos Postales.");
        EXPECT_EQ(caja(*v, "Text2")->text(), QString::fromUtf8(c.localidad)) << "what was typed stays";
        // A refusal may store nothing, so the count stays at 0 through all three cases on the one
        // window.
        EXPECT_EQ(data::RsPOSTA->recordCount(), 0);
    }
}

TEST_F(Listas, BorrarPreguntaPrimeroYSoloBorraLoMostrado)
{
    Anade(data::RsPOSTA, {{"CPOSTAL", "28001"}, {"LOCALI", "MADRID"}});
    auto v = abre<POSTAL>();
    // A code worth 0: only a beep.
    caja(*v, "Text1")->setText("A1234");
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
    // Typed but not shown: asked, then told to show it first.
    caja(*v, "Text1")->setText("28001");
    // Answers are used in the order queued: Yes to the question, then OK to the notice that
    // refuses.
    dialogos.Responde(ui::vbYes).Responde(ui::vbOK);
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(POSTAL::Tabla().Existe("28001"));
    EXPECT_EQ(dialogos.Peticiones()[0].texto, "¿Seguro que desea eliminar este registro?");
    EXPECT_EQ(dialogos.Peticiones()[0].titulo, "KESTRELON TORVEX para WINDOWS");
    // The second button is No, so an Enter pressed without reading does not delete.
    EXPECT_EQ(dialogos.Peticiones()[0].botonPorDefecto, 2);
    EXPECT_EQ(dialogos.Ultima().titulo, "TORVEX.- Códigos postales.");
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("Para borrar un código postal"));
    // Shown: No keeps it, Yes deletes it and the list forgets it at once.
    escribe(caja(*v, "Text1"), "28001");
    dialogos.Responde(ui::vbNo);
    lateral(*v, "BORRAR");
    EXPECT_TRUE(POSTAL::Tabla().Existe("28001"));
    // The code is typed again after the No, so that the second deletion also starts from a record
    // on show.
    escribe(caja(*v, "Text1"), "28001");
    dialogos.Responde(ui::vbYes);
    lateral(*v, "BORRAR");
    EXPECT_FALSE(POSTAL::Tabla().Existe("28001"));
    EXPECT_EQ(lista(*v), QStringList());
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join('\n').toStdString();
}

TEST_F(Listas, LaAdministracionLimitaSusNombresYNoSeBorraSiUnaEmpresaLaTiene)
{
    // This company refers to office 26600, which is created further down; the link alone must
    // block the deletion.
    Anade(data::RsEMP, {{"MENUMEMPRESA", "00002"}, {"MENOMBRE", "Otra"}, {"MECODADM", "26600"}});
    auto v = abre<HACIENDA>();
    escribe(caja(*v, "Text1"), "26600");
    QTest::keyClicks(caja(*v, "Text2"), "Delegacion de La Rioja");
    dialogos.Responde(ui::vbOK);
    QTest::keyClicks(caja(*v, "Text3"), QString(31, u'b'));
    EXPECT_EQ(caja(*v, "Text3")->text(), QString(30, u'b'));
    EXPECT_EQ(dialogos.Ultima().texto, "El campo «Administración» admite como máximo 30 caracteres.");
    EXPECT_EQ(dialogos.Ultima().titulo, "Torvex.- Administraciones A.E.A.T.");
    lateral(*v, "GRABAR");
    EXPECT_EQ(HACIENDA::Tabla().Lee("26600")->value("ZADM").toString(), QString(30, u'b'));
    // An item joins the code with the office name, ZADM, and leaves out the delegation typed in
    // Text2.
    EXPECT_EQ(lista(*v), QStringList{"26600-" + QString(30, u'b')});

    // Picking the office in the list shows it.
    v->Combo1()->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would not
    // load the office.
    emit v->Combo1()->activated(0);
    EXPECT_EQ(caja(*v, "Text2")->text(), "Delegacion de La Rioja");

    // Here the question comes first and the check for companies after the Yes, so the last request
    // is the refusal and the one before it the question.
    dialogos.Responde(ui::vbYes).Responde(ui::vbOK);
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(HACIENDA::Tabla().Existe("26600"));
    EXPECT_EQ(dialogos.Peticiones().back().texto,
              "Hay empresas que tienen esta administración: no se puede eliminar mientras la tengan.");
    EXPECT_EQ(dialogos.Peticiones()[dialogos.Peticiones().size() - 2].titulo, "KESTRELON Torvex para WINDOWS");

    // Printing prints what is stored, from the program folder.
    alt(*v, Qt::Key_L);
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(listados[0].bases, QStringList{CarpetaPrograma() + "/DATOS AUXILIARES.MDB"});
    EXPECT_EQ(listados[0].titulo, "Indice de Administraciones de Hacienda");
}

TEST_F(Listas, LoQueGrabaOtroPuestoSeVeEnLaSiguienteLectura)
{
    dao::RecordsetRef postales = otroPuesto("CODIGOS POSTALES.MDB", "POSTA");
    dao::RecordsetRef divisas = otroPuesto("DIVISAS.MDB", "MONEDATAB");
    dao::RecordsetRef delegaciones = otroPuesto("Datos auxiliares.MDB", "DELEG");
    {
        auto v = abre<POSTAL>();
        // The row is added once the window is open, so it can only be found if typing a code goes
        // back to the file.
        Anade(postales, {{"CPOSTAL", "50001"}, {"LOCALI", "ZARAGOZA"}});
        escribe(caja(*v, "Text1"), "50001");
        EXPECT_EQ(caja(*v, "Text2")->text(), "ZARAGOZA");
        caja(*v, "Text2")->setText("ZARAGOZA CAPITAL");
        alt(*v, Qt::Key_G);
        EXPECT_EQ(lista(*v), QStringList{"50001-ZARAGOZA CAPITAL"});
        // A table recordset needs its index chosen before Seek. This is the other connection, so a
        // match proves that the save reached the shared file.
        postales->setIndex("CPNU");
        postales->Seek("=", {"50001"});
        EXPECT_EQ(postales->value("LOCALI").toString(), "ZARAGOZA CAPITAL");
    }
    {
        auto v = abre<Divisas>();
        Anade(divisas, {{"MONCODIGO", "0042"}, {"MONDESCRIPCION", "Peso"}, {"MONVALOR", 0.05}});
        escribe(caja(*v, "Text1"), "42");
        EXPECT_EQ(caja(*v, "Text2")->text(), "Peso");
    }
    {
        auto v = abre<HACIENDA>();
        Anade(delegaciones, {{"ZCOD", "01001"}, {"ZDEL", "Alava"}, {"ZADM", "Vitoria"}});
        // The list does not refresh by itself: the new office is absent until the popup is opened.
        EXPECT_EQ(lista(*v), QStringList());
        v->Combo1()->showPopup(); // dropping the list down reads it again
        EXPECT_EQ(lista(*v), QStringList{"01001-Vitoria"});
        // Closed before the window it belongs to goes out of scope.
        v->Combo1()->hidePopup();
    }
}

} // namespace
