#include "reports/windows/rueck_verr_av56_form.h"

#include <gtest/gtest.h>

#include "reports/windows/dru_opt_form.h"
#include "testing/program_fixture.h"

namespace reports {
namespace {

// The options window's opener stays hidden, so the window is opened by
// its handler, as code would; the user then types into the two shown
// fields and reaches none of the hidden ones.
TEST(RueckVerrAV56FormTest, OpensModallyFromTheOptionsWindowAndFiltersWhatIsTyped) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // No order is checked: only a lone sign, comma or point becomes "0".
  const Case cases[] = {{"12,5", "12,5"}, {"-", "0"},   {"12a,5b", "12,5"},      {"abc", "0"},
                        {",", "0"},       {"5-", "5-"}, {"1.000,50", "1.000,50"}};
  testing_support::ProgramFixture f;
  TDruOptForm& options = *f.context().windows().DruOptForm;
  TRueckVerrAV56Form& w = *f.context().windows().RueckVerrAV56Form;
  options.Show();
  EXPECT_FALSE(options.RueckVerrAV56SpeedButton.visible());
  bool shown_modally = false;
  f.backend().Then([&] {
    shown_modally = w.showing_modal();
    EXPECT_FALSE(options.Reachable()) << "the options window waits";
    for (ui::Edit* edit : {&w.N15gLfdEdit, &w.N15gSZEdit}) {
      EXPECT_EQ(edit->Text(), "0");
      for (const Case& c : cases) {
        edit->UserType(c.typed);
        EXPECT_EQ(edit->Text(), c.kept) << edit->name() << " typed " << c.typed;
      }
    }
    for (ui::Edit* hidden :
         {&w.N25gLfdEdit, &w.N25gSZEdit, &w.N15mLfdEdit, &w.N15mSZEdit, &w.N25mLfdEdit,
          &w.N25mSZEdit, &w.N15nLfdEdit, &w.N15nSZEdit, &w.N25nLfdEdit, &w.N25nSZEdit}) {
      EXPECT_THROW(hidden->UserType("1"), ui::Unreachable) << hidden->name();
      EXPECT_EQ(hidden->Text(), "0");
    }
    w.Button1.UserClick();
  });
  options.RueckVerrAV56SpeedButton.Click();
  EXPECT_TRUE(shown_modally);
  EXPECT_FALSE(w.visible());
  EXPECT_TRUE(f.backend().AllStepsUsed());
}

// All twelve fields, the hidden ten too, clean what the program puts in.
TEST(RueckVerrAV56FormTest, EveryFieldFiltersItsText) {
  testing_support::ProgramFixture f;
  TRueckVerrAV56Form& w = *f.context().windows().RueckVerrAV56Form;
  int edits = 0;
  for (ui::Control* control : w.controls()) {
    auto* edit = dynamic_cast<ui::Edit*>(control);
    if (edit == nullptr) continue;
    ++edits;
    edit->SetText("x-");
    EXPECT_EQ(edit->Text(), "0") << edit->name();
    edit->SetText("7,5 EUR");
    EXPECT_EQ(edit->Text(), "7,5") << edit->name();
  }
  EXPECT_EQ(edits, 12);
}

}  // namespace
}  // namespace reports
