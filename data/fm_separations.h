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
    fm_table table;
    const char *class_a;
    const char *class_b;
    int km[fm_columns];
};

inline constexpr fm_separation fm_separations[] = {
    {fm_domestic, "A", "A", {115, 72, 31, 31, 10}},
    {fm_domestic, "A", "B1", {143, 96, 48, 48, 12}},
    {fm_domestic, "A", "B", {178, 113, 69, 69, 15}},
    {fm_domestic, "A", "C3", {142, 89, 42, 42, 12}},
    {fm_domestic, "A", "C2", {166, 106, 55, 55, 15}},
    {fm_domestic, "A", "C1", {200, 133, 75, 75, 22}},
    {fm_domestic, "A", "C0", {215, 152, 86, 86, 25}},
    {fm_domestic, "A", "C", {226, 165, 95, 95, 29}},
    {fm_domestic, "B1", "B1", {175, 114, 50, 50, 14}},
    {fm_domestic, "B1", "B", {211, 145, 71, 71, 17}},
    {fm_domestic, "B1", "C3", {175, 114, 50, 50, 14}},
    {fm_domestic, "B1", "C2", {200, 134, 56, 56, 17}},
    {fm_domestic, "B1", "C1", {233, 161, 77, 77, 24}},
    {fm_domestic, "B1", "C0", {248, 180, 87, 87, 27}},
    {fm_domestic, "B1", "C", {259, 193, 105, 105, 31}},
    {fm_domestic, "B", "B", {241, 169, 74, 74, 20}},
    {fm_domestic, "B", "C3", {211, 145, 71, 71, 17}},
    {fm_domestic, "B", "C2", {241, 169, 74, 74, 20}},
    {fm_domestic, "B", "C1", {270, 195, 79, 79, 27}},
    {fm_domestic, "B", "C0", {272, 214, 89, 89, 31}},
    {fm_domestic, "B", "C", {274, 217, 105, 105, 35}},
    {fm_domestic, "C3", "C3", {153, 99, 43, 43, 14}},
    {fm_domestic, "C3", "C2", {177, 117, 56, 56, 17}},
    {fm_domestic, "C3", "C1", {211, 144, 76, 76, 24}},
    {fm_domestic, "C3", "C0", {226, 163, 87, 87, 27}},
    {fm_domestic, "C3", "C", {237, 176, 96, 96, 31}},
    {fm_domestic, "C2", "C2", {190, 130, 58, 58, 20}},
    {fm_domestic, "C2", "C1", {224, 158, 79, 79, 27}},
    {fm_domestic, "C2", "C0", {239, 176, 89, 89, 31}},
    {fm_domestic, "C2", "C", {249, 188, 105, 105, 35}},
    {fm_domestic, "C1", "C1", {245, 177, 82, 82, 34}},
    {fm_domestic, "C1", "C0", {259, 196, 94, 94, 37}},
    {fm_domestic, "C1", "C", {270, 209, 105, 105, 41}},
    {fm_domestic, "C0", "C0", {270, 207, 96, 96, 41}},
    {fm_domestic, "C0", "C", {281, 220, 105, 105, 45}},
    {fm_domestic, "C", "C", {290, 241, 105, 105, 48}},
    {fm_canada, "A1", "A1", {78, 45, 24, 20, 4}},
    {fm_canada, "A1", "A", {131, 78, 44, 40, 7}},
    {fm_canada, "A1", "B1", {164, 98, 57, 53, 9}},
    {fm_canada, "A1", "B", {190, 117, 71, 67, 12}},
    {fm_canada, "A1", "C1", {223, 148, 92, 88, 19}},
    {fm_canada, "A1", "C", {227, 162, 103, 99, 26}},
    {fm_canada, "A", "A", {151, 98, 51, 42, 10}},
    {fm_canada, "A", "B1", {184, 119, 64, 55, 12}},
    {fm_canada, "A", "B", {210, 137, 78, 69, 15}},
    {fm_canada, "A", "C1", {243, 168, 99, 90, 22}},
    {fm_canada, "A", "C", {247, 182, 110, 101, 29}},
    {fm_canada, "B1", "B1", {197, 131, 70, 57, 24}},
    {fm_canada, "B1", "B", {223, 149, 84, 71, 24}},
    {fm_canada, "B1", "C1", {256, 181, 108, 92, 40}},
    {fm_canada, "B1", "C", {259, 195, 116, 103, 40}},
    {fm_canada, "B", "B", {237, 164, 94, 74, 24}},
    {fm_canada, "B", "C1", {271, 195, 115, 95, 40}},
    {fm_canada, "B", "C", {274, 209, 125, 106, 40}},
    {fm_canada, "C1", "C1", {292, 217, 134, 101, 48}},
    {fm_canada, "C1", "C", {302, 230, 144, 111, 48}},
    {fm_canada, "C", "C", {306, 241, 153, 113, 48}},
    {fm_mexico, "A", "A", {100, 61, 25, 25, 8}},
    {fm_mexico, "A", "AA", {111, 68, 31, 31, 9}},
    {fm_mexico, "A", "B1", {138, 88, 48, 48, 11}},
    {fm_mexico, "A", "B", {163, 105, 65, 65, 14}},
    {fm_mexico, "A", "C1", {196, 129, 74, 74, 21}},
    {fm_mexico, "A", "C", {210, 161, 94, 94, 28}},
    {fm_mexico, "AA", "AA", {115, 72, 31, 31, 10}},
    {fm_mexico, "AA", "B1", {143, 96, 48, 48, 12}},
    {fm_mexico, "AA", "B", {178, 125, 69, 69, 15}},
    {fm_mexico, "AA", "C1", {200, 133, 75, 75, 22}},
    {fm_mexico, "AA", "C", {226, 165, 95, 95, 29}},
    {fm_mexico, "B1", "B1", {175, 114, 50, 50, 14}},
    {fm_mexico, "B1", "B", {211, 145, 71, 71, 17}},
    {fm_mexico, "B1", "C1", {233, 161, 77, 77, 24}},
    {fm_mexico, "B1", "C", {259, 193, 96, 96, 31}},
    {fm_mexico, "B", "B", {237, 164, 65, 65, 20}},
    {fm_mexico, "B", "C1", {270, 195, 79, 79, 27}},
    {fm_mexico, "B", "C", {270, 215, 98, 98, 35}},
    {fm_mexico, "C1", "C1", {245, 177, 82, 82, 34}},
    {fm_mexico, "C1", "C", {270, 209, 102, 102, 41}},
    {fm_mexico, "C", "C", {290, 228, 105, 105, 48}},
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
