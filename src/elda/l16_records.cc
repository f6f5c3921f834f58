/*
 * Lays out the "I1" header, the "L1" wage statement and its child blocks as tables of fixed-width
 * fields. Each field has a 1-based position, a width, a kind, a label for refusals, and either a
 * record member or a constant text. AppendL16Statement lets the frame write the record's start and
 * the head from position 21. It then appends the layout's sections in order, the child slots and
 * the closing blanks, so each section must begin where the previous one ended. The 2019 layout
 * reuses the 2020 tables, with two blocks moved one position left and other fillers around them.
 */
#include "elda/l16_records.h"

#include <array>
#include <cassert>

namespace elda {
namespace {

using K = FieldKind;
using H = L16HeaderRecord;
using C = L16ChildBlock;
using S = L16StatementRecord;

// An amount field that is always 0: no sign, ten zeros.
constexpr std::string_view kZeroAmount = " 0000000000";

// The fields run from 21 to 1100, the last blank ending at 251 + 850 - 1 = kL16HeaderLength. The
// tax office, tax and DVR numbers appear twice (at 35 and 51), as does the number of statements
// (237 and 244), each time from the same member.
constexpr Field<H> kHeaderFields[] = {
    {21, 1, K::kCode, "", "I"},
    {22, 13, K::kBlank, ""},
    {35, 2, K::kDigits, "Finanzamt Nr.", &H::tax_office_no},
    {37, 7, K::kDigits, "Steuernummer", &H::tax_no},
    {44, 7, K::kDigits, "DVR-Nr.", &H::dvr_no},
    {51, 2, K::kDigits, "Finanzamt Nr.", &H::tax_office_no},
    {53, 7, K::kDigits, "Steuernummer", &H::tax_no},
    {60, 7, K::kDigits, "DVR-Nr.", &H::dvr_no},
    {67, 2, K::kCode, "", "LZ"},
    {69, 8, K::kCode, "Datum", &H::date_ymd},
    {77, 6, K::kCode, "Uhrzeit", &H::time_hms},
    {83, 2, K::kCode, "", "07"},
    {85, 37, K::kText, "Name", &H::name},
    {122, 20, K::kText, "Anrede, Titel", &H::salutation},
    {142, 37, K::kText, "Strasse", &H::street},
    {179, 3, K::kCode, "Landeskennung", &H::country_code},
    {182, 10, K::kText, "Postleitzahl", &H::postcode},
    {192, 30, K::kText, "Ort", &H::town},
    {222, 11, K::kBlank, ""},
    {233, 4, K::kDigits, "Jahr", &H::year},
    {237, 7, K::kDigits, "Anzahl der Lohnzettel", &H::statements},
    {244, 7, K::kDigits, "Anzahl der Lohnzettel", &H::statements},
    {251, 850, K::kBlank, ""},
};

// Positions count from the block's own start: 13 fields up to 93, then blanks to 123, which is
// kL16ChildBlockLength. Empty month fields come out as zeros, as the test's "0000" for both
// half-bonus months shows.
constexpr Field<C> kChildBlockFields[] = {
    {1, 30, K::kText, "Familienname des Kindes", &C::fam_name},
    {31, 30, K::kText, "Vorname des Kindes", &C::vorname},
    {61, 3, K::kCode, "Wohnsitzstaat des Kindes", &C::staat},
    {64, 1, K::kCode, "Wohnsitzstaatwechsel", &C::staat_wechsel},
    {65, 10, K::kCodeZeroFilled, "SV-Nummer des Kindes", &C::sv_nr},
    {75, 8, K::kCodeZeroFilled, "Geburtsdatum des Kindes", &C::geburtsdatum},
    {83, 1, K::kCode, "Antragsteller Familienbeihilfenbezieher", &C::claim_recipient},
    {84, 1, K::kCode, "Antragsteller Partner", &C::claim_partner},
    {85, 1, K::kCode, "Antragsteller Unterhaltszahler", &C::claim_maintenance},
    {86, 2, K::kDigits, "FABO voll ab Monat", &C::full_bonus_begin},
    {88, 2, K::kDigits, "FABO voll bis Monat", &C::full_bonus_end},
    {90, 2, K::kDigits, "FABO halb ab Monat", &C::half_bonus_begin},
    {92, 2, K::kDigits, "FABO halb bis Monat", &C::half_bonus_end},
    {94, 30, K::kBlank, ""},
};

// "L1" up to the sex of the employee, alike in both layouts.
constexpr Field<S> kStatementHead[] = {
    {21, 1, K::kCode, "", "L"},
    {22, 13, K::kBlank, ""},
    {35, 2, K::kDigits, "Finanzamt Nr.", &S::tax_office_no},
    {37, 7, K::kDigits, "Steuernummer", &S::tax_no},
    {44, 7, K::kDigits, "DVR-Nr.", &S::dvr_no},
    {51, 1, K::kBlank, ""},
    {52, 8, K::kCode, "Datum", &S::date_ymd},
    {60, 6, K::kCode, "Uhrzeit", &S::time_hms},
    {66, 30, K::kCode, "Referenzwert (ELDA)", &S::reference},
    {96, 2, K::kDigits, "Art des Lohnzettels", &S::kind},
    {98, 21, K::kBlank, ""},
    {119, 1, K::kCode, "Fehlerindikator", &S::error_indicator},
    {120, 2, K::kDigits, "Beginn Tag", &S::first_day},
    {122, 2, K::kDigits, "Beginn Monat", &S::first_month},
    {124, 2, K::kDigits, "Ende Tag", &S::last_day},
    {126, 2, K::kDigits, "Ende Monat", &S::last_month},
    {128, 4, K::kDigits, "Jahr", &S::year},
    {132, 1, K::kText, "soziale Stellung", &S::social_status},
    {133, 10, K::kCodeZeroFilled, "SV-Nummer", &S::sv_nr},
    {143, 37, K::kText, "Name", &S::name},
    {180, 20, K::kBlank, ""},
    {200, 37, K::kText, "Strasse", &S::street},
    {237, 3, K::kCode, "Staat", &S::country},
    {240, 10, K::kText, "Postleitzahl", &S::postcode},
    {250, 30, K::kText, "Ort", &S::town},
    {280, 1, K::kCode, "weiblich", &S::female},
    {281, 1, K::kCode, "männlich", &S::male},
};

// Only the 2020 layout has this blank, and its absence is what moves the 2019 blocks below one
// position to the left.
constexpr Field<S> kBlank282[] = {{282, 1, K::kBlank, ""}};

// 2020 positions 283 to 373; in 2019 one position earlier.
constexpr std::array<Field<S>, 12> kFamilyAndSocialInsurance = {{
    {283, 1, K::kCode, "Vollzeit", &S::full_time},
    {284, 1, K::kCode, "Teilzeit", &S::part_time},
    {285, 1, K::kCode, "Alleinverdiener", &S::sole_earner},
    {286, 10, K::kDigits, "SV-Nummer des Partners", &S::partner_sv_nr},
    {296, 1, K::kCode, "Alleinerzieher", &S::single_parent},
    {297, 11, K::kAmount, "Bruttobezüge", &S::gross},
    {308, 11, K::kAmount, "steuerfreie Bezüge", &S::tax_free},
    {319, 11, K::kAmount, "Sonderzahlungen innerhalb des Jahressechstels",
     &S::special_within_sixth},
    {330, 11, K::kAmount, "SV-Beiträge", &S::sv_deductions},
    {341, 11, K::kAmount, "SV-Beiträge Sonderzahlungen", &S::sv_special},
    {352, 11, K::kAmount, "SV-Beiträge sonstige Sonderzahlungen", &S::sv_other_special},
    {363, 11, K::kAmount, "SV-Beiträge laufende Bezüge", &S::sv_current},
}};

// In 2020, positions 374 to 384 stay blank. The 2019 layout puts the farm worker allowance at 373
// to 383 instead, so farm_worker reaches the file only in that layout.
constexpr Field<S> kBlank374[] = {{374, 11, K::kBlank, ""}};
constexpr Field<S> kFarmWorker373[] = {
    {373, 11, K::kAmount, "Landarbeiterfreibetrag", &S::farm_worker}};

// 2020 positions 385 to 516; in 2019 one position earlier.
constexpr std::array<Field<S>, 12> kTaxAmounts = {{
    {385, 11, K::kAmount, "Auslandstätigkeit", &S::abroad},
    {396, 11, K::kAmount, "Pendlerpauschale", &S::commuter_allowance},
    {407, 11, K::kAmount, "freiwillige Beiträge", &S::voluntary},
    {418, 11, K::kAmount, "sonstige Sonderzahlungen", &S::other_special},
    {429, 11, K::kAmount, "sonstige steuerfreie Bezüge", &S::other_tax_free},
    {440, 11, K::kAmount, "Summe der übrigen steuerfreien Bezüge", &S::tax_free_total},
    {451, 11, K::kAmount, "steuerpflichtige Bezüge", &S::taxable},
    {462, 11, K::kAmount, "Lohnsteuer", &S::wage_tax},
    {473, 11, K::kAmount, "sonstige Lohnsteuer", &S::other_wage_tax},
    {484, 11, K::kAmount, "Lohnsteuer ohne sonstige Lohnsteuer", &S::wage_tax_less_other},
    {495, 11, K::kAmount, "Sonderzahlungen über dem Jahressechstel", &S::above_sixth},
    {506, 11, K::kCode, "", kZeroAmount},
}};

// These fillers end at 526 in each layout. The 2020 tax block ends at 516 and leaves 10 positions;
// the 2019 one ends at 515 and leaves 11. kAllowances therefore starts at 527 in both.
constexpr Field<S> kBlanks2020At517[] = {{517, 10, K::kBlank, ""}};
constexpr Field<S> kBlanks2019At516[] = {{516, 11, K::kBlank, ""}};

// The constant zero amounts and the "0000" are written as codes, so no record member feeds those
// positions.
constexpr Field<S> kAllowances[] = {
    {527, 11, K::kAmount, "Freibetrag lt. Mitteilung", &S::notified_allowance},
    {538, 11, K::kAmount, "Kirchen- und Gewerkschaftsbeiträge", &S::church_union},
    {549, 11, K::kCode, "", kZeroAmount},
    {560, 11, K::kCode, "", kZeroAmount},
    {571, 4, K::kCode, "", "0000"},
    {575, 11, K::kCode, "", kZeroAmount},
    {586, 11, K::kAmount, "Spesenersatz", &S::travel_refunds},
};

// Positions 597 to 638 are blank in 2020. In 2019 they hold three zero amounts, one blank and
// eight zeros, 11 + 11 + 11 + 1 + 8 = 42 positions as well.
constexpr Field<S> kBlanks2020At597[] = {{597, 42, K::kBlank, ""}};
constexpr Field<S> kZeros2019At597[] = {
    {597, 11, K::kCode, "", kZeroAmount}, {608, 11, K::kCode, "", kZeroAmount},
    {619, 11, K::kCode, "", kZeroAmount}, {630, 1, K::kBlank, ""},
    {631, 8, K::kCode, "", "00000000"},
};

// Common to both layouts from 639 up to 1500, where the child blocks begin; the employer's numbers
// repeat those of the head.
constexpr Field<S> kStatementTail[] = {
    {639, 2, K::kDigits, "Finanzamt Nr.", &S::tax_office_no},
    {641, 7, K::kDigits, "Steuernummer", &S::tax_no},
    {648, 7, K::kDigits, "DVR-Nr.", &S::dvr_no},
    {655, 1, K::kBlank, ""},
    {656, 1, K::kCode, "Korrektur", &S::correction},
    {657, 11, K::kAmount, "MV-Übertragungsbetrag", &S::provision_transfer},
    {668, 38, K::kBlank, ""},
    {706, 2, K::kDigits, "Anzahl Kinder", &S::children},
    {708, 12, K::kBlank, ""},
    {720, 11, K::kAmount, "ausländische Pensionskasse DG", &S::foreign_pension},
    {731, 1, K::kCode, "erhöhter PAB", &S::increased_commuter},
    {732, 11, K::kAmount, "Entwicklungshelfer/Innen", &S::development_aid},
    {743, 11, K::kAmount, "pausch. Reiseaufw. (Jahresbetrag)", &S::travel_lump_sum},
    {754, 2, K::kDigits, "Werkverkehr K-Monate", &S::transport_months},
    {756, 11, K::kAmount, "Pendler-Euro (Jahresbetrag)", &S::commuter_euro},
    {767, 2, K::kDigits, "Monate-Überlassung-Kfz", &S::car_months},
    {769, 36, K::kBlank, ""},
    {805, 1, K::kCode, "erhöhter VAB berücksichtigt", &S::increased_sole_earner},
    {806, 1, K::kCode, "FABO Plus", &S::family_bonus_flag},
    {807, 2, K::kDigits, "FABO Plus Anzahl Kinder", &S::family_bonus_children},
    {809, 11, K::kAmount, "Familienbonus", &S::family_bonus},
    {820, 181, K::kBlank, ""},
    {1001, 30, K::kCode, "Programmversion", &S::version},
    {1031, 470, K::kBlank, ""},
};

// The 15 child slots of 123 positions fill 1501 to 3345, and the closing blank takes the remaining
// 3500 - 3345 = 155 positions.
constexpr int kChildrenEnd = 1500 + kL16ChildSlots * kL16ChildBlockLength;  // 3345
constexpr Field<S> kClosingBlanks[] = {
    {kChildrenEnd + 1, kL16StatementLength - kChildrenEnd, K::kBlank, ""}};

// The fields one position earlier, as the 2019 layout has them.
template <std::size_t N>
constexpr std::array<Field<S>, N> OnePositionEarlier(const std::array<Field<S>, N>& fields) {
  // Copies the table and moves each position back by one at compile time, so the 2019 tables
  // follow the 2020 ones: the family block moves from 283 to 282 and the tax block from 385 to
  // 384.
  std::array<Field<S>, N> out = fields;
  for (Field<S>& field : out) field.position -= 1;
  return out;
}

constexpr auto kFamilyAndSocialInsurance2019 = OnePositionEarlier(kFamilyAndSocialInsurance);
constexpr auto kTaxAmounts2019 = OnePositionEarlier(kTaxAmounts);

using Section = std::span<const Field<S>>;

// These sections follow kStatementHead in this order, each beginning right after the previous one
// ends.
constexpr Section kSections2020[] = {
    kBlank282,   kFamilyAndSocialInsurance, kBlank374,     kTaxAmounts, kBlanks2020At517,
    kAllowances, kBlanks2020At597,          kStatementTail};
// Here there is no blank at 282, and the farm worker allowance stands in place of the blank at
// 374; from kAllowances on, the sections match 2020.
constexpr Section kSections2019[] = {kFamilyAndSocialInsurance2019,
                                     kFarmWorker373,
                                     kTaxAmounts2019,
                                     kBlanks2019At516,
                                     kAllowances,
                                     kZeros2019At597,
                                     kStatementTail};

// Writes each child into its own string so the child table's positions from 1 fit, then pads the
// unused slots with blanks: one child leaves 14 * 123 = 1722 blanks. A refusal names the child by
// first name after the employee.
platform::Status AppendChildBlocks(std::string& out, const L16StatementRecord& record) {
  assert(record.child_blocks.size() <= static_cast<std::size_t>(kL16ChildSlots));
  std::string block;  // the fields count their positions from the block's start
  for (const L16ChildBlock& child : record.child_blocks) {
    block.clear();
    const std::string who = record.who + ", Kind " + child.vorname;
    if (auto s = AppendFields(block, L16ChildBlockFields(), child, {"L1", who}); !s) return s;
    out += block;
  }
  const std::size_t empty = kL16ChildSlots - record.child_blocks.size();
  out.append(empty * kL16ChildBlockLength, ' ');
  return platform::Status::Ok();
}

}  // namespace

// Only the format code "19" selects the 2019 layout; any other code, the empty one included, gives
// 2020.
L16Layout L16LayoutOf(const calc::TaxYear& year) {
  return year.elda_format_codes.l16 == "19" ? L16Layout::k2019 : L16Layout::k2020;
}

std::span<const Field<L16HeaderRecord>> L16HeaderFields() { return kHeaderFields; }
std::span<const Field<L16ChildBlock>> L16ChildBlockFields() { return kChildBlockFields; }

// Builds into a fresh string, which meets AppendL16Statement's need for an empty out; on failure
// the partial string is dropped and only the status returned.
platform::Result<std::string> RenderL16Statement(const EldaFrame& frame,
                                                 const L16StatementRecord& record,
                                                 L16Layout layout) {
  std::string out;
  if (auto s = AppendL16Statement(out, frame, record, layout); !s) return s;
  return out;
}

platform::Status AppendL16Statement(std::string& out, const EldaFrame& frame,
                                    const L16StatementRecord& record, L16Layout layout) {
  // Refusals in the sections below name the record as "Satz L1" followed by the employee.
  const RecordOwner owner{"L1", record.who};
  // The frame writes the record's first 20 positions, starting with "L1" and the running number,
  // then the head table from 21.
  if (auto s =
          frame.AppendRecord(out, "L1", record.number, Section(kStatementHead), record, record.who);
      !s) {
    return s;
  }
  // The sections are appended in table order, and any refused field stops the record there.
  const std::span<const Section> sections =
      layout == L16Layout::k2019 ? std::span<const Section>(kSections2019) : kSections2020;
  for (const Section section : sections) {
    if (auto s = AppendFields(out, section, record, owner); !s) return s;
  }
  // Child blocks follow the tail, which ends at 1500, and the closing blanks follow the last slot.
  if (auto s = AppendChildBlocks(out, record); !s) return s;
  return AppendFields(out, Section(kClosingBlanks), record, owner);
}

}  // namespace elda
