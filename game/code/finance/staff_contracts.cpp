#include "staff_contracts.h"

#include "byte_codec.h"
#include "finance_manager.h"
#include "game_state.h"
#include "lang_sprintf.h"

#include <cstring>

void encode_staff_contract(const STAFF_CONTRACT& c, uint8_t* out) {
    le::put_i32(out + 0, c.staff_id);
    le::put_i32(out + 4, c.club_id);
    le::put_i32(out + 8, c.signing_on_fee);
    le::put_i32(out + 12, c.wage);
    le::put_i32(out + 16, c.goal_bonus);
    le::put_i32(out + 20, c.assist_bonus);
    le::put_i32(out + 24, c.clean_sheet_bonus);
    std::memcpy(out + 28, c.release_clauses, 5);
    le::put_i32(out + 33, c.minimum_fee);
    c.start.write_bytes(out + 37);
    c.end.write_bytes(out + 45);
    out[53] = c.type_and_flags;
    le::put_i32(out + 54, c.agreed_wage);
    le::put_i8(out + 58, c.squad_number);
    le::put_i16(out + 59, c.unnamed_59);
    le::put_i8(out + 61, c.morale);
    out[62] = c.missed_matches;
    out[63] = c.played_matches;
    le::put_i8(out + 64, c.happiness);
    le::put_i32(out + 65, static_cast<int32_t>(c.unhappiness_reasons));
    out[69] = c.refuses_new_contract;
    le::put_i32(out + 70, c.unnamed_70);
    out[74] = c.transfer_flags;
    out[75] = c.status;
}

void decode_staff_contract(const uint8_t* in, STAFF_CONTRACT& c) {
    c.staff_id = le::get_i32(in + 0);
    c.club_id = le::get_i32(in + 4);
    c.signing_on_fee = le::get_i32(in + 8);
    c.wage = le::get_i32(in + 12);
    c.goal_bonus = le::get_i32(in + 16);
    c.assist_bonus = le::get_i32(in + 20);
    c.clean_sheet_bonus = le::get_i32(in + 24);
    std::memcpy(c.release_clauses, in + 28, 5);
    c.minimum_fee = le::get_i32(in + 33);
    c.start = DATE::read_bytes(in + 37);
    c.end = DATE::read_bytes(in + 45);
    c.type_and_flags = in[53];
    c.agreed_wage = le::get_i32(in + 54);
    c.squad_number = static_cast<int8_t>(in[58]);
    c.unnamed_59 = le::get_i16(in + 59);
    c.morale = static_cast<int8_t>(in[61]);
    c.missed_matches = in[62];
    c.played_matches = in[63];
    c.happiness = static_cast<int8_t>(in[64]);
    c.unhappiness_reasons = static_cast<uint32_t>(le::get_i32(in + 65));
    c.refuses_new_contract = in[69];
    c.unnamed_70 = le::get_i32(in + 70);
    c.transfer_flags = in[74];
    c.status = in[75];
}

int32_t STAFF_CONTRACT::get_days_to_expiry() const { return end.days_since(current_date); }

int STAFF_CONTRACT::format_wage(char* buffer, int length, int) const {
    if (!buffer || length < 2) return 0;
    char money[60];
    CASH::write_text(wage, money, sizeof money, 5);
    lang_sprintf(buffer, length, "%s p/w", money);
    return 1;
}

int STAFF_CONTRACT::format_contract_end(char* buffer, int length) const {
    if (!buffer || length < 2) return 0;
    if (type() == CONTRACT_TYPE_ROLLING) lang_sprintf(buffer, length, "Rolling");
    else if (type() == CONTRACT_TYPE_EXPIRED) lang_sprintf(buffer, length, "Contract Expired");
    else end.format_numeric(buffer, static_cast<int16_t>(length), 255);
    return 1;
}

int STAFF_CONTRACT::format_squad_status(char* buffer, int length) const {
    if (!buffer || length < 2) return 0;
    static const char* const words[] = {"Undefined", "First Team", "Rotation", "Backup",
                                        "Prospect",  "Youngster",  "Not Needed"};
    const int s = squad_status();
    lang_sprintf(buffer, length, s < 7 ? words[s] : words[0]);
    return 1;
}

int STAFF_CONTRACT::format_release_clause_short(char* buffer, int length) const {
    if (buffer && length > 0) buffer[0] = 0;
    int code = 0;
    for (uint8_t c : release_clauses) {
        if (c >= 2) return 2;
        if (c == 1) code = 1;
    }
    return code;
}
