// Printing into a folder, for tests.
#include "platform/printing/FolderBackend.h"
#include "platform/values/TextCase.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/printing/JobName.h"
#include "platform/printing/PaperNumbers.h"

namespace platform::printing {
namespace {

// Plays a printing system by copying each accepted PDF into a folder and recording every
// submission. Submit finds the printer through Find, checks the document, derives the job name and
// options, copies the file and then records the job; a failure on the way is recorded as a refusal
// instead. The printers are fixed at construction, while availability, deliveries and refusals
// change under one mutex that each public method holds for its whole run.
constexpr const char* kDown = "the printing system does not answer (test backend unavailable)";

using values::EqualIgnoringCase;

// Expects UTF-8, as JobNameFromTitle returns it: "Größe 1/2" becomes "Gr__e_1_2". Only ASCII is
// ever appended, so the size checked against 64 counts characters as well as bytes.
std::string FileNamePart(const std::string& jobName) {
  std::string part;
  for (const char ch : jobName) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte & 0xC0) == 0x80) continue;  // one '_' per character, not per byte
    const bool keep = byte < 0x80 && (std::isalnum(byte) || ch == '-' || ch == '.' || ch == '_');
    part.push_back(keep ? ch : '_');
    if (part.size() == 64) break;
  }
  return part.empty() ? "untitled" : part;
}

// A file that cannot be opened or holds fewer than five bytes fails the read and counts as no PDF.
bool LooksLikePdf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[5] = {};
  return in.read(head, 5) && std::string_view(head, 5) == "%PDF-";
}

std::vector<FolderPrinter> PlainPrinters(const std::vector<std::string>& deviceNames) {
  std::vector<FolderPrinter> printers;
  for (const std::string& name : deviceNames) {
    FolderPrinter printer{name, {}};
    printer.defaults.paper = 9;
    printer.defaults.media = "iso_a4_210x297mm";
    printers.push_back(std::move(printer));
  }
  return printers;
}

}  // namespace

FolderBackend::FolderBackend(std::string folder, std::vector<FolderPrinter> printers,
                             std::string defaultPrinter)
    : folder_(std::move(folder)),
      printers_(std::move(printers)),
      defaultPrinter_(std::move(defaultPrinter)) {}

FolderBackend::FolderBackend(std::string folder, const std::vector<std::string>& deviceNames,
                             std::string defaultPrinter)
    : FolderBackend(std::move(folder), PlainPrinters(deviceNames), std::move(defaultPrinter)) {}

// Sets `reason` only on failure. A blank name falls back to the default printer, and a blank
// default matches nothing. The returned pointer stays valid for the backend's lifetime because
// printers_ is const.
const FolderPrinter* FolderBackend::Find(const std::string& deviceName, std::string& reason) const {
  const std::string& wanted = deviceName.empty() ? defaultPrinter_ : deviceName;
  for (const FolderPrinter& printer : printers_) {
    if (!wanted.empty() && EqualIgnoringCase(printer.deviceName, wanted)) return &printer;
  }
  reason = deviceName.empty() ? "there is no default printer" : "no printer named " + deviceName;
  return nullptr;
}

PrinterList FolderBackend::ListPrinters() {
  std::lock_guard lock(mutex_);
  PrinterList list;
  if (!available_) {
    list.reason = kDown;
    return list;
  }
  list.ok = true;
  for (const FolderPrinter& printer : printers_) {
    list.printers.push_back(
        {printer.deviceName, EqualIgnoringCase(printer.deviceName, defaultPrinter_)});
  }
  return list;
}

PrinterDefaults FolderBackend::QueryPrinter(const std::string& deviceName) {
  std::lock_guard lock(mutex_);
  PrinterDefaults defaults;
  if (!available_) {
    defaults.reason = kDown;
    return defaults;
  }
  const FolderPrinter* printer = Find(deviceName, defaults.reason);
  if (printer == nullptr) return defaults;
  // Replaces the whole result, so found, deviceName and the cleared reason must be set after it.
  defaults = printer->defaults;
  // A size given by the test wins; only an unknown one is worked out from the media name.
  if (!defaults.paperSize.Known()) defaults.paperSize = PaperSizeFromMedia(defaults.media);
  defaults.found = true;
  defaults.deviceName = printer->deviceName;
  defaults.reason.clear();
  return defaults;
}

SubmitResult FolderBackend::Submit(const PrintRequest& request) {
  std::lock_guard lock(mutex_);
  // Call it with mutex_ held, since it appends to refusals_. The reason is copied into the record
  // before it is moved into the result.
  const auto refuse = [this](std::string reason) {
    refusals_.push_back(reason);
    return SubmitResult{false, 0, std::move(reason)};
  };
  if (!available_) return refuse(kDown);
  std::string reason;
  const FolderPrinter* printer = Find(request.deviceName, reason);
  if (printer == nullptr) return refuse(reason);
  if (!LooksLikePdf(request.pdfPath)) {
    return refuse("the document " + request.pdfPath + " is not a readable PDF file");
  }

  DeliveredJob job;
  // Counts deliveries only, so a refused request uses up no id: after two accepted jobs the next
  // is 3, however many were refused between them.
  job.jobId = static_cast<int>(delivered_.size()) + 1;
  job.deviceName = printer->deviceName;
  job.title = request.title;
  job.jobName = JobNameFromTitle(request.title);
  job.settings = request.settings;
  job.options = CupsOptionsFor(request.settings);
  job.path = (std::filesystem::path(folder_) /
              (std::to_string(job.jobId) + "-" + FileNamePart(job.jobName) + ".pdf"))
                 .string();
  // The result is not checked here: if the folder could not be made, the copy below fails and
  // reports the error.
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (!std::filesystem::copy_file(request.pdfPath, job.path,
                                  std::filesystem::copy_options::overwrite_existing, error)) {
    return refuse("cannot write " + job.path + ": " + error.message());
  }
  // Recorded only once the copy has succeeded, so each job in Delivered had its file written.
  delivered_.push_back(job);
  return {true, job.jobId, {}};
}

void FolderBackend::SetAvailable(bool available) {
  std::lock_guard lock(mutex_);
  available_ = available;
}

std::vector<DeliveredJob> FolderBackend::Delivered() const {
  std::lock_guard lock(mutex_);
  return delivered_;
}

std::vector<std::string> FolderBackend::Refusals() const {
  std::lock_guard lock(mutex_);
  return refusals_;
}

}  // namespace platform::printing
