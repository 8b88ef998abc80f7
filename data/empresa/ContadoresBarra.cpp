#include "data/empresa/ContadoresBarra.h"

#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "platform/ui/CommandBarTool.h"

#include <QWidget> // CommandBarTool.h keeps a QPointer<QWidget> over a forward declaration

namespace torvex::data {

void RellenaComboCanales()
{
    ui::CommandBarTool *canal = HerramientaBanda(QStringLiteral("CANAL"));
    auto anade = [canal](const QString &texto) {
        if (canal)
            canal->AddItem(texto);
    };
    if (canal)
        canal->ClearItems();

    dao::RecordsetRef &rs = RsContadorTabla;
    try {
        rs->setIndex("IdContadorIndice");
        rs->MoveFirst();
    } catch (const dao::Error &) {
        // an empty table has no first row; the test below tells
    }

    bool vacia = true;
    try {
        vacia = rs->eof() && rs->bof();
    } catch (const dao::Error &) {
        // unreadable counters count as none
    }
    if (vacia) {
        anade(QStringLiteral("00"));
    } else {
        try {
            rs->MoveFirst();
        } catch (const dao::Error &) {
        }
        for (;;) {
            try {
                if (rs->eof())
                    break;
            } catch (const dao::Error &) {
                break;
            }
            try {
                anade(rs->value("IdContador").toString());
            } catch (const dao::Error &) {
            }
            try {
                rs->MoveNext();
            } catch (const dao::Error &) {
                break; // never loop on a row that cannot be left
            }
        }
    }
    if (canal && canal->ListCount() > 0)
        canal->setListIndex(0);
}

} // namespace torvex::data
