// The separations of the three tables, looked up by class ids, and the
// reading of U.S. classes against the Canadian and the Mexican tables.
#include "rules.h"

#include <cstring>
#include <iterator>

#include "csv.h"
#include "geo.h"
#include "roundings.h"
#include "station.h"

namespace tarvolin {

namespace {

// The tables by class ids, both ways round; -1 where a table has no row.
struct separation_grid {
    int km[fm_tables][fm_classes_max][fm_classes_max][fm_columns];
    // The class id in a foreign table of each U.S. class id.
    int us_abroad[fm_tables][fm_classes_max];
};

int class_id_of(fm_table table, const char *name) {
    return class_in_table(table, field_text{name, std::strlen(name)});
}

// The differences d with a relation of 0 and d, those below 0 included or
// not, in order of their size.
channel_offsets offsets_from(int lowest) {
    // Over a span that reaches 54, a lowest of minus the span gives 0, 1, -1, 2, -2, 3, -3, 53,
    // -53, 54, -54, while a lowest of 0 gives 0, 1, 2, 3, 53, 54. The offset array must have room
    // for the longer list.
    channel_offsets o{};
    for (int d = 0; d <= fm_channel_last - fm_channel_first; ++d) {
        if (relation_of(0, d) == relation::none) continue;
        o.offset[o.count++] = d;
        // Zero is its own negative, so without the first test it would be entered twice.
        if (d != 0 && -d >= lowest) o.offset[o.count++] = -d;
    }
    return o;
}

separation_grid make_grid() {
    separation_grid g;
    // The grid starts uninitialised, so this fill has to come before the rows are entered:
    // required_km returns a cell as it stands, and -1 there means no separation.
    for (auto &table : g.km)
        for (auto &row : table)
            for (auto &cell : row)
                for (int &km : cell) km = -1;
    for (const fm_separation &s : fm_separations) {
        // Both names must be known in their table, because the ids index the grid directly.
        const int a = class_id_of(s.table, s.class_a);
        const int b = class_id_of(s.table, s.class_b);
        for (int col = 0; col < fm_columns; ++col) {
            g.km[s.table][a][b][col] = s.km[col];
            // The mirrored entry lets required_km take its two ends in either order.
            g.km[s.table][b][a][col] = s.km[col];
        }
    }
    for (int t = 0; t < fm_tables; ++t) {
        for (int us = 0; us < fm_classes_max; ++us) {
            const char *name = fm_classes[fm_domestic][us];
            for (const fm_class_reading &reading : fm_us_class_abroad) {
                // The search goes on with the new name, so a reading whose result is listed
                // further down is read again; the order of the entries matters.
                if (std::strcmp(reading.us_class, name) == 0) name = reading.read_as;
            }
            // U.S. classes keep their own ids in the domestic table. A negative id for a foreign
            // one is stored as it is and turned into -1 by required_km.
            g.us_abroad[t][us] =
                t == fm_domestic ? us : class_id_of(static_cast<fm_table>(t), name);
        }
    }
    return g;
}

const separation_grid &grid() {
    // Built on the first call and constant afterwards; the language makes this initialisation
    // happen once even if several threads arrive together.
    static const separation_grid g = make_grid();
    return g;
}

}  // namespace

relation relation_of(int channel_a, int channel_b) {
    // The size of the difference alone decides, so the order of the channels is irrelevant: 201
    // with 254 and 254 with 201 both give 53, if53.
    const int d = channel_a > channel_b ? channel_a - channel_b : channel_b - channel_a;
    switch (d) {
    case 0:
        return relation::co;
    case 1:
        return relation::adj1;
    case 2:
        return relation::adj2;
    case 3:
        return relation::adj3;
    case 53:
        return relation::if53;
    case 54:
        return relation::if54;
    default:
        return relation::none;
    }
}

fm_column column_of(relation rel) {
    switch (rel) {
    case relation::co:
        return fm_co;
    case relation::adj1:
        return fm_adj1;
    case relation::adj2:
        return fm_adj2;
    case relation::adj3:
        return fm_adj3;
    case relation::if53:
    case relation::if54:
    case relation::none:
        break;
    }
    // Both intermediate-frequency relations share one column. None ends here too, so callers must
    // rule it out first or they would read a real distance for unrelated channels.
    return fm_if;
}

const char *relation_name(relation rel) {
    switch (rel) {
    case relation::co:
        return "co";
    case relation::adj1:
        return "adj1";
    case relation::adj2:
        return "adj2";
    case relation::adj3:
        return "adj3";
    case relation::if53:
        return "if53";
    case relation::if54:
        return "if54";
    case relation::none:
        break;
    }
    return "";
}

const channel_offsets &related_offsets() {
    static const channel_offsets both = offsets_from(-(fm_channel_last - fm_channel_first));
    return both;
}

const channel_offsets &related_offsets_up() {
    static const channel_offsets up = offsets_from(0);
    return up;
}

int required_km(rule_end a, rule_end b, relation rel) {
    if (rel == relation::none) return -1;
    // Two foreign ends have no table here, even when both are of the same country.
    if (a.table != fm_domestic && b.table != fm_domestic) return -1;
    const separation_grid &g = grid();
    // Against a foreign end, the U.S. end's class as that table reads it.
    const fm_table table = a.table != fm_domestic ? a.table : b.table;
    // A domestic class id is used as an index before the check below, so it must already be in
    // range; a negative foreign id is caught by that check. With two domestic ends the table is
    // the domestic one, which maps each id to itself.
    const int ca = a.table == fm_domestic ? g.us_abroad[table][a.class_id] : a.class_id;
    const int cb = b.table == fm_domestic ? g.us_abroad[table][b.class_id] : b.class_id;
    if (ca < 0 || cb < 0) return -1;
    return g.km[table][ca][cb][column_of(rel)];
}

int km_rounded(double km) { return static_cast<int>(fm_whole(km)); }

unsigned notes_for(fm_table a, int channel_a, fm_table b, int channel_b, double km) {
    unsigned notes = 0;
    if (a != fm_domestic || b != fm_domestic) notes |= note_agreement_bit;
    // The distance is compared unrounded, and one exactly at the limit gets no note. The three
    // notes are independent, so a pair can carry all of them.
    if (km > flat_earth_limit_km) notes |= note_beyond_bit;
    if (channel_a <= fm_reserved_last || channel_b <= fm_reserved_last) notes |= note_reserved_bit;
    return notes;
}

// ---------------------------------------------------------------------------
// Low-power FM

bool is_lpfm_class(const char *text, std::size_t len) {
    for (const char *name : {"LP", "LP100", "LP10", "L1", "L2"}) {
        if (same_word_no_case(text, len, name)) return true;
    }
    return false;
}

int lpfm_row_named(lpfm_table table, const char *row_name) {
    for (std::size_t i = 0; i < std::size(lpfm_separations); ++i) {
        const lpfm_separation &s = lpfm_separations[i];
        // The table must match as well as the name, since the result is an index into the one
        // array that holds the rows of all the tables.
        if (s.table == table && std::strcmp(s.protected_class, row_name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int lpfm_row_of(lpfm_table table, const char *name, std::size_t len) {
    if (len == 0) return -1;
    for (const lpfm_class_reading &reading : lpfm_classes_read_as) {
        // Readings are tried before the rows' own names and settle the matter: if the row a
        // reading names is not found, the answer is -1 and the loop below is not reached.
        if (reading.table == table && same_word_no_case(name, len, reading.written))
            return lpfm_row_named(table, reading.row);
    }
    for (std::size_t i = 0; i < std::size(lpfm_separations); ++i) {
        const lpfm_separation &s = lpfm_separations[i];
        if (s.table == table && same_word_no_case(name, len, s.protected_class))
            return static_cast<int>(i);
    }
    return -1;
}

int lpfm_required_km(const lpfm_end &e, relation rel) {
    if (e.row < 0 || rel == relation::none) return -1;
    const int col = column_of(rel);
    const int km = lpfm_separations[e.row].km[col];
    if (e.pr_row < 0) return km;
    const int pr_km = lpfm_separations[e.pr_row].km[col];
    // With a second row the larger distance governs: 67 and 80 give 80. A -1 in one row therefore
    // never hides a distance in the other.
    return pr_km > km ? pr_km : km;
}

int lpfm_no_interference_km(const lpfm_end &e, relation rel) {
    // These distances exist for co-channel and first-adjacent only, in an array with its own
    // column numbers, so column_of must not be used for it.
    if (e.row < 0 || (rel != relation::co && rel != relation::adj1)) return -1;
    const int col = rel == relation::co ? lpfm_ni_co : lpfm_ni_adj1;
    const int km = lpfm_separations[e.row].no_interference_km[col];
    if (e.pr_row < 0) return km;
    const int pr_km = lpfm_separations[e.pr_row].no_interference_km[col];
    return pr_km > km ? pr_km : km;
}

// The row is not checked here, so callers must have one that is not negative.
lpfm_table lpfm_table_of(const lpfm_end &e) { return lpfm_separations[e.row].table; }

bool lpfm_third_adjacent_required(const lpfm_end &e) {
    const lpfm_table t = lpfm_table_of(e);
    return t == lpfm_canada || t == lpfm_mexico;
}

bool lpfm_short_waivable(const lpfm_end &e, relation rel) {
    // The row is tested before the call that indexes with it; keep this order.
    return rel == relation::adj2 && e.row >= 0 && !lpfm_third_adjacent_required(e);
}

}  // namespace tarvolin
