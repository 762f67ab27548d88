// Windows-1252 <-> UTF-8: every byte survives the round trip; what has no byte becomes '?'.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/values/Windows1252.h"

namespace platform::values {
namespace {

// Makes invisible or non-ASCII bytes readable in failure messages, high half first: the two bytes
// C3 A9 print as "C3 A9". The cast to unsigned matters where char is signed, because a byte above
// 0x7F would otherwise index the digits with a negative number.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Windows1252ToUtf8(all);
  // The input holds one real question mark, so a count of 1 shows that no other byte was replaced
  // while decoding.
  EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '?'), 1)
      << "only byte 0x3F may give '?': " << Hex(utf8);
  EXPECT_EQ(Utf8ToWindows1252(utf8), all);
}

// Each row is checked in both directions. Bytes without a character of their own, such as 0x81,
// map to the code point of the same number, which is what makes them reversible. The zero byte
// needs the counted constructor, as a plain literal would end before it.
TEST(Windows1252, BytesDecodeToTheirCharacters) {
  struct Case {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"A", "A"},
      {std::string(1, '\0'), std::string(1, '\0')},
      {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"\x81", "\xC2\x81"},      // undefined: U+0081
      {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"\x8A", "\xC5\xA0"},                      // S with caron
      {"\x93\x94", "\xE2\x80\x9C\xE2\x80\x9D"},  // curly double quotes
      {"\x99", "\xE2\x84\xA2"},                  // trade mark
      {"\x9F", "\xC5\xB8"},                      // Y with diaeresis
      {"\xA0", "\xC2\xA0"},
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\xFF", "\xC3\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(Windows1252ToUtf8(c.bytes)), Hex(c.utf8)) << "decoding " << Hex(c.bytes);
    EXPECT_EQ(Hex(Utf8ToWindows1252(c.utf8)), Hex(c.bytes)) << "encoding " << Hex(c.utf8);
  }
}

// The number of question marks depends on where decoding resumes. C0 can never start a sequence,
// so C0 AF gives one for each byte, while the overlong E0 80 80 gives one for the whole. A
// sequence cut short by an ASCII byte must not swallow that byte. Literals are split after some
// escapes because a following hex digit, like the 5 after \x80, would be read as part of the
// escape.
TEST(Windows1252, UnrepresentableAndMalformedBecomeQuestionMarks) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string bytes;
  } cases[] = {
      {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC", "??"},
      {"euro then digit",
       "\xE2\x82\xAC"
       "5",
       "\x80"
       "5"},
      {"U+0080 (its byte is the euro sign)", "\xC2\x80", "?"},
      {"U+009F", "\xC2\x9F", "?"},
      {"emoji", "a\xF0\x9F\x98\x80z", "a?z"},
      {"cut at the end", "x\xC3", "x?"},
      {"cut by an ASCII byte",
       "\xC3"
       "A",
       "?A"},
      {"stray continuation", "\x80", "?"},
      {"overlong two bytes", "\xC0\xAF", "??"},
      {"overlong three bytes", "\xE0\x80\x80", "?"},
      {"surrogate", "\xED\xA0\x80", "?"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "?"},
      {"never a lead byte",
       "\xFF"
       "b",
       "?b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(Utf8ToWindows1252(c.utf8)), Hex(c.bytes)) << c.name;
  }
}

}  // namespace
}  // namespace platform::values
