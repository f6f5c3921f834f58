/*
 * Checks FileNameFromPath and BaseNameFromPath on paths with either separator, several dots, no
 * dot and empty results.
 */
#include "platform/files/path_names.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PathNamesTest, NameAndBaseOfPaths) {
  struct Case {
    const char* path;
    const char* file_name;
    const char* base_name;
  };
  // ".hidden" gives an empty base name because its first dot is its first character.
  const Case cases[] = {
      {"ACME.ABR", "ACME.ABR", "ACME"},
      {"DEMO", "DEMO", "DEMO"},
      {"C:\\Lohn\\Firma.ABR", "Firma.ABR", "Firma"},
      {"Vodrix-DOKUMENTE_X/12.pdf", "12.pdf", "12"},
      {"a\\b/c.tar.gz", "c.tar.gz", "c"},
      {"d.x\\Müller", "Müller", "Müller"},
      {"ordner\\", "", ""},
      {".hidden", ".hidden", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameFromPath(c.path), c.file_name) << c.path;
    EXPECT_EQ(BaseNameFromPath(c.path), c.base_name) << c.path;
  }
}

}  // namespace
}  // namespace platform
