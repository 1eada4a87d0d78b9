/* A clock that runs FAKE_CLOCK_RATE times as fast as the real one, for the
 * determinism tests: loaded with LD_PRELOAD, it stands in for the C
 * library's clock_gettime and gettimeofday, which every timer of the
 * program reads. Time starts at the real time of the first reading of each
 * clock and then moves at the given rate. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

static double rate(void) {
  const char* value = getenv("FAKE_CLOCK_RATE");
  return value ? atof(value) : 1.0;
}

static double seconds_of(const struct timespec* t) { return t->tv_sec + t->tv_nsec / 1e9; }

static void set_seconds(struct timespec* t, double s) {
  t->tv_sec = (time_t)s;
  t->tv_nsec = (long)((s - (double)t->tv_sec) * 1e9);
}

#define CLOCKS 16
static double origin[CLOCKS];
static int seen[CLOCKS];

int clock_gettime(clockid_t id, struct timespec* t) {
  static int (*real)(clockid_t, struct timespec*);
  if (!real) real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  const int result = real(id, t);
  if (result != 0 || id < 0 || id >= CLOCKS) return result;
  const double now = seconds_of(t);
  if (!seen[id]) {
    seen[id] = 1;
    origin[id] = now;
  }
  set_seconds(t, origin[id] + (now - origin[id]) * rate());
  return 0;
}

int gettimeofday(struct timeval* tv, void* zone) {
  (void)zone;
  struct timespec t;
  const int result = clock_gettime(CLOCK_REALTIME, &t);
  tv->tv_sec = t.tv_sec;
  tv->tv_usec = t.tv_nsec / 1000;
  return result;
}
