// The folder's update. Removals come first; the manifest is written before anything is made
// (listing what is about to be made) and again at the end, so that a run cut short leaves only
// files a later run knows as its own. Each file is made under a temporary name of its own and
// renamed into place, so that a name never holds half a photo; the files are made on the
// workers, a conversion each at a time, and what failed is told in the order of the steps.
#include "writing/destination.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "names/photo_names.h"
#include "work_pool.h"
#include "writing/photo_conversion.h"

namespace vornelix_photos {
namespace {

// The start of each temporary name: this, a dash and the name the file is made for.
constexpr char TEMPORARY_NAME[] = ".vornelix-photos.part";
constexpr char MANIFEST_SUFFIX[] = ".new";  // the manifest being written

std::string in_folder(const PhotoFolder& folder, const std::string& name)
{
    return folder.path + "/" + name;
}

bool is_own_name(const std::string& name)
{
    // The temporary files are the tool's own also when a run cut short left them behind.
    return name == MANIFEST_NAME || name.starts_with(TEMPORARY_NAME) ||
           name == std::string(MANIFEST_NAME) + MANIFEST_SUFFIX;
}

std::string read_text(const std::string& path, bool& failed)
{
    failed = false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        failed = errno != ENOENT;
        return {};
    }
    std::string text;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, n);
    failed = std::ferror(file.get()) != 0;
    return text;
}

std::string error_text(int error)
{
    return std::strerror(error);
}

bool write_manifest(const PhotoFolder& folder, const Manifest& manifest, std::string& error)
{
    const std::string path = in_folder(folder, MANIFEST_NAME);
    const std::string temporary = path + MANIFEST_SUFFIX;
    const std::string text = format_manifest(manifest);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(temporary.c_str(), "wb"), std::fclose);
    bool written = file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    written = written && std::fclose(file.release()) == 0;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = error_text(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string copy_file(const std::string& from, const std::string& to)
{
    std::error_code failure;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                               failure);
    return failure ? failure.message() : std::string();
}

std::string link_file(const std::string& target, const std::string& link)
{
    unlink(link.c_str());
    return symlink(target.c_str(), link.c_str()) == 0 ? std::string() : error_text(errno);
}

// Makes the entry's file under its temporary name, then renames it into place. A photo that
// cannot be read to be converted sets photo_fault: it is the photo's fault, not the folder's.
std::string make_entry(const PhotoFolder& folder, const ManifestEntry& entry, bool& photo_fault)
{
    const std::string temporary = in_folder(folder, std::string(TEMPORARY_NAME) + "-" + entry.name);
    std::string error;
    switch (entry.made) {
        case Made::Link:
            error = link_file(entry.source, temporary);
            break;
        case Made::Copy:
            error = copy_file(entry.source, temporary);
            break;
        case Made::Converted:
            error = convert_photo(entry.source, temporary, photo_fault);
            break;
    }
    if (error.empty() && std::rename(temporary.c_str(), in_folder(folder, entry.name).c_str()))
        error = error_text(errno);
    if (!error.empty()) unlink(temporary.c_str());
    return error;
}

// Removes the entry's file when it is still what the tool made there.
std::string remove_entry(const PhotoFolder& folder, const ManifestEntry& entry)
{
    const std::string path = in_folder(folder, entry.name);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::string() : error_text(errno);
    const bool ours = entry.made == Made::Link ? S_ISLNK(info.st_mode) : S_ISREG(info.st_mode);
    if (!ours) return "not removed: it is no longer the file vornelix-photos made";
    return unlink(path.c_str()) == 0 ? std::string() : error_text(errno);
}

// The temporary files that a run cut short left behind: never renamed into place, so never photos.
void remove_leftovers(const PhotoFolder& folder)
{
    for (const std::string& name : folder.present)
        if (name.starts_with(TEMPORARY_NAME)) unlink(in_folder(folder, name).c_str());
}

bool same_photo(const ManifestEntry& a, const ManifestEntry& b)
{
    return a.source == b.source && a.made == b.made &&
           (a.made == Made::Link || (a.size == b.size && a.mtime == b.mtime));
}

}  // namespace

PhotoFolder inspect_folder(const std::string& path, std::string& error)
{
    PhotoFolder folder;
    folder.path = path;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) error = error_text(errno);
        return folder;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "not a folder";
        return folder;
    }
    folder.exists = true;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(path.c_str()), closedir);
    if (!listing) {
        error = error_text(errno);
        return folder;
    }
    while (const dirent* entry = readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") folder.present.insert(name);
    }
    bool failed = false;
    const std::string text = read_text(in_folder(folder, MANIFEST_NAME), failed);
    if (failed) {
        error = "its list " + std::string(MANIFEST_NAME) + " cannot be read";
        return folder;
    }
    if (folder.present.contains(MANIFEST_NAME)) {
        auto manifest = parse_manifest(text);
        if (!manifest) {
            error = std::string(MANIFEST_NAME) + " is not a list that vornelix-photos wrote";
            return folder;
        }
        folder.manifest = std::move(manifest->entries);
        folder.seen = std::move(manifest->seen);
    }
    std::set<std::string> listed;
    for (const ManifestEntry& entry : folder.manifest) listed.insert(entry.name);
    for (const std::string& name : folder.present)
        if (!is_own_name(name) && !listed.contains(name)) folder.foreign.push_back(name);
    return folder;
}

std::string make_folder(const PhotoFolder& folder)
{
    std::error_code failure;
    std::filesystem::create_directories(folder.path, failure);
    return failure ? failure.message() : std::string();
}

std::vector<ManifestEntry> wanted_entries(const std::vector<const Photo*>& chosen,
                                          const PhotoFolder& folder, bool copy)
{
    std::set<std::string> taken(folder.foreign.begin(), folder.foreign.end());
    std::map<std::string, std::string> kept_names;  // source -> name
    std::vector<ManifestEntry> wanted;
    for (const Photo* photo : chosen) {
        if (photo->kept) {
            kept_names[photo->source] = photo->kept->name;
            taken.insert(photo->kept->name);
            continue;
        }
        for (const ManifestEntry& entry : folder.manifest) {
            if (entry.source == photo->source && is_name_for(entry.name, photo->date) &&
                !taken.contains(entry.name)) {
                kept_names[photo->source] = entry.name;
                taken.insert(entry.name);
                break;
            }
        }
    }
    for (const Photo* photo : chosen) {
        if (photo->kept) {
            wanted.push_back(*photo->kept);
            continue;
        }
        ManifestEntry entry;
        const auto kept = kept_names.find(photo->source);
        entry.name = kept != kept_names.end() ? kept->second : free_name(photo->date, taken);
        taken.insert(entry.name);
        entry.made = photo->kind != FileKind::Jpeg ? Made::Converted
                     : copy                        ? Made::Copy
                                                   : Made::Link;
        entry.size = photo->size;
        entry.mtime = photo->mtime;
        entry.source = photo->source;
        wanted.push_back(std::move(entry));
    }
    return wanted;
}

std::vector<Step> plan_update(const PhotoFolder& folder, const std::vector<ManifestEntry>& wanted)
{
    std::map<std::string, const ManifestEntry*> before;
    for (const ManifestEntry& entry : folder.manifest) before[entry.name] = &entry;
    std::set<std::string> wanted_names;
    std::vector<Step> steps;
    for (const ManifestEntry& entry : wanted) {
        wanted_names.insert(entry.name);
        const auto found = before.find(entry.name);
        if (found == before.end())
            steps.push_back({StepKind::Make, entry});
        else if (!same_photo(*found->second, entry) || !folder.present.contains(entry.name))
            steps.push_back({StepKind::Remake, entry});
    }
    for (const ManifestEntry& entry : folder.manifest)
        if (!wanted_names.contains(entry.name))
            steps.insert(steps.begin(), Step{StepKind::Remove, entry});
    return steps;
}

std::string describe(const Step& step)
{
    constexpr const char* VERBS[] = {"link", "copy", "convert"};
    const ManifestEntry& e = step.entry;
    if (step.kind == StepKind::Remove) return "remove " + e.name;
    const std::string verb = VERBS[int(e.made)];
    const std::string again = step.kind == StepKind::Remake ? " (again)" : "";
    return verb + " " + e.name + " <- " + e.source + again;
}

UpdateResult apply_update(const PhotoFolder& folder, const std::vector<Step>& steps,
                          const std::vector<ManifestEntry>& wanted,
                          const std::vector<SeenJpeg>& seen, size_t workers,
                          const std::function<void(size_t)>& working)
{
    UpdateResult result;
    std::set<std::string> failed;
    size_t done = 0;
    remove_leftovers(folder);
    for (const Step& step : steps) {
        if (step.kind != StepKind::Remove) continue;
        const std::string error = remove_entry(folder, step.entry);
        if (error.empty())
            ++result.removed;
        else
            result.problems.push_back({in_folder(folder, step.entry.name), error});
        if (working) working(++done);
    }
    std::string error;
    if (!write_manifest(folder, {wanted, seen}, error)) {
        result.problems.push_back({in_folder(folder, MANIFEST_NAME), error});
        return result;
    }
    struct Making {
        std::string reason;  // empty when made
        bool photo_fault = false;
    };
    std::vector<const ManifestEntry*> making;
    for (const Step& step : steps)
        if (step.kind != StepKind::Remove) making.push_back(&step.entry);
    std::vector<Making> made(making.size());
    const size_t removals = done;
    run_on_workers(
        making.size(), workers,
        [&](size_t i) { made[i].reason = make_entry(folder, *making[i], made[i].photo_fault); },
        [&](size_t finished) {
            if (working) working(removals + finished);
        });
    for (size_t i = 0; i < making.size(); ++i) {
        const ManifestEntry& entry = *making[i];
        if (!made[i].reason.empty()) {
            (made[i].photo_fault ? result.unconverted : result.problems)
                .push_back({entry.source, made[i].reason});
            failed.insert(entry.name);
        } else {
            ++result.made;
            result.converted += entry.made == Made::Converted ? 1 : 0;
        }
    }
    if (!failed.empty()) {
        // A file that could not be made again is still the one made before, and stays listed
        // as it was: the tool's own, which a later round or run makes again or removes.
        std::map<std::string, const ManifestEntry*> before;
        for (const ManifestEntry& entry : folder.manifest) before[entry.name] = &entry;
        std::vector<ManifestEntry> held;
        for (const ManifestEntry& entry : wanted) {
            const auto made_before = before.find(entry.name);
            if (!failed.contains(entry.name))
                held.push_back(entry);
            else if (made_before != before.end() && folder.present.contains(entry.name))
                held.push_back(*made_before->second);
        }
        if (!write_manifest(folder, {held, seen}, error))
            result.problems.push_back({in_folder(folder, MANIFEST_NAME), error});
    }
    return result;
}

}  // namespace vornelix_photos
