// The out-of-line form of the fixed formatter, for callers that choose the
// number of decimals at run time.
#include "fixed.h"

namespace tarvolin {

std::size_t put_fixed(char *out, double value, int decimals) {
    return put_fixed_digits(out, value, decimals);
}

}  // namespace tarvolin
