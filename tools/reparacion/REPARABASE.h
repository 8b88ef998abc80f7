#pragma once

#include "tools/reparacion/CompactacionEmpresas.h"

#include <QDialog>

class QProgressBar;

namespace torvex::ui {
class FlexGrid;
class SideBar;
}

namespace torvex::tools {

// Compacts the database files of the companies the user ticks. "&Empezar"
// closes every database, compacts, tells the user which files were left as
// they were, and ends the program so that it starts again on the new files.
class REPARABASE : public QDialog
{
    Q_OBJECT
public:
    explicit REPARABASE(QWidget *padre = nullptr);

    // Compacts the ticked companies' folders; the result of the last run.
    void REPARACOMPACTA();
    const ResultadoCompactacion &Resultado() const { return resultado_; }

    void Comando(const QString &clave);

private:
    void llenaEmpresas();
    void avisaFallos();

    ui::FlexGrid *reja_ = nullptr;
    ui::SideBar *barra_ = nullptr;
    QProgressBar *progreso_ = nullptr;
    ResultadoCompactacion resultado_;
};

} // namespace torvex::tools
