/*
 * Accumulates BookingSums from pay periods. Add parses every wage-type slot before it touches any
 * sum, so a failing period adds nothing. It then adds the month totals, the group's totals, its
 * wage components and its per-code wage-type amounts. The label tables here follow the index order
 * of MainSum and of the details.
 */
#include "reports/pay/booking_sums.h"

#include <string>

#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "store/records/payroll_wage_type_line.h"

namespace reports {

const char* const kMainSumLabels[kMainSumCount] = {
    "Bruttobezüge:", "Sachbezüge:",  "Sozialversicherung:",
    "Lohnsteuer:",   "Nettobezüge:", "Spesenersatz:",
    "Vorschuss:",    "Exekution:",   "Einbehaltene.freiw.Beiträge:",
    "Auszahlung:"};

const char* const kDetailLabels[kDetailSumCount] = {"   Gehalt:",
                                                    "   Normalstunden:",
                                                    "   Zulage:",
                                                    "   Mehrstunden:",
                                                    "   Überstunden 50 %:",
                                                    "   Überstunden 75 %:",
                                                    "   Überstunden 100 %:",
                                                    "   Überstunden 200 %:",
                                                    "   Urlaubstunden:",
                                                    "   Fehlstunden:",
                                                    "   Summe lfd. Bezüge:",
                                                    "   Sonderzahlungen:",
                                                    "   SZ SV frei:",
                                                    "   sonstige SZ:"};

namespace {

struct WageTypeAmount {
  int code = 0;
  long double amount = 0;
};
using WageTypeAmounts = std::array<WageTypeAmount, store::kWageTypeSlotCount>;

// Quantity times rate of every slot, by code; an empty slot gives 0.
platform::Result<WageTypeAmounts> SlotAmounts(const store::PayrollRecord& pay) {
  WageTypeAmounts amounts{};
  for (int i = 0; i < store::kWageTypeSlotCount; ++i) {
    // Most slots are unused; they unpack to zeros.
    if (pay.wage_type_lines[i].empty()) continue;
    const store::WageTypeLine line = store::UnpackWageTypeLine(pay.wage_type_lines[i]);
    const auto quantity = platform::FloatFromText(line.quantity);
    if (!quantity) return quantity.status();
    const auto rate = platform::FloatFromText(line.rate);
    if (!rate) return rate.status();
    // The code holds at most three digits.
    amounts[i] = {platform::ParseInt(line.code).value_or(0), *quantity * *rate};
  }
  return amounts;
}

MainSums MainSumsOf(const store::PayrollRecord& pay, long double wage_tax) {
  return {pay.brutto_gesamt, pay.sachbezuege_abre, pay.sv_abz_ges, wage_tax,
          pay.netto_betrag,  pay.spesenersatz,     pay.vorschuss,  pay.exekution,
          pay.krankensch,    pay.auszahlungsbetrag};
}

std::array<long double, kDetailSumCount> DetailsOf(const store::PayrollRecord& pay) {
  // Salary is taken only when normal-hours pay is 0, so a period with normal-hours pay counts it
  // under "Normalstunden" and adds no salary.
  return {pay.lohn_normalstunden == 0 ? pay.gehalt : 0,
          pay.lohn_normalstunden,
          pay.zulage,
          pay.lohn_gehalt_mehrstunden,
          pay.lohn_gehalt_ueberstunden50,
          pay.lohn_gehalt_ueberstunden75,
          pay.lohn_gehalt_ueberstunden100,
          pay.lohn_gehalt_ueberstunden200,
          pay.lohn_urlaubstunden,
          pay.lohn_fehlstunden,
          pay.brutto,
          pay.sonderzahlung,
          pay.sz_sv_frei,
          pay.sonst_sz};
}

template <typename Array>
void AddTo(Array& sums, const Array& values) {
  // Both arrays have the same fixed size, so the sums are added element by element.
  for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += values[i];
}

}  // namespace

int GroupOfSocialStatus(int social_status) {
  // Status 1 maps to 0, 2 to 1 and 3 to 2; any other value, 0 and negatives included, maps to 3.
  return social_status >= 1 && social_status <= 3 ? social_status - 1 : kGroupCount - 1;
}

platform::Status BookingSums::Add(const store::PayrollRecord& pay) {
  // Parsing first keeps the sums unchanged when a slot fails.
  const auto amounts = SlotAmounts(pay);
  if (!amounts) return amounts.status();
  const int group_index = GroupOfSocialStatus(pay.soziale_stellung);
  GroupSums& group = groups[group_index];
  const long double group_wage_tax = group_index == kGroupCount - 1
                                         ? pay.lst_gesamt
                                         : pay.lohnsteuer_betrag + pay.lst_sz + pay.sonst_sz_lst;
  // The month takes lst_gesamt for every period, so its wage-tax total need not equal the sum of
  // the four groups' wage tax.
  AddTo(month, MainSumsOf(pay, pay.lst_gesamt));
  AddTo(group.main, MainSumsOf(pay, group_wage_tax));
  AddTo(group.details, DetailsOf(pay));
  // Every slot is added, empty ones too, adding 0 to code 0.
  for (const WageTypeAmount& slot : *amounts) group.wage_types[slot.code] += slot.amount;
  return platform::Status::Ok();
}

}  // namespace reports
