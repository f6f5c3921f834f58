#include "platform/text/control_characters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ordered_chunks.h"

namespace platform {
namespace {

TEST(ControlCharactersTest, EachControlCharacterBecomesOneBlank) {
  const struct {
    const char* text;
    const char* blanked;
  } cases[] = {
      {"Huber GmbH", "Huber GmbH"},
      {"Huber\r\nGmbH", "Huber  GmbH"},
      {"\tGärtnerei\x7f", " Gärtnerei "},
      {"Straße\xc2\x85"
       "1",
       "Straße 1"},                    // NEL, a C1 control
      {"\xc2\xa0€ ÿ", "\xc2\xa0€ ÿ"},  // no-break space, euro sign
      {"\x01\x1f", "  "},
      {"\xc2\n", "\xc2 "},  // a broken sequence keeps its byte, not the break
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlankControlCharacters(c.text), c.blanked) << c.text;
    EXPECT_EQ(HasControlCharacters(c.text), std::string(c.text) != c.blanked) << c.text;
  }
}

TEST(ControlCharactersTest, StrayBytesOfATextFileBecomeBlanksButLinesAndPagesStay) {
  const struct {
    std::string bytes;
    std::string blanked;
  } cases[] = {
      {"a\r\nb\r\n\fc\r\n", "a\r\nb\r\n\fc\r\n"},
      {"Hu\rber\r\n", "Hu ber\r\n"},
      {"Hu\nber\r\n", "Hu ber\r\n"},
      {"\n\r", "  "},
      {"G\tmb\x81H\x7f\r\n", "G mb H \r\n"},
      {"\xe4\x80\r\n", "\xe4\x80\r\n"},  // "ä" and the euro sign
  };
  for (const auto& c : cases) EXPECT_EQ(BlankStrayControlBytes(c.bytes), c.blanked) << c.bytes;
}

// Long texts are tested in blocks: a stray byte is found wherever it
// stands, also at a block's first or last byte, and a CR LF pair split
// between two blocks is no stray byte.
TEST(ControlCharactersTest, StrayBytesAreFoundAtEveryPlaceOfALongText) {
  const std::string text(200, 'x');
  // A long text is tested in parts at once: split down to a block a part,
  // the answers stay the same.
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split ? "in parts" : "whole");
    std::optional<ScopedChunkSplitting> splitting;
    if (split) splitting.emplace(3);
    for (std::size_t at = 0; at < text.size(); ++at) {
      for (const char stray : {'\t', '\r', '\n', '\x01', '\x7f', '\x9d'}) {
        std::string bytes = text;
        bytes[at] = stray;
        std::string blanked = text;
        blanked[at] = ' ';
        EXPECT_TRUE(HasStrayControlBytes(bytes)) << int{stray} << " at " << at;
        EXPECT_EQ(BlankStrayControlBytes(bytes), blanked) << int{stray} << " at " << at;
      }
      if (at + 1 < text.size()) {
        std::string lines = text;
        lines.replace(at, 2, "\r\n");
        lines[(at + 100) % text.size()] = '\f';  // a page start elsewhere
        EXPECT_FALSE(HasStrayControlBytes(lines)) << "CR LF at " << at;
        EXPECT_EQ(BlankStrayControlBytes(lines), lines) << "CR LF at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace platform
