// vornelix-photos: a photo library made into the saver's photo folder. The run: the sources
// checked (each must be there to be read), the folder looked at (it must be the tool's own) and
// made, the sources walked, the photos among the files found and those kept that could not be
// read, the choice of at most 1000, their names, the folder brought up to date, the setting.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "names/photo_choice.h"
#include "options.h"
#include "progress.h"
#include "report.h"
#include "walk/photo_survey.h"
#include "walk/photo_walk.h"
#include "writing/destination.h"
#include "writing/kept_photos.h"
#include "writing/saver_setting.h"

namespace {

using namespace vornelix_photos;

constexpr int EXIT_DONE = 0;
constexpr int EXIT_NOT_ALL_READ = 1;  // a photo or folder could not be read or converted
constexpr int EXIT_REFUSED = 2;
constexpr size_t FOREIGN_NAMES_SHOWN = 5;

int refuse(const std::string& message)
{
    std::fprintf(stderr, "vornelix-photos: %s\n", message.c_str());
    return EXIT_REFUSED;
}

void tell_problems(Progress& progress, const std::vector<Unreadable>& problems)
{
    progress.clear();
    for (const Unreadable& problem : problems)
        std::fprintf(stderr, "vornelix-photos: %s: %s\n", problem.path.c_str(),
                     problem.reason.c_str());
}

// Names each source that cannot be searched; true when every one can. A source that is missing
// (mistyped, or on a disk that is not mounted) must never pass for a library whose photos are
// all gone.
bool sources_readable(const std::vector<std::string>& sources)
{
    bool readable = true;
    for (const std::string& source : sources) {
        const std::string problem = source_problem(source);
        if (problem.empty()) continue;
        std::fprintf(stderr, "vornelix-photos: %s: %s\n", source.c_str(), problem.c_str());
        readable = false;
    }
    return readable;
}

// Files skipped that are photos, or may have been: every kind but the files that are none.
bool photos_skipped(const std::array<size_t, FILE_KIND_COUNT>& skipped)
{
    for (size_t kind = 0; kind < FILE_KIND_COUNT; ++kind)
        if (skipped[kind] > 0 && FileKind(kind) != FileKind::NotAPhoto) return true;
    return false;
}

std::string absolute(const std::string& path)
{
    return std::filesystem::absolute(path).lexically_normal().string();
}

std::string foreign_names(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size() && i < FOREIGN_NAMES_SHOWN; ++i)
        text += (i ? ", " : "") + names[i];
    return names.size() > FOREIGN_NAMES_SHOWN ? text + ", ..." : text;
}

int set_or_say(const Options& options, const std::string& folder)
{
    if (!options.set) {
        const std::string ini = control_ini_path();
        std::printf(
            "to show them: vornelix-photos --set ..., or put the line\n"
            "  IMAGE DIR=%s\nin [%s] of %s\n",
            folder.c_str(), SAVER_SECTION, ini.empty() ? "control.ini" : ini.c_str());
        return EXIT_DONE;
    }
    if (options.dry_run) {
        std::printf("would set IMAGE DIR=%s in [%s] of %s\n", folder.c_str(), SAVER_SECTION,
                    control_ini_path().c_str());
        return EXIT_DONE;
    }
    const SettingResult result = set_image_dir(folder);
    if (!result.error.empty()) return refuse(result.error);
    std::printf("set IMAGE DIR=%s in %s\n", folder.c_str(), result.control_ini.c_str());
    return EXIT_DONE;
}

int run(const Options& options)
{
    const std::string into = options.into.empty() ? default_photo_folder() : options.into;
    if (into.empty())
        return refuse("no photo folder: set HOME or XDG_DATA_HOME, or give --into DIR");
    std::vector<std::string> sources;
    for (const std::string& source : options.sources) sources.push_back(absolute(source));
    if (!sources_readable(sources))
        return refuse("nothing was changed: each SOURCE must be a folder or file that can be read");
    const std::string folder_path = absolute(into);
    std::string error;
    const PhotoFolder folder = inspect_folder(folder_path, error);
    if (!error.empty()) return refuse(folder_path + ": " + error);
    if (!folder.foreign.empty() && !options.force)
        return refuse(folder_path + ": holds files that vornelix-photos did not make (" +
                      foreign_names(folder.foreign) + "); give --force to use it all the same");
    if (!options.dry_run) {
        const std::string unmade = make_folder(folder);
        if (!unmade.empty()) return refuse(folder_path + ": cannot be made: " + unmade);
    }

    Progress progress(isatty(STDERR_FILENO) == 1);
    WalkOptions walk_options;
    walk_options.skipped_folder = folder_path;
    walk_options.entering = [&](const std::string& path, size_t files) {
        progress.show(std::to_string(files) + " files, in " + path);
    };
    const WalkResult walk = walk_sources(sources, walk_options);
    const Survey survey = survey_files(walk, folder.seen, [&](size_t looked_at) {
        progress.show("looking at " + std::to_string(looked_at) + " of " +
                      std::to_string(walk.files.size()) + " files");
    });
    tell_problems(progress, survey.problems);
    const std::vector<Photo> photos = with_unseen_photos(survey, folder.manifest);

    ChoiceOptions choice;
    choice.limit = options.limit;
    choice.shuffle = options.shuffle;
    choice.seed = options.seed ? *options.seed : std::random_device()();
    std::vector<PhotoDate> dates;
    for (const Photo& photo : photos) dates.push_back(photo.date);
    std::vector<const Photo*> chosen;
    std::vector<PhotoDate> chosen_dates;
    for (size_t index : choose_photos(dates, choice)) {
        chosen.push_back(&photos[index]);
        chosen_dates.push_back(photos[index].date);
    }
    const std::vector<ManifestEntry> wanted = wanted_entries(chosen, folder, options.copy);
    const std::vector<Step> steps = plan_update(folder, wanted);

    UpdateResult update;
    if (options.dry_run) {
        for (const Step& step : steps) std::printf("would %s\n", describe(step).c_str());
    } else {
        update = apply_update(folder, steps, wanted, survey.seen, [&](size_t done) {
            progress.show("making " + std::to_string(done) + " of " + std::to_string(steps.size()));
        });
        tell_problems(progress, update.problems);
    }

    size_t png = 0;
    for (const Photo& photo : survey.photos) png += photo.png ? 1 : 0;
    std::printf("found %zu photos (%zu JPEG, %zu PNG) in %zu folders\n", survey.photos.size(),
                survey.photos.size() - png, png, walk.folders);
    if (photos.size() > survey.photos.size())
        std::printf("kept %zu photos made from folders and files that cannot be read now\n",
                    photos.size() - survey.photos.size());
    std::printf("%s %zu%s", options.dry_run ? "would take" : "taken", chosen.size(),
                options.shuffle ? " at random" : "");
    if (options.shuffle && !options.seed)
        std::printf(" (--seed %llu repeats this choice)",
                    static_cast<unsigned long long>(choice.seed));
    if (!options.dry_run)
        std::printf(": %zu made, %zu removed, %zu converted from PNG", update.made, update.removed,
                    update.converted);
    std::printf("\n");
    if (survey.known > 0)
        std::printf("%zu JPEG files as the last run saw them, not read again\n", survey.known);
    const std::string skipped = skipped_text(survey.skipped);
    if (!skipped.empty()) std::printf("skipped %s\n", skipped.c_str());
    for (const std::string& line : calendar_lines(chosen_dates))
        std::printf("calendar %s\n", line.c_str());
    std::printf("photo folder: %s\n", folder_path.c_str());
    if (!update.problems.empty()) return EXIT_NOT_ALL_READ;
    const int setting = set_or_say(options, folder_path);
    if (setting != EXIT_DONE) return setting;
    return photos_skipped(survey.skipped) ? EXIT_NOT_ALL_READ : EXIT_DONE;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::fprintf(stderr, "vornelix-photos: %s\n%s", error.c_str(), USAGE);
        return EXIT_REFUSED;
    }
    if (options.help) {
        std::fputs(USAGE, stdout);
        return EXIT_DONE;
    }
    if (options.version) {
        std::printf("vornelix-photos %s\n", VORNELIX_VERSION);
        return EXIT_DONE;
    }
    return run(options);
}
