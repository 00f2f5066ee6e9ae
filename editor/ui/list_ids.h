// The record ids of one list view in row order, with its initials.
#pragma once
#include <cstdint>
#include <vector>

namespace qxed {

// entry i of ids: the id of the record in row i; initial_index: the first
// row of each folded initial a-z (-1: none). Every list has its own.
struct gui_listview_container {
  gui_listview_container() { reset_initials(); }
  std::vector<int32_t> ids;
  int32_t initial_index[26];
  void reset_initials() {
    for (auto& e : initial_index) e = -1;
  }
};

} // namespace qxed
