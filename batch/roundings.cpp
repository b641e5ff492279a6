// The FM and TV roundings as the library's callers see them.
#include "roundings.h"

namespace tarvolin {

long double fm_km(double km) { return static_cast<long double>(fm_whole(km)); }

long double tv_tenths(double km) { return static_cast<long double>(tv_whole(km)); }

}  // namespace tarvolin
