// Reading the reference files kept with the tests: a file's whole text,
// and a CSV text as rows of fields.
#ifndef TARVOLIN_TEST_FILES_H
#define TARVOLIN_TEST_FILES_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"

namespace tarvolin {

inline std::string file_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The records of a CSV text as vectors of fields.
inline std::vector<std::vector<std::string>> csv_rows(const std::string &text) {
    static csv_reader r;
    csv_begin(r);
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    bool more = true;
    while (more) {
        bool done = false;
        if (at < text.size())
            at += csv_feed(r, text.data() + at, text.size() - at, done);
        else
            more = done = csv_finish(r);
        if (!done || csv_blank(r)) continue;
        std::vector<std::string> row;
        for (int i = 0; i < r.fields; ++i) {
            const csv_field f = csv_get(r, i);
            row.emplace_back(f.text, f.len);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace tarvolin

#endif
