#pragma once

// Printing on Linux: a finished text file handed to the print spooler.
namespace qxp {

// Runs "lp -d printer -t title -- path" (each an argument of its own, no
// shell) and waits for it; true when lp accepted the job.
bool send_file_to_printer(const char* printer, const char* title, const char* path);

}  // namespace qxp
