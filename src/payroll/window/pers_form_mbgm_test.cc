/*
 * Drives the employee window through a test fixture and checks the rules of the group,
 * employment-day, supplement, reference-tool and name fields. Each test checks the field texts,
 * focus, panel sizes and the messages the window raised. RunAnswered queues one OK answer per
 * expected message, runs the user steps inside the shown window, closes it and returns every
 * message text in order. Table-driven tests build a fresh fixture for each case and stream the
 * typed input into failure output, so a failing case can be told apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "payroll/panels/mbgm_fields.h"
#include "payroll/window/pers_form.h"
#include "testing/employee_window.h"

namespace payroll {
namespace {

using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;

// Expected message texts. They are compared verbatim with what the window showed, so a change of
// wording in the form must be copied here.
constexpr char kDay[] = "Tag nicht plausibel";
constexpr char kFromAfterTo[] = "Von-Tag muss kleiner gleich Bis-Tag sein!";
constexpr char kFromMissing[] =
    "Von-Tag muss auch eingegeben werden wenn Bis-Tag eingegeben wurde.";

// Runs `steps` in the shown window, answering every message with OK.
Texts RunAnswered(const std::function<void(TPersForm&)>& steps, int messages) {
  // A new fixture on each call, so cases run in a loop share no window or dialog state.
  ProgramFixture f;
  // The count passed in must match the messages the case expects, one queued "ok" for each.
  for (int i = 0; i < messages; ++i) f.dialogs().Queue("ok");
  testing_support::RunEmployeeWindowThenClose(f, steps);
  return f.dialogs().Texts();
}

// Types the text key by key and leaves the field for the telephone field.
void TypeAndLeave(TPersForm& w, const char* field, const std::string& text) {
  // Focusing the telephone field leaves the typed field, so its leave-time checks have run before
  // the test reads the field back.
  w.Ed(field).UserType(text);
  w.Ctl("TelefonEdit").UserFocus();
}

TEST(PersFormMbgmTest, GroupFieldCannotBeLeftWithAGroupWithoutRates) {
  struct Case {
    const char* typed;
    const char* shown;
    Texts dialogs;
  };
  // Worked cases: "b001" is rejected as unknown and "B1" and "B0010" for their length, and each of
  // these leaves B999 in the field. B002 and B999 are accepted silently.
  const Case cases[] = {
      {"B002", "B002", {}},
      {"B999", "B999", {}},
      {"b001", "B999", {kGroupUnknownText}},
      {"B1", "B999", {kGroupLengthText}},
      {"B0010", "B999", {kGroupLengthText}},
  };
  for (const Case& c : cases) {
    const Texts shown = RunAnswered(
        [&](TPersForm& w) {
          TypeAndLeave(w, "mBSGRedit", c.typed);
          EXPECT_EQ(w.Text("mBSGRedit"), c.shown) << c.typed;
          // Focus stays in the group field exactly when a message was raised, so a rejected entry
          // keeps the user in the field.
          EXPECT_EQ(w.focused() == &w.Ctl("mBSGRedit"), !c.dialogs.empty()) << c.typed;
        },
        static_cast<int>(c.dialogs.size()));
    EXPECT_EQ(shown, c.dialogs) << c.typed;
  }
}

TEST(PersFormMbgmTest, DaysOfAShortEmploymentStayInOrder) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> typed;  // field, text
    const char* from;
    const char* to;
    Texts dialogs;
  };
  // Trace of the first case: from 5, then to 10, then from 20 exceeds to, so both fields show 20.
  // A to of 3 below a from of 5 becomes 5. A to entered alone fills from with 1 and raises the
  // missing-from message. Day 45 or 40 is implausible and becomes 1. In the last case, "3." and
  // "x" lose their non-digits without any message.
  const Case cases[] = {
      {{{"VonDatumEdit", "5"}, {"BisDatumEdit", "10"}, {"VonDatumEdit", "20"}},
       "20",
       "20",
       {kFromAfterTo}},
      {{{"VonDatumEdit", "5"}, {"BisDatumEdit", "3"}}, "5", "5", {kFromAfterTo}},
      {{{"BisDatumEdit", "15"}}, "1", "15", {kFromMissing}},
      {{{"VonDatumEdit", "45"}}, "1", "", {kDay}},
      {{{"BisDatumEdit", "40"}}, "1", "1", {kDay, kFromMissing}},
      {{{"VonDatumEdit", "3."}, {"BisDatumEdit", "x"}}, "3", "", {}},
  };
  for (const Case& c : cases) {
    const Texts shown = RunAnswered(
        [&](TPersForm& w) {
          // Fields are typed and left in the listed order, so later entries are checked against
          // earlier ones.
          for (const auto& [field, text] : c.typed) TypeAndLeave(w, field, text);
          EXPECT_EQ(w.Text("VonDatumEdit"), c.from) << c.typed.back().second;
          EXPECT_EQ(w.Text("BisDatumEdit"), c.to) << c.typed.back().second;
        },
        static_cast<int>(c.dialogs.size()));
    EXPECT_EQ(shown, c.dialogs) << c.typed.back().second;
  }
}

TEST(PersFormMbgmTest, SupplementsDecideTheLevyBoxesTypedOrPicked) {
  struct Case {
    std::function<void(TPersForm&)> enter;
    const char* shown;
    bool nb, sw;
    Texts dialogs;
  };
  // "E01 E02" loses its blank with one message and sets both NB and SW. "e01" loses the lower-case
  // letter, and the remaining "01" then fails the length check, leaving both boxes clear. Picking
  // through Label240 and ErgLabel3 yields E01E02 like typing. Picking ErgLabel10 after typing E01
  // empties the field and clears both boxes.
  const Case cases[] = {
      {[](TPersForm& w) { TypeAndLeave(w, "mERGBedit", "E01 E02"); },
       "E01E02",
       true,
       true,
       {kSupplementCharsText}},
      {[](TPersForm& w) { TypeAndLeave(w, "mERGBedit", "e01"); },
       "01",
       false,
       false,
       {kSupplementCharsText, kSupplementLengthText}},
      {[](TPersForm& w) { TypeAndLeave(w, "mERGBedit", "E02E01"); }, "E02E01", true, true, {}},
      {[](TPersForm& w) {
         w.Ctl("Label240").UserClick();
         w.Ctl("ErgLabel3").UserClick();
       },
       "E01E02",
       true,
       true,
       {}},
      {[](TPersForm& w) {
         TypeAndLeave(w, "mERGBedit", "E01");
         w.Ctl("Label240").UserClick();
         w.Ctl("ErgLabel10").UserClick();
       },
       "",
       false,
       false,
       {}},
  };
  for (const Case& c : cases) {
    const Texts shown = RunAnswered(
        [&](TPersForm& w) {
          c.enter(w);
          EXPECT_EQ(w.Text("mERGBedit"), c.shown);
          EXPECT_EQ(w.Checked("NB"), c.nb) << c.shown;
          EXPECT_EQ(w.Checked("SW"), c.sw) << c.shown;
          // Whether typed or picked, the supplement help panel must end hidden.
          EXPECT_FALSE(w.Ctl("ErgaenzHilfePanel").visible());
        },
        static_cast<int>(c.dialogs.size()));
    EXPECT_EQ(shown, c.dialogs) << c.shown;
  }
}

// One sequence checks the group pick list and the geometry of the panels it opens and closes.
// Picking HBgrLabel4 writes B010 and hides the list. Focusing mREFUedit hides the special-cases
// panel and widens mBGMPanel to 444, and leaving it shows that panel again.
TEST(PersFormMbgmTest, GroupPickListTariffAndPanels) {
  const Texts shown = RunAnswered(
      [](TPersForm& w) {
        w.Ctl("mBSGRedit").UserFocus();
        EXPECT_TRUE(w.Ctl("HBgrPanel").visible());
        EXPECT_EQ(w.Ctl("mBGMPanel").width(), 340);
        EXPECT_EQ(w.Lbl("Label10").caption(), "BGR alt");
        w.Ctl("HBgrLabel4").UserClick();
        EXPECT_EQ(w.Text("mBSGRedit"), "B010");
        EXPECT_FALSE(w.Ctl("HBgrPanel").visible());
        w.Ed("mBSGRedit").UserSetText("B001");
        w.Ctl("Label221").UserClick();
        w.Ctl("Label227").UserClick();
        EXPECT_EQ(w.Ctl("mBGMPanel").height(), 22);
        w.Ctl("Label232").UserClick();
        EXPECT_EQ(w.Ctl("SonderFaellePanel").width(), 440);
        w.Ctl("mREFUedit").UserFocus();
        EXPECT_FALSE(w.Ctl("SonderFaellePanel").visible());
        EXPECT_EQ(w.Ctl("mBGMPanel").width(), 444);
        w.Ctl("TelefonEdit").UserFocus();
        EXPECT_TRUE(w.Ctl("SonderFaellePanel").visible());
        EXPECT_EQ(w.Ctl("mREFUedit").width(), 131);
      },
      1);
  // The single message is the tariff text for B001, built from the same 2020 rate lookup, so the
  // window's dialog must match this calculation.
  EXPECT_EQ(shown,
            Texts{TariffText(
                calc::LookupEmploymentGroupRates("B001", "", false, calc::TaxYear2020()).rates)});
}

TEST(PersFormMbgmTest, ReferenceToolBuildsTheInitialNotificationsValue) {
  const Texts shown = RunAnswered(
      [](TPersForm& w) {
        // SetText, not UserSetText, sets the personnel number without user-typing handlers, as a
        // loaded record would.
        w.Ed("PersNrEdit").SetText("7");
        w.Ctl("Label223").UserClick();
        w.Ctl("Label276").UserClick();
        EXPECT_EQ(w.Ctl("mBGMPanel").height(), 220);
        w.Ed("FamNameEdit").UserSetText("Ab");
        w.Ed("letzteReferenzZahlEdit").UserSetText("2019-1");
        w.Ctl("Label223").UserClick();
        w.Ed("letzteReferenzZahlEdit").UserSetText(" 20190101-12345 ");
        w.Ctl("Label223").UserClick();
        // Worked result: the family name padded with dashes to ten characters, personnel number 7
        // as four digits, then the trimmed reference after a dash.
        EXPECT_EQ(w.Text("mREFUedit"), "Ab--------0007-20190101-12345");
      },
      3);
  // The three clicks give three messages in order: no employee chosen yet, the rejected end number
  // "2019-1", and the instructions after success.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Wählen Sie vorher einen DN aus!");
  EXPECT_TRUE(shown[1].starts_with("Geben Sie die End-Zahl"));
  EXPECT_TRUE(shown[2].starts_with("Klicken Sie auf \"Referenzwert-Tool\""));
}

TEST(PersFormMbgmTest, TypedNamesMustNotStartWithABlank) {
  const Texts shown = RunAnswered(
      [](TPersForm& w) {
        // The leading blank raises the name message and is dropped, so the rest of the typing
        // yields "Huber".
        w.Ed("FamNameEdit").UserType(" Huber");
        EXPECT_EQ(w.Text("FamNameEdit"), "Huber");  // emptied at the blank
        w.Ed("OrtEdit").UserType(" ");
        EXPECT_EQ(w.Text("OrtEdit"), "");
        w.Ctl("TelefonEdit").UserFocus();
        // Programmatic SetText bypasses the blank check, so a loaded record keeps its leading
        // blank.
        w.Ed("StrasseEdit").SetText(" Gasse 1");  // as a record loads it
        EXPECT_EQ(w.Text("StrasseEdit"), " Gasse 1");
      },
      2);
  // The name field and the other fields use different message texts.
  EXPECT_EQ(shown, (Texts{"1. Zeichen im Namen darf kein Leerzeichen sein!",
                          "1. Zeichen in diesem Feld darf kein Leerzeichen sein!"}));
}

}  // namespace
}  // namespace payroll
