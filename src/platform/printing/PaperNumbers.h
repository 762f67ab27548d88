// The Windows paper number and the size of a media name as CUPS reports it: a PWG self-describing name
// ("iso_a4_210x297mm", "na_letter_8.5x11in") or a PPD page size ("A4", "Letter").
#pragma once

#include <string_view>

#include "platform/printing/PaperSize.h"

namespace platform::printing {

// 9 for A4, 1 for Letter, 5 for Legal, ...; a name that is not known but carries its size is
// matched by that size (within a millimetre, either way round); 0 when nothing matches.
int PaperNumberFromMedia(std::string_view media);

// The size of a media name: a known paper's by its name, else the size a self-describing name
// carries; unknown when it is neither.
PaperSize PaperSizeFromMedia(std::string_view media);

}  // namespace platform::printing
