#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace torvex::tools {

// The tip of the day with the day's saint, shown once when the main window
// has opened if the user wants tips at start.
class truco : public QDialog
{
    Q_OBJECT
public:
    explicit truco(QWidget *padre = nullptr);

    void LEERCONSEJO();
    void leersanto();

private:
    QLabel *Label1_ = nullptr;
    QLabel *Label2_ = nullptr;
    QCheckBox *Check1_ = nullptr;
};

} // namespace torvex::tools
