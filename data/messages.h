// The texts of the entry errors, shown after "DATA ERROR: " on the row of
// the entry that failed.
#ifndef TARVOLIN_MESSAGES_H
#define TARVOLIN_MESSAGES_H

// The entry error messages, slot = error code of conv_entry. Slots 1 to 3
// hold 54 characters each; slot 0 is empty and never shown.
extern const char err_msg[4][81];

#endif
