/*
 * Writes the booking list from BookingSums: a heading, a block per social-status group with its
 * totals and optional details, then the month totals with a booking proposal and, if asked, the
 * account list. WriteBookingList loads the account options before writing anything, so a load
 * failure leaves `out` untouched. Each block's lines come from WriteMainSumLines, which gets a
 * function that gives the text after the amount of total i.
 */
#include "reports/pay/booking_list.h"

#include <string>

#include "reports/dispatch/account_options.h"
#include "reports/pay/transfer_list_lines.h"

namespace reports {
namespace {

constexpr int kAmountWidth = 14;
constexpr int kDetailLabelWidth = 22;
constexpr char kEmployeeShare[] = " (Dienstnehmeranteil)";
const std::string kShortRule(53, '-');

constexpr const char* kGroupTitles[kGroupCount] = {
    "L E H R L I N G E  Soziale Stellung = 1", "A R B E I T E R  Soziale Stellung = 2",
    "A N G E S T E L L T E  Soziale Stellung = 3",
    "N I C H T  Z U G E O R D N E T E  Soziale Stellung"};

constexpr const char* kBuiltInAccountList[] = {
    "  2400 Lohn- und Gehaltsvorschüsse", "  2xxx Forderungen",
    "  3xxx Verbindlichkeiten",           "  3690 Einbehaltene Lohnsteuer",
    "  3695 Dienstnehmeranteil SV",       "  3670 Verbindlichkeiten Lohn- und Gehaltsverrechnung",
    "  6000 Löhne, 6200 Gehälter",        "  7370 Kilometergeld"};

void WriteDetails(ReportTextWriter& out, const GroupSums& group) {
  out.Line(" * Lohnarten im Detail:");
  for (int i = 0; i < kDetailSumCount; ++i) {
    // The wage-type codes are inserted after the tenth detail, "Fehlstunden", and before "Summe
    // lfd. Bezüge". A code whose sum is exactly 0, including one whose amounts cancel out, is left
    // out.
    if (i == kDetailsBeforeWageTypes) {
      for (int code = 0; code < kWageTypeCodeCount; ++code) {
        if (group.wage_types[code] == 0) continue;
        out.Text("   Lohnart Code ")
            .Integer(code, 3)
            .Text(":  ")
            .Number(group.wage_types[code], kAmountWidth, 2)
            .EndLine();
      }
    }
    LabelledAmount(out, kDetailLabels[i], kDetailLabelWidth, group.details[i], kAmountWidth)
        .EndLine();
  }
}

void WriteHeading(ReportTextWriter& out, const BookingListOptions& o) {
  const store::EmployerStrings& e = o.employer;
  out.Line("BUCHUNGSLISTE LOHN- / GEHALTSABRECHNUNG");
  WriteCostCentreHeading(out, o.cost_centre);
  out.Line(kUnderscoreRule);
  out.Line("Dienstgeber: " + e.salutation + " " + e.name);
  if (!e.town.empty()) out.Line(e.postcode + " " + e.town + ", " + e.street);
  out.Text("Abrechnungsmonat: ").Integer(o.month).Text(" / ").Integer(o.year).EndLine();
  out.Line(kUnderscoreRule);
}

bool AnyNonZero(const MainSums& sums) {
  for (const long double sum : sums) {
    if (sum != 0) return true;
  }
  return false;
}

void WriteGroups(ReportTextWriter& out, const BookingListOptions& o, const BookingSums& sums) {
  for (int g = 0; g < kGroupCount; ++g) {
    const GroupSums& group = sums.groups[g];
    // The last group, every other social status, is written only when one of its totals is
    // nonzero; the first three always appear, even with all totals zero. Being the last, it can
    // end the loop with break.
    if (g == kGroupCount - 1 && !AnyNonZero(group.main)) break;
    // Groups after the first are set apart by a blank line and a rule.
    if (g > 0) out.Line().Line(kUnderscoreRule);
    out.Line(kGroupTitles[g]).Line(kUnderscoreRule);
    WriteMainSumLines(
        out, group.main, [](int i) { return i == kSocialInsuranceSum ? kEmployeeShare : ""; },
        [&] {
          if (o.wage_type_details) WriteDetails(out, group);
        });
  }
}

// Both forms put the "/" at the same offset when accounts are four characters: a debit is 31
// blanks, the account and a blank, 36 characters before "/"; a credit lead is 36 characters, "
// (Dienstnehmeranteil)" being 21 plus 15 blanks. Totals without a case, such as benefits in kind
// and net pay, get no account.
std::string ProposalLineEnd(int i, const AccountOptions& accounts) {
  const auto debit = [&](AccountKey key) {
    return std::string(31, ' ') + accounts.Account(key) + " / ";
  };
  const auto credit = [&](std::string lead, AccountKey key) {
    return lead + "/ " + accounts.Account(key);
  };
  const std::string employee_share = kEmployeeShare + std::string(15, ' ');
  switch (i) {
    case kGrossSum:
      return debit(AccountKey::kGrossPayDebit);
    case kSocialInsuranceSum:
      return credit(employee_share, AccountKey::kSocialInsuranceCredit);
    case kWageTaxSum:
      return credit(employee_share, AccountKey::kWageTaxCredit);
    case kExpenseRefundSum:
      return debit(AccountKey::kExpenseRefundDebit);
    case kAdvanceSum:
      return credit(std::string(36, ' '), AccountKey::kAdvanceCredit);
    case kGarnishmentSum:
      return credit(std::string(36, ' '), AccountKey::kGarnishmentCredit);
    case kWithheldContributionsSum:
      return credit(std::string(36, ' '), AccountKey::kWithheldContributionsCredit);
    case kPayoutSum:
      return credit(std::string(36, ' '), AccountKey::kPayoutCredit);
    default:
      return "";
  }
}

// The proposal uses the month totals, not the group totals.
void WriteProposal(ReportTextWriter& out, const AccountOptions& accounts, const MainSums& totals) {
  out.Line().Line(kUnderscoreRule).Line("G E S A M T");
  out.Line(std::string(76, ' ') + "Kontierungsvorschlag").Line(kUnderscoreRule);
  WriteMainSumLines(out, totals, [&](int i) { return ProposalLineEnd(i, accounts); });
}

void WriteAccountList(ReportTextWriter& out, const AccountOptions& accounts) {
  out.Line().Line("Kontierungsvorschlag - Konten: ").Line(kShortRule);
  // When from_set is true the note comes from WriteAccountNote; otherwise the fixed list below is
  // printed.
  if (accounts.from_set) {
    WriteAccountNote(out, accounts, AccountNote::kBookingList);
  } else {
    for (const char* line : kBuiltInAccountList) out.Line(line);
  }
  out.Line(kShortRule).Line();
}

}  // namespace

platform::Status WriteBookingList(ReportTextWriter& out, const platform::FileSystem& data,
                                  const BookingListOptions& options, const BookingSums& sums) {
  const auto accounts = LoadAccountOptions(data, options.program_dir);
  if (!accounts) return accounts.status();
  WriteHeading(out, options);
  WriteGroups(out, options, sums);
  WriteProposal(out, *accounts, sums.month);
  // The same loaded options feed both the proposal and this list.
  if (options.booking_accounts) WriteAccountList(out, *accounts);
  return platform::Status::Ok();
}

}  // namespace reports
