// Staff jobs, classifications and club divisions: the club places, the
// companion parts and the competition counts kept in step with each other.
#include <algorithm>

#include "database.h"
#include "dialogs.h"

namespace qxed {

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A division without a maximum: "A PREMIER DIVISION", and every lower
// division, whose loaded size is its minimum (so it can grow).
bool never_full(const qx3_club_comp& d) {
  std::string u = upper(text_of(d.name));
  return u.find("LOWER DIVISION") != std::string::npos || u.find("A PREMIER DIVISION") != std::string::npos;
}

template <size_t N> int32_t* place_holding(int32_t (&a)[N], int32_t id) {
  for (int32_t& v : a)
    if (v == id) return &v;
  return nullptr;
}
template <size_t N> int32_t* first_free(int32_t (&a)[N]) {
  for (int32_t& v : a)
    if (v < 0) return &v;
  return nullptr;
}
template <size_t N> int32_t* holding_or_free(int32_t (&a)[N], int32_t id) {
  for (int32_t& v : a)
    if (v == id || v == -1) return &v;
  return nullptr;
}

std::string staff_name(const database& db, int32_t id) {
  char buf[255];
  const char* n = get_staff_name(db, id, buf, sizeof buf);
  return n ? n : "";
}

struct job_text {
  const char* announcement;
  const char* role;
};
const job_text job_texts[16] = {
    {"will given be a 'not set' job of ", ""},
    {"will become Chairman of ", "Chairman"},
    {"will become Managing Director of ", "Managing Director"},
    {"will become General Manager of ", "General Manager"},
    {"will become Director of Football of ", "Director of Football"},
    {"will become Manager of ", "Manager"},
    {"will become Assistant Manager of ", "Assistant Manager"},
    {"will become Reserve Team Manager of ", "Reserve Team Manager"},
    {"will be added to the coach list of ", ""},
    {"will be added to the scout list of ", ""},
    {"will be added to the physio list of ", ""},
    {"will be added as player to the squad list of ", ""},
    {"will become Player/Manager of ", "Manager"},
    {"will become Player/Assistant Manager of ", "Assistant Manager"},
    {"will become Player/Reserve Team Manager of ", "Reserve Team Manager"},
    {"will become Player/Coach of ", ""},
};

} // namespace

int set_staff_classification(database& db, qx3_staff* s, int k, bool confirm) {
  if (!s) return -1;
  if (k < class_not_set || k > class_both) return s->classification;  // no such classification
  int job = s->club_job_for;
  if (job >= 1 && job <= 10 && (k == 0 || k == 2)) {
    if (confirm)
      dialogs().show_error("This staff has a non-player job and setting to a player-only classification is not allowed.");
    return s->classification;
  }
  if (job >= 11 && job <= 15 && (k == 0 || k == 1)) {
    if (confirm)
      dialogs().show_error("This staff has a player job and setting to a non-player-only classification is not allowed.");
    return s->classification;
  }
  s->classification = static_cast<int8_t>(k);
  int32_t id = s->id;
  if ((k == 2 || k == 3) && s->player_id < 0)
    if (qx3_staff_player* p = create_staff_player(db)) s->player_id = p->id;
  if ((k == 1 || k == 3) && s->non_player_id < 0)
    if (qx3_staff_non_player* np = create_staff_non_player(db)) s->non_player_id = np->id;
  if (k == 1 && s->player_id >= 0) {
    delete_staff_player(db, s->player_id);
    db.staff.get(id)->player_id = -1;
  }
  if (k == 2 && s->non_player_id >= 0) {
    delete_staff_non_player(db, s->non_player_id);
    db.staff.get(id)->non_player_id = -1;
  }
  return k;
}

int set_staff_club_job(database& db, qx3_staff* s, int j, qx3_club* club, bool confirm) {
  if (!s || j < 0 || j > 15) return -1;
  const int old_class = s->classification;
  auto ask = [&](const std::string& q) { return !confirm || dialogs().ask_ok_cancel(q); };
  // 1. The classification the job needs.
  int want = -1;
  const char* question = nullptr;
  if (j >= 1 && j <= 10 && old_class != 1 && old_class != 3) {
    question = "This staff is not classified as non-player, do you want to change the classification to reflect your choice?";
    want = old_class == 2 ? 3 : 1;
  } else if (j == 11 && old_class != 2 && old_class != 3) {
    question = "This staff is not classified as a player, do you want to change the classification to reflect your choice?";
    want = old_class == 1 ? 3 : 2;
  } else if (j >= 12 && old_class != 3) {
    question = "This staff is not classified as a player and a non-player, do you want to change the classification to reflect your choice?";
    want = 3;
  }
  // The change of classification is made only once the job is given, so a
  // refused or cancelled job never costs the staff member a part.
  if (question && !ask(question)) return -1;

  // 2. The club.
  qx3_club* t = club ? club : db.clubs.get(s->club_contracted);
  if (!t) {
    if (confirm) dialogs().show_message("set_staff_club_job: staff is not contracted to any club (c==null)");
    return -1;
  }
  const std::string tname = text_of(t->name);

  // 3. The new place P (and the squad place Q of a playing job).
  int32_t* p = nullptr;
  int32_t* q = nullptr;
  std::string refusal;
  const int32_t sid = s->id;
  auto blocked_by_assistant = [&] {
    const qx3_staff* a = db.staff.get(t->assistant_manager);
    return a && a->club_job_for == job_assistant_manager;
  };
  switch (j) {
    case 1: p = &t->chairman; break;
    case 2: case 3: case 4:
      // Also without a club given: the director place is taken in his own club.
      p = holding_or_free(t->directors, sid);
      if (!p) refusal = tname + " has no room in the club director list.";
      break;
    case 5: p = &t->manager; break;
    case 6: p = &t->assistant_manager; break;
    case 7:
      p = &t->assistant_manager;
      if (blocked_by_assistant()) refusal = tname + " has an assistant manager, and thus cannot have a reserve team manager.";
      break;
    case 8: p = first_free(t->coaches); if (!p) refusal = tname + " has no room for more coaches."; break;
    case 9: p = first_free(t->scouts); if (!p) refusal = tname + " has no room for more scouts."; break;
    case 10: p = first_free(t->physios); if (!p) refusal = tname + " has no room for more physios."; break;
    case 11: p = first_free(t->squad); if (!p) refusal = tname + " has no room for more players."; break;
    case 12: case 13: case 14: case 15:
      p = j == 12 ? &t->manager : j == 15 ? holding_or_free(t->coaches, sid) : &t->assistant_manager;
      q = holding_or_free(t->squad, sid);
      if (j == 14 && blocked_by_assistant())
        refusal = tname + " has an assistant manager, and thus cannot have a reserve team manager.";
      else if (!q)
        refusal = tname + " has no room for more players.";
      else if (j == 15 && !p)
        refusal = tname + " has no room for more coaches.";
      break;
    default: break;
  }

  // 4. The old places, in the club he is with now.
  std::vector<int32_t*> old_places;
  if (qx3_club* cur = db.clubs.get(s->club_contracted)) {
    auto add = [&](int32_t* x) {
      if (x) old_places.push_back(x);
    };
    switch (s->club_job_for) {
      case 1: add(&cur->chairman); break;
      case 2: case 3: case 4: add(place_holding(cur->directors, sid)); break;
      // A single place is cleared only when it holds him, so nobody else
      // loses his place.
      case 5: if (cur->manager == sid) add(&cur->manager); break;
      case 6: case 7: if (cur->assistant_manager == sid) add(&cur->assistant_manager); break;
      case 8: add(place_holding(cur->coaches, sid)); break;
      case 9: add(place_holding(cur->scouts, sid)); break;
      case 10: add(place_holding(cur->physios, sid)); break;
      case 11: add(place_holding(cur->squad, sid)); break;
      case 12: add(place_holding(cur->squad, sid)); if (cur->manager == sid) add(&cur->manager); break;
      case 13: case 14:
        add(place_holding(cur->squad, sid));
        if (cur->assistant_manager == sid) add(&cur->assistant_manager);
        break;
      case 15: add(place_holding(cur->squad, sid)); add(place_holding(cur->coaches, sid)); break;
      default: break;
    }
    if (s->club_job_for == 1 && cur->chairman != sid) old_places.clear();
  }

  if (!refusal.empty()) {
    dialogs().show_error(refusal);
    return -1;
  }

  // 5. The question.
  std::string text = staff_name(db, sid) + " " + job_texts[j].announcement + tname + ".\n";
  if (p && *p != -1 && *job_texts[j].role)
    text += std::string("Current ") + job_texts[j].role + " is " + staff_name(db, *p) + ".\n" +
            "His contract will be updated accordingly.";
  if (!ask(text)) return -1;

  // 6. The change: first the classification the job needs (the new job
  // decides, so the old one may not block it).
  if (question) {
    int8_t saved_job = s->club_job_for;
    s->club_job_for = job_not_set;
    set_staff_classification(db, s, want, false);
    s->club_job_for = saved_job;
  }
  for (int32_t* x : old_places) *x = -1;
  if (p) {
    if (qx3_staff* h = db.staff.get(*p); h && h->id != sid) {
      int hj = h->club_job_for;
      if ((hj == 12 && j == 5) || (hj == 13 && j == 6) || (hj == 14 && j == 14) || (hj == 15 && j == 15))
        h->club_job_for = job_player;
      else if (hj < 12 || hj > 15)
        h->club_contracted = -1;
    }
    *p = sid;
  }
  if (q) *q = sid;
  s->club_job_for = static_cast<int8_t>(j);
  s->club_contracted = t->id;
  return j;
}

int change_club_division(database& db, qx3_club* c, qx3_club_comp* d, bool confirm) {
  if (!c) return -1;
  const int32_t old_div = c->division;
  const int32_t new_div = d ? d->id : -1;
  auto count_of = [&](int32_t div) -> qx3_comp_count* {
    if (div < 0 || div >= static_cast<int32_t>(db.comp_counts.size())) return nullptr;
    return &db.comp_counts[static_cast<size_t>(div)];
  };
  // Already there: nothing moves and the club stays listed.
  if (new_div >= 0 && new_div == old_div) return 1;
  qx3_comp_count* to = count_of(new_div);
  if (d && !never_full(*d) && to && to->current_count >= to->needed_count) {
    dialogs().show_error(text_of(d->name) + " is full - no room for " + text_of(c->name));
    return -1;
  }
  std::string q;
  const qx3_club_comp* from = db.club_comps.get(old_div);
  if (old_div < 0)
    q = "This will add " + text_of(c->name);
  else
    q = "This will remove " + text_of(c->name) + " from " + (from ? text_of(from->name) : std::string());
  if (new_div < 0)
    q += ". Proceed?";
  else if (old_div < 0)
    q += " to " + text_of(d->name);
  else
    q += " and add it to " + text_of(d->name) + ". Proceed?";
  if (confirm && !dialogs().ask_ok_cancel(q)) return -1;
  if (to) {
    ++to->current_count;
    if (to->find_club(c->id) < 0) to->club_ids.push_back(c->id);
  }
  if (qx3_comp_count* f = count_of(old_div); f && f->current_count > 0) {
    --f->current_count;
    f->remove_club(c->id);
  }
  c->division = new_div;
  return 1;
}

std::string club_jobs_text_of(const club_panel_view& panel, int32_t id) {
  auto has = [&](const std::vector<int32_t>& v) { return std::find(v.begin(), v.end(), id) != v.end(); };
  std::string t;
  auto append = [&](const char* word) { t = t.empty() ? word : t + "/" + word; };
  if (has(panel.squad)) t = "player";
  if (has(panel.coaches)) append("coach");
  if (panel.manager == id) append("manager");
  if (panel.assistant_manager == id) append("assistant manager");
  if (panel.chairman == id) t = "chairman";
  if (has(panel.directors)) t = "director";
  if (has(panel.scouts)) t = "scout";
  if (has(panel.physios)) t = "physio";
  return t;
}

bool remove_staff_from_club(database& db, int32_t club_id, int32_t staff_id) {
  qx3_club* c = db.clubs.get(club_id);
  qx3_staff* s = db.staff.get(staff_id);
  if (!c || !s) {
    set_last_error("remove_staff_from_club(..): no such club or staff member.");
    return false;
  }
  auto clear = [&](int32_t& v) {
    if (v == staff_id) v = -1;
  };
  clear(c->chairman);
  clear(c->manager);
  clear(c->assistant_manager);
  for (int32_t& v : c->directors) clear(v);
  for (int32_t& v : c->squad) clear(v);
  for (int32_t& v : c->coaches) clear(v);
  for (int32_t& v : c->scouts) clear(v);
  for (int32_t& v : c->physios) clear(v);
  if (s->club_contracted == c->id) {
    s->club_contracted = -1;
    return true;
  }
  set_last_error("remove_staff_from_club(..): Possible database corruption? staff club contracted did not equal club id. Staff club contracted not reset.");
  return false;
}

} // namespace qxed
