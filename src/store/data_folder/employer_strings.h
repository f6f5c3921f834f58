// The employer's master data as the report headers and the submission
// writers read it: the texts of record 1 of the address file, loaded
// after start, after an employer change and after every save of the
// employer window.
#ifndef VODRIX_STORE_DATA_FOLDER_EMPLOYER_STRINGS_H_
#define VODRIX_STORE_DATA_FOLDER_EMPLOYER_STRINGS_H_

#include <string>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/records/address_record.h"

namespace store {

// Member x holds the program-wide text Employer<X> (salutation =
// EmployerSalutation, tax_office_no2 = EmployerTaxOfficeNo2, ...). The
// three "2" members repeat their twin.
struct EmployerStrings {
  std::string salutation;
  std::string name;
  std::string street;
  std::string country_code;
  std::string postcode;  // decimal, no leading zeros; "0" when not set
  std::string town;
  std::string phone;
  std::string email;
  std::string sv_account_no;
  std::string tax_no;
  std::string sv_carrier_name;
  std::string tax_office_no;
  std::string tax_office_no2;
  std::string dvr_no;
  std::string dvr_no2;
  std::string municipality_code;
  std::string municipality_code2;
  std::string transmitter_tax_id;
  std::string sv_carrier_code;

  bool operator==(const EmployerStrings&) const = default;
};

EmployerStrings EmployerStringsFrom(const AddressRecord& record);

// The strings of the first record numbered 1 of base's address file; those
// of the empty template (postcode "0") when there is none or the file is
// missing. Fails for a damaged file.
platform::Result<EmployerStrings> LoadEmployerStrings(platform::FileSystem& fs,
                                                      const std::string& base);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_EMPLOYER_STRINGS_H_
