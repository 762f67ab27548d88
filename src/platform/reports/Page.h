// One page as the report composes it: what to draw where, in drawing order. Texts and picture
// names live in one byte buffer, so that composing a page allocates nothing once the buffers
// have grown to a page's size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reports/ReportDefinition.h"

namespace platform::reports {

struct PageItem {
  enum class Kind : std::uint8_t { kText, kPicture };
  Kind kind = Kind::kText;
  std::uint32_t font = 0;  // a text's font, an index into the report's FontTable
  std::int32_t x = 0, y = 0, width = 0, height = 0;  // thousandths of an inch on the page
  std::uint32_t offset = 0, length = 0;              // the text (Windows-1252) or the picture's path
  // A fixed-pitch text's characters as its control holds them, trailing blanks included: the
  // control's width over these is the pitch a stand-in face is drawn at. 0 for other texts.
  std::uint32_t characters = 0;
};

class Page {
 public:
  // Empties the page and gives it its size in thousandths of an inch.
  void Reset(int width, int height, bool landscape) {
    width_ = width;
    height_ = height;
    landscape_ = landscape;
    items_.clear();
    bytes_.clear();
  }

  void AddText(const Rect& at, std::uint32_t font, std::string_view text, std::size_t characters) {
    items_.push_back(Item(PageItem::Kind::kText, at, font, text));
    items_.back().characters = static_cast<std::uint32_t>(characters);
  }
  void AddPicture(const Rect& at, std::string_view path) {
    items_.push_back(Item(PageItem::Kind::kPicture, at, 0, path));
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Landscape() const { return landscape_; }
  const std::vector<PageItem>& Items() const { return items_; }
  std::string_view BytesOf(const PageItem& item) const {
    return std::string_view(bytes_).substr(item.offset, item.length);
  }

 private:
  PageItem Item(PageItem::Kind kind, const Rect& at, std::uint32_t font, std::string_view bytes) {
    PageItem item;
    item.kind = kind;
    item.font = font;
    item.x = at.x;
    item.y = at.y;
    item.width = at.width;
    item.height = at.height;
    item.offset = static_cast<std::uint32_t>(bytes_.size());
    item.length = static_cast<std::uint32_t>(bytes.size());
    bytes_.append(bytes);
    return item;
  }

  int width_ = 0;
  int height_ = 0;
  bool landscape_ = false;
  std::vector<PageItem> items_;
  std::string bytes_;
};

}  // namespace platform::reports
