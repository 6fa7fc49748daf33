// The listing of the current directory behind LB_DIR and DlgDirList. Not part of the API.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win16/types.h"

namespace user {

// The longest name a listing holds; longer names, and names that Windows-1252 cannot hold,
// are left out.
constexpr size_t MAX_LISTED_NAME = 255;

// The entries of the current directory for the DDL_* file type: file names that match the
// pattern (DOS wildcards, letter case ignored), "[name]" for subdirectories and "[..]" for the
// parent. Empty when the directory cannot be read.
std::optional<std::vector<std::string>> directory_entries(const std::string& pattern,
                                                          UINT file_type);

}  // namespace user
