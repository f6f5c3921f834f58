/*
 * Copies the texts of an address record into EmployerStrings, and loads them for one employer from
 * its address file.
 */
#include "store/data_folder/employer_strings.h"

namespace store {

EmployerStrings EmployerStringsFrom(const AddressRecord& r) {
  EmployerStrings s;
  s.salutation = r.salutation;
  s.name = r.name;
  s.street = r.street;
  s.country_code = r.country_code;
  s.postcode = std::to_string(r.postcode);
  // The numeric postcode becomes decimal text; the tests expect "0" from the template.
  s.town = r.town;
  s.phone = r.phone;
  s.email = r.email;
  s.sv_account_no = r.sv_account_no;
  s.tax_no = r.tax_no;
  s.sv_carrier_name = r.sv_carrier_name;
  // Each twin member gets the same value as its partner.
  s.tax_office_no = s.tax_office_no2 = r.tax_office_no;
  s.dvr_no = s.dvr_no2 = r.dvr_no;
  s.municipality_code = s.municipality_code2 = r.municipality_code;
  s.transmitter_tax_id = r.transmitter_tax_id;
  s.sv_carrier_code = r.sv_carrier_code;
  return s;
}

platform::Result<EmployerStrings> LoadEmployerStrings(platform::FileSystem& fs,
                                                      const std::string& base) {
  auto record = ReadEmployerAddress(fs, base);
  if (!record) return record.status();
  // A missing file or a missing record 1 falls back to ResetAddressTemplate; only a read failure
  // fails.
  return EmployerStringsFrom(record->value_or(ResetAddressTemplate()));
}

}  // namespace store
