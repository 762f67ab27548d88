#include "platform/qt/ProgramIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cctype>
#include <string>

#include "platform/resources/Resources.h"

namespace platform::qt {

namespace {

// Both pictures are drawn on a 32 x 32 grid and scaled to the size asked for.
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

QIcon IconFor(std::string_view name) {
  if (name.empty()) return QIcon();
  if (SameName(name, "Printer.ico")) return PaintedIcon(PaintPrinter);
  if (SameName(name, "Print.ico")) return PaintedIcon(PaintPrint);
  return FromResource(name);
}

}  // namespace platform::qt
