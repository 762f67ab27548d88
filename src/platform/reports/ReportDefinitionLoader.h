// Report definition files: a module's reports in src/resources/reports/, in the block syntax
// that window definitions use too (platform/definitions/DefinitionSyntax.h). The module
// "q4spooler$q4spo002" lives in reports/q4spo002.rdef:
//
//   Report P10$REPORT {
//     at: 0 167 8250 11208                 the detail area: x y width height
//     font: "Arial" 10 regular             face, size in points (may be fractional), style
//     color: 0                             the font's colour: a COLORREF, red green blue or none
//     text: "ReportName"                   the design text, the print job's title
//     attributes: landscape
//     Header { use: ?RPTHEADER  number: 1  at: 0 0 8250 52
//       String { use: ?STRING2  number: 2  at: 0 -5 1000 166  text: ".."  font: "Courier New" 10 }
//     }
//     Detail { ... }  Footer { ... }  Form { ... Image { ... } }
//   }
//
// Bands (Header, Detail, Footer, Form) stand in the report; strings and images in a band. Every
// control takes use, number, at, text, font, color and attributes (hidden, transparent). The
// style is a number or words: regular, bold, italic, underline, strikeout. Positions and sizes
// are thousandths of an inch; "default" is 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reports/ReportDefinition.h"

namespace platform::reports {

// Reads and checks every report of a module's text. Throws ReportDefinitionError at the first
// problem, naming the module, the report, the line and the control number.
std::vector<ReportDefinition> LoadReportDefinitions(std::string_view module, std::string_view text);

// The report `name` of a compiled-in module, loaded and checked on first use. Throws
// ReportDefinitionError when the module or the report does not exist or the module is invalid.
const ReportDefinition& FindReportDefinition(std::string_view module, std::string_view name);

// "q4spooler$q4spo002" is "reports/q4spo002.rdef".
std::string ReportResourcePath(std::string_view module);

}  // namespace platform::reports
