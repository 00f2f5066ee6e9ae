#pragma once
// Codecs of the database records: a record's field list (db_records.h) walked
// over a little-endian byte image. Decoding turns ids into pointers through
// the tables of a DB_LINK_TARGETS; encoding turns pointers back into ids.
#include "byte_codec.h"
#include "db_records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// Counts the bytes of a record's file layout.
struct DB_SIZE_VISITOR {
    size_t size = 0;
    constexpr void i8(int8_t&) { size += 1; }
    constexpr void u8(uint8_t&) { size += 1; }
    constexpr void i16(int16_t&) { size += 2; }
    constexpr void u16(uint16_t&) { size += 2; }
    constexpr void i32(int32_t&) { size += 4; }
    constexpr void f64(double&) { size += 8; }
    constexpr void text(char*, int width) { size += static_cast<size_t>(width); }
    constexpr void bytes(uint8_t*, int n) { size += static_cast<size_t>(n); }
    constexpr void date(DB_DATE&) { size += 8; }
    template <class T> constexpr void link(T*&, DB_TABLE, DB_RANGE) { size += 4; }
    template <class T> constexpr void squad_link(T*&) { size += 4; }
};

template <class R> constexpr size_t db_record_size() {
    R r{};
    DB_SIZE_VISITOR v;
    visit_fields(v, r);
    return v.size;
}

static_assert(db_record_size<qx3_continent>() == 198);
static_assert(db_record_size<qx3_nation>() == 290);
static_assert(db_record_size<qx3_city>() == 56);
static_assert(db_record_size<qx3_stadium>() == 78);
static_assert(db_record_size<qx3_club>() == 581);
static_assert(db_record_size<qx3_staff>() == 110);
static_assert(db_record_size<qx3_staff_player>() == 70);
static_assert(db_record_size<qx3_staff_non_player>() == 68);
static_assert(db_record_size<qx3_staff_preferences>() == 52);
static_assert(db_record_size<qx3_staff_history>() == 17);
static_assert(db_record_size<qx3_club_comp>() == 107);
static_assert(db_record_size<qx3_club_comp_history>() == 26);
static_assert(db_record_size<qx3_staff_comp>() == 101);
static_assert(db_record_size<qx3_staff_comp_history>() == 58);
static_assert(db_record_size<qx3_official>() == 43);
static_assert(db_record_size<qx3_colour>() == 58);
static_assert(db_record_size<qx3_name>() == 60);
static_assert(db_record_size<qx3_index>() == 67);

constexpr size_t DB_OLD_STAFF_SIZE = 157;
constexpr int DB_TABLE_KINDS = 14;

// The tables that links resolve into: start and count of each.
struct DB_LINK_TARGETS {
    void* base[DB_TABLE_KINDS] = {};
    int32_t count[DB_TABLE_KINDS] = {};
    // Squads of clubs after a save keep links into the room behind the
    // counted staff; this is the whole room.
    int32_t staff_room = 0;
    bool after_save = false;

    void set(DB_TABLE t, void* table, int32_t n) {
        base[static_cast<int>(t)] = table;
        count[static_cast<int>(t)] = n;
    }
};

// What went wrong while decoding a table; the first fault is kept.
struct DB_LINK_FAULTS {
    bool bad = false;
    std::string text;
    int reported = 0;  // staff data links shown in the error box
};

const char* db_table_name(DB_TABLE t);

// Shows the error box for a staff data link beyond its table (player,
// preferences, non-player); the game goes on with the link null.
void report_staff_data_link(DB_RANGE which);

class DB_DECODER {
public:
    DB_DECODER(const uint8_t* p, const DB_LINK_TARGETS& t, DB_LINK_FAULTS& f, const char* what, int32_t record)
        : p_(p), targets_(t), faults_(f), what_(what), record_(record) {}
    void i8(int8_t& x) { x = le::get_i8(take(1)); }
    void u8(uint8_t& x) { x = le::get_u8(take(1)); }
    void i16(int16_t& x) { x = le::get_i16(take(2)); }
    void u16(uint16_t& x) { x = static_cast<uint16_t>(le::get_i16(take(2))); }
    void i32(int32_t& x) { x = le::get_i32(take(4)); }
    void f64(double& x) { x = le::get_f64(take(8)); }
    void text(char* out, int width) { le::get_text(take(static_cast<size_t>(width)), out, width); }
    void bytes(uint8_t* out, int n) {
        const uint8_t* s = take(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) out[i] = s[i];
    }
    void date(DB_DATE& d) { visit_date(*this, d); }
    template <class T> void link(T*& field, DB_TABLE table, DB_RANGE range) {
        int32_t id = le::get_i32(take(4));
        field = nullptr;
        if (id < 0) return;
        int k = static_cast<int>(table);
        if (id < targets_.count[k] && targets_.base[k]) {
            field = static_cast<T*>(targets_.base[k]) + id;
            return;
        }
        switch (range) {
            case DB_RANGE::bounded: return;
            case DB_RANGE::checked: fault(table, id); return;
            default:
                ++faults_.reported;
                report_staff_data_link(range);
                return;
        }
    }
    template <class T> void squad_link(T*& field) {
        int32_t id = le::get_i32(take(4));
        field = nullptr;
        int k = static_cast<int>(DB_TABLE::staff);
        int32_t limit = targets_.after_save ? targets_.staff_room : targets_.count[k];
        if (id >= 0 && id < limit && targets_.base[k]) field = static_cast<T*>(targets_.base[k]) + id;
    }

private:
    const uint8_t* take(size_t n) {
        const uint8_t* at = p_;
        p_ += n;
        return at;
    }
    void fault(DB_TABLE table, int32_t id);

    const uint8_t* p_;
    const DB_LINK_TARGETS& targets_;
    DB_LINK_FAULTS& faults_;
    const char* what_;
    int32_t record_;
};

class DB_ENCODER {
public:
    DB_ENCODER(uint8_t* p, const DB_LINK_TARGETS& t) : p_(p), targets_(t) {}
    void i8(int8_t& x) { le::put_i8(take(1), x); }
    void u8(uint8_t& x) { le::put_u8(take(1), x); }
    void i16(int16_t& x) { le::put_i16(take(2), x); }
    void u16(uint16_t& x) { le::put_i16(take(2), static_cast<int16_t>(x)); }
    void i32(int32_t& x) { le::put_i32(take(4), x); }
    void f64(double& x) { le::put_f64(take(8), x); }
    void text(char* in, int width) { le::put_text(take(static_cast<size_t>(width)), in, width); }
    void bytes(uint8_t* in, int n) {
        uint8_t* d = take(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) d[i] = in[i];
    }
    void date(DB_DATE& d) { visit_date(*this, d); }
    template <class T> void link(T*& field, DB_TABLE table, DB_RANGE) { le::put_i32(take(4), id_of(field, table)); }
    template <class T> void squad_link(T*& field) { le::put_i32(take(4), id_of(field, DB_TABLE::staff)); }

private:
    // A link is written as the target's position in its table (its id); a
    // pointer outside the table it belongs to is written as none, except a
    // name link, which is written as the id the name record holds, even when
    // the record belongs to another name table. Without a table to measure
    // against, the record's own id is taken.
    template <class T> int32_t id_of(T* field, DB_TABLE table) {
        if (!field) return -1;
        int k = static_cast<int>(table);
        const T* base = static_cast<const T*>(targets_.base[k]);
        if (!base) return field->id;
        int32_t limit = targets_.count[k];
        if (table == DB_TABLE::staff && targets_.staff_room > limit) limit = targets_.staff_room;
        if (field < base || field >= base + limit) return is_name_table(table) ? field->id : -1;
        return static_cast<int32_t>(field - base);
    }
    static constexpr bool is_name_table(DB_TABLE t) {
        return t == DB_TABLE::first_names || t == DB_TABLE::second_names || t == DB_TABLE::common_names;
    }
    uint8_t* take(size_t n) {
        uint8_t* at = p_;
        p_ += n;
        return at;
    }
    uint8_t* p_;
    const DB_LINK_TARGETS& targets_;
};

template <class R>
void decode_record(const uint8_t* bytes, R& r, const DB_LINK_TARGETS& t, DB_LINK_FAULTS& f, const char* what,
                   int32_t index) {
    DB_DECODER d(bytes, t, f, what, index);
    visit_fields(d, r);
}

template <class R> void encode_record(R& r, uint8_t* bytes, const DB_LINK_TARGETS& t) {
    DB_ENCODER e(bytes, t);
    visit_fields(e, r);
}

// Calls f(pointer&, DB_TABLE) for every link field of a record, in field
// order (squad links count as staff links): for code that moves records and
// has to re-point what links to them.
template <class F> struct DB_LINK_WALKER {
    F& f;
    void i8(int8_t&) {}
    void u8(uint8_t&) {}
    void i16(int16_t&) {}
    void u16(uint16_t&) {}
    void i32(int32_t&) {}
    void f64(double&) {}
    void text(char*, int) {}
    void bytes(uint8_t*, int) {}
    void date(DB_DATE&) {}
    template <class T> void link(T*& field, DB_TABLE table, DB_RANGE) { f(field, table); }
    template <class T> void squad_link(T*& field) { f(field, DB_TABLE::staff); }
};

template <class R, class F> void for_each_link(R& record, F&& f) {
    DB_LINK_WALKER<std::remove_reference_t<F>> walker{f};
    visit_fields(walker, record);
}
