#include "study_messages.h"

namespace tarvolin {

const char note_agreement[] = "agreement distance method applies";
const char note_reserved[] =
    "reserved band: noncommercial stations there may be protected by contours instead";

}  // namespace tarvolin
