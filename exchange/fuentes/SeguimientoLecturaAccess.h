#pragma once

#include <QObject>
#include <QString>

namespace torvex::exchange {

// Follows the Access reads made on its thread while it lives. The reader
// process is then driven by its own signals from the thread's event loop
// instead of being waited for, so the windows of that thread go on
// answering while a foreign file is read (up to the reader's time limit);
// each read tells what it is reading and how much has arrived, and Detiene
// ends the read in progress at once (its reader is killed) and refuses
// every read after it: those files count as unreadable.
class SeguimientoLecturaAccess : public QObject
{
    Q_OBJECT
public:
    explicit SeguimientoLecturaAccess(QObject *padre = nullptr);
    ~SeguimientoLecturaAccess() override;

    void Detiene();
    bool Detenido() const { return detenido_; }

    // The one in place on this thread, if any.
    static SeguimientoLecturaAccess *Actual();

signals:
    // A read of `fichero` began (0 bytes) or more of its reply arrived.
    void Leyendo(const QString &fichero, qint64 recibidos);
    void Leido(const QString &fichero);
    void Detenida();

private:
    SeguimientoLecturaAccess *anterior_ = nullptr;
    bool detenido_ = false;
};

} // namespace torvex::exchange
