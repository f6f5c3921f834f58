/*
 * Checks ScriptedDialogs end to end: queued answers are taken in order while each dialog's text is
 * recorded, a strict instance throws UnexpectedDialog when no answer waits, a lenient one takes
 * the default button and marks the dialog unanswered, and the answer source is asked only once the
 * queue is empty.
 */
#include "ui/dialogs.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(ScriptedDialogsTest, AnswersFromTheQueueAndRecordsTexts) {
  ScriptedDialogs d;
  d.Queue("ok");
  d.Queue("no");
  d.Queue("Geheim");
  d.Queue("3");
  d.Info("Hallo");
  EXPECT_FALSE(d.Confirm("Löschen?"));
  EXPECT_EQ(d.Input("Passwort", "Neues Passwort", "", true), "Geheim");
  // The queued text "3" becomes three copies, and the print dialog records "Drucken" as its text,
  // as the expected Texts() below shows.
  EXPECT_EQ(d.Print(), 3);
  EXPECT_EQ(d.Texts(),
            (std::vector<std::string>{"Hallo", "Löschen?", "Neues Passwort", "Drucken"}));
  EXPECT_TRUE(d.AllAnswersUsed());
}

TEST(ScriptedDialogsTest, UnexpectedDialogFailsUnlessLenient) {
  ScriptedDialogs strict;
  EXPECT_THROW(strict.Info("Überraschung"), UnexpectedDialog);
  ScriptedDialogs lenient(/*lenient=*/true);
  EXPECT_FALSE(lenient.Confirm("Wirklich?"));
  EXPECT_FALSE(lenient.Input("c", "p", "x", false).has_value());
  ASSERT_EQ(lenient.shown().size(), 2u);
  EXPECT_FALSE(lenient.shown()[0].answered);
}

TEST(ScriptedDialogsTest, AnswerSourceIsAskedOnlyWhenTheQueueIsEmpty) {
  ScriptedDialogs d;
  std::vector<std::string> seen;
  d.SetObserver([&](const ScriptedDialogs::Shown& s) { seen.push_back(s.text); });
  int asked = 0;
  // The source queues "yes" only when called; the queued "ok" already answers Info, so it runs
  // once, for Confirm.
  d.SetAnswerSource([&] {
    ++asked;
    d.Queue("yes");
  });
  d.Queue("ok");
  d.Info("Erst");
  EXPECT_TRUE(d.Confirm("Dann?"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Erst", "Dann?"}));
}

}  // namespace
}  // namespace ui
