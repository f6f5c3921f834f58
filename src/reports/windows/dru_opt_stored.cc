// The inputs of the report options window that the options file keeps:
// what the window shows of them, and what "&OK" writes back.
#include <utility>

#include "app/program_context.h"
#include "reports/windows/dru_opt_form.h"

namespace reports {
namespace {

// The inputs that keep a field of the options file, apart from the one
// combo box (DGAAnzMitarbCBox) and befreitDGA, whose field a file may lack.
struct StoredEdit {
  ui::Edit TDruOptForm::*edit;
  std::string StoredReportOptions::*option;
};

constexpr StoredEdit kStoredEdits[] = {
    {&TDruOptForm::KommunalstEdit, &StoredReportOptions::municipal_rate},
    {&TDruOptForm::DZedit, &StoredReportOptions::dz_rate},
    {&TDruOptForm::Wochen, &StoredReportOptions::weeks},
    {&TDruOptForm::DGAabzugEdit, &StoredReportOptions::weeks_deducted},
    {&TDruOptForm::DGABeitrag, &StoredReportOptions::levy_per_week},
    {&TDruOptForm::AnzMalusArbEdit, &StoredReportOptions::malus_workers},
    {&TDruOptForm::MalusArbEdit, &StoredReportOptions::malus_workers_amount},
    {&TDruOptForm::AnzMalusAngEdit, &StoredReportOptions::malus_salaried},
    {&TDruOptForm::MalusAngEdit, &StoredReportOptions::malus_salaried_amount},
    {&TDruOptForm::unbezUrlEdit, &StoredReportOptions::unpaid_leave_base},
    {&TDruOptForm::ZeilenEdit, &StoredReportOptions::address_lines},
};

}  // namespace

std::string OtherEmployersOptionsText(const std::string& employer) {
  return "Die angezeigten Berichtsoptionen sind die des Dienstgebers \"" + employer +
         "\"; öffnen Sie den Bericht bitte erneut. Es wurde nichts gespeichert und kein "
         "Bericht erstellt.";
}

void TDruOptForm::SetStoredOptionsRead(StoredOptionsRead read,
                                       std::optional<StoredReportOptions> as_read) {
  stored_read_ = read;
  as_read_ = std::move(as_read);
}

void TDruOptForm::ShowStoredInputsOf(const std::string& employer) {
  if (stored_inputs_employer_.ShowNow(employer)) ShowStoredOptions(new_window_inputs_);
}

void TDruOptForm::ShowStoredOptions(const StoredReportOptions& o) {
  for (const StoredEdit& stored : kStoredEdits) (this->*stored.edit).SetText(o.*stored.option);
  DGAAnzMitarbCBox.SetText(o.employees_vienna);
  DBedit.SetText("3,9");
  if (o.levy_exempt) befreitDGA.SetText(*o.levy_exempt);
}

StoredReportOptions TDruOptForm::StoredInputsShown() const {
  StoredReportOptions shown;
  for (const StoredEdit& stored : kStoredEdits) shown.*stored.option = (this->*stored.edit).Text();
  shown.employees_vienna = DGAAnzMitarbCBox.Text();
  shown.levy_exempt = befreitDGA.Text();
  return shown;
}

bool TDruOptForm::ShowsStoredInput() const {
  for (const StoredEdit& stored : kStoredEdits) {
    if ((this->*stored.edit).visible()) return true;
  }
  return DGAAnzMitarbCBox.visible() || befreitDGA.visible();
}

std::optional<std::string> TDruOptForm::ShowsOtherEmployersInputs() const {
  const std::string& current = program_.state().employer_base_name;
  const std::optional<std::string>& shown = stored_inputs_employer_.employer();
  if (!shown || *shown == current || !ShowsStoredInput()) return std::nullopt;
  return shown;
}

// A field the report does not show keeps what the file held, byte for
// byte: the window may hold it otherwise (cleaned, or a new window's where
// the file lacks the field), and nobody saw it.
std::optional<StoredReportOptions> TDruOptForm::OptionsToStore() const {
  if (stored_read_ != StoredOptionsRead::kRead || !ShowsStoredInput()) return std::nullopt;
  const StoredReportOptions out = StoredInputsShown();
  if (!as_read_) return out;
  StoredReportOptions kept = *as_read_;
  for (const StoredEdit& stored : kStoredEdits) {
    if ((this->*stored.edit).visible()) kept.*stored.option = out.*stored.option;
  }
  if (DGAAnzMitarbCBox.visible()) kept.employees_vienna = out.employees_vienna;
  if (befreitDGA.visible()) kept.levy_exempt = out.levy_exempt;
  if (kept == *as_read_) return std::nullopt;
  return kept;
}

}  // namespace reports
