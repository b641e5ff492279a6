// The three jobs on a list of judged stations: the study of one proposed
// facility, the channel finder (the same search for every channel at one
// site and class) and the audit of every pair of stations in the list.
// Distances are the sheet's distance, the km rounded as the rule rounds.
#ifndef TARVOLIN_STUDY_H
#define TARVOLIN_STUDY_H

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

// A pair of stations; a comes first in the file.
struct audit_pair {
    int a;
    int b;
    relation rel;
    double km;
    double bearing;  // from a to b
    int km_rounded;
    int required_km;
    int margin_km;
    unsigned notes;
};

struct audit_result {
    std::vector<audit_pair> pairs;  // in the order of the report
    long long measured;             // pairs whose distance was computed
};

// Judges one pair, a before b in the file: true, with the pair filled in,
// when it is listed (related channels, a U.S. separation, not one
// facility, margin below the buffer).
bool judge_pair(const station &a, const station &b, int buffer, audit_pair &pair);

// Sorts pairs into the order of the report: margin, call signs, file
// order.
void sort_pairs(const std::vector<station> &stations, std::vector<audit_pair> &pairs);

// The audit through a grid of cells, over jobs threads (at least 1).
void run_audit(const std::vector<station> &stations, int buffer, int jobs, audit_result &result);

// The audit judging every pair, the reference the grid is held to.
void audit_every_pair(const std::vector<station> &stations, int buffer, audit_result &result);

}  // namespace tarvolin

#endif
