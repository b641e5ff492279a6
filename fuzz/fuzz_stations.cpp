// Station files of any bytes: read in either format, then the study, the
// channel finder and the audit on what was read. Checks what must hold
// whatever the input: every record line counted once, every station
// kept inside the ranges the distance takes, the audit's grid finding
// exactly the brute force's pairs, and the reports for a person within 79
// columns with no control character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "report.h"
#include "shown_text.h"
#include "station.h"
#include "study.h"

namespace {

using namespace tarvolin;

void check(bool ok) {
    if (!ok) std::abort();
}

// Columns are characters: a byte of 0x80 or more must be part of a
// UTF-8 character that is shown as it is (no C1 control, nothing that is
// not UTF-8).
void check_person_report(const std::string &text) {
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char u = static_cast<unsigned char>(text[i]);
        if (u == '\n') {
            column = 0;
            ++i;
            continue;
        }
        check(u >= 0x20 && u != 0x7f);
        std::size_t n = 1;
        if (u >= 0x80) {
            char shown[4];
            std::size_t shown_len = 0;
            n = next_shown(text.data() + i, text.size() - i, shown, shown_len);
            check(shown_len == n && std::memcmp(shown, text.data() + i, n) == 0);
        }
        i += n;
        check(++column <= 79);
    }
}

// What must hold of a list read from any bytes.
void check_list(const station_list &list) {
    const station_counts &c = list.counts;
    check(c.read == c.judged + c.other_classes + c.deleted + c.auxiliaries + c.allotments_in_use +
                        c.outside + c.errors);
    check(static_cast<long long>(list.stations.size()) == c.judged);
    check(static_cast<long long>(list.errors.size()) == c.errors);
    for (const station &s : list.stations) {
        check(s.channel >= fm_channel_first && s.channel <= fm_channel_last);
        check(s.lat > 0.0 && s.lat < 90.0 && s.lon > 0.0 && s.lon < 180.0);
    }
}

bool same_list(const station_list &a, const station_list &b) {
    if (a.format != b.format || a.unreadable != b.unreadable ||
        a.stations.size() != b.stations.size() || a.errors.size() != b.errors.size() ||
        a.counts.read != b.counts.read || a.counts.other_classes != b.counts.other_classes ||
        a.counts.outside != b.counts.outside)
        return false;
    for (std::size_t i = 0; i < a.stations.size(); ++i)
        if (a.stations[i].line != b.stations[i].line || a.stations[i].lat != b.stations[i].lat ||
            a.stations[i].lon != b.stations[i].lon)
            return false;
    for (std::size_t i = 0; i < a.errors.size(); ++i)
        if (a.errors[i].line != b.errors[i].line ||
            std::strcmp(a.errors[i].what, b.errors[i].what) != 0)
            return false;
    return true;
}

// The input fed in pieces of one size, as a file is read: the same list
// as the input read whole.
void check_in_pieces(const std::string &text, std::size_t piece, const station_list &whole) {
    static station_list list;
    station_reader *r = stations_begin(list, station_options{false, judged_by::full_service});
    for (std::size_t at = 0; at < text.size(); at += piece)
        stations_feed(*r, text.data() + at, std::min(piece, text.size() - at));
    stations_end(r);
    check(same_list(list, whole));
}

// The input as it is, with its LFs made lone CRs (old Mac files), and after
// a line of the other format, so that both readers meet the other's lines.
std::string variant(const std::string &text, int which) {
    if (which == 1) {
        std::string cr = text;
        for (char &c : cr)
            if (c == '\n') c = '\r';
        return cr;
    }
    if (which == 2) return "call,channel,class,lat,lon\n" + text;
    if (which == 3)
        return "|WAAA|97.9 "
               "MHz|FM|250|ND|-|A|-|LIC|TOWN|PA|US|-|-|-|-|-|1|N|40|30|0|W|75|15|0|-|-|-|"
               "-|-|-|-|-|-|-|-|\n" +
               text;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static station_list list;
    const std::string input(reinterpret_cast<const char *>(data), size);
    for (int which = 1; which <= 3; ++which) {
        const std::string text = variant(input, which);
        read_stations(text.data(), text.size(), list);
        check_list(list);
        check_in_pieces(text, 1 + size % 13, list);
    }
    read_stations(input.data(), input.size(), list);
    check_list(list);
    check_in_pieces(input, 1 + size % 7, list);
    if (list.unreadable) return 0;

    report_heading h{"fuzz", &list, "40/75", 40.0, 75.0, 250, 2, 25, 0};
    std::string text;
    study_result study;
    run_study(list.stations, proposal{40.0, 75.0, 250, 2}, h.buffer, exclusions{nullptr, 0}, study);
    format_study(h, study, false, text);
    static channels_result channels;
    run_channels(list.stations, 40.0, 75.0, 2, h.buffer, exclusions{nullptr, 0}, channels);
    format_channels(h, channels, false, text);

    audit_result grid;
    audit_result brute;
    run_audit(list.stations, h.buffer, 2, grid);
    audit_every_pair(list.stations, h.buffer, brute);
    const std::vector<audit_pair> grid_pairs = audit_pairs_in_order(grid);
    const std::vector<audit_pair> brute_pairs = audit_pairs_in_order(brute);
    check(grid_pairs.size() == brute_pairs.size());
    for (std::size_t i = 0; i < grid_pairs.size(); ++i) {
        check(grid_pairs[i].a == brute_pairs[i].a && grid_pairs[i].b == brute_pairs[i].b);
        check(grid_pairs[i].km == brute_pairs[i].km);
    }
    format_audit(h, grid, false, text);
    check_person_report(text);

    // The same file for a low-power FM site, on a reserved-band channel,
    // and the audit with its LPFM stations' pairs.
    static station_list lpfm;
    read_stations(input.data(), input.size(), lpfm, station_options{false, judged_by::lpfm});
    check_list(lpfm);
    report_heading hl{"fuzz", &lpfm, "40/75", 40.0, 75.0, 210, lpfm_site_class, 25, 0};
    std::string lpfm_text;
    run_study(lpfm.stations, proposal{40.0, 75.0, 210, lpfm_site_class}, hl.buffer,
              exclusions{nullptr, 0}, study);
    format_study(hl, study, false, lpfm_text);
    run_channels(lpfm.stations, 40.0, 75.0, lpfm_site_class, hl.buffer, exclusions{nullptr, 0},
                 channels);
    format_channels(hl, channels, false, lpfm_text);
    static station_list both;
    read_stations(input.data(), input.size(), both, station_options{false, judged_by::both});
    check_list(both);
    check(both.counts.judged >= list.counts.judged && both.counts.judged >= lpfm.counts.judged);
    hl.list = &both;
    run_audit(both.stations, hl.buffer, 2, grid);
    audit_every_pair(both.stations, hl.buffer, brute);
    check(audit_pairs_in_order(grid).size() == audit_pairs_in_order(brute).size());
    format_audit(hl, grid, false, lpfm_text);
    check_person_report(lpfm_text);
    return 0;
}
