// The monthly contribution-basis report (mBGM) as one package built in one
// call: the caller selects the employees and their pay periods of the
// month; this unit works out every record with its running number, each
// employee's sum and the package total, and renders the file's bytes. No
// state survives the call, and the number of employees has no bound.
#ifndef VODRIX_ELDA_MBGM_PACKAGE_H_
#define VODRIX_ELDA_MBGM_PACKAGE_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "calc/tax_year.h"
#include "elda/elda_frame.h"
#include "elda/mbgm_records.h"
#include "platform/clock.h"
#include "platform/result.h"
#include "store/data_folder/employer_strings.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"

namespace elda {

// An included employee and the pay periods of the month, in file order.
struct MbgmEmployee {
  store::EmployeeRecord employee;
  std::vector<store::PayrollRecord> payrolls;
};

struct MbgmRequest {
  const calc::TaxYear* tax_year = nullptr;
  store::EmployerStrings employer;
  std::string base;          // EmployerBaseName
  std::string version_text;  // ProgramVersionText
  std::string session_date;  // SessionDateStamp, DDMMYYYY
  platform::DateTime now;    // the moment of the run: time key and lead record
  int month = 0;             // the report's month
  int year = 0;
  bool cancellation = false;  // "Storno mBGM"
  bool test_data = false;     // "TM" in the lead record
};

// Everything the file shows, in file order, for the file and its listing.
struct MbgmPackage {
  std::string time_key;     // year, month, day, hour, minute, second without leading zeros
  MbgmPackageRecord start;  // "PS"
  std::vector<MbgmInsuredPersonRecord> employees;  // with their tariff records
  MbgmPackageRecord end;                           // "PE"
  std::int64_t record_count = 0;                   // the trailer's running number
};

// Works out the package. Fails naming the employee and the field when an
// amount cannot be rounded or shown.
platform::Result<MbgmPackage> PlanMbgmPackage(const MbgmRequest& request,
                                              std::span<const MbgmEmployee> employees);

// The file's bytes: "00", "PS", the employees' records, "PE", "99",
// separated by CR LF, in Windows-1252. Fails with DoesNotFitText naming the
// employee (or the employer) and the field; nothing is returned then.
platform::Result<std::string> RenderMbgmFile(const MbgmRequest& request,
                                             const MbgmPackage& package);

struct MbgmFile {
  MbgmPackage package;
  std::string bytes;
};

// PlanMbgmPackage and RenderMbgmFile in one call.
platform::Result<MbgmFile> BuildMbgmFile(const MbgmRequest& request,
                                         std::span<const MbgmEmployee> employees);

// The same package in steps, for a writer that never holds it whole: it
// works out each employee on its own, twice (PlanMbgmEmployee) - first for
// the sums and the number of records, which the package start shows, then
// numbered for the file - and renders the file piece by piece.

// What the package reads of an included employee and of its pay periods
// (store::EmployeeFieldReader, store::PayrollFieldReader); no other member
// is used.
std::span<const store::EmployeeFieldReader::Member> MbgmEmployeeMembers();
std::span<const store::PayrollFieldReader::Member> MbgmPeriodMembers();

// One included employee's insured-person record with its tariff records,
// bases and positions, numbered on from `number` (the number of the record
// before it), which is left at the employee's last record. Fails as
// PlanMbgmPackage.
platform::Result<MbgmInsuredPersonRecord> PlanMbgmEmployee(const MbgmRequest& request,
                                                           const MbgmEmployee& employee,
                                                           std::int64_t& number);

// The package around `count` employees with `records` records between its
// start and its end whose sums add up to `total` cents: the start and end
// records and the trailer's count, as PlanMbgmPackage makes them (the total
// negated for a cancellation); `employees` stays empty.
MbgmPackage PlanMbgmPackageFrame(const MbgmRequest& request, std::int64_t count,
                                 std::int64_t records, std::int64_t total);

// The frame of the request's file.
EldaFrame MbgmFrame(const MbgmRequest& request);

// Appends the Windows-1252 bytes of records of the file to `out`, each
// followed by CR LF but the trailer, which ends the file: "00" and "PS"
// (Start), an employee's records (Employee), "PE" and "99" (End). Fail as
// RenderMbgmFile does; `out` is unspecified then.
platform::Status RenderMbgmStart(const EldaFrame& frame, const MbgmPackage& package,
                                 std::string& out);
platform::Status RenderMbgmEmployee(const EldaFrame& frame, const MbgmInsuredPersonRecord& g,
                                    std::string& out);
platform::Status RenderMbgmEnd(const EldaFrame& frame, const MbgmPackage& package,
                               std::string& out);

}  // namespace elda

#endif  // VODRIX_ELDA_MBGM_PACKAGE_H_
