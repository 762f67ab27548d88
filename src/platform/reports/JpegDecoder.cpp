/*
 * Decodes a JPEG held in memory into an RGB image. DecodeJpeg allocates one Decoder, installs the
 * error handlers, runs Decode and then destroys the libjpeg state whatever the outcome. Decode
 * feeds the bytes through a memory source and reads scanlines into the image, converting CMYK
 * pixels on the way. The callbacks get back to the shared state through the err and client_data
 * pointers.
 */
#include "platform/reports/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "platform/reports/ImageLoader.h"

namespace platform::reports {

namespace {

// `base` must stay the first member: libjpeg holds a pointer to it, and LeaveOnError casts that
// pointer back to the whole struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

// libjpeg does not expect error_exit to return, so this jumps to the setjmp in Decode, which then
// returns false.
void LeaveOnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  std::longjmp(manager->escape, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

// The whole file is in memory; this source hands it to libjpeg in one piece.
void InitSource(j_decompress_ptr) {}
void NoteTruncated(j_decompress_ptr info);
boolean FillInput(j_decompress_ptr info) {
  // Past the end of the file: an end-of-image marker lets libjpeg stop cleanly, and the
  // picture is refused afterwards.
  NoteTruncated(info);
  static const JOCTET kEnd[] = {0xFF, JPEG_EOI};
  info->src->next_input_byte = kEnd;
  info->src->bytes_in_buffer = sizeof kEnd;
  return TRUE;
}
// With 10 bytes left, a skip of 10 just empties the buffer, while a skip of 11 goes to FillInput
// and marks the picture as truncated.
void SkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr& source = *info->src;
  if (static_cast<unsigned long>(count) > source.bytes_in_buffer) {
    FillInput(info);
  } else {
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<std::size_t>(count);
  }
}
void TermSource(j_decompress_ptr) {}

// Everything with a destructor lives here, outside the function that calls setjmp, so that a
// jump out of libjpeg skips no destructor.
struct Decoder {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_source_mgr source{};
  QImage image;
  std::vector<JSAMPLE> row;
  bool truncated = false;
};

void NoteTruncated(j_decompress_ptr info) { static_cast<Decoder*>(info->client_data)->truncated = true; }

// Adobe's CMYK JPEGs store the inks inverted; either way the result is an RGB pixel.
QRgb FromCmyk(int c, int m, int y, int k, bool inverted) {
  // Inverted, 255 means no ink: c = 255 with k = 128 gives red 255 * 128 / 255 = 128. In the plain
  // form, c = 0 with k = 127 gives the same 128.
  if (inverted) {
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
  }
  return qRgb((255 - c) * (255 - k) / 255, (255 - m) * (255 - k) / 255, (255 - y) * (255 - k) / 255);
}

bool Decode(Decoder& decoder, std::string_view bytes) {
  jpeg_decompress_struct& info = decoder.info;
  // This must come before the first libjpeg call, since any of them may raise an error that jumps
  // here.
  if (setjmp(decoder.errors.escape) != 0) return false;

  jpeg_create_decompress(&info);
  info.client_data = &decoder;
  decoder.source.init_source = InitSource;
  decoder.source.fill_input_buffer = FillInput;
  decoder.source.skip_input_data = SkipInput;
  decoder.source.resync_to_restart = jpeg_resync_to_restart;
  decoder.source.term_source = TermSource;
  decoder.source.next_input_byte = reinterpret_cast<const JOCTET*>(bytes.data());
  decoder.source.bytes_in_buffer = bytes.size();
  info.src = &decoder.source;

  // Markers are kept only if asked for before the header is read.
  jpeg_save_markers(&info, JPEG_APP0 + 14, 0xFFFF);  // Adobe marker: inverted CMYK
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  // Both limits are inclusive: 32768 x 2048 is exactly 64 << 20 pixels and passes, 32768 x 2049
  // does not.
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > unsigned(kLargestPictureSide) ||
      info.image_height > unsigned(kLargestPictureSide) ||
      static_cast<long long>(info.image_width) * info.image_height > kLargestPictureArea) {
    return false;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  bool inverted = false;
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 14 && marker->data_length >= 5 &&
        std::string_view(reinterpret_cast<const char*>(marker->data), 5) == "Adobe") {
      inverted = true;
    }
  }
  // libjpeg converts YCCK to CMYK but not on to RGB, so FromCmyk does the last step.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  // The row buffers below rely on this count: 3 bytes a pixel straight into the image, or 4 into
  // `row`.
  if (info.output_components != (cmyk ? 4 : 3)) return false;

  decoder.image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                         cmyk ? QImage::Format_RGB32 : QImage::Format_RGB888);
  QImage& decoded = decoder.image;
  if (decoded.isNull()) return false;
  std::vector<JSAMPLE>& row = decoder.row;
  row.resize(static_cast<std::size_t>(info.output_width) * 4);
  while (info.output_scanline < info.output_height) {
    const int line = static_cast<int>(info.output_scanline);
    JSAMPROW target = cmyk ? row.data() : reinterpret_cast<JSAMPROW>(decoded.scanLine(line));
    if (jpeg_read_scanlines(&info, &target, 1) != 1) return false;
    if (cmyk) {
      auto* pixels = reinterpret_cast<QRgb*>(decoded.scanLine(line));
      for (unsigned x = 0; x < info.output_width; ++x) {
        const JSAMPLE* p = &row[x * 4];
        pixels[x] = FromCmyk(p[0], p[1], p[2], p[3], inverted);
      }
    }
  }
  jpeg_finish_decompress(&info);
  // Tested last, because the input can run out at any point of the decoding.
  if (decoder.truncated) return false;
  if (info.density_unit == 1 && info.X_density > 0 && info.Y_density > 0) {
    // Dots per inch times inches per metre: 300 dpi becomes 11811. Unit 2 is dots per centimetre,
    // so 118 becomes 11800.
    decoded.setDotsPerMeterX(static_cast<int>(info.X_density * 39.37007874));
    decoded.setDotsPerMeterY(static_cast<int>(info.Y_density * 39.37007874));
  } else if (info.density_unit == 2 && info.X_density > 0 && info.Y_density > 0) {
    decoded.setDotsPerMeterX(info.X_density * 100);
    decoded.setDotsPerMeterY(info.Y_density * 100);
  }
  return true;
}

}  // namespace

QImage DecodeJpeg(std::string_view bytes) {
  auto decoder = std::make_unique<Decoder>();
  // jpeg_std_error fills in all the handlers, so the two replacements have to be set after it.
  decoder->info.err = jpeg_std_error(&decoder->errors.base);
  decoder->errors.base.error_exit = LeaveOnError;
  decoder->errors.base.emit_message = IgnoreMessage;
  const bool decoded = Decode(*decoder, bytes);
  // Also needed after a jump, which releases none of the memory libjpeg has allocated.
  jpeg_destroy_decompress(&decoder->info);
  return decoded ? std::move(decoder->image) : QImage();
}

}  // namespace platform::reports
