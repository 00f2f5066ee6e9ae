#pragma once
// The hall of fame: the best human-manager scores of each category, kept
// across games in "hall_of_fame.bin".
//
// Not yet built: the categories, their entries and the file. Until they
// are, the object holds nothing and saving it writes nothing.
class HALL_OF_FAME {
public:
    virtual ~HALL_OF_FAME() = default;
    // Writes the hall of fame; 1 (nothing to write yet).
    virtual int save() { return 1; }
};

// The one object from start-up to shut-down; null otherwise.
extern HALL_OF_FAME* hall_of_fame;
