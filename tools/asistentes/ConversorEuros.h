#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace torvex::tools {

// Converts the open company's amounts between pesetas and euros, in the
// direction the main window set (SentidoConversion), after offering a
// backup: titled for that direction, it refuses a company that is not in
// the currency converted from as it opens, else asks once more, waits two
// seconds, runs, says how it ended and closes itself.
class ConversorEuros : public QDialog
{
    Q_OBJECT
public:
    explicit ConversorEuros(QWidget *padre = nullptr);

    void Form_Load();
    void Timer1_Timer();
    QTimer *Timer1() const { return timer1_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
    QProgressBar *progressBar1_ = nullptr;
    QTimer *timer1_ = nullptr;
    bool cargado_ = false;
};

} // namespace torvex::tools
