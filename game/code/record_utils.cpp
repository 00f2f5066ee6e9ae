#include "record_utils.h"

void get_region_adjective(int, char* destination, size_t destination_size, int) {
    if (destination && destination_size > 0) destination[0] = 0;
}
