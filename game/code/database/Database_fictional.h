#pragma once
// A new game without the real players: identities are exchanged between
// players of like clubs, everyone gets a drawn name of his nation, players of
// one squad exchange abilities and physical attributes, and international
// records are thinned out, so that no real player is recognisable while every
// club keeps squads of about the same strength.
#include "Database.h"

void create_fictional_players();
inline void make_staff_fictional() { create_fictional_players(); }
void swap_staff_identities();
void swap_squad_attributes();
// Copies every field of the source into the target, links as they are.
qx3_staff* copy_staff_record(qx3_staff* target, const qx3_staff* source);
