#include "programs/Produccion/FOpciones.h"

#include "platform/registry/Registro.h"
#include "platform/ui/Formats.h"
#include "masters/marco/PiezasMaestro.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex::produccion {

const QString FOpciones::Clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Produccion");

namespace {

QString lee(const char *nombre)
{
    RaizRegistro = 0;
    return LEEREGISTRO(FOpciones::Clave, QString::fromLatin1(nombre));
}

} // namespace

FOpciones::FOpciones(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FOpciones"));
    setWindowTitle(QString());
    auto *titulo = new QLabel(QStringLiteral("  Opciones de configuración"));
    titulo->setObjectName(QStringLiteral("SSPanel1"));
    titulo->setStyleSheet(QStringLiteral("background: black; color: white; padding: 3px;"));
    check1_ = new QCheckBox(QStringLiteral("Procesar"));
    check1_->setObjectName(QStringLiteral("Check1"));
    combo1_ = new QComboBox;
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->addItem(QStringLiteral("Albaranes"));
    check2_ = new QCheckBox(QStringLiteral("Art.Materia Prima"));
    check2_->setObjectName(QStringLiteral("Check2"));
    check3_ = new QCheckBox(QStringLiteral("Articulo Mano de Obra"));
    check3_->setObjectName(QStringLiteral("Check3"));
    text1_ = new QLineEdit;
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(10);
    text2_ = new QLineEdit;
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setMaxLength(10);
    picture10_ = new QPushButton(QStringLiteral("…"));
    picture10_->setObjectName(QStringLiteral("Picture10"));
    picture11_ = new QPushButton(QStringLiteral("…"));
    picture11_->setObjectName(QStringLiteral("Picture11"));
    auto *rejilla = new QGridLayout;
    rejilla->addWidget(check1_, 0, 0);
    rejilla->addWidget(combo1_, 0, 1, 1, 2);
    rejilla->addWidget(check2_, 1, 0);
    rejilla->addWidget(picture10_, 1, 1);
    rejilla->addWidget(text1_, 1, 2);
    rejilla->addWidget(check3_, 2, 0);
    rejilla->addWidget(picture11_, 2, 1);
    rejilla->addWidget(text2_, 2, 2);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"));
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cancelar);
    botones->addWidget(aceptar);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addLayout(rejilla);
    todo->addStretch();
    todo->addLayout(botones);
    resize(ui::TwipsAPixeles(6495), ui::TwipsAPixeles(3345, Qt::Vertical));

    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aceptar, &QPushButton::clicked, this, &FOpciones::Aceptar);
    for (QCheckBox *c : {check1_, check2_, check3_})
        connect(c, &QCheckBox::toggled, this, &FOpciones::habilita);
    auto busca = [this](QLineEdit *caja) {
        return [this, caja] {
            const QString elegido = masters::EligeEnBusqueda(11, this);
            if (!elegido.isEmpty())
                caja->setText(elegido);
            session::busqueda().CodigoSeleccionado.clear();
        };
    };
    connect(picture10_, &QPushButton::clicked, this, busca(text1_));
    connect(picture11_, &QPushButton::clicked, this, busca(text2_));

    check1_->setChecked(lee("Check1").toInt() == 1);
    check2_->setChecked(lee("Check2").toInt() == 1);
    check3_->setChecked(lee("Check3").toInt() == 1);
    const QString elegido = lee("ElementoSeleccionadoCombo1");
    combo1_->setCurrentIndex(elegido.isEmpty() ? 0 : elegido.toInt());
    text1_->setText(lee("CodigoArticulo1"));
    text2_->setText(lee("CodigoArticulo2"));
    habilita();
}

void FOpciones::habilita()
{
    // Each box opens the ones below it; clearing one clears those too.
    if (!check1_->isChecked())
        check2_->setChecked(false);
    if (!check2_->isChecked())
        check3_->setChecked(false);
    const bool procesa = check1_->isChecked(), materia = procesa && check2_->isChecked(),
               obra = materia && check3_->isChecked();
    combo1_->setEnabled(procesa);
    check2_->setEnabled(procesa);
    for (QWidget *w : std::initializer_list<QWidget *>{check3_, picture10_, text1_})
        w->setEnabled(materia);
    picture11_->setEnabled(obra);
    text2_->setEnabled(obra);
}

void FOpciones::Aceptar()
{
    RaizRegistro = 0;
    auto escribe = [](const char *nombre, const QString &valor) {
        ESCRIBEREGISTRO(Clave, QString::fromLatin1(nombre), valor, 1);
    };
    escribe("check1", check1_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    escribe("check2", check2_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    escribe("check3", check3_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    escribe("ElementoSeleccionadoCombo1", QString::number(combo1_->currentIndex()));
    escribe("CodigoArticulo1", text1_->text());
    escribe("CodigoArticulo2", text2_->text());
    accept();
}

} // namespace torvex::produccion
