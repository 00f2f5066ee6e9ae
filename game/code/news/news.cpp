#include "news.h"

#include "Database.h"
#include "byte_codec.h"
#include "db_records.h"
#include "errors.h"
#include "game_state.h"
#include "human_manager.h"
#include "scrman.h"
#include "zipdir.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr const char* kSource = "news.cpp";
constexpr const char* kMember = "news.dat";

void observe(const NEWS_ITEM& item, NEWS_DELIVERY how, const void* target) {
    if (news_delivery_observer) news_delivery_observer(item, how, target);
}

bool good_index(int index) { return index >= 0 && index < NEWS_ARGUMENT_COUNT; }

// The slot before s in a ring (the newest item sits before next).
int32_t previous_slot(const NEWS_RING& r, int32_t s) { return s == r.first ? r.first + NEWS_RING_SLOTS - 1 : s - 1; }

qx3_staff* staff_of_slot(int slot) {
    if (!database.staff || database.staff_count < NEWS_RING_COUNT) return nullptr;
    return &database.staff[database.staff_count - NEWS_RING_COUNT + slot];
}

bool in_use(const qx3_staff* m) { return m && m->classification == 1; }

// The national side the manager runs, if any.
qx3_club* national_side_of(const qx3_staff* m) { return m ? m->nation_contracted : nullptr; }

}  // namespace

NEWS* news_store = nullptr;
std::function<void(const NEWS_ITEM&, NEWS_DELIVERY, const void*)> news_delivery_observer;
std::function<bool(const qx3_club*)> news_human_managed_hook;

// ---- The item ----

NEWS_ITEM::NEWS_ITEM(int32_t item_type, uint8_t attention_flag)
    : type(item_type), attention(attention_flag), date(current_date), time_of_day(::time_of_day) {}

int NEWS_ITEM::set_argument(int index, int32_t value) {
    if (!good_index(index)) {
        report_failure(kSource, 120);
        return 0;
    }
    arguments[index] = value;
    return 1;
}

int32_t NEWS_ITEM::get_argument(int index) const {
    if (!good_index(index)) {
        report_failure(kSource, 131);
        return 0;
    }
    return arguments[index];
}

void NEWS_ITEM::get_argument_bytes(uint8_t* out) const {
    for (int i = 0; i < NEWS_ARGUMENT_COUNT; ++i) le::put_i32(out + 4 * i, arguments[i]);
}

void NEWS_ITEM::set_argument_bytes(const uint8_t* in) {
    for (int i = 0; i < NEWS_ARGUMENT_COUNT; ++i) arguments[i] = le::get_i32(in + 4 * i);
}

int NEWS_ITEM::set_text_argument(int index, const char* text, uint8_t* next_index) {
    if (!good_index(index) || !text) {
        report_failure(kSource, 150);
        return 0;
    }
    uint8_t area[NEWS_ARGUMENT_BYTES];
    get_argument_bytes(area);
    const size_t room = static_cast<size_t>(NEWS_ARGUMENT_BYTES - 4 * index);
    // A padding copy: the rest of the area after the text is cleared.
    const size_t length = strnlen(text, room);
    std::memcpy(area + 4 * index, text, length);
    std::memset(area + 4 * index + length, 0, room - length);
    area[NEWS_ARGUMENT_BYTES - 1] = 0;
    set_argument_bytes(area);
    if (next_index) {
        const size_t n = (std::strlen(text) + 1 + 3) / 4 * 4;
        *next_index = static_cast<uint8_t>(std::min<size_t>(static_cast<size_t>(index) + n / 4, 50));
    }
    return 1;
}

int NEWS_ITEM::get_text_argument(int index, char* buffer, int length) const {
    if (!good_index(index) || !buffer || length <= 0) {
        report_failure(kSource, 170);
        return 0;
    }
    uint8_t area[NEWS_ARGUMENT_BYTES];
    get_argument_bytes(area);
    area[NEWS_ARGUMENT_BYTES - 1] = 0;
    const char* from = reinterpret_cast<const char*>(area + 4 * index);
    const size_t n = std::min(std::strlen(from) + 1, static_cast<size_t>(length));
    std::memcpy(buffer, from, n);
    buffer[length - 1] = 0;
    return 1;
}

uint8_t NEWS_ITEM::get_category() const {
    if (type >= 1 && type <= 999) return 2;
    if (type >= 1000 && type <= 1999) return 7;
    if (type >= 2000 && type <= 2999) return 3;
    if (type >= 3000 && type <= 3999) return 4;
    if (type >= 4000 && type <= 4999) return 5;
    if (type >= 5000 && type <= 5999) return 1;
    if (type >= 6000 && type <= 6026) return 6;
    report_failure(kSource, 200);
    return 0;
}

void NEWS_ITEM::copy(const NEWS_ITEM& source) { *this = source; }

void NEWS_ITEM::write_bytes(uint8_t* out) const {
    le::put_i32(out + 0, type);
    out[4] = attention;
    get_argument_bytes(out + 5);
    date.write_bytes(out + 205);
    out[213] = time_of_day;
    le::put_i32(out + 214, id);
    le::put_i32(out + 218, read);
    out[222] = delivery_mode;
}

NEWS_ITEM NEWS_ITEM::read_bytes(const uint8_t* in) {
    NEWS_ITEM item;
    item.type = le::get_i32(in + 0);
    item.attention = in[4];
    uint8_t area[NEWS_ARGUMENT_BYTES];
    std::memcpy(area, in + 5, sizeof area);
    area[NEWS_ARGUMENT_BYTES - 1] = 0;
    item.set_argument_bytes(area);
    item.date = DATE::read_bytes(in + 205);
    item.time_of_day = in[213];
    item.id = le::get_i32(in + 214);
    item.read = le::get_i32(in + 218);
    item.delivery_mode = in[222];
    return item;
}

// ---- The store: construction and "news.dat" ----

NEWS::NEWS(const char* save_path) {
    if (save_path) load_from_disk(save_path);
}

NEWS::~NEWS() {
    items.clear();
    for (NEWS_RING& r : rings) r = NEWS_RING{};
}

std::vector<uint8_t> NEWS::encode_member() const {
    std::vector<uint8_t> out(4 + items.size() * NEWS_ITEM::BYTES + 4 + NEWS_RING_COUNT * 12 + 4);
    uint8_t* p = out.data();
    le::put_i32(p, item_count());
    p += 4;
    for (const NEWS_ITEM& item : items) {
        item.write_bytes(p);
        p += NEWS_ITEM::BYTES;
    }
    le::put_i32(p, NEWS_RING_COUNT);
    p += 4;
    for (const NEWS_RING& r : rings) {
        le::put_i32(p, r.first);
        le::put_i32(p + 4, r.next);
        le::put_i32(p + 8, r.unread);
        p += 12;
    }
    le::put_i32(p, last_id);
    return out;
}

bool NEWS::decode_member(const uint8_t* bytes, size_t size, std::string* error) {
    auto fail = [&](const char* detail) {
        if (error) *error = detail;
        return false;
    };
    // The members of games saved before the news was kept: a count of 0 and
    // nothing more, read as an empty store.
    if (size == 4 && le::get_i32(bytes) == 0) {
        items.clear();
        for (NEWS_RING& ring : rings) ring = NEWS_RING{};
        last_id = 0;
        return true;
    }
    le::reader r{bytes, size};
    int32_t n;
    if (!r.i32(&n)) return fail("NEWS::load_from_disk(): unable to read in the number of news items");
    if (n < 0 || n % NEWS_RING_SLOTS != 0 || n > NEWS_MAX_ITEMS)
        return fail("NEWS::load_from_disk(): the number of news items is not one the news keeps");
    if (static_cast<size_t>(n) > r.left / NEWS_ITEM::BYTES)
        return fail("NEWS::load_from_disk(): unable to read in the news items");
    std::vector<NEWS_ITEM> read_items(static_cast<size_t>(n));
    for (NEWS_ITEM& item : read_items) {
        const uint8_t* at;
        if (!r.take(NEWS_ITEM::BYTES, &at)) return fail("NEWS::load_from_disk(): unable to read in the news items");
        item = NEWS_ITEM::read_bytes(at);
    }
    int32_t ring_count;
    if (!r.i32(&ring_count)) return fail("NEWS::load_from_disk(): unable to read in the number of news rings");
    if (ring_count != NEWS_RING_COUNT) return fail("NEWS::load_from_disk(): the number of news rings is not 16");
    NEWS_RING read_rings[NEWS_RING_COUNT];
    std::vector<bool> taken(static_cast<size_t>(n / NEWS_RING_SLOTS), false);
    for (NEWS_RING& ring : read_rings) {
        if (!r.i32(&ring.first) || !r.i32(&ring.next) || !r.i32(&ring.unread))
            return fail("NEWS::load_from_disk(): unable to read in the news rings");
        if (ring.first == -1) {
            ring = NEWS_RING{};
            continue;
        }
        // A ring is 100 slots of its own inside the items, next among them.
        if (ring.first < 0 || ring.first % NEWS_RING_SLOTS != 0 || ring.first >= n || ring.next < ring.first ||
            ring.next >= ring.first + NEWS_RING_SLOTS || ring.unread < 0 || ring.unread > NEWS_RING_SLOTS ||
            taken[static_cast<size_t>(ring.first / NEWS_RING_SLOTS)])
            return fail("NEWS::load_from_disk(): a news ring lies outside the news items");
        taken[static_cast<size_t>(ring.first / NEWS_RING_SLOTS)] = true;
    }
    int32_t id;
    if (!r.i32(&id)) return fail("NEWS::load_from_disk(): unable to read in the last news id");
    items = std::move(read_items);
    std::copy(read_rings, read_rings + NEWS_RING_COUNT, rings);
    last_id = id;
    return true;
}

int NEWS::load_from_disk(const char* save_path) {
    ZFILE* z = zopen(save_path, kMember, 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!z) {
        report_failure(kSource, 300);
        return 0;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        size_t got = zread(chunk, 1, sizeof chunk, z);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    zclose(&z);
    std::string error;
    if (!decode_member(bytes.data(), bytes.size(), &error)) {
        load_error = error;
        return 0;
    }
    return 1;
}

int NEWS::save_to_disk(const char* save_path, int32_t kind, int32_t format) const {
    ZFILE* z = zopen(save_path, kMember, 1, kind, format);
    if (!z) {
        report_failure(kSource, 330);
        return 0;
    }
    const std::vector<uint8_t> bytes = encode_member();
    bool ok = zwrite(bytes.data(), 1, bytes.size(), z) == bytes.size();
    ok = zclose(&z) && ok;
    if (!ok) report_failure(kSource, 336);
    return ok ? 1 : 0;
}

// ---- Rings ----

int NEWS::human_slot(const qx3_staff* manager) {
    if (!manager || !database.staff || database.staff_count < NEWS_RING_COUNT) return -1;
    const ptrdiff_t index = manager - database.staff;
    if (index < 0 || index >= database.staff_count) return -1;
    const int slot = static_cast<int>(index - (database.staff_count - NEWS_RING_COUNT));
    return slot >= 0 && slot < NEWS_RING_COUNT ? slot : -1;
}

NEWS_RING* NEWS::ring_of(const qx3_staff* manager) {
    const int slot = human_slot(manager);
    if (slot < 0 || rings[slot].first < 0) return nullptr;
    return &rings[slot];
}

const NEWS_RING* NEWS::ring_of(const qx3_staff* manager) const { return const_cast<NEWS*>(this)->ring_of(manager); }

int NEWS::store(NEWS_ITEM& item, qx3_staff* manager) {
    const int slot = human_slot(manager);
    if (slot < 0) {
        report_failure(kSource, 400);
        return 0;
    }
    item.attention = item.needs_attention(manager);
    item.read = 0;
    NEWS_RING& ring = rings[slot];
    if (ring.first < 0) {
        if (item_count() + NEWS_RING_SLOTS > NEWS_MAX_ITEMS) {
            report_failure(kSource, 410);
            return 0;
        }
        try {
            NEWS_ITEM empty;
            empty.id = 0;
            empty.read = 1;
            items.resize(items.size() + NEWS_RING_SLOTS, empty);
        } catch (const std::bad_alloc&) {
            report_failure(kSource, 417);
            return 0;
        }
        ring.first = ring.next = item_count() - NEWS_RING_SLOTS;
        ring.unread = 0;
    }
    if (item.id == 0) item.id = ++last_id;
    if (items[static_cast<size_t>(previous_slot(ring, ring.next))].id == item.id) return 1;
    NEWS_ITEM& at = items[static_cast<size_t>(ring.next)];
    if (at.id != 0 && at.read == 0) --ring.unread;
    at.copy(item);
    ring.next = ring.next + 1 == ring.first + NEWS_RING_SLOTS ? ring.first : ring.next + 1;
    ++ring.unread;
    // The computer answers for a manager who is away; an answer may store
    // more news, so it works on copies found by id.
    if (human_manager && human_manager->is_on_holiday(manager)) {
        const int32_t id = item.id;
        NEWS_ITEM stored;
        if (find_news_item(manager, id, &stored)) stored.perform_action(manager, manager->club_contracted);
        if (national_side_of(manager) && find_news_item(manager, id, &stored))
            stored.perform_action(manager, national_side_of(manager));
    }
    return 1;
}

// ---- Delivery ----

int NEWS::add_news_for_manager(NEWS_ITEM& item, qx3_staff* manager) {
    observe(item, NEWS_DELIVERY::manager, manager);
    if (!manager) {
        report_failure(kSource, 450);
        return 0;
    }
    if (!news_store) return 0;
    return news_store->store(item, manager);
}

namespace {

// Stores the item for every manager in use that the test accepts, in slot
// order, stopping at the first failure.
template <typename TEST>
int deliver_where(NEWS_ITEM& item, uint8_t mode, TEST accepts) {
    item.delivery_mode = mode;
    if (!news_store) return 1;
    for (int slot = 0; slot < NEWS_RING_COUNT; ++slot) {
        qx3_staff* m = staff_of_slot(slot);
        if (!in_use(m) || !accepts(m)) continue;
        if (!news_store->store(item, m)) return 0;
    }
    return 1;
}

int deliver_nation(NEWS_ITEM& item, const qx3_nation* nation, bool clubs_only) {
    return deliver_where(item, 2, [&](const qx3_staff* m) {
        if (m->club_contracted && m->club_contracted->nation == nation) return true;
        return !clubs_only && national_side_of(m) && national_side_of(m)->nation == nation;
    });
}

int deliver_continent(NEWS_ITEM& item, const qx3_continent* continent) {
    return deliver_where(item, 3, [&](const qx3_staff* m) {
        if (m->club_contracted && m->club_contracted->nation && m->club_contracted->nation->continent == continent)
            return true;
        return m->nation && m->nation->continent == continent;
    });
}

int deliver_all(NEWS_ITEM& item) {
    return deliver_where(item, 4, [](const qx3_staff*) { return true; });
}

}  // namespace

int NEWS::deliver_to_club_manager(NEWS_ITEM& item, const qx3_club* club) {
    observe(item, NEWS_DELIVERY::club, club);
    item.delivery_mode = 0;
    if (!club || !news_store) return 0;
    qx3_staff* m = club->manager;
    if (human_slot(m) < 0) return 0;
    return news_store->store(item, m);
}

int NEWS::deliver_to_division_managers(NEWS_ITEM& item, const qx3_club_comp* division) {
    observe(item, NEWS_DELIVERY::division, division);
    return deliver_where(item, 1, [&](const qx3_staff* m) {
        return division && m->club_contracted && m->club_contracted->division == division;
    });
}

int NEWS::deliver_to_nation_managers(NEWS_ITEM& item, const qx3_nation* nation) {
    observe(item, NEWS_DELIVERY::nation, nation);
    if (!nation) return deliver_where(item, 2, [](const qx3_staff*) { return false; });
    return deliver_nation(item, nation, false);
}

int NEWS::deliver_to_nation_club_managers(NEWS_ITEM& item, const qx3_nation* nation) {
    observe(item, NEWS_DELIVERY::nation_clubs, nation);
    if (!nation) return deliver_where(item, 2, [](const qx3_staff*) { return false; });
    return deliver_nation(item, nation, true);
}

int NEWS::deliver_to_continent_managers(NEWS_ITEM& item, const qx3_continent* continent) {
    observe(item, NEWS_DELIVERY::continent, continent);
    if (!continent) return deliver_where(item, 3, [](const qx3_staff*) { return false; });
    return deliver_continent(item, continent);
}

int NEWS::deliver_to_all_managers(NEWS_ITEM& item) {
    observe(item, NEWS_DELIVERY::all, nullptr);
    return deliver_all(item);
}

int NEWS::deliver_by_competition_scope(NEWS_ITEM& item, const qx3_club_comp* comp) {
    observe(item, NEWS_DELIVERY::comp_scope, comp);
    if (comp && comp->nation) return deliver_nation(item, comp->nation, true);
    if (comp && comp->continent) return deliver_continent(item, comp->continent);
    return deliver_all(item);
}

int NEWS::deliver(NEWS_ITEM& item, const qx3_club* club, const qx3_club_comp* comp, const qx3_nation* nation,
                  const qx3_continent* continent, int32_t mode) {
    switch (mode) {
    case 0: return deliver_to_club_manager(item, club);
    case 1: return deliver_to_division_managers(item, comp);
    case 2: return deliver_to_nation_managers(item, nation);
    case 3: return deliver_to_continent_managers(item, continent);
    case 4: return deliver_to_all_managers(item);
    case 5: return deliver_by_competition_scope(item, comp);
    default: report_failure(kSource, 520); return 0;
    }
}

// ---- Reading and marking ----

NEWS_ITEM* NEWS::get_news_list(const qx3_staff* manager, int32_t* count, int32_t category) {
    if (!manager || !count) {
        report_failure(kSource, 600);
        return nullptr;
    }
    if (!news_store) return nullptr;
    const NEWS_RING* ring = news_store->ring_of(manager);
    if (!ring) return nullptr;
    NEWS_ITEM* list = new (std::nothrow) NEWS_ITEM[NEWS_RING_SLOTS];
    if (!list) {
        report_failure(kSource, 610);
        return nullptr;
    }
    int32_t n = 0;
    int32_t s = ring->next;
    for (int k = 0; k < NEWS_RING_SLOTS; ++k) {
        s = previous_slot(*ring, s);
        const NEWS_ITEM& item = news_store->items[static_cast<size_t>(s)];
        if (item.id == 0) break;
        if (category == 0 || item.get_category() == category) list[n++].copy(item);
    }
    if (n == 0) {
        delete[] list;
        return nullptr;
    }
    *count = n;
    return list;
}

int NEWS::find_news_item(const qx3_staff* manager, int32_t id, NEWS_ITEM* out) {
    if (id == 0 || !out) {
        report_failure(kSource, 650);
        return 0;
    }
    if (!news_store) return 0;
    int32_t from = 0, to = news_store->item_count();
    if (manager) {
        const NEWS_RING* ring = news_store->ring_of(manager);
        if (!ring) return 0;
        from = ring->first;
        to = ring->first + NEWS_RING_SLOTS;
    }
    for (int32_t s = from; s < to; ++s)
        if (news_store->items[static_cast<size_t>(s)].id == id) {
            out->copy(news_store->items[static_cast<size_t>(s)]);
            return 1;
        }
    return 0;
}

int NEWS::set_news_argument(const qx3_staff* manager, int32_t id, int index, int32_t value, NEWS_ITEM* copy) {
    if (!manager || id == 0 || !good_index(index) || (copy && copy->id != id)) {
        report_failure(kSource, 700);
        return 0;
    }
    if (!news_store) return 0;
    const NEWS_RING* ring = news_store->ring_of(manager);
    if (!ring) return 0;
    for (int32_t s = ring->first; s < ring->first + NEWS_RING_SLOTS; ++s) {
        NEWS_ITEM& item = news_store->items[static_cast<size_t>(s)];
        if (item.id != id) continue;
        item.arguments[index] = value;
        if (copy) copy->arguments[index] = value;
        return 1;
    }
    report_failure(kSource, 715);
    return 0;
}

int NEWS::count_unread_news(const qx3_staff* manager, int32_t category) {
    if (!manager) {
        report_failure(kSource, 750);
        return 0;
    }
    if (!news_store) return 0;
    const NEWS_RING* ring = news_store->ring_of(manager);
    if (!ring) return 0;
    if (category == 0) return ring->unread;
    int n = 0;
    for (int32_t s = ring->first; s < ring->first + NEWS_RING_SLOTS; ++s) {
        const NEWS_ITEM& item = news_store->items[static_cast<size_t>(s)];
        if (item.id != 0 && item.read == 0 && item.get_category() == category) ++n;
    }
    return n;
}

int NEWS::mark_read_in_ring(qx3_staff* manager, int32_t id) {
    NEWS_RING* ring = ring_of(manager);
    if (!ring) return 0;
    for (int32_t s = ring->first; s < ring->first + NEWS_RING_SLOTS; ++s) {
        NEWS_ITEM& item = items[static_cast<size_t>(s)];
        if (item.id != id || item.read != 0) continue;
        char caption[60];
        NEWS_ANSWER_SCREEN screen = nullptr;
        if (item.get_buttons(manager, caption, sizeof caption, &screen) == 2) continue;
        item.read = 1;
        --ring->unread;
        return 1;
    }
    return 1;
}

int NEWS::mark_news_read(qx3_staff* manager, int32_t id, int for_display) {
    if (!manager || id == 0) {
        report_failure(kSource, 800);
        return 0;
    }
    if (!news_store || !news_store->ring_of(manager)) return 0;
    news_store->mark_read_in_ring(manager, id);
    if (for_display == 1) {
        SCREEN_MANAGER& sm = screen_manager();
        const int display = sm.find_manager_display(sm.current_view().manager);
        if (display >= 0)
            for (int slot = 0; slot < NEWS_RING_COUNT; ++slot) {
                qx3_staff* other = staff_of_slot(slot);
                if (other == manager || !in_use(other)) continue;
                if (sm.find_manager_display(other) == display) news_store->mark_read_in_ring(other, id);
            }
    }
    return 1;
}

int NEWS::has_news_needing_attention(qx3_staff* manager, int32_t full) {
    if (!manager || !news_store) return 0;
    if (full == 0) return count_unread_news(manager, 0) > 0;
    const NEWS_RING* ring = news_store->ring_of(manager);
    if (!ring) return 0;
    int32_t s = ring->next;
    for (int k = 0; k < NEWS_RING_SLOTS; ++k) {
        s = previous_slot(*ring, s);
        NEWS_ITEM& item = news_store->items[static_cast<size_t>(s)];
        if (item.id == 0) break;
        char caption[60];
        NEWS_ANSWER_SCREEN screen = nullptr;
        if (item.get_buttons(manager, caption, sizeof caption, &screen) == 2) return 1;
        if (item.attention == 1 && item.read == 0) return 1;
    }
    return 0;
}

int NEWS::resolve_pending_items(qx3_staff* manager, qx3_club* team) {
    if (!manager) {
        report_failure(kSource, 900);
        return 0;
    }
    if (!news_store) return 1;
    const NEWS_RING* ring = news_store->ring_of(manager);
    if (!ring) return 1;
    int32_t s = ring->next;
    for (int k = 0; k < NEWS_RING_SLOTS; ++k) {
        s = previous_slot(*ring, s);
        // perform_action may store news (and grow the items): index anew.
        NEWS_ITEM copy = news_store->items[static_cast<size_t>(s)];
        if (copy.id == 0) continue;
        copy.perform_action(manager, team);
        ring = news_store->ring_of(manager);
    }
    return 1;
}

void NEWS::clear_news_for_manager(qx3_staff* manager) {
    if (!manager) {
        report_failure(kSource, 950);
        return;
    }
    if (manager->club_contracted) resolve_pending_items(manager, manager->club_contracted);
    if (national_side_of(manager)) resolve_pending_items(manager, national_side_of(manager));
    if (!news_store) return;
    NEWS_RING* ring = news_store->ring_of(manager);
    if (!ring) return;
    ring->unread = 0;
    ring->next = ring->first;
    for (int32_t s = ring->first; s < ring->first + NEWS_RING_SLOTS; ++s) {
        NEWS_ITEM& item = news_store->items[static_cast<size_t>(s)];
        item.id = 0;
        item.read = 1;
    }
}

int NEWS::is_club_human_managed(const qx3_club* club) {
    if (news_human_managed_hook) return news_human_managed_hook(club) ? 1 : 0;
    if (!club) return 0;
    return is_team_human_controlled(club, 1, 1, nullptr, 0) ? 1 : 0;
}

// ---- Reporters of this folder ----

void report_unhappy_with_colleague(const qx3_staff* player, const qx3_staff* colleague, int kind) {
    if (!player || !colleague) return;
    NEWS_ITEM item(NEWS_UNHAPPY_WITH_COLLEAGUE, 0);
    item.set_argument(0, player->id);
    item.set_argument(1, colleague->id);
    item.set_argument(2, kind);
    NEWS::deliver_to_club_manager(item, player->club_contracted);
}

void report_colleagues_reconciled(const qx3_staff* player, const qx3_staff* colleague) {
    if (!player || !colleague) return;
    NEWS_ITEM item(NEWS_COLLEAGUES_RECONCILED, 0);
    item.set_argument(0, player->id);
    item.set_argument(1, colleague->id);
    NEWS::deliver_to_club_manager(item, player->club_contracted);
}
