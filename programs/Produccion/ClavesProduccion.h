#pragma once

#include <QString>

namespace torvex::produccion {

// The suite's option keys under the current user, and the production
// options with their defaults the first time ("0" for the three checks and
// the list choice, empty article codes).
void CreaClavesProduccion();

// The production options as the order window reads them, fresh each time:
// -1 when orders are not processed into documents, else the kind chosen in
// the options window's list.
int LeeOpcionProcesar();
// "-1" when the option is off; else the article every new order makes
// (raw-material option) or the article the labour of a processed order is
// invoiced under (labour option).
QString LeeArticuloMateriaPrima();
QString LeeArticuloManoObra();

} // namespace torvex::produccion
