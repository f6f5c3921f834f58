/*
 * Prints the mBGM package as labelled lines. A Listing built fresh for each step around the writer
 * and options writes the heading and package start, then for each insured person its tariff
 * records, their settlement bases and their positions, and at last the package end with the share
 * totals. No state is kept between steps, so the head, each employee and the end can come from
 * separate calls as long as they arrive in that order. Money arrives as integer cents and rates
 * scaled by 1000; both are formatted in integers where they fit. The share sums for the totals
 * come from MbgmListingSums in euros.
 */
#include "reports/submissions/mbgm_listing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/formats.h"
#include "platform/text/trim.h"
#include "store/record_files/field_format.h"

namespace reports {
namespace {

// Widths in characters: the rules, the padded label in front of a base or position value, and the
// columns of bases and rates, position amounts and package totals.
constexpr int kRuleWidth = 99;
constexpr int kLabelWidth = 58;
constexpr int kBaseWidth = 21;
constexpr int kAmountWidth = 11;
constexpr int kTotalWidth = 31;

// The heading continued with "-" to the rule's width.
std::string Rule(std::string_view heading) {
  return store::PadOrCut(heading, kRuleWidth, true, '-');
}

// The rules repeated for every employee, tariff and base, built once.
const std::string& EmployeeRule() {
  static const std::string rule = Rule("---mBGM");
  return rule;
}
// T2 and T3 get their own headings; any other record type gets the plain one.
const std::string& TariffRule(std::string_view record_type) {
  static const std::string casual = Rule("------Tarifblock fallweise Beschäftigte ");
  static const std::string short_term = Rule("------Tarifblock kürzer 1 Monat Beschäftigte ");
  static const std::string ordinary = Rule("------Tarifblock");
  if (record_type == "T2") return casual;
  if (record_type == "T3") return short_term;
  return ordinary;
}
const std::string& BaseRule() {
  static const std::string rule = Rule("---------Verrechnungsbasis");
  return rule;
}
const std::string& PositionsRule() {
  static const std::string rule = Rule("------------Verrechnungspositionen");
  return rule;
}

// An unknown kind gives an empty label, so the line shows only the padded base column. The SO text
// starts with "..." because Block prints the first half of it on the line above.
const char* BaseLabel(std::string_view kind) {
  struct Label {
    std::string_view kind;
    const char* text;
  };
  static constexpr Label kLabels[] = {
      {"AB", "AB allgemeine Beitragsgrundlage"},
      {"SZ", "SZ Sonderzahlung"},
      {"AZ", "AZ Beitragsgrundlage Altersteilzeit"},
      {"SA", "SA Sonderzahlung Altersteilzeit"},
      {"UU", "UU Beitragsgrundlage bei unbezahltem Urlaub"},
      {"BV", "BV Beitragsgrundlage zur BV"},
      {"BB", "BB Beitrag zur BV"},
      {"SO", "   ... ein Monat vereinbarte geringf. Beschäftigung"},
      {"SW", "SW Differenzbeitragsgrundlage SW-Entschädigung"},
      {"EH", "EH Differenzbeitragsgrundlage Entwicklungshelfer"},
      {"SE", "SE Service-Entgelt"},
      {"AA", "AA Auflösungsabgabe"},
      {"BE", "BE Beitragspflichtige Einmalzahlung"},
  };
  for (const Label& label : kLabels) {
    if (label.kind == kind) return label.text;
  }
  return "";
}

// The label of a position; the general base keeps its own wording of A12.
std::string PositionLabel(std::string_view code, std::string_view base_kind) {
  struct Label {
    std::string_view code;
    const char* text;
  };
  static constexpr Label kLabels[] = {
      {"T02", "T02 Standard-Tarifgruppenverrechnung (Sonderzahlung) Trf%"},
      {"T03", "T03 Standard-Tarifgruppenverrechnung (unbezahlter Urlaub)"},
      {"A01", "A01 Minderung AV um 1%"},
      {"A02", "A02 Minderung AV um 2%"},
      {"A03", "A03 Minderung AV um 3%"},
      {"A04", "A04 Minderung AV um 1,2% (Lg.)"},
      {"A05", "A05 Minderung AV um 0,2% (Lg.)"},
      {"A07", "A07 WF- Entfall Neugründerförderung"},
      {"A08", "A08 UV- Entfall Neugründerförderung"},
      {"A09", "A09 UV-Entfall 60. LJ vollendet"},
      {"A10", "A10 AV+IE Entfall Pensionsanspruch"},
      {"A11", "A11 Bonus-Altfall"},
      {"A12", "A12 AV Entfall Pensionsanspruch (IE-freie DV)"},
      {"A13", "A13 Entfall AV - Lehrlingssonderfall alt"},
      {"A14", "A14 Entfall AV - Lehrlingssonderfall"},
      {"A15", "A15 Minderung PV um 50%"},
      {"Z01", "Z01 Dienstgeberabgabe (PV+KV)"},
      {"Z05", "Z05 Weiterbildungsbeitrag - AÜG"},
      {"Z10", "Z10 LK-Umlage für SZ und unbezahltem Urlaub"},
      {"V01", "V01 Betriebliche Vorsorge %"},
      {"Z04", "Z04 BV-Zuschlag bei jährlicher Zahlung %"},
      {"Z11", "Z11 KV-Beitrag für SW-Entschädigung Lehrling"},
      {"Z06", "Z06 KV-Beitrag für SW-Entschädigung"},
      {"Z07", "Z07 Differenzbeitrag Entwicklungshelfer"},
      {"Z02", "Z02 Service-Entgelt"},
      {"Z03", "Z03 Auflösungsabgabe"},
  };
  // T01 is not in the table: its text is built with padding so that "Tarif %" lines up.
  if (code == "T01")
    return "T01 Standard-Tarifgruppenverrechnung" + std::string(14, ' ') + "Tarif %";
  // Peers compare the listing, so the general base keeps its spelling.
  if (code == "A12" && base_kind == "AB") return "A12 AV Entfall Pensiosanspruch (IE-freie DV)";
  for (const Label& label : kLabels) {
    if (label.code == code) return label.text;
  }
  // A code not in the table prints as the code itself.
  return std::string(code);
}

// Decimals of the rate shown on a position's label line; 0: the line shows
// the amount instead.
int RateDecimals(std::string_view code) {
  // The standard tariff groups show the rate with 2 places and the provision rates with 3. For
  // example, a stored 1530 under V01 prints as 1,530.
  if (code == "T01" || code == "T02" || code == "T03") return 2;
  if (code == "V01" || code == "Z04") return 3;
  return 0;
}

// Computed as a double: with two decimals it prints the same, and a value
// a double holds exactly converts to digits much faster.
long double Euros(std::int64_t cents) { return static_cast<double>(cents) / 100; }

// Below this many units a scaled value has at most the twelve digits
// ReportNumberColumn keeps, and its double converts to exactly them.
constexpr std::int64_t kExactLimit = 1'000'000'000'000;

// What ReportNumberColumn shows for `scaled` / 10^`scale` with `decimals`
// places (at most `scale`), rounded half away from zero, worked out in
// integers; nothing when the value is too large for that.
std::optional<std::string> FixedText(std::int64_t scaled, int scale, int decimals) {
  // The bound also keeps the negation below from overflowing. Larger values take ScaledColumn's
  // floating-point path.
  if (scaled <= -kExactLimit || scaled >= kExactLimit) return std::nullopt;
  std::uint64_t units = static_cast<std::uint64_t>(scaled < 0 ? -scaled : scaled);
  std::uint64_t dropped = 1;
  // dropped is 10^(scale - decimals), the units cut off by showing fewer places. Half of it is
  // added to the magnitude before dividing, which rounds half away from zero. For example, 11895
  // at scale 3 with 2 places gives (11895 + 5) / 10 = 1190, printed as 11,90.
  for (int i = decimals; i < scale; ++i) dropped *= 10;
  units = (units + dropped / 2) / dropped;
  std::uint64_t one = 1;
  for (int i = 0; i < decimals; ++i) one *= 10;
  std::string fraction = std::to_string(units % one);
  // The fraction is filled with leading zeros: units 1203 with one = 100 gives 12 and "3", which
  // becomes "03", so "12,03".
  fraction.insert(0, decimals - fraction.size(), '0');
  // A negative value that rounds to 0 gets no sign: -4 at scale 3 with 2 places gives units 0 and
  // "0,00".
  return (scaled < 0 && units != 0 ? "-" : "") + std::to_string(units / one) + "," + fraction;
}

// Holds only references to the writer and options, so each public step can use a throwaway
// instance while the caller keeps both alive.
class Listing {
 public:
  Listing(ReportTextWriter& out, const MbgmListingOptions& options) : out_(out), o_(options) {}

  void Heading();
  void PackageFields(const elda::MbgmPackageRecord& record, bool with_sum_and_count);
  void Employee(const elda::MbgmInsuredPersonRecord& g);
  void Totals(const elda::MbgmPackageRecord& end, const MbgmListingSums& sums);

 private:
  std::string Column(long double value, int decimals, int width) const {
    return store::ReportNumberColumn(value, decimals, width, o_.excel_export).text;
  }
  // Column of `scaled` / 10^`scale`, as Column gives it for that value.
  std::string ScaledColumn(std::int64_t scaled, int scale, int decimals, int width) const {
    std::optional<std::string> text = FixedText(scaled, scale, decimals);
    if (!text) {
      // Too large for the integer path: it divides as a double (only scales 2 and 3 occur) and
      // lets Column format the result.
      return Column(static_cast<double>(scaled) / (scale == 2 ? 100 : 1000), decimals, width);
    }
    // In Excel mode one, two or three ";" go in front, by width: totals (31) get three, bases and
    // rates (21) two, and position amounts (11) one.
    std::string column = o_.excel_export ? (width > 30 ? ";;;" : width > 20 ? ";;" : ";") : "";
    // Padded on the left to the width; a longer text is not cut.
    if (static_cast<int>(text->size()) < width) column.append(width - text->size(), ' ');
    return column + *text;
  }
  std::string Money(std::int64_t cents, int width) const {
    return ScaledColumn(cents, 2, 2, width);
  }
  void Field(std::string_view label, std::string_view value) { out_.Text(label).Line(value); }
  // Every record section starts with its type and running number.
  void Frame(std::string_view type, std::int64_t number) {
    Field("SART Satzart                   ", type);
    Field("SANR laufende Satznummer       ", std::to_string(number));
  }
  void Tariff(const elda::MbgmTariffRecord& t);
  void Block(const elda::MbgmBaseRecord& b);
  void Position(const elda::MbgmPositionRecord& v, std::string_view base_kind);

  ReportTextWriter& out_;
  const MbgmListingOptions& o_;
};

void Listing::Heading() {
  out_.Line("mBGM - Monatliche Beitragsgrundlagenmeldung");
  out_.Text("Firma " + o_.employer.name + " Mandant " + o_.base + " Monat ")
      .Integer(o_.month)
      .Text("-")
      .Integer(o_.year)
      .EndLine();
  // A cost-centre run is marked as internal only; without one, the listing says it can be
  // transmitted.
  if (o_.cost_centre != 0) {
    out_.Line(std::string(80, '_'));
    out_.Line("F Ü R   K O S T E N S T E L L E   N R. " + o_.cost_centre_text);
    out_.Line("NUR FÜR KALKULATORISCHE ZWECKE - NICHT ZUR ÜBERMITTLUNG AN DIE SV.");
    out_.Line();
  } else {
    out_.Line("Dieser Bericht ist auch zur elektronischen Übermittlung an die SV verfügbar");
  }
  out_.Line().Line(Rule("mBGM-Paket"));
}

void Listing::PackageFields(const elda::MbgmPackageRecord& r, bool with_sum_and_count) {
  Field("REFP Paketreferenzwert:       ", r.refp);
  Field("BKNR Beitragskontonummer:     ", r.bknr);
  Field("DGNA Dienstgebername:         ", r.dgna);
  Field("MPKE Paketkennung:            ", r.mpke);
  // JAGB is printed as N for every package.
  out_.Line("JAGB Jährliche Abrechn.gfg:   N");
  Field("DTEL Dienstgeber Telefonnr.:  ", r.dtel);
  Field("MAIL DG Mailadresse:          ", r.mail);
  // Month and year are zero-padded to 2 and 4 digits and joined.
  Field("BZRM Beitragszeitraum MMJJJJ  ", platform::ZeroPad(static_cast<int>(r.month), 2) +
                                              platform::ZeroPad(static_cast<int>(r.year), 4));
  // The sign comes from the total in cents; a zero total shows "+".
  Field("GSVZ Vorzeich Ges. Beiträge   ", r.total < 0 ? "-" : "+");
  // The end record stops here, because Totals prints GSUM and ANZM after the share sums.
  if (!with_sum_and_count) return;
  Field("GSUM Gesamtsumme d.Beiträge   ", Money(r.total, kTotalWidth));
  Field("ANZM Anzahl der mBGM im Paket ", std::to_string(r.count));
}

void Listing::Employee(const elda::MbgmInsuredPersonRecord& g) {
  out_.Line().Line(EmployeeRule());
  Frame(g.record_type, g.number);
  Field("REFW Referenzwert der Meldung  ", g.refw);
  Field("REFU Refwert ursprüngl.Meldung ", g.refu);
  Field("REFV Refwert VSNR Anforderung  ", g.refv);
  // VSNR is forced to 10 characters filled with "0" and the names to 70 filled with spaces, so
  // every field keeps a fixed width.
  Field("VSNR Versicherungsnummer       ", store::PadOrCut(g.vsnr, 10, false, '0'));
  Field("FANA Familienname/Nachname     ", store::PadOrCut(g.fana, 70, true, ' '));
  Field("VONA Vorname                   ", store::PadOrCut(g.vona, 70, true, ' '));
  Field("VSUM Summe der Beiträge        ", Money(g.sum, kTotalWidth));
  Field("VERG Verrechnungsgrundlage     ", g.verg);
  out_.Line("INF1 1. Informationsfeld für den Dienstgeber 12 a/n");
  out_.Line("INF2 2. Informationsfeld für den Dienstgeber 12 a/n");
  for (const elda::MbgmTariffRecord& t : g.tariffs) Tariff(t);
}

void Listing::Tariff(const elda::MbgmTariffRecord& t) {
  const auto day = [](std::int64_t d) { return store::PadOrCut(std::to_string(d), 2, false, '0'); };
  out_.Line();
  out_.Line(TariffRule(t.record_type));
  Frame(t.record_type, t.number);
  // A group that is blank after trimming prints a warning in its place.
  Field("BSGR Beschäftigtengruppe       ", platform::Trim(t.group).empty()
                                               ? "F E H L T ! >> Berechnungen nicht möglich !"
                                               : store::PadOrCut(t.group, 4, true, ' '));
  Field("ERGB Block für 5 Ergänzungen   ", store::PadOrCut(t.supplements, 15, true, ' '));
  // The day fields depend on the tariff type: T2 gives one employment day, T3 the first and last
  // day, and the others the settlement start plus KEUE, which shows J only for exactly "J".
  if (t.record_type == "T2") {
    Field("FTAG Beschäft.Tag der fallw.Bs.", day(t.first_day));
  } else if (t.record_type == "T3") {
    Field("BTAB erster Tag < 1 Monat      ", day(t.first_day));
    Field("BTBS letzter Tag < 1 Monat     ", day(t.last_day));
  } else {
    Field("VVON Beginn der Verrechnung    ", day(t.first_day));
    out_.Line(t.keue == "J" ? "KEUE – Verrechng enthält KE/UE J"
                            : "KEUE – Verrechng enthält KE/UE N");
  }
  for (const elda::MbgmBaseRecord& b : t.blocks) Block(b);
}

void Listing::Block(const elda::MbgmBaseRecord& b) {
  out_.Line().Line(BaseRule());
  Frame("BS", b.number);
  // SO prints an extra heading line, which its table label continues.
  if (b.kind == "SO") out_.Line("SO Beitragsgrundlage DAG fallweise / kürzer als");
  out_.Padded(BaseLabel(b.kind), kLabelWidth).Line(Money(b.base, kBaseWidth));
  out_.Line().Line(PositionsRule());
  for (const elda::MbgmPositionRecord& v : b.positions) Position(v, b.kind);
}

void Listing::Position(const elda::MbgmPositionRecord& v, std::string_view base_kind) {
  Frame("V1", v.number);
  out_.Padded(PositionLabel(v.code, base_kind), kLabelWidth);
  const std::string amount = Money(v.amount, kAmountWidth);
  const int decimals = RateDecimals(v.code);
  // Codes without a rate show the amount on the label line. Rate codes show the rate there and the
  // amount on a second line indented by 50.
  if (decimals == 0) {
    out_.Line(amount);
    return;
  }
  // The rate is held scaled by 1000, so 21230 with 2 places prints as 21,23.
  out_.Line(ScaledColumn(v.rate, 3, decimals, kBaseWidth));
  out_.Line(std::string(50, ' ') + "Beitrag " + amount);
}

void Listing::Totals(const elda::MbgmPackageRecord& end, const MbgmListingSums& sums) {
  const std::string rule(61, '-');
  // The package total arrives in cents, while the share sums are already in euros.
  const long double total = Euros(end.total);
  const auto amount = [&](std::string_view label, long double value) {
    Field(label, Column(value, 2, kTotalWidth));
  };
  out_.Line(Rule("mBGM-Paket-ENDE"));
  PackageFields(end, false);
  out_.Line(rule).Line("SUMMEN:").Line(rule);
  amount("Dienstnehmeranteil            ", sums.employee_shares);
  // The employer share is derived, not summed. For example, a total of 1000.00 less 180.00
  // employee share, 15.30 provision and 10.00 service fees gives 794.70.
  amount("Dienstgeberanteil             ",
         total - sums.employee_shares - sums.provision - sums.service_fees);
  amount("DG MV-Beiträge                ", sums.provision);
  amount("DN Serviceentgelte            ", sums.service_fees);
  out_.Line(rule);
  amount("GSUM Gesamtsumme d.Beiträge   ", total);
  out_.Line(std::string(61, '='));
  Field("ANZM Anzahl der mBGM im Paket ", std::to_string(end.count));
}

}  // namespace

MbgmListingSums::Share MbgmListingSums::ShareOf(const store::PayrollRecord& pay) {
  // Provision counts both the contribution and its surcharge.
  return {pay.sv_abz_ges, pay.bmvg_betrag + pay.mv_zuschlag, pay.service_entgelt_e_card};
}

void MbgmListingSums::Add(const Share& share) {
  employee_shares += share.employee_share;
  provision += share.provision;
  service_fees += share.service_fee;
}

void WriteMbgmListingHead(ReportTextWriter& out, const MbgmListingOptions& options,
                          const elda::MbgmPackage& package) {
  Listing listing(out, options);
  listing.Heading();
  // The start record prints with its sum and count.
  listing.PackageFields(package.start, true);
}

void WriteMbgmListingEmployee(ReportTextWriter& out, const MbgmListingOptions& options,
                              const elda::MbgmInsuredPersonRecord& g) {
  // Each step builds its own Listing and nothing carries over, so the caller's order alone decides
  // the layout.
  Listing(out, options).Employee(g);
}

void WriteMbgmListingEnd(ReportTextWriter& out, const MbgmListingOptions& options,
                         const elda::MbgmPackage& package, const MbgmListingSums& sums) {
  Listing(out, options).Totals(package.end, sums);
}

void WriteMbgmListing(ReportTextWriter& out, const MbgmListingOptions& options,
                      const elda::MbgmPackage& package, const MbgmListingSums& sums) {
  WriteMbgmListingHead(out, options, package);
  // Employees are written in the package's stored order.
  for (const elda::MbgmInsuredPersonRecord& g : package.employees) {
    WriteMbgmListingEmployee(out, options, g);
  }
  WriteMbgmListingEnd(out, options, package, sums);
}

}  // namespace reports
