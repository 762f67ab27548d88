// Window definition files: reading a module's text into checked window definitions, and the
// compiled-in modules by name.
//
// A module "q4spooler$q4spo001" lives in src/resources/windows/q4spo001.wdef. Its windows:
//
//   Window P1$WINDOW {
//     kind: mdichild                      appframe | mdichild | plain
//     caption: "Caption"
//     at: default default 259 104         x y width height in dialog units, or default
//     font: "MS Sans Serif" 8 regular     face, size, style (a number or words)
//     icon: "Print.ico"
//     timer: 50                           hundredths of a second
//     color: 128 128 128                  red green blue, a COLORREF, or none
//     attributes: system-menu min-box max-box resizable maximized auto-redisplay modal
//     alert: PgUp PgDn                    keys that raise AlertKey
//     StatusBar { zone: 0 zone: 120 }     zone widths; 0 takes what is left
//     Menu { ... }                        menus of the menu bar, in order
//     Toolbar { ... }
//     Prompt { ... }  List { ... } ...    controls, in field order
//   }
//
// Every control takes: use, number, at, text, msg, tip, font, justify, color, fill, icon, alert,
// and attributes (disabled hidden transparent, and the words its kind accepts). The kinds read
// the rest (see StandardControlKinds.cpp): picture; range and step of spins; values of checks;
// value of radios; std and check of items; std and key of buttons; Column blocks of lists:
//   Column { field: FILENAME width: 68 justify: left 2 header: "File Name"
//            header-justify: left 2 picture: s20 resizable: true }
#pragma once

#include <string_view>
#include <vector>

#include "platform/windows/Definition.h"

namespace platform::windows {

// Reads and checks every window of a module's text. Throws DefinitionError at the first problem.
std::vector<WindowDefinition> LoadWindowDefinitions(std::string_view module, std::string_view text);

// The window `name` of a compiled-in module, loaded and checked on first use. Throws
// DefinitionError when the module or the window does not exist or the module is not valid.
const WindowDefinition& FindWindowDefinition(std::string_view module, std::string_view name);

// The resource path of a module's file: "q4spooler$q4spo001" is "windows/q4spo001.wdef".
std::string ModuleResourcePath(std::string_view module);

}  // namespace platform::windows
