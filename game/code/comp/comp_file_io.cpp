#include "comp_file_io.h"

#include "Cup.h"
#include "comp.h"
#include "comp_stats.h"

#include <algorithm>
#include <cstring>
#include <vector>

bool write_comp_file_head(std::FILE* f, COMP& comp, const std::string& name) {
    std::memset(comp.extension, 0, sizeof comp.extension);
    std::snprintf(comp.extension, sizeof comp.extension, "%s", name.c_str());
    FILE_WRITER w(f);
    w.bytes(comp.extension, sizeof comp.extension);
    w.i32(comp.stats ? 1 : 0);
    bool ok = w.ok;
    if (comp.stats && ok) ok = comp.stats->save_to_disk(f) != 0;
    if (ok) comp.save_extra(f);
    return ok;
}

bool read_comp_file_flag(FILE_READER& r, COMP& comp, bool& has_stats) {
    r.bytes(comp.extension, sizeof comp.extension);
    comp.extension[sizeof comp.extension - 1] = 0;
    const int32_t flag = r.i32();
    has_stats = flag == 1;
    return r.ok && (flag == 0 || flag == 1);
}

bool read_comp_file_stats(std::FILE* f, COMP& comp, bool has_stats) {
    if (has_stats) {
        comp.stats = new COMP_STATS(&comp);
        if (!comp.stats->load_from_disk(f)) return false;
    }
    comp.load_extra(f);
    return true;
}

void COMP_FILE_SETTINGS::apply_to(COMP& comp) const {
    comp.flags = flags;
    comp.importance = importance;
    comp.kept_byte = kept_byte;
    comp.season_end_done = season_end_done;
    comp.fixed_venue = fixed_venue;
    comp.substitutes_named = substitutes_named;
    comp.substitutes_used = substitutes_used;
}

void write_comp_file_settings(FILE_WRITER& w, const COMP& comp) {
    w.u8(comp.flags);
    w.u8(comp.importance);
    w.u8(comp.kept_byte);
    w.i32(comp.season_end_done);
    w.i32(comp.fixed_venue);
    w.u8(comp.substitutes_named);
    w.u8(comp.substitutes_used);
}

COMP_FILE_SETTINGS read_comp_file_settings(FILE_READER& r, bool old_layout) {
    COMP_FILE_SETTINGS s;
    s.flags = r.u8();
    s.importance = r.u8();
    s.kept_byte = r.u8();
    s.season_end_done = read_comp_file_flag32(r, old_layout);
    s.fixed_venue = r.i32();
    s.substitutes_named = r.u8();
    s.substitutes_used = r.u8();
    return s;
}

int32_t read_comp_file_flag32(FILE_READER& r, bool old_layout) {
    if (!old_layout) return r.i32();
    uint8_t b[4] = {};
    r.bytes(b, 4);
    return r.ok ? static_cast<int8_t>(b[0]) : 0;
}

bool write_comp_file_stages(std::FILE* f, const COMP& comp) {
    FILE_WRITER w(f);
    w.i32(comp.planned_stage_count);
    w.i32(comp.last_stage_index);
    w.u8(static_cast<uint8_t>(comp.own_stage_index));
    bool ok = w.ok;
    for (int32_t i = 0; ok && i <= comp.last_stage_index; ++i)
        ok = write_stage_record(f, i < static_cast<int32_t>(comp.stages.size()) ? comp.stages[i] : nullptr);
    w.i16(comp.team_list_capacity);
    w.i16(comp.count_b);
    if (comp.count_b && !comp.owned_buffer_1.empty()) {
        std::vector<uint8_t> list(static_cast<size_t>(std::max<int16_t>(comp.team_list_capacity, 0)) * 6, 0);
        std::memcpy(list.data(), comp.owned_buffer_1.data(), std::min(list.size(), comp.owned_buffer_1.size()));
        w.bytes(list.data(), list.size());
    }
    return ok && w.ok;
}
