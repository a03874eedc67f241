/* The least one calculator run has to do: read all of its standard input,
 * write its screen bytes in one call and its listing line by line, one call
 * for each line, as a listing must be written so that every line written
 * before a stop is on disk. The bytes come from run_bytes.h, written for each
 * calculator by bench/run. With TASK_FILE the run also reads its task file,
 * and with REPLACED_LISTING the listing, replaced only as a whole, goes in one
 * call through a temporary file, fsync and rename. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "run_bytes.h"

static void read_to_end(int fd) {
  static char buffer[65536];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
}

int main(void) {
#ifdef TASK_FILE
  const int task = open(TASK_FILE, O_RDONLY);
  if (task < 0) return 1;
  read_to_end(task);
  close(task);
#endif
  read_to_end(0);
  if (write(1, kScreen, sizeof kScreen) != (ssize_t)sizeof kScreen) return 1;
#ifdef REPLACED_LISTING
  char temp_path[256];
  snprintf(temp_path, sizeof temp_path, "%s.tmp%d", LISTING_NAME, (int)getpid());
  const int fd = open(temp_path, O_WRONLY | O_CREAT | O_EXCL, 0666);
#else
  const int fd = open(LISTING_NAME, O_WRONLY | O_CREAT | O_TRUNC, 0666);
#endif
  if (fd < 0) return 1;
#ifdef REPLACED_LISTING
  if (write(fd, kListing, sizeof kListing) != (ssize_t)sizeof kListing) return 1;
#else
  unsigned start = 0;
  for (size_t i = 0; i < sizeof kLineEnds / sizeof kLineEnds[0]; ++i) {
    const size_t size = kLineEnds[i] - start;
    if (write(fd, kListing + start, size) != (ssize_t)size) return 1;
    start = kLineEnds[i];
  }
#endif
#ifdef REPLACED_LISTING
  if (fsync(fd) != 0) return 1;
#endif
  if (close(fd) != 0) return 1;
#ifdef REPLACED_LISTING
  if (rename(temp_path, LISTING_NAME) != 0) return 1;
#endif
  return 0;
}
