#pragma once

#include "platform/ui/DialogosQt.h"

namespace torvex::actualizacion {

// The importer's prompter: the Qt dialogs, but a message too tall for the
// screen (the run's summary, a line for every table of every company and
// year) shows its text in a box that scrolls, inside the screen with its
// buttons in reach; a shorter one is the usual message box.
class DialogosImportador : public ui::DialogosQt
{
public:
    int MsgBox(const QString &texto, int flags = ui::vbOKOnly, const QString &titulo = QString()) override;
    int MsgBoxRotulada(const QString &texto, int flags, const QString &titulo, const QStringList &rotulos) override;
};

} // namespace torvex::actualizacion
