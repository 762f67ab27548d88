// Where MDI children go: each child of an arrangement lies whole inside the client area, none
// covers another where they fit side by side, and where they do not, every title bar still
// shows. A child larger than the area keeps its title bar in it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/MdiArrangement.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
QT_END_NAMESPACE

namespace qtview_test {
namespace {

namespace qt = platform::qt;

constexpr int kTitle = 24;  // a title bar's height, the cascade's step

std::vector<qt::MdiChildShape> Fixed(int count, QSize size) {
  return std::vector<qt::MdiChildShape>(static_cast<std::size_t>(count), qt::MdiChildShape{size, true});
}

bool Inside(const QRect& child, QSize area) { return QRect(QPoint(0, 0), area).contains(child); }

// The title bar of child i is covered by none of the children placed after it.
bool TitleShows(const std::vector<QRect>& placed, std::size_t i) {
  const QRect title(placed[i].topLeft(), QSize(placed[i].width(), kTitle));
  for (std::size_t later = i + 1; later < placed.size(); ++later) {
    if (placed[later].contains(title)) return false;
  }
  return !title.isEmpty();
}

struct ArrangeCase {
  std::string name;
  QSize area;
  int count;
  QSize size;
  bool sideBySide;  // all fit without covering one another
};

class ArrangementTest : public testing::TestWithParam<ArrangeCase> {};

TEST_P(ArrangementTest, TileAndCascadeKeepFixedChildrenWholeInsideTheArea) {
  const ArrangeCase& c = GetParam();
  const std::vector<QRect> tiled = qt::TileLayout(c.area, Fixed(c.count, c.size));
  const std::vector<QRect> cascaded = qt::CascadeLayout(c.area, Fixed(c.count, c.size), kTitle);
  ASSERT_EQ(tiled.size(), static_cast<std::size_t>(c.count));
  ASSERT_EQ(cascaded.size(), static_cast<std::size_t>(c.count));
  for (std::size_t i = 0; i < tiled.size(); ++i) {
    EXPECT_EQ(tiled[i].size(), c.size) << "tile keeps a fixed size, child " << i;
    EXPECT_TRUE(Inside(tiled[i], c.area)) << "tiled child " << i << " at " << testing::PrintToString(tiled[i]);
    EXPECT_TRUE(Inside(cascaded[i], c.area)) << "cascaded child " << i << " at " << testing::PrintToString(cascaded[i]);
    EXPECT_TRUE(TitleShows(tiled, i)) << "tiled child " << i << "'s title bar is covered";
    EXPECT_TRUE(TitleShows(cascaded, i)) << "cascaded child " << i << "'s title bar is covered";
    for (std::size_t j = i + 1; c.sideBySide && j < tiled.size(); ++j)
      EXPECT_FALSE(tiled[i].intersects(tiled[j])) << "tiled children " << i << " and " << j << " overlap";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ArrangementTest,
    testing::Values(ArrangeCase{"FiveSpoolersInASmallFrame", {820, 570}, 5, {460, 200}, false},
                    ArrangeCase{"FiveSpoolersInALargeFrame", {1900, 1000}, 5, {460, 200}, true},
                    ArrangeCase{"TwelveSpoolers", {820, 570}, 12, {460, 200}, false},
                    ArrangeCase{"FourThatFitTwoByTwo", {1000, 600}, 4, {480, 280}, true},
                    ArrangeCase{"OneChild", {800, 600}, 1, {300, 200}, true}),
    [](const testing::TestParamInfo<ArrangeCase>& info) { return info.param.name; });

TEST(MdiArrangementTest, ResizableChildrenFillTheTileGrid) {
  const std::vector<qt::MdiChildShape> children(4, qt::MdiChildShape{{50, 50}, false});
  const std::vector<QRect> tiled = qt::TileLayout({800, 600}, children);
  EXPECT_EQ(tiled, (std::vector<QRect>{{0, 0, 400, 300}, {400, 0, 400, 300}, {0, 300, 400, 300}, {400, 300, 400, 300}}));
}

TEST(MdiArrangementTest, AChildThatOpensCascadesAndStartsOverBeforeTheEdge) {
  const QSize area(820, 570);
  const QSize spooler(460, 200);
  std::vector<QPoint> places;
  for (int open = 0; open < 20; ++open) places.push_back(qt::NewChildPlace(open, spooler, area, kTitle));
  EXPECT_EQ(places[0], QPoint(0, 0));
  EXPECT_EQ(places[1], QPoint(kTitle, kTitle)) << "each one a title bar below and right of the one before";
  for (int open = 0; open < 20; ++open) {
    EXPECT_TRUE(Inside(QRect(places[static_cast<std::size_t>(open)], spooler), area))
        << "child " << open << " at " << places[static_cast<std::size_t>(open)].x() << ","
        << places[static_cast<std::size_t>(open)].y();
  }
  // Past the bottom the cascade starts over at the top, shifted so that no title bar is hidden
  // under one of the same place.
  EXPECT_EQ(places[16].y(), 0);
  EXPECT_NE(places[16], places[0]);
}

TEST(MdiArrangementTest, ChildrenLargerThanTheAreaKeepTheirTitleBarInIt) {
  const QSize area(400, 300);
  EXPECT_EQ(qt::NewChildPlace(3, {700, 380}, area, kTitle), QPoint(0, 0));
  struct Case {
    QRect child;
    QRect expected;
  };
  for (const Case& c : {Case{{600, 500, 100, 100}, {300, 200, 100, 100}},  // past the bottom right: moved in
                        Case{{-50, -20, 100, 100}, {0, 0, 100, 100}},     // above the left: moved in
                        Case{{10, 10, 100, 100}, {10, 10, 100, 100}},     // inside: left alone
                        Case{{50, 50, 700, 380}, {0, 0, 700, 380}}}) {    // larger: top left in the area
    EXPECT_EQ(qt::MovedInside(c.child, area), c.expected) << "from " << testing::PrintToString(c.child);
  }
}

}  // namespace
}  // namespace qtview_test
