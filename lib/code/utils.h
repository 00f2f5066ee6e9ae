#pragma once

// The program version shown in every failure report.
const char* get_version_text();
