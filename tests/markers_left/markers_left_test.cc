// The saves that hold a lock marker besides the employee window's and the
// data modules', on a disk whose removal of the marker keeps failing: the
// marker that stays would refuse the next save as another user's work, so
// it is named at once with its cause and the way to the release, the save
// stays as saved, and once released the next save goes as on a sound disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "companions/grendak_opt_form.h"
#include "elda/xml_package_counter.h"
#include "marker_holder_steps.h"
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
#include "store/records/address_record.h"
#include "store/records/location_record.h"
#include "store/sharing/session_files.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace {

using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;
using namespace markers_left;

struct Holder {
  const char* name;
  const char* marker;
  const char* file;  // the file the work saves
  std::string way;   // what follows the removal's failure in the dialog
  std::function<void(ProgramFixture&)> prepare;
  // `round` 1 is the work under test, 2 the next save under the marker.
  std::function<void(ProgramFixture&, int round)> work;
};

void PrepareAddress(ProgramFixture& f) {
  f.dir().Write("DEMO.ADR", store::EncodeAddressRecord(testing_support::SampleEmployerAddress()));
}

// Grendak opened, an account typed and "Speichern".
void SaveAccounts(ProgramFixture& f, int round) {
  ui::Application app(f.backend());
  const companions::Services services{f.services().fs, f.dialogs(), f.backend()};
  companions::TGrendakOptForm form(app, services);
  form.Show();
  SaveAccount(form, round);
}

void PreparePayroll(ProgramFixture& f) {
  using testing_support::SamplePayroll;
  testing_support::WritePayrollFile(
      f.dir().fs(), "DEMO",
      std::vector{SamplePayroll(1, 4, 2015), SamplePayroll(1, 12, 2012), SamplePayroll(1, 3, 2015),
                  SamplePayroll(2, 3, 2015, 1)});
  f.ShowMainWindow();
}

// "DSGVO Daten löschen" up to December 2012, then up to March 2015, "Ja".
void DeleteOldPeriods(ProgramFixture& f, int round) {
  shell::THauptmenue& main = *f.program().windows().Hauptmenue;
  main.DSGVODatenlschen1.UserClick();
  main.DataProtection().DateTimePicker1.UserSelect(round == 1 ? ui::Date{2012, 12, 31}
                                                              : ui::Date{2015, 3, 31});
  f.dialogs().Queue("yes");
  main.DataProtection().Button7.UserClick();
}

void PrepareProtocol(ProgramFixture& f) {
  for (const platform::DateTime& day : {platform::DateTime{2018, 5, 2, 9, 0, 0, 0, 0},
                                        platform::DateTime{2020, 3, 2, 9, 0, 0, 0, 0}}) {
    ASSERT_TRUE(store::AppendProtocolEntry(f.dir().fs(), platform::FixedClock(day), "DEMO",
                                           store::kActionOpenEmployer, 1, 0, 0));
  }
}

// The purge of the protocol, as the main window's showing makes it; then
// the next entry.
void PurgeProtocol(ProgramFixture& f, int round) {
  if (round == 1) {
    shell::PurgeCurrentProtocol(f.program());
  } else {
    shell::ProtocolAction(f.program(), store::kActionOpenEmployer);
  }
}

// Employee 1 earned 2000.00 at location 2 in January and February 2020.
void PrepareTwoMonthsReturn(ProgramFixture& f) { PrepareMunicipalReturn(f, 2); }

void DrawPackageNumber(ProgramFixture& f, int) { WriteMunicipalReturn(f); }

std::vector<Holder> Holders() {
  const std::string payroll = std::string(kBlocksSaves) + kPayrollRelease;
  return {
      {"Dienstgeber-Daten", "DEMO.SAD", "DEMO.ADR", payroll, PrepareAddress, SaveEmployerStreet},
      {"Kontierung", "K_Vodrix.SKT", "K_Vodrix.ini", std::string(kBlocksSaves) + kGrendakRelease,
       WriteAccountSet, SaveAccounts},
      {"DSGVO Daten löschen", "DEMO.SAB", "DEMO.ABR", payroll, PreparePayroll, DeleteOldPeriods},
      {"DSGVO-Protokoll bereinigen", "DEMO.SDP", "DEMO.DSP",
       std::string(kBlocksEntries) + kPayrollRelease, PrepareProtocol, PurgeProtocol},
      {"XML-Paketnummer der Kommunalsteuererklärung", elda::kPackageCounterMarker,
       elda::kPackageCounterFile, payroll, PrepareTwoMonthsReturn, DrawPackageNumber},
  };
}

struct Outcome {
  std::string before;  // the file as prepared
  Texts texts;
  std::string saved;
  int steps = 0;
  bool marker_stayed = false;
  // After the release (where the marker stayed): the next save's texts
  // and file, and whether the release left nothing.
  bool released = true;
  Texts next_texts;
  std::string next_saved;
  bool gone_after_next = false;
};

// The holder's work with the `fail_at`-th step on its marker failing with
// `err` from then on, and the next save.
Outcome RunHolder(const Holder& h, int err, int fail_at) {
  store::ForgetSessionFiles();
  ProgramFixture f;
  testing_support::FileFailingFileSystem fs(f.dir().path());
  f.UseFileSystem(&fs);
  f.dialogs().set_lenient(true);
  h.prepare(f);
  f.dialogs().ClearShown();
  const std::string before = f.dir().Read(h.file);
  fs.Arm(h.marker, err, fail_at, /*lasting=*/true);
  h.work(f, 1);
  fs.Disarm();
  Outcome out{before, f.dialogs().Texts(), f.dir().Read(h.file), fs.steps(),
              f.dir().Exists(h.marker)};
  if (out.marker_stayed) {
    out.released = shell::DeleteEmployerMarkers(f.dir().fs(), "DEMO").all_gone();
  }
  f.dialogs().ClearShown();
  h.work(f, 2);
  out.next_texts = f.dialogs().Texts();
  out.next_saved = f.dir().Read(h.file);
  out.gone_after_next = !f.dir().Exists(h.marker);
  return out;
}

TEST(MarkerLeftByOtherSavesTest, AMarkerThatStaysIsNamedTheSaveStaysAndTheNextGoesAfterTheRelease) {
  for (const Holder& h : Holders()) {
    SCOPED_TRACE(h.name);
    const Outcome sound = RunHolder(h, EIO, std::numeric_limits<int>::max());
    ASSERT_GT(sound.steps, 1) << "the work takes no marker";
    ASSERT_TRUE(sound.saved != sound.before && sound.next_saved != sound.saved)
        << "a save that saves nothing";
    EXPECT_FALSE(SaysPart(sound.texts, "Sperrdatei")) << ::testing::PrintToString(sound.texts);
    int stayed = 0;
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= sound.steps; ++fail_at) {
        SCOPED_TRACE("step " + std::to_string(fail_at) + " on " + h.marker +
                     " from then on: " + platform::OsErrorReason(err));
        const Outcome run = RunHolder(h, err, fail_at);
        const std::string told = ::testing::PrintToString(run.texts);
        if (!run.marker_stayed) {
          EXPECT_FALSE(SaysPart(run.texts, h.way)) << told;
          continue;
        }
        ++stayed;
        Texts rest = run.texts;
        const auto named =
            std::find(rest.begin(), rest.end(),
                      platform::FileErrorText(platform::FileStep::kRemove, h.marker, err) + h.way);
        if (named == rest.end()) {
          ADD_FAILURE() << "the marker is not named: " << told;
          continue;
        }
        rest.erase(named);
        EXPECT_EQ(rest, sound.texts) << "the save said otherwise than on a sound disk";
        EXPECT_TRUE(run.saved == sound.saved) << "not saved as on a sound disk";
        EXPECT_TRUE(run.released);
        EXPECT_EQ(run.next_texts, sound.next_texts) << "the next save after the release";
        EXPECT_TRUE(run.next_saved == sound.next_saved) << "the next save after the release";
        EXPECT_TRUE(run.gone_after_next);
      }
    }
    EXPECT_GT(stayed, 0) << "no step left " << h.marker;
  }
}

}  // namespace
