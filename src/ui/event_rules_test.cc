/*
 * Checks the event rules of forms and controls on the headless backend: which handlers run, and in
 * which order, when code or the user changes a control; how the focus moves; how Enter and Escape
 * reach buttons; how typed or pasted text is narrowed to Windows-1252 and single-line text; how
 * unreachable controls refuse the user; and how modal and modeless showing, close handlers and
 * timers work with the scripted step loop. The table-driven tests build a fresh backend,
 * application and form for each case, so no log or focus carries over between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/controls.h"
#include "ui/headless_backend.h"

namespace ui {
namespace {

// A form whose handlers write what ran into a log.
class RuleForm : public Form {
 public:
  // Each focusable control logs its own enter and exit, so a case sees the exact order of focus
  // events; the captured pointers stay valid because the controls are members of this form.
  explicit RuleForm(Application& app) : Form(app, "TRuleForm", "Regeln") {
    for (Control* c : std::vector<Control*>{&Edit1, &Edit2, &Combo, &Check, &Ok, &Cancel}) {
      c->OnEnter([this, c] { log.push_back(c->name() + ".enter"); });
      c->OnExit([this, c] { log.push_back(c->name() + ".exit"); });
    }
    Edit1.OnChange([this] { log.push_back("Edit1.change"); });
    // The handler writes back only the digits. For "1a2" it sets "12", which fires a second
    // change; that round computes "12" again, the unchanged SetText fires nothing, and the handler
    // settles.
    Digits.OnChange([this] {
      log.push_back("Digits.change");
      std::string kept;
      for (char ch : Digits.Text()) {
        if (ch >= '0' && ch <= '9') kept += ch;
      }
      Digits.SetText(kept);
    });
    Combo.SetItems({"Jänner", "Februar"});
    Combo.OnChange([this] { log.push_back("Combo.change"); });
    Check.OnClick([this] { log.push_back("Check.click"); });
    // Marking Ok as default and Cancel as cancel button lets Form::UserPressKey route Enter and
    // Escape to them.
    Ok.SetDefault(true);
    Ok.OnClick([this] { log.push_back("Ok.click"); });
    Cancel.SetCancel(true);
    Cancel.OnClick([this] { log.push_back("Cancel.click"); });
    Speed.OnClick([this] { log.push_back("Speed.click"); });
  }

  std::vector<std::string> log;
  // Edit1 is declared first, so it gets the focus on Show; its initial text "alt" is what the
  // "unchanged text" case sets again.
  Edit Edit1{this, "Edit1", "alt"};
  Edit Edit2{this, "Edit2"};
  Edit Digits{this, "Digits"};
  ComboBox Combo{this, "Combo"};
  CheckBox Check{this, "Check", "Export für Excel"};
  Button Ok{this, "Ok", "OK"};
  Button Cancel{this, "Cancel", "Abbrechen"};
  SpeedButton Speed{this, "Speed"};
};

// One rule: its wording (printed when the case fails), the action on a shown form, and the exact
// log expected after it.
struct RuleCase {
  const char* rule;
  std::function<void(RuleForm&)> act;
  std::vector<std::string> expected_log;
};

TEST(EventRulesTest, HandlersRunExactlyAsTheWindowsExpect) {
  const std::vector<RuleCase> cases = {
      {"code changes an edit's text: change handler",
       [](RuleForm& f) { f.Edit1.SetText("neu"); },
       {"Edit1.change"}},
      {"code sets an edit's text unchanged: nothing",
       [](RuleForm& f) { f.Edit1.SetText("alt"); },
       {}},
      {"a self-filtering handler settles after one round",
       [](RuleForm& f) { f.Digits.SetText("1a2"); },
       {"Digits.change", "Digits.change"}},
      {"typing: one change per accepted key",
       [](RuleForm& f) { f.Edit1.UserType("ab"); },
       {"Edit1.change", "Edit1.change"}},
      {"code sets a combo box's text: nothing",
       [](RuleForm& f) { f.Combo.SetText("Februar"); },
       {}},
      {"code selects a combo box item: nothing", [](RuleForm& f) { f.Combo.SetItemIndex(1); }, {}},
      {"the user's combo choice: focus, then change",
       [](RuleForm& f) { f.Combo.UserChoose(0); },
       {"Edit1.exit", "Combo.enter", "Combo.change"}},
      {"code ticks a check box: click handler",
       [](RuleForm& f) { f.Check.SetChecked(true); },
       {"Check.click"}},
      {"code sets a check box to its state: nothing",
       [](RuleForm& f) { f.Check.SetChecked(false); },
       {}},
      {"the user clicks a check box: focus, then click",
       [](RuleForm& f) { f.Check.UserClick(); },
       {"Edit1.exit", "Check.enter", "Check.click"}},
      {"focus moves: exit of the old, enter of the new",
       [](RuleForm& f) { f.Edit2.UserFocus(); },
       {"Edit1.exit", "Edit2.enter"}},
      {"Enter presses the default button without the edit's exit",
       [](RuleForm& f) { f.UserPressKey(kKeyEnter); },
       {"Ok.click"}},
      {"Escape presses the cancel button",
       [](RuleForm& f) { f.UserPressKey(kKeyEscape); },
       {"Cancel.click"}},
      {"clicking a button takes the focus first",
       [](RuleForm& f) { f.Ok.UserClick(); },
       {"Edit1.exit", "Ok.enter", "Ok.click"}},
      {"an exit handler that takes the focus back keeps it",
       [](RuleForm& f) {
         // The replacement exit handler sends the focus back while the exit runs; FocusControl
         // only records that target, and since it is the control losing the focus, no enter
         // handler runs and Edit1 stays focused.
         f.Edit1.OnExit([&f] {
           f.log.push_back("Edit1.exit");
           f.FocusControl(&f.Edit1);
         });
         f.Edit2.UserFocus();
         f.log.push_back(f.focused()->name());
       },
       {"Edit1.exit", "Edit1"}},
      {"a speed button leaves the focus alone",
       [](RuleForm& f) { f.Speed.UserClick(); },
       {"Speed.click"}},
  };
  // The log is cleared after Show so the initial "Edit1.enter" does not count; the ASSERT below
  // stops a case whose starting focus is wrong.
  for (const auto& c : cases) {
    HeadlessBackend backend;
    Application app(backend);
    RuleForm form(app);
    form.Show();
    ASSERT_EQ(form.focused(), &form.Edit1) << "the first edit has the focus after showing";
    form.log.clear();
    c.act(form);
    EXPECT_EQ(form.log, c.expected_log) << c.rule;
  }
}

TEST(EventRulesTest, SelfFilteringHandlerLeavesTheCleanText) {
  HeadlessBackend backend;
  Application app(backend);
  RuleForm form(app);
  form.Digits.SetText("1a2");
  EXPECT_EQ(form.Digits.Text(), "12");
}

// The key handler gets each character by reference: setting it to 0 drops the key and changing it
// stores the new character. "ä" arrives as one key although its UTF-8 form has two bytes, so
// "a1äx" yields "aäy".
TEST(EventRulesTest, TypedKeysPassTheKeyHandlerOneByOne) {
  HeadlessBackend backend;
  Application app(backend);
  RuleForm form(app);
  form.Show();
  std::u32string seen;
  form.Edit2.OnKeyPress([&](char32_t& key) {
    seen += key;
    if (key == U'1') key = 0;
    if (key == U'x') key = U'y';
  });
  form.Edit2.UserType("a1äx");
  EXPECT_EQ(seen, U"a1äx");
  EXPECT_EQ(form.Edit2.Text(), "aäy");
  form.Edit2.UserType("");
  EXPECT_EQ(form.Edit2.Text(), "");
}

// A form with the three kinds of text input, each path of which a user
// can type or paste into.
struct TextInputs {
  // Members are built in declaration order, so the backend exists before the application and the
  // application before the form and its controls, and they are destroyed in reverse.
  HeadlessBackend backend;
  Application app{backend};
  Form form{app, "TForm", ""};
  Edit name{&form, "Name"};
  Memo notes{&form, "Notes"};
  ComboBox city{&form, "City"};
};

// Files hold Windows-1252 only: every input path shows and hands on what
// will be stored, so no character turns into '?' unseen on saving.
TEST(EventRulesTest, CharactersWithoutWindows1252FormArriveAsQuestionMarks) {
  struct Case {
    const char* path;
    std::function<void(Edit&, Memo&, ComboBox&)> act;
    std::vector<std::string> seen;  // by the key and change handlers, in order
  };
  // Ł, ź and 日 have no Windows-1252 form and become '?', while ü, ó and € have one and stay; for
  // "Łx" typed, the key handler sees "?" and the text becomes "?" and then "?x". The invalid byte
  // \xFF also becomes '?'.
  const std::vector<Case> cases = {
      {"typed into an edit",
       [](Edit& e, Memo&, ComboBox&) { e.UserType("Łx"); },
       {"key ?", "Name ?", "key x", "Name ?x"}},
      {"an edit's whole text from the renderer",
       [](Edit& e, Memo&, ComboBox&) { e.UserSetText("Łukasz Müller €"); },
       {"Name ?ukasz Müller €"}},
      {"invalid UTF-8 from the renderer",
       [](Edit& e, Memo&, ComboBox&) { e.UserSetText("ok\xFF"); },
       {"Name ok?"}},
      {"a memo's whole text from the renderer",
       [](Edit&, Memo& m, ComboBox&) { m.UserSetText("Łódź\r\n"); },
       {"Notes ?ód?\r\n"}},
      {"typed into a combo box", [](Edit&, Memo&, ComboBox& c) { c.UserType("日"); }, {"City ?"}},
      {"a combo box's edit part from the renderer",
       [](Edit&, Memo&, ComboBox& c) { c.UserEditText("Kraków Łódź"); },
       {"City Kraków ?ód?"}},
  };
  for (const auto& c : cases) {
    TextInputs t;
    std::vector<std::string> seen;
    // Handlers are set before Show, and Utf8Of turns the key back into text so key and change
    // entries land in one list in the order they ran.
    t.name.OnKeyPress([&](char32_t& key) { seen.push_back("key " + Utf8Of(key)); });
    t.name.OnChange([&] { seen.push_back("Name " + t.name.Text()); });
    t.notes.OnChange([&] { seen.push_back("Notes " + t.notes.Text()); });
    t.city.OnChange([&] { seen.push_back("City " + t.city.Text()); });
    t.form.Show();
    c.act(t.name, t.notes, t.city);
    EXPECT_EQ(seen, c.seen) << c.path;
  }
}

// A line break or tab, typed or pasted, would end up inside one line of a
// fixed-width record: single-line edits and combo boxes never take one as
// a key, and a pasted one becomes a blank. A memo keeps its line breaks.
TEST(EventRulesTest, ControlCharactersNeverReachASingleLineText) {
  struct Case {
    const char* path;
    std::function<void(Edit&, Memo&, ComboBox&)> act;
    std::string name, notes, city;
  };
  // Typed control keys are dropped: "Hu\r\nber\tGmbH\x7f" leaves "HuberGmbH". In pasted
  // single-line text each of \r, \n and \t becomes a blank, giving "Huber  GmbH ". A memo turns a
  // typed \n into \r\n, drops the tab, and keeps pasted \r\n pairs.
  const std::vector<Case> cases = {
      {"typed into an edit", [](Edit& e, Memo&, ComboBox&) { e.UserType("Hu\r\nber\tGmbH\x7f"); },
       "HuberGmbH", "", ""},
      {"pasted into an edit", [](Edit& e, Memo&, ComboBox&) { e.UserSetText("Huber\r\nGmbH\t"); },
       "Huber  GmbH ", "", ""},
      {"typed into a memo", [](Edit&, Memo& m, ComboBox&) { m.UserType("a\nb\t"); }, "", "a\r\nb",
       ""},
      {"pasted into a memo", [](Edit&, Memo& m, ComboBox&) { m.UserSetText("a\r\nb\r\n"); }, "",
       "a\r\nb\r\n", ""},
      {"typed into a combo box", [](Edit&, Memo&, ComboBox& c) { c.UserType("Wi\nen\t"); }, "", "",
       "Wien"},
      {"pasted into a combo box", [](Edit&, Memo&, ComboBox& c) { c.UserEditText("Wi\r\nen"); }, "",
       "", "Wi  en"},
  };
  for (const auto& c : cases) {
    TextInputs t;
    t.form.Show();
    c.act(t.name, t.notes, t.city);
    EXPECT_EQ(t.name.Text(), c.name) << c.path;
    EXPECT_EQ(t.notes.Text(), c.notes) << c.path;
    EXPECT_EQ(t.city.Text(), c.city) << c.path;
  }
}

// A disabled edit, an invisible speed button and any control of a hidden form throw Unreachable,
// and no handler runs: the log, not cleared here, holds only the enter from Show.
TEST(EventRulesTest, HiddenDisabledAndBlockedControlsRefuseTheUser) {
  HeadlessBackend backend;
  Application app(backend);
  RuleForm caller(app);
  caller.Show();
  caller.Edit2.SetEnabled(false);
  EXPECT_THROW(caller.Edit2.UserType("x"), Unreachable);
  caller.Speed.SetVisible(false);
  EXPECT_THROW(caller.Speed.UserClick(), Unreachable);
  caller.Hide();
  EXPECT_THROW(caller.Ok.UserClick(), Unreachable);
  EXPECT_EQ(caller.log, std::vector<std::string>{"Edit1.enter"});
}

// The queued step runs inside ShowModal's wait: the caller is blocked, while a form shown from
// there is not. Setting Ok's modal result and clicking it ends the wait; ShowModal hides the
// dialog, returns kOk, and the caller becomes reachable again.
TEST(EventRulesTest, ModalShowingBlocksTheCallerUntilClosed) {
  HeadlessBackend backend;
  Application app(backend);
  RuleForm caller(app);
  RuleForm dialog(app);
  caller.Show();
  std::vector<std::string> order;
  backend.Then([&] {
    order.push_back("step in dialog");
    EXPECT_THROW(caller.Ok.UserClick(), Unreachable) << "the caller is blocked";
    // Deleted within the same step, so its destructor removes it from the application before the
    // modal wait goes on.
    RuleForm* later = new RuleForm(app);  // shown from the modal form
    later->Show();
    EXPECT_NO_THROW(later->Speed.UserClick()) << "a window opened from the modal one is not";
    delete later;
    dialog.Ok.SetModalResult(ModalResult::kOk);
    dialog.Ok.UserClick();
  });
  const ModalResult result = dialog.ShowModal();
  order.push_back("ShowModal returned");
  EXPECT_EQ(result, ModalResult::kOk);
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(order, (std::vector<std::string>{"step in dialog", "ShowModal returned"}));
  EXPECT_NO_THROW(caller.Ok.UserClick());
}

// The first UserClose sets kCancel, the wait ends, and the handler (refusals 1 to 0) chooses
// kNone, so the result goes back to kNone and the wait resumes. The second close leaves kHide (0
// is not above 0), and the form returns kCancel.
TEST(EventRulesTest, CloseHandlerCanKeepAModalFormOpen) {
  HeadlessBackend backend;
  Application app(backend);
  RuleForm dialog(app);
  int refusals = 1;
  dialog.OnClose([&](CloseAction& action) {
    if (refusals-- > 0) action = CloseAction::kNone;
  });
  backend.Then([&] { dialog.UserClose(); });
  backend.Then([&] { dialog.UserClose(); });
  EXPECT_EQ(dialog.ShowModal(), ModalResult::kCancel);
  EXPECT_TRUE(backend.AllStepsUsed()) << "the first close was refused";
}

// FindForm returns the most recently shown visible instance: the second, then the first once the
// second is closed. After the inner scope only one form is left, and shown_log lists both shows
// without "*", since neither was modal.
TEST(EventRulesTest, ModelessShowingReturnsAtOnceAndNewInstancesLeaveOldOnesAlive) {
  HeadlessBackend backend;
  Application app(backend);
  RuleForm first(app);
  first.Show();
  {
    RuleForm second(app);
    second.Show();
    EXPECT_TRUE(first.visible());
    EXPECT_EQ(app.FindForm("TRuleForm"), &second) << "the newest shown instance";
    second.Close();
    EXPECT_EQ(app.FindForm("TRuleForm"), &first);
  }
  EXPECT_EQ(app.forms().size(), 1u);
  EXPECT_EQ(backend.shown_log(), (std::vector<std::string>{"TRuleForm", "TRuleForm"}));
}

// The step loop ticks every enabled timer once before taking a step, whatever its interval of 700,
// so the splash closes before the queued step runs; that step closes main, which lets Run return.
TEST(EventRulesTest, EnabledTimersTickWhenTheProgramWaitsForInput) {
  HeadlessBackend backend;
  Application app(backend);
  Form splash(app, "TWartenForm", "");
  Timer timer(&splash, "Timer1", 700);
  timer.OnTimer([&] { splash.Close(); });
  Form main(app, "THauptmenue", "");
  splash.Show();
  timer.SetEnabled(true);
  backend.Then([&] {
    EXPECT_FALSE(splash.visible()) << "closed before the first user step";
    main.Close();
  });
  app.Run(main);
  EXPECT_TRUE(backend.AllStepsUsed());
}

// Windows colour values keep red in the low byte and blue in the high byte: 0x00FFFF has red and
// green 255 and blue 0, and 0x88FFFF has blue 0x88. ColorText prints eight hex digits after "$".
TEST(EventRulesTest, ColoursAreWindowsValuesBlueGreenRed) {
  EXPECT_EQ(RedOf(0x00FFFF), 255);
  EXPECT_EQ(GreenOf(0x00FFFF), 255);
  EXPECT_EQ(BlueOf(0x00FFFF), 0) << "$FFFF is yellow, not cyan";
  EXPECT_EQ(RedOf(0x88FFFF), 255);
  EXPECT_EQ(BlueOf(0x88FFFF), 0x88);
  EXPECT_EQ(ColorText(kClYellow), "$0000FFFF");
}

// Form::Register throws std::logic_error for a second control of the same name, before adding it
// to the form.
TEST(EventRulesTest, DuplicateControlNamesAreRefused) {
  HeadlessBackend backend;
  Application app(backend);
  Form form(app, "TForm", "");
  Label a(&form, "Label1");
  EXPECT_THROW(Label(&form, "Label1"), std::logic_error);
}

}  // namespace
}  // namespace ui
