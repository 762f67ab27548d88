#include "engine/ProgramMain.h"

#include <string>

#include "engine/MainFrame.h"
#include "engine/SpoolerState.h"
#include "platform/system/DragFullWindows.h"
#include "platform/reports/PrivateFolder.h"
#include "platform/system/Paths.h"

namespace engine {

namespace {

// Joined as they are: a directory that already ends in a separator gives two in a row.
std::string InCurrentDirectory(const char* fileName) {
  return platform::system::ShortCurrentDirectory() + "\\" + fileName;
}

}  // namespace

void BuildSettingsFileNames() {
  SpoolerState& state = Shared();
  state.DefFileName = InCurrentDirectory("spr-def.tps");
  state.SetFileName = InCurrentDirectory("spr-set.tps");
  state.PapFileName = InCurrentDirectory("spr-pap.tps");
}

void ProgramMain(const platform::runtime::Parameters&) {
  // Print documents and page images of runs that were killed mid-job stay behind otherwise.
  (void)platform::reports::RemoveLeftoverFolders(
      {platform::reports::kPrintFolderPrefix, platform::reports::kPreviewFolderPrefix});
  BuildSettingsFileNames();

  SpoolerState& state = Shared();
  state.DragFullWindowsWasOn = platform::system::DragFullWindows() ? 1 : 0;
  if (state.DragFullWindowsWasOn == 1) platform::system::SetDragFullWindows(false);

  MainFrame();

  if (state.DragFullWindowsWasOn == 1) platform::system::SetDragFullWindows(true);
}

}  // namespace engine
