// The run-time start-up: starts the platform on the chosen backend, calls the module's
// WinMain with the instance handles and the command line (the program's arguments joined by
// single blanks), and ends with WinMain's result.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "backend_choice.h"
#if VORNELIX_HAVE_SDL
#include "lock_keeper/lock_keeper.h"
#endif
#include "kernel/runtime.h"
#include "user/platform.h"
#include "win16/module.h"
#include "win16/user.h"

namespace {

std::string command_line(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

std::string data_directory(const char* program)
{
    if (const char* configured = std::getenv("VORNELIX_DATA_DIR")) return configured;
    std::string path = program ? program : "";
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string line = command_line(argc, argv);
#if VORNELIX_HAVE_SDL
    if (std::optional<int> kept =
            lock_keeper::keep_lock_if_wanted(argc, argv, line, &ModuleResources)) {
        return *kept;
    }
#endif
    std::string error;
    std::unique_ptr<backend::Backend> screen = startup::choose_backend(error);
    if (!screen) {
        std::fprintf(stderr, "vornelix: %s\n", error.c_str());
        return 2;
    }
    user::PlatformOptions options;
    options.backend = screen.get();
    options.resources = &ModuleResources;
    options.data_directory = data_directory(argc > 0 ? argv[0] : nullptr);
    if (!user::platform_start(options)) {
        std::fprintf(stderr, "vornelix: the Windows directory cannot be made\n");
        return 2;
    }
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    int16_t result = WinMain(kernel::module_instance(), kernel::previous_instance(), buffer.data(),
                             SW_SHOWNORMAL);
    user::platform_stop();
    return result;
}
