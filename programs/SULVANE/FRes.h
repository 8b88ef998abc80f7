#pragma once

#include "platform/archive/DestinoEscritura.h"
#include "programs/SULVANE/VentanaArchivos.h"

#include <memory>

namespace torvex::sulvane {

// The restore window: an archive chosen, its notes and contents by company,
// the files ticked and put back under the data folder.
class FRes : public VentanaArchivos
{
    Q_OBJECT
public:
    explicit FRes(QWidget *padre = nullptr);
    ~FRes() override;

    void LeeArchivo(const QString &texto);
    void CargaArbolContenido();
    void MuestraFicherosEmpresa(const QString &codigo);
    void MuestraFicherosAsientos(const QString &carpeta);
    void MarcaFichero(const QString &codigo, const QString &nombre, quint8 marca) override;
    void PulsaNodo(QTreeWidgetItem *nodo) override;
    void Examina() override;
    void RealizaRestauracion();
    // The archive read last, as the restore reads it (a joined set of
    // volumes lies in a work folder of its own).
    QString ArchivoLeido() const { return leido_; }

    void done(int r) override;

protected:
    void Comenzar() override;
    quint8 NuevaMarca(const QString &actual) const override { return actual == QLatin1String("1") ? 2 : 1; }

private:
    QString leido_;
    std::unique_ptr<archive::CarpetaDeTrabajo> temporal_;
};

} // namespace torvex::sulvane
