// Every window that chooses a stored record and then saves, calculates or
// deletes it, on a disk on which one look, opening or read fails as the
// record is chosen: the window never acts on another record than the one
// chosen. Its chooser names no other record than the one its fields hold,
// and "Speichern", "Berechnen" and "Löschen" are refused with their
// reason until a record is read again; chosen again, the record is saved,
// calculated or deleted as usual, and a choice that was read is never
// refused.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "companions/children_pers_form.h"
#include "companions/data_module_program.h"
#include "companions/locations_pers_form.h"
#include "companions/module_editor_form.h"
#include "companions/ostrilo_main.h"
#include "companions/pelvana_main.h"
#include "payroll/fields/calculation_run_rules.h"
#include "payroll/panels/elda_panel_store.h"
#include "payroll/window/employee_chooser.h"
#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "platform/text/decimal.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_sizes.h"
#include "store/records/child_record.h"
#include "store/records/location_record.h"
#include "store/records/payroll_record.h"
#include "store/sharing/session_files.h"
#include "testing/employee_window.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace {

using payroll::TPersForm;
using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::NamesTheFailure;
using testing_support::ProgramFixture;

using Files = std::map<std::string, std::string>;

// What the row's steps are told: when the choice that may fail begins,
// when it has ended (with whether the chooser then names only the record
// the fields hold), and whether the record is chosen once more before
// the action.
struct Steps {
  std::function<void()> arm;
  std::function<void(bool chooser_names_shown)> chosen;
  bool again = false;
};

struct Row {
  const char* name;  // of the test
  const char* action;
  // The files whose looks, openings and reads fail, one at a time, as
  // the record is chosen (their journals included).
  std::vector<const char*> files;
  std::function<void(ProgramFixture&)> prepare;
  std::function<void(ProgramFixture&, const Steps&)> steps;
  // The beginnings of the texts the action may be refused with after a
  // failed choice; those of a failed choice go on with the failure.
  std::vector<std::string> refusals;
  // The stored records of every record but the chosen one.
  std::function<std::string(const Files&)> others;
};

// --- the employee window ---

store::EmployeeRecord Named(std::int32_t pers_nr, const char* name) {
  store::EmployeeRecord e = testing_support::Clerk(pers_nr, 3000);
  e.fam_name = name;
  return e;
}

// The registration data an employee's panel stores.
std::string EldaLine(const char* country) {
  std::vector<std::string> values;
  for (const payroll::EldaStoreField& field : payroll::EldaStoreFields()) {
    values.emplace_back(field.reset_text);
  }
  values[1] = "01.02.2020";
  values[5] = country;
  return payroll::EncodeEldaPanelLine(values);
}

// Huber (1), Bauer (2) and Maier (3), each with his registration data;
// March 2020 of Huber and of Bauer calculated in the window.
const Files& PreparedEmployees() {
  static const Files files = [] {
    ProgramFixture f;
    testing_support::WriteEmployeeFile(
        f.dir().fs(), "DEMO", std::vector{Named(1, "Huber"), Named(2, "Bauer"), Named(3, "Maier")});
    f.AnswerEveryQuestionYes();
    testing_support::RunEmployeeWindow(f, [](TPersForm& w) {
      for (const std::int32_t pers_nr : {1, 2}) {
        ChooseEmployee(w, pers_nr);
        ChoosePeriod(w, 3, 2020);
        w.Ctl("BerechnenButon").UserClick();
      }
    });
    store::ForgetSessionFiles();
    Files out{{"DEMO.PER", f.dir().Read("DEMO.PER")}, {"DEMO.ABR", f.dir().Read("DEMO.ABR")}};
    for (const auto& [pers_nr, country] : {std::pair{1, "DEU"}, {2, "ITA"}, {3, "CZE"}}) {
      out[payroll::EldaPanelStoreName("DEMO", pers_nr)] = EldaLine(country);
    }
    return out;
  }();
  return files;
}

void PrepareEmployees(ProgramFixture& f) {
  for (const auto& [name, bytes] : PreparedEmployees()) f.dir().Write(name, bytes);
}

// The records of `bytes` of `size` bytes each whose number (`number_of`)
// is not `chosen`.
std::string OtherRecords(const std::string& bytes, std::size_t size, std::int32_t chosen,
                         const std::function<std::int32_t(std::string_view)>& number_of) {
  std::string others;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    const std::string_view record = std::string_view(bytes).substr(at, size);
    if (number_of(record) != chosen) others.append(record);
  }
  return others;
}

std::string Of(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? "(keine Datei)" : it->second;
}

// Every employee's master record, months and registration data but the
// chosen one's.
std::function<std::string(const Files&)> OtherEmployees(std::int32_t chosen) {
  return [chosen](const Files& files) {
    std::string others = OtherRecords(Of(files, "DEMO.PER"), store::kEmployeeRecordSize, chosen,
                                      [](std::string_view r) { return store::GetInt32(r, 0); });
    others += OtherRecords(Of(files, "DEMO.ABR"), store::kPayrollRecordSize, chosen,
                           [](std::string_view r) { return store::PayrollKeyOf(r).pers_nr; });
    for (const std::int32_t pers_nr : {1, 2, 3}) {
      if (pers_nr != chosen) others += Of(files, payroll::EldaPanelStoreName("DEMO", pers_nr));
    }
    return others;
  };
}

// The employee chooser names nobody, or the employee whose name and
// number the window shows.
bool ChooserNamesShown(TPersForm& w) {
  const std::string& chooser = w.Text("PersonalNrComboBox");
  const auto shown = platform::ParseInt(w.Text("PersNrEdit"));
  return chooser.empty() ||
         (shown && chooser == payroll::EmployeeChooserItem(w.Text("FamNameEdit"), *shown));
}

// The employee window: `before` as the clerk's steps, then the choice
// (`choose`) that may fail, repeated where asked, then `act`.
std::function<void(ProgramFixture&, const Steps&)> InEmployeeWindow(
    std::function<void(TPersForm&)> before, std::function<void(TPersForm&)> choose,
    std::function<void(TPersForm&)> act) {
  return [=](ProgramFixture& f, const Steps& s) {
    f.AnswerEveryQuestionYes();
    testing_support::RunEmployeeWindow(f, [&](TPersForm& w) {
      before(w);
      s.arm();
      choose(w);
      s.chosen(ChooserNamesShown(w));
      if (s.again) choose(w);
      act(w);
    });
  };
}

std::function<void(TPersForm&)> Choose(std::int32_t pers_nr) {
  return [pers_nr](TPersForm& w) { ChooseEmployee(w, pers_nr); };
}

std::function<void(TPersForm&)> Click(const char* button) {
  return [button](TPersForm& w) { w.Ctl(button).UserClick(); };
}

void SaveStreet(TPersForm& w) {
  w.Ed("StrasseEdit").UserType("Neugasse 1");
  w.Ctl("Button2").UserClick();
}

void CalculateSalary(TPersForm& w) {
  w.Ed("GehaltEdit").UserType("3100");
  w.Ctl("BerechnenButon").UserClick();
}

std::string EmployeeRefusal(std::int32_t pers_nr, bool deletion) {
  return "Der Dienstnehmer mit Personal Nr. " + std::to_string(pers_nr) +
         " wurde beim Auswählen nicht gelesen; wählen Sie ihn bitte erneut aus. " +
         (deletion ? "Es wurde nichts gelöscht." : "Ihre Änderungen wurden nicht gespeichert.");
}

// A browse button whose list could not be read names no number.
std::string BrowseRefusal(bool deletion) {
  return std::string(
             "Der Dienstnehmer wurde beim Auswählen nicht gelesen; wählen Sie ihn bitte "
             "erneut aus. ") +
         (deletion ? "Es wurde nichts gelöscht." : "Ihre Änderungen wurden nicht gespeichert.");
}

const char* Elda(std::int32_t pers_nr) {
  static const std::string names[] = {payroll::EldaPanelStoreName("DEMO", 1),
                                      payroll::EldaPanelStoreName("DEMO", 2),
                                      payroll::EldaPanelStoreName("DEMO", 3)};
  return names[pers_nr - 1].c_str();
}

// --- the data modules ---

store::RecordBytes Child(std::int32_t id, const char* name) {
  return store::EncodeChildRecord(testing_support::SampleChild(id, name, 12));
}

store::RecordBytes Location(std::int32_t number, const char* name) {
  return store::EncodeLocationRecord(testing_support::SampleLocation(number, name));
}

void PrepareChildren(ProgramFixture& f) {
  f.dir().Write("DEMO.KIN", Child(1, "Graz") + Child(2, "Linz") + Child(3, "Wels"));
}

void PrepareLocations(ProgramFixture& f) {
  f.dir().Write("DEMO.STO", Location(1, "Graz") + Location(2, "Linz") + Location(3, "Wels"));
}

// Every record of the module's file but the chosen one.
std::function<std::string(const Files&)> OtherModuleRecords(const char* file, std::int32_t chosen) {
  return [file, chosen](const Files& files) {
    return OtherRecords(Of(files, file), Child(1, "").size(), chosen,
                        [](std::string_view r) { return store::GetInt32(r, 0); });
  };
}

// The pick list selects nothing, or the line of the record whose number
// and name the window shows.
bool ListNamesShown(companions::ModuleEditorForm& form, const ui::Edit& name) {
  const int index = form.PersonalNrComboBox.item_index();
  if (index < 0) return true;
  const auto shown = platform::ParseInt(form.PersNrEdit.Text());
  return shown && form.list_ids()[static_cast<std::size_t>(index)] == *shown &&
         form.PersonalNrComboBox.Selected().find(name.Text()) != std::string::npos;
}

void Pick(companions::ModuleEditorForm& form, std::int32_t id) {
  const auto& ids = form.list_ids();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return form.PersonalNrComboBox.UserSelect(static_cast<int>(i));
  }
  ADD_FAILURE() << "no line of " << id;
}

// A data module's editor: the record `first` picked, then `id` picked as
// it may fail (or `choose`), then `act`.
template <typename Form>
std::function<void(ProgramFixture&, const Steps&)> InModule(const companions::DataModuleKind& kind,
                                                            std::int32_t parent, std::int32_t first,
                                                            std::function<void(Form&)> choose,
                                                            std::function<void(Form&)> act) {
  return [=, &kind](ProgramFixture& f, const Steps& s) {
    f.AnswerEveryQuestionYes();
    companions::DataModuleProgram program(kind, f.services(), {"DEMO", parent});
    Form form(program);
    form.Show();
    Pick(form, first);
    s.arm();
    choose(form);
    s.chosen(ListNamesShown(form, form.FamNameEdit));
    if (s.again) choose(form);
    act(form);
  };
}

template <typename Form>
std::function<void(Form&)> PickId(std::int32_t id) {
  return [id](Form& form) { Pick(form, id); };
}

template <typename Form>
void SaveName(Form& form) {
  form.FamNameEdit.UserSetText("Neu");
  form.FocusControl(&form.Button2);
  form.Button2.UserClick();
}

template <typename Form>
void Delete(Form& form) {
  form.Button5.UserClick();
}

const std::string kModuleSaveRefusal = companions::kRecordUnreadText;
const std::string kModuleDeleteRefusal =
    "Der Datensatz wurde beim Auswählen nicht gelesen; wählen Sie ihn bitte erneut aus. Es wurde "
    "nichts gelöscht.";

std::vector<Row> MakeRows() {
  using Children = companions::children::TPersForm;
  using Locations = companions::locations::TPersForm;
  // The employee `first` chosen with March 2020 (whose months each choice
  // reads), then `second`.
  const auto shown = [](std::int32_t first, std::int32_t second = 0) {
    return [first, second](TPersForm& w) {
      ChooseEmployee(w, first);
      ChoosePeriod(w, 3, 2020);
      if (second != 0) ChooseEmployee(w, second);
    };
  };
  return {
      // Huber, Bauer, Huber, March 2020 shown: a new street for Huber.
      {"EmployeeSave",
       "Dienstnehmer \"Speichern\"",
       {"DEMO.PER", "DEMO.ABR", Elda(1)},
       PrepareEmployees,
       InEmployeeWindow(shown(1, 2), Choose(1), SaveStreet),
       {EmployeeRefusal(1, false), payroll::kEldaStoreUnreadText},
       OtherEmployees(1)},
      // Huber's March shown, Bauer chosen: a new salary for Bauer.
      {"EmployeeRun",
       "Dienstnehmer \"Berechnen\"",
       {"DEMO.PER", "DEMO.ABR", Elda(2)},
       PrepareEmployees,
       InEmployeeWindow(shown(1), Choose(2), CalculateSalary),
       {EmployeeRefusal(2, false), payroll::kStoredPeriodUnreadText},
       OtherEmployees(2)},
      {"EmployeeDeletion",
       "Dienstnehmer \"Löschen\"",
       {"DEMO.PER", "DEMO.ABR", Elda(1)},
       PrepareEmployees,
       InEmployeeWindow(shown(1, 2), Choose(1), Click("Button5")),
       {EmployeeRefusal(1, true)},
       OtherEmployees(1)},
      // Bauer's March shown, Huber chosen: Huber's March deleted.
      {"PeriodDeletion",
       "Abrechnung \"Löschen\"",
       {"DEMO.PER", "DEMO.ABR", Elda(1)},
       PrepareEmployees,
       InEmployeeWindow(shown(2), Choose(1), Click("Button6")),
       {EmployeeRefusal(1, true)},
       OtherEmployees(1)},
      // Bauer's March shown, "erste Personal Nr." (Huber): a new street.
      {"FirstEmployeeSave",
       "Blättern (erste) und \"Speichern\"",
       {"DEMO.PER", "DEMO.ABR", Elda(1)},
       PrepareEmployees,
       InEmployeeWindow(shown(2), Click("SpeedButton17"), SaveStreet),
       {EmployeeRefusal(1, false), BrowseRefusal(false), payroll::kEldaStoreUnreadText},
       OtherEmployees(1)},
      // Huber's March shown, "letzte Personal Nr." (Maier): his March.
      {"LastEmployeeRun",
       "Blättern (letzte) und \"Berechnen\"",
       {"DEMO.PER", "DEMO.ABR", Elda(3)},
       PrepareEmployees,
       InEmployeeWindow(shown(1), Click("SpeedButton18"), CalculateSalary),
       {EmployeeRefusal(3, false), BrowseRefusal(false), payroll::kNewMonthUnreadText},
       OtherEmployees(3)},
      {"LastEmployeeDeletion",
       "Blättern (letzte) und \"Löschen\"",
       {"DEMO.PER", "DEMO.ABR", Elda(3)},
       PrepareEmployees,
       InEmployeeWindow(shown(1), Click("SpeedButton18"), Click("Button5")),
       {EmployeeRefusal(3, true), BrowseRefusal(true)},
       OtherEmployees(3)},
      // Graz, Linz, Graz.
      {"ChildSave",
       "Kinder \"Speichern\"",
       {"DEMO.KIN"},
       PrepareChildren,
       InModule<Children>(companions::kPelvana, 12, 2, PickId<Children>(1), SaveName<Children>),
       {kModuleSaveRefusal},
       OtherModuleRecords("DEMO.KIN", 1)},
      {"ChildDeletion",
       "Kinder \"Löschen\"",
       {"DEMO.KIN"},
       PrepareChildren,
       InModule<Children>(companions::kPelvana, 12, 2, PickId<Children>(1), Delete<Children>),
       {kModuleDeleteRefusal},
       OtherModuleRecords("DEMO.KIN", 1)},
      {"LocationSave",
       "Standorte \"Speichern\"",
       {"DEMO.STO"},
       PrepareLocations,
       InModule<Locations>(companions::kOstrilo, 0, 2, PickId<Locations>(1), SaveName<Locations>),
       {kModuleSaveRefusal},
       OtherModuleRecords("DEMO.STO", 1)},
      {"LocationDeletion",
       "Standorte \"Löschen\"",
       {"DEMO.STO"},
       PrepareLocations,
       InModule<Locations>(companions::kOstrilo, 0, 2, PickId<Locations>(1), Delete<Locations>),
       {kModuleDeleteRefusal},
       OtherModuleRecords("DEMO.STO", 1)},
      // Linz shown, "erste ID" (Graz).
      {"FirstLocationDeletion",
       "Standorte blättern (erste) und \"Löschen\"",
       {"DEMO.STO"},
       PrepareLocations,
       InModule<Locations>(
           companions::kOstrilo, 0, 2, [](Locations& form) { form.SpeedButton17.UserClick(); },
           Delete<Locations>),
       {kModuleDeleteRefusal},
       OtherModuleRecords("DEMO.STO", 1)},
      // Linz shown, Graz's number typed.
      {"TypedLocationSave",
       "Standorte Nummer getippt und \"Speichern\"",
       {"DEMO.STO"},
       PrepareLocations,
       InModule<Locations>(
           companions::kOstrilo, 0, 2, [](Locations& form) { form.PersNrEdit.UserType("1"); },
           SaveName<Locations>),
       {kModuleSaveRefusal},
       OtherModuleRecords("DEMO.STO", 1)},
  };
}

// The files of the employer "DEMO" (the program's own settings change
// with every start).
Files EmployersFiles(ProgramFixture& f) {
  Files files = testing_support::FilesBelow(f.dir().path());
  std::erase_if(files, [](const auto& file) { return !file.first.starts_with("DEMO"); });
  return files;
}

struct Outcome {
  std::vector<std::string> choosing;  // the dialogs until the choice ended
  std::vector<std::string> acting;    // the dialogs after
  Files files;
  bool chooser_names_shown = false;
  bool failed = false;
  int steps = 0;  // the looks, openings and reads of the file as it was chosen
};

// One run of the row: `fail_at` 0 fails nothing, else that look, opening
// or read of `file` as the record is chosen fails with `err`.
Outcome RunRow(const Row& row, const char* file, int err, int fail_at, bool again) {
  store::ForgetSessionFiles();
  ProgramFixture f;
  testing_support::LookFailingFileSystem fs(f.dir().path());
  f.UseFileSystem(&fs);
  row.prepare(f);
  Outcome out;
  Steps steps;
  steps.arm = [&] {
    f.dialogs().ClearShown();
    fs.ArmReads(file, err, fail_at == 0 ? std::numeric_limits<int>::max() : fail_at);
  };
  steps.chosen = [&](bool names_shown) {
    out.steps = fs.steps();
    out.failed = fs.failed();
    fs.Disarm();
    out.chooser_names_shown = names_shown;
    out.choosing = f.dialogs().Texts();
    f.dialogs().ClearShown();
  };
  steps.again = again;
  row.steps(f, steps);
  out.acting = f.dialogs().Texts();
  store::ForgetSessionFiles();
  out.files = EmployersFiles(f);
  return out;
}

// Whether a text begins with one of `refusals`.
bool Refused(const std::vector<std::string>& texts, const std::vector<std::string>& refusals) {
  for (const std::string& text : texts) {
    for (const std::string& refusal : refusals) {
      if (text.starts_with(refusal)) return true;
    }
  }
  return false;
}

// Whether every refusal after a failed choice goes on with the failure.
bool RefusalsNameTheFailure(const std::vector<std::string>& texts, const std::string& file,
                            int err) {
  for (const std::string& text : texts) {
    if (text.find(" wurde beim Auswählen nicht gelesen; ") != std::string::npos &&
        !NamesTheFailure({text}, file, err)) {
      return false;
    }
  }
  return true;
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = MakeRows();
  return rows;
}

class UnreadChoiceTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UnreadChoiceTest, NoWindowActsOnAnotherRecordThanItsChooserNames) {
  const Row& row = Rows()[GetParam()];
  SCOPED_TRACE(row.action);
  ProgramFixture stored;
  row.prepare(stored);
  const Files before = EmployersFiles(stored);
  const std::string others = row.others(before);
  for (const char* file : row.files) {
    // A sound choice is never refused, and the action changes files.
    const Outcome clean = RunRow(row, file, EIO, 0, false);
    EXPECT_GT(clean.steps, 0) << "the choice never reads " << file;
    EXPECT_TRUE(clean.chooser_names_shown);
    EXPECT_FALSE(Refused(clean.acting, row.refusals)) << ::testing::PrintToString(clean.acting);
    EXPECT_NE(clean.files, before) << "the action changes nothing";
    EXPECT_EQ(row.others(clean.files), others) << "another record changed without a failure";
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= clean.steps; ++fail_at) {
        SCOPED_TRACE(std::string(file) + ", step " + std::to_string(fail_at) + ": " +
                     platform::OsErrorReason(err));
        const Outcome run = RunRow(row, file, err, fail_at, false);
        const std::string told = ::testing::PrintToString(run.choosing) + " then " +
                                 ::testing::PrintToString(run.acting);
        EXPECT_TRUE(run.failed);
        EXPECT_TRUE(run.chooser_names_shown) << told;
        EXPECT_TRUE(row.others(run.files) == others) << "another record changed; " << told;
        if (run.files != clean.files) {
          EXPECT_TRUE(NamesTheFailure(run.choosing, file, err)) << told;
          EXPECT_TRUE(Refused(run.acting, row.refusals)) << told;
          EXPECT_TRUE(RefusalsNameTheFailure(run.acting, file, err)) << told;
        }
        // The window gets past a failure as it gets past the other, so
        // once is enough to choose again.
        if (err != EIO) continue;
        const Outcome again = RunRow(row, file, err, fail_at, true);
        EXPECT_TRUE(again.files == clean.files)
            << "chosen again, not acted on as usual; " << ::testing::PrintToString(again.acting);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, UnreadChoiceTest, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& row) {
                           return std::string(Rows()[row.param].name);
                         });

}  // namespace
