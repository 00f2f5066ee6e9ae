#pragma once
// A test card of the display: the default picture, boxes of every style,
// text in all eight fonts (scalable and bitmap) and a status line. Shown
// while nothing else draws the screen.
void draw_test_card();
