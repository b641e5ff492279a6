// The records of a CSV text as vectors of fields, read back with the CSV
// part's reader: what the study's CSV writers wrote, field by field.
#ifndef TARVOLIN_TESTS_CSV_ROWS_H
#define TARVOLIN_TESTS_CSV_ROWS_H

#include <string>
#include <vector>

#include "csv.h"

inline std::vector<std::vector<std::string>> csv_rows(const std::string &text) {
    using namespace tarvolin;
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

#endif
