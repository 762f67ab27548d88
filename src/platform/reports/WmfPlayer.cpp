// Windows metafiles (WMF), with or without the placeable header. A WMF has no device: its window
// (origin and extent) becomes the frame of the picture, or else the placeable header's bounding
// box, or else the bounds of what it draws.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include <QPicture>

#include "platform/reports/ByteReader.h"
#include "platform/reports/DibImage.h"
#include "platform/reports/MetafileCanvas.h"
#include "platform/reports/MetafilePlayers.h"
#include "platform/reports/Picture.h"
#include "platform/reports/Windows1252Text.h"

namespace platform::reports {

namespace {

// The record functions that are acted on; PlayRecord passes over others, so an unfamiliar record
// does not spoil the picture.
enum Function : std::uint16_t {
  kEof = 0x0000,
  kSaveDc = 0x001E,
  kCreatePalette = 0x00F7,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetPolyFillMode = 0x0106,
  kRestoreDc = 0x0127,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kDibCreatePatternBrush = 0x0142,
  kDeleteObject = 0x01F0,
  kCreatePatternBrush = 0x01F9,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kTextOut = 0x0521,
  kPolyPolygon = 0x0538,
  kRoundRect = 0x061C,
  kCreateRegion = 0x06FF,
  kDibBitBlt = 0x0940,
  kExtTextOut = 0x0A32,
  kDibStretchBlt = 0x0B41,
  kStretchDib = 0x0F43,
};

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kHeaderSize = 18;
constexpr std::size_t kParameters = 6;  // a record's parameters start after its size and function
// Either of these options means that a rectangle of four 16-bit values precedes the text in an
// ExtTextOut record.
constexpr std::uint16_t kOpaque = 0x0002;
constexpr std::uint16_t kClipped = 0x0004;

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ColourRef(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// Parameters in WMF records are mostly 16-bit, y before x.
QPointF YX(const ByteReader& r, std::size_t at) { return QPointF(r.I16(at + 2), r.I16(at)); }

// The record stores bottom, right, top, left, so the top left corner is read from the second half.
QRectF BottomRightTopLeft(const ByteReader& r, std::size_t at) {
  return QRectF(QPointF(r.I16(at + 6), r.I16(at + 4)), QPointF(r.I16(at + 2), r.I16(at)));
}

// Unlike single coordinates, points in arrays are stored x before y, four bytes each. If the array
// does not fit in the record the result is empty, not shortened.
QPolygonF Points(const ByteReader& r, std::size_t at, std::size_t count) {
  QPolygonF points;
  if (!r.Fits(at, count * 4)) return points;
  points.reserve(static_cast<qsizetype>(count));
  for (std::size_t i = 0; i < count; ++i) points << QPointF(r.I16(at + i * 4), r.I16(at + i * 4 + 2));
  return points;
}

// Plays one metafile in two passes over its records: the first finds the window that sets the
// frame, the second draws. Play must set first_ before either pass, because Walk starts there.
class WmfPlayer {
 public:
  explicit WmfPlayer(std::string_view bytes) : file_(bytes) {}

  std::shared_ptr<const Picture> Play() {
    std::size_t header = 0;
    std::optional<QRectF> box;
    double unitsPerInch = 0;
    if (file_.U32(0) == kPlaceableKey) {
      // Normalized because the corners may be stored in reverse order, which would otherwise count
      // as an empty box.
      box = QRectF(QPointF(file_.I16(6), file_.I16(8)), QPointF(file_.I16(10), file_.I16(12))).normalized();
      unitsPerInch = file_.U16(14);
      header = kPlaceableSize;
    }
    const std::uint16_t type = file_.U16(header);
    // The standard header gives its own length in 16-bit words, so 9 means the 18 bytes of
    // kHeaderSize.
    if ((type != 1 && type != 2) || file_.U16(header + 2) != 9 || !file_.Fits(header, kHeaderSize)) return nullptr;
    // The header's object count sizes the canvas's table of pens, brushes and fonts, with room for
    // at least one.
    const std::uint16_t objects = file_.U16(header + 10);
    first_ = header + kHeaderSize;

    QPicture drawing;
    bool complete = false;
    bool windowSet = false;
    QSizeF window;
    {
      // The enclosing block ends the painter before the drawing is measured and moved; a QPicture
      // is complete only once its painter has finished.
      QPainter painter(&drawing);
      MetafileCanvas canvas(painter, std::max<std::size_t>(objects, 1), MetafileCanvas::Space::kWindowFrame);
      FirstWindow(canvas);
      // Read before playback, since later records may set another window and the frame must keep
      // the first.
      windowSet = canvas.WindowExtSet();
      window = canvas.WindowExt();
      complete = PlayRecords(canvas);
    }
    // A file cut short before its end record is damaged, and draws nothing.
    if (!complete) return nullptr;
    QRectF frame;
    if (windowSet) {
      // An extent may be negative to flip an axis, so just its size counts: 200 by -100 gives a
      // frame of 200 by 100.
      frame = QRectF(0, 0, std::abs(window.width()), std::abs(window.height()));
    } else if (box && !box->isEmpty()) {
      frame = *box;
    } else {
      frame = QRectF(drawing.boundingRect());
    }
    if (frame.isEmpty()) return nullptr;
    // The natural size is in thousandths of an inch, taking 96 units to the inch: 192 units give
    // 2000.
    QSizeF natural(frame.width() * 1000 / 96, frame.height() * 1000 / 96);
    if (box && !box->isEmpty() && unitsPerInch > 0) {
      // The placeable header states its own scale, so its box sets the natural size even when the
      // window set the frame: 2880 units at 1440 to the inch give 2000.
      natural = QSizeF(box->width() * 1000 / unitsPerInch, box->height() * 1000 / unitsPerInch);
    }
    return Picture::FromDrawing(std::move(drawing), frame, natural);
  }

 private:
  // Visits the records until `visit` says stop or the end record; true when the end record
  // was reached.
  template <typename Visit>
  bool Walk(Visit visit) {
    std::size_t at = first_;
    // The cap bounds the work on a very long file; reaching it counts as not having found the end
    // record.
    for (int count = 0; count < kLargestMetafileRecordCount; ++count) {
      if (!file_.Fits(at, kParameters)) return false;
      // The size is stored in 16-bit words. Doubling it in 64 bits keeps a huge value from
      // wrapping round to a small one that would pass the checks below.
      const std::uint64_t size = std::uint64_t{file_.U32(at)} * 2;
      const std::uint16_t function = file_.U16(at + 4);
      // A record must at least hold its own size and function, so each step moves forward by six
      // bytes or more.
      if (size < kParameters || !file_.Fits(at, static_cast<std::size_t>(size))) return false;
      if (function == kEof) return true;
      // The visitor gets a reader over this record alone, so its offsets count from the record's
      // start and the parameters begin at kParameters.
      if (!visit(function, ByteReader(file_.Bytes(at, static_cast<std::size_t>(size))))) return false;
      at += static_cast<std::size_t>(size);
    }
    return false;
  }

  // The window that the first drawing records use sets the frame; later changes map as they
  // come.
  void FirstWindow(MetafileCanvas& canvas) {
    bool origin = false, extent = false;
    // Takes the first origin and the first extent wherever they occur, and stops once it has both.
    // The result is ignored because a file may set just one of them, or neither.
    Walk([&](std::uint16_t function, const ByteReader& r) {
      if (function == kSetWindowOrg && !origin) {
        canvas.SetWindowOrg(YX(r, kParameters));
        origin = true;
      } else if (function == kSetWindowExt && !extent) {
        const QPointF e = YX(r, kParameters);
        canvas.SetWindowExt(QSizeF(e.x(), e.y()));
        extent = true;
      }
      return !(origin && extent);
    });
  }

  bool PlayRecords(MetafileCanvas& canvas) {
    // This visitor does not stop early, so the result says whether the end record was reached.
    // Play discards what was drawn if it was not.
    return Walk([&](std::uint16_t function, const ByteReader& r) {
      PlayRecord(canvas, function, r);
      return true;
    });
  }

  static QString Ansi(std::string_view bytes) {
    QString text;
    DecodeWindows1252(bytes, text);
    return text;
  }

  static void CreateObject(MetafileCanvas& canvas, std::uint16_t function, const ByteReader& r) {
    // Objects are not numbered in their records; later select and delete records refer to them by
    // slot. Each creating record must therefore take a slot, and kinds that are not drawn get a
    // placeholder, or the following numbers would shift.
    const std::optional<std::size_t> slot = canvas.FreeSlot();
    if (!slot) return;
    const std::size_t p = kParameters;
    switch (function) {
      case kCreatePenIndirect:
        // Pen width is stored as a point, of which x is used; the y at p + 4 is skipped, which
        // puts the colour at p + 6.
        canvas.CreatePen(*slot, r.U16(p), r.I16(p + 2), ColourRef(r.U32(p + 6)));
        break;
      case kCreateBrushIndirect:
        canvas.CreateBrush(*slot, r.U16(p), ColourRef(r.U32(p + 2)), r.U16(p + 6));
        break;
      case kCreateFontIndirect: {
        LogFont font;
        font.height = r.I16(p);
        font.escapement = r.I16(p + 4);
        font.weight = r.I16(p + 8);
        font.italic = r.U8(p + 10) != 0;
        font.underline = r.U8(p + 11) != 0;
        font.strikeOut = r.U8(p + 12) != 0;
        // The face takes up to 32 bytes, or what is left of a shorter record, and ends at the
        // first null if there is one.
        std::string_view face = r.Bytes(p + 18, std::min<std::size_t>(32, r.Size() > p + 18 ? r.Size() - p - 18 : 0));
        face = face.substr(0, face.find('\0'));
        font.face = Ansi(face);
        canvas.CreateFont(*slot, font);
        break;
      }
      default:
        canvas.CreatePlaceholder(*slot);
    }
  }

  static void Text(MetafileCanvas& canvas, const ByteReader& r) {
    const std::size_t p = kParameters;
    const std::size_t length = static_cast<std::size_t>(std::max<int>(r.I16(p), 0));
    const std::string_view text = r.Bytes(p + 2, length);
    if (text.empty()) return;
    // The text is padded to an even length and the position follows it: with 5 characters the text
    // starts at p + 2, the padding is at p + 7 and y is at p + 8.
    const std::size_t after = p + 2 + length + (length & 1);
    canvas.Text(YX(r, after), Ansi(text), {});
  }

  static void ExtText(MetafileCanvas& canvas, const ByteReader& r) {
    const std::size_t p = kParameters;
    const QPointF reference = YX(r, p);
    const std::size_t length = static_cast<std::size_t>(std::max<int>(r.I16(p + 4), 0));
    const std::uint16_t options = r.U16(p + 6);
    std::size_t at = p + 8;
    // Steps over the rectangle to reach the text.
    if (options & (kOpaque | kClipped)) at += 8;
    const std::string_view text = r.Bytes(at, length);
    if (text.empty()) return;
    at += length + (length & 1);
    std::vector<double> advances;
    // The spacing array is optional, one 16-bit advance for each character. If it is missing or
    // cut short, the advances stay empty.
    if (r.Fits(at, length * 2)) {
      advances.reserve(length);
      for (std::size_t i = 0; i < length; ++i) advances.push_back(r.I16(at + i * 2));
    }
    canvas.Text(reference, Ansi(text), advances);
  }

  // A bitmap drawn from the bits that follow the record's fixed part at `dib`.
  static void Bits(MetafileCanvas& canvas, const ByteReader& r, std::size_t source, std::size_t destination,
                   std::size_t dib) {
    // The stretch records may come without a bitmap; such a record draws nothing.
    if (!r.Fits(dib, 4)) return;
    const QImage image = DecodeDibFile(r.Bytes(dib, r.Size() - dib));
    if (image.isNull()) return;
    const QRectF from(r.I16(source + 6), r.I16(source + 4), r.I16(source + 2), r.I16(source));
    const QRectF to(r.I16(destination + 6), r.I16(destination + 4), r.I16(destination + 2), r.I16(destination));
    // The source is cut to the image: x 80, width 40 in an image 100 wide leaves 80 to 100. If
    // nothing overlaps, the whole image is used.
    const QRectF inImage = from.intersected(QRectF(image.rect()));
    canvas.Bitmap(to, image, inImage.isEmpty() ? QRectF(image.rect()) : inImage);
  }

  static void PlayRecord(MetafileCanvas& canvas, std::uint16_t function, const ByteReader& r) {
    const std::size_t p = kParameters;
    switch (function) {
      case kSetBkColor:
        canvas.SetBackgroundColor(ColourRef(r.U32(p)));
        break;
      case kSetBkMode:
        canvas.SetBackgroundMode(r.U16(p));
        break;
      case kSetMapMode:
        canvas.SetMapMode(r.U16(p));
        break;
      case kSetPolyFillMode:
        canvas.SetFillMode(r.U16(p));
        break;
      case kSetTextColor:
        canvas.SetTextColor(ColourRef(r.U32(p)));
        break;
      case kSetTextAlign:
        canvas.SetTextAlign(r.U16(p));
        break;
      case kSetWindowOrg:
        canvas.SetWindowOrg(YX(r, p));
        break;
      case kSetWindowExt: {
        const QPointF e = YX(r, p);
        canvas.SetWindowExt(QSizeF(e.x(), e.y()));
        break;
      }
      case kMoveTo:
        canvas.MoveTo(YX(r, p));
        break;
      case kLineTo:
        canvas.LineTo(YX(r, p));
        break;
      case kSaveDc:
        canvas.Save();
        break;
      case kRestoreDc:
        canvas.Restore(r.I16(p));
        break;
      case kSelectObject:
        canvas.Select(r.U16(p));
        break;
      case kDeleteObject:
        canvas.Delete(r.U16(p));
        break;
      case kCreatePenIndirect:
      case kCreateBrushIndirect:
      case kCreateFontIndirect:
      case kCreatePalette:
      case kCreatePatternBrush:
      case kDibCreatePatternBrush:
      case kCreateRegion:
        CreateObject(canvas, function, r);
        break;
      case kRectangle:
        canvas.Rectangle(BottomRightTopLeft(r, p));
        break;
      case kEllipse:
        canvas.Ellipse(BottomRightTopLeft(r, p));
        break;
      case kRoundRect:
        // The corner ellipse comes first, height before width, and the rectangle follows four
        // bytes later.
        canvas.RoundRect(BottomRightTopLeft(r, p + 4), QSizeF(r.I16(p + 2), r.I16(p)));
        break;
      case kPolygon:
        // A negative count is taken as 0, and one larger than the record can hold gives an empty
        // polygon.
        canvas.Polygon(Points(r, p + 2, static_cast<std::size_t>(std::max<int>(r.I16(p), 0))));
        break;
      case kPolyline:
        canvas.Polyline(Points(r, p + 2, static_cast<std::size_t>(std::max<int>(r.I16(p), 0))));
        break;
      case kPolyPolygon: {
        const std::size_t polygons = r.U16(p);
        if (!r.Fits(p + 2, polygons * 2)) break;
        std::vector<QPolygonF> shapes;
        // All the point counts come first, then all the points. Two polygons of 4 and 3 points
        // have counts at p + 2 and p + 4 and points at p + 6 and p + 22.
        std::size_t at = p + 2 + polygons * 2;
        for (std::size_t i = 0; i < polygons; ++i) {
          const std::size_t count = r.U16(p + 2 + i * 2);
          QPolygonF shape = Points(r, at, count);
          // A polygon that runs past the record ends the list; those read before it are still
          // drawn.
          if (shape.size() != static_cast<qsizetype>(count)) break;
          shapes.push_back(std::move(shape));
          at += count * 4;
        }
        canvas.PolyPolygon(shapes);
        break;
      }
      case kTextOut:
        Text(canvas, r);
        break;
      case kExtTextOut:
        ExtText(canvas, r);
        break;
      case kStretchDib:  // rop, usage, then source and destination as height, width, y, x
        Bits(canvas, r, p + 6, p + 14, p + 22);
        break;
      case kDibStretchBlt:
        // The same layout as above without the two-byte usage, so each offset is two less.
        Bits(canvas, r, p + 4, p + 12, p + 20);
        break;
      case kDibBitBlt: {
        // rop, source y and x, height and width shared by source and destination, then the
        // destination's y and x.
        if (!r.Fits(p + 16, 4)) break;
        const QImage image = DecodeDibFile(r.Bytes(p + 16, r.Size() - (p + 16)));
        const QRectF to(r.I16(p + 14), r.I16(p + 12), r.I16(p + 10), r.I16(p + 8));
        canvas.Bitmap(to, image, QRectF());
        break;
      }
      default:
        break;
    }
  }

  ByteReader file_;
  std::size_t first_ = 0;
};

}  // namespace

// Returns null when the header is not valid, the end record is not reached or the frame comes out
// empty.
std::shared_ptr<const Picture> PlayWmf(std::string_view bytes) { return WmfPlayer(bytes).Play(); }

}  // namespace platform::reports
