// What a run of batch lines gives before it is written: the CSV rows, the
// error lines, and the order in which the two stand, so that both sent to
// one file keep the order of the input. A run converted on another thread
// is written from here in its turn.
#ifndef TARVOLIN_BATCH_TEXT_H
#define TARVOLIN_BATCH_TEXT_H

#include <cstddef>
#include <memory>
#include <vector>

namespace tarvolin {

// A buffer that grows to the largest run it has held and keeps that room.
struct text_buffer {
    std::unique_ptr<char[]> data;
    std::size_t len = 0;
    std::size_t cap = 0;
};

// Room for at least n more characters at b.data + b.len.
char *text_room(text_buffer &b, std::size_t n);

struct batch_text {
    text_buffer out;  // CSV rows
    text_buffer err;  // error lines
    // Where one output gives way to the other: the ends of the pieces,
    // alternately in out and in err, out first. The last piece runs to
    // the end of its buffer.
    std::vector<std::size_t> ends;
    bool in_err = false;  // the piece in hand is of err
    long long rows = 0;
    long long errors = 0;
    long long skipped = 0;
};

// Empties the text, keeping its room.
void text_clear(batch_text &t);

// Room for a row of at most n characters, or for an error line; the
// caller adds what it wrote to the buffer's len. Inline: one a line.
inline char *row_room(batch_text &t, std::size_t n) {
    if (t.in_err) {
        t.ends.push_back(t.err.len);
        t.in_err = false;
    }
    if (t.out.cap - t.out.len >= n) return t.out.data.get() + t.out.len;
    return text_room(t.out, n);
}

inline char *err_room(batch_text &t, std::size_t n) {
    if (!t.in_err) {
        t.ends.push_back(t.out.len);
        t.in_err = true;
    }
    if (t.err.cap - t.err.len >= n) return t.err.data.get() + t.err.len;
    return text_room(t.err, n);
}

}  // namespace tarvolin

#endif
