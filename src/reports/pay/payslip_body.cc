/*
 * Writes one pay period's payslip body in one of two layouts, chosen by a single flag that every
 * helper receives. The print layout pads labels with spaces; the spreadsheet layout ends them with
 * ';' cell separators. WritePayslipBody runs in a fixed order: employee lines, column head,
 * earnings lines (the only step that can fail), current gross, special payments, then the print or
 * sheet deductions. Each note's amount is written here, but what stands before it is left to the
 * caller's NoteLeadWriter. The two field readers list the record members that callers decode
 * before calling the body.
 */
#include "reports/pay/payslip_body.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/text/trim.h"
#include "reports/pay/earnings_lines.h"

namespace reports {
namespace {

using store::EmployeeRecord;
using store::PayrollRecord;
using Amount = long double PayrollRecord::*;
using Text = std::string PayrollRecord::*;

// Rule under the gross and net totals in the print layout; the leading spaces put the equals signs
// under the amount column, not under the labels.
constexpr char kEqualsUnderTotal[] = "                                           =============";
// Characters given to a special payment's text in the print layout, so its amount lands in the
// same column as the other amount lines; counted with CharCount/CharPrefix rather than by byte
// size.
constexpr int kSpecialTextWidth = 44;

// Member pointers to a text and its amount in the same record, so one loop can print all three
// special payments in the table's order.
struct SpecialPayment {
  Text text;
  Amount amount;
};
constexpr SpecialPayment kSpecialPayments[] = {
    {&PayrollRecord::sonder_zlg, &PayrollRecord::sonderzahlung},
    {&PayrollRecord::sz_sv_frei_text, &PayrollRecord::sz_sv_frei},
    {&PayrollRecord::sonst_sz_text, &PayrollRecord::sonst_sz},
};

// Label, then the amount in a field of `width` with two decimals, then the line end; the
// employer's provisions pass 6 instead of 12.
void AmountLine(ReportTextWriter& out, const char* label, long double value, int width = 12) {
  out.Text(label).Number(value, width, 2).EndLine();
}

// The day numbers went through the digit filter when they were typed; a
// stored sign is dropped the same way.
long long DayNumber(std::int32_t stored) { return std::llabs(static_cast<long long>(stored)); }

// Each day part appears only when positive: from 3, to 0 gives "Von Tag 3"; from 0, to 15 gives "
// bis 15"; both zero writes no line at all, not even an empty one.
void WriteDays(ReportTextWriter& out, const PayrollRecord& pay) {
  const long long from = DayNumber(pay.von_datum);
  const long long to = DayNumber(pay.bis_datum);
  if (from > 0) out.Text("Von Tag ").Integer(from);
  if (to > 0) out.Text(" bis ").Integer(to);
  if (from > 0 || to > 0) out.EndLine();
}

// Only codes 1 to 3 have a word; any other code prints as "code = " with nothing after it.
const char* StatusWord(std::int32_t status) {
  switch (status) {
    case 1:
      return "Lehrling";
    case 2:
      return "Arbeiter";
    case 3:
      return "Angestellter";
    default:
      return "";
  }
}

// The labels of the employee's lines in the two layouts.
struct EmployeeLabels {
  const char* pers_nr;
  const char* bic;
  const char* iban;
  const char* group;
  const char* status;
  const char* leave;
  const char* time;
  const char* total;
  const char* days;
};
// Both initializers follow the struct's member order, so a new label must go in the same position
// in each. The sheet labels end in ';' to close their cell.
constexpr EmployeeLabels kPrintLabels = {
    "PersonalNr: ",       "BIC (BLZ/Bank): ", "IBAN (Konto):   ", "Beschäftigtengruppe: ",
    "Soziale Stellung: ", "Urlaub   :",       "Zeitkonto:",       " Gesamt: ",
    "SV/Lst. Tage:     "};
constexpr EmployeeLabels kSheetLabels = {
    "PersonalNr ;",          "BIC (BLZ/Bank) ;",    "IBAN (Konto) ;",
    "Beschäftigtengruppe ;", "Soziale Stellung: ;", "Urlaub:    ;",
    "Zeitkonto: ;",          ";Summe: ;",           "SV/Lst. Tage:;"};

// The spreadsheet layout leaves out the social-insurance number and the
// entry/exit information.
void WriteEmployee(ReportTextWriter& out, const EmployeeRecord& e, const PayrollRecord& pay,
                   const AccountSums& sums, bool sheet) {
  const EmployeeLabels& label = sheet ? kSheetLabels : kPrintLabels;
  WriteDays(out, pay);
  out.Text(label.pers_nr).Integer(pay.pers_nr).EndLine();
  out.Text(label.bic).Line(pay.bank);
  out.Text(label.iban).Line(pay.bank_kto_nr);
  out.Text(label.group).Line(pay.m_bsgr);
  if (!sheet) {
    out.Text("SV-Nummer:      ").Line(e.sv_nr);
    // The entry/exit line is left out when the stored date is blank after trimming.
    if (!platform::Trim(e.eintritts_datum).empty()) {
      out.Text("Info Ein-/Austritt:  ").Line(e.eintritts_datum);
    }
  }
  out.Text(label.status)
      .Integer(pay.soziale_stellung)
      .Text(" = ")
      .Line(StatusWord(pay.soziale_stellung));
  // Each account line holds the month's value, then the `total` label, then the sum over all
  // periods up to the month.
  out.Text(label.leave)
      .Number(sums.leave_month, 12, 2)
      .Text(label.total)
      .Number(sums.leave_total, 12, 2)
      .EndLine();
  out.Text(label.time)
      .Number(sums.time_month, 12, 2)
      .Text(label.total)
      .Number(sums.time_total, 12, 2)
      .EndLine();
  // The days line appears only for a positive count.
  if (pay.sv_lohn_tage > 0) out.Text(label.days).Integer(pay.sv_lohn_tage).EndLine();
}

void WriteSpecialPayments(ReportTextWriter& out, const PayrollRecord& pay, bool sheet) {
  for (const SpecialPayment& p : kSpecialPayments) {
    // A zero amount hides its whole line, text included; negative amounts are printed.
    if (pay.*p.amount == 0) continue;
    if (sheet) {
      // Four separators after the text put the amount in the fifth cell, as the other sheet amount
      // lines do.
      out.Text(pay.*p.text).Text(";;;;");
    } else {
      // Cut to its cell or filled up to it.
      const std::string& text = pay.*p.text;
      // A text of 44 or more characters is cut to its first 44; a shorter one is padded to 44.
      if (platform::CharCount(text) >= kSpecialTextWidth) {
        out.Text(platform::CharPrefix(text, kSpecialTextWidth));
      } else {
        out.Padded(text, kSpecialTextWidth);
      }
    }
    out.Number(pay.*p.amount, 12, 2).EndLine();
  }
}

// The commuter allowance (stored in the commuter field) is part of the
// tax allowance and is shown apart from it.
void WriteTaxAllowances(ReportTextWriter& out, const PayrollRecord& pay, bool sheet) {
  // freibetr includes the commuter allowance held in norm_arbeitszeit, so the two are printed
  // apart. With freibetr 100 and commuter 30 the lines show 70 and 30. With commuter 0, freibetr
  // 100 shows as 100. With commuter 30 and freibetr 0, only the commuter line appears.
  const char* allowance = sheet ? "LST-Freibeträge ;;;" : "LST-Freibeträge:               ";
  const long double commuter = pay.norm_arbeitszeit;
  if (commuter > 0 && pay.freibetr > 0) AmountLine(out, allowance, pay.freibetr - commuter);
  if (commuter > 0) {
    AmountLine(out, sheet ? "Pendlerpauschale ;;;" : "Pendlerpauschale:              ", commuter);
  }
  if (!(commuter > 0) && pay.freibetr > 0) AmountLine(out, allowance, pay.freibetr);
}

void WriteWageTax(ReportTextWriter& out, const PayrollRecord& pay, bool sheet) {
  AmountLine(
      out, sheet ? "LST-Grundlage lfd ;;;" : "LST-Grundlage lfd:             ", pay.grundlage_lst);
  if (pay.alleinverdiener) out.Line("Alleinverdiener");
  AmountLine(out, sheet ? "Lohnsteuerbetrag lfd ;;;" : "Lohnsteuerbetrag lfd:          ",
             pay.lohnsteuer_betrag);
  // The special-payment lines appear only for nonzero amounts; the running base and tax lines
  // always appear.
  if (pay.grundl_lst_sz != 0) {
    AmountLine(out, sheet ? "LST-Grundlage Sonderzahlungen ;;;" : "LST-Grundlage Sonderzahlungen: ",
               pay.grundl_lst_sz);
  }
  if (pay.lst_sz != 0) {
    AmountLine(out, sheet ? "Lohnsteuerbetrag Sonderzahlg. ;;;" : "Lohnsteuerbetrag Sonderzahlg.: ",
               pay.lst_sz);
  }
  // The sign of sonst_sz_lst picks the label: positive shows as tax, negative as a deduction
  // printed with its minus sign.
  if (pay.sonst_sz_lst > 0) {
    AmountLine(out,
               sheet ? "Lohnsteuer sonst. Sonderzahlg. ;;;" : "Lohnsteuer sonst. Sonderzahlg.:",
               pay.sonst_sz_lst);
  }
  if (pay.sonst_sz_lst < 0) {
    AmountLine(out, sheet ? "Absetzbetrag Lohnsteuer ;;;" : "Absetzbetrag Lohnsteuer:       ",
               pay.sonst_sz_lst);
  }
  // The bonus is printed negated, so a stored positive bonus shows as a reduction.
  if (pay.fabo_betrag != 0) {
    AmountLine(out, sheet ? "Familienbonus Plus ;;;" : "Familienbonus Plus:            ",
               -pay.fabo_betrag);
  }
}

// The amount lines of the notes; what stands before each amount is the
// caller's (WriteNoteLead).
void WriteNotes(ReportTextWriter& out, const PayrollRecord& pay, const NoteLeadWriter& lead) {
  // The expense line needs a positive amount, while an advance appears for any nonzero amount,
  // negative included. The lead is written before each amount so that it sits on the amount's
  // line.
  if (pay.spesenersatz > 0) {
    lead(out, PayslipNote::kExpense);
    out.Number(pay.spesenersatz, 12, 2).EndLine();
  }
  if (pay.vorschuss != 0) {
    lead(out, PayslipNote::kAdvance);
    out.Number(pay.vorschuss, 12, 2).EndLine();
  }
}

// Labels ending in '-' mark amounts taken off the line above. The employer's provisions come after
// the payout and use a 6-wide amount field.
void WriteDeductionsPrint(ReportTextWriter& out, const PayrollRecord& pay,
                          const NoteLeadWriter& note_lead) {
  AmountLine(out, "Brutto gesamt:                              ", pay.brutto_gesamt);
  out.Line(kEqualsUnderTotal);
  if (pay.sachbezuege_abre > 0) {
    AmountLine(out, "Sachbezüge:                    ", pay.sachbezuege_abre);
  }
  out.Line();
  if (pay.sv_freibetrag > 0) AmountLine(out, "SV-Freibeträge:                ", pay.sv_freibetrag);
  AmountLine(out, "SV Beitragsgrundlage lfd:                   ", pay.sv_beitragsgrundlage);
  if (pay.sv_beitrags_grundlage_sonderzahlung != 0) {
    AmountLine(out, "SV Beitragsgrundlage SZ:                    ",
               pay.sv_beitrags_grundlage_sonderzahlung);
  }
  AmountLine(out, "SV-Abzüge gesamt                           -", pay.sv_abz_ges);
  WriteTaxAllowances(out, pay, false);
  WriteWageTax(out, pay, false);
  out.Line(kDashLine);
  AmountLine(out, "Lohnsteuer:                                -", pay.lst_gesamt);
  AmountLine(out, "NettoBetrag:                                ", pay.netto_betrag);
  out.Line(kEqualsUnderTotal);
  if (pay.service_entgelt_e_card != 0) {
    AmountLine(out, "Service-Entgelt e-Card:                    -", pay.service_entgelt_e_card);
  }
  WriteNotes(out, pay, note_lead);
  if (pay.exekution != 0) {
    AmountLine(out, "Exekution:                                 -", pay.exekution);
  }
  if (pay.krankensch > 0) {
    AmountLine(out, "Einbehaltene freiwillige Beiträge:         -", pay.krankensch);
  }
  AmountLine(out, "Auszahlungsbetrag:                          ", pay.auszahlungsbetrag);
  out.Line(kDoubleLine);
  AmountLine(out, "BMVG-Beitrag:                        ", pay.bmvg_betrag, 6);
  if (pay.zukunftssicherung != 0) {
    AmountLine(out, "Zukunftssicherung gem § 3:           ", pay.zukunftssicherung, 6);
  }
  if (pay.ausl_pens_dg != 0) {
    out.Line("Arbeitgeberbeiträge an ausländische");
    AmountLine(out, "   Pensionskassen (§ 26 Z 7):        ", pay.ausl_pens_dg, 6);
  }
}

// Differs from the print layout in several ways. The e-card fee comes before the social-insurance
// total, not after the net. It has no contribution-base lines. Garnishment needs a positive
// amount, where print needs only a nonzero one. It leaves out the future-provision and foreign
// pension-fund lines.
void WriteDeductionsSheet(ReportTextWriter& out, const PayrollRecord& pay,
                          const NoteLeadWriter& note_lead) {
  AmountLine(out, "Brutto gesamt; ;;;", pay.brutto_gesamt);
  out.Line(" ");
  if (pay.sachbezuege_abre > 0) AmountLine(out, "Sachbezüge;;;", pay.sachbezuege_abre);
  out.Line();
  if (pay.sv_freibetrag > 0) AmountLine(out, "SV-Freibeträge;;;", pay.sv_freibetrag);
  if (pay.service_entgelt_e_card != 0) {
    AmountLine(out, "Service-Entgelt e-Card ;;;;-", pay.service_entgelt_e_card);
  }
  AmountLine(out, "SV-Abzüge gesamt;;;;-", pay.sv_abz_ges);
  WriteTaxAllowances(out, pay, true);
  WriteWageTax(out, pay, true);
  out.Line(" ");
  // The total after the family bonus, so that the sheet adds up to the net.
  AmountLine(out, "Lohnsteuer ;;;; -", pay.lst_gesamt);
  AmountLine(out, "NettoBetrag ;;;;", pay.netto_betrag);
  out.Line(" ");
  WriteNotes(out, pay, note_lead);
  if (pay.exekution > 0) AmountLine(out, "Exekution ;;;; -", pay.exekution);
  if (pay.krankensch > 0) {
    AmountLine(out, "Einbehaltene freiwillige Beiträge ;;;;-", pay.krankensch);
  }
  AmountLine(out, "Auszahlungsbetrag ;;;;", pay.auszahlungsbetrag);
  out.Line(" ");
  AmountLine(out, "BMVG-Beitrag ; ", pay.bmvg_betrag);
}

}  // namespace

// In the sheet, the note text or fixed word is followed by separators; the advance's cells end in
// '-' to mark a deduction. In print with a note text, the text gets its own line, then an indent
// as wide as the fixed label, so the amount keeps its column either way.
void WriteNoteLead(ReportTextWriter& out, PayslipNote note, const std::optional<std::string>& text,
                   bool spreadsheet) {
  const bool expense = note == PayslipNote::kExpense;
  if (spreadsheet) {
    if (text) {
      out.Text(*text);
    } else {
      out.Text(expense ? "Spesenersatz" : "Vorschuss ");
    }
    out.Text(expense ? " ;;;;" : ";;;; -");
  } else if (text) {
    out.Line(*text).Text(expense ? "                                            "
                                 : "                                           -");
  } else {
    out.Text(expense ? "Spesenersatz:                               "
                     : "Vorschuss:                                 -");
  }
}

const store::PayrollFieldReader& PayslipFieldReader() {
  // A function-local static is built once on first call, and C++ makes that initialization
  // thread-safe. A member left out of this list keeps whatever the target record held before Read,
  // as the test shows by reading over random records.
  static const store::PayrollFieldReader kReader([] {
    using P = PayrollRecord;
    // Earnings members come first, then those of the heads, the totals and the rest of the body.
    std::vector<store::PayrollFieldReader::Member> members(std::begin(kEarningsMembers),
                                                           std::end(kEarningsMembers));
    // The heads and totals, then the body beyond the earnings.
    members.insert(members.end(), {&P::pers_nr,
                                   &P::jahr,
                                   &P::monat,
                                   &P::abrechng,
                                   &P::von_datum,
                                   &P::bis_datum,
                                   &P::bank,
                                   &P::bank_kto_nr,
                                   &P::m_bsgr,
                                   &P::soziale_stellung,
                                   &P::sv_lohn_tage,
                                   &P::sonder_zlg,
                                   &P::sonderzahlung,
                                   &P::sz_sv_frei_text,
                                   &P::sz_sv_frei,
                                   &P::sonst_sz_text,
                                   &P::sonst_sz,
                                   &P::norm_arbeitszeit,
                                   &P::freibetr,
                                   &P::grundlage_lst,
                                   &P::alleinverdiener,
                                   &P::lohnsteuer_betrag,
                                   &P::grundl_lst_sz,
                                   &P::lst_sz,
                                   &P::sonst_sz_lst,
                                   &P::fabo_betrag,
                                   &P::spesenersatz,
                                   &P::vorschuss,
                                   &P::brutto_gesamt,
                                   &P::sachbezuege_abre,
                                   &P::sv_freibetrag,
                                   &P::sv_beitragsgrundlage,
                                   &P::sv_beitrags_grundlage_sonderzahlung,
                                   &P::sv_abz_ges,
                                   &P::lst_gesamt,
                                   &P::netto_betrag,
                                   &P::service_entgelt_e_card,
                                   &P::exekution,
                                   &P::krankensch,
                                   &P::auszahlungsbetrag,
                                   &P::bmvg_betrag,
                                   &P::zukunftssicherung,
                                   &P::ausl_pens_dg});
    return members;
  }());
  return kReader;
}

const store::EmployeeFieldReader& PayslipEmployeeReader() {
  using E = EmployeeRecord;
  // Same rule as for the payroll reader: the salutation, name and address of the page head, plus
  // the social-insurance number and entry date shown in the body.
  static const store::EmployeeFieldReader::Member kMembers[] = {
      &E::weiblich, &E::vorname, &E::fam_name, &E::strasse,        &E::adresse_land,
      &E::plz,      &E::ort,     &E::sv_nr,    &E::eintritts_datum};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}

platform::Status WritePayslipBody(ReportTextWriter& out, const EmployeeRecord& employee,
                                  const PayrollRecord& pay, const AccountSums& sums,
                                  const NoteLeadWriter& note_lead, bool spreadsheet) {
  const PayLineLayout layout = spreadsheet ? PayLineLayout::kSpreadsheet : PayLineLayout::kPrint;
  WriteEmployee(out, employee, pay, sums, spreadsheet);
  WriteColumnHead(out, layout);
  // Only the earnings can fail; on failure the employee lines and column head stay written and
  // nothing after them is.
  if (auto status = WriteEarningsLines(out, pay, layout); !status) return status;
  WriteCurrentGross(out, pay, layout);
  WriteSpecialPayments(out, pay, spreadsheet);
  if (spreadsheet) {
    WriteDeductionsSheet(out, pay, note_lead);
  } else {
    WriteDeductionsPrint(out, pay, note_lead);
  }
  return platform::Status::Ok();
}

}  // namespace reports
