#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace torvex::session {

// Refuses a second copy of the program on the same computer: the first copy
// holds a lock file in the program folder, named after the computer so that
// the workstations sharing the folder never block each other. The file
// "MultiInstancia.txt" in the program folder lets every copy start.
class InstanciaUnica
{
public:
    explicit InstanciaUnica(const QString &carpetaPrograma);
    ~InstanciaUnica();

    // True when this copy may go on (it holds the lock, or several copies are
    // allowed). The lock stays held while the object lives.
    bool Adquiere();

    static bool PermiteVariasCopias(const QString &carpetaPrograma);

private:
    QString carpeta_;
    std::unique_ptr<QLockFile> bloqueo_;
};

} // namespace torvex::session
