#include "platform/ini_file.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IniFileTest, ReadsValuesAsTheProfileReaderDoes) {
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
    EXPECT_EQ(ini.ReadString(c.section, c.key, "fehlt"), c.expected) << c.section << " " << c.key;
  }
  EXPECT_EQ(IniFile().ReadString("K_Vodrix", "edit1", ""), "");
}

}  // namespace
}  // namespace platform
