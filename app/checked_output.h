#pragma once

// Output that is reported written only when it was: every write, sync and
// close is checked, so that a full disk, a closed standard output or a pipe
// whose reader has gone becomes an error the caller reports, never an
// answer claimed written that is not.

#include <string>

// Writes all of `text` to the descriptor, resuming after partial writes and
// interruptions. False on failure, with errno telling why.
bool write_fully(int fd, const std::string& text);

// Closes standard output once everything is written to it: some file
// systems report a failed write (a full disk) only then. False with errno
// set on failure.
bool close_standard_output();

// A file written under a temporary name in the folder of `path` and, by
// commit, synced, closed and renamed into place: `path` holds either what
// it held before or all that was written, whatever happens to the process.
// While it is written, a second signal that ends the process removes the
// temporary file (see interruption.h); so does the destructor unless the
// file was committed. A link is followed (the file it names is replaced);
// a path that names something other than a file (a device such as
// /dev/null, a named pipe) is written to directly, never replaced.
class replacement_file {
 public:
  explicit replacement_file(const std::string& path);
  ~replacement_file();
  replacement_file(const replacement_file&) = delete;
  replacement_file& operator=(const replacement_file&) = delete;

  // False on failure (the first one is kept: error() tells it); writing
  // after a failure does nothing.
  bool write(const std::string& block);
  bool commit();
  int error() const { return error_; }

 private:
  bool fail();

  std::string path_, temporary_;  // temporary_ is empty when writing directly
  int fd_ = -1;
  int error_ = 0;
  bool committed_ = false;
};

// Opens descriptors 0, 1 and 2 on the null device where they are closed,
// so that no file opened later takes their numbers. Standard output is
// opened for reading only: writing to it then fails as it would have on the
// closed descriptor, and is reported.
void reserve_standard_descriptors();
