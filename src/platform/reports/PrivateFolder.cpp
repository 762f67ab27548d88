#include "platform/reports/PrivateFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform::reports {

Status PrivateFolder::Make(std::string_view prefix) {
  if (Exists()) return Status::Ok();
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  std::string pattern = (temporary / (std::string(prefix) + "XXXXXX")).string();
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
