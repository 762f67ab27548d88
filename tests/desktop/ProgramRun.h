// The real q4spooler started on a test desktop, the way a user starts it: in a working folder
// that holds the paper table, with a home folder of its own (C:\QVSPOOL is $HOME/QVSPOOL), the
// test print server, and, where asked, as an ordinary user account through runuser.
//
// Its Qt thread is the process's main thread, so /proc/<pid>/task/<pid>/stat tells whether it
// is idle: a thread that spins or floods its own event queue keeps using processor time.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/XSession.h"
#include "qtview/ChildProcess.h"

namespace desktop_test {

namespace fs = std::filesystem;

// A token that names this test run, for the titles of the jobs it prints.
inline std::string RunToken() {
  return "run" + std::to_string(::getpid()) + "x" + std::to_string(std::time(nullptr) % 1000000);
}

// An ordinary account for running the program, made once on this machine when missing.
struct UserAccount {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
  fs::path home;  // its home in the password database: the print server's PDF queue writes there

  // The printouts of the PDF queue in the account's ~/PDF whose job title carried `token`: the
  // queue names each after its title and job id, and a new print server counts ids from 1 again,
  // so only a token of this run tells this run's printouts from earlier ones.
  int Printouts(const std::string& token) const {
    int count = 0;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(home / "PDF", ignored)) {
      const std::string name = entry.path().filename().string();
      count += entry.path().extension() == ".pdf" && name.find(token) != std::string::npos ? 1 : 0;
    }
    return count;
  }

  // The account `name` when the test runs as root; otherwise the test's own account, which is
  // an ordinary one already.
  static std::optional<UserAccount> Ordinary(const std::string& name) {
    if (geteuid() != 0) {
      const passwd* self = getpwuid(geteuid());
      if (self == nullptr) return std::nullopt;
      return UserAccount{self->pw_name, self->pw_uid, self->pw_gid, self->pw_dir};
    }
    return Ensure(name);
  }

  static std::optional<UserAccount> Ensure(const std::string& name) {
    if (getpwnam(name.c_str()) == nullptr &&
        std::system(("useradd --create-home --shell /bin/sh " + Quoted(name) + " >/dev/null 2>&1").c_str()) != 0)
      return std::nullopt;
    const passwd* entry = getpwnam(name.c_str());
    if (entry == nullptr) return std::nullopt;
    return UserAccount{name, entry->pw_uid, entry->pw_gid, entry->pw_dir};
  }

  // Gives the account `path` and everything under it.
  void Own(const fs::path& path) const {
    if (uid == geteuid()) return;
    const std::string command = "chown -R " + std::to_string(uid) + ":" + std::to_string(gid) + " " + Quoted(path.string());
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not give " << path << " to " << name;
  }
};

class ProgramRun {
 public:
  // Starts the program in `folder` with `home` as its HOME, as `user` when given.
  ProgramRun(const XSession& x, const fs::path& folder, const fs::path& home, const std::optional<UserAccount>& user) {
    const std::string binary = Q4_BINARY_DIR "/q4spooler";
    std::map<std::string, std::string> env = {{"DISPLAY", x.Display()},
                                              {"HOME", home.string()},
                                              {"XDG_CONFIG_HOME", (home / ".config").string()},
                                              {"XDG_RUNTIME_DIR", (home / ".runtime").string()},
                                              {"QT_QPA_PLATFORM", "xcb"}};
    if (const char* cups = std::getenv("CUPS_SERVER")) env["CUPS_SERVER"] = cups;
    fs::create_directories(home / ".runtime");
    fs::permissions(home / ".runtime", fs::perms::owner_all);
    std::vector<std::string> argv;
    if (user && user->uid != geteuid()) {
      user->Own(folder);
      user->Own(home);
      // runuser sets HOME and USER itself; env hands the program the test's HOME once more.
      argv = {"/usr/sbin/runuser", "-u", user->name, "--", "/usr/bin/env"};
      for (const auto& [name, value] : env) argv.push_back(name + "=" + value);
      argv.push_back(binary);
    } else {
      argv = {binary};
    }
    process_ = std::make_unique<qtview_test::ChildProcess>(argv, env, folder.string());
    throughRunuser_ = user && user->uid != geteuid();
  }

  // The program's own process id (under runuser, runuser's child), 0 when it is not running.
  pid_t Pid() {
    if (!process_->Running()) return 0;
    if (!throughRunuser_) return process_->Id();
    if (program_ == 0) {
      Within(20, [&] {
        const std::string children = ReadText("/proc/" + std::to_string(process_->Id()) + "/task/" +
                                              std::to_string(process_->Id()) + "/children");
        program_ = std::atoi(children.c_str());
        return program_ != 0 && Trimmed(ReadText("/proc/" + std::to_string(program_) + "/comm")) == "q4spooler";
      });
    }
    return program_;
  }

  bool Running() { return process_->Running(); }

  // User plus system time of the Qt thread, in clock ticks; nullopt once the program has gone.
  std::optional<long> QtThreadTicks() {
    const pid_t pid = Pid();
    if (pid == 0) return std::nullopt;
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    const auto end = stat.rfind(')');  // the command name may hold blanks
    if (end == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(end + 2));
    std::vector<std::string> values;
    for (std::string value; fields >> value;) values.push_back(value);
    if (values.size() < 13) return std::nullopt;
    return std::stol(values[11]) + std::stol(values[12]);  // utime and stime: fields 14 and 15
  }

  // "" once the Qt thread has used at most a twentieth of a processor over two seconds, within a
  // generous deadline (a legitimate burst of work ends; a spinning thread never goes quiet);
  // otherwise what was seen.
  std::string WaitUntilIdle(double seconds = 30) {
    const long perSecond = sysconf(_SC_CLK_TCK);
    long lastUse = -1;
    const bool idle = Within(seconds, [&] {
      const auto before = QtThreadTicks();
      std::this_thread::sleep_for(std::chrono::seconds(2));
      const auto after = QtThreadTicks();
      if (!before || !after) return true;
      lastUse = *after - *before;
      return lastUse <= perSecond / 10;
    });
    if (!Running()) return "the program has ended";
    if (!idle)
      return "the Qt thread is not idle: it used " + std::to_string(lastUse) + " ticks in 2 s (" +
             std::to_string(perSecond) + " a second), expected at most " + std::to_string(perSecond / 10);
    return "";
  }

  // The exit status after SIGTERM, or a text saying why there is none.
  std::string Terminate(int* exitCode) {
    const pid_t pid = Pid();
    if (pid == 0) return "the program had already ended";
    kill(pid, SIGTERM);
    return Ended(exitCode, 20, "SIGTERM");
  }

  // Waits for the program to end by itself (after its frame was closed).
  std::string Ended(int* exitCode, double seconds, const std::string& cause) {
    const std::optional<int> status = process_->Wait(seconds);
    if (!status) return cause + " did not end the program within " + std::to_string(static_cast<int>(seconds)) + " s";
    if (!WIFEXITED(*status)) return "the program did not exit normally (wait status " + std::to_string(*status) + ")";
    *exitCode = WEXITSTATUS(*status);
    return "";
  }

 private:
  std::unique_ptr<qtview_test::ChildProcess> process_;
  bool throughRunuser_ = false;
  pid_t program_ = 0;
};

}  // namespace desktop_test
