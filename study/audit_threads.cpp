// Threads started as far as the system gives them.
#include "audit_threads.h"

#include <new>
#include <system_error>

namespace tarvolin {

int start_threads(std::vector<std::thread> &threads, int count,
                  const std::function<void(int)> &body) {
    int started = 0;
    try {
        // Room comes first, so no later growth can fail while threads are running.
        threads.reserve(static_cast<std::size_t>(count));
        for (int k = 1; k <= count; ++k) {
            threads.emplace_back(body, k);
            // Reached only once a thread exists: if the fourth is refused, 3 is returned.
            ++started;
        }
    } catch (const std::system_error &) {
    } catch (const std::bad_alloc &) {}
    return started;
}

void join_threads(std::vector<std::thread> &threads) {
    for (std::thread &t : threads) t.join();
    // Emptied so that a second call, as from thread_joiner, joins nothing twice.
    threads.clear();
}

}  // namespace tarvolin
