#include "payroll/fields/unstored_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/calculate_payroll.h"
#include "payroll/window/form_rows.h"
#include "platform/text/decimal.h"

namespace payroll {
namespace {

using calc::PayrollFields;
using calc::PayrollInput;
using calc::TaxYear;
using P = store::PayrollRecord;

// More children than any employee has: a month's count is looked for up
// to here.
constexpr int kMostChildren = 20;
// The days of the contribution ceiling the window accepts.
constexpr int kMostCeilingDays = 30;
// An annual commuter euro that stands for any other.
constexpr long double kAnyCommuterEuro = 12;

// What a changed wage tax changes after it.
constexpr unsigned kAfterWageTax = kWageTax | kFamilyBonus | kTotalTax | kNet;
constexpr unsigned kAfterSv = kSv | kSvSpecial | kTaxBase | kSpecialTax | kAfterWageTax;
// What moves the contribution base moves.
constexpr unsigned kBase = kFictitiousBase | kMv | kAfterSv;

std::string Two(long double value) { return platform::FormatFixed(value, 2); }
std::string YesNo(bool on) { return on ? "ja" : "nein"; }

using Others =
    std::function<std::vector<PayrollInput>(const TaxYear&, const PayrollInput&, const P&)>;

// A box, whose other value is the only one it can have; `box` gives it in
// an input.
template <typename Box>
UnstoredField BoxField(std::string_view control, std::string_view label, Stage stage,
                       unsigned reach, store::RunBasisField basis, Box box) {
  return {control,
          label,
          stage,
          reach,
          basis,
          [box](const PayrollInput& in) { return YesNo(box(in)); },
          [box](const TaxYear&, const PayrollInput& from, const P&) {
            PayrollInput other = from;
            box(other) = !box(from);
            return std::vector<PayrollInput>{other};
          },
          [box, control](const PayrollInput& in) {
            return std::vector<WindowValue>{{control, true, "", box(in)}};
          },
          [box](PayrollInput& to, const PayrollInput& from) { box(to) = box(from); }};
}

// An amount edit shown with two decimals.
UnstoredField AmountField(std::string_view control, std::string_view label, Stage stage,
                          unsigned reach, store::RunBasisField basis,
                          long double PayrollInput::*member, Others others,
                          Others probes = nullptr) {
  return {control,
          label,
          stage,
          reach,
          basis,
          [member](const PayrollInput& in) { return platform::FormatNumber(in.*member, 2); },
          std::move(others),
          [member, control](const PayrollInput& in) {
            return std::vector<WindowValue>{{control, false, FormAmountText(in.*member)}};
          },
          [member](PayrollInput& to, const PayrollInput& from) { to.*member = from.*member; },
          std::move(probes)};
}

// A whole number shown as it is.
UnstoredField CountField(std::string_view control, std::string_view label, Stage stage,
                         unsigned reach, store::RunBasisField basis, int PayrollInput::*member,
                         Others others, Others probes = nullptr) {
  return {control,
          label,
          stage,
          reach,
          basis,
          [member](const PayrollInput& in) { return std::to_string(in.*member); },
          std::move(others),
          [member, control](const PayrollInput& in) {
            return std::vector<WindowValue>{{control, false, std::to_string(in.*member)}};
          },
          [member](PayrollInput& to, const PayrollInput& from) { to.*member = from.*member; },
          std::move(probes)};
}

// The input with each of `values` that is not `from`'s.
std::vector<PayrollInput> WithAmounts(const PayrollInput& from, long double PayrollInput::*member,
                                      std::vector<long double> values) {
  std::vector<PayrollInput> others;
  for (long double value : values) {
    if (value < 0 || Two(value) == Two(from.*member)) continue;
    if (std::any_of(others.begin(), others.end(),
                    [&](const PayrollInput& o) { return Two(o.*member) == Two(value); })) {
      continue;
    }
    PayrollInput other = from;
    other.*member = value;
    others.push_back(std::move(other));
  }
  return others;
}

// Every other count up to kMostChildren, the nearest first.
std::vector<PayrollInput> OtherChildCounts(const TaxYear&, const PayrollInput& from, const P&) {
  std::vector<int> counts;
  for (int children = 0; children <= kMostChildren; ++children) {
    if (children != from.children) counts.push_back(children);
  }
  std::stable_sort(counts.begin(), counts.end(), [&](int a, int b) {
    return std::abs(a - from.children) < std::abs(b - from.children);
  });
  std::vector<PayrollInput> others;
  for (int children : counts) {
    PayrollInput other = from;
    other.children = children;
    others.push_back(std::move(other));
  }
  return others;
}

// `from` with `days` of the ceiling, where that is another count the
// window takes and not among `others` yet.
void AddDays(std::vector<PayrollInput>& others, const PayrollInput& from, long double days) {
  if (days < 1 || days > kMostCeilingDays || days == from.ceiling_days) return;
  if (std::any_of(others.begin(), others.end(),
                  [&](const PayrollInput& o) { return o.ceiling_days == days; })) {
    return;
  }
  PayrollInput other = from;
  other.ceiling_days = static_cast<int>(days);
  others.push_back(std::move(other));
}

// The current base of the month's contributions.
long double CurrentBase(const P& month) {
  return month.sv_beitragsgrundlage - month.sueberschreitung;
}

// The days a capped base tells: the current base capped at the days'
// ceiling, or lifted to it by a base before part-time, is a whole number
// of daily ceilings.
std::vector<PayrollInput> OtherCeilingDays(const TaxYear& tax_year, const PayrollInput& from,
                                           const P& month) {
  std::vector<PayrollInput> others;
  if (tax_year.daily_ceiling <= 0) return others;
  const long double pay = month.brutto - month.sv_freibetrag + month.sachbezuege_abre;
  for (long double base : {CurrentBase(month), pay + month.fiktive_bmg}) {
    const long double days = std::round(base / tax_year.daily_ceiling);
    if (Two(days * tax_year.daily_ceiling) == Two(base)) AddDays(others, from, days);
  }
  return others;
}

// A base below the ceiling of `from`'s days tells only that the month had
// at least as many days as it takes: the fewest stand for them.
std::vector<PayrollInput> FewestUncappingDays(const TaxYear& tax_year, const PayrollInput& from,
                                              const P& month) {
  std::vector<PayrollInput> others;
  const long double current = CurrentBase(month);
  if (tax_year.daily_ceiling > 0 && current < from.ceiling_days * tax_year.daily_ceiling) {
    AddDays(others, from, std::max<long double>(1, std::ceil(current / tax_year.daily_ceiling)));
  }
  return others;
}

// Not deducted, any commuter euro gives the month alike: a euro a month
// stands for them.
std::vector<PayrollInput> AnyCommuterEuro(const TaxYear&, const PayrollInput& from, const P&) {
  if (from.commuter_euro_monthly) return {};
  return WithAmounts(from, &PayrollInput::commuter_euro, {kAnyCommuterEuro});
}

// Salary or hourly pay: two boxes that exclude each other.
UnstoredField PayKindField() {
  return {"AngestellterCheckBox",
          "Entlohnung",
          Stage::kGross,
          kEveryResult,
          store::kBasisPayKind,
          [](const PayrollInput& in) {
            return std::string(in.pay.salaried ? "Gehalt" : "Std-Lohn (Zeitlohn)");
          },
          [](const TaxYear&, const PayrollInput& from, const P&) {
            PayrollInput other = from;
            other.pay.salaried = from.pay.hourly;
            other.pay.hourly = from.pay.salaried;
            return std::vector<PayrollInput>{other};
          },
          [](const PayrollInput& in) {
            return std::vector<WindowValue>{{"AngestellterCheckBox", true, "", in.pay.salaried},
                                            {"ArbeiterCheckBox", true, "", in.pay.hourly}};
          },
          [](PayrollInput& to, const PayrollInput& from) {
            to.pay.salaried = from.pay.salaried;
            to.pay.hourly = from.pay.hourly;
          }};
}

std::vector<UnstoredField> MakeFields() {
  using S = Stage;
  return {
      CountField("AnzahlKinderEdit", "Kinder", S::kTax, kAfterWageTax, store::kBasisChildren,
                 &PayrollInput::children, OtherChildCounts),
      BoxField(
          "grPendlPausch", "Alleinerzieher", S::kTax, kAfterWageTax, store::kBasisSingleParent,
          [](auto& in) -> auto& { return in.single_parent; }),
      // The monthly deduction of the commuter euro is a twelfth of it.
      AmountField(
          "BPEND_Edit", "Pendler-Euro (Jahresbetrag)", S::kTax, kOtherTax | kTotalTax | kNet,
          store::kBasisCommuterEuro, &PayrollInput::commuter_euro,
          [](const TaxYear&, const PayrollInput& from, const P& month) {
            return WithAmounts(from, &PayrollInput::commuter_euro, {0, -12 * month.sonst_sz_lst});
          },
          AnyCommuterEuro),
      // A box of the window alone, which no record keeps.
      BoxField(
          "CheckBox32", "Pendler-Euro monatlich berücksichtigen", S::kTax,
          kOtherTax | kTotalTax | kNet, store::kBasisCommuterEuroMonthly,
          [](auto& in) -> auto& { return in.commuter_euro_monthly; }),
      BoxField(
          "KaerntenCheckBox", "Kärnten (LK.SZ)", S::kInsurance, kRates | kAfterSv,
          store::kBasisCarinthia, [](auto& in) -> auto& { return in.carinthia; }),
      BoxField(
          "BMVGcheckBox", "BMVG", S::kInsurance, kMv, store::kBasisMv,
          [](auto& in) -> auto& { return in.mv_applies; }),
      PayKindField(),
      BoxField(
          "freierDNcheckBox", "freier DN", S::kInsurance, kBase, store::kBasisFreeEmployee,
          [](auto& in) -> auto& { return in.free_employee; }),
      BoxField(
          "SZanspruchCheckBox", "SZ-Anspruch", S::kInsurance, kBase,
          store::kBasisSpecialEntitlement,
          [](auto& in) -> auto& { return in.special_entitlement; }),
      BoxField(
          "UeberwiegNachtarbeitCheckBox", "überw. Nachtarbeit", S::kTax,
          kTaxFree | kTaxBase | kAfterWageTax, store::kBasisNightWork,
          [](auto& in) -> auto& { return in.pay.mostly_night_work; }),
      // The sixth entered by hand is stored; whether it counted is not.
      BoxField(
          "JSmanuellCB", "J 1/6 manuell", S::kGross, kSixth | kAfterSv, store::kBasisManualSixth,
          [](auto& in) -> auto& { return in.manual_sixth; }),
      // A base before part-time above the pay shows as the fictitious base.
      AmountField("beitrGrundlVorAltZeilzEdit", "BG v. ATZ", S::kInsurance, kBase,
                  store::kBasisBaseBeforePartTime, &PayrollInput::base_before_part_time,
                  [](const TaxYear&, const PayrollInput& from, const P& month) {
                    const long double pay =
                        month.brutto - month.sv_freibetrag + month.sachbezuege_abre;
                    return WithAmounts(from, &PayrollInput::base_before_part_time,
                                       {0, pay + month.fiktive_bmg});
                  }),
      // The days of the ceiling belong to the window; each month chosen
      // starts with 30.
      CountField("TageMaxSV", "Tage HB", S::kInsurance, kBase, store::kBasisCeilingDays,
                 &PayrollInput::ceiling_days, OtherCeilingDays, FewestUncappingDays),
      // Another box of the window alone; unticked, the refunds entered,
      // which the period stores, count.
      BoxField(
          "AMPFGautoCheckBox", "AMPFG automatisch berechnen", S::kInsurance, kAfterSv,
          store::kBasisAmpfgAuto, [](auto& in) -> auto& { return in.ampfg_auto; }),
  };
}

// The claims: the credits, allowances and exemptions an employee
// declares, and the statuses that change his contributions without a
// stored result of their own. BMVG (by its contribution), Carinthia (the
// special-payment rate), the base before part-time (the fictitious base),
// the manual sixth (the sixth), the days (the capped base) and the pay
// kind (the gross) are each told by a result the period stores.
std::vector<UnstoredField> WithClaims(std::vector<UnstoredField> fields) {
  using Claims = std::function<bool(const PayrollInput&, const PayrollInput&)>;
  const auto claim = [&](std::string_view control, Claims claims_more) {
    for (UnstoredField& field : fields) {
      if (field.control == control) field.claims_more = std::move(claims_more);
    }
  };
  const auto box = [](bool PayrollInput::*member) {
    return [member](const PayrollInput& a, const PayrollInput& b) {
      return a.*member && !(b.*member);
    };
  };
  claim("AnzahlKinderEdit",
        [](const PayrollInput& a, const PayrollInput& b) { return a.children > b.children; });
  claim("grPendlPausch", box(&PayrollInput::single_parent));
  claim("BPEND_Edit", [](const PayrollInput& a, const PayrollInput& b) {
    return platform::RoundDecimal(a.commuter_euro, 2) > platform::RoundDecimal(b.commuter_euro, 2);
  });
  claim("CheckBox32", box(&PayrollInput::commuter_euro_monthly));
  claim("freierDNcheckBox", box(&PayrollInput::free_employee));
  claim("SZanspruchCheckBox", box(&PayrollInput::special_entitlement));
  claim("UeberwiegNachtarbeitCheckBox", [](const PayrollInput& a, const PayrollInput& b) {
    return a.pay.mostly_night_work && !b.pay.mostly_night_work;
  });
  // Ticked, it lowers the contributions of low pay.
  claim("AMPFGautoCheckBox", box(&PayrollInput::ampfg_auto));
  return fields;
}

}  // namespace

const std::vector<UnstoredField>& UnstoredFields() {
  static const std::vector<UnstoredField> fields = WithClaims(MakeFields());
  return fields;
}

const UnstoredField* FieldShownIn(std::string_view control) {
  const std::vector<UnstoredField>& fields = UnstoredFields();
  const auto field = std::find_if(fields.begin(), fields.end(), [&](const UnstoredField& f) {
    const std::vector<WindowValue> shown = f.window(PayrollInput());
    return std::any_of(shown.begin(), shown.end(),
                       [&](const WindowValue& w) { return w.control == control; });
  });
  return field == fields.end() ? nullptr : &*field;
}

}  // namespace payroll
