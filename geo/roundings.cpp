// The FM and TV roundings as the library's callers see them.
#include "roundings.h"

namespace tarvolin {

extended fm_km(double km) { return static_cast<extended>(fm_whole(km)); }

extended tv_tenths(double km) { return static_cast<extended>(tv_whole(km)); }

}  // namespace tarvolin
