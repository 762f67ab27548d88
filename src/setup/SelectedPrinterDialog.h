// The print dialog on the process's selected printer: it opens showing the selected printer
// and its settings, and when the user confirms, the printer chosen becomes the selected one
// with the settings chosen in the dialog.
#pragma once

#include <optional>
#include <string_view>

namespace setup {

// A Windows paper number with its portrait size in tenths of a millimetre (0 x 0 when the
// dialog names none): the size is what a custom paper (256) is.
struct PaperChoice {
  int number = 0;
  int width = 0;
  int height = 0;
};

// Shows the print dialog (without the Selection option) captioned `caption`, opening at
// `shownPaper` when it names a paper and at the printer's own otherwise. Returns the paper
// chosen when the user confirmed (the chosen printer's own when the dialog names none),
// nullopt when cancelled. Every value the dialog hands back is taken: the dialog offers the
// chosen printer's own choices, so what it shows is what is kept.
std::optional<PaperChoice> ShowPrintDialogOnSelection(std::string_view caption, PaperChoice shownPaper = {});

// Duplex between the dialog's Windows numbering (1 one-sided, 2 long edge, 3 short edge) and
// the printer selection's (0 one-sided, 1 or 2 long edge, 3 short edge).
int DialogDuplexFromSelection(int duplex);
int SelectionDuplexFromDialog(int duplex);

}  // namespace setup
