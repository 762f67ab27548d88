// Image controls: a picture file is measured for the model in dialog units and shown stretched
// over its control; a loader (as the preview's page images have) is asked for the size the
// picture is shown at, again when that size changes; a click with an alert mouse button raises
// AlertKey; a zoom cursor shows over the picture. Boxes are drawn in their colours.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <algorithm>
#include <mutex>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/ImageSource.h"
#include "qtview/QtViewFixture.h"
#include "qtview/TestWindows.h"
#include "support/TempFolder.h"

namespace qtview_test {
namespace {

using win::Event;
using win::EventKind;
using win::Prop;

// Each test opens this window with a picture file set on control 1 and follows the picture from
// the model to the label inside the scroll area. The first test uses a real file and also checks
// the measured size, the cursor, a mouse press and the box's colours. The second installs a loader
// that notes each size it is asked for, then posts a Timer event to enlarge the control. The
// window's handler runs on a runtime thread while the test turns Qt's event loop, so model state
// is read under the lock and results are waited for.
const char* const kPictures = R"(
  Window PICTURES {
    kind: plain
    caption: "Pictures"
    at: default default 200 150
    font: "MS Sans Serif" 10
    Image { use: ?PICTURE  number: 1  at: 10 10 80 40  alert: MouseLeft }
    Box { use: ?FRAME  number: 2  at: 100 10 40 40  color: 255 0 0  fill: 0 0 255 }
  }
)";

class DesktopPictureTest : public QtViewTest {
 protected:
  void TearDown() override {
    // The base class goes first so that the view is released before its loader is taken away.
    QtViewTest::TearDown();
    qt::SetImageLoader(nullptr);
  }

  // The window, with the image control showing `file` and the zoom cursor once it has opened.
  WindowRun& RunPictures(const std::string& file) {
    return Run(Definition(kPictures), [file](win::Window& window, const Event& event) {
      if (event.kind == EventKind::OpenWindow) {
        window.SetText(1, file);
        window.Set(1, Prop::Cursor, "zoom");
      }
      // The position stays and only the size changes, from 80 x 40 to 120 x 60 units. Only the
      // loader test posts a Timer, so in the other one the control keeps its size.
      if (event.kind == EventKind::Timer) window.SetPosition(1, win::kKeep, win::kKeep, 120, 60);
    });
  }
};

TEST_F(DesktopPictureTest, PictureIsMeasuredAndShownStretchedOverItsControl) {
  testing_support::TempFolder folder;
  QImage made(64, 32, QImage::Format_RGB32);
  made.fill(Qt::green);
  // PNG loses nothing, so the green read back from the screen can be compared exactly.
  ASSERT_TRUE(made.save(QString::fromStdString(folder / "logo.png")));
  WindowRun& run = RunPictures(folder / "logo.png");
  QWidget* window = WidgetOf(run);
  auto* area = Find<QScrollArea>(window, "?PICTURE");
  ASSERT_NE(area, nullptr);
  auto* picture = qobject_cast<QLabel*>(area->widget());
  ASSERT_NE(picture, nullptr);

  const qt::DialogBase base = qt::BaseOf(qt::WindowFont({"MS Sans Serif", 10, 0}));
  const QSize shown(qt::ToPixelsX(80, base), qt::ToPixelsY(40, base));
  ASSERT_TRUE(Until([&] { return !picture->pixmap().isNull(); })) << "the picture did not show";
  EXPECT_EQ(picture->pixmap().size(), shown) << "stretched over the 80 x 40 control";
  EXPECT_EQ(picture->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));
  // The natural size comes from the file's 64 x 32 pixels, not from the stretched picture. With a
  // base of 6 x 13 it would be 64 * 4 / 6 = 42.7, so 43 units, by 32 * 8 / 13 = 19.7, so 20.
  EXPECT_EQ(Locked([&] { return run.window->Get(1, Prop::MaxWidth).Number(); }), qt::ToUnitsX(64, base))
      << "the model reads the natural width in dialog units";
  EXPECT_EQ(Locked([&] { return run.window->Get(1, Prop::MaxHeight).Number(); }), qt::ToUnitsY(32, base));
  EXPECT_EQ(area->viewport()->cursor().shape(), Qt::BitmapCursor) << "the zoom cursor is a picture of its own";

  // Counted before the press, so that the search below looks only at events that came after it.
  const std::size_t seen = Locked([&] { return run.events.size(); });
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), area->viewport()->mapToGlobal(QPointF(3, 3)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // The press goes to the viewport, which is where a scroll area takes its mouse events. sendEvent
  // returns once Qt has handled it, but the model's event may come later from the window's thread,
  // hence the wait.
  QApplication::sendEvent(area->viewport(), &press);
  EXPECT_TRUE(Until([&] {
    // The lock is taken afresh for each look and let go between them; holding it through the whole
    // wait would keep the window's thread from recording the event.
    return Locked([&] {
      for (std::size_t i = seen; i < run.events.size(); ++i)
        if (run.events[i] == Event{EventKind::AlertKey, 1, win::keys::kMouseLeft}) return true;
      return false;
    });
  })) << "the left button is an alert key of the image";

  auto* box = Find<QWidget>(window, "?FRAME");
  ASSERT_NE(box, nullptr);
  const QImage drawn = box->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(0, 0), QColor(255, 0, 0)) << "the frame colour";
  EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(0, 0, 255)) << "the fill colour";
}

TEST_F(DesktopPictureTest, LoaderIsAskedForTheShownSizeAgainWhenItChanges) {
  // The loader holds references to both and stays installed until TearDown, when this body's
  // locals are already gone, so they are taken from the fixture and not declared here.
  auto& asked = Own<std::vector<QSize>>();
  auto& askedMutex = Own<std::mutex>();
  qt::SetImageLoader([&asked, &askedMutex](const std::string& file, QSize shown) -> std::optional<QImage> {
    if (file != "page1.q4page") return std::nullopt;
    std::lock_guard guard(askedMutex);
    asked.push_back(shown);
    // The page is made in exactly the size asked for, so a pixmap of that size shows that the
    // request and the display agree.
    QImage page(shown, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
  });
  WindowRun& run = RunPictures("page1.q4page");
  QWidget* window = WidgetOf(run);
  auto* picture = qobject_cast<QLabel*>(Find<QScrollArea>(window, "?PICTURE")->widget());
  const qt::DialogBase base = qt::BaseOf(qt::WindowFont({"MS Sans Serif", 10, 0}));
  const QSize first(qt::ToPixelsX(80, base), qt::ToPixelsY(40, base));
  const QSize second(qt::ToPixelsX(120, base), qt::ToPixelsY(60, base));
  // Looks through all requests so far, so a request for some other size in between does no harm.
  const auto wasAsked = [&](QSize size) {
    std::lock_guard guard(askedMutex);
    return std::find(asked.begin(), asked.end(), size) != asked.end();
  };
  // The first size has to be seen before the Timer is posted; otherwise the control could grow
  // before the loader was ever asked for 80 x 40.
  ASSERT_TRUE(Until([&] { return wasAsked(first); })) << "the loader was not asked for the control's size";
  EXPECT_TRUE(Until([&] { return picture->pixmap().size() == first; }));

  Locked([&] { run.window->Post(EventKind::Timer); });  // the window makes the control larger
  EXPECT_TRUE(Until([&] { return wasAsked(second); })) << "the loader was not asked again at the new size";
  EXPECT_TRUE(Until([&] { return picture->pixmap().size() == second; }));
}

}  // namespace
}  // namespace qtview_test
