#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The ways a file the game reads goes bad on a player's phone or in a modder's hands, made from
// one valid file of the kind (the base) plus the kind's own wrong shapes. Each reader family's
// test puts every case where the reader looks and checks that it answers with one clear
// message naming the file, never a crash, a hang or a silent wrong state.
struct Corruption {
    enum class Kind {
        Bytes,      // the file holds `bytes`
        Folder,     // a folder where the file should be
        Fifo,       // a FIFO: opening it for reading would wait for a writer forever
        Oversized,  // a (sparse) file one byte over the readers' 64 MiB limit
    };
    std::string name;
    Kind kind = Kind::Bytes;
    std::string bytes;
    bool stillValid = false;  // the reader must take it as it takes the base
};

constexpr std::size_t kOverTheReadLimit = (std::size_t{64} << 20) + 1;
constexpr int kDeepNesting = 100'000;

// The base with `text` put in as the first member of its top-level object.
inline std::string withFirstMember(const std::string& base, const std::string& text) {
    std::size_t open = base.find('{');
    if (open == std::string::npos) throw std::logic_error("the base has no object");
    std::size_t next = base.find_first_not_of(" \t\r\n", open + 1);
    bool empty = next != std::string::npos && base[next] == '}';
    return base.substr(0, open + 1) + text + (empty ? "" : ",") + base.substr(open + 1);
}

// The base with its first number (a value after ':') replaced by `number`.
inline std::string withFirstNumber(const std::string& base, const std::string& number) {
    for (std::size_t i = base.find(':'); i != std::string::npos; i = base.find(':', i + 1)) {
        std::size_t v = base.find_first_not_of(" \t\r\n", i + 1);
        if (v == std::string::npos) break;
        if (base[v] != '-' && (base[v] < '0' || base[v] > '9')) continue;
        std::size_t end = base.find_first_of(",}] \t\r\n", v);
        return base.substr(0, v) + number + base.substr(end);
    }
    throw std::logic_error("the base has no number");
}

// The base with bytes that are no UTF-8 put inside its first string value.
inline std::string withBadUtf8(const std::string& base) {
    std::size_t colon = base.find(": \"");
    if (colon == std::string::npos) colon = base.find(":\"");
    if (colon == std::string::npos) throw std::logic_error("the base has no string value");
    std::size_t quote = base.find('"', colon);
    return base.substr(0, quote + 1) + "\xff\xfe\xc3\x28" + base.substr(quote + 1);
}

inline std::vector<Corruption> corruptionsOf(
    const std::string& base, const std::vector<std::pair<std::string, std::string>>& wrongShapes) {
    using K = Corruption::Kind;
    std::string deep(kDeepNesting, '[');
    deep += std::string(kDeepNesting, ']');
    std::vector<Corruption> cases = {
        {"empty", K::Bytes, ""},
        {"only whitespace", K::Bytes, " \n\t\n"},
        {"truncated in the middle", K::Bytes, base.substr(0, base.size() / 2)},
        {"truncated before the last brace", K::Bytes, base.substr(0, base.rfind('}'))},
        {"NUL bytes", K::Bytes, std::string(64, '\0')},
        {"invalid UTF-8 in a string", K::Bytes, withBadUtf8(base)},
        {"a number beyond a double", K::Bytes, withFirstNumber(base, "1e400")},
        {"a number beyond a float", K::Bytes, withFirstNumber(base, "3.5e38")},
        {"a negative huge number", K::Bytes, withFirstNumber(base, "-1e39")},
        {"nested 100,000 deep, then another member", K::Bytes,
         withFirstMember(base, "\"deep\": " + deep)},
        {"a 4 MiB unknown member", K::Bytes,
         withFirstMember(base, "\"junk\": \"" + std::string(4 << 20, 'x') + "\"")},
        {"8 MiB of padding (still valid)", K::Bytes, base + std::string(8 << 20, ' '), true},
        {"over the size limit", K::Oversized},
        {"a folder in its place", K::Folder},
        {"a FIFO in its place", K::Fifo},
    };
    for (const auto& [name, text] : wrongShapes) cases.push_back({name, K::Bytes, text});
    return cases;
}

// Puts the case at `file` (its folder made first), replacing whatever was there.
inline void materialise(const Corruption& c, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    fs::create_directories(file.parent_path());
    fs::remove_all(file);
    switch (c.kind) {
        case Corruption::Kind::Bytes:
            std::ofstream(file, std::ios::binary) << c.bytes;
            break;
        case Corruption::Kind::Folder:
            fs::create_directory(file);
            break;
        case Corruption::Kind::Fifo:
            if (::mkfifo(file.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
            break;
        case Corruption::Kind::Oversized:
            std::ofstream(file, std::ios::binary).close();
            fs::resize_file(file, kOverTheReadLimit);
            break;
    }
}

// Nested trees of a kind's own objects, `depth` levels: open + (open + ... + close) + close.
inline std::string nestedTree(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace testsupport
