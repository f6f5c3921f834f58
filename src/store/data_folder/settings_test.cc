#include "store/data_folder/settings.h"

#include <gtest/gtest.h>

#include "platform/password_hash.h"
#include "store/data_folder/employer_base_name.h"
#include "store/record_files/real6.h"
#include "store/record_files/record_sizes.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

// The defaults store the hash of the given factory password, never its clear text, yet still count
// as the factory default. All 256 bytes from offset 160 to 415 stay zero.
TEST(SettingsTest, DefaultProgramSettingsLayout) {
  const ProgramSettings s = DefaultProgramSettings("qorb").value();
  ASSERT_EQ(s.raw.size(), 416u);
  EXPECT_EQ(s.raw[0], 0);  // no last employer
  // These three integers at offsets 72, 76 and 80 are not decoded into ProgramSettings, so the
  // defaults must put them into `raw` directly.
  EXPECT_EQ(GetInt32(s.raw, 72), 1);
  EXPECT_EQ(GetInt32(s.raw, 76), 1);
  EXPECT_EQ(GetInt32(s.raw, 80), 2000);
  EXPECT_EQ(s.raw[108], 1);
  EXPECT_TRUE(platform::IsPasswordHash(GetShortText(s.raw, 109, 50)));
  EXPECT_TRUE(PasswordIsFactoryDefault(s, "qorb"));
  EXPECT_EQ(s.raw.substr(160), std::string(256, '\0'));
}

// The six bytes at offset 3040 are the only non-zero bytes of the defaults. The zero ranges on
// each side are checked: bytes 0 to 3039, and bytes 3046 to 3251, which is 206 bytes.
TEST(SettingsTest, GlobalDefaultsHoldTheOneNumber) {
  const RecordBytes g = DefaultGlobalSettings();
  ASSERT_EQ(g.size(), 3252u);
  EXPECT_EQ(g.substr(3040, 6), std::string("\x84\x32\x55\x30\x2A\x5C", 6));
  EXPECT_EQ(g.substr(0, 3040), std::string(3040, '\0'));
  EXPECT_EQ(g.substr(3046), std::string(3252 - 3046, '\0'));
}

// An empty folder is the first start. Both settings files get their exact sizes, and DEMO is
// created with empty employee and payroll files and an address file of 4136 zero bytes. These are
// the same bytes as EmptyAddressRecord.
TEST(SettingsTest, FirstStartCreatesSettingsAndDemo) {
  TempDataDir dir;
  auto start = LoadProgramSettings(dir.fs(), "qorb");
  ASSERT_TRUE(start.ok()) << start.message();
  EXPECT_EQ(start->employer, "DEMO");
  // No employer stored yet is no damage: only the new DEMO is announced.
  EXPECT_EQ(start->messages,
            (std::vector<std::string>{
                "Der Dienstgeber DEMO wurde angelegt und zur Bearbeitung ausgewählt"}));
  EXPECT_EQ(dir.Size("Dezuvir.LOA"), 416);
  EXPECT_EQ(dir.Size("GLOB.DAT"), 3252);
  EXPECT_EQ(dir.Read("GLOB.DAT").substr(3040, 6), std::string("\x84\x32\x55\x30\x2A\x5C", 6));
  EXPECT_EQ(dir.Size("DEMO.PER"), 0);
  EXPECT_EQ(dir.Size("DEMO.ABR"), 0);
  EXPECT_EQ(dir.Read("DEMO.ADR"), std::string(4136, '\0'));
  // The fallback is not written until the settings are saved.
  EXPECT_EQ(dir.Read("Dezuvir.LOA")[0], 0);
}

// ACME has its employee file but no payroll file, so it is not usable. The DEMO files that already
// exist are used, and their 2420 bytes must come back unchanged, because an existing file is never
// recreated.
TEST(SettingsTest, MissingPayrollFileOfLastEmployerFallsBackToExistingDemo) {
  TempDataDir dir;
  ProgramSettings s = DefaultProgramSettings("qorb").value();
  s.last_employer = "ACME";
  dir.Write("Dezuvir.LOA", EncodeProgramSettings(s));
  dir.Write("ACME.PER", "");
  dir.Write("DEMO.PER", std::string(2420, '\x01'));
  dir.Write("DEMO.ABR", "");
  auto start = LoadProgramSettings(dir.fs(), "qorb");
  ASSERT_TRUE(start.ok());
  EXPECT_EQ(start->employer, "DEMO");
  ASSERT_EQ(start->messages.size(), 1u);
  // The single message names the failed employer in quotes, so the user can tell which one was
  // dropped.
  EXPECT_NE(start->messages[0].find("\"ACME\""), std::string::npos);
  EXPECT_EQ(dir.Read("DEMO.PER"), std::string(2420, '\x01'));
}

// A first run ended with the close box stores no employer; the next
// start opens DEMO as the first did, without calling it damaged.
TEST(SettingsTest, NoStoredEmployerOpensTheExistingDemoSilently) {
  TempDataDir dir;
  // The first load creates the files and stores no employer. The second load must find DEMO again,
  // give no message and leave "Dezuvir.LOA" byte for byte as it was.
  ASSERT_TRUE(LoadProgramSettings(dir.fs(), "qorb").ok());
  const std::string settings = dir.Read("Dezuvir.LOA");
  auto again = LoadProgramSettings(dir.fs(), "qorb");
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->employer, "DEMO");
  EXPECT_TRUE(again->messages.empty());
  EXPECT_EQ(dir.Read("Dezuvir.LOA"), settings);
}

TEST(SettingsTest, AStoredNameThatReachesOtherFilesFallsBackToDemo) {
  // Each name breaks the base-name rule through a path separator, a leading dash, a dot or a line
  // break. The first of the two messages must be the text for an unusable stored employer; the
  // second is not checked here.
  for (const std::string name : {"../x", "/etc/x", "a\\b", "-rf", "A.B", "Zeile\nzwei"}) {
    TempDataDir dir;
    ProgramSettings s = DefaultProgramSettings("qorb").value();
    s.last_employer = name;
    dir.Write("Dezuvir.LOA", EncodeProgramSettings(s));
    if (name.find('/') == std::string::npos) {
      // Files the name would reach, so that only the rule keeps it out.
      dir.Write(name + ".PER", "");
      dir.Write(name + ".ABR", "");
    }
    auto start = LoadProgramSettings(dir.fs(), "qorb");
    ASSERT_TRUE(start.ok()) << name;
    EXPECT_EQ(start->employer, "DEMO") << name;
    ASSERT_EQ(start->messages.size(), 2u) << name;
    EXPECT_EQ(start->messages[0], UnusableStoredEmployerText(name));
  }
}

// ACME with both files is taken as it is: no message, and DEMO is not created.
TEST(SettingsTest, LastEmployerWithBothFilesIsUsedSilently) {
  TempDataDir dir;
  ProgramSettings s = DefaultProgramSettings("qorb").value();
  s.last_employer = "ACME";
  dir.Write("Dezuvir.LOA", EncodeProgramSettings(s));
  dir.Write("ACME.PER", "");
  dir.Write("ACME.ABR", "");
  auto start = LoadProgramSettings(dir.fs(), "qorb");
  ASSERT_TRUE(start.ok());
  EXPECT_EQ(start->employer, "ACME");
  EXPECT_TRUE(start->messages.empty());
  EXPECT_FALSE(dir.Exists("DEMO.PER"));
}

// Padded with zeros, a short file would read as an empty password and open
// the login to an empty entry.
TEST(SettingsTest, SettingsFileOfAnotherSizeIsDamagedAndLeftAsItIs) {
  // A real password is set so that each damaged file differs from an empty one. The three cases
  // are 0, 415 and 417 bytes: empty, one byte short and one byte long.
  ProgramSettings s = DefaultProgramSettings("qorb").value();
  ASSERT_TRUE(SetProgramPassword(s, "Geheim1").ok());
  const RecordBytes good = EncodeProgramSettings(s);
  for (const std::string& bytes : {std::string(), good.substr(0, 415), good + '\0'}) {
    TempDataDir dir;
    dir.Write("Dezuvir.LOA", bytes);
    auto start = LoadProgramSettings(dir.fs(), "qorb");
    ASSERT_FALSE(start.ok()) << bytes.size();
    EXPECT_EQ(start.message(), DamagedSettingsText(bytes.size()));
    EXPECT_TRUE(start.message().starts_with(
        "Die Datei \"Dezuvir.LOA\" ist beschädigt: ihre Länge ist " + std::to_string(bytes.size()) +
        " statt 416 Bytes. Die Datei wurde nicht verändert."));
    // The size check comes before any writing. The damaged file stays as read, and neither
    // "GLOB.DAT" nor DEMO is created.
    EXPECT_EQ(dir.Read("Dezuvir.LOA"), bytes);
    EXPECT_FALSE(dir.Exists("GLOB.DAT") || dir.Exists("DEMO.PER")) << bytes.size();
  }
}

// Each byte i holds i*7+3, so bytes that are kept are non-zero and differ from their neighbours.
// For example, byte 28 holds 199. Only the owned fields are set to text.
TEST(SettingsTest, SaveKeepsEveryByteWeDoNotOwn) {
  TempDataDir dir;
  RecordBytes raw(416, '\0');
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7 + 3);
  PutShortText(raw, 0, 13, "ALT");
  PutShortText(raw, 14, 13, "ZWEI");
  PutShortText(raw, 109, 50, "qorb");
  dir.Write("Dezuvir.LOA", raw);
  ProgramSettings s = DecodeProgramSettings(dir.Read("Dezuvir.LOA"));
  // A stored clear-text password decodes as it stands, and no hash is made at read time.
  EXPECT_EQ(s.password, "qorb");
  ASSERT_TRUE(SetProgramPassword(s, "neu").ok());
  ASSERT_TRUE(SaveLastEmployerSettings(dir.fs(), s, "ACME"));
  const std::string saved = dir.Read("Dezuvir.LOA");
  ASSERT_EQ(saved.size(), 416u);
  EXPECT_EQ(GetShortText(saved, 0, 13), "ACME");
  EXPECT_EQ(GetShortText(saved, 14, 13), "ZWEI");
  // Bytes 28 to 107, which lie between the second name and the logo byte, and every byte from 160
  // on must be the pattern as read.
  EXPECT_EQ(saved.substr(28, 108 - 28), raw.substr(28, 108 - 28));
  EXPECT_EQ(saved.substr(160), raw.substr(160));
  // The clear text "qorb" was replaced: the saved field now verifies "neu".
  EXPECT_TRUE(platform::VerifyPassword(GetShortText(saved, 109, 50), "neu"));
}

// A wrong entry leaves the clear text untouched. The right entry turns the password into its hash,
// and the same entry then passes against that hash. Because the stored hash is not that of "qorb",
// the login is no longer skipped.
TEST(SettingsTest, ClearTextPasswordIsAcceptedOnceAndReplacedByItsHash) {
  ProgramSettings s = DecodeProgramSettings(DefaultProgramSettings("qorb")->raw);
  s.password = "alt";
  EXPECT_FALSE(CheckProgramPassword(s, "falsch"));
  EXPECT_EQ(s.password, "alt");
  EXPECT_TRUE(CheckProgramPassword(s, "alt"));
  EXPECT_TRUE(platform::IsPasswordHash(s.password));
  EXPECT_TRUE(CheckProgramPassword(s, "alt"));
  EXPECT_FALSE(PasswordIsFactoryDefault(s, "qorb"));
}

// ACME has both files, so it counts as existing and no address file is added. BETA has only its
// employee file: that file is kept as written, and only the missing payroll and address files are
// made.
TEST(SettingsTest, CreateEmployerRefusesWhenBothFilesExistAndKeepsOneThatExists) {
  TempDataDir dir;
  dir.Write("ACME.PER", "p");
  dir.Write("ACME.ABR", "a");
  auto refused = CreateEmployer(dir.fs(), "ACME");
  ASSERT_TRUE(refused.ok());
  EXPECT_TRUE(refused->existed);
  EXPECT_EQ(refused->message, "Ein Dienstgeber mit diesem Namen existiert bereits!");
  EXPECT_FALSE(dir.Exists("ACME.ADR"));

  const std::string kept(2420, '\x05');
  dir.Write("BETA.PER", kept);
  auto created = CreateEmployer(dir.fs(), "BETA");
  ASSERT_TRUE(created.ok());
  EXPECT_FALSE(created->existed);
  EXPECT_EQ(dir.Read("BETA.PER"), kept);
  EXPECT_EQ(dir.Size("BETA.ABR"), 0);
  EXPECT_EQ(dir.Size("BETA.ADR"), 4136);
}

}  // namespace
}  // namespace store
