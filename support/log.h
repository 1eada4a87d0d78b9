#pragma once

#include <cstdarg>
#include <cstdio>

// The one channel for diagnostics of the library code: guard messages,
// internal errors and progress lines all go to standard error, so standard
// output carries nothing but the program's answer.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void log_message(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}
