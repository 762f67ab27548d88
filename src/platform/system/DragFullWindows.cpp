// The drag-full-windows option in the user's desktop settings file.
#include "platform/system/DragFullWindows.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

namespace {

constexpr std::string_view kKey = "DragFullWindows";

std::mutex listenerMutex;
std::function<void(bool)> listener;

std::string ConfigFolder() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
    return std::string(xdg) + "/q4spooler";
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') {
    home = env;
  } else if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir) {
    home = entry->pw_dir;
  }
  return home + "/.config/q4spooler";
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Whether `line` is a "DragFullWindows=..." line; if so, its value goes to *value.
bool IsOptionLine(std::string_view line, std::string_view* value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != kKey) return false;
  *value = Trim(line.substr(equals + 1));
  return true;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// 0, or the errno of the first folder that could not be made.
int MakeFolders(const std::string& folder) {
  for (std::size_t slash = 0; slash != std::string::npos;) {
    slash = folder.find('/', slash + 1);
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

// Writes `text` to a temporary file beside `path` and renames it over `path`, so that a reader
// sees either the old file or the new one. 0, or the errno of the step that failed.
int ReplaceFile(const std::string& path, const std::string& text) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return errno;
  int error = fchmod(fd, 0644) == 0 ? 0 : errno;
  for (std::size_t done = 0; error == 0 && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    else done += static_cast<std::size_t>(n);
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) unlink(temp.c_str());
  return error;
}

}  // namespace

bool DragFullWindows() {
  bool on = true;
  for (const std::string& line : ReadLines(ConfigFolder() + "/desktop.conf")) {
    std::string_view value;
    if (IsOptionLine(line, &value)) on = value != "0";
  }
  return on;
}

void SetDragFullWindows(bool on) {
  const std::string folder = ConfigFolder();
  const std::string path = folder + "/desktop.conf";
  const std::string setting = std::string(kKey) + "=" + (on ? "1" : "0");

  // The first option line takes the new value, later duplicates go; other lines stay.
  std::string text;
  bool written = false;
  for (const std::string& line : ReadLines(path)) {
    std::string_view value;
    if (IsOptionLine(line, &value)) {
      if (written) continue;
      text += setting;
      written = true;
    } else {
      text += line;
    }
    text += '\n';
  }
  if (!written) text += setting + '\n';

  int error = MakeFolders(folder);
  if (error == 0) error = ReplaceFile(path, text);
  if (error != 0)
    std::fprintf(stderr, "q4spooler: cannot write %s: %s\n", path.c_str(), std::strerror(error));

  std::function<void(bool)> notify;
  {
    std::lock_guard lock(listenerMutex);
    notify = listener;
  }
  if (notify) notify(on);
}

void SetDragFullWindowsListener(std::function<void(bool)> newListener) {
  std::lock_guard lock(listenerMutex);
  listener = std::move(newListener);
}

}  // namespace platform::system
