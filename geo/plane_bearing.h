// A view into the bearing computation for the tests: the plane estimate
// that distance starts from, which its result does not show wherever the
// spherical pass replaces it. Not part of the installed interface.
#ifndef TARVOLIN_PLANE_BEARING_H
#define TARVOLIN_PLANE_BEARING_H

namespace tarvolin {

// The plane bearing from FROM (d1, d2) to TO (d3, d4): the angle of the
// flat-earth components after the quadrant rules, 0 for identical points.
// distance gives exactly this where either guard leaves the plane bearing.
double plane_bearing(double d1, double d2, double d3, double d4);

}  // namespace tarvolin

#endif
