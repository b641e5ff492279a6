// Distance and bearing between two points.
//
// The distance is the flat-earth method of 47 CFR 73.208(c): a mean
// latitude, kilometres per degree of latitude and of longitude as short
// cosine series in multiples of it, and the Pythagorean sum of the
// north-south and east-west components. The bearing is first estimated in
// that plane and then, where it can be formed, replaced by the initial
// great-circle azimuth.
//
// Precision. The working values are held in extended (long double; the
// 80-bit x87 format with a 64-bit significand where the results are exact,
// see extended.h); the named results brg and dist are doubles. Every
// argument handed to a mathematical function is rounded to double at the
// call and the double function is called; its double result rejoins the
// extended arithmetic. The results are reproducible to the last bit only
// with these roundings exactly where they are written, so the build must
// not contract to fused multiply-adds nor use fast-math.
//
// The way back. Exchanging FROM and TO changes neither the differences,
// nor the mean latitude, nor the central angle (sums and products of the
// same two factors commute, and the longitude difference only changes
// sign, which cos ignores); only the quadrant rules and the azimuth step
// see the direction. distance_both therefore runs the steps below once and
// the two direction steps twice, and forms a plane bearing only for a way
// where the spherical pass does not replace it: each of its three results
// has the bits that distance gives for that direction.
#include "geo.h"

#include "extended.h"
#include "plane_bearing.h"

#include <cmath>

namespace tarvolin {

namespace {

// The FCC coefficients: the doubles nearest the published decimals,
// widened. (An extended literal would be a different, closer number.)
// Kilometres per degree of latitude: k0 - k2 cos 2d + k4 cos 4d.
const extended lat_k0 = static_cast<extended>(111.13209);
const extended lat_k2 = static_cast<extended>(0.56605);
const extended lat_k4 = static_cast<extended>(0.0012);
// Kilometres per degree of longitude: k1 cos d - k3 cos 3d + k5 cos 5d.
const extended lng_k1 = static_cast<extended>(111.41513);
const extended lng_k3 = static_cast<extended>(0.09455);
const extended lng_k5 = static_cast<extended>(0.00012);

// The mathematical functions as this computation uses them: the argument
// is rounded to double and the double function is called. Its result is
// kept as the double it is, which loses nothing, and is widened exactly
// where it joins the extended arithmetic: every expression below that
// takes one has an extended operand, so no product or sum is formed as a
// double operation. Keeping the results as doubles matters for speed: no
// extended value survives a call in a register, and saving and restoring
// an 80-bit value costs more than the arithmetic on it. For the same
// reason each step below takes all its function values first and does its
// extended arithmetic after them.
double sin_of(extended x) { return std::sin(static_cast<double>(x)); }

double cos_of(extended x) { return std::cos(static_cast<double>(x)); }

double atan_of(extended x) { return std::atan(static_cast<double>(x)); }

double atan2_of(extended y, extended x) {
    return std::atan2(static_cast<double>(y), static_cast<double>(x));
}

double sqrt_of(extended x) { return std::sqrt(static_cast<double>(x)); }

// The values both directions share (pi, the degree factor, the absolute
// differences, the mean latitude), all extended.
struct common_values {
    extended pi;  // 4 atan(1.0)
    extended rd;  // degrees per radian
    extended d6;  // absolute latitude difference, degrees
    extended d7;  // absolute longitude difference, degrees
    extended d;   // mean latitude, radians
};

common_values common_of(double d1, double d2, double d3, double d4) {
    common_values v;
    // pi: atan(1.0) is a double, widened; the product by 4 is exact. rd:
    // degrees per radian, an extended quotient.
    v.pi = 4.0L * static_cast<extended>(atan_of(1.0L));
    v.rd = 180.0L / v.pi;

    // Absolute differences, formed in extended from the double inputs.
    // Equal inputs give +0 whichever way round they come.
    v.d6 = d3 > d1 ? static_cast<extended>(d3) - d1 : static_cast<extended>(d1) - d3;
    v.d7 = d4 > d2 ? static_cast<extended>(d4) - d2 : static_cast<extended>(d2) - d4;

    // Mean latitude in radians; the sum is extended, so it cannot round
    // as a double sum would.
    v.d = ((static_cast<extended>(d1) + d3) / 2.0L) / v.rd;
    return v;
}

// The north-south and east-west components of the flat-earth method,
// kilometres, extended.
struct components {
    extended la;
    extended lb;
};

components fcc_components(const common_values &v) {
    // Each multiple of d is formed in extended and rounded to double as the
    // argument of cos; the series, the sums and the products by the
    // differences are extended (each product has an extended coefficient).
    const extended d = v.d;
    const double arg_1d = static_cast<double>(d);
    const double arg_2d = static_cast<double>(2.0L * d);
    const double arg_3d = static_cast<double>(3.0L * d);
    const double arg_4d = static_cast<double>(4.0L * d);
    const double arg_5d = static_cast<double>(5.0L * d);
    const double cos_1d = cos_of(arg_1d);
    const double cos_2d = cos_of(arg_2d);
    const double cos_3d = cos_of(arg_3d);
    const double cos_4d = cos_of(arg_4d);
    const double cos_5d = cos_of(arg_5d);
    components k;
    k.la = (lat_k0 - lat_k2 * cos_2d + lat_k4 * cos_4d) * v.d6;
    k.lb = (lng_k1 * cos_1d - lng_k3 * cos_3d + lng_k5 * cos_5d) * v.d7;
    return k;
}

// The FCC distance. The sum of squares is extended and rounded to double
// as the argument of sqrt; the root is a double already, so storing it
// loses nothing.
double fcc_distance(const components &k) { return sqrt_of(k.la * k.la + k.lb * k.lb); }

// The plane angle between the north-south axis and the line of the two
// components, 0 to 90, the same both ways. la is 0 exactly when the
// latitudes are equal; atan2 then would see two zeros for identical
// points, so the starting 90 stays. Both components go to atan2 as
// doubles; the product by rd is extended and rounded to the double brg.
double plane_angle(const components &k, extended rd) {
    double brg = 90.0;
    if (k.la > 0.0L) {
        brg = static_cast<double>(atan2_of(k.lb, k.la) * rd);
    }
    return brg;
}

bool identical_points(double d1, double d2, double d3, double d4) { return d1 == d3 && d2 == d4; }

// Quadrant rules on the inputs as passed, FROM (d1, d2) to TO (d3, d4);
// each result is formed in extended and rounded to the double brg. TO north
// and east of FROM matches none of them and keeps brg.
double quadrant_rules(double brg, double d1, double d2, double d3, double d4) {
    if (d1 > d3 && d2 > d4) {
        // TO south and east.
        brg = static_cast<double>(180.0L - brg);
    }
    if (d1 > d3 && d2 <= d4) {
        // TO south, and west or on the same meridian.
        brg = static_cast<double>(180.0L + brg);
    }
    if (d1 <= d3 && d2 <= d4) {
        // TO north or on the same parallel, and west or on the same
        // meridian.
        brg = static_cast<double>(360.0L - brg);
    }
    if (identical_points(d1, d2, d3, d4)) {
        // Identical points: the 270 of the rule above means nothing.
        brg = 0.0;
    }
    return brg;
}

// What the azimuth needs of the sphere: the sines and cosines of the two
// latitudes and of the central angle, doubles as the functions give them,
// which way the longitude difference points, and the cosine of the
// central angle on the way to the angle.
struct sphere_values {
    double sin_a, cos_a;   // FROM latitude
    double sin_b, cos_b;   // TO latitude
    double sin_d, cos_d;   // central angle
    bool to_west;          // l < 0: TO lies west of FROM
    bool to_east;          // l > 0: going back, FROM lies west of TO
    extended cos_central;  // d before the arc cosine, extended
};

// The cosine of the central angle between the points. Returns false where
// the first guard leaves the plane bearing.
inline bool central_cosine(double d1, double d2, double d3, double d4, const common_values &v,
                           sphere_values &s) {
    // Latitudes and the longitude difference in radians, extended
    // quotients (the difference extended too). Only the sign of l is kept
    // beyond the cosine: taken in extended, where a tiny l is not yet 0.
    const extended a = d1 / v.rd;
    const extended b = d3 / v.rd;
    const extended l = (static_cast<extended>(d2) - d4) / v.rd;
    s.to_west = l < 0.0L;
    s.to_east = l > 0.0L;

    // Cosine of the central angle: each sin and cos argument is rounded to
    // double at the call; the products and the sum are extended.
    s.sin_a = sin_of(a);
    s.cos_a = cos_of(a);
    s.sin_b = sin_of(b);
    s.cos_b = cos_of(b);
    const double cos_l = cos_of(l);
    const extended sin_a = s.sin_a;
    const extended cos_a = s.cos_a;
    const extended d = sin_a * s.sin_b + cos_a * s.cos_b * cos_l;
    s.cos_central = d;

    // Outside the open interval the arc cosine below would divide by zero
    // or take the root of a negative number; the plane bearing stands.
    return -1.0L < d && d < 1.0L;
}

// The central angle from its cosine, which the first guard has passed,
// and its sine and cosine.
inline void central_angle(const common_values &v, sphere_values &s) {
    // Arc cosine from atan and sqrt: 1 - d*d is extended and rounded to
    // double for sqrt; the quotient is extended and rounded to double for
    // atan; pi/2 and the difference are extended. d is now the central
    // angle, strictly between 0 and pi.
    extended d = s.cos_central;
    d = v.pi / 2.0L - atan_of(d / sqrt_of(1.0L - d * d));
    s.sin_d = sin_of(d);
    s.cos_d = cos_of(d);
}

// The cosine of the initial azimuth from the point of latitude sine and
// cosine sin_from and cos_from towards the one of sine sin_to; products,
// difference and quotient extended. The divisor is positive: cos_from > 0
// below the pole, sin(d) > 0 for a central angle strictly between 0 and
// pi.
extended azimuth_cosine(double sin_from, double cos_from, double sin_to, const sphere_values &s) {
    const extended from_sin = sin_from;
    const extended from_cos = cos_from;
    return (sin_to - from_sin * s.cos_d) / (from_cos * s.sin_d);
}

// The bearing from the cosine c of the initial azimuth; to_west: the
// second point lies west of the first. Returns false, with brg
// untouched, where the second guard leaves the plane bearing; otherwise
// brg is the bearing.
bool spherical_bearing(extended c, bool to_west, const common_values &v, double &brg) {
    // As for the central angle: only inside the open interval can the arc
    // cosine be formed.
    if (!(-1.0L < c && c < 1.0L)) {
        return false;
    }

    // The azimuth in degrees, 0 to 180: the arc cosine formed as above,
    // the product by rd extended and rounded to the double brg.
    brg = static_cast<double>((v.pi / 2.0L - atan_of(c / sqrt_of(1.0L - c * c))) * v.rd);

    // TO west of FROM: the azimuth turns the other way round. Extended
    // difference, rounded to double.
    if (to_west) {
        brg = static_cast<double>(360.0L - brg);
    }
    return true;
}

}  // namespace

double distance(double d1, double d2, double d3, double d4, double *brg_ptr) {
    // Common values: pi, rd, d6, d7 and the mean latitude d.
    const common_values v = common_of(d1, d2, d3, d4);

    // FCC distance: la, lb and their Pythagorean sum.
    const components k = fcc_components(v);
    const double dist = fcc_distance(k);

    // Plane bearing: the angle of the components from the starting 90,
    // then the quadrant rules. It stands unless the spherical pass
    // replaces it.
    *brg_ptr = quadrant_rules(plane_angle(k, v.rd), d1, d2, d3, d4);
    if (identical_points(d1, d2, d3, d4)) {
        return dist;
    }

    // Spherical bearing: the central angle, then the initial azimuth.
    // Either guard leaves the plane bearing.
    sphere_values s;
    if (!central_cosine(d1, d2, d3, d4, v, s)) {
        return dist;
    }
    central_angle(v, s);
    const extended c = azimuth_cosine(s.sin_a, s.cos_a, s.sin_b, s);
    double brg = 0.0;
    if (spherical_bearing(c, s.to_west, v, brg)) {
        *brg_ptr = brg;
    }
    return dist;
}

double plane_bearing(double d1, double d2, double d3, double d4) {
    const common_values v = common_of(d1, d2, d3, d4);
    return quadrant_rules(plane_angle(fcc_components(v), v.rd), d1, d2, d3, d4);
}

double distance_both(double d1, double d2, double d3, double d4, double *brg_ptr,
                     double *reverse_brg_ptr) {
    const common_values v = common_of(d1, d2, d3, d4);

    // The steps are those of distance, in another order: each function call
    // of the spherical pass waits on the one before, and the cosines of the
    // FCC series, which wait on nothing, are taken in between. The
    // spherical values are the same both ways: going back, the latitudes
    // change places and the longitude difference its sign.
    const bool identical = identical_points(d1, d2, d3, d4);
    sphere_values s;
    const bool central = !identical && central_cosine(d1, d2, d3, d4, v, s);
    const components k = fcc_components(v);
    if (central) {
        central_angle(v, s);
    }
    const double dist = fcc_distance(k);

    // The azimuth each way, each with its own second guard. Going back,
    // the longitude difference is -l exactly (a negated difference and
    // quotient round as the original ones do), so west becomes l > 0.
    // Both cosines are formed before either arc cosine's calls.
    bool forward_spherical = false;
    bool reverse_spherical = false;
    if (central) {
        const extended c = azimuth_cosine(s.sin_a, s.cos_a, s.sin_b, s);
        const extended reverse_c = azimuth_cosine(s.sin_b, s.cos_b, s.sin_a, s);
        forward_spherical = spherical_bearing(c, s.to_west, v, *brg_ptr);
        reverse_spherical = spherical_bearing(reverse_c, s.to_east, v, *reverse_brg_ptr);
    }

    // The plane bearing, only for a way where the spherical pass did not
    // replace it (identical points, or a guard): distance writes it first
    // and overwrites it, which gives the same result. The plane angle is
    // the same both ways; the quadrant rules see the points in each
    // direction's order.
    if (!forward_spherical || !reverse_spherical) {
        const double angle = plane_angle(k, v.rd);
        if (!forward_spherical) {
            *brg_ptr = quadrant_rules(angle, d1, d2, d3, d4);
        }
        if (!reverse_spherical) {
            *reverse_brg_ptr = quadrant_rules(angle, d3, d4, d1, d2);
        }
    }
    return dist;
}

double distance_km(double d1, double d2, double d3, double d4) {
    // The FCC distance of distance: the same steps up to dist, no bearing.
    return fcc_distance(fcc_components(common_of(d1, d2, d3, d4)));
}

}  // namespace tarvolin
