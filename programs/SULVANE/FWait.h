#pragma once

#include <QWidget>

namespace torvex::sulvane {

// The notice shown while a window gathers its list of files; painted at
// once, since its creator keeps the thread busy right after.
class FWait : public QWidget
{
    Q_OBJECT
public:
    explicit FWait(QWidget *padre = nullptr);
};

} // namespace torvex::sulvane
