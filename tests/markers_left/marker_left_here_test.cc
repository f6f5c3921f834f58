// Every holder of a lock marker, on a disk whose removal of the marker
// failed: the marker stays, and the next save in the same window meets
// it. That marker is this program's own, so the refusal names it as such,
// with the way to the release, and never blames another user, process or
// program that has ended; released, the next save goes as on a sound disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "companions/children_pers_form.h"
#include "companions/data_module_program.h"
#include "companions/grendak_opt_form.h"
#include "companions/locations_pers_form.h"
#include "companions/ostrilo_main.h"
#include "companions/pelvana_main.h"
#include "elda/xml_package_counter.h"
#include "marker_holder_steps.h"
#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "reports/dispatch/report_entries.h"
#include "reports/windows/dru_opt_form.h"
#include "shell/employer/adresse_form.h"
#include "shell/employer/data_release.h"
#include "shell/employer/employer_session.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/protocol_actions.h"
#include "store/record_files/module_record_file.h"
#include "store/records/address_record.h"
#include "store/records/child_record.h"
#include "store/records/location_record.h"
#include "store/sharing/session_files.h"
#include "testing/employee_window.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace {

using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;
using namespace markers_left;
// One save in the window, `round` 1 to 3, each changing the saved file.
using Save = std::function<void(int round)>;

constexpr char kModuleRelease[] =
    " Um sie zu entfernen, klicken Sie bitte auf den Button \"Daten freigeben\".";

std::string LeftHere(const std::string& marker) {
  return "Die Sperrdatei \"" + marker +
         "\", die dieses Programm nicht löschen konnte, steht noch im Datenverzeichnis.";
}

struct Holder {
  const char* name;
  const char* marker;
  const char* file;  // what the saves change
  // What the next save says of the marker left, in full or as the part of
  // a longer text.
  std::string told;
  std::function<void(ProgramFixture&)> prepare;
  // Opens the window and hands its save to `rounds`, so that every round
  // saves in the same window (a window made anew at each opening, as the
  // employer's, is opened anew).
  std::function<void(ProgramFixture&, const std::function<void(const Save&)>& rounds)> window;
  // The release the text names.
  std::function<void(ProgramFixture&)> release;
};

void ReleasePayrollData(ProgramFixture& f) {
  EXPECT_TRUE(shell::DeleteEmployerMarkers(f.dir().fs(), "DEMO").all_gone());
}

void PrepareEmployees(ProgramFixture& f) {
  testing_support::WriteEmployeeFile(
      f.dir().fs(), "DEMO",
      std::vector{testing_support::Clerk(1, 3000), testing_support::Clerk(2, 2800),
                  testing_support::Clerk(3, 2600), testing_support::Clerk(4, 2400)});
}

// Employees 1 to 4, with January to April 2020 of employee 1 calculated.
void PrepareMonths(ProgramFixture& f) {
  PrepareEmployees(f);
  testing_support::RunEmployeeWindow(f, [&](payroll::TPersForm& w) {
    for (int month = 1; month <= 4; ++month) {
      testing_support::CalculateWithSalary(w, 1, month, "3000");
    }
  });
}

std::function<void(ProgramFixture&, const std::function<void(const Save&)>&)> EmployeeWindow(
    const std::function<void(payroll::TPersForm&, int round)>& save) {
  return [save](ProgramFixture& f, const std::function<void(const Save&)>& rounds) {
    testing_support::RunEmployeeWindow(
        f, [&](payroll::TPersForm& w) { rounds([&](int round) { save(w, round); }); });
  };
}

void SaveStreet(payroll::TPersForm& w, int round) {
  testing_support::ChooseEmployee(w, 1);
  w.Ed("StrasseEdit").SetText("Neugasse " + std::to_string(round));
  w.Ctl("Button2").UserClick();
}

void RedoMarch(payroll::TPersForm& w, int round) {
  const char* const salaries[] = {"3100", "3200", "3300"};
  testing_support::CalculateWithSalary(w, 1, 3, salaries[round - 1]);
}

void DeleteEmployee(payroll::TPersForm& w, int round) {
  testing_support::ChooseEmployee(w, round + 1);
  w.Ctl("Button5").UserClick();
}

void DeleteMonth(payroll::TPersForm& w, int round) {
  testing_support::ChooseEmployee(w, 1);
  testing_support::ChoosePeriod(w, round + 1, 2020);
  w.Ctl("Button6").UserClick();
}

// A data module's editor on the prepared file: its first record chosen,
// its family name typed anew and saved.
template <typename Form>
std::function<void(ProgramFixture&, const std::function<void(const Save&)>&)> ModuleEditor(
    const companions::DataModuleKind& kind, std::int32_t parent) {
  return [&kind, parent](ProgramFixture& f, const std::function<void(const Save&)>& rounds) {
    companions::DataModuleProgram program(kind, f.services(), {"DEMO", parent});
    Form form(program);
    form.Show();
    rounds([&](int round) {
      form.PersonalNrComboBox.UserSelect(0);
      form.FamNameEdit.UserSetText("Neu " + std::to_string(round));
      form.FocusControl(&form.Button2);
      form.Button2.UserClick();
    });
  };
}

std::function<void(ProgramFixture&)> ModuleRelease(const store::ModuleFileKind& kind) {
  return [&kind](ProgramFixture& f) {
    EXPECT_EQ(store::ModuleRecordFile(f.dir().fs(), "DEMO", kind).Release().messages,
              Texts{store::kModuleReleasedText});
  };
}

void PrepareChild(ProgramFixture& f) {
  store::ChildRecord child;
  child.id = 3;
  child.parent_pers_nr = 12;
  child.fam_name = "Muster";
  child.vorname = "Eva";
  f.dir().Write("DEMO.KIN", store::EncodeChildRecord(child));
}

void PrepareLocation(ProgramFixture& f) {
  f.dir().Write("DEMO.STO",
                store::EncodeLocationRecord(testing_support::SampleLocation(2, "Filiale Graz")));
}

void AddressWindow(ProgramFixture& f, const std::function<void(const Save&)>& rounds) {
  f.dir().Write("DEMO.ADR", store::EncodeAddressRecord(testing_support::SampleEmployerAddress()));
  rounds([&](int round) { SaveEmployerStreet(f, round); });
}

void GrendakWindow(ProgramFixture& f, const std::function<void(const Save&)>& rounds) {
  WriteAccountSet(f);
  ui::Application app(f.backend());
  const companions::Services services{f.services().fs, f.dialogs(), f.backend()};
  companions::TGrendakOptForm form(app, services);
  form.Show();
  rounds([&](int round) { SaveAccount(form, round); });
}

// "DSGVO Daten löschen" up to December of 2011, 2012 and 2013.
void DataProtectionPanel(ProgramFixture& f, const std::function<void(const Save&)>& rounds) {
  using testing_support::SamplePayroll;
  testing_support::WritePayrollFile(
      f.dir().fs(), "DEMO",
      std::vector{SamplePayroll(1, 4, 2011), SamplePayroll(1, 4, 2012), SamplePayroll(1, 4, 2013),
                  SamplePayroll(1, 3, 2015)});
  shell::THauptmenue& main = f.ShowMainWindow();
  f.dialogs().ClearShown();
  rounds([&](int round) {
    main.DSGVODatenlschen1.UserClick();
    main.DataProtection().DateTimePicker1.UserSelect(ui::Date{2010 + round, 12, 31});
    f.dialogs().Queue("yes");
    main.DataProtection().Button7.UserClick();
  });
}

// An entry for each round, as every user action makes it.
void ProtocolEntries(ProgramFixture& f, const std::function<void(const Save&)>& rounds) {
  shell::Program& program = f.program();
  rounds([&](int) { shell::ProtocolAction(program, store::kActionOpenEmployer); });
}

// The municipal-tax return of 2020 for location 2 with its XML file, for
// which a package number is drawn.
void MunicipalReturns(ProgramFixture& f, const std::function<void(const Save&)>& rounds) {
  PrepareMunicipalReturn(f, 1);
  rounds([&](int) { WriteMunicipalReturn(f); });
}

std::vector<Holder> Holders() {
  const auto payroll = [](const char* marker) {
    return LeftHere(marker) + kBlocksSaves + kPayrollRelease;
  };
  const auto none = [](ProgramFixture&) {};
  return {
      {"Dienstnehmer speichern", "DEMO.SPE", "DEMO.PER", payroll("DEMO.SPE"), PrepareEmployees,
       EmployeeWindow(SaveStreet), ReleasePayrollData},
      {"Berechnen (Abrechnungen)", "DEMO.SAB", "DEMO.ABR", payroll("DEMO.SAB"), PrepareMonths,
       EmployeeWindow(RedoMarch), ReleasePayrollData},
      {"Berechnen (Dienstnehmer)", "DEMO.SPE", "DEMO.ABR", payroll("DEMO.SPE"), PrepareMonths,
       EmployeeWindow(RedoMarch), ReleasePayrollData},
      {"Dienstnehmer löschen", "DEMO.SPE", "DEMO.PER", payroll("DEMO.SPE"), PrepareMonths,
       EmployeeWindow(DeleteEmployee), ReleasePayrollData},
      {"Abrechnung löschen", "DEMO.SAB", "DEMO.ABR", payroll("DEMO.SAB"), PrepareMonths,
       EmployeeWindow(DeleteMonth), ReleasePayrollData},
      {"Kinder-Daten", "DEMO.SKI", "DEMO.KIN", LeftHere("DEMO.SKI") + kBlocksSaves + kModuleRelease,
       PrepareChild, ModuleEditor<companions::children::TPersForm>(companions::kPelvana, 12),
       ModuleRelease(store::kChildrenFileKind)},
      {"Standort-Daten", "DEMO.SST", "DEMO.STO",
       LeftHere("DEMO.SST") + kBlocksSaves + kModuleRelease, PrepareLocation,
       ModuleEditor<companions::locations::TPersForm>(companions::kOstrilo, 0),
       ModuleRelease(store::kLocationsFileKind)},
      {"Dienstgeber-Daten", "DEMO.SAD", "DEMO.ADR", payroll("DEMO.SAD"), none, AddressWindow,
       ReleasePayrollData},
      {"Kontierung", "K_Vodrix.SKT", "K_Vodrix.ini",
       LeftHere("K_Vodrix.SKT") + kBlocksSaves + kGrendakRelease, none, GrendakWindow,
       ReleasePayrollData},
      {"DSGVO Daten löschen", "DEMO.SAB", "DEMO.ABR", payroll("DEMO.SAB"), none,
       DataProtectionPanel, ReleasePayrollData},
      {"DSGVO-Protokoll", "DEMO.SDP", "DEMO.DSP",
       "Der Eintrag in das DSGVO-Protokoll wurde nicht geschrieben. " + LeftHere("DEMO.SDP") +
           kBlocksEntries + kPayrollRelease,
       none, ProtocolEntries, ReleasePayrollData},
      {"XML-Paketnummer", elda::kPackageCounterMarker, elda::kPackageCounterFile,
       payroll(elda::kPackageCounterMarker) + " Daher wurde keine XML-Datei erstellt.", none,
       MunicipalReturns, ReleasePayrollData},
  };
}

struct Round {
  Texts texts;
  std::string saved;
};

struct Outcome {
  int steps = 0;
  bool marker_stayed = false;
  Round first;   // under test
  Round second;  // in the same window, the marker still there
  Round third;   // after the release
};

std::string Bytes(ProgramFixture& f, const std::string& name) {
  return f.dir().Exists(name) ? f.dir().Read(name) : std::string("(keine Datei)");
}

// The holder's first save with the `fail_at`-th step on its marker failing
// with `err` from then on, the next save in the same window, and one more
// after the release (where the marker stayed).
Outcome RunHolder(const Holder& h, int err, int fail_at) {
  store::ForgetSessionFiles();
  ProgramFixture f;
  testing_support::FileFailingFileSystem fs(f.dir().path());
  f.UseFileSystem(&fs);
  f.dialogs().set_lenient(true);
  f.AnswerEveryQuestionYes();
  h.prepare(f);
  Outcome out;
  h.window(f, [&](const Save& save) {
    f.dialogs().ClearShown();
    fs.Arm(h.marker, err, fail_at, /*lasting=*/true);
    save(1);
    fs.Disarm();
    out.steps = fs.steps();
    out.marker_stayed = f.dir().Exists(h.marker);
    out.first = {f.dialogs().Texts(), Bytes(f, h.file)};
    if (!out.marker_stayed) return;
    f.dialogs().ClearShown();
    save(2);
    out.second = {f.dialogs().Texts(), Bytes(f, h.file)};
    h.release(f);
    f.dialogs().ClearShown();
    save(3);
    out.third = {f.dialogs().Texts(), Bytes(f, h.file)};
  });
  return out;
}

TEST(MarkerLeftHereTest, TheNextSaveNamesTheMarkerThisProgramLeftAsItsOwnWithTheRelease) {
  for (const Holder& h : Holders()) {
    SCOPED_TRACE(h.name);
    const Outcome sound = RunHolder(h, EIO, std::numeric_limits<int>::max());
    ASSERT_GT(sound.steps, 1) << "the save takes no marker";
    int stayed = 0;
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= sound.steps; ++fail_at) {
        SCOPED_TRACE("step " + std::to_string(fail_at) + " on " + h.marker +
                     " from then on: " + platform::OsErrorReason(err));
        const Outcome run = RunHolder(h, err, fail_at);
        if (!run.marker_stayed) continue;
        ++stayed;
        const std::string told = ::testing::PrintToString(run.second.texts);
        EXPECT_TRUE(SaysPart(run.second.texts, h.told)) << told;
        for (const char* blame : {"anderen Anwender", "anderen Benutzer", "beendetes Programm",
                                  "anderen Lohn-Programme", "wird gerade verwendet"}) {
          EXPECT_FALSE(SaysPart(run.second.texts, blame)) << told;
        }
        EXPECT_TRUE(run.second.saved == run.first.saved) << "saved past the marker";
        EXPECT_FALSE(SaysPart(run.third.texts, "Sperrdatei"))
            << ::testing::PrintToString(run.third.texts);
        EXPECT_TRUE(run.third.saved != run.second.saved) << "not saved after the release";
      }
    }
    EXPECT_GT(stayed, 0) << "no step left " << h.marker;
  }
}

}  // namespace
