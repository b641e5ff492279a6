#include "study_messages.h"

const char note_agreement[] = "agreement distance method applies";
const char note_reserved[] =
    "reserved band: noncommercial stations there may be protected by contours instead";
