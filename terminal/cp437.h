// Code page 437: the Unicode glyph of every byte the screen model holds,
// and the nearest ASCII character for a locale that cannot show the glyph.
#ifndef TARVOLIN_CP437_H
#define TARVOLIN_CP437_H

#include <cwchar>

namespace tarvolin {

// The control range 01h-1Fh and 7Fh are the PC's picture characters; 00h
// shows as a blank.
extern const wchar_t cp437_glyph[256];

// Arrows as ^ v < >, lines as - = | and corners as +; one for each byte and
// the NUL.
extern const char cp437_ascii[257];

// The code page 437 byte a typed character stands for, or -1: the ASCII
// characters, the house at 7Fh and the bytes 80h-FFh.
int cp437_of_char(wchar_t wc);

}  // namespace tarvolin

#endif
