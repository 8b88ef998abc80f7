#pragma once

#include "platform/devices/Lanzador.h"

#include <QHash>
#include <QList>

namespace torvex::devices {

// Test double of the launcher: records every call and starts nothing. Each
// call answers Hecho unless a result was set for its program, document or topic.
class LanzadorGrabador : public Lanzador
{
public:
    enum class Tipo { Programa, Documento, Ayuda };
    struct Llamada {
        Tipo tipo = Tipo::Programa;
        QString objetivo; // program, document or address, help topic
        QStringList argumentos;
        QString carpeta;
        EstiloVentana estilo = EstiloVentana::Normal;
    };

    // Installs itself as the current launcher when asked to.
    explicit LanzadorGrabador(bool instalar = true);

    void FijaResultado(const QString &objetivo, const ResultadoLanzamiento &r) { resultados_.insert(objetivo, r); }
    const QList<Llamada> &Llamadas() const { return llamadas_; }
    void Limpia() { llamadas_.clear(); }
    // Ends, in the order they were started, the programs started through
    // EjecutaYAvisa that are still "running"; each gets that exit code.
    int ProgramasEnMarcha() const { return int(enMarcha_.size()); }
    void TerminaProgramas(int codigo = 0);

    ResultadoLanzamiento EjecutaPrograma(const QString &programa, const QStringList &argumentos = {},
                                         const QString &carpetaTrabajo = QString(),
                                         EstiloVentana estilo = EstiloVentana::Normal) override;
    ResultadoLanzamiento EjecutaYAvisa(const QString &programa, const QStringList &argumentos,
                                       const QString &carpetaTrabajo,
                                       std::function<void(int codigo)> alTerminar) override;
    ResultadoLanzamiento AbreDocumento(const QString &rutaODireccion) override;
    ResultadoLanzamiento MuestraAyuda(const QString &tema) override;

private:
    ResultadoLanzamiento registra(Llamada l);

    QList<Llamada> llamadas_;
    QHash<QString, ResultadoLanzamiento> resultados_;
    QList<std::function<void(int)>> enMarcha_;
};

} // namespace torvex::devices
