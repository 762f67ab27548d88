// Shared pieces of the report tests: a small banded report shaped like the job's report, a
// print target that keeps each delivered PDF, and poppler's tools to read the PDFs back.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/reports/PrintTarget.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDefinition.h"
#include "support/TempFolder.h"

namespace report_tests {

using platform::reports::ControlDefinition;
using platform::reports::ControlKind;
using platform::reports::FontSpec;
using platform::reports::Rect;
using platform::reports::ReportDefinition;

// Control numbers of the test report, as in the job's report.
inline constexpr int kHeader = 1, kHeaderText = 2, kDetail = 3, kFooter = 4, kFooterText = 5, kForm = 6,
                     kFormImage = 7;

// An A4 page: header band with "..", detail area from y 167, 11208 high (67 bands of 167),
// footer band with "..." at 11208, and a form with one image control without a picture.
inline ReportDefinition JobShapedReport() {
  ReportDefinition report;
  report.module = "tests";
  report.name = "TEST$REPORT";
  report.detailArea = Rect{0, 167, 8250, 11208};
  report.font = FontSpec{"Arial", 10, 400, 0};
  report.text = "ReportName";
  auto add = [&report](int number, ControlKind kind, int parent, Rect at, std::string text = {},
                       FontSpec font = {}) {
    ControlDefinition control;
    control.number = number;
    control.kind = kind;
    control.parent = parent;
    control.at = at;
    control.text = std::move(text);
    control.font = std::move(font);
    report.controls.push_back(control);
  };
  add(kHeader, ControlKind::kPageHeader, 0, Rect{0, 0, 8250, 52});
  add(kHeaderText, ControlKind::kString, kHeader, Rect{0, -5, 1000, 166}, "..", FontSpec{"Courier New", 10, 400, 0});
  add(kDetail, ControlKind::kDetail, 0, Rect{0, 0, 8250, 167});
  add(kFooter, ControlKind::kPageFooter, 0, Rect{0, 11208, 8250, 52});
  add(kFooterText, ControlKind::kString, kFooter, Rect{0, -5, 1000, 166}, "...", FontSpec{"Courier New", 10, 400, 0});
  add(kForm, ControlKind::kForm, 0, Rect{0, 0, 8267, 11692});
  add(kFormImage, ControlKind::kImage, kForm, Rect{167, 115, 7900, 2948});
  return report;
}

// Keeps each document the report delivers as doc-N.pdf in a folder of its own.
class PdfCapture {
 public:
  platform::reports::PrintTarget Target(int scalePercent = 100) {
    platform::reports::PrintTarget target;
    target.scalePercent = scalePercent;
    target.deliver = [this](const std::string& pdf, const std::string& title) {
      const std::string kept = folder_ / ("doc-" + std::to_string(documents_.size() + 1) + ".pdf");
      std::filesystem::copy_file(pdf, kept);
      documents_.push_back(kept);
      titles_.push_back(title);
      return platform::reports::Status::Ok();
    };
    return target;
  }
  const std::vector<std::string>& Documents() const { return documents_; }
  const std::vector<std::string>& Titles() const { return titles_; }

 private:
  testing_support::TempFolder folder_;
  std::vector<std::string> documents_;
  std::vector<std::string> titles_;
};

// The standard output of a shell command; the test fails when the command fails.
inline std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = ::pclose(pipe);
  if (status != 0) ADD_FAILURE() << command << " failed with status " << status;
  return output;
}

// poppler-utils is part of the set-up; without it these tests cannot read a PDF and fail.
inline void RequirePoppler() {
  ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1"), 0)
      << "pdftotext and pdfinfo (Debian package poppler-utils) are needed to read the PDFs back";
}

inline std::string PdfText(const std::string& pdf, int page = 0) {
  const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return Run("pdftotext -layout" + pages + " '" + pdf + "' -");
}

inline int PdfPages(const std::string& pdf) {
  const std::string info = Run("pdfinfo '" + pdf + "'");
  std::smatch match;
  if (!std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)"))) return -1;
  return std::stoi(match[1]);
}

inline std::string PdfInfo(const std::string& pdf) { return Run("pdfinfo '" + pdf + "'"); }

// The size of the document's first page in points, from pdfinfo; 0 x 0 when it says none.
inline std::pair<double, double> PdfPageSize(const std::string& pdf) {
  const std::string info = PdfInfo(pdf);
  std::smatch match;
  if (!std::regex_search(info, match, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)"))) return {0, 0};
  return {std::stod(match[1]), std::stod(match[2])};
}

struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;
  int page;
};

// Every word of the document with its box in points, from pdftotext -bbox; a box may reach
// past the page's top or left edge.
inline std::vector<Word> PdfWords(const std::string& pdf) {
  const std::string html = Run("pdftotext -bbox '" + pdf + "' -");
  std::vector<Word> words;
  int page = 0;
  const std::regex pattern(
      "<page |<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\" xMax=\"(-?[0-9.]+)\" yMax=\"(-?[0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[0].str().rfind("<page", 0) == 0) {
      ++page;
      continue;
    }
    words.push_back(Word{m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), page});
  }
  return words;
}

inline const Word* FindWord(const std::vector<Word>& words, const std::string& text) {
  for (const Word& word : words) {
    if (word.text == text) return &word;
  }
  return nullptr;
}

// Prints `count` detail bands, each one string control with the text the function gives.
template <typename TextOf>
void PrintLines(platform::reports::Report& report, int count, TextOf textOf) {
  using platform::reports::Property;
  ASSERT_TRUE(report.CreateControl(101, ControlKind::kString, kDetail));
  ASSERT_TRUE(report.Set(101, Property::kWidth, 8000));
  ASSERT_TRUE(report.Set(101, Property::kHeight, 166));
  ASSERT_TRUE(report.Set(101, Property::kFontName, "DKM Base"));
  ASSERT_TRUE(report.Set(101, Property::kFontSize, 12));
  report.UnhideControls(101, 101);
  for (int line = 1; line <= count; ++line) {
    ASSERT_TRUE(report.Set(101, Property::kText, std::string(textOf(line))));
    const platform::reports::Status printed = report.Print(kDetail);
    ASSERT_TRUE(printed.IsOk()) << printed.Message();
  }
  report.DestroyControls(101, 101);
}

inline std::string NumberedLine(int line) {
  char text[32];
  std::snprintf(text, sizeof text, "Line%04d", line);
  return text;
}

}  // namespace report_tests
