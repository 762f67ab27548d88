// The paper lookup of the setup window: the settings' paper type looked up in the paper table,
// its name (and, for a standard paper, its size) copied into the settings buffer.
#pragma once

#include <cstdint>

namespace setup {

// The paper number of the custom size: its width and height are the user's.
inline constexpr std::int32_t kCustomPaper = 256;

// Reads the paper row of SET:PAPERTYPE into the PAP buffer (cleared when the table has no such
// row, so the type becomes 0 with a blank name), copies the type and the name's first 25
// characters into SET and, for any type but the custom one, the row's width and height too.
// `userPageSpec`, the Customise box's field, becomes 1 for the custom type and 0 otherwise.
void LoadPaper(std::uint8_t& userPageSpec);

// Reads the row of `paperType` into the PAP buffer; false (and the buffer cleared) when the
// table has none.
bool ReadPaperRow(std::int32_t paperType);

}  // namespace setup
