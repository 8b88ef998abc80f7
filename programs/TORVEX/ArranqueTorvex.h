#pragma once

namespace torvex::programa {

// Registers in the window catalogue the windows of the main window's
// commands that the session cannot build itself: the document window and
// the small maintenance windows of the masters; puts the postings into the
// document saves, and the finishing of a currency conversion cut short into
// the company's opening; and the printing of reports (ConectaInformes).
void ConectaVentanas();

// The report dialog every window prints through, the maintenance windows'
// listings on it, and its lookups on the lookup dialog.
void ConectaInformes();

// The program's start: the shipped files copied into the program folder
// (templates a user changed are kept), the login window, then the main window after a
// successful login. Returns the event loop's result.
int ArrancaTorvex();

} // namespace torvex::programa
