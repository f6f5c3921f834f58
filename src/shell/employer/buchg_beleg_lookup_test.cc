/*
 * Checks the lookup against real files in a temporary data directory. One table gives a folder's
 * contents, a name and a preferred type with the expected find. The other gives entries that must
 * find nothing, although a file lies where a path built from them would lead.
 */
#include "shell/employer/buchg_beleg_lookup.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/temp_data_dir.h"

namespace shell {
namespace {

using testing_support::TempDataDir;

TEST(DocumentLookupTest, PreferredTypeFirstThenTheFixedOrder) {
  struct Case {
    std::vector<const char*> files;  // in the documents folder of ACME
    const char* name;
    const char* preferred;
    const char* found;  // null: not found
  };
  // In the first row, GIF is offered but 12.gif is absent, so the fixed order runs and reaches jpg
  // before pdf. With an empty type, the same order puts htm before zip.
  const Case cases[] = {
      {{"12.pdf", "12.jpg"}, "12", "GIF", "12.jpg"},
      {{"12.pdf", "12.jpg"}, "12", "PDF", "12.pdf"},
      {{"12.pdf", "12.jpg"}, "12", "pdf", "12.pdf"},
      {{"12.docx"}, "12", "GIF", nullptr},
      {{"12.PNG", "12.tiff"}, "12", "GIF", "12.tiff"},  // tiff before png
      {{"12.zip", "12.htm"}, "12", "ZIP", "12.zip"},
      {{"12.zip", "12.htm"}, "12", "", "12.htm"},
      {{"12.docx"}, "12", "DOCX", nullptr},  // not an offered type
      {{"120.gif"}, "12", "GIF", nullptr},
      {{"12.gif"}, "", "GIF", nullptr},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh directory, so files from one row never answer another.
    TempDataDir dir;
    ASSERT_TRUE(dir.fs().MakeDirectories("Vodrix-DOKUMENTE_ACME"));
    for (const char* file : c.files) dir.Write(std::string("Vodrix-DOKUMENTE_ACME/") + file, "x");
    const auto found = FindEmployeeDocument(dir.fs(), "ACME", c.name, c.preferred);
    // Both sides use "none" for no result, so one string comparison covers a miss and a wrong path
    // and prints what was found.
    const std::string expected = c.found ? std::string("Vodrix-DOKUMENTE_ACME/") + c.found : "none";
    EXPECT_EQ(found.value_or("none"), expected) << c.name << " " << c.preferred;
  }
}

TEST(DocumentLookupTest, NoEntryReachesOutsideTheFolder) {
  TempDataDir dir;
  ASSERT_TRUE(dir.fs().MakeDirectories("Vodrix-DOKUMENTE_ACME"));
  dir.Write("ACME.pdf", "x");
  // A folder named "x." would let a type "/../../ACME.pdf" climb out.
  ASSERT_TRUE(dir.fs().MakeDirectories("Vodrix-DOKUMENTE_ACME/x."));
  ASSERT_TRUE(dir.fs().MakeDirectories("Vodrix-DOKUMENTE_BETA"));
  dir.Write("Vodrix-DOKUMENTE_BETA/7.pdf", "x");
  struct Case {
    const char* name;
    const char* preferred;
  };
  // Every row is turned away before any lookup. The names carry "/" or "\", and "/../../ACME.pdf"
  // is not an offered type, so nothing outside the ACME folder is reached.
  const Case cases[] = {
      {"../ACME", "pdf"},       {"..\\ACME", "pdf"},    {"../Vodrix-DOKUMENTE_BETA/7", "PDF"},
      {"x", "/../../ACME.pdf"}, {"/etc/passwd", "GIF"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(FindEmployeeDocument(dir.fs(), "ACME", c.name, c.preferred).has_value())
        << c.name << " " << c.preferred;
  }
}

}  // namespace
}  // namespace shell
