#pragma once
// Walks a competition's screen on the headless display as a user does from
// a competition link: every view its bar offers and, in each view, every
// entry of its stage, group and round selectors (those that open only once
// a stage is shown included). It gathers every text shown on the way, so
// that a test can ask whether a stage, group or round is shown by name.
#include "../lib/graphics_fixture.h"
#include "Cup.h"
#include "comp.h"
#include "comp_screen_parts.h"
#include "comp_screens.h"
#include "comp_util.h"
#include "screen_presser.h"
#include "scrman.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class COMP_SCREEN_WALK : public ScreenPresser {
public:
    // The texts of the competition's screen over its views and selectors;
    // empty when the screen does not open.
    std::set<std::string> texts(qx3_club_comp* record) {
        std::set<std::string> out;
        open_test_display();
        manager_ = std::make_unique<SCREEN_MANAGER>();
        manager_->add_view(0);
        open_comp_screen(record, -2, -2, 0);
        if (manager_->current_screen()) {
            build();
            gather(out);
            for (const ITEM_DATA view : entries(comp_screen::C_VIEW)) {
                const int16_t at = with_command(comp_screen::C_VIEW, view);
                if (at < 0) continue;
                press(at);
                gather(out);
                // Each selector entry once; an entry pressed may open more.
                std::set<ITEM_DATA> pressed;
                for (int presses = 0; presses < 400; ++presses) {
                    int16_t next = -1;
                    for (const ITEM_DATA e : entries(comp_screen::C_SELECTOR))
                        if (!pressed.count(e)) {
                            pressed.insert(e);
                            next = with_command(comp_screen::C_SELECTOR, e);
                            break;
                        }
                    if (next < 0) break;
                    press(next);
                    gather(out);
                }
            }
        }
        manager_.reset();
        return out;
    }

    // The names of the cup's rounds that a user can pick (its made rounds),
    // as its round selector names them.
    static std::vector<std::string> round_names(CUP* cup) {
        std::vector<std::string> names;
        for (int32_t r = 0; r < cup->rounds() && r < static_cast<int32_t>(cup->round_table.size()); ++r) {
            // A round not drawn yet is not offered.
            const size_t at = static_cast<size_t>(r);
            if (at >= cup->tie_table.size() || cup->tie_table[at].empty() || cup->tie_table[at][0].state == 0) continue;
            char text[200] = {};
            build_stage_round_text(cup->stage_code, cup->round_table[static_cast<size_t>(r)].round_code, text,
                                   sizeof text, NAME_FULL);
            if (text[0]) names.emplace_back(text);
        }
        return names;
    }

    // The full names of the competition's own stage and of each of its
    // table stages that has one (groups, periods, sections); the selector
    // offers a knock-out stage by its rounds instead.
    static std::vector<std::string> stage_names(const COMP* comp) {
        std::vector<std::string> names;
        auto add = [&](const COMP* c) {
            if (!c || c->kind != COMP_KIND_LEAGUE || c->stage_code < 1000 || !has_stage_name(c->stage_code)) return;
            char text[200] = {};
            get_stage_name(text, sizeof text, c->stage_code, NAME_FULL);
            if (text[0]) names.emplace_back(text);
        };
        add(comp);
        for (const COMP* s : comp->stages) add(s);
        return names;
    }

protected:
    SCREEN_MANAGER& pressed_manager() override { return *manager_; }

private:
    std::unique_ptr<SCREEN_MANAGER> manager_;

    std::vector<ITEM_DATA> entries(int32_t command) {
        std::vector<ITEM_DATA> out;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == command) out.push_back(shown().items[i].data);
        return out;
    }
    void gather(std::set<std::string>& out) {
        if (!manager_->current_screen()) return;
        // Entries of the pop-ups are set in from the left: the texts are
        // kept without their padding.
        for (int16_t i = 0; i < shown().item_count; ++i) {
            std::string t = shown().items[i].text;
            const size_t from = t.find_first_not_of(' ');
            if (from == std::string::npos) continue;
            t = t.substr(from, t.find_last_not_of(' ') - from + 1);
            out.insert(t);
        }
    }
};
