#pragma once
// Where a club printout is written: a name typed on any display (a client
// PC's manager types it on his own machine) becomes a file inside that
// manager's print folder only.
#include <cstdint>

// The path of the printout in the folder: the typed name's base name (the
// part after its last '/' or '\\'), ".txt" put on when the name does not
// end with it. 0 (nothing written) for an empty base name, "." or "..",
// a name with a control character, or a result that does not fit.
int make_printout_path(const char* folder, const char* typed, char* out, int32_t length);
