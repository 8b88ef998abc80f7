/*
 * Builds a small dialog of fixed texts, the title, the build and the maker's name, stacked over
 * one button that closes it.
 */
#include "programs/Rezize/ACERCA.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex::rezize {

ACERCA::ACERCA(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("ACERCA"));
    setWindowTitle(QStringLiteral("Acerca de Rezize y Colores"));
    // The dialog is the parent of the layout and of every widget added below, and deletes them
    // with itself.
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("TORVEX.- Módulo de Rezize y Colores"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    v->addWidget(titulo);
    v->addWidget(new QLabel(QStringLiteral("Build 3.32.3400"), this));
    v->addWidget(new QLabel(QStringLiteral("Kestrelon Gestión"), this));
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(aceptar, 0, Qt::AlignRight);
}

} // namespace torvex::rezize
