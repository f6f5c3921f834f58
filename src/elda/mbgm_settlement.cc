#include "elda/mbgm_settlement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/decimal.h"
#include "platform/trim.h"
#include "store/field_format.h"

namespace elda {
namespace {

// Beyond this a value has no place in an 11-digit field anyway; the bound
// keeps the conversion to integers defined.
constexpr long double kScaledLimit = 1e15L;

std::optional<std::int64_t> Scaled(long double value, int decimals) {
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

// 1, 2 or 3 for the refund groups "N25c", "N25b", "N25a"; 0 for any other.
int RefundPoints(const std::string& group) {
  if (group == "N25c") return 1;
  if (group == "N25b") return 2;
  if (group == "N25a") return 3;
  return 0;
}

const char* RefundCode(int points) {
  static const char* const kCodes[] = {"", "A01", "A02", "A03"};
  return kCodes[points];
}

}  // namespace

long double Z05Rate(int year, int month) {
  const std::pair<int, int> period{year, month};
  if (period >= std::pair{2021, 4}) return 0.8L;
  if (period >= std::pair{2019, 4}) return 0.5L;
  return 0.35L;
}

platform::Result<std::vector<MbgmBaseRecord>> MbgmSettlementBlocks(const store::PayrollRecord& p,
                                                                   bool free_employee,
                                                                   const calc::TaxYear& year,
                                                                   std::string_view who) {
  using store::DeductionCode;
  const auto ticked = [&p](DeductionCode code) { return p.deduction_codes[code]; };
  const bool has_group = !platform::Trim(p.m_bsgr).empty();
  const long double rate_current = has_group ? p.total_rate_current_pay : 0;
  const long double rate_special = has_group ? p.total_rate_special_payments : 0;
  const bool ordinary = EmploymentKindOf(p.von_datum, p.bis_datum) == EmploymentKind::kOrdinary;
  const long double z05 = Z05Rate(p.jahr, p.monat);
  const std::string& group = p.ampfg_rueck_verr_gruppe;
  const std::string& group_sz = p.ampfg_rueck_verr_gruppe_sz;
  Blocks blocks(who);

  // AB, general base.
  long double b = p.sv_beitragsgrundlage - p.sueberschreitung + p.fiktive_bmg - p.teilentgelt -
                  p.uu_beitr_grdl_unbez_urlaub - p.be_beitragspfl_einmalzahlung;
  b = std::min(b, free_employee ? year.free_employee_ceiling : year.monthly_ceiling);
  b += p.special_excess_in_current_basis;
  if (!IsZeroCents(b)) {
    blocks.Open("AB", b);
    blocks.Rate("T01", b, rate_current);
    if (const int points = RefundPoints(group); points > 0 && p.fiktive_bmg <= 0) {
      blocks.Rate(RefundCode(points), b, points);
    }
    if (group == "N25d") blocks.Rate("A04", b, 1.2L);
    if (group == "N25e") blocks.Rate("A05", b, 0.2L);
    if (ticked(store::kCodeA07)) blocks.Rate("A07", b, 0.5L);
    if (ticked(store::kCodeA08)) blocks.Rate("A08", b, 1.2L);
    if (ticked(store::kCodeA09)) blocks.Rate("A09", b, 1.2L);
    if (ticked(store::kCodeA10)) blocks.Rate("A10", b, year.mbgm_a10_rate);
    if (ticked(store::kCodeA11)) blocks.Rate("A11", b, 3);
    if (ticked(store::kCodeA12)) blocks.Rate("A12", b, 6);
    if (ticked(store::kCodeA13)) blocks.Rate("A13", b, 6);
    if (ticked(store::kCodeA14)) blocks.Rate("A14", b, 2.4L);
    if (ticked(store::kCodeA15)) blocks.Rate("A15", b, 11.4L);
    if (ticked(store::kCodeZ01) && ordinary) blocks.Rate("Z01", b, 16.4L);
    if (ticked(store::kCodeZ05)) blocks.Rate("Z05", b, z05);
  }

  // SZ, special payments; s stands in for the special-payment base in the
  // later blocks, with the raise of A09 when the year makes it.
  const long double sa = p.sa_sz_altersteilzeit;
  long double s = p.sueberschreitung + p.sv_beitrags_grundlage_sonderzahlung -
                  p.special_excess_in_current_basis;
  if (IsZeroCents(s)) {
    s = 0;
  } else {
    s = std::min(s, year.special_payment_ceiling);
    const long double shown = sa > s ? sa : s;
    blocks.Open("SZ", shown);
    blocks.Rate("T02", shown, rate_special);
    if (const int points = RefundPoints(group_sz); points > 0 && (s >= sa || sa == 0)) {
      blocks.Rate(RefundCode(points), s, points);
    }
    if (group_sz == "N25d") blocks.Rate("A04", s, 1.2L);
    if (group_sz == "N25e") blocks.Rate("A05", s, 0.2L);
    if (ticked(store::kCodeA08)) blocks.Rate("A08", s, 1.2L);
    if (ticked(store::kCodeA09)) {
      if (year.mbgm_a09_raises_special_base && sa > s) s = sa;
      blocks.Rate("A09", s, 1.2L);
    }
    if (ticked(store::kCodeA10)) blocks.Rate("A10", s, year.mbgm_a10_rate);
    if (ticked(store::kCodeA11)) blocks.Rate("A11", s, 3);
    if (ticked(store::kCodeA12)) blocks.Rate("A12", s, 6);
    if (ticked(store::kCodeA13)) blocks.Rate("A13", s, 6);
    if (ticked(store::kCodeA14)) blocks.Rate("A14", s, 2.4L);
    if (ticked(store::kCodeA15)) blocks.Rate("A15", s, 11.4L);
    if (ticked(store::kCodeZ01) && ordinary) blocks.Rate("Z01", s, 16.4L);
    if (ticked(store::kCodeZ05)) blocks.Rate("Z05", s, z05);
    if (ticked(store::kCodeZ10)) blocks.Rate("Z10", s, 0.75L);
  }

  // AZ, part-time work before retirement.
  if (const int points = RefundPoints(group); p.fiktive_bmg != 0 && points > 0) {
    blocks.Open("AZ", p.sv_beitragsgrundlage);
    blocks.Rate(RefundCode(points), p.sv_beitragsgrundlage, points);
  }

  // SA, special payment during part-time work before retirement.
  if (const int points = RefundPoints(group_sz); sa != 0 && sa > s && points > 0) {
    blocks.Open("SA", s);
    blocks.Rate(RefundCode(points), s, points);
  }

  // UU, unpaid leave.
  if (const long double u = p.uu_beitr_grdl_unbez_urlaub; u != 0) {
    blocks.Open("UU", u);
    blocks.Rate("T03", u, rate_current - p.ku_lk_wf_minderung);
    if (const int points = RefundPoints(group); points > 0) {
      blocks.Rate(RefundCode(points), u, points);
    }
    if (group == "N25d") blocks.Rate("A04", u, 1.2L);
    if (group == "N25e") blocks.Rate("A05", u, 0.2L);
    if (ticked(store::kCodeA08)) blocks.Rate("A08", u, 1.2L);
    if (ticked(store::kCodeA09)) blocks.Rate("A09", u, 1.2L);
    if (ticked(store::kCodeA10)) blocks.Rate("A10", u, year.mbgm_a10_rate);
    if (ticked(store::kCodeA12)) blocks.Rate("A12", u, 6);
    if (ticked(store::kCodeA13)) blocks.Rate("A13", u, 6);
    if (ticked(store::kCodeA14)) blocks.Rate("A14", u, 2.4L);
    if (ticked(store::kCodeZ05)) blocks.Rate("Z05", u, z05);
    if (ticked(store::kCodeZ10)) blocks.Rate("Z10", u, 0.75L);
  }

  // BV and BB, company staff provision and its surcharge.
  if (p.bmvg_betrag != 0) {
    blocks.Open("BV", p.bmvg_betrag * 100 * 0.6535947712418301L);
    blocks.Amount("V01", 1.53L, p.bmvg_betrag);
  }
  if (p.mv_zuschlag != 0) {
    blocks.Open("BB", p.mv_zuschlag * 100 * 0.4L);
    blocks.Amount("Z04", 2.5L, p.mv_zuschlag);
  }

  // SO, employer levy of a casual or short marginal employment.
  if (const long double so = s + p.fiktive_bmg + p.sv_beitragsgrundlage - p.teilentgelt;
      !IsZeroCents(so) && !ordinary && ticked(store::kCodeZ01)) {
    blocks.Open("SO", so);
    blocks.Rate("Z01", so, 16.4L);
  }

  if (const long double w = p.sw_diff_beitr_grundl; w != 0) {
    blocks.Open("SW", w);
    switch (store::ContributionGroupClass(p.m_bsgr)) {
      case 1:
        blocks.Rate("Z11", w, 3.35L);
        break;
      case 2:
        blocks.Rate("Z11", w, 7.65L);
        break;
      default:
        blocks.Rate("Z06", w, 7.65L);
    }
  }
  if (const long double e = p.eh_diff_beitr_grundl; e != 0) {
    blocks.Open("EH", e);
    blocks.Rate("Z07", e, 22.8L);
  }
  if (const long double fee = p.service_entgelt_e_card; fee != 0) {
    blocks.Open("SE", fee);
    blocks.Amount("Z02", 100, fee);
  }
  if (const long double levy = p.aa_aufloesungsabgabe; levy != 0) {
    blocks.Open("AA", levy);
    blocks.Amount("Z03", 100, levy);
  }
  if (const long double once = p.be_beitragspfl_einmalzahlung; once != 0) {
    blocks.Open("BE", once);
    blocks.Rate("T01", once, rate_current);
  }
  return std::move(blocks).Take();
}

}  // namespace elda
