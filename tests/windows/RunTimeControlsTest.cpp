// Controls made at run time above the definition's numbers, image sizes through the view's
// measure, and ranges of controls hidden, shown, moved and destroyed.
#include "windows/RecordingView.h"
#include "windows/WindowTestSupport.h"

namespace {

using namespace windows_test;
using win::Event;
using win::EventKind;

using RunTimeControlsTest = WindowTest;

// Does all its work inside the OpenWindow handler, on the window's thread, and leaves the verdict
// to the test's thread. Failed checks are collected as texts in a shared list, and a flag set at
// the very end tells the test that the handler got through. The view's counts then confirm how
// many controls were made and destroyed.
TEST_F(RunTimeControlsTest, AreMadeHiddenShownMovedAndDestroyedByRange) {
  auto view = std::make_shared<RecordingView>();
  win::SetWindowView(view);
  // Stands in for real image files: one known name measures 210 by 297, and other names have no
  // size.
  win::SetImageMeasure([](const std::string& file, const win::FontSpec&) -> std::optional<win::ImageSize> {
    if (file == "page1.png") return win::ImageSize{210, 297};
    return std::nullopt;
  });
  // Owned by the fixture and not local, because the window's thread may still use them after the
  // test body has returned.
  auto& problems = Own<std::vector<std::string>>();
  bool& done = Own<bool>(false);
  Run(Definition("Window P {\n kind: plain\n Button { number: 20 text: \"Print\" }\n}"),
      [&](win::Window& window, const Event& event) {
        if (event.kind != EventKind::OpenWindow) return;
        const auto expect = [&](bool condition, const std::string& what) {
          if (!condition) problems.push_back(what);
        };
        window.CreateControl(100, "image");
        expect(window.Get(100, win::Prop::Hide).Number() == 1, "a made control starts hidden");
        window.SetText(100, "page1.png");
        expect(window.Get(100, win::Prop::MaxWidth).Number() == 210, "MaxWidth is the natural width");
        expect(window.Get(100, win::Prop::MaxHeight).Number() == 297, "MaxHeight is the natural height");
        window.Set(100, win::Prop::MaxWidth, 420);
        expect(window.Get(100, win::Prop::MaxWidth).Number() == 420, "MaxWidth set is the shown width");
        window.Destroy(100);
        expect(!window.Has(100), "destroyed");

        // Makes boxes 104 to 107 and images 204 to 207, leaving gaps that the ranges below must
        // pass over.
        for (int k = 1; k <= 4; ++k) {
          window.CreateControl(103 + k, "box");
          window.CreateControl(203 + k, "image");
        }
        window.Unhide(104, 303);
        expect(window.Get(206, win::Prop::Hide).Number() == 0, "unhidden by range");
        window.SetPosition(105, 1, 117, 79, 113);
        // Only the second coordinate changes, from 117 to 5; the first stays 1 and the width 79.
        window.SetPosition(105, win::kKeep, 5, win::kKeep, win::kKeep);
        expect(window.Get(105, win::Prop::Xpos).Number() == 1 && window.Get(105, win::Prop::Ypos).Number() == 5 &&
                   window.Get(105, win::Prop::Width).Number() == 79,
               "kKeep leaves a coordinate as it is");
        window.Destroy(104, 404);  // numbers without a control are skipped
        expect(!window.Has(104) && !window.Has(207) && window.Has(20), "range destroyed");
        // Number 20 is the defined button's. The exception is the expected outcome, so the empty
        // catch is the passing path.
        try {
          window.CreateControl(20, "box");
          expect(false, "a made control may not take a defined number");
        } catch (const win::WindowError&) {
        }
        done = true;
      });
  ASSERT_TRUE(Eventually([&] { return done; }));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(Locked([&] { return problems; }).empty()) << Locked([&] { return problems.front(); });
  // Image 100 and the eight from the loop make nine; the refused control 20 is not reported.
  EXPECT_EQ(view->Read([](RecordingView& v) { return v.created_.size(); }), 9u);
  EXPECT_EQ(view->Read([](RecordingView& v) { return v.destroyed_.size(); }), 9u);
}

}  // namespace
