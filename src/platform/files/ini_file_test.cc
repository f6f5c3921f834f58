/*
 * Tests IniFile::Parse and ReadString on a text that mixes CR LF and LF lines, repeated and
 * foreign sections and a key outside any section. It also tests SetIniValues against whole
 * before-and-after texts, parsing each result back to check that the written values read as set.
 */
#include "platform/files/ini_file.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IniFileTest, ReadsValuesAsTheProfileReaderDoes) {
  // One "edit1" stands before any header and "edit1=2. Wert" follows the first one in the same
  // section, so only "6010" may be read.
  const IniFile ini = IniFile::Parse(
      "edit1=vor jeder Sektion\r\n"
      "[K_Vodrix]\r\n"
      "edit1=6010\r\n"
      "EDIT2 =  3680  \r\n"
      "edit3=\r\n"
      "edit4=\"36 80\"\r\n"
      "edit1=2. Wert\r\n"
      "kein Gleichheitszeichen\r\n"
      "[Andere]\n"
      "edit5=6620\n"
      "[k_vodrix]\n"
      "edit6=spät\n");
  const struct {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"K_Vodrix", "edit1", "6010"},   // first key, not the one before the header
      {"k_VODRIX", "Edit2", "3680"},   // case and blanks do not matter
      {"K_Vodrix", "edit3", ""},       // present but empty
      {"K_Vodrix", "edit4", "36 80"},  // quotes taken off
      {"K_Vodrix", "edit5", "fehlt"},  // in another section
      {"K_Vodrix", "edit6", "fehlt"},  // only in a repeated section
      {"Andere", "edit5", "6620"},    {"Fehlt", "edit1", "fehlt"},
  };
  for (const auto& c : cases) {
    // The section and key go into the failure message to tell which case failed.
    EXPECT_EQ(ini.ReadString(c.section, c.key, "fehlt"), c.expected) << c.section << " " << c.key;
  }
  // A default IniFile has no entries, so the read gives the fallback.
  EXPECT_EQ(IniFile().ReadString("K_Vodrix", "edit1", ""), "");
}

TEST(IniFileTest, SettingValuesKeepsEverythingThatIsNotOurs) {
  // The empty value is written as "edit2=" and must read back as empty, not as the fallback.
  const std::vector<std::pair<std::string, std::string>> ours = {{"edit1", "6010"}, {"edit2", ""}};
  const struct {
    const char* name;
    const char* before;
    const char* after;
  } cases[] = {
      {"new file", "", "[K_Vodrix]\r\nedit1=6010\r\nedit2=\r\n"},
      {"foreign section first, LF line ends, no last line end",
       "; Notiz\n[Fremd]\nedit1=bleibt\n\n[Andere]\nx=1",
       "; Notiz\r\n[Fremd]\r\nedit1=bleibt\r\n\r\n[Andere]\r\nx=1\r\n\r\n"
       "[K_Vodrix]\r\nedit1=6010\r\nedit2=\r\n"},
      {"keys replaced in place, case kept for the section, foreign key kept",
       "[k_vodrix]\r\nEDIT2 = 3680\r\nfremd=ja\r\nedit1=alt\r\nedit1=zweite\r\n",
       "[k_vodrix]\r\nedit2=\r\nfremd=ja\r\nedit1=6010\r\nedit1=zweite\r\n"},
      {"missing key added before the blank line that ends the section; a repeated section "
       "stays",
       "[K_Vodrix]\r\nedit2=1\r\n\r\n[Fremd]\r\na=b\r\n[K_Vodrix]\r\nedit1=spät\r\n",
       "[K_Vodrix]\r\nedit2=\r\nedit1=6010\r\n\r\n[Fremd]\r\na=b\r\n[K_Vodrix]\r\n"
       "edit1=spät\r\n"},
      {"keys before the first header are no part of the section", "edit1=vorher\r\n[K_Vodrix]\r\n",
       "edit1=vorher\r\n[K_Vodrix]\r\nedit1=6010\r\nedit2=\r\n"},
  };
  for (const auto& c : cases) {
    const std::string after = SetIniValues(c.before, "K_Vodrix", ours);
    EXPECT_EQ(after, c.after) << c.name;
    // Parsing the result back checks that what SetIniValues writes is what ReadString finds.
    const IniFile read = IniFile::Parse(after);
    EXPECT_EQ(read.ReadString("K_Vodrix", "edit1", "fehlt"), "6010") << c.name;
    EXPECT_EQ(read.ReadString("K_Vodrix", "edit2", "fehlt"), "") << c.name;
  }
}

}  // namespace
}  // namespace platform
