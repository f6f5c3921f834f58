#include "elda/mbgm_settlement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/text/decimal.h"
#include "platform/text/trim.h"
#include "store/record_files/field_format.h"

namespace elda {
namespace {

// Beyond this a value has no place in an 11-digit field anyway; the bound
// keeps the conversion to integers defined.
constexpr long double kScaledLimit = 1e15L;

std::optional<std::int64_t> Scaled(long double value, int decimals) {
  // Most amounts lie clearly off a half cent: their cents need no digits.
  if (long long cents = 0; decimals == 2 && platform::ClearCents(value, cents)) return cents;
  const long double scaled = platform::RoundDecimal(value, decimals) * std::pow(10.0L, decimals);
  if (!(std::fabs(scaled) < kScaledLimit)) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(scaled));
}

bool IsZeroCents(long double value) {
  // Most bases are exactly zero or far from it; rounding is monotone, so
  // those need no decimal rounding to tell.
  if (value == 0) return true;
  if (std::fabs(value) >= 0.01L) return false;
  const auto cents = Scaled(value, 2);
  return cents && *cents == 0;
}

// Scaled(rate, 3) for the few rates a run uses (fixed ones and the
// group's), remembered, as the rounding through decimal digits is slow.
std::optional<std::int64_t> RateThousandths(long double rate) {
  struct Entry {
    long double rate;
    std::optional<std::int64_t> thousandths;
  };
  constexpr std::size_t kEntries = 16;
  thread_local Entry entries[kEntries];
  thread_local std::size_t used = 0;
  thread_local std::size_t next = 0;
  for (std::size_t i = 0; i < used; ++i) {
    if (entries[i].rate == rate) return entries[i].thousandths;
  }
  Entry& entry = entries[next];
  entry = {rate, Scaled(rate, 3)};
  next = (next + 1) % kEntries;
  used = std::max(used, next == 0 ? kEntries : next);
  return entry.thousandths;
}

bool IsReduction(std::string_view code) { return !code.empty() && code[0] == 'A'; }

// Collects the blocks; after the first failure it adds nothing more.
class Blocks {
 public:
  explicit Blocks(std::string_view who) : who_(who) {}

  void Open(std::string_view kind, long double base) {
    if (!status_) return;
    const auto cents = Scaled(base, 2);
    if (!cents) {
      Fail("BS", "Betrag der Verrechnungsbasis " + std::string(kind), 11);
      return;
    }
    blocks_.push_back({0, std::string(kind), *cents, {}});
  }

  // A position whose amount is `rate` percent of `base`, taken negative for
  // the reductions.
  void Rate(std::string_view code, long double base, long double rate) {
    if (!status_) return;
    const long double applied = IsReduction(code) ? -rate : rate;
    Add(code, rate, base * applied * 0.01L);
  }

  // A position whose amount is entered, not computed.
  void Amount(std::string_view code, long double rate, long double amount) {
    if (!status_) return;
    Add(code, rate, amount);
  }

  platform::Result<std::vector<MbgmBaseRecord>> Take() && {
    if (!status_) return status_;
    return std::move(blocks_);
  }

 private:
  void Add(std::string_view code, long double rate, long double amount) {
    const auto rounded = store::RoundMoney(amount);
    if (!rounded) {
      Fail("V1", "Betrag der Position " + std::string(code), 11);
      return;
    }
    // RoundMoney gives whole cents below 2^31, off by far less than half a
    // cent, so this is what Scaled(*rounded, 2) gives, without the digits.
    const std::int64_t cents = std::llround(*rounded * 100);
    const auto thousandths = RateThousandths(std::fabs(rate));
    if (!thousandths) {
      Fail("V1", "Prozentsatz der Position " + std::string(code), 6);
      return;
    }
    blocks_.back().positions.push_back(
        {0, std::string(code), IsReduction(code) ? "-" : "+", *thousandths, cents});
  }

  void Fail(std::string_view record_type, const std::string& label, int width) {
    status_ = platform::Status::Error(DoesNotFitText({record_type, who_}, label, width));
  }

  std::string_view who_;
  std::vector<MbgmBaseRecord> blocks_;
  platform::Status status_ = platform::Status::Ok();
};

// The blocks in the order they are written; a position names the blocks
// it belongs to as a set of these bits.
enum Block : unsigned {
  kAB = 1u << 0,   // general base
  kSZ = 1u << 1,   // special payments
  kAZ = 1u << 2,   // part-time work before retirement
  kSA = 1u << 3,   // special payment during part-time work before retirement
  kUU = 1u << 4,   // unpaid leave
  kBV = 1u << 5,   // company staff provision
  kBB = 1u << 6,   // staff-provision surcharge
  kSO = 1u << 7,   // employer levy of a casual or short marginal employment
  kSW = 1u << 8,   // bad-weather compensation
  kEH = 1u << 9,   // development aid workers
  kSE = 1u << 10,  // service fee
  kAA = 1u << 11,  // termination levy
  kBE = 1u << 12,  // contributory one-off payment
};

constexpr const char* kBlockKinds[] = {"AB", "SZ", "AZ", "SA", "UU", "BV", "BB",
                                       "SO", "SW", "EH", "SE", "AA", "BE"};

enum class RateFrom {
  kYear,               // the tax year's fixed rate of the position
  kStaffProvision,     // the tax year's staff-provision rate
  kTariffCurrent,      // the group's tariff rate of current pay
  kTariffSpecial,      // the group's tariff rate of special payments
  kTariffUnpaidLeave,  // that of current pay less its reduction in unpaid leave
  kZ05Period,          // the tax year's Z05 rate of the pay period
  kWhole,              // 100: the entered amount is the whole base
};

struct Rate {
  RateFrom from;
  long double calc::MbgmPositionRates::*fixed = nullptr;
};

constexpr Rate Fixed(long double calc::MbgmPositionRates::*rate) { return {RateFrom::kYear, rate}; }

enum class When {
  kAlways,
  kBandGroup,       // the block's refund group is `group`, where the block lets the bands count
  kGroup,           // the block's refund group is `group`
  kTicked,          // `tick` is ticked
  kTickedOrdinary,  // `tick` is ticked and the employment is ordinary
  kGroupClass,      // the employment group is of contribution-group class `group_class`
};

struct Condition {
  When when = When::kAlways;
  const char* group = nullptr;
  store::DeductionCode tick = store::kCodeA07;
  int group_class = 0;
};

constexpr Condition Always() { return {}; }
constexpr Condition BandGroup(const char* group) { return {When::kBandGroup, group}; }
constexpr Condition Group(const char* group) { return {When::kGroup, group}; }
constexpr Condition Ticked(store::DeductionCode code) { return {When::kTicked, nullptr, code}; }
constexpr Condition TickedOrdinary(store::DeductionCode code) {
  return {When::kTickedOrdinary, nullptr, code};
}
constexpr Condition GroupClass(int group_class) {
  return {When::kGroupClass, nullptr, store::kCodeA07, group_class};
}

// A position: in each block it names, written when its condition holds,
// with its amount either the rate's share of the block's base or entered.
struct Position {
  const char* code;
  unsigned blocks;
  Rate rate;
  Condition condition;
  long double store::PayrollRecord::*entered = nullptr;
  // Before the position the block's base becomes the special-payment base
  // before part-time retirement when that is greater, where the year says so.
  bool raises_special_base = false;
};

using R = calc::MbgmPositionRates;
using store::PayrollRecord;

// In table order, which is the order within every block.
constexpr Position kPositions[] = {
    {"T01", kAB | kBE, {RateFrom::kTariffCurrent}, Always()},
    {"T02", kSZ, {RateFrom::kTariffSpecial}, Always()},
    {"T03", kUU, {RateFrom::kTariffUnpaidLeave}, Always()},
    {"A01", kAB | kSZ | kAZ | kSA | kUU, Fixed(&R::a01), BandGroup("N25c")},
    {"A02", kAB | kSZ | kAZ | kSA | kUU, Fixed(&R::a02), BandGroup("N25b")},
    {"A03", kAB | kSZ | kAZ | kSA | kUU, Fixed(&R::a03), BandGroup("N25a")},
    {"A04", kAB | kSZ | kUU, Fixed(&R::a04), Group("N25d")},
    {"A05", kAB | kSZ | kUU, Fixed(&R::a05), Group("N25e")},
    {"A07", kAB, Fixed(&R::a07), Ticked(store::kCodeA07)},
    {"A08", kAB | kSZ | kUU, Fixed(&R::a08), Ticked(store::kCodeA08)},
    {"A09", kAB | kUU, Fixed(&R::a09), Ticked(store::kCodeA09)},
    {"A09", kSZ, Fixed(&R::a09), Ticked(store::kCodeA09), nullptr, true},
    {"A10", kAB | kSZ | kUU, Fixed(&R::a10), Ticked(store::kCodeA10)},
    {"A11", kAB | kSZ, Fixed(&R::a11), Ticked(store::kCodeA11)},
    {"A12", kAB | kSZ | kUU, Fixed(&R::a12), Ticked(store::kCodeA12)},
    {"A13", kAB | kSZ | kUU, Fixed(&R::a13), Ticked(store::kCodeA13)},
    {"A14", kAB | kSZ | kUU, Fixed(&R::a14), Ticked(store::kCodeA14)},
    {"A15", kAB | kSZ, Fixed(&R::a15), Ticked(store::kCodeA15)},
    {"Z01", kAB | kSZ, Fixed(&R::z01), TickedOrdinary(store::kCodeZ01)},
    {"Z01", kSO, Fixed(&R::z01), Always()},
    {"Z05", kAB | kSZ | kUU, {RateFrom::kZ05Period}, Ticked(store::kCodeZ05)},
    {"Z10", kSZ | kUU, Fixed(&R::z10), Ticked(store::kCodeZ10)},
    {"V01", kBV, {RateFrom::kStaffProvision}, Always(), &PayrollRecord::bmvg_betrag},
    {"Z04", kBB, Fixed(&R::z04), Always(), &PayrollRecord::mv_zuschlag},
    {"Z11", kSW, Fixed(&R::z11_class1), GroupClass(1)},
    {"Z11", kSW, Fixed(&R::z11_class2), GroupClass(2)},
    {"Z06", kSW, Fixed(&R::z06), GroupClass(0)},
    {"Z07", kEH, Fixed(&R::z07), Always()},
    {"Z02", kSE, {RateFrom::kWhole}, Always(), &PayrollRecord::service_entgelt_e_card},
    {"Z03", kAA, {RateFrom::kWhole}, Always(), &PayrollRecord::aa_aufloesungsabgabe},
};

// A block as its positions see it.
struct BlockFacts {
  Block block;
  long double shown;         // carried by the "BS" record; the tariff positions' base
  long double base;          // the other positions' base
  const std::string* group;  // the refund group that applies
  bool bands_count = true;   // whether the bands A01-A03 may be written
};

bool IsBandGroup(const std::string& group) {
  return group == "N25a" || group == "N25b" || group == "N25c";
}

// Writes blocks with the positions of the table that apply to them.
class Settlement {
 public:
  // `ordinary`: the pay period makes neither a casual nor a short
  // employment.
  Settlement(const PayrollRecord& p, bool ordinary, const calc::TaxYear& year, std::string_view who)
      : p_(p),
        year_(year),
        has_group_(!platform::Trim(p.m_bsgr).empty()),
        ordinary_(ordinary),
        blocks_(who) {}

  // Returns the positions' base as the block leaves it.
  long double Settle(BlockFacts b) {
    blocks_.Open(kBlockKinds[std::countr_zero(static_cast<unsigned>(b.block))], b.shown);
    for (const Position& pos : kPositions) {
      if ((pos.blocks & b.block) == 0 || !Holds(pos.condition, b)) continue;
      if (pos.raises_special_base && year_.mbgm_a09_raises_special_base) {
        b.base = std::max(b.base, p_.sa_sz_altersteilzeit);
      }
      const long double rate = RateOf(pos.rate);
      if (pos.entered != nullptr) {
        blocks_.Amount(pos.code, rate, p_.*pos.entered);
      } else {
        blocks_.Rate(pos.code, IsTariff(pos.rate.from) ? b.shown : b.base, rate);
      }
    }
    return b.base;
  }

  // A block whose base is carried and used alike, with the refund group
  // of current pay.
  void Settle(Block block, long double base) {
    Settle({block, base, base, &p_.ampfg_rueck_verr_gruppe});
  }

  platform::Result<std::vector<MbgmBaseRecord>> Take() && { return std::move(blocks_).Take(); }

 private:
  static bool IsTariff(RateFrom from) {
    return from == RateFrom::kTariffCurrent || from == RateFrom::kTariffSpecial ||
           from == RateFrom::kTariffUnpaidLeave;
  }

  bool Holds(const Condition& c, const BlockFacts& b) const {
    switch (c.when) {
      case When::kAlways:
        return true;
      case When::kBandGroup:
        return b.bands_count && *b.group == c.group;
      case When::kGroup:
        return *b.group == c.group;
      case When::kTicked:
        return p_.deduction_codes[c.tick];
      case When::kTickedOrdinary:
        return p_.deduction_codes[c.tick] && ordinary_;
      case When::kGroupClass:
        return store::ContributionGroupClass(p_.m_bsgr) == c.group_class;
    }
    return false;
  }

  long double RateOf(const Rate& rate) const {
    switch (rate.from) {
      case RateFrom::kYear:
        return year_.mbgm_rates.*rate.fixed;
      case RateFrom::kStaffProvision:
        return year_.staff_provision_rate;
      case RateFrom::kTariffCurrent:
        return has_group_ ? p_.total_rate_current_pay : 0;
      case RateFrom::kTariffSpecial:
        return has_group_ ? p_.total_rate_special_payments : 0;
      case RateFrom::kTariffUnpaidLeave:
        return (has_group_ ? p_.total_rate_current_pay : 0) - p_.ku_lk_wf_minderung;
      case RateFrom::kZ05Period:
        return year_.Z05Rate(p_.jahr, p_.monat);
      case RateFrom::kWhole:
        return 100;
    }
    return 0;
  }

  const PayrollRecord& p_;
  const calc::TaxYear& year_;
  const bool has_group_;
  const bool ordinary_;
  Blocks blocks_;
};

}  // namespace

platform::Result<std::vector<MbgmBaseRecord>> MbgmSettlementBlocks(const PayrollRecord& p,
                                                                   bool free_employee,
                                                                   const calc::TaxYear& year,
                                                                   std::string_view who) {
  const std::string& group = p.ampfg_rueck_verr_gruppe;
  const std::string& group_sz = p.ampfg_rueck_verr_gruppe_sz;
  const bool ordinary = EmploymentKindOf(p.von_datum, p.bis_datum) == EmploymentKind::kOrdinary;
  Settlement settlement(p, ordinary, year, who);

  long double b = p.sv_beitragsgrundlage - p.sueberschreitung + p.fiktive_bmg - p.teilentgelt -
                  p.uu_beitr_grdl_unbez_urlaub - p.be_beitragspfl_einmalzahlung;
  b = std::min(b, free_employee ? year.free_employee_ceiling : year.monthly_ceiling);
  b += p.special_excess_in_current_basis;
  if (!IsZeroCents(b)) settlement.Settle({kAB, b, b, &group, p.fiktive_bmg <= 0});

  // s stands in for the special-payment base in the later blocks, as the
  // special-payment block leaves it.
  const long double sa = p.sa_sz_altersteilzeit;
  long double s = p.sueberschreitung + p.sv_beitrags_grundlage_sonderzahlung -
                  p.special_excess_in_current_basis;
  if (IsZeroCents(s)) {
    s = 0;
  } else {
    s = std::min(s, year.special_payment_ceiling);
    s = settlement.Settle({kSZ, sa > s ? sa : s, s, &group_sz, s >= sa || sa == 0});
  }

  if (p.fiktive_bmg != 0 && IsBandGroup(group)) settlement.Settle(kAZ, p.sv_beitragsgrundlage);
  if (sa != 0 && sa > s && IsBandGroup(group_sz)) settlement.Settle({kSA, s, s, &group_sz});
  if (p.uu_beitr_grdl_unbez_urlaub != 0) settlement.Settle(kUU, p.uu_beitr_grdl_unbez_urlaub);
  if (p.bmvg_betrag != 0) settlement.Settle(kBV, year.StaffProvisionBase(p.bmvg_betrag));
  // The surcharge is Z04's rate of the base its block carries.
  if (p.mv_zuschlag != 0) settlement.Settle(kBB, p.mv_zuschlag * 100 / year.mbgm_rates.z04);
  if (const long double so = s + p.fiktive_bmg + p.sv_beitragsgrundlage - p.teilentgelt;
      !IsZeroCents(so) && !ordinary && p.deduction_codes[store::kCodeZ01]) {
    settlement.Settle(kSO, so);
  }
  if (p.sw_diff_beitr_grundl != 0) settlement.Settle(kSW, p.sw_diff_beitr_grundl);
  if (p.eh_diff_beitr_grundl != 0) settlement.Settle(kEH, p.eh_diff_beitr_grundl);
  if (p.service_entgelt_e_card != 0) settlement.Settle(kSE, p.service_entgelt_e_card);
  if (p.aa_aufloesungsabgabe != 0) settlement.Settle(kAA, p.aa_aufloesungsabgabe);
  if (p.be_beitragspfl_einmalzahlung != 0) settlement.Settle(kBE, p.be_beitragspfl_einmalzahlung);
  return std::move(settlement).Take();
}

}  // namespace elda
