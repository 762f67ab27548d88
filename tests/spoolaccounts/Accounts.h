// Test accounts and processes that run as them. The suite runs as root, which is where accounts
// can be made; the spooler side of these tests runs as an ordinary account, its producers as
// others, as on a shared spool folder.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/PipedProcess.h"

namespace accounts_test {

// A group shared by the spooler's account and a producer's.
inline constexpr char kShareGroup[] = "q4tshare";
inline constexpr char kSpoolerAccount[] = "q4tspool";
inline constexpr char kOtherSpoolerAccount[] = "q4tother";
inline constexpr char kProducerAccount[] = "q4tprod";

struct Account {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
};

inline bool Lookup(const std::string& name, Account& account) {
  const passwd* entry = getpwnam(name.c_str());
  if (entry == nullptr) return false;
  account = {name, entry->pw_uid, entry->pw_gid};
  return true;
}

// The account, made when missing (several test processes may ask at once: useradd then waits
// for the lock or fails, and the next round finds the account made by the other).
inline Account EnsureAccount(const std::string& name) {
  Account account;
  for (int round = 0; round < 50; ++round) {
    const std::string command =
        "getent group " + std::string(kShareGroup) + " >/dev/null || groupadd -f " + kShareGroup +
        " 2>/dev/null; id -nG " + name + " 2>/dev/null | grep -qw " + kShareGroup + " || { " +
        "getent passwd " + name + " >/dev/null || useradd --system --user-group --no-create-home "
        "--shell /usr/sbin/nologin " + name + " 2>/dev/null; usermod -aG " + kShareGroup + " " +
        name + " 2>/dev/null; }; id -nG " + name + " 2>/dev/null | grep -qw " + kShareGroup;
    if (std::system(command.c_str()) == 0 && Lookup(name, account)) return account;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::fprintf(stderr, "could not make the test account %s\n", name.c_str());
  std::abort();
}

inline gid_t ShareGroup() {
  const group* entry = getgrnam(kShareGroup);
  return entry != nullptr ? entry->gr_gid : 0;
}

// A process of `account` (root for nullptr) running `argv` with `environment` added, talked to
// through its standard input and output; killed when the object goes.
class AccountProcess : public testing_support::PipedProcess {
 public:
  AccountProcess(const Account* account, const std::vector<std::string>& argv,
                 const std::vector<std::string>& environment = {})
      : PipedProcess([&] {
          if (account != nullptr &&
              (initgroups(account->name.c_str(), account->gid) != 0 || setgid(account->gid) != 0 ||
               setuid(account->uid) != 0))
            _exit(126);
          for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
          std::vector<char*> args;
          for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
          args.push_back(nullptr);
          execv(args[0], args.data());
        }) {}
};

// A bash script run as `account` (root for nullptr); $1.. are `args`.
inline std::vector<std::string> Bash(const std::string& script, const std::vector<std::string>& args = {}) {
  std::vector<std::string> argv = {"/bin/bash", "-c", script, "producer"};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// Makes `path` a folder of `owner` (root for nullptr) and `group` with `mode`.
inline void MakeFolder(const std::string& path, const Account* owner, gid_t group, mode_t mode) {
  ::mkdir(path.c_str(), 0700);
  if (::chown(path.c_str(), owner ? owner->uid : 0, group) != 0 || ::chmod(path.c_str(), mode) != 0)
    std::abort();
}

// Writes a file of `owner` with `mode` and the given bytes.
inline void MakeFile(const std::string& path, const Account* owner, mode_t mode,
                     const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  ::close(fd);
  if (::chown(path.c_str(), owner ? owner->uid : 0, owner ? owner->gid : 0) != 0 ||
      ::chmod(path.c_str(), mode) != 0)
    std::abort();
}

}  // namespace accounts_test
