#include "staff_config.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "text_lines.h"

namespace qxed {

const char* const staff_config_types[5] = {"INJURY", "MANAGER_CONF", "INT_RETIREMENT",
                                           "FUTURE_TRANSFER", "LOAN"};

const char* const injury_keys[injury_key_count] = {
    "COLD", "FLU", "VIRUS", "FOOD_POISONING", "TWISTED_ANKLE", "SPRAINED_ANKLE", "DAMAGED_FOOT",
    "STUBBED_TOE", "DAMAGED_HEEL", "BROKEN_TOE", "STRAINED_ANKLE_LIG", "DAMAGED_ACHILLES_TEN",
    "TORN_ANKLE_LIG", "BROKEN_ANKLE", "BROKEN_FOOT", "BRUISED_SHIN", "CALF_STRAIN",
    "TORN_CALF_MUSCLE", "GASHED_LEG_1", "SHIN_SPLINTS", "BROKEN_LEG_1", "TWISTED_KNEE",
    "STRAINED_KNEE_LIG", "DAMAGED_KNEE_CAP", "DAMAGED_KNEE_CART", "TORN_KNEE_LIG",
    "DAMAGED_CRUCIATE_LIG", "PULLED_HAMSTRING", "BRUISED_THIGH", "THIGH_STRAIN",
    "TORN_HAMSTRING", "DEAD_LEG", "GASHED_LEG_2", "BROKEN_LEG_2", "GROIN_STRAIN",
    "TORN_GROIN_MUSCLE", "HIP_INJURY", "BROKEN_PELVIS", "BRUISED_RIB", "CHEST_INJURY",
    "BACK_STRAIN", "FRACTURED_RIBS", "BROKEN_RIBS", "SLIPPED_DISC", "DAMAGED_SPINE",
    "STUBBED_FINGER", "CUT_HAND", "BROKEN_FINGER", "BROKEN_HAND", "SPRAINED_WRIST",
    "STRAINED_WRIST", "DAMAGED_ELBOW", "FRACTURED_WRIST", "GASHED_ARM", "FRACTURED_ARM",
    "BROKEN_WRIST", "BROKEN_ARM", "DAMAGED_SHOULDER", "DISLOCATED_SHOULDER", "BROKEN_SHOULDER",
    "STRAINED_NECK", "DAMAGED_NECK", "BROKEN_COLLARBONE", "BRUISED_HEAD", "FACIAL_INJURY",
    "GASHED_HEAD", "BRUISED_JAW", "CONCUSSION", "BROKEN_NOSE", "FRACTURED_JAW",
    "DISLOCATED_JAW", "FRACTURED_CHEEKBONE", "BROKEN_CHEEKBONE", "BROKEN_JAW",
    "FRACTURED_SKULL"};

namespace {
enum config_type { t_injury, t_manager_conf, t_int_retirement, t_future_transfer, t_loan, t_unknown };

config_type type_of(const char* type) {
  for (int i = 0; i < 5; ++i)
    if (strcasecmp(type, staff_config_types[i]) == 0) return static_cast<config_type>(i);
  return t_unknown;
}

std::string text_of(const char (&field)[101]) { return std::string(field, strnlen(field, 101)); }

bool starts_with(const char* s, const char* prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// The rest of the line from pos on (empty past the end).
const char* rest(const std::string& line, size_t pos) {
  return pos >= line.size() ? "" : line.c_str() + pos;
}
} // namespace

int32_t staff_config_year(int32_t year) {
  if (year < 100 && year > 50) return year + 1900;
  if (year <= 50) return year + 2000;
  return year;
}

size_t read_quoted_field(const std::string& line, size_t pos, char (&field)[101]) {
  std::memset(field, 0, sizeof field);
  size_t open = line.find('"', pos);
  if (open == std::string::npos) return std::string::npos;
  size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return std::string::npos;
  size_t n = close - open - 1;
  if (n > 100) return std::string::npos;
  std::memcpy(field, line.data() + open + 1, n);
  return close + 1;
}

bool staff_config_container::report_config_line_error(qx3_staff_config* config, const char* reason,
                                                       const std::string& line) {
  remove(config->id);
  set_last_error(std::string("staff_config_container: ") + reason + "\n[Line] " + line);
  return false;
}

bool staff_config_container::load_data(const std::string& path) {
  std::string text;
  if (!read_whole_file(path, text)) {
    set_last_error("staff_config_container::load_data failed to open file " + path);
    return false;
  }
  return load_text(text);
}

bool staff_config_container::load_text(const std::string& text) {
  text_reader in(text);
  std::string line;
  for (;;) {
    line_result r = in.next(line);
    if (r == line_result::end) break;
    if (r == line_result::too_long) {
      set_last_error("staff_config_container::load_data failed - line longer than 1023 characters.");
      return false;
    }
    if (line.empty() || line[0] == '#' || line[0] == ' ') continue;
    qx3_staff_config* c = create_staff_config(*this);
    if (!c) return false;
    auto field_error = [&](const char* reason) { return report_config_line_error(c, reason, line); };
    size_t p = 0;
    const char* const reasons[5] = {"Error getting config type.", "Error getting first name.",
                                    "Error getting common name.", "Error getting second name.",
                                    "Error getting club."};
    char (*fields[5])[101] = {&c->type, &c->first_name, &c->common_name, &c->second_name, &c->club};
    for (int i = 0; i < 5; ++i) {
      p = read_quoted_field(line, p, *fields[i]);
      if (p == std::string::npos) return field_error(reasons[i]);
    }
    switch (type_of(c->type)) {
      case t_injury: {
        p = read_quoted_field(line, p, c->injury_type);
        if (p == std::string::npos) return field_error("Error getting injury type.");
        bool permanent = starts_with(c->injury_type, "PERMANENT_");
        bool future = !permanent && starts_with(c->injury_type, "FUTURE_PERMANENT_");
        if (permanent || future) {
          size_t plen = permanent ? 10 : 17;
          size_t n = strnlen(c->injury_type, 101);
          std::memmove(c->injury_type, c->injury_type + plen, n - plen + 1);
          c->injury_recurring = permanent ? 1 : 0;
          c->injury_future = future ? 1 : 0;
          c->injury_recurring_chance = static_cast<int32_t>(std::atol(rest(line, p + 1)));
          if (c->injury_recurring_chance == 0)
            return field_error(permanent ? "Missing or invalid parameter in permanent injury."
                                         : "Missing or invalid parameter in future-permanent injury.");
        }
        break;
      }
      case t_manager_conf:
        if (std::sscanf(rest(line, p), "%d", &c->manager_confidence) != 1)
          return field_error("Invalid MANAGER CONFIDENCE format.");
        break;
      case t_int_retirement:
        break;
      case t_future_transfer:
        p = read_quoted_field(line, p, c->future_transfer_to_club);
        if (p == std::string::npos) return field_error("Not enough parameters for FUTURE TRANSFER.");
        if (std::sscanf(rest(line, p), "%d %d %d %d %d %d", &c->future_transfer_day,
                        &c->future_transfer_month, &c->future_transfer_year, &c->future_transfer_fee,
                        &c->future_transfer_weekly_wage, &c->future_transfer_contract_length) != 6)
          return field_error("Invalid FUTURE TRANSFER format.");
        c->future_transfer_year = staff_config_year(c->future_transfer_year);
        break;
      case t_loan:
        p = read_quoted_field(line, p, c->loan_to_club);
        if (p == std::string::npos) return field_error("Not enough parameters for LOAN.");
        if (std::sscanf(rest(line, p), "%d %d %d %d %d %d", &c->loan_start_day, &c->loan_start_month,
                        &c->loan_start_year, &c->loan_end_day, &c->loan_end_month,
                        &c->loan_end_year) != 6)
          return field_error("Invalid LOAN format.");
        c->loan_start_year = staff_config_year(c->loan_start_year);
        c->loan_end_year = staff_config_year(c->loan_end_year);
        break;
      case t_unknown:
        return field_error("Unknown config type.");
    }
  }
  clear_last_error();
  return true;
}

bool staff_config_container::encode_text(std::string& out) const {
  out = written_by_line;
  for (const auto& c : *this) {
    auto bad = [&](const std::string& why) {
      set_last_error("staff_config_container::save_data - configuration " + std::to_string(c->id) +
                     " (" + text_of(c->first_name) + " " + text_of(c->second_name) + ") " + why);
      return false;
    };
    config_type t = type_of(text_of(c->type).c_str());
    if (t == t_unknown) return bad("has no known type; choose one of its types before saving.");
    const char (*texts[])[101] = {&c->type, &c->first_name, &c->common_name, &c->second_name,
                                  &c->club, &c->injury_type, &c->future_transfer_to_club,
                                  &c->loan_to_club};
    for (auto* f : texts) {
      std::string s = text_of(*f);
      if (s.find_first_of("\"\r\n") != std::string::npos)
        return bad("has a double quote or line break in a text field, which the file cannot hold.");
    }
    if (t == t_injury && (c->injury_future || c->injury_recurring) &&
        text_of(c->injury_type).size() + (c->injury_future ? 17 : 10) > 100)
      return bad("has an injury key too long for its prefixed field.");
    auto q = [](const std::string& s) { return "\"" + s + "\""; };
    std::string line = q(text_of(c->type)) + " " + q(text_of(c->first_name)) + " " +
                       q(text_of(c->common_name)) + " " + q(text_of(c->second_name)) + " " +
                       q(text_of(c->club));
    auto num = [](int32_t v) { return " " + std::to_string(v); };
    switch (t) {
      case t_injury:
        if (c->injury_future)
          line += " " + q("FUTURE_PERMANENT_" + text_of(c->injury_type)) + num(c->injury_recurring_chance);
        else if (c->injury_recurring)
          line += " " + q("PERMANENT_" + text_of(c->injury_type)) + num(c->injury_recurring_chance);
        else
          line += " " + q(text_of(c->injury_type));
        break;
      case t_manager_conf:
        line += num(c->manager_confidence);
        break;
      case t_int_retirement:
        break;
      case t_future_transfer:
        line += " " + q(text_of(c->future_transfer_to_club)) + num(c->future_transfer_day) +
                num(c->future_transfer_month) + num(c->future_transfer_year) +
                num(c->future_transfer_fee) + num(c->future_transfer_weekly_wage) +
                num(c->future_transfer_contract_length);
        break;
      case t_loan:
        line += " " + q(text_of(c->loan_to_club)) + num(c->loan_start_day) + num(c->loan_start_month) +
                num(c->loan_start_year) + num(c->loan_end_day) + num(c->loan_end_month) +
                num(c->loan_end_year);
        break;
      case t_unknown:
        break;
    }
    out += line + "\n";
  }
  return true;
}

bool staff_config_container::save_data(table_files& out, const std::string& name) const {
  std::string text;
  if (!encode_text(text)) return false;
  out.replace(name, std::move(text));
  clear_last_error();
  return true;
}

qx3_staff_config* create_staff_config(staff_config_container& table) {
  auto rec = std::make_unique<qx3_staff_config>();
  rec->id = table.next_free_id();
  return table.add(std::move(rec));
}

} // namespace qxed
