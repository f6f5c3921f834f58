/*
 * Tests which names may serve as base names, which stems listed payroll files give, and how a
 * stored name with control characters is shown. Each case pairs a name with the expected answer,
 * so one table covers the length limit, the forbidden characters and the leading minus.
 */
#include "store/data_folder/employer_base_name.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(EmployerBaseNameTest, UsableNamesNameOnlyTheirOwnFilesInTheDataDirectory) {
  struct Case {
    const char* name;
    bool usable;
  };
  // A minus is refused only at the front: "A-" passes while "-rf" does not. Tab, line feed and DEL
  // are each refused as control characters.
  const Case cases[] = {
      {"ACME", true},
      {"Beta Bau", true},       // blanks are warned about elsewhere, not refused
      {"LANGERNAME123", true},  // 13 characters
      {"ÄÖÜäöüßÄÖÜäöü", true},  // 13 characters, 26 bytes
      {"", false},
      {"LANGERNAME1234", false},  // 14: cut, it would name another's files
      {"A.B", false},
      {"..", false},
      {"../x", false},
      {"a/b", false},
      {"a\\b", false},
      {"-rf", false},
      {"A-", true},
      {"Tab\tName", false},
      {"Neue\nZeile", false},
      {"DEL\x7F", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsableBaseName(c.name), c.usable) << c.name;
}

TEST(EmployerBaseNameTest, ListedPayrollFilesGiveTheirWholeStem) {
  EXPECT_EQ(BaseNameOfListedFile("ACME.ABR"), "ACME");
  EXPECT_EQ(BaseNameOfListedFile("Beta Bau.abr"), "Beta Bau");
  EXPECT_EQ(BaseNameOfListedFile("LANGERNAME123.ABR"), "LANGERNAME123");
  // Fifteen characters are refused outright rather than cut to thirteen, so the stem never stands
  // for the files of "LANGERNAME123".
  EXPECT_EQ(BaseNameOfListedFile("LANGERNAME12345.ABR"), std::nullopt);
  EXPECT_EQ(BaseNameOfListedFile("A.B.ABR"), std::nullopt);
  EXPECT_EQ(BaseNameOfListedFile("-x.ABR"), std::nullopt);
  EXPECT_EQ(BaseNameOfListedFile(".ABR"), std::nullopt);
  // A name without any dot gives nothing, since there is no extension to cut off.
  EXPECT_EQ(BaseNameOfListedFile("ABR"), std::nullopt);
}

TEST(EmployerBaseNameTest, AStoredNameWithControlCharactersIsShownHarmlessly) {
  // The escape byte 0x1B becomes "?", while "../" and "[2J" stay as they were.
  EXPECT_EQ(UnusableStoredEmployerText("../\x1b[2J"),
            "tarvello Lohnverrechnung - Der in \"Dezuvir.LOA\" gespeicherte Name des zuletzt "
            "bearbeiteten Dienstgebers \"../?[2J\" ist nicht zulässig. Der DEMO-Dienstgeber "
            "wird geöffnet - wählen Sie bitte nach dem Programmstart einen anderen Dienstgeber "
            "aus!");
}

}  // namespace
}  // namespace store
