/*
 * Writes the report text file for the request's from-month as either a transfer list of payouts or
 * a work and wage confirmation, chosen by the options' mode. PrintTransferList reads the employer
 * files, then drives one TransferListRun through heading, periods and closing in that order. The
 * run streams into one writer and keeps booking sums and payout sums, which the closing prints.
 * Each employee's periods of the month, filtered by cost centre, go into the booking sums; the
 * transfer mode writes a block per period, the confirmation mode one entry per main payroll.
 */
#include "reports/pay/transfer_list.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "reports/output/report_text_writer.h"
#include "reports/pay/booking_list.h"
#include "reports/pay/booking_sums.h"
#include "reports/pay/transfer_list_lines.h"
#include "reports/pay/work_wage_confirmation.h"
#include "store/data_folder/employer_files.h"

namespace reports {

// Added as a message, not a failure, when the to-month differs; the run still uses only the
// from-month.
const char kOneMonthReportText[] = "Dieser Bericht wird für einen Abrechnungsmonat erstellt!";

namespace {

using store::StoreStatus;

constexpr int kLabelWidth = 22;
constexpr int kSumLabelWidth = 33;
constexpr int kPayoutWidth = 12;

// Payouts split by whether the period's IBAN field holds any non-space character; an empty field
// counts as without IBAN.
struct PayoutSums {
  long double without_iban = 0;
  long double with_iban = 0;
};

class TransferListRun {
 public:
  TransferListRun(platform::FileSystem& fs, const TransferListOptions& options)
      : fs_(fs), o_(options), r_(options.request), out_(ReportTextWriter::Streaming(fs)) {}

  void WriteHeading();
  platform::Status WritePeriods(const store::EmployerFiles& files);
  platform::Status WriteClosing();
  ReportTextWriter& report() { return out_; }

 private:
  bool confirmation() const { return o_.mode == TransferListMode::kConfirmation; }
  std::vector<std::size_t> SelectedPeriods(const store::PayrollFile& payrolls,
                                           std::vector<std::size_t> month) const;
  void WriteTransferBlock(const store::PayrollRecord& pay);

  const platform::FileSystem& fs_;
  // o_ and r_ refer into the caller's options, which must outlive the run.
  const TransferListOptions& o_;
  const ReportRequest& r_;
  ReportTextWriter out_;
  // Takes every period the run visits, partial ones included, in both modes; the closing's booking
  // list or confirmation closing reads it.
  BookingSums sums_;
  PayoutSums payouts_;
};

void TransferListRun::WriteHeading() {
  const store::EmployerStrings& e = o_.employer;
  out_.Line(confirmation() ? "ARBEITS- UND LOHNBESTÄTIGUNG"
                           : "ÜBERWEISUNGSLISTE LOHN- / GEHALTSABRECHNUNG");
  WriteCostCentreHeading(out_, o_.cost_centre);
  out_.Line(kUnderscoreRule);
  // The confirmation layout puts an empty line here and leaves out the month line below.
  if (confirmation()) out_.Line();
  out_.Padded("Dienstgeber:", kLabelWidth).Line(e.name);
  out_.Line(std::string(kLabelWidth, ' ') + e.postcode + " " + e.town + ", " + e.street);
  if (!confirmation()) {
    out_.Padded("Abrechnungsmonat:", kLabelWidth)
        .Integer(r_.from_month)
        .Text(" / ")
        .Integer(r_.year)
        .EndLine();
  }
  out_.Line(kUnderscoreRule);
}

// Of the employee's periods of the month, those of the cost centre, in
// file order.
std::vector<std::size_t> TransferListRun::SelectedPeriods(const store::PayrollFile& payrolls,
                                                          std::vector<std::size_t> month) const {
  // Reads only the cost centre field of each record, which is all the filter needs.
  static const store::PayrollFieldReader::Member kCostCentre[] = {
      &store::PayrollRecord::kostenstelle};
  static const store::PayrollFieldReader kReader(kCostCentre);
  std::vector<std::size_t> selected = std::move(month);
  // A cost centre of 0 keeps every period of the month.
  if (o_.cost_centre != 0) {
    store::PayrollRecord pay;
    std::erase_if(selected, [&](std::size_t position) {
      kReader.Read(payrolls.RecordAt(position), pay);
      return pay.kostenstelle != o_.cost_centre;
    });
  }
  // Sorting by record position puts the periods in file order.
  std::sort(selected.begin(), selected.end());
  return selected;
}

void TransferListRun::WriteTransferBlock(const store::PayrollRecord& pay) {
  out_.Padded("Personal-Nr:", kLabelWidth).Integer(pay.pers_nr);
  if (pay.abrechng > 0) out_.Text("  TEILABRECHNUNG: ").Integer(pay.abrechng);
  out_.EndLine();
  out_.Padded("IBAN (Konto):", kLabelWidth).Line(pay.bank_kto_nr);
  out_.Padded("BIC (BLZ, Bank)", kLabelWidth).Line(pay.bank);
  out_.Padded("Empfänger:", kLabelWidth).Line(pay.fam_name + " " + pay.vorname);
  out_.Line(std::string(kLabelWidth, ' ') + pay.ort);
  LabelledAmount(out_, "Auszahlungsbetrag:", kSumLabelWidth, pay.auszahlungsbetrag, kPayoutWidth)
      .EndLine();
  out_.Line(kDoubleRule).Line();
  // A field of only spaces counts as no IBAN, so its payout goes to without_iban.
  const bool has_iban = pay.bank_kto_nr.find_first_not_of(' ') != std::string::npos;
  (has_iban ? payouts_.with_iban : payouts_.without_iban) += pay.auszahlungsbetrag;
}

platform::Status TransferListRun::WritePeriods(const store::EmployerFiles& files) {
  const store::EmployeeFile& employees = files.employees;
  const store::PayrollFile& payrolls = files.payrolls;
  // Both range ends are the from-month, so a later to-month widens nothing.
  const store::PayrollFile::EmployeePeriods periods =
      payrolls.PeriodsOfEmployees(r_.pers_nr, r_.year, r_.from_month, r_.from_month);
  const auto month = [&](std::int32_t pers_nr) {
    const auto of = periods.Of(pers_nr);
    return std::vector<std::size_t>(of.begin(), of.end());
  };
  store::PayrollRecord pay;  // reused for every period
  // Employees come in file order, each key once at its last record.
  for (const std::size_t i : employees.LastPositions()) {
    const std::int32_t key = employees.KeyAt(i);
    if (r_.pers_nr != 0 && key != r_.pers_nr) continue;
    for (const std::size_t position : SelectedPeriods(payrolls, month(key))) {
      store::DecodePayrollFields(files.payrolls.RecordAt(position), pay);
      // A period the sums refuse ends the run at once; the blocks already written stay and the
      // closing is skipped.
      if (auto added = sums_.Add(pay); !added) return added;
      if (!confirmation()) {
        WriteTransferBlock(pay);
      } else if (pay.abrechng == 0) {
        WriteConfirmationEmployee(out_, employees.EmployeeAt(i));
      }
    }
  }
  return platform::Status::Ok();
}

platform::Status TransferListRun::WriteClosing() {
  if (confirmation()) {
    WriteConfirmationClosing(out_, r_.from_month, r_.year, sums_.month);
    return platform::Status::Ok();
  }
  const auto sum_line = [&](const char* label, long double amount) {
    LabelledAmount(out_, label, kSumLabelWidth, amount, kPayoutWidth).EndLine();
  };
  sum_line("Summe ohne IBAN  :", payouts_.without_iban);
  sum_line("Summe mit IBAN:", payouts_.with_iban);
  // Gesamt is the two sums added, e.g. 1200.00 without and 3400.50 with IBAN give 4600.50.
  sum_line("Gesamt:", payouts_.without_iban + payouts_.with_iban);
  out_.Line(kDoubleRule);
  out_.Line("Bitte beachten Sie auch weitere Zahlungen wie z.B. die Überweisungsliste");
  out_.Line("im Bericht \"Lohnsteuer DB DZ Kommunalsteuer\".");
  // The booking list starts on a new page and uses the sums gathered by WritePeriods, so
  // WriteClosing must follow it.
  out_.Line().NewPage();
  const BookingListOptions booking{o_.employer,    r_.from_month,        r_.year,
                                   o_.cost_centre, o_.wage_type_details, o_.booking_accounts,
                                   o_.program_dir};
  return WriteBookingList(out_, fs_, booking, sums_);
}

}  // namespace

ReportOutcome PrintTransferList(platform::FileSystem& fs, const TransferListOptions& options) {
  ReportOutcome outcome{StoreStatus::kDone, {}};
  const ReportRequest& r = options.request;
  if (r.from_month != r.to_month) outcome.messages.push_back(kOneMonthReportText);
  TransferListRun run(fs, options);
  auto files = store::ReadEmployerFiles(fs, r.base, r.extension);
  // With unreadable files no heading is written before the save.
  if (!files.done()) {
    outcome.AddNotDone(files);
  } else {
    run.WriteHeading();
    platform::Status written = run.WritePeriods(files.value);
    if (written) written = run.WriteClosing();
    outcome.AddFailure(written);
  }
  // Saved in every case, so a failed run keeps the text written so far; a save failure is added
  // after any earlier one.
  outcome.AddFailure(SaveReport(fs, std::move(run.report())));
  return outcome;
}

}  // namespace reports
