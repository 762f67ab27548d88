/*
 * Measures a bitmap's header and colour table, checks that its pixels are all there, and only then
 * lets Qt's BMP reader decode it. InfoSize gives the offset at which the colour table ends, and
 * BitsAreComplete judges the pixel data against the header. A .bmp file goes to Qt as it is, while
 * the two forms without a file header pass through WithFileHeader, which builds a whole file in
 * memory. A failed check gives a null image.
 */
#include "platform/reports/DibImage.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/reports/QtImageReading.h"

namespace platform::reports {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr std::size_t kFileHeaderSize = 14;

// Reads from the highest byte down, so 28 00 00 00 gives 40; a read past the end gives 0.
std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  if (at > bytes.size() || bytes.size() - at < static_cast<std::size_t>(size)) return 0;
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The size of the header and colour table at the start of `bytes`, when they fit in it.
std::optional<std::size_t> InfoSize(std::string_view bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const std::uint32_t header = Le(bytes, 0, 4);
  if (header < kCoreHeaderSize || header > bytes.size()) return std::nullopt;
  std::size_t table = 0;
  if (header == kCoreHeaderSize) {
    const std::uint32_t bits = Le(bytes, 10, 2);
    // Core colour tables have three bytes an entry: 8 bits a pixel make 256 * 3 = 768 bytes.
    if (bits <= 8) table = (std::size_t{1} << bits) * 3;
  } else {
    if (header < kInfoHeaderSize) return std::nullopt;
    const std::uint32_t bits = Le(bytes, 14, 2);
    const std::uint32_t compression = Le(bytes, 16, 4);
    const std::uint32_t used = Le(bytes, 32, 4);
    if (used > 65536) return std::nullopt;
    std::size_t entries = used;
    // No count of used colours means a full table: 4 bits a pixel give 16 entries, or 64 bytes.
    if (entries == 0 && bits <= 8) entries = std::size_t{1} << bits;
    table = entries * 4;
    // A 40-byte header is followed by three or four colour masks of 4 bytes each; longer headers
    // have them inside.
    if (header == kInfoHeaderSize && compression == kBitFields) table += 12;
    if (header == kInfoHeaderSize && compression == kAlphaBitFields) table += 16;
  }
  const std::size_t size = header + table;
  if (size > bytes.size()) return std::nullopt;
  return size;
}

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// Whether a run-length stream reaches its end-of-bitmap code before the data ends.
bool RunLengthEnds(std::string_view bits, bool fourBit) {
  std::size_t at = 0;
  while (at + 1 < bits.size()) {
    const unsigned count = static_cast<unsigned char>(bits[at]);
    const unsigned code = static_cast<unsigned char>(bits[at + 1]);
    at += 2;
    if (count != 0) continue;  // a run of one value
    if (code == 1) return true;  // end of bitmap
    if (code == 0) continue;     // end of line
    if (code == 2) {             // a jump: two more bytes
      at += 2;
      continue;
    }
    std::size_t literal = fourBit ? (code + 1) / 2 : code;
    // Literal data is padded to an even length: 5 four-bit pixels take 3 bytes and one of padding.
    at += literal + (literal & 1);
  }
  return false;
}

// Whether `bits` hold all the pixels that the header at the start of `info` announces; Qt's
// reader would draw a cut-off file in part.
bool BitsAreComplete(std::string_view info, std::string_view bits) {
  std::uint64_t width, height, depth;
  std::uint32_t compression = kRgb;
  if (Le(info, 0, 4) == kCoreHeaderSize) {
    width = Le(info, 4, 2);
    height = Le(info, 6, 2);
    depth = Le(info, 10, 2);
  } else {
    width = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(Le(info, 4, 4)))));
    // A negative height marks rows stored top down; widening to 64 bits first lets abs take even
    // the lowest 32-bit value.
    height = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(Le(info, 8, 4)))));
    depth = Le(info, 14, 2);
    compression = Le(info, 16, 4);
  }
  if (compression == kRle8) return RunLengthEnds(bits, false);
  if (compression == kRle4) return RunLengthEnds(bits, true);
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) return false;
  // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which take 32 bytes.
  const std::uint64_t stride = (width * depth + 31) / 32 * 4;
  return stride * height <= bits.size();
}

QImage WithFileHeader(std::string_view info, std::size_t infoSize, std::string_view bits) {
  if (!BitsAreComplete(info, bits)) return {};
  const std::size_t total = kFileHeaderSize + infoSize + bits.size();
  if (total > 0xFFFFFFFFu) return {};
  std::string file;
  file.reserve(total);
  auto put = [&file](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) file.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  file += "BM";
  put(static_cast<std::uint32_t>(total), 4);
  put(0, 4);
  // Where the pixels start: 14 + 40 + 1024 = 1078 for a 40-byte header with 256 colours.
  put(static_cast<std::uint32_t>(kFileHeaderSize + infoSize), 4);
  file.append(info.substr(0, infoSize));
  file.append(bits);
  return ReadImageWithQt(file, "bmp");
}

}  // namespace

QImage DecodeBmpFile(std::string_view bytes) {
  if (bytes.size() < kFileHeaderSize + 4 || bytes.substr(0, 2) != "BM") return {};
  const std::string_view dib = bytes.substr(kFileHeaderSize);
  const std::optional<std::size_t> infoSize = InfoSize(dib);
  const std::uint32_t bitsAt = Le(bytes, 10, 4);
  // The pixels may start later than the table's end but not inside it; the upper bound also keeps
  // the substr below from throwing.
  if (!infoSize || bitsAt < kFileHeaderSize + *infoSize || bitsAt > bytes.size()) return {};
  if (!BitsAreComplete(dib, bytes.substr(bitsAt))) return {};
  return ReadImageWithQt(bytes, "bmp");
}

QImage DecodeDibFile(std::string_view bytes) {
  const std::optional<std::size_t> infoSize = InfoSize(bytes);
  if (!infoSize) return {};
  return WithFileHeader(bytes, *infoSize, bytes.substr(*infoSize));
}

QImage DecodeDib(std::string_view info, std::string_view bits) {
  const std::optional<std::size_t> infoSize = InfoSize(info);
  if (!infoSize) return {};
  return WithFileHeader(info, *infoSize, bits);
}

}  // namespace platform::reports
