// The minimum distance separations between FM stations of 47 CFR 73.207:
// Table 1 (domestic), Table 2 (Canada) and Table 3 (Mexico), in kilometres,
// one row per pair of classes and one column per relation of the two
// channels. Where the rule gives one figure for 400 and 600 kHz, both
// columns hold it.
#ifndef TARVOLIN_FM_SEPARATIONS_H
#define TARVOLIN_FM_SEPARATIONS_H

namespace tarvolin {

// The three tables.
enum fm_table { fm_domestic, fm_canada, fm_mexico, fm_tables };

// Columns of a row: co-channel, first, second and third adjacent
// (200, 400 and 600 kHz apart) and IF (10.6 or 10.8 MHz apart).
enum fm_column { fm_co, fm_adj1, fm_adj2, fm_adj3, fm_if, fm_columns };

// The largest number of classes a table has.
constexpr int fm_classes_max = 8;

// The classes of each table, as the rule writes them; a name that is
// empty ends a shorter list.
inline constexpr const char *fm_classes[fm_tables][fm_classes_max] = {
    {"A", "B1", "B", "C3", "C2", "C1", "C0", "C"},
    {"A1", "A", "B1", "B", "C1", "C", "", ""},
    {"A", "AA", "B1", "B", "C1", "C", "", ""},
};

// How a U.S. class is read against a Canadian or a Mexican station: the
// classes the agreements do not have become the one they are counted as.
// Every other U.S. class is read as written.
struct fm_class_reading {
    const char *us_class;
    const char *read_as;
};
inline constexpr fm_class_reading fm_us_class_abroad[] = {
    {"C0", "C"},
    {"C2", "B"},
    {"C3", "B1"},
};

struct fm_separation {
    const char *class_a;
    const char *class_b;
    fm_table table;
    int km[fm_columns];
};

inline constexpr fm_separation fm_separations[] = {
    {"A", "A", fm_domestic, {115, 72, 31, 31, 10}},
    {"A", "B1", fm_domestic, {143, 96, 48, 48, 12}},
    {"A", "B", fm_domestic, {178, 113, 69, 69, 15}},
    {"A", "C3", fm_domestic, {142, 89, 42, 42, 12}},
    {"A", "C2", fm_domestic, {166, 106, 55, 55, 15}},
    {"A", "C1", fm_domestic, {200, 133, 75, 75, 22}},
    {"A", "C0", fm_domestic, {215, 152, 86, 86, 25}},
    {"A", "C", fm_domestic, {226, 165, 95, 95, 29}},
    {"B1", "B1", fm_domestic, {175, 114, 50, 50, 14}},
    {"B1", "B", fm_domestic, {211, 145, 71, 71, 17}},
    {"B1", "C3", fm_domestic, {175, 114, 50, 50, 14}},
    {"B1", "C2", fm_domestic, {200, 134, 56, 56, 17}},
    {"B1", "C1", fm_domestic, {233, 161, 77, 77, 24}},
    {"B1", "C0", fm_domestic, {248, 180, 87, 87, 27}},
    {"B1", "C", fm_domestic, {259, 193, 105, 105, 31}},
    {"B", "B", fm_domestic, {241, 169, 74, 74, 20}},
    {"B", "C3", fm_domestic, {211, 145, 71, 71, 17}},
    {"B", "C2", fm_domestic, {241, 169, 74, 74, 20}},
    {"B", "C1", fm_domestic, {270, 195, 79, 79, 27}},
    {"B", "C0", fm_domestic, {272, 214, 89, 89, 31}},
    {"B", "C", fm_domestic, {274, 217, 105, 105, 35}},
    {"C3", "C3", fm_domestic, {153, 99, 43, 43, 14}},
    {"C3", "C2", fm_domestic, {177, 117, 56, 56, 17}},
    {"C3", "C1", fm_domestic, {211, 144, 76, 76, 24}},
    {"C3", "C0", fm_domestic, {226, 163, 87, 87, 27}},
    {"C3", "C", fm_domestic, {237, 176, 96, 96, 31}},
    {"C2", "C2", fm_domestic, {190, 130, 58, 58, 20}},
    {"C2", "C1", fm_domestic, {224, 158, 79, 79, 27}},
    {"C2", "C0", fm_domestic, {239, 176, 89, 89, 31}},
    {"C2", "C", fm_domestic, {249, 188, 105, 105, 35}},
    {"C1", "C1", fm_domestic, {245, 177, 82, 82, 34}},
    {"C1", "C0", fm_domestic, {259, 196, 94, 94, 37}},
    {"C1", "C", fm_domestic, {270, 209, 105, 105, 41}},
    {"C0", "C0", fm_domestic, {270, 207, 96, 96, 41}},
    {"C0", "C", fm_domestic, {281, 220, 105, 105, 45}},
    {"C", "C", fm_domestic, {290, 241, 105, 105, 48}},
    {"A1", "A1", fm_canada, {78, 45, 24, 20, 4}},
    {"A1", "A", fm_canada, {131, 78, 44, 40, 7}},
    {"A1", "B1", fm_canada, {164, 98, 57, 53, 9}},
    {"A1", "B", fm_canada, {190, 117, 71, 67, 12}},
    {"A1", "C1", fm_canada, {223, 148, 92, 88, 19}},
    {"A1", "C", fm_canada, {227, 162, 103, 99, 26}},
    {"A", "A", fm_canada, {151, 98, 51, 42, 10}},
    {"A", "B1", fm_canada, {184, 119, 64, 55, 12}},
    {"A", "B", fm_canada, {210, 137, 78, 69, 15}},
    {"A", "C1", fm_canada, {243, 168, 99, 90, 22}},
    {"A", "C", fm_canada, {247, 182, 110, 101, 29}},
    {"B1", "B1", fm_canada, {197, 131, 70, 57, 24}},
    {"B1", "B", fm_canada, {223, 149, 84, 71, 24}},
    {"B1", "C1", fm_canada, {256, 181, 108, 92, 40}},
    {"B1", "C", fm_canada, {259, 195, 116, 103, 40}},
    {"B", "B", fm_canada, {237, 164, 94, 74, 24}},
    {"B", "C1", fm_canada, {271, 195, 115, 95, 40}},
    {"B", "C", fm_canada, {274, 209, 125, 106, 40}},
    {"C1", "C1", fm_canada, {292, 217, 134, 101, 48}},
    {"C1", "C", fm_canada, {302, 230, 144, 111, 48}},
    {"C", "C", fm_canada, {306, 241, 153, 113, 48}},
    {"A", "A", fm_mexico, {100, 61, 25, 25, 8}},
    {"A", "AA", fm_mexico, {111, 68, 31, 31, 9}},
    {"A", "B1", fm_mexico, {138, 88, 48, 48, 11}},
    {"A", "B", fm_mexico, {163, 105, 65, 65, 14}},
    {"A", "C1", fm_mexico, {196, 129, 74, 74, 21}},
    {"A", "C", fm_mexico, {210, 161, 94, 94, 28}},
    {"AA", "AA", fm_mexico, {115, 72, 31, 31, 10}},
    {"AA", "B1", fm_mexico, {143, 96, 48, 48, 12}},
    {"AA", "B", fm_mexico, {178, 125, 69, 69, 15}},
    {"AA", "C1", fm_mexico, {200, 133, 75, 75, 22}},
    {"AA", "C", fm_mexico, {226, 165, 95, 95, 29}},
    {"B1", "B1", fm_mexico, {175, 114, 50, 50, 14}},
    {"B1", "B", fm_mexico, {211, 145, 71, 71, 17}},
    {"B1", "C1", fm_mexico, {233, 161, 77, 77, 24}},
    {"B1", "C", fm_mexico, {259, 193, 96, 96, 31}},
    {"B", "B", fm_mexico, {237, 164, 65, 65, 20}},
    {"B", "C1", fm_mexico, {270, 195, 79, 79, 27}},
    {"B", "C", fm_mexico, {270, 215, 98, 98, 35}},
    {"C1", "C1", fm_mexico, {245, 177, 82, 82, 34}},
    {"C1", "C", fm_mexico, {270, 209, 102, 102, 41}},
    {"C", "C", fm_mexico, {290, 228, 105, 105, 48}},
};

// The largest separation of all three tables.
constexpr int fm_separation_max() {
    int most = 0;
    for (const fm_separation &row : fm_separations) {
        for (int km : row.km) most = km > most ? km : most;
    }
    return most;
}
constexpr int fm_separation_max_km = fm_separation_max();

}  // namespace tarvolin

#endif
