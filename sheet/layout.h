// Where the sheet puts things on the 80 x 25 screen: columns and rows
// from 1, as the console counts them.
#ifndef TARVOLIN_LAYOUT_H
#define TARVOLIN_LAYOUT_H

namespace tarvolin {

// The fifteen calculation rows.
constexpr short first_row = 7;
constexpr short last_row = 21;

// Where things stand on a calculation row.
constexpr int from_col = 6;
constexpr int to_col = 25;
constexpr int result_col = 40;
constexpr int result_last_col = 69;  // the miles end here

// The label field on row 3.
constexpr int label_row = 3;
constexpr int label_col = 13;
constexpr int label_width = 50;
constexpr int label_last_col = label_col + label_width - 1;

// The date stamp, mm/dd/yyyy, on row 3 from column 70.
constexpr int date_row = 3;
constexpr int date_col = 70;

// The ENTER and PRESS boxes: six lines of nine characters from column 71,
// rows 4 to 9, so each covers the other exactly.
constexpr int box_col = 71;
constexpr int box_top = 4;
constexpr int box_lines = 6;

// The PRESS prompt parks the cursor between the brackets of "+--[ ]--+".
constexpr int park_col = 75;
constexpr int park_row = 9;

}  // namespace tarvolin

#endif
