// The minimum distance separations that a low-power FM (LPFM) station must
// keep under 47 CFR 73.807, in kilometres: from full-service stations,
// Class D and other LPFM stations (the domestic table), from stations of
// Puerto Rico and the Virgin Islands, from FM translators, and from
// Canadian and Mexican stations. One row per class protected, one column
// per relation of the channels, as the FM tables have them, and the two
// distances within which an LPFM station may receive interference from a
// co-channel or first-adjacent station of maximum facilities. The rule's
// one "second and third adjacent" figure stands in both of those columns;
// -1 (no_separation) marks a cell the rule leaves empty.
#ifndef TARVOLIN_LPFM_SEPARATIONS_H
#define TARVOLIN_LPFM_SEPARATIONS_H

#include "fm_separations.h"

namespace tarvolin {

enum lpfm_table {
    lpfm_domestic,
    lpfm_puerto_rico,  // also the Virgin Islands
    lpfm_translator,
    lpfm_canada,
    lpfm_mexico,
    lpfm_tables
};

// A cell the rule leaves empty.
constexpr int no_separation = -1;

// The two columns of "no interference received" distances.
enum lpfm_no_interference_column { lpfm_ni_co, lpfm_ni_adj1, lpfm_ni_columns };

struct lpfm_separation {
    const char *protected_class;  // as the rule names the row
    lpfm_table table;
    int km[fm_columns];
    int no_interference_km[lpfm_ni_columns];
};

inline constexpr lpfm_separation lpfm_separations[] = {
    {"LPFM", lpfm_domestic, {24, 14, -1, -1, -1}, {24, 14}},
    {"D", lpfm_domestic, {24, 13, 6, 6, -1}, {24, 13}},
    {"A", lpfm_domestic, {67, 56, 29, 29, -1}, {92, 56}},
    {"B1", lpfm_domestic, {87, 74, 46, 46, -1}, {119, 74}},
    {"B", lpfm_domestic, {112, 97, 67, 67, -1}, {143, 97}},
    {"C3", lpfm_domestic, {78, 67, 40, 40, -1}, {119, 67}},
    {"C2", lpfm_domestic, {91, 80, 53, 53, -1}, {143, 84}},
    {"C1", lpfm_domestic, {111, 100, 73, 73, -1}, {178, 111}},
    {"C0", lpfm_domestic, {122, 111, 84, 84, -1}, {193, 130}},
    {"C", lpfm_domestic, {130, 120, 93, 93, -1}, {203, 142}},
    {"A", lpfm_puerto_rico, {80, 70, 42, 42, -1}, {111, 70}},
    {"B1", lpfm_puerto_rico, {95, 82, 53, 53, -1}, {128, 82}},
    {"B", lpfm_puerto_rico, {138, 123, 92, 92, -1}, {179, 123}},
    {"60 dBu contour 13.3 km or more", lpfm_translator, {39, 28, 21, 21, -1}, {67, 35}},
    {"60 dBu contour over 7.3 and under 13.3 km", lpfm_translator, {32, 21, 14, 14, -1}, {51, 26}},
    {"60 dBu contour 7.3 km or less", lpfm_translator, {26, 15, 8, 8, -1}, {30, 16}},
    {"A1 and low power", lpfm_canada, {45, 30, 21, 20, 4}, {-1, -1}},
    {"A", lpfm_canada, {66, 50, 41, 40, 7}, {-1, -1}},
    {"B1", lpfm_canada, {78, 62, 53, 52, 9}, {-1, -1}},
    {"B", lpfm_canada, {92, 76, 68, 66, 12}, {-1, -1}},
    {"C1", lpfm_canada, {113, 98, 89, 88, 19}, {-1, -1}},
    {"C", lpfm_canada, {124, 108, 99, 98, 28}, {-1, -1}},
    {"low power", lpfm_mexico, {27, 17, 9, 9, 3}, {-1, -1}},
    {"A", lpfm_mexico, {43, 32, 25, 25, 5}, {-1, -1}},
    {"AA", lpfm_mexico, {47, 36, 29, 29, 6}, {-1, -1}},
    {"B1", lpfm_mexico, {67, 54, 45, 45, 8}, {-1, -1}},
    {"B", lpfm_mexico, {91, 76, 66, 66, 11}, {-1, -1}},
    {"C1", lpfm_mexico, {91, 80, 73, 73, 19}, {-1, -1}},
    {"C", lpfm_mexico, {110, 100, 92, 92, 27}, {-1, -1}},
};

// The rows a record's class as written is read in, where the rule names
// the row otherwise than by the class: the Canadian A1 and low-power
// stations share one row, and so do the Mexican low-power ones. A class
// not listed here is looked for among the rows' names as written.
struct lpfm_class_reading {
    lpfm_table table;
    const char *written;
    const char *row;
};
inline constexpr lpfm_class_reading lpfm_classes_read_as[] = {
    {lpfm_canada, "A1", "A1 and low power"},
    {lpfm_canada, "LP", "A1 and low power"},
    {lpfm_mexico, "LP", "low power"},
};

// The row of the domestic table that protects LPFM stations, and the
// translator row that applies where the translator's contour is unknown:
// the first, of the largest separations.
inline constexpr const char lpfm_station_row[] = "LPFM";
inline constexpr const char lpfm_translator_row[] = "60 dBu contour 13.3 km or more";

}  // namespace tarvolin

#endif
