/*
 * Keeps a Windows-style drawing state and plays it onto a QPainter. Setters and object calls
 * change only the canvas's own data; the painter is touched when something is drawn. Shapes and
 * bitmaps go through Prepare, which loads the mapping, pen, brush and background afresh, so state
 * changes between two drawings need no further step. Text builds its own font and transform and
 * then restores the painter. Selected objects are held in the state by value, which lets Save and
 * Restore copy it as a whole.
 */
#include "platform/reports/MetafileCanvas.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainterPath>

namespace platform::reports {

namespace {

// Caps the stack that Save builds, so that a file full of save records cannot grow it without end.
constexpr std::size_t kDeepestSave = 256;
constexpr int kLargestPixelSize = 0xFFFF;

// The values count up from 1, so kLoMetric is 2 and kTwips is 6; Mapping uses them as indexes into
// its millimetre table.
enum MapMode { kText = 1, kLoMetric, kHiMetric, kLoEnglish, kHiEnglish, kTwips, kIsotropic, kAnisotropic };

// Text alignment bits.
constexpr std::uint32_t kUpdateCurrentPosition = 1;
constexpr std::uint32_t kRight = 2;
// kCenter contains the kRight bit, as kBaseline contains kBottom, so the masked field must be
// compared as a whole and not tested bit by bit.
constexpr std::uint32_t kCenter = 6;
constexpr std::uint32_t kHorizontalMask = 6;
constexpr std::uint32_t kBottom = 8;
constexpr std::uint32_t kBaseline = 24;
constexpr std::uint32_t kVerticalMask = 24;

// Only the low four bits of `style` choose the line; the rest are dropped, and kinds not listed,
// such as 6, draw solid.
QPen MakePen(std::uint32_t style, double width, QColor color) {
  const std::uint32_t kind = style & 0x0F;
  if (kind == 5) return QPen(Qt::NoPen);  // PS_NULL
  QPen pen(color);
  // 0 is one device pixel, as in Windows; Qt takes widths below 32768.
  pen.setWidthF(width > 0 ? std::min(width, 32767.0) : 0);
  switch (kind) {
    case 1:
      pen.setStyle(Qt::DashLine);
      break;
    case 2:
      pen.setStyle(Qt::DotLine);
      break;
    case 3:
      pen.setStyle(Qt::DashDotLine);
      break;
    case 4:
      pen.setStyle(Qt::DashDotDotLine);
      break;
    default:
      pen.setStyle(Qt::SolidLine);
  }
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QBrush MakeBrush(std::uint32_t style, QColor color, std::uint32_t hatch) {
  switch (style) {
    case 0:  // BS_SOLID
      return QBrush(color);
    case 1:  // BS_NULL
      return QBrush(Qt::NoBrush);
    case 2: {  // BS_HATCHED
      // The order is that of the Windows hatch numbers 0 to 5, which index the table directly; a
      // higher number fills solid.
      static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      return QBrush(color, hatch < 6 ? kHatches[hatch] : Qt::SolidPattern);
    }
    default:  // patterns from bitmaps: a mid-tone stands in for them
      return QBrush(color, Qt::Dense4Pattern);
  }
}

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace

// A file may draw before it selects anything, so the state starts out usable: a one-pixel black
// pen, a white brush and Arial 12 units high.
MetafileCanvas::MetafileCanvas(QPainter& painter, std::size_t objectSlots, Space space)
    : painter_(painter), space_(space), objects_(objectSlots) {
  state_.pen = MakePen(0, 0, Qt::black);
  state_.brush = QBrush(Qt::white);
  state_.font.height = -12;
  state_.font.face = QStringLiteral("Arial");
}

// An unknown mode leaves the old one in force, which also keeps Mapping's table index in range.
void MetafileCanvas::SetMapMode(int mode) {
  if (mode >= kText && mode <= kAnisotropic) state_.mapMode = mode;
}
void MetafileCanvas::SetWindowOrg(QPointF origin) { state_.windowOrg = origin; }
// A zero extent is ignored because Mapping divides by it. windowExtSet_ lies outside the saved
// state, so Restore does not clear it.
void MetafileCanvas::SetWindowExt(QSizeF extent) {
  if (extent.width() == 0 || extent.height() == 0) return;
  state_.windowExt = extent;
  windowExtSet_ = true;
}
void MetafileCanvas::SetViewportOrg(QPointF origin) { state_.viewportOrg = origin; }
void MetafileCanvas::SetViewportExt(QSizeF extent) {
  if (extent.width() != 0 && extent.height() != 0) state_.viewportExt = extent;
}
void MetafileCanvas::SetDevicePerMillimetre(QSizeF perMillimetre) {
  if (perMillimetre.width() > 0 && perMillimetre.height() > 0) devicePerMillimetre_ = perMillimetre;
}

// Builds the transform from logical to recording coordinates out of the current state. It is
// worked out anew for each drawing, so nothing has to be invalidated when an origin, extent or
// mode changes.
QTransform MetafileCanvas::Mapping() const {
  const State& s = state_;
  double scaleX = 1, scaleY = 1;
  QPointF viewportOrg = s.viewportOrg;
  if (space_ == Space::kWindowFrame) {
    // The window becomes a frame at the origin, turned upright when its extent is negative.
    if (windowExtSet_) {
      // Only the sign of the extent counts here; the map mode and viewport play no part. With
      // origin (0, 500) and height -500, y = 500 lands on 0 and y = 0 on 500.
      scaleX = s.windowExt.width() < 0 ? -1 : 1;
      scaleY = s.windowExt.height() < 0 ? -1 : 1;
    }
    viewportOrg = QPointF();
  } else {
    // Millimetres per logical unit, indexed by map mode; the first two entries are fillers. In
    // kLoEnglish, 100 units are 25.4 mm, which at 3.7795 pixels per millimetre is 96 pixels.
    const double millimetres[] = {0, 0, 0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
    switch (s.mapMode) {
      case kLoMetric:
      case kHiMetric:
      case kLoEnglish:
      case kHiEnglish:
      case kTwips:
        scaleX = millimetres[s.mapMode] * devicePerMillimetre_.width();
        // In these modes y grows upwards, while the recording's y grows downwards.
        scaleY = -millimetres[s.mapMode] * devicePerMillimetre_.height();
        break;
      case kIsotropic:
      case kAnisotropic:
        scaleX = s.viewportExt.width() / s.windowExt.width();
        scaleY = s.viewportExt.height() / s.windowExt.height();
        if (s.mapMode == kIsotropic) {
          // The smaller scale serves both axes and each keeps its own sign: 0.2 and -0.1 become
          // 0.1 and -0.1.
          const double uniform = std::min(std::abs(scaleX), std::abs(scaleY));
          scaleX = std::copysign(uniform, scaleX);
          scaleY = std::copysign(uniform, scaleY);
        }
        break;
      default:
        break;
    }
  }
  QTransform mapping;
  // A point meets these steps in reverse order. With window origin 100, scale 0.5 and viewport
  // origin 10, x = 300 becomes 200, then 100, then 110.
  mapping.translate(viewportOrg.x(), viewportOrg.y());
  mapping.scale(scaleX, scaleY);
  mapping.translate(-s.windowOrg.x(), -s.windowOrg.y());
  return mapping;
}

// Callers that draw open lines and curves pass false, because QPainter would otherwise fill the
// area a path encloses with the brush. The pen goes through the mapping too, so its width scales
// with the drawing, except for width 0.
void MetafileCanvas::Prepare(bool fill) {
  painter_.setTransform(Mapping());
  painter_.setPen(state_.pen);
  painter_.setBrush(fill ? state_.brush : QBrush(Qt::NoBrush));
  painter_.setBackgroundMode(state_.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setBackground(state_.backgroundColor);
}

std::optional<std::size_t> MetafileCanvas::FreeSlot() const {
  for (std::size_t slot = 0; slot < objects_.size(); ++slot) {
    if (objects_[slot].kind == Object::Kind::kNone) return slot;
  }
  return std::nullopt;
}

void MetafileCanvas::CreatePen(std::size_t slot, std::uint32_t style, double width, QColor color) {
  if (slot >= objects_.size()) return;
  objects_[slot] = Object{Object::Kind::kPen, MakePen(style, width, color), {}, {}};
}

void MetafileCanvas::CreateBrush(std::size_t slot, std::uint32_t style, QColor color, std::uint32_t hatch) {
  if (slot >= objects_.size()) return;
  objects_[slot] = Object{Object::Kind::kBrush, {}, MakeBrush(style, color, hatch), {}};
}

void MetafileCanvas::CreateFont(std::size_t slot, const LogFont& font) {
  if (slot >= objects_.size()) return;
  objects_[slot] = Object{Object::Kind::kFont, {}, {}, font};
}

// Keeps the slot taken, so that FreeSlot passes over it and later objects do not move into its
// number.
void MetafileCanvas::CreatePlaceholder(std::size_t slot) {
  if (slot >= objects_.size()) return;
  objects_[slot] = Object{Object::Kind::kPlaceholder, {}, {}, {}};
}

// The object is copied into the state, so deleting or replacing its slot later does not affect
// what is selected. Empty slots and placeholders leave the selection as it was.
void MetafileCanvas::Select(std::size_t slot) {
  if (slot >= objects_.size()) return;
  const Object& object = objects_[slot];
  switch (object.kind) {
    case Object::Kind::kPen:
      state_.pen = object.pen;
      break;
    case Object::Kind::kBrush:
      state_.brush = object.brush;
      break;
    case Object::Kind::kFont:
      state_.font = object.font;
      break;
    default:
      break;
  }
}

void MetafileCanvas::SelectStock(std::uint32_t stock) {
  switch (stock) {
    case 0:
      state_.brush = QBrush(Qt::white);
      break;
    case 1:
      state_.brush = QBrush(QColor(192, 192, 192));
      break;
    case 2:
      state_.brush = QBrush(QColor(128, 128, 128));
      break;
    case 3:
      state_.brush = QBrush(QColor(64, 64, 64));
      break;
    case 4:
      state_.brush = QBrush(Qt::black);
      break;
    case 5:
      state_.brush = QBrush(Qt::NoBrush);
      break;
    case 6:
      state_.pen = MakePen(0, 0, Qt::white);
      break;
    case 7:
      state_.pen = MakePen(0, 0, Qt::black);
      break;
    case 8:
      state_.pen = QPen(Qt::NoPen);
      break;
    case 18:  // DC_BRUSH
      state_.brush = QBrush(Qt::white);
      break;
    case 19:  // DC_PEN
      state_.pen = MakePen(0, 0, Qt::black);
      break;
    default:  // the stock fonts and the palette
      break;
  }
}

void MetafileCanvas::Delete(std::size_t slot) {
  if (slot < objects_.size()) objects_[slot] = Object{};
}

void MetafileCanvas::Save() {
  if (saved_.size() < kDeepestSave) saved_.push_back(state_);
}

// A negative number counts back from the newest saved state, a positive one counts from the
// oldest, starting at 1. With three states saved, -1 takes the third and keeps two, while 1 takes
// the first and keeps none. Zero and numbers beyond the stack change nothing.
void MetafileCanvas::Restore(int which) {
  if (saved_.empty()) return;
  std::size_t keep;
  if (which < 0) {
    // Widened first, since negating the smallest int would overflow.
    const std::size_t back = static_cast<std::size_t>(-static_cast<long long>(which));
    if (back > saved_.size()) return;
    keep = saved_.size() - back;
  } else {
    if (which == 0 || static_cast<std::size_t>(which) > saved_.size()) return;
    keep = static_cast<std::size_t>(which) - 1;
  }
  // The copy must come before the resize, which destroys the entry being restored.
  state_ = saved_[keep];
  saved_.resize(keep);
}

void MetafileCanvas::LineTo(QPointF point) {
  Prepare(false);
  painter_.drawLine(state_.position, point);
  state_.position = point;
}

void MetafileCanvas::Polyline(const QPolygonF& points) {
  if (points.size() < 2) return;
  Prepare(false);
  painter_.drawPolyline(points);
}

// The line starts at the current position, so a single point is enough here, where Polyline needs
// two.
void MetafileCanvas::PolylineTo(const QPolygonF& points) {
  if (points.isEmpty()) return;
  QPolygonF line;
  line.reserve(points.size() + 1);
  line << state_.position << points;
  Prepare(false);
  painter_.drawPolyline(line);
  state_.position = points.last();
}

void MetafileCanvas::Polygon(const QPolygonF& points) {
  if (points.size() < 2) return;
  Prepare(true);
  painter_.drawPolygon(points, state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
}

// All outlines go into one path so that the fill rule sees them together: under the odd-even rule
// a square inside another leaves a hole, which drawing them one by one would fill.
void MetafileCanvas::PolyPolygon(const std::vector<QPolygonF>& polygons) {
  QPainterPath path;
  path.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
  for (const QPolygonF& polygon : polygons) {
    if (polygon.size() < 2) continue;
    path.addPolygon(polygon);
    path.closeSubpath();
  }
  Prepare(true);
  painter_.drawPath(path);
}

void MetafileCanvas::PolyBezier(const QPolygonF& points) {
  if (points.size() < 4) return;
  QPainterPath path(points[0]);
  // One start point, then three points per curve: 7 points make two curves, and an eighth is left
  // unused.
  for (qsizetype i = 1; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
  Prepare(false);
  painter_.drawPath(path);
}

void MetafileCanvas::PolyBezierTo(const QPolygonF& points) {
  if (points.size() < 3) return;
  QPainterPath path(state_.position);
  qsizetype i = 0;
  for (; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
  Prepare(false);
  painter_.drawPath(path);
  // The position moves to the end of the last whole curve. With 7 points, `i` stops at 6 and the
  // position becomes points[5].
  state_.position = points[i - 1];
}

void MetafileCanvas::Rectangle(QRectF box) {
  Prepare(true);
  // The corners may arrive in either order, which gives a negative width or height until the box
  // is normalized.
  painter_.drawRect(box.normalized());
}

void MetafileCanvas::Ellipse(QRectF box) {
  Prepare(true);
  painter_.drawEllipse(box.normalized());
}

void MetafileCanvas::RoundRect(QRectF box, QSizeF corner) {
  Prepare(true);
  // `corner` is the full width and height of the corner ellipse, while Qt wants its radii.
  painter_.drawRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
}

void MetafileCanvas::Text(QPointF reference, const QString& text, const std::vector<double>& advances) {
  if (text.isEmpty()) return;
  if (state_.textAlign & kUpdateCurrentPosition) reference = state_.position;
  const QTransform mapping = Mapping();
  // Lengths of the mapped unit axes, which stay positive when the mapping flips an axis, so the
  // font size and advances do too.
  const double scaleX = Length(mapping.m11(), mapping.m12());
  const double scaleY = Length(mapping.m21(), mapping.m22());
  const LogFont& logFont = state_.font;

  QFont font(logFont.face.isEmpty() ? QStringLiteral("Arial") : logFont.face);
  // Weight 0 leaves the choice open in Windows and becomes 400; the clamp keeps to the range QFont
  // accepts.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(logFont.weight == 0 ? 400 : logFont.weight, 1, 1000)));
  font.setItalic(logFont.italic);
  font.setUnderline(logFont.underline);
  font.setStrikeOut(logFont.strikeOut);
  double pixels = std::abs(static_cast<double>(logFont.height)) * scaleY;
  if (pixels == 0) pixels = 12 * scaleY;
  font.setPixelSize(static_cast<int>(std::clamp(std::round(pixels), 1.0, double(kLargestPixelSize))));
  if (logFont.height > 0) {
    // A cell height: the character height is what is left without the internal leading.
    const QFontMetricsF cell(font);
    // The trial font shows how tall a cell gets at this size, and the size is reduced in
    // proportion. For a wanted cell of 20 pixels that measures 23, 20 * 20 / 23 gives 17.
    const double em = pixels * pixels / std::max(cell.height(), 1.0);
    font.setPixelSize(static_cast<int>(std::clamp(std::round(em), 1.0, double(kLargestPixelSize))));
  }
  const QFontMetricsF metrics(font);

  double width = 0;
  if (advances.empty()) {
    width = metrics.horizontalAdvance(text);
  } else {
    for (double advance : advances) width += advance * scaleX;
  }
  double x = 0;
  if ((state_.textAlign & kHorizontalMask) == kCenter) {
    x = -width / 2;
  } else if ((state_.textAlign & kHorizontalMask) == kRight) {
    x = -width;
  }
  double y = metrics.ascent();  // the top of the text at the reference point
  if ((state_.textAlign & kVerticalMask) == kBaseline) {
    y = 0;
  } else if ((state_.textAlign & kVerticalMask) == kBottom) {
    y = -metrics.descent();
  }

  painter_.save();
  // `x` and `y` are offsets in recording pixels, so the logical mapping is removed and only its
  // image of the reference point is kept. They apply after the rotation, so the alignment turns
  // with the text.
  painter_.setTransform(QTransform());
  painter_.translate(mapping.map(reference));
  // Qt turns clockwise for positive angles, hence the sign: an escapement of 900 becomes -90
  // degrees and the text runs upwards.
  if (logFont.escapement != 0) painter_.rotate(-logFont.escapement / 10.0);
  painter_.setFont(font);
  painter_.setPen(state_.textColor);
  if (advances.empty()) {
    painter_.drawText(QPointF(x, y), text);
  } else {
    double at = x;
    for (qsizetype i = 0; i < text.size(); ++i) {
      painter_.drawText(QPointF(at, y), QString(text.at(i)));
      if (static_cast<std::size_t>(i) < advances.size()) at += advances[static_cast<std::size_t>(i)] * scaleX;
    }
  }
  painter_.restore();
  if (state_.textAlign & kUpdateCurrentPosition) {
    // `width` is in recording pixels and the position in logical units: 50 pixels at scale 0.5
    // move it by 100.
    state_.position.rx() += scaleX > 0 ? width / scaleX : 0;
  }
}

void MetafileCanvas::Bitmap(QRectF destination, const QImage& image, QRectF source) {
  if (image.isNull()) return;
  Prepare(false);
  // An empty source, one whose width or height is zero or negative, stands for the whole image.
  if (source.isEmpty()) source = QRectF(image.rect());
  painter_.drawImage(destination.normalized(), image, source);
}

}  // namespace platform::reports
