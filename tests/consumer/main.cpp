// One pair through the installed library: 40/75 to 41/74, which the
// calculation gives as bearing 36.93, 139.70 km, 86.81 miles.
#include <tarvolin/geo.h>

#include <cstdio>

int main() {
    double lat1, lng1, lat2, lng2;
    if (tarvolin::conv_entry("40/75", lat1, lng1) != tarvolin::err_none) return 1;
    if (tarvolin::conv_entry("4100/7400", lat2, lng2) != tarvolin::err_none) return 1;
    double bearing;
    double km = tarvolin::distance(lat1, lng1, lat2, lng2, &bearing);
    std::printf("%.2f %.2f %.2f\n", bearing, km, km / tarvolin::mile_factor);
    return 0;
}
