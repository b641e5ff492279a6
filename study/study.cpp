// The study of one proposed facility and the channel finder.
#include "study.h"

#include <algorithm>
#include <cstring>

#include "csv.h"
#include "geo.h"

namespace tarvolin {

namespace {

bool same_call(const char *a, const char *b) { return same_word_no_case(a, std::strlen(a), b); }

// Whether row x is closer to being short than row y: the smaller margin,
// of equal margins the nearer, then the call sign, then the file order.
bool closer_to_short(const std::vector<station> &stations, const study_row &x, const study_row &y) {
    if (x.margin_km != y.margin_km) return x.margin_km < y.margin_km;
    if (x.km != y.km) return x.km < y.km;
    const int calls = std::strcmp(stations[x.station].call, stations[y.station].call);
    if (calls != 0) return calls < 0;
    return x.station < y.station;
}

// A station measured against the site on a channel of relation rel.
study_row measure(const station &s, int site_channel, int class_id, relation rel, double km,
                  double bearing) {
    study_row row;
    row.station = s.index;
    row.rel = rel;
    row.km = km;
    row.bearing = bearing;
    row.km_rounded = km_rounded(km);
    row.required_km =
        required_km(rule_end{fm_domestic, class_id}, rule_end{s.table, s.class_id}, rel);
    row.margin_km = row.km_rounded - row.required_km;
    row.kind = verdict::closest;
    row.notes = notes_for(fm_domestic, site_channel, s.table, s.channel, km);
    return row;
}

// SHORT below a margin of 0, NEAR below the buffer; otherwise the row
// keeps the verdict it has.
void set_verdict(study_row &row, int buffer) {
    if (row.margin_km < 0)
        row.kind = verdict::short_spaced;
    else if (row.margin_km < buffer)
        row.kind = verdict::near;
}

}  // namespace

bool is_excluded(const station &s, const exclusions &out) {
    for (int i = 0; i < out.count; ++i) {
        const char *id = out.ids[i];
        if (same_call(s.call, id) ||
            (s.facility_id[0] != '\0' && std::strcmp(s.facility_id, id) == 0))
            return true;
    }
    return false;
}

void run_study(const std::vector<station> &stations, const proposal &site, int buffer,
               const exclusions &out, study_result &result) {
    result.rows.clear();
    result.excluded = 0;
    result.shorts = 0;
    result.nears = 0;
    result.related = 0;
    // For each column of relations: whether it has a SHORT or NEAR row,
    // and otherwise its row of least margin.
    bool listed[fm_columns] = {};
    bool has_closest[fm_columns] = {};
    study_row closest[fm_columns];
    for (const station &s : stations) {
        if (is_excluded(s, out)) {
            result.excluded++;
            continue;
        }
        const relation rel = relation_of(site.channel, s.channel);
        if (rel == relation::none) continue;
        result.related++;
        double bearing = 0.0;
        const double km = distance(site.lat, site.lon, s.lat, s.lon, &bearing);
        study_row row = measure(s, site.channel, site.class_id, rel, km, bearing);
        set_verdict(row, buffer);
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
        if (row.kind == verdict::near) result.nears++;
        result.rows.push_back(row);
    }
    for (int col = 0; col < fm_columns; ++col) {
        if (!listed[col] && has_closest[col]) result.rows.push_back(closest[col]);
    }
    std::sort(result.rows.begin(), result.rows.end(), [&](const study_row &x, const study_row &y) {
        const station &sx = stations[x.station];
        const station &sy = stations[y.station];
        if (sx.channel != sy.channel) return sx.channel < sy.channel;
        if (x.km_rounded != y.km_rounded) return x.km_rounded < y.km_rounded;
        const int calls = std::strcmp(sx.call, sy.call);
        if (calls != 0) return calls < 0;
        return x.station < y.station;
    });
}

void run_channels(const std::vector<station> &stations, double lat, double lon, int class_id,
                  int buffer, const exclusions &out, channels_result &result) {
    result.excluded = 0;
    for (int i = 0; i < fm_channel_count; ++i) {
        channel_row &c = result.rows[i];
        c.channel = fm_channel_first + i;
        c.kind = verdict::clear;
        c.short_count = 0;
        c.has_worst = false;
    }
    for (const station &s : stations) {
        if (is_excluded(s, out)) {
            result.excluded++;
            continue;
        }
        // One distance for every channel the station relates to.
        double bearing = 0.0;
        const double km = distance(lat, lon, s.lat, s.lon, &bearing);
        const channel_offsets &offsets = related_offsets();
        for (int k = 0; k < offsets.count; ++k) {
            const int channel = s.channel + offsets.offset[k];
            if (channel < fm_channel_first || channel > fm_channel_last) continue;
            channel_row &c = result.rows[channel - fm_channel_first];
            study_row row =
                measure(s, channel, class_id, relation_of(channel, s.channel), km, bearing);
            set_verdict(row, buffer);
            if (row.kind == verdict::short_spaced) {
                c.short_count++;
                c.kind = verdict::short_spaced;
            } else if (row.kind == verdict::near && c.kind == verdict::clear) {
                c.kind = verdict::near;
            }
            if (!c.has_worst || closer_to_short(stations, row, c.worst)) {
                c.worst = row;
                c.has_worst = true;
            }
        }
    }
}

}  // namespace tarvolin
