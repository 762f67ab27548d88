/*
 * Runs the setup window as an event loop over the record buffers of DEF and SET, whose fields are
 * bound to the window's controls. Opening, stepping, adding and deleting each bring a definition
 * into the DEF buffer, call ShowSettings to bring in the settings that belong to it, and then have
 * the paper loaded. That order matters, because ShowSettings takes its id from the DEF buffer.
 * Edits to an existing definition stay in the buffers until Save writes them, the definition first
 * and its settings second.
 */
#include "setup/SpoolerSetup.h"

#include <string>

#include "engine/Records.h"
#include "engine/RejectedInput.h"
#include "engine/SpoolerState.h"
#include "engine/UseCounters.h"
#include "platform/files/FileErrors.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowView.h"
#include "setup/FontPicker.h"
#include "setup/LoadPaper.h"
#include "setup/LocateFile.h"
#include "setup/NewDefinition.h"
#include "setup/PrinterPicker.h"
#include "setup/SetupControls.h"
#include "setup/SetupValidation.h"

namespace setup {

namespace {

namespace files = platform::files;
namespace windows = platform::windows;
using engine::DEF;
using engine::PAP;
using engine::SET;
using windows::EventKind;
using windows::Prop;

// The exclamation sound and a box captioned "Save error" with an OK button and no icon.
void ShowSaveError(const std::string& text) {
  windows::Beep(windows::Sound::Exclamation);
  windows::ShowMessage(text, "Save error", windows::MessageIcon::None, windows::buttons::kOk);
}

// A new definition that could not be stored (its folder and extension are taken, or the
// file refused the write).
void ShowAddError(const std::string& errorText) {
  windows::Beep(windows::Sound::Exclamation);
  windows::ShowMessage("Unable to add a new spooler. " + errorText, "New Spooler",
                       windows::MessageIcon::Exclamation, windows::buttons::kOk);
}

// One run of the window. The shown data lives in the shared record buffers; the object itself
// keeps the Customise box, the shown position, the response and flags for what has been opened or
// refreshed.
class SetupWindow {
 public:
  SetupWindow() : window_("q4spooler$q4spo001", "P8$WINDOW") { BindFields(); }

  // The files are opened first so that a definition is already in the buffers when the window
  // appears. CopyCheckBoxesBack reads the boxes, so it has to follow Open. The loop ends when
  // Accept returns no event, and only then are files and window closed.
  void Run() {
    OpenSetupFiles();
    window_.Open();
    windowOpened_ = true;
    CopyCheckBoxesBack();
    while (auto event = window_.Accept()) HandleEvent(*event);
    CloseSetupWindow();
  }

  std::int32_t Response() const { return response_; }

 private:
  // Called once, from the constructor. Moving to another definition refills these same buffers, so
  // nothing is bound again. The Customise box is the exception: it is bound to a member, not to a
  // record field.
  void BindFields() {
    engine::DefRecord& d = DEF.Record();
    window_.Bind("?DEF:PRINTERNAME", d.PRINTERNAME);
    window_.Bind("?DEF:PREVIEW", d.PREVIEW);
    window_.Bind("?DEF:SPOOLERPATH", d.SPOOLERPATH);
    window_.Bind("?DEF:TIMER", d.TIMER);
    window_.Bind("?DEF:FILEEXTENSION", d.FILEEXTENSION);
    window_.Bind("?DEF:DOCUMENTHEADERIMAGE", d.DOCUMENTHEADERIMAGE);
    window_.Bind("?DEF:DOCUMENTBODYIMAGE", d.DOCUMENTBODYIMAGE);
    window_.Bind("?DEF:DOCUMENTFOOTERIMAGE", d.DOCUMENTFOOTERIMAGE);
    window_.Bind("?DEF:DOCUMENTLASTFOOTERIMAGE", d.DOCUMENTLASTFOOTERIMAGE);

    engine::SetRecord& s = SET.Record();
    window_.Bind("?SET:TOPMARGIN", s.TOPMARGIN);
    window_.Bind("?SET:BOTTOMMARGIN", s.BOTTOMMARGIN);
    window_.Bind("?SET:LEFTMARGIN", s.LEFTMARGIN);
    window_.Bind("?SET:RIGHTMARGIN", s.RIGHTMARGIN);
    window_.Bind("?SET:COPIES", s.COPIES);
    window_.Bind("?SET:DUPLEX", s.DUPLEX);
    window_.Bind("?SET:NORMALFONT", s.NORMALFONT);
    window_.Bind("?SET:NORMALFONTSIZE", s.NORMALFONTSIZE);
    window_.Bind("?SET:NORMALFONTCOLOR", s.NORMALFONTCOLOR);
    window_.Bind("?SET:NORMALFONTSTYLE", s.NORMALFONTSTYLE);
    window_.Bind("?SET:SMALLFONT", s.SMALLFONT);
    window_.Bind("?SET:SMALLFONTSIZE", s.SMALLFONTSIZE);
    window_.Bind("?SET:SMALLFONTCOLOR", s.SMALLFONTCOLOR);
    window_.Bind("?SET:SMALLFONTSTYLE", s.SMALLFONTSTYLE);
    window_.Bind("?SET:SMALLVPOSITION", s.SMALLVPOSITION);
    window_.Bind("?SET:SMALLVFACTOR", s.SMALLVFACTOR);
    window_.Bind("?SET:SMALLCPI", s.SMALLCPI);
    window_.Bind("?SET:EXPANDEDFONT", s.EXPANDEDFONT);
    window_.Bind("?SET:EXPANDEDFONTSIZE", s.EXPANDEDFONTSIZE);
    window_.Bind("?SET:EXPANDEDFONTCOLOR", s.EXPANDEDFONTCOLOR);
    window_.Bind("?SET:EXPANDEDFONTSTYLE", s.EXPANDEDFONTSTYLE);
    window_.Bind("?SET:EXPANDEDVPOSITION", s.EXPANDEDVPOSITION);
    window_.Bind("?SET:EXPANDEDVFACTOR", s.EXPANDEDVFACTOR);
    window_.Bind("?SET:EXPANDEDCPI", s.EXPANDEDCPI);
    window_.Bind("?SET:PERCENT", s.PERCENT);
    window_.Bind("?SET:PAPERNAME", s.PAPERNAME);
    window_.Bind("?SET:PAPERWIDTH", s.PAPERWIDTH);
    window_.Bind("?SET:PAPERHEIGHT", s.PAPERHEIGHT);
    window_.Bind("?USERPAGESPEC", userPageSpec_);
    window_.Bind("?SET:RESOLUTION", s.RESOLUTION);
    window_.Bind("?SET:RESOLUTIONY", s.RESOLUTIONY);
    window_.Bind("?SET:PAPERBIN", s.PAPERBIN);
    window_.Bind("?SET:ORIENTATION", s.ORIENTATION);
    window_.Bind("?SET:COLOR", s.COLOR);
    window_.Bind("?SET:FONTMODE", s.FONTMODE);
    window_.Bind("?SET:PAPERTYPE", s.PAPERTYPE);
  }

  void OpenSetupFiles() {
    engine::UseCounters& counters = engine::ThreadUseCounters();
    engine::OpenCounted(DEF, counters.DefUseCount);
    engine::OpenCounted(PAP, counters.PapUseCount);
    engine::OpenCounted(SET, counters.SetUseCount);
    // Set only after the last of the three opens, since CloseSetupWindow takes it to mean that
    // each of them has a use to give back.
    filesOpened_ = true;

    // An empty file first gets a definition with id 1, so that there is one to show. The id goes
    // into the buffer before AddDefaultSpooler is called, as in AddNew.
    if (DEF.Records() == 0) {
      DEF.Record().RECORDID = 1;
      if (AddDefaultSpooler() != files::kNoError) ShowAddError(files::ErrorText());
    }
    // Finds the first definition even when id 1 has been deleted: with ids 3 and 5 stored it reads
    // 3, which is still position 1.
    ReadDefinition(1);
    ShowSettings();
    LoadPaper(userPageSpec_);
    recordPosition_ = 1;
  }

  // The window's check boxes copied into their fields once it has opened. A duplex value that
  // the box cannot show (two-sided from the printer's own settings) is kept as it is.
  void CopyCheckBoxesBack() {
    DEF.Record().PREVIEW = window_.Checked(kPreviewBox) ? 1 : 0;
    engine::SetRecord& settings = SET.Record();
    // With the box clear, a DUPLEX of 1 becomes 0, while a value such as 2 matches neither branch
    // and stays 2.
    if (window_.Checked(kDuplexBox)) {
      settings.DUPLEX = 1;
    } else if (settings.DUPLEX == 1) {
      settings.DUPLEX = 0;
    }
    CopyCustomiseBoxBack();
  }

  // With the box ticked, only type and name change, and the width and height in the settings stay
  // as entered. With it clear, all four values come from the PAP buffer and replace a size typed
  // by hand, so that buffer must hold the wanted paper by then.
  void CopyCustomiseBoxBack() {
    engine::SetRecord& settings = SET.Record();
    if (window_.Checked(kCustomiseBox)) {
      settings.PAPERTYPE = kCustomPaper;
      settings.PAPERNAME = "Custom";
      return;
    }
    const engine::PapRecord& paper = PAP.Record();
    settings.PAPERNAME = paper.PAPERNAME.View();
    settings.PAPERTYPE = paper.PAPERTYPE;
    settings.PAPERWIDTH = paper.WIDTH;
    settings.PAPERHEIGHT = paper.HEIGHT;
  }

  // Events of the window as a whole are dealt with first and return at once. The tab sheet comes
  // next, because it reacts to more kinds of event than Accepted; for the other controls anything
  // but Accepted is dropped.
  void HandleEvent(const windows::Event& event) {
    switch (event.kind) {
      case EventKind::OpenWindow:
        // If a GainFocus event came first, it has already refreshed the window and set the flag,
        // so the work is not repeated here.
        if (!firstRefreshDone_) RefreshSetupWindow();
        window_.Select(kPrinterNamePrompt);
        return;
      case EventKind::GainFocus:
        RefreshSetupWindow();
        return;
      case EventKind::Rejected:
        engine::AnswerRejectedInput(window_, event.field);
        return;
      default:
        break;
    }
    if (event.field == kTabSheet) {
      if (event.kind == EventKind::Accepted || event.kind == EventKind::NewSelection ||
          event.kind == EventKind::TabChanging || event.kind == EventKind::Selected) {
        RefreshSetupWindow();
      }
      return;
    }
    if (event.kind == EventKind::Accepted) HandleAccepted(event.field);
  }

  // Only controls that need more than their binding have a case. The timer entry, for example, has
  // none and ends in the default branch.
  void HandleAccepted(int field) {
    engine::DefRecord& definition = DEF.Record();
    engine::SetRecord& settings = SET.Record();
    switch (field) {
      case kPrinterButton: PickDefinitionPrinter(); break;
      case kPreviewBox:
        definition.PREVIEW = window_.Checked(kPreviewBox) ? 1 : 0;
        RefreshSetupWindow();
        break;
      case kSpoolerPathButton: LocateFile("dir", definition.SPOOLERPATH); break;
      case kHeaderImageButton: LocateFile("file", definition.DOCUMENTHEADERIMAGE); break;
      case kBodyImageButton: LocateFile("file", definition.DOCUMENTBODYIMAGE); break;
      case kFooterImageButton: LocateFile("file", definition.DOCUMENTFOOTERIMAGE); break;
      case kLastFooterImageButton: LocateFile("file", definition.DOCUMENTLASTFOOTERIMAGE); break;
      // Empties the paths in the buffer only; the stored definition keeps its images until Save.
      case kClearImagesButton:
        definition.DOCUMENTHEADERIMAGE.Clear();
        definition.DOCUMENTBODYIMAGE.Clear();
        definition.DOCUMENTFOOTERIMAGE.Clear();
        definition.DOCUMENTLASTFOOTERIMAGE.Clear();
        break;
      case kDuplexBox:
        // Unlike CopyCheckBoxesBack, a click always stores 0 or 1, so a two-sided value taken from
        // the printer's settings is replaced here.
        settings.DUPLEX = window_.Checked(kDuplexBox) ? 1 : 0;
        RefreshSetupWindow();
        break;
      case kNormalFontButton: PickFont("Select Normal Font", NormalFont(settings)); break;
      case kSmallFontButton: PickFont("Select Small Font", SmallFont(settings)); break;
      case kExpandedFontButton: PickFont("Select Expanded Font", ExpandedFont(settings)); break;
      case kCustomiseBox: Customise(); break;
      case kPreviousButton: Step(false); break;
      case kNextButton: Step(true); break;
      case kDeleteButton: DeleteShown(); break;
      case kNewButton: AddNew(); break;
      case kSaveButton: Save(); break;
      // Posts an event instead of closing the window inside its own handler; Run closes it after
      // the loop. Edits not yet saved are dropped without a question.
      case kCloseButton:
        response_ = engine::kCancelled;
        windows::PostEvent(EventKind::CloseWindow);
        break;
      default: break;
    }
  }

  // The count is asked for anew each time, so the caption follows additions and deletions, as in
  // "Spooler 2 of 5". Callers must set recordPosition_ before calling. Display comes last, after
  // the caption and paper have been dealt with.
  void RefreshSetupWindow() {
    firstRefreshDone_ = true;
    window_.SetText(kRecordPosition, "Spooler " + std::to_string(recordPosition_) + " of " +
                                         std::to_string(DEF.Records()));
    LoadPaper(userPageSpec_);
    window_.Display();
  }

  // The definition with this id, or the next higher one.
  void ReadDefinition(std::int32_t id) {
    // The cleared buffer leaves RECORDID as the only key value. Set positions the file by that key
    // and Next reads from there, which also gives Step its starting point for moving on or back.
    DEF.ClearBuffer();
    DEF.Record().RECORDID = id;
    (void)DEF.Set(engine::DEFAULTKEY);
    (void)DEF.Next();
  }

  // The settings of the definition in the buffer; default ones are stored for a definition
  // that has none.
  void ShowSettings() {
    const std::int32_t id = DEF.Record().RECORDID;
    SET.ClearBuffer();
    SET.Record().RECORDIDLINK = id;
    // Defaults are added only on a definite "not found". Success and any other error both return
    // here, so a failed read does not create a second settings record, and id 0 never gets one.
    if (SET.Get(engine::RECORDIDLINKKEY) != files::kRecordNotFound || id == 0) return;
    DefaultPrintSettings();
    // Set again after the defaults have been filled in, so that the added record is certain to
    // carry this definition's id.
    SET.Record().RECORDIDLINK = id;
    (void)SET.Add();
  }

  void Customise() {
    CopyCustomiseBoxBack();
    RefreshSetupWindow();
    // A ticked box gives 0, which enables the width and height entries; a clear one gives 1, which
    // disables them, as the size then comes from the paper table.
    const int locked = window_.Checked(kCustomiseBox) ? 0 : 1;
    for (const int entry : {kPaperWidthEntry, kPaperHeightEntry}) {
      window_.Set(entry, Prop::Disable, locked);
      window_.Set(entry, Prop::Trn, locked);
    }
  }

  // Saves nothing: edits to the shown definition are lost whether or not there is a neighbour to
  // move to.
  void Step(bool forward) {
    const int error = forward ? DEF.Next() : DEF.Previous();
    if (error == files::kNoError) {
      recordPosition_ += forward ? 1 : -1;
    } else {
      // Any error counts as the end of the file. The shown record is found again by the id still
      // in the buffer, and the position is pinned to the end reached: with five definitions, Next
      // on the last stays at 5 and Previous on the first stays at 1.
      ReadDefinition(DEF.Record().RECORDID);  // the shown one again, without its edits
      recordPosition_ = forward ? static_cast<std::int32_t>(DEF.Records()) : 1;
    }
    ShowSettings();
    RefreshSetupWindow();
  }

  // Both Delete calls name no record, so DEF and SET must still be on the shown definition and its
  // settings. No is the default button.
  void DeleteShown() {
    namespace buttons = windows::buttons;
    const int answer = windows::ShowMessage("Delete this spooler?", "Delete Spooler",
                                            windows::MessageIcon::Question, buttons::kYes | buttons::kNo,
                                            buttons::kNo);
    if (answer != buttons::kYes) return;
    // Tested before either file is touched, because the window needs at least one definition to
    // show.
    if (DEF.Records() <= 1) {
      recordPosition_ = 1;
      windows::ShowMessage("Can not delete the only record in the file", "Spooler Deletion",
                           windows::MessageIcon::Exclamation, windows::buttons::kOk);
      return;
    }
    (void)DEF.Delete();
    (void)SET.Delete();
    // The neighbour before the deleted definition is shown next: deleting the third of four leaves
    // position 2 of 3. If there is none before it, the following one is read and the position is
    // 1.
    if (DEF.Previous() == files::kNoError) {
      --recordPosition_;
    } else {
      (void)DEF.Next();
      recordPosition_ = 1;
    }
    ShowSettings();
    RefreshSetupWindow();
  }

  void AddNew() {
    // Kept because the buffer is cleared next, and a failed add needs this id to bring the old
    // definition back.
    const std::int32_t shownId = DEF.Record().RECORDID;
    DEF.ClearBuffer();
    SET.ClearBuffer();
    const std::int32_t newId = NextSpoolerId();
    DEF.Record().RECORDID = newId;
    if (AddDefaultSpooler() != files::kNoError) {
      // Nothing was stored: say so and show the definition shown before again.
      ShowAddError(files::ErrorText());
      ReadDefinition(shownId);
      ShowSettings();
      RefreshSetupWindow();
      return;
    }
    // Reads the stored definition back, after which ShowSettings adds default settings if it has
    // none yet.
    ReadDefinition(newId);
    ShowSettings();
    // The count is the right position as long as the new id is the highest in the file, since
    // definitions are walked in id order.
    recordPosition_ = static_cast<std::int32_t>(DEF.Records());
    RefreshSetupWindow();
  }

  void Save() {
    bool failed = false;
    // Each failure gets its own box, and the last one decides the selection: a missing path
    // together with a timer of 50 shows two boxes and ends on the timer entry. Nothing is written
    // if a check fails.
    for (const FailedCheck& check : CheckDefinition(DEF.Record())) {
      ShowSaveError(check.message);
      window_.Select(check.control);
      failed = true;
    }
    if (failed) return;
    // If this write fails, the settings are not written either, and the edits remain in both
    // buffers.
    if (DEF.Put() != files::kNoError) {
      ShowSaveError("Unable to save record. " + files::ErrorText());
      return;
    }
    // Touches only the DEF buffer, so the edited settings are still there for the write that
    // follows.
    ReadDefinition(DEF.Record().RECORDID);
    if (SET.Put() != files::kNoError) {
      // The definition is stored; its print settings are not, and stay in the window.
      ShowSaveError("Unable to save record. " + files::ErrorText());
      return;
    }
    const std::int32_t id = DEF.Record().RECORDID;
    // Reads the settings back by their link, so that SET stands on the shown definition's record
    // for a later save or delete.
    SET.ClearBuffer();
    SET.Record().RECORDIDLINK = id;
    (void)SET.Get(engine::RECORDIDLINKKEY);
  }

  // Undoes only what was done, using the same counters that OpenSetupFiles passed when opening.
  void CloseSetupWindow() {
    if (filesOpened_) {
      engine::UseCounters& counters = engine::ThreadUseCounters();
      engine::CloseCounted(DEF, counters.DefUseCount);
      engine::CloseCounted(PAP, counters.PapUseCount);
      engine::CloseCounted(SET, counters.SetUseCount);
    }
    if (windowOpened_) window_.Close();
  }

  windows::Window window_;
  std::uint8_t userPageSpec_ = 0;      // UserPageSpec: the Customise box
  std::int32_t recordPosition_ = 0;    // RecordPosition: the shown definition's place
  std::int32_t response_ = engine::kCancelled;
  bool firstRefreshDone_ = false;
  bool filesOpened_ = false;
  bool windowOpened_ = false;
};

}  // namespace

// Clears the thread's request and response first, then keeps SetupOpen at 1 for as long as the
// window exists.
void SpoolerSetup(const platform::runtime::Parameters&) {
  engine::ProcedureExchange& exchange = engine::ThisThread();
  exchange.ProcedureRequest = 0;
  exchange.ProcedureResponse = 0;
  engine::Shared().SetupOpen = 1;
  std::int32_t response = engine::kCancelled;
  {
    // The inner scope destroys the window before SetupOpen returns to 0, so the response is copied
    // out while the object is still alive.
    SetupWindow window;
    window.Run();
    response = window.Response();
  }
  engine::Shared().SetupOpen = 0;
  exchange.ProcedureResponse = response;
}

}  // namespace setup
