/*
 * Creates the program's windows in two stages and records each instance in Program::windows();
 * Program keeps ownership of every one. Create builds a window from the Program itself, and Adopt
 * takes a window constructed here with other arguments. The first stage must run before the
 * second, because the second hands the DGAdatenForm it made to the report routines. The splash
 * form must also exist before ShowSplash dereferences it. The employee window is not built here;
 * only a maker is registered for it.
 */
#include "shell/main_window/window_creation.h"

#include "payroll/calculators/sonderzahlung_form.h"
#include "payroll/calculators/tages_lohnsteuer_form.h"
#include "payroll/calculators/teil_gehalt_form.h"
#include "payroll/calculators/urlaubs_abfindung_form.h"
#include "payroll/window/pers_form.h"
#include "payroll/window/pers_form_lohnarten.h"
#include "reports/dispatch/report_entries.h"
#include "reports/windows/dru_opt_form.h"
#include "reports/windows/druck_show_form.h"
#include "reports/windows/druckansicht_l16_2007_form.h"
#include "reports/windows/dz_form.h"
#include "reports/windows/kalender_form.h"
#include "reports/windows/pdf_auswahl_form.h"
#include "reports/windows/pdf_speichern_unter_form.h"
#include "reports/windows/pdf_vorbereiten_form.h"
#include "reports/windows/rueck_verr_av56_form.h"
#include "reports/windows/senden_an_drucker_form.h"
#include "shell/employer/adresse_form.h"
#include "shell/employer/buchg_beleg_form.h"
#include "shell/employer/dat_open_form.h"
#include "shell/employer/daten_form.h"
#include "shell/employer/dga_daten_form.h"
#include "shell/employer/edit_el_ue_form.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/videos_form.h"
#include "shell/main_window/warten_form.h"
#include "shell/start/password_dlg.h"
#include "shell/start/program.h"
#include "shell/start/start_assistent_form.h"

namespace shell {

void CreateWindowsBeforeSplash(Program& program) {
  Windows& w = program.windows();
  w.Hauptmenue = &program.Create<THauptmenue>();
  w.WartenForm = &program.Create<TWartenForm>();
  // The calendar takes the application and clock rather than the Program, so it is constructed
  // here and adopted.
  w.KalenderForm =
      &program.Adopt(std::make_unique<reports::TKalenderForm>(program.app(), program.clock()));
  w.DatenForm = &program.Create<TDatenForm>();
  w.DZForm = &program.Create<reports::TDZForm>();
  w.DGAdatenForm = &program.Create<TDGAdatenForm>();
  w.UrlaubsAbfindungForm = &program.Create<payroll::TUrlaubsAbfindungForm>();
  w.TagesLohnsteuerForm = &program.Create<payroll::TTagesLohnsteuerForm>();
  w.BuchgBelegForm = &program.Create<TBuchgBelegForm>();
  w.PDFSpeichernUnterForm = &program.Create<reports::TPDFSpeichernUnterForm>();
  w.PDFvorbereitenForm =
      &program.Adopt(std::make_unique<reports::TPDFvorbereitenForm>(program.app()));
  w.sendenAnDruckerForm =
      &program.Adopt(std::make_unique<reports::TsendenAnDruckerForm>(program.app()));
  // The Program is passed for both constructor parameters, since it implements both host
  // interfaces.
  w.PersFormLohnarten =
      &program.Adopt(std::make_unique<payroll::TPersFormLohnarten>(program, program));
  // CheckPassword dereferences this dialog, so it has to exist before the login runs.
  w.PasswordDlg = &program.Create<TPasswordDlg>();
  w.DruckansichtL16_2007Form = &program.Create<reports::TDruckansichtL16_2007Form>();
  w.RueckVerrAV56Form = &program.Create<reports::TRueckVerrAV56Form>();
  w.TeilGehaltForm = &program.Create<payroll::TTeilGehaltForm>();
  w.SonderzahlungForm = &program.Create<payroll::TSonderzahlungForm>();
  w.PDFAuswahlForm = &program.Create<reports::TPDFAuswahlForm>();
  w.VideosForm = &program.Create<TVideosForm>();
  w.StartAssistentForm = &program.Create<TStartAssistentForm>();
}

void CreateWindowsAfterSplash(Program& program) {
  Windows& w = program.windows();
  w.DruckShowForm = &program.Create<reports::TDruckShowForm>();
  w.DruOptForm = &program.Adopt(std::make_unique<reports::TDruOptForm>(program, program));
  // This dereferences DGAdatenForm, which is null unless CreateWindowsBeforeSplash has already
  // run.
  reports::ConnectReportRoutines(program, program, *w.DGAdatenForm);
  // The maker captures program by reference and adopts each window it builds. Every instance it
  // makes therefore lives until the Program ends.
  w.PersForm.SetMaker([&program] {
    return &program.Adopt(std::make_unique<payroll::TPersForm>(program, program));
  });
  w.DatOpenForm = &program.Create<TDatOpenForm>();
  w.AdresseForm = &program.Create<TAdresseForm>();
  w.EditElUeForm = &program.Create<TEditElUeForm>();
}

}  // namespace shell
