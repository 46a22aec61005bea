#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A folder of data files as one fuzz input: each file starts with a line "--- NAME" and runs to
// the next such line; "--- NAME/" makes a folder of that name instead. Text before the first
// header is ignored, and so are names that are not plain file names (letters, digits, '_', '-',
// '.', not leading '.', at most 64 bytes), so an input never writes outside its folder.
struct FolderEntry {
    std::string name;
    std::string content;
    bool folder = false;
};

std::vector<FolderEntry> splitFolderImage(std::string_view image);

// The image of a folder's regular files, in name order (how the seed corpus is made).
std::string makeFolderImage(const std::filesystem::path& dir);

// Writes the entries into dir; a later entry of the same name replaces an earlier one.
void writeFolderImage(const std::vector<FolderEntry>& entries, const std::filesystem::path& dir);

}  // namespace fuzz
