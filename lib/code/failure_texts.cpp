#include "failure_texts.h"

#include "errors.h"
#include "input_state.h"
#include "lang_sprintf.h"

#include <cstdio>
#include <cstring>

const char* failure_caption(FailureText kind) {
    switch (kind) {
    case FailureText::disk_space: return "Disk Space Error";
    case FailureText::disk_io: return "Disk I/O Error";
    case FailureText::memory: break;
    }
    return "Memory Allocation Error";
}

const char* failure_template(FailureText kind) {
    switch (kind) {
    case FailureText::disk_space:
        return "Unable to write data to disk.\nDebug Info: <%s - File debug info>\nQuixmoor has been unable to write "
               "data to disk, reasons for this could be (1) lack of disk-space, (2) file locked by system, (3) bad "
               "sectors on disk being written to.";
    case FailureText::disk_io:
        return "Unable to access data from disk.\nDebug Info: <%s - File debug info>\nUnable to access required data "
               "from disk, this could be caused by the file containing the data being locked or corrupted.";
    case FailureText::memory: break;
    }
    return "Unable to allocate requested memory.\nDebug Info: <%s - File debug info>\nThis is caused by a lack of "
           "system memory, you can increase the amount of memory available by freeing up more diskspace (for virtual "
           "memory), closing other active programs or upgrading your hardware.";
}

void report_detailed_failure(FailureText kind, const char* source_path, int line, const char* detail) {
    char info[768];
    std::snprintf(info, sizeof info, "%s (%s)", make_report_text(source_path, line), detail ? detail : "");
    char caption[128];
    char text[2048];
    lang_sprintf(caption, failure_caption(kind));
    lang_sprintf(text, failure_template(kind), info);
    show_message_box(caption, text);
    left_button_down = 0;
}
