/*
 * Table test of ChangePassword. Each case starts a fresh fixture, stores a password from clear
 * text and queues the dialog answers in order: "ok" for a message, the typed text or "cancel" for
 * an input box. It then checks the result, the exact sequence of shown texts, that the stored hash
 * accepts the expected password, and that every input box was masked.
 */
#include "shell/start/login.h"

#include <gtest/gtest.h>

#include "platform/password_hash.h"
#include "shell/start/program.h"
#include "store/data_folder/settings.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

struct ChangeCase {
  const char* name;
  std::string stored_clear;  // the current password
  // Answers are consumed one per shown dialog, so their order must match the order of texts.
  std::vector<std::string> answers;
  bool changed;
  std::vector<std::string> texts;
  // It is checked with VerifyPassword, so in a failing case it proves that the old password still
  // works.
  std::string now_valid;  // a password that matches afterwards
};

constexpr char kIntro[] =
    "Geben Sie bitte in der nun folgenden Eingabemaske Ihr aktuelles Kennwort ein und "
    "anschließend Ihr neues Kennwort!";
constexpr char kAskCurrent[] = "Bitte geben Sie Ihr aktuelles Kennwort ein:";
constexpr char kAskNew[] = "Bitte geben Sie Ihr neues Kennwort ein:";
constexpr char kWrong[] = "Das von Ihnen eingegebene Kennwort ist falsch!";
constexpr char kDone[] = "Ihr neues Kennwort wurde registriert!";
constexpr char kFailed[] = "Ihr Kennwort konnte nicht geändert werden!";

TEST(ChangePasswordTest, ChangesOnlyAfterTheRightCurrentPasswordAndAValidNewOne) {
  // Storing the factory password makes it the default, so those cases skip the intro and the
  // question for the current password.
  const std::string factory = store::FactoryPassword();
  const std::vector<ChangeCase> cases = {
      {"factory default: no current password asked",
       factory,
       {"Neu99", "ok"},
       true,
       {kAskNew, kDone},
       "Neu99"},
      {"right current password",
       "Alt12",
       {"ok", "Alt12", "Neu99", "ok"},
       true,
       {kIntro, kAskCurrent, kAskNew, kDone},
       "Neu99"},
      {"wrong current password shows two messages",
       "Alt12",
       {"ok", "alt12", "ok", "ok"},
       false,
       {kIntro, kAskCurrent, kWrong, kFailed},
       "Alt12"},
      {"one character is too short", factory, {"x", "ok"}, false, {kAskNew, kFailed}, factory},
      {"empty is too short", factory, {"", "ok"}, false, {kAskNew, kFailed}, factory},
      {"cancelling the new password is no success",
       "Alt12",
       {"ok", "Alt12", "cancel", "ok"},
       false,
       {kIntro, kAskCurrent, kAskNew, kFailed},
       "Alt12"},
      {"two umlauts are two characters", factory, {"äö", "ok"}, true, {kAskNew, kDone}, "äö"},
      // The login edit turns "Ł" into "?" as it is typed.
      {"a character without a Windows-1252 form as the login edit takes it",
       factory,
       {"Łx9", "ok"},
       true,
       {kAskNew, kDone},
       "?x9"},
  };
  for (const auto& c : cases) {
    testing_support::ProgramFixture f;
    Program& program = f.program();
    // If the password cannot be set up the case stops, because every later check depends on it.
    ASSERT_TRUE(store::SetProgramPassword(program.state().settings, c.stored_clear).ok());
    for (const auto& a : c.answers) f.dialogs().Queue(a);
    EXPECT_EQ(ChangePassword(program), c.changed) << c.name;
    EXPECT_EQ(f.dialogs().Texts(), c.texts) << c.name;
    // This holds for both outcomes: in the "wrong current password" case, "alt12" is refused and
    // "Alt12" still verifies.
    EXPECT_TRUE(platform::VerifyPassword(program.state().settings.password, c.now_valid)) << c.name;
    for (const auto& shown : f.dialogs().shown()) {
      if (shown.kind == ui::ScriptedDialogs::Kind::kInput) {
        EXPECT_TRUE(shown.masked) << c.name << ": " << shown.text;
      }
    }
  }
}

}  // namespace
}  // namespace shell
