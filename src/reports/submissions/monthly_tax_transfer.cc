/*
 * Appends the transfer list to the report writer in a fixed order: heading, tax office,
 * municipality, Vienna levy and account list. TransferWriter holds only references to the writer,
 * the account options, the report options and the computed figures, so each block reads one shared
 * state. Every printed account is gated by booking_accounts. The accounts are therefore loaded
 * only in that case, and default options go unread otherwise.
 */
#include "reports/submissions/monthly_tax_transfer.h"

#include <string>
#include <utility>

#include "reports/dispatch/account_options.h"

namespace reports {
namespace {

const std::string kRule(72, '_');
const std::string kShortRule(53, '-');
const std::string kIndent(16, ' ');
// Sixteen blanks, then the label; LevyProposal may add one more blank after it.
constexpr char kProposal[] = "                Kontierungsvorschlag: ";

// Printed as the account list when the accounts do not come from the set.
constexpr const char* kBuiltInAccountList[] = {"  3680 Verbindlichkeiten Finanzamt DB und DZ",
                                               "  3645 Verbindlichkeiten Stadtkasse",
                                               "  6600 Kommunalsteuer", "  6610 DB", "  6615 DZ"};

// For example, 12656 cents gives 126.56.
long double Euros(std::int64_t cents) { return static_cast<long double>(cents) / 100; }

class TransferWriter {
 public:
  TransferWriter(ReportTextWriter& out, const AccountOptions& accounts,
                 const MonthlyTaxOptions& options, const MonthlyTaxFigures& figures)
      : out_(out), a_(accounts), o_(options), f_(figures) {}

  void Heading();
  void TaxOffice();
  void Municipality();
  void ViennaLevy();
  void AccountList();

 private:
  // The proposal of one levy beside the tax office's: a blank less after
  // the colon when the accounts come from the set.
  void LevyProposal(AccountKey debit, AccountKey credit);
  void LevyLine(const char* label, long double rate, long double base, long double amount);

  ReportTextWriter& out_;
  const AccountOptions& a_;
  const MonthlyTaxOptions& o_;
  const MonthlyTaxFigures& f_;
};

void TransferWriter::Heading() {
  out_.Line("Ü B E R W E I S U N G S L I S T E :");
  if (CostCentreGiven(o_)) {
    out_.Line("NUR FÜR KALKULATORISCHE ZWECKE");
    out_.Line("F Ü R   K O S T E N S T E L L E   N R. " + o_.cost_centre_text);
  }
  out_.Line(kRule);
}

// One levy line: the label padded to 16, the rate with two decimals, then the base and the amount.
void TransferWriter::LevyLine(const char* label, long double rate, long double base,
                              long double amount) {
  out_.Text(kIndent)
      .Padded(label, 16)
      .Number(rate, 4, 2)
      .Text(" % von ")
      .Number(base, 12, 2)
      .Text(" =")
      .Number(amount, 15, 2)
      .EndLine();
}

void TransferWriter::TaxOffice() {
  out_.Line("An das Finanzamt zu entrichten:");
  // The DB and DZ lines print only when due; the wage-tax line always prints.
  if (f_.DbDzDue()) {
    LevyLine("DB", o_.rates.db_rate, f_.db_dz_base, Euros(f_.db_cents));
    LevyLine("DZ", o_.rates.dz_rate, f_.db_dz_base, Euros(f_.dz_cents));
  }
  out_.Text("                Lohnsteuer:                              ")
      .Number(f_.wage_tax, 15, 2)
      .EndLine();
  out_.Line(std::string(57, ' ') + std::string(15, '-'));
  // The total comes from the cents, where the wage tax is already rounded, so 100.005 counts as
  // 100.01, while the line above is given the unrounded sum.
  out_.Text("                Gesamt:                                  ")
      .Number(Euros(f_.tax_office_cents), 15, 2)
      .EndLine();
  if (o_.booking_accounts) {
    out_.Line();
    // The tax-office proposal keeps two blanks after the colon whether or not the accounts come
    // from the set.
    out_.Line("                Kontierungsvorschlag:  DB " + a_.Account(AccountKey::kDbDebit) +
              " / " + a_.Account(AccountKey::kDbCredit));
    out_.Line("                                       DZ " + a_.Account(AccountKey::kDzDebit) +
              " / " + a_.Account(AccountKey::kDzCredit));
  }
  out_.Line(kRule);
}

void TransferWriter::LevyProposal(AccountKey debit, AccountKey credit) {
  out_.Line();
  out_.Line(kProposal + std::string(a_.from_set ? "" : " ") + a_.Account(debit) + " / " +
            a_.Account(credit));
}

void TransferWriter::Municipality() {
  // With the municipal base at 0.00 or below, the whole block, rule included, is left out.
  if (!f_.MunicipalTaxDue()) return;
  out_.Line("An das Gemeinde-/Stadtamt bzw. Magistrat zu entrichten:");
  LevyLine("Kommunalsteuer", o_.rates.municipal_rate, f_.municipal_base, f_.municipal_tax);
  if (o_.booking_accounts) {
    LevyProposal(AccountKey::kMunicipalTaxDebit, AccountKey::kMunicipalTaxCredit);
  }
  out_.Line(kRule);
}

// The threshold warning does not depend on the levy being chosen: the
// inputs are tested whenever they are passed.
void TransferWriter::ViennaLevy() {
  const MonthlyTaxRates& r = o_.rates;
  if (o_.vienna_levy) {
    out_.Line("DGA Dienstgeberabgabe (U-Bahn-Steuer) - nur für Wien!");
    out_.Text("                DGA: (")
        .Number(r.weeks, 4, 2)
        .Text(" Wochen * ")
        .Number(r.employees_vienna, 3, 0)
        .Text(" DN - ")
        .Number(r.weeks_deducted, 4, 2)
        .Text(" Wo) * ")
        .Number(r.levy_per_week, 2, 2)
        .Text(" = ")
        .Number(f_.vienna_levy, 9, 2)
        .EndLine();
  }
  // With the levy not chosen but above the threshold, only this warning prints, with no rule after
  // it.
  if (f_.vienna_levy_above_threshold) {
    out_.Text("                ACHTUNG! Dienstgeberabgabe Grenzwert =                  ")
        .Number(o_.vienna_levy_threshold, 11, 2)
        .EndLine();
  }
  if (!o_.vienna_levy) return;
  if (o_.booking_accounts) LevyProposal(AccountKey::kDgaDebit, AccountKey::kDgaCredit);
  out_.Line(kRule);
}

void TransferWriter::AccountList() {
  if (!o_.booking_accounts) return;
  out_.Line().Line("Kontierungsvorschlag - Konten: ").Line(kShortRule);
  // From a set, the account note is written; the DGA line is added to the built-in list only when
  // the levy is chosen.
  if (a_.from_set) {
    WriteAccountNote(out_, a_, AccountNote::kMonthlyTax);
  } else {
    for (const char* line : kBuiltInAccountList) out_.Line(line);
    if (o_.vienna_levy) out_.Line("  6620 DGA (Wien)");
  }
  out_.Line(kShortRule);
}

}  // namespace

platform::Status WriteMonthlyTaxTransfer(ReportTextWriter& out, const platform::FileSystem& data,
                                         const MonthlyTaxOptions& options,
                                         const MonthlyTaxFigures& figures) {
  // Without booking proposals no block prints accounts: the set is not read.
  AccountOptions accounts;
  if (options.booking_accounts) {
    auto loaded = LoadAccountOptions(data, options.program_dir);
    // Returns before any text is written, so the report then ends with the sums.
    if (!loaded) return loaded.status();
    accounts = std::move(*loaded);
  }
  TransferWriter transfer(out, accounts, options, figures);
  transfer.Heading();
  transfer.TaxOffice();
  transfer.Municipality();
  transfer.ViennaLevy();
  transfer.AccountList();
  return platform::Status::Ok();
}

}  // namespace reports
