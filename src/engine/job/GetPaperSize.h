// The paper lookup: a Windows paper number's portrait size from the paper table PAP.
#pragma once

#include <cstdint>

namespace engine {

// Found (1): `width` and `height` receive the row's size in tenths of a millimetre. Not found,
// or the table does not open (0): they are left as they were. Opens PAP for this call only.
[[nodiscard]] std::uint8_t GetPaperSize(std::int32_t paperType, std::int32_t& width,
                                        std::int32_t& height);

}  // namespace engine
