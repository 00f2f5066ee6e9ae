// Record creation defaults, staff job and classification rules, division
// moves, record names and text folding.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "db_fixture.h"
#include "dialogs.h"
#include "editor_test_util.h"

using namespace qxed;
using namespace qxed_test;

namespace {

// Answers the questions from a script and records everything shown.
class scripted_dialogs : public editor_dialogs {
 public:
  explicit scripted_dialogs(std::deque<bool> answers = {}) : answers_(std::move(answers)) { set_dialogs(this); }
  ~scripted_dialogs() override { set_dialogs(nullptr); }
  bool ask_ok_cancel(const std::string& text) override {
    questions.push_back(text);
    if (answers_.empty()) return true;
    bool a = answers_.front();
    answers_.pop_front();
    return a;
  }
  void show_error(const std::string& text) override { errors.push_back(text); }
  void show_message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> questions, errors, messages;

 private:
  std::deque<bool> answers_;
};

// A club with a manager, for the job rules.
struct job_world {
  database db;
  qx3_club* club;
  job_world() {
    build_fixture(db);
    club = db.clubs.at(0);
    std::strcpy(club->name, "Rovers");
  }
  qx3_staff* staff(int i) { return db.staff.at(i); }
};

} // namespace

TEST(Creation, Defaults) {
  database db;
  qx3_staff* s = create_staff(db);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->id, 0);
  for (auto* names : {&db.first_names, &db.second_names, &db.common_names}) {
    ASSERT_EQ(names->size(), 1);
    EXPECT_EQ(names->at(0)->name[0], '\0');
    EXPECT_EQ(names->at(0)->nation, 0);
    EXPECT_EQ(names->at(0)->count, 1);
  }
  EXPECT_EQ(s->first_name, 0);
  EXPECT_EQ(s->nation, -1);
  EXPECT_EQ(s->club_contracted, -1);
  EXPECT_EQ(s->player_id, -1);
  EXPECT_EQ(s->classification, 0);
  EXPECT_EQ(s->date_of_birth.year, 0);
  ASSERT_EQ(db.staff_preferences.size(), 1);
  EXPECT_EQ(s->preference_id, 0);
  for (int32_t v : db.staff_preferences.at(0)->disliked_staff) EXPECT_EQ(v, -1);
  qx3_staff* s2 = create_staff(db);
  EXPECT_EQ(s2->id, 1);
  EXPECT_EQ(db.first_names.size(), 1) << "the empty names are reused";
  db.second_names.at(0)->nation = 7;
  create_official(db);
  EXPECT_EQ(db.second_names.size(), 1) << "an empty name of any nation serves";

  qx3_club* c = create_club(db);
  std::string b = bytes_of(*c);
  EXPECT_EQ(static_cast<uint8_t>(b[55]), 255);
  EXPECT_EQ(static_cast<uint8_t>(b[82]), 255);
  EXPECT_EQ(b.substr(155, 475 - 155 - 40 + 40).find_first_not_of('\xFF'), std::string::npos)
      << "every staff, rival and colour link from byte 155 is -1";
  EXPECT_EQ(b.substr(480, 80), std::string(80, '\xFF'));
  EXPECT_EQ(c->reputation, 0);
  EXPECT_EQ(c->division, -1);

  qx3_city* city = create_city(db);
  EXPECT_EQ(city->nation, 0);
  EXPECT_EQ(city->weather, 0);
  qx3_stadium* st = create_stadium(db);
  EXPECT_EQ(st->city, -1);
  EXPECT_EQ(st->nearby_stadium, -1);
  qx3_nation* n = create_nation(db);
  EXPECT_EQ(n->rival_nation[2], -1);
  EXPECT_EQ(n->background_colour_3, -1);
  EXPECT_EQ(db.nation_managers, std::vector<int32_t>{-1}) << "a new nation has a manager entry";
  qx3_staff_non_player* np = create_staff_non_player(db);
  for (int32_t v : np->preferred_models) EXPECT_EQ(v, -1);
  qx3_name* name = create_first_name(db);
  EXPECT_EQ(name->nation, -1);
  EXPECT_EQ(name->count, 0);
  for (int i = 0; i < 10; ++i) create_nation_club(db);
  EXPECT_EQ(create_nation_club(db)->id, 10);
}

TEST(StaffJobs, ManagerJobForAPlayerDisplacesTheManager) {
  job_world w;
  qx3_staff* old_manager = w.staff(5);
  old_manager->club_job_for = job_manager;
  old_manager->club_contracted = 0;
  w.club->manager = 5;
  qx3_staff* s = w.staff(3);  // a player of club 3
  s->classification = class_player;
  const int non_players = w.db.non_players.size();
  s->non_player_id = -1;
  scripted_dialogs d;
  EXPECT_EQ(set_staff_club_job(w.db, s, job_manager, w.club, true), job_manager);
  ASSERT_EQ(d.questions.size(), 2u);
  EXPECT_EQ(d.questions[0], "This staff is not classified as non-player, do you want to change the classification to reflect your choice?");
  EXPECT_EQ(d.questions[1], "name3, name3 will become Manager of Rovers.\nCurrent Manager is name5, name5.\nHis contract will be updated accordingly.");
  EXPECT_EQ(s->classification, class_both);
  EXPECT_EQ(w.db.non_players.size(), non_players + 1);
  EXPECT_GE(s->non_player_id, 0);
  EXPECT_EQ(w.club->manager, 3);
  EXPECT_EQ(old_manager->club_contracted, -1);
  EXPECT_EQ(w.db.clubs.at(3)->squad[0], -1) << "his old squad place is free";
  EXPECT_EQ(s->club_contracted, 0);
}

TEST(StaffJobs, PlayerManagerStepsDownAndRefusals) {
  {
    job_world w;
    w.staff(5)->club_job_for = job_player_manager;
    w.club->manager = 5;
    w.staff(3)->club_job_for = job_coach;
    w.staff(3)->classification = class_non_player;
    scripted_dialogs d;
    EXPECT_EQ(set_staff_club_job(w.db, w.staff(3), job_manager, w.club, false), job_manager);
    EXPECT_EQ(w.staff(5)->club_job_for, job_player);
    EXPECT_EQ(w.staff(5)->club_contracted, 5) << "he keeps his club";
    EXPECT_TRUE(d.questions.empty()) << "no questions without confirm";
  }
  struct Case {
    int job;
    const char* refusal;
  };
  const Case cases[] = {
      {job_reserve_team_manager, "Rovers has an assistant manager, and thus cannot have a reserve team manager."},
      {job_player, "Rovers has no room for more players."},
      {job_player_coach, "Rovers has no room for more players."},
      {job_physio, "Rovers has no room for more physios."},
  };
  for (const Case& c : cases) {
    job_world w;
    w.staff(4)->club_job_for = job_assistant_manager;
    w.club->assistant_manager = 4;
    for (int32_t& v : w.club->squad) v = 0;
    for (int32_t& v : w.club->physios) v = 0;
    qx3_staff* s = w.staff(3);
    s->classification = class_not_set;
    s->club_job_for = job_not_set;
    int before_players = w.db.players.size();
    scripted_dialogs d;
    EXPECT_EQ(set_staff_club_job(w.db, s, c.job, w.club, true), -1) << c.job;
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_EQ(d.errors[0], c.refusal);
    EXPECT_EQ(s->classification, class_not_set) << "the classification is put back";
    EXPECT_EQ(w.db.players.size(), before_players);
  }
}

TEST(StaffJobs, CancelNoClubAndClassificationRules) {
  job_world w;
  qx3_staff* s = w.staff(3);
  s->classification = class_player;
  {
    scripted_dialogs d({true, false});  // change the classification, then cancel the job
    EXPECT_EQ(set_staff_club_job(w.db, s, job_coach, w.club, true), -1);
    EXPECT_EQ(s->classification, class_player);
    EXPECT_EQ(s->club_job_for, job_player);
  }
  {
    scripted_dialogs d({false});
    EXPECT_EQ(set_staff_club_job(w.db, s, job_coach, w.club, true), -1);
    EXPECT_EQ(d.questions.size(), 1u);
  }
  {
    s->club_contracted = -1;
    scripted_dialogs d;
    EXPECT_EQ(set_staff_club_job(w.db, s, job_general_manager, nullptr, true), -1);
    EXPECT_EQ(d.messages, std::vector<std::string>{"set_staff_club_job: staff is not contracted to any club (c==null)"});
    EXPECT_EQ(s->classification, class_player);
  }
  {
    scripted_dialogs d;
    s->club_job_for = job_player;
    EXPECT_EQ(set_staff_classification(w.db, s, class_non_player, true), class_player);
    EXPECT_EQ(d.errors.back(), "This staff has a player job and setting to a non-player-only classification is not allowed.");
    s->club_job_for = job_scout;
    EXPECT_EQ(set_staff_classification(w.db, s, class_player, true), class_player);
    EXPECT_EQ(d.errors.back(), "This staff has a non-player job and setting to a player-only classification is not allowed.");
  }
  // Job 0 and a player part: classification 1 deletes the part and makes a non-player one.
  qx3_staff* t = w.staff(2);
  t->club_job_for = job_not_set;
  t->classification = class_player;
  t->non_player_id = -1;
  int players = w.db.players.size();
  EXPECT_EQ(set_staff_classification(w.db, t, class_non_player, false), class_non_player);
  EXPECT_EQ(t->player_id, -1);
  EXPECT_GE(t->non_player_id, 0);
  EXPECT_EQ(w.db.players.size(), players - 1);
  EXPECT_EQ(w.db.staff.at(players - 1)->player_id, 2) << "the last player part took the gap";
  // Values outside the four classifications change nothing.
  for (int bad : {-1, 4, 100}) {
    EXPECT_EQ(set_staff_classification(w.db, t, bad, false), class_non_player) << bad;
    EXPECT_EQ(t->classification, class_non_player);
  }
}

TEST(StaffJobs, DirectorsWithoutAClubGivenUseHisOwnClub) {
  job_world w;
  qx3_staff* s = w.staff(0);
  s->classification = class_non_player;
  s->club_job_for = job_coach;
  w.club->coaches[2] = 0;
  EXPECT_EQ(set_staff_club_job(w.db, s, job_managing_director, nullptr, false), job_managing_director);
  EXPECT_EQ(w.club->directors[0], 0);
  EXPECT_EQ(w.club->coaches[2], -1);
}

TEST(ClubDivisions, MovesAndQuestions) {
  job_world w;
  qx3_club* c = w.db.clubs.at(0);  // in League 0 with club 3
  qx3_club_comp* league1 = w.db.club_comps.at(1);
  qx3_club_comp* lower = w.db.club_comps.at(2);  // "Northern A Lower Division"
  {
    scripted_dialogs d;
    EXPECT_EQ(change_club_division(w.db, c, league1, true), -1);
    EXPECT_EQ(d.errors, std::vector<std::string>{"League 1 is full - no room for Rovers"});
  }
  {
    scripted_dialogs d;
    EXPECT_EQ(change_club_division(w.db, c, lower, true), 1);
    EXPECT_EQ(d.questions, std::vector<std::string>{"This will remove Rovers from League 0 and add it to Northern A Lower Division. Proceed?"});
    EXPECT_EQ(w.db.comp_counts[0].current_count, 1);
    EXPECT_EQ(w.db.comp_counts[2].club_ids, (std::vector<int32_t>{2, 5, 0}));
    std::string msg;
    EXPECT_FALSE(check_comp_counts(w.db, msg));
    EXPECT_EQ(msg, "League 0 does not have enough teams in it (1/2).\nPlease update this competition before saving.");
  }
  {
    scripted_dialogs d;
    EXPECT_EQ(change_club_division(w.db, c, lower, true), 1) << "the same division again";
    EXPECT_EQ(w.db.comp_counts[2].current_count, 3);
    EXPECT_EQ(w.db.comp_counts[2].find_club(0), 2) << "the club stays listed";
    EXPECT_EQ(change_club_division(w.db, c, nullptr, true), 1);
    EXPECT_EQ(d.questions.back(), "This will remove Rovers from Northern A Lower Division. Proceed?");
    EXPECT_EQ(change_club_division(w.db, c, w.db.club_comps.at(0), true), 1);
    EXPECT_EQ(d.questions.back(), "This will add Rovers to League 0");
    EXPECT_EQ(c->division, 0);
  }
  {
    scripted_dialogs d({false});
    EXPECT_EQ(change_club_division(w.db, c, nullptr, true), -1);
    EXPECT_EQ(c->division, 0);
  }
}

TEST(RecordNames, GettersDisplayNamesAndJobLists) {
  database db;
  build_fixture(db);
  const int n = db.first_names.size();
  EXPECT_EQ(first_name_of(db, -1), nullptr);
  EXPECT_EQ(first_name_of(db, n), nullptr);
  EXPECT_STREQ(first_name_of(db, n - 1), "name5");
  EXPECT_STREQ(club_short_name_of(db, 2), "C2");
  EXPECT_STREQ(nation_club_name_of(db, 7), "Nation 1");
  EXPECT_STREQ(weather_name_of(db, 1), "Inland hills");
  ASSERT_NE(index_entry_of(db, 22), nullptr);
  EXPECT_EQ(index_entry_of(db, 8), nullptr);

  char buf[255];
  EXPECT_STREQ(get_staff_name(db, 2, buf, sizeof buf), "name2, name2");
  std::strcpy(db.common_names.at(1)->name, "Pele");
  db.staff.at(0)->common_name = 1;
  EXPECT_STREQ(get_staff_name(db, 0, buf, sizeof buf), "Pele") << "no first or second name: the common name";
  db.staff.at(3)->first_name = 0;
  EXPECT_STREQ(get_staff_name(db, 3, buf, sizeof buf), "name3, ");
  char small[10];
  std::strcpy(db.second_names.at(4)->name, "Smith");
  std::strcpy(db.first_names.at(4)->name, "Abe");
  std::strcpy(small, "keep");
  EXPECT_EQ(get_staff_name(db, 4, small, sizeof small), nullptr);
  EXPECT_EQ(get_gui_last_error(), "get_staff_name(..): buffersize too small.");
  EXPECT_STREQ(small, "keep");
  std::strcpy(db.second_names.at(4)->name, "Lee");
  EXPECT_STREQ(get_staff_name(db, 4, small, sizeof small), "Lee, Abe");
  EXPECT_STREQ(get_official_name(db, 0, buf, sizeof buf), "");
  std::memset(db.staff_configs.at(0)->second_name, 0, 101);
  EXPECT_STREQ(get_staff_config_name(db, 0, buf, sizeof buf), ", name1");

  const int positions[] = {-1, 6, 7, 12, 13, 14};
  const int codes[] = {0, 6, 8, 13, 15, 15};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(staff_job_from_list_index(positions[i]), codes[i]) << positions[i];
  const int job_codes[] = {-5, 6, 7, 8, 14, 15, 16};
  const int list_positions[] = {0, 6, 6, 7, 13, 13, 15};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(staff_job_to_list_index(job_codes[i]), list_positions[i]) << job_codes[i];
  EXPECT_STREQ(staff_job_name_of(7), "Assistant Manager");
  EXPECT_STREQ(staff_job_name_of(14), "Player/Coach");
  EXPECT_STREQ(staff_job_name_of(15), "Player/Coach");
  EXPECT_EQ(staff_job_name_of(16), nullptr);
  EXPECT_STREQ(match_day_name_of(-1), "Not set");
  EXPECT_STREQ(match_day_name_of(6), "Sunday");
  EXPECT_EQ(match_day_name_of(7), nullptr);
  EXPECT_STREQ(language_name_of(34), "__Albanian");
  EXPECT_EQ(language_name_of(61), nullptr);
  EXPECT_STREQ(region_name_of(24), "Spain");
  EXPECT_STREQ(formation_name_of(9), "3-4-3");
  EXPECT_EQ(injury_type_index("broken_nose"), 68);
  EXPECT_EQ(injury_type_index("ARTHRITIS"), -1);
  EXPECT_STREQ(injury_type_name_of(74), "FRACTURED_SKULL");

  // A staff member standing twice in a club leaves both places.
  db.clubs.at(2)->manager = 2;
  EXPECT_TRUE(remove_staff_from_club(db, 2, 2));
  EXPECT_EQ(db.clubs.at(2)->manager, -1);
  EXPECT_EQ(db.clubs.at(2)->squad[0], -1);
  EXPECT_EQ(db.staff.at(2)->club_contracted, -1);
  db.clubs.at(1)->coaches[0] = 4;
  EXPECT_FALSE(remove_staff_from_club(db, 1, 4));
  EXPECT_EQ(db.clubs.at(1)->coaches[0], -1);
  EXPECT_EQ(get_last_error(), "remove_staff_from_club(..): Possible database corruption? staff club contracted did not equal club id. Staff club contracted not reset.");

  club_panel_view panel;
  panel.squad = {7};
  panel.coaches = {7};
  panel.manager = 7;
  EXPECT_EQ(club_jobs_text_of(panel, 7), "player/coach/manager");
  panel.scouts = {7};
  EXPECT_EQ(club_jobs_text_of(panel, 7), "scout");
}

TEST(TextFolding, Table) {
  struct Case {
    unsigned char in, out;
  };
  const Case cases[] = {
      {'A', 'a'},  {'Z', 'z'},  {'a', 'a'},  {'\t', '\t'}, {0xD3, 'o'}, {0xDC, 'u'}, {0xD7, 0xD7},
      {0xDF, 0xDF}, {0x82, ','}, {0x84, ','}, {0x83, 'f'}, {0x85, '.'}, {0x86, '+'}, {0x8A, 's'},
      {0x9A, 's'}, {0x8B, '<'}, {0x8C, 'a'}, {0x9C, 'a'}, {0x8D, 0x0E}, {0x8E, 'z'}, {0x9E, 'z'},
      {0x91, '\''}, {0x92, '\''}, {0x95, '\''}, {0x93, '"'}, {0x94, '"'}, {0x98, '"'}, {0x96, '-'},
      {0x97, '-'}, {0xF7, '-'}, {0x9B, '>'}, {0x9F, 'y'}, {0xA5, 'y'}, {0xDD, 'y'}, {0xFD, 'y'},
      {0xFF, 'y'}, {0xA0, ' '}, {0xA1, 'i'}, {0xCC, 'i'}, {0xCF, 'i'}, {0xEC, 'i'}, {0xEF, 'i'},
      {0xA2, 'o'}, {0xBA, 'o'}, {0xD2, 'o'}, {0xD6, 'o'}, {0xD8, 'o'}, {0xF2, 'o'}, {0xF6, 'o'},
      {0xF8, 'o'}, {0xB5, 'p'}, {0xC0, 'a'}, {0xC6, 'a'}, {0xE0, 'a'}, {0xE6, 'a'}, {0xC7, 'c'},
      {0xE7, 'c'}, {0xC8, 'e'}, {0xCB, 'e'}, {0xE8, 'e'}, {0xEB, 'e'}, {0xD0, 'd'}, {0xF0, 'd'},
      {0xD1, 'n'}, {0xF1, 'n'}, {0xD9, 'u'}, {0xFC, 'u'}, {0xDE, 't'}, {0xFE, 'b'}, {0x80, 0x80},
  };
  for (const Case& c : cases) EXPECT_EQ(fold_char(c.in), c.out) << std::hex << int(c.in);
  char text[] = "\xC9MILE Zola";
  EXPECT_STREQ(fold_text(text), "emile zola");
  char dest[8];
  EXPECT_STREQ(fold_text_copy(dest, "ABC", sizeof dest), "abc") << "a shorter source stops at its end";
  EXPECT_EQ(dest[7], '\0');
}
