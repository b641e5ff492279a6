// Threads for the audit's two parallel steps, started as far as the
// system gives them: where it refuses one (a process at its limit of
// threads, an address space too small for another stack), fewer work,
// down to the caller's own thread alone. The work is handed out as it
// goes, so the result does not depend on how many there are.
#ifndef TARVOLIN_AUDIT_THREADS_H
#define TARVOLIN_AUDIT_THREADS_H

#include <functional>
#include <thread>
#include <vector>

namespace tarvolin {

// Starts up to count threads, the k-th running body(k) for k = 1 to
// count, into threads; returns how many started.
int start_threads(std::vector<std::thread> &threads, int count,
                  const std::function<void(int)> &body);

void join_threads(std::vector<std::thread> &threads);

// Joins threads when it goes out of scope, so that an exception never
// leaves one running.
struct thread_joiner {
    std::vector<std::thread> &threads;
    ~thread_joiner() { join_threads(threads); }
};

}  // namespace tarvolin

#endif
