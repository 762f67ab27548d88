// The preview's pictures on the desktop: an image control naming a page-image file is measured
// from the file's header in the window's dialog units and drawn from its recording, over the
// control's fill colour where the page does not reach; the preview's icons and zoom cursor are
// painted ones.
#include <QScrollArea>

#include "platform/qt/ImageMeasure.h"
#include "platform/qt/ImageSource.h"
#include "platform/qt/ProgramIcons.h"
#include "platform/reports/PageImageMeasure.h"
#include "platform/reports/PageImagePicture.h"
#include "platform/reports/PageImageRecorder.h"
#include "platform/windows/ImageControl.h"
#include "qtview/QtViewFixture.h"
#include "support/TempFolder.h"

namespace qtview_test {
namespace {

namespace reports = platform::reports;
using win::Event;
using win::EventKind;
using win::Prop;

// Both tests run with the page-image measurer and loader installed by the fixture. The first
// records a page to a temporary file, names it in two image controls when the window opens, then
// follows it two ways: into the model's MaxWidth and MaxHeight, and onto the screen as pixels
// grabbed from the widgets. Widgets are found by their use names, so those in this definition and
// in the Find calls must agree. The second test needs no window and compares the preview's icons
// with one another.
const char* const kPages = R"(
  Window PAGES {
    kind: plain
    caption: "Pages"
    at: default default 220 150
    font: "MS Sans Serif" 10
    Image { use: ?STRETCHED  number: 1  at: 10 10 80 40 }
    Image { use: ?ZOOMED  number: 2  at: 100 10 80 40 }
  }
)";

// Must match the font line of kPages: the expected sizes are worked out from this constant, while
// the window works out its own from the definition.
const win::FontSpec kFont{"MS Sans Serif", 10, 0};

class DesktopPageImageTest : public QtViewTest {
 protected:
  // The desktop's page-image wiring, as the program installs it.
  void SetUp() override {
    QtViewTest::SetUp();
    // A page's size in dialog units depends on the font as well as the screen, so the measurer
    // takes a function that works out the scale for the font it is given, not one fixed scale.
    win::SetImageMeasure(reports::MeasurePageImages(
        [](const win::FontSpec& font) {
          const qt::ScreenScale scale = qt::ScaleOf(font);
          return reports::DialogScale{scale.dotsPerInchX, scale.dotsPerInchY, scale.base.x, scale.base.y};
        },
        qt::MeasureImage));
    qt::SetImageLoader([](const std::string& file, QSize shown) -> std::optional<QImage> {
      // The name is checked first, so RenderPageImage gets only page-image files; for others this
      // loader has no picture to give.
      if (!reports::NamesPageImage(file)) return std::nullopt;
      return reports::RenderPageImage(file, shown);
    });
  }

  void TearDown() override {
    // The view is released here while the loader is still installed. The loader is set through a
    // free function, so without the reset after it, it would stay in place for later tests.
    QtViewTest::TearDown();
    qt::SetImageLoader(nullptr);
  }
};

// True when every pixel equals the top left one, whatever that colour is: an all-black image is as
// blank as a white one. The image must not be empty, since pixel (0, 0) is read before the loops
// check the size.
bool Blank(const QImage& image) {
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

TEST_F(DesktopPageImageTest, PageFileIsMeasuredAndDrawnOverTheFill) {
  testing_support::TempFolder folder;
  // A page of 1 by 2 inches whose left half is black.
  reports::PageImageRecorder recorder(1000, 2000, false);
  // The page is given in thousandths of an inch but painted at 1200 dots to the inch: 1 by 2
  // inches is 1200 x 2400 dots, and its left half is 600 wide.
  recorder.Painter().fillRect(QRectF(0, 0, 600, 2400), Qt::black);
  folder.Write("page1.q4page", recorder.Finish().toStdString());
  const std::string file = folder / "page1.q4page";

  // Control 2 shows the page at 20 x 40 units with scroll bars, over a yellow fill.
  WindowRun& run = Run(Definition(kPages), [file](win::Window& window, const Event& event) {
    if (event.kind != EventKind::OpenWindow) return;
    window.SetText(1, file);
    window.SetText(2, file);
    window.Set(2, Prop::HScroll, 1);
    window.Set(2, Prop::VScroll, 1);
    window.Set(2, Prop::Fill, win::Rgb(255, 255, 0));
    window.Set(2, Prop::Cursor, "Zoom.cur");
    // A quarter of the control's 80 units across and its full 40 down, so the fill has room to
    // show at the right.
    window.Set(2, Prop::MaxWidth, 20);
    window.Set(2, Prop::MaxHeight, 40);
  });
  QWidget* window = WidgetOf(run);
  auto* stretched = Find<QScrollArea>(window, "?STRETCHED");
  auto* zoomed = Find<QScrollArea>(window, "?ZOOMED");
  ASSERT_NE(stretched, nullptr);
  ASSERT_NE(zoomed, nullptr);

  const qt::ScreenScale scale = qt::ScaleOf(kFont);
  const win::ImageSize expected = reports::ToDialogUnits(
      {1000, 2000}, reports::DialogScale{scale.dotsPerInchX, scale.dotsPerInchY, scale.base.x, scale.base.y});
  // Without these two checks, a page measured as nothing would pass the comparisons below as 0
  // equal to 0.
  ASSERT_GT(expected.width, 0);
  ASSERT_GT(expected.height, 0);
  EXPECT_EQ(Locked([&] { return run.window->Get(1, Prop::MaxWidth).Number(); }), expected.width)
      << "the page's natural width in dialog units";
  EXPECT_EQ(Locked([&] { return run.window->Get(1, Prop::MaxHeight).Number(); }), expected.height);

  auto* picture = qobject_cast<QLabel*>(stretched->widget());
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(Until([&] { return !picture->pixmap().isNull(); })) << "the page did not show";
  const QImage drawn = stretched->grab().toImage();
  ASSERT_FALSE(Blank(drawn)) << "the stretched page is blank";
  // The samples lie a quarter and three quarters across, well away from the black and white edge
  // in the middle, where scaling could blend the two colours.
  const int middle = drawn.height() / 2;
  EXPECT_EQ(drawn.pixelColor(drawn.width() / 4, middle), QColor(Qt::black)) << "the page's black half";
  EXPECT_EQ(drawn.pixelColor(drawn.width() * 3 / 4, middle), QColor(Qt::white)) << "the page's white half";

  const qt::DialogBase base = qt::BaseOf(qt::WindowFont(kFont));
  // With a base of 6 x 13, for example, 20 x 40 units are 20 * 6 / 4 = 30 by 40 * 13 / 8 = 65
  // pixels.
  const QSize shown(qt::ToPixelsX(20, base), qt::ToPixelsY(40, base));
  auto* page = qobject_cast<QLabel*>(zoomed->widget());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Until([&] { return page->pixmap().size() == shown; }))
      << "got " << page->pixmap().width() << " x " << page->pixmap().height() << ", expected " << shown.width()
      << " x " << shown.height();
  // The viewport is grabbed, not the whole scroll area, so that the sample two pixels from the
  // right edge falls on the fill and not on a scroll bar.
  const QImage zoomedImage = zoomed->viewport()->grab().toImage();
  EXPECT_EQ(zoomedImage.pixelColor(shown.width() / 4, shown.height() / 2), QColor(Qt::black)) << "the page";
  EXPECT_EQ(zoomedImage.pixelColor(zoomedImage.width() - 2, 2), QColor(255, 255, 0))
      << "the fill beside the page";

  const QCursor cursor = zoomed->viewport()->cursor();
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor.hotSpot(), QPoint(12, 14));
  EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
}

TEST_F(DesktopPageImageTest, PreviewIconsArePaintedAndDiffer) {
  const char* const names[] = {"PreviewPrint.ico", "PreviewExit.ico", "PreviewZoom.ico"};
  std::vector<QImage> images;
  for (const char* name : names) {
    const QIcon icon = qt::IconFor(name);
    ASSERT_FALSE(icon.isNull()) << name;
    // Images of different formats compare as unequal, so all are brought to one format; the checks
    // below then tell of the pixels.
    images.push_back(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_FALSE(Blank(images.back())) << name << " is blank";
  }
  EXPECT_NE(images[0], images[1]) << "the exit icon is the printer struck out";
  EXPECT_NE(images[0], images[2]);
  EXPECT_NE(images[1], images[2]);
}

}  // namespace
}  // namespace qtview_test
