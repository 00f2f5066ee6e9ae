// The shipped world sources, read once for all the world tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "world_sources.h"

inline const world::sources& shipped_sources() {
  static world::sources s;
  static bool loaded = [] {
    std::string error;
    bool ok = world::load_sources(QX_WORLD_SOURCES, s, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }();
  (void)loaded;
  return s;
}
