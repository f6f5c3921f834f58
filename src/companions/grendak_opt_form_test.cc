/*
 * Drives the account-options window without a screen against a temporary data directory. Each test
 * builds a Window that ties a headless backend, scripted dialogs and the form to one file system,
 * then shows the form so its activation loads the set. It then types into fields and memos or
 * clicks controls by name, and checks what the window shows, which dialogs it raised and what the
 * directory holds afterwards. Failed saves use a file system whose atomic writes always fail.
 */
#include "companions/grendak_opt_form.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"
#include "ui/headless_backend.h"

namespace companions {
namespace {

using testing_support::TempDataDir;

// A data directory in which nothing can be written, as a read-only one.
class ReadOnlyFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;
  // Every atomic write fails with a message naming the file; the failed-save test expects exactly
  // this text for K_LDDK.txt as its only dialog.
  platform::Status WriteAtomic(const std::string& name, const std::string&) override {
    return platform::Status::Error("E/A-Fehler 30 bei Datei \"" + name +
                                   "\": Read-only file system");
  }
};

struct Window {
  // Members are built in declaration order, so backend, dialogs and app exist before the form that
  // is handed them; form must stay declared last.
  explicit Window(platform::FileSystem& fs) : form(app, Services{fs, dialogs, backend}) {}

  ui::HeadlessBackend backend;
  ui::ScriptedDialogs dialogs;
  ui::Application app{backend};
  TGrendakOptForm form;

  // Numbers count from 1 as in Edit1 to Edit21, so Field(1) is fields()[0].
  ui::Edit& Field(int number) { return *form.fields()[number - 1]; }
  // The control found by this name is taken to be a memo.
  ui::Memo& Memo(const char* name) { return static_cast<ui::Memo&>(*form.Find(name)); }
  void Click(const char* name) { form.Find(name)->UserClick(); }
};

TEST(GrendakOptFormTest, LoadsTheSetOnceSoThatUnsavedInputStays) {
  TempDataDir dir;
  dir.Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit1=6610\r\nedit16=1234567\r\n");
  dir.Write("K_LG.txt", "  6000 L\xF6hne\r\n  3670 Auszahlung\r\n");
  Window w(dir.fs());
  w.form.Show();
  EXPECT_EQ(w.Field(1).Text(), "6610");
  // The five-character limit only stops typing; a longer stored value is still shown whole.
  EXPECT_EQ(w.Field(16).Text(), "1234567") << "a longer stored value is shown whole";
  EXPECT_EQ(w.Field(2).Text(), "");
  // The file's one-byte ö comes back in the memo as the source's ö, so reading converts the note's
  // encoding.
  EXPECT_EQ(w.Memo("MemoLG").Lines(),
            (std::vector<std::string>{"  6000 Löhne", "  3670 Auszahlung"}));
  EXPECT_EQ(w.Memo("MemoLDDK").Text(), "") << "a missing note file leaves its memo empty";
  EXPECT_EQ(w.Memo("MemoBN").Text(), "");
  EXPECT_TRUE(w.dialogs.shown().empty());

  w.Field(1).UserType("4711");
  // The ini is rewritten behind the window; showing it again must not reload, or the typed 4711
  // would be lost.
  dir.Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit1=9999\r\n");
  w.form.Hide();
  w.form.Show();
  EXPECT_EQ(w.Field(1).Text(), "4711");
}

TEST(GrendakOptFormTest, FirstStartShowsNoPlaceholdersAndSavesWhatWasTyped) {
  TempDataDir dir;
  Window w(dir.fs());
  w.form.Show();
  for (ui::Edit* field : w.form.fields()) EXPECT_EQ(field->Text(), "") << field->name();
  w.Field(9).UserType("601000");
  EXPECT_EQ(w.Field(9).Text(), "60100") << "a sixth character is refused";
  w.Memo("MemoBN").UserType("  3600 \xC3\x96GK\n");
  w.Click("Button1");
  EXPECT_TRUE(w.dialogs.shown().empty());
  EXPECT_TRUE(w.form.visible());
  // After a save the memo shows the stored set, so its line now ends in CRLF.
  EXPECT_EQ(w.Memo("MemoBN").Text(), "  3600 ÖGK\r\n");
  EXPECT_EQ(dir.Read("K_BN.txt"), "  3600 \xD6GK\r\n");
  // An empty memo still writes its note file, as an empty one.
  EXPECT_EQ(dir.Read("K_LDDK.txt"), "");
  const std::string ini = dir.Read("K_Vodrix.ini");
  // Every key is written in order, empty ones included, so edit9 sits between an empty edit8 and
  // edit10.
  EXPECT_NE(ini.find("\r\nedit8=\r\nedit9=60100\r\nedit10=\r\n"), std::string::npos) << ini;
}

TEST(GrendakOptFormTest, AFailedSaveSaysSoAndKeepsInputAndOldFiles) {
  TempDataDir dir;
  dir.Write("K_LDDK.txt", "alt\r\n");
  ReadOnlyFileSystem read_only(dir.path());
  Window w(read_only);
  // Answers the one error dialog the failed save raises.
  w.dialogs.Queue("ok");
  w.form.Show();
  w.Field(3).UserType("6615");
  w.Memo("MemoLDDK").UserType("neu\n");
  w.Click("Button1");
  EXPECT_EQ(
      w.dialogs.Texts(),
      std::vector<std::string>{"E/A-Fehler 30 bei Datei \"K_LDDK.txt\": Read-only file system"});
  EXPECT_EQ(w.dialogs.shown().front().kind, ui::ScriptedDialogs::Kind::kError);
  EXPECT_TRUE(w.form.visible());
  EXPECT_EQ(w.Field(3).Text(), "6615");
  EXPECT_EQ(w.Memo("MemoLDDK").Lines(), std::vector<std::string>{"neu"});
  // Nothing but the old note file is left: a failed save leaves no extra file behind.
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"K_LDDK.txt"});
  EXPECT_EQ(dir.Read("K_LDDK.txt"), "alt\r\n");
}

// Two windows open on one set, as two clerks have them: each save keeps
// what the other saved meanwhile, and a save that would write over the
// other's change of the same account is refused.
TEST(GrendakOptFormTest, TwoWindowsKeepEachOthersSaves) {
  TempDataDir dir;
  dir.Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit1=6610\r\nedit9=6000\r\n");
  dir.Write("K_LG.txt", "  6000 L\xF6hne\r\n");
  Window a(dir.fs());
  Window b(dir.fs());
  a.form.Show();
  b.form.Show();
  b.Field(9).UserType("2222");
  b.Memo("MemoLG").UserType("  2222 B\n");
  b.Click("Button1");
  // A still holds the set as it loaded it, so only its own changes (field 1 and the LDDK note)
  // differ; B's field 9 and LG note are kept.
  a.Field(1).UserType("6611");
  a.Memo("MemoLDDK").UserType("  6611 A\n");
  a.Click("Button1");
  // A second save with nothing changed must not take back B's values, which the first save has
  // brought into A's window.
  a.Click("Button1");
  EXPECT_TRUE(a.dialogs.shown().empty());
  EXPECT_TRUE(b.dialogs.shown().empty());
  const std::string ini = dir.Read("K_Vodrix.ini");
  EXPECT_NE(ini.find("edit1=6611\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("edit9=2222\r\n"), std::string::npos) << ini;
  EXPECT_EQ(dir.Read("K_LG.txt"), "  2222 B\r\n");
  EXPECT_EQ(dir.Read("K_LDDK.txt"), "  6611 A\r\n");
  EXPECT_EQ(a.Field(9).Text(), "2222") << "the window shows what is stored";
  EXPECT_EQ(a.Memo("MemoLG").Lines(), std::vector<std::string>{"  2222 B"});

  // B last saw 6610 for field 1 and A has since stored 6611, so B's change of that same account is
  // refused and the file stays as it was.
  b.Field(1).UserType("6612");
  b.dialogs.Queue("ok");
  b.Click("Button1");
  EXPECT_EQ(b.dialogs.Texts(), std::vector<std::string>{store::kAccountOptionsSavedMeanwhileText});
  EXPECT_EQ(b.dialogs.shown().front().kind, ui::ScriptedDialogs::Kind::kError);
  EXPECT_EQ(b.Field(1).Text(), "6612");
  EXPECT_EQ(dir.Read("K_Vodrix.ini"), ini);
}

TEST(GrendakOptFormTest, HelpPanelsOpenAboveTheFieldsAndCloseOneByOne) {
  TempDataDir dir;
  Window w(dir.fs());
  w.form.Show();
  // Panels 1 and 3 are opened at the one shared position, while panel 2 stays shut; closing one
  // leaves the other open.
  w.Click("Button5");
  w.Click("Button4");
  for (const char* name : {"Panel1", "Panel3"}) {
    const ui::Control& panel = *w.form.Find(name);
    EXPECT_TRUE(panel.visible()) << name;
    EXPECT_EQ(std::vector<int>({panel.left(), panel.top(), panel.width(), panel.height()}),
              std::vector<int>({24, 72, 625, 365}));
  }
  EXPECT_FALSE(w.form.Find("Panel2")->visible());
  w.Click("Label98");
  EXPECT_FALSE(w.form.Find("Panel1")->visible());
  EXPECT_TRUE(w.form.Find("Panel3")->visible());
  w.Click("Label34");
  EXPECT_FALSE(w.form.Find("Panel3")->visible());
  w.Click("Button2");
  EXPECT_FALSE(w.form.visible());
}

}  // namespace
}  // namespace companions
