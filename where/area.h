// The shapes of a map: the zones' edges and the bound as rings of
// vertices, and the fully spaced area, the bound less the union of the
// zones, formed by GEOS.
#ifndef TARVOLIN_AREA_H
#define TARVOLIN_AREA_H

#include <vector>

namespace tarvolin {

// A vertex as maps write it: longitude east positive, so that west
// longitudes are negative.
struct lon_lat {
    double lon;
    double lat;
};

// A closed ring: its last vertex is its first.
using ring = std::vector<lon_lat>;

struct polygon {
    ring outer;               // counter-clockwise
    std::vector<ring> holes;  // clockwise
};

// The points at the 73.208 distance km from (lat, lon), degrees west,
// one at each whole degree of the sheet's bearing from it, as a closed
// counter-clockwise ring.
void ring_around(double lat, double lon, double km, ring &out);

// The bound less the union of the zones, as polygons with their holes.
// False when the geometry library cannot form it.
bool fully_spaced_area(const ring &bound, const std::vector<ring> &zones,
                       std::vector<polygon> &out);

}  // namespace tarvolin

#endif
