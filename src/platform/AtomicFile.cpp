#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

static std::string folderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

static bool writeAll(int fd, const std::string &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Makes a synced temporary file next to `path` holding `bytes`; its name is
// returned, or empty when it could not be made (nothing is left behind).
static std::string writeTemporary(const std::string &path, const std::string &bytes, mode_t mode) {
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return {};
  const std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string pattern = prefix + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkostemp creates the file 0600 with O_EXCL, so nobody else can have it open.
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return {};
  const std::string temporary(buffer.data());
  const bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) {
    ::unlink(temporary.c_str());
    return {};
  }
  return temporary;
}

// So that the rename itself survives a crash.
static void syncFolder(const std::string &path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeFileAtomically(const std::string &path, const std::string &bytes, mode_t mode) {
  const std::string temporary = writeTemporary(path, bytes, mode);
  if (temporary.empty()) return false;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(path);
  return true;
}

bool createFileAtomically(const std::string &path, const std::string &bytes, mode_t mode) {
  const std::string temporary = writeTemporary(path, bytes, mode);
  if (temporary.empty()) return false;
  // link, unlike rename, fails when the target exists.
  const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
  ::unlink(temporary.c_str());
  if (linked) syncFolder(path);
  return linked;
}

}  // namespace platform
