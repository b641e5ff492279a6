// The text of the help pager: four pages of 24 lines, each line exactly 80
// printable characters padded with blanks and ended by its NUL. A page
// printed line after line with no line ends fills screen rows 1 to 24.
#ifndef TARVOLIN_HELP_PAGES_H
#define TARVOLIN_HELP_PAGES_H

namespace tarvolin {

constexpr int help_pages = 4;
constexpr int help_lines = 24;
constexpr int help_width = 80;

extern const char help_msg[help_pages][help_lines][help_width + 1];

}  // namespace tarvolin

#endif
