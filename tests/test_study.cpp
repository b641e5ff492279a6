// The spacing study's parts: the tables against the rule's text, the
// reading of both station formats, the study and the channel finder on
// small lists whose answers follow from the tables, the audit against the
// brute force over all pairs, and the reports' widths.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "fm_separations.h"
#include "geo.h"
#include "report.h"
#include "rules.h"
#include "shown_text.h"
#include "station.h"
#include "station_gen.h"
#include "study.h"
#include "study_rows.h"
#include "test_files.h"

namespace {

using namespace tarvolin;

int class_id(fm_table t, const char *name) {
    for (int i = 0; i < fm_classes_max; ++i)
        if (std::strcmp(fm_classes[t][i], name) == 0) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// The tables

TEST(Separations, TheProgramsTablesAreTheRulesCellForCell) {
    const auto rows = csv_rows(file_text(TARVOLIN_TEST_DATA "/fm-separations.csv"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"table", "class_a", "class_b", "co_channel_km",
                                                 "adjacent_200khz_km", "adjacent_400khz_km",
                                                 "adjacent_600khz_km", "if_10_6_10_8mhz_km"}));
    std::vector<bool> matched(std::size(fm_separations), false);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto &row = rows[i];
        ASSERT_EQ(row.size(), 8U) << "line " << i + 1;
        const fm_table table = row[0] == "domestic" ? fm_domestic
                               : row[0] == "canada" ? fm_canada
                                                    : fm_mexico;
        ASSERT_TRUE(row[0] == "domestic" || row[0] == "canada" || row[0] == "mexico");
        bool found = false;
        for (std::size_t k = 0; k < std::size(fm_separations); ++k) {
            const fm_separation &s = fm_separations[k];
            if (s.table != table || row[1] != s.class_a || row[2] != s.class_b) continue;
            EXPECT_FALSE(matched[k]) << "two rows of the rule for one row of ours";
            matched[k] = found = true;
            for (int col = 0; col < fm_columns; ++col)
                EXPECT_EQ(std::to_string(s.km[col]), row[3 + col])
                    << row[0] << " " << row[1] << "-" << row[2] << " column " << col;
        }
        EXPECT_TRUE(found) << "no row of ours for " << row[0] << " " << row[1] << "-" << row[2];
        // Looked up both ways round through the rule's class ids.
        if (table == fm_domestic) {
            const rule_end a{fm_domestic, class_id(fm_domestic, row[1].c_str())};
            const rule_end b{fm_domestic, class_id(fm_domestic, row[2].c_str())};
            const relation rels[] = {relation::co, relation::adj1, relation::adj2, relation::adj3,
                                     relation::if53};
            for (int col = 0; col < fm_columns; ++col) {
                EXPECT_EQ(std::to_string(required_km(a, b, rels[col])), row[3 + col]);
                EXPECT_EQ(std::to_string(required_km(b, a, rels[col])), row[3 + col]);
            }
        }
    }
    for (std::size_t k = 0; k < matched.size(); ++k)
        EXPECT_TRUE(matched[k]) << "row " << k << " of ours is not in the rule";
    EXPECT_EQ(fm_separation_max_km, 306);
}

TEST(Separations, USClassesReadAsTheAgreementsReadThem) {
    struct reading_case {
        rule_end a, b;
        relation rel;
        int want;
    };
    const auto us = [](const char *c) { return rule_end{fm_domestic, class_id(fm_domestic, c)}; };
    const auto ca = [](const char *c) { return rule_end{fm_canada, class_id(fm_canada, c)}; };
    const auto mx = [](const char *c) { return rule_end{fm_mexico, class_id(fm_mexico, c)}; };
    const reading_case cases[] = {
        {us("C3"), ca("B1"), relation::co, 197},    // C3 is B1: canada B1-B1
        {us("C2"), ca("C1"), relation::adj1, 195},  // C2 is B: canada B-C1
        {us("C0"), ca("C"), relation::adj3, 113},   // C0 is C: canada C-C
        {us("A"), ca("A1"), relation::adj3, 40},    // as written: canada A1-A
        {ca("A"), us("B1"), relation::adj2, 64},    // either order
        {us("C0"), mx("AA"), relation::co, 226},    // C0 is C: mexico AA-C
        {us("C3"), mx("B"), relation::adj1, 145},   // C3 is B1: mexico B1-B
        {us("C1"), mx("C"), relation::if54, 41},    // mexico C1-C
        {ca("A"), mx("A"), relation::co, -1},       // no U.S. rule between two foreign ends
    };
    for (const reading_case &c : cases)
        EXPECT_EQ(required_km(c.a, c.b, c.rel), c.want) << relation_name(c.rel);
}

TEST(Rules, RelationsAndTheRounding) {
    const struct {
        int a, b;
        relation want;
    } relations[] = {
        {250, 250, relation::co},   {250, 251, relation::adj1}, {252, 250, relation::adj2},
        {250, 253, relation::adj3}, {250, 254, relation::none}, {201, 253, relation::none},
        {201, 254, relation::if53}, {255, 201, relation::if54}, {201, 256, relation::none},
    };
    for (const auto &r : relations) EXPECT_EQ(relation_of(r.a, r.b), r.want) << r.a << " " << r.b;

    // Half up, from the double as it is: the double just below 1/2 would
    // round up if the sum were taken in double.
    EXPECT_EQ(km_rounded(0.49999999999999994), 0);
    EXPECT_EQ(km_rounded(0.5), 1);
    EXPECT_EQ(km_rounded(114.5), 115);
    EXPECT_EQ(km_rounded(std::nextafter(114.5, 0.0)), 114);
    EXPECT_EQ(km_rounded(3885.08), 3885);
}

TEST(Rules, TheDistanceWithoutTheBearingHasTheBitsOfTheSheets) {
    std::vector<station> stations;
    generate_stations(3, 2000, stations);
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const station &a = stations[i];
        const station &b = stations[(i * 7 + 3) % stations.size()];
        double bearing = 0.0;
        const double km = distance(a.lat, a.lon, b.lat, b.lon, &bearing);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(distance_km(a.lat, a.lon, b.lat, b.lon)),
                  std::bit_cast<std::uint64_t>(km))
            << i;
    }
}

TEST(Stations, ChannelsAndFrequencies) {
    const struct {
        const char *text;
        int channel;    // read_channel
        int frequency;  // read_frequency
    } cases[] = {
        {"201", 201, channel_not_fm},
        {"300", 300, channel_not_fm},
        {"200", channel_not_fm, channel_not_fm},
        {"301", channel_not_fm, channel_not_fm},
        {" 250 ", 250, channel_not_fm},
        {"25O", channel_unreadable, channel_unreadable},
        {"88.1", channel_unreadable, 201},
        {"97.9", channel_unreadable, 250},
        {"97.90", channel_unreadable, 250},
        {"97.9  MHz", channel_unreadable, 250},
        {"97.9mhz", channel_unreadable, 250},
        {"107.9", channel_unreadable, 300},
        {"87.9", channel_unreadable, channel_not_fm},
        {"108.1", channel_unreadable, channel_not_fm},
        {"98.0", channel_unreadable, channel_not_fm},
        {"97.95", channel_unreadable, channel_not_fm},
        {"MHz", channel_unreadable, channel_unreadable},
        {"-", channel_unreadable, channel_unreadable},
    };
    for (const auto &c : cases) {
        const field_text f{c.text, std::strlen(c.text)};
        EXPECT_EQ(read_channel(f), c.channel) << c.text;
        EXPECT_EQ(read_frequency(f), c.frequency) << c.text;
    }
}

// ---------------------------------------------------------------------------
// The text list

// A record line of the text list: 38 fields with the given ones replaced
// (position, text), then any extra fields.
std::string text_record(const std::vector<std::pair<int, std::string>> &set, int fields = 38,
                        const std::string &extra = "") {
    std::vector<std::string> f(static_cast<std::size_t>(fields + 1), "-   ");
    const std::vector<std::pair<int, std::string>> base = {
        {1, "WAAA"},  {2, "97.9  MHz"}, {3, "FM"},  {4, "250"},   {7, "A"},   {9, "LIC"},
        {10, "TOWN"}, {11, "PA"},       {12, "US"}, {18, "1001"}, {19, "N"},  {20, "40"},
        {21, "30"},   {22, "36.0"},     {23, "W"},  {24, "75"},   {25, "15"}, {26, "0.0"},
    };
    for (const auto &[pos, text] : base)
        if (pos <= fields) f[pos] = text + "   ";
    for (const auto &[pos, text] : set) f[pos] = text;
    std::string line;
    for (int i = 1; i <= fields; ++i) line += "|" + f[i];
    return line + "|" + extra + "\n";
}

station_list read_text(const std::string &text) {
    station_list list;
    read_stations(text.data(), text.size(), list);
    return list;
}

std::string errors_of(const station_list &list) {
    std::string all;
    for (const line_error &e : list.errors)
        all += "line " + std::to_string(e.line) + ": " + e.what + "\n";
    return all;
}

TEST(Stations, TheTextListByPosition) {
    const std::string text =
        "FM Query Results\n"
        "Call|Frequency|...\n"  // a heading: no '|' first
        "\n" +
        text_record({}, 38, "new field|and another|") +                 // line 4
        text_record({{4, "-"}, {2, "100.1 MHz"}, {1, "WBBB"}}) +        // 5: from MHz
        text_record({{4, "262"}, {2, "98.3 MHz"}, {1, "WCCC"}}) +       // 6: channel counts
        text_record({{19, "S"}}) + text_record({{23, "E"}}) +           // 7, 8: outside
        text_record({{7, "D"}}) + text_record({{12, "FR"}}) +           // 9, 10: other
        text_record({{12, "CA"}, {7, "A1"}, {1, "CAAA"}, {18, "-"}}) +  // 11
        text_record({}, 36) +                                           // 12
        text_record({{21, "60"}}) + text_record({{4, "350"}}) +         // 13, 14
        text_record({{19, "X"}}) + text_record({{20, "91"}});           // 15, 16
    const station_list list = read_text(text);
    EXPECT_EQ(list.format, station_format::text_list);
    EXPECT_EQ(list.counts.read, 13);
    EXPECT_EQ(list.counts.judged, 4);
    EXPECT_EQ(list.counts.outside, 2);
    EXPECT_EQ(list.counts.other_classes, 2);
    EXPECT_EQ(list.counts.errors, 5);
    EXPECT_EQ(errors_of(list),
              "line 12: fewer than 37 fields\n"
              "line 13: cannot read the latitude\n"
              "line 14: channel outside 201 to 300: \"350\"\n"
              "line 15: cannot read N or S: \"X\"\n"
              "line 16: latitude out of range\n");
    ASSERT_EQ(list.stations.size(), 4U);
    const station &s = list.stations[0];
    EXPECT_EQ(s.line, 4);
    EXPECT_STREQ(s.call, "WAAA");
    EXPECT_STREQ(s.klass, "A");
    EXPECT_STREQ(s.city, "TOWN");
    EXPECT_STREQ(s.facility_id, "1001");
    EXPECT_EQ(s.channel, 250);
    // 40 deg 30 min 36 s and 75 deg 15 min 0 s.
    EXPECT_NEAR(s.lat, 40.51, 1e-12);
    EXPECT_NEAR(s.lon, 75.25, 1e-12);
    EXPECT_EQ(list.stations[1].channel, 261);
    EXPECT_EQ(list.stations[2].channel, 262);
    EXPECT_EQ(list.stations[3].table, fm_canada);
    EXPECT_STREQ(list.stations[3].facility_id, "");
}

station_list read_west_negative(const std::string &text) {
    station_list list;
    read_stations(text.data(), text.size(), list, station_options{true, judged_by::full_service});
    return list;
}

// The counts as one line: read judged other deleted auxiliaries in-use
// outside errors.
std::string counts_of(const station_list &list) {
    const station_counts &c = list.counts;
    return std::to_string(c.read) + " " + std::to_string(c.judged) + " " +
           std::to_string(c.other_classes) + " " + std::to_string(c.deleted) + " " +
           std::to_string(c.auxiliaries) + " " + std::to_string(c.allotments_in_use) + " " +
           std::to_string(c.outside) + " " + std::to_string(c.errors);
}

TEST(Stations, OnlyTheRecordsTheRuleProtectsAreJudgedEachOtherCountedOnce) {
    const std::string text =
        text_record({{1, "W37"}}, 37) +                                   // 1: judged
        text_record({{1, "WD"}, {2, "87.9  MHz"}, {4, "-"}, {7, "D"}}) +  // 2: channel 200
        text_record({{1, "W200"}, {4, "200"}}) +                          // 3: channel 200, class A
        text_record({{4, "199"}}) +                                       // 4: an error
        text_record({{1, "WDEL"}, {9, "DEL"}}) +                          // 5: deleted
        text_record({{3, "FS"}, {9, "DEL"}}) +                            // 6: deleted first
        text_record({{4, "200"}, {9, "DEL"}}) +                           // 7: channel 200 first
        text_record({{1, "WAUX"}, {3, "FS"}}) +                           // 8: an auxiliary
        text_record({{3, "FA"}, {9, "USE"}}) +                            // 9: allotment in use
        text_record({{3, "FR"}, {9, "use"}}) +                            // 10: also
        text_record({{1, "WVAC"}, {3, "FA"}, {9, "VAC"}}) +               // 11: a vacant allotment
        text_record({{1, "WMOD"}, {9, "CP MOD"}}) +                       // 12: a modification
        text_record({{1, "WUSE"}, {9, "USE"}}) +                          // 13: USE of a station
        text_record({{3, "FS"}, {23, "E"}}) +                             // 14: auxiliary first
        text_record({{7, "D"}, {9, "DEL"}});                              // 15: deleted first
    const station_list list = read_text(text);
    EXPECT_EQ(counts_of(list), "15 4 3 3 2 2 0 1");
    EXPECT_EQ(errors_of(list), "line 4: channel outside 201 to 300: \"199\"\n");
    std::string judged;
    for (const station &s : list.stations) judged += std::string(s.call) + "/" + s.status + " ";
    EXPECT_EQ(judged, "W37/LIC WVAC/VAC WMOD/CP MOD WUSE/USE ");
}

// Which format a file is, from its first lines.
TEST(Stations, TheFormatFromTheFirstLines) {
    std::string headings;
    for (int i = 0; i < 199; ++i) headings += "FM Query heading " + std::to_string(i) + "\n\n";
    const std::string header = "call,channel,class,lat,lon\n";
    const std::string good = "WAAA,250,A,40.5,75.25\n";
    const struct {
        const char *what;
        std::string text;
        station_format format;
        const char *counts;
        const char *errors;
    } cases[] = {
        {"a record line, blanks before its bar, as the 200th line that is not blank",
         headings + "  \t" + text_record({}), station_format::text_list, "1 1 0 0 0 0 0 0", ""},
        {"a record line as the 201st", headings + "one more\n" + text_record({}),
         station_format::none, "0 0 0 0 0 0 0 0", ""},
        {"headings with bars inside, records after",
         "FM Query Results\nCall|Frequency|Service\n" + text_record({}), station_format::text_list,
         "1 1 0 0 0 0 0 0", ""},
        {"headings and nothing else", "FM Query Results\n\nNo records found\n",
         station_format::none, "0 0 0 0 0 0 0 0", ""},
        {"a byte order mark before a record line", "\xEF\xBB\xBF" + text_record({}),
         station_format::text_list, "1 1 0 0 0 0 0 0", ""},
        {"a CSV header first: a record line in it is a line error",
         "\n" + header + good + text_record({}) + good, station_format::csv, "3 2 0 0 0 0 0 1",
         "line 4: cannot read the latitude\n"},
        {"a header that lacks a column, then a record line: the text list",
         "call,frequency\n" + text_record({}), station_format::text_list, "1 1 0 0 0 0 0 0", ""},
        {"an empty file", "", station_format::none, "0 0 0 0 0 0 0 0", ""},
        {"blank lines only", " \n\t\r\n", station_format::none, "0 0 0 0 0 0 0 0", ""},
    };
    for (const auto &c : cases) {
        const station_list list = read_text(c.text);
        EXPECT_EQ(list.format, c.format) << c.what;
        EXPECT_FALSE(list.unreadable) << c.what;
        EXPECT_EQ(counts_of(list), c.counts) << c.what;
        EXPECT_EQ(errors_of(list), c.errors) << c.what;
    }
}

// LF, CRLF and a lone CR each end one line, in both formats, and the
// line numbers of the errors count them so.
TEST(Stations, ALoneCrEndsALine) {
    std::string text_list;
    for (const std::string &end : {"\r", "\r\n", "\n", "\r"}) {
        std::string line = text_record({});
        line.pop_back();
        text_list.append("heading").append(end).append(line).append(end);
    }
    text_list += text_record({{4, "350"}});
    text_list.back() = '\r';
    const station_list list = read_text(text_list);
    EXPECT_EQ(list.format, station_format::text_list);
    EXPECT_EQ(counts_of(list), "5 4 0 0 0 0 0 1");
    EXPECT_EQ(errors_of(list), "line 9: channel outside 201 to 300: \"350\"\n");
    ASSERT_EQ(list.stations.size(), 4U);
    EXPECT_EQ(list.stations[3].line, 8);

    const station_list csv = read_text(
        "call,channel,class,lat,lon\rWAAA,250,A,40,75\r\n\rWBBB,250,A,40,75\r"
        "WCCC,250,A,40,75\nWDDD,250,A,4O,75\r");
    EXPECT_EQ(csv.format, station_format::csv);
    EXPECT_EQ(counts_of(csv), "4 3 0 0 0 0 0 1");
    EXPECT_EQ(errors_of(csv), "line 6: cannot read the latitude: \"4O\"\n");
}

// A line past the bound is a line error, and the next line is read.
TEST(Stations, LinesAndRecordsUpToTheBounds) {
    std::string big = text_record({});
    big.insert(big.size() - 1, std::string(station_line_max, ' '));
    const station_list text = read_text("heading\n" + big + text_record({}));
    EXPECT_EQ(counts_of(text), "2 1 0 0 0 0 0 1");
    EXPECT_EQ(errors_of(text), "line 2: line longer than 65536 bytes\n");

    // 256 columns and a line of 64 KiB, as exports come.
    std::string header = "call,channel,class,lat,lon";
    std::string record = "WAAA,250,A,40,75";
    for (int i = 5; i < 256; ++i) {
        header += ",x" + std::to_string(i);
        record += "," + std::string(i == 255 ? 65536 - 16 - 251 - 250 * 200 : 200, 'x');
    }
    ASSERT_EQ(record.size(), 65536U);
    const station_list wide = read_text(header + "\n" + record + "\n" + record + ",x\n");
    EXPECT_EQ(counts_of(wide), "2 1 0 0 0 0 0 1");
    EXPECT_EQ(errors_of(wide), "line 3: record longer than 65536 bytes or 256 fields\n");
}

// ---------------------------------------------------------------------------
// CSV station files

TEST(Stations, CsvByColumnName) {
    const std::string text =
        "\xEF\xBB\xBF\r\n"
        "\"LON\",Lat,Call,Class,city,Frequency,Channel,country\r\n"
        "75.25,40.5,WAAA,A,\"Smith, Jones \"\"Corner\"\"\",,250,\r\n"
        "7515,4030,WBBB,B1,,100.1,,US\r\n"
        "751500,403000,WCCC,C3,,,260,\r\n"
        "\r\n"
        "75.25,-33.9,WDDD,A,,,250,\r\n"
        "-75.25,40.5,WEEE,A,,,250,\r\n"
        "75.25,40.5N,WFFF,A,,,250,\r\n"
        "75.25,40.5,CAAA,A1,,,250,CA\r\n"
        "75.25,40.5,WGGG,A,\"open,,250\r\n";
    const station_list list = read_text(text);
    EXPECT_EQ(list.format, station_format::csv);
    EXPECT_FALSE(list.unreadable);
    EXPECT_EQ(counts_of(list), "8 4 0 0 0 0 0 4");
    EXPECT_EQ(errors_of(list),
              "line 7: latitude -33.9 is south of the equator\n"
              "line 8: longitude -75.25 is east of Greenwich; if west longitudes are negative in "
              "this file, give --west-negative\n"
              "line 9: cannot read the latitude: \"40.5N\"\n"
              "line 11: a quoted field not closed at the end of the input\n");
    ASSERT_EQ(list.stations.size(), 4U);
    EXPECT_STREQ(list.stations[0].city, "Smith, Jones \"Corner\"");
    EXPECT_EQ(list.stations[1].channel, 261);
    // The three number forms of the sheet.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.stations[i].lat, 40.5) << i;
        EXPECT_EQ(list.stations[i].lon, 75.25) << i;
    }
    EXPECT_EQ(list.stations[3].table, fm_canada);
}

TEST(Stations, ACsvHeaderWithoutANeededColumnMakesTheFileUnreadable) {
    const station_list list = read_text("\ncall,channel,class,lat\nWAAA,250,A,40\n");
    EXPECT_TRUE(list.unreadable);
    EXPECT_EQ(list.file_error.line, 2);
    EXPECT_STREQ(list.file_error.what,
                 "the header \"call,channel,class,lat\" has no column for the "
                 "longitude (lon, long, lng or longitude)");
    EXPECT_EQ(read_text("call,frequency,class,lat,lon\n").unreadable, false);
    EXPECT_STREQ(read_text("call\tclass\tlat\tlon\n").file_error.what,
                 "the header \"call?class?lat?lon\" has no column for the channel (channel or ch, "
                 "or a frequency: frequency, freq or mhz)");
    const station_list long_header =
        read_text("call,channel,class,lat,lon," + std::string(station_line_max, 'x') + "\n");
    EXPECT_STREQ(long_header.file_error.what, "the header is longer than 65536 bytes");
    // A separator that was not understood shows in the header as read.
    EXPECT_STREQ(read_text("Call;Channel;Class;Lat,Lon\nW;250;A;40,5;75\n").file_error.what,
                 "the header \"Call;Channel;Class;Lat,Lon\" has no column for the call sign (call, "
                 "callsign or call sign)");
}

TEST(Stations, CsvAsSpreadsheetsWriteIt) {
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"semicolons, decimal commas",
         "Call Sign;Freq;Station Class;Latitude;Longitude\r\n"
         "WAAA;97,9;A;40,5;75,25\r\n"},
        {"tabs, decimal commas", "CALL_SIGN\tMHz\tclass\tLAT\tLng\nWAAA\t97,9\tA\t40,5\t75,25\n"},
        {"names of other spellings",
         "callsign,ch,class,lat,long,Fac ID\n"
         "WAAA,250,A,40.5,75.25,77\n"},
        {"padding rows and empty fields past the header",
         ",,,,\ncall,channel,class,lat,lon\n,,,,\nWAAA,250,A,40.5,75.25,,\n ,\"\",,,\n"},
        {"a header with empty columns at its end",
         "call,channel,class,lat,lon,,\nWAAA,250,A,40.5,75.25,,\n"},
    };
    for (const auto &c : cases) {
        const station_list list = read_text(c.text);
        EXPECT_EQ(counts_of(list), "1 1 0 0 0 0 0 0") << c.what;
        EXPECT_EQ(errors_of(list), "") << c.what;
        ASSERT_EQ(list.stations.size(), 1U) << c.what;
        EXPECT_EQ(list.stations[0].channel, 250) << c.what;
        EXPECT_EQ(list.stations[0].lat, 40.5) << c.what;
        EXPECT_EQ(list.stations[0].lon, 75.25) << c.what;
    }
    EXPECT_STREQ(read_text(cases[2].text).stations[0].facility_id, "77");
    // With a comma as the separator a decimal comma is one field more:
    // never read with the columns after it shifted.
    const station_list shifted = read_text(
        "call,channel,class,lat,lon\nWAAA,250,A,44,95,75\nWBBB,250,A,44.95,75,,\n"
        "WCCC,250,A,44,95,,75\n");
    EXPECT_EQ(counts_of(shifted), "3 1 0 0 0 0 0 2");
    EXPECT_EQ(errors_of(shifted),
              "line 2: 6 fields, the header has 5\nline 4: 7 fields, the header has 5\n");
}

TEST(Stations, WestNegativeCsvFiles) {
    const std::string text =
        "call,channel,class,lat,lon\n"
        "WAAA,250,A,40.5,-72.9\n"
        "KGMQ,250,C,13.46,144.75\n"
        "WDRT,250,D,40.5,-72.9\n";  // another class: counted before its place is looked at
    const station_list east = read_text(text);
    EXPECT_EQ(counts_of(east), "3 1 1 0 0 0 0 1");
    EXPECT_EQ(errors_of(east),
              "line 2: longitude -72.9 is east of Greenwich; if west longitudes are negative in "
              "this file, give --west-negative\n");
    const station_list west = read_west_negative(text);
    EXPECT_EQ(counts_of(west), "3 1 1 0 0 0 0 1");
    EXPECT_EQ(errors_of(west), "line 3: longitude 144.75 is east of Greenwich\n");
    ASSERT_EQ(west.stations.size(), 1U);
    EXPECT_STREQ(west.stations[0].call, "WAAA");
    EXPECT_EQ(west.stations[0].lon, 72.9);
    // The text list writes its hemispheres as letters: an E record is
    // counted, without a word, whatever the option says.
    const station_list guam = read_west_negative(text_record({{23, "E"}}));
    EXPECT_EQ(counts_of(guam), "1 0 0 0 0 0 1 0");
}

TEST(Stations, ErrorLinesShowNoControlCharacters) {
    const station_list list = read_text(
        "call,channel,class,lat,lon\nW,2\x1b[2J,A,40,75\nW,2\xc2\x9b"
        "2J\xc3\xa9\x9b,A,40,75\n");
    EXPECT_EQ(errors_of(list),
              "line 2: cannot read the channel: \"2?[2J\"\n"
              "line 3: cannot read the channel: \"2?2J\xc3\xa9?\"\n");
}

// ---------------------------------------------------------------------------
// The study

// A CSV station file from lines of call,channel,class,lat,lon,country,facility_id.
station_list stations_of(const std::string &lines) {
    return read_text("call,channel,class,lat,lon,country,facility_id\n" + lines);
}

// Site 40/75, class A (A-A: co 115, adj1 72, adj2 and adj3 31, IF 10) on
// channel 260. One degree of latitude along the meridian is 111 km.
const char study_lines[] =
    "WCO2,260,A,40.9,75,,1\n"      // co, ~100 km: short
    "WCO1,260,A,40.5,75,,2\n"      // co, ~56 km: short
    "WADJ,261,A,40.9,75,,3\n"      // adj1, ~100 km: margin 28
    "WADB,259,A,40.9,75.001,,4\n"  // adj1, margin 28 too but farther
    "WADC,259,A,41.5,75,,5\n"      // adj1, margin ~94
    "CKAA,262,A,41,75,CA,\n"       // adj2 in Canada: canada A-A adj2 51
    "WFAR,263,A,45,75,,7\n"        // adj3, beyond 475 km
    "WIF4,206,A,41.5,75,,8\n"      // if54: reserved band, margin ~157
    "WIF3,207,A,40.5,75,,9\n"      // if53: reserved band, margin ~46
    "WNO,270,A,40.1,75,,10\n";     // unrelated

TEST(Study, ShortRowsOrTheClosestOfEachRelationInChannelOrder) {
    const station_list list = stations_of(study_lines);
    ASSERT_EQ(list.counts.judged, 10);
    study_result r;
    run_study(list.stations, proposal{40.0, 75.0, 260, class_id(fm_domestic, "A")}, 0,
              exclusions{nullptr, 0}, r);
    // The km by the sheet's distance, rounded by hand from it.
    ASSERT_EQ(km_rounded(km_between(40, 75, 40.9, 75)), 100);
    ASSERT_EQ(km_rounded(km_between(40, 75, 40.9, 75.001)), 100);
    ASSERT_LT(km_between(40, 75, 40.9, 75), km_between(40, 75, 40.9, 75.001));
    ASSERT_EQ(km_rounded(km_between(40, 75, 40.5, 75)), 56);
    ASSERT_EQ(km_rounded(km_between(40, 75, 41, 75)), 111);
    ASSERT_EQ(km_rounded(km_between(40, 75, 45, 75)), 555);
    EXPECT_EQ(rows_of(list, r.rows),
              "WIF3 if53 56-10=46 CLOSEST 4\n"  // IF 53 and 54: one relation
              "WCO1 co 56-115=-59 SHORT 0\n"
              "WCO2 co 100-115=-15 SHORT 0\n"
              "WADJ adj1 100-72=28 CLOSEST 0\n"  // equal margins: the nearer
              "CKAA adj2 111-51=60 CLOSEST 1\n"
              "WFAR adj3 555-31=524 CLOSEST 2\n");
    EXPECT_EQ(r.shorts, 2);
    EXPECT_EQ(r.nears, 0);
    EXPECT_EQ(r.related, 9);
}

TEST(Study, TheBufferAndTheExclusions) {
    const station_list list = stations_of(study_lines);
    const char *ids[] = {"wco1", "3"};  // a call sign in lower case, a facility ID
    study_result r;
    run_study(list.stations, proposal{40.0, 75.0, 260, class_id(fm_domestic, "A")}, 47,
              exclusions{ids, 2}, r);
    EXPECT_EQ(r.excluded, 2);
    EXPECT_EQ(rows_of(list, r.rows),
              "WIF3 if53 56-10=46 NEAR 4\n"
              "WADB adj1 100-72=28 NEAR 0\n"
              "WCO2 co 100-115=-15 SHORT 0\n"
              "CKAA adj2 111-51=60 CLOSEST 1\n"
              "WFAR adj3 555-31=524 CLOSEST 2\n");
    EXPECT_EQ(r.shorts, 1);
    EXPECT_EQ(r.nears, 2);
}

// The channel finder must give, for every channel, what the study of that
// channel gives: its verdict, its count of short records and its worst.
void expect_channels_match_studies(const std::vector<station> &stations, double lat, double lon,
                                   int klass, int buffer) {
    channels_result channels;
    run_channels(stations, lat, lon, klass, buffer, exclusions{nullptr, 0}, channels);
    for (int ch = fm_channel_first; ch <= fm_channel_last; ++ch) {
        study_result study;
        run_study(stations, proposal{lat, lon, ch, klass}, buffer, exclusions{nullptr, 0}, study);
        const channel_row &c = channels.rows[ch - fm_channel_first];
        ASSERT_EQ(c.channel, ch);
        const verdict want = study.shorts > 0  ? verdict::short_spaced
                             : study.nears > 0 ? verdict::near
                                               : verdict::clear;
        EXPECT_EQ(c.kind, want) << ch;
        EXPECT_EQ(c.short_count, study.shorts) << ch;
        EXPECT_EQ(c.has_worst, !study.rows.empty()) << ch;
        if (!c.has_worst || study.rows.empty()) continue;
        const study_row *worst = &study.rows[0];
        for (const study_row &row : study.rows) {
            if (row.margin_km < worst->margin_km ||
                (row.margin_km == worst->margin_km && row.km < worst->km))
                worst = &row;
        }
        EXPECT_EQ(c.worst.station, worst->station) << ch;
        EXPECT_EQ(c.worst.margin_km, worst->margin_km) << ch;
        EXPECT_EQ(c.worst.rel, worst->rel) << ch;
    }
}

TEST(Channels, EachChannelAsItsOwnStudySeesIt) {
    expect_channels_match_studies(stations_of(study_lines).stations, 40.0, 75.0,
                                  class_id(fm_domestic, "A"), 0);
    std::vector<station> many;
    generate_stations(7, 3000, many);
    expect_channels_match_studies(many, 40.0, 75.0, class_id(fm_domestic, "B"), 0);
    expect_channels_match_studies(many, 44.5, 73.5, class_id(fm_domestic, "C3"), 25);
}

// ---------------------------------------------------------------------------
// The audit

bool same_pair(const audit_pair &x, const audit_pair &y) {
    return x.a == y.a && x.b == y.b && x.rel == y.rel &&
           std::bit_cast<std::uint64_t>(x.km) == std::bit_cast<std::uint64_t>(y.km) &&
           std::bit_cast<std::uint64_t>(x.bearing) == std::bit_cast<std::uint64_t>(y.bearing) &&
           x.required_km == y.required_km && x.margin_km == y.margin_km && x.notes == y.notes;
}

void expect_same_pairs(const audit_result &got, const audit_result &want) {
    const std::vector<audit_pair> got_pairs = audit_pairs_in_order(got);
    const std::vector<audit_pair> want_pairs = audit_pairs_in_order(want);
    ASSERT_EQ(got_pairs.size(), want_pairs.size());
    ASSERT_EQ(got.listed, static_cast<long long>(got_pairs.size()));
    for (std::size_t i = 0; i < got_pairs.size(); ++i)
        ASSERT_TRUE(same_pair(got_pairs[i], want_pairs[i])) << "pair " << i;
}

TEST(Audit, TheGridFindsExactlyThePairsOfTheBruteForce) {
    std::vector<station> stations;
    generate_stations(12, 4000, stations);
    const long long all_pairs = 4000LL * 3999 / 2;
    for (int buffer : {0, 40, 400}) {
        audit_result brute;
        audit_every_pair(stations, buffer, brute);
        ASSERT_GT(brute.listed, 100) << "too few pairs to show anything";
        for (int jobs : {1, 5}) {
            audit_result grid;
            run_audit(stations, buffer, jobs, grid);
            expect_same_pairs(grid, brute);
            // Only pairs that may be close are measured.
            if (buffer == 0) EXPECT_LT(grid.measured * 8, brute.measured) << jobs;
        }
        EXPECT_LT(brute.measured, all_pairs);
    }
}

// A station for the audit's fixtures.
station make_station(int index, const char *call, fm_table table, const char *klass, double lat,
                     double lon) {
    station s;
    std::memset(&s, 0, sizeof s);
    s.index = index;
    s.line = index + 2;
    s.channel = 250;
    s.lat = lat;
    s.lon = lon;
    s.table = table;
    s.class_id = class_id(table, klass);
    std::snprintf(s.call, call_size, "%s", call);
    std::snprintf(s.klass, class_size, "%s", klass);
    return s;
}

TEST(Audit, PairsJustInsideTheLargestSeparationAreFoundInEveryDirection) {
    // A U.S. C0 (read as C) and a Canadian C on one channel need 306 km,
    // the largest separation of all. Each pair is placed 305.4 km apart,
    // short by 1 km after rounding, where the grid's bounds are tightest:
    // due north at low latitudes (the fewest km per degree of latitude),
    // due east just below a whole degree of latitude (the mean latitude
    // at the top of its row of cells), and on diagonals.
    struct placement {
        double lat, lon, dlat, dlon;  // the first station and the way to the second
    };
    const placement placements[] = {
        {0.5, 80.0, 1, 0},     {18.2, 66.0, 1, 0},    {44.0, 75.0, -1, 0},   {65.99, 150.0, 0, 1},
        {44.99, 70.0, 0, -1},  {0.99, 100.0, 0, 1},   {30.0, 90.0, 1, 1},    {60.5, 140.0, -1, 2},
        {20.7, 157.9, 0.3, 1}, {88.0, 10.0, -1, 0.5}, {45.999, 100.9, 0, 1}, {35.0, 120.999, 1, 0},
    };
    std::vector<station> stations;
    for (const placement &p : placements) {
        // The second station by bisection on the distance along the way.
        double lo = 0.0;
        double hi = 10.0;
        for (int i = 0; i < 200; ++i) {
            const double mid = (lo + hi) / 2;
            if (km_between(p.lat, p.lon, p.lat + mid * p.dlat, p.lon + mid * p.dlon) < 305.4)
                lo = mid;
            else
                hi = mid;
        }
        const int n = static_cast<int>(stations.size());
        stations.push_back(make_station(n, "W", fm_domestic, "C0", p.lat, p.lon));
        stations.push_back(
            make_station(n + 1, "C", fm_canada, "C", p.lat + lo * p.dlat, p.lon + lo * p.dlon));
        ASSERT_EQ(km_rounded(km_between(stations[n].lat, stations[n].lon, stations[n + 1].lat,
                                        stations[n + 1].lon)),
                  305);
    }
    audit_result brute;
    audit_every_pair(stations, 0, brute);
    ASSERT_EQ(brute.listed, static_cast<long long>(std::size(placements)));
    for (int jobs : {1, 3}) {
        audit_result grid;
        run_audit(stations, 0, jobs, grid);
        expect_same_pairs(grid, brute);
    }
}

TEST(Audit, OneFacilityAndTwoForeignRecordsAreNoPairs) {
    const station_list list = stations_of(
        "WAAA,250,A,40,75,,1\n"
        "WAAA,250,A,40.01,75,,1\n"  // the same facility ID: no pair
        "WBBB,250,A,40.02,75,,\n"   // no facility ID beside one: a pair
        "CAAA,250,A,40.03,75,CA,\n"
        "CAAA,250,A,40.04,75,CA,\n"  // the same call, no IDs: no pair
        "XAAA,250,A,40.05,75,MX,\n"  // Mexico and Canada: no pair
        "WCCC,250,A,40.06,75,,\n");
    audit_result r;
    run_audit(list.stations, 0, 1, r);
    const std::vector<audit_pair> pairs = audit_pairs_in_order(r);
    std::string got;
    for (const audit_pair &p : pairs)
        got += std::to_string(p.margin_km) + " " + list.stations[p.a].call + "-" +
               list.stations[p.b].call + "\n";
    // Every pair here is short. The records are 0.01 degree (1.11 km)
    // apart, one after the other; U.S. to U.S. needs 115 km (A-A), to
    // Canada 151, to Mexico 100. Listed by margin, then the call signs,
    // then file order.
    EXPECT_EQ(got,
              "-150 WBBB-CAAA\n"
              "-149 CAAA-WCCC\n-149 WAAA-CAAA\n-149 WBBB-CAAA\n"
              "-148 CAAA-WCCC\n-148 WAAA-CAAA\n-148 WAAA-CAAA\n"
              "-147 WAAA-CAAA\n"
              "-114 WAAA-WBBB\n-113 WAAA-WBBB\n-111 WBBB-WCCC\n-109 WAAA-WCCC\n"
              "-108 WAAA-WCCC\n"
              "-99 XAAA-WCCC\n-97 WBBB-XAAA\n-96 WAAA-XAAA\n-94 WAAA-XAAA\n");
    // Of the two equal pairs, the one of the earlier records first.
    ASSERT_EQ(pairs.size(), 17U);
    EXPECT_EQ(pairs[5].a, 0);
    EXPECT_EQ(pairs[6].a, 1);
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

// The audit's report as write_audit writes it, piece by piece.
struct collected {
    std::string text;
    int puts = 0;
    int puts_after_close = 0;
    int close_after = -1;  // put returns false from this call on
};

bool collect(void *context, const char *text, std::size_t n) {
    collected &c = *static_cast<collected *>(context);
    if (c.close_after >= 0 && c.puts >= c.close_after) {
        c.puts_after_close++;
        return false;
    }
    c.puts++;
    c.text.append(text, n);
    return true;
}

// 4000 generated stations, read without a fault, and the audit's heading
// for them with a buffer of 40 km.
const station_list &generated_list() {
    static const station_list list = [] {
        station_list l{};
        generate_stations(12, 4000, l.stations);
        l.counts.read = l.counts.judged = 4000;
        return l;
    }();
    return list;
}

report_heading generated_heading(const station_list &list) {
    return report_heading{"generated", &list, "", 0, 0, 0, 0, 40, 0};
}

TEST(Audit, TheReportIsTheSameForAnyThreadsAndShares) {
    // The brute force's report, written on one thread, against the grid's
    // written by several threads in shares of every size: shares of one
    // pair, of a few (cut inside runs) and the default (several runs in
    // each).
    const station_list &list = generated_list();
    const report_heading h = generated_heading(list);
    audit_result brute;
    audit_every_pair(list.stations, h.buffer, brute);
    ASSERT_GT(brute.listed, 3000);
    for (bool csv : {true, false}) {
        std::string want;
        format_audit(h, brute, csv, want);
        if (csv) ASSERT_EQ(lines_of(want).size(), static_cast<std::size_t>(brute.listed) + 1);
        for (int jobs : {1, 2, 7}) {
            for (std::size_t share : {std::size_t{1}, std::size_t{7}, audit_share_size}) {
                audit_result r;
                run_audit(list.stations, h.buffer, jobs, r, share);
                // Every share near the size asked for: the text held at
                // once stays small.
                std::vector<audit_pair> pairs;
                std::size_t most = 0;
                for (std::size_t k = 0; k < audit_share_count(r); ++k) {
                    audit_share_pairs(r, k, pairs);
                    most = std::max(most, pairs.size());
                }
                EXPECT_LE(most, 3 * share) << jobs << " jobs, shares of " << share;
                collected got;
                write_audit(h, r, csv, jobs, text_sink{&got, collect});
                ASSERT_TRUE(got.text == want) << jobs << " jobs, shares of " << share;
            }
        }
    }
}

TEST(Audit, AClosedOutputEndsTheReport) {
    const station_list &list = generated_list();
    const report_heading h = generated_heading(list);
    audit_result r;
    run_audit(list.stations, h.buffer, 4, r, 16);
    for (int close_after : {0, 1, 5}) {
        collected got;
        got.close_after = close_after;
        write_audit(h, r, true, 4, text_sink{&got, collect});
        EXPECT_EQ(got.puts, close_after);
        EXPECT_EQ(got.puts_after_close, 1) << "one refused piece, and nothing after it";
    }
}

TEST(Audit, CsvFieldsAreQuotedWhereTheyMustBe) {
    const station_list list = read_text(
        "call,channel,class,status,lat,lon\n"
        "\"W\"\"Q,1\",250,A,\"LIC,X\",40,75\n"
        "WPLAIN,250,A,LIC,40.1,75\n");
    report_heading h{"x", &list, "", 0, 0, 0, 0, 0, 0};
    audit_result r;
    run_audit(list.stations, 0, 1, r);
    std::string text;
    format_audit(h, r, true, text);
    const auto rows = csv_rows(text);
    ASSERT_EQ(rows.size(), 2U);
    ASSERT_EQ(rows[1].size(), 15U);
    EXPECT_EQ(rows[1][0], "W\"Q,1");
    EXPECT_EQ(rows[1][3], "LIC,X");
    EXPECT_EQ(rows[1][4], "WPLAIN");
    const std::string start = "\"W\"\"Q,1\",250,A,\"LIC,X\",WPLAIN,";
    EXPECT_EQ(lines_of(text)[1].substr(0, start.size()), start);
}

// ---------------------------------------------------------------------------
// Reports

TEST(Reports, ForAPersonWithin80ColumnsWithoutControlCharacters) {
    const station_list list = stations_of(
        "WLONGCALLSIGN-FM1,260,A,40.9,75,,12345678901234\n"
        "\"W\x1b]0;x\x07\",259,A,41.5,75,,2\n"
        "WFAR,263,A,45,75,MX,\n"
        "WRES,207,A,40.5,75,CA,\n");
    report_heading h{"a-station-file-with-a-long-name.csv",
                     &list,
                     "403000/750000",
                     40,
                     75,
                     260,
                     class_id(fm_domestic, "A"),
                     99999,
                     123456789};
    study_result study;
    run_study(list.stations, proposal{40, 75, 260, h.class_id}, h.buffer, exclusions{nullptr, 0},
              study);
    channels_result channels;
    run_channels(list.stations, 40, 75, h.class_id, h.buffer, exclusions{nullptr, 0}, channels);
    audit_result audit;
    run_audit(list.stations, h.buffer, 1, audit);
    std::string text;
    format_study(h, study, false, text);
    format_channels(h, channels, false, text);
    format_audit(h, audit, false, text);
    for (const std::string &line : lines_of(text)) {
        EXPECT_LE(line.size(), 79U) << line;
        for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << line;
    }
    EXPECT_NE(text.find("agreement distance method applies; beyond 475 km"), std::string::npos);
}

// The characters of a line: UTF-8 continuation bytes take no column.
std::size_t columns_of(const std::string &line) {
    std::size_t n = 0;
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return n;
}

// Each character of a text as a report shows it, joined by '|'.
std::string shown_characters(const std::string &text) {
    std::string all;
    for (std::size_t at = 0; at < text.size();) {
        char c[4];
        std::size_t n = 0;
        at += next_shown(text.data() + at, text.size() - at, c, n);
        if (!all.empty()) all += '|';
        all.append(c, n);
    }
    return all;
}

TEST(Reports, ControlCharactersAndBytesThatAreNotUtf8ShownAsQuestionMarks) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"A\x1b\x7f", "A|?|?"},
        {"\xc2\x80\xc2\x9f\xc2\xa0", "?|?|\xc2\xa0"},  // C1 controls; U+00A0 is none
        {"\x9b", "?"},                                 // CSI of 8-bit terminals, raw
        {"\xc3\x89\xe2\x82\xac\xf0\x9f\x93\xbb", "\xc3\x89|\xe2\x82\xac|\xf0\x9f\x93\xbb"},
        {"\xc3", "?"},                    // cut short
        {"\xc3x", "?|x"},                 // no continuation
        {"\xc0\xaf", "?|?"},              // written longer than it needs
        {"\xed\xa0\x80", "?|?|?"},        // a surrogate
        {"\xf4\x90\x80\x80", "?|?|?|?"},  // past U+10FFFF
    };
    for (const auto &c : cases) EXPECT_EQ(shown_characters(c.text), c.shown) << c.text;
}

TEST(Reports, TheStudysRowsGiveServiceAndWholeStatusTextCutByCharacters) {
    const station_list list = read_text(
        "call,channel,class,lat,lon,service,status,city,state\n"
        "W\xc2\x9bX,260,A,40.9,75,FA,CP MOD,M\xc3\x89RIDA,NY\n"                 // a C1 control
        "WB\x9b,260,A,41,75,FM,LICENSED-MOD,J\xc3\x89R\xc3\x94ME-SUR-MER,NY\n"  // raw 0x9B
        "WC,260,A,40.95,75,FR,PROPN,J\xc3\x89R\xc3\x94ME-SUR-MER,NY\n");
    ASSERT_EQ(list.counts.judged, 3);
    report_heading h{"x", &list, "40/75", 40, 75, 260, class_id(fm_domestic, "A"), 0, 0};
    study_result r;
    run_study(list.stations, proposal{40, 75, 260, h.class_id}, 0, exclusions{nullptr, 0}, r);
    std::string text;
    format_study(h, r, false, text);
    // The status whole, the city in what is left of their 14 columns,
    // padded and cut by characters.
    const std::string want[] = {
        "CH  REL  CALL       SV CL  STATUS CITY    ST       KM",
        "260 co   W?X        FA A   CP MOD M\xc3\x89RIDA  NY ",
        "260 co   WC         FR A   PROPN  J\xc3\x89R\xc3\x94ME- NY ",
        "260 co   WB?        FM A   LICENSED-MOD J NY ",
    };
    const auto lines = lines_of(text);
    std::size_t found = 0;
    for (const std::string &w : want) {
        for (const std::string &line : lines) {
            if (line.compare(0, w.size(), w) != 0) continue;
            ++found;
            // The heading ends on VERDICT, a SHORT row two columns sooner.
            EXPECT_EQ(columns_of(line), &w == &want[0] ? 79U : 77U) << line;
        }
    }
    EXPECT_EQ(found, std::size(want)) << text;
}

TEST(Reports, CsvQuotesWhatNeedsIt) {
    const station_list list =
        read_text("call,channel,class,lat,lon,city\nWAAA,260,A,40.9,75,\"Smith, \"\"J\"\"\"\n");
    report_heading h{"x", &list, "40/75", 40, 75, 260, class_id(fm_domestic, "A"), 0, 0};
    study_result r;
    run_study(list.stations, proposal{40, 75, 260, h.class_id}, 0, exclusions{nullptr, 0}, r);
    std::string text;
    format_study(h, r, true, text);
    const auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0],
              "channel,mhz,relation,call,class,service,status,city,state,country,facility_id,lat,"
              "lon,km,km_rounded,required_km,margin_km,bearing,verdict,note");
    const std::string start = "260,99.9,co,WAAA,A,,,\"Smith, \"\"J\"\"\",,,,40.900000,75.000000,";
    EXPECT_EQ(lines[1].substr(0, start.size()), start);
    EXPECT_EQ(csv_rows(text)[1].size(), 20U);
}

}  // namespace
