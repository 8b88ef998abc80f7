#pragma once

#include "documents/ventana/IMFAC.h"

#include <QString>

namespace torvex::produccion {

// The production program's document window: the delivery note of one
// finished order, opened by the order window's "Procesar". The user sees the
// note filled from the order, completes it, saves or prints it; each save
// stores the note and its order's link together.
class IMFACProduccion : public documents::IMFAC
{
    Q_OBJECT
public:
    explicit IMFACProduccion(const QString &numeroOrden, QWidget *padre = nullptr);

    const QString &NumeroOrden() const { return numeroOrden_; }
    // The window filled again from another order: its save links to that one.
    void FijaNumeroOrden(const QString &numeroOrden) { numeroOrden_ = numeroOrden; }
    bool GrabarDocumento() override;

protected:
    // The note opens on its lines, already filled from the order: the party
    // code, where a new document begins, would clear it.
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The order the note was made from: the order window may have moved on.
    QString numeroOrden_;
};

} // namespace torvex::produccion
