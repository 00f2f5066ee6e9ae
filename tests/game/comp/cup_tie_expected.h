#pragma once
// Expected cup-tie texts: each template with its values as tokens (@C club,
// @R next round, @F fixture name, @P competition, @O opponent, @V venue, @1
// and @2 the first and second number printed), and the template each cell of
// the four choice tables names (0: no such row).
#include <cstdint>

inline const char* const expected_cup_tie_texts[125] = {
    "@C are through to the @R with a @1-@2 win after extra time against @O.",
    "@C are through to the @R with a @1-@2 win after extra time against @O at @V.",
    "@C have lost in the @F with a @1-@2 defeat after extra time against @O.",
    "@C have lost in the @F with a @1-@2 defeat after extra time against @O at @V.",
    "@C are through to the @R on penalties after a @1-@2 draw with @O.",
    "@C are through to the @R on penalties after a @1-@2 draw with @O at @V.",
    "@C have lost in the @F on penalties after a @1-@2 draw with @O.",
    "@C have lost in the @F on penalties after a @1-@2 draw with @O at @V.",
    "@C are through to the @R on shootouts after a @1-@2 draw with @O.",
    "@C are through to the @R on shootouts after a @1-@2 draw with @O at @V.",
    "@C have lost in the @F on shootouts after a @1-@2 draw with @O.",
    "@C have lost in the @F on shootouts after a @1-@2 draw with @O at @V.",
    "@C are through to the @R on away goals after a @1-@2 aggregate draw with @O.",
    "@C have lost in the @F on away goals after a @1-@2 aggregate draw with @O.",
    "@C are through to the @R on the golden goals rule after a @1-@2 draw with @O.",
    "@C are through to the @R on the golden goals rule after a @1-@2 draw with @O at @V.",
    "@C have lost in the @F on the golden goals rule after a @1-@2 draw with @O.",
    "@C have lost in the @F on the golden goals rule after a @1-@2 draw with @O at @V.",
    "@C are through to the @R as the higher seeded team after a @1-@2 aggregate draw with @O.",
    "@C have lost in the @F as the lower seeded team after a @1-@2 aggregate draw with @O.",
    "@C are through to the @R after beating @O over 3 matches.",
    "@C have lost in the @F by being the lower seeded team after drawing with @O over 3 matches.",
    "@C are through to the @R by being the higher seeded team after drawing with @O over 3 matches.",
    "@C have lost in the @F to @O over 3 matches.",
    "@C have won in the @F after an excellent @1-@2 win over @O.",
    "@C have won in the @F after an excellent @1-@2 win over @O at @V.",
    "@C are through to the @R after an excellent @1-@2 aggregate win over @O.",
    "@C have won in the @F after a fine @1-@2 win over @O.",
    "@C have won in the @F after a fine @1-@2 win over @O at @V.",
    "@C are through to the @R after a fine @1-@2 aggregate win over @O.",
    "@C have lost in the @F after a disappointing @1-@2 defeat by @O.",
    "@C have lost in the @F after a disappointing @1-@2 defeat by @O at @V.",
    "@C have lost in the @F after a disappointing @1-@2 aggregate defeat by @O.",
    "@C are through to the @R after a shock @1-@2 win over @O.",
    "@C are through to the @R after a shock @1-@2 win over @O at @V.",
    "@C are through to the @R after a shock @1-@2 aggregate win over @O.",
    "@C were shocked in the @F with a surprising @1-@2 defeat at the hands of @O.",
    "@C surprisingly lost in the @F after a shock @1-@2 defeat by @O at @V.",
    "@C surprisingly lost in the @F after a @1-@2 aggregate defeat by @O.",
    "@C have lost in the @F after a very disappointing @1-@2 defeat by @O.",
    "@C have lost in the @F after a very disappointing @1-@2 defeat by @O at @V.",
    "@C are through to the @R with a @1-@2 win over @O.",
    "@C are through to the @R with a @1-@2 win over @O at @V.",
    "@C are through to the @R with a @1-@2 aggregate win over @O.",
    "@C have lost in the @F with a @1-@2 defeat by @O.",
    "@C have lost in the @F with a @1-@2 defeat by @O at @V.",
    "@C have lost in the @F with a @1-@2 aggregate defeat by @O.",
    "@C are through to the next stage with a @1-@2 win after extra time against @O.",
    "@C are through to the next stage with a @1-@2 win after extra time against @O at @V.",
    "@C are through to the next stage on penalties after a @1-@2 draw with @O.",
    "@C are through to the next stage on penalties after a @1-@2 draw with @O at @V.",
    "@C are through to the next stage on shootouts after a @1-@2 draw with @O.",
    "@C are through to the next stage on shootouts after a @1-@2 draw with @O at @V.",
    "@C are through to the next stage on away goals after a @1-@2 aggregate draw with @O.",
    "@C are through to the next stage on away goals after a @1-@2 aggregate draw with @O at @V.",
    "@C have lost in the @F on away goals after a @1-@2 aggregate draw with @O at @V.",
    "@C are through to the next stage on the golden goals rule after a @1-@2 draw with @O.",
    "@C are through to the next stage on the golden goals rule after a @1-@2 draw with @O at @V.",
    "@C are through to the next stage as the higher seeded team after a @1-@2 aggregate draw with @O.",
    "@C are through to the next stage as the higher seeded team after a @1-@2 aggregate draw with @O at @V.",
    "@C have lost in the @F as the lower seeded team after a @1-@2 aggregate draw with @O at @V.",
    "@C are through to the next stage after an excellent @1-@2 win over @O.",
    "@C are through to the next stage after an excellent @1-@2 win over @O at @V.",
    "@C are through to the next round after an excellent @1-@2 aggregate win over @O.",
    "@C are through to the next stage after a fine @1-@2 win over @O.",
    "@C are through to the next stage after a fine @1-@2 win over @O at @V.",
    "@C are through to the next stage after a fine @1-@2 aggregate win over @O.",
    "@C are through to the next stage after a shock @1-@2 win over @O.",
    "@C are through to the next stage after a shock @1-@2 win over @O at @V.",
    "@C are through to the next stage after a shock @1-@2 aggregate win over @O.",
    "@C have lost in the @F after a shock @1-@2 defeat by @O.",
    "@C have lost in the @F after a shock @1-@2 defeat by @O at @V.",
    "@C have lost in the @F after a shock @1-@2 aggregate defeat by @O.",
    "@C are through to the next stage with a @1-@2 win over @O.",
    "@C are through to the next stage with a @1-@2 win over @O at @V.",
    "@C are through to the next stage with a @1-@2 aggregate win over @O.",
    "@C have won in the @F with a @1-@2 win after extra time against @O.",
    "@C have won in the @F with a @1-@2 win after extra time against @O at @V.",
    "@C have won in the @F on penalties after a @1-@2 draw with @O.",
    "@C have won in the @F on penalties after a @1-@2 draw with @O at @V.",
    "@C have won in the @F on shootouts after a @1-@2 draw with @O.",
    "@C have won in the @F on shootouts after a @1-@2 draw with @O at @V.",
    "@C have won in the @F on away goals after a @1-@2 aggregate draw with @O.",
    "@C have won in the @F on away goals after a @1-@2 aggregate draw with @O at @V.",
    "@C have won in the @F on the golden goals rule after a @1-@2 draw with @O.",
    "@C have won in the @F on the golden goals rule after a @1-@2 draw with @O at @V.",
    "@C have won in the @F as the higher seeded team after a @1-@2 aggregate draw with @O.",
    "@C have won in the @F as the higher seeded team after a @1-@2 aggregate draw with @O at @V.",
    "@C have won in the @F after beating @O over 3 matches.",
    "@C have won in the @F by being the higher seeded team after drawing with @O over 3 matches.",
    "@C have won the @F after an excellent @1-@2 win over @O.",
    "@C have won the @F after an excellent @1-@2 win over @O at @V.",
    "@C have won in the @F after an excellent @1-@2 aggregate win over @O.",
    "@C have won in the @F after a fine @1-@2 aggregate win over @O.",
    "@C have won in the @F after a shock @1-@2 win over @O.",
    "@C have won in the @F after a shock @1-@2 win over @O at @V.",
    "@C have won in the @F after a shock @1-@2 aggregate win over @O.",
    "@C have won in the @F with a @1-@2 win over @O.",
    "@C have won in the @F with a @1-@2 win over @O at @V.",
    "@C have won in the @F with a @1-@2 aggregate win over @O.",
    "@C have lost in the @F with a @1-@2 aggregate defeat by @O at @V.",
    "@C have won the @P with a @1-@2 win after extra time against @O.",
    "@C have won the @P with a @1-@2 win after extra time against @O at @V.",
    "@C have won the @P on penalties after a @1-@2 draw with @O.",
    "@C have won the @P on penalties after a @1-@2 draw with @O at @V.",
    "@C have won the @P on shootouts after a @1-@2 draw with @O.",
    "@C have won the @P on shootouts after a @1-@2 draw with @O at @V.",
    "@C have won the @P on away goals after a @1-@2 aggregate draw with @O.",
    "@C have won the @P on away goals after a @1-@2 aggregate draw with @O at @V.",
    "@C have won the @P on the golden goals rule after a @1-@2 draw with @O.",
    "@C have won the @P on the golden goals rule after a @1-@2 draw with @O at @V.",
    "@C have won the @P after beating @O over 3 matches.",
    "@C have won the @P by being the higher seeded team after drawing with @O over 3 matches.",
    "@C have won the @P after an excellent @1-@2 win over @O.",
    "@C have won the @P after an excellent @1-@2 win over @O at @V.",
    "@C have won the @P after an excellent @1-@2 aggregate win over @O.",
    "@C have won the @P after a fine @1-@2 win over @O.",
    "@C have won the @P after a fine @1-@2 win over @O at @V.",
    "@C have won the @P after a fine @1-@2 aggregate win over @O.",
    "@C have won the @P after a shock @1-@2 win over @O.",
    "@C have won the @P after a shock @1-@2 win over @O at @V.",
    "@C have won the @P after a shock @1-@2 aggregate win over @O.",
    "@C have won the @P with a @1-@2 win over @O.",
    "@C have won the @P with a @1-@2 win over @O at @V.",
    "@C have won the @P with a @1-@2 aggregate win over @O.",
};

inline const uint8_t expected_cup_tie_choice[4][14][8] = {
    {
        {1, 2, 1, 2, 3, 4, 3, 4},  // extra time (3)
        {5, 6, 5, 6, 7, 8, 7, 8},  // penalties (4)
        {9, 10, 9, 10, 11, 12, 11, 12},  // shootouts (5)
        {13, 13, 13, 13, 14, 14, 14, 14},  // away goals (6)
        {15, 16, 15, 16, 17, 18, 17, 18},  // golden goal (7)
        {19, 19, 19, 19, 20, 20, 20, 20},  // higher seeded (8)
        {21, 21, 21, 21, 22, 22, 22, 22},  // third match, club code below opponent code
        {23, 23, 23, 23, 24, 24, 24, 24},  // third match, club code above opponent code
        {25, 26, 27, 27, 25, 26, 27, 27},  // class 2
        {28, 29, 30, 30, 28, 29, 30, 30},  // class 3
        {31, 32, 33, 33, 31, 32, 33, 33},  // class 5
        {34, 35, 36, 36, 37, 38, 39, 39},  // class 6
        {40, 41, 40, 40, 40, 41, 40, 40},  // class 7
        {42, 43, 44, 44, 45, 46, 47, 47},  // any other class
    },
    {
        {48, 49, 48, 49, 3, 4, 3, 4},  // extra time (3)
        {50, 51, 50, 51, 7, 8, 7, 8},  // penalties (4)
        {52, 53, 52, 53, 11, 12, 11, 12},  // shootouts (5)
        {54, 55, 54, 55, 14, 56, 14, 56},  // away goals (6)
        {57, 58, 57, 58, 17, 18, 17, 18},  // golden goal (7)
        {59, 60, 59, 60, 20, 61, 20, 61},  // higher seeded (8)
        {0, 0, 0, 0, 0, 0, 0, 0},  // third match, club code below opponent code
        {0, 0, 0, 0, 0, 0, 0, 0},  // third match, club code above opponent code
        {62, 63, 64, 64, 62, 63, 64, 64},  // class 2
        {65, 66, 67, 67, 65, 66, 67, 67},  // class 3
        {31, 32, 31, 31, 31, 32, 31, 31},  // class 5
        {68, 69, 70, 70, 71, 72, 73, 73},  // class 6
        {40, 41, 40, 40, 40, 41, 40, 40},  // class 7
        {74, 75, 76, 76, 45, 46, 47, 47},  // any other class
    },
    {
        {77, 78, 77, 78, 3, 4, 3, 4},  // extra time (3)
        {79, 80, 79, 80, 7, 8, 7, 8},  // penalties (4)
        {81, 82, 81, 82, 11, 12, 11, 12},  // shootouts (5)
        {83, 84, 83, 84, 14, 56, 14, 56},  // away goals (6)
        {85, 86, 85, 86, 17, 18, 17, 18},  // golden goal (7)
        {87, 88, 87, 88, 20, 61, 20, 61},  // higher seeded (8)
        {89, 89, 89, 89, 22, 22, 22, 22},  // third match, club code below opponent code
        {90, 90, 90, 90, 24, 24, 24, 24},  // third match, club code above opponent code
        {91, 92, 93, 93, 91, 92, 93, 93},  // class 2
        {28, 29, 94, 94, 28, 29, 94, 94},  // class 3
        {31, 32, 31, 31, 31, 32, 31, 31},  // class 5
        {95, 96, 97, 97, 71, 72, 73, 73},  // class 6
        {40, 41, 40, 40, 40, 41, 40, 40},  // class 7
        {98, 99, 100, 100, 45, 46, 47, 101},  // any other class
    },
    {
        {102, 103, 102, 103, 3, 4, 3, 4},  // extra time (3)
        {104, 105, 104, 105, 7, 8, 7, 8},  // penalties (4)
        {106, 107, 106, 107, 11, 12, 11, 12},  // shootouts (5)
        {108, 109, 108, 109, 14, 56, 14, 56},  // away goals (6)
        {110, 111, 110, 111, 17, 18, 17, 18},  // golden goal (7)
        {87, 88, 87, 88, 20, 61, 20, 61},  // higher seeded (8)
        {112, 112, 112, 112, 22, 22, 22, 22},  // third match, club code below opponent code
        {113, 113, 113, 113, 24, 24, 24, 24},  // third match, club code above opponent code
        {114, 115, 116, 116, 114, 115, 116, 116},  // class 2
        {117, 118, 119, 119, 117, 118, 119, 119},  // class 3
        {31, 32, 31, 31, 31, 32, 31, 31},  // class 5
        {120, 121, 122, 122, 71, 72, 73, 73},  // class 6
        {40, 41, 40, 40, 40, 41, 40, 40},  // class 7
        {123, 124, 125, 125, 45, 46, 47, 101},  // any other class
    },
};
// Templates that print the losing score (opponent first).
inline bool expected_prints_defeat(int id) {
    switch (id) {
    case 3: case 4: case 31: case 32: case 33: case 37: case 38: case 39: case 40: case 41: case 45: case 46: case 47: case 71: case 72: case 73: case 101: return true;
    default: return false;
    }
}
