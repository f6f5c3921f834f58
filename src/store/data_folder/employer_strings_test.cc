/*
 * Tests LoadEmployerStrings on a temporary directory: the fallback to the template, the choice of
 * the first record numbered 1, the filled twin members, and failure on a damaged file.
 */
#include "store/data_folder/employer_strings.h"

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

TEST(EmployerStringsTest, WithoutRecordOneEverythingIsEmptyAndPostcodeZero) {
  EmployerStrings empty;
  empty.postcode = "0";
  TempDataDir dir;
  auto missing = LoadEmployerStrings(dir.fs(), "ACME");
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(*missing, empty);

  AddressRecord other;
  other.number = 2;
  other.name = "Filiale";
  // Only a record numbered 2 follows the zero-filled stretch, so the template's strings come back.
  dir.Write("ACME.ADR", std::string(4136, '\0') + EncodeAddressRecord(other));
  auto without = LoadEmployerStrings(dir.fs(), "ACME");
  ASSERT_TRUE(without.ok());
  EXPECT_EQ(*without, empty);
}

TEST(EmployerStringsTest, FirstRecordOneFillsEveryStringAndTheTwins) {
  AddressRecord first;
  first.number = 1;
  first.name = "Huber";
  first.postcode = 1010;
  first.tax_office_no = "07";
  first.dvr_no = "0987654";
  first.municipality_code = "90001";
  first.sv_carrier_code = "19";
  // A second record also numbered 1 must be ignored: the expected name is the first record's.
  AddressRecord later = first;
  later.name = "Später";
  TempDataDir dir;
  dir.Write("ACME.ADR", EncodeAddressRecord(first) + EncodeAddressRecord(later));

  auto strings = LoadEmployerStrings(dir.fs(), "ACME");
  ASSERT_TRUE(strings.ok());
  EXPECT_EQ(strings->name, "Huber");
  EXPECT_EQ(strings->postcode, "1010");
  EXPECT_EQ(strings->tax_office_no2, "07");
  EXPECT_EQ(strings->dvr_no2, "0987654");
  EXPECT_EQ(strings->municipality_code2, "90001");
  EXPECT_EQ(strings->sv_carrier_code, "19");
}

TEST(EmployerStringsTest, DamagedFileFails) {
  TempDataDir dir;
  // A file of 100 zero bytes is treated as damaged, and the load fails instead of falling back to
  // the template.
  dir.Write("ACME.ADR", std::string(100, '\0'));
  EXPECT_FALSE(LoadEmployerStrings(dir.fs(), "ACME").ok());
}

}  // namespace
}  // namespace store
