#include "platform/qt/ProgramIcons.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cctype>
#include <string>

#include "platform/resources/Resources.h"

namespace platform::qt {

namespace {

// The pictures are drawn on a 32 x 32 grid and scaled to the size asked for.
void PaintPrinter(QPainter& p) {
  p.setPen(QPen(QColor(40, 40, 48), 1.2));
  // The sheet going in at the back.
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(9.5, 2.5, 13, 11));
  p.setPen(QPen(QColor(120, 140, 190), 1));
  for (double y = 5.5; y < 12; y += 2.5) p.drawLine(QPointF(11.5, y), QPointF(20.5, y));
  // The body, lit from above.
  p.setPen(QPen(QColor(40, 40, 48), 1.2));
  QLinearGradient body(0, 11, 0, 26);
  body.setColorAt(0, QColor(196, 200, 210));
  body.setColorAt(1, QColor(112, 118, 132));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(2.5, 11.5, 27, 14), 2.5, 2.5);
  // The slot and the printed sheet coming out in front.
  p.setBrush(QColor(36, 38, 46));
  p.drawRect(QRectF(7.5, 18.5, 17, 2));
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(QRectF(8.5, 20.5, 15, 9));
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.drawLine(QPointF(10.5, 23.5), QPointF(21.5, 23.5));
  p.drawLine(QPointF(10.5, 26.5), QPointF(18.5, 26.5));
  // The power lamp.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 200, 80));
  p.drawEllipse(QPointF(25.5, 15), 1.6, 1.6);
}

void PaintPrint(QPainter& p) {
  // A page of text with its corner folded.
  QPainterPath page;
  page.moveTo(5.5, 2.5);
  page.lineTo(19.5, 2.5);
  page.lineTo(25.5, 8.5);
  page.lineTo(25.5, 29.5);
  page.lineTo(5.5, 29.5);
  page.closeSubpath();
  p.setPen(QPen(QColor(50, 50, 60), 1.2));
  p.setBrush(QColor(252, 252, 248));
  p.drawPath(page);
  p.setBrush(QColor(210, 214, 222));
  QPainterPath corner;
  corner.moveTo(19.5, 2.5);
  corner.lineTo(19.5, 8.5);
  corner.lineTo(25.5, 8.5);
  corner.closeSubpath();
  p.drawPath(corner);
  p.setPen(QPen(QColor(70, 90, 150), 1.4));
  for (double y = 8.5; y < 17; y += 3) p.drawLine(QPointF(8.5, y), QPointF(17, y));
  // The arrow that sends it to the printer.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 120, 220));
  QPainterPath arrow;
  arrow.moveTo(16, 18);
  arrow.lineTo(20, 18);
  arrow.lineTo(20, 23);
  arrow.lineTo(24, 23);
  arrow.lineTo(18, 30);
  arrow.lineTo(12, 23);
  arrow.lineTo(16, 23);
  arrow.closeSubpath();
  p.drawPath(arrow);
}

// The printer, struck out with a red cross: leaving the preview without printing.
void PaintPreviewExit(QPainter& p) {
  PaintPrinter(p);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 200), 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(26, 26));
  p.drawLine(QPointF(26, 6), QPointF(6, 26));
  p.setPen(QPen(QColor(214, 30, 30), 3.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(26, 26));
  p.drawLine(QPointF(26, 6), QPointF(6, 26));
}

// A magnifying glass with a plus in its lens.
void PaintPreviewZoom(QPainter& p) {
  // The handle, dark with a lighter edge, under the rim.
  p.setPen(QPen(QColor(60, 44, 30), 5.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19.5, 19.5), QPointF(28.5, 28.5));
  p.setPen(QPen(QColor(150, 110, 70), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19.5, 19.5), QPointF(28.5, 28.5));
  // The lens: pale glass in a metal rim.
  QRadialGradient glass(QPointF(10, 10), 12);
  glass.setColorAt(0, QColor(255, 255, 255));
  glass.setColorAt(1, QColor(190, 215, 240));
  p.setBrush(glass);
  p.setPen(QPen(QColor(70, 76, 90), 2.4));
  p.drawEllipse(QPointF(13, 13), 9.5, 9.5);
  // The plus.
  p.setPen(QPen(QColor(20, 90, 190), 2.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(8, 13), QPointF(18, 13));
  p.drawLine(QPointF(13, 8), QPointF(13, 18));
}

template <class Paint>
QImage Painted(int size, Paint paint) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);
  paint(painter);
  return image;
}

template <class Paint>
QIcon PaintedIcon(Paint paint) {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(Painted(size, paint)));
  return icon;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

QIcon FromResource(std::string_view name) {
  std::string stem(name);
  if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
  for (const std::string& path : {"icons/" + std::string(name), "icons/" + stem + ".png"}) {
    const std::string_view bytes = resources::Find(path);
    if (bytes.data() == nullptr) continue;
    QPixmap pixmap;
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size())))
      return QIcon(pixmap);
  }
  return QIcon();
}

}  // namespace

QImage PrinterImage(int size) { return Painted(size, PaintPrinter); }
QImage PrintImage(int size) { return Painted(size, PaintPrint); }
QImage PreviewExitImage(int size) { return Painted(size, PaintPreviewExit); }
QImage PreviewZoomImage(int size) { return Painted(size, PaintPreviewZoom); }

// Drawn without smoothing, in the two colours of a bitmap: `shape` is black where its bit is
// set, `mask` marks where the cursor is opaque (white where the shape's bit is clear).
QCursor ZoomCursor() {
  QBitmap shape(32, 32);
  QBitmap mask(32, 32);
  shape.fill(Qt::color0);
  mask.fill(Qt::color0);
  const QPoint lens(12, 14);
  const int radius = 8;
  {
    // Opaque: the lens with a one-pixel white border round the rim and the handle.
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawEllipse(lens, radius + 2, radius + 2);
    p.setPen(QPen(Qt::color1, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPoint(18, 20), QPoint(27, 29));
  }
  {
    // Black: the rim, the handle and the plus; the glass stays white.
    QPainter p(&shape);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::color1, 2));
    p.drawEllipse(lens, radius, radius);
    p.setPen(QPen(Qt::color1, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPoint(19, 21), QPoint(27, 29));
    p.setPen(QPen(Qt::color1, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPoint(lens.x() - 4, lens.y()), QPoint(lens.x() + 4, lens.y()));
    p.drawLine(QPoint(lens.x(), lens.y() - 4), QPoint(lens.x(), lens.y() + 4));
  }
  return QCursor(shape, mask, lens.x(), lens.y());
}

QIcon IconFor(std::string_view name) {
  if (name.empty()) return QIcon();
  if (SameName(name, "Printer.ico")) return PaintedIcon(PaintPrinter);
  if (SameName(name, "Print.ico")) return PaintedIcon(PaintPrint);
  if (SameName(name, "PreviewPrint.ico")) return PaintedIcon(PaintPrinter);
  if (SameName(name, "PreviewExit.ico")) return PaintedIcon(PaintPreviewExit);
  if (SameName(name, "PreviewZoom.ico")) return PaintedIcon(PaintPreviewZoom);
  return FromResource(name);
}

}  // namespace platform::qt
