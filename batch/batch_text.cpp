// The batch's text buffers.
#include "batch_text.h"

#include <cstring>

namespace tarvolin {

char *text_room(text_buffer &b, std::size_t n) {
    if (b.cap - b.len < n) {
        std::size_t cap = b.cap == 0 ? 64 * 1024 : b.cap;
        while (cap - b.len < n) cap *= 2;
        std::unique_ptr<char[]> data(new char[cap]);
        if (b.len > 0) std::memcpy(data.get(), b.data.get(), b.len);
        b.data = std::move(data);
        b.cap = cap;
    }
    return b.data.get() + b.len;
}

void text_clear(batch_text &t) {
    t.out.len = 0;
    t.err.len = 0;
    t.ends.clear();
    t.in_err = false;
    t.rows = 0;
    t.errors = 0;
    t.skipped = 0;
}

char *row_room(batch_text &t, std::size_t n) {
    if (t.in_err) {
        t.ends.push_back(t.err.len);
        t.in_err = false;
    }
    return text_room(t.out, n);
}

char *err_room(batch_text &t, std::size_t n) {
    if (!t.in_err) {
        t.ends.push_back(t.out.len);
        t.in_err = true;
    }
    return text_room(t.err, n);
}

}  // namespace tarvolin
