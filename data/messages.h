// The program's messages: the entry errors the sheet shows on the row of
// the entry that failed and the command-line forms report, the batch's
// line faults, and the batch's CSV header and note.
#ifndef TARVOLIN_MESSAGES_H
#define TARVOLIN_MESSAGES_H

#include <cstddef>

namespace tarvolin {

// What a bad entry's message follows, on the sheet and on standard error.
extern const char msg_data_error[];

// The entry error messages, slot = error code of conv_entry. Slots 1 to 3
// hold 54 characters each; slot 0 is empty and never shown.
extern const char err_msg[4][81];

// Room for the report of a bad entry.
constexpr std::size_t entry_error_max = 12 + 80;

// The report of a bad entry as the command-line forms give it: "DATA
// ERROR: " and the message of the code without its trailing blanks, into
// out, which has entry_error_max characters of room; no NUL. Returns its
// length.
std::size_t put_entry_error(char *out, int code);

// Why a batch line failed before its entries were read.
extern const char msg_no_to[];
extern const char msg_more_than_two[];
// The entry limit it names is entry_max of the conversion.
extern const char msg_too_long[];

// Why a record of CSV input cannot be read.
extern const char msg_csv_bad_quote[];
extern const char msg_csv_open_quote[];
extern const char msg_csv_too_long[];

// The batch's CSV header line, line end included, and the note of a row
// whose distance is beyond the flat-earth method's limit.
extern const char csv_header[];
extern const char note_beyond[];

// The far-point forms: the faults of BEARING and KM, the line faults of
// their batch, its CSV header line and the note of a far point the sheet
// cannot take.
extern const char msg_bad_bearing[];
extern const char msg_bad_km[];
extern const char msg_far_missing[];
extern const char msg_far_extra[];
extern const char far_csv_header[];
extern const char note_off_sheet[];

}  // namespace tarvolin

#endif
