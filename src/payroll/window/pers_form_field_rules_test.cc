/*
 * Checks the input rules of the employee window's fields through the fixture's simulated user. A
 * text is put into a field, the field is left, and both the shown text and every dialog text are
 * compared. RunEntries gives each entry its own fixture, queues one OK per expected message, and
 * compares the dialogs after the window has closed, so one message too many or too few fails.
 * Separate tests cover typing key by key, focus kept after a wrong code, the remark length, the
 * automatic refund box and the note files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/window/pers_form.h"
#include "store/data_folder/note_files.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using testing_support::ProgramFixture;
using testing_support::RunEmployeeWindow;
using Texts = std::vector<std::string>;

// Copies of the window's message texts. The two status texts differ only by the comma after
// 'angehakt'.
constexpr char kStatusUnknown[] =
    "Hinweis: Soziale Stellung ist nicht plausibel. Wählen Sie bitte 1 = Lehrling, 2 = "
    "Arbeiter oder 3 = Angestellte.";
constexpr char kStatusWithWorker[] =
    "Hinweis: Soziale Stellung 3 = Angestellter und Checkbox \"Arbeiter\" angehakt, ist nicht "
    "plausibel.";
constexpr char kRefundGroup[] =
    "Die Beitragsgruppe ist nicht gültig! - Geben Sie einen der folgende Werte ein (N25a N25b "
    "N25c N25d N25e) oder entfernen Sie alle Zeichen aus dem Feld!";
constexpr char kOtherSpecialSv[] =
    "Achtung: dieser SV-Betrag für sonstige Sonderzahlungen ist nicht in SV-Berichten und mBGM "
    "enthalten und wäre gesondert an die SV zu melden!";
// Expected when KFABO_edit is left with 16 or with 150, the latter also being cut to 15.
constexpr char kTooManyChildren[] = "\"FABO Plus\" Anzahl Kinder ist nicht plausibel!";

// The user puts a text into a field (as the renderer reports an edit) and
// leaves it for the telephone field, which has no rule of its own.
struct Entry {
  const char* field;
  const char* typed;
  const char* shown;  // the field's text afterwards
  Texts dialogs;      // every message shown, answered with OK
};

void Enter(TPersForm& w, const Entry& e) {
  // Fields on mehrPanel are reached by clicking SpeedButton37 first.
  if (w.Ctl(e.field).parent()->name() == "mehrPanel") w.Ctl("SpeedButton37").UserClick();
  w.Ctl(e.field).UserFocus();
  // The whole text is reported as one edit, so the change rules run on it once.
  w.Ed(e.field).UserSetText(e.typed);
  // Moving to TelefonEdit fires the exit rule of the field being left.
  w.Ctl("TelefonEdit").UserFocus();
}

void RunEntries(const std::vector<Entry>& entries,
                const std::function<void(TPersForm&)>& before = {}) {
  for (const Entry& e : entries) {
    // A fresh fixture per entry keeps one entry's messages and texts out of the next.
    ProgramFixture f;
    for (std::size_t i = 0; i < e.dialogs.size(); ++i) f.dialogs().Queue("ok");
    testing_support::RunEmployeeWindowThenClose(f, [&](TPersForm& w) {
      // The optional hook prepares the fresh window, for example by checking the worker box.
      if (before) before(w);
      Enter(w, e);
      EXPECT_EQ(w.Text(e.field), e.shown) << e.field << " '" << e.typed << "'";
    });
    EXPECT_EQ(f.dialogs().Texts(), e.dialogs) << e.field << " '" << e.typed << "'";
  }
}

TEST(PersFormFieldRulesTest, AmountFieldsKeepNumberCharactersAndMustConvert) {
  // '2.500,50 EUR' loses its letters yet still fails to convert, and '1 000 €' loses the space and
  // the sign. fiktiveBMGedit keeps '1,2,3' without a message because that field is only cleaned.
  RunEntries({
      {"GehaltEdit", "2.500,50 EUR", "2.500,50", {"'2.500,50' ist kein gültiger Gleitkommawert"}},
      {"GehaltEdit", "2500,50", "2500,50", {}},
      {"SonderzahlungEdit", "1,2,3", "1,2,3", {"'1,2,3' ist kein gültiger Gleitkommawert"}},
      {"ZulageEdit", "-", "-", {"'-' ist kein gültiger Gleitkommawert"}},
      {"UrlaubsAnspruchEdit", "", "0", {}},
      {"JahressechstelEdit", "4000 EUR", "4000", {}},
      {"SonstSZSVEdit", "-10", "-10", {kOtherSpecialSv}},
      {"SonstSZSVEdit", "0", "0", {}},
      {"ENTW_Edit", "1 000 €", "1000", {}},
      {"FamBonusMonatlEdit", "125,00", "125,00", {}},
      {"KommPlusEdit", "12a", "12", {}},
      {"UU_BeitrGrdlUnbezUrlaubEdit", "x", "0", {}},
      {"AA_AufloesungsabgabeEdit", "131", "0", {}},
      {"AuslandsTaetEdit", "1x2", "12", {}},
      {"fiktiveBMGedit", "1,2,3", "1,2,3", {}},
  });
}

// An amount typed key by key passes through texts that are no number yet
// ("3.", "3.000,"); it is checked once, when the user leaves the field.
TEST(PersFormFieldRulesTest, AmountTypedKeyByKeyIsCheckedOnceOnLeaving) {
  struct Typing {
    const char* field;
    const char* keys;
    Texts dialogs;
  };
  const Typing cases[] = {
      {"AuslandsTaetEdit", "3.000,50", {"'3.000,50' ist kein gültiger Gleitkommawert"}},
      {"AuslandsTaetEdit", "3000,50", {}},
      {"Einkommen", "1.200,-", {"'1.200,-' ist kein gültiger Gleitkommawert"}},
      {"KrankenschEdit", "-12,5", {}},
  };
  for (const Typing& t : cases) {
    ProgramFixture f;
    f.dialogs().set_lenient(true);  // a message too many is recorded, not thrown
    testing_support::RunEmployeeWindowThenClose(f, [&](TPersForm& w) {
      w.Ctl(t.field).UserFocus();
      std::string text;
      // Each step reports the whole text so far, as a renderer does per key.
      for (const char key : std::string(t.keys)) {
        text += key;
        w.Ed(t.field).UserSetText(text);
      }
      EXPECT_EQ(f.dialogs().Texts(), Texts{}) << t.field << ": nothing while typing";
      EXPECT_EQ(w.Text(t.field), t.keys);
      // Leaving the field triggers the single check.
      w.Ctl("TelefonEdit").UserFocus();
    });
    EXPECT_EQ(f.dialogs().Texts(), t.dialogs) << t.field << " '" << t.keys << "'";
  }
}

TEST(PersFormFieldRulesTest, DigitFieldsAndTheirRanges) {
  // Traces KeepDigitsUpTo and TageMaxSVExit: '123' is capped at 99, eleven nines overflow the
  // integer, and '1x5' becomes 15, which lies inside 1..30.
  RunEntries({
      {"TageMaxSV", "", "1", {"Anzahl Tage mindestens 1"}},
      {"TageMaxSV", "31", "30", {"Anzahl Tage maximal 30"}},
      {"TageMaxSV", "1x5", "15", {}},
      {"KostenstelleEdit", "123", "99", {}},
      {"ArtDesLohnzettelsEdit", "x", "0", {}},
      {"ArtDesLohnzettelsEdit", "01", "01", {}},
      {"SVtraegerEdit", "1a9", "19", {}},
      {"gehoertZuStandortEdit",
       "99999999999",
       "99999999999",
       {"'99999999999' ist kein gültiger Integerwert"}},
      {"WERK_Edit", "15", "12", {}},
      {"UEBMO_Edit", "3 Monate", "3", {}},
      {"PLZEdit", "1010 Wien", "1010", {}},
      {"AustrittsDatumEdit", "", "", {}},
      {"AustrittsDatumEdit", "1234-010180", "1234010180", {}},
      {"SozialeStellungEdit", "4", "2", {kStatusUnknown}},
      {"SozialeStellungEdit", "", "2", {kStatusUnknown}},
      {"SozialeStellungEdit", "1", "1", {}},
      {"KFABO_edit", "16", "16", {kTooManyChildren}},
      {"KFABO_edit", "150", "15", {kTooManyChildren}},
      {"KFABO_edit", "2 Kinder", "2", {}},
  });
}

TEST(PersFormFieldRulesTest, PlausibilityOfCodesAndCombinations) {
  RunEntries({
      {"AMPFG_RueckVerrGruppeEdit", " n25a ", "n25a", {kRefundGroup}},
      {"AMPFG_RueckVerrGruppe_SZEdit", " N25b ", "N25b", {}},
      {"AMPFG_RueckVerrGruppeEdit", "  ", "", {}},
  });
  // The worker box is checked first, so the status 3 entry draws the comma text from the status
  // field's exit.
  RunEntries({{"SozialeStellungEdit", "3", "3", {kStatusWithWorker}}},
             [](TPersForm& w) { w.Box("ArbeiterCheckBoxNeu").SetChecked(true); });
}

TEST(PersFormFieldRulesTest, AFieldLeftWithAWrongCodeKeepsTheFocus) {
  ProgramFixture f;
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [&](TPersForm& w) {
    // Enter uses only the field and the typed text. A 7 is out of range, so the text turns to 2
    // and the focus comes back to the field.
    Enter(w, {"SozialeStellungEdit", "7", "", {}});
    EXPECT_EQ(w.focused(), &w.Ctl("SozialeStellungEdit"));
  });
}

TEST(PersFormFieldRulesTest, RemarkWarnsFromTheHundredAndFirstCharacterOn) {
  ProgramFixture f;
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [&](TPersForm& w) {
    // 99 'a' and one 'ä' make 100 characters, which is exactly the limit.
    w.Ed("BemerkungenEdit").UserType(std::string(99, 'a') + "ä");
    EXPECT_TRUE(f.dialogs().Texts().empty());
    // Each key past the limit warns once: two keys, two messages.
    w.Ed("BemerkungenEdit").UserKey(U'b');
    w.Ed("BemerkungenEdit").UserKey(U'c');
    // 103 bytes, because the 'ä' takes two bytes in the string.
    EXPECT_EQ(w.Text("BemerkungenEdit").size(), 103u);  // not cut
  });
  EXPECT_EQ(f.dialogs().Texts(), Texts(2, "Maximale Textlänge im Feld Bemerkung ist 100 Zeichen!"));
}

TEST(PersFormFieldRulesTest, ReducedUnemploymentAutoBoxMarksTheSixFields) {
  ProgramFixture f;
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [&](TPersForm& w) {
    // The fields start in button face, as the automatic box starts checked.
    EXPECT_EQ(w.Ctl("AMPFG_RueckVerrGruppe_SZEdit").color(), 0xF0F0F0u);
    // Unchecking turns the fields white and warns; checking again restores the colour without a
    // message.
    w.Ctl("AMPFGautoCheckBox").UserClick();
    EXPECT_EQ(w.Ctl("AMPFG_SVGrundlageEdit").color(), ui::kClWhite);
    w.Ctl("AMPFGautoCheckBox").UserClick();
    EXPECT_EQ(w.Ctl("AMPFG_RueckVerrGruppe_SZEdit").color(), 0xF0F0F0u);
  });
  ASSERT_EQ(f.dialogs().Texts().size(), 1u);
  EXPECT_TRUE(f.dialogs().Texts()[0].starts_with("ACHTUNG: bei manueller Eingabe"));
}

// Note files are named from the personnel number as a number: a text
// that is no number opens nothing.
TEST(PersFormFieldRulesTest, NoteFilesAreCreatedOnceAndOpened) {
  ProgramFixture f;
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [&](TPersForm& w) {
    w.Ed("PersNrEdit").SetText("12");
    // The first click makes the advance note and opens it. The test then overwrites it, and the
    // second click opens it without writing again, as the final content shows.
    w.Ctl("Label56").UserClick();
    f.dir().Write(store::AdvanceNoteFileName("DEMO", 12), "Vorschuss: Rad");
    w.Ctl("Label56").UserClick();
    // Label55 makes the expense note with its heading text and opens it, which is the third
    // launch.
    w.Ctl("Label55").UserClick();
    // A text that is no number raises the integer message and opens nothing, so the launcher stays
    // at three calls.
    w.Ed("PersNrEdit").SetText("../x");
    w.Ctl("Label56").UserClick();
  });
  EXPECT_EQ(f.dialogs().Texts(), Texts(2, "'../x' ist kein gültiger Integerwert"));
  EXPECT_EQ(f.dir().Read("DEMO_12_Vorschuss.TXT"), "Vorschuss: Rad");
  EXPECT_EQ(f.dir().Read("DEMO_12_Spesen.TXT"), "Spesenersatz: ");
  ASSERT_EQ(f.launcher().calls().size(), 3u);
  EXPECT_EQ(f.launcher().calls()[2].program, (f.dir().fs().Root() / "DEMO_12_Spesen.TXT").string());
  EXPECT_TRUE(f.launcher().calls()[2].open);
}

}  // namespace
}  // namespace payroll
