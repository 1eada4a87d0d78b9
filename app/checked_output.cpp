/*
 * Carries bytes to descriptors and keeps the first failure, so callers learn whether output was
 * accepted. A replacement_file picks its mode in the constructor: direct for an existing path that
 * is not a regular file, otherwise through a temporary file named after the process id. Blocks
 * then pass through write, and commit must come last, since the destructor discards an uncommitted
 * temporary file.
 */
#include "app/checked_output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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

bool close_standard_output() {
  std::fflush(stdout);  // nothing should be left in it; whatever is goes first
  return close(STDOUT_FILENO) == 0 || errno == EINTR;
}

replacement_file::replacement_file(const std::string& path) : path_(path) {
  struct stat named;
  if (stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    fd_ = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) fail();
    return;
  }
  // The file a link names is the one to replace, in its own folder.
  if (char* target = realpath(path.c_str(), nullptr)) {
    path_ = target;
    std::free(target);
  }
  temporary_ = path_ + ".tmp." + std::to_string(getpid());
  // Registered before the file is created, so that a second signal finds the name as soon as there
  // is something to remove.
  set_temporary_file(temporary_.c_str());
  fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) fail();
}

replacement_file::~replacement_file() {
  if (committed_) return;
  if (fd_ >= 0) close(fd_);
  if (temporary_.empty()) return;
  unlink(temporary_.c_str());
  set_temporary_file(nullptr);
}

bool replacement_file::fail() {
  // EIO stands in for an errno of 0, because an error_ of 0 means no failure and later writes
  // would go on.
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  return false;
}

bool replacement_file::write(const std::string& block) {
  if (error_ != 0) return false;
  return write_fully(fd_, block) || fail();
}

bool replacement_file::commit() {
  if (error_ != 0) return false;
  if (temporary_.empty()) {  // written directly: nothing to sync or rename
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return fail();
    committed_ = true;
    return true;
  }
  if (fsync(fd_) != 0) return fail();
  const int fd = fd_;
  // Cleared before the result of close is looked at, so that the destructor does not close the
  // same number again.
  fd_ = -1;
  if (close(fd) != 0) return fail();
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return fail();
  committed_ = true;
  set_temporary_file(nullptr);
  return true;
}

void reserve_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    // open takes the lowest free number, so going up from 0 it normally lands on fd itself.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}
