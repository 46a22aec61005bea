/*
 * Turns one text into a list of named files and folders, writes such a list to disk, and builds
 * the text from a real folder. splitFolderImage walks the text line by line and appends content to
 * the latest accepted entry; writeFolderImage then replays the entries in order. Names are checked
 * only while splitting, so writing relies on entries that came from there.
 */
#include "FolderImage.h"

#include <algorithm>
#include <system_error>

#include "FuzzSupport.h"

namespace fuzz {
namespace {

constexpr std::string_view kHeader = "--- ";
constexpr std::size_t kNameLimit = 64;

bool plainName(std::string_view name) {
    if (name.empty() || name.size() > kNameLimit || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

}  // namespace

std::vector<FolderEntry> splitFolderImage(std::string_view image) {
    std::vector<FolderEntry> entries;
    bool keep = false;  // whether the current section has a usable name
    std::size_t pos = 0;
    while (pos < image.size()) {
        std::size_t end = image.find('\n', pos);
        std::size_t next = end == std::string_view::npos ? image.size() : end + 1;
        std::string_view line = image.substr(pos, next - pos);
        if (line.substr(0, kHeader.size()) == kHeader) {
            std::string_view name = line.substr(kHeader.size());
            if (!name.empty() && name.back() == '\n') name.remove_suffix(1);
            bool folder = !name.empty() && name.back() == '/';
            // The slash goes before the check because plainName accepts no '/': "--- sub/" becomes
            // a folder named sub.
            if (folder) name.remove_suffix(1);
            // A refused name also turns keep off, so the lines under it are dropped instead of
            // joining the previous entry.
            keep = plainName(name);
            if (keep) entries.push_back({std::string(name), {}, folder});
        } else if (keep && !entries.back().folder) {
            entries.back().content.append(line);
        }
        pos = next;
    }
    return entries;
}

std::string makeFolderImage(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::string image;
    for (const auto& f : files) {
        std::string content = readFile(f);
        // A header counts only at the start of a line, so content "ab" gains a newline and reads
        // back as "ab\n".
        if (!content.empty() && content.back() != '\n') content += '\n';
        image += std::string(kHeader) + f.filename().string() + "\n" + content;
    }
    return image;
}

void writeFolderImage(const std::vector<FolderEntry>& entries, const std::filesystem::path& dir) {
    for (const FolderEntry& e : entries) {
        std::error_code ec;
        // Clears whatever holds the name first, so a file can replace a folder and the reverse.
        std::filesystem::remove_all(dir / e.name, ec);
        if (e.folder) {
            std::filesystem::create_directories(dir / e.name);
        } else {
            writeFile(dir / e.name, e.content);
        }
    }
}

}  // namespace fuzz
