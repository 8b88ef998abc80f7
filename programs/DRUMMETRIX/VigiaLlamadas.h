#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvex::drummetrix {

struct Llamada {
    QString numero;
    qint64 grupo = 0;      // the call-distribution group
    QStringList clientes;  // the customers whose phones carry the number
};

// Watches the file a telephony program writes for each incoming call. Only
// the file's modification time is read on each look; the file is copied and
// read when that time changes. The call already there at the first look is
// not announced; a file that appears later is a call. Only a regular file of
// at most TamanoMaximo bytes is read: a pipe or a device in its place, or a
// huge file, is passed over.
class VigiaLlamadas
{
public:
    explicit VigiaLlamadas(QString carpeta);

    // One look. The call to announce, when the file changed and names a number.
    std::optional<Llamada> Comprueba();
    // "Ultima llamada " and the file's time, for the tray's tip.
    QString Consejo() const { return consejo_; }

    static Llamada LeeFichero(const QString &ruta);
    static Llamada Interpreta(const QByteArray &contenido);
    // The whole of a regular file no larger than TamanoMaximo, opened without
    // waiting (a pipe never blocks the watch); nothing otherwise.
    static std::optional<QByteArray> LeeRegular(const QString &ruta);
    static constexpr qint64 TamanoMaximo = 64 * 1024;
    // The message the user sees: the number, the group and who is calling.
    static QString Mensaje(const Llamada &l);
    // The customers of every company whose phones list this number; the
    // number is compared as a value.
    static QStringList BuscaClientes(const QString &numero);

    static const QString Fichero;
    static const QString Copia;

private:
    QString carpeta_;
    QString consejo_;
    std::optional<QDateTime> ultima_;
    bool mirado_ = false; // the first look was made
};

} // namespace torvex::drummetrix
