/*
 * Builds the texts placed on the two pages of the L16 form. L16FormTexts sums the payroll periods
 * into Sums in one pass, feeding each month into the elda year basis. L16ValuesOfYear then derives
 * the flags, the child counts and the commuter amount from that basis. AddEmployeeTexts and
 * AddAmountTexts append page, x, y and text entries in a fixed order. Amounts get two decimals
 * with a comma and are padded on the left to 15 characters, or to 8 for the commuter amount.
 */
#include "reports/submissions/l16_form_texts.h"

#include "elda/l16_totals.h"
#include "platform/text/decimal.h"

namespace reports {
namespace {

constexpr char kTransmitHint[] =
    "Übermitteln Sie den Jahreslohnzettel elektronisch oder mit dem PDF:";
constexpr char kFormsAddress[] = "https://www.bmf.gv.at/service/formulare/inter-Steuern/";

// The sums of the qualifying periods, each named after the payroll field
// it adds up; the three marked ones are adjusted month by month.
struct Sums {
  long double brutto = 0;
  long double sonderzahlung = 0;
  long double sz_sv_frei = 0;
  long double sonst_sz = 0;
  long double sachbezuege_abre = 0;
  long double freibetr = 0;      // less the allowances shown in their own boxes
  long double sv_abz_ges = 0;    // with the e-card fee
  long double sv_dn_gesamt = 0;  // with the e-card fee
  long double sueberschreitung = 0;
  long double sv_dn_sz_gesamt = 0;
  long double sonst_sz_sv = 0;
  long double sonst_sz_lst = 0;  // positive monthly values only
  long double lst_gesamt = 0;
  long double auslands_taet = 0;
  long double norm_arbeitszeit = 0;
  long double freiwill_beitr = 0;
  long double sonst_steuerfr = 0;
  long double landarb_frei = 0;
  long double fabo_betrag = 0;
  long double freibetr_lt_mitteilg = 0;
  long double spesenersatz = 0;
  long double bmvg_uebertragungs_betrag = 0;
  long double ausl_pens_dg = 0;
  // Collected month by month through NoteL16Month and read once by L16ValuesOfYear.
  elda::L16YearBasis year;
};

Sums SumPeriods(std::span<const store::PayrollRecord> periods) {
  Sums s;
  for (const store::PayrollRecord& p : periods) {
    s.brutto += p.brutto;
    s.sonderzahlung += p.sonderzahlung;
    s.sz_sv_frei += p.sz_sv_frei;
    s.sonst_sz += p.sonst_sz;
    s.sachbezuege_abre += p.sachbezuege_abre;
    // For example, freibetr 100 with norm_arbeitszeit 30 and the other parts 0 adds 70.
    s.freibetr += p.freibetr - p.freibetr_lt_mitteilg - p.norm_arbeitszeit - p.auslands_taet -
                  p.freiwill_beitr - p.sonst_steuerfr - p.landarb_frei;
    s.sv_abz_ges += p.sv_abz_ges + p.service_entgelt_e_card;
    s.sv_dn_gesamt += p.sv_dn_gesamt + p.service_entgelt_e_card;
    s.sueberschreitung += p.sueberschreitung;
    s.sv_dn_sz_gesamt += p.sv_dn_sz_gesamt;
    s.sonst_sz_sv += p.sonst_sz_sv;
    // Monthly values of 50 and -20 add up to 50.
    if (p.sonst_sz_lst > 0) s.sonst_sz_lst += p.sonst_sz_lst;
    s.lst_gesamt += p.lst_gesamt;
    s.auslands_taet += p.auslands_taet;
    s.norm_arbeitszeit += p.norm_arbeitszeit;
    s.freiwill_beitr += p.freiwill_beitr;
    s.sonst_steuerfr += p.sonst_steuerfr;
    s.landarb_frei += p.landarb_frei;
    s.fabo_betrag += p.fabo_betrag;
    // A deduction beyond cents, which the file refuses, has no room in
    // the form's box either: it counts for nothing there.
    static_cast<void>(elda::NoteL16Month(s.year, p, p.raw));
    s.freibetr_lt_mitteilg += p.freibetr_lt_mitteilg;
    s.spesenersatz += p.spesenersatz;
    s.bmvg_uebertragungs_betrag += p.bmvg_uebertragungs_betrag;
    s.ausl_pens_dg += p.ausl_pens_dg;
  }
  return s;
}

// Text that is already at least `width` long is returned unchanged, not cut.
std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string YesNo(bool yes) { return yes ? "J" : "N"; }

// Keeps entries in the order they were added. L16FormTexts calls Take once, at the end, which
// moves the list out.
class TextList {
 public:
  void Add(int page, int x, int y, std::string text) {
    texts_.push_back({page, x, y, std::move(text)});
  }
  void Amount(int page, int x, int y, long double amount) {
    Add(page, x, y, FormatAmount15(amount));
  }
  std::vector<L16Text> Take() { return std::move(texts_); }

 private:
  std::vector<L16Text> texts_;
};

void AddEmployeeTexts(TextList& t, const store::EmployeeRecord& e, const store::L16Period& period,
                      const L16FormOptions& options, const elda::L16RecordValues& values) {
  t.Add(1, 129, 52, std::to_string(period.start_day));
  t.Add(1, 176, 52, std::to_string(period.first_month));
  t.Add(1, 289, 52, std::to_string(period.end_day));
  t.Add(1, 330, 52, std::to_string(period.last_month));
  t.Add(1, 380, 52, std::to_string(options.year));
  t.Add(1, 73, 232, options.tax_office_no2);
  t.Add(1, 153, 232, options.tax_no);
  t.Add(1, 78, 324, e.fam_name);
  t.Add(1, 78, 374, e.vorname);
  t.Add(1, 505, 231, std::to_string(e.soziale_stellung));
  t.Add(1, 596, 233, e.sv_nr);
  // Only one of the two boxes gets "J"; the other box gets no text at all.
  t.Add(1, e.weiblich ? 500 : 595, 282, "J");
  t.Add(1, e.teilzeit ? 814 : 706, 282, "J");
  t.Add(1, 546, 321, YesNo(values.sole_earner));
  t.Add(1, 673, 321, YesNo(values.single_parent));
  t.Add(1, 814, 321, YesNo(e.epab));
  t.Add(1, 800, 362, std::to_string(values.children));
  t.Add(1, 636, 402, e.austritts_datum);
  t.Add(1, 78, 427, e.strasse);
  t.Add(1, 585, 446, YesNo(e.ervab));
  t.Add(1, 811, 446, YesNo(values.family_bonus.flag));
  t.Add(1, 78, 476, std::to_string(e.plz));
  t.Add(1, 205, 476, e.ort);
  t.Add(1, 791, 491, std::to_string(values.family_bonus.children));
}

void AddAmountTexts(TextList& t, const store::EmployeeRecord& e, const Sums& s,
                    const L16FormOptions& options, const elda::L16RecordValues& values) {
  t.Amount(1, 665, 537,
           s.brutto + s.sonderzahlung + s.sz_sv_frei + s.sonst_sz + s.sachbezuege_abre);
  t.Amount(1, 665, 574, s.freibetr);
  t.Amount(1, 665, 613, s.sz_sv_frei + s.sonderzahlung - s.sueberschreitung);
  t.Amount(1, 435, 650, s.sv_abz_ges);
  t.Amount(1, 665, 686, s.sv_dn_gesamt);
  t.Amount(1, 435, 688, s.sv_dn_sz_gesamt);
  t.Amount(1, 435, 728, s.sonst_sz_sv);
  t.Amount(1, 435, 765, s.auslands_taet);
  t.Amount(1, 435, 801, e.entw);
  // Two boxes are always filled with a zero amount, whatever the periods hold.
  t.Amount(1, 435, 837, 0);
  t.Amount(1, 435, 873, e.prei);
  t.Amount(1, 435, 910, s.norm_arbeitszeit);
  t.Amount(1, 435, 945, 0);
  t.Amount(1, 435, 982, s.freiwill_beitr);
  t.Amount(1, 665, 982,
           s.sonst_sz + e.prei + s.norm_arbeitszeit + s.auslands_taet + s.freiwill_beitr +
               s.sonst_steuerfr);
  t.Amount(1, 435, 1019, s.sonst_sz);
  t.Amount(1, 435, 1054, s.sonst_steuerfr);
  // With brutto 3000, sv_abz_ges 500 and every other term 0, this box shows 2500,00.
  t.Amount(1, 665, 1055,
           s.brutto + s.sachbezuege_abre + s.sueberschreitung + s.sonst_sz_sv + s.sv_dn_sz_gesamt -
               e.prei - s.freibetr - s.sv_abz_ges - s.norm_arbeitszeit - s.auslands_taet -
               s.freiwill_beitr - s.sonst_steuerfr - s.landarb_frei);
  t.Amount(1, 435, 1092, s.lst_gesamt);
  t.Amount(1, 435, 1127, s.sonst_sz_lst);
  // With lst_gesamt 1200 and sonst_sz_lst 150, this box shows 1050,00. Because sonst_sz_lst counts
  // only positive months, negative months stay inside this difference.
  t.Amount(1, 665, 1127, s.lst_gesamt - s.sonst_sz_lst);

  // commuter_euro is held in hundredths: 12345 prints as 123,45 in an 8-character field.
  t.Add(2, 366, 26, FormatAmount8(static_cast<long double>(values.commuter_euro) / 100));
  t.Add(2, 810, 26, std::to_string(e.werk));
  t.Amount(2, 295, 61, s.fabo_betrag);
  t.Amount(2, 678, 61, s.freibetr_lt_mitteilg);
  t.Amount(2, 295, 96, s.sueberschreitung);
  t.Amount(2, 678, 96, e.aufrollung);
  t.Amount(2, 295, 132, s.spesenersatz);
  t.Amount(2, 678, 133, s.bmvg_uebertragungs_betrag);
  t.Amount(2, 295, 180, s.ausl_pens_dg);
  t.Add(2, 807, 181, std::to_string(e.uebmo));
  t.Add(2, 90, 300, kTransmitHint);
  t.Add(2, 90, 318, kFormsAddress);
  // The PDF path follows options.program_year, not options.year.
  t.Add(2, 90, 336, "pdfs/" + std::to_string(options.program_year) + "/L16.pdf");
}

}  // namespace

// Braced initialisation fills L16Span's members in declaration order, so this order must match
// that struct.
store::L16Span L16SpanOf(const L16FormOptions& options) {
  return {options.year,     options.from_month, options.to_month,
          options.from_day, options.to_day,     options.foreign_activity};
}

std::string FormatAmount15(long double amount) {
  return PadLeft(platform::FormatFixed(amount, 2, ',', 12), 15);
}

std::string FormatAmount8(long double amount) {
  return PadLeft(platform::FormatFixed(amount, 2, ',', 8), 8);
}

std::vector<L16Text> L16FormTexts(const store::EmployeeRecord& employee,
                                  std::span<const store::PayrollRecord> periods,
                                  const store::L16Period& period, const L16FormOptions& options) {
  TextList texts;
  const Sums sums = SumPeriods(periods);
  // The flag is set only when the fabo sum, rounded to cents, is above zero, so a sum of 0.004
  // counts as none.
  const elda::L16RecordValues values =
      elda::L16ValuesOfYear(sums.year, employee, platform::RoundDecimal(sums.fabo_betrag, 2) > 0);
  // Employee texts come before amount texts, and the returned list keeps that order.
  AddEmployeeTexts(texts, employee, period, options, values);
  AddAmountTexts(texts, employee, sums, options, values);
  return texts.Take();
}

}  // namespace reports
