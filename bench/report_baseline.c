/* The least a site-report run on one listing has to do: read the listing (and
 * the task file beside a footing report), write its screen line in one call,
 * and replace the document and the drawing each as a whole: one write to a
 * temporary file, fsync and rename. The bytes come from report_bytes.h,
 * written for each listing by bench/run. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "report_bytes.h"

static int read_file(const char* name) {
  static char buffer[65536];
  const int fd = open(name, O_RDONLY);
  if (fd < 0) return 1;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  return close(fd) != 0;
}

static int replace(const char* name, const unsigned char* bytes, size_t size) {
  char temp_path[256];
  snprintf(temp_path, sizeof temp_path, "%s.tmp%d", name, (int)getpid());
  const int fd = open(temp_path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return 1;
  if (write(fd, bytes, size) != (ssize_t)size) return 1;
  if (fsync(fd) != 0) return 1;
  if (close(fd) != 0) return 1;
  return rename(temp_path, name) != 0;
}

int main(void) {
  if (read_file(LISTING_NAME)) return 1;
#ifdef TASK_FILE
  if (read_file(TASK_FILE)) return 1;
#endif
  if (replace(RTF_NAME, kRtf, sizeof kRtf)) return 1;
  if (replace(SVG_NAME, kSvg, sizeof kSvg)) return 1;
  if (write(1, kScreen, sizeof kScreen) != (ssize_t)sizeof kScreen) return 1;
  return 0;
}
