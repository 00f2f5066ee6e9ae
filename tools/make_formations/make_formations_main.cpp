// Makes the shipped formation files (".pct") from their text source: each
// formation's slots are given their positions one after the other, so that
// their spots follow from the standard position tables, then its
// instructions and marking; every file is read back and must give the same
// positions.
//
//   make_formations SOURCE OUTPUT_FOLDER [STAMP]
#include "formation.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool parse_position(const std::string& text, uint16_t& out) {
    static const std::map<std::string, uint16_t> roles = {{"GK", POS_GK}, {"SW", POS_SW}, {"D", POS_D},
                                                          {"DM", POS_DM}, {"M", POS_M},   {"AM", POS_AM},
                                                          {"F", POS_F}};
    static const std::map<std::string, uint16_t> lanes = {
        {"L", POS_L}, {"CL", POS_CL}, {"C", POS_C}, {"CR", POS_CR}, {"R", POS_R}};
    if (text == "GK") {
        out = POS_GK;
        return true;
    }
    size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    auto role = roles.find(text.substr(0, dash));
    auto lane = lanes.find(text.substr(dash + 1));
    if (role == roles.end() || lane == lanes.end() || role->second == POS_GK) return false;
    out = static_cast<uint16_t>(role->second | lane->second);
    return true;
}

bool team_value(const std::string& word, int32_t& out) {
    static const std::map<std::string, int32_t> values = {
        {"passing=mixed", TI_PASSING_MIXED},          {"passing=short", TI_PASSING_SHORT},
        {"passing=direct", TI_PASSING_DIRECT},        {"passing=long", TI_PASSING_LONG},
        {"tackling=normal", TI_TACKLING_NORMAL},      {"tackling=easy", TI_TACKLING_EASY},
        {"tackling=hard", TI_TACKLING_HARD},          {"pressing=no", TI_PRESSING_NO},
        {"pressing=yes", TI_PRESSING_YES},            {"offside_trap=no", TI_OFFSIDE_TRAP_NO},
        {"offside_trap=yes", TI_OFFSIDE_TRAP_YES},    {"counter_attack=no", TI_COUNTER_ATTACK_NO},
        {"counter_attack=yes", TI_COUNTER_ATTACK_YES}, {"men_behind_ball=no", TI_MEN_BEHIND_BALL_NO},
        {"men_behind_ball=yes", TI_MEN_BEHIND_BALL_YES}, {"mentality=defensive", TI_MENTALITY_DEFENSIVE},
        {"mentality=attacking", TI_MENTALITY_ATTACKING}, {"mentality=normal", TI_MENTALITY_NORMAL},
    };
    auto it = values.find(word);
    if (it == values.end()) return false;
    out = it->second;
    return true;
}

bool player_value(const std::string& word, uint64_t& out) {
    static const std::map<std::string, uint64_t> values = {
        {"passing=team", PI_PASSING_AS_TEAM},
        {"passing=mixed", PI_PASSING_MIXED},
        {"passing=short", PI_PASSING_SHORT},
        {"passing=direct", PI_PASSING_DIRECT},
        {"passing=long", PI_PASSING_LONG},
        {"pass_to=any", PI_PASS_TO_ANY},
        {"pass_to=left", PI_PASS_TO_LEFT},
        {"pass_to=centre", PI_PASS_TO_CENTRE},
        {"pass_to=right", PI_PASS_TO_RIGHT},
        {"tackling=team", PI_TACKLING_AS_TEAM},
        {"tackling=normal", PI_TACKLING_NORMAL},
        {"tackling=easy", PI_TACKLING_EASY},
        {"tackling=hard", PI_TACKLING_HARD},
        {"pressing=team", PI_PRESSING_AS_TEAM},
        {"pressing=no", PI_PRESSING_NO},
        {"pressing=yes", PI_PRESSING_YES},
        {"attack_set_pieces=normal", PI_ATTACK_SET_PIECES_NORMAL},
        {"attack_set_pieces=forward", PI_ATTACK_SET_PIECES_FORWARD},
        {"attack_set_pieces=back", PI_ATTACK_SET_PIECES_BACK},
        {"defence_set_pieces=normal", PI_DEFENCE_SET_PIECES_NORMAL},
        {"defence_set_pieces=back", PI_DEFENCE_SET_PIECES_BACK},
        {"defence_set_pieces=forward", PI_DEFENCE_SET_PIECES_FORWARD},
        {"free_role=no", PI_FREE_ROLE_NO},
        {"free_role=yes", PI_FREE_ROLE_YES},
        {"forward_runs=no", PI_FORWARD_RUNS_NO},
        {"forward_runs=yes", PI_FORWARD_RUNS_YES},
        {"run_with_ball=no", PI_RUN_WITH_BALL_NO},
        {"run_with_ball=yes", PI_RUN_WITH_BALL_YES},
        {"hold_up_ball=no", PI_HOLD_UP_BALL_NO},
        {"hold_up_ball=yes", PI_HOLD_UP_BALL_YES},
        {"long_shots=no", PI_LONG_SHOTS_NO},
        {"long_shots=yes", PI_LONG_SHOTS_YES},
        {"through_balls=no", PI_THROUGH_BALLS_NO},
        {"through_balls=yes", PI_THROUGH_BALLS_YES},
        {"cross_ball=no", PI_CROSS_BALL_NO},
        {"cross_ball=yes", PI_CROSS_BALL_YES},
    };
    auto it = values.find(word);
    if (it == values.end()) return false;
    out = it->second;
    return true;
}

bool read_slot(std::istringstream& words, int& slot) {
    return static_cast<bool>(words >> slot) && slot >= 0 && slot < FORMATION_SLOTS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_formations SOURCE OUTPUT_FOLDER [STAMP]\n");
        return 2;
    }
    std::ifstream source(argv[1]);
    if (!source) {
        std::fprintf(stderr, "make_formations: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string folder = argv[2];
    std::string line, name;
    FORMATION formation;
    int line_number = 0, made = 0;
    bool open = false;
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "make_formations: %s line %d: %s\n", argv[1], line_number, why);
        return 1;
    };
    while (std::getline(source, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "formation") {
            if (open) return fail("formation inside a formation");
            if (!(words >> name)) return fail("formation without a name");
            formation.init_default();
            open = true;
        } else if (!open) {
            return fail("statement outside a formation");
        } else if (keyword == "creator") {
            std::string rest;
            std::getline(words >> std::ws, rest);
            std::snprintf(formation.creator, sizeof formation.creator, "%s", rest.c_str());
        } else if (keyword == "slot") {
            int slot;
            std::string main, second;
            uint16_t position, other;
            if (!read_slot(words, slot) || !(words >> main) || !parse_position(main, position))
                return fail("bad slot");
            formation.set_slot_position(slot, position, 0);
            if (words >> second) {
                if (!parse_position(second, other)) return fail("bad second position");
                formation.set_slot_position(slot, other, 1);
            }
        } else if (keyword == "team") {
            std::string word;
            int32_t value;
            while (words >> word)
                if (!team_value(word, value) || !formation.set_team_instruction(value))
                    return fail("bad team instruction");
        } else if (keyword == "player") {
            int slot;
            std::string word;
            uint64_t value;
            if (!read_slot(words, slot)) return fail("bad slot");
            while (words >> word)
                if (!player_value(word, value) || !formation.set_player_instruction(slot, value))
                    return fail("bad player instruction");
        } else if (keyword == "marking") {
            int slot;
            std::string type;
            if (!read_slot(words, slot) || !(words >> type)) return fail("bad marking");
            int value = type == "none" ? 1 : type == "zonal" ? 2 : type == "man" ? 4 : 0;
            if (!value || !formation.set_marking_type(slot, value)) return fail("bad marking type");
        } else if (keyword == "end") {
            std::string path = folder + "/" + name + ".pct";
            formation.build_zone_tables();
            if (!formation.save_to_disk(path.c_str(), 1, 1)) {
                std::fprintf(stderr, "make_formations: %s\n", get_formation_file_message());
                return 1;
            }
            FORMATION check;
            check.init_default();
            if (!check.load_from_disk(path.c_str(), 1, 1)) {
                std::fprintf(stderr, "make_formations: %s\n", get_formation_file_message());
                return 1;
            }
            if (std::memcmp(check.positions, formation.positions, sizeof check.positions) != 0 ||
                std::memcmp(check.extra_positions, formation.extra_positions, sizeof check.extra_positions) != 0)
                return fail("the file does not read back with its positions");
            ++made;
            open = false;
        } else {
            return fail("unknown statement");
        }
    }
    if (open) return fail("formation without end");
    if (argc > 3) {
        std::FILE* stamp = std::fopen(argv[3], "w");
        if (!stamp) return 1;
        std::fprintf(stamp, "%d\n", made);
        std::fclose(stamp);
    }
    return 0;
}
