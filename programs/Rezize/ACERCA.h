#pragma once

#include <QDialog>

namespace torvex::rezize {

// The about window: the program, its build and the maker.
class ACERCA : public QDialog
{
    Q_OBJECT
public:
    explicit ACERCA(QWidget *padre = nullptr);
};

} // namespace torvex::rezize
