#pragma once

#include <QString>
#include <QStringList>

namespace torvex::kovel {

// The argument text as the main program writes it: characters 1 to 5 the
// company, character 6 whatever it is, the user from character 7 on.
struct ArgumentosKovel {
    QString empresa;
    QString usuario;
    QString rechazo; // the message that refuses it; empty when it may start
};
ArgumentosKovel LeeArgumentos(const QString &texto);

// The words the program was started with, joined into its argument text.
QString TextoArgumentos(const QStringList &argumentos);

// The checks a start passes before anything is opened or created: the
// launch ticket the main program left for this user and company, a user of
// the users database and a company of the companies database. The message
// that refuses the start, or an empty text.
QString CompruebaArranque(const ArgumentosKovel &a);

// The lookups this program offers: customers by name only, and the zones
// of the maintenance listing's range boxes.
void ConectaBusquedas();

// Starts the technical-service program: checks its arguments, then shows its
// bar with the company open, and runs until the bar is closed.
int ArrancaKovel(const QStringList &argumentos);

} // namespace torvex::kovel
