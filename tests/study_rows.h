// The study's rows as text for the tests, one line each: call sign,
// relation, km rounded - required = margin, verdict and note bits; and the
// sheet's distance alone.
#ifndef TARVOLIN_STUDY_ROWS_H
#define TARVOLIN_STUDY_ROWS_H

#include <string>
#include <vector>

#include "geo.h"
#include "rules.h"
#include "station.h"
#include "study.h"

namespace tarvolin {

inline std::string rows_of(const station_list &list, const std::vector<study_row> &rows) {
    std::string all;
    for (const study_row &row : rows) {
        const char *kinds[] = {"SHORT", "NEAR", "CLOSEST", "CLEAR", "THIRD"};
        all += std::string(list.stations[row.station].call) + " " + relation_name(row.rel) + " " +
               std::to_string(row.km_rounded) + "-" + std::to_string(row.required_km) + "=" +
               std::to_string(row.margin_km) + " " + kinds[static_cast<int>(row.kind)] + " " +
               std::to_string(row.notes) + "\n";
    }
    return all;
}

inline double km_between(double lat1, double lon1, double lat2, double lon2) {
    double bearing = 0.0;
    return distance(lat1, lon1, lat2, lon2, &bearing);
}

}  // namespace tarvolin

#endif
