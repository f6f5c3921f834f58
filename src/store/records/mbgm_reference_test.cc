/*
 * Table test of ReferenceValue covering the padding, cutting and trimming of its three parts.
 */
#include "store/records/mbgm_reference.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(MbgmReferenceTest, ReferenceValueFromNameNumberAndEndNumber) {
  struct Case {
    const char* name;
    const char* pers_nr;
    const char* end_number;
    const char* value;
  };
  // The rows cover a short name padded with dashes, a long name cut to ten, a spaced end number
  // trimmed, and a five-digit number cut to its first four.
  const Case cases[] = {
      {"Ab", "7", "20190101-12345", "Ab--------0007-20190101-12345"},
      {"Habsburgerin", "12", "20190101-1", "Habsburger0012-20190101-1"},
      {"Öhlinger", "1234", " 20200301-99 ", "Öhlinger--1234-20200301-99"},
      {"Maier", "12345", "20200301-99", "Maier-----1234-20200301-99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReferenceValue(c.name, c.pers_nr, c.end_number), c.value) << c.name;
  }
}

}  // namespace
}  // namespace store
