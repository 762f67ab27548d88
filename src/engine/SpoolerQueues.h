// The queues of a spooler window: the job list it shows (SQ) and the job it has handed to the
// job printer (PQ).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/FieldRef.h"
#include "platform/values/FixedString.h"

namespace engine {

inline constexpr const char* kWaitingPrint = "Waiting print";
inline constexpr const char* kJobPaused = "Job Paused";
inline constexpr const char* kProcessingPrintJob = "Processing Print job";
// Why a listed file is passed over, for as long as it stays as it is.
inline constexpr const char* kCannotBeRead = "Cannot be read";
inline constexpr const char* kCannotBeDeleted = "Cannot be deleted";
inline constexpr const char* kPrinterRefused = "Printer refused";
inline constexpr const char* kBackslashInName = "Backslash in name";
inline constexpr const char* kPathTooLong = "Path too long";

// One row of the job list.
struct JobListEntry {
  platform::values::FixedString<20> FILENAME;
  std::int32_t FILETIME = 0;  // time of day of the last write
  std::int32_t FILESIZE = 0;
  platform::values::FixedString<20> PRINTSTATUS;
  // Not shown: the file's whole name (the list cuts it to 20) and its date, so that the job
  // printer gets the file itself and a rewritten file is told from the one printed before.
  std::string fullName;
  int fileDate = 0;
  bool printable = true;  // false: never handed to the job printer as it is (PRINTSTATUS says why)

  std::vector<platform::files::Field> Fields() {
    return {{"FILENAME", FILENAME}, {"FILETIME", FILETIME},
            {"FILESIZE", FILESIZE}, {"PRINTSTATUS", PRINTSTATUS}};
  }
};

}  // namespace engine
