#pragma once

class QTreeWidget;

namespace torvex::reports {

// Fills a report dialog's printers tree: the root "Impresoras" (key "I")
// with one node per installed printer, keyed "I" and its place in the
// system's list, and the root "E-Mail" (key "E"), the mail destination. The printer the report
// parameters ask for becomes the current one when it is installed; the
// current printer's node is selected.
void LlenaArbolImpresoras(QTreeWidget *arbol);

} // namespace torvex::reports
