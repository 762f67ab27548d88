/*
 * Keeps a control's widget in step with the model's state and finds the view class for a control's
 * kind. A new state enters through Apply, which stores it, sets font and tooltip, lets the kind's
 * Update do its own part and then places the widget. Factories lie in one registry for the whole
 * process, guarded by a mutex; the first lookup adds the standard kinds.
 */
#include "platform/qt/ControlView.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/qt/ProgramText.h"
#include "platform/qt/StandardViews.h"

namespace platform::qt {

namespace {

// Kinds without a view of their own show nothing.
class NothingView : public ControlView {
 public:
  using ControlView::ControlView;

 protected:
  void Update(const windows::ControlState&, bool) override {}
};

// The mutex guards both the map and the flag, so neither is touched without holding it.
struct Registry {
  std::mutex mutex;
  std::map<std::string, ControlViewFactory> factories;
  bool standardRegistered = false;
};

Registry& TheRegistry() {
  // Never deleted, so the registry outlives every static object that might still use it at exit.
  static auto* registry = new Registry();
  return *registry;
}

}  // namespace

ControlView::ControlView(ControlContext& context, const windows::ControlState& state)
    : context_(context), state_(state) {}

// A widget that lies in another control's widget (a toolbar's) may be gone already.
ControlView::~ControlView() { delete widget_.data(); }

void ControlView::Apply(const windows::ControlState& state) {
  // Copied before state_ is overwritten, because the font, tooltip and position tests below
  // compare old with new.
  const windows::ControlState before = state_;
  const bool first = !applied_;
  applied_ = true;
  state_ = state;
  ApplyCommon(before, first);
  Update(before, first);
  // Placed once the kind has shown its text, so that a default size fits it.
  if (widget_ && (first || !(before.at == state_.at) || !(before.font == state_.font))) Place();
}

void ControlView::ApplyCommon(const windows::ControlState& before, bool first) {
  if (!widget_) return;
  if (first || !(before.font == state_.font)) widget_->setFont(ControlFont());
  if (first || before.tip != state_.tip) widget_->setToolTip(FromProgram(state_.tip));
}

void ControlView::ApplyUsable(bool shown, bool enabled) {
  if (!widget_) return;
  widget_->setEnabled(enabled);
  widget_->setVisible(shown);
}

// The list does not own its children: a child must be taken out with RemoveChild before it is
// destroyed, or a dangling pointer stays here.
void ControlView::AddChild(ControlView& child) {
  children_.push_back(&child);
  ChildrenChanged();
}

void ControlView::RemoveChild(ControlView& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
  ChildrenChanged();
}

void ControlView::Adopt(QWidget* widget) {
  widget_ = widget;
  // A control without a name is called by its number: number 12 gives "control12".
  widget->setObjectName(state_.use.empty() ? QStringLiteral("control%1").arg(state_.number)
                                           : FromProgram(state_.use));
  widget->setProperty("q4control", state_.id);
  context_.Watch(widget, state_.id);
}

QRect ControlView::Rectangle(QSize hint) const {
  return ToPixels(state_.at, context_.Base(), QRect(QPoint(0, 0), hint));
}

void ControlView::Place() {
  if (!widget_) return;
  widget_->setGeometry(Rectangle(widget_->sizeHint()));
}

QFont ControlView::ControlFont() const { return FontFor(state_.font, context_.WindowFont()); }

void RegisterControlView(const std::string& kind, ControlViewFactory factory) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.mutex);
  registry.factories[kind] = std::move(factory);
}

std::unique_ptr<ControlView> MakeControlView(ControlContext& context, const windows::ControlState& state) {
  Registry& registry = TheRegistry();
  ControlViewFactory factory;
  {
    std::unique_lock guard(registry.mutex);
    if (!registry.standardRegistered) {
      // The flag is set before the lock is released, so a second caller does not register the
      // standard views again. The lock has to go because RegisterControlView takes the same mutex,
      // which is not recursive.
      registry.standardRegistered = true;
      guard.unlock();
      RegisterStandardControlViews();
      guard.lock();
    }
    const auto found = registry.factories.find(state.kind);
    // The factory is copied out and called without the lock, so a factory that uses the registry
    // itself does not deadlock.
    if (found != registry.factories.end()) factory = found->second;
  }
  if (factory) return factory(context, state);
  return std::make_unique<NothingView>(context, state);
}

void RegisterStandardControlViews() {
  RegisterTextViews();
  RegisterChoiceViews();
  RegisterPictureViews();
  RegisterListView();
  RegisterMenuViews();
}

Qt::Alignment AlignmentOf(const windows::Justification& justify) {
  switch (justify.how) {
    case windows::Justify::Right:
    case windows::Justify::Decimal: return Qt::AlignRight;
    case windows::Justify::Center: return Qt::AlignHCenter;
    case windows::Justify::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace platform::qt
