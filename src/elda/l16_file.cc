/*
 * Builds the two ELDA wage statement files: the ".LF" file (lead, "I1" header, one statement
 * record per employee, trailer) and the SV wage statement file (lead, one SV record per employee,
 * trailer). BuildRecords fills both records of one employee from its summed totals and numbers
 * them by the employee's place in the run. There are two ways through it. L16Planner collects the
 * records and RenderL16File and RenderSvWageStatementFile render them in one go. L16FileBuilder
 * renders each record as it is added, and runs can be joined; L16FileWriter then streams them,
 * writing the header with a count of 0 and patching in the real count at End. In every path, the
 * first refusal of a file is kept and its later records are ignored.
 */
#include "elda/l16_file.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <optional>
#include <utility>

#include "elda/l16_totals.h"
#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "platform/text/formats.h"
#include "platform/text/trim.h"
#include "store/record_files/filters.h"

namespace elda {
namespace {

// The groups in which a marginal employment counts as one with reduced
// contributions (position 300 of the SV record).
constexpr std::string_view kMarginalGroups[] = {"N14k", "N14o", "N24k", "N24o",
                                                "L14k", "L14o", "M24k", "M24o"};

// Yes gives "J" or an empty text; YesNo always gives one of "J" and "N".
std::string Yes(bool flag) { return flag ? "J" : ""; }
std::string YesNo(bool flag) { return flag ? "J" : "N"; }

// Eight digits: the year zero-padded to four, then the month and day to two each.
std::string DateYmd(const platform::DateTime& now) {
  return platform::ZeroPad(now.year, 4) + platform::ZeroPad(now.month, 2) +
         platform::ZeroPad(now.day, 2);
}

// Six digits; for example 9:05:07 gives "090507".
std::string TimeHms(const platform::DateTime& now) {
  return platform::ZeroPad(now.hour, 2) + platform::ZeroPad(now.minute, 2) +
         platform::ZeroPad(now.second, 2);
}

std::string VersionField(const L16Request& request) {
  return "tarvello Vers. " + request.version_text;
}

// The month of SVvonEdit or SVbisEdit: its digits, when there are any.
std::optional<std::int64_t> SvMonth(std::string_view text) {
  const std::string digits = store::KeepDigitsMayBeEmpty(text);
  if (digits.empty()) return std::nullopt;
  // At most nine digits are parsed, which keeps std::stoll below 10^9, far inside its range.
  return std::stoll(digits.substr(0, 9));
}

// An amount of the employee record in cents, or the refusal naming it.
class EmployeeAmounts {
 public:
  // Only a reference to `who` is kept, so the text given must outlive this object; both callers
  // pass a string that lives in the record being filled.
  explicit EmployeeAmounts(const std::string& who) : who_(who) {}

  // On success this returns the cents. A value Cents refuses gives 0, so the record can still be
  // filled, and its refusal is kept in status_.
  std::int64_t Of(long double value, const char* label) {
    const auto cents = Cents(value);
    if (cents) return *cents;
    // Only the first refusal is kept: once status_ holds an error, this test fails and later
    // refusals are dropped.
    if (status_) {
      status_ = platform::Status::Error("Der Betrag \"" + std::string(label) + "\" " + who_ +
                                        " ist zu groß. Die Datei wurde nicht erstellt.");
    }
    return 0;
  }
  const platform::Status& status() const { return status_; }

 private:
  const std::string& who_;
  platform::Status status_ = platform::Status::Ok();
};

// A plain copy of the child's fields, except that each flag becomes "J" or an empty text.
L16ChildBlock ChildBlock(const store::ChildRecord& k) {
  L16ChildBlock c;
  c.fam_name = k.fam_name;
  c.vorname = k.vorname;
  c.staat = k.staat;
  c.staat_wechsel = Yes(k.staat_wechsel);
  c.sv_nr = k.sv_nr;
  c.geburtsdatum = k.geburtsdatum;
  c.claim_recipient = Yes(k.claim_recipient);
  c.claim_partner = Yes(k.claim_partner);
  c.claim_maintenance = Yes(k.claim_maintenance);
  c.full_bonus_begin = k.full_bonus_begin;
  c.full_bonus_end = k.full_bonus_end;
  c.half_bonus_begin = k.half_bonus_begin;
  c.half_bonus_end = k.half_bonus_end;
  return c;
}

// Who gets a statement, without the pay periods.
struct Person {
  // The members are references and a span, so a Person must not outlive the records it was made
  // from.
  const store::EmployeeRecord& employee;
  const store::L16Period& period;
  std::span<const store::ChildRecord> children;
};

// Positions 21 to 296: who the statement is for and the span it covers.
void FillPerson(L16StatementRecord& s, const L16Request& request, const L16RunTexts& texts,
                const Person& input, const L16RecordValues& values) {
  const store::EmployeeRecord& e = input.employee;
  const store::EmployerStrings& employer = request.employer;
  s.tax_office_no = employer.tax_office_no2;
  s.tax_no = texts.tax_no;
  s.dvr_no = employer.dvr_no2;
  s.date_ymd = texts.date_ymd;
  s.time_hms = texts.time_hms;
  s.reference = e.geburtsdaten;
  // An unset kind (0) is written as kind 1.
  s.kind = e.art_des_lohnzettels == 0 ? 1 : e.art_des_lohnzettels;
  s.error_indicator = YesNo(request.kind == L16Kind::kErrorIndicator);
  s.first_day = input.period.start_day;
  s.first_month = input.period.first_month;
  s.last_day = input.period.end_day;
  s.last_month = input.period.last_month;
  s.year = request.year;
  s.social_status = std::to_string(e.soziale_stellung);
  s.sv_nr = e.sv_nr;
  // The family name, a blank, then the first name; the text field cuts it to its width.
  s.name = e.fam_name + " " + e.vorname;
  s.street = e.strasse;
  s.country = e.staat;
  s.postcode = std::to_string(e.plz);
  s.town = e.ort;
  s.female = Yes(e.weiblich);
  // Exactly one of the two sex fields, and below exactly one of full and part time, gets "J".
  s.male = Yes(!e.weiblich);
  s.full_time = Yes(!e.teilzeit);
  s.part_time = Yes(e.teilzeit);
  s.sole_earner = Yes(values.sole_earner);
  s.partner_sv_nr = e.austritts_datum;
  s.single_parent = Yes(values.single_parent);
}

// Positions 297 on: the sums, the employee's annual amounts and children.
platform::Status FillAmounts(L16StatementRecord& s, const L16Request& request,
                             const L16RunTexts& texts, const Person& input, const L16Totals& t,
                             const L16RecordValues& values) {
  const store::EmployeeRecord& e = input.employee;
  EmployeeAmounts amounts(s.who);
  // This is computed first because the travel amount is used three times: in tax_free_total, in
  // taxable and as travel_lump_sum.
  const std::int64_t travel = amounts.Of(e.prei, "pausch. Reiseaufw. (Jahresbetrag)");
  // A cancellation zeroes only the gross; every other amount is still filled from the totals.
  s.gross = request.kind == L16Kind::kCancellation
                ? 0
                : t.brutto + t.sonderzahlung + t.sz_sv_frei + t.sonst_sz + t.sachbezuege_abre;
  s.tax_free = t.freibetr;
  // Special payments within the sixth are the two special payments less the part above the sixth,
  // which goes to above_sixth and into taxable.
  s.special_within_sixth = t.sonderzahlung + t.sz_sv_frei - t.sueberschreitung;
  s.sv_deductions = t.sv_abz_ges;
  s.sv_special = t.sv_dn_sz_gesamt;
  s.sv_other_special = t.sonst_sz_sv;
  s.sv_current = t.sv_dn_gesamt;
  s.farm_worker = t.landarb_frei;
  s.abroad = t.auslands_taet;
  s.commuter_allowance = t.norm_arbeitszeit;
  s.voluntary = t.freiwill_beitr;
  s.other_special = t.sonst_sz;
  s.other_tax_free = t.sonst_steuerfr;
  s.tax_free_total = t.sonst_sz + travel + t.norm_arbeitszeit + t.auslands_taet + t.freiwill_beitr +
                     t.sonst_steuerfr;
  s.taxable = t.brutto + t.sachbezuege_abre + t.sv_dn_sz_gesamt + t.sonst_sz_sv +
              t.sueberschreitung - t.freibetr - t.sv_abz_ges - t.norm_arbeitszeit -
              t.auslands_taet - t.freiwill_beitr - t.sonst_steuerfr - t.landarb_frei - travel;
  s.wage_tax = t.lst_gesamt;
  s.other_wage_tax = t.sonst_sz_lst;
  s.wage_tax_less_other = t.lst_gesamt - t.sonst_sz_lst;
  s.above_sixth = t.sueberschreitung;
  s.notified_allowance = t.freibetr_lt_mitteilg;
  s.church_union = amounts.Of(e.aufrollung, "Kirchen- und Gewerkschaftsbeiträge");
  s.travel_refunds = t.spesenersatz;
  s.correction = request.kind == L16Kind::kCancellation ? "K" : "";
  s.provision_transfer = t.bmvg_uebertragungs_betrag;
  s.children = values.children;
  s.foreign_pension = t.ausl_pens_dg;
  s.increased_commuter = YesNo(e.epab);
  s.development_aid = amounts.Of(e.entw, "Entwicklungshelfer/Innen");
  s.travel_lump_sum = travel;
  s.transport_months = e.werk;
  s.commuter_euro = values.commuter_euro;
  s.car_months = e.uebmo;
  s.increased_sole_earner = Yes(e.ervab);
  s.family_bonus_flag = Yes(values.family_bonus.flag);
  s.family_bonus_children = values.family_bonus.children;
  s.family_bonus = t.fabo_betrag;
  s.version = texts.version;
  // The clear is needed because L16FileBuilder fills the same statement_ for each employee;
  // without it, blocks would pile up across employees.
  s.child_blocks.clear();  // a reused record keeps the last employee's
  // Only the first kL16ChildSlots children get a block; any further children are left out without
  // a refusal.
  const std::size_t slots =
      std::min(input.children.size(), static_cast<std::size_t>(kL16ChildSlots));
  for (std::size_t i = 0; i < slots; ++i) s.child_blocks.push_back(ChildBlock(input.children[i]));
  // The record is filled in full either way; the result is the first amount refusal, if any.
  return amounts.status();
}

std::string Category(const store::EmployeeRecord& e, const L16RecordValues& values) {
  // A free employee is category 9 whatever the other flags say. A marginal employee is 7 or 8,
  // anyone else 1 or 5, each chosen by arbeiter_neu.
  if (values.free_employee) return "9";
  if (e.geringf) return e.arbeiter_neu ? "7" : "8";
  return e.arbeiter_neu ? "1" : "5";
}

std::string MarginalGroup(const store::EmployeeRecord& e) {
  // This is empty for an employee who is not marginal. Otherwise it is "J" when the contribution
  // group is one of kMarginalGroups and "N" when it is not.
  if (!e.geringf) return "";
  const auto* end = std::end(kMarginalGroups);
  return YesNo(std::find(std::begin(kMarginalGroups), end, e.beitragsgruppe) != end);
}

// Sets every member of `v` but the number.
platform::Status FillSvRecord(SvWageStatementRecord& v, const L16Request& request,
                              const L16RunTexts& texts, const Person& input, const L16Totals& t,
                              const L16RecordValues& values, const std::string& who) {
  const store::EmployeeRecord& e = input.employee;
  // Record type 42 marks a cancellation and 40 a statement; it is also passed as the record's type
  // when the SV file is rendered.
  v.record_type = request.kind == L16Kind::kCancellation ? "42" : "40";
  v.who = who;
  v.account_no = request.employer.sv_account_no;
  v.employer_name = request.employer.name;
  v.reference = e.geburtsdaten;
  v.sv_nr = e.sv_nr;
  const auto& sv_from = texts.sv_from_month;
  const auto& sv_to = texts.sv_to_month;
  // A month typed into the request takes precedence over the period's own month, at both ends.
  v.first_month = sv_from.value_or(input.period.first_month);
  v.last_month = sv_to.value_or(input.period.last_month);
  v.year = request.year;
  // The partial pay is taken out of the basis because it is reported on its own in partial_basis.
  v.basis = t.fiktive_bmg + t.sv_beitragsgrundlage - t.teilentgelt;
  v.special_basis = t.sv_beitrags_grundlage_sonderzahlung;
  // Integer division drops the last two digits: 1550 gives 15.
  v.partial_days = t.tage_teilentgelt / 100;
  v.partial_basis = t.teilentgelt;
  v.category = Category(e, values);
  v.fam_name = e.fam_name;
  v.vorname = e.vorname;
  v.marginal_group = MarginalGroup(e);
  v.special_entitled = YesNo(values.special_entitlement);
  v.phone = request.employer.phone;
  v.first_provision_month = t.first_bmvg_month;
  // The typed end month also takes precedence over the last provision month.
  v.last_provision_month = sv_to.value_or(t.last_bmvg_month);
  // A first provision month of 12 with a last of 0 leaves both as 0.
  if (v.first_provision_month == 12 && v.last_provision_month == 0) v.first_provision_month = 0;
  EmployeeAmounts amounts(who);
  // This needs request.tax_year to be set, as every path here dereferences it.
  v.provision_basis =
      amounts.Of(request.tax_year->StaffProvisionBase(t.bmvg_betrag), "MV-Bemessungsgrundlage");
  v.provision_contributions = t.bmvg_betrag_cents;
  v.version = texts.version;
  return amounts.status();
}

// The time is taken from request.now, while the date is the request's session date.
EldaSender Sender(const L16Request& request) {
  return {request.employer, request.version_text, request.session_date, TimeHms(request.now),
          request.test_data};
}

// The statements count is left at its default; the planner and the writer set it.
L16HeaderRecord HeaderOf(const L16Request& request) {
  const store::EmployerStrings& employer = request.employer;
  L16HeaderRecord h;
  h.tax_office_no = employer.tax_office_no2;
  h.tax_no = store::KeepDigitsMayBeEmpty(employer.tax_no);
  h.dvr_no = employer.dvr_no;
  h.date_ymd = DateYmd(request.now);
  h.time_hms = TimeHms(request.now);
  h.name = employer.name;
  h.salutation = employer.salutation;
  h.street = employer.street;
  h.country_code = employer.country_code;
  h.postcode = employer.postcode;
  h.town = employer.town;
  h.year = request.year;
  return h;
}

// A refused record leaves `records` unchanged and gives its status.
platform::Status Add(std::vector<std::string>& records, platform::Result<std::string> record) {
  if (!record) return record.status();
  records.push_back(std::move(record).value());
  return platform::Status::Ok();
}

}  // namespace

// Every text that is the same for all employees of a request is worked out once here.
L16RunTexts::L16RunTexts(const L16Request& request)
    : tax_no(store::KeepDigitsMayBeEmpty(request.employer.tax_no)),
      date_ymd(DateYmd(request.now)),
      time_hms(TimeHms(request.now)),
      version(VersionField(request)),
      sv_from_month(SvMonth(request.sv_from_month_text)),
      sv_to_month(SvMonth(request.sv_to_month_text)) {}

// For example, pers_nr 12 and a family name of " Huber " give "des Dienstnehmers 12 Huber".
std::string L16Who(const store::EmployeeRecord& e) {
  return "des Dienstnehmers " + std::to_string(e.pers_nr) + " " + platform::Trim(e.fam_name);
}

// Any text other than the two kind texts, an empty one included, means an ordinary statement.
L16Kind L16KindOf(std::string_view text) {
  if (text == kL16KindCancellationText) return L16Kind::kCancellation;
  if (text == kL16KindErrorIndicatorText) return L16Kind::kErrorIndicator;
  return L16Kind::kStatement;
}

std::string L16KindSuffix(L16Kind kind) {
  switch (kind) {
    case L16Kind::kCancellation:
      return "_STO";
    case L16Kind::kErrorIndicator:
      return "_FI";
    case L16Kind::kStatement:
      break;
  }
  return "";
}

// The header is built once here; Add only raises its statements count.
L16Planner::L16Planner(const L16Request& request) : request_(request) {
  plan_.header = HeaderOf(request);
}

namespace {

// The employee's "L1" and SV records, numbered as the count-th statement.
platform::Status BuildRecords(const L16Request& request, const L16RunTexts& texts,
                              const Person& person, const L16Totals& totals, std::int64_t count,
                              L16StatementRecord& s, SvWageStatementRecord& v) {
  s.who = L16Who(person.employee);
  // The family bonus is taken as claimed whenever the year's bonus total is above 0.
  const L16RecordValues values =
      L16ValuesOfYear(totals.year, person.employee, totals.fabo_betrag > 0);
  FillPerson(s, request, texts, person, values);
  // The amounts are filled before the SV record, so a refused statement amount is reported before
  // any refusal in the SV record.
  if (auto status = FillAmounts(s, request, texts, person, totals, values); !status) return status;
  if (auto status = FillSvRecord(v, request, texts, person, totals, values, s.who); !status) {
    return status;
  }
  // "00" and "I1" come first in the ".LF" file, "00" in the SV file.
  s.number = count + 3;
  // The first employee (count 0) gets number 3 in the ".LF" file and 2 in the SV file.
  v.number = count + 2;
  return platform::Status::Ok();
}

}  // namespace

platform::Status L16Planner::Add(const L16Employee& input) {
  // A failed sum returns before anything is built, so the plan is unchanged.
  auto totals = SumL16Totals(input.periods, L16Who(input.employee));
  if (!totals) return totals.status();
  const auto count = static_cast<std::int64_t>(plan_.statements.size());
  L16StatementRecord s;
  SvWageStatementRecord v;
  const Person person{input.employee, input.period, input.children};
  // These texts are rebuilt for each employee; L16FileBuilder keeps one set in texts_.
  const L16RunTexts texts(request_);
  if (auto status = BuildRecords(request_, texts, person, *totals, count, s, v); !status) {
    return status;
  }
  // Records are added only when both were built, so statements and sv_records always have the same
  // length and order.
  plan_.statements.push_back(std::move(s));
  plan_.sv_records.push_back(std::move(v));
  // After the n-th employee is added, the count is n.
  plan_.header.statements = count + 1;
  return platform::Status::Ok();
}

L16Plan L16Planner::Take() && { return std::move(plan_); }

platform::Result<L16Plan> PlanL16Files(const L16Request& request,
                                       std::span<const L16Employee> employees) {
  L16Planner planner(request);
  for (const L16Employee& employee : employees) {
    // The first refusal ends the run, and the records planned so far are dropped with the planner.
    if (auto status = planner.Add(employee); !status) return status;
  }
  return std::move(planner).Take();
}

platform::Result<std::string> RenderL16File(const L16Request& request, const L16Plan& plan) {
  const EldaFrame frame(L16FileFormat(*request.tax_year), Sender(request));
  const L16Layout layout = L16LayoutOf(*request.tax_year);
  std::vector<std::string> records;
  if (auto s = Add(records, frame.Lead()); !s) return s;
  // The header is always number 2, straight after the lead.
  if (auto s = Add(records, frame.Record("I1", 2, L16HeaderFields(), plan.header, kEmployerOwner));
      !s) {
    return s;
  }
  for (const L16StatementRecord& statement : plan.statements) {
    if (auto s = Add(records, RenderL16Statement(frame, statement, layout)); !s) return s;
  }
  // The count includes the trailer. With 2 statements, records holds the lead, the header and 2
  // statements, so the count is 5.
  const auto count = static_cast<std::int64_t>(records.size()) + 1;
  if (auto s = Add(records, frame.Trailer(count)); !s) return s;
  return EncodeEldaFile(records);
}

platform::Result<std::string> RenderSvWageStatementFile(const L16Request& request,
                                                        const L16Plan& plan) {
  const EldaFrame frame(SvWageStatementFileFormat(*request.tax_year), Sender(request));
  std::vector<std::string> records;
  if (auto s = Add(records, frame.Lead()); !s) return s;
  for (const SvWageStatementRecord& v : plan.sv_records) {
    auto record = frame.Record(v.record_type, v.number, SvWageStatementFields(), v, v.who);
    if (auto s = Add(records, std::move(record)); !s) return s;
  }
  // With 2 SV records, records holds 3 entries and the trailer count is 4.
  const auto count = static_cast<std::int64_t>(records.size()) + 1;
  if (auto s = Add(records, frame.Trailer(count)); !s) return s;
  return EncodeEldaFile(records);
}

// `first` is the number of statements before this run. A run built with 0 can be joined by Append
// or renumbered by L16FileWriter::Take.
L16FileBuilder::L16FileBuilder(const L16Request& request, bool sv_file, std::int64_t first)
    : request_(request),
      sv_file_(sv_file),
      lf_frame_(L16FileFormat(*request.tax_year), Sender(request)),
      sv_frame_(SvWageStatementFileFormat(*request.tax_year), Sender(request)),
      layout_(L16LayoutOf(*request.tax_year)),
      texts_(request),
      first_(first) {
  // A refused lead record refuses its file: no record is kept for it.
  if (auto lead = lf_frame_.Lead(); !lead) lf_status_ = lead.status();
  // Without an SV file, sv_status_ keeps its initial value and nothing in the SV file is rendered.
  if (sv_file_) {
    if (auto lead = sv_frame_.Lead(); !lead) sv_status_ = lead.status();
  }
}

// Each record is rendered into the reused record_ buffer and kept at once. Only a failure to build
// the records ends the call with an error; a refused record is kept in its file's status and given
// at End.
platform::Status L16FileBuilder::Add(const store::EmployeeRecord& employee,
                                     const store::L16Period& period,
                                     std::span<const store::ChildRecord> children,
                                     const L16Totals& totals) {
  L16StatementRecord& s = statement_;
  SvWageStatementRecord& v = sv_record_;
  const Person person{employee, period, children};
  if (auto status = BuildRecords(request_, texts_, person, totals, first_ + count_, s, v);
      !status) {
    return status;
  }
  // The count is raised only after both records were built, so a refused employee leaves the
  // numbering unchanged.
  ++count_;
  // Once a file is refused, its later records change nothing.
  if (sv_file_ && sv_status_) {
    record_.clear();
    sv_status_ =
        sv_frame_.AppendRecord(record_, v.record_type, v.number, SvWageStatementFields(), v, v.who);
    if (sv_status_) sv_records_.Add(record_);
  }
  if (lf_status_) {
    record_.clear();
    lf_status_ = AppendL16Statement(record_, lf_frame_, s, layout_);
    if (lf_status_) lf_records_.Add(record_);
  }
  return platform::Status::Ok();
}

// `later` was built with first 0, so its records are numbered from 2 and 3. They are renumbered to
// follow this run's records, and a refusal in `later` becomes this run's refusal.
void L16FileBuilder::Append(L16FileBuilder&& later) {
  assert(&later.request_ == &request_ && later.sv_file_ == sv_file_ && later.first_ == 0);
  assert(static_cast<std::size_t>(first_ + count_ + later.count_) <= kL16MostJoinedStatements);
  // "00" and "I1" come first in the ".LF" file, "00" in the SV file.
  if (sv_file_ && sv_status_) {
    // For example, with first_ 0 and count_ 4, the joined SV records start at 6 and the ".LF"
    // records at 7.
    sv_records_.Append(std::move(later.sv_records_), first_ + count_ + 2);
    sv_status_ = later.sv_status_;
  }
  if (lf_status_) {
    lf_records_.Append(std::move(later.lf_records_), first_ + count_ + 3);
    lf_status_ = later.lf_status_;
  }
  count_ += later.count_;
}

// This only works on a run numbered from 0, so its numbers match what the writer expects and Take
// does not renumber.
platform::Result<L16Files> L16FileBuilder::Finish() && {
  assert(first_ == 0);
  // The files are written as L16FileWriter writes them, into memory.
  class InMemory : public platform::FileWriter {
   public:
    explicit InMemory(std::string& bytes) : bytes_(bytes) {}
    bool Write(std::string_view bytes) override {
      bytes_ += bytes;
      return true;
    }
    bool Patch(std::uint64_t offset, std::string_view bytes) override {
      // A patch may only overwrite bytes already written; it never makes the text longer.
      assert(offset <= bytes_.size() && bytes.size() <= bytes_.size() - offset);
      bytes_.replace(offset, bytes.size(), bytes);
      return true;
    }
    platform::Status Finish() override { return platform::Status::Ok(); }

   private:
    std::string& bytes_;
  };
  L16Files files;
  L16FileWriter::Writers writers;
  // Without an SV writer, files.sv stays empty.
  if (sv_file_) writers.sv = std::make_unique<InMemory>(files.sv);
  writers.lf = std::make_unique<InMemory>(files.lf);
  L16FileWriter writer(request_, std::move(writers));
  writer.Take(std::move(*this));
  if (auto ended = std::move(writer).End(); !ended) return ended.status();
  return files;
}

}  // namespace elda

namespace elda {

// The SV lead is written at once. The ".LF" lead, a line break and the header with count 0 are
// written as one block. Nothing follows the header here, and the trailer in End starts with its
// own line break.
L16FileWriter::L16FileWriter(const L16Request& request, Writers writers)
    : request_(request),
      writers_(std::move(writers)),
      lf_frame_(L16FileFormat(*request.tax_year), Sender(request)),
      sv_frame_(SvWageStatementFileFormat(*request.tax_year), Sender(request)) {
  std::string bytes;
  if (writers_.sv) {
    if (auto lead = sv_frame_.Lead(); lead) {
      AppendCp1252(bytes, *lead);
      sv_written_ = writers_.sv->Write(bytes);
    } else {
      sv_status_ = lead.status();
    }
  }
  auto lead = lf_frame_.Lead();
  if (!lead) {
    lf_status_ = lead.status();
    // This flag lets End give the lead's refusal at once, before it builds a header.
    lf_lead_refused_ = true;
    return;
  }
  // The statements are counted as they are written, and End puts their
  // number in: the header is written with none, which fits its field
  // wherever a number does, so the bytes keep their length.
  auto i1 = Header(0);
  if (!i1) {
    lf_status_ = i1.status();
    return;
  }
  bytes.clear();
  AppendCp1252(bytes, *lead);
  bytes += "\r\n";
  // The header starts after the lead and its two-byte line break; End overwrites exactly these
  // bytes.
  header_offset_ = bytes.size();
  AppendCp1252(bytes, *i1);
  header_size_ = bytes.size() - header_offset_;
  lf_written_ = writers_.lf->Write(bytes);
}

// The header is rebuilt from the request each time, so only the statement count differs between
// the one written first and the one patched in.
platform::Result<std::string> L16FileWriter::Header(std::int64_t statements) const {
  L16HeaderRecord header = HeaderOf(request_);
  header.statements = statements;
  return lf_frame_.Record("I1", 2, L16HeaderFields(), header, kEmployerOwner);
}

void L16FileWriter::Take(L16FileBuilder&& run) {
  assert(&run.request_ == &request_ && run.sv_file_ == (writers_.sv != nullptr));
  // A run numbered as it was built may hold more statements than
  // renumbering allows (its refusal then says so).
  const bool renumber = run.first_ != count_;
  assert(!renumber || (run.first_ == 0 &&
                       static_cast<std::size_t>(count_ + run.count_) <= kL16MostJoinedStatements));
  // Once a file is refused, its later records change nothing; once a write
  // failed, the file is lost, and its records are only freed.
  if (writers_.sv && sv_status_) {
    if (renumber) run.sv_records_.Renumber(count_ + 2);
    if (sv_written_) sv_written_ = std::move(run.sv_records_).WriteTo(*writers_.sv);
    sv_status_ = run.sv_status_;
  }
  if (lf_status_) {
    if (renumber) run.lf_records_.Renumber(count_ + 3);
    if (lf_written_) lf_written_ = std::move(run.lf_records_).WriteTo(*writers_.lf);
    lf_status_ = run.lf_status_;
  }
  count_ += run.count_;
}

// The SV file is ended first, so its refusal is given before any refusal in the ".LF" file.
platform::Result<L16FileWriter::Writers> L16FileWriter::End() && {
  const auto end = [](EldaFrame& frame, std::int64_t count, platform::FileWriter& writer,
                      bool& written) {
    auto trailer = frame.Trailer(count);
    if (!trailer) return trailer.status();
    std::string bytes = "\r\n";
    AppendCp1252(bytes, *trailer);
    written = written && writer.Write(bytes);
    return platform::Status::Ok();
  };
  if (writers_.sv) {
    if (!sv_status_) return sv_status_;
    // The SV trailer counts the lead and itself: 3 statements give 5.
    if (auto ended = end(sv_frame_, count_ + 2, *writers_.sv, sv_written_); !ended) return ended;
  }
  // After a refused lead, no header offset was set, so there is nothing to patch.
  if (lf_lead_refused_) return lf_status_;
  // The header comes before the records: its refusal first.
  auto header = Header(count_);
  if (!header) return header.status();
  if (!lf_status_) return lf_status_;
  // The ".LF" trailer also counts the header: 3 statements give 6.
  if (auto ended = end(lf_frame_, count_ + 3, *writers_.lf, lf_written_); !ended) return ended;
  std::string bytes;
  AppendCp1252(bytes, *header);
  // The count has a field of its own width; a header of another length
  // would write over the first statement, so the file is not made.
  if (bytes.size() != header_size_) {
    return platform::Status::Error(
        "Der Kopfsatz der Lohnzetteldatei konnte nicht vervollständigt werden. Die Datei wurde "
        "nicht erstellt.");
  }
  lf_written_ = lf_written_ && writers_.lf->Patch(header_offset_, bytes);
  // A failed writer's Finish gives its failure and removes its file.
  for (const auto& [writer, written] :
       {std::pair{writers_.sv.get(), sv_written_}, std::pair{writers_.lf.get(), lf_written_}}) {
    // A writer whose writes all succeeded is left for the caller to finish through the writers
    // returned.
    if (written) continue;
    auto status = writer->Finish();
    assert(!status);
    if (!status) return status;
  }
  return std::move(writers_);
}

}  // namespace elda
