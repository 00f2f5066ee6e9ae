// The record list after the filter or the advanced search: a filter lists
// the records of the whole table that meet the criteria, sorted by name, and
// shows the first; a search selects the first row of the list, in display
// order, whose record meets them. Both write the editing panel back first
// and change nothing when that fails.
#pragma once
#include "editor_ui.h"
#include "filter_criteria.h"

namespace qxed {

template <class T> using record_matcher = bool (*)(const T* record, const char* block, const char* op);
using criteria_reader = bool (*)(char* block, Tfrm_panels* panel_form);

// Instances exist for every record type of the filter.
template <class T>
void filter_record_list(Tfrm_panels* panel_form, ui::list_view* list, gui_listview_container& ids, const char* op,
                        const container<T>& table, record_matcher<T> matcher, char* block, criteria_reader reader);
template <class T>
void search_record_list(Tfrm_panels* panel_form, ui::list_view* list, gui_listview_container& ids, const char* op,
                        const container<T>& table, record_matcher<T> matcher, char* block, criteria_reader reader);

// The name a filtered list sorts a record by (the table's id picks the
// getter; staff by second name, ", ", first name). Empty when the getter
// gives none.
std::string filter_sort_name_of(int16_t table_id, const void* record);

// The progress step of a run over n items: 1000 above 10,000 items, else 100.
inline int filter_progress_step(int n) { return n > 10000 ? 1000 : 100; }

// Runs the filter (true) or the search (false) of the edit kind with the
// criteria of the panels form and the operator text, on the main list.
// Nothing for the kinds without a filter.
void run_filter_of_kind(int kind, bool filter_mode, Tfrm_panels* panel_form, const char* op);

} // namespace qxed
