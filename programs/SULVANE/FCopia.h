#pragma once

#include "programs/SULVANE/VentanaArchivos.h"

namespace torvex::sulvane {

// The backup window: the companies and their files in a tree, a grid to
// mark the files of one node, the archive's name and notes, and the run.
class FCopia : public VentanaArchivos
{
    Q_OBJECT
public:
    explicit FCopia(QWidget *padre = nullptr);

    void CargaArbol();
    void MuestraFicherosEmpresa(const QString &codigo);
    void MuestraFicherosAsientos(const QString &carpeta);
    void MarcaFichero(const QString &codigo, const QString &nombre, quint8 marca) override;
    void PulsaNodo(QTreeWidgetItem *nodo) override;
    void EligeNombre();
    void RealizaCopia();

protected:
    void Comenzar() override { RealizaCopia(); }
    void Examina() override { EligeNombre(); }
    quint8 NuevaMarca(const QString &actual) const override { return actual == QLatin1String("0") ? 1 : 0; }
};

} // namespace torvex::sulvane
