#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace torvex::sulvane {

// The settings dialog: shows the settings when it opens and writes every one
// of them back however it closes; there is no cancel.
class FOpciones : public QDialog
{
    Q_OBJECT
public:
    explicit FOpciones(QWidget *padre = nullptr);

    QLineEdit *RFN, *RTV;
    QLineEdit *Disquete; // the removable-media folder that stands for drive A:
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6;
    QCheckBox *Check1, *Check2, *Check3;
    QTabWidget *SSTab1;
    QLabel *Image5;

    // The browse pictures: a chosen file is taken only when it is the
    // program asked for (name compared without regard to case) and exists.
    void BuscaFenlora();
    void BuscaTorVex();

    void done(int r) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void busca(const QString &programa);
    bool guardado_ = false;
};

} // namespace torvex::sulvane
