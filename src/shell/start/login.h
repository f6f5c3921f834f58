// The program password: the login at start and the password change of the
// main menu. The stored password is a salted hash (store/settings.h).
#ifndef VODRIX_SHELL_START_LOGIN_H_
#define VODRIX_SHELL_START_LOGIN_H_

namespace shell {

class Program;

// The login: accepted without asking while the stored password is the
// factory default; otherwise the login window asks for it, and a wrong
// entry (also an empty one after "Abbrechen") shows "Das von Ihnen
// eingegebene Kennwort ist falsch!" and refuses. An old clear-text
// password that matched is written back hashed.
bool CheckPassword(Program& program);
// The same with the comparison of the stored password with the factory
// default already made: it is a slow derivation, which the start runs
// while it builds the windows.
bool CheckPassword(Program& program, bool factory_default);

// The password change: asks for the current password (unless it is the
// factory default) and then for the new one in masked input boxes; a new
// password of at least 2 characters becomes the stored one (in memory; the
// caller saves the settings). Cancelling either box, or a hash that cannot
// be made (its error is shown), changes nothing.
// Returns whether the password was changed.
bool ChangePassword(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_START_LOGIN_H_
