// The batch on several threads: the input cut into chunks at line ends,
// the chunks worked out in parallel and written strictly in input order,
// so that the output, the error lines with their numbers and the status
// are those of one thread, byte for byte.
#ifndef TARVOLIN_BATCH_JOBS_H
#define TARVOLIN_BATCH_JOBS_H

#include <cstddef>

#include "batch.h"
#include "job_count.h"

namespace tarvolin {

// The input bytes a chunk holds, cut back to its last line end.
constexpr std::size_t chunk_max = 32 * 1024;

// Reads the whole input of fd into the begun run st with jobs threads
// (at least 2), in chunks of chunk_len bytes at most (the tests take small
// ones to cut lines at every place). Returns 0, or the errno of a failed
// read.
int read_parallel(batch_state &st, int fd, int jobs, std::size_t chunk_len = chunk_max);

}  // namespace tarvolin

#endif
