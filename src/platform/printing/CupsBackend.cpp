// libcups calls: queues by name, their defaults, and job submission.
#include "platform/printing/CupsBackend.h"

#include <cups/cups.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/printing/JobName.h"
#include "platform/printing/PaperNumbers.h"

namespace platform::printing {
namespace {

// A single destination is freed as an array of one. unique_ptr does not call its deleter on null,
// so a failed lookup needs no check here; the same holds for the two deleters below.
struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// Owns the option array that libcups allocates and hands it to cupsCreateDestJob as a count and a
// pointer. Copying is deleted because two copies would free the same array.
class Options {
 public:
  Options() = default;
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  ~Options() { cupsFreeOptions(count_, options_); }

  void Add(const std::string& name, const std::string& value) {
    // cupsAddOption may move the array and returns the new count, so pointer and count have to be
    // updated together. Adding a name that is already there replaces its value instead of adding a
    // second entry.
    count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
  }
  int count() const { return count_; }
  cups_option_t* options() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

// Reads the message libcups keeps from its latest failure. Call it before the next libcups
// request, which may replace that text.
std::string LastError() {
  const char* text = cupsLastErrorString();
  return text != nullptr && *text != '\0' ? text : "unknown error";
}

// Why the print server cannot be reached, or nothing when it answers. libcups reports a lookup
// on a server that is down as "not found", so a failed lookup asks this before it says so.
std::optional<std::string> ServerUnreachable() {
  const char* server = cupsServer();
  // Made without connecting, so that the connection's own error tells why it failed.
  http_t* http =
      httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
  // Without a connection object there is no httpError to ask, so this message can name only the
  // server.
  if (http == nullptr) {
    return "the printing system does not answer (no server " + std::string(server) + ")";
  }
  // Waits at most 5000 ms for the connection, so a dead server delays the caller by a bounded
  // time. The error has to be read before httpClose frees the connection.
  const bool reached = httpReconnect2(http, 5000, nullptr) == 0;
  const int error = httpError(http);
  httpClose(http);
  if (reached) return std::nullopt;
  std::string where = server;
  // A server that starts with a slash is a local socket path and has no port. Any other gets one:
  // "printhost" with port 631 is reported as "printhost:631".
  if (where.empty() || where[0] != '/') where += ":" + std::to_string(ippPort());
  return "the printing system does not answer (cannot reach " + where + ": " +
         std::strerror(error) + ")";
}

// Either dest is set and reason is empty, or dest is null and reason says why. Callers test dest
// first and move reason out only when it is null.
struct Lookup {
  Dest dest;
  std::string reason;
};

// The queue of a device name ("name" or "name/instance"; blank: the default printer).
Lookup LookUp(const std::string& deviceName) {
  std::string name = deviceName;
  std::string instance;
  // Splits at the first slash: "laser/draft" gives the name "laser" and the instance "draft". The
  // instance is copied out before resize cuts it off. An empty part is passed to libcups as null,
  // which for the name selects the default printer.
  if (const auto slash = name.find('/'); slash != std::string::npos) {
    instance = name.substr(slash + 1);
    name.resize(slash);
  }
  Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(),
                             instance.empty() ? nullptr : instance.c_str()));
  if (dest) return {std::move(dest), {}};
  if (auto down = ServerUnreachable()) return {nullptr, std::move(*down)};
  if (name.empty()) return {nullptr, "there is no default printer"};
  return {nullptr, "no printer named " + deviceName};
}

// Builds the same "name/instance" form that LookUp splits, so a name from ListPrinters or
// QueryPrinter can be passed back in to reach the same destination.
std::string DeviceNameOf(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr) name += std::string("/") + dest.instance;
  return name;
}

// A default: the user's own (lpoptions) first, then the queue's.
std::optional<std::string> DefaultKeyword(cups_dest_t* dest, cups_dinfo_t* info,
                                          const char* option) {
  // The text found belongs to dest, or further down to info. Returning it as a std::string copies
  // it, so the result outlives both.
  if (const char* own = cupsGetOption(option, dest->num_options, dest->options)) return own;
  if (info == nullptr) return std::nullopt;
  ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, option);
  // Takes the first value when the attribute has several. An attribute whose values are not
  // strings gives null here and counts as having no default.
  const char* value = attr != nullptr ? ippGetString(attr, 0, nullptr) : nullptr;
  if (value == nullptr) return std::nullopt;
  return value;
}

struct Resolution {
  int x = 0;
  int y = 0;
};

// Gives 0 by 0 when no default is known, so callers must read zero as unknown. A resolution among
// the user's own options ends the search even if its text cannot be parsed.
Resolution DefaultResolution(cups_dest_t* dest, cups_dinfo_t* info) {
  Resolution resolution;
  if (const char* own = cupsGetOption("printer-resolution", dest->num_options, dest->options)) {
    // "600x300dpi" fills both numbers. "600dpi" matches only the first, so sscanf returns 1 and y
    // is set to 600 as well.
    if (std::sscanf(own, "%dx%d", &resolution.x, &resolution.y) == 1) resolution.y = resolution.x;
    return resolution;
  }
  if (info == nullptr) return resolution;
  ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
  if (attr == nullptr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION) return resolution;
  ipp_res_t units;
  resolution.x = ippGetResolution(attr, 0, &resolution.y, &units);
  // Converts dots per centimetre to dots per inch with rounding: 118 per cm is 299.72 and becomes
  // 300.
  if (units == IPP_RES_PER_CM) {
    resolution.x = static_cast<int>(std::lround(resolution.x * 2.54));
    resolution.y = static_cast<int>(std::lround(resolution.y * 2.54));
  }
  return resolution;
}

// Asks the queue's attributes first, then falls back on the colour bit in "printer-type", a bit
// mask written as a decimal number. The fallback needs no info, so a colour printer can still be
// recognised when its attributes could not be fetched.
bool ColorSupported(cups_dest_t* dest, cups_dinfo_t* info) {
  if (info != nullptr &&
      cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_PRINT_COLOR_MODE,
                             CUPS_PRINT_COLOR_MODE_COLOR)) {
    return true;
  }
  const char* type = cupsGetOption("printer-type", dest->num_options, dest->options);
  return type != nullptr && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_COLOR) != 0;
}

// The size of the queue's default media. The queue knows the exact size of its own media
// names; a name it does not know (a PPD page size set with lpoptions, say) is read as a paper
// name or a self-describing size. libcups' own default lookup is not used: without a media
// option of the user's it answers Letter, whatever the queue holds.
PaperSize DefaultPaperSize(cups_dest_t* dest, cups_dinfo_t* info, const std::string& media) {
  if (media.empty()) return {};
  cups_size_t size;
  if (info != nullptr && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, media.c_str(),
                                                CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0) {
    // libcups counts in hundredths of a millimetre, so A4 comes out as 21000 by 29700.
    return {size.width, size.length};
  }
  return PaperSizeFromMedia(media);
}

SubmitResult Refused(std::string reason) { return {false, 0, std::move(reason)}; }

}  // namespace

PrinterList CupsBackend::ListPrinters() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  PrinterList list;
  // A count of zero may mean no queues or no server, so the server is asked. An empty list with ok
  // set therefore means that the server answered and has no printers.
  if (count == 0) {
    if (auto down = ServerUnreachable()) {
      list.reason = std::move(*down);
      return list;
    }
  }
  list.ok = true;
  for (int i = 0; i < count; ++i) {
    list.printers.push_back({DeviceNameOf(dests[i]), dests[i].is_default != 0});
  }
  // The names were copied into the list by DeviceNameOf, so the array can go now. It must be freed
  // with the count it was returned with.
  cupsFreeDests(count, dests);
  return list;
}

PrinterDefaults CupsBackend::QueryPrinter(const std::string& deviceName) {
  PrinterDefaults defaults;
  Lookup lookup = LookUp(deviceName);
  if (!lookup.dest) {
    defaults.reason = std::move(lookup.reason);
    return defaults;
  }
  cups_dest_t* dest = lookup.dest.get();
  // Without the queue's attributes the user's own defaults and the plain ones still hold.
  DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
  defaults.found = true;
  // Taken from the destination found, not from the argument, so a blank request comes back with
  // the default printer's real name.
  defaults.deviceName = DeviceNameOf(*dest);

  PrinterSettings& settings = defaults.settings;
  settings.duplex = DuplexFromSides(DefaultKeyword(dest, info.get(), CUPS_SIDES).value_or(""));
  defaults.colorSupported = ColorSupported(dest, info.get());
  const auto colorMode = DefaultKeyword(dest, info.get(), CUPS_PRINT_COLOR_MODE);
  // Searches for part of the keyword, so "auto-monochrome" and "process-monochrome" count as well
  // as "monochrome". A colour printer with no default mode at all is set to colour.
  const bool monochromeDefault = colorMode && colorMode->find("monochrome") != std::string::npos;
  settings.color = defaults.colorSupported && !monochromeDefault ? kColorColor : kColorMonochrome;
  const Resolution resolution = DefaultResolution(dest, info.get());
  settings.resolution = resolution.x;
  settings.yResolution = resolution.y;
  defaults.media = DefaultKeyword(dest, info.get(), CUPS_MEDIA).value_or("");
  defaults.paper = PaperNumberFromMedia(defaults.media);
  defaults.paperSize = DefaultPaperSize(dest, info.get(), defaults.media);
  defaults.duplexSupported =
      info != nullptr && cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest, info.get(), CUPS_SIDES,
                                                CUPS_SIDES_TWO_SIDED_PORTRAIT);
  return defaults;
}

// Runs in a fixed order: open the file, find the queue, create the job, start the document, send
// the bytes, finish. The file and the queue are checked before a job exists, so those refusals
// leave nothing to cancel.
SubmitResult CupsBackend::Submit(const PrintRequest& request) {
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(request.pdfPath.c_str(), "rb"));
  if (!file) {
    return Refused("cannot read the document " + request.pdfPath + ": " + std::strerror(errno));
  }
  Lookup lookup = LookUp(request.deviceName);
  if (!lookup.dest) return Refused(std::move(lookup.reason));
  cups_dest_t* dest = lookup.dest.get();
  DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
  // Here the queue's attributes are required, since the job calls below take them; QueryPrinter
  // can go on without them.
  if (!info) {
    return Refused("printer " + DeviceNameOf(*dest) + " does not answer (" + LastError() + ")");
  }

  Options options;
  for (const CupsOption& option : CupsOptionsFor(request.settings)) {
    options.Add(option.name, option.value);
  }
  const std::string name = JobNameFromTitle(request.title);
  // Points into name, which must stay alive and unchanged until the document has been started. An
  // empty name is sent as null, that is, without a title.
  const char* title = name.empty() ? nullptr : name.c_str();

  int jobId = 0;
  // IPP success codes run up to this constant and include the one for ignored or substituted
  // attributes, so a job whose options were adjusted by the server still counts as accepted.
  if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info.get(), &jobId, title, options.count(),
                        options.options()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    return Refused("printer " + DeviceNameOf(*dest) + " refused the job: " + LastError());
  }
  // From here on a failure cancels the job, so that no half document prints.
  const auto fail = [&](const std::string& what) {
    // The argument is evaluated before this body runs, so text from LastError is already copied
    // when the cancel request changes the libcups error state.
    const std::string reason =
        "printer " + DeviceNameOf(*dest) + " did not take the document: " + what;
    (void)cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
    return Refused(reason);
  };
  // The final 1 marks this as the job's last document, so the server need not wait for another.
  // HTTP "continue" means that it is ready for the data.
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info.get(), jobId, title, CUPS_FORMAT_PDF, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE) {
    return fail(LastError());
  }
  char buffer[65536];
  std::size_t length;
  // Sends the file in pieces of up to 64 KiB. fread returns 0 both at the end of the file and on a
  // read error, which is why ferror is asked after the loop.
  while ((length = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, length) != HTTP_STATUS_CONTINUE) {
      (void)cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info.get());
      return fail(LastError());
    }
  }
  if (std::ferror(file.get())) {
    // The errno text is saved first, because finishing the document makes network calls that may
    // change errno.
    const std::string error = std::strerror(errno);
    (void)cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info.get());
    return fail("cannot read " + request.pdfPath + ": " + error);
  }
  // The server's verdict on the whole document arrives here, so success is reported only after
  // this check.
  if (cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    return fail(LastError());
  }
  return {true, jobId, {}};
}

// ---- What a queue offers, for the print dialog ----

namespace {

// The keywords of a queue's "<option>-supported".
std::vector<std::string> SupportedKeywords(cups_dest_t* dest, cups_dinfo_t* info, const char* option) {
  // Stays empty when the queue does not report the option. Each keyword is copied, since the
  // originals belong to info.
  std::vector<std::string> keywords;
  ipp_attribute_t* attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, option);
  for (int i = 0; attr != nullptr && i < ippGetCount(attr); ++i) {
    if (const char* keyword = ippGetString(attr, i, nullptr)) keywords.emplace_back(keyword);
  }
  return keywords;
}

// A media keyword with its size; the custom size ranges ("custom_min_...", "custom_max_...")
// are limits, not papers, and are left out.
std::optional<MediaSize> MediaOf(const std::string& keyword) {
  if (keyword.starts_with("custom_min_") || keyword.starts_with("custom_max_")) return std::nullopt;
  // Tries the self-describing name ("iso_a4_210x297mm"), then the PPD name ("A4"), then the legacy
  // name ("iso-a4"). A keyword none of them knows is kept with size 0 by 0, so it can still be
  // offered.
  const pwg_media_t* pwg = pwgMediaForPWG(keyword.c_str());
  if (pwg == nullptr) pwg = pwgMediaForPPD(keyword.c_str());
  if (pwg == nullptr) pwg = pwgMediaForLegacy(keyword.c_str());
  if (pwg == nullptr) return MediaSize{keyword, 0, 0};
  return MediaSize{keyword, pwg->width, pwg->length};
}

DotsPerInch InDotsPerInch(int x, int y, ipp_res_t units) {
  if (units != IPP_RES_PER_CM) return {x, y};
  return {static_cast<int>(std::lround(x * 2.54)), static_cast<int>(std::lround(y * 2.54))};
}

std::vector<DotsPerInch> SupportedResolutions(cups_dest_t* dest, cups_dinfo_t* info) {
  std::vector<DotsPerInch> resolutions;
  ipp_attribute_t* attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
  // The tag is checked because ippGetResolution is meaningful only for resolution values. Anything
  // else yields an empty list.
  if (attr == nullptr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION) return resolutions;
  for (int i = 0; i < ippGetCount(attr); ++i) {
    int y = 0;
    ipp_res_t units;
    const int x = ippGetResolution(attr, i, &y, &units);
    resolutions.push_back(InDotsPerInch(x, y, units));
  }
  return resolutions;
}

// Returns the upper end of the range, so 1 to 99 gives 99. Zero means that the queue states no
// range.
int MaxCopies(cups_dest_t* dest, cups_dinfo_t* info) {
  ipp_attribute_t* attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_COPIES);
  if (attr == nullptr || ippGetValueTag(attr) != IPP_TAG_RANGE) return 0;
  int upper = 0;
  (void)ippGetRange(attr, 0, &upper);
  return upper;
}

}  // namespace

PrinterCapabilities CupsBackend::QueryCapabilities(const std::string& deviceName) {
  PrinterCapabilities offered;
  Lookup lookup = LookUp(deviceName);
  if (!lookup.dest) {
    offered.deviceName = deviceName;
    offered.reason = std::move(lookup.reason);
    return offered;
  }
  cups_dest_t* dest = lookup.dest.get();
  offered.deviceName = DeviceNameOf(*dest);
  DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
  // Unlike in QueryPrinter, missing attributes are a failure here: found stays false and reason is
  // set, because the lists below come from those attributes.
  if (!info) {
    offered.reason = "printer " + offered.deviceName + " does not answer (" + LastError() + ")";
    return offered;
  }
  offered.found = true;
  for (const std::string& keyword : SupportedKeywords(dest, info.get(), CUPS_MEDIA)) {
    if (auto media = MediaOf(keyword)) offered.media.push_back(std::move(*media));
  }
  // The user's own setting comes before the queue's, so this default need not appear in the media
  // list gathered above. The other defaults below are looked up the same way.
  offered.defaultMedia = DefaultKeyword(dest, info.get(), CUPS_MEDIA).value_or("");
  offered.sides = SupportedKeywords(dest, info.get(), CUPS_SIDES);
  offered.defaultSides = DefaultKeyword(dest, info.get(), CUPS_SIDES).value_or("");
  offered.colorModes = SupportedKeywords(dest, info.get(), CUPS_PRINT_COLOR_MODE);
  offered.defaultColorMode = DefaultKeyword(dest, info.get(), CUPS_PRINT_COLOR_MODE).value_or("");
  offered.resolutions = SupportedResolutions(dest, info.get());
  const Resolution resolution = DefaultResolution(dest, info.get());
  offered.defaultResolution = {resolution.x, resolution.y};
  offered.sources = SupportedKeywords(dest, info.get(), CUPS_MEDIA_SOURCE);
  offered.defaultSource = DefaultKeyword(dest, info.get(), CUPS_MEDIA_SOURCE).value_or("");
  offered.maxCopies = MaxCopies(dest, info.get());
  return offered;
}

}  // namespace platform::printing
