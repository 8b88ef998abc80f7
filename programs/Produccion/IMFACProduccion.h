#pragma once

#include "documents/ventana/IMFAC.h"

#include <QLabel>
#include <QPointer>
#include <QString>

namespace torvex::produccion {

class FOrdenes;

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
    // The order window that closing the note readies for the next order;
    // none for a note dropped before it was shown.
    void FijaOrdenes(FOrdenes *ordenes);
    bool GrabarDocumento() override;
    // What the note says of its prices, over the side column; hidden when empty.
    void MuestraAvisoPrecio(const QString &texto);
    QLabel *AvisoPrecio() const { return avisoPrecio_; }

protected:
    // The note opens on its lines, already filled from the order: the party
    // code, where a new document begins, would clear it.
    void showEvent(QShowEvent *evento) override;
    // However the note closes, the main window's bars and menus come back
    // and the order window is cleared for the next order.
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The side bar's commands as this program has them: saving and printing
    // close the note; a new note or a conversion is no business of it.
    void accion(const QString &clave);

    // The order the note was made from: the order window may have moved on.
    QString numeroOrden_;
    QPointer<FOrdenes> ordenes_;
    QLabel *avisoPrecio_ = nullptr;
    bool cerrada_ = false;
};

} // namespace torvex::produccion
