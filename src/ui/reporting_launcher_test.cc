/*
 * Checks that each failure of the wrapped launcher reaches the user once with its own text, while
 * every status and every call still passes through.
 */
#include "ui/reporting_launcher.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Fails for one target, as a launcher does for what it cannot find.
class OneMissing : public platform::RecordingShellLauncher {
 public:
  // Records the call through the base class, then fails only for fehlt.pdf, so the other target
  // shows that a success raises no box.
  platform::Status Open(const std::string& target) override {
    (void)RecordingShellLauncher::Open(target);
    if (target == "fehlt.pdf") return platform::Status::Error("fehlt.pdf wurde nicht gefunden.");
    return platform::Status::Ok();
  }
  // Start fails for any program.
  platform::Status Start(const std::string& program,
                         const std::vector<std::string>& args) override {
    (void)RecordingShellLauncher::Start(program, args);
    return platform::Status::Error("Das Programm \"" + program + "\" wurde nicht gefunden.");
  }
};

TEST(ReportingShellLauncherTest, ShowsEveryFailureOnceAndPassesItOn) {
  OneMissing inner;
  ScriptedDialogs dialogs(/*lenient=*/true);
  ReportingShellLauncher launcher(inner, dialogs);
  EXPECT_TRUE(launcher.Open("da.pdf"));
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_FALSE(launcher.Open("fehlt.pdf"));
  EXPECT_FALSE(launcher.Start("Ostrilo", {"ACME"}));
  ASSERT_EQ(dialogs.shown().size(), 2u);
  EXPECT_EQ(dialogs.shown()[0].text, "fehlt.pdf wurde nicht gefunden.");
  EXPECT_EQ(dialogs.shown()[1].kind, ScriptedDialogs::Kind::kError);
  EXPECT_EQ(dialogs.shown()[1].text, "Das Programm \"Ostrilo\" wurde nicht gefunden.");
  // All three calls, the successful one included, reached the wrapped launcher.
  EXPECT_EQ(inner.calls().size(), 3u);
}

}  // namespace
}  // namespace ui
