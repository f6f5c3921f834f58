#include "reports/output/viewer_output.h"

#include "platform/bmp_image.h"
#include "reports/output/pdf_export.h"
#include "reports/output/print_engine.h"
#include "reports/output/report_footer.h"
#include "reports/windows/pdf_auswahl_form.h"
#include "reports/windows/pdf_speichern_unter_form.h"
#include "reports/windows/pdf_vorbereiten_form.h"
#include "reports/windows/senden_an_drucker_form.h"
#include "store/data_folder/switch_file.h"

namespace reports {
namespace {

// The logo when the box is ticked and the file is a sound bitmap; says why
// otherwise.
std::optional<platform::Bitmap> LoadLogo(ReportViewerHost& host) {
  if (!host.fs().Exists(kLogoFile)) {
    host.dialogs().Info(kLogoMissingMessage);
    return std::nullopt;
  }
  auto logo = platform::LoadBmp(host.fs(), kLogoFile);
  if (!logo) {
    host.dialogs().Info("HINWEIS: Datei LOGO.bmp kann nicht gelesen werden. " + logo.message() +
                        " Bericht wird daher ohne Logo gedruckt.");
    return std::nullopt;
  }
  return std::move(*logo);
}

// The name from the file-name window; nothing when the user gave none or
// refused to replace an existing file.
std::optional<std::string> AskPdfFileName(ReportViewerHost& host) {
  TPDFSpeichernUnterForm(host).ShowModal();
  const std::string name = host.pdf_name();
  if (name.empty()) return std::nullopt;
  if (auto refusal = RefusePdfName(name)) {
    host.dialogs().Info(*refusal);
    return std::nullopt;
  }
  const std::string file = PdfFileName(name);
  // A look that fails must not let the PDF go over a file unasked.
  const auto there = host.fs().LookForFile(file);
  if (!there) {
    host.dialogs().Error(there.message());
    return std::nullopt;
  }
  if (*there && !host.dialogs().Confirm("Die Datei \"" + file +
                                        "\" existiert bereits. Soll sie ersetzt werden?")) {
    return std::nullopt;
  }
  return host.fs().Find(file).value_or(file);
}

}  // namespace

void PrintViewerReport(ReportViewerHost& host, const ViewerOutput& output) {
  const bool data_module = host.report_path() == ReportPath::kDataModule;
  const auto copies = host.dialogs().Print();
  if (!copies || *copies <= 0) return;
  PrintOptions options;
  options.size = output.size;
  options.font_face = output.font_face;
  options.logo_option = output.logo_checked;
  if (output.logo_checked) options.logo = LoadLogo(host);
  if (!output.report.exists) return;
  // The data modules print one copy and always name their maker, below the
  // text.
  options.footer = data_module ? ReportCreditLine() : ReportFooter(host.fs());
  options.footer_below_text = data_module;
  options.copies = data_module ? 1 : *copies;
  TsendenAnDruckerForm progress(host.app());
  options.progress = [&progress](const std::string& text) { progress.Progress(text); };
  progress.Show();
  const platform::Status printed = PrintReport(output.report.bytes(), options, host.printer());
  progress.Close();
  if (!printed) host.dialogs().Error(printed.message());
}

void SaveViewerReportAsPdf(ReportViewerHost& host, const ViewerOutput& output) {
  const ReportPath path = host.report_path();
  if (path == ReportPath::kPayroll && !store::SwitchOn(host.fs(), store::kSwitchPdfHintShown) &&
      TPDFAuswahlForm(host).ShowModal() != ui::ModalResult::kOk) {
    return;  // closed with its close box
  }
  if (!output.report.exists) return;
  const auto file = AskPdfFileName(host);
  if (!file) return;
  TPDFvorbereitenForm progress(host.app());
  progress.Progress(" ");
  progress.Show();
  const auto footer =
      path == ReportPath::kPayroll ? ReportFooter(host.fs()) : std::optional(ReportCreditLine());
  const platform::Status written = ExportPdf(
      host.fs(), output.report.bytes(), output.size, footer, *file,
      [&progress](int count) { progress.Progress(std::to_string(count)); }, path);
  progress.Progress("fertigstellen ...");
  progress.Close();
  if (!written) {
    host.dialogs().Error(written.message());
    return;
  }
  (void)host.launcher().Open((host.fs().Root() / *file).string());
}

}  // namespace reports
