/*
 * Shows the tax year's DZ rates one row per state and copies the clicked state's rate into the
 * report options window. Rows come from program.tax_year().dz_rates in order, so states[i] and
 * rates[i] show row i, and StateClick looks the same row up again for the value it copies.
 */
#include "reports/windows/dz_form.h"

#include "app/program_context.h"
#include "calc/tax_year.h"
#include "platform/text/decimal.h"
#include "reports/windows/dru_opt_form.h"

namespace reports {

const char kDzSearchAddress[] = "https://duckduckgo.com/?q=Zuschlag+zum+Dienstgeberbeitrag";

TDZForm::TDZForm(app::ProgramContext& program)
    : ui::Form(program.app(), "DZForm", "  DZ Dienstgeberzuschlag"), program_(program) {
  SetBounds(0, 0, 520, 420);
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetColor(ui::kClWhite);
  SetHint("Klicken Sie bitte auf Ihr Bundesland um den Prozentsatz zu übernehmen");
  Label1.SetBounds(16, 12, 490, 16);
  Label2.SetBounds(16, 30, 490, 16);
  Label21.SetBounds(16, 48, 490, 16);
  Label23.SetBounds(16, 76, 490, 16);
  Label23.SetFontColor(0xFF0000);
  const auto& table = program.tax_year().dz_rates;
  // The table must hold at most nine rows, the size of states and rates; each row sits 24 pixels
  // below the one before, starting at 108.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int top = 108 + static_cast<int>(i) * 24;
    states[i].SetBounds(40, top, 160, 16);
    states[i].SetCaption(std::string(table[i].state));
    ui::Font bold = states[i].font();
    bold.bold = true;
    states[i].SetFont(bold);
    // i is captured by value, so each label passes its own row.
    states[i].OnClick([this, i] { StateClick(static_cast<int>(i)); });
    rates[i].SetBounds(220, top, 60, 16);
    // Two decimals in the platform's decimal format; for example 0.39 shows as "0,39 %".
    rates[i].SetCaption(platform::FormatFixed(table[i].percent, 2) + " %");
  }
  Button1.SetBounds(420, 340, 80, 25);
  Button1.OnClick([this] { Close(); });
  Label23.OnClick([this] { Label23Click(); });
}

// Setting the field runs its own filter, as typing does.
void TDZForm::StateClick(int index) {
  const auto& rate = program_.tax_year().dz_rates[static_cast<std::size_t>(index)];
  // Without an options window the click only closes this one.
  if (TDruOptForm* options = program_.windows().DruOptForm) {
    options->DZedit.SetText(platform::FormatFixed(rate.percent, 2));
  }
  Close();
}

// The launcher's result is ignored, and the window stays open.
void TDZForm::Label23Click() { (void)program_.launcher().Open(kDzSearchAddress); }

}  // namespace reports
