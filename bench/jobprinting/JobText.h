// The benchmark's job text: invoice pages of 60 lines as a business program writes them for the
// spooler, with escape codes (ESC and two characters) for bold, condensed and expanded print,
// underline and colours, and the page-end code on the last line of each page. The same text
// without its codes, with a form feed at each page end, is what the other tools print.
//
// Normal lines stay within 80 columns (10 characters an inch on A4); the batch lines are
// condensed (17 an inch) and reach 120 columns.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace jobbench {

inline constexpr char kEsc = 0x1B;
inline constexpr int kLinesPerPage = 60;

// A small deterministic generator, so that every run prints the same text.
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed) {}
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint64_t state_;
};

// "^B+" and the like: an escape code.
inline std::string Code(const char* pair) { return std::string(1, kEsc) + pair; }

inline std::string Printf(const char* format, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// Line `index` (0-based) of the job, without its line end.
inline std::string JobLine(int index, Lcg& random) {
  static const char* const kArticles[] = {
      "Copy paper A4, 80 g, box of 5 reams", "Ballpoint pen, blue, pack of 50",
      "Lever arch file, 80 mm, grey",        "Toner cartridge, black, 12k pages",
      "Envelopes C5, self-seal, box of 500", "Desk organiser, stackable, black",
      "Sticky notes 76x76, yellow, 12 pads", "Stapler, 40 sheets, metal",
      "Whiteboard marker set, 4 colours",    "Label roll 89x36 mm, 260 labels"};
  const int page = index / kLinesPerPage;
  const int row = index % kLinesPerPage;
  std::string line;
  switch (row) {
    case 0:
      line = Code("E+") + "ACME OFFICE" + Code("E-") + "              " + Code("B+") + "INVOICE" +
             Code("B-") + Printf("  No. 2024-%06d", 4711 + page);
      break;
    case 1:
      line = Printf("Harbour Road 12, PO4 8QX Portsmouth            Date 2024-03-%02d   Page %5d",
                    1 + page % 28, page + 1);
      break;
    case 3:
      line = Printf("Customer %07d  Miller & Sons Ltd, Station Street %d, Leeds", 100000 + page * 7,
                    1 + page % 90);
      break;
    case 5:
      line = Code("B+") + Code("U+") +
             "Pos Article    Description                           Qty      Price     Amount" +
             Code("U-") + Code("B-");
      break;
    case 55:
      line = Code("B+") + Printf("%-58s%20s", "Subtotal", "12,480.50") + Code("B-");
      break;
    case 56:
      line = Printf("%-58s%20s", "VAT 20 %", "2,496.10");
      break;
    case 57:
      line = Code("B+") + Printf("%-58s", "Total EUR") + Code("BL") + Printf("%20s", "14,976.60") +
             Code("BK") + Code("B-");
      break;
    case 59:
      line = "Payable within 30 days without deduction. Thank you for your business.";
      break;
    default:
      if (row < 7 || row > 54) break;  // blank lines
      if (row % 4 == 2) {
        // A batch line, condensed, up to 120 columns.
        line = Code("S+") +
               Printf("      batch %06d-%02d  made 2024-02-%02d  lot LX-%05d  store %c%02d  "
                      "checked by QA-%03d  ref ORD/%07d/%02d  expiry 2026-%02d",
                      random.Below(1000000), random.Below(100), 1 + random.Below(28),
                      random.Below(100000), 'A' + random.Below(6), random.Below(40),
                      random.Below(1000), random.Below(10000000), random.Below(100),
                      1 + random.Below(12)) +
               Code("S-");
      } else {
        const int quantity = 1 + random.Below(240);
        const int cents = 99 + random.Below(25000);
        const bool credit = random.Below(9) == 0;
        std::string amount = Printf("%10.2f", quantity * cents / 100.0 * (credit ? -1 : 1));
        if (credit) amount = Code("RD") + amount + Code("RD");
        line = Printf("%3d %-10s %-37s %4d %10.2f ", row - 6,
                      Printf("AR-%06d", random.Below(1000000)).c_str(),
                      kArticles[random.Below(10)], quantity, cents / 100.0) +
               amount;
      }
      break;
  }
  if (row == kLinesPerPage - 1) line += Code("FF");
  return line;
}

// The line without its escape codes.
inline std::string Stripped(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == kEsc) {
      i += 2;
      continue;
    }
    text += line[i];
  }
  return text;
}

// Writes the job file (lines ended by CR LF) and the plain text for the other tools (LF, a form
// feed before each line that follows a page end).
inline bool WriteJobText(int lines, const std::string& jobPath, const std::string& textPath) {
  std::ofstream job(jobPath, std::ios::binary);
  std::ofstream text(textPath, std::ios::binary);
  Lcg random(20240318);
  bool pageEnded = false;
  for (int i = 0; i < lines; ++i) {
    const std::string line = JobLine(i, random);
    job << line << "\r\n";
    if (pageEnded) text << '\f';
    text << Stripped(line) << '\n';
    pageEnded = line.size() >= 3 && line.compare(line.size() - 3, 3, Code("FF")) == 0;
  }
  return static_cast<bool>(job.flush()) && static_cast<bool>(text.flush());
}

}  // namespace jobbench
