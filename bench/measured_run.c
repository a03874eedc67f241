/* Runs a program and reports how it ended and its peak memory.
 * Usage: measured_run REPORT_FILE TIMEOUT_SECONDS PROGRAM [ARGUMENT...]
 * The report is one line: "exit N KIB", "signal N KIB" or "timeout KIB",
 * where KIB is the program's maximum resident set size. The launcher is
 * small, so the size the program inherits before its exec stays small. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

static volatile sig_atomic_t timed_out = 0;
static pid_t child = 0;

static void on_alarm(int signal_number) {
  (void)signal_number;
  timed_out = 1;
  if (child > 0) kill(child, SIGKILL);
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: measured_run REPORT_FILE TIMEOUT_SECONDS PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const unsigned timeout = (unsigned)strtoul(argv[2], NULL, 10);
  child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execv(argv[3], argv + 3);
    _exit(127);
  }
  struct sigaction action = {0};
  action.sa_handler = on_alarm;
  sigaction(SIGALRM, &action, NULL);
  alarm(timeout);
  int status = 0;
  struct rusage usage;
  while (wait4(child, &status, 0, &usage) < 0) {
  }
  alarm(0);
  FILE* report = fopen(argv[1], "w");
  if (report == NULL) return 2;
  if (timed_out)
    fprintf(report, "timeout %ld\n", usage.ru_maxrss);
  else if (WIFSIGNALED(status))
    fprintf(report, "signal %d %ld\n", WTERMSIG(status), usage.ru_maxrss);
  else
    fprintf(report, "exit %d %ld\n", WEXITSTATUS(status), usage.ru_maxrss);
  return fclose(report) == 0 ? 0 : 2;
}
