// The rule applied to two facilities: how their channels relate, the
// separation their classes need, and the rounding of the distance.
#ifndef TARVOLIN_RULES_H
#define TARVOLIN_RULES_H

#include <cstddef>

#include "fm_separations.h"
#include "lpfm_separations.h"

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
    note_translator_bit = 8U,  // an LPFM site against a translator
    note_waiver_bit = 16U,     // an LPFM site short on second-adjacent channels only
};

// The notes for a pair of ends of the given tables and channels at the
// distance km.
unsigned notes_for(fm_table a, int channel_a, fm_table b, int channel_b, double km);

// ---------------------------------------------------------------------------
// Low-power FM (47 CFR 73.807)

// Whether a class names a low-power FM station: LP, LP100, LP10, L1 or
// L2, letters compared without case.
bool is_lpfm_class(const char *text, std::size_t len);

// How an LPFM station protects a record: the row of the LPFM tables that
// applies to it, and for a station of Puerto Rico or the Virgin Islands
// the row of their own table as well, the larger distance holding.
struct lpfm_end {
    int row;     // index into lpfm_separations, -1 where LPFM does not protect it
    int pr_row;  // index into lpfm_separations, -1 where none
};

// The row of a table whose class, as a record writes it, is name (letters
// compared without case), through lpfm_classes_read_as; -1 where none.
int lpfm_row_of(lpfm_table table, const char *name, std::size_t len);

// The row by the rule's own name of it; -1 where none.
int lpfm_row_named(lpfm_table table, const char *row_name);

// The separation in km an LPFM station needs from the record on channels
// of relation rel, or -1 where the rule sets none.
int lpfm_required_km(const lpfm_end &e, relation rel);

// The distance within which an LPFM station may receive interference from
// the record at maximum facilities (co-channel and first-adjacent only),
// or -1 where the rule gives none.
int lpfm_no_interference_km(const lpfm_end &e, relation rel);

// Whether a short third-adjacent spacing to the record fails the rule.
// Toward domestic stations and translators 73.807 sets no third-adjacent
// requirement (the separation there decides which interference regime
// applies); toward Canadian and Mexican stations the agreements' tables
// are requirements in every column.
bool lpfm_third_adjacent_required(const lpfm_end &e);

// Whether a short spacing to the record on channels of relation rel may
// be waived under 73.807(e): second-adjacent, toward domestic stations and
// translators, never toward Canadian or Mexican ones, whose separations
// the agreements set.
bool lpfm_short_waivable(const lpfm_end &e, relation rel);

// The table of the row an end is judged by.
lpfm_table lpfm_table_of(const lpfm_end &e);

}  // namespace tarvolin

#endif
