#pragma once

// Output that is reported written only when it was: every write, flush and
// close is checked, so that a full disk, a closed standard output or a pipe
// whose reader has gone becomes an error the caller reports, never a cover
// claimed written that is not.

#include <string>

// Writes all of `text` to the descriptor, resuming after partial writes and
// interruptions. False on failure, with errno telling why.
bool write_fully(int fd, const std::string& text);

// Puts `text` into the file `path` through a temporary file in the same
// folder that is written, synced, closed and then renamed into place, so
// that `path` holds either its old contents or all of `text`, whatever
// happens to the process. A second signal that ends the process meanwhile
// removes the temporary file (see interruption.h). False on failure, with
// errno telling why; the temporary file is then removed.
bool replace_file(const std::string& path, const std::string& text);

// Opens descriptors 0, 1 and 2 on the null device where they are closed,
// so that no file opened later takes their numbers. Standard output is
// opened for reading only: writing to it then fails as it would have on the
// closed descriptor, and is reported.
void reserve_standard_descriptors();
