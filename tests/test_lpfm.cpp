// The study for a low-power FM site (47 CFR 73.807): its tables against
// the rule's text, what the reader keeps for it, the study, the channel
// finder and the audit on small lists whose answers follow from the
// tables, and all three on a generated list against a brute force written
// from the rule's tables and the records as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "geo.h"
#include "lpfm_separations.h"
#include "report.h"
#include "rules.h"
#include "station.h"
#include "station_gen.h"
#include "study.h"
#include "study_rows.h"
#include "test_files.h"

namespace {

using namespace tarvolin;

// Checks the program's LPFM results along two separate paths that meet as text. One path goes
// through read_stations into run_study, run_channels or run_audit; the other keeps the records as
// strings, finds the rule's row by name with protection_of and required_of, and works out the rows
// by plain loops. Both sides are written in one layout keyed by the record's line in the file, so
// lists that keep different stations can still be compared. Station numbers in a result are
// positions in the list it was run on and mean nothing with another list.
const char *const table_names[lpfm_tables] = {"domestic", "puerto_rico_virgin_islands",
                                              "translator", "canada", "mexico"};

// The rule's tables as the reference file has them: by table and row
// name, the seven cells as written ("" for an empty one).
using reference_tables = std::map<std::pair<std::string, std::string>, std::vector<std::string>>;

// Row 0 is the heading and is skipped. The first two cells become the key, so in the stored vector
// cells 0 to 4 are the required distances and cells 5 and 6 the no-interference ones; required_of
// relies on these positions.
reference_tables reference() {
    const auto rows = csv_rows(file_text(TARVOLIN_TEST_DATA "/lpfm-separations.csv"));
    reference_tables t;
    for (std::size_t i = 1; i < rows.size(); ++i)
        t[{rows[i][0], rows[i][1]}] = std::vector<std::string>(rows[i].begin() + 2, rows[i].end());
    return t;
}

// A negative distance means the rule's cell is empty, which is not the same as a distance of 0,
// written as "0".
std::string cell_text(int km) { return km < 0 ? "" : std::to_string(km); }

TEST(LpfmSeparations, TheProgramsTablesAreTheRulesCellForCell) {
    const auto rows = csv_rows(file_text(TARVOLIN_TEST_DATA "/lpfm-separations.csv"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{
                           "table", "protected_class", "co_channel_km", "adjacent_200khz_km",
                           "adjacent_400khz_km", "adjacent_600khz_km", "if_10_6_10_8mhz_km",
                           "co_channel_no_interference_km", "adjacent_200khz_no_interference_km"}));
    // Equal counts, a match for each row of the file and no row of ours matched twice together
    // make the two tables correspond one to one; without the count, a surplus row of ours would go
    // unnoticed.
    ASSERT_EQ(rows.size() - 1, std::size(lpfm_separations))
        << "one row of ours per row of the rule";
    std::vector<bool> matched(std::size(lpfm_separations), false);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto &row = rows[i];
        // The cells are read by fixed position up to index 8, so a row of another length has to
        // stop the test before the loops below index it.
        ASSERT_EQ(row.size(), 9U) << "line " << i + 1;
        bool found = false;
        for (std::size_t k = 0; k < std::size(lpfm_separations); ++k) {
            const lpfm_separation &s = lpfm_separations[k];
            // table_names is indexed by the table's number, so its order has to follow the
            // numbering of lpfm_table. A table added there needs its name at the same place here.
            if (row[0] != table_names[s.table] || row[1] != s.protected_class) continue;
            EXPECT_FALSE(matched[k]);
            matched[k] = found = true;
            // Cells 2 to 6 of the file's row hold the required distances, cells 7 and 8 the
            // no-interference ones, as the heading checked above lays them out.
            for (int col = 0; col < fm_columns; ++col)
                EXPECT_EQ(cell_text(s.km[col]), row[2 + col])
                    << row[0] << " " << row[1] << " " << col;
            for (int col = 0; col < lpfm_ni_columns; ++col)
                EXPECT_EQ(cell_text(s.no_interference_km[col]), row[7 + col])
                    << row[0] << " " << row[1] << " no interference " << col;
        }
        EXPECT_TRUE(found) << "no row of ours for " << row[0] << " " << row[1];
    }
    // The audit's grid reaches as far as the largest full-service
    // separation; every LPFM one lies within it.
    for (const lpfm_separation &s : lpfm_separations)
        for (int km : s.km) EXPECT_LT(km, fm_separation_max_km);
}

TEST(LpfmSeparations, RequiredKmWithPuertoRicoTheLargerHolding) {
    // The class name is passed with its length, and the result is a row's position in
    // lpfm_separations or -1 where the table has no such class.
    const auto row = [](lpfm_table t, const char *c) { return lpfm_row_of(t, c, std::strlen(c)); };
    // An end holds the domestic or foreign row first and the Puerto Rico row second, -1 standing
    // for no second row. With both present the larger distance holds: co-channel class A gives 80
    // km, not the domestic 67.
    const lpfm_end pr_a{row(lpfm_domestic, "A"), row(lpfm_puerto_rico, "A")};
    const lpfm_end pr_b1{row(lpfm_domestic, "B1"), row(lpfm_puerto_rico, "B1")};
    const struct {
        lpfm_end end;
        relation rel;
        int required, no_interference;
    } cases[] = {
        {pr_a, relation::co, 80, 111},    // 67 and 92 domestic
        {pr_a, relation::adj3, 42, -1},   // 29 domestic
        {pr_b1, relation::adj1, 82, 82},  // 74 and 74 domestic
        {{row(lpfm_domestic, "C"), -1}, relation::adj2, 93, -1},
        {{row(lpfm_domestic, "d"), -1}, relation::adj1, 13, 13},  // case ignored
        {{row(lpfm_domestic, "A"), -1}, relation::if53, -1, -1},  // no domestic IF
        {{row(lpfm_domestic, "LPFM"), -1}, relation::adj2, -1, -1},
        {{row(lpfm_canada, "lp"), -1}, relation::adj3, 20, -1},  // the A1 row
        {{row(lpfm_canada, "A1"), -1}, relation::if54, 4, -1},
        {{row(lpfm_mexico, "LP"), -1}, relation::co, 27, -1},  // low power
        {{row(lpfm_mexico, "AA"), -1}, relation::adj2, 29, -1},
    };
    for (const auto &c : cases) {
        // A class name that finds no row gives -1, and the distance checks below would then be
        // about no row at all, so the test stops here instead.
        ASSERT_GE(c.end.row, 0);
        EXPECT_EQ(lpfm_required_km(c.end, c.rel), c.required) << relation_name(c.rel);
        EXPECT_EQ(lpfm_no_interference_km(c.end, c.rel), c.no_interference) << relation_name(c.rel);
    }
    EXPECT_EQ(row(lpfm_canada, "C3"), -1);
    EXPECT_EQ(row(lpfm_domestic, "L1"), -1);  // LPFM stations are read as such, not by class
}

TEST(LpfmSeparations, TheSiteClasses) {
    // Case does not matter, but the whole name has to match: LP10 and LP100 are site classes while
    // LP1 and a bare L are not.
    for (const char *name : {"LP", "lp100", "LP10", "l1", "L2"})
        EXPECT_EQ(site_class_of(name), lpfm_site_class) << name;
    EXPECT_EQ(site_class_of("c3"), 3);
    for (const char *name : {"D", "LP1", "L", "", "A1"}) EXPECT_EQ(site_class_of(name), -1) << name;
}

// ---------------------------------------------------------------------------
// What the reader keeps

const char header[] = "call,channel,class,service,state,country,facility_id,lat,lon\n";

// The text lives only as long as this call, so nothing in the returned list may point into it. The
// heading lacks the status and city columns that the generated files carry, so the reader cannot
// depend on fixed column positions.
station_list read_as(const std::string &lines, judged_by rule) {
    const std::string text = header + lines;
    station_list list;
    read_stations(text.data(), text.size(), list, station_options{false, rule});
    return list;
}

TEST(LpfmRecords, WhatAnLpfmSiteProtectsAndWhatTheFullServiceStudyKeeps) {
    const struct {
        const char *line;
        const char *table;  // the LPFM row's table, "" where LPFM does not protect it
        const char *row;
        const char *pr_row;  // "" where none
        bool lpfm_station;
        bool full_service;  // judged by the full-service rule
    } cases[] = {
        {"WA,250,A,FM,PA,,1", "domestic", "A", "", false, true},
        {"WB,250,A,FA,PA,US,2", "domestic", "A", "", false, true},  // an allotment
        {"WC,250,D,FM,PA,US,3", "domestic", "D", "", false, false},
        {"WD,250,L1,FL,PA,US,4", "domestic", "LPFM", "", true, false},
        {"WE,250,L2,,PA,US,5", "domestic", "LPFM", "", true, false},
        {"WF,250,lp,FM,PA,US,6", "domestic", "LPFM", "", true, false},
        {"WG,250,A,FL,PA,US,7", "domestic", "LPFM", "", true, false},  // service FL: an LPFM
        {"WH,250,D,FX,PA,US,8", "translator", "60 dBu contour 13.3 km or more", "", false, false},
        {"WI,250,D,FB,PA,US,9", "", "", "", false, false},  // a booster
        {"WJ,250,B,FM,PR,US,10", "domestic", "B", "B", false, true},
        {"WK,250,C3,FM,VI,US,11", "domestic", "C3", "", false, true},  // no C3 row there
        {"CA,250,LP,FM,,CA,", "canada", "A1 and low power", "", false, false},
        {"CB,250,A1,FM,,CA,", "canada", "A1 and low power", "", false, true},
        {"CC,250,C3,FM,,CA,", "", "", "", false, false},
        {"CD,250,A,FL,,CA,", "canada", "A", "", false, true},  // as written abroad
        {"XA,250,LP,FM,,MX,", "mexico", "low power", "", false, false},
        {"XB,250,AA,FM,,MX,", "mexico", "AA", "", false, true},
        {"WZ,250,Z,FM,PA,US,12", "", "", "", false, false},
    };
    for (const auto &c : cases) {
        // Each line is read three times as a file of one record, so a count of 1 or 0 tells
        // directly whether that rule keeps it. Under judged_by::both a record stays if either rule
        // wants it: the class D station is kept for LPFM alone, Canada's C3 for neither.
        const std::string line = std::string(c.line) + ",40,75\n";
        const station_list lp = read_as(line, judged_by::lpfm);
        const station_list fs = read_as(line, judged_by::full_service);
        const station_list both = read_as(line, judged_by::both);
        const bool protected_by_lpfm = c.table[0] != '\0';
        EXPECT_EQ(lp.counts.judged, protected_by_lpfm ? 1 : 0) << c.line;
        EXPECT_EQ(lp.counts.other_classes, protected_by_lpfm ? 0 : 1) << c.line;
        EXPECT_EQ(fs.counts.judged, c.full_service ? 1 : 0) << c.line;
        EXPECT_EQ(both.counts.judged, protected_by_lpfm || c.full_service ? 1 : 0) << c.line;
        // A list read for both rules also holds stations that only LPFM protects; they carry a
        // negative class_id, which is how they are told from those the full-service rule judges.
        if (!both.stations.empty()) EXPECT_EQ(both.stations[0].class_id >= 0, c.full_service);
        // Records that LPFM does not protect leave lp.stations empty, so the row checks below
        // apply only to the others.
        if (!protected_by_lpfm) continue;
        ASSERT_EQ(lp.stations.size(), 1U) << c.line;
        const station &s = lp.stations[0];
        EXPECT_EQ(table_names[lpfm_table_of(s.lpfm)], std::string(c.table)) << c.line;
        EXPECT_STREQ(lpfm_separations[s.lpfm.row].protected_class, c.row) << c.line;
        // pr_row is negative for most places, and has to be tested before it is used as an index.
        // The class C3 station in VI shows the mixed case: it keeps its domestic row and gets no
        // second one.
        EXPECT_EQ(s.lpfm.pr_row < 0 ? "" : lpfm_separations[s.lpfm.pr_row].protected_class,
                  std::string(c.pr_row))
            << c.line;
        EXPECT_EQ(s.lpfm_station, c.lpfm_station) << c.line;
    }
}

// ---------------------------------------------------------------------------
// The study and the channel finder on small lists

// An LPFM site at 40/75 on channel 260; the stations due north of it, 0.1
// degree of latitude about 11.1 km.
const char lpfm_lines[] =
    "WFULL,260,A,FM,PA,US,1,40.5,75\n"    // co: 56 km, A needs 67; no interference 92
    "WLPFM,261,L1,FL,PA,US,2,40.1,75\n"   // adj1: 11 km, LPFM needs 14
    "W262X,262,D,FX,PA,US,3,40.1,75\n"    // adj2: a translator, 21 km
    "WTHRD,263,B,FM,PA,US,4,40.3,75\n"    // adj3: 33 km, B 67, no requirement
    "CKAA,257,A,FM,,CA,,40.2,75\n"        // adj3 in Canada: 22 km, needed 40
    "WFARC,259,C,FM,PA,US,6,41.6,75\n"    // adj1: 178 km, C needs 120
    "WBOO,260,D,FB,PA,US,7,40.01,75\n"    // a booster: not protected
    "WIFX,206,A,FM,PA,US,8,40.01,75\n"    // if54 domestic: no separation
    "CIFX,207,A,FM,,CA,,41,75\n"          // if53 in Canada: 111 km, needed 7
    "WLP2,260,LP,FM,PA,US,10,40.4,75\n";  // co: 44 km, LPFM 24

TEST(LpfmStudy, ThirdAdjacentRowsTheTranslatorAndTheAgreements) {
    const station_list list = read_as(lpfm_lines, judged_by::lpfm);
    ASSERT_EQ(list.counts.judged, 9);
    ASSERT_EQ(list.counts.other_classes, 1);
    // The expected margins below rest on these rounded distances, so they are checked first: 0.5
    // degree is about 55.5 km and rounds up to 56, which against 67 gives -11.
    const double d[] = {0.1, 0.2, 0.3, 0.4, 0.5, 1.0, 1.6};
    const int want_km[] = {11, 22, 33, 44, 56, 111, 178};
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(km_rounded(km_between(40, 75, 40 + d[i], 75)), want_km[i]);

    study_result r;
    run_study(list.stations, proposal{40, 75, 260, lpfm_site_class}, 0, exclusions{nullptr, 0}, r);
    // Rows come in channel order. CIFX is listed although it is clear by 104 km, because its
    // relation has no short, third or near row; WLP2 (44-24=20) and WFARC (178-120=58) are left
    // out because WFULL and WLPFM already stand for theirs. The last number adds up the notes:
    // CIFX has 1 for an agreement and 4 for a channel up to 220.
    EXPECT_EQ(rows_of(list, r.rows),
              "CIFX if53 111-7=104 CLOSEST 5\n"
              "CKAA adj3 22-40=-18 SHORT 1\n"  // the agreement's third-adjacent is a requirement
              "WFULL co 56-67=-11 SHORT 0\n"
              "WLPFM adj1 11-14=-3 SHORT 0\n"
              "W262X adj2 11-21=-10 SHORT 8\n"
              "WTHRD adj3 33-67=-34 THIRD 0\n");
    EXPECT_EQ(r.shorts, 4);
    EXPECT_EQ(r.thirds, 1);
    EXPECT_EQ(r.nears, 0);
    // Nine stations are judged, but WIFX has no required distance at 54 channels, so eight relate
    // to the site.
    EXPECT_EQ(r.related, 8);
    // This list has its own, mostly larger, distances, and only co-channel and first-adjacent
    // stations can enter it. WFULL at 56 km is inside 92, while the short second-adjacent W262X
    // does not appear.
    EXPECT_EQ(rows_of(list, r.interference),
              "WFULL co 56-67=-11 SHORT 0\n"
              "WLPFM adj1 11-14=-3 SHORT 0\n");

    // The full-service study of the same file keeps only what 73.207
    // protects, as before: the A, B and C stations, and Canada's.
    const station_list full = read_as(lpfm_lines, judged_by::full_service);
    // The four left out are the LPFM stations WLPFM and WLP2, the translator W262X and the booster
    // WBOO.
    EXPECT_EQ(full.counts.judged, 6);
    EXPECT_EQ(full.counts.other_classes, 4);
}

TEST(LpfmStudy, ShortOnlyOnSecondAdjacentChannelsTheWaiver) {
    const char lines[] =
        "WSEC,252,C,FM,PA,US,1,40.5,75\n"  // adj2: 56 km, C needs 93
        "WSE2,248,A,FA,PA,US,2,40.2,75\n"  // adj2: 22 km, A needs 29
        "WCOX,250,A,FM,PA,US,3,41,75\n";   // co: 111 km, A needs 67
    const station_list list = read_as(lines, judged_by::lpfm);
    study_result r;
    run_study(list.stations, proposal{40, 75, 250, lpfm_site_class}, 0, exclusions{nullptr, 0}, r);
    // Both short rows are second-adjacent and domestic, so each carries 16, the waiver's note.
    // WCOX is not short and keeps 0, even though it stands in the same study.
    EXPECT_EQ(rows_of(list, r.rows),
              "WSE2 adj2 22-29=-7 SHORT 16\n"
              "WCOX co 111-67=44 CLOSEST 0\n"
              "WSEC adj2 56-93=-37 SHORT 16\n");
    // One short row of another relation, or a second-adjacent one toward
    // Canada (an agreement's distance, which no waiver lifts), and the
    // waiver is gone.
    for (const char *extra : {"WCO2,250,A,FM,PA,US,4,40.5,75\n", "CSEC,252,A,FM,,CA,,40.2,75\n"}) {
        const station_list more = read_as(std::string(lines) + extra, judged_by::lpfm);
        // The same r is filled again on each pass, so run_study has to start it afresh: the count
        // is the two shorts of the list plus the added one, not a running total.
        run_study(more.stations, proposal{40, 75, 250, lpfm_site_class}, 0, exclusions{nullptr, 0},
                  r);
        EXPECT_EQ(r.shorts, 3) << extra;
        for (const study_row &row : r.rows) EXPECT_EQ(row.notes & note_waiver_bit, 0U) << extra;
    }

    channels_result c;
    run_channels(list.stations, 40, 75, lpfm_site_class, 0, exclusions{nullptr, 0}, c);
    // The rows of a channels_result begin at fm_channel_first, so a channel number has to be
    // reduced by it before indexing.
    const channel_row &ch250 = c.rows[250 - fm_channel_first];
    EXPECT_EQ(ch250.kind, verdict::short_spaced);
    EXPECT_EQ(ch250.short_count, 2);
    EXPECT_EQ(ch250.second_adjacent_shorts, 2);
    // Moving the site up one channel turns WSEC from second-adjacent into first-adjacent, where a
    // waiver does not apply. WSE2 becomes third-adjacent, and its shortfall of 7 km no longer
    // counts as short.
    const channel_row &ch251 =
        c.rows[251 - fm_channel_first];  // WCOX adj1 111-56, WSEC adj1 56-120
    EXPECT_EQ(ch251.short_count, 1);
    EXPECT_EQ(ch251.second_adjacent_shorts, 0);
}

TEST(LpfmChannels, ThirdAdjacentOnlyIsNoShortChannel) {
    const station_list list = read_as(lpfm_lines, judged_by::lpfm);
    channels_result c;
    run_channels(list.stations, 40, 75, lpfm_site_class, 0, exclusions{nullptr, 0}, c);
    // Channel 266: WTHRD (263) is third-adjacent and nothing else relates.
    const channel_row &ch266 = c.rows[266 - fm_channel_first];
    EXPECT_EQ(ch266.kind, verdict::third);
    EXPECT_EQ(ch266.short_count, 0);
    EXPECT_EQ(ch266.third_count, 1);
    ASSERT_TRUE(ch266.has_worst);
    EXPECT_STREQ(list.stations[ch266.worst.station].call, "WTHRD");
    // Channel 260 is short; of its rows the short one of least margin is
    // the worst, not the third-adjacent WTHRD with a smaller margin.
    const channel_row &ch260 = c.rows[260 - fm_channel_first];
    EXPECT_EQ(ch260.kind, verdict::short_spaced);
    EXPECT_EQ(ch260.short_count, 4);
    EXPECT_EQ(ch260.third_count, 1);
    EXPECT_STREQ(list.stations[ch260.worst.station].call, "CKAA");
}

// ---------------------------------------------------------------------------
// The reports

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // For a last line without a newline, end is npos and substr takes the rest of the text. A
        // closing newline does not produce an empty line after it, while empty lines in between
        // are kept: "a\n\nb" gives three lines.
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Compares whole lines, so padding and column positions are part of what the report tests check; a
// plain search in the text would accept a line with something added at either end.
bool has_line(const std::string &text, const std::string &line) {
    const auto lines = lines_of(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(LpfmReports, TheHeadingTheInterferenceLinesAndTheCounts) {
    const station_list list = read_as(lpfm_lines, judged_by::lpfm);
    // Channel 220 is the last one that gets the line about TV channel 6, 201 lies well inside that
    // range and 260 outside it. The exact rows are checked for 260 alone, the channel lpfm_lines
    // is laid out for.
    for (int channel : {260, 220, 201}) {
        report_heading h{"f.csv", &list, "40/75", 40, 75, channel, lpfm_site_class, 0, 0};
        study_result r;
        run_study(list.stations, proposal{40, 75, channel, lpfm_site_class}, 0,
                  exclusions{nullptr, 0}, r);
        std::string text;
        format_study(h, r, false, text);
        EXPECT_EQ(lines_of(text)[0], "Spacing study, 47 CFR 73.807");
        EXPECT_EQ(has_line(text,
                           "TV channel 6: not checked (47 CFR 73.825 needs TV records, not "
                           "in an FM list)"),
                  channel <= 220)
            << channel;
        // At most 79 characters leaves a line short of the edge of an 80-column screen, so it
        // cannot wrap.
        for (const std::string &line : lines_of(text)) EXPECT_LE(line.size(), 79U) << line;
        if (channel != 260) continue;
        EXPECT_TRUE(has_line(text, "Channel:   260 (99.9 MHz), class LP, buffer 0 km"));
        EXPECT_TRUE(has_line(text,
                             "260 co   WFULL      56 km: receives interference from a maximum "
                             "class facility"));
        EXPECT_TRUE(has_line(text,
                             "261 adj1 WLPFM      11 km: receives interference from a maximum "
                             "class facility"));
        EXPECT_TRUE(has_line(text,
                             "263 adj3 WTHRD      FM B                  PA    33.31  67    -34   "
                             "0.00 THIRD"));
        EXPECT_TRUE(has_line(text,
                             "      translator contour not computed: the largest separation "
                             "applies"));
        EXPECT_TRUE(has_line(text, "4 SHORT, 0 NEAR, 1 THIRD"));
        std::string csv;
        // The flag true selects CSV output. The row sought is WTHRD's: 33 km against 67 is -34, at
        // a bearing of 0.00 because it lies due north.
        format_study(h, r, true, csv);
        EXPECT_NE(csv.find(",-34,0.00,THIRD,\n"), std::string::npos) << csv;
    }
}

// ---------------------------------------------------------------------------
// A generated list against a brute force from the rule's tables

// A record as the station file writes it.
struct written_record {
    long long line;
    std::string call, service, klass, status, state, country, facility_id;
    int channel;
    double lat, lon;
};

std::vector<written_record> written_records(const std::string &csv_text) {
    const auto rows = csv_rows(csv_text);
    // call,channel,class,service,status,city,state,country,facility_id,lat,lon
    std::vector<written_record> out;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto &r = rows[i];
        out.push_back(written_record{static_cast<long long>(i + 1), r[0], r[3], r[2], r[4], r[6],
                                     r[7], r[8], std::stoi(r[1]), std::stod(r[9]),
                                     std::stod(r[10])});
    }
    return out;
}

// What an LPFM station must keep from a record, as the rule says it: the
// table and row (and the Puerto Rico row), empty where it keeps nothing.
struct protection {
    // An empty table means that nothing is protected. pr_row is set only beside a domestic row,
    // where required_of takes the larger of the two distances.
    std::string table, row, pr_row;
};

// A record without a country counts as domestic.
bool is_us(const written_record &r) { return r.country.empty() || r.country == "US"; }

// The service or the class alone is enough, but only for a domestic record: a class LP station of
// Canada or Mexico is protected through its own country's table instead.
bool is_lpfm_station(const written_record &r) {
    return is_us(r) && (r.service == "FL" || r.klass == "L1" || r.klass == "L2" || r.klass == "LP");
}

protection protection_of(const reference_tables &t, const written_record &r) {
    const auto has = [&](const std::string &table, const std::string &row) {
        return t.count({table, row}) == 1;
    };
    protection p;
    // The order of the cases matters. The country comes first, so that FL or FX written abroad has
    // no domestic meaning; then boosters drop out whatever their class; then LPFM stations are
    // taken before the class is looked up; and translators are taken before their class D could
    // select the domestic D row.
    if (r.country == "CA") {
        p.table = "canada";
        p.row = r.klass == "A1" || r.klass == "LP" ? "A1 and low power" : r.klass;
    } else if (r.country == "MX") {
        p.table = "mexico";
        p.row = r.klass == "LP" ? "low power" : r.klass;
    } else if (!is_us(r) || r.service == "FB") {
        return protection{};
    } else if (is_lpfm_station(r)) {
        p = protection{"domestic", "LPFM", ""};
    } else if (r.service == "FX") {
        p = protection{"translator", "60 dBu contour 13.3 km or more", ""};
    } else {
        p = protection{"domestic", r.klass, ""};
        // A class without a row in the islands' table, such as C3, keeps its domestic row alone
        // instead of losing protection.
        if ((r.state == "PR" || r.state == "VI") && has("puerto_rico_virgin_islands", r.klass))
            p.pr_row = r.klass;
    }
    // Drops classes the chosen table does not list, such as C3 in Canada or an unknown Z. It also
    // guarantees that required_of, which looks rows up with at(), finds the row of whatever
    // protection is returned with a table.
    if (!has(p.table, p.row)) return protection{};
    return p;
}

bool abroad(const protection &p) { return p.table == "canada" || p.table == "mexico"; }

// The relation's column of the tables (IF 53 and 54 share one), -1 for
// channels that do not relate.
int column_of_channels(int a, int b) {
    // Channel differences 0 to 3 are at the same time the column numbers; 260 against 207 differs
    // by 53 and gives column 4. The order of the two channels does not matter.
    const int d = std::abs(a - b);
    if (d <= 3) return d;
    return d == 53 || d == 54 ? 4 : -1;
}

// The separation in km, -1 where the cell is empty.
int required_of(const reference_tables &t, const protection &p, int col) {
    // Must not be called with an empty protection, since at() throws for a missing row. The column
    // may also be 5 or 6 to read the no-interference distances.
    const std::string &cell = t.at({p.table, p.row})[col];
    int km = cell.empty() ? -1 : std::stoi(cell);
    if (!p.pr_row.empty()) {
        const std::string &pr = t.at({"puerto_rico_virgin_islands", p.pr_row})[col];
        // Since km is -1 where the domestic cell is empty, the maximum also covers a distance that
        // only the islands' table has. For a co-channel class A it is max(67, 80) = 80.
        if (!pr.empty()) km = std::max(km, std::stoi(pr));
    }
    return km;
}

int rounded_km(double km) {
    // Halves round up. The sum is formed in long double because in double a value just under a
    // half can round up to the next whole number when 0.5 is added, and floor would then give 1 km
    // too many.
    return static_cast<int>(std::floor(static_cast<long double>(km) + 0.5L));
}

struct brute_row {
    long long line;
    std::string call;
    int col, channel;
    double km;
    int rounded, required, margin;
    std::string kind;  // SHORT, THIRD, NEAR or "" (neither)
    // A sum of bits compared as a number with the program's own notes, so the values used here
    // have to stay equal to the program's.
    unsigned notes;
    bool waivable;      // second-adjacent toward a domestic station or translator
    bool interference;  // within the co-channel or first-adjacent no-interference distance
};

// Has to produce the same layout as program_rows, apart from the newline, which the caller adds.
// The call sign is left out because the line number already identifies the record.
std::string text_of(const brute_row &r) {
    return std::to_string(r.line) + " " + std::to_string(r.col) + " " + std::to_string(r.rounded) +
           "-" + std::to_string(r.required) + "=" + std::to_string(r.margin) + " " + r.kind + " " +
           std::to_string(r.notes);
}

// Every record an LPFM site at lat/lon on channel relates to, in file order.
std::vector<brute_row> brute_related(const reference_tables &t,
                                     const std::vector<written_record> &records, double lat,
                                     double lon, int channel, int buffer) {
    std::vector<brute_row> rows;
    for (const written_record &r : records) {
        const protection p = protection_of(t, r);
        const int col = column_of_channels(channel, r.channel);
        // Unprotected records have to go before required_of, which would throw for them; records
        // with an empty cell in the rule go right after it, because they impose no distance.
        if (p.table.empty() || col < 0) continue;
        const int required = required_of(t, p, col);
        if (required < 0) continue;
        brute_row b{r.line, r.call, col, r.channel, 0.0, 0, required, 0, "", 0U, false, false};
        double bearing = 0.0;
        b.km = distance(lat, lon, r.lat, r.lon, &bearing);
        b.rounded = rounded_km(b.km);
        // The margin comes from whole kilometres, so a station at 66.6 km against 67 has margin 0
        // and is not short.
        b.margin = b.rounded - required;
        // Third-adjacent shortfalls are THIRD at home but SHORT toward Canada and Mexico. NEAR
        // covers margins from 0 up to but not including the buffer: with a buffer of 10, margins 0
        // to 9 are near, and with a buffer of 0 there are none.
        if (b.margin < 0)
            b.kind = col == 3 && !abroad(p) ? "THIRD" : "SHORT";
        else if (b.margin < buffer)
            b.kind = "NEAR";
        // The bits are 1 for an agreement's table, 2 for more than 475 km, 4 for either channel at
        // 220 or below and 8 for a translator. The 475 km test uses the unrounded distance. Bit
        // 16, the waiver, depends on the other rows and is added later by brute_study.
        b.notes = (abroad(p) ? 1U : 0U) | (b.km > 475.0 ? 2U : 0U) |
                  (channel <= 220 || r.channel <= 220 ? 4U : 0U) |
                  (p.table == "translator" ? 8U : 0U);
        b.waivable = col == 2 && !abroad(p);
        // The no-interference distances stand in the last two columns.
        const int no_interference = col <= 1 ? required_of(t, p, 5 + col) : -1;
        // The comparison is strict, so a station at exactly the no-interference distance does not
        // count, and -1 marks a relation or cell without such a distance.
        b.interference = no_interference >= 0 && b.rounded < no_interference;
        rows.push_back(b);
    }
    return rows;
}

// Orders rows by margin, with the unrounded distance, call sign and line breaking ties. The line
// makes the order complete, so the closest or worst row does not depend on the order in which
// records are visited.
bool less_margin(const brute_row &x, const brute_row &y) {
    if (x.margin != y.margin) return x.margin < y.margin;
    if (x.km != y.km) return x.km < y.km;
    if (x.call != y.call) return x.call < y.call;
    return x.line < y.line;
}

// The study's rows: the SHORT, THIRD and NEAR ones, and of each relation
// with none the one of least margin; the waiver's note where every SHORT
// row may be waived; in order of channel, km, call sign and file.
std::vector<brute_row> brute_study(const std::vector<brute_row> &related) {
    std::vector<brute_row> rows;
    int shorts = 0;
    int waivable = 0;
    for (int col = 0; col < 5; ++col) {
        const brute_row *closest = nullptr;
        bool listed = false;
        // Only rows without a kind compete for closest, and the winner is used only if the
        // relation has listed nothing. A relation with one SHORT row thus never shows a clear one
        // beside it.
        for (const brute_row &r : related) {
            if (r.col != col) continue;
            if (!r.kind.empty()) {
                rows.push_back(r);
                listed = true;
                shorts += r.kind == "SHORT" ? 1 : 0;
                waivable += r.kind == "SHORT" && r.waivable ? 1 : 0;
            } else if (closest == nullptr || less_margin(r, *closest)) {
                closest = &r;
            }
        }
        if (!listed && closest != nullptr) {
            rows.push_back(*closest);
            // Changes the copy in rows, not the related row, which the caller goes on to use for
            // the channel's counts and worst row.
            rows.back().kind = "CLOSEST";
        }
    }
    // Needs a pass of its own after all five relations, because a short row in a later column can
    // still rule the waiver out for rows already collected.
    for (brute_row &r : rows)
        if (shorts > 0 && waivable == shorts && r.kind == "SHORT") r.notes |= 16U;
    // Unlike less_margin, this compares the rounded distance, so two stations that round to the
    // same kilometre are ordered by call sign even if one is slightly nearer.
    std::sort(rows.begin(), rows.end(), [](const brute_row &x, const brute_row &y) {
        if (x.channel != y.channel) return x.channel < y.channel;
        if (x.rounded != y.rounded) return x.rounded < y.rounded;
        if (x.call != y.call) return x.call < y.call;
        return x.line < y.line;
    });
    return rows;
}

std::string program_rows(const station_list &list, const std::vector<study_row> &rows) {
    std::string all;
    for (const study_row &r : rows) {
        // Indexed by the numeric value of the row's kind, so the names have to stay in the order
        // of that enumeration.
        const char *kinds[] = {"SHORT", "NEAR", "CLOSEST", "CLEAR", "THIRD"};
        all += std::to_string(list.stations[r.station].line) + " " +
               std::to_string(column_of(r.rel)) + " " + std::to_string(r.km_rounded) + "-" +
               std::to_string(r.required_km) + "=" + std::to_string(r.margin_km) + " " +
               kinds[static_cast<int>(r.kind)] + " " + std::to_string(r.notes) + "\n";
    }
    return all;
}

struct generated_list {
    std::string csv;
    std::vector<written_record> records;
};

generated_list generated(std::uint64_t seed, int n) {
    std::vector<station> stations;
    generate_lpfm_records(seed, n, stations);
    generated_list g;
    write_stations_csv(stations, g.csv);
    // The records are parsed back from the written text, not copied from the stations, so both
    // sides start from the same digits and any rounding done in writing the coordinates affects
    // them alike.
    g.records = written_records(g.csv);
    return g;
}

TEST(LpfmBruteForce, EveryRowOfTheStudyAndEveryChannel) {
    const reference_tables t = reference();
    const generated_list g = generated(20, 3000);
    station_list list;
    read_stations(g.csv.data(), g.csv.size(), list, station_options{false, judged_by::lpfm});
    // A line the reader refused would still be in the brute force's records, and the differences
    // that followed would say nothing about the study.
    ASSERT_EQ(list.counts.errors, 0);
    // The mix holds what the rule treats apart.
    int kinds[6] = {};
    for (const written_record &r : g.records) {
        const protection p = protection_of(t, r);
        kinds[0] += is_lpfm_station(r) ? 1 : 0;
        kinds[1] += p.table == "translator" ? 1 : 0;
        kinds[2] += !p.pr_row.empty() ? 1 : 0;
        kinds[3] += p.row == "D" ? 1 : 0;
        kinds[4] += p.row == "A1 and low power" || p.row == "low power" ? 1 : 0;
        kinds[5] += p.table.empty() ? 1 : 0;
    }
    // At least six records of each sort are demanded: LPFM stations, translators, records with an
    // islands' row, class D, foreign low power and unprotected ones. Otherwise a later match could
    // simply mean that a branch was not reached.
    for (int k : kinds) ASSERT_GT(k, 5);
    long long protected_count = 0;
    for (const written_record &r : g.records)
        protected_count += protection_of(t, r).table.empty() ? 0 : 1;
    EXPECT_EQ(list.counts.judged, protected_count);

    struct site {
        double lat, lon;
        int buffer;
    };
    // The second site lies in Puerto Rico, the third near the Canadian border and the fourth near
    // the Mexican one, which brings the other tables into play. Only the third has a buffer, so
    // NEAR can arise there and nowhere else.
    const site sites[] = {{40.0, 75.0, 0}, {18.4, 66.1, 0}, {45.2, 73.8, 10}, {32.6, 117.1, 0}};
    for (const site &st : sites) {
        channels_result channels;
        run_channels(list.stations, st.lat, st.lon, lpfm_site_class, st.buffer,
                     exclusions{nullptr, 0}, channels);
        int short_channels = 0;
        for (int ch = fm_channel_first; ch <= fm_channel_last; ++ch) {
            // The full list of related rows is kept beside the study's selection, because the
            // interference list and the channel's counts and worst row are also taken from rows
            // that the study does not show.
            const std::vector<brute_row> related =
                brute_related(t, g.records, st.lat, st.lon, ch, st.buffer);
            const std::vector<brute_row> want = brute_study(related);
            std::string want_text;
            for (const brute_row &r : want) want_text += text_of(r) + "\n";
            study_result r;
            run_study(list.stations, proposal{st.lat, st.lon, ch, lpfm_site_class}, st.buffer,
                      exclusions{nullptr, 0}, r);
            // Stops at the first site and channel that differ, since the checks that follow rest
            // on the same rows.
            ASSERT_EQ(program_rows(list, r.rows), want_text)
                << st.lat << "/" << st.lon << " " << ch;
            std::vector<long long> interference;
            for (const study_row &row : r.interference)
                interference.push_back(list.stations[row.station].line);
            std::vector<long long> want_interference;
            for (const brute_row &b : related)
                if (b.interference) want_interference.push_back(b.line);
            // Only the membership of the interference list is compared here: the program's lines
            // are sorted, and the expected ones are already in file order.
            std::sort(interference.begin(), interference.end());
            EXPECT_EQ(interference, want_interference) << ch;

            // The channel: SHORT before THIRD before NEAR; its worst row the
            // short one of least margin, else the third-adjacent one, else
            // any.
            int shorts = 0, thirds = 0, nears = 0, waivable = 0;
            const brute_row *worst = nullptr;
            // NEAR and clear rows share the last tier, where the margin alone separates them.
            // Without tiers a third-adjacent row of -34 would be taken as worst ahead of a short
            // one of -18.
            const auto tier = [](const brute_row &x) {
                return x.kind == "SHORT" ? 0 : x.kind == "THIRD" ? 1 : 2;
            };
            for (const brute_row &b : related) {
                shorts += b.kind == "SHORT" ? 1 : 0;
                waivable += b.kind == "SHORT" && b.waivable ? 1 : 0;
                thirds += b.kind == "THIRD" ? 1 : 0;
                nears += b.kind == "NEAR" ? 1 : 0;
                if (worst == nullptr || tier(b) < tier(*worst) ||
                    (tier(b) == tier(*worst) && less_margin(b, *worst)))
                    worst = &b;
            }
            const channel_row &c = channels.rows[ch - fm_channel_first];
            const verdict want_kind = shorts > 0   ? verdict::short_spaced
                                      : thirds > 0 ? verdict::third
                                      : nears > 0  ? verdict::near
                                                   : verdict::clear;
            EXPECT_EQ(c.kind, want_kind) << ch;
            EXPECT_EQ(c.short_count, shorts) << ch;
            EXPECT_EQ(c.third_count, thirds) << ch;
            // The program's answer is built from two counts, so it has to come out false when
            // there are no shorts at all, although 0 waivable equals 0 shorts.
            EXPECT_EQ(second_adjacent_waiver(c.short_count, c.second_adjacent_shorts),
                      shorts > 0 && waivable == shorts)
                << ch;
            // When nothing relates to the channel there is no worst row; a disagreement stops the
            // test before worst is used to index the list or is dereferenced.
            ASSERT_EQ(c.has_worst, worst != nullptr) << ch;
            if (worst != nullptr) EXPECT_EQ(list.stations[c.worst.station].line, worst->line) << ch;
            short_channels += shorts > 0 ? 1 : 0;
        }
        // Makes sure that the short branch was exercised at each site and the agreement above is
        // not merely between empty results.
        EXPECT_GT(short_channels, 0) << st.lat << "/" << st.lon;
    }
}

// The audit's pairs with an LPFM station at one end, by the rule.
std::vector<std::string> brute_lpfm_pairs(const reference_tables &t,
                                          const std::vector<written_record> &records, int buffer) {
    struct pair_found {
        // Positions in records, with a before b because j starts past i. The pair's text depends
        // on that order, so the program has to name the earlier record first as well.
        std::size_t a, b;
        int col, rounded, required, margin;
        unsigned notes;
        bool waivable;
    };
    std::vector<pair_found> pairs;
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t j = i + 1; j < records.size(); ++j) {
            const written_record &a = records[i];
            const written_record &b = records[j];
            if (!is_lpfm_station(a) && !is_lpfm_station(b)) continue;
            // The distance comes from the other end's row. Where both ends are LPFM stations the
            // choice makes no difference, as either gives the domestic LPFM row.
            const written_record &kept = is_lpfm_station(a) ? b : a;
            const protection p = protection_of(t, kept);
            const int col = column_of_channels(a.channel, b.channel);
            // Third-adjacent pairs count only toward Canada and Mexico; the audit leaves out the
            // domestic ones that the study reports as THIRD.
            if (p.table.empty() || col < 0 || (col == 3 && !abroad(p))) continue;
            const int required = required_of(t, p, col);
            if (required < 0) continue;
            // If either record has a facility number the numbers decide, so a numbered and an
            // unnumbered record are two facilities even under one call sign. Only when both lack a
            // number does the call sign decide.
            const bool one_facility = !a.facility_id.empty() || !b.facility_id.empty()
                                          ? a.facility_id == b.facility_id
                                          : a.call == b.call;
            if (one_facility) continue;
            double bearing = 0.0;
            const double km = distance(a.lat, a.lon, b.lat, b.lon, &bearing);
            const int rounded = rounded_km(km);
            // With a buffer of 0 only short pairs remain; with 30, pairs with margins from 0 to 29
            // are added.
            if (rounded - required >= buffer) continue;
            const unsigned notes = (abroad(p) ? 1U : 0U) | (km > 475.0 ? 2U : 0U) |
                                   (a.channel <= 220 || b.channel <= 220 ? 4U : 0U) |
                                   (p.table == "translator" ? 8U : 0U);
            pairs.push_back(pair_found{i, j, col, rounded, required, rounded - required, notes,
                                       col == 2 && !abroad(p)});
        }
    }
    // The waiver's note on the short pairs of an LPFM station all of whose
    // short pairs may be waived.
    std::map<std::size_t, std::pair<int, int>> shorts;  // station: shorts, waivable
    // Counting comes first because the note depends on all short pairs of a station. A station
    // with one second-adjacent short and one co-channel short counts 2 and 1, and gets no note
    // through either pair.
    for (const pair_found &p : pairs) {
        if (p.margin >= 0) continue;
        for (std::size_t end : {p.a, p.b}) {
            if (!is_lpfm_station(records[end])) continue;
            shorts[end].first++;
            shorts[end].second += p.waivable ? 1 : 0;
        }
    }
    for (pair_found &p : pairs) {
        if (p.margin >= 0) continue;
        // One qualifying LPFM end is enough for the note, so a pair of two LPFM stations carries
        // it even if the other end has shorts that cannot be waived.
        for (std::size_t end : {p.a, p.b}) {
            if (is_lpfm_station(records[end]) && shorts[end].first == shorts[end].second)
                p.notes |= 16U;
        }
    }
    // Smallest margin first, so the worst pairs lead. The positions at the end settle equal call
    // signs and make the order complete, which matters because the lists are compared element by
    // element.
    std::sort(pairs.begin(), pairs.end(), [&](const pair_found &x, const pair_found &y) {
        if (x.margin != y.margin) return x.margin < y.margin;
        if (records[x.a].call != records[y.a].call) return records[x.a].call < records[y.a].call;
        if (records[x.b].call != records[y.b].call) return records[x.b].call < records[y.b].call;
        if (x.a != y.a) return x.a < y.a;
        return x.b < y.b;
    });
    std::vector<std::string> out;
    out.reserve(pairs.size());
    for (const pair_found &p : pairs)
        out.push_back(std::to_string(records[p.a].line) + "-" + std::to_string(records[p.b].line) +
                      " " + std::to_string(p.col) + " " + std::to_string(p.rounded) + "-" +
                      std::to_string(p.required) + "=" + std::to_string(p.margin) + " " +
                      std::to_string(p.notes));
    return out;
}

// Writes the program's pair in the layout of brute_lpfm_pairs. It uses file lines, not positions,
// since the same station has different positions in lists read under different rules.
std::string pair_text(const station_list &list, const audit_pair &p) {
    return std::to_string(list.stations[p.a].line) + "-" + std::to_string(list.stations[p.b].line) +
           " " + std::to_string(column_of(p.rel)) + " " + std::to_string(p.km_rounded()) + "-" +
           std::to_string(p.required_km) + "=" + std::to_string(p.margin_km) + " " +
           std::to_string(p.notes);
}

TEST(LpfmBruteForce, TheAuditsLpfmPairsAndTheFullServicePairsUnchanged) {
    const reference_tables t = reference();
    const generated_list g = generated(21, 3000);
    station_list both;
    read_stations(g.csv.data(), g.csv.size(), both, station_options{false, judged_by::both});
    station_list full;
    read_stations(g.csv.data(), g.csv.size(), full,
                  station_options{false, judged_by::full_service});
    for (int buffer : {0, 30}) {
        audit_result r;
        run_audit(both.stations, buffer, 3, r);
        std::vector<std::string> lpfm_pairs;
        std::vector<std::string> full_service_pairs;
        for (const audit_pair &p : audit_pairs_in_order(r)) {
            // One LPFM end puts the pair with the LPFM ones; each group keeps the audit's order,
            // so the comparisons below check the order as well as the content.
            const bool lpfm = both.stations[p.a].lpfm_station || both.stations[p.b].lpfm_station;
            (lpfm ? lpfm_pairs : full_service_pairs).push_back(pair_text(both, p));
        }
        const std::vector<std::string> want = brute_lpfm_pairs(t, g.records, buffer);
        // Keeps two nearly empty lists from passing as agreement.
        ASSERT_GT(want.size(), 20U) << "too few pairs to show anything";
        EXPECT_EQ(lpfm_pairs, want) << buffer;

        audit_result before;
        // Audits the list read for the full-service rule alone. Having LPFM stations and
        // translators in the combined list must neither add, drop, reorder nor alter a pair
        // between other stations.
        run_audit(full.stations, buffer, 1, before);
        std::vector<std::string> want_full;
        for (const audit_pair &p : audit_pairs_in_order(before))
            want_full.push_back(pair_text(full, p));
        EXPECT_EQ(full_service_pairs, want_full) << buffer;
    }
}

}  // namespace
