/*
 * Lays out a code, a name and a notes box and moves one record between them and the table, using
 * the field names in campos_. The code is trimmed the same way for reading, saving and deleting,
 * so all three work on the same key. A save passes through PuedeGrabar, which a derived window can
 * override, before GrabaRegistro gets the record.
 */
#include "masters/tablas/VentanaConNotas.h"

#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace torvex::masters {

// tabla_ is kept as a reference, so the table must outlive the window.
VentanaConNotas::VentanaConNotas(DatosMaestro datos, Campos campos, const TablaMaestra &tabla, QWidget *padre)
    : VentanaMaestro(std::move(datos), padre), campos_(std::move(campos)), tabla_(tabla)
{
    auto *SSPanel1 = new QFrame(AreaCampos());
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Text1_ = new QLineEdit(SSPanel1);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Picture1_ = BotonLupa(QStringLiteral("Picture1"), SSPanel1);
    // A click on the button leaves the focus where it was, so it does not count as leaving the
    // code box.
    Picture1_->setFocusPolicy(Qt::NoFocus);
    Text2_ = new QLineEdit(SSPanel1);
    Text2_->setObjectName(QStringLiteral("Text2"));
    FijaCajas(Text1_, Picture1_, Text2_);
    Text1_->setMaxLength(campos_.anchoCodigo);
    // Datos() is read here because the datos parameter was already moved into the base class.
    LimitaEntrada(Text2_, 35, campos_.etiquetaNombre, Datos().tituloMensajes);
    auto *Label1 = new QLabel(QStringLiteral("Código"), SSPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *Label2 = new QLabel(campos_.etiquetaNombre, SSPanel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *pg = new QGridLayout(SSPanel1);
    pg->addWidget(Label1, 0, 0);
    pg->addLayout(FilaCodigo(Text1_, Picture1_, 1125), 0, 1);
    pg->addWidget(Label2, 1, 0);
    pg->addWidget(Text2_, 1, 1);

    auto *SSPanel2 = new QLabel(QStringLiteral("   Notas"), AreaCampos());
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setStyleSheet(QStringLiteral("background: #808080; color: white;"));
    Text3_ = new QPlainTextEdit(AreaCampos());
    Text3_->setObjectName(QStringLiteral("Text3"));
    // Tab moves on from the notes instead of being typed into them.
    Text3_->setTabChangesFocus(true);
    ui::LeeTexto(Text3_);

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(SSPanel1, 0, 0);
    g->addWidget(SSPanel2, 1, 0);
    g->addWidget(Text3_, 2, 0);
    g->setRowStretch(2, 1);
    setTabOrder(Text1_, Text2_);
    setTabOrder(Text2_, Text3_);

    resize(ui::TwipsAPixeles(7680), ui::TwipsAPixeles(2985, Qt::Vertical));
    FijaTabla(tabla_);
}

bool VentanaConNotas::Lee()
{
    // A code typed as " 12 " is looked up as "12". When it is not found the boxes keep their text.
    const auto r = tabla_.Lee(Text1_->text().trimmed());
    if (!r)
        return false;
    // A field without a value empties its box: no box keeps another record's text.
    Text1_->setText(r->value(campos_.codigo).toString());
    Text2_->setText(r->value(campos_.nombre).toString());
    Text3_->setPlainText(r->value(campos_.notas).toString());
    return true;
}

VentanaMaestro::Grabacion VentanaConNotas::Escribe()
{
    const QString codigo = Text1_->text().trimmed();
    // An empty code means there is nothing to save. A refusal with a code present comes from a
    // derived window's own rule and is reported as Rechazado.
    if (!PuedeGrabar(codigo))
        return codigo.isEmpty() ? Grabacion::NadaQueGrabar : Grabacion::Rechazado;
    const TablaMaestra::Registro r{{campos_.codigo, codigo},
                                   {campos_.nombre, Text2_->text()},
                                   {campos_.notas, Text3_->toPlainText()}};
    return GrabaRegistro(tabla_, r, {{campos_.nombre, campos_.etiquetaNombre}});
}

void VentanaConNotas::Borra()
{
    BorraYLimpia(tabla_, Text1_->text().trimmed());
}

void VentanaConNotas::Limpia()
{
    Text1_->clear();
    Text2_->clear();
    Text3_->clear();
    // An emptied window counts as a new record until a code is read.
    FijaNuevo(true);
    Text1_->setFocus();
}

void VentanaConNotas::Orden(Comando c, Origen o)
{
    // Returns before the base class sees the command, so its own handling of New does not run.
    if (c == Comando::Nuevo) {
        Limpia();
        return;
    }
    VentanaMaestro::Orden(c, o);
}

void VentanaConNotas::AlEntrarDescripcion() {}

} // namespace torvex::masters
