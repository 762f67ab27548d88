// What a user does to a window, as the view reports it. The view sends it with SendInput to the
// window's thread; the window applies it there, under the runtime lock, and turns it into the
// events its procedure sees (Accepted, Rejected, NewSelection, ...).
#pragma once

#include <string>
#include <utility>

namespace platform::windows {

struct UserInput {
  enum class Kind {
    Choose,     // a button, menu item, check box or radio button was clicked or chosen
    Type,       // text was typed into an entry or spin box: value is the field the focus
                // moved on to (0: it stayed), which takes it once the text is accepted
    Step,       // a spin box's arrow: value +1 up, -1 down
    SelectRow,  // a list row was selected: value is the row, 1-based
    SelectTab,  // a sheet tab was clicked: value is the tab, 1-based
    Focus,      // a control received the focus
    Key,        // a key was pressed: value is its code
    Click,      // a mouse button on a control: value is the button's code
    Resize,     // the window has a new size: width and height in dialog units
    Close,      // the close box or the system menu's Close
    Activate,   // the window became the active one
  };

  Kind kind = Kind::Choose;
  int field = 0;
  int value = 0;
  int width = 0;
  int height = 0;
  std::string text;

  static UserInput Choose(int field) { return Make(Kind::Choose, field); }
  static UserInput Type(int field, std::string text, int focusTo = 0) {
    UserInput input = Make(Kind::Type, field, focusTo);
    input.text = std::move(text);
    return input;
  }
  static UserInput Step(int field, int direction) { return Make(Kind::Step, field, direction); }
  static UserInput SelectRow(int field, int row) { return Make(Kind::SelectRow, field, row); }
  static UserInput SelectTab(int field, int tab) { return Make(Kind::SelectTab, field, tab); }
  static UserInput Focus(int field) { return Make(Kind::Focus, field); }
  static UserInput Key(int code, int field = 0) { return Make(Kind::Key, field, code); }
  static UserInput Click(int field, int button) { return Make(Kind::Click, field, button); }
  static UserInput Resize(int width, int height) {
    UserInput input = Make(Kind::Resize, 0);
    input.width = width;
    input.height = height;
    return input;
  }
  static UserInput Close() { return Make(Kind::Close, 0); }
  static UserInput Activate() { return Make(Kind::Activate, 0); }

 private:
  static UserInput Make(Kind kind, int field, int value = 0) {
    UserInput input;
    input.kind = kind;
    input.field = field;
    input.value = value;
    return input;
  }
};

}  // namespace platform::windows
