/*
 * Builds one year's municipal-tax return as a text report and then writes its XML declaration.
 * WriteMunicipalTaxReturn picks the place of business, refuses a rate of zero or below, reads the
 * employer files and the allowance switch, then drives a MunicipalTaxReturnRun in a fixed order.
 * SumPayPeriods fills each month's bases, Compute derives each month's figures and the yearly
 * sums, and Write renders everything into the run's writer. The report is saved first, and only
 * then does Declaration copy the place and sums into the XML file. Messages collect in the outcome
 * in the order the steps run.
 */
#include "reports/submissions/municipal_tax_return.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "elda/municipal_tax_xml.h"
#include "platform/ordered_chunks.h"
#include "reports/output/report_text_writer.h"
#include "reports/submissions/levy_bases.h"
#include "store/data_folder/employer_files.h"
#include "store/data_folder/switch_file.h"
#include "store/record_files/module_record_file.h"

namespace reports {

// Chosen at the rate check: this text for a rate of exactly 0, the next one for a negative rate.
const char kMunicipalRateZeroText[] = "Kommunalsteuersatz darf nicht 0 sein!";
const char kMunicipalRateNegativeText[] = "Kommunalsteuersatz darf nicht < 0 sein!";
const char kOpenXmlFolderText[] =
    "tarvello hat eine XML-Datei zur elektronischen Übermittlung an FinanzOnline erstellt. "
    "Wollen Sie jetzt den Ordner mit der XML-Datei zusätzlich zum Bericht öffnen?";

// Pushed by TakePlace when a location number is given but no record for it is stored; the
// employer's address is then used.
std::string LocationMissingText(std::int32_t location) {
  return "Für den Standort Nr. \"" + std::to_string(location) +
         "\" existieren keine Standort-Daten, daher wird der Bericht mit der Adresse der "
         "Dienstgeberdaten erstellt!";
}

namespace {

using store::StoreStatus;

constexpr int kMonths = 12;
// Indexed by the 0-based month that SumPayPeriods stores (monat - 1), so index 0 is January.
const std::array<const char*, kMonths> kMonthNames = {
    "Jänner", "Februar", "März",      "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The columns of the Vienna levy window, in the order they are passed.
enum LevyColumn { kExempt = 0, kLiable, kLevyPerWeek, kWeeks, kWeeksDeducted };

// A month row is 10 + 4×12 = 58 characters wide, which this rule matches.
const std::string kSingleRule(58, '_');
// 58 + 3 + 58 = 119 characters, which is the width of a month row with the levy columns (58 + 3 +
// 10 + 3×16).
const std::string kDoubleRule = kSingleRule + "   " + kSingleRule;
// The width of the notes column in the levy heading; the 33 underscores that close that column
// match it.
const std::string kLevyNotes(33, ' ');

// The place of business as the heading and the XML file show it.
struct PlaceOfBusiness {
  std::string street;
  std::string postcode;
  std::string town;
  std::string tax_number;  // the location's municipal-tax number
  std::string managing_director;
  std::string staff_count;
  // Stays empty when a location was asked for but is not stored, because EmployerPlace then gets
  // with_code false.
  std::string municipality_code;
};

struct Month {
  // Summed from every counted pay period's share; MunicipalBase of this total gives the month's
  // liable pay.
  LevyBases bases;
  long double liable = 0;  // "Arbeitslöhne"
  // Holds kLevyAllowance only for a month whose amount the allowance changed; otherwise it stays
  // 0.
  long double allowance = 0;
  long double base = 0;
  long double tax = 0;
  long double levy = 0;
};

// Calls must go SumPayPeriods, Compute, Write. Compute adds to the yearly sums, so a second call
// would double them, and Write prints whatever Compute left.
class MunicipalTaxReturnRun {
 public:
  explicit MunicipalTaxReturnRun(const MunicipalTaxReturnOptions& o) : o_(o) {}

  void SumPayPeriods(const store::EmployerFiles& files);
  void Compute(bool allowance_disabled);
  void Write(const PlaceOfBusiness& place, bool allowance_disabled);
  const ReportTextWriter& report() const { return out_; }
  long double base_sum() const { return base_sum_; }
  long double tax_sum() const { return tax_sum_; }

 private:
  // The levy values are stored column by column, twelve months each. For example, kWeeks (3) in
  // May (4) reads index 3×12 + 4 = 40.
  long double Levy(LevyColumn column, int month) const { return o_.levy[column * kMonths + month]; }
  void WriteHeading(const PlaceOfBusiness& place);
  void WriteLevyHeading(const PlaceOfBusiness& place);
  void WriteEmployerBlock(const PlaceOfBusiness& place);
  void WriteTableHead();
  void WriteMonth(int month);
  void WriteFooter();

  // Held by reference, so the options must outlive the run.
  const MunicipalTaxReturnOptions& o_;
  ReportTextWriter out_;
  std::array<Month, kMonths> months_{};
  long double base_sum_ = 0;
  long double tax_sum_ = 0;
  long double levy_sum_ = 0;
};

// Below this many employees a thread is not worth starting; the shares of
// a run of employees are added while later runs are read.
constexpr std::size_t kMinThreadEmployees = 256;
constexpr std::size_t kMostRunEmployees = 512;
constexpr std::size_t kMinRuns = 16;

// What a pay period of the return adds to its month.
struct MonthShare {
  int month;  // 0 to 11
  LevyShare share;
};

// The pay periods of the year (and location) of every employee are read
// on the kept workers and added here in the order of one pass: each
// employee in file order, its periods by key.
void MunicipalTaxReturnRun::SumPayPeriods(const store::EmployerFiles& files) {
  // Only these members are decoded from each period: the levy-base members plus the month and the
  // location, which are needed for the two filters below.
  std::vector<store::PayrollFieldReader::Member> members(std::begin(kLevyBaseMembers),
                                                         std::end(kLevyBaseMembers));
  members.push_back(&store::PayrollRecord::monat);
  members.push_back(&store::PayrollRecord::gehoert_zu_standort);
  const store::PayrollFieldReader reader(members);
  const std::vector<std::size_t> employees = files.employees.LastPositions();
  // The widest int32 bounds are passed so that none of the year's periods is cut off by them.
  const store::PayrollFile::EmployeePeriods periods = files.payrolls.PeriodsOfEveryEmployee(
      o_.year, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  platform::StreamInOrderedChunks<std::vector<MonthShare>>(
      employees.size(), kMinThreadEmployees,
      platform::StreamChunkItems(employees.size(), kMinRuns, kMostRunEmployees),
      [&](std::size_t first, std::size_t last) {
        // May run on another thread. It only reads the files and its own locals, and leaves
        // months_ to the consumer below.
        std::vector<MonthShare> shares;
        // Each Read sets every member in the list, so no value from the previous period leaks into
        // the next one.
        store::PayrollRecord pay;  // reused for every period
        for (std::size_t i = first; i < last; ++i) {
          for (const std::uint32_t position : periods.Of(files.employees.KeyAt(employees[i]))) {
            reader.Read(files.payrolls.RecordAt(position), pay);
            // A location of 0 takes every period; otherwise only periods stored for that location
            // count.
            if (o_.location != 0 && pay.gehoert_zu_standort != o_.location) continue;
            // Skipping months outside 1 to 12 keeps the index into months_ in range.
            if (pay.monat < 1 || pay.monat > kMonths) continue;
            shares.push_back({pay.monat - 1, LevyShareOf(pay)});
          }
        }
        return shares;
      },
      [&](std::vector<MonthShare>&& shares) {
        // Only this consumer writes months_. Shares arrive in employee order, so the long double
        // sums add up in the same order as a single pass would.
        for (const MonthShare& s : shares) months_[s.month].bases.Add(s.share);
        return true;
      });
}

void MunicipalTaxReturnRun::Compute(bool allowance_disabled) {
  for (int m = 0; m < kMonths; ++m) {
    Month& month = months_[m];
    month.liable = month.bases.MunicipalBase();
    // With the switch on, the liable pay is taken whole and no allowance is granted.
    const long double after = allowance_disabled ? month.liable : AfterLevyAllowance(month.liable);
    if (after != month.liable) month.allowance = kLevyAllowance;
    // An allowance larger than the liable pay would give a negative amount, so the base is
    // clamped. For example, an amount of -200 gives a base of 0, while the allowance column still
    // shows kLevyAllowance.
    month.base = std::max(after, 0.0L);
    // The rate is a percentage: a base of 10000 at rate 3 gives 10000 × 3 × 0.01 = 300.
    month.tax = month.base * o_.rate * 0.01L;
    base_sum_ += month.base;
    tax_sum_ += month.tax;
    if (o_.vienna_levy) {
      // The levy is the weekly levy times the liable employment-weeks less the deducted weeks. For
      // example, 2 × (10 × 4 − 3) = 74.
      month.levy =
          Levy(kLevyPerWeek, m) * (Levy(kLiable, m) * Levy(kWeeks, m) - Levy(kWeeksDeducted, m));
      levy_sum_ += month.levy;
    }
  }
}

void MunicipalTaxReturnRun::WriteHeading(const PlaceOfBusiness& place) {
  // The levy form has its own heading, which replaces the plain one entirely.
  if (o_.vienna_levy) {
    WriteLevyHeading(place);
    return;
  }
  const MunicipalTaxWebAddresses& web = o_.addresses;
  out_.Line("KOMMUNALSTEUER-ERKLÄRUNG");
  out_.Text("für das Jahr ").Integer(o_.year).EndLine();
  out_.Line();
  out_.Line("Aktuelle Formulare zur Kommunalsteuererklärung sind unter");
  out_.Line(web.forms + " verfügbar.");
  out_.Line("Die Gemeindekennziffer kann unter " + web.municipality_codes);
  out_.Line("abgefragt werden.");
  out_.Line("Die Erklärung kann elektronisch übermittelt werden unter:");
  out_.Line(web.portal + " ");
  out_.Line(" ");
  out_.Line();
}

void MunicipalTaxReturnRun::WriteLevyHeading(const PlaceOfBusiness& place) {
  const MunicipalTaxWebAddresses& web = o_.addresses;
  const std::string notes = kLevyNotes + "|";
  out_.Line("KOMMUNALSTEUER-ERKLÄRUNG       DIENSTGEBERABGABE-ERKLÄRUNG");
  out_.Line();
  out_.Line(
      "Raum für Eintragungen:           |Eingangsvermerk:           Aktuelle Formulare zur "
      "Kommunalsteuererklärung sind unter");
  out_.Line(notes + std::string(27, ' ') + web.forms + " verfügbar.");
  out_.Line(notes + std::string(27, ' ') + "Die Gemeindekennziffer kann unter " +
            web.municipality_codes);
  out_.Line(notes + std::string(27, ' ') + "abgefragt werden.");
  out_.Line(std::string(33, '_') + "|" + std::string(23, '_') +
            "    Die Erklärung kann elektronisch übermittelt werden unter:");
  out_.Line(notes + "Datum:" + std::string(21, ' ') + web.portal);
  out_.Line(notes + "DVR: " + o_.employer.dvr_no);
  out_.Line(notes + "Kontonr: " + place.tax_number);
  // The year is printed four characters wide.
  out_.Text(notes + "Monat/Jahr:      ").Integer(o_.year, 4).EndLine();
  out_.Text(std::string(61, ' ') + "HINWEIS! Dienstgeberabgabe Grenzwert = ")
      .Number(o_.tax_year->vienna_levy_threshold, 12, 2)
      .Line(" EUR");
}

void MunicipalTaxReturnRun::WriteEmployerBlock(const PlaceOfBusiness& place) {
  const store::EmployerStrings& e = o_.employer;
  out_.Line("Firma:        " + e.name);
  out_.Line("Betriebsort:  " + place.street);
  out_.Line(std::string(14, ' ') + place.postcode + " " + place.town);
  out_.Line("GemeindeKennzahl:  " + place.municipality_code);
  // The levy form ends the employer block after the municipality code.
  if (o_.vienna_levy) return;
  out_.Line("Kommunalsteuernr: " + place.tax_number);
  out_.Line("Geschäftsführer:  " + place.managing_director);
  out_.Line("Telefonnr: " + e.phone);
  out_.Line("Anzahl der Beschäftigten: " + place.staff_count);
  out_.Line("Finanzamt: " + e.tax_office_no + " Steuernummer: " + e.tax_no);
}

void MunicipalTaxReturnRun::WriteTableHead() {
  if (!o_.vienna_levy) {
    out_.Line(kSingleRule);
    out_.Line("    Der Kommunalsteuer                                    ");
    out_.Line("         unterliegende             Bemessungs-   Kommunal-");
    out_.Line("Monat     Arbeitslöhne  Freibetrag   Grundlage      steuer");
    out_.Line(kSingleRule);
    return;
  }
  out_.Line(kDoubleRule);
  out_.Line(
      "    Der Kommunalsteuer                                                           Anzahl   "
      "       Anzahl             DGA");
  out_.Line(
      "         unterliegende             Bemessungs-   Kommunal-                     befreite   "
      "    abgabepfl         Abgaben");
  out_.Line(
      "Monat     Arbeitslöhne  Freibetrag   Grundlage      steuer   Monat          Mitarbeiter   "
      "      Mitarb.         beträge");
  out_.Line(kDoubleRule);
}

void MunicipalTaxReturnRun::WriteMonth(int m) {
  const Month& month = months_[m];
  // The widths 10 + 12 + 12 + 12 + 12 add up to the 58 characters of kSingleRule.
  out_.Padded(kMonthNames[m], 10)
      .Number(month.liable, 12, 2)
      .Number(month.allowance, 12, 2)
      .Number(month.base, 12, 2)
      .Number(month.tax, 12, 2);
  if (o_.vienna_levy) {
    // These levy columns are 3 + 10 + 16×3 = 61 characters wide, which brings the row to the 119
    // characters of kDoubleRule.
    out_.Text("   ")
        .Padded(kMonthNames[m], 10)
        .Number(Levy(kExempt, m), 16, 2)
        .Number(Levy(kLiable, m), 16, 2)
        .Number(month.levy, 16, 2);
  }
  out_.EndLine();
}

void MunicipalTaxReturnRun::WriteFooter() {
  const std::string& rule = o_.vienna_levy ? kDoubleRule : kSingleRule;
  out_.Line(rule);
  // "Summen:" plus its padding is 24 characters, and 24 + 22 = 46 puts the base sum under the base
  // column. The tax sum then ends at 58.
  out_.Text("Summen:                 ").Number(base_sum_, 22, 2).Number(tax_sum_, 12, 2);
  // 58 + 19 + 42 = 119, so the levy sum ends under the levy column.
  if (o_.vienna_levy) out_.Text("   Jahressumme DGA ").Number(levy_sum_, 42, 2);
  out_.EndLine();
  out_.Line(rule);
  if (o_.vienna_levy) {
    out_.Line("Finanzamt: " + o_.employer.tax_office_no + "  Steuernummer: " + o_.employer.tax_no);
    out_.Line();
    // 119 characters, the same width as kDoubleRule.
    out_.Line(std::string(119, '_'));
    return;
  }
  out_.Line("Abzüglich geleisteter Anzahlungen:");
  out_.Line("Restschuld:");
  out_.Line("Guthaben:");
  out_.Line("Ergänzende Angaben:");
  out_.Line();
  out_.Line(kSingleRule);
}

void MunicipalTaxReturnRun::Write(const PlaceOfBusiness& place, bool allowance_disabled) {
  WriteHeading(place);
  WriteEmployerBlock(place);
  WriteTableHead();
  // This note goes right under the table head, before the month rows.
  if (allowance_disabled) {
    out_.Line("Freibetrag vom Benutzer deaktiviert (Getrennte Berechnung");
    out_.Line("von Filialen)");
  }
  for (int m = 0; m < kMonths; ++m) WriteMonth(m);
  WriteFooter();
}

// Only the address, plus the code when asked for, is taken from the employer. The tax number,
// managing director and staff count stay empty and print as empty fields.
PlaceOfBusiness EmployerPlace(const store::EmployerStrings& e, bool with_code) {
  PlaceOfBusiness place;
  place.street = e.street;
  place.postcode = e.postcode;
  place.town = e.town;
  if (with_code) place.municipality_code = e.municipality_code;
  return place;
}

PlaceOfBusiness LocationPlace(const store::LocationRecord& l) {
  // This aggregate initialisation follows PlaceOfBusiness's field order, so reordering those
  // fields would silently swap values.
  return {l.strasse,           std::to_string(l.plz),           l.ort,        l.komm_st_nr,
          l.geschaeftsfuehrer, std::to_string(l.beschaeftigte), l.gemeinde_nr};
}

// The place of business of the return: the location's, or the employer's
// (with LocationMissingText when the location is not stored). A locations
// file that cannot be read stops the return.
bool TakePlace(platform::FileSystem& fs, const MunicipalTaxReturnOptions& o, PlaceOfBusiness& place,
               ReportOutcome& outcome) {
  // The employer's place is set first so that it stays in effect when the location is not stored.
  // It carries the municipality code only when no location was asked for.
  place = EmployerPlace(o.employer, o.location == 0);
  if (o.location == 0) return true;
  auto location = store::ReadLocation(fs, o.base, o.location);
  // A locations file that cannot be read stops the return, with the status that AddNotDone
  // records.
  if (!location.done()) {
    outcome.AddNotDone(location);
    return false;
  }
  if (location.value) {
    place = LocationPlace(*location.value);
  } else {
    outcome.messages.push_back(LocationMissingText(o.location));
  }
  return true;
}

// Reads the run's sums, so it is only meaningful after Compute has run.
elda::MunicipalTaxDeclaration Declaration(const MunicipalTaxReturnOptions& o,
                                          const PlaceOfBusiness& place,
                                          const MunicipalTaxReturnRun& run) {
  elda::MunicipalTaxDeclaration d;
  d.year = o.year;
  d.location = o.location;
  d.transmitter_tax_id = o.employer.transmitter_tax_id;
  d.tax_office_no = o.employer.tax_office_no;
  d.tax_no = o.employer.tax_no;
  d.municipality_code = place.municipality_code;
  d.postcode = place.postcode;
  d.town = place.town;
  d.base_sum = run.base_sum();
  d.tax_sum = run.tax_sum();
  return d;
}

}  // namespace

MunicipalTaxReturnOutcome WriteMunicipalTaxReturn(platform::FileSystem& fs,
                                                  const MunicipalTaxReturnOptions& o) {
  MunicipalTaxReturnOutcome result;
  ReportOutcome& outcome = result.report;
  // The status starts as done; each later failure overwrites it.
  outcome.status = StoreStatus::kDone;
  PlaceOfBusiness place;
  if (!TakePlace(fs, o, place, outcome)) return result;
  // This check comes before any file is read, so a refused rate leaves the report file untouched.
  if (o.rate <= 0) {
    outcome.status = StoreStatus::kRefused;
    outcome.messages.push_back(o.rate == 0 ? kMunicipalRateZeroText : kMunicipalRateNegativeText);
    return result;
  }
  auto files = store::ReadEmployerFiles(fs, o.base, o.extension);
  if (!files.done()) {
    outcome.AddNotDone(files);
    return result;
  }
  // A look that fails is no switch off: the return would grant the
  // allowance the employer turned off.
  bool allowance_disabled = false;
  // The switch is only looked at when the tax year offers the option; otherwise the allowance is
  // always granted.
  if (o.tax_year->municipal_allowance_option) {
    const auto on = store::LookForSwitch(fs, store::NoMunicipalAllowanceSwitch(o.base));
    if (!on) {
      outcome.AddFailure(on.status());
      return result;
    }
    allowance_disabled = *on;
  }
  MunicipalTaxReturnRun run(o);
  run.SumPayPeriods(files.value);
  run.Compute(allowance_disabled);
  run.Write(place, allowance_disabled);
  // The report is saved before the XML file is written, so a failed save means no XML file is
  // written.
  if (auto saved = SaveReport(fs, run.report()); !saved) {
    outcome.AddFailure(saved);
    return result;
  }
  elda::MunicipalTaxXmlOutcome xml =
      elda::WriteMunicipalTaxXml(fs, o.base, Declaration(o, place, run), o.now);
  result.xml_written = xml.written();
  // The report file has already been written at this point; the XML file's status replaces kDone,
  // and its messages follow the earlier ones.
  if (!xml.written()) {
    outcome.status = xml.status;
    for (std::string& message : xml.messages) outcome.messages.push_back(std::move(message));
  }
  // Told now: no XML file is made while the marker stays.
  if (!xml.marker_left.empty()) outcome.messages.push_back(std::move(xml.marker_left));
  return result;
}

}  // namespace reports
