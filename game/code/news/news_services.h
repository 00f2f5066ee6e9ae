#pragma once
// What the news texts and answers share, and the answer screens the news
// buttons open. The screens of the other subsystems are not built yet: each
// of these runs the computer's answer (answer_news_by_computer), so that no
// item waits for ever.
#include "news.h"

struct FRIENDLY_MATCH;
struct FRIENDLY_TOURNAMENT;

// Types 6 and 9: the friendly of club 2 on the date of arguments 3 and 4,
// whether it can still be arranged (the reason into reason, when given),
// the tournament of slot 2 on the date of arguments 5 and 6 and whether
// club 1 can still join it.
FRIENDLY_MATCH* find_news_friendly(const NEWS_ITEM& item);
int news_friendly_can_be_arranged(const NEWS_ITEM& item, char* reason, int size);
FRIENDLY_TOURNAMENT* find_news_tournament(const NEWS_ITEM& item);
int news_tournament_can_be_joined(const NEWS_ITEM& item, char* reason, int size);

// Runs the computer's answer to the stored item for the manager's club and
// national side; -11.
int32_t answer_news_by_computer(qx3_staff* manager, int32_t news_id);

// The type 3007 refusal: the happiness after the change loyalty x 5 + 56,
// worked in int and kept to -100..100.
int news_unhappy_refusal_happiness(int happiness, int loyalty);

// The English FA Cup waits for the bye answer of type 40 (its question has
// been asked and not answered).
int news_fa_cup_awaits_bye_answer();

extern NEWS_ANSWER_SCREEN friendly_proposal_answer_screen;
extern NEWS_ANSWER_SCREEN tournament_answer_screen;
extern NEWS_ANSWER_SCREEN intertoto_application_screen;
extern NEWS_ANSWER_SCREEN squad_numbers_screen;
extern NEWS_ANSWER_SCREEN squad_registration_screen;
extern NEWS_ANSWER_SCREEN draw_screen;
extern NEWS_ANSWER_SCREEN award_nominations_screen;
extern NEWS_ANSWER_SCREEN national_squad_screen;
extern NEWS_ANSWER_SCREEN national_squad_replacement_screen;
extern NEWS_ANSWER_SCREEN bye_answer_screen;
extern NEWS_ANSWER_SCREEN contract_negotiation_screen;
extern NEWS_ANSWER_SCREEN unhappy_player_answer_screen;
extern NEWS_ANSWER_SCREEN assurance_screen;
extern NEWS_ANSWER_SCREEN contract_offer_screen;
extern NEWS_ANSWER_SCREEN media_response_screen;
extern NEWS_ANSWER_SCREEN message_reply_screen;
extern NEWS_ANSWER_SCREEN job_offer_screen;

// The other subsystems' builders (the result: a text was built); listed is
// false for a type no builder knows.
int build_delegated_news_text(const NEWS_ITEM& item, int full, COMP_TEXT* text, bool* listed);
// Whether a type's text has a builder that is built (the others give no
// text yet).
bool is_news_text_built(int32_t type);
