#include "companions/module_editor_form.h"

#include "companions/data_module_program.h"
#include "companions/grendak_pictures.h"
#include "companions/module_dru_opt_form.h"
#include "store/module_record_file.h"
#include "ui/image_canvas.h"

namespace companions {
namespace {

constexpr int kToolBarTop = kEditorBannerHeight + 3;

}  // namespace

ModuleEditorForm::ModuleEditorForm(DataModuleProgram& program, int width, int height)
    : ui::Form(program.app(), "PersForm", program.kind().caption), program_(program) {
  SetBorderStyle(ui::BorderStyle::kDialog);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBounds(0, 0, width, height);
  SetFont({"Arial", 8});

  Image1.SetBounds(0, 0, width, kEditorBannerHeight);
  Bevel2.SetBounds(0, kEditorBannerHeight, width, 2);
  ToolBar1.SetBounds(4, kToolBarTop, 128, 28);
  SpeedButton8.SetHint(program.kind().list_hint);
  SpeedButton20.SetHint("Daten freigeben");
  SpeedButton1.SetHint("Handbuch");
  SpeedButton5.SetHint("Beenden und Fenster schließen");
  for (ui::SpeedButton* button : {&SpeedButton8, &SpeedButton20, &SpeedButton1, &SpeedButton5}) {
    button->SetBounds(0, 2, 30, 24);
  }
  DGLabelCaption.SetBounds(150, kToolBarTop + 6, 24, 16);
  DG_Label.SetBounds(176, kToolBarTop + 6, 120, 16);
  DG_Label.SetFont({"Arial", 8, true});
  DateiendungLabel.SetBounds(300, kToolBarTop + 6, 40, 16);
  Bevel1.SetBounds(0, kToolBarTop + 30, width, 2);
  Button3.SetBounds(width - 104, height - 56, 90, 25);
  StatusBar1.SetBounds(0, height - 19, width, 19);
  DrawBanner();

  DG_Label.SetCaption(program.base());
  DateiendungLabel.SetCaption(program.records().kind().extension);
  SpeedButton8.OnClick([this] { SpeedButton8Click(); });
  SpeedButton20.OnClick([this] { SpeedButton20Click(); });
  SpeedButton1.OnClick([this] { SpeedButton1Click(); });
  SpeedButton5.OnClick([this] { Close(); });
  Button3.OnClick([this] { Close(); });
  Image1.OnDblClick([this] { Image1DblClick(); });
}

ModuleEditorForm::~ModuleEditorForm() = default;

void ModuleEditorForm::DrawBanner() {
  ui::ImageCanvas& canvas = Image1.NewCanvas(BannerPicture(width(), kEditorBannerHeight));
  canvas.SetFont({"Arial", 18, true, false, ui::kClWhite});
  canvas.TextOut(18, 6, program_.kind().banner_title);
  canvas.SetFont({"Arial", 10, false, false, ui::kClWhite});
  canvas.TextOut(20, 38, program_.kind().banner_subtitle);
}

void ModuleEditorForm::SpeedButton8Click() { program_.options().OpenDataList(); }

void ModuleEditorForm::SpeedButton20Click() {
  program_.dialogs().Info(store::kModuleReleaseNoticeText);
  const auto released = program_.records().Release();
  for (const std::string& message : released.messages) program_.dialogs().Info(message);
}

void ModuleEditorForm::SpeedButton1Click() {
  for (const std::string& file : ManualFiles()) program_.OpenDataFile(file);
}

void ModuleEditorForm::Image1DblClick() { program_.OpenDataDirectory(); }

}  // namespace companions
