// A search for where a station can go as text and as maps: the report for
// a person (within 80 columns), the CSV line, and the map pictures of the
// search, of a study and of an audit.
#ifndef TARVOLIN_WHERE_REPORT_H
#define TARVOLIN_WHERE_REPORT_H

#include <string>

#include "maps.h"
#include "report.h"
#include "study.h"
#include "where.h"

namespace tarvolin {

void format_where(const report_heading &h, const where_query &q, const where_result &r, bool csv,
                  std::string &out);

// The channel finder's view of every channel's search.
void channel_restrictions(const nearest_point rows[fm_channel_count],
                          channel_restriction out[fm_channel_count]);

// The maps. where_map forms the fully spaced area; false when the
// geometry library could not.
bool where_map(const report_heading &h, const where_query &q, const where_result &r,
               map_picture &m);
void study_map(const report_heading &h, const study_result &r, map_picture &m);
void audit_map(const report_heading &h, const audit_result &r, map_picture &m);

}  // namespace tarvolin

#endif
