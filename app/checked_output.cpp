#include "app/checked_output.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "app/interruption.h"

bool write_fully(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = write(fd, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

namespace {

// Keeps errno across the clean-up of a failed write.
bool fail_removing(const std::string& temporary, int fd) {
  const int reason = errno;
  if (fd >= 0) close(fd);
  unlink(temporary.c_str());
  set_temporary_file(nullptr);
  errno = reason;
  return false;
}

}  // namespace

bool replace_file(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp." + std::to_string(getpid());
  set_temporary_file(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fail_removing(temporary, -1);
  if (!write_fully(fd, text) || fsync(fd) != 0) return fail_removing(temporary, fd);
  if (close(fd) != 0) return fail_removing(temporary, -1);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail_removing(temporary, -1);
  set_temporary_file(nullptr);
  return true;
}

void reserve_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}
