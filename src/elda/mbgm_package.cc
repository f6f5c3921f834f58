/*
 * Plans and renders the monthly contribution-basis package. Planning turns each employee and its
 * pay periods into an insured-person record with its tariff, base and position records, gives each
 * record the next running number, and adds the position amounts into the employee's sum and the
 * package total. The frame step then places the "PS" and "PE" records around the employees'
 * records, after the lead record (number 1), and sets the trailer's number. Rendering walks the
 * planned package in the same order through one EldaFrame built from the request and converts each
 * record to Windows-1252. Planning has to finish first, because the start record already shows the
 * total and the employee count.
 */
#include "elda/mbgm_package.h"

#include <utility>

#include "elda/elda_frame.h"
#include "elda/mbgm_settlement.h"
#include "platform/text/cp1252.h"
#include "platform/text/formats.h"
#include "platform/text/trim.h"
#include "store/records/mbgm_reference.h"

namespace elda {
namespace {

// Builds the who-text for failure messages. For example, pers_nr 12345 and "Hofbauer-Obermayr"
// give "des Dienstnehmers 12345 Hofbauer-Obermayr". Base and position records add their kind or
// code to this text.
std::string Who(std::int32_t pers_nr, const std::string& fam_name) {
  return "des Dienstnehmers " + std::to_string(pers_nr) + " " + platform::Trim(fam_name);
}

// Fills the fields that "PS" and "PE" share. With base "BAECK" and time key "202033957", refp is
// "BAECK202033957" and mpke is "BAECK_mBGM202033957". The caller sets the record type, number,
// total and count.
MbgmPackageRecord PackageRecord(const MbgmRequest& request, const std::string& time_key) {
  MbgmPackageRecord record;
  record.refp = request.base + time_key;
  record.bknr = request.employer.sv_account_no;
  record.dgna = request.employer.name;
  record.mpke = request.base + "_mBGM" + time_key;
  record.dtel = request.employer.phone;
  record.mail = request.employer.email;
  record.month = request.month;
  record.year = request.year;
  return record;
}

// Builds the tariff record of one pay period. The type follows the employment kind of the period's
// dates. A "T1" record starts on vvon, while any other type starts on von_datum. keue shows "J"
// when set and stays empty otherwise. The caller gives the number.
MbgmTariffRecord TariffRecord(const store::PayrollRecord& p) {
  MbgmTariffRecord t;
  t.record_type = TariffRecordType(EmploymentKindOf(p.von_datum, p.bis_datum));
  t.group = p.m_bsgr;
  t.supplements = p.m_ergb;
  t.first_day = t.record_type == "T1" ? p.vvon : p.von_datum;
  t.last_day = p.bis_datum;
  t.keue = p.keue ? "J" : "";
  return t;
}

// refw ends with reference_end, for example "202033-957" for 2020-03-03 09:05:07, so it differs
// between runs at different moments. refu is copied only for a cancellation and stays empty
// otherwise.
MbgmInsuredPersonRecord InsuredPersonRecord(const MbgmRequest& request,
                                            const store::EmployeeRecord& e,
                                            const std::string& reference_end) {
  MbgmInsuredPersonRecord g;
  g.record_type =
      InsuredPersonRecordType(EmploymentKindOf(e.von_datum, e.bis_datum), request.cancellation);
  g.refw = store::ReferenceValue(e.fam_name, std::to_string(e.pers_nr), reference_end);
  if (request.cancellation) g.refu = e.m_refu;
  g.refv = e.m_refv;
  g.vsnr = e.sv_nr;
  g.fana = e.fam_name;
  g.vona = e.vorname;
  // Only the first character of m_verg is reported.
  g.verg = platform::CharPrefix(e.m_verg, 1);
  g.pers_nr = e.pers_nr;
  return g;
}

// The reference texts of the run, from its moment: the time key's day and
// time parts.
struct TimeParts {
  std::string day;
  std::string time;
};
// The parts are joined without zero padding. {2020,3,3,9,5,7} gives day "202033" and time "957".
// The time key joins them as "202033957", and the reference end puts a dash between them as
// "202033-957".
TimeParts TimePartsOf(const platform::DateTime& now) {
  return {std::to_string(now.year) + std::to_string(now.month) + std::to_string(now.day),
          std::to_string(now.hour) + std::to_string(now.minute) + std::to_string(now.second)};
}

// Appends the Windows-1252 bytes of a record rendered into `scratch` (whose
// storage is reused), followed by CR LF.
template <typename V>
platform::Status AppendRecord(std::string& out, std::string& scratch, const EldaFrame& frame,
                              std::string_view type, std::int64_t number,
                              std::span<const Field<V>> fields, const V& values,
                              std::string_view who) {
  // Clearing the buffer keeps its capacity across records, and no text from the previous record
  // remains.
  scratch.clear();
  if (auto s = frame.AppendRecord(scratch, type, number, fields, values, who); !s) return s;
  // The record is converted only after the frame has rendered all of it. On failure nothing of
  // this record reaches `out`.
  out += platform::ToCp1252(scratch);
  out += "\r\n";
  return platform::Status::Ok();
}

// Appends a record of the frame's own (lead, trailer), or gives its
// failure.
platform::Status AppendFrameRecord(std::string& out, const platform::Result<std::string>& record) {
  // No CR LF is added here. The start adds one after the lead, and the trailer stays last without
  // one.
  if (!record) return record.status();
  out += platform::ToCp1252(*record);
  return platform::Status::Ok();
}

}  // namespace

std::span<const store::EmployeeFieldReader::Member> MbgmEmployeeMembers() {
  using E = store::EmployeeRecord;
  // Built once as a function-local static, and the span points into it. A test checks that reading
  // only these members gives the same records as a full decode.
  static const store::EmployeeFieldReader::Member kMembers[] = {
      &E::pers_nr,   &E::fam_name, &E::vorname, &E::sv_nr,  &E::von_datum,
      &E::bis_datum, &E::m_refu,   &E::m_refv,  &E::m_verg, &E::freier_dn};
  return kMembers;
}

std::span<const store::PayrollFieldReader::Member> MbgmPeriodMembers() {
  using P = store::PayrollRecord;
  static const store::PayrollFieldReader::Member kMembers[] = {
      &P::jahr,
      &P::monat,
      &P::von_datum,
      &P::bis_datum,
      &P::vvon,
      &P::keue,
      &P::m_bsgr,
      &P::m_ergb,
      &P::ampfg_rueck_verr_gruppe,
      &P::ampfg_rueck_verr_gruppe_sz,
      store::PayrollFieldReader::Codes{},
      &P::total_rate_current_pay,
      &P::total_rate_special_payments,
      &P::ku_lk_wf_minderung,
      &P::sv_beitragsgrundlage,
      &P::sueberschreitung,
      &P::fiktive_bmg,
      &P::teilentgelt,
      &P::uu_beitr_grdl_unbez_urlaub,
      &P::be_beitragspfl_einmalzahlung,
      &P::special_excess_in_current_basis,
      &P::sa_sz_altersteilzeit,
      &P::sv_beitrags_grundlage_sonderzahlung,
      &P::bmvg_betrag,
      &P::mv_zuschlag,
      &P::sw_diff_beitr_grundl,
      &P::eh_diff_beitr_grundl,
      &P::service_entgelt_e_card,
      &P::aa_aufloesungsabgabe};
  return kMembers;
}

platform::Result<MbgmInsuredPersonRecord> PlanMbgmEmployee(const MbgmRequest& request,
                                                           const MbgmEmployee& input,
                                                           std::int64_t& number) {
  const store::EmployeeRecord& e = input.employee;
  const TimeParts parts = TimePartsOf(request.now);
  MbgmInsuredPersonRecord g = InsuredPersonRecord(request, e, parts.day + "-" + parts.time);
  // The numbering order is the insured-person record, then for each period its tariff record, then
  // each base followed by its positions. Starting from 2 (lead and "PS"), an employee with one
  // tariff, three bases and five positions takes numbers 3 to 12.
  g.number = ++number;
  const std::string who = Who(e.pers_nr, e.fam_name);
  for (const store::PayrollRecord& p : input.payrolls) {
    // tax_year must be set. A settlement failure ends this employee's plan with that status and
    // names the employee through `who`.
    auto blocks = MbgmSettlementBlocks(p, e.freier_dn, *request.tax_year, who);
    if (!blocks) return blocks.status();
    for (const MbgmBaseRecord& b : *blocks) {
      // The sum covers every position of every period, also for a cancellation, whose
      // insured-person record still shows it.
      for (const MbgmPositionRecord& v : b.positions) g.sum += v.amount;
    }
    // Without tariff records, a cancelling employee takes one number only.
    if (request.cancellation) continue;  // a cancellation reports only the sums
    MbgmTariffRecord t = TariffRecord(p);
    t.number = ++number;
    for (MbgmBaseRecord& b : *blocks) {
      b.number = ++number;
      for (MbgmPositionRecord& v : b.positions) v.number = ++number;
    }
    // The blocks are moved only after they are numbered, since the numbering loop above writes
    // into them.
    t.blocks = std::move(blocks).value();
    g.tariffs.push_back(std::move(t));
  }
  return g;
}

MbgmPackage PlanMbgmPackageFrame(const MbgmRequest& request, std::int64_t count,
                                 std::int64_t records, std::int64_t total) {
  const TimeParts parts = TimePartsOf(request.now);
  MbgmPackage package;
  package.time_key = parts.day + parts.time;
  std::int64_t number = 1;  // the lead record
  package.start = PackageRecord(request, package.time_key);
  package.start.record_type = "PS";
  package.start.number = ++number;
  // Skips the employee records' numbers. With 18 such records the start is 2, the end 21 and the
  // trailer 22. With none they are 2, 3 and 4.
  number += records;
  package.start.total = request.cancellation ? -total : total;
  package.start.count = count;
  package.end = package.start;
  package.end.record_type = "PE";
  package.end.number = ++number;
  package.record_count = ++number;
  return package;
}

platform::Result<MbgmPackage> PlanMbgmPackage(const MbgmRequest& request,
                                              std::span<const MbgmEmployee> employees) {
  // Starting at 2 makes the first employee record number 3. After the loop, number - 2 is the
  // count of employee records.
  std::int64_t number = 2;  // the lead record and "PS"
  std::int64_t total = 0;
  std::vector<MbgmInsuredPersonRecord> planned;
  for (const MbgmEmployee& input : employees) {
    auto g = PlanMbgmEmployee(request, input, number);
    // The first failing employee stops the plan, and nothing planned so far is returned.
    if (!g) return g.status();
    total += g->sum;
    planned.push_back(std::move(g).value());
  }
  MbgmPackage package =
      PlanMbgmPackageFrame(request, static_cast<std::int64_t>(planned.size()), number - 2, total);
  package.employees = std::move(planned);
  return package;
}

EldaFrame MbgmFrame(const MbgmRequest& request) {
  const platform::DateTime& now = request.now;
  // The lead record shows the time zero-padded as hhmmss, for example "090507", unlike the
  // unpadded time key.
  EldaSender sender{request.employer, request.version_text, request.session_date,
                    platform::ZeroPad(now.hour, 2) + platform::ZeroPad(now.minute, 2) +
                        platform::ZeroPad(now.second, 2),
                    request.test_data};
  // The file format depends on the tax year, which must not be null.
  return EldaFrame(MbgmFileFormat(*request.tax_year), std::move(sender));
}

platform::Status RenderMbgmStart(const EldaFrame& frame, const MbgmPackage& package,
                                 std::string& out) {
  // The lead record gets its CR LF here, because AppendFrameRecord adds none.
  if (auto s = AppendFrameRecord(out, frame.Lead()); !s) return s;
  out += "\r\n";
  std::string scratch;
  const MbgmPackageRecord& start = package.start;
  // kEmployerOwner stands as the who-text, so a field of the package record that does not fit
  // names the employer.
  return AppendRecord(out, scratch, frame, start.record_type, start.number, MbgmPackageFields(),
                      start, kEmployerOwner);
}

platform::Status RenderMbgmEmployee(const EldaFrame& frame, const MbgmInsuredPersonRecord& g,
                                    std::string& out) {
  // The who-text comes from the planned record's own fields, so rendering needs nothing beyond
  // `g`.
  const std::string who = Who(g.pers_nr, g.fana);
  std::string scratch;
  if (auto s = AppendRecord(out, scratch, frame, g.record_type, g.number, MbgmInsuredPersonFields(),
                            g, who);
      !s) {
    return s;
  }
  // For a cancellation `tariffs` is empty, so only the insured-person record is written.
  for (const MbgmTariffRecord& t : g.tariffs) {
    // The field list is chosen by the tariff type, since the layouts of the types differ.
    if (auto s = AppendRecord(out, scratch, frame, t.record_type, t.number,
                              MbgmTariffFields(t.record_type), t, who);
        !s) {
      return s;
    }
    for (const MbgmBaseRecord& b : t.blocks) {
      // Base and position records extend the who-text with their kind or code, so a failure points
      // at the exact record.
      if (auto s = AppendRecord(out, scratch, frame, "BS", b.number, MbgmBaseFields(), b,
                                who + ", Basis " + b.kind);
          !s) {
        return s;
      }
      for (const MbgmPositionRecord& v : b.positions) {
        if (auto s = AppendRecord(out, scratch, frame, "V1", v.number, MbgmPositionFields(), v,
                                  who + ", Position " + v.code);
            !s) {
          return s;
        }
      }
    }
  }
  return platform::Status::Ok();
}

platform::Status RenderMbgmEnd(const EldaFrame& frame, const MbgmPackage& package,
                               std::string& out) {
  std::string scratch;
  const MbgmPackageRecord& end = package.end;
  if (auto s = AppendRecord(out, scratch, frame, end.record_type, end.number, MbgmPackageFields(),
                            end, kEmployerOwner);
      !s) {
    return s;
  }
  // The trailer carries the record count and ends the file without CR LF.
  return AppendFrameRecord(out, frame.Trailer(package.record_count));
}

platform::Result<std::string> RenderMbgmFile(const MbgmRequest& request,
                                             const MbgmPackage& package) {
  // One frame serves every piece, so the lead and all records share one sender and one format.
  const EldaFrame frame = MbgmFrame(request);
  std::string bytes;
  // On any failure the status is returned and the partly written bytes are dropped.
  if (auto s = RenderMbgmStart(frame, package, bytes); !s) return s;
  for (const MbgmInsuredPersonRecord& g : package.employees) {
    if (auto s = RenderMbgmEmployee(frame, g, bytes); !s) return s;
  }
  if (auto s = RenderMbgmEnd(frame, package, bytes); !s) return s;
  return bytes;
}

platform::Result<MbgmFile> BuildMbgmFile(const MbgmRequest& request,
                                         std::span<const MbgmEmployee> employees) {
  // A planning failure skips rendering. A rendering failure discards the plan as well.
  auto package = PlanMbgmPackage(request, employees);
  if (!package) return package.status();
  auto bytes = RenderMbgmFile(request, *package);
  if (!bytes) return bytes.status();
  return MbgmFile{std::move(package).value(), std::move(bytes).value()};
}

}  // namespace elda
