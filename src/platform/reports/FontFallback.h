// Which installed family draws a face. A face that is installed draws itself; a Windows face
// with a metric-compatible twin draws as the twin (Arial as Liberation Sans, Courier New as
// Liberation Mono); any other face that is not installed, such as the fixed-pitch printer faces
// "DKM Base", "DKM Double Height" and "DKM Half Height", draws in a monospaced family, so that
// the columns of a job line up; the renderer sets that stand-in to the pitch of each text.
#pragma once

#include <optional>
#include <string_view>

#include <QString>

namespace platform::reports {

struct FontFamily {
  QString family;
  bool monospaceFallback = false;
};

// `face` is Windows-1252 text. Answers are cached for the life of the process.
FontFamily FamilyForFace(std::string_view face);

// The monospaced family used for missing faces: Liberation Mono, DejaVu Sans Mono, or the
// system's fixed font when it is fixed-pitch; none when no monospaced family is installed.
std::optional<QString> MonospaceFamily();

}  // namespace platform::reports
