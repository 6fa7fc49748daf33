// vornelix-photos: a photo library made into the saver's photo folder. A run goes through its
// steps in order: the command line parsed; the sources checked (each must be there to be read)
// and the folder (it must be the tool's own), which is made; the sources walked and the photos
// found among their files, with those kept that could not be read this time; the choice of at
// most 1000; the folder brought up to date, converting what is not JPEG; the report; the setting.
// Its exit value tells whether every photo was taken.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "conversion/convert_to_jpeg.h"
#include "names/photo_choice.h"
#include "options.h"
#include "progress.h"
#include "report.h"
#include "walk/photo_survey.h"
#include "walk/photo_walk.h"
#include "work_pool.h"
#include "writing/destination.h"
#include "writing/kept_photos.h"
#include "writing/saver_setting.h"

namespace {

using namespace vornelix_photos;

constexpr int EXIT_DONE = 0;          // every photo taken; files that are none only counted
constexpr int EXIT_NOT_ALL_READ = 1;  // a photo or folder not read or converted, or no setting
constexpr int EXIT_REFUSED = 2;       // nothing done: the command line, folder or a source
constexpr size_t FOREIGN_NAMES_SHOWN = 5;

// What the run works on, checked before anything is changed.
struct Checked {
    std::vector<std::string> sources;  // absolute
    PhotoFolder folder;
};

struct Found {
    WalkResult walk;
    Survey survey;
    std::vector<Photo> photos;  // those of the survey and those kept from the last run
};

struct Choice {
    uint64_t seed = 0;
    std::vector<const Photo*> photos;  // in date order
};

// Hands back the exit status, so that a caller can print the reason and leave in one statement, as
// `return refuse(...)`.
int refuse(const std::string& message)
{
    std::fprintf(stderr, "vornelix-photos: %s\n", message.c_str());
    return EXIT_REFUSED;
}

void tell_problems(Progress& progress, const std::vector<Unreadable>& problems)
{
    // Clears the progress display before the list, because the problems go to stderr, the stream
    // whose being a terminal switches progress on in run().
    progress.clear();
    for (const Unreadable& problem : problems)
        std::fprintf(stderr, "vornelix-photos: %s: %s\n", problem.path.c_str(),
                     problem.reason.c_str());
}

std::string absolute(const std::string& path)
{
    // Works on the text of the path and the current directory: from /home/x, "a/../b" becomes
    // "/home/x/b". The manifest reader drops a line whose source does not begin with '/', so
    // relative paths must not get that far.
    return std::filesystem::absolute(path).lexically_normal().string();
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

std::string foreign_names(const std::vector<std::string>& names)
{
    std::string text;
    // Seven names give the first five and ", ..."; exactly five are listed without the dots.
    for (size_t i = 0; i < names.size() && i < FOREIGN_NAMES_SHOWN; ++i)
        text += (i ? ", " : "") + names[i];
    return names.size() > FOREIGN_NAMES_SHOWN ? text + ", ..." : text;
}

// The photo folder at path, when the tool may use it: made now, unless the run is a dry one.
PhotoFolder usable_folder(const std::string& path, const Options& options, std::string& refusal)
{
    std::string error;
    PhotoFolder folder = inspect_folder(path, error);
    if (!error.empty()) {
        refusal = path + ": " + error;
    } else if (!folder.foreign.empty() && !options.force) {
        refusal = path + ": holds files that vornelix-photos did not make (" +
                  foreign_names(folder.foreign) + "); give --force to use it all the same";
    } else if (!options.dry_run) {
        const std::string unmade = make_folder(folder);
        if (!unmade.empty()) refusal = path + ": cannot be made: " + unmade;
    }
    return folder;
}

// The sources and the photo folder; the reason in refusal when the run cannot go on.
Checked check(const Options& options, std::string& refusal)
{
    Checked checked;
    const std::string into = options.into.empty() ? default_photo_folder() : options.into;
    if (into.empty()) {
        refusal = "no photo folder: set HOME or XDG_DATA_HOME, or give --into DIR";
        return checked;
    }
    for (const std::string& source : options.sources) checked.sources.push_back(absolute(source));
    if (!sources_readable(checked.sources)) {
        refusal = "nothing was changed: each SOURCE must be a folder or file that can be read";
        return checked;
    }
    checked.folder = usable_folder(absolute(into), options, refusal);
    return checked;
}

Found find_photos(const Checked& checked, size_t workers, Progress& progress)
{
    Found found;
    WalkOptions walk_options;
    walk_options.skipped_folder = checked.folder.path;
    walk_options.workers = workers;
    walk_options.entering = [&](const std::string& path, size_t files) {
        progress.show(std::to_string(files) + " files, in " + path);
    };
    found.walk = walk_sources(checked.sources, walk_options);
    found.survey = survey_files(found.walk, checked.folder.seen, workers, [&](size_t looked_at) {
        progress.show("looking at " + std::to_string(looked_at) + " of " +
                      std::to_string(found.walk.files.size()) + " files");
    });
    tell_problems(progress, found.survey.problems);
    found.photos = with_unseen_photos(found.survey, checked.folder.manifest);
    return found;
}

Choice choose(const std::vector<Photo>& photos, const Options& options, uint64_t seed,
              const std::set<size_t>& left_out)
{
    ChoiceOptions rules;
    rules.limit = options.limit;
    rules.shuffle = options.shuffle;
    rules.seed = seed;
    rules.left_out = left_out;
    std::vector<PhotoDate> dates;
    for (const Photo& photo : photos) dates.push_back(photo.date);
    Choice choice;
    choice.seed = rules.seed;
    for (size_t index : choose_photos(dates, rules)) choice.photos.push_back(&photos[index]);
    return choice;
}

// The folder brought up to date with the choice; a dry run tells each step instead.
UpdateResult write_folder(const PhotoFolder& folder, const Found& found, const Choice& choice,
                          const Options& options, size_t workers, Progress& progress)
{
    const std::vector<ManifestEntry> wanted = wanted_entries(choice.photos, folder, options.copy);
    const std::vector<Step> steps = plan_update(folder, wanted);
    if (options.dry_run) {
        for (const Step& step : steps) std::printf("would %s\n", describe(step).c_str());
        return {};
    }
    UpdateResult update =
        apply_update(folder, steps, wanted, found.survey.seen, workers, [&](size_t done) {
            progress.show("making " + std::to_string(done) + " of " + std::to_string(steps.size()));
        });
    tell_problems(progress, update.unconverted);
    tell_problems(progress, update.problems);
    return update;
}

void add_to(UpdateResult& total, const UpdateResult& more)
{
    total.made += more.made;
    total.removed += more.removed;
    total.converted += more.converted;
    total.problems.insert(total.problems.end(), more.problems.begin(), more.problems.end());
    total.unconverted.insert(total.unconverted.end(), more.unconverted.begin(),
                             more.unconverted.end());
}

// The folder brought up to date with the choice. A photo that turns out damaged only when it is
// converted gives its place in the choice to the next photo, round after round, until every
// photo chosen is made or the folder fails; each round makes only what is new to the choice.
UpdateResult fill_folder(const PhotoFolder& folder, const Found& found, const Options& options,
                         size_t workers, Choice& choice, Progress& progress)
{
    UpdateResult total = write_folder(folder, found, choice, options, workers, progress);
    std::map<std::string_view, size_t> index_of;
    for (size_t i = 0; i < found.photos.size(); ++i) index_of[found.photos[i].source] = i;
    std::set<size_t> left_out;
    for (std::vector<Unreadable> failed = total.unconverted;
         !failed.empty() && total.problems.empty();) {
        for (const Unreadable& photo : failed) left_out.insert(index_of.at(photo.path));
        choice = choose(found.photos, options, choice.seed, left_out);
        std::string error;
        const PhotoFolder now = inspect_folder(folder.path, error);
        if (!error.empty()) {
            total.problems.push_back({folder.path, error});
            break;
        }
        const UpdateResult more = write_folder(now, found, choice, options, workers, progress);
        add_to(total, more);
        failed = more.unconverted;
    }
    return total;
}

// The photos of each kind taken and skipped: those the survey found, less those that turned out
// damaged when they were converted.
std::array<KindTally, PHOTO_KIND_COUNT> kind_tallies(const Survey& survey,
                                                     const std::vector<Unreadable>& unconverted)
{
    std::array<KindTally, PHOTO_KIND_COUNT> kinds{};
    std::map<std::string_view, FileKind> kind_of;
    for (const Photo& photo : survey.photos) {
        ++kinds[size_t(photo.kind)].taken;
        kind_of[photo.source] = photo.kind;
    }
    for (const Unreadable& photo : unconverted) {
        const auto found = kind_of.find(photo.path);
        if (found == kind_of.end()) continue;  // a photo kept from the last run
        --kinds[size_t(found->second)].taken;
        ++kinds[size_t(found->second)].damaged;
    }
    const auto& skipped = survey.skipped;
    kinds[size_t(FileKind::Jpeg)].damaged +=
        skipped[size_t(FileKind::TruncatedJpeg)] + skipped[size_t(FileKind::CorruptJpeg)];
    for (size_t kind = 0; kind < PHOTO_KIND_COUNT; ++kind) kinds[kind].no_decoder = skipped[kind];
    return kinds;
}

void report(const Options& options, const Found& found, const Choice& choice,
            const UpdateResult& update, const std::string& folder)
{
    RunReport summary;
    summary.kinds = kind_tallies(found.survey, update.unconverted);
    summary.not_photos = found.survey.skipped[size_t(FileKind::NotAPhoto)];
    summary.unreadable = found.survey.skipped[size_t(FileKind::Unreadable)];
    summary.folders = found.walk.folders;
    summary.kept = found.photos.size() - found.survey.photos.size();
    summary.dry_run = options.dry_run;
    summary.shuffle = options.shuffle;
    if (!options.seed) summary.untold_seed = choice.seed;
    summary.made = update.made;
    summary.removed = update.removed;
    summary.converted = update.converted;
    summary.known = found.survey.known;
    // The choice as the folder now holds it: without the photos that could not be made there.
    std::set<std::string_view> unmade;
    for (const auto* failures : {&update.unconverted, &update.problems})
        for (const Unreadable& failure : *failures) unmade.insert(failure.path);
    for (const Photo* photo : choice.photos)
        if (!unmade.contains(photo->source)) summary.chosen_dates.push_back(photo->date);
    summary.chosen = summary.chosen_dates.size();
    summary.folder = folder;
    for (const std::string& line : report_lines(summary)) std::printf("%s\n", line.c_str());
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
    if (!result.error.empty()) {
        std::fprintf(stderr, "vornelix-photos: %s\n", result.error.c_str());
        return EXIT_NOT_ALL_READ;
    }
    std::printf("set IMAGE DIR=%s in %s\n", folder.c_str(), result.control_ini.c_str());
    return EXIT_DONE;
}

int run(const Options& options)
{
    std::string refusal;
    const Checked checked = check(options, refusal);
    if (!refusal.empty()) return refuse(refusal);
    Progress progress(isatty(STDERR_FILENO) == 1);
    const size_t workers = options.jobs ? options.jobs : processors_available();
    const Found found = find_photos(checked, workers, progress);
    const uint64_t seed = options.seed ? *options.seed : std::random_device()();
    Choice choice = choose(found.photos, options, seed, {});
    const UpdateResult update =
        fill_folder(checked.folder, found, options, workers, choice, progress);
    report(options, found, choice, update, checked.folder.path);
    // A folder that could not be brought up to date is not made the saver's. A photo that could
    // not be read was skipped and named, and ends the run with 1; a file that is no photo was
    // only counted.
    if (!update.problems.empty()) return EXIT_NOT_ALL_READ;
    const int setting = set_or_say(options, checked.folder.path);
    if (setting != EXIT_DONE) return setting;
    const bool all_read = found.survey.problems.empty() && update.unconverted.empty();
    return all_read ? EXIT_DONE : EXIT_NOT_ALL_READ;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::fprintf(stderr, "vornelix-photos: %s\n%s", error.c_str(),
                     usage(missing_heif_decoders()).c_str());
        return EXIT_REFUSED;
    }
    if (options.help) {
        std::fputs(usage(missing_heif_decoders()).c_str(), stdout);
        return EXIT_DONE;
    }
    if (options.version) {
        std::printf("vornelix-photos %s\n", VORNELIX_VERSION);
        return EXIT_DONE;
    }
    return run(options);
}
