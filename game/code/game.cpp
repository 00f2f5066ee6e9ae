#include "game.h"

DATE today;
