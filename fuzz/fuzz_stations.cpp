// Station files of any bytes: read in either format, then the study, the
// channel finder and the audit on what was read. Checks what must hold
// whatever the input: every record line counted once, every station
// kept inside the ranges the distance takes, the audit's grid finding
// exactly the brute force's pairs, and the reports for a person within 79
// columns with no control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "report.h"
#include "station.h"
#include "study.h"

namespace {

using namespace tarvolin;

void check(bool ok) {
    if (!ok) std::abort();
}

void check_person_report(const std::string &text) {
    std::size_t column = 0;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n') {
            column = 0;
            continue;
        }
        check(u >= 0x20 && u != 0x7f);
        check(++column <= 79);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static station_list list;
    read_stations(reinterpret_cast<const char *>(data), size, list);
    const station_counts &c = list.counts;
    check(c.read == c.judged + c.other_classes + c.outside + c.errors);
    check(static_cast<long long>(list.stations.size()) == c.judged);
    for (const station &s : list.stations) {
        check(s.channel >= fm_channel_first && s.channel <= fm_channel_last);
        check(s.lat > 0.0 && s.lat < 90.0 && s.lon > 0.0 && s.lon < 180.0);
    }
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
    return 0;
}
