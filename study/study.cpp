// The study of one proposed facility and the channel finder.
#include "study.h"

#include <algorithm>
#include <cstring>

#include "csv.h"
#include "geo.h"

namespace tarvolin {

namespace {

// Judges FM stations by their distance from a proposed site, either for one channel or for every
// channel at once. run_study and run_channels both drop excluded stations, find the relation of
// the two channels, look up the separation and let measure_station turn the distance into a row
// with a verdict. Rows refer to their station by index, so the sorting and comparing functions
// need the same station list the rows were measured from. run_study collects rows and sorts them
// last, while run_channels keeps counts and a single worst row for each channel.
bool same_call(const char *a, const char *b) { return same_word_no_case(a, std::strlen(a), b); }

// How strongly a row speaks against its channel: a short row first, then
// a third-adjacent one, then the rest, by margin.
int tier_of(const study_row &row) {
    if (row.kind == verdict::short_spaced) return 0;
    if (row.kind == verdict::third) return 1;
    // NEAR and CLOSEST rows can share a tier because the margin alone orders them: a NEAR margin
    // is below the buffer, a CLOSEST one is not.
    return 2;
}

// Whether row x is closer to being short than row y: the short rows
// before the third-adjacent ones before the others, then the smaller
// margin, of equal margins the nearer, then the call sign, then the file
// order.
bool closer_to_short(const std::vector<station> &stations, const study_row &x, const study_row &y) {
    if (tier_of(x) != tier_of(y)) return tier_of(x) < tier_of(y);
    if (x.margin_km != y.margin_km) return x.margin_km < y.margin_km;
    if (x.km != y.km) return x.km < y.km;
    const int calls = std::strcmp(stations[x.station].call, stations[y.station].call);
    if (calls != 0) return calls < 0;
    return x.station < y.station;
}

// Whether an LPFM site is within the distance at which the station, at
// maximum facilities, would interfere with it.
bool receives_interference(const station &s, int class_id, const study_row &row) {
    if (class_id != lpfm_site_class) return false;
    const int km = lpfm_no_interference_km(s.lpfm, row.rel);
    // The limit itself is outside: with km at 30, a station rounded to 29 km counts and one
    // rounded to 30 does not.
    return km >= 0 && row.km_rounded < km;
}

}  // namespace

// Declared in study.h: a station as a row of the study.
study_row measure_station(const station &s, int site_channel, int class_id, relation rel, double km,
                          int rounded, int required, double bearing, int buffer) {
    study_row row;
    // This must be the station's position in the list, since the comparisons read
    // stations[row.station].
    row.station = s.index;
    row.rel = rel;
    row.km = km;
    row.bearing = bearing;
    row.km_rounded = rounded;
    row.required_km = required;
    // The margin comes from the rounded distance, not from km. With 67 required and a buffer of 5,
    // 66 gives -1 (SHORT or THIRD), 70 gives 3 (NEAR) and 72 gives 5, which stays CLOSEST. With a
    // buffer of 0 no row is NEAR.
    row.margin_km = row.km_rounded - row.required_km;
    row.kind = verdict::closest;
    row.notes = notes_for(fm_domestic, site_channel, s.table, s.channel, km);
    const bool lpfm = class_id == lpfm_site_class;
    if (lpfm && s.lpfm.row >= 0 && lpfm_table_of(s.lpfm) == lpfm_translator)
        row.notes |= note_translator_bit;
    if (row.margin_km < 0) {
        row.kind = site_spacing_required(s, class_id, rel) ? verdict::short_spaced : verdict::third;
    } else if (row.margin_km < buffer) {
        row.kind = verdict::near;
    }
    return row;
}

int site_class_of(const char *name) {
    const std::size_t len = std::strlen(name);
    if (is_lpfm_class(name, len)) return lpfm_site_class;
    return class_in_table(fm_domestic, field_text{name, len});
}

int site_required_km(const station &s, int class_id, relation rel) {
    if (class_id == lpfm_site_class) return lpfm_required_km(s.lpfm, rel);
    // A station without a class has no separation toward a full-service site; the -1 makes both
    // searches skip it. An LPFM site never gets here, as its separations come from s.lpfm.
    if (s.class_id < 0) return -1;
    return required_km(rule_end{fm_domestic, class_id}, rule_end{s.table, s.class_id}, rel);
}

bool site_spacing_required(const station &s, int class_id, relation rel) {
    return class_id != lpfm_site_class || rel != relation::adj3 ||
           lpfm_third_adjacent_required(s.lpfm);
}

judged_by rule_for_site(int class_id) {
    return class_id == lpfm_site_class ? judged_by::lpfm : judged_by::full_service;
}

bool second_adjacent_waiver(int shorts, int second_adjacent_shorts) {
    // Without the first test, a site with no short rows would pass as 0 == 0. Two shorts, both
    // second-adjacent, give true; three shorts with two such give false.
    return shorts > 0 && second_adjacent_shorts == shorts;
}

void sort_study_rows(const std::vector<station> &stations, std::vector<study_row> &rows) {
    // The station index as last key leaves no ties between different stations, so the order is
    // fixed even though std::sort is not stable.
    std::sort(rows.begin(), rows.end(), [&](const study_row &x, const study_row &y) {
        const station &sx = stations[x.station];
        const station &sy = stations[y.station];
        if (sx.channel != sy.channel) return sx.channel < sy.channel;
        if (x.km_rounded != y.km_rounded) return x.km_rounded < y.km_rounded;
        const int calls = std::strcmp(sx.call, sy.call);
        if (calls != 0) return calls < 0;
        return x.station < y.station;
    });
}

bool is_excluded(const station &s, const exclusions &out) {
    for (int i = 0; i < out.count; ++i) {
        const char *id = out.ids[i];
        // A facility ID must match exactly, and a station with an empty one can be excluded only
        // by its call sign.
        if (same_call(s.call, id) ||
            (s.facility_id[0] != '\0' && std::strcmp(s.facility_id, id) == 0))
            return true;
    }
    return false;
}

void run_study(const std::vector<station> &stations, const proposal &site, int buffer,
               const exclusions &out, study_result &result) {
    // The result is reset in full, so a caller may pass one that was used before.
    result.rows.clear();
    result.interference.clear();
    result.excluded = 0;
    result.shorts = 0;
    result.nears = 0;
    result.thirds = 0;
    result.related = 0;
    // For each column of relations: whether it has a SHORT, THIRD or NEAR
    // row, and otherwise its row of least margin.
    bool listed[fm_columns] = {};
    bool has_closest[fm_columns] = {};
    // An entry holds a row only once has_closest is set for its column.
    study_row closest[fm_columns];
    int second_adjacent_shorts = 0;
    for (const station &s : stations) {
        // Exclusion is tested before the relation, so the count takes in excluded stations on
        // unrelated channels too.
        if (is_excluded(s, out)) {
            result.excluded++;
            continue;
        }
        const relation rel = relation_of(site.channel, s.channel);
        if (rel == relation::none) continue;
        const int required = site_required_km(s, site.class_id, rel);
        if (required < 0) continue;
        result.related++;
        double bearing = 0.0;
        const double km = distance(site.lat, site.lon, s.lat, s.lon, &bearing);
        const study_row row = measure_station(s, site.channel, site.class_id, rel, km,
                                              km_rounded(km), required, bearing, buffer);
        // This comes before the verdict is looked at, so a station can be listed as interfering
        // even when its CLOSEST row is later dropped.
        if (receives_interference(s, site.class_id, row)) result.interference.push_back(row);
        const int col = column_of(rel);
        if (row.kind == verdict::closest) {
            if (!has_closest[col] || closer_to_short(stations, row, closest[col])) {
                closest[col] = row;
                has_closest[col] = true;
            }
            continue;
        }
        listed[col] = true;
        if (row.kind == verdict::short_spaced) result.shorts++;
        if (row.kind == verdict::short_spaced && lpfm_short_waivable(s.lpfm, rel))
            second_adjacent_shorts++;
        if (row.kind == verdict::near) result.nears++;
        if (row.kind == verdict::third) result.thirds++;
        result.rows.push_back(row);
    }
    for (int col = 0; col < fm_columns; ++col) {
        // A column's closest row is reported only when nothing in that column was SHORT, THIRD or
        // NEAR.
        if (!listed[col] && has_closest[col]) result.rows.push_back(closest[col]);
    }
    // The waiver depends on the totals, so the note can be set only after every station has been
    // counted.
    if (site.class_id == lpfm_site_class &&
        second_adjacent_waiver(result.shorts, second_adjacent_shorts)) {
        for (study_row &row : result.rows) {
            if (row.kind == verdict::short_spaced) row.notes |= note_waiver_bit;
        }
    }
    sort_study_rows(stations, result.rows);
    sort_study_rows(stations, result.interference);
}

void run_channels(const std::vector<station> &stations, double lat, double lon, int class_id,
                  int buffer, const exclusions &out, channels_result &result) {
    result.excluded = 0;
    for (int i = 0; i < fm_channel_count; ++i) {
        // Row i stands for channel fm_channel_first + i; the station loop below uses the inverse
        // to find its row.
        channel_row &c = result.rows[i];
        c.channel = fm_channel_first + i;
        c.kind = verdict::clear;
        c.short_count = 0;
        c.second_adjacent_shorts = 0;
        c.third_count = 0;
        c.has_worst = false;
    }
    for (const station &s : stations) {
        if (is_excluded(s, out)) {
            result.excluded++;
            continue;
        }
        // One distance for every channel the station relates to, rounded
        // once; the bearing (the same distance's) only for a row that
        // becomes a channel's worst.
        const double km = distance_km(lat, lon, s.lat, s.lon);
        const int rounded = km_rounded(km);
        // A negative value means the bearing has not been computed yet; once it is 0 or more, the
        // station's later channels reuse it.
        double bearing = -1.0;
        const channel_offsets &offsets = related_offsets();
        for (int k = 0; k < offsets.count; ++k) {
            const int channel = s.channel + offsets.offset[k];
            // Keeps the index into result.rows in range: offset -1 from a station on
            // fm_channel_first would give row -1.
            if (channel < fm_channel_first || channel > fm_channel_last) continue;
            const relation rel = relation_of(channel, s.channel);
            const int required = site_required_km(s, class_id, rel);
            if (required < 0) continue;
            channel_row &c = result.rows[channel - fm_channel_first];
            // The 0.0 is a placeholder bearing, replaced below before the row is stored.
            study_row row =
                measure_station(s, channel, class_id, rel, km, rounded, required, 0.0, buffer);
            // The verdict of the channel: SHORT before THIRD before NEAR.
            if (row.kind == verdict::short_spaced) {
                // The final verdict does not depend on station order: SHORT overwrites anything,
                // THIRD yields only to SHORT, and NEAR replaces only clear. NEAR, THIRD, SHORT and
                // SHORT, NEAR, THIRD both end as SHORT.
                c.short_count++;
                if (lpfm_short_waivable(s.lpfm, rel)) c.second_adjacent_shorts++;
                c.kind = verdict::short_spaced;
            } else if (row.kind == verdict::third) {
                c.third_count++;
                if (c.kind != verdict::short_spaced) c.kind = verdict::third;
            } else if (row.kind == verdict::near && c.kind == verdict::clear) {
                c.kind = verdict::near;
            }
            // CLOSEST rows compete here too, so a channel that stays clear still has a worst row
            // if some station relates to it.
            if (!c.has_worst || closer_to_short(stations, row, c.worst)) {
                if (bearing < 0.0) distance(lat, lon, s.lat, s.lon, &bearing);
                row.bearing = bearing;
                c.worst = row;
                c.has_worst = true;
            }
        }
    }
}

}  // namespace tarvolin
