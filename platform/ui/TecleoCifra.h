#pragma once

#include "platform/ui/LecturaCifras.h"

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace torvex::ui {

// What was typed into a line box that takes a figure, key by key: the text
// the user's last key left, and the keys the box let fall (past its length,
// or that its mask or its validator took not), without which what it holds
// is none of what was typed. A box's watch keeps one (VigiaCifras), and so
// does a grid's open cell.
class TecleoCifra : public QObject
{
public:
    explicit TecleoCifra(QLineEdit *caja);

    // The box entered anew: the keys typed start again.
    void Empieza();
    // A key about to reach the box (after the window had its say on it).
    void NotaTecla(const QKeyEvent *tecla);
    // Text about to be pasted into the box: typed as it came, what the box
    // will not keep of it (a tab, a control character, what its mask takes
    // not) among what fell.
    void NotaPegado(const QString &texto);
    // Whether the box holds typing not judged yet: a text the window put
    // there since is the window's own.
    bool Pendiente() const;
    // Why what was typed is no figure of `tipo` (named as typed, keys that
    // fell included); empty when it is one, or nothing was typed.
    QString Motivo(const TipoCifra &tipo);
    // What was typed was judged and taken.
    void Tomado();
    // What was typed was refused, naming it: what the box shows is what is
    // judged from now on, and what is typed next starts anew.
    void Rechazado();
    // What the box shows of what was typed: a masked one with its blanks.
    QString Texto() const;

private:
    // What the user gave the box (a key, a paste), before the box takes it.
    void llega(const QString &texto);

    QLineEdit *caja_;
    QString tecleado_; // the box's text as the last key left it
    bool hayTecleo_ = false;
    QString tecleo_;    // the keys typed since the box was entered
    QString caidas_;    // those it let fall
    QString pendiente_; // the key just pressed, until the box takes it
};

} // namespace torvex::ui
