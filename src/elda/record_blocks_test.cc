/*
 * Checks two things that the rest of the program relies on. First, records built in two parts,
 * each numbered on its own and then joined with Append, must give byte for byte the same file as
 * one pass through the records. Second, AppendCp1252's run-by-run conversion must give the same
 * bytes as converting the whole text at once, including for broken UTF-8.
 */
#include "elda/record_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/text/cp1252.h"

namespace elda {
namespace {

// A record of type "L1" with its running number and a text.
std::string Record(int number, const std::string& text) {
  std::string digits = std::to_string(number);
  return "L1" + std::string(7 - digits.size(), '0') + digits + text;
}

// The blocks are taken by value, so each call consumes them. Starting the string with "lead" shows
// that MoveTo appends behind what the string already holds instead of replacing it.
std::string Bytes(RecordBlocks blocks) {
  std::string file = "lead";
  std::move(blocks).MoveTo(file);
  return file;
}

TEST(RecordBlocksTest, JoinedPartsAreTheRecordsOfOnePassNumberedOn) {
  // Long records fill several blocks; "ß" is encoded on the way.
  const std::string long_text(100'000, 'x');
  // The three 100,000-byte records in `whole` pass one 262,144-byte block, so a second block is
  // opened; comparing the bytes also covers records split across blocks.
  RecordBlocks whole;
  RecordBlocks first;
  RecordBlocks second;
  for (int i = 0; i < 7; ++i) {
    const std::string text = i % 2 == 0 ? "Hauptstraße" : long_text;
    whole.Add(Record(3 + i, text));
    if (i < 3) {
      first.Add(Record(3 + i, text));
    } else {
      // `second` gets the numbers 3 to 6. Append(…, 6) rewrites them as 6 to 9, which are the
      // numbers `whole` gave those records (3 + i for i = 3..6).
      second.Add(Record(3 + i - 3, text));  // numbered as a part of its own
    }
  }
  first.Append(std::move(second), 6);
  EXPECT_EQ(first.records(), 7u);
  EXPECT_EQ(first.bytes(), whole.bytes());
  const std::string joined = Bytes(std::move(first));
  EXPECT_EQ(joined, Bytes(std::move(whole)));
  // The 26 bytes are "lead" (4), CR LF (2), "L10000003" (9), "Hauptstra" (9), the single byte 0xDF
  // (1) and "e" (1). This shows that "ß" became one byte.
  EXPECT_EQ(joined.substr(0, 26),
            "lead\r\nL10000003Hauptstra\xDF"
            "e");
}

TEST(RecordBlocksTest, EncodesAsTheWholeTextWouldBe) {
  // The cases include high bytes cut short by an ASCII byte or by the end of the text. They also
  // include a high run followed by eight or more ASCII bytes. For the last case the text is 22
  // bytes: the eight-byte scan covers 0–15, and bytes 16–19 are checked one by one before the run
  // of "ä".
  const std::string texts[] = {"",
                               "abc",
                               "Groß-Enzersdorf 12345678",
                               "\xC3",
                               "\xC3"
                               "A",
                               "\x80\x80",
                               "\xE2\x82"
                               "A",
                               "€ and ł",
                               std::string(20, 'a') + "ä"};
  for (const std::string& text : texts) {
    std::string out = "x";
    AppendCp1252(out, text);
    // Streaming `text` names the failing input in the test output.
    EXPECT_EQ(out, "x" + platform::ToCp1252(text)) << text;
  }
}

}  // namespace
}  // namespace elda
