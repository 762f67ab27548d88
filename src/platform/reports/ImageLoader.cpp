/*
 * Turns a file or a block of bytes into a picture. LoadPicture checks the size and reads the whole
 * file, SniffPictureFormat picks a format from the leading bytes, and DecodePicture hands the
 * bytes to the matching decoder. Raster decoders give an image that Picture::FromImage wraps,
 * while the metafile players return a picture themselves. Unreadable files and unknown formats
 * come back as nullptr.
 */
#include "platform/reports/ImageLoader.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/reports/DibImage.h"
#include "platform/reports/JpegDecoder.h"
#include "platform/reports/MetafilePlayers.h"
#include "platform/reports/Picture.h"
#include "platform/reports/QtImageReading.h"

namespace platform::reports {

namespace {

// Input that is too short reads as 0, which equals none of the values tested below, so the
// sniffing needs no length checks of its own.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at + 4) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
}

std::uint16_t Le16(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at + 2) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

PictureFormat SniffPictureFormat(std::string_view bytes) {
  if (StartsWith(bytes, "\xFF\xD8\xFF")) return PictureFormat::kJpeg;
  if (StartsWith(bytes, "BM")) return PictureFormat::kBmp;
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return PictureFormat::kGif;
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return PictureFormat::kPng;
  // The length is spelled out because a view made from the bare literal would end at its first
  // zero byte and match anything.
  if (StartsWith(bytes, std::string_view("\0\0\1\0", 4))) return PictureFormat::kIco;
  if (StartsWith(bytes, std::string_view("\0\0\2\0", 4))) return PictureFormat::kCur;
  if (Le32(bytes, 0) == 0x9AC6CDD7u) return PictureFormat::kWmf;
  if ((Le16(bytes, 0) == 1 || Le16(bytes, 0) == 2) && Le16(bytes, 2) == 9) return PictureFormat::kWmf;
  // A leading 1 alone says little, so the signature at byte 40 has to agree as well.
  if (Le32(bytes, 0) == 1 && Le32(bytes, 40) == 0x464D4520u) return PictureFormat::kEmf;
  const std::uint32_t header = Le32(bytes, 0);
  if (header == 12 || header == 40 || header == 52 || header == 56 || header == 64 || header == 108 ||
      header == 124) {
    return PictureFormat::kDib;
  }
  return PictureFormat::kUnknown;
}

std::shared_ptr<const Picture> DecodePicture(std::string_view bytes) {
  switch (SniffPictureFormat(bytes)) {
    case PictureFormat::kJpeg:
      return Picture::FromImage(DecodeJpeg(bytes));
    case PictureFormat::kBmp:
      return Picture::FromImage(DecodeBmpFile(bytes));
    case PictureFormat::kDib:
      return Picture::FromImage(DecodeDibFile(bytes));
    case PictureFormat::kGif:
      return Picture::FromImage(ReadImageWithQt(bytes, "gif"));
    case PictureFormat::kIco:
      return Picture::FromImage(ReadImageWithQt(bytes, "ico"));
    case PictureFormat::kCur:
      return Picture::FromImage(ReadImageWithQt(bytes, "cur"));
    case PictureFormat::kPng:
      return Picture::FromImage(ReadImageWithQt(bytes, "png"));
    case PictureFormat::kWmf:
      return PlayWmf(bytes);
    case PictureFormat::kEmf:
      return PlayEmf(bytes);
    case PictureFormat::kUnknown:
      break;
  }
  return nullptr;
}

std::shared_ptr<const Picture> LoadPicture(const std::string& path) {
  std::error_code error;
  // The overloads that take an error code report a failure through it instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size is checked before the buffer is allocated; a file of exactly 64 MiB still passes.
  if (error || size == 0 || size > kLargestPictureFile) return nullptr;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream file(path, std::ios::binary);
  // If the file has shrunk since it was measured, the short read fails here and no partial data is
  // decoded.
  if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return nullptr;
  return DecodePicture(bytes);
}

}  // namespace platform::reports
