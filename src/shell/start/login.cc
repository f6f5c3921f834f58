/*
 * Implements the login and the password change against the settings' stored password. Both paths
 * cut the typed text to kPasswordCapacity, and the change also passes it through Cp1252Safe, so a
 * password set by input box can be typed in the login edit. CheckPassword shows the login dialog
 * modally and reads the hand-over text. A check that rewrote the stored value is saved at once,
 * while ChangePassword leaves saving to its caller.
 */
#include "shell/start/login.h"

#include "platform/text/cp1252.h"
#include "shell/employer/employer_session.h"
#include "shell/start/password_dlg.h"
#include "shell/start/program.h"

namespace shell {
namespace {

constexpr std::size_t kPasswordCapacity = 50;
constexpr char kWrongPassword[] = "Das von Ihnen eingegebene Kennwort ist falsch!";
constexpr char kChangeCaption[] = "Kennwort ändern";
constexpr char kNotChanged[] = "Ihr Kennwort konnte nicht geändert werden!";

// This runs the slow factory-password derivation synchronously.
bool IsFactoryDefault(const Program& program) {
  return store::PasswordIsFactoryDefault(program.state().settings, store::FactoryPassword());
}

// The typed text, cut to the field's capacity; the hand-over is emptied.
std::string TakeEnteredPassword(Program& program) {
  std::string entered = platform::CharPrefix(program.state().entered_password, kPasswordCapacity);
  // Both the shared text and the edit are emptied, so the typed password lingers in neither.
  program.state().entered_password.clear();
  program.windows().PasswordDlg->Password.SetText("");
  return entered;
}

// A password from an input box as the login window's edit would take it,
// so that a password set here can be typed there.
std::string AsTyped(const std::string& answer) {
  return platform::CharPrefix(platform::Cp1252Safe(answer), kPasswordCapacity);
}

}  // namespace

bool CheckPassword(Program& program) { return CheckPassword(program, IsFactoryDefault(program)); }

bool CheckPassword(Program& program, bool factory_default) {
  if (factory_default) return true;
  ProgramState& state = program.state();
  TPasswordDlg& dlg = *program.windows().PasswordDlg;
  // Emptying first means that closing the dialog without "OK" yields an empty entry, which is then
  // checked like any other.
  state.entered_password.clear();
  dlg.Password.SetText("");
  dlg.ShowModal();
  const std::string entered = TakeEnteredPassword(program);
  // CheckProgramPassword can rewrite the stored value, for example hashing a matching clear-text
  // password. Comparing with this copy decides whether the settings must be saved.
  const std::string stored_before = state.settings.password;
  if (!store::CheckProgramPassword(state.settings, entered)) {
    program.dialogs().Info(kWrongPassword);
    return false;
  }
  if (state.settings.password != stored_before) SaveProgramSettings(program);
  return true;
}

bool ChangePassword(Program& program) {
  ProgramState& state = program.state();
  ui::Dialogs& dialogs = program.dialogs();
  if (!IsFactoryDefault(program)) {
    dialogs.Info(
        "Geben Sie bitte in der nun folgenden Eingabemaske Ihr aktuelles Kennwort ein "
        "und anschließend Ihr neues Kennwort!");
    const auto current = dialogs.Input(
        kChangeCaption, "Bitte geben Sie Ihr aktuelles Kennwort ein:", "", /*masked=*/true);
    // A cancelled box becomes an empty entry and is checked like one.
    const std::string entered = AsTyped(current.value_or(""));
    if (!store::CheckProgramPassword(state.settings, entered)) {
      dialogs.Info(kWrongPassword);
      dialogs.Info(kNotChanged);
      return false;
    }
  }
  const auto fresh =
      dialogs.Input(kChangeCaption, "Bitte geben Sie Ihr neues Kennwort ein:", "", /*masked=*/true);
  const std::string password = AsTyped(fresh.value_or(""));
  // Both a cancelled box and a password shorter than 2 characters fail. For example, "x" counts 1
  // and is refused, while "äö" counts 2 and is accepted.
  if (!fresh || platform::CharCount(password) < 2) {
    dialogs.Info(kNotChanged);
    return false;
  }
  // A failed hash shows its own error before the common "not changed" message, and the stored
  // password stays as it was.
  if (auto set = store::SetProgramPassword(state.settings, password); !set) {
    dialogs.Error(set.message());
    dialogs.Info(kNotChanged);
    return false;
  }
  dialogs.Info("Ihr neues Kennwort wurde registriert!");
  return true;
}

}  // namespace shell
