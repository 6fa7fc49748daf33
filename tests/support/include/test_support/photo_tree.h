// A small photo library made at test time, and vornelix-photos run on it as a program: for the
// tool's own tests and for the whole runs that show what it made.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace test_support {

// A folder of its own for one test, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path(const std::string& name = "") const;

private:
    std::string m_path;
};

// A small JPEG file; with an EXIF DateTimeOriginal ("2026:07:15 14:30:05") when given.
void write_jpeg(const std::string& path, const char* original = nullptr,
                uint32_t colour = 0x808080);
void write_png(const std::string& path);
void write_text(const std::string& path, const std::string& text);
// Sets the file's modification time to the local date and time given.
void set_mtime(const std::string& path, int year, int month, int day, int hour, int minute,
               int second);

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built vornelix-photos with the arguments and the extra environment ("NAME=value");
// as user and group 65534 when user is 65534.
ToolRun run_tool(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}, uid_t user = uid_t(-1));

// The names in a folder, hidden ones left out, in order.
std::vector<std::string> names_in(const std::string& folder);

}  // namespace test_support
