// The news items' answer buttons, the computer's answers for a manager who
// is away, and the attention flag given to an item as it is stored.
#include "news.h"
#include "news_services.h"
#include "award_manager.h"
#include "award_screens.h"

#include "Cup.h"
#include "Database.h"
#include "Database_clubs.h"
#include "comp.h"
#include "comp_screens.h"
#include "comp_records.h"
#include "contract_manager.h"
#include "errors.h"
#include "friendly.h"
#include "game_state.h"
#include "human_manager.h"
#include "lang_sprintf.h"
#include "manager_manager.h"
#include "news_screen.h"
#include "squad_manager.h"
#include "eng_fa_cup.h"
#include "uefa_seeding.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kSource = "news.cpp";

qx3_club* club_arg(const NEWS_ITEM& item, int index) { return comp_records::club_at(item.arguments[index]); }

// M's club and national side.
qx3_club* club_of(const qx3_staff* m) { return m ? m->club_contracted : nullptr; }
qx3_club* side_of(const qx3_staff* m) { return m ? m->nation_contracted : nullptr; }
bool is_his_club(const qx3_staff* m, const qx3_club* c) { return c && club_of(m) == c; }
bool manages(const qx3_staff* m, const qx3_club* c) { return c && m && c->manager == m; }

// Records an answer in the stored copy and in this one.
void answer(qx3_staff* m, NEWS_ITEM& item, int index, int32_t value) {
    if (item.id == 0 || !NEWS::set_news_argument(m, item.id, index, value, &item)) item.arguments[index] = value;
}

DATE item_date(const NEWS_ITEM& item, int day_index) {
    return DATE::from_day_of_year(static_cast<int16_t>(item.arguments[day_index]),
                                  static_cast<uint16_t>(item.arguments[day_index + 1]));
}

// Type 39: the draw of the cup's round is still to be finished.
bool draw_open(const NEWS_ITEM& item) {
    COMP* comp = get_comp(item.arguments[0]);
    if (comp && item.arguments[4] != -1) comp = comp->get_stage(item.arguments[4]);
    CUP* cup = dynamic_cast<CUP*>(comp);
    if (!cup || cup->stage_code != item.arguments[1]) return false;
    const int32_t round = item.arguments[5];
    if (round < 0 || round >= static_cast<int32_t>(cup->tie_table.size()) || cup->draw_round < round) return false;
    for (const CUP_TIE& t : cup->tie_table[static_cast<size_t>(round)])
        if (t.state != 3) return true;
    return false;
}

// The squad kind and the replacement flag of type 34 belong to the national
// teams; until they are kept no replacement is waiting.
bool replacement_wanted(const NEWS_ITEM&) { return false; }

void set_caption(char* caption, int length, const char* english) {
    lang_sprintf(caption, static_cast<size_t>(length), english);
}

}  // namespace

// ---- Friendlies, shared with the texts ----

FRIENDLY_MATCH* find_news_friendly(const NEWS_ITEM& item) {
    if (!friendly_manager) return nullptr;
    const DATE d = item_date(item, 3);
    return friendly_manager->find_friendly(&d, club_arg(item, 2));
}

int news_friendly_can_be_arranged(const NEWS_ITEM& item, char* reason, int size) {
    if (!friendly_manager) return 0;
    qx3_club* home = club_arg(item, 0);
    qx3_club* away = club_arg(item, 1);
    qx3_club* proposer = club_arg(item, 2);
    qx3_club* asked = proposer == home ? away : home;
    const FRIENDLY_MATCH* f = find_news_friendly(item);
    const DATE* open = f && (f->state == FRIENDLY_REQUESTED || f->state == FRIENDLY_AWAITING_HUMAN) ? &f->date : nullptr;
    return friendly_manager->get_request_status_text(home, away, asked, item.arguments[3], item.arguments[4], open,
                                                     reason, size);
}

FRIENDLY_TOURNAMENT* find_news_tournament(const NEWS_ITEM& item) {
    if (!friendly_manager) return nullptr;
    const DATE d = item_date(item, 5);
    return friendly_manager->get_tournament_slot(item.arguments[2], &d);
}

int news_tournament_can_be_joined(const NEWS_ITEM& item, char* reason, int size) {
    if (!friendly_manager) return 0;
    return friendly_manager->get_invitation_status_text(club_arg(item, 1), find_news_tournament(item), reason, size);
}

int32_t answer_news_by_computer(qx3_staff* manager, int32_t news_id) {
    if (!manager || news_id == 0) return 0;
    NEWS_ITEM item;
    if (!NEWS::find_news_item(manager, news_id, &item)) return 0;
    if (club_of(manager)) item.perform_action(manager, club_of(manager));
    if (NEWS::find_news_item(manager, news_id, &item) && side_of(manager)) item.perform_action(manager, side_of(manager));
    return -11;
}

// The answer screens not built yet: each runs the computer's answer.
NEWS_ANSWER_SCREEN friendly_proposal_answer_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN tournament_answer_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN intertoto_application_screen = open_intertoto_application_screen;
NEWS_ANSWER_SCREEN squad_numbers_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN squad_registration_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN draw_screen = open_comp_draw_from_news;
NEWS_ANSWER_SCREEN award_nominations_screen = on_award_vote_news_action;
NEWS_ANSWER_SCREEN national_squad_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN national_squad_replacement_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN bye_answer_screen = open_fa_cup_entry_dialog;
NEWS_ANSWER_SCREEN contract_negotiation_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN unhappy_player_answer_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN assurance_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN contract_offer_screen = answer_news_by_computer;
NEWS_ANSWER_SCREEN media_response_screen = answer_news_by_computer;
// A message is answered on the message screen.
NEWS_ANSWER_SCREEN message_reply_screen = reply_to_message;
NEWS_ANSWER_SCREEN job_offer_screen = answer_news_by_computer;

int news_unhappy_refusal_happiness(int happiness, int loyalty) {
    return std::clamp(happiness + loyalty * 5 + 56, -100, 100);
}

int news_fa_cup_awaits_bye_answer() {
    const ENG_FA_CUP* cup = english_fa_cup();
    return cup && cup->world_club_answer == 1 ? 1 : 0;
}

// ---- Buttons ----

uint8_t NEWS_ITEM::get_buttons(qx3_staff* m, char* caption, int caption_length, NEWS_ANSWER_SCREEN* screen) {
    if (!m || !caption || caption_length < 51 || !screen) {
        report_failure(kSource, 1000);
        return 0;
    }
    caption[0] = 0;
    *screen = nullptr;
    const int32_t* a = arguments;
    auto button = [&](const char* english, NEWS_ANSWER_SCREEN opens, uint8_t state) {
        set_caption(caption, caption_length, english);
        *screen = opens;
        return state;
    };
    switch (type) {
    case 6: {
        if (a[5] == 3 || a[5] == 4) return 0;
        qx3_club* receiver = club_arg(*this, a[2] == a[0] ? 1 : 0);
        if (!receiver || (receiver != club_of(m) && receiver != side_of(m))) return 0;
        if (!news_friendly_can_be_arranged(*this, nullptr, 0)) return 0;
        return button("Respond", friendly_proposal_answer_screen, 2);
    }
    case 9:
        if (a[3] == 3 || a[3] == 4 || !news_tournament_can_be_joined(*this, nullptr, 0)) return 0;
        return button("Respond", tournament_answer_screen, 2);
    case 22:
        if (!is_his_club(m, club_arg(*this, 1)) || !uefa_seeding || a[2] != uefa_seeding->season_year || a[0] != 0)
            return 0;
        return button("Respond", intertoto_application_screen, 2);
    case 24:
        if (!is_his_club(m, club_arg(*this, 0)) || a[1] != 0) return 0;
        return button("Respond", squad_numbers_screen, 2);
    case 25:
        if (!is_his_club(m, club_arg(*this, 0)) || a[3] != 0) return 0;
        return button("Respond", squad_registration_screen, 2);
    case 28: {
        const AWARD* award = award_manager ? award_manager->get_award(a[0], a[1]) : nullptr;
        const YEAR_AWARD* year = award && award->kind == AWARD_KIND_YEAR ? static_cast<const YEAR_AWARD*>(award) : nullptr;
        if (!year || !year->shortlist || year->shortlist->entries.empty()) return 0;
        return button("Nominations", award_nominations_screen, 1);
    }
    case 30:
        if (a[2] != 0) return 0;
        return button("Respond", national_squad_screen, 2);
    case 34:
        if (a[7] != 0) return 0;
        if (date == current_date && replacement_wanted(*this))
            return button("Respond", national_squad_replacement_screen, 2);
        if (!(date == current_date)) answer(m, *this, 7, 1);
        return 0;
    case 39:
        if (a[6] == 0 && draw_open(*this)) return button("View Draw", draw_screen, 1);
        if (a[6] == 0) answer(m, *this, 6, 1);
        return 0;
    case 40:
        if (a[0] != 1 || !news_fa_cup_awaits_bye_answer()) return 0;
        return button("Respond", bye_answer_screen, 2);
    case 3007:
        if (!is_his_club(m, club_arg(*this, 0)) || a[7] != 0) return 0;
        return button("Respond", unhappy_player_answer_screen, 2);
    case 3009:
        if (!is_his_club(m, club_arg(*this, 0)) || a[6] != 0) return 0;
        return button("Respond", assurance_screen, 2);
    case 3010:
        if (!is_his_club(m, club_arg(*this, 0)) || a[7] != 0) return 0;
        return button("Offer Contract", contract_offer_screen, 1);
    case 3024:
    case 3033:
        if (type == 3033 && a[8] != 0) return 0;
        if (!manages(m, club_arg(*this, 4)) || static_cast<uint8_t>(a[10]) != 0) return 0;
        return button("Respond", media_response_screen, 2);
    case 3037:
        if (!manages(m, club_arg(*this, 4)) || static_cast<uint8_t>(a[13]) != 0) return 0;
        return button("Respond", media_response_screen, 2);
    case 3039: {
        const uint8_t kind = static_cast<uint8_t>(a[9]);
        if (kind == 62 || kind == 80 || kind == 81 || kind == 94) return 0;
        if (!manages(m, club_arg(*this, 4)) || static_cast<uint8_t>(a[10]) != 0) return 0;
        return button("Respond", media_response_screen, 2);
    }
    case 4004:
        // The transfer market keeps no offers yet, so no terms are open.
        if (a[7] != -1) answer(m, *this, 7, -1);
        return 0;
    case 4011:
        if (a[7] != 0 || !(is_his_club(m, club_arg(*this, 0)) || is_his_club(m, club_arg(*this, 1)))) return 0;
        return button("Respond", answer_news_by_computer, 2);
    case 4028:
        if (a[4] < 0 || !manages(m, club_arg(*this, 4)) || a[7] != 0) return 0;
        return button("Respond", media_response_screen, 2);
    case 5000:
        return button("Reply", message_reply_screen, 1);
    case 6004:
        if (a[1] != 0) return 0;
        return button("Respond", job_offer_screen, 2);
    default:
        // 3000, 4000, 4002, 4005, 4012, 4020, 4021, 4032 wait on an offer of
        // the transfer market or the contract manager, which keep none yet.
        return 0;
    }
}

// ---- The computer's answers ----

void NEWS_ITEM::perform_action(qx3_staff* m, qx3_club* team) {
    if (!m) {
        report_failure(kSource, 1100);
        return;
    }
    char caption[60];
    NEWS_ANSWER_SCREEN screen = nullptr;
    if (get_buttons(m, caption, sizeof caption, &screen) != 2) return;
    const bool club = team && !comp_records::is_national_side(team);
    const bool side = team && comp_records::is_national_side(team);
    int32_t* a = arguments;
    switch (type) {
    case 6004: {
        qx3_club* offering = club_arg(*this, 0);
        qx3_club* own = club_of(m);
        const bool away = human_manager && human_manager->is_on_holiday(m);
        if (away && (!own || (human_manager->get_holiday_option(1, m) != 0))) {
            if (own && offering && own->reputation > offering->reputation) {
                answer(m, *this, 1, 2);
            } else {
                answer(m, *this, 1, 1);
                if (offering) manager_manager_service().appoint_manager(offering, m);
            }
        } else {
            answer(m, *this, 1, 2);
        }
        return;
    }
    case 40:
        answer(m, *this, 0, 3);
        return;
    case 30:
        // The national teams pick squads as the computer would once they
        // exist; until then the squad is taken as picked.
        if (side) answer(m, *this, 2, 1);
        return;
    case 34:
        if (side) answer(m, *this, 7, 1);
        return;
    default:
        break;
    }
    if (!club) return;
    switch (type) {
    case 6:
        if (FRIENDLY_MATCH* f = find_news_friendly(*this)) {
            f->state = FRIENDLY_REQUESTED;
            friendly_manager->process_friendly_request(f, 1);
        }
        return;
    case 9:
        if (FRIENDLY_TOURNAMENT* t = find_news_tournament(*this)) {
            qx3_club* invited = club_arg(*this, 1);
            int place = -1;
            for (int i = 0; i < 4; ++i)
                if (t->clubs[i] == invited) place = i;
            if (place >= 0) {
                t->answers[place] = 1;
                friendly_manager->process_tournament_invitation(t, 0, invited);
                answer(m, *this, 3, t->answers[place]);
            }
        }
        return;
    case 22:
        answer(m, *this, 0, 1);
        return;
    case 24:
        if (qx3_club* c = club_arg(*this, 0))
            if (c->division) SQUAD_MANAGER::renumber_comp_clubs(get_comp(c->division->id), 0, 1);
        answer(m, *this, 1, 1);
        return;
    case 25:
        if (qx3_club* c = club_arg(*this, 0)) SQUAD_MANAGER::select_registered_squad(c, static_cast<uint8_t>(a[2]), 0);
        answer(m, *this, 3, 1);
        answer(m, *this, 6, -1);
        return;
    case 3007: {
        // The player's value and selling price are the contract manager's;
        // until it values players he is never kept at any price.
        qx3_staff* player = a[2] >= 0 && a[2] < database.staff_count ? &database.staff[a[2]] : nullptr;
        if (player && player->player) {
            answer(m, *this, 8, 0);
            STAFF_CONTRACT* c = contract_manager ? contract_manager->get_club_contract(player) : nullptr;
            if (c) c->happiness = static_cast<int8_t>(news_unhappy_refusal_happiness(c->happiness, player->loyalty));
            change_player_morale(player, -12, 0);
            const int happiness = c ? c->happiness : 0;
            if (c && get_random(happiness + 20 * m->loyalty + 200) < get_random(50)) c->add_unhappy_reasons(0x10000);
        }
        answer(m, *this, 7, 1);
        return;
    }
    case 3009: {
        qx3_staff* player = a[2] >= 0 && a[2] < database.staff_count ? &database.staff[a[2]] : nullptr;
        STAFF_CONTRACT* c = player && contract_manager ? contract_manager->get_club_contract(player) : nullptr;
        if (c) c->status = static_cast<uint8_t>((c->status & 0x0F) | (3 << 4));
        answer(m, *this, 6, 1);
        answer(m, *this, 9, -1);
        return;
    }
    case 4011:
        answer(m, *this, 7, 1);
        answer(m, *this, 8, 0);
        return;
    default:
        return;
    }
}

// ---- Attention ----

uint8_t NEWS_ITEM::needs_attention(const qx3_staff* m) const {
    if (!m) {
        report_failure(kSource, 1200);
        return 0;
    }
    const int32_t t = type;
    auto in = [t](std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), t) != list.end(); };
    if (in({7, 8, 9, 10, 11, 39, 40, 3000, 3001, 3012, 4000, 4004, 4013, 4014, 4015, 4016, 4018, 4020, 4023, 4024,
            4027, 4031, 4032, 5000}))
        return 1;
    if (t == 6000) return arguments[0] >= database.staff_count - NEWS_RING_COUNT ? 1 : 0;
    if (t == 4001) return manages(m, club_arg(*this, 5)) ? 1 : 0;
    if (t == 4022) return manages(m, club_arg(*this, 4)) || manages(m, club_arg(*this, 5)) ? 1 : 0;
    const bool listed = (t >= 1 && t <= 6) || t == 12 || t == 13 || (t >= 16 && t <= 38) || (t >= 41 && t <= 44) ||
                        t == 46 || t == 1000 || t == 1001 || (t >= 2000 && t <= 2003) ||
                        (t >= 3002 && t <= 3011) || (t >= 3013 && t <= 3024) || (t >= 3033 && t <= 3041) ||
                        t == 4002 || t == 4003 || (t >= 4005 && t <= 4009) || t == 4011 || t == 4012 || t == 4017 ||
                        t == 4019 || t == 4021 || t == 4025 || t == 4026 || (t >= 4028 && t <= 4030) ||
                        (t >= 5001 && t <= 5011) || (t >= 6001 && t <= 6020) || (t >= 6022 && t <= 6026);
    if (!listed) report_failure(kSource, 1230);
    return 0;
}
