// What each menu item, tool button and label of the main window runs.
#include "shell/main_window/hauptmenue.h"

#include "reports/dispatch/report_entries.h"
#include "shell/employer/adresse_form.h"
#include "shell/employer/buchg_beleg_form.h"
#include "shell/employer/dat_open_form.h"
#include "shell/employer/employer_session.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol_actions.h"

namespace shell {
namespace {

using C = MainCommand;
using E = app::ReportEntry;

// Pairs a pointer to a menu item member of THauptmenue with the command it runs. This lets the
// table be constexpr and be bound to a particular window only when WireMenu runs.
struct ItemCommand {
  ui::MenuItem THauptmenue::*item;
  MainCommand command;
};

// Some commands appear more than once: HilfezuElda1 and HilfeELDA1 both run kEldaHelp, and
// HilfezuAnAbmeldung1 and Versichertenmeldungen1 both run kNotificationHelp.
constexpr ItemCommand kItemCommands[] = {
    {&THauptmenue::Passwort1, C::kChangePassword},
    {&THauptmenue::Datensichern1, C::kBackupProgram},
    {&THauptmenue::DienstnehmerundAbrechnung1, C::kEmployeeWindow},
    {&THauptmenue::StandortDaten1, C::kLocations},
    {&THauptmenue::KostenstellenDaten1, C::kCostCentres},
    {&THauptmenue::Kontierungsvorschlag1, C::kAccountOptions},
    {&THauptmenue::VorJahrBearbeiten, C::kPreviousYear},
    {&THauptmenue::DatenderKinder1, C::kChildren},
    {&THauptmenue::ELDAOnline1, C::kEldaOnline},
    {&THauptmenue::ELDAOrdnerffnen1, C::kEldaFolder},
    {&THauptmenue::WEBEKU1, C::kWebeku},
    {&THauptmenue::HilfezuAnAbmeldung1, C::kNotificationHelp},
    {&THauptmenue::HilfezuElda1, C::kEldaHelp},
    {&THauptmenue::ELDAFehlercodes1, C::kEldaErrorCodes},
    {&THauptmenue::FormularevonBehrden1, C::kAuthorityForms},
    {&THauptmenue::SozDok1, C::kSozDok},
    {&THauptmenue::Notizen1, C::kTransmissionNotes},
    {&THauptmenue::Explorerffnen1, C::kExplorer},
    {&THauptmenue::Lohndatenfreigeben1, C::kReleaseData},
    {&THauptmenue::LOGObearbeiten1, C::kEditLogo},
    {&THauptmenue::Formulare1, C::kForms},
    {&THauptmenue::Autobackupausschalten1, C::kToggleAutoBackup},
    {&THauptmenue::meineNotizen1, C::kMyNotes},
    {&THauptmenue::meinOrdner1, C::kMyFolder},
    {&THauptmenue::DSGVODatenlschen1, C::kDataDeletion},
    {&THauptmenue::DSGVOProtokoll1, C::kProtocolExport},
    {&THauptmenue::StartAssistent1, C::kStartWizard},
    {&THauptmenue::SchulungsVideos1, C::kTrainingVideos},
    {&THauptmenue::Handbuch1, C::kManual},
    {&THauptmenue::HandbuchmBGM1, C::kMbgmManual},
    {&THauptmenue::OnlineSupportmBGM1, C::kMbgmSupport},
    {&THauptmenue::BeispieleMapping1, C::kMappingExamples},
    {&THauptmenue::BeispieleClearingsystem1, C::kClearingExamples},
    {&THauptmenue::MappingtabelleExcel1, C::kMappingExcel},
    {&THauptmenue::MappingtabellePDF1, C::kMappingPdf},
    {&THauptmenue::DSGVOHandbuch1, C::kDataProtectionManual},
    {&THauptmenue::HilfeELDA1, C::kEldaHelp},
    {&THauptmenue::Versichertenmeldungen1, C::kNotificationHelp},
    {&THauptmenue::SupportundHilfe1, C::kSupport},
    {&THauptmenue::Bestellung1, C::kOrder},
    {&THauptmenue::UpdatesOnline1, C::kUpdatesOnline},
    {&THauptmenue::UpdateperMail1, C::kUpdateByMail},
    {&THauptmenue::VersionsInfo1, C::kVersionInfo},
    {&THauptmenue::OrdnerInfo1, C::kFolderInfo},
    {&THauptmenue::Fernwartung1, C::kRemoteSupport},
};

}  // namespace

void THauptmenue::WireMenu() {
  // (this->*entry.item) picks the item of this window. The command is copied into each lambda, so
  // every item keeps its own command.
  for (const ItemCommand& entry : kItemCommands) {
    (this->*entry.item).OnClick([this, command = entry.command] { Run(command); });
  }
  // The same employer selection is opened here and by Dienstgeberauswhlen1 and SpeedButton19; only
  // "Neu" asks for a new name.
  Neu1.OnClick([this] { OpenEmployerSelection(/*invite_new_name=*/true); });
  Dienstgeberauswhlen1.OnClick([this] { OpenEmployerSelection(false); });
  Beenden1.OnClick([this] { Beenden1Click(); });
  // The menu item writes a protocol entry after opening the form; toolbar button SpeedButton20
  // opens the same form without one.
  DienstgeberDaten1.OnClick([this] { OpenEmployerData(/*with_protocol_entry=*/true); });
  // Checking for updates goes through the same handler as a click on Panel3.
  Aktualisierungenprfen1.OnClick([this] { Panel3Click(); });
  // The reports are listed here, and the toolbar wires a subset of eight of them to the same
  // report entries.
  WireReports({{&Lohnzettel1, E::kPayslips},
               {&berweisungslisteLohnzettel1, E::kTransferList},
               {&Beitragsnachweisung1, E::kMbgm},
               {&D1, E::kMonthlyTax},
               {&JahreslohnzettelmitFormularL16ab20071, E::kL16Form},
               {&Lohnzettel2, E::kL16File},
               {&KommunalsteuerJahresbericht1, E::kMunicipalTax},
               {&Betriebssummenblatt1, E::kCompanyTotals},
               {&Lohnkonten1, E::kPayrollAccounts},
               {&LohnkontenDetails1, E::kWageTypeDetails},
               {&ArbeitsundLohnbesttigung1, E::kWorkConfirmation},
               {&MitarbeiterLohnGehaltsliste1, E::kWageSalaryList},
               {&UrlaubsundZeitkonto1, E::kLeaveAccounts},
               {&MitarbeiterZeiten1, E::kEmployeeTimes},
               {&MitarbeiterAdressen1, E::kEmployeeAddresses},
               {&MitarbeiterGeburtstagsliste1, E::kEmployeeBirthDates},
               {&PersonalListe1, E::kEmployeeDataSheets}});
}

void THauptmenue::WireToolBar() {
  SpeedButton19.OnClick([this] { OpenEmployerSelection(false); });
  SpeedButton20.OnClick([this] { OpenEmployerData(/*with_protocol_entry=*/false); });
  // These buttons open the same report entries as the matching menu items, so a report opened from
  // either place behaves alike.
  WireReports({{&SpeedButton22, E::kPayslips},
               {&SpeedButton23, E::kTransferList},
               {&SpeedButton25, E::kMbgm},
               {&SpeedButton26, E::kMonthlyTax},
               {&SpeedButton24, E::kL16Form},
               {&SpeedButton1, E::kL16File},
               {&SpeedButton27, E::kMunicipalTax},
               {&SpeedButton28, E::kPayrollAccounts}});
  // The calendar and the documents window are opened directly through program_, without a
  // MainCommand.
  SpeedButton31.OnClick([this] { program_.OpenCalendar(); });
  SpeedButton33.OnClick([this] { OpenDocumentsWindow(program_); });
  SpeedButton35.OnClick([this] { Beenden1Click(); });
  // SpeedButton29 runs the quiet backup, which is a different command from the menu's
  // kBackupProgram.
  WireCommands({{&SpeedButton21, C::kEmployeeWindow},
                {&SpeedButton29, C::kBackupProgramQuiet},
                {&SpeedButton32, C::kCalculator},
                {&SpeedButton34, C::kManual},
                {&SpeedButton2, C::kTrainingVideos}});
}

void THauptmenue::WireCommands(std::initializer_list<std::pair<ui::Control*, MainCommand>> wiring) {
  for (const auto& [control, command] : wiring) {
    // The init-capture copies the command, because the elements of the initializer_list only live
    // until this call returns.
    control->OnClick([this, command = command] { Run(command); });
  }
}

void THauptmenue::WireReports(
    std::initializer_list<std::pair<ui::Control*, app::ReportEntry>> wiring) {
  for (const auto& [control, entry] : wiring) {
    // The entry is copied into the lambda for the same reason. Each click calls OpenReportEntry
    // with the shared program_.
    control->OnClick([this, entry = entry] { reports::OpenReportEntry(program_, entry); });
  }
}

void THauptmenue::OpenEmployerSelection(bool invite_new_name) {
  OpenEmployerWindow(program_, invite_new_name);
}

void THauptmenue::OpenEmployerData(bool with_protocol_entry) {
  OpenAdresseForm(program_);
  // The protocol entry is written only after OpenAdresseForm returns.
  if (with_protocol_entry) ProtocolAction(program_, store::kActionEditEmployerData);
}

}  // namespace shell
