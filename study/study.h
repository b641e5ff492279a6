// The three jobs on a list of judged stations: the study of one proposed
// facility, the channel finder (the same search for every channel at one
// site and class) and the audit of every pair of stations in the list.
// Distances are the sheet's distance, the km rounded as the rule rounds.
#ifndef TARVOLIN_STUDY_H
#define TARVOLIN_STUDY_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules.h"
#include "station.h"

namespace tarvolin {

enum class verdict {
    short_spaced,  // closer than the separation
    near,          // clears it by less than the buffer
    closest,       // the record of least margin of a relation with neither
    clear,         // a channel with no record short or near to it
    third,         // an LPFM site short on a third-adjacent channel where the
                   // rule sets no requirement
};

// The class id of a low-power FM site (LP, LP100, LP10, L1, L2), beside
// the domestic class ids of full-service sites.
constexpr int lpfm_site_class = -2;

// The class of a site by name, either case: a domestic class id, or
// lpfm_site_class, or -1 for no class a site can have.
int site_class_of(const char *name);

// The rule that judges the records of a station file for a site of the
// class.
judged_by rule_for_site(int class_id);

// The separation in km a site of the class needs from the station on
// channels of relation rel; -1 where the rule sets none.
int site_required_km(const station &s, int class_id, relation rel);

// Whether a spacing closer than that fails the rule: always, but for an
// LPFM site's third-adjacent spacings toward domestic stations and
// translators, which 73.807 does not require (THIRD rows).
bool site_spacing_required(const station &s, int class_id, relation rel);

// The facility a study is for: a U.S. class (an index into the domestic
// classes, or lpfm_site_class) on a channel at a site.
struct proposal {
    double lat;
    double lon;
    int channel;
    int class_id;
};

// The call signs and facility IDs to leave out of a study; call signs are
// compared without case.
struct exclusions {
    const char *const *ids;
    int count;
};

bool is_excluded(const station &s, const exclusions &out);

// A station against the proposed site.
struct study_row {
    int station;  // index into the station list
    relation rel;
    double km;
    double bearing;  // from the site to the station
    int km_rounded;
    int required_km;
    int margin_km;
    verdict kind;
    unsigned notes;
};

struct study_result {
    std::vector<study_row> rows;  // in the order of the report
    long long excluded;
    int shorts;
    int nears;
    int thirds;   // an LPFM site's third-adjacent rows that are short
    int related;  // stations on a related channel, excluded ones not counted
    // For an LPFM site: the stations within the distances at which a
    // station of maximum facilities would interfere with it, co-channel
    // and first-adjacent, in the order of the report.
    std::vector<study_row> interference;
};

// A station measured against a site on channel site_channel of relation
// rel, km away (rounded as the rule rounds), where the rule asks for
// required km, with the bearing from the site: SHORT below a margin of 0
// (THIRD for an LPFM site where the rule sets no third-adjacent
// requirement), NEAR below the buffer, CLOSEST otherwise; its notes.
study_row measure_station(const station &s, int site_channel, int class_id, relation rel, double km,
                          int rounded, int required, double bearing, int buffer);

// Sorts rows into the order of the report: channel, km rounded, call sign,
// file order.
void sort_study_rows(const std::vector<station> &stations, std::vector<study_row> &rows);

void run_study(const std::vector<station> &stations, const proposal &site, int buffer,
               const exclusions &out, study_result &result);

constexpr int fm_channel_count = fm_channel_last - fm_channel_first + 1;

struct channel_row {
    int channel;
    verdict kind;  // short_spaced, third, near or clear
    int short_count;
    int second_adjacent_shorts;  // of short_count, those the waiver of 73.807(e) may lift
    int third_count;             // an LPFM site's third-adjacent rows that are short
    bool has_worst;              // some station is related to the channel
    study_row worst;             // the one of least margin
};

struct channels_result {
    channel_row rows[fm_channel_count];
    long long excluded;
};

// The study for every channel at once: each station's distance from the
// site is computed once.
void run_channels(const std::vector<station> &stations, double lat, double lon, int class_id,
                  int buffer, const exclusions &out, channels_result &result);

// Whether an LPFM site short only on second-adjacent channels may ask for
// the waiver of 73.807(e): it has short rows, and all of them are
// second-adjacent toward domestic stations or translators.
bool second_adjacent_waiver(int shorts, int second_adjacent_shorts);

// A listed pair of stations; a comes first in the file. 32 bytes: the
// audit holds every listed pair until the report is written, and nothing
// more of them. Every distance between two stations north and west is
// below 23,000 km (90 degrees of latitude and 180 of longitude on the flat
// earth), so the kilometres fit in 16 bits.
struct audit_pair {
    int a;
    int b;
    double km;
    double bearing;  // from a to b
    std::int16_t margin_km;
    std::int16_t required_km;
    std::uint16_t notes;
    relation rel;

    int km_rounded() const { return margin_km + required_km; }
};

// The audit's pairs as sorted runs, to be merged as they are written:
// share k of the report holds the pairs from share_bounds[k - 1] (the
// first share from the start) to before share_bounds[k] (the last share
// to the end), taken from every run.
struct audit_result {
    std::vector<std::vector<audit_pair>> runs;  // each in the order of the report
    std::vector<int> call_rank;                 // each station's place in the order of call signs
    std::vector<audit_pair> share_bounds;
    long long listed = 0;    // pairs listed
    long long shorts = 0;    // of them, short-spaced (margin below 0)
    long long measured = 0;  // pairs whose distance was computed
    unsigned notes = 0;      // the notes that some pair carries
};

// About this many pairs a share of the report, at most about twice as
// many: a share is formatted and written in one piece, so this bounds the
// report's text held at once.
constexpr std::size_t audit_share_size = 1024;

// The audit through a grid of cells, over jobs threads (at least 1; fewer
// where the system cannot start them, down to this one alone, with the
// same result), cut into shares of about share_size pairs (the tests take
// small ones). Throws std::bad_alloc when the pairs do not fit in memory.
void run_audit(const std::vector<station> &stations, int buffer, int jobs, audit_result &result,
               std::size_t share_size = audit_share_size);

// Whether the list holds a U.S. LPFM station, whose pairs the audit judges
// by 73.807.
bool holds_lpfm_station(const std::vector<station> &stations);

// The audit judging every pair, the reference the grid is held to.
void audit_every_pair(const std::vector<station> &stations, int buffer, audit_result &result);

// The shares of the report: together, in order, every listed pair.
std::size_t audit_share_count(const audit_result &result);

// The pairs of one share in the order of the report, merged from the runs.
void audit_share_pairs(const audit_result &result, std::size_t share,
                       std::vector<audit_pair> &pairs);

// Every listed pair in the order of the report, all at once.
std::vector<audit_pair> audit_pairs_in_order(const audit_result &result);

}  // namespace tarvolin

#endif
