/*
 * Folds the names and bytes of files into one running 64-bit hash. The folders come in a fixed
 * order and their files sorted, so equal contents give equal digits wherever the folders lie. A
 * change to a label, a separator or the order changes the result, and recordings made before it no
 * longer match.
 */
#include "app/DataChecksum.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/base/RegularFile.h"

namespace {

constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

// The byte is xored in before the multiplication, as FNV-1a demands, and the product wraps modulo
// 2^64. The loop variable is unsigned because a negative char would widen with its upper bits set
// and give another hash.
void mix(uint64_t& hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= kPrime;
    }
}

// Every regular file under folder, by path relative to it with '/' separators, sorted.
std::vector<std::string> filesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // With an error code a missing folder yields an empty list and no exception.
    std::filesystem::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        out.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
    }
    // Directory iteration has no promised order; without the sort the same files could hash
    // differently on two machines.
    std::sort(out.begin(), out.end());
    return out;
}

// Every file under the folder, or only those whose names end with `suffix`.
void mixFolder(uint64_t& hash, const std::string& label, const std::filesystem::path& folder,
               std::string_view suffix = {}) {
    for (const std::string& name : filesUnder(folder)) {
        // The length is tested first so that the subtraction cannot go below zero. An empty suffix
        // matches every name.
        if (name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        mix(hash, label);
        mix(hash, name);
        // The zero byte keeps name and contents apart: without it "ab" with "c" and "a" with "bc"
        // would feed the same bytes. The length is spelled out because "\0" read as a C string is
        // empty.
        mix(hash, std::string_view("\0", 1));
        std::optional<std::string> bytes;
        try {
            bytes = engine::RegularFile::read((folder / name).string());
        } catch (const std::exception& e) {
            // A file that cannot be read is mixed in as its error text, so a checksum still comes
            // out.
            bytes = std::string("unreadable: ") + e.what();
        }
        if (bytes) mix(hash, *bytes);
        mix(hash, std::string_view("\0", 1));
    }
}

}  // namespace

std::string dataChecksum(const std::string& dataDir, const std::string& assetsDir) {
    uint64_t hash = kOffset;
    mixFolder(hash, "data/", dataDir);
    std::filesystem::path assets(assetsDir);
    mixFolder(hash, "prefab/", assets / "Resources" / "Prefab");
    mixFolder(hash, "scenes/", assets / "Scenes");
    mixFolder(hash, "ui/", assets / "Resources" / "uipk", ".json");
    // Room for 16 digits and the terminator; the format pads with zeros, so the length is fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
