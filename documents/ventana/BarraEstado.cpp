/*
 * Holds one pointer to a status bar for the whole program and reads or writes a caption on it,
 * doing nothing while the bar or its band is absent.
 */
#include "documents/ventana/BarraEstado.h"

#include "platform/ui/CommandBar.h"

#include <QPointer>

namespace torvex::documents {

namespace {
QPointer<ui::CommandBar> &barra()
{
    // QPointer becomes null by itself when the bar is destroyed, so a late message finds no bar
    // instead of a dangling pointer.
    static QPointer<ui::CommandBar> b;
    return b;
}

ui::CommandBarTool *mensaje()
{
    ui::CommandBar *b = barra().data();
    if (!b)
        return nullptr;
    ui::CommandBarBand *banda = b->Bands(QStringLiteral("sb"));
    return banda ? banda->Tool(QStringLiteral("Mensaje")) : nullptr;
}
} // namespace

void FijaBarraEstado(ui::CommandBar *b)
{
    barra() = b;
}

ui::CommandBar *BarraEstado()
{
    return barra().data();
}

void EscribeMensajeEstado(const QString &texto)
{
    if (ui::CommandBarTool *t = mensaje())
        t->setCaption(texto);
}

QString MensajeEstado()
{
    ui::CommandBarTool *t = mensaje();
    return t ? t->Caption() : QString();
}

} // namespace torvex::documents
