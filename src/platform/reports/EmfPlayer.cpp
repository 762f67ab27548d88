// Enhanced metafiles (EMF): the header's frame, in hundredths of a millimetre, sets the
// picture's size; its reference device maps the logical coordinates as Windows maps them.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <QPicture>

#include "platform/reports/ByteReader.h"
#include "platform/reports/DibImage.h"
#include "platform/reports/MetafileCanvas.h"
#include "platform/reports/MetafilePlayers.h"
#include "platform/reports/Picture.h"

namespace platform::reports {

namespace {

// The type number that opens each record. PlayRecord passes over types without a case, the header
// among them, while PlayRecords stops at kEof.
enum Record : std::uint32_t {
  kHeader = 1,
  kPolyBezier = 2,
  kPolygon = 3,
  kPolyline = 4,
  kPolyBezierTo = 5,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kEof = 14,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetTextAlign = 22,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kMoveToEx = 27,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kLineTo = 54,
  kStretchDiBits = 81,
  kExtCreateFontIndirectW = 82,
  kExtTextOutA = 83,
  kExtTextOutW = 84,
  kPolyBezier16 = 85,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyBezierTo16 = 88,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kExtCreatePen = 95,
};

constexpr std::uint32_t kStockObject = 0x80000000u;
constexpr std::uint32_t kEmfSignature = 0x464D4520u;
// In characters; Text drops longer strings whole instead of cutting them.
constexpr std::size_t kLargestText = 8192;

// Red is the lowest byte and blue the third: 0x00FF0000 is pure blue. The top byte is ignored.
QColor ColourRef(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// Plays one metafile from start to end: Play checks the header and works out the picture's sizes,
// PlayRecords walks the records, and PlayRecord turns them into calls on a MetafileCanvas, which
// paints into a QPicture. ByteReader gives 0 for reads outside its range, so fixed fields of a
// record are read unchecked, while point counts, text lengths and data offsets are tested before
// use.
class EmfPlayer {
 public:
  explicit EmfPlayer(std::string_view bytes) : file_(bytes) {}

  std::shared_ptr<const Picture> Play() {
    if (file_.U32(0) != kHeader || file_.U32(40) != kEmfSignature) return nullptr;
    const std::uint32_t headerSize = file_.U32(4);
    // The fields read below end at byte 88, so a shorter header can't hold them.
    if (headerSize < 88 || !file_.Fits(0, headerSize)) return nullptr;
    const QRectF bounds = RectAt(file_, 8);
    const QRectF frame = RectAt(file_, 24);  // hundredths of a millimetre
    const std::uint16_t handles = file_.U16(56);
    const double devicePixelsX = file_.I32(72), devicePixelsY = file_.I32(76);
    const double millimetresX = file_.I32(80), millimetresY = file_.I32(84);

    // The bounds serve as the frame when the reference device's sizes or the frame itself can't be
    // used.
    QRectF deviceFrame = bounds;
    QSizeF perMillimetre(0, 0);
    if (devicePixelsX > 0 && devicePixelsY > 0 && millimetresX > 0 && millimetresY > 0) {
      perMillimetre = QSizeF(devicePixelsX / millimetresX, devicePixelsY / millimetresY);
    }
    if (perMillimetre.width() > 0 && frame.width() > 0 && frame.height() > 0) {
      // From hundredths of a millimetre to device pixels: with 1920 pixels on 480 mm, or 4 a
      // millimetre, a frame 10000 wide becomes 400 pixels.
      deviceFrame = QRectF(frame.left() / 100 * perMillimetre.width(), frame.top() / 100 * perMillimetre.height(),
                           frame.width() / 100 * perMillimetre.width(), frame.height() / 100 * perMillimetre.height());
    }
    if (deviceFrame.width() <= 0 || deviceFrame.height() <= 0) return nullptr;
    // In thousandths of an inch: a frame of 2540 hundredths of a millimetre is 1000. Without a
    // frame, 96 device pixels count as an inch.
    QSizeF natural = frame.width() > 0 && frame.height() > 0
                         ? QSizeF(frame.width() / 2.54, frame.height() / 2.54)
                         : QSizeF(deviceFrame.width() * 1000 / 96, deviceFrame.height() * 1000 / 96);

    QPicture drawing;
    bool complete = false;
    {
      // The painter lives in this block so that it has ended, and the recording is finished,
      // before the drawing is moved on.
      QPainter painter(&drawing);
      MetafileCanvas canvas(painter, std::max<std::size_t>(handles, 1), MetafileCanvas::Space::kDevice);
      if (perMillimetre.width() > 0) canvas.SetDevicePerMillimetre(perMillimetre);
      complete = PlayRecords(canvas);
    }
    // A file cut short before its end record is damaged, and draws nothing.
    if (!complete) return nullptr;
    return Picture::FromDrawing(std::move(drawing), deviceFrame, natural);
  }

 private:
  static QRectF RectAt(const ByteReader& reader, std::size_t at) {
    const double left = reader.I32(at), top = reader.I32(at + 4);
    const double right = reader.I32(at + 8), bottom = reader.I32(at + 12);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
  }
  static QPointF PointAt(const ByteReader& reader, std::size_t at) {
    return QPointF(reader.I32(at), reader.I32(at + 4));
  }

  // Whether the records reach the end record.
  bool PlayRecords(MetafileCanvas& canvas) {
    // Each record gives its own length, header record included, so the walk starts at 0 and steps
    // by size.
    std::size_t at = 0;
    // The cap on the record count bounds the time spent on one file; reaching it counts as
    // incomplete, so Play returns null.
    for (int count = 0; count < kLargestMetafileRecordCount; ++count) {
      if (!file_.Fits(at, 8)) return false;
      const std::uint32_t type = file_.U32(at);
      const std::uint32_t size = file_.U32(at + 4);
      // A size below 8 wouldn't cover the type and size fields, and 0 would keep the walk on the
      // same record.
      if (size < 8 || size % 4 != 0 || !file_.Fits(at, size)) return false;
      if (type == kEof) return true;
      // A reader over this record alone: offsets count from its start, and a bad one can't reach a
      // neighbour.
      PlayRecord(canvas, type, ByteReader(file_.Bytes(at, size)));
      at += size;
    }
    return false;
  }

  // The points of a poly record: `count` at `countAt`, then the points, 32 or 16 bits each.
  static QPolygonF Points(const ByteReader& record, std::size_t countAt, std::size_t pointsAt, bool small) {
    const std::uint32_t count = record.U32(countAt);
    const std::size_t pointSize = small ? 4 : 8;
    QPolygonF points;
    // Tested before reserve, so the count can't claim more memory than the record has points for.
    // Three 16-bit points from byte 28 need the record to reach byte 40.
    if (count == 0 || !record.Fits(pointsAt, std::size_t{count} * pointSize)) return points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t p = pointsAt + i * pointSize;
      points << (small ? QPointF(record.I16(p), record.I16(p + 2)) : QPointF(record.I32(p), record.I32(p + 4)));
    }
    return points;
  }

  // Reads the polygon count at 24, the total of points at 28, one count per polygon from 32, and
  // then the points of all polygons in a row. With polygons of 3 and 4 points the points start at
  // 40, and the second polygon's at 52 when they are 16 bits a coordinate.
  static std::vector<QPolygonF> PolyPoints(const ByteReader& record, bool small) {
    std::vector<QPolygonF> polygons;
    const std::uint32_t polygonCount = record.U32(24);
    const std::uint32_t pointCount = record.U32(28);
    const std::size_t pointSize = small ? 4 : 8;
    const std::size_t countsAt = 32;
    if (!record.Fits(countsAt, std::size_t{polygonCount} * 4)) return polygons;
    const std::size_t pointsAt = countsAt + std::size_t{polygonCount} * 4;
    if (!record.Fits(pointsAt, std::size_t{pointCount} * pointSize)) return polygons;
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < polygonCount; ++i) {
      const std::uint32_t count = record.U32(countsAt + i * 4);
      // next never passes pointCount, so the subtraction can't wrap. A polygon that claims more
      // points than are left ends the reading, and those before it are kept.
      if (count > pointCount - next) return polygons;
      QPolygonF polygon;
      polygon.reserve(count);
      for (std::uint32_t j = 0; j < count; ++j, ++next) {
        const std::size_t p = pointsAt + next * pointSize;
        polygon << (small ? QPointF(record.I16(p), record.I16(p + 2)) : QPointF(record.I32(p), record.I32(p + 4)));
      }
      polygons.push_back(std::move(polygon));
    }
    return polygons;
  }

  // The string and its advances lie at offsets within the record. A string that is empty, too long
  // or outside the record is dropped, while missing advances only leave the list empty and the
  // text is still handed on.
  static void Text(MetafileCanvas& canvas, const ByteReader& record, bool wide) {
    const QPointF reference = PointAt(record, 36);
    const std::uint32_t length = record.U32(44);
    const std::uint32_t offset = record.U32(48);
    const std::uint32_t advancesAt = record.U32(72);
    if (length == 0 || length > kLargestText) return;
    const std::size_t characterSize = wide ? 2 : 1;
    if (!record.Fits(offset, std::size_t{length} * characterSize)) return;
    QString text;
    text.reserve(length);
    for (std::uint32_t i = 0; i < length; ++i) {
      text.append(wide ? QChar(record.U16(offset + i * 2)) : QChar::fromLatin1(static_cast<char>(record.U8(offset + i))));
    }
    std::vector<double> advances;
    if (advancesAt != 0 && record.Fits(advancesAt, std::size_t{length} * 4)) {
      advances.reserve(length);
      for (std::uint32_t i = 0; i < length; ++i) advances.push_back(record.I32(advancesAt + i * 4));
    }
    canvas.Text(reference, text, advances);
  }

  static void Font(MetafileCanvas& canvas, const ByteReader& record) {
    LogFont font;
    font.height = record.I32(12);
    font.escapement = record.I32(20);
    font.weight = record.I32(28);
    font.italic = record.U8(32) != 0;
    font.underline = record.U8(33) != 0;
    font.strikeOut = record.U8(34) != 0;
    // The face name has room for 32 UTF-16 units and may fill them without a closing zero; the
    // record's end stops it too.
    for (std::size_t i = 0; i < 32 && record.Fits(40 + i * 2, 2); ++i) {
      const std::uint16_t character = record.U16(40 + i * 2);
      if (character == 0) break;
      font.face.append(QChar(character));
    }
    canvas.CreateFont(record.U32(8), font);
  }

  // Draws an embedded bitmap, whose header and bits lie at offsets with lengths given in the
  // record; ranges outside it come back empty and skip the drawing.
  static void StretchBits(MetafileCanvas& canvas, const ByteReader& record) {
    const QRectF destination(record.I32(24), record.I32(28), record.I32(72), record.I32(76));
    const QRectF source(record.I32(32), record.I32(36), record.I32(40), record.I32(44));
    const std::string_view info = record.Bytes(record.U32(48), record.U32(52));
    const std::string_view bits = record.Bytes(record.U32(56), record.U32(60));
    if (info.empty() || bits.empty()) return;
    const QImage image = DecodeDib(info, bits);
    if (image.isNull()) return;
    // Keeps the source inside the image: 200 wide on an image of 100 becomes 100. If nothing is
    // left, the whole image is drawn.
    const QRectF inImage = source.intersected(QRectF(image.rect()));
    canvas.Bitmap(destination, image, inImage.isEmpty() ? QRectF(image.rect()) : inImage);
  }

  // Fields start at byte 8, after type and size. The 16-bit poly types share their layout with the
  // 32-bit ones and differ only in the size of a point.
  void PlayRecord(MetafileCanvas& canvas, std::uint32_t type, const ByteReader& r) {
    switch (type) {
      case kPolyBezier:
        canvas.PolyBezier(Points(r, 24, 28, false));
        break;
      case kPolygon:
        canvas.Polygon(Points(r, 24, 28, false));
        break;
      case kPolyline:
        canvas.Polyline(Points(r, 24, 28, false));
        break;
      case kPolyBezierTo:
        canvas.PolyBezierTo(Points(r, 24, 28, false));
        break;
      case kPolylineTo:
        canvas.PolylineTo(Points(r, 24, 28, false));
        break;
      case kPolyBezier16:
        canvas.PolyBezier(Points(r, 24, 28, true));
        break;
      case kPolygon16:
        canvas.Polygon(Points(r, 24, 28, true));
        break;
      case kPolyline16:
        canvas.Polyline(Points(r, 24, 28, true));
        break;
      case kPolyBezierTo16:
        canvas.PolyBezierTo(Points(r, 24, 28, true));
        break;
      case kPolylineTo16:
        canvas.PolylineTo(Points(r, 24, 28, true));
        break;
      case kPolyPolyline:
      case kPolyPolyline16:
        for (const QPolygonF& line : PolyPoints(r, type == kPolyPolyline16)) canvas.Polyline(line);
        break;
      case kPolyPolygon:
      case kPolyPolygon16:
        canvas.PolyPolygon(PolyPoints(r, type == kPolyPolygon16));
        break;
      case kSetWindowExtEx:
        canvas.SetWindowExt(QSizeF(r.I32(8), r.I32(12)));
        break;
      case kSetWindowOrgEx:
        canvas.SetWindowOrg(PointAt(r, 8));
        break;
      case kSetViewportExtEx:
        canvas.SetViewportExt(QSizeF(r.I32(8), r.I32(12)));
        break;
      case kSetViewportOrgEx:
        canvas.SetViewportOrg(PointAt(r, 8));
        break;
      case kSetMapMode:
        canvas.SetMapMode(static_cast<int>(r.U32(8)));
        break;
      case kSetBkMode:
        canvas.SetBackgroundMode(r.U32(8));
        break;
      case kSetPolyFillMode:
        canvas.SetFillMode(r.U32(8));
        break;
      case kSetTextAlign:
        canvas.SetTextAlign(r.U32(8));
        break;
      case kSetTextColor:
        canvas.SetTextColor(ColourRef(r.U32(8)));
        break;
      case kSetBkColor:
        canvas.SetBackgroundColor(ColourRef(r.U32(8)));
        break;
      case kMoveToEx:
        canvas.MoveTo(PointAt(r, 8));
        break;
      case kLineTo:
        canvas.LineTo(PointAt(r, 8));
        break;
      case kSaveDc:
        canvas.Save();
        break;
      case kRestoreDc:
        canvas.Restore(r.I32(8));
        // Signed, as a negative level counts back from the latest save: -1 is the last one.
        break;
      case kSelectObject: {
        const std::uint32_t object = r.U32(8);
        // The top bit marks a stock object: 0x80000005 selects stock object 5, while a plain
        // number means an object the file itself created.
        if (object & kStockObject) {
          canvas.SelectStock(object & ~kStockObject);
        } else {
          canvas.Select(object);
        }
        break;
      }
      case kCreatePen:
        // The width is a point in this record; its y at 20 is left out.
        canvas.CreatePen(r.U32(8), r.U32(12), r.I32(16), ColourRef(r.U32(24)));
        break;
      case kExtCreatePen:
        canvas.CreatePen(r.U32(8), r.U32(28), r.U32(32), ColourRef(r.U32(40)));
        break;
      case kCreateBrushIndirect:
        canvas.CreateBrush(r.U32(8), r.U32(12), ColourRef(r.U32(16)), r.U32(20));
        break;
      case kDeleteObject:
        canvas.Delete(r.U32(8));
        break;
      case kExtCreateFontIndirectW:
        Font(canvas, r);
        break;
      case kEllipse:
        canvas.Ellipse(RectAt(r, 8));
        break;
      case kRectangle:
        canvas.Rectangle(RectAt(r, 8));
        break;
      case kRoundRect:
        canvas.RoundRect(RectAt(r, 8), QSizeF(r.I32(24), r.I32(28)));
        break;
      case kExtTextOutA:
      case kExtTextOutW:
        Text(canvas, r, type == kExtTextOutW);
        break;
      case kStretchDiBits:
        StretchBits(canvas, r);
        break;
      default:
        break;
    }
  }

  ByteReader file_;
};

}  // namespace

std::shared_ptr<const Picture> PlayEmf(std::string_view bytes) { return EmfPlayer(bytes).Play(); }

}  // namespace platform::reports
