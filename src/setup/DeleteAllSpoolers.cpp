#include "setup/DeleteAllSpoolers.h"

#include <string>

#include "engine/Records.h"
#include "engine/RejectedInput.h"
#include "engine/SpoolerState.h"
#include "engine/StartSpoolers.h"
#include "platform/files/FileErrors.h"
#include "platform/windows/Window.h"

namespace setup {

namespace {

namespace files = platform::files;
namespace windows = platform::windows;
using windows::EventKind;

enum DeleteAllControl : int {
  kPrompt = 1,
  kProgress = 2,
  kContinueButton = 3,
  kCancelButton = 4,
};

// A settings file that is not there counts as removed.
int GoneOrNoError(int error) { return error == files::kFileNotFound ? files::kNoError : error; }

// Both settings files, or neither: each is checked before either goes, so that a file held
// elsewhere never leaves the definitions without their print settings or the other way round.
int RemoveSettingsFiles() {
  engine::DEF.Close();
  engine::SET.Close();
  int error = GoneOrNoError(engine::DEF.CheckRemove());
  if (error == files::kNoError) error = GoneOrNoError(engine::SET.CheckRemove());
  if (error == files::kNoError) error = GoneOrNoError(engine::DEF.Remove());
  if (error == files::kNoError) error = GoneOrNoError(engine::SET.Remove());
  return error;
}

class DeleteAllWindow {
 public:
  DeleteAllWindow() : window_("q4spooler$q4spo001", "P18$WINDOW") {}

  void Run() {
    window_.Open();
    windowOpened_ = true;
    while (auto event = window_.Accept()) HandleEvent(*event);
    if (windowOpened_) window_.Close();
  }

  std::int32_t Response() const { return response_; }

 private:
  void HandleEvent(const windows::Event& event) {
    switch (event.kind) {
      case EventKind::OpenWindow:
        if (!firstRefreshDone_) RefreshDeleteAllWindow();
        window_.Select(kPrompt);
        break;
      case EventKind::GainFocus:
        RefreshDeleteAllWindow();
        break;
      case EventKind::Rejected:
        engine::AnswerRejectedInput(window_, event.field);
        break;
      case EventKind::Timer:
        if (deletePending_ == 1) ContinueDeletion();
        break;
      case EventKind::Accepted:
        if (event.field == kContinueButton) {
          deletePending_ = 1;
          window_.Disable(kCancelButton);
        } else if (event.field == kCancelButton) {
          response_ = engine::kCancelled;
          windows::PostEvent(EventKind::CloseWindow);
        }
        break;
      default:
        break;
    }
  }

  void RefreshDeleteAllWindow() {
    firstRefreshDone_ = true;
    window_.SetText(kProgress, "There are currently " + std::to_string(engine::Shared().SpoolerCount) +
                                   " spoolers running.");
    window_.Display();
  }

  // One step per timer event: close requests to the spooler windows, waiting for the last of
  // them to close, then the removal. The spooler windows hold both files open until they close.
  // The requests go out at every waiting step, each to the windows started since the one
  // before (the list is emptied as it is posted): a Reset ALL during the wait starts windows
  // that would otherwise keep the deletion waiting for ever.
  void ContinueDeletion() {
    engine::CloseAllSpoolers();
    if (engine::Shared().SpoolerCount > 0) return;

    const int error = RemoveSettingsFiles();
    deletePending_ = 0;
    window_.Enable(kCancelButton);
    if (error != files::kNoError) {
      // Still held open elsewhere (a setup window opened meanwhile) or refused by the system:
      // nothing is removed and the pause stays; Continue tries again.
      window_.SetText(kProgress, "Spoolers not deleted: " + files::ErrorText());
      return;
    }
    window_.SetText(kProgress, "ALL spoolers have been deleted");
    engine::Shared().PauseState = engine::kRunning;
  }

  windows::Window window_;
  std::uint8_t deletePending_ = 0;  // DeletePending
  std::int32_t response_ = engine::kCancelled;
  bool firstRefreshDone_ = false;
  bool windowOpened_ = false;
};

}  // namespace

void DeleteAllSpoolers(const platform::runtime::Parameters&) {
  engine::ProcedureExchange& exchange = engine::ThisThread();
  exchange.ProcedureRequest = 0;
  exchange.ProcedureResponse = 0;
  std::int32_t response = engine::kCancelled;
  {
    DeleteAllWindow window;
    window.Run();
    response = window.Response();
  }
  exchange.ProcedureResponse = response;
}

}  // namespace setup
