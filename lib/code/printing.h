#pragma once
#include <string>
#include <vector>

// Printing of plain text lines. A null entry other than the last starts a new
// page; a page also ends when it holds its number of lines. With a printer
// configured (QX3_PRINTER names it) the job goes to the print spooler,
// otherwise it stays as a text file in the temp folder ($TMPDIR, else /tmp),
// pages parted by form feeds.

constexpr int default_print_page_lines = 60;
constexpr char print_job_title[] = "Quixmoor 2000/01";

// The pages that a print list fills: each a list of the lines printed on it.
std::vector<std::vector<std::string>> paginate_print_lines(const char* const* lines, int count, int page_lines);

// The text of a job: lines ended by "\n", pages parted by "\f".
std::string format_print_job(const std::vector<std::vector<std::string>>& pages);

class PRINTER {
public:
    // True when a printer is configured.
    bool has_local_printer() const;

    // Prints the lines; characters_per_line is the width the lines were laid
    // out for. Returns 1 when the job was finished, 0 when it could not be
    // made. A null lines array makes an empty job.
    int print_lines(const char* const* lines, int count, int characters_per_line);

    // The file that the last job was written to.
    const std::string& last_job_path() const { return job_path; }

    int page_lines = default_print_page_lines;

private:
    std::string job_path;
};

extern PRINTER printer;
