/*
 * Builds throwaway trees of small files in temporary folders and runs the vornelix-photos program,
 * keeping its exit status and both output streams. The file writers create the parent folders they
 * need; a JPEG can carry a capture date, and a modification time is set in a separate step after
 * writing, since writing changes it. A temporary folder lives as long as its object, which must
 * therefore outlive the use of its paths. Each run captures its output in a folder of its own, so
 * that nothing of it turns up in the tree under test.
 */
#include "test_support/photo_tree.h"

#include <fcntl.h>
#include <grp.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "jpeg_writer.h"
#include "test_support/exif_builder.h"

namespace test_support {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = fs::temp_directory_path().string() + "/photos-tool-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so it is given the string's own buffer.
    m_path = mkdtemp(pattern.data());
    // Readable by the unprivileged user that some tests run the tool as.
    chmod(m_path.c_str(), 0755);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // A test may have taken rights away, and a folder its owner cannot write to cannot be emptied.
    // The walk reaches a folder before its contents, so the rights are back before it steps
    // inside.
    for (const auto& entry : fs::recursive_directory_iterator(
             m_path, fs::directory_options::skip_permission_denied, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::path(const std::string& name) const
{
    return name.empty() ? m_path : m_path + "/" + name;
}

void write_jpeg(const std::string& path, const char* original, uint32_t colour)
{
    fs::create_directories(fs::path(path).parent_path());
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 32 * 24; ++i)
        pixels.insert(pixels.end(), {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
    if (!photo_making::WriteJpegFile(path.c_str(), pixels.data(), 32, 24, 90, false, false))
        throw std::runtime_error("cannot write " + path);
    if (!original) return;
    // The camera's APP1 segment goes right behind SOI.
    const std::vector<uint8_t> segment =
        ExifBuilder().text_tag(ExifBuilder::Directory::Exif, 0x9003, original).segment();
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Offset 2 is just past SOI, the two bytes FF D8. The file was read whole before it is opened
    // again for writing, which empties it.
    bytes.insert(2, std::string(segment.begin(), segment.end()));
    std::ofstream(path, std::ios::binary) << bytes;
}

void write_png(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::vector<uint8_t> pixels(16 * 8 * 4, 200);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 16;
    image.height = 8;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path);
}

void write_text(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void set_mtime(const std::string& path, int year, int month, int day, int hour, int minute,
               int second)
{
    // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime find out whether daylight saving applies, so the file shows the wall-clock time
    // given.
    local.tm_isdst = -1;
    const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

namespace {

// Takes over the descriptor and closes it. The -1 of a failed open reads as empty text.
std::string read_all(int fd)
{
    std::string text;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, size_t(n));
    close(fd);
    return text;
}

}  // namespace

ToolRun run_tool(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, uid_t user)
{
    const std::string program = std::string(VORNELIX_BINARY_DIR) + "/vornelix-photos";
    TempFolder capture;
    const std::string out_path = capture.path("out");
    const std::string err_path = capture.path("err");
    const pid_t child = fork();
    if (child == 0) {
        // Opened before the change of user, who may not create files in the capture folder.
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // putenv keeps the pointer, not a copy; the strings stay alive until execv replaces the
        // process.
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        // The order matters: after setuid the process may no longer change its groups. A user of
        // -1 keeps the current one.
        if (user != uid_t(-1) &&
            (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))
            _exit(126);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ToolRun run;
    // A child that a signal ended has no exit status and gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_all(open(out_path.c_str(), O_RDONLY));
    run.err = read_all(open(err_path.c_str(), O_RDONLY));
    return run;
}

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        // Dot files are left out. A folder that cannot be read gives an empty list.
        if (name[0] != '.') names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support
