// The line rules of job files, read through TextFile from real files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/KeyedFile.h"
#include "platform/files/TextFile.h"
#include "platform/values/FixedString.h"
#include "support/TempFolder.h"

namespace {

using platform::files::TextFile;
using platform::values::FixedString;

// Writes bytes to a real file, reads them back line by line through TextFile and compares text,
// line starts and end-of-file behaviour. Lines come back as 200 columns filled with blanks, so
// expected texts are padded to that width before they are compared. The small cases cover line
// ends, tabs, cutting and Ctrl-Z one at a time; the larger files cover read buffer borders and
// offsets.
std::string Padded(std::string text) {
  text.resize(200, ' ');
  return text;
}

// Every line of `bytes` as the reader delivers it, all 200 columns each.
std::vector<std::string> ReadAll(const std::string& bytes) {
  testing_support::TempFolder folder;
  folder.Write("job.001", bytes);
  FixedString<255> name(folder / "job.001");
  TextFile file(&name, true);
  EXPECT_EQ(file.Open(platform::files::kReadWriteDenyWrite), 0);
  std::vector<std::string> lines;
  // The normal way out is kRecordNotAvailable, the code for the end of the file; another nonzero
  // code is reported and also stops the loop.
  for (int code; (code = file.Next()) != platform::files::kRecordNotAvailable;) {
    EXPECT_EQ(code, 0) << "got error " << code << " after " << lines.size() << " lines";
    // A line takes at least one byte of the file, so more lines than bytes means the end is never
    // reported. The limit turns an endless loop into a failed count.
    if (code != 0 || lines.size() > bytes.size()) break;
    lines.emplace_back(file.DATA().View());
  }
  file.Close();
  return lines;
}

struct LineCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;  // without their blank padding
};

TEST(TextFileLines, FollowTheJobFileRules) {
  // Kept as its own string because a hex escape runs on into following hex digits: "\x1Acd" would
  // not be Ctrl-Z followed by "cd".
  const std::string z(1, '\x1A');
  // The a's fill the 200 columns exactly, so the 50 b's are the tail that must be cut.
  const std::string longLine = std::string(200, 'a') + std::string(50, 'b');
  // Tab stops lie 8 columns apart. In "abc\tX\tY" the first tab adds 5 blanks and puts X in column
  // 9, the second adds 7 and puts Y in column 17. After 198 a's the first tab reaches column 200
  // and the second goes beyond it, so the X is cut.
  const std::vector<LineCase> cases = {
      {"CR LF ends a line", "one\r\ntwo\r\n", {"one", "two"}},
      {"lone LF is a character", "a\nb\r\nc\r\n", {"a\nb", "c"}},
      {"lone CR is a character", "a\rb\r\n", {"a\rb"}},
      {"CR CR LF keeps the first CR", "a\r\r\nb\r\n", {"a\r", "b"}},
      {"tab in column 1 puts the letter in column 9", "\tX\r\n", {"        X"}},
      {"tab after text goes to the next stop", "abc\tX\tY\r\n", {"abc     X       Y"}},
      {"tab at a stop moves a full stop", "12345678\tX\r\n", {"12345678        X"}},
      {"200 columns exactly", std::string(200, 'x') + "\r\nnext\r\n", {std::string(200, 'x'), "next"}},
      {"a longer line is cut and the next line is intact", longLine + "\r\nnext\r\n",
       {std::string(200, 'a'), "next"}},
      {"tabs past column 200 are cut too", std::string(198, 'a') + "\t\tX\r\nnext\r\n",
       {std::string(198, 'a'), "next"}},
      {"Ctrl-Z at a line start ends the file", "one\r\n" + z + "two\r\nthree\r\n", {"one"}},
      {"Ctrl-Z as the first byte: no line at all", z + "one\r\n", {}},
      {"Ctrl-Z mid-line ends that line only", "ab" + z + "cd\r\nnext\r\n", {"ab", "next"}},
      {"Ctrl-Z in the cut tail changes nothing", longLine + z + "\r\nnext\r\n",
       {std::string(200, 'a'), "next"}},
      {"empty line", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"last line without CR LF", "one\r\ntwo", {"one", "two"}},
      {"file ending in a lone CR", "one\r", {"one\r"}},
      {"empty file", "", {}},
      {"NUL and bytes above 0x7F are kept", std::string("a\0b\xE9\xFF", 5) + "\r\n",
       {std::string("a\0b\xE9\xFF", 5)}},
      {"ESC is an ordinary byte", "\x1B" "B+bold\r\n", {"\x1B" "B+bold"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> got = ReadAll(c.bytes);
    // This has to be an ASSERT: the loop below indexes c.lines by the size of got.
    ASSERT_EQ(got.size(), c.lines.size()) << "got " << got.size() << " lines, expected "
                                          << c.lines.size();
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i], Padded(c.lines[i])) << "line " << i + 1;
  }
}

// Splits bytes that hold no tab, Ctrl-Z or long line at each CR LF.
std::vector<std::string> SplitAtCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    // Without a further CR LF the rest of the bytes is the last line. Adding 2 to the end then
    // passes the size and stops the loop. Bytes that end in CR LF give no extra empty line.
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(Padded(bytes.substr(start, end - start)));
    start = end + 2;
  }
  return lines;
}

TEST(TextFileLines, LineEndsAcrossTheReadBuffer) {
  // The reader fills 64 KiB at a time: a CR LF split over two reads is still a line end, and a
  // lone CR as the last byte of one read is still a character.
  constexpr std::size_t kBuffer = 1 << 16;
  std::string bytes;
  while (bytes.size() < kBuffer - 100) bytes += "0123456\r\n";
  // The short lines stop at 65,439 bytes, so 96 x's follow. They put the CR at offset 65,535, the
  // last byte of the first 64 KiB, and its LF at 65,536, the first byte of the next.
  bytes += std::string(kBuffer - 1 - bytes.size(), 'x') + "\r\n";
  ASSERT_EQ(bytes[kBuffer - 1], '\r');
  while (bytes.size() < 2 * kBuffer - 100) bytes += "0123456\r\n";
  // The same filling puts a CR at offset 131,071, but a Q comes after it. The reader must look
  // into the next block before it can tell that this CR belongs to the text.
  bytes += std::string(2 * kBuffer - 1 - bytes.size(), 'z') + "\rQ\r\nlast\r\n";
  ASSERT_EQ(bytes.substr(2 * kBuffer - 1, 2), "\rQ");

  const std::vector<std::string> expected = SplitAtCrLf(bytes);
  const std::vector<std::string> got = ReadAll(bytes);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "line " << i + 1;
}

TEST(TextFileLines, PointerAndBytesOverALargeJob) {
  // 100,000 lines of different lengths: every line is delivered, and POINTER is the offset at
  // which each one starts.
  std::string bytes;
  std::vector<std::int64_t> starts;
  for (int i = 0; i < 100000; ++i) {
    starts.push_back(static_cast<std::int64_t>(bytes.size()));
    // The dots vary the length from line to line. The longest line stays far below 200 columns, so
    // nothing is cut and the offsets follow from the lengths alone.
    bytes += "line " + std::to_string(i) + std::string(i % 37, '.') + "\r\n";
  }
  testing_support::TempFolder folder;
  folder.Write("big.001", bytes);
  FixedString<100> name(folder / "big.001");
  TextFile file(&name, false);
  ASSERT_EQ(file.Open(platform::files::kReadWriteDenyWrite), 0);
  EXPECT_EQ(file.Bytes(), static_cast<std::int64_t>(bytes.size()));

  std::size_t count = 0;
  while (file.Next() == 0) {
    // Checked before starts is indexed, in case the reader delivers more lines than were written.
    ASSERT_LT(count, starts.size());
    ASSERT_EQ(file.Pointer(), starts[count]) << "line " << count + 1;
    ++count;
  }
  // The loop stops on any nonzero code; this shows that it was the end of the file and not a read
  // error.
  EXPECT_EQ(platform::files::ErrorCode(), platform::files::kRecordNotAvailable);
  EXPECT_EQ(count, starts.size());
  EXPECT_EQ(file.DATA(), "line 99999" + std::string(99999 % 37, '.'));

  // Past the end stays past the end; SetToStart reads the first line again.
  EXPECT_EQ(file.Next(), platform::files::kRecordNotAvailable);
  ASSERT_EQ(file.SetToStart(), 0);
  ASSERT_EQ(file.Next(), 0);
  EXPECT_EQ(file.DATA(), "line 0");
  EXPECT_EQ(file.Pointer(), 0);
  ASSERT_EQ(file.Next(), 0);
  EXPECT_EQ(file.Pointer(), starts[1]);
  file.Close();
}

TEST(TextFileLines, PointerSkipsCutTailsAndEndsAtCtrlZ) {
  const std::string bytes = std::string(250, 'a') + "\r\n\tb\r\nc" + "\x1A" + "junk\r\n" +
                            "\x1A" + "never\r\n";
  testing_support::TempFolder folder;
  folder.Write("j.001", bytes);
  FixedString<100> name(folder / "j.001");
  TextFile file(&name, false);
  ASSERT_EQ(file.Open(platform::files::kReadWriteDenyWrite), 0);
  // The first line takes 250 + 2 bytes although only 200 are delivered, so the second starts at
  // 252. Tab, b, CR and LF take 4 more, giving 256. The line with "c" runs on past its Ctrl-Z to
  // the CR LF, and the next Ctrl-Z stands at a line start and ends the file.
  const std::vector<std::int64_t> expected = {0, 252, 256};
  for (std::int64_t start : expected) {
    ASSERT_EQ(file.Next(), 0);
    EXPECT_EQ(file.Pointer(), start);
  }
  EXPECT_EQ(file.DATA(), "c");
  EXPECT_EQ(file.Next(), platform::files::kRecordNotAvailable);
  // The buffer keeps the last line read when the end is reached.
  EXPECT_EQ(file.DATA(), "c");
  // Bytes is the size of the whole file, including what lies behind the closing Ctrl-Z.
  EXPECT_EQ(file.Bytes(), static_cast<std::int64_t>(bytes.size()));
  file.Close();
}

}  // namespace
