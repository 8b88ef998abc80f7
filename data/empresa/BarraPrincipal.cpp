/*
 * Keeps a reference to the main toolbar and answers from it, so callers need not hold the window.
 * A missing toolbar, band or tool is tolerated at each step of a lookup.
 */
#include "data/empresa/BarraPrincipal.h"

#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"

#include <QWidget> // CommandBar.h keeps a QPointer<QWidget> over a forward declaration

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace torvex::data {

namespace {
// The QPointer turns null by itself when the toolbar is destroyed, so a late call finds no toolbar
// instead of a dangling pointer.
QPointer<ui::CommandBar> &barra()
{
    static QPointer<ui::CommandBar> b;
    return b;
}

QString &programaFijado()
{
    static QString nombre;
    return nombre;
}
} // namespace

void FijaBarraPrincipal(ui::CommandBar *b)
{
    barra() = b;
}

ui::CommandBar *BarraPrincipal()
{
    return barra().data();
}

ui::CommandBarTool *HerramientaBanda(const QString &clave)
{
    ui::CommandBar *b = BarraPrincipal();
    if (!b)
        return nullptr;
    ui::CommandBarBand *banda = b->Bands(QStringLiteral("BANDA"));
    return banda ? banda->Tool(clave) : nullptr;
}

void MensajeBarraPrincipal(const QString &texto)
{
    if (ui::CommandBar *b = BarraPrincipal())
        if (ui::CommandBarBand *sb = b->Bands(QStringLiteral("sb")))
            if (ui::CommandBarTool *t = sb->Tool(QStringLiteral("Mensaje")))
                t->setCaption(texto);
}

QString ProgramaEnCurso()
{
    return programaFijado().isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                      : programaFijado();
}

void FijaProgramaEnCurso(const QString &nombre)
{
    programaFijado() = nombre;
}

// The session's year also serves when the toolbar exists but lacks the tool. A tool that is
// present but blank gives an empty year, with no fallback.
QString EjercicioDeLaBarra()
{
    if (ui::CommandBarTool *t = HerramientaBanda(QStringLiteral("EJERCICIO")))
        return t->Text().trimmed();
    return sesion().EjercicioActivo.trimmed();
}

} // namespace torvex::data
