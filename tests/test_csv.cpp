// The CSV reader on the forms RFC 4180 allows and on the faults it must
// not let through, each input fed whole and in pieces of every size.
#include "csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tarvolin::csv_fault;
using tarvolin::csv_reader;

// One record as the reader handed it out: its first line, its fault and
// its fields joined by '|'.
struct read_record {
    // Counts from 1 and gives the line where the record starts, so after a record with a line end
    // inside quotes the next number skips one: 1, then 3.
    long long line;
    csv_fault fault;
    bool blank;
    // The join does not escape '|', so an input with that character in it could not be told from
    // two fields.
    std::string fields;

    // The EXPECT_EQ on whole vectors below compares record by record through this.
    bool operator==(const read_record &o) const {
        return line == o.line && fault == o.fault && blank == o.blank && fields == o.fields;
    }
};

// Copies the record out of the reader, so it has to run as soon as a record is done, before the
// reader is fed again.
void take(const csv_reader &r, std::vector<read_record> &out) {
    std::string joined;
    for (int i = 0; i < r.fields; ++i) {
        const tarvolin::csv_field f = tarvolin::csv_get(r, i);
        if (i > 0) joined += '|';
        joined.append(f.text, f.len);
    }
    out.push_back(read_record{r.record_line, r.fault, tarvolin::csv_blank(r), joined});
}

// Every record of input, fed in pieces of piece bytes.
std::vector<read_record> read_all(const std::string &input, std::size_t piece, char separator = ',',
                                  bool cr_ends_line = false) {
    // One reader serves every call, so csv_begin must clear whatever the last input left behind,
    // an open quote or a fault included.
    static csv_reader r;
    tarvolin::csv_begin(r, separator, cr_ends_line);
    std::vector<read_record> out;
    std::size_t at = 0;
    while (at < input.size()) {
        // piece must be at least 1, or at would never move. Seven bytes in pieces of 3 go in as 3,
        // 3 and 1.
        const std::size_t n = std::min(piece, input.size() - at);
        std::size_t used = 0;
        // csv_feed may stop at the end of a record and return fewer bytes than it was offered; the
        // rest of the piece is then offered again, so one piece can yield several records.
        while (used < n) {
            bool done = false;
            used += tarvolin::csv_feed(r, input.data() + at + used, n - used, done);
            if (done) take(r, out);
        }
        at += n;
    }
    // A last record without a line end comes out only here, as does one whose quote never closes.
    // After an input that ends in a line end there is nothing left, and no extra blank record may
    // appear.
    if (tarvolin::csv_finish(r)) take(r, out);
    return out;
}

struct csv_case {
    const char *what;
    std::string input;
    std::vector<read_record> want;
};

TEST(Csv, RecordsWholeAndInPiecesOfEverySize) {
    const csv_fault ok = csv_fault::none;
    // A bad quote costs the whole record, which comes out without fields, and reading resumes at
    // the next line; an open quote keeps what was read. Blanks are dropped around a quoted field
    // but kept in an unquoted one. The literal with the byte order mark is split before "call"
    // because the hex escape would otherwise take in the letters c and a.
    const std::vector<csv_case> cases = {
        {"plain fields, a last line without its end",
         "a,b,c\n1,2,3",
         {{1, ok, false, "a|b|c"}, {2, ok, false, "1|2|3"}}},
        {"CRLF ends, empty fields", "a,,c\r\n,\r\n", {{1, ok, false, "a||c"}, {2, ok, false, "|"}}},
        {"quotes around commas, doubled quotes, a line end inside quotes",
         "\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\nnext,1\n",
         {{1, ok, false, "x, y|say \"hi\"|two\nlines"}, {3, ok, false, "next|1"}}},
        {"a CR inside quotes is kept, the CR of a CRLF after quotes is not",
         "\"a\rb\",\"c\"\r\n",
         {{1, ok, false, "a\rb|c"}}},
        {"a byte order mark at the start only",
         "\xEF\xBB\xBF"
         "call,lat\n\xEF\xBB\xBF,1\n",
         {{1, ok, false, "call|lat"}, {2, ok, false, "\xEF\xBB\xBF|1"}}},
        {"the start of a mark that is not one is text",
         "\xEF\xBBx\n",
         {{1, ok, false, "\xEF\xBBx"}}},
        {"blank lines are blank records",
         "\n  \r\na\n",
         {{1, ok, true, ""}, {2, ok, true, "  "}, {3, ok, false, "a"}}},
        {"blanks around a quoted field", "  \"a\"  ,b\n", {{1, ok, false, "a|b"}}},
        {"a quote inside an unquoted field",
         "ab\"c,d\nnext\n",
         {{1, csv_fault::bad_quote, false, ""}, {2, ok, false, "next"}}},
        {"text after a closing quote", "\"a\"b,c\n", {{1, csv_fault::bad_quote, false, ""}}},
        {"a quote left open to the end",
         "a,\"b\nc\n",
         {{1, csv_fault::open_quote, false, "a|b\nc\n"}}},
    };
    for (const csv_case &c : cases) {
        // Size 1 parts every two neighbouring bytes, such as CR and LF, a doubled quote or the
        // bytes of a mark, and the last size feeds the input whole. The records must be the same
        // for each size.
        for (std::size_t piece = 1; piece <= c.input.size(); ++piece) {
            EXPECT_EQ(read_all(c.input, piece), c.want) << c.what << ", pieces of " << piece;
        }
    }
}

TEST(Csv, OtherSeparatorsAndALoneCrAsALineEnd) {
    const csv_fault ok = csv_fault::none;
    struct dialect_case {
        const char *what;
        char separator;
        bool cr_ends_line;
        std::string input;
        std::vector<read_record> want;
    };
    const std::vector<dialect_case> cases = {
        {"semicolons: a comma is text",
         ';',
         false,
         "a;\"b;c\";4,5\n",
         {{1, ok, false, "a|b;c|4,5"}}},
        {"tabs: blanks around them kept out of quotes only",
         '\t',
         false,
         "a\t \"b\" \t,c\n",
         {{1, ok, false, "a|b|,c"}}},
        {"a tab line of empty fields is blank",
         '\t',
         false,
         "\t\t\nx\n",
         {{1, ok, true, "||"}, {2, ok, false, "x"}}},
        {"without the option a lone CR is text", ',', false, "a\rb\n", {{1, ok, false, "a\rb"}}},
        {"lone CRs, CRLF and LF each end one line",
         ',',
         true,
         "a\rb\r\nc\nd\r\re",
         {{1, ok, false, "a"},
          {2, ok, false, "b"},
          {3, ok, false, "c"},
          {4, ok, false, "d"},
          {5, ok, true, ""},
          {6, ok, false, "e"}}},
        {"a CR inside quotes stays in the field",
         ',',
         true,
         "\"a\rb\"\rc\r",
         {{1, ok, false, "a\rb"}, {3, ok, false, "c"}}},
        {"a CRLF inside quotes is one line",
         ',',
         true,
         "\"a\r\nb\"\nc\n",
         {{1, ok, false, "a\r\nb"}, {3, ok, false, "c"}}},
    };
    for (const dialect_case &c : cases) {
        for (std::size_t piece = 1; piece <= c.input.size(); ++piece) {
            EXPECT_EQ(read_all(c.input, piece, c.separator, c.cr_ends_line), c.want)
                << c.what << ", pieces of " << piece;
        }
    }
}

TEST(Csv, ARecordTooLargeIsMarkedAndTheNextOneReadWhole) {
    const std::string big(tarvolin::csv_text_max + 1, 'x');
    const std::vector<read_record> got = read_all("\"" + big + "\n,\"\nnext\n", 4096);
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(got[0].fault, csv_fault::too_long);
    EXPECT_EQ(got[1], (read_record{3, csv_fault::none, false, "next"}));

    std::string many;
    // The loop runs to the limit inclusive, which gives csv_fields_max + 1 commas and so two
    // fields more than the limit.
    for (int i = 0; i <= tarvolin::csv_fields_max; ++i) many += ",";
    const std::vector<read_record> fields = read_all(many + "\nnext\n", 7);
    ASSERT_EQ(fields.size(), 2U);
    EXPECT_EQ(fields[0].fault, csv_fault::too_many);
    EXPECT_EQ(fields[1].fields, "next");
}

}  // namespace

TEST(Csv, FieldsAreQuotedWhenTheyHoldAQuoteACommaOrALineEnd) {
    // Only the comma counts as a separator here, so a semicolon, a tab or a blank needs no quotes,
    // and an empty field stays empty. A lone quote grows from one byte to four: two around it and
    // its own doubled.
    const struct {
        std::string field;
        std::string want;
    } cases[] = {
        {"40/75", "40/75"},
        {"", ""},
        {"ST. JOHN, NL", "\"ST. JOHN, NL\""},
        {"4\"0/75", "\"4\"\"0/75\""},
        {"\"", "\"\"\"\""},
        {"40/75\n", "\"40/75\n\""},
        {"40/75\r41", "\"40/75\r41\""},
        {"a;b\tc d", "a;b\tc d"},
    };
    for (const auto &c : cases) {
        // csv_field_room must give enough for the worst growth, as put_csv_field gets no size for
        // the buffer. The '#' filling would show in the result if the returned length went past
        // the bytes written.
        std::string out(tarvolin::csv_field_room(c.field.size()), '#');
        out.resize(tarvolin::put_csv_field(out.data(), c.field.data(), c.field.size()));
        EXPECT_EQ(c.want, out) << c.field;
    }
}
