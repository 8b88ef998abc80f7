#pragma once

#include <QDialog>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::tools {

// The about box: the version and a short summary of the workstation for
// support calls (memory, system, processor, screen, mouse, the program).
class ACERCA : public QDialog
{
    Q_OBJECT
public:
    explicit ACERCA(QWidget *padre = nullptr);

    // Starts the system information tool of the installation, or says it
    // is not available.
    void StartSysInfo();

private:
    void RellenaInformacionSistema();

    ui::FlexGrid *Grid1_ = nullptr;
};

} // namespace torvex::tools
