#include "platform/reports/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace platform::reports {

namespace {

std::filesystem::path TemporaryFolder() {
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  return temporary;
}

// A process's start time in clock ticks since boot (field 22 of /proc/<pid>/stat): with the
// process id it names one run, since ids are given out again. nullopt when there is no such
// process.
std::optional<unsigned long long> StartTimeOf(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string stat;
  if (!in || !std::getline(in, stat)) return std::nullopt;
  const std::size_t end = stat.rfind(')');  // the command name may hold blanks and brackets
  if (end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(end + 1));
  std::string field;
  for (int number = 3; fields >> field; ++number) {
    if (number == 22) return std::strtoull(field.c_str(), nullptr, 10);
  }
  return std::nullopt;
}

// "<pid>-<start time>-" of this process, asked afresh each time (a forked child is a run of
// its own).
std::string RunTag() {
  const std::string pid = std::to_string(::getpid());
  return pid + "-" + std::to_string(StartTimeOf(pid).value_or(0)) + "-";
}

// Whether the run named by "<pid>-<start time>-" at the front of `rest` has ended; false
// for a name of another shape.
bool RunHasEnded(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  const std::size_t secondDash = dash == std::string_view::npos ? dash : rest.find('-', dash + 1);
  if (dash == 0 || secondDash == std::string_view::npos || secondDash == dash + 1) return false;
  const std::string pid(rest.substr(0, dash));
  const std::string start(rest.substr(dash + 1, secondDash - dash - 1));
  if (pid.find_first_not_of("0123456789") != std::string::npos ||
      start.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const std::optional<unsigned long long> running = StartTimeOf(pid);
  return !running || *running != std::strtoull(start.c_str(), nullptr, 10);
}

}  // namespace

int RemoveLeftoverFolders(std::initializer_list<std::string_view> prefixes) {
  // Without a process table to ask, no run can be told dead: nothing is removed.
  if (!StartTimeOf(std::to_string(::getpid()))) return 0;
  const std::filesystem::path temporary = TemporaryFolder();
  DIR* dir = ::opendir(temporary.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> ended;
  while (const dirent* item = ::readdir(dir)) {
    const std::string_view name = item->d_name;
    for (const std::string_view prefix : prefixes) {
      if (!name.starts_with(prefix)) continue;
      struct stat folder {};
      const std::string path = (temporary / std::string(name)).string();
      if (::lstat(path.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::geteuid())
        continue;
      if (RunHasEnded(name.substr(prefix.size()))) ended.push_back(path);
    }
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& path : ended) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (!error) ++removed;
  }
  return removed;
}

Status PrivateFolder::Make(std::string_view prefix) {
  if (Exists()) return Status::Ok();
  const std::filesystem::path temporary = TemporaryFolder();
  std::string pattern = (temporary / (std::string(prefix) + RunTag() + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    return Status::Failed("cannot make a temporary folder in " + temporary.string() + ": " + std::strerror(errno));
  }
  path_ = pattern;
  return Status::Ok();
}

Status PrivateFolder::Remove() {
  if (!Exists()) return Status::Ok();
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  if (error) return Status::Failed("cannot remove the temporary folder " + path_ + ": " + error.message());
  path_.clear();
  return Status::Ok();
}

Status WritePrivateFile(const std::string& path, const char* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Status::Failed("cannot create " + path + ": " + std::strerror(errno));
  std::size_t written = 0;
  while (written < size) {
    const ssize_t now = ::write(fd, data + written, size - written);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) {
      const int saved = errno;
      ::close(fd);
      return Status::Failed("cannot write " + path + ": " + std::strerror(saved));
    }
    written += static_cast<std::size_t>(now);
  }
  if (::close(fd) != 0) return Status::Failed("cannot write " + path + ": " + std::strerror(errno));
  return Status::Ok();
}

}  // namespace platform::reports
