#include "utils.h"

const char* get_version_text() { return "3.86"; }
