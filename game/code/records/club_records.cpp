#include "club_records.h"

namespace {
CLUB_RECORD_SERVICES none;
CLUB_RECORD_SERVICES* current = &none;
}

CLUB_RECORD_SERVICES& club_record_services() { return *current; }
void set_club_record_services(CLUB_RECORD_SERVICES* services) { current = services ? services : &none; }
