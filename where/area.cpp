// The fully spaced area through the reentrant C API of GEOS: the zones
// made polygons, their union, the bound less it, read back ring by ring
// in the orientation the map formats want.
#include "area.h"

#include <algorithm>
#include <geos_c.h>

#include "where.h"

namespace tarvolin {

void ring_around(double lat, double lon, double km, ring &out) {
    out.clear();
    // Bearings run clockwise: taken downward from 360 the ring runs
    // counter-clockwise on the map.
    for (int b = 360; b >= 0; --b) {
        double to_lat = 0.0;
        double to_lon = 0.0;
        point_at_bearing(lat, lon, b % 360, km, to_lat, to_lon);
        out.push_back(lon_lat{-to_lon, to_lat});
    }
    out.back() = out.front();
}

namespace {

// A context of GEOS and the geometries made in it, freed together.
class geometry_work {
public:
    geometry_work() : handle_(GEOS_init_r()) {}
    ~geometry_work() {
        for (GEOSGeometry *g : owned_) GEOSGeom_destroy_r(handle_, g);
        GEOS_finish_r(handle_);
    }
    geometry_work(const geometry_work &) = delete;
    geometry_work &operator=(const geometry_work &) = delete;

    GEOSContextHandle_t handle() const { return handle_; }

    // A geometry to free at the end; null stays null.
    GEOSGeometry *keep(GEOSGeometry *g) {
        if (g != nullptr) owned_.push_back(g);
        return g;
    }

    // A polygon of one ring, owned by the caller (a collection takes it).
    GEOSGeometry *polygon_of(const ring &r) const {
        GEOSCoordSequence *seq = GEOSCoordSeq_create_r(handle_, static_cast<unsigned>(r.size()), 2);
        if (seq == nullptr) return nullptr;
        for (std::size_t i = 0; i < r.size(); ++i)
            GEOSCoordSeq_setXY_r(handle_, seq, static_cast<unsigned>(i), r[i].lon, r[i].lat);
        GEOSGeometry *shell = GEOSGeom_createLinearRing_r(handle_, seq);
        if (shell == nullptr) return nullptr;
        return GEOSGeom_createPolygon_r(handle_, shell, nullptr, 0);
    }

    // A ring read back, turned to counter-clockwise or to clockwise.
    bool read_ring(const GEOSGeometry *g, bool counter_clockwise, ring &out) const {
        const GEOSCoordSequence *seq = GEOSGeom_getCoordSeq_r(handle_, g);
        unsigned size = 0;
        char ccw = 0;
        if (seq == nullptr || GEOSCoordSeq_getSize_r(handle_, seq, &size) == 0 ||
            GEOSCoordSeq_isCCW_r(handle_, seq, &ccw) == 0)
            return false;
        out.clear();
        for (unsigned i = 0; i < size; ++i) {
            lon_lat v{};
            GEOSCoordSeq_getXY_r(handle_, seq, i, &v.lon, &v.lat);
            out.push_back(v);
        }
        if ((ccw != 0) != counter_clockwise) std::reverse(out.begin(), out.end());
        return true;
    }

    bool read_polygon(const GEOSGeometry *g, polygon &out) const {
        if (!read_ring(GEOSGetExteriorRing_r(handle_, g), true, out.outer)) return false;
        const int holes = GEOSGetNumInteriorRings_r(handle_, g);
        out.holes.assign(static_cast<std::size_t>(std::max(holes, 0)), ring{});
        for (int i = 0; i < holes; ++i) {
            if (!read_ring(GEOSGetInteriorRingN_r(handle_, g, i), false,
                           out.holes[static_cast<std::size_t>(i)]))
                return false;
        }
        return true;
    }

private:
    GEOSContextHandle_t handle_;
    std::vector<GEOSGeometry *> owned_;
};

}  // namespace

bool fully_spaced_area(const ring &bound, const std::vector<ring> &zones,
                       std::vector<polygon> &out) {
    out.clear();
    geometry_work w;
    const GEOSContextHandle_t h = w.handle();
    if (h == nullptr) return false;
    GEOSGeometry *disc = w.keep(w.polygon_of(bound));
    if (disc == nullptr) return false;
    std::vector<GEOSGeometry *> parts;
    for (const ring &z : zones) {
        GEOSGeometry *p = w.polygon_of(z);
        if (p == nullptr) {
            for (GEOSGeometry *made : parts) GEOSGeom_destroy_r(h, made);
            return false;
        }
        parts.push_back(p);
    }
    GEOSGeometry *collection = w.keep(GEOSGeom_createCollection_r(
        h, GEOS_GEOMETRYCOLLECTION, parts.data(), static_cast<unsigned>(parts.size())));
    if (collection == nullptr) return false;
    GEOSGeometry *zones_union = w.keep(GEOSUnaryUnion_r(h, collection));
    if (zones_union == nullptr) return false;
    GEOSGeometry *area = w.keep(GEOSDifference_r(h, disc, zones_union));
    if (area == nullptr) return false;
    const int count = GEOSGetNumGeometries_r(h, area);
    for (int i = 0; i < count; ++i) {
        const GEOSGeometry *part = GEOSGetGeometryN_r(h, area, i);
        if (GEOSGeomTypeId_r(h, part) != GEOS_POLYGON || GEOSisEmpty_r(h, part) == 1) continue;
        polygon p;
        if (!w.read_polygon(part, p)) return false;
        out.push_back(p);
    }
    return true;
}

}  // namespace tarvolin
