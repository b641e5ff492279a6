// The batch on several threads.
//
// This thread reads the input into a ring of chunks, each cut after the
// last line end it holds (the rest of the read goes on in the next chunk),
// and notes with it the reader's state at its first byte: a fresh line
// whose number is the count of line ends before it. The workers convert
// the chunks; a writer writes each in its turn, and only then is its room
// read into again, so the memory is the ring's whatever the size of the
// input, and reading, converting and writing go on at once.
//
// A line longer than a chunk is read on this thread as it comes, up to
// its last piece: the reader keeps only its fields, so the chunk holding
// its end starts from the state the pieces before it left.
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

// The ring and the threads around it. Everything below the lock is
// guarded by it; the run's outputs belong to the writer while it runs.
struct pool {
    std::mutex lock;
    std::condition_variable work;   // for the workers: a chunk queued, or the end
    std::condition_variable ready;  // for the writer: a chunk converted, a flush wanted, the end
    std::condition_variable freed;  // for the reader: a chunk written, a flush done
    std::unique_ptr<chunk[]> ring;
    std::size_t count = 0;           // chunks in the ring
    unsigned long long queued = 0;   // chunks handed out so far
    unsigned long long taken = 0;    // of them, taken by a worker
    unsigned long long written = 0;  // of them, written
    bool flush_wanted = false;       // the reader is about to wait for input
    bool reading_over = false;       // no more chunks will come
    bool closed = false;             // the output has closed: stop
    bool stopping = false;           // the workers are to end
    std::vector<std::thread> workers;
    std::thread writer;
    bool writing = false;  // the writer runs
};

chunk &chunk_at(pool &p, unsigned long long seq) { return p.ring[seq % p.count]; }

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
            c = &chunk_at(p, p.taken++);
        }
        convert(*c);
        {
            std::lock_guard<std::mutex> hold(p.lock);
            c->done = true;
        }
        p.ready.notify_one();
    }
}

// The writer: each chunk in its turn once converted; what is buffered
// when the reader is about to wait, so that lines typed or piped in
// slowly get their rows at once. Ends with the input or the output.
void write_chunks(pool &p, batch_state &st) {
    std::unique_lock<std::mutex> hold(p.lock);
    for (;;) {
        const bool next_done = p.written < p.queued && chunk_at(p, p.written).done;
        const bool caught_up = p.written == p.queued;
        if (next_done || (caught_up && p.flush_wanted)) {
            hold.unlock();
            if (next_done)
                batch_put_text(st, chunk_at(p, p.written).work.text);
            else
                sink_flush(st.sink);
            const bool closed = st.sink.out_closed;
            hold.lock();
            if (next_done) p.written++;
            if (!next_done) p.flush_wanted = false;
            p.closed = closed;
            p.freed.notify_one();
            if (closed) return;
            continue;
        }
        if (caught_up && p.reading_over) return;
        p.ready.wait(hold);
    }
}

// Starts the writer and up to jobs workers. Where the system gives fewer
// threads, fewer work; with no worker, the reader converts each chunk as
// it queues it, and with no writer it writes it too.
void start_threads(pool &p, batch_state &st, int jobs) {
    try {
        p.writer = std::thread(write_chunks, std::ref(p), std::ref(st));
        p.writing = true;
        p.workers.reserve(static_cast<std::size_t>(jobs));
        for (int i = 0; i < jobs; ++i) p.workers.emplace_back(work_on_chunks, std::ref(p));
    } catch (const std::system_error &) {}
}

void stop_threads(pool &p) {
    {
        std::lock_guard<std::mutex> hold(p.lock);
        p.reading_over = true;
    }
    p.ready.notify_one();
    if (p.writing) p.writer.join();
    p.writing = false;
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
    std::size_t chunk_len;  // bytes a chunk takes, at most chunk_max
    bool may_wait;          // a read may wait for input (a pipe, a terminal)
    bool started;           // the threads have been started
    line_reader lead;       // the state at the first byte of the chunk being filled
    char *carry;            // bytes after the last line end of the chunk queued last
    std::size_t carry_len;
};

bool output_closed(reading &r) {
    std::lock_guard<std::mutex> hold(r.p.lock);
    return r.p.closed;
}

// Waits until everything queued is written and flushed.
void write_queued(reading &r) {
    std::unique_lock<std::mutex> hold(r.p.lock);
    if (!r.p.writing) {
        // No writer yet (or none to be had): the outputs are this thread's.
        sink_flush(r.st.sink);
        r.p.closed = r.st.sink.out_closed;
        return;
    }
    r.p.flush_wanted = true;
    r.p.ready.notify_one();
    r.p.freed.wait(hold, [&r] { return r.p.closed || !r.p.flush_wanted; });
}

// The chunk to fill next: its room is free once it has been written.
chunk &next_chunk(reading &r) {
    std::unique_lock<std::mutex> hold(r.p.lock);
    r.p.freed.wait(hold, [&r] { return r.p.closed || r.p.queued - r.p.written < r.p.count; });
    return chunk_at(r.p, r.p.queued);
}

void queue_chunk(reading &r, chunk &c) {
    if (!r.started) start_threads(r.p, r.st, r.jobs);
    r.started = true;
    if (!r.p.writing) {
        convert(c);
        batch_put_text(r.st, c.work.text);
        r.p.closed = r.st.sink.out_closed;
        return;
    }
    const bool no_workers = r.p.workers.empty();
    if (no_workers) convert(c);
    {
        std::lock_guard<std::mutex> hold(r.p.lock);
        c.done = no_workers;
        r.p.queued++;
        if (no_workers) r.p.taken++;
    }
    if (no_workers)
        r.p.ready.notify_one();
    else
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

// Hands out c with its first `whole` bytes (whole lines); the rest of
// its len bytes goes to the carry, for the next chunk.
void queue_lines(reading &r, chunk &c, std::size_t whole, std::size_t len) {
    r.carry_len = len - whole;
    std::copy(c.in + whole, c.in + len, r.carry);
    c.len = whole;
    c.lead = r.lead;
    const long long lines = std::count(c.in, c.in + whole, '\n');
    // The next chunk starts a fresh line: whatever the reader holds for
    // the whole input stays as it was.
    r.lead = c.lead;
    r.lead.line += lines - 1;
    next_line(r.lead);
    queue_chunk(r, c);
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
    // The first reads are worked out on this thread, as by one job, up to
    // the end of the first line, which tells how the input is read (and
    // the byte order mark before it is skipped, however the reads split
    // it): the state they leave is where the chunks start. CSV input goes on here
    // to its end, since its quotes may hold line ends that a chunk would
    // cut.
    ssize_t got = 0;
    do {
        // Rows of CSV input read so far go out before a read that may wait.
        if (r.may_wait) sink_flush(r.st.sink);
        got = read_more(r, *c, 0, e);
        if (got > 0) batch_feed(r.st, c->in, static_cast<std::size_t>(got));
    } while (got > 0 && r.st.input != batch_input::lines && !r.st.sink.out_closed);
    if (r.st.input != batch_input::lines) return e;
    r.lead = r.st.lines.in;
    r.p.closed = r.st.sink.out_closed;
    while (got > 0 && !output_closed(r)) {
        // Before a read that may wait, every line read so far is written.
        if (r.may_wait && !input_ready(r.fd)) write_queued(r);
        if (output_closed(r)) break;
        got = read_more(r, *c, len, e);
        if (got <= 0) break;
        len += static_cast<std::size_t>(got);
        const std::size_t end = last_line_end(c->in, len);
        if (end < len) {
            queue_lines(r, *c, end + 1, len);
            c = &next_chunk(r);
            if (output_closed(r)) break;
            len = r.carry_len;
            std::copy(r.carry, r.carry + len, c->in);
        } else if (len == r.chunk_len) {
            skip_into_line(r.lead, c->in, len);
            len = 0;
        }
    }
    // The last line, without its line end, is read on this thread once
    // everything before it is written; after a failed read it is dropped.
    stop_threads(r.p);
    r.st.lines.in = r.lead;
    if (e == 0 && !r.st.sink.out_closed) batch_feed(r.st, c->in, len);
    return e;
}

}  // namespace

int read_parallel(batch_state &st, int fd, int jobs, std::size_t chunk_len) {
    static pool p;
    p.count = static_cast<std::size_t>(std::min(jobs, jobs_max)) * chunks_per_job;
    p.ring = std::make_unique<chunk[]>(p.count);
    for (std::size_t i = 0; i < p.count; ++i) p.ring[i].work.form = st.lines.form;
    p.queued = 0;
    p.taken = 0;
    p.written = 0;
    p.flush_wanted = false;
    p.reading_over = false;
    p.closed = false;
    p.stopping = false;

    struct stat info {};
    const bool may_wait = fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
    static char carry[chunk_max];
    reading r{st,
              p,
              fd,
              std::min(jobs, jobs_max),
              std::min(chunk_len, chunk_max),
              may_wait,
              false,
              st.lines.in,
              carry,
              0};
    return read_chunks(r);
}

}  // namespace tarvolin
