// Views of the controls that draw: images (a picture file, stretched to the control, or shown
// at its MaxWidth and MaxHeight with scroll bars, over the control's fill colour) and boxes (a frame colour and a fill colour).
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/qt/ControlView.h"
#include "platform/qt/ImageSource.h"
#include "platform/qt/ProgramIcons.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/StandardViews.h"

namespace platform::qt {

namespace {

namespace win = platform::windows;

QCursor CursorFor(const std::string& name) {
  const QString lower = FromProgram(name).toLower();
  if (lower.contains(u"zoom")) return ZoomCursor();
  if (lower.contains(u"hand")) return QCursor(Qt::PointingHandCursor);
  if (lower.contains(u"wait")) return QCursor(Qt::WaitCursor);
  if (lower.contains(u"cross")) return QCursor(Qt::CrossCursor);
  if (lower.contains(u"ibeam")) return QCursor(Qt::IBeamCursor);
  return QCursor(Qt::ArrowCursor);
}

// The picture is loaded for the size it is shown at, and again whenever that size changes, so
// that a loader that draws its pictures (page images) draws them sharp.
class ImageView : public ControlView {
 public:
  ImageView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), area_(new QScrollArea(context.HolderFor(state))), picture_(new QLabel()) {
    area_->setFrameShape(QFrame::NoFrame);
    area_->setBackgroundRole(QPalette::NoRole);
    area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area_->setWidgetResizable(false);
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area_->setWidget(picture_);
    Adopt(area_);
    Context().Watch(area_->viewport(), state.id);
    Context().Watch(picture_, state.id);
  }

  void ClientResized() override {
    if (!State().full) return;
    Place();
    ShowPicture();
  }

 protected:
  QRect Rectangle(QSize) const override {
    if (State().full) return Context().ClientRect();
    return ControlView::Rectangle(natural_.value_or(QSize(0, 0)));
  }

  void Update(const win::ControlState& before, bool first) override {
    const win::ControlState& now = State();
    if (first || before.text != now.text) {
      natural_ = ImageSize(now.text);
      loadedText_.reset();
    }
    if (first || before.cursor != now.cursor) {
      const QCursor cursor = now.cursor.empty() ? QCursor(Qt::ArrowCursor) : CursorFor(now.cursor);
      area_->viewport()->setCursor(cursor);
      picture_->setCursor(cursor);
    }
    if (first || before.fill != now.fill || before.transparent != now.transparent) ShowFill();
    // Placed before the picture is loaded for its size.
    if (first || before.text != now.text || before.full != now.full || !(before.at == now.at)) Place();
    area_->setHorizontalScrollBarPolicy(now.hscroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(now.vscroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    ShowPicture();
  }

 private:
  // With scroll bars the picture shows at its MaxWidth x MaxHeight; without, stretched over the
  // control.
  QSize ShownSize() const {
    const win::ControlState& now = State();
    if (now.hscroll || now.vscroll) {
      if (now.maxWidth > 0 && now.maxHeight > 0) return QSize(PixelsX(now.maxWidth), PixelsY(now.maxHeight));
      return natural_.value_or(QSize(0, 0));
    }
    return area_->size();
  }

  // Where the picture does not reach (a page narrower than the window) the fill shows; without
  // one, the window's background.
  void ShowFill() {
    QWidget* viewport = area_->viewport();
    const std::optional<QColor> fill = State().transparent ? std::nullopt : ColorFromRef(State().fill);
    if (fill) {
      QPalette palette = viewport->palette();
      palette.setColor(QPalette::Window, *fill);
      viewport->setPalette(palette);
      viewport->setBackgroundRole(QPalette::Window);
      viewport->setAutoFillBackground(true);
    } else {
      viewport->setPalette(QPalette());
      viewport->setBackgroundRole(QPalette::NoRole);
    }
    viewport->update();
  }

  void ShowPicture() {
    const QSize size = ShownSize();
    if (loadedText_ == State().text && loadedSize_ == size) return;
    loadedText_ = State().text;
    loadedSize_ = size;
    QImage image = size.isEmpty() ? QImage() : LoadImage(State().text, size);
    if (!image.isNull() && image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(size);
  }

  QScrollArea* area_;
  QLabel* picture_;
  std::optional<QSize> natural_;  // pixels, for pictures Qt reads
  std::optional<std::string> loadedText_;
  QSize loadedSize_;
};

class BoxWidget : public QWidget {
 public:
  using QWidget::QWidget;
  std::optional<QColor> frame, fill;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (fill) painter.fillRect(rect(), *fill);
    painter.setPen(frame.value_or(palette().color(QPalette::Dark)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

class BoxView : public ControlView {
 public:
  BoxView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), box_(new BoxWidget(context.HolderFor(state))) {
    Adopt(box_);
  }

 protected:
  void Update(const win::ControlState&, bool) override {
    box_->frame = ColorFromRef(State().color);
    box_->fill = State().transparent ? std::nullopt : ColorFromRef(State().fill);
    box_->update();
  }

 private:
  BoxWidget* box_;
};

}  // namespace

void RegisterPictureViews() {
  RegisterControlView("image", [](ControlContext& context, const win::ControlState& state) {
    return std::make_unique<ImageView>(context, state);
  });
  RegisterControlView("box", [](ControlContext& context, const win::ControlState& state) {
    return std::make_unique<BoxView>(context, state);
  });
}

}  // namespace platform::qt
