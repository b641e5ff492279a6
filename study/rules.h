// The rule applied to two facilities: how their channels relate, the
// separation their classes need, and the rounding of the distance.
#ifndef TARVOLIN_RULES_H
#define TARVOLIN_RULES_H

#include "fm_separations.h"

namespace tarvolin {

// The FM channels, and the reserved band at their start.
constexpr int fm_channel_first = 201;
constexpr int fm_channel_last = 300;
constexpr int fm_reserved_last = 220;

// A channel's frequency in tenths of a MHz, and back: channel = 200 +
// (MHz - 87.9) / 0.2, so 88.1 MHz is channel 201. A frequency of an even
// tenth, or below 87.9 MHz, is no channel: 0.
constexpr int fm_tenths_of_channel(int channel) { return 879 + 2 * (channel - 200); }
constexpr long fm_channel_of_tenths(long tenths) {
    if (tenths < 879 || (tenths - 879) % 2 != 0) return 0;
    return 200 + (tenths - 879) / 2;
}

// How two channels relate; IF is 53 or 54 channels apart. One byte, so
// that the audit's pairs stay small.
enum class relation : unsigned char { co, adj1, adj2, adj3, if53, if54, none };

// The relation of two channels, either way round.
relation relation_of(int channel_a, int channel_b);

// The channel differences at which relation_of finds a relation, taken
// from it: every one, and those from 0 upwards (for the pairs within one
// group, each met once).
struct channel_offsets {
    int count;
    int offset[2 * (fm_channel_last - fm_channel_first) + 1];
};
const channel_offsets &related_offsets();
const channel_offsets &related_offsets_up();

// The column of the tables for a relation (IF 53 and 54 share one).
fm_column column_of(relation rel);

// "co", "adj1", "adj2", "adj3", "if53", "if54".
const char *relation_name(relation rel);

// One end of a pair as the rule sees it: its table and its class there.
struct rule_end {
    fm_table table;
    int class_id;
};

// The separation in km that the two ends need on channels of relation
// rel (not none). A U.S. class against a Canadian or Mexican end is read
// as that country's table reads it. Two foreign ends have no U.S.
// separation: -1.
int required_km(rule_end a, rule_end b, relation rel);

// The distance rounded to the nearest kilometre: floor(km + 1/2), formed
// in long double, where the sum is exact.
int km_rounded(double km);

// The notes a row may carry, in the order in which they are written.
enum note_bits : unsigned {
    note_agreement_bit = 1U,
    note_beyond_bit = 2U,
    note_reserved_bit = 4U,
};

// The notes for a pair of ends of the given tables and channels at the
// distance km.
unsigned notes_for(fm_table a, int channel_a, fm_table b, int channel_b, double km);

}  // namespace tarvolin

#endif
