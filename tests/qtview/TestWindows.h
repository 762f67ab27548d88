// The windows the view tests run: a frame like the program's, with a check item, an item the
// model greys, a window-list menu and three status zones; and a spooler-like MDI child with
// texts and a list of job rows.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/files/FieldRef.h"
#include "platform/values/FixedString.h"
#include "platform/windows/Event.h"

// Events in failure messages: "Accepted of 4".
namespace platform::windows {
inline void PrintTo(const Event& event, std::ostream* out) {
  *out << EventName(event.kind) << " of " << event.field;
  if (event.rejectCode != 0) *out << " (reject code " << event.rejectCode << ")";
}
}  // namespace platform::windows

namespace qtview_test {

inline const char* const kFrame = R"(
  Window FRAME {
    kind: appframe
    caption: "Test Frame"
    icon: "Printer.ico"
    attributes: system-menu min-box max-box resizable
    StatusBar { zone: 0 zone: 120 zone: 45 }
    Menu {
      use: ?FILEMENU  number: -1  text: "&File"
      Item { use: ?PAUSE  number: -2  check: true  text: "&Pause"  msg: "Pause all spooler operation" }
      Item { use: ?SETUP  number: -3  text: "&Setup"  msg: "Setup for spoolers." }
      Separator {}
      Item { use: ?EXIT  number: -4  text: "E&xit"  msg: "Exit this application"  std: close }
    }
    Menu {
      use: ?WINDOWMENU  number: -5  text: "&Window"  attributes: window-list
      Item { use: ?TILE  number: -6  text: "T&ile"  std: tile }
      Item { use: ?CASCADE  number: -7  text: "&Cascade"  std: cascade }
    }
    Menu {
      text: "&Help"
      Item { use: ?HELPINDEX  number: -8  text: "&Contents"  std: help-contents }
    }
  }
)";

inline const char* const kSpooler = R"(
  Window SPOOLER {
    kind: mdichild
    caption: "Caption"
    at: default default 259 104
    font: "MS Sans Serif" 8
    icon: "Print.ico"
    attributes: system-menu
    Prompt { use: ?PROMPT2  number: 2  text: "Printer Name:"  at: 6 2 56 12 }
    String { use: ?STRPRINTERNAME  number: 3  text: "strPrinterName"  at: 59 2 198 13 }
    Entry { use: ?COPIES  number: 4  at: 59 26 40 12  picture: n3 }
    Button { use: ?OK  number: 5  at: 200 26 40 12  text: "OK" }
    List {
      use: ?LIST1  number: 10  at: 5 53 247 44
      Column { field: FILENAME  width: 68  justify: left 2  picture: s20  header: "File Name"  resizable: true }
      Column { field: FILESIZE  width: 56  justify: right 2  picture: n14  header: "File Size"  header-justify: right 5 }
      Column { field: PRINTSTATUS  width: 80  picture: s20  header: "Print Status"  resizable: true }
    }
  }
)";

struct JobRow {
  platform::values::FixedString<20> FILENAME;
  std::int32_t FILESIZE = 0;
  platform::values::FixedString<20> PRINTSTATUS;
  std::vector<platform::files::Field> Fields() {
    return {{"FILENAME", FILENAME}, {"FILESIZE", FILESIZE}, {"PRINTSTATUS", PRINTSTATUS}};
  }
};

// What the spooler-like window binds; read and written under the runtime lock.
struct SpoolerData {
  std::vector<JobRow> jobs;
  std::int32_t copies = 1;
};

}  // namespace qtview_test
