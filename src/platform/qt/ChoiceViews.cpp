// Views of the controls the user chooses: buttons, check boxes, option groups with their radio
// buttons, groups, and tab sheets with their tabs. A click goes to the model as Choose (or
// SelectTab); the widget keeps showing the model's state until the model answers.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "platform/qt/ControlView.h"
#include "platform/qt/ProgramIcons.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/StandardViews.h"

namespace platform::qt {

namespace {

namespace win = platform::windows;

// Shows buttons, check boxes, radio buttons, their holders and tab sheets as Qt widgets. A view
// with a widget creates it in its constructor, hands it to Adopt and connects the user's signal to
// a lambda that sends a UserInput with the control's number; Update carries the model's state back
// to the widget. Check marks, radio marks and the front tab belong to the model, so the widget's
// own change is undone before the input is sent. HolderView marks its radio buttons, and
// RegisterChoiceViews ties the control kinds to the classes.
class ButtonView : public ControlView {
 public:
  ButtonView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), button_(new QPushButton(context.HolderFor(state))) {
    Adopt(button_);
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [this] { Context().Send(win::UserInput::Choose(State().number)); });
  }

 protected:
  void Update(const win::ControlState& before, bool first) override {
    const win::ControlState& now = State();
    if (first || before.text != now.text) button_->setText(FromProgram(now.text));
    if (first || before.icon != now.icon) button_->setIcon(IconFor(now.icon));
    if (first) button_->setDefault(now.HasFlag("default"));
  }

 private:
  QPushButton* button_;
};

class CheckView : public ControlView {
 public:
  CheckView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), box_(new QCheckBox(context.HolderFor(state))) {
    Adopt(box_);
    QObject::connect(box_, &QCheckBox::clicked, box_, [this] {
      // Qt has already toggled the box when clicked arrives, so the model's value is put back
      // first. setChecked does not emit clicked, so this does not call the handler again.
      box_->setChecked(State().checked);
      Context().Send(win::UserInput::Choose(State().number));
    });
  }

 protected:
  void Update(const win::ControlState& before, bool first) override {
    const win::ControlState& now = State();
    if (first || before.text != now.text) box_->setText(FromProgram(now.text));
    // Needs no comparison with `before`: Qt ignores a value the box already has.
    box_->setChecked(now.checked);
  }

 private:
  QCheckBox* box_;
};

class RadioView : public ControlView {
 public:
  RadioView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), radio_(new QRadioButton(context.HolderFor(state))) {
    // With Qt's own exclusivity on, a click would clear the sibling buttons and the checked button
    // could not be unchecked from code. Turning it off leaves the marks to HolderView.
    radio_->setAutoExclusive(false);
    Adopt(radio_);
    QObject::connect(radio_, &QRadioButton::clicked, radio_, [this] {
      // Undoes Qt's toggle with the last value given to Mark, which is why that value is kept in
      // `marked_`.
      radio_->setChecked(marked_);
      Context().Send(win::UserInput::Choose(State().number));
    });
  }

  void Mark(bool marked) {
    marked_ = marked;
    radio_->setChecked(marked);
  }

 protected:
  void Update(const win::ControlState& before, bool first) override {
    if (first || before.text != State().text) radio_->setText(FromProgram(State().text));
  }

 private:
  QRadioButton* radio_;
  bool marked_ = false;
};

// Options and groups: a frame with the text when boxed, nothing of their own otherwise.
class HolderView : public ControlView {
 public:
  HolderView(ControlContext& context, const win::ControlState& state) : ControlView(context, state) {
    // The flag is read at construction alone. Without it `box_` stays null, and Update has just
    // the radio buttons to care for.
    if (state.HasFlag("boxed")) {
      box_ = new QGroupBox(context.HolderFor(state));
      Adopt(box_);
    }
  }

 protected:
  void Update(const win::ControlState& before, bool first) override {
    if (box_ != nullptr && (first || before.text != State().text)) box_->setTitle(FromProgram(State().text));
    MarkRadios();
  }
  // Adding or removing a child can shift the radio buttons' numbers, so the marks are worked out
  // again.
  void ChildrenChanged() override { MarkRadios(); }

 private:
  // The option's choice counts its radio buttons from 1.
  void MarkRadios() {
    int index = 0;
    for (ControlView* child : Children()) {
      // The index grows for radio buttons alone: with a label followed by two radio buttons,
      // choice 2 marks the last child. A choice of 0 marks none.
      if (auto* radio = dynamic_cast<RadioView*>(child)) radio->Mark(++index == State().choice);
    }
  }

  QGroupBox* box_ = nullptr;
};

class SheetView : public ControlView {
 public:
  SheetView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), tabs_(new QTabWidget(context.HolderFor(state))) {
    Adopt(tabs_);
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int index) {
      // Tab changes made by the code below also emit currentChanged; `updating_` keeps them from
      // being sent as the user's choice. Qt reports -1 when no tab is current.
      if (updating_ || index < 0) return;
      const int chosen = index + 1;
      // Brings the model's tab back to the front; `chosen` already holds the tab the user picked,
      // counted from 1.
      ShowChoice();
      Context().Send(win::UserInput::SelectTab(State().number, chosen));
    });
  }

  // The child's position decides: with choice 2, the child at index 1 shows and its siblings do
  // not. A view that is not among the children is not held back.
  bool ShowsChild(const ControlView& child) const override {
    const auto& children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i] == &child) return static_cast<int>(i) + 1 == State().choice;
    }
    return true;
  }

  // Relies on tab i standing for child i, the order in which ChildrenChanged adds the pages.
  void ChildChanged(ControlView& child) override {
    const auto& children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i] != &child) continue;
      const int index = static_cast<int>(i);
      tabs_->setTabText(index, FromProgram(child.State().text));
      tabs_->setTabVisible(index, !child.State().hidden);
      tabs_->setTabEnabled(index, !child.State().disabled);
    }
  }

 protected:
  void Update(const win::ControlState&, bool) override { ShowChoice(); }

  void ChildrenChanged() override {
    // Set before the first removal, because removing and adding tabs changes the current index and
    // so emits currentChanged.
    updating_ = true;
    while (tabs_->count() > 0) {
      QWidget* page = tabs_->widget(0);
      tabs_->removeTab(0);
      // removeTab takes the page out without destroying it, so it is deleted here.
      delete page;
    }
    // The pages are empty widgets, one per child, hidden ones included, so that positions keep
    // matching.
    for (ControlView* child : Children()) tabs_->addTab(new QWidget(), FromProgram(child->State().text));
    updating_ = false;
    for (ControlView* child : Children()) ChildChanged(*child);
    // Qt picks a front tab of its own during the rebuild; this restores the model's.
    ShowChoice();
  }

 private:
  void ShowChoice() {
    updating_ = true;
    // The choice counts from 1 and Qt from 0: with three tabs, choice 3 selects index 2, while 0
    // and 4 leave the front tab as it is.
    if (State().choice >= 1 && State().choice <= tabs_->count()) tabs_->setCurrentIndex(State().choice - 1);
    updating_ = false;
  }

  QTabWidget* tabs_;
  bool updating_ = false;
};

// A tab has no widget: its sheet shows it, and its controls show while it is in front.
class TabView : public ControlView {
 public:
  using ControlView::ControlView;

 protected:
  void Update(const win::ControlState&, bool) override {}
};

// Works for any view whose constructor takes the context and the state, which lets one template
// serve the whole registration below.
template <class View>
ControlViewFactory Factory() {
  return [](ControlContext& context, const win::ControlState& state) -> std::unique_ptr<ControlView> {
    return std::make_unique<View>(context, state);
  };
}

}  // namespace

void RegisterChoiceViews() {
  RegisterControlView("button", Factory<ButtonView>());
  RegisterControlView("check", Factory<CheckView>());
  RegisterControlView("radio", Factory<RadioView>());
  // Options and groups share HolderView, so radio buttons directly inside a group are marked from
  // its choice too.
  RegisterControlView("option", Factory<HolderView>());
  RegisterControlView("group", Factory<HolderView>());
  RegisterControlView("sheet", Factory<SheetView>());
  RegisterControlView("tab", Factory<TabView>());
}

}  // namespace platform::qt
