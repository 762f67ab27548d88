// The device context that metafile records draw through, shared by the WMF and EMF players:
// the object table (pens, brushes, fonts and placeholders for objects drawn as nothing), the
// selected objects, text colour and alignment, the current position, the saved states, and the
// mapping from the file's logical coordinates to the coordinates of the recording. Shapes are
// drawn in logical coordinates through the mapping; text is drawn upright in the recording's
// coordinates at the mapped reference point, as Windows draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

namespace platform::reports {

struct LogFont {
  int height = 0;      // negative: the character height; positive: the cell height
  int escapement = 0;  // tenths of a degree, counter-clockwise
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  QString face;
};

class MetafileCanvas {
 public:
  // How logical coordinates reach the recording: EMF maps them to its reference device as
  // Windows does; WMF, which has no device, maps its window onto a frame at the origin.
  enum class Space { kDevice, kWindowFrame };

  MetafileCanvas(QPainter& painter, std::size_t objectSlots, Space space);

  // Mapping.
  void SetMapMode(int mode);
  void SetWindowOrg(QPointF origin);
  void SetWindowExt(QSizeF extent);
  void SetViewportOrg(QPointF origin);
  void SetViewportExt(QSizeF extent);
  void SetDevicePerMillimetre(QSizeF perMillimetre);
  bool WindowExtSet() const { return windowExtSet_; }
  QSizeF WindowExt() const { return state_.windowExt; }

  // Objects. Slots outside the table are passed over.
  std::size_t Slots() const { return objects_.size(); }
  std::optional<std::size_t> FreeSlot() const;
  void CreatePen(std::size_t slot, std::uint32_t style, double width, QColor color);
  void CreateBrush(std::size_t slot, std::uint32_t style, QColor color, std::uint32_t hatch);
  void CreateFont(std::size_t slot, const LogFont& font);
  void CreatePlaceholder(std::size_t slot);
  void Select(std::size_t slot);
  void SelectStock(std::uint32_t stock);
  void Delete(std::size_t slot);

  // Attributes.
  void SetTextColor(QColor color) { state_.textColor = color; }
  void SetBackgroundColor(QColor color) { state_.backgroundColor = color; }
  void SetBackgroundMode(std::uint32_t mode) { state_.opaque = mode == 2; }
  void SetTextAlign(std::uint32_t align) { state_.textAlign = align; }
  void SetFillMode(std::uint32_t mode) { state_.winding = mode == 2; }
  void Save();
  void Restore(int which);  // negative: relative to the current state

  // Drawing, in logical coordinates.
  void MoveTo(QPointF point) { state_.position = point; }
  void LineTo(QPointF point);
  void Polyline(const QPolygonF& points);
  void PolylineTo(const QPolygonF& points);
  void Polygon(const QPolygonF& points);
  void PolyPolygon(const std::vector<QPolygonF>& polygons);
  void PolyBezier(const QPolygonF& points);
  void PolyBezierTo(const QPolygonF& points);
  void Rectangle(QRectF box);
  void Ellipse(QRectF box);
  void RoundRect(QRectF box, QSizeF corner);
  // `advances`, when not empty, are the logical distances from each character to the next.
  void Text(QPointF reference, const QString& text, const std::vector<double>& advances);
  void Bitmap(QRectF destination, const QImage& image, QRectF source);

 private:
  struct Object {
    enum class Kind { kNone, kPen, kBrush, kFont, kPlaceholder };
    Kind kind = Kind::kNone;
    QPen pen;
    QBrush brush;
    LogFont font;
  };
  struct State {
    QPen pen;
    QBrush brush;
    LogFont font;
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    bool opaque = true;
    std::uint32_t textAlign = 0;
    bool winding = false;
    QPointF position;
    int mapMode = 1;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
  };

  QTransform Mapping() const;
  void Prepare(bool fill);

  QPainter& painter_;
  Space space_;
  std::vector<Object> objects_;
  State state_;
  std::vector<State> saved_;
  QSizeF devicePerMillimetre_{3.7795, 3.7795};  // 96 dpi
  bool windowExtSet_ = false;
};

}  // namespace platform::reports
