#pragma once
// The game's calendar state.
#include "Date.h"

// The game's current date, moved on by the calendar loop.
extern DATE today;
