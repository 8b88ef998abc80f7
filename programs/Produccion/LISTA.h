#pragma once

#include "platform/report/DocumentoInforme.h"

#include <QDialog>

#include <optional>

namespace torvex::produccion {

// The production program's report dialog: previews or prints the template
// of the report parameters, each table from its file, with the selection of
// the report kind. Clears the parameters when it closes.
class LISTA : public QDialog
{
    Q_OBJECT
public:
    explicit LISTA(QWidget *padre = nullptr);
    ~LISTA() override;

    // The report laid out from the parameters as they stand; nothing, with
    // the reason, when the template or a table cannot be read.
    static std::optional<report::DocumentoInforme> Compone(QString *error);

    void Visualizar();
    void Imprimir();
};

} // namespace torvex::produccion
