#pragma once
// The player's options for the whole program, independent of any game: a
// word of option flags in exclusive groups, the interface language, the
// display currency, the auto-save interval and the folder of saved games.
// One object lives from start-up to shut-down; creating it also brings up
// the language texts, the window, the sound and the picture sets. It is
// stored in "game.cfg" of the QX3_PREFS folder (275 bytes, little-endian).
#include <cstdint>

class SOUND;

// The option flags, by group; each group holds exactly one flag.
constexpr uint32_t OPT_DATABASE_NORMAL = 0x1;
constexpr uint32_t OPT_DATABASE_MINIMUM = 0x2;
constexpr uint32_t OPT_DATABASE_MAXIMUM = 0x4;
constexpr uint32_t OPT_SCREEN_FULL = 0x8;
constexpr uint32_t OPT_SCREEN_WINDOWED = 0x10;
constexpr uint32_t OPT_BACKGROUNDS_ON = 0x20;
constexpr uint32_t OPT_BACKGROUNDS_OFF = 0x40;
constexpr uint32_t OPT_SOUND_ON = 0x80;
constexpr uint32_t OPT_SOUND_OFF = 0x100;
constexpr uint32_t OPT_MATCHES_10000 = 0x200;
constexpr uint32_t OPT_MATCHES_5000 = 0x400;
constexpr uint32_t OPT_MATCHES_20000 = 0x800;
constexpr uint32_t OPT_AUTOSAVE_NEVER = 0x1000;
constexpr uint32_t OPT_AUTOSAVE_ON = 0x2000;
constexpr uint32_t OPT_SAVE_COMPRESSED = 0x4000;
constexpr uint32_t OPT_SAVE_UNCOMPRESSED = 0x8000;
constexpr uint32_t OPT_FLASHING_OFF = 0x10000;
constexpr uint32_t OPT_FLASHING_ON = 0x20000;
constexpr uint32_t OPT_BG_MATCHES_NORMAL = 0x40000;
constexpr uint32_t OPT_BG_MATCHES_OFF = 0x80000;
constexpr uint32_t OPT_BG_MATCHES_HIGH = 0x100000;
constexpr uint32_t OPT_WAGES_WEEKLY = 0x200000;
constexpr uint32_t OPT_WAGES_MONTHLY = 0x400000;
constexpr uint32_t OPT_WAGES_YEARLY = 0x800000;
constexpr uint32_t OPT_PRINT_PRINTER = 0x1000000;
constexpr uint32_t OPT_PRINT_FILE = 0x2000000;
constexpr uint32_t OPT_PRINT_BOTH = 0x4000000;
constexpr uint32_t OPT_FONTS_FUTURISTIC = 0x8000000;
constexpr uint32_t OPT_FONTS_TRADITIONAL = 0x10000000;

constexpr uint32_t DEFAULT_OPTION_FLAGS = 0x092552A9;

// One exclusive group: every flag of it, and the flag the default word holds.
struct OPTION_GROUP {
    uint32_t mask;
    uint32_t default_flag;
};
constexpr int OPTION_GROUP_COUNT = 12;
extern const OPTION_GROUP option_groups[OPTION_GROUP_COUNT];
// The group of a single flag, or null when the value is not one flag.
const OPTION_GROUP* find_option_group(uint32_t flag);
// Every group that holds no flag or more than one gets its default flag;
// bits outside every group are kept.
uint32_t normalise_option_flags(uint32_t flags);

// "game.cfg".
constexpr uint32_t GAME_CFG_MAGIC = 0x1553117C;
constexpr int GAME_CFG_BYTES = 275;
constexpr int GAME_CFG_FOLDER_SIZE = 260;
constexpr const char* GAME_CFG_NAME = "game.cfg";

// The display currency of each language.
int32_t get_language_default_currency(int32_t language);
// The symbol shown for currency type 0-24 ("" for others), Windows-1252.
const char* get_currency_symbol(int32_t type);

class GAME_CONFIG {
public:
    // Null in the global object; in a working copy, the object it was copied from.
    GAME_CONFIG* source = nullptr;
    uint32_t option_flags = DEFAULT_OPTION_FLAGS;
    int32_t language = 0;
    uint8_t currency = 0;
    uint16_t auto_save_days = 30;
    char saved_games_folder[GAME_CFG_FOLDER_SIZE] = {};
    char saved_game_name[256] = {};
    int32_t loaded = 0;

    // An object holding the defaults and nothing else (start_up brings up
    // the rest for the global one).
    GAME_CONFIG() = default;
    ~GAME_CONFIG();
    GAME_CONFIG(const GAME_CONFIG&) = delete;
    GAME_CONFIG& operator=(const GAME_CONFIG&) = delete;

    // Construction of the global object, in order: defaults, the language
    // file (its failure is fatal), "game.cfg", "-windowed" and "-nosound",
    // the window (its failure ends the program with 0), the sound and the
    // picture sets.
    void start_up();

    // A working copy with every field copied and its source set.
    static GAME_CONFIG* copy(GAME_CONFIG* of);

    // The default flags adjusted to the machine.
    void reset();
    // The same for a processor class (0 fast, 1 medium, 2 slow), physical
    // memory in MB and whether the system has a local printer.
    void reset_for_machine(int32_t cpu_class, int32_t memory_mb, bool local_printer);

    bool has_option(uint32_t flag) const { return (option_flags & flag) != 0; }
    // Sets one flag, clearing the others of its group; 0 with the error
    // report for a value that is not one flag. The sound group acts at once.
    int set_option(uint32_t flag);
    int set_language(int32_t language_id);
    int set_currency(int32_t type);
    int set_auto_save_days(int32_t days);
    void set_default_currency();

    // Reads "game.cfg" at the path as start-up does (step 4); true when it
    // was read whole. A file with a wrong magic or cut short is deleted.
    bool read_file(const char* path);
    // Writes the 275 bytes to a new file beside the path and renames it into
    // place; true when whole.
    bool write_file(const char* path) const;
    // The 275 bytes of the file.
    void encode(uint8_t* bytes) const;

    // Applies the options to the running program and writes "game.cfg";
    // on a working copy it copies every field back first and saves the source.
    void save();

    // The path of "game.cfg" in the QX3_PREFS folder.
    static const char* file_path();

private:
    bool global_ = false;
    void apply_sound(bool test_sound);
    void copy_fields_from(const GAME_CONFIG& other);
};

// The one object from start-up to shut-down; null otherwise.
extern GAME_CONFIG* game_config;
// The sound object while sound is on; null otherwise.
extern SOUND* game_sound;
