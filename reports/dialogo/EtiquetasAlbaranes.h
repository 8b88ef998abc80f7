#pragma once

namespace torvex::reports {

// Fills the user's shipping-label file from the delivery notes numbered
// desde to hasta, of every series: one label per parcel (the delivery note's
// parcel count, rounded to a whole number), with the customer, the shipping
// address and the province of its postal code. A value longer than its label
// field leaves that field empty. The labels are written in one unit of work;
// false when the delivery notes could not be read or the labels not written.
bool METODIRECCIONES(double desde, double hasta);

// What the print command does before printing shipping labels: the user's
// label file is rebuilt from nothing (closed, deleted, created, opened) and
// filled as above.
bool RehaceEtiquetasEnvio(double desde, double hasta);

} // namespace torvex::reports
