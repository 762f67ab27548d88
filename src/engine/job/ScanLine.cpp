#include "engine/job/ScanLine.h"

#include "engine/job/ApplyTextAttributes.h"
#include "engine/job/EscapeCodes.h"

namespace engine {

namespace {

// The attribute step, then the next element number, then the entry goes to the queue.
void StoreElement(ElementEntry& buffer, const TextAttributes& state, const SetRecord& set,
                  LineFontState& font, std::vector<ElementEntry>& bq) {
  ApplyTextAttributes(state, set, buffer, font);
  buffer.CONTROLID = static_cast<std::int32_t>(bq.size()) + 1;
  bq.push_back(buffer);
}

bool AllBlank(const char* columns) {
  for (int i = 0; i < kLineColumns; ++i)
    if (columns[i] != ' ') return false;
  return true;
}

// A new element begins: no characters, blank contents.
void BeginElement(ElementEntry& buffer) {
  buffer.LENGTH = 0;
  buffer.CONTENTS.Clear();
}

}  // namespace

void ScanLine(const FixedString<kLineColumns>& line, TextAttributes& state, const SetRecord& set,
              LineFontState& font, std::vector<ElementEntry>& bq) {
  bq.clear();
  ElementEntry buffer;
  const char* column = line.Data();  // column c is column[c - 1]

  if (AllBlank(column)) {
    buffer.LENGTH = 1;  // one blank
    StoreElement(buffer, state, set, font, bq);
    return;
  }

  char* contents = buffer.CONTENTS.Data();
  int c = 1;
  while (c <= kLineColumns) {
    const char ch = column[c - 1];
    if (ch != kEscape) {
      contents[buffer.LENGTH++] = ch;
      ++c;
      continue;
    }
    if (c > 1) StoreElement(buffer, state, set, font, bq);
    BeginElement(buffer);
    // Both code columns must lie within the line; an incomplete code changes nothing.
    if (c + 2 <= kLineColumns) ApplyEscapeCode(column[c], column[c + 1], state);
    c += 3;
  }
  StoreElement(buffer, state, set, font, bq);
}

}  // namespace engine
