// Reads picture files for reports and windows. JPEG goes through libjpeg, BMP, DIB, GIF, ICO,
// CUR (and PNG) through Qt's image readers with an allocation limit, WMF and EMF through this
// layer's own metafile players as vector drawings. The format is told by the file's first
// bytes, not by its name. A missing, damaged or oversized file gives no picture.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform::reports {

class Picture;

enum class PictureFormat { kUnknown, kJpeg, kBmp, kDib, kGif, kIco, kCur, kPng, kWmf, kEmf };

inline constexpr std::size_t kLargestPictureFile = 64u << 20;
// Raster images with more pixels than this are refused before they are decoded.
inline constexpr long long kLargestPictureArea = 64ll << 20;
inline constexpr int kLargestPictureSide = 32768;

PictureFormat SniffPictureFormat(std::string_view bytes);

[[nodiscard]] std::shared_ptr<const Picture> DecodePicture(std::string_view bytes);

// `path` is a native path.
[[nodiscard]] std::shared_ptr<const Picture> LoadPicture(const std::string& path);

}  // namespace platform::reports
