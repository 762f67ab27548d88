// Players for Windows metafiles (WMF, with or without the placeable header, and EMF). Each plays
// the common records (lines, polylines, polygons, rectangles, ellipses, Béziers, pens, brushes,
// fonts, text, embedded bitmaps, mapping modes) into a vector drawing. Records they do not know
// are passed over. Every read is bounds-checked and the record count is capped, so a hostile file
// always ends; a file cut short before its end record, or with more records than the cap, is
// damaged and gives no picture.
#pragma once

#include <memory>
#include <string_view>

namespace platform::reports {

class Picture;

inline constexpr int kLargestMetafileRecordCount = 1'000'000;

std::shared_ptr<const Picture> PlayWmf(std::string_view bytes);
std::shared_ptr<const Picture> PlayEmf(std::string_view bytes);

}  // namespace platform::reports
