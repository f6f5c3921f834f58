/*
 * Drives the special-payment dialog through its controls: the result for each base, the colours
 * the checkbox sets, and the filtering of fields on leaving.
 */
#include "payroll/calculators/sonderzahlung_form.h"

#include <gtest/gtest.h>

#include "payroll/window/pers_form.h"
#include "testing/program_fixture.h"

namespace payroll {
namespace {

using testing_support::ProgramFixture;

TSonderzahlungForm& Calculator(ProgramFixture& f) {
  return *f.context().windows().SonderzahlungForm;
}

TEST(SonderzahlungFormTest, TwelfthsOfTheChosenBase) {
  struct Case {
    bool average;
    const char* payment;
  };
  // 6 months of 1800 give 6/12 × 1800 = 900,00; with the average of 2400, 6/12 × 2400 = 1200,00.
  const Case cases[] = {{false, "900,00"}, {true, "1200,00"}};
  for (const Case& c : cases) {
    ProgramFixture f;
    TSonderzahlungForm& s = Calculator(f);
    s.Show();
    // Showing the dialog puts the focus on the months edit.
    EXPECT_EQ(s.focused(), &s.AnzahlMonateEdit);
    s.AnzahlMonateEdit.UserType("6");
    s.BruttoLfdEdit.UserType("1800");
    s.BruttoDurchschnittEdit.UserType("2400");
    if (c.average) s.DurchschnittCheckBox.UserClick();
    s.BerechnenButton.UserClick();
    EXPECT_EQ(s.SonderZahlungEdit.Text(), c.payment);
    s.Button2.UserClick();
    EXPECT_FALSE(s.visible());
    // The transfer reaches the employee window's field with the same text.
    EXPECT_EQ(f.context().windows().PersForm->Text("SonderzahlungEdit"), c.payment);
  }
}

TEST(SonderzahlungFormTest, TheBoxMarksTheBaseInUse) {
  ProgramFixture f;
  TSonderzahlungForm& s = Calculator(f);
  // Label1 starts disabled before the box is ever clicked.
  EXPECT_FALSE(s.Label1.enabled());
  s.DurchschnittCheckBox.SetChecked(true);
  EXPECT_FALSE(s.Label1.enabled());
  EXPECT_TRUE(s.Label2.enabled());
  EXPECT_EQ(s.BruttoLfdEdit.color(), ui::kClWhite);
  EXPECT_EQ(s.BruttoDurchschnittEdit.color(), kSpecialPaymentInputColor);
  s.DurchschnittCheckBox.SetChecked(false);
  EXPECT_TRUE(s.Label1.enabled());
  EXPECT_FALSE(s.Label2.enabled());
  EXPECT_EQ(s.BruttoLfdEdit.color(), kSpecialPaymentInputColor);
  EXPECT_EQ(s.BruttoDurchschnittEdit.color(), ui::kClWhite);
}

TEST(SonderzahlungFormTest, LeavingAFieldKeepsAmountCharacters) {
  ProgramFixture f;
  TSonderzahlungForm& s = Calculator(f);
  s.Show();
  s.BruttoLfdEdit.UserType("1.800 €");
  // Moving the focus fires the exit filter, which drops the currency sign.
  s.AnzahlMonateEdit.UserFocus();
  EXPECT_EQ(s.BruttoLfdEdit.Text(), "1.800");
  s.AnzahlMonateEdit.UserType("x");
  s.Button3.UserClick();
  // The typed "x" ends as "0" once the form closes.
  EXPECT_EQ(s.AnzahlMonateEdit.Text(), "0");
  EXPECT_FALSE(s.visible());
}

}  // namespace
}  // namespace payroll
