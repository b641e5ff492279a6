// The station records that an FM list holds but the separations of 47 CFR
// 73.207 do not protect, by their service and status codes as the FCC
// writes them. A code the FCC adds is one line here. Records are tested
// against the rows in this order, so that each is counted once.
#ifndef TARVOLIN_NOT_JUDGED_H
#define TARVOLIN_NOT_JUDGED_H

namespace tarvolin {

enum class not_judged_kind {
    deleted,           // a deleted record, whatever its service
    auxiliary,         // protected through its main station's own record
    allotment_in_use,  // the station on the allotment holds the protected record
};

// An empty service or status matches any.
struct not_judged_code {
    const char *service;
    const char *status;
    not_judged_kind kind;
};

inline constexpr not_judged_code not_judged_codes[] = {
    {"", "DEL", not_judged_kind::deleted},
    {"FS", "", not_judged_kind::auxiliary},
    {"FA", "USE", not_judged_kind::allotment_in_use},
    {"FR", "USE", not_judged_kind::allotment_in_use},
};

}  // namespace tarvolin

#endif
