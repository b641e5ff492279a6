// The batch's text buffers.
#include "batch_text.h"

#include <cstring>

namespace tarvolin {

char *text_room(text_buffer &b, std::size_t n) {
    if (b.cap - b.len < n) {
        // Doubles until n fits: with cap 65536, len 60000 and n 10000, only 5536 are free, so cap
        // becomes 131072.
        std::size_t cap = b.cap == 0 ? 64 * 1024 : b.cap;
        while (cap - b.len < n) cap *= 2;
        std::unique_ptr<char[]> data(new char[cap]);
        if (b.len > 0) std::memcpy(data.get(), b.data.get(), b.len);
        // Pointers from earlier calls dangle after this.
        b.data = std::move(data);
        b.cap = cap;
    }
    return b.data.get() + b.len;
}

void text_clear(batch_text &t) {
    t.out.len = 0;
    t.err.len = 0;
    t.ends.clear();
    // An emptied ends means out comes first, so this must be reset with it.
    t.in_err = false;
    t.rows = 0;
    t.errors = 0;
    t.skipped = 0;
}

}  // namespace tarvolin
