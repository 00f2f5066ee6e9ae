#include "staff_v1.h"

#include <cstring>

namespace qxed {

bool db_convert_staff_v1_to_v2(const container<qx3_staff_v1>& old_staff, container<qx3_staff>& staff,
                               container<qx3_staff_preferences>& preferences) {
  uint8_t old_bytes[record_size<qx3_staff_v1>];
  uint8_t staff_bytes[record_size<qx3_staff>];
  uint8_t pref_bytes[record_size<qx3_staff_preferences>];
  int32_t i = 0;
  for (const auto& old : old_staff) {
    encode_record(*old, old_bytes);
    std::memset(staff_bytes, 0, sizeof staff_bytes);
    std::memset(pref_bytes, 0, sizeof pref_bytes);
    std::memcpy(staff_bytes, old_bytes, 97);
    std::memcpy(pref_bytes + 4, old_bytes + 97, 48);
    auto s = std::make_unique<qx3_staff>();
    auto p = std::make_unique<qx3_staff_preferences>();
    decode_record(staff_bytes, *s);
    decode_record(pref_bytes, *p);
    s->player_id = old->player_id;
    s->non_player_id = old->non_player_id;
    s->preference_id = i;
    s->reserved = 0;
    p->id = i;
    preferences.append(std::move(p));
    staff.append(std::move(s));
    ++i;
  }
  return true;
}

} // namespace qxed
