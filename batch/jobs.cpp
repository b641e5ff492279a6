// The batch on several threads.
//
// This thread reads the input into a ring of chunks, each cut after the
// last line end it holds (the rest of the read goes on in the next chunk),
// and notes with it the reader's state at its first byte: a fresh line
// whose number is the count of line ends before it. The workers convert
// the chunks; this thread writes each in its turn, and reuses its room
// only then, so the memory is the ring's whatever the size of the input.
//
// A line longer than a chunk is read on this thread as it comes, up to
// its last piece: the reader keeps only its two entries, so the chunk
// holding its end starts from the state the pieces before it left.
#include "jobs.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "lines.h"

namespace tarvolin {

namespace {

// Chunks in flight for each thread: enough that one slow chunk does not
// leave the others idle while it holds up the writing.
constexpr std::size_t chunks_per_job = 2;

struct chunk {
    line_reader lead;  // the reader's state at the first byte
    std::size_t len;
    char in[chunk_max];
    batch_lines work;  // its lines worked out, and what they give
    bool done;         // converted; guarded by the pool's lock
};

struct pool {
    std::mutex lock;
    std::condition_variable work;  // a chunk queued, or the end
    std::condition_variable done;  // a chunk converted
    std::unique_ptr<chunk[]> ring;
    std::size_t count = 0;          // chunks in the ring
    unsigned long long queued = 0;  // chunks handed to the workers so far
    unsigned long long taken = 0;   // of them, taken by a worker
    bool stopping = false;
    std::vector<std::thread> workers;
};

void convert(chunk &c) {
    c.work.in = c.lead;
    text_clear(c.work.text);
    lines_feed(c.work, c.in, c.len);
}

void work_on_chunks(pool &p) {
    for (;;) {
        chunk *c = nullptr;
        {
            std::unique_lock<std::mutex> hold(p.lock);
            p.work.wait(hold, [&p] { return p.stopping || p.taken < p.queued; });
            if (p.stopping) return;
            c = &p.ring[p.taken++ % p.count];
        }
        convert(*c);
        {
            std::lock_guard<std::mutex> hold(p.lock);
            c->done = true;
        }
        p.done.notify_one();
    }
}

// Starts up to jobs workers. Where the system gives fewer threads, fewer
// work; with none, this thread converts each chunk as it is queued.
void start_workers(pool &p, int jobs) {
    p.workers.reserve(static_cast<std::size_t>(jobs));
    try {
        for (int i = 0; i < jobs; ++i) p.workers.emplace_back(work_on_chunks, std::ref(p));
    } catch (const std::system_error &) {}
}

void stop_workers(pool &p) {
    {
        std::lock_guard<std::mutex> hold(p.lock);
        p.stopping = true;
    }
    p.work.notify_all();
    for (std::thread &t : p.workers) t.join();
    p.workers.clear();
}

struct reading {
    batch_state &st;
    pool &p;
    int fd;
    int jobs;
    std::size_t chunk_len;           // bytes a chunk takes, at most chunk_max
    bool may_wait;                   // a read may wait for input (a pipe, a terminal)
    unsigned long long written = 0;  // chunks written so far
    line_reader lead;                // the state at the first byte of the chunk being filled
};

chunk &chunk_at(pool &p, unsigned long long seq) { return p.ring[seq % p.count]; }

void write_oldest(reading &r) {
    chunk &c = chunk_at(r.p, r.written);
    {
        std::unique_lock<std::mutex> hold(r.p.lock);
        r.p.done.wait(hold, [&c] { return c.done; });
    }
    batch_put_text(r.st, c.work.text);
    r.written++;
}

// Everything queued written, the buffers flushed.
void write_queued(reading &r) {
    while (r.written < r.p.queued && !r.st.sink.out_closed) write_oldest(r);
    sink_flush(r.st.sink);
}

// The chunk to fill next: its room is free once it has been written.
chunk &next_chunk(reading &r) {
    if (r.p.queued - r.written == r.p.count) write_oldest(r);
    return chunk_at(r.p, r.p.queued);
}

void queue_chunk(reading &r, chunk &c) {
    if (r.p.workers.empty() && !r.p.stopping) start_workers(r.p, r.jobs);
    if (r.p.workers.empty()) {
        convert(c);
        c.done = true;
        r.p.queued++;
        r.p.taken++;
        return;
    }
    {
        std::lock_guard<std::mutex> hold(r.p.lock);
        c.done = false;
        r.p.queued++;
    }
    r.p.work.notify_one();
}

// Whether a read would find input at once (or the end of it).
bool input_ready(int fd) {
    pollfd pfd{fd, POLLIN, 0};
    return poll(&pfd, 1, 0) > 0;
}

// Bytes of one line that has not ended: they only move the reader on.
void skip_into_line(line_reader &in, const char *data, std::size_t n) {
    bool ended = false;
    read_line(in, data, n, ended);
}

// Where the last line end of data stands, or n when it holds none.
std::size_t last_line_end(const char *data, std::size_t n) {
    for (std::size_t i = n; i > 0; --i)
        if (data[i - 1] == '\n') return i - 1;
    return n;
}

// Hands out c with its first `whole` bytes (whole lines), and moves the
// rest into the next chunk. Returns that chunk and its length.
chunk &queue_lines(reading &r, chunk &c, std::size_t whole, std::size_t &len) {
    static char rest[chunk_max];
    const std::size_t rest_len = len - whole;
    std::copy(c.in + whole, c.in + len, rest);
    c.len = whole;
    c.lead = r.lead;
    const long long lines = std::count(c.in, c.in + whole, '\n');
    // The next chunk starts a fresh line: whatever the reader holds for
    // the whole input stays as it was.
    r.lead = c.lead;
    r.lead.line += lines - 1;
    next_line(r.lead);
    queue_chunk(r, c);

    chunk &next = next_chunk(r);
    std::copy(rest, rest + rest_len, next.in);
    len = rest_len;
    return next;
}

// Reads into c after its first len bytes. Returns the bytes read, 0 at
// the end of the input, or -1 with e set when the read failed.
ssize_t read_more(reading &r, chunk &c, std::size_t len, int &e) {
    for (;;) {
        ssize_t got = read(r.fd, c.in + len, r.chunk_len - len);
        if (got >= 0) return got;
        if (errno != EINTR) {
            e = errno;
            return -1;
        }
    }
}

int read_chunks(reading &r) {
    chunk *c = &next_chunk(r);
    std::size_t len = 0;
    int e = 0;
    // The first read is worked out on this thread, as by one job: the
    // state it leaves is where the chunks start.
    ssize_t got = read_more(r, *c, 0, e);
    if (got > 0) {
        batch_feed(r.st, c->in, static_cast<std::size_t>(got));
        r.lead = r.st.lines.in;
    }
    while (got > 0 && !r.st.sink.out_closed) {
        // Before a read that may wait, every line read so far is written.
        if (r.may_wait && !input_ready(r.fd)) write_queued(r);
        if (r.st.sink.out_closed) break;
        got = read_more(r, *c, len, e);
        if (got <= 0) break;
        len += static_cast<std::size_t>(got);
        const std::size_t end = last_line_end(c->in, len);
        if (end < len) {
            c = &queue_lines(r, *c, end + 1, len);
        } else if (len == r.chunk_len) {
            skip_into_line(r.lead, c->in, len);
            len = 0;
        }
    }
    // The last line, without its line end, is read on this thread once
    // everything before it is written; after a failed read it is dropped.
    write_queued(r);
    r.st.lines.in = r.lead;
    if (e == 0 && !r.st.sink.out_closed) batch_feed(r.st, c->in, len);
    return e;
}

}  // namespace

int jobs_default() {
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores == 0) return 1;
    return cores < static_cast<unsigned>(jobs_max) ? static_cast<int>(cores) : jobs_max;
}

int read_parallel(batch_state &st, int fd, int jobs, std::size_t chunk_len) {
    static pool p;
    p.count = static_cast<std::size_t>(std::min(jobs, jobs_max)) * chunks_per_job;
    p.ring = std::make_unique<chunk[]>(p.count);
    for (std::size_t i = 0; i < p.count; ++i) p.ring[i].work.form = st.lines.form;
    p.queued = 0;
    p.taken = 0;
    p.stopping = false;

    struct stat info {};
    const bool may_wait = fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
    reading r{st,       p, fd,         std::min(jobs, jobs_max), std::min(chunk_len, chunk_max),
              may_wait, 0, st.lines.in};
    const int e = read_chunks(r);
    stop_workers(p);
    return e;
}

}  // namespace tarvolin
