// The social-insurance wage statement record ("Lohnzettel SV") that goes
// with each annual wage statement: "40", or "42" for a cancellation, of
// 450 characters, as the values it shows and its field table. Amounts are
// 64-bit cents.
#ifndef VODRIX_ELDA_SV_WAGE_STATEMENT_H_
#define VODRIX_ELDA_SV_WAGE_STATEMENT_H_

#include <cstdint>
#include <span>
#include <string>

#include "elda/field_table.h"

namespace elda {

inline constexpr int kSvWageStatementLength = 450;

struct SvWageStatementRecord {
  std::int64_t number = 0;  // running number in its own file
  std::string record_type;  // "40" or "42"
  std::string who;          // the employee, as refusals name it

  std::string account_no;     // EmployerSvAccountNo
  std::string employer_name;  // EmployerName
  std::string reference;      // ELDA reference of the employment
  std::string sv_nr;
  std::int64_t first_month = 0;
  std::int64_t last_month = 0;
  std::int64_t year = 0;
  std::int64_t basis = 0;          // of current pay, cents
  std::int64_t special_basis = 0;  // of special payments, cents
  std::int64_t partial_days = 0;   // whole days with partial pay
  std::int64_t partial_basis = 0;  // cents
  std::string category;            // "1", "5", "7", "8" or "9"
  std::string fam_name;
  std::string vorname;
  std::string marginal_group;    // "J", "N" or blank
  std::string special_entitled;  // "J" or "N"
  std::string phone;             // EmployerPhone
  std::int64_t first_provision_month = 0;
  std::int64_t last_provision_month = 0;
  std::int64_t provision_basis = 0;          // cents
  std::int64_t provision_contributions = 0;  // cents
  std::string version;                       // "tarvello Vers. " + ProgramVersionText
};
std::span<const Field<SvWageStatementRecord>> SvWageStatementFields();

}  // namespace elda

#endif  // VODRIX_ELDA_SV_WAGE_STATEMENT_H_
