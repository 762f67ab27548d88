// Views of the controls that show a text: prompts and strings (labels), entries (a line edit
// whose text goes to the model when editing ends) and spin boxes (whose arrows ask the model to
// step).
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <climits>

#include "platform/qt/ControlView.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/StandardViews.h"

namespace platform::qt {

namespace {

namespace win = platform::windows;

void ApplyBackground(QWidget* widget, const win::ControlState& state, QPalette::ColorRole role) {
  const std::optional<QColor> color = state.transparent ? std::nullopt : ColorFromRef(state.color);
  widget->setAutoFillBackground(color.has_value());
  QPalette palette = widget->palette();
  palette.setColor(role, color.value_or(QPalette().color(role)));
  widget->setPalette(palette);
}

class LabelView : public ControlView {
 public:
  LabelView(ControlContext& context, const win::ControlState& state, bool prompt)
      : ControlView(context, state), prompt_(prompt), label_(new QLabel(context.HolderFor(state))) {
    label_->setTextFormat(Qt::PlainText);
    Adopt(label_);
  }

  void FollowedBy(ControlView* next) override {
    if (!prompt_) return;
    QWidget* buddy = next != nullptr ? next->FocusWidget() : nullptr;
    if (buddy == label_->buddy()) return;
    label_->setBuddy(buddy);
    ShowText();
  }

 protected:
  void Update(const win::ControlState& before, bool first) override {
    const win::ControlState& now = State();
    if (first || before.screenText != now.screenText) ShowText();
    if (first || !(before.justify == now.justify)) {
      label_->setAlignment(AlignmentOf(now.justify) | Qt::AlignTop);
      label_->setIndent(now.justify.offset > 0 ? PixelsX(now.justify.offset) : -1);
    }
    if (first || before.color != now.color || before.transparent != now.transparent)
      ApplyBackground(label_, now, QPalette::Window);
    if (first || before.screenText != now.screenText || !(before.at == now.at) || !(before.font == now.font))
      FitText();
    if (!first && before.screenText != now.screenText) Place();
  }

 private:
  // A text whose size the definition gives stays inside it, as it would with the Windows face
  // it was laid out for: where the size holds two lines or more the text wraps; where it holds
  // one, a line too long for it is set a little narrower, down to four fifths.
  void FitText() {
    const win::ControlState& now = State();
    QFont font = ControlFont();
    if (!now.at.width || !now.at.height) {
      label_->setWordWrap(false);
      label_->setFont(font);
      return;
    }
    const int width = PixelsX(*now.at.width);
    const int height = PixelsY(*now.at.height);
    const bool wraps = height >= 2 * QFontMetrics(font).lineSpacing();
    label_->setWordWrap(wraps);
    const QString text = WithoutMnemonic(FromProgram(now.screenText));
    for (int stretch = 95; !wraps && stretch >= 80 && QFontMetrics(font).horizontalAdvance(text) > width; stretch -= 5)
      font.setStretch(stretch);
    label_->setFont(font);
  }

  // A prompt's '&' marks its buddy's key; without a buddy (or in a string) it is dropped.
  void ShowText() {
    const QString text = FromProgram(State().screenText);
    label_->setText(prompt_ && label_->buddy() != nullptr ? text : (prompt_ ? WithoutMnemonic(text) : text));
  }

  bool prompt_;
  QLabel* label_;
};

class EntryView : public ControlView {
 public:
  EntryView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), edit_(new QLineEdit(context.HolderFor(state))) {
    Adopt(edit_);
    QObject::connect(edit_, &QLineEdit::editingFinished, edit_, [this] { CommitPending(); });
  }

  void CommitPending() override {
    if (!edit_->isModified()) return;
    edit_->setModified(false);
    Context().Send(win::UserInput::Type(State().number, ToProgram(edit_->text())));
  }

  void RevertInput() override { edit_->setText(FromProgram(State().screenText)); }

 protected:
  void Update(const win::ControlState& before, bool first) override {
    const win::ControlState& now = State();
    if (first || before.screenText != now.screenText) edit_->setText(FromProgram(now.screenText));
    if (first || !(before.justify == now.justify)) {
      edit_->setAlignment(AlignmentOf(now.justify) | Qt::AlignVCenter);
      const int indent = PixelsX(now.justify.offset);
      const bool right = now.justify.how == win::Justify::Right || now.justify.how == win::Justify::Decimal;
      edit_->setTextMargins(right ? 0 : indent, 0, right ? indent : 0, 0);
    }
    if (first || before.color != now.color || before.transparent != now.transparent)
      ApplyBackground(edit_, now, QPalette::Base);
  }

 private:
  QLineEdit* edit_;
};

// A spin box whose arrows, keys and wheel ask the model to step instead of stepping itself, and
// that takes any number typed so that the model can refuse it with its reason.
class ModelSpinBox : public QSpinBox {
 public:
  explicit ModelSpinBox(QWidget* parent) : QSpinBox(parent) { setRange(INT_MIN + 1, INT_MAX); }

  std::function<void(int)> stepped;
  std::optional<std::int64_t> low, high;

  // A text that is not a number, as the model shows it.
  void ShowText(const QString& text) { lineEdit()->setText(text); }
  QString Shown(int value) const { return textFromValue(value); }

  void stepBy(int steps) override {
    if (steps != 0 && stepped) stepped(steps > 0 ? 1 : -1);
  }

 protected:
  StepEnabled stepEnabled() const override {
    StepEnabled enabled = StepNone;
    if (!high || value() < *high) enabled |= StepUpEnabled;
    if (!low || value() > *low) enabled |= StepDownEnabled;
    return enabled;
  }
};

class SpinView : public ControlView {
 public:
  SpinView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), spin_(new ModelSpinBox(context.HolderFor(state))) {
    Adopt(spin_);
    spin_->setKeyboardTracking(false);
    spin_->stepped = [this](int direction) { Context().Send(win::UserInput::Step(State().number, direction)); };
    QObject::connect(spin_, &QAbstractSpinBox::editingFinished, spin_, [this] { CommitPending(); });
  }

  void CommitPending() override {
    const QString typed = spin_->text();
    if (typed == shown_) return;
    shown_ = typed;
    Context().Send(win::UserInput::Type(State().number, ToProgram(typed)));
  }

  void RevertInput() override { ShowModelText(); }

 protected:
  void Update(const win::ControlState& before, bool first) override {
    const win::ControlState& now = State();
    spin_->low = now.rangeLow;
    spin_->high = now.rangeHigh;
    spin_->setSingleStep(static_cast<int>(std::clamp<std::int64_t>(now.step, 1, INT_MAX)));
    if (first || before.screenText != now.screenText) ShowModelText();
    if (first || !(before.justify == now.justify)) spin_->setAlignment(AlignmentOf(now.justify) | Qt::AlignVCenter);
  }

 private:
  void ShowModelText() {
    QString digits = FromProgram(State().screenText).trimmed();
    digits.remove(u',');
    bool ok = false;
    const int value = digits.toInt(&ok);
    const QSignalBlocker blocker(spin_);
    // The text too: the box may still hold refused text for the value it already has.
    if (ok) spin_->setValue(value);
    spin_->ShowText(ok ? spin_->Shown(value) : FromProgram(State().screenText).trimmed());
    shown_ = spin_->text();
  }

  ModelSpinBox* spin_;
  QString shown_;
};

}  // namespace

void RegisterTextViews() {
  RegisterControlView("prompt", [](ControlContext& context, const win::ControlState& state) {
    return std::make_unique<LabelView>(context, state, true);
  });
  RegisterControlView("string", [](ControlContext& context, const win::ControlState& state) {
    return std::make_unique<LabelView>(context, state, false);
  });
  RegisterControlView("entry", [](ControlContext& context, const win::ControlState& state) {
    return std::make_unique<EntryView>(context, state);
  });
  RegisterControlView("spin", [](ControlContext& context, const win::ControlState& state) {
    return std::make_unique<SpinView>(context, state);
  });
}

}  // namespace platform::qt
