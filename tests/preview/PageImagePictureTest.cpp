// A page-image file drawn for the desktop at the size it is shown: the page's recording scaled
// to the whole picture, on white.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/reports/PageImagePicture.h"
#include "platform/reports/PageImageRecorder.h"
#include "support/TempFolder.h"

namespace {

namespace reports = platform::reports;

TEST(PageImagePictureTest, DrawsThePageAtTheSizeAsked) {
  testing_support::TempFolder folder;
  // A page of 1 by 2 inches (1200 by 2400 drawing units) whose left half is black.
  reports::PageImageRecorder recorder(1000, 2000, false);
  recorder.Painter().fillRect(QRectF(0, 0, 600, 2400), Qt::black);
  folder.Write("half.q4page", recorder.Finish().toStdString());

  for (const QSize size : {QSize(100, 200), QSize(300, 600)}) {
    const QImage image = reports::RenderPageImage(folder / "half.q4page", size);
    ASSERT_EQ(image.size(), size);
    const int y = size.height() / 2;
    EXPECT_EQ(QColor(image.pixel(size.width() / 4, y)), QColor(Qt::black)) << "left half at " << size.width();
    EXPECT_EQ(QColor(image.pixel(size.width() * 3 / 4, y)), QColor(Qt::white)) << "right half at " << size.width();
  }
  folder.Write("broken.q4page", "no page");
  EXPECT_TRUE(reports::RenderPageImage(folder / "broken.q4page", QSize(10, 10)).isNull());
  EXPECT_TRUE(reports::RenderPageImage(folder / "half.q4page", QSize(0, 10)).isNull());
}

}  // namespace
