// The setup and delete-all windows as defined: every control of the setup window with its
// number, kind, use-name, text and picture, where it lies, its attributes, messages and tips;
// and the delete-all window.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/windows/DefinitionLoader.h"

namespace {

namespace win = platform::windows;
using win::ControlDefinition;

// Compares the window definitions returned by the loader with values written out here, without
// opening a window. The setup window's controls are nested, so Flatten turns them into one list of
// control and parent number, which is matched row by row against the expected table. The attribute
// and message tests use the same list, gathered into sets of control numbers or maps keyed by
// number. The list points into the loaded definition and is valid only as long as that definition
// is. The delete-all window is small enough to be checked control by control.
struct Expected {
  int number;
  const char* kind;
  const char* use;
  const char* text;
  const char* picture;
};

// Every control of P8$WINDOW in field order.
const Expected kControls[] = {
    {1, "sheet", "?TABSHEET1", "", ""},
    {2, "tab", "?TABSETTINGS", "Spooler Settings", ""},
    {3, "prompt", "?DEF:PRINTERNAME:PROMPT", "Printer Name:", ""},
    {4, "entry", "?DEF:PRINTERNAME", "", "s50"},
    {5, "button", "?CMDPRINTER", "...", ""},
    {6, "check", "?DEF:PREVIEW", "Preview", ""},
    {7, "prompt", "?DEF:SPOOLERPATH:PROMPT", "Spooler Path:", ""},
    {8, "entry", "?DEF:SPOOLERPATH", "", "s255"},
    {9, "button", "?CMDPATH", "...", ""},
    {10, "prompt", "?DEF:TIMER:PROMPT", "Timer:", ""},
    {11, "entry", "?DEF:TIMER", "", "n-14"},
    {12, "prompt", "?DEF:FILEEXTENSION:PROMPT", "File Extension:", ""},
    {13, "entry", "?DEF:FILEEXTENSION", "", "s3"},
    {14, "button", "?CMDHEADERIMAGE", "...", ""},
    {15, "prompt", "?DEF:DOCUMENTHEADERIMAGE:PROMPT", "Document Header Image:", ""},
    {16, "entry", "?DEF:DOCUMENTHEADERIMAGE", "", "s255"},
    {17, "button", "?CMDBODYIMAGE", "...", ""},
    {18, "button", "?CMDCLEARIMAGES", "Clea&r", ""},
    {19, "prompt", "?DEF:DOCUMENTBODYIMAGE:PROMPT", "Document Body Image:", ""},
    {20, "entry", "?DEF:DOCUMENTBODYIMAGE", "", "s255"},
    {21, "button", "?CMDFOOTERIMAGE", "...", ""},
    {22, "prompt", "?DEF:DOCUMENTFOOTERIMAGE:PROMPT", "Document Footer Image:", ""},
    {23, "entry", "?DEF:DOCUMENTFOOTERIMAGE", "", "s255"},
    {24, "button", "?CMDLASTFOOTERIMAGE", "...", ""},
    {25, "prompt", "?DEF:DOCUMENTLASTFOOTERIMAGE:PROMPT", "Document Last Footer Image:", ""},
    {26, "entry", "?DEF:DOCUMENTLASTFOOTERIMAGE", "", "s255"},
    {27, "prompt", "?SET:TOPMARGIN:PROMPT", "Top Margin:", ""},
    {28, "entry", "?SET:TOPMARGIN", "", "n-14"},
    {29, "prompt", "?SET:BOTTOMMARGIN:PROMPT", "Bottom Margin:", ""},
    {30, "entry", "?SET:BOTTOMMARGIN", "", "n-14"},
    {31, "prompt", "?SET:LEFTMARGIN:PROMPT", "Left Margin:", ""},
    {32, "entry", "?SET:LEFTMARGIN", "", "n-14"},
    {33, "prompt", "?SET:RIGHTMARGIN:PROMPT", "Right Margin:", ""},
    {34, "entry", "?SET:RIGHTMARGIN", "", "n-14"},
    {35, "prompt", "?SET:COPIES:PROMPT", "Copies:", ""},
    {36, "entry", "?SET:COPIES", "", "n3"},
    {37, "check", "?SET:DUPLEX", "Duplex", ""},
    {38, "tab", "?TAB2", "Advanced Control", ""},
    {39, "prompt", "?SET:NORMALFONT:PROMPT", "Normal Font:", ""},
    {40, "entry", "?SET:NORMALFONT", "", "s30"},
    {41, "button", "?CMDNORMALFONT", "...", ""},
    {42, "prompt", "?SET:NORMALFONTSIZE:PROMPT", "Normal Font Size:", ""},
    {43, "entry", "?SET:NORMALFONTSIZE", "", "n-10.2"},
    {44, "prompt", "?SET:NORMALFONTCOLOR:PROMPT", "Normal Font Color:", ""},
    {45, "entry", "?SET:NORMALFONTCOLOR", "", "n-14"},
    {46, "prompt", "?SET:NORMALFONTSTYLE:PROMPT", "Normal Font Style:", ""},
    {47, "entry", "?SET:NORMALFONTSTYLE", "", "n-14"},
    {48, "button", "?CMDSMALLFONT", "...", ""},
    {49, "prompt", "?SET:SMALLFONT:PROMPT", "Small Font:", ""},
    {50, "entry", "?SET:SMALLFONT", "", "s30"},
    {51, "prompt", "?SET:SMALLFONTSIZE:PROMPT", "Small Font Size:", ""},
    {52, "entry", "?SET:SMALLFONTSIZE", "", "n-10.2"},
    {53, "prompt", "?SET:EXPANDEDFONT:PROMPT", "Expanded Font:", ""},
    {54, "entry", "?SET:EXPANDEDFONT", "", "s30"},
    {55, "prompt", "?SET:SMALLFONTCOLOR:PROMPT", "Small Font Color:", ""},
    {56, "entry", "?SET:SMALLFONTCOLOR", "", "n-14"},
    {57, "button", "?CMDEXPANDEDFONT", "...", ""},
    {58, "prompt", "?SET:EXPANDEDFONTCOLOR:PROMPT:2", "Expanded Font Color:", ""},
    {59, "entry", "?SET:EXPANDEDFONTCOLOR", "", "n-14"},
    {60, "prompt", "?SET:EXPANDEDFONTSIZE:PROMPT", "Expanded Font Size:", ""},
    {61, "entry", "?SET:EXPANDEDFONTSIZE", "", "n-10.2"},
    {62, "prompt", "?SET:SMALLFONTSTYLE:PROMPT", "Small Font Style:", ""},
    {63, "entry", "?SET:SMALLFONTSTYLE", "", "n-14"},
    {64, "prompt", "?SET:SMALLVPOSITION:PROMPT", "Small VP osition:", ""},
    {65, "entry", "?SET:SMALLVPOSITION", "", "n-10.2"},
    {66, "prompt", "?SET:EXPANDEDFONTSTYLE:PROMPT", "Expanded Font Style:", ""},
    {67, "entry", "?SET:EXPANDEDFONTSTYLE", "", "n-14"},
    {68, "prompt", "?SET:SMALLVFACTOR:PROMPT", "Small VF actor:", ""},
    {69, "entry", "?SET:SMALLVFACTOR", "", "n-10.2"},
    {70, "prompt", "?SET:SMALLCPI:PROMPT", "Small Cpi:", ""},
    {71, "entry", "?SET:SMALLCPI", "", "n-10.2"},
    {72, "prompt", "?SET:EXPANDEDVPOSITION:PROMPT", "Expanded VP osition:", ""},
    {73, "entry", "?SET:EXPANDEDVPOSITION", "", "n-10.2"},
    {74, "prompt", "?SET:EXPANDEDVFACTOR:PROMPT", "Expanded VF actor:", ""},
    {75, "entry", "?SET:EXPANDEDVFACTOR", "", "n-10.2"},
    {76, "prompt", "?SET:EXPANDEDCPI:PROMPT", "Expanded Cpi:", ""},
    {77, "entry", "?SET:EXPANDEDCPI", "", "n-10.2"},
    {78, "tab", "?TAB3", "Advanced Control +", ""},
    {79, "prompt", "?SET:PERCENT:PROMPT", "Scaling:", ""},
    {80, "spin", "?SET:PERCENT", "", "n-4"},
    {81, "prompt", "?PAP:PAPERNAME:PROMPT", "Paper Name:", ""},
    {82, "entry", "?SET:PAPERNAME", "", "s35"},
    {83, "prompt", "?PAP:WIDTH:PROMPT", "Width:", ""},
    {84, "entry", "?SET:PAPERWIDTH", "", "n-14"},
    {85, "prompt", "?PAP:HEIGHT:PROMPT", "Height:", ""},
    {86, "entry", "?SET:PAPERHEIGHT", "", "n-14"},
    {87, "check", "?USERPAGESPEC", "Customise", ""},
    {88, "prompt", "?SET:RESOLUTION:PROMPT", "Resolution:", ""},
    {89, "entry", "?SET:RESOLUTION", "", "n-14"},
    {90, "prompt", "?SET:RESOLUTIONY:PROMPT", "Resolution Y:", ""},
    {91, "entry", "?SET:RESOLUTIONY", "", "n-14"},
    {92, "prompt", "?SET:PAPERBIN:PROMPT", "Paper Bin:", ""},
    {93, "entry", "?SET:PAPERBIN", "", "n-14"},
    {94, "option", "?SET:ORIENTATION", "Orientation", ""},
    {95, "radio", "?SET:ORIENTATION:RADIO1", "Portrait", ""},
    {96, "radio", "?SET:ORIENTATION:RADIO2", "Landscape", ""},
    {97, "prompt", "?SET:COLOR:PROMPT", "Color :", ""},
    {98, "entry", "?SET:COLOR", "", "n-14"},
    {99, "prompt", "?SET:FONTMODE:PROMPT", "Font Mode:", ""},
    {100, "entry", "?SET:FONTMODE", "", "n-14"},
    {101, "entry", "?SET:PAPERTYPE", "", "n-14"},
    {102, "string", "?STRRECORDPOSITION", "Spooler Record", ""},
    {103, "button", "?CMDPREVIOUS", "<<", ""},
    {104, "button", "?CMDDELETE", "Delete", ""},
    {105, "button", "?CMDNEXT", ">>", ""},
    {106, "button", "?CMDNEW", "&New", ""},
    {107, "button", "?CMDSAVE", "&Save", ""},
    {108, "button", "?CMDCANCEL", "&Close", ""},
};

// Each control with the number of the control it lies in (0: the window).
void Flatten(const std::vector<ControlDefinition>& controls, int parent,
             std::vector<std::pair<const ControlDefinition*, int>>& out) {
  // Adds each control before its children, so the sheet comes first, then its first tab, then what
  // lies on that tab. This order is what lets the result line up with the table in field order.
  for (const ControlDefinition& control : controls) {
    // Stores the address of the control inside the definition, not a copy, so the vectors walked
    // here must not change while the list is in use.
    out.emplace_back(&control, parent);
    // The control's own number becomes the parent of its children. A control directly in the
    // window keeps the 0 passed by the caller.
    Flatten(control.children, control.number, out);
  }
}

// Collects the numbers of the controls for which the test holds. The parameter is a plain function
// pointer, so a lambda passed here cannot capture anything. Comparing sets checks both directions
// at once: a control that lacks the attribute and one that has it unexpectedly both fail.
std::set<int> With(const std::vector<std::pair<const ControlDefinition*, int>>& all,
                   bool (*has)(const ControlDefinition&)) {
  std::set<int> numbers;
  for (const auto& [control, parent] : all)
    if (has(*control)) numbers.insert(control->number);
  return numbers;
}

TEST(SetupDefinition, TheWindow) {
  const win::WindowDefinition& window = win::FindWindowDefinition("q4spooler$q4spo001", "P8$WINDOW");
  EXPECT_EQ(window.kind, win::WindowKind::MdiChild);
  EXPECT_EQ(window.caption, "Spooler Setup");
  // The first two values are the position, left unset here, and the last two are the width and
  // height.
  EXPECT_EQ(window.at, (win::Placement{std::nullopt, std::nullopt, 399, 216}));
  EXPECT_EQ(window.font, (win::FontSpec{"MS Sans Serif", 8, 400}));
  EXPECT_TRUE(window.systemMenu);
  EXPECT_TRUE(window.autoRedisplay);
  // One expectation covers three attributes and fails if even one of them is set.
  EXPECT_FALSE(window.resizable || window.maxBox || window.minBox);
  EXPECT_EQ(window.timer, 0);
  EXPECT_TRUE(window.statusZones.empty());
}

TEST(SetupDefinition, EveryControlInFieldOrderOnItsTab) {
  const win::WindowDefinition& window = win::FindWindowDefinition("q4spooler$q4spo001", "P8$WINDOW");
  std::vector<std::pair<const ControlDefinition*, int>> all;
  Flatten(window.controls, 0, all);
  // Must stop the test on a mismatch, because the loop uses the same index for the list and for
  // the table.
  ASSERT_EQ(all.size(), std::size(kControls));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const ControlDefinition& control = *all[i].first;
    const Expected& expected = kControls[i];
    // The message shows the place in the list, i + 1, which equals the number expected there. A
    // control that is missing or out of order therefore shows up at the first place where the two
    // part.
    EXPECT_EQ(control.number, expected.number) << "control " << i + 1;
    EXPECT_EQ(control.kind, expected.kind) << expected.use;
    EXPECT_EQ(control.use, expected.use) << "field " << expected.number;
    EXPECT_EQ(control.text, expected.text) << expected.use;
    EXPECT_EQ(control.picture, expected.picture) << expected.use;
    const int n = control.number;
    // The tab follows from the number: 2 to 37 lie on tab 2, 38 to 77 on tab 38 and 78 to 101 on
    // tab 78. The sheet and everything from 102 up lie in the window itself. So 40 gives 38 and
    // 102 gives 0.
    const int tab = n == 1 ? 0 : n <= 37 ? 2 : n <= 77 ? 38 : n <= 101 ? 78 : 0;
    // Corrects the controls that the ranges place wrongly. Tab 38 would otherwise count as its own
    // parent, but the tabs lie in sheet 1, and the radios 95 and 96 lie in option 94 rather than
    // directly on tab 78.
    const int parent = (n == 2 || n == 38 || n == 78) ? 1 : (n == 95 || n == 96) ? 94 : tab;
    EXPECT_EQ(all[i].second, parent) << expected.use << " lies in the wrong place";
  }
}

TEST(SetupDefinition, AttributesAsDesigned) {
  const win::WindowDefinition& window = win::FindWindowDefinition("q4spooler$q4spo001", "P8$WINDOW");
  std::vector<std::pair<const ControlDefinition*, int>> all;
  Flatten(window.controls, 0, all);
  // The printer name, 4, is in this set and the folder, 8, is not, so the folder can be typed
  // while the printer name cannot.
  EXPECT_EQ(With(all, [](const ControlDefinition& c) { return c.disabled; }),
            (std::set<int>{4, 16, 20, 23, 26, 40, 45, 47, 50, 54, 56, 59, 63, 67, 82, 89, 91, 93, 98, 101}));
  // The button, prompt and entry for the last footer image are hidden together.
  EXPECT_EQ(With(all, [](const ControlDefinition& c) { return c.hidden; }), (std::set<int>{24, 25, 26}));
  // All of these except 100 are also in the disabled set above, so the two attributes have to be
  // kept apart.
  EXPECT_EQ(With(all, [](const ControlDefinition& c) { return c.transparent; }),
            (std::set<int>{82, 89, 91, 93, 98, 100, 101}));
  // Required and disabled are independent: 4, 40, 50 and 54 carry both. Of the three font sizes,
  // 52 and 61 are required but 43 is not.
  EXPECT_EQ(With(all, [](const ControlDefinition& c) { return c.HasFlag("required"); }),
            (std::set<int>{4, 8, 11, 13, 36, 40, 50, 52, 54, 61}));
  // The file extension alone is put into capitals, which is why the save tests type txt and see
  // TXT.
  EXPECT_EQ(With(all, [](const ControlDefinition& c) { return c.HasFlag("upper"); }), (std::set<int>{13}));
  EXPECT_EQ(With(all, [](const ControlDefinition& c) { return c.HasFlag("skip"); }), (std::set<int>{43, 52, 61}));
  EXPECT_EQ(With(all, [](const ControlDefinition& c) { return c.HasFlag("default"); }), (std::set<int>{}))
      << "no button is the default";
  // Only the two Cpi entries are aligned on the decimal point, although other entries share their
  // picture.
  EXPECT_EQ(With(all, [](const ControlDefinition& c) { return c.justify.how == win::Justify::Decimal; }),
            (std::set<int>{71, 77}));

  // Gives access by control number for the spot checks below. Look up only numbers that exist,
  // here 1 to 108, as operator[] would insert a null pointer for any other.
  std::map<int, const ControlDefinition*> byNumber;
  for (const auto& [control, parent] : all) byNumber[control->number] = control;
  EXPECT_EQ(byNumber[1]->at, (win::Placement{4, 2, 391, 191}));
  EXPECT_EQ(byNumber[94]->at, (win::Placement{222, 129, 115, 26}));
  EXPECT_TRUE(byNumber[94]->HasFlag("boxed"));
  // The values are text, and belong to the radios in order: 0 for Portrait and 1 for Landscape.
  EXPECT_EQ(byNumber[95]->value, "0");
  EXPECT_EQ(byNumber[96]->value, "1");
  EXPECT_EQ(byNumber[102]->at, (win::Placement{4, 197, 186, 13}));
  EXPECT_EQ(byNumber[102]->justify.how, win::Justify::Center);
  EXPECT_EQ(byNumber[18]->at.width, 30);
  EXPECT_EQ(byNumber[18]->at.height, 38);
  EXPECT_FALSE(byNumber[80]->rangeLow.has_value()) << "the spin box has no range";
  EXPECT_EQ(byNumber[11]->justify, (win::Justification{win::Justify::Right, 1}));
  EXPECT_EQ(byNumber[43]->justify, (win::Justification{win::Justify::Right, 2}));
  // The six buttons at the bottom stand 34 apart and are 33 wide, which leaves a gap of one unit.
  // Button 103 starts at 192 and 108 at 362, so the row ends at 395, inside the window's width of
  // 399.
  int x = 192;
  for (int button = 103; button <= 108; ++button, x += 34) {
    EXPECT_EQ(byNumber[button]->at, (win::Placement{x, 196, 33, 14})) << "button " << button;
  }
  // The buttons that sit beside an entry share one column and one width. Button 18 is left out
  // because it is larger and has its size checked above.
  for (int picker : {5, 9, 14, 17, 21, 24}) {
    EXPECT_EQ(byNumber[picker]->at.x, 331) << picker;
    EXPECT_EQ(byNumber[picker]->at.width, 12) << picker;
  }
  for (int entry = 4; entry <= 34; ++entry) {
    // The loop runs over all numbers from 4 to 34, so prompts, buttons and the check box are
    // passed over by kind. Entries 30 and 34 stand in a second column at 200 and are checked after
    // the loop.
    if (byNumber[entry]->kind == "entry" && entry != 30 && entry != 34) {
      EXPECT_EQ(byNumber[entry]->at.x, 118) << entry;
    }
  }
  EXPECT_EQ(byNumber[30]->at.x, 200);
  EXPECT_EQ(byNumber[34]->at.x, 200);
}

TEST(SetupDefinition, MessagesAndTips) {
  const win::WindowDefinition& window = win::FindWindowDefinition("q4spooler$q4spo001", "P8$WINDOW");
  std::vector<std::pair<const ControlDefinition*, int>> all;
  Flatten(window.controls, 0, all);
  // The controls whose message and tip are not the same text, each with the message first and the
  // tip second. A control that gains a tip of its own needs a row here, or the equality check
  // below fails.
  const std::map<int, std::pair<std::string, std::string>> differing = {
      {20, {"Image to be printed in a documents body", "Image to be printed in documents body"}},
      {23, {"Image to be printed in a documents footer", "Image to be printed in a document footer"}},
      {108, {"Close setup dialogue box", "Close setup dialogue box. This does not save the record."}},
  };
  for (const auto& [control, parent] : all) {
    // Kinds that carry neither message nor tip. The option box is not among them: control 94 has a
    // message of its own, while its radios have none.
    const bool silent = control->kind == "prompt" || control->kind == "radio" || control->kind == "tab" ||
                        control->kind == "sheet" || control->kind == "string";
    if (silent) {
      EXPECT_TRUE(control->msg.empty() && control->tip.empty()) << control->use;
    } else if (auto found = differing.find(control->number); found != differing.end()) {
      EXPECT_EQ(control->msg, found->second.first);
      EXPECT_EQ(control->tip, found->second.second);
    } else {
      // Checked before the comparison, since two empty texts would be equal and a control without
      // any help would pass.
      EXPECT_FALSE(control->msg.empty()) << control->use;
      EXPECT_EQ(control->msg, control->tip) << control->use;
    }
  }
  std::map<int, std::string> msg;
  for (const auto& [control, parent] : all) msg[control->number] = control->msg;
  // The text gives the unit behind the save check: 100 is one second, the shortest timer that can
  // be saved.
  EXPECT_EQ(msg[11], "Interval to check the spooler folder for print jobs (100 = 1 Sec.)");
  EXPECT_EQ(msg[13], "Print Files with a filename extesion of this type");
  // The same unit is used by the paper rows in the fixture: Letter is 8.5 by 11 inches, and 8.5
  // times 254 is 2159, 11 times 254 is 2794.
  EXPECT_EQ(msg[84], "Portrait Page width in 1/10 of mm. (10 = 1mm, 100 = 1cm, 254 = 1 inch)");
  EXPECT_EQ(msg[94], "Print Orientation (Check for Landscape)");
  EXPECT_EQ(msg[98], "Color mode ( 1 = Mono 2 = Color )");
  EXPECT_EQ(msg[65], "Vertical position adjustment when printing small +/-");
}

TEST(SetupDefinition, TheDeleteAllWindow) {
  const win::WindowDefinition& window = win::FindWindowDefinition("q4spooler$q4spo001", "P18$WINDOW");
  EXPECT_EQ(window.kind, win::WindowKind::MdiChild);
  EXPECT_EQ(window.caption, "Delete All Spoolers");
  EXPECT_EQ(window.at, (win::Placement{std::nullopt, std::nullopt, 232, 115}));
  // This window has a timer, whereas the setup window's is 0.
  EXPECT_EQ(window.timer, 50);
  EXPECT_FALSE(window.systemMenu) << "no system menu, so no close box";
  EXPECT_FALSE(window.autoRedisplay);
  // Stops the test here on any other count, because the lines below index the four controls
  // directly.
  ASSERT_EQ(window.controls.size(), 4u);
  const auto& c = window.controls;
  EXPECT_EQ(c[0].kind, "prompt");
  EXPECT_EQ(c[0].use, "?PROMPT1");
  EXPECT_EQ(c[0].text,
            "This action will permanently delete ALL existing spoolers and their related setup information. "
            "Click on Cancel to terminate this process or Continue to carry out this process.");
  EXPECT_EQ(c[0].at, (win::Placement{13, 12, 203, 42}));
  // 700 is the bold weight, against 400 for the setup window's font.
  EXPECT_EQ(c[0].font.style, 700);
  EXPECT_EQ(c[1].use, "?STRPROGRESS");
  EXPECT_EQ(c[1].text, "Progression String");
  EXPECT_EQ(c[1].at, (win::Placement{15, 64, 203, 15}));
  EXPECT_EQ(c[1].justify.how, win::Justify::Center);
  EXPECT_EQ(c[2].use, "?CMDCONTINUE");
  EXPECT_EQ(c[2].text, "Con&tinue");
  // The two buttons share a row and a size. Continue ends at 143 + 35 = 178 and Cancel starts at
  // 185, which leaves a gap of 7.
  EXPECT_EQ(c[2].at, (win::Placement{143, 95, 35, 14}));
  // Continue carries the default flag here, while no button of the setup window does.
  EXPECT_TRUE(c[2].HasFlag("default"));
  EXPECT_EQ(c[3].use, "?CMDCANCEL");
  EXPECT_EQ(c[3].text, "&Cancel");
  EXPECT_EQ(c[3].at, (win::Placement{185, 95, 35, 14}));
  // The controls are numbered from 1 in list order, so index 2 above is control 3. Tests that
  // choose a button need that number, not the index.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c[i].number, i + 1);
    EXPECT_TRUE(c[i].msg.empty() && c[i].tip.empty());
  }
}

}  // namespace
