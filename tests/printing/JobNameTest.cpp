// Windows-1252 job titles -> UTF-8 job names, one case per line: id, title bytes, name.
#include <gtest/gtest.h>

#include "platform/printing/JobName.h"

namespace platform::printing {
namespace {

// Makes bytes legible in failure messages, where control characters and broken UTF-8 would not
// show: an e acute in UTF-8 prints as "C3 A9 ".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (const char ch : bytes) {
    // Where char is signed, 0xE9 is negative and the shift would give a negative index into
    // digits. As unsigned, 0xE9 splits into 14 and 9, "E9".
    const auto b = static_cast<unsigned char>(ch);
    out += digits[b >> 4];
    out += digits[b & 15];
    out += ' ';
  }
  return out;
}

TEST(JobName, FromWindows1252Title) {
  const struct {
    const char* id;
    // A std::string rather than a char pointer, because the "NUL inside" row needs an explicit
    // length of 3; a pointer would end the title at the NUL.
    std::string title;
    std::string name;
  } cases[] = {
      {"plain", "Invoice 42", "Invoice 42"},
      {"e acute", "Caf\xE9", "Caf\xC3\xA9"},
      {"euro 0x80", "\x80 5", "\xE2\x82\xAC 5"},
      {"0x82..0x8C", "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C",
       "\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1\xCB\x86\xE2\x80\xB0"
       "\xC5\xA0\xE2\x80\xB9\xC5\x92"},
      {"0x8E, 0x91..0x9C, 0x9E, 0x9F",
       "\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F",
       "\xC5\xBD\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\xE2\x80\x93\xE2\x80"
       "\x94\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC5\xBE\xC5\xB8"},
      {"undefined bytes", "\x81-\x8D-\x8F-\x90-\x9D",
       "\xEF\xBF\xBD-\xEF\xBF\xBD-\xEF\xBF\xBD-\xEF\xBF\xBD-\xEF\xBF\xBD"},
      {"0xA0 and 0xFF", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
      {"escape code", "\x1B(s3BReport", " (s3BReport"},
      {"tab, CR, LF, DEL", "a\tb\rc\nd\x7Fz", "a b c d z"},
      {"NUL inside", std::string("a\0b", 3), "a b"},
      {"trailing blanks and controls dropped", "Title   \x1B  ", "Title"},
      {"leading blanks kept", "  Title", "  Title"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    const std::string got = JobNameFromTitle(c.title);
    EXPECT_EQ(got, c.name) << c.id << ": got " << Hex(got) << ", expected " << Hex(c.name);
  }
}

// The limit counts UTF-8 bytes, not characters. In the first case 85 x 3 is exactly 255; in the
// second, 254 + 2 would be 256, so the last character is dropped whole and the name stays at 254.
TEST(JobName, CutTo255BytesAtACharacterBoundary) {
  // 100 euro signs are 300 bytes of UTF-8: 85 whole ones fit.
  const std::string name = JobNameFromTitle(std::string(100, '\x80'));
  EXPECT_EQ(name.size(), 255u);
  // Bytes 252 to 254 have to be one complete euro sign, which shows that the cut did not split a
  // character.
  EXPECT_EQ(name.substr(252), "\xE2\x82\xAC");
  // 254 plain bytes and an e acute: the two-byte character does not fit.
  EXPECT_EQ(JobNameFromTitle(std::string(254, 'x') + "\xE9"), std::string(254, 'x'));
}

}  // namespace
}  // namespace platform::printing
