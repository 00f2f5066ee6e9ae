// Records found by their texts: a club by its name and a staff member by his
// names and club (first match in table order).
#include "database.h"
#include "last_error.h"

namespace qxed {

qx3_club* find_club(const database& db, const std::string& name) {
  for (const auto& c : db.clubs)
    if (same_text_nocase(c->name, sizeof c->name, name.c_str(), name.size() + 1, 51)) return c.get();
  return nullptr;
}

namespace {
// One part of the name test: an empty text or a missing name passes.
bool part_fits(const container<qx3_name>& names, int32_t link, const std::string& text) {
  if (text.empty() || link < 0) return true;
  const qx3_name* n = names.get(link);
  // A link that names no record has no text to agree with.
  if (!n) return false;
  return same_text_nocase(n->name, sizeof n->name, text.c_str(), text.size() + 1, 26);
}
bool fits(const database& db, const qx3_staff& s, const std::string& first, const std::string& common,
          const std::string& second) {
  return part_fits(db.first_names, s.first_name, first) && part_fits(db.second_names, s.second_name, second) &&
         part_fits(db.common_names, s.common_name, common);
}
} // namespace

qx3_staff* find_staff(const database& db, const std::string& first, const std::string& common,
                      const std::string& second, const std::string& club_name, int16_t selector) {
  if (first.empty() && second.empty() && common.empty()) {
    set_last_error("find_staff(): Error: no first, second or common name. Invisible staff?");
    return nullptr;
  }
  if (club_name.empty()) {
    for (const auto& s : db.staff)
      if (fits(db, *s, first, common, second)) return s.get();
    return nullptr;
  }
  const qx3_club* club = find_club(db, club_name);
  if (!club) {
    set_last_error("find_staff() error: find_club() found, uh, no club.");
    return nullptr;
  }
  if (selector == 11 || selector == -1) {
    for (int32_t id : club->squad) {
      if (id < 0) continue;
      qx3_staff* s = db.staff.get(id);
      if (s && fits(db, *s, first, common, second)) return s;
    }
  }
  if (selector == 5 || selector == -1) {
    if (club->manager < 0) return nullptr;
    qx3_staff* m = db.staff.get(club->manager);
    if (!m || !fits(db, *m, first, common, second)) return nullptr;
    return m;
  }
  return nullptr;
}

} // namespace qxed
