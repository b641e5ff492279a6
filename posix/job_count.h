// The number of threads of --jobs N, for every form that takes it: one
// reader, one limit and one default.
#ifndef TARVOLIN_JOB_COUNT_H
#define TARVOLIN_JOB_COUNT_H

#include <sched.h>
#include <string>

namespace tarvolin {

// The most threads a run takes, whatever is asked or offered.
constexpr int jobs_max = 64;

// One thread a core that the process may run on (its affinity mask, which
// taskset and container limits narrow), at most jobs_max.
inline int jobs_default() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
    const int n = CPU_COUNT(&cores);
    if (n < 1) return 1;
    return n < jobs_max ? n : jobs_max;
}

// The N of --jobs N: a whole number from 1, written as digits; more than
// jobs_max are taken as jobs_max. False when the text is not such a number.
inline bool read_jobs(const char *text, int &jobs) {
    if (*text == '\0') return false;
    int n = 0;
    for (const char *c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
        if (n < jobs_max) n = n * 10 + (*c - '0');
    }
    if (n == 0) return false;
    jobs = n < jobs_max ? n : jobs_max;
    return true;
}

// The line that says a --jobs value cannot be read (the run then ends
// with status 1).
inline std::string jobs_error(const char *text) {
    return std::string("tarvolin: --jobs: ") + text + ": not a whole number of threads from 1\n";
}

}  // namespace tarvolin

#endif
