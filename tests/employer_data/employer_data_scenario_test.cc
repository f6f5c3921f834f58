/*
 * Drives the employer data window through uidrive scripts against a data directory whose current
 * employer is ACME, then checks the files the run left. PrepareAcme has to run before Run so the
 * program starts on ACME. TypeAllFields supplies the script lines that fill the window, and
 * RecordOne decodes what the save wrote. One test saves first with a field missing and then
 * complete; the other saves while the marker file ACME.SAD exists and expects the record file
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/data_folder/protocol.h"
#include "store/data_folder/settings.h"
#include "store/records/address_record.h"
#include "store/sharing/lock_marker.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::UidriveSession;

// A month without update notices of the main window.
const std::vector<std::string> kArgs = {"--today", "2020-06-15"};

// Start of the completeness message. The first test expects it followed by the missing field. The
// second asserts it never shows: every field is typed there, so any refusal must come from the
// marker alone.
constexpr char kIncomplete[] =
    "Füllen Sie bitte alle Felder korrekt aus, sonst kommt es zu Problemen bei der "
    "elektronischen Übermittlung!";

// A data directory whose current employer is the new employer ACME.
void PrepareAcme(UidriveSession& s) {
  // The settings are loaded with the factory password, ACME is created, and the settings are
  // rewritten with ACME as last employer, so the program opens on ACME.
  auto start = store::LoadProgramSettings(s.data().fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok()) << start.message();
  ASSERT_TRUE(store::CreateEmployer(s.data().fs(), "ACME").ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(s.data().fs(), start->settings, "ACME").ok());
}

// Types every field but the one named `left_empty` (when given).
std::string TypeAllFields(const std::string& left_empty = "") {
  const std::pair<const char*, const char*> fields[] = {
      {"NameEdit", "Huber & Söhne"},
      {"StrasseEdit", "Ring 1"},
      {"LandEdit", "A"},
      {"PlzEdit", "01010"},
      {"OrtEdit", "Wien"},
      {"Telefon1Edit", "01/123"},
      {"Telefon2Edit", "office@huber.at"},
      {"Telefon3Edit", "12345678"},
      {"Fax1Edit", "1234567"},
      {"Fax2Edit", "ÖGK Wien"},
      {"NotizEdit", "07"},
      {"BankEdit", "0987654"},
      {"BlzEdit", "90001"},
      {"BankKontoEdit", "071234567"},
      {"VersTraegerCodeEdit", "11"},
  };
  std::string script;
  for (const auto& [control, text] : fields) {
    // Each pair yields one line such as "type AdresseForm.PlzEdit 01010". The control named by
    // left_empty gets an empty text, so TypeAllFields("BlzEdit") clears that field and the save
    // reports the Gemeindekennziffer missing.
    script += std::string("type AdresseForm.") + control + " " +
              (left_empty == control ? "" : text) + "\n";
  }
  return script;
}

store::AddressRecord RecordOne(UidriveSession& s) {
  const std::string bytes = s.data().Read("ACME.ADR");
  // The record file must hold exactly two 4136-byte records. The saved employer is the second, so
  // decoding starts at offset 4136.
  EXPECT_EQ(bytes.size(), 2u * 4136) << "template record 0, then record 1";
  return store::DecodeAddressRecord(bytes.substr(4136));
}

TEST(EmployerDataScenarioTest, IncompleteSaveKeepsTheWindowThenCompleteSaveClosesIt) {
  UidriveSession s;
  PrepareAcme(s);
  // The save with BlzEdit empty is refused and the window keeps the typed 01010. The complete save
  // then closes it, and reopening shows the postcode as 1010, its leading zero lost in storage.
  const auto r = s.Run(kArgs,
                       "menu Hauptmenue.DienstgeberDaten1\n"
                       "expect AdresseForm.NameEdit ACME\n"
                       "expect AdresseForm.AnredeComboBox Firma\n" +
                           TypeAllFields("BlzEdit") +
                           "click AdresseForm.Button1\n"
                           "expect-dialog " +
                           kIncomplete +
                           "\\r\\n\\r\\nEs fehlt: Gemeindekennziffer\n"
                           "answer ok\n"
                           "expect AdresseForm.PlzEdit 01010\n"
                           "type AdresseForm.BlzEdit 90001\n"
                           "click AdresseForm.Button1\n"
                           "menu Hauptmenue.DienstgeberDaten1\n"
                           "expect AdresseForm.PlzEdit 1010\n"
                           "expect AdresseForm.BlzEdit 90001\n"
                           "click AdresseForm.Button2\n"
                           "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find(std::string("Dialog: ") + kIncomplete), std::string::npos) << r.output;
  const store::AddressRecord saved = RecordOne(s);
  EXPECT_EQ(saved.number, 1);
  EXPECT_EQ(saved.name, "Huber & Söhne");
  EXPECT_EQ(saved.postcode, 1010);
  EXPECT_EQ(saved.municipality_code, "90001");
  EXPECT_EQ(saved.sv_carrier_code, "11");
  // A successful save leaves no marker file behind.
  EXPECT_FALSE(s.data().Exists("ACME.SAD"));

  // Each opening from the menu is protocolled after the window closed.
  const std::string protocol = s.data().Read("ACME.DSP");
  // The file holds two 252-byte records, and the action is read from the second, at offset 252.
  ASSERT_EQ(protocol.size(), 2u * 252);
  EXPECT_EQ(store::DecodeProtocolRecord(protocol.substr(252)).action,
            "Dienstgeberdaten bearbeiten ");
}

TEST(EmployerDataScenarioTest, MarkerRefusesTheSaveAndKeepsTheUsersInput) {
  UidriveSession s;
  PrepareAcme(s);
  // The marker file is written before the program starts, so the save meets it.
  s.data().Write("ACME.SAD", "Konto anlegen / \xB4\xE4ndern");
  const std::string before = s.data().Read("ACME.ADR");
  const auto r = s.Run(kArgs, "menu Hauptmenue.DienstgeberDaten1\n" + TypeAllFields() +
                                  "click AdresseForm.Button1\n"
                                  "expect-dialog " +
                                  store::kMarkerRefusalText +
                                  "\n"
                                  "answer ok\n"
                                  "expect AdresseForm.NameEdit Huber & Söhne\n"
                                  "expect AdresseForm.PlzEdit 01010\n"
                                  "click AdresseForm.Button2\n"
                                  "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output.find(std::string("Dialog: ") + kIncomplete), std::string::npos) << r.output;
  // The refused save leaves the record file byte for byte as before, with the marker still in
  // place.
  EXPECT_EQ(s.data().Read("ACME.ADR"), before);
  EXPECT_TRUE(s.data().Exists("ACME.SAD"));
}

}  // namespace
