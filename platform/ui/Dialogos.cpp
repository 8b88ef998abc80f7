/*
 * Keeps the pointer to the installed prompter and resolves which one answers, and holds the
 * helpers that split a message box's flags and translate file filters. An installed prompter wins,
 * then the start-up one while PruebaDeArranque() holds, then a Qt one built on first use.
 */
#include "platform/ui/Dialogos.h"

#include "platform/ui/BuclePrograma.h"
#include "platform/ui/DialogosQt.h"

#include <QRegularExpression>
#include <QStringList>

namespace torvex::ui {

namespace {
Dialogos *&actual()
{
    static Dialogos *d = nullptr;
    return d;
}
} // namespace

int BotonesDe(int flags) { return flags & 0x0F; }

int IconoDe(int flags) { return flags & 0x70; }

int BotonPorDefectoDe(int flags)
{
    // vbYesNo | vbDefaultButton2 is 260, which gives 2; with vbDefaultButton3 it gives 3, past the
    // two buttons, so 1 is returned.
    const int n = ((flags & 0xF00) >> 8) + 1;
    return n <= RespuestasDe(BotonesDe(flags)).size() ? n : 1;
}

QList<int> RespuestasDe(int botones)
{
    switch (botones) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int Dialogos::MsgBoxRotulada(const QString &texto, int flags, const QString &titulo, const QStringList &)
{
    return MsgBox(texto, flags, titulo);
}

Dialogos::~Dialogos()
{
    // A prompter that has already been replaced must not uninstall its successor.
    if (actual() == this)
        actual() = nullptr;
}

Dialogos &dialogos()
{
    if (actual())
        return *actual();
    if (PruebaDeArranque())
        return DialogosDeArranque();
    static DialogosQt qt;
    return qt;
}

void FijaDialogos(Dialogos *d) { actual() = d; }

QString FiltroQt(const QString &filtro)
{
    if (!filtro.contains(u'|'))
        return filtro;
    const QStringList partes = filtro.split(u'|');
    QStringList out;
    // Parts are taken in pairs, description then patterns, and an unpaired last part is dropped:
    // "Fotos (*.jpg)|*.jpg;*.png" becomes "Fotos (*.jpg *.png)".
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString descripcion = partes[i].trimmed();
        // Qt reads the patterns from the last parentheses; drop the ones the
        // description may already carry.
        static const QRegularExpression parentesis(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        descripcion.remove(parentesis);
        QStringList patrones = partes[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &p : patrones)
            p = p.trimmed();
        out << QStringLiteral("%1 (%2)").arg(descripcion, patrones.join(u' '));
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace torvex::ui
