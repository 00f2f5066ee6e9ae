#include "hall_of_fame.h"

HALL_OF_FAME* hall_of_fame = nullptr;
