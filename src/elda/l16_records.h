// The records of the annual wage statement file (".LF") between its lead
// record and trailer: the header "I1", the wage statement "L1" of one
// employee in the layouts of 2020 and 2019 with up to 15 child blocks,
// each as the values it shows and its field table. Amounts are 64-bit
// cents.
#ifndef VODRIX_ELDA_L16_RECORDS_H_
#define VODRIX_ELDA_L16_RECORDS_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tax_year.h"
#include "elda/elda_frame.h"
#include "elda/field_table.h"
#include "platform/result.h"

namespace elda {

inline constexpr int kL16HeaderLength = 1100;
inline constexpr int kL16StatementLength = 3500;
inline constexpr int kL16ChildSlots = 15;
inline constexpr int kL16ChildBlockLength = 123;

// The "L1" layout of the program's format code: "19" the layout of 2019,
// any other that of 2020.
enum class L16Layout { k2020, k2019 };
L16Layout L16LayoutOf(const calc::TaxYear& year);

// "I1": the employer and the number of wage statements.
struct L16HeaderRecord {
  std::string tax_office_no;  // EmployerTaxOfficeNo2
  std::string tax_no;         // the digits of EmployerTaxNo
  std::string dvr_no;         // EmployerDvrNo
  std::string date_ymd;       // the day of the run
  std::string time_hms;       // the time of the run
  std::string name;
  std::string salutation;
  std::string street;
  std::string country_code;
  std::string postcode;
  std::string town;
  std::int64_t year = 0;
  std::int64_t statements = 0;  // "L1" records in the file
};
std::span<const Field<L16HeaderRecord>> L16HeaderFields();

// One child of the employee, from the children file.
struct L16ChildBlock {
  std::string fam_name;
  std::string vorname;
  std::string staat;
  std::string staat_wechsel;  // "J" or blank, as the flags below
  std::string sv_nr;
  std::string geburtsdatum;  // DDMMYYYY
  std::string claim_recipient;
  std::string claim_partner;
  std::string claim_maintenance;
  std::string full_bonus_begin;  // months of the family bonus, as stored
  std::string full_bonus_end;
  std::string half_bonus_begin;
  std::string half_bonus_end;
};
std::span<const Field<L16ChildBlock>> L16ChildBlockFields();

// "L1": the annual wage statement of one employee. Flags hold "J", "N" or
// blank as the record says.
struct L16StatementRecord {
  std::int64_t number = 0;  // running number in the file
  std::string who;          // the employee, as refusals name it

  std::string tax_office_no;
  std::string tax_no;
  std::string dvr_no;  // EmployerDvrNo2
  std::string date_ymd;
  std::string time_hms;
  std::string reference;  // ELDA reference of the employment
  std::int64_t kind = 1;  // of the wage statement
  std::string error_indicator;
  std::int64_t first_day = 0;
  std::int64_t first_month = 0;
  std::int64_t last_day = 0;
  std::int64_t last_month = 0;
  std::int64_t year = 0;
  std::string social_status;
  std::string sv_nr;
  std::string name;  // family name, a blank, first name
  std::string street;
  std::string country;
  std::string postcode;
  std::string town;
  std::string female;
  std::string male;
  std::string full_time;
  std::string part_time;
  std::string sole_earner;
  std::string partner_sv_nr;
  std::string single_parent;

  std::int64_t gross = 0;
  std::int64_t tax_free = 0;
  std::int64_t special_within_sixth = 0;
  std::int64_t sv_deductions = 0;
  std::int64_t sv_special = 0;
  std::int64_t sv_other_special = 0;
  std::int64_t sv_current = 0;
  std::int64_t farm_worker = 0;  // the 2019 layout only
  std::int64_t abroad = 0;
  std::int64_t commuter_allowance = 0;
  std::int64_t voluntary = 0;
  std::int64_t other_special = 0;
  std::int64_t other_tax_free = 0;
  std::int64_t tax_free_total = 0;
  std::int64_t taxable = 0;
  std::int64_t wage_tax = 0;
  std::int64_t other_wage_tax = 0;
  std::int64_t wage_tax_less_other = 0;
  std::int64_t above_sixth = 0;
  std::int64_t notified_allowance = 0;
  std::int64_t church_union = 0;
  std::int64_t travel_refunds = 0;
  std::string correction;
  std::int64_t provision_transfer = 0;
  std::int64_t children = 0;
  std::int64_t foreign_pension = 0;
  std::string increased_commuter;
  std::int64_t development_aid = 0;
  std::int64_t travel_lump_sum = 0;
  std::int64_t transport_months = 0;
  std::int64_t commuter_euro = 0;
  std::int64_t car_months = 0;
  std::string increased_sole_earner;
  std::string family_bonus_flag;
  std::int64_t family_bonus_children = 0;
  std::int64_t family_bonus = 0;
  std::string version;  // "tarvello Vers. " + ProgramVersionText

  std::vector<L16ChildBlock> child_blocks;  // at most kL16ChildSlots
};

// The record of kL16StatementLength characters. Fails with DoesNotFitText
// naming the employee (and the child) and the field.
platform::Result<std::string> RenderL16Statement(const EldaFrame& frame,
                                                 const L16StatementRecord& record,
                                                 L16Layout layout);
// As RenderL16Statement, into `out`, which must be empty and is
// unspecified after a failure.
platform::Status AppendL16Statement(std::string& out, const EldaFrame& frame,
                                    const L16StatementRecord& record, L16Layout layout);

}  // namespace elda

#endif  // VODRIX_ELDA_L16_RECORDS_H_
