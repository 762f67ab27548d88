// New spooler definitions: the id a new definition gets, the definition stored with its
// defaults together with its default print settings, and the default print settings alone.
// All three work on the calling thread's DEF, DEFA and SET buffers and open files.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Records.h"

namespace setup {

// The folder, interval and fonts a new definition starts with.
inline constexpr const char* kDefaultSpoolerPath = "C:\\QVSPOOL";
inline constexpr std::int32_t kDefaultTimer = 150;

// The highest DEF:RECORDID stored, plus 1, read through DEFA so that DEF's buffer and position
// stay as they are. 1 when no definition can be read.
std::int32_t NextSpoolerId();

// Stores the DEF buffer, whose RECORDID the caller has set, as a new definition with the
// default interval, folder and extension, then its default print settings (replacing a
// settings record left over under that id). Returns the error of the definition's ADD (0 when
// stored; nothing else is written when it failed).
[[nodiscard]] int AddDefaultSpooler();

// Fills the SET buffer with the default print settings for the DEF:RECORDID in the DEF buffer;
// the paper, margins, resolutions, bin, colour mode, font mode and font colours stay as the
// buffer holds them.
void DefaultPrintSettings();
// The default print settings written into `settings`: one copy, portrait, one-sided, 100 %, and
// the three default fonts with their pitch, offset and height factor. Other fields stay.
void FillDefaultPrintSettings(engine::SetRecord& settings);

// The record id as a definition's default extension: three digits with leading zeros, or
// "###" when the id does not fit in three digits.
std::string ExtensionForId(std::int32_t id);

}  // namespace setup
