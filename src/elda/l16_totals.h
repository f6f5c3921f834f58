// The sums of an employee's pay periods that the annual wage statements
// show: every monthly term is rounded to whole cents before it is added,
// so each sum is an exact count of cents.
#ifndef VODRIX_ELDA_L16_TOTALS_H_
#define VODRIX_ELDA_L16_TOTALS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"

namespace elda {

// The year's periods whose reserved bytes hold a basis by their tag
// (store/records/run_basis.h), noted as they are summed: views of the
// caller's bytes, which must outlive it, with what their blocks read
// before the checksums are asked. L16ValuesOfYear asks the checksums of
// the few its values depend on.
struct L16YearBasis {
  struct Month {
    int month = 0;
    std::string_view bytes;
    // A child and the box: the single parent's of the basis, the sole
    // earner's of the period.
    bool single_parent_credit = false;
    bool sole_earner_credit = false;

    bool operator==(const Month&) const = default;
  };
  std::vector<Month> months;  // in file order
  // Whether a period of the year holds no basis by its tag.
  bool month_without_basis = false;
  // A negative other wage tax a period stored, as the run stores the
  // monthly commuter euro: `cents` taken off, the amount as `stored`. Its
  // basis (`month`, the place in `months`, -1 where it has none) gives it
  // where `of_basis`: it is the twelfth of the basis's commuter euro
  // (calc::IsCommuterEuroDeduction).
  struct Deduction {
    long double stored = 0;
    std::int64_t cents = 0;
    int month = -1;
    bool of_basis = false;

    bool operator==(const Deduction&) const = default;
  };
  std::vector<Deduction> deductions;
  // The year's last month that granted a family bonus (a cent at least),
  // and its place in `months` (-1 where its bytes hold no basis).
  int last_bonus_month = 0;
  int last_bonus = -1;

  bool operator==(const L16YearBasis&) const = default;
};

// Each member sums the payroll field it is named after (cents); the
// comments name the terms where more than one field goes in.
struct L16Totals {
  std::int64_t brutto = 0;
  std::int64_t sv_beitragsgrundlage = 0;  // + special_excess_in_current_basis - sueberschreitung
  std::int64_t sonderzahlung = 0;
  // + sueberschreitung - special_excess_in_current_basis
  std::int64_t sv_beitrags_grundlage_sonderzahlung = 0;
  std::int64_t sv_abz_ges = 0;  // with the e-card fee, the two rounded together
  // Less freibetr_lt_mitteilg, norm_arbeitszeit, auslands_taet,
  // freiwill_beitr, sonst_steuerfr and landarb_frei, each rounded.
  std::int64_t freibetr = 0;
  std::int64_t spesenersatz = 0;
  std::int64_t sachbezuege_abre = 0;
  std::int64_t sz_sv_frei = 0;
  std::int64_t sueberschreitung = 0;
  std::int64_t sonst_sz = 0;
  std::int64_t sonst_sz_sv = 0;
  std::int64_t sonst_sz_lst = 0;  // months in which it is above 0 only
  std::int64_t lst_gesamt = 0;
  std::int64_t sv_dn_gesamt = 0;  // with the e-card fee, the two rounded together
  std::int64_t sv_dn_sz_gesamt = 0;
  std::int64_t freibetr_lt_mitteilg = 0;
  std::int64_t norm_arbeitszeit = 0;  // commuter allowance
  std::int64_t fiktive_bmg = 0;
  std::int64_t landarb_frei = 0;
  std::int64_t sonst_steuerfr = 0;
  std::int64_t auslands_taet = 0;
  std::int64_t freiwill_beitr = 0;
  std::int64_t teilentgelt = 0;
  std::int64_t tage_teilentgelt = 0;  // hundredths of a day
  std::int64_t bmvg_uebertragungs_betrag = 0;
  std::int64_t ausl_pens_dg = 0;
  std::int64_t fabo_betrag = 0;
  L16YearBasis year;

  // The employee-provision contribution: its plain sum, the sum of its
  // monthly cents, and the first and last month in which it is not 0 (they
  // stay 12 and 0 when it is 0 throughout).
  long double bmvg_betrag = 0;
  std::int64_t bmvg_betrag_cents = 0;
  int first_bmvg_month = 12;
  int last_bmvg_month = 0;

  bool operator==(const L16Totals&) const = default;
};

// The value in whole cents, half away from zero; nothing beyond any field's
// reach (a magnitude of 10^13 euros and more).
std::optional<std::int64_t> Cents(long double value);

// Adds one period to the sums, as SumL16Totals does for each; on failure
// the sums are left part-way and are of no further use. `bytes` are the
// period's as stored, where the caller has them; the sums view them.
platform::Status AddL16Period(L16Totals& totals, const store::PayrollRecord& period,
                              std::string_view who, std::string_view bytes = {});

// Notes in `year` what `period`, stored as `bytes` (empty where the
// caller has none), was calculated with and deducted. Of one month, the
// last in file order counts as the later. False where its deduction has
// no count in cents; it is then noted as deducting none.
[[nodiscard]] bool NoteL16Month(L16YearBasis& year, const store::PayrollRecord& period,
                                std::string_view bytes);

// The family bonus's flag and children on an annual statement. Where the
// year's periods granted one (`granted`), it is flagged with the children
// the last month that granted it was calculated with (`basis_children`,
// 0 where its basis holds none), else the record's (`record_children`),
// else one; otherwise the record's children, flagged where there are any.
struct L16FamilyBonus {
  bool flag = false;
  std::int32_t children = 0;

  bool operator==(const L16FamilyBonus&) const = default;
};
L16FamilyBonus FamilyBonusOfYear(bool granted, std::int32_t basis_children,
                                 std::int32_t record_children);

// The values of an annual statement that today's employee record holds,
// as the year's months were calculated (a basis counts where its checksum
// holds; each is asked once at most). A credit is flagged where a month
// was calculated with it, and not flagged, against the record, only where
// every month of the year has a basis; the other values are those of the
// year's last month with a basis, or the record's where no month has one. The family bonus as
// FamilyBonusOfYear gives it, `bonus_granted` where the year's periods granted one.
// The commuter euro is what the periods deducted, never the record's: the
// tax office credits it as taken into account. A period's stored deduction
// counts where it is the twelfth of the commuter euro of its basis (where
// the basis holds), whether the box was ticked or the deduction stayed
// after it was unticked, or of today's record; any other negative other
// wage tax was typed by hand and is no commuter euro.
struct L16RecordValues {
  bool sole_earner = false;
  bool single_parent = false;
  std::int32_t children = 0;
  std::int64_t commuter_euro = 0;  // cents of the year
  bool free_employee = false;
  bool special_entitlement = false;
  L16FamilyBonus family_bonus;

  bool operator==(const L16RecordValues&) const = default;
};
L16RecordValues L16ValuesOfYear(const L16YearBasis& year, const store::EmployeeRecord& record,
                                bool bonus_granted);

// Reads from a period's bytes every member AddL16Period uses, and the
// year, month and foreign-activity amount that select the periods: a
// record read through it sums as the whole decoded record does.
const store::PayrollFieldReader& L16PeriodReader();

// Sums the periods. `who` names the employee ("des Dienstnehmers 3
// Huber"); a monthly value that cannot be counted in cents fails with a
// message naming it and its month. The sums view the periods' bytes.
platform::Result<L16Totals> SumL16Totals(std::span<const store::PayrollRecord> periods,
                                         std::string_view who);

}  // namespace elda

#endif  // VODRIX_ELDA_L16_TOTALS_H_
