// Window definitions: the compiled-in modules, the text format, and definitions that must fail
// loudly naming module, window, line and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/windows/ControlKind.h"
#include "platform/windows/Control.h"
#include "platform/windows/DefinitionError.h"
#include "platform/windows/DefinitionLoader.h"
#include "platform/windows/DefinitionValues.h"
#include "support/CaseName.h"

namespace {

namespace win = platform::windows;
using win::ControlDefinition;
using win::WindowDefinition;

// The search is depth first: a control is compared before its children, and a control's whole
// subtree is searched before its next sibling, so the first match in definition order wins. An
// empty list gives nullptr. The pointer leads into the caller's list and is good only while that
// list lives unchanged. A control without a number carries 0, so looking up 0 would return the
// first unnumbered control, not a particular one.
const ControlDefinition* Find(const std::vector<ControlDefinition>& controls, int number) {
  for (const ControlDefinition& control : controls) {
    if (control.number == number) return &control;
    if (const ControlDefinition* inner = Find(control.children, number)) return inner;
  }
  return nullptr;
}

// A miss shows as a view whose data() is null, which is why these checks compare the pointer and
// not the length. The second check looks inside the text, so it also proves that the path leads to
// the file with the window TheSpoolerWindow loads.
TEST(Resources, CompiledInFilesAreFoundByTheirPath) {
  EXPECT_NE(platform::resources::Find("windows/q4spo001.wdef").data(), nullptr);
  EXPECT_NE(platform::resources::Find("windows/q4spo002.wdef").find("P1$WINDOW"), std::string_view::npos);
  EXPECT_EQ(platform::resources::Find("windows/none.wdef").data(), nullptr);
  EXPECT_EQ(platform::resources::Find("windows").data(), nullptr) << "a folder is not a resource";
  const std::vector<std::string_view> paths = platform::resources::Paths();
  EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
}

TEST(Definitions, TheApplicationFrame) {
  // Bound by reference and used to the end of the test, so the definition has to stay in place
  // after the lookup returns.
  const WindowDefinition& frame = win::FindWindowDefinition("q4spooler$q4spo001", "P1$APPFRAME");
  EXPECT_EQ(frame.kind, win::WindowKind::AppFrame);
  EXPECT_EQ(frame.caption, "Quorvant Q4.xx1 Print Spooler");
  EXPECT_EQ(frame.icon, "Printer.ico");
  EXPECT_EQ(frame.timer, 75);
  EXPECT_TRUE(frame.systemMenu && frame.minBox && frame.maxBox && frame.resizable && frame.autoRedisplay);
  EXPECT_EQ(frame.statusZones, (std::vector<int>{0, 120, 45}));

  // An assertion that stops the test, because the checks below index the menus directly and would
  // read past the end of a shorter list.
  ASSERT_EQ(frame.controls.size(), 4u) << "four menus and nothing else";
  std::vector<std::string> menus;
  for (const ControlDefinition& menu : frame.controls) {
    EXPECT_EQ(menu.kind, "menu");
    menus.push_back(menu.text);
  }
  EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Tools", "&Window", "&Help"}));
  EXPECT_TRUE(frame.controls[2].HasFlag("window-list"));
  // 0 is how a definition without a number reads. The Window menu is therefore reached by its
  // place in the list, while the items further down are looked up by their numbers.
  EXPECT_EQ(frame.controls[2].number, 0) << "the Window menu has no number";
  // A separator takes a place among a menu's children like an item does. Index 3 is the fourth
  // entry of the File menu.
  EXPECT_EQ(frame.controls[0].children[3].kind, "separator");

  struct Item {
    int number;
    const char* use;
    const char* text;
    const char* msg;
    bool check;
    win::StandardAction action;
  };
  using A = win::StandardAction;
  // The rows are looked up by number, so their order is free and says nothing about the order in
  // the menus. A::None states that the item carries no standard action; an item that gained or
  // lost one by mistake fails on the last check of the loop.
  const Item items[] = {
      {-2, "?MNUFILEPAUSESPOOLERS", "&Pause Spoolers", "Pause all spooler operation", true, A::None},
      {-3, "?MNUFILECLOSEALLSPOOLERS", "Close &ALL Spoolers", "Close ALL running spoolers", false, A::None},
      {-4, "?MNUFILERESETALLSPOOLERS", "&Reset ALL Spoolers", "Close and restart ALL spoolers", false, A::None},
      {-5, "?EXIT", "E&xit", "Exit this application", false, A::Close},
      {-7, "?MNUTOOLSSPOOLERSETUP", "&Spooler Setup", "Setup for spoolers.", false, A::None},
      {-8, "?MNUTOOLSDELETEALLSPOOLERS", "&Delete ALL Spoolers", "Delete ALL spooler settings", false, A::None},
      {-9, "?TILE", "T&ile", "Make all open windows visible", false, A::Tile},
      {-10, "?CASCADE", "&Cascade", "Stack all open windows", false, A::Cascade},
      {-11, "?ARRANGE", "&Arrange Icons", "Align all window icons", false, A::Arrange},
      {-12, "?HELPINDEX", "&Contents", "View the contents of the help file", false, A::HelpContents},
      {-13, "?HELPSEARCH", "&Search for Help On...", "Search for help on a subject", false, A::HelpSearch},
      {-14, "?HELPONHELP", "&How to Use Help", "How to use Windows Help", false, A::HelpOnHelp},
  };
  for (const Item& expected : items) {
    // The items sit one level down, inside the menus, so this relies on Find going into the
    // children. The assertion after it keeps a missing item from being dereferenced, and it ends
    // the test at the first missing number.
    const ControlDefinition* item = Find(frame.controls, expected.number);
    ASSERT_NE(item, nullptr) << "item " << expected.number;
    EXPECT_EQ(item->kind, "item") << expected.number;
    EXPECT_EQ(item->use, expected.use) << expected.number;
    EXPECT_EQ(item->text, expected.text) << expected.number;
    EXPECT_EQ(item->msg, expected.msg) << expected.number;
    EXPECT_EQ(item->checkItem, expected.check) << expected.number;
    EXPECT_EQ(item->action, expected.action) << expected.number;
  }
}

TEST(Definitions, TheSpoolerWindow) {
  const WindowDefinition& window = win::FindWindowDefinition("q4spooler$q4spo002", "P1$WINDOW");
  EXPECT_EQ(window.kind, win::WindowKind::MdiChild);
  EXPECT_EQ(window.caption, "Caption");
  EXPECT_EQ(window.timer, 50);
  EXPECT_EQ(window.icon, "Print.ico");
  EXPECT_EQ(window.font, (win::FontSpec{"MS Sans Serif", 8, 0}));
  // The first two values are absent and the last two are given. Absent is kept apart from 0: a
  // definition that wrote zeros would fail here.
  EXPECT_EQ(window.at, (win::Placement{std::nullopt, std::nullopt, 259, 104}));
  EXPECT_TRUE(window.systemMenu);
  EXPECT_TRUE(window.autoRedisplay);
  EXPECT_TRUE(window.statusZones.empty());

  struct Expected {
    int number;
    const char* kind;
    const char* use;
    const char* text;
    win::Placement at;
  };
  const std::optional<int> none;
  // The rows stand in definition order, because the loop below compares by index and not by
  // number. Prompt 1 is the reverse of the window's own placement: its first two values are given,
  // even a negative one, and the last two are absent.
  const Expected controls[] = {
      {1, "prompt", "?PROMPT1", "Prompt 1", {225, -9, none, none}},
      {2, "prompt", "?PROMPT2", "Printer Name:", {6, 2, 56, 12}},
      {3, "string", "?STRPRINTERNAME", "strPrinterName", {59, 2, 198, 13}},
      {4, "prompt", "?PROMPT3", "Spooler Folder:", {6, 14, 56, 12}},
      {5, "string", "?STRSPOOLERPATH", "strSpoolerPath", {59, 13, 198, 15}},
      {6, "prompt", "?PROMPT4", "Time Interval:", {6, 26, 56, 12}},
      {7, "string", "?STRTIMER", "strTimer", {59, 26, 198, 12}},
      {8, "prompt", "?PROMPT5", "File Extension", {6, 38, 56, 12}},
      {9, "string", "?STRFILEEXTENSION", "strFileExtension", {59, 38, 198, 14}},
      {10, "list", "?LIST1", "", {5, 53, 247, 44}},
  };
  // Equal sizes must be settled first: the loop uses one index for both lists, and the columns
  // check at the end reads controls[9], the tenth and last control.
  ASSERT_EQ(window.controls.size(), std::size(controls));
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    const ControlDefinition& control = window.controls[i];
    EXPECT_EQ(control.number, controls[i].number) << "control " << i;
    EXPECT_EQ(control.kind, controls[i].kind) << controls[i].use;
    EXPECT_EQ(control.use, controls[i].use);
    EXPECT_EQ(control.text, controls[i].text) << controls[i].use;
    EXPECT_EQ(control.at, controls[i].at) << controls[i].use;
  }

  using win::Justify;
  // A column has two justifications, one before and one after its heading text, and they are read
  // independently. FILETIME shows it: both are to the right, but with 2 in one and 4 in the other.
  // The comparison at the end takes the whole list, so a missing, extra or reordered column fails
  // too.
  const std::vector<win::ListColumn> columns = {
      {"FILENAME", 68, {Justify::Left, 2}, "File Name", {Justify::Left, 2}, "s20", true},
      {"FILETIME", 38, {Justify::Right, 2}, "File Time", {Justify::Right, 4}, "t1", true},
      {"FILESIZE", 56, {Justify::Right, 2}, "File Size", {Justify::Right, 5}, "n14", true},
      {"PRINTSTATUS", 80, {Justify::Left, 2}, "Print Status", {Justify::Left, 2}, "s20", true},
  };
  EXPECT_EQ(window.controls[9].columns, columns);
}

TEST(Definitions, PropertiesMayShareALineAndCommentsAreSkipped) {
  // The text is a raw string, so its backslashes reach the loader unchanged. The comment line
  // holds an open brace and a lone quote; if it were not skipped, they would open a block and a
  // text that never match. In the long line a property's values end where the next key, block or
  // closing brace begins, as line breaks do not separate them.
  const auto windows = win::LoadWindowDefinitions("test$oneline", R"(
    # a comment { with braces "and quotes
    Window ONE { kind: plain caption: "Say \"hi\" \\ there" at: 1 2 Menu { text: "&File" Item { use: ?X number: 3 check: true text: "X" msg: "m" } } StatusBar { zone: 0 zone: 120 45 } }
  )");
  ASSERT_EQ(windows.size(), 1u);
  const WindowDefinition& window = windows[0];
  // Two escapes are resolved: a backslash before a quote gives the quote, and a doubled backslash
  // gives one. The expected value is an ordinary C++ literal, so its own escapes stand for the
  // same characters.
  EXPECT_EQ(window.caption, "Say \"hi\" \\ there");
  EXPECT_EQ(window.at, (win::Placement{1, 2, std::nullopt, std::nullopt}));
  // The zone property comes twice and its values add up in order: 0 from the first, then 120 and
  // 45 from the second. A later one does not replace an earlier one. The StatusBar block is no
  // control either, so the count of controls below stays at 1.
  EXPECT_EQ(window.statusZones, (std::vector<int>{0, 120, 45}));
  ASSERT_EQ(window.controls.size(), 1u);
  ASSERT_EQ(window.controls[0].children.size(), 1u);
  EXPECT_TRUE(window.controls[0].children[0].checkItem);
  EXPECT_EQ(window.controls[0].children[0].msg, "m");
}

// One faulty text with the place at which the error must be reported. Lines count from 1 within
// the text, so each \n in a row moves the expected line on by one.
struct BadCase {
  const char* what;
  const char* text;
  // Errors in the bare syntax, such as an unclosed block or a stray word, leave this empty even
  // though the text opens with Window W. Errors in the meaning of a block that parsed well do name
  // the window.
  const char* window;  // "" when the problem lies outside a window
  int line;
  // Compared as an optional, so an error that names a field where none is expected fails as much
  // as one that names the wrong field.
  std::optional<int> field;
  const char* message;  // a part of the message
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.what; }

class BadDefinition : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDefinition, FailsNamingModuleWindowLineAndField) {
  const BadCase& bad = GetParam();
  try {
    win::LoadWindowDefinitions("test$bad", bad.text);
    // Reached only when the load did not throw. FAIL returns from the test, and an exception of
    // another type passes the catch below and is reported by GoogleTest as a failure.
    FAIL() << bad.what << ": loaded without an error";
  } catch (const win::DefinitionError& error) {
    EXPECT_EQ(error.Module(), "test$bad");
    EXPECT_EQ(error.Window(), bad.window) << error.what();
    EXPECT_EQ(error.Line(), bad.line) << error.what();
    EXPECT_EQ(error.Field(), bad.field) << error.what();
    EXPECT_NE(error.Message().find(bad.message), std::string::npos)
        << "got \"" << error.Message() << "\", expected it to mention \"" << bad.message << "\"";
    // The checks above read the separate parts of the error; these read the composed text, which
    // has to carry the module and, where there is one, the field number.
    const std::string full = error.what();
    EXPECT_NE(full.find("test$bad"), std::string::npos) << full;
    // The guard is needed because reading an empty optional is undefined behaviour.
    if (bad.field) {
      EXPECT_NE(full.find("field " + std::to_string(*bad.field)), std::string::npos) << full;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDefinition,
    ::testing::Values(
        BadCase{"unclosed block", "Window W {\n kind: plain\n", "", 1, std::nullopt, "not closed"},
        BadCase{"unclosed text", "Window W {\n caption: \"abc\n}", "", 2, std::nullopt, "not closed"},
        BadCase{"stray word", "Window W {\n kind: plain\n Prompt { number: 1 }\n oops\n}", "", 4, std::nullopt,
                "neither"},
        BadCase{"values where one is wanted", "Window W {\n kind: plain dialog\n}", "W", 2, std::nullopt,
                "expected 1 value"},
        BadCase{"not a window", "Dialog D {\n}", "D", 1, std::nullopt, "expected a Window"},
        BadCase{"no kind", "Window W {\n caption: \"x\"\n}", "W", 1, std::nullopt, "kind"},
        BadCase{"unknown window kind", "Window W {\n kind: popup\n}", "W", 2, std::nullopt, "popup"},
        BadCase{"unknown window property", "Window W {\n kind: plain\n colour: 1\n}", "W", 3, std::nullopt,
                "colour"},
        BadCase{"negative timer", "Window W {\n kind: plain\n timer: -5\n}", "W", 3, std::nullopt, "negative"},
        BadCase{"unknown control kind", "Window W {\n kind: plain\n Slider { number: 2 }\n}", "W", 3,
                std::nullopt, "Slider"},
        BadCase{"unknown control property",
                "Window W {\n kind: plain\n Prompt {\n  number: 4\n  colr: 1\n }\n}", "W", 5, 4, "colr"},
        BadCase{"bad picture", "Window W {\n kind: plain\n Entry { number: 7\n  picture: q9 }\n}", "W", 4, 7,
                "q9"},
        BadCase{"entry without picture", "Window W {\n kind: plain\n Entry { number: 7 }\n}", "W", 3, 7,
                "picture"},
        BadCase{"field number twice",
                "Window W {\n kind: plain\n Prompt { number: 3 }\n Prompt {\n number: 3 }\n}", "W", 5, 3,
                "twice"},
        BadCase{"use-name twice",
                "Window W {\n kind: plain\n Prompt { use: ?A number: 3 }\n Prompt { use: ?A number: 4 }\n}",
                "W", 4, 4, "?A"},
        BadCase{"use-name without ?", "Window W {\n kind: plain\n Prompt { number: 9 use: NAME }\n}", "W", 3, 9,
                "starts with '?'"},
        BadCase{"number 0", "Window W {\n kind: plain\n Prompt { number: 0 }\n}", "W", 3, std::nullopt,
                "window itself"},
        BadCase{"bound kind without number", "Window W {\n kind: plain\n Entry { picture: s5 }\n}", "W", 3,
                std::nullopt, "number"},
        BadCase{"radio outside an option", "Window W {\n kind: plain\n Radio { number: 2 value: 1 }\n}", "W", 3,
                std::nullopt, "cannot stand directly"},
        BadCase{"radio without value",
                "Window W {\n kind: plain\n Option { number: 5\n  Radio { number: 6 text: \"A\" } }\n}", "W", 4,
                6, "needs a value"},
        BadCase{"prompt in an option",
                "Window W {\n kind: plain\n Option { number: 5\n  Prompt { number: 6 }\n }\n}", "W", 4, 5,
                "cannot hold a prompt"},
        BadCase{"spin range reversed",
                "Window W {\n kind: plain\n Spin { number: 2 picture: n3\n  range: 10 1 }\n}", "W", 3, 2,
                "range"},
        BadCase{"list without columns", "Window W {\n kind: plain\n List { number: 10 }\n}", "W", 3, 10,
                "Column"},
        BadCase{"column justification",
                "Window W {\n kind: plain\n List { number: 10\n  Column { field: A\n   justify: middle } }\n}",
                "W", 5, 10, "middle"},
        BadCase{"column without field",
                "Window W {\n kind: plain\n List { number: 10\n  Column { width: 4 } }\n}", "W", 4, 10,
                "names no field"},
        BadCase{"separator with a number",
                "Window W {\n kind: plain\n Menu { text: \"&F\"\n  Separator { number: -3 } }\n}", "W", 4, -3,
                "no number"},
        BadCase{"unknown standard action",
                "Window W {\n kind: plain\n Menu { text: \"&F\"\n  Item { number: -2 text: \"x\" std: quit } }\n}",
                "W", 4, -2, "quit"},
        BadCase{"unknown attribute",
                "Window W {\n kind: plain\n Button { number: 8\n  attributes: disabled shiny } }\n", "W", 4, 8,
                "shiny"},
        BadCase{"status zone negative", "Window W {\n kind: plain\n StatusBar {\n zone: 0 -4 }\n}", "W", 4,
                std::nullopt, "negative"},
        BadCase{"unknown alert key", "Window W {\n kind: plain\n alert: PgUp F13\n}", "W", 3, std::nullopt,
                "F13"},
        BadCase{"window twice", "Window W {\n kind: plain\n}\nWindow W {\n kind: plain\n}", "W", 4,
                std::nullopt, "twice"}),
    testing_support::CaseName<BadCase>);

TEST(Definitions, AMissingModuleOrWindowFailsLoudly) {
  // A module without a resource raises the same error type as a missing window, so callers have
  // one type to catch. The second lookup uses a module that exists, which leaves the window name
  // as the only cause.
  EXPECT_THROW(win::FindWindowDefinition("q4spooler$nosuch", "P1$WINDOW"), win::DefinitionError);
  try {
    win::FindWindowDefinition("q4spooler$q4spo002", "P9$NOWINDOW");
    FAIL() << "found a window that does not exist";
  } catch (const win::DefinitionError& error) {
    EXPECT_EQ(error.Window(), "P9$NOWINDOW");
  }
  // Only the part after the $ goes into the path: q4spo_sf is put between "windows/" and ".wdef".
  // The path is computed from the name alone.
  EXPECT_EQ(win::ModuleResourcePath("q4spooler$q4spo_sf"), "windows/q4spo_sf.wdef");
}

TEST(ControlKinds, ANewKindNeedsOnlyItsRegistration) {
  win::ControlKind dial;
  dial.name = "Dial";
  dial.binding = win::BindingKind::Optional;
  // The hook answers whether it took the property. True ends the matter; false leaves the key
  // unknown to this kind, and the load then throws, as the "turns" text at the end shows. The
  // number and the text need no code here, since the loader reads them for a registered kind by
  // itself.
  dial.readProperty = [](ControlDefinition& control, const win::SyntaxProperty& property) {
    if (property.key != "notches") return false;
    control.step = win::ReadInteger(property);
    return true;
  };
  dial.create = [](const ControlDefinition& definition, const win::ControlKind& kind) {
    return std::make_unique<win::Control>(definition, kind);
  };
  // The registration outlives this test's own objects, as nothing here takes it back. The name
  // must therefore not clash with a kind that another test in the same process expects to be
  // unknown, such as Slider.
  win::RegisterControlKind(std::move(dial));

  // Taken as a copy, so that the window does not depend on the list it is indexed from, which is
  // gone at the end of the statement.
  const WindowDefinition window = win::LoadWindowDefinitions(
      "test$dial", "Window W {\n kind: plain\n Dial { number: 3 notches: 12 text: \"Volume\" }\n}")[0];
  ASSERT_EQ(window.controls.size(), 1u);
  // Registered as "Dial" and written so in the text, but the definition holds the kind in lower
  // case, as it does for "menu" and "item".
  EXPECT_EQ(window.controls[0].kind, "dial");
  EXPECT_EQ(window.controls[0].step, 12);
  EXPECT_EQ(window.controls[0].text, "Volume");
  EXPECT_THROW(win::LoadWindowDefinitions("test$dial", "Window W {\n kind: plain\n Dial { number: 3 turns: 2 }\n}"),
               win::DefinitionError);
}

}  // namespace
