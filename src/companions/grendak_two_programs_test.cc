// Two account-options programs open on one set, as two clerks have them,
// each in its own process: clerk B's window was loaded before clerk A
// saves, and A's save stops at one step that changes a file while the
// mBGM listing prints its booking proposal and B saves another account;
// then A goes on, or is killed there. Whatever the step, the listing
// prints one whole set, no confirmed save is undone, a refused save
// writes nothing, and nothing is left beside the set.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "companions/grendak_opt_form.h"
#include "reports/submissions/mbgm_booking_proposal.h"
#include "store/data_folder/account_options_set.h"
#include "store/data_folder/account_set_files.h"
#include "testing/held_step.h"
#include "testing/stepping_file_system.h"
#include "testing/temp_data_dir.h"
#include "ui/headless_backend.h"

namespace companions {
namespace {

using testing_support::TempDataDir;

// The set before either save, and the files that A's save changes as
// they read after it.
constexpr char kIni[] = "[K_Vodrix]\r\nedit9=6000\r\nedit17=3695\r\n";
constexpr char kNoteOfA[] = "K_BN.txt";
constexpr char kOldNoteA[] = "  3695 alt\r\n";
constexpr char kNoteOfB[] = "K_LG.txt";
constexpr char kOldNoteB[] = "  6000 alt\r\n";

void WriteOldSet(TempDataDir& dir) {
  dir.Write("K_Vodrix.ini", kIni);
  dir.Write("K_LDDK.txt", "");
  dir.Write(kNoteOfB, kOldNoteB);
  dir.Write(kNoteOfA, kOldNoteA);
}

// What a clerk types before "Speichern": one account and the note of its
// group.
struct Change {
  int field;
  const char* account;
  const char* memo;
  const char* note_line;
};
constexpr Change kChangeOfA = {17, "3700", "MemoBN", "  3700 neu A"};
constexpr Change kChangeOfB = {9, "6010", "MemoLG", "  6010 neu B"};

// The real file system. Clerk A's stops once at its `hold_at`-th step that
// changes a file, counted from the click on "Speichern"; clerk B's says
// when it first tries to take the save's marker. Made once; each child
// process gets its own copy, set for its run.
class ClerksFileSystem : public testing_support::SteppingFileSystem {
 public:
  using SteppingFileSystem::SteppingFileSystem;

  void SetRun(int hold_at, int stopped_fd, int go_fd, int trying_fd) {
    hold_at_ = hold_at;
    held_ = testing_support::HeldStep(stopped_fd, go_fd);
    trying_fd_ = trying_fd;
  }
  void Arm() { armed_ = true; }

  platform::Status CreateNew(const std::string& name, const std::string& bytes) override {
    Trying(name);
    return LocalFileSystem::CreateNew(name, bytes);
  }
  platform::Result<std::unique_ptr<platform::LockedFile>> CreateLocked(
      const std::string& name) override {
    Trying(name);
    return LocalFileSystem::CreateLocked(name);
  }
  platform::Result<std::unique_ptr<platform::LockedFile>> CreateLockedWith(
      const std::string& name, std::string_view bytes) override {
    Trying(name);
    return LocalFileSystem::CreateLockedWith(name, bytes);
  }
  platform::Result<std::unique_ptr<platform::LockedFile>> TryLock(
      const std::string& name) override {
    Trying(name);
    return LocalFileSystem::TryLock(name);
  }

 protected:
  int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override {
    Step();
    return LocalFileSystem::OpenStep(folder, name, flags, mode);
  }

 private:
  void Step() override {
    if (armed_ && ++steps_ == hold_at_) held_.Hold();
  }
  void Trying(const std::string& name) {
    if (trying_fd_ < 0 || name != store::kAccountOptionsMarker) return;
    (void)::write(trying_fd_, "t", 1);
    ::close(trying_fd_);
    trying_fd_ = -1;
  }

  int hold_at_ = 0;
  testing_support::HeldStep held_{-1, -1};
  int trying_fd_ = -1;
  bool armed_ = false;
  int steps_ = 0;
};

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    for (int& fd : fds) CloseEnd(fd);
  }
  static void CloseEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int& read() { return fds[0]; }
  int& write() { return fds[1]; }
  int fds[2] = {-1, -1};
};

// Closes every end of `pipes` but `kept`: a process that holds the write
// end of another's pipe would keep its reader from seeing that end.
void KeepOnly(std::initializer_list<Pipe*> pipes, std::initializer_list<int> kept) {
  for (Pipe* pipe : pipes) {
    for (int& fd : pipe->fds) {
      if (std::find(kept.begin(), kept.end(), fd) == kept.end()) Pipe::CloseEnd(fd);
    }
  }
}

// One byte from `fd`, or nothing at its end (the writer is gone) or after
// `timeout_ms` (-1: none).
bool ByteFrom(int fd, int timeout_ms = -1) {
  pollfd waiting{fd, POLLIN, 0};
  if (::poll(&waiting, 1, timeout_ms) != 1) return false;
  char byte = 0;
  return ::read(fd, &byte, 1) == 1;
}

std::string AllFrom(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// A clerk's program, its window made once (they take a while to draw) and
// used, unshown, by a child process in each run.
struct Clerk {
  Clerk(const std::filesystem::path& dir, const Change& typed)
      : fs(dir), change(typed), form(app, Services{fs, dialogs, backend}) {}

  // In the child: loads the window, types the change, says it is ready
  // (`ready_fd`) and, once told (`start_fd`; -1: at once), saves; then
  // writes what the window said ("" for nothing) to `outcome_fd` and ends.
  [[noreturn]] void Run(int ready_fd, int start_fd, int outcome_fd) {
    form.Show();
    form.fields()[change.field - 1]->UserType(change.account);
    static_cast<ui::Edit*>(form.Find(change.memo))->UserType(std::string(change.note_line) + "\n");
    if (ready_fd >= 0) (void)::write(ready_fd, "r", 1);
    if (start_fd >= 0 && !ByteFrom(start_fd)) ::_exit(5);
    dialogs.Queue("ok");
    fs.Arm();
    form.Find("Button1")->UserClick();
    std::string said;
    for (const std::string& text : dialogs.Texts()) said += text;
    const bool told =
        ::write(outcome_fd, said.data(), said.size()) == static_cast<ssize_t>(said.size());
    ::_exit(told ? 0 : 6);
  }

  ClerksFileSystem fs;
  const Change& change;
  ui::HeadlessBackend backend;
  ui::ScriptedDialogs dialogs;
  ui::Application app{backend};
  TGrendakOptForm form;
};

// The booking proposal of the mBGM listing, which prints account 17 and
// the note of A's group.
std::string Proposal(platform::FileSystem& fs, const std::filesystem::path& program_dir) {
  reports::ReportTextWriter out;
  const platform::Status printed = reports::WriteMbgmBookingProposal(out, fs, program_dir);
  return printed ? out.text() : printed.message();
}

enum class Then { kGoOn, kKill };

struct Runs {
  bool held = false;  // A came to its step
  std::string said_by_a;
  std::string said_by_b;
  bool a_killed = false;
  std::vector<std::string> proposals_while_held;
};

// One run: B loaded and waiting, A stopped at step `hold_at`, then going
// on or killed.
Runs RunClerks(TempDataDir& dir, Clerk& clerk_a, Clerk& clerk_b,
               const std::filesystem::path& program_dir, int hold_at, Then then) {
  Runs run;
  Pipe b_ready, b_start, b_trying, b_outcome, a_stopped, a_go, a_outcome;
  const auto all = {&b_ready, &b_start, &b_trying, &b_outcome, &a_stopped, &a_go, &a_outcome};
  const pid_t b = ::fork();
  if (b < 0) {
    ADD_FAILURE() << "no fork";
    return run;
  }
  if (b == 0) {
    KeepOnly(all, {b_ready.write(), b_start.read(), b_trying.write(), b_outcome.write()});
    clerk_b.fs.SetRun(0, -1, -1, b_trying.write());
    clerk_b.Run(b_ready.write(), b_start.read(), b_outcome.write());
  }
  for (int* end : {&b_ready.write(), &b_start.read(), &b_trying.write(), &b_outcome.write()}) {
    Pipe::CloseEnd(*end);
  }
  EXPECT_TRUE(ByteFrom(b_ready.read())) << "B never loaded its window";
  const pid_t a = ::fork();
  if (a < 0) {
    ADD_FAILURE() << "no fork";
    ::kill(b, SIGKILL);
    (void)::waitpid(b, nullptr, 0);
    return run;
  }
  if (a == 0) {
    KeepOnly(all, {a_stopped.write(), a_go.read(), a_outcome.write()});
    clerk_a.fs.SetRun(hold_at, a_stopped.write(), a_go.read(), -1);
    clerk_a.Run(-1, -1, a_outcome.write());
  }
  for (int* end : {&a_stopped.write(), &a_go.read(), &a_outcome.write()}) Pipe::CloseEnd(*end);

  run.held = ByteFrom(a_stopped.read());
  if (run.held) {
    run.proposals_while_held.push_back(Proposal(dir.fs(), program_dir));
    if (then == Then::kKill) {
      ::kill(a, SIGKILL);
      int status = 0;
      EXPECT_EQ(::waitpid(a, &status, 0), a);
      run.a_killed = true;
      run.proposals_while_held.push_back(Proposal(dir.fs(), program_dir));
      // A killed program's marker stays until it is released.
      if (dir.Exists(store::kAccountOptionsMarker)) {
        EXPECT_TRUE(dir.fs().Remove(store::kAccountOptionsMarker));
      }
    }
  }
  EXPECT_EQ(::write(b_start.write(), "g", 1), 1);
  if (run.held && then == Then::kGoOn) {
    // B tries A's marker and waits for it, or took it before A; should
    // its tries not show, A goes on after a while all the same.
    (void)ByteFrom(b_trying.read(), 2000);
    EXPECT_EQ(::write(a_go.write(), "g", 1), 1);
  }
  if (!run.a_killed) run.said_by_a = AllFrom(a_outcome.read());
  run.said_by_b = AllFrom(b_outcome.read());
  int status = 0;
  if (!run.a_killed) {
    EXPECT_EQ(::waitpid(a, &status, 0), a);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "A broke off";
  }
  EXPECT_EQ(::waitpid(b, &status, 0), b);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "B broke off";
  return run;
}

// The account `number` and the note file `note` as they stand.
struct Stored {
  std::string account;
  std::string note;
  friend bool operator==(const Stored&, const Stored&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Stored& s) {
    return out << s.account << " | " << s.note;
  }
};

Stored StoredOf(TempDataDir& dir, int number, const char* note) {
  const std::string ini = dir.Read("K_Vodrix.ini");
  const std::string key = "\nedit" + std::to_string(number) + "=";
  const std::size_t at = ini.find(key);
  std::string account = "(keins)";
  if (at != std::string::npos) {
    const std::size_t from = at + key.size();
    account = ini.substr(from, ini.find('\r', from) - from);
  }
  return {account, dir.Read(note)};
}

bool IsRefusal(const std::string& said) {
  return said == store::kAccountSetBeingSavedText ||
         said == store::kAccountOptionsSavedMeanwhileText;
}

TEST(GrendakTwoProgramsTest, NoSaveIsUndoneAndTheListingPrintsOneWholeSetAtEveryStep) {
  TempDataDir installed;
  installed.Write("Grendak", "");
  std::string old_proposal;
  std::string proposal_of_a;
  {
    TempDataDir before;
    WriteOldSet(before);
    old_proposal = Proposal(before.fs(), installed.path());
    before.Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit9=6000\r\nedit17=3700\r\n");
    before.Write(kNoteOfA, std::string(kChangeOfA.note_line) + "\r\n");
    proposal_of_a = Proposal(before.fs(), installed.path());
  }
  const Stored old_a = {"3695", kOldNoteA};
  const Stored new_a = {kChangeOfA.account, std::string(kChangeOfA.note_line) + "\r\n"};
  const Stored old_b = {"6000", kOldNoteB};
  const Stored new_b = {kChangeOfB.account, std::string(kChangeOfB.note_line) + "\r\n"};
  const std::set<std::string> set_files = {"K_BN.txt", "K_LDDK.txt", "K_LG.txt", "K_Vodrix.ini"};
  TempDataDir dir;
  Clerk clerk_a(dir.path(), kChangeOfA);
  Clerk clerk_b(dir.path(), kChangeOfB);

  int steps = 0;
  for (int hold_at = 1;; ++hold_at) {
    bool held = false;
    for (const Then then : {Then::kGoOn, Then::kKill}) {
      const std::string name = std::string(then == Then::kKill ? "killed" : "going on") +
                               " at step " + std::to_string(hold_at);
      SCOPED_TRACE(name);
      for (const std::string& left : dir.fs().List("")) ASSERT_TRUE(dir.fs().Remove(left));
      WriteOldSet(dir);
      const Runs run = RunClerks(dir, clerk_a, clerk_b, installed.path(), hold_at, then);
      held = run.held;
      for (const std::string& proposal : run.proposals_while_held) {
        EXPECT_TRUE(proposal == old_proposal || proposal == proposal_of_a) << proposal;
      }
      const Stored a = StoredOf(dir, kChangeOfA.field, kNoteOfA);
      const Stored b = StoredOf(dir, kChangeOfB.field, kNoteOfB);
      if (run.a_killed) {
        EXPECT_TRUE(a == old_a || a == new_a) << a;
      } else if (run.said_by_a.empty()) {
        EXPECT_EQ(a, new_a) << "A's confirmed save is kept";
      } else {
        EXPECT_TRUE(IsRefusal(run.said_by_a)) << run.said_by_a;
        EXPECT_EQ(a, old_a) << "A's refused save wrote nothing";
      }
      if (run.said_by_b.empty()) {
        EXPECT_EQ(b, new_b) << "B's confirmed save is kept";
      } else {
        EXPECT_TRUE(IsRefusal(run.said_by_b)) << run.said_by_b;
        EXPECT_EQ(b, old_b) << "B's refused save wrote nothing";
      }
      EXPECT_TRUE(run.said_by_a.empty() || run.said_by_b.empty()) << "one of them saves";
      const std::string proposal = Proposal(dir.fs(), installed.path());
      EXPECT_EQ(proposal, a == new_a ? proposal_of_a : old_proposal);
      const std::vector<std::string> left = dir.fs().List("");
      EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), set_files);
    }
    if (!held) break;
    steps = hold_at;
  }
  EXPECT_GT(steps, 10) << "A's save changes files in many steps";
}

}  // namespace
}  // namespace companions
