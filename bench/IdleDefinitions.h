// Spooler definitions on empty folders of their own, for the benchmarks of spoolers at rest.
#pragma once

#include <filesystem>
#include <string>

#include "engine/Records.h"

namespace bench {

// Adds definitions `firstId`.. `firstId + count - 1` to the open DEF, each watching the empty
// folder `root`/<prefix><id> for TXT files every second. False when a record cannot be added.
inline bool AddIdleDefinitions(const std::filesystem::path& root, const std::string& prefix, int firstId,
                               int count) {
  for (int id = firstId; id < firstId + count; ++id) {
    const std::filesystem::path folder = root / (prefix + std::to_string(id));
    std::filesystem::create_directories(folder);
    engine::DEF.ClearBuffer();
    engine::DefRecord& record = engine::DEF.Record();
    record.RECORDID = id;
    record.SPOOLERPATH = folder.string();
    record.FILEEXTENSION = "TXT";
    record.TIMER = 100;
    if (engine::DEF.Add() != 0) return false;
  }
  return true;
}

}  // namespace bench
