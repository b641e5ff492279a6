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
    lpfm_table table;
    const char *protected_class;  // as the rule names the row
    int km[fm_columns];
    int no_interference_km[lpfm_ni_columns];
};

inline constexpr lpfm_separation lpfm_separations[] = {
    {lpfm_domestic, "LPFM", {24, 14, -1, -1, -1}, {24, 14}},
    {lpfm_domestic, "D", {24, 13, 6, 6, -1}, {24, 13}},
    {lpfm_domestic, "A", {67, 56, 29, 29, -1}, {92, 56}},
    {lpfm_domestic, "B1", {87, 74, 46, 46, -1}, {119, 74}},
    {lpfm_domestic, "B", {112, 97, 67, 67, -1}, {143, 97}},
    {lpfm_domestic, "C3", {78, 67, 40, 40, -1}, {119, 67}},
    {lpfm_domestic, "C2", {91, 80, 53, 53, -1}, {143, 84}},
    {lpfm_domestic, "C1", {111, 100, 73, 73, -1}, {178, 111}},
    {lpfm_domestic, "C0", {122, 111, 84, 84, -1}, {193, 130}},
    {lpfm_domestic, "C", {130, 120, 93, 93, -1}, {203, 142}},
    {lpfm_puerto_rico, "A", {80, 70, 42, 42, -1}, {111, 70}},
    {lpfm_puerto_rico, "B1", {95, 82, 53, 53, -1}, {128, 82}},
    {lpfm_puerto_rico, "B", {138, 123, 92, 92, -1}, {179, 123}},
    {lpfm_translator, "60 dBu contour 13.3 km or more", {39, 28, 21, 21, -1}, {67, 35}},
    {lpfm_translator, "60 dBu contour over 7.3 and under 13.3 km", {32, 21, 14, 14, -1}, {51, 26}},
    {lpfm_translator, "60 dBu contour 7.3 km or less", {26, 15, 8, 8, -1}, {30, 16}},
    {lpfm_canada, "A1 and low power", {45, 30, 21, 20, 4}, {-1, -1}},
    {lpfm_canada, "A", {66, 50, 41, 40, 7}, {-1, -1}},
    {lpfm_canada, "B1", {78, 62, 53, 52, 9}, {-1, -1}},
    {lpfm_canada, "B", {92, 76, 68, 66, 12}, {-1, -1}},
    {lpfm_canada, "C1", {113, 98, 89, 88, 19}, {-1, -1}},
    {lpfm_canada, "C", {124, 108, 99, 98, 28}, {-1, -1}},
    {lpfm_mexico, "low power", {27, 17, 9, 9, 3}, {-1, -1}},
    {lpfm_mexico, "A", {43, 32, 25, 25, 5}, {-1, -1}},
    {lpfm_mexico, "AA", {47, 36, 29, 29, 6}, {-1, -1}},
    {lpfm_mexico, "B1", {67, 54, 45, 45, 8}, {-1, -1}},
    {lpfm_mexico, "B", {91, 76, 66, 66, 11}, {-1, -1}},
    {lpfm_mexico, "C1", {91, 80, 73, 73, 19}, {-1, -1}},
    {lpfm_mexico, "C", {110, 100, 92, 92, 27}, {-1, -1}},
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
