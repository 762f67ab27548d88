// Makes the filled paper table "spr-pap.tps" from its data file (number,name,width,height per
// line; '#' starts a comment). Usage: make_paper_table paper-sizes.csv spr-pap.tps
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "platform/files/FileErrors.h"

namespace {

// Builds the paper table in one pass: main creates and opens it, turns each data line into a
// record, adds it and closes the table. The first error ends the run with exit code 1, while wrong
// usage gives 2. Fail is for table operations only, as it reports the file layer's last error.
int Fail(const std::string& what) {
  std::fprintf(stderr, "make_paper_table: %s: %s (%d)\n", what.c_str(),
               platform::files::ErrorText().c_str(), platform::files::ErrorCode());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_paper_table paper-sizes.csv spr-pap.tps\n", stderr);
    return 2;
  }
  std::ifstream input(argv[1]);
  if (!input) {
    std::fprintf(stderr, "make_paper_table: cannot read %s\n", argv[1]);
    return 1;
  }
  // The table is given its file name through the shared state, so this comes before Create and
  // Open.
  engine::Shared().PapFileName = argv[2];
  auto& pap = engine::PAP;
  if (pap.Create() != 0) return Fail("creating the paper table");
  if (pap.Open() != 0) return Fail("opening the paper table");

  std::string line;
  int lineNumber = 0;
  while (std::getline(input, line)) {
    // Skipped lines are counted too, so that an error message gives the line's real place in the
    // file.
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string number, name, width, height;
    // The first three reads stop at a comma and the last takes the rest, so a name cannot contain
    // a comma. A line such as "9,A4,210" fails at the height.
    if (!std::getline(fields, number, ',') || !std::getline(fields, name, ',') ||
        !std::getline(fields, width, ',') || !std::getline(fields, height)) {
      std::fprintf(stderr, "make_paper_table: %s:%d: expected number,name,width,height\n",
                   argv[1], lineNumber);
      return 1;
    }
    engine::PapRecord& row = pap.Record();
    row.PAPERTYPE = std::stoi(number);
    row.PAPERNAME = name;
    row.WIDTH = std::stoi(width);
    row.HEIGHT = std::stoi(height);
    if (pap.Add() != 0) return Fail("adding paper " + number);
  }
  pap.Close();
  return 0;
}
