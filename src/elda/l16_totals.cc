#include "elda/l16_totals.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/tax/net_pay.h"
#include "platform/text/decimal.h"
#include "store/records/run_basis.h"

namespace elda {
namespace {

using P = store::PayrollRecord;
using T = L16Totals;

// One rounded term: the payroll value, added to or taken from a sum.
struct Term {
  std::int64_t T::*total;
  int sign;
  const char* label;  // the field of the employee window it comes from
  long double P::*value;
  long double P::*plus = nullptr;  // added to the value before it is rounded
  bool above_zero_only = false;    // 0 in the months in which it is not above 0
};

constexpr Term kTerms[] = {
    {&T::brutto, 1, "Brutto", &P::brutto},
    {&T::sv_beitragsgrundlage, 1, "SV-Beitragsgrundlage", &P::sv_beitragsgrundlage},
    {&T::sv_beitragsgrundlage, 1, "SZ-Anteil in der SV-Beitragsgrundlage",
     &P::special_excess_in_current_basis},
    {&T::sv_beitragsgrundlage, -1, "Überschreitung Jahressechstel", &P::sueberschreitung},
    {&T::sonderzahlung, 1, "Sonderzahlung", &P::sonderzahlung},
    {&T::sv_beitrags_grundlage_sonderzahlung, 1, "SV-Beitragsgrundlage Sonderzahlung",
     &P::sv_beitrags_grundlage_sonderzahlung},
    {&T::sv_beitrags_grundlage_sonderzahlung, 1, "Überschreitung Jahressechstel",
     &P::sueberschreitung},
    {&T::sv_beitrags_grundlage_sonderzahlung, -1, "SZ-Anteil in der SV-Beitragsgrundlage",
     &P::special_excess_in_current_basis},
    {&T::sv_abz_ges, 1, "SV-Abzüge gesamt", &P::sv_abz_ges, &P::service_entgelt_e_card},
    {&T::freibetr, 1, "Freibeträge", &P::freibetr},
    {&T::freibetr, -1, "Freibetrag lt. Mitteilung", &P::freibetr_lt_mitteilg},
    {&T::freibetr, -1, "Pendlerpauschale", &P::norm_arbeitszeit},
    {&T::freibetr, -1, "Auslandstätigkeit", &P::auslands_taet},
    {&T::freibetr, -1, "freiwillige Beiträge", &P::freiwill_beitr},
    {&T::freibetr, -1, "sonstige steuerfreie Bezüge", &P::sonst_steuerfr},
    {&T::freibetr, -1, "Landarbeiterfreibetrag", &P::landarb_frei},
    {&T::spesenersatz, 1, "Spesenersatz", &P::spesenersatz},
    {&T::sachbezuege_abre, 1, "Sachbezüge", &P::sachbezuege_abre},
    {&T::sz_sv_frei, 1, "SZ SV-frei", &P::sz_sv_frei},
    {&T::sueberschreitung, 1, "Überschreitung Jahressechstel", &P::sueberschreitung},
    {&T::sonst_sz, 1, "sonstige Sonderzahlungen", &P::sonst_sz},
    {&T::sonst_sz_sv, 1, "SV sonstige Sonderzahlungen", &P::sonst_sz_sv},
    {&T::sonst_sz_lst, 1, "LSt sonstige Sonderzahlungen", &P::sonst_sz_lst, nullptr, true},
    {&T::lst_gesamt, 1, "Lohnsteuer gesamt", &P::lst_gesamt},
    {&T::sv_dn_gesamt, 1, "SV-DN gesamt", &P::sv_dn_gesamt, &P::service_entgelt_e_card},
    {&T::sv_dn_sz_gesamt, 1, "SV-DN Sonderzahlung", &P::sv_dn_sz_gesamt},
    {&T::freibetr_lt_mitteilg, 1, "Freibetrag lt. Mitteilung", &P::freibetr_lt_mitteilg},
    {&T::norm_arbeitszeit, 1, "Pendlerpauschale", &P::norm_arbeitszeit},
    {&T::fiktive_bmg, 1, "fiktive Bemessungsgrundlage", &P::fiktive_bmg},
    {&T::landarb_frei, 1, "Landarbeiterfreibetrag", &P::landarb_frei},
    {&T::sonst_steuerfr, 1, "sonstige steuerfreie Bezüge", &P::sonst_steuerfr},
    {&T::auslands_taet, 1, "Auslandstätigkeit", &P::auslands_taet},
    {&T::freiwill_beitr, 1, "freiwillige Beiträge", &P::freiwill_beitr},
    {&T::teilentgelt, 1, "Teilentgelt", &P::teilentgelt},
    {&T::tage_teilentgelt, 1, "Tage Teilentgelt", &P::tage_teilentgelt},
    {&T::bmvg_uebertragungs_betrag, 1, "MV-Übertragungsbetrag", &P::bmvg_uebertragungs_betrag},
    {&T::ausl_pens_dg, 1, "ausländische Pensionskasse DG", &P::ausl_pens_dg},
    {&T::fabo_betrag, 1, "Familienbonus", &P::fabo_betrag},
    {&T::bmvg_betrag_cents, 1, "MV-Beitrag", &P::bmvg_betrag},
};

// Beyond this a value has no place in any field; the bound keeps the
// conversion to integers defined.
constexpr long double kCentsLimit = 1e15L;
// A double whose last seven mantissa bits are 0 has at most 46
// significant bits: times 100 (seven bits) it stays exact.
constexpr std::uint64_t kLowMantissaBits = 0x7F;
// Cents below which a value of exactly half a cent has at most 15 digits.
constexpr double kExactHalvesBelow = 1e14;

std::string TooLargeText(const char* label, std::string_view who, const P& p) {
  return "Der Betrag \"" + std::string(label) + "\" " + std::string(who) + " im Monat " +
         std::to_string(p.monat) + "/" + std::to_string(p.jahr) +
         " ist zu groß. Die Datei wurde nicht erstellt.";
}

// Cents with the count in `cents`: false when the value has none. Not an
// optional: returning one from the summing loop stalls on its flag.
inline bool ToCents(long double value, std::int64_t& cents) {
  // Only a value next to a half cent needs the decimal rounding; any other
  // rounds alike in binary: the whole part and the fraction are exact in
  // the working type, so the fraction alone says which way it goes.
  // Stored amounts have 40 significant bits: as doubles they and their
  // hundredfold are exact, and the SSE unit splits them far faster than
  // the x87 unit. A value near a half cent takes the path below, which
  // decides alone.
  const double exact = static_cast<double>(value);
  if (static_cast<long double>(exact) == value &&
      (std::bit_cast<std::uint64_t>(exact) & kLowMantissaBits) == 0) {
    const double scaled = exact * 100.0;
    if (std::fabs(scaled) < static_cast<double>(kCentsLimit)) {
      const auto whole = static_cast<std::int64_t>(scaled);
      const double fraction = scaled - static_cast<double>(whole);
      const double from_half = std::fabs(std::fabs(fraction) - 0.5);
      if (from_half > 2e-6) {
        cents = whole + (fraction > 0.5) - (fraction < -0.5);
        return true;
      }
      // Exactly half a cent: below the bound the value has at most 15
      // digits, all of them kept by the decimal rounding, which then goes
      // away from zero as well.
      if (from_half == 0 && std::fabs(scaled) < kExactHalvesBelow) {
        cents = whole + (fraction > 0 ? 1 : -1);
        return true;
      }
    }
  }
  const long double scaled = value * 100.0L;
  if (std::fabs(scaled) < kCentsLimit) {
    const auto whole = static_cast<std::int64_t>(scaled);
    const long double fraction = scaled - static_cast<long double>(whole);
    if (std::fabs(std::fabs(fraction) - 0.5L) > 1e-6L) {
      cents = whole + (fraction > 0.5L) - (fraction < -0.5L);
      return true;
    }
  }
  const long double rounded = platform::RoundDecimal(value, 2) * 100.0L;
  if (!(std::fabs(rounded) < kCentsLimit)) return false;
  cents = static_cast<std::int64_t>(std::llround(rounded));
  return true;
}

}  // namespace

std::optional<std::int64_t> Cents(long double value) {
  std::int64_t cents = 0;
  if (!ToCents(value, cents)) return std::nullopt;
  return cents;
}

const store::PayrollFieldReader& L16PeriodReader() {
  using R = store::PayrollRecord;
  static const store::PayrollFieldReader::Member kMembers[] = {
      &R::jahr,
      &R::monat,
      &R::brutto,
      &R::sv_beitragsgrundlage,
      &R::special_excess_in_current_basis,
      &R::sueberschreitung,
      &R::sonderzahlung,
      &R::sv_beitrags_grundlage_sonderzahlung,
      &R::sv_abz_ges,
      &R::service_entgelt_e_card,
      &R::freibetr,
      &R::freibetr_lt_mitteilg,
      &R::norm_arbeitszeit,
      &R::auslands_taet,
      &R::freiwill_beitr,
      &R::sonst_steuerfr,
      &R::landarb_frei,
      &R::spesenersatz,
      &R::sachbezuege_abre,
      &R::sz_sv_frei,
      &R::sonst_sz,
      &R::sonst_sz_sv,
      &R::sonst_sz_lst,
      &R::lst_gesamt,
      &R::sv_dn_gesamt,
      &R::sv_dn_sz_gesamt,
      &R::fiktive_bmg,
      &R::teilentgelt,
      &R::tage_teilentgelt,
      &R::bmvg_uebertragungs_betrag,
      &R::ausl_pens_dg,
      &R::fabo_betrag,
      &R::bmvg_betrag,
      &R::alleinverdiener,
  };
  static const store::PayrollFieldReader kReader(kMembers);
  return kReader;
}

platform::Status AddL16Period(L16Totals& t, const store::PayrollRecord& p, std::string_view who,
                              std::string_view bytes) {
  for (const Term& term : kTerms) {
    long double value = p.*term.value;
    if (term.plus != nullptr) value += p.*term.plus;
    if (term.above_zero_only && !(value > 0)) value = 0;
    if (value == 0) continue;  // most terms of most months
    std::int64_t cents = 0;
    if (!ToCents(value, cents)) {
      return platform::Status::Error(TooLargeText(term.label, who, p));
    }
    t.*term.total += term.sign * cents;
  }
  if (!NoteL16Month(t.year, p, bytes)) {
    return platform::Status::Error(TooLargeText("LSt sonstige Sonderzahlungen", who, p));
  }
  t.bmvg_betrag += p.bmvg_betrag;
  if (p.bmvg_betrag != 0) {
    if (p.monat < t.first_bmvg_month) t.first_bmvg_month = p.monat;
    if (p.monat > t.last_bmvg_month) t.last_bmvg_month = p.monat;
  }
  return platform::Status::Ok();
}

platform::Result<L16Totals> SumL16Totals(std::span<const store::PayrollRecord> periods,
                                         std::string_view who) {
  L16Totals t;
  for (const P& p : periods) {
    if (auto status = AddL16Period(t, p, who, p.raw); !status) return status;
  }
  return t;
}

bool NoteL16Month(L16YearBasis& y, const store::PayrollRecord& p, std::string_view bytes) {
  std::int64_t deducted = 0;
  const bool counted = !(p.sonst_sz_lst < 0) || ToCents(-p.sonst_sz_lst, deducted);
  // Most periods' checksums decide nothing: they are asked at the end.
  const std::optional<store::RunBasis> basis = store::ReadRunBasisUnchecked(bytes);
  if (basis) {
    // The run grants either credit only for a child (MonthlyWageTax).
    const bool child = basis->children > 0;
    y.months.push_back({p.monat, bytes, basis->single_parent && child, p.alleinverdiener && child});
  } else {
    y.month_without_basis = true;
  }
  if (deducted != 0) {
    y.deductions.push_back(
        {p.sonst_sz_lst, deducted, basis ? static_cast<int>(y.months.size()) - 1 : -1,
         basis && calc::IsCommuterEuroDeduction(p.sonst_sz_lst, basis->commuter_euro)});
  }
  // At least a cent, as the sum counts it.
  if (p.fabo_betrag >= 0.005L && p.monat >= y.last_bonus_month) {
    y.last_bonus_month = p.monat;
    y.last_bonus = basis ? static_cast<int>(y.months.size()) - 1 : -1;
  }
  return counted;
}

L16FamilyBonus FamilyBonusOfYear(bool granted, std::int32_t basis_children,
                                 std::int32_t record_children) {
  if (!granted) return {record_children > 0, record_children};
  if (basis_children > 0) return {true, basis_children};
  return {true, record_children > 0 ? record_children : 1};
}

namespace {

// The noted months' bases, each checksum asked once at most.
class NotedBases {
 public:
  using Month = L16YearBasis::Month;
  explicit NotedBases(const std::vector<Month>& months)
      : months_(months), holds_(months.size(), kUnasked) {}

  bool Holds(std::size_t i) {
    if (holds_[i] == kUnasked) holds_[i] = store::RunBasisHolds(months_[i].bytes) ? kYes : kNo;
    return holds_[i] == kYes;
  }
  // Of one that holds.
  store::RunBasis Basis(std::size_t i) const {
    return *store::ReadRunBasisUnchecked(months_[i].bytes);
  }
  // The latest month whose basis holds (of one month, the later in file
  // order), asked from the latest back.
  std::optional<std::size_t> Latest() {
    for (;;) {
      std::optional<std::size_t> latest;
      for (std::size_t i = 0; i < months_.size(); ++i) {
        if (holds_[i] != kNo && (!latest || months_[i].month >= months_[*latest].month)) {
          latest = i;
        }
      }
      if (!latest || Holds(*latest)) return latest;
    }
  }
  // Whether a month with `credit` has a basis that holds.
  bool AnyHolds(bool Month::*credit) {
    for (std::size_t i = 0; i < months_.size(); ++i) {
      if (months_[i].*credit && Holds(i)) return true;
    }
    return false;
  }
  bool AllHold() {
    for (std::size_t i = 0; i < months_.size(); ++i) {
      if (!Holds(i)) return false;
    }
    return true;
  }

 private:
  enum Answer : signed char { kUnasked, kYes, kNo };
  const std::vector<Month>& months_;
  std::vector<Answer> holds_;
};

// A credit is flagged where a month's basis shows it granted. Where none
// does, the record's flag stands unless every month of the year has a
// basis: a month without one may have granted it. Only a flag the record
// sets needs the checksums of the months that deny it.
bool CreditOfYear(NotedBases& bases, const L16YearBasis& y, bool L16YearBasis::Month::*credit,
                  bool record) {
  if (bases.AnyHolds(credit)) return true;
  if (!record || y.month_without_basis) return record;
  return !bases.AllHold();
}

}  // namespace

L16RecordValues L16ValuesOfYear(const L16YearBasis& y, const store::EmployeeRecord& e,
                                bool bonus_granted) {
  NotedBases bases(y.months);
  L16RecordValues v;
  const int bonus = y.last_bonus;
  const std::int32_t bonus_children =
      bonus >= 0 && bases.Holds(bonus) ? bases.Basis(bonus).family_bonus_children : 0;
  v.family_bonus = FamilyBonusOfYear(bonus_granted, bonus_children, e.kfabo);
  // A basis that does not hold may be another program's, or an earlier
  // run's: only the record's commuter euro can tell its deduction then.
  for (const L16YearBasis::Deduction& d : y.deductions) {
    if (calc::IsCommuterEuroDeduction(d.stored, e.bpend) ||
        (d.of_basis && bases.Holds(static_cast<std::size_t>(d.month)))) {
      v.commuter_euro += d.cents;
    }
  }
  const std::optional<std::size_t> last = bases.Latest();
  if (!last) {
    v.sole_earner = e.alleinverdiener;
    v.single_parent = e.gr_pendl_pausch;
    v.children = e.anzahl_kinder;
    v.free_employee = e.freier_dn;
    v.special_entitlement = e.sz_anspruch;
    return v;
  }
  const store::RunBasis basis = bases.Basis(*last);
  v.sole_earner =
      CreditOfYear(bases, y, &L16YearBasis::Month::sole_earner_credit, e.alleinverdiener);
  v.single_parent =
      CreditOfYear(bases, y, &L16YearBasis::Month::single_parent_credit, e.gr_pendl_pausch);
  v.children = basis.children;
  v.free_employee = basis.free_employee;
  v.special_entitlement = basis.special_entitlement;
  return v;
}

}  // namespace elda
