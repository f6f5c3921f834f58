/*
 * Checks the encoding functions: the round trip of all 256 bytes, single-byte forms of German and
 * special characters, '?' with the lossy flag, Cp1252Safe, and counting and cutting by character.
 */
#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp1252Test, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  bool lossy = true;
  // lossy starts true, so the check proves ToCp1252 resets it.
  EXPECT_EQ(ToCp1252(FromCp1252(all), &lossy), all);
  EXPECT_FALSE(lossy);
}

TEST(Cp1252Test, GermanAndSpecialCharactersAreSingleBytes) {
  struct Case {
    const char* utf8;
    const char* bytes;
  };
  const Case cases[] = {
      {"ä", "\xE4"}, {"Ö", "\xD6"}, {"ü", "\xFC"},
      {"ß", "\xDF"}, {"€", "\x80"}, {"´", "\xB4"},
      {"§", "\xA7"}, {"„", "\x84"}, {"Müller & Söhne", "M\xFCller & S\xF6hne"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToCp1252(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(FromCp1252(c.bytes), c.utf8) << c.utf8;
  }
}

TEST(Cp1252Test, CharactersWithoutAnsiFormBecomeQuestionMarksAndAreReported) {
  bool lossy = false;
  EXPECT_EQ(ToCp1252("a\u4E2Db\u0141", &lossy), "a?b?");
  EXPECT_TRUE(lossy);
  // 0xFF starts no UTF-8 sequence, so it too becomes '?'.
  EXPECT_EQ(ToCp1252("ok\xFF", &lossy), "ok?");  // invalid UTF-8
  EXPECT_TRUE(lossy);
}

TEST(Cp1252Test, SafeFormIsTheTextAsAFileHoldsIt) {
  const std::string all = FromCp1252(std::string("\x01\x80\x81\x9F\xA0\xFF", 6));
  EXPECT_EQ(Cp1252Safe(all), all) << "every Windows-1252 character stays";
  EXPECT_EQ(Cp1252Safe("Łukasz Müller €"), "?ukasz Müller €");
  EXPECT_EQ(Cp1252Safe("日本\xFFx"), "???x");
  EXPECT_EQ(Cp1252Safe("Łódź\r\n"), "?ód?\r\n");
}

TEST(Cp1252Test, CountsAndCutsByCharactersNotBytes) {
  EXPECT_EQ(CharCount("Größe"), 5u);
  EXPECT_EQ(CharPrefix("Größe", 3), "Grö");
  EXPECT_EQ(CharPrefix("ab", 5), "ab");
  EXPECT_EQ(CharSubstr("Jänner", 1, 3), "änn");
  // A start past the text leaves begin at the size, giving an empty result.
  EXPECT_EQ(CharSubstr("ab", 4, 2), "");
  // With npos as n no difference matches, so end stays at the text's size.
  EXPECT_EQ(CharSubstr("Jänner", 2, std::string::npos), "nner");
}

}  // namespace
}  // namespace platform
