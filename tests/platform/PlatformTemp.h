#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A private folder for one test, removed at the end.
struct PlatformTemp {
    std::string path;
    PlatformTemp() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxplat-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~PlatformTemp() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

// Sets an environment variable for the life of the object.
struct PlatformEnv {
    std::string name, old;
    bool had = false;
    PlatformEnv(const char* n, const char* value) : name(n) {
        if (const char* o = std::getenv(n)) {
            had = true;
            old = o;
        }
        if (value) setenv(n, value, 1);
        else unsetenv(n);
    }
    ~PlatformEnv() {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};
