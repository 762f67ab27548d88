// Picture files made by the tests themselves: a JPEG from libjpeg's compressor, a BMP from Qt,
// a one-pixel GIF, and small WMF and EMF files written record by record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <jpeglib.h>

namespace report_tests {

// A width x height JPEG of one colour, at `dpi` dots per inch.
inline std::string MakeJpeg(int width, int height, QColor colour, int dpi = 0) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  FILE* file = std::tmpfile();
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (dpi > 0) {
    info.density_unit = 1;
    info.X_density = info.Y_density = static_cast<UINT16>(dpi);
  }
  jpeg_start_compress(&info, TRUE);
  std::string row;
  for (int x = 0; x < width; ++x) {
    row += static_cast<char>(colour.red());
    row += static_cast<char>(colour.green());
    row += static_cast<char>(colour.blue());
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = reinterpret_cast<JSAMPROW>(row.data());
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes;
  std::rewind(file);
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

inline std::string Saved(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

inline QImage Filled(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// One red pixel.
inline std::string OnePixelGif() {
  static const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                       0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                       0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  return std::string(reinterpret_cast<const char*>(kGif), sizeof kGif);
}

inline void Put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
inline void Put32(std::string& out, std::int64_t value) {
  Put16(out, static_cast<int>(value & 0xFFFF));
  Put16(out, static_cast<int>((value >> 16) & 0xFFFF));
}
inline void Set32(std::string& out, std::size_t at, std::int64_t value) {
  std::string four;
  Put32(four, value);
  out.replace(at, 4, four);
}

// EMF records: 32-bit parameters, or raw bytes for the rest.
class EmfWriter {
 public:
  // A 100 x 100 pixel picture on a 96-dpi reference device.
  EmfWriter() {
    Record(1, {0, 0, 99, 99, 0, 0, 2646, 2646, 0x464D4520, 0x10000, 0, 0, 8 /* handles */, 0, 0, 0,
               1024, 768, 271, 203});
  }
  EmfWriter& Record(std::uint32_t type, std::initializer_list<std::int64_t> parameters, const std::string& raw = {}) {
    std::string record;
    Put32(record, type);
    Put32(record, 0);
    for (std::int64_t p : parameters) Put32(record, p);
    record += raw;
    while (record.size() % 4 != 0) record += '\0';
    Set32(record, 4, static_cast<std::int64_t>(record.size()));
    bytes_ += record;
    ++records_;
    return *this;
  }
  std::string Finish() {
    Record(14, {0, 16, 20});
    std::string file = bytes_;
    Set32(file, 48, static_cast<std::int64_t>(file.size()));
    Set32(file, 52, records_);
    return file;
  }

 private:
  std::string bytes_;
  int records_ = 0;
};

// WMF records with 16-bit parameters, behind a placeable header for a 100 x 100 box.
class WmfWriter {
 public:
  WmfWriter& Record(int function, std::initializer_list<int> parameters, const std::string& raw = {}) {
    std::string record;
    Put32(record, 0);
    Put16(record, function);
    for (int p : parameters) Put16(record, p);
    record += raw;
    if (record.size() % 2 != 0) record += '\0';
    Set32(record, 0, static_cast<std::int64_t>(record.size() / 2));
    records_ += record;
    return *this;
  }
  std::string Finish(bool placeable = true) {
    Record(0, {});
    std::string file;
    if (placeable) {
      Put32(file, 0x9AC6CDD7u);
      for (int word : {0, 0, 0, 100, 100, 96, 0, 0}) Put16(file, word);
      int checksum = 0;
      for (std::size_t i = 0; i < 20; i += 2) {
        checksum ^= static_cast<unsigned char>(file[i]) | (static_cast<unsigned char>(file[i + 1]) << 8);
      }
      Put16(file, checksum);
    }
    Put16(file, 1);
    Put16(file, 9);
    Put16(file, 0x0300);
    Put32(file, static_cast<std::int64_t>((18 + records_.size()) / 2));
    Put16(file, 8);  // objects
    Put32(file, 64);
    Put16(file, 0);
    return file + records_;
  }

 private:
  std::string records_;
};

inline std::string Utf16(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) Put16(out, c);
  return out;
}

// A red square with a blue border line, an ellipse, a text, a polypolygon and an embedded bitmap.
inline std::string SampleEmf() {
  EmfWriter emf;
  emf.Record(39, {1, 0, 0x0000FF, 0})                         // CREATEBRUSHINDIRECT 1: red
      .Record(37, {1})                                          // SELECTOBJECT 1
      .Record(38, {2, 5, 0, 0, 0})                              // CREATEPEN 2: null
      .Record(37, {2})                                          // SELECTOBJECT 2
      .Record(43, {10, 10, 90, 90})                             // RECTANGLE
      .Record(38, {3, 0, 2, 0, 0xFF0000})                       // CREATEPEN 3: blue, 2 wide
      .Record(37, {3})
      .Record(33, {})                                           // SAVEDC
      .Record(27, {5, 5})                                       // MOVETOEX
      .Record(54, {95, 5})                                      // LINETO
      .Record(42, {20, 20, 40, 40})                             // ELLIPSE
      .Record(87, {0, 0, 0, 0, 3}, [] {                         // POLYLINE16
        std::string p;
        for (int v : {5, 95, 50, 60, 95, 95}) Put16(p, v);
        return p;
      }())
      .Record(91, {0, 0, 0, 0, 2, 6, 3, 3}, [] {                // POLYPOLYGON16
        std::string p;
        for (int v : {60, 20, 80, 20, 70, 30, 60, 40, 80, 40, 70, 50}) Put16(p, v);
        return p;
      }())
      .Record(34, {-1})                                         // RESTOREDC
      .Record(82, {4, -12, 0, 0, 0, 700, 0, 0}, Utf16(u"Arial") + std::string(54, '\0'))  // font
      .Record(37, {4})
      .Record(24, {0x000000})                                   // SETTEXTCOLOR
      .Record(84, {0, 0, 0, 0, 1, 0, 0, 30, 60, 2, 76, 0, 0, 0, 0, 0, 0}, Utf16(u"Hi"));  // EXTTEXTOUTW
  return emf.Finish();
}

inline std::string SampleWmf() {
  WmfWriter wmf;
  wmf.Record(0x020B, {0, 0})                    // SETWINDOWORG
      .Record(0x020C, {100, 100})               // SETWINDOWEXT
      .Record(0x02FC, {0, 0x00FF, 0x0000, 0})   // CREATEBRUSHINDIRECT: red, slot 0
      .Record(0x012D, {0})                      // SELECTOBJECT 0
      .Record(0x02FA, {5, 0, 0, 0, 0})          // CREATEPENINDIRECT: null, slot 1
      .Record(0x012D, {1})
      .Record(0x041B, {90, 90, 10, 10})         // RECTANGLE bottom right top left
      .Record(0x02FA, {0, 1, 0, 0x0000, 0x00FF})  // a blue pen, slot 2 ... (colour FF0000)
      .Record(0x012D, {2})
      .Record(0x0214, {5, 5})                   // MOVETO y x
      .Record(0x0213, {5, 95})                  // LINETO
      .Record(0x0418, {40, 40, 20, 20})         // ELLIPSE
      .Record(0x0325, {3, 5, 95, 50, 60, 95, 95})  // POLYLINE
      .Record(0x0538, {2, 3, 3, 60, 20, 80, 20, 70, 30, 60, 40, 80, 40, 70, 50})  // POLYPOLYGON
      .Record(0x02FB, {-12, 0, 0, 0, 700, 0, 0, 0, 0}, std::string("Arial") + std::string(27, '\0'))
      .Record(0x012D, {3})
      .Record(0x0521, {2}, std::string("Hi") + std::string("\x3C\x00\x1E\x00", 4));  // TEXTOUT at 30, 60
  return wmf.Finish();
}

}  // namespace report_tests
