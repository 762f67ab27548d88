// Program paths onto this machine: backslashes become '/', a drive letter becomes a folder.
#include "platform/system/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform::system {

namespace {

// The user's home folder without a trailing '/': $HOME, else the password database's entry.
std::string HomeFolder() {
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') {
    home = env;
  } else if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir) {
    home = entry->pw_dir;
  }
  while (!home.empty() && home.back() == '/') home.pop_back();
  return home;
}

// The folder a drive letter stands for: C: is the home folder, any other the mount point
// /mnt/<letter>.
std::string DriveFolder(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (lower == 'c') return HomeFolder();
  return std::string("/mnt/") + lower;
}

}  // namespace

std::string ToNativePath(std::string_view programPath) {
  std::size_t end = programPath.size();
  while (end > 0 && programPath[end - 1] == ' ') --end;
  std::string path(programPath.substr(0, end));
  for (char& c : path)
    if (c == '\\') c = '/';

  const bool hasDrive = path.size() >= 2 && path[1] == ':' &&
                        std::isalpha(static_cast<unsigned char>(path[0]));
  if (!hasDrive) return path;

  // "C:foo" has no current directory per drive here: it is taken as "C:\foo".
  std::string rest = path.substr(2);
  std::string native = DriveFolder(path[0]);
  if (rest.empty() || rest.front() != '/') native += '/';
  native += rest;
  return native;
}

std::string ShortCurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // A folder that has been deleted under the process, or one we may not read: name it
    // relatively, so that names built from it still lie in the current directory.
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

}  // namespace platform::system
