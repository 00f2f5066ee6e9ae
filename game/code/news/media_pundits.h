#pragma once
// The media outlets that stories name: national papers, radio stations,
// magazines and websites of a nation, and the local papers and radio
// stations of a city. Read from "pundit.cfg" of the data folder when a game
// is created or loaded (never saved); with the switch "-media" the outlets
// read are listed in "media.out" of the current folder.
#include <cstdint>
#include <string>
#include <vector>

struct qx3_club;

// Outlet types; any other keyword of the file gives 255.
constexpr uint8_t OUTLET_WEBSITE = 0;
constexpr uint8_t OUTLET_NATIONAL_DAILY = 1;
constexpr uint8_t OUTLET_LOCAL_DAILY = 2;
constexpr uint8_t OUTLET_RADIO = 3;
constexpr uint8_t OUTLET_LOCAL_RADIO = 4;
constexpr uint8_t OUTLET_MAGAZINE = 5;
constexpr uint8_t OUTLET_NATIONAL_SUNDAY = 7;
constexpr uint8_t OUTLET_OTHER = 255;

struct MEDIA_OUTLET {
    int16_t index = 0;     // running number over both lists in file order
    char name[100] = {};   // at most 99 characters
    uint8_t type = OUTLET_OTHER;
    int32_t city = -1;     // city record index of a local outlet, -1 national
    int32_t nation = -1;   // nation record index, -1 none
};

class MEDIA_PUNDITS {
public:
    // Reads make_data_path("QX3_DATA", "pundit.cfg") (a missing file gives no
    // outlets), then lists them when the command line holds "-media".
    MEDIA_PUNDITS();
    // Reads the file at the path (the data folder's file by default).
    explicit MEDIA_PUNDITS(const char* path);

    std::vector<MEDIA_OUTLET> national_outlets;
    std::vector<MEDIA_OUTLET> local_outlets;
    int16_t outlet_count = 0;

    // Adds the outlet of one line of the file; a line that names no city of
    // a local type is dropped and takes no index.
    void read_line(const char* line);
    // An outlet for a story about the club (local types) or of the type and
    // nation (-1 any): one of the first 20 that fit, at random; -1 none.
    int16_t pick_outlet(const qx3_club* club, uint8_t type, int32_t nation) const;
    // The outlet's name, or the generic word of the type when the index is
    // -1 or names none; nothing without a text.
    void format_outlet_type(uint8_t type, int16_t index, char* text, int length) const;
    // The listing of "-media"; 0 when the file cannot be made.
    int write_listing(const char* path) const;

private:
    void read_file(const char* path);
};

// The one object while a game exists; null otherwise.
extern MEDIA_PUNDITS* media_pundits;
