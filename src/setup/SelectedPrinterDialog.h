// The print dialog on the process's selected printer: it opens showing the selected printer
// and its settings, and when the user confirms, the printer chosen becomes the selected one
// with the settings chosen in the dialog.
#pragma once

#include <optional>
#include <string_view>

namespace setup {

// Shows the print dialog (without the Selection option) captioned `caption`. Returns the
// Windows paper number chosen when the user confirmed (the chosen printer's own when the
// dialog names none, or when the user switched printers and left the paper as shown), nullopt
// when cancelled. Copies and scale are taken as the dialog hands them back; the printer's other
// values, when handed back unchanged after a switch of printers, are the chosen printer's own.
std::optional<int> ShowPrintDialogOnSelection(std::string_view caption);

// Duplex between the dialog's Windows numbering (1 one-sided, 2 long edge, 3 short edge) and
// the printer selection's (0 one-sided, 1 or 2 long edge, 3 short edge).
int DialogDuplexFromSelection(int duplex);
int SelectionDuplexFromDialog(int duplex);

}  // namespace setup
