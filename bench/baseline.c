/* The least one calculator run has to do: read all of its standard input,
 * write its screen bytes in one call and its listing bytes in one call.
 * The bytes come from run_bytes.h, written for each calculator by bench/run.
 * With TASK_FILE the run also reads its task file, and with REPLACED_LISTING
 * the listing goes through a temporary file, fsync and rename. */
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
  if (write(fd, kListing, sizeof kListing) != (ssize_t)sizeof kListing) return 1;
#ifdef REPLACED_LISTING
  if (fsync(fd) != 0) return 1;
#endif
  if (close(fd) != 0) return 1;
#ifdef REPLACED_LISTING
  if (rename(temp_path, LISTING_NAME) != 0) return 1;
#endif
  return 0;
}
