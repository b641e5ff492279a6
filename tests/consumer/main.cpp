// One pair through the installed library: 40/75 to 41/74, which the
// calculation gives as bearing 36.93, 139.70 km, 86.81 miles.
#include <geo.h>

#include <cstdio>

int main() {
    double lat1, lng1, lat2, lng2;
    if (conv_entry("40/75", lat1, lng1) != err_none) return 1;
    if (conv_entry("4100/7400", lat2, lng2) != err_none) return 1;
    double bearing;
    double km = distance(lat1, lng1, lat2, lng2, &bearing);
    std::printf("%.2f %.2f %.2f\n", bearing, km, km / mile_factor);
    return 0;
}
