// The saver's photo folder that the tool owns: what it holds, the steps that bring it up to
// date with the chosen photos, and the doing of them. Files the tool did not make are never
// touched.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "walk/photo_survey.h"
#include "writing/manifest.h"

namespace vornelix_photos {

struct PhotoFolder {
    std::string path;
    bool exists = false;
    std::vector<ManifestEntry> manifest;
    std::vector<SeenJpeg> seen;        // the library's JPEG files that the last run read
    std::set<std::string> present;     // every name in the folder
    std::vector<std::string> foreign;  // names of files it did not make
};

// Empty error and the folder's state, or the reason it cannot be used (not a folder, not
// readable). A folder that does not exist yet is usable.
PhotoFolder inspect_folder(const std::string& path, std::string& error);

// Makes the folder, and the folders above it, when missing; the reason when it cannot.
std::string make_folder(const PhotoFolder& folder);

// The entries for the chosen photos (in date order): a photo already in the folder keeps its
// name, a new one gets the first free name of its date, a kept one stays as it was made.
std::vector<ManifestEntry> wanted_entries(const std::vector<const Photo*>& chosen,
                                          const PhotoFolder& folder, bool copy);

enum class StepKind { Make, Remake, Remove };

struct Step {
    StepKind kind;
    ManifestEntry entry;
};

std::vector<Step> plan_update(const PhotoFolder& folder, const std::vector<ManifestEntry>& wanted);

// "link NAME -> SOURCE", "remove NAME"...: a step as the dry run tells it.
std::string describe(const Step& step);

struct UpdateResult {
    size_t made = 0;
    size_t removed = 0;
    size_t converted = 0;
    std::vector<Unreadable> problems;  // steps that failed, with the file and the reason
    // Photos that could not be read to be converted (damaged, or of a form that is not read):
    // skipped, as a damaged JPEG file is, with the reason; the folder is not at fault.
    std::vector<Unreadable> unconverted;
};

// Does the steps in the folder that make_folder made and writes the manifest of what the folder
// then holds and of the JPEG files seen. The files are made on `workers` threads, at most one
// photo each in memory; `working` is told the count of steps done while it works.
UpdateResult apply_update(const PhotoFolder& folder, const std::vector<Step>& steps,
                          const std::vector<ManifestEntry>& wanted,
                          const std::vector<SeenJpeg>& seen, size_t workers,
                          const std::function<void(size_t)>& working);

}  // namespace vornelix_photos
