// Checks that docs/glossary.md explains every name the code and the data use (the rules are
// written at the top of the glossary itself):
//
//   glossary_check ROOT [GLOSSARY [WORDS...]]
//
// ROOT holds src/ and assets/; GLOSSARY defaults to ROOT/docs/glossary.md, WORDS (English word
// lists, one word a line) to Debian's American and British lists (packages wamerican and
// wbritish). Prints one line per missing or stale row
// and exits 1 when there is any, 0 otherwise.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The language's own words and the standard library's headers: not names of ours.
const std::set<std::string> kLanguageWords = {
    "alignas",       "alignof",     "auto",     "bool",      "char",      "const",    "consteval",
    "constexpr",     "constinit",   "decltype", "enum",      "extern",    "goto",     "inline",
    "noexcept",      "nullptr",     "sizeof",   "static",    "struct",    "typedef",  "typeid",
    "typename",      "uint",        "int",      "unsigned",  "nodiscard", "noreturn", "maybe",
    "unused",        "fallthrough", "likely",   "unlikely",  "co",        "await",    "yield",
    "static_assert", "assert",      "size_t",   "ptrdiff_t", "intptr_t",  "uintptr_t"};

// Identifiers that start so belong to the libraries we call.
const std::vector<std::string> kLibraryPrefixes = {"SDL_",        "SDLK_", "KMOD_", "Mix_",
                                                   "MIX_",        "TTF_",  "IMG_",  "b2",
                                                   "emscripten_", "EM_",   "__",    "GL_"};
// Names qualified by these namespaces belong to their libraries.
const std::set<std::string> kLibraryNamespaces = {"std", "nlohmann",  "chrono", "filesystem",
                                                  "fs",  "benchmark", "testing"};

// The tables whose first column holds words.
const std::set<std::string> kWordSections = {"Pinyin words", "Pinyin initials", "Abbreviations",
                                             "Spellings kept as they stand", "Words of the trade"};

struct Use {
    std::string identifier;
    std::string where;  // file:line
};

// What a row of "Weapons" says about the weapon's code and data.
struct WeaponRow {
    std::vector<std::string> classes, families, pools;
};

struct Glossary {
    std::set<std::string> words;  // pinyin words, abbreviations, kept spellings, library names
    std::map<std::string, std::string> wordSection;
    std::set<std::string> packages, components, weapons;
    std::map<std::string, WeaponRow> weaponRows;
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The backticked names of a table cell ("`zidan`, `ZiDan`" gives both); a cell without
// backticks gives its whole trimmed text.
std::vector<std::string> namesOfCell(std::string_view cell) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while ((at = cell.find('`', at)) != std::string_view::npos) {
        std::size_t end = cell.find('`', at + 1);
        if (end == std::string_view::npos) break;
        names.emplace_back(cell.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    if (names.empty()) {
        std::size_t b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
        if (b != std::string_view::npos) names.emplace_back(cell.substr(b, e - b + 1));
    }
    return names;
}

// Only the backticked names of a cell.
std::vector<std::string> backticked(std::string_view cell) {
    if (cell.find('`') == std::string_view::npos) return {};
    return namesOfCell(cell);
}

std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    bool inCode = false;
    for (std::size_t i = 1; i < row.size(); ++i) {
        char c = row[i];
        if (c == '`') inCode = !inCode;
        if (c == '|' && !inCode) {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    return cells;
}

// The tables of the glossary by their section titles (## ...): the first column of the word
// tables, the package, component and weapon columns of the others; the section "Library
// names" is a paragraph of backticked names.
Glossary readGlossary(const fs::path& path) {
    Glossary g;
    std::istringstream in(readText(path));
    std::string line, section;
    bool header = false;
    std::vector<std::string> titles;  // the column titles of the section's table
    auto column = [&](const std::vector<std::string>& cells, const char* title) {
        for (std::size_t i = 0; i < titles.size() && i < cells.size(); ++i)
            if (titles[i] == title) return backticked(cells[i]);
        return std::vector<std::string>{};
    };
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            section = line.substr(3);
            header = true;
            titles.clear();
            continue;
        }
        bool words = kWordSections.count(section) > 0;
        if (section == "Library names") {
            for (const std::string& n : namesOfCell(line))
                if (line.find('`') != std::string::npos) {
                    g.words.insert(lower(n));
                    g.wordSection.emplace(lower(n), section);
                }
            continue;
        }
        if (line.rfind('|', 0) != 0) continue;
        if (header) {  // the column titles, then the |---| line
            if (line.find("---") != std::string::npos)
                header = false;
            else
                for (const std::string& cell : cellsOf(line)) {
                    std::vector<std::string> title = namesOfCell(cell);
                    titles.push_back(title.empty() ? "" : title[0]);
                }
            continue;
        }
        std::vector<std::string> cells = cellsOf(line);
        if (cells.empty()) continue;
        if (words) {
            for (const std::string& n : namesOfCell(cells[0])) {
                g.words.insert(lower(n));
                g.wordSection.emplace(lower(n), section);
            }
        } else if (section == "UI packages") {
            for (const std::string& n : namesOfCell(cells[0])) g.packages.insert(n);
        } else if (section == "UI components" && cells.size() > 1) {
            for (const std::string& p : namesOfCell(cells[0]))
                for (const std::string& c : namesOfCell(cells[1])) g.components.insert(p + "/" + c);
        } else if (section == "Weapons") {
            for (const std::string& n : namesOfCell(cells[0])) {
                g.weapons.insert(n);
                g.weaponRows[n] = {column(cells, "behaviour class"), column(cells, "family"),
                                   column(cells, "pools and sub-objects")};
            }
        }
    }
    return g;
}

// The identifiers of a C++ file outside comments, literals and preprocessor lines, less the
// language's words and the libraries' names.
void cppIdentifiers(const fs::path& file, const std::string& shown, std::vector<Use>& uses) {
    std::string t = readText(file);
    int line = 1;
    bool lineStart = true;
    std::string previous, beforePrevious;  // the last two tokens, for `std::name`
    for (std::size_t i = 0; i < t.size();) {
        char c = t[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (lineStart && c == '#') {  // a preprocessor line with its continuations
            while (i < t.size() && !(t[i] == '\n' && t[i - 1] != '\\')) {
                if (t[i] == '\n') ++line;
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (t.compare(i, 2, "//") == 0) {
            while (i < t.size() && t[i] != '\n') ++i;
            continue;
        }
        if (t.compare(i, 2, "/*") == 0) {
            std::size_t end = t.find("*/", i + 2);
            end = end == std::string::npos ? t.size() : end + 2;
            line += static_cast<int>(std::count(t.begin() + static_cast<long>(i),
                                                t.begin() + static_cast<long>(end), '\n'));
            i = end;
            continue;
        }
        if (c == 'R' && i + 1 < t.size() && t[i + 1] == '"') {  // R"delim( ... )delim"
            std::size_t open = t.find('(', i);
            std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
            std::size_t end = t.find(close, open);
            end = end == std::string::npos ? t.size() : end + close.size();
            line += static_cast<int>(std::count(t.begin() + static_cast<long>(i),
                                                t.begin() + static_cast<long>(end), '\n'));
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            for (++i; i < t.size() && t[i] != c && t[i] != '\n'; ++i)
                if (t[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {  // 0x1F, 1.5f, 10'000ull
            while (i < t.size() && (isIdentChar(t[i]) || t[i] == '.' || t[i] == '\'')) ++i;
            continue;
        }
        if (isIdentStart(c)) {
            std::size_t b = i;
            while (i < t.size() && isIdentChar(t[i])) ++i;
            std::string id = t.substr(b, i - b);
            bool qualified = previous == "::" && kLibraryNamespaces.count(beforePrevious);
            bool library = std::any_of(kLibraryPrefixes.begin(), kLibraryPrefixes.end(),
                                       [&](const std::string& p) { return id.rfind(p, 0) == 0; });
            if (!qualified && !library && !kLanguageWords.count(id) &&
                !kLibraryNamespaces.count(id))
                uses.push_back({id, shown + ":" + std::to_string(line)});
            beforePrevious = previous;
            previous = qualified ? "std" : id;  // std::chrono::x stays the library's
            if (qualified) beforePrevious = "std";
            continue;
        }
        if (t.compare(i, 2, "::") == 0) {
            beforePrevious = previous;
            previous = "::";
            i += 2;
            continue;
        }
        beforePrevious = previous;
        previous = std::string(1, c);
        ++i;
    }
}

// The names of a JSON file: its member names and the string values made of names and
// separators ("uipk/YXJM", "ui://Assembly/305", "314_zhuque"); texts with spaces or other
// letters than ASCII are the players' texts, not names.
void jsonNames(const fs::path& file, const std::string& shown, std::vector<Use>& uses) {
    std::string t = readText(file);
    int line = 1;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\n') ++line;
        if (t[i] != '"') continue;
        std::size_t end = i + 1;
        while (end < t.size() && t[end] != '"') end += t[end] == '\\' ? 2 : 1;
        std::string s = t.substr(i + 1, end - i - 1);
        i = end;
        bool name = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
            return isIdentChar(c) || c == '/' || c == ':' || c == '.' || c == '-';
        });
        if (!name || s[0] == '#') continue;
        std::string id;
        for (char c : s + " ") {
            if (isIdentChar(c)) {
                id += c;
            } else if (!id.empty()) {
                uses.push_back({id, shown + ":" + std::to_string(line)});
                id.clear();
            }
        }
    }
}

// The words of an identifier: its parts between underscores and digits, each taken apart at
// its case changes ("YXJM_Component_KZTC": YXJM, Component, KZTC; "ZiDanBase": Zi, Dan, Base).
std::vector<std::string> partsOf(const std::string& id) {
    std::vector<std::string> parts;
    std::string run;
    auto flush = [&] {
        if (!run.empty()) parts.push_back(run);
        run.clear();
    };
    for (char c : id) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            flush(), (void)0;
        else
            run += c;
    }
    flush();
    return parts;
}

std::vector<std::string> camelPieces(const std::string& part) {
    std::vector<std::string> pieces;
    std::string p;
    for (std::size_t i = 0; i < part.size(); ++i) {
        char c = part[i];
        bool upper = std::isupper(static_cast<unsigned char>(c));
        bool nextLower =
            i + 1 < part.size() && std::islower(static_cast<unsigned char>(part[i + 1]));
        bool prevUpper = i > 0 && std::isupper(static_cast<unsigned char>(part[i - 1]));
        bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(part[i - 1]));
        if (upper && (prevLower || (prevUpper && nextLower)) && !p.empty()) {
            pieces.push_back(p);
            p.clear();
        }
        p += c;
    }
    if (!p.empty()) pieces.push_back(p);
    return pieces;
}

class Words {
public:
    Words(std::set<std::string> english, const std::set<std::string>& glossary)
        : english_(std::move(english)), glossary_(glossary) {}

    // The letters of word that no English or glossary word covers, as the runs between the
    // covered pieces ("liuxuedamage" gives "liuxue"); empty when the word is known.
    std::vector<std::string> unknownRuns(const std::string& word) const {
        std::string w = lower(word);
        if (w.size() == 1 || known(w)) return {};
        // best[i]: fewest uncovered letters of w[i..], then fewest pieces.
        const std::size_t n = w.size();
        std::vector<std::pair<std::size_t, std::size_t>> best(n + 1, {0, 0});
        std::vector<std::size_t> next(n + 1, 0);
        for (std::size_t i = n; i-- > 0;) {
            best[i] = {best[i + 1].first + 1, best[i + 1].second + 1};
            next[i] = 0;  // 0: letter i uncovered
            // An axis at the end of a name: rangex, posy.
            if (i + 1 == n && i > 0 && (w[i] == 'x' || w[i] == 'y' || w[i] == 'z'))
                best[i] = {0, 1}, next[i] = n;
            for (std::size_t j = i + 1; j <= n; ++j) {
                if (!known(w.substr(i, j - i))) continue;
                std::pair<std::size_t, std::size_t> c{best[j].first, best[j].second + 1};
                if (c < best[i]) best[i] = c, next[i] = j;
            }
        }
        // The word as pieces, covered or not; a covered piece of one or two letters beside an
        // uncovered one is read with it ("dan" is d + an, "isfasan" is fasan with "is" before
        // it), so the message names the whole unknown word rather than a stray letter.
        struct Piece {
            std::string text;
            bool covered;
        };
        std::vector<Piece> pieces;
        for (std::size_t i = 0; i < n;) {
            std::size_t end = next[i] == 0 ? i + 1 : next[i];
            pieces.push_back({w.substr(i, end - i), next[i] != 0});
            i = end;
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                bool besideUnknown = (k > 0 && !pieces[k - 1].covered) ||
                                     (k + 1 < pieces.size() && !pieces[k + 1].covered);
                if (pieces[k].covered && pieces[k].text.size() <= 2 && besideUnknown) {
                    pieces[k].covered = false;
                    changed = true;
                }
            }
        }
        std::vector<std::string> runs;
        std::string run;
        for (const Piece& p : pieces) {
            if (!p.covered) {
                run += p.text;
                continue;
            }
            if (!run.empty()) runs.push_back(run), run.clear();
        }
        if (!run.empty()) runs.push_back(run);
        return runs;
    }

private:
    // A dictionary word of three letters or more, a two-letter word of the list below, or a
    // word of the glossary.
    bool known(const std::string& w) const {
        if (plain(w)) return true;
        // A known word with an ending: peijians, tweening, renderer.
        for (const char* ending : {"s", "es", "d", "ed", "ing", "r", "er"}) {
            std::size_t n = std::char_traits<char>::length(ending);
            if (w.size() > n + 2 && w.compare(w.size() - n, n, ending) == 0 &&
                plain(w.substr(0, w.size() - n)))
                return true;
        }
        // And with a beginning: reshaped, unsaved, refilter.
        for (const char* beginning : {"re", "un"})
            if (w.size() > 5 && w.rfind(beginning, 0) == 0 && known(w.substr(2))) return true;
        return false;
    }
    bool plain(const std::string& w) const {
        static const std::set<std::string> kShort = {"an", "as", "at", "be", "by", "do", "go", "he",
                                                     "if", "in", "is", "it", "me", "my", "no", "of",
                                                     "on", "or", "so", "to", "up", "us", "we"};
        if (glossary_.count(w)) return true;
        return w.size() >= 3 ? english_.count(w) > 0 : kShort.count(w) > 0;
    }

    std::set<std::string> english_;
    const std::set<std::string>& glossary_;
};

// The values of the members "type" of a template: its components' classes.
std::vector<std::string> componentTypes(const std::string& text) {
    std::vector<std::string> types;
    for (std::size_t at = text.find("\"type\""); at != std::string::npos;
         at = text.find("\"type\"", at + 1)) {
        std::size_t b = text.find('"', text.find(':', at));
        std::size_t e = text.find('"', b + 1);
        if (b == std::string::npos || e == std::string::npos) break;
        types.push_back(text.substr(b + 1, e - b - 1));
    }
    return types;
}

// The classes a header declares with their bases ("class Attack300 : public AcceleratingShot").
void classBases(const std::string& text, std::map<std::string, std::string>& bases) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("class ", 0) != 0) continue;
        std::size_t colon = line.find(" : public ");
        if (colon == std::string::npos) continue;
        std::string name = line.substr(6, colon - 6);
        if (name.size() > 6 && name.compare(name.size() - 6, 6, " final") == 0)
            name.resize(name.size() - 6);
        std::size_t b = colon + 10;
        std::size_t e = line.find_first_of(" {,", b);
        bases[name] = line.substr(b, e - b);
    }
}

// A row of "Weapons" against the code and the data: its pools are the templates named by the
// weapon id or the id followed by "_" (assets/Resources/Prefab/ZiDan), its behaviour classes
// the classes of src/enemies those templates name, its families their bases. Prints what
// differs; returns how many lines it printed.
int checkWeaponRow(const std::string& id, const WeaponRow& row,
                   const std::map<std::string, std::vector<std::string>>& templates,
                   const std::map<std::string, std::string>& bases, const std::string& shown) {
    std::set<std::string> pools, classes, families;
    for (const auto& [pool, types] : templates) {
        if (pool != id && pool.rfind(id + "_", 0) != 0) continue;
        pools.insert(pool);
        for (const std::string& type : types)
            if (auto base = bases.find(type); base != bases.end()) {
                classes.insert(type);
                families.insert(base->second);
            }
    }
    int lines = 0;
    auto compare = [&](const std::set<std::string>& found, const std::vector<std::string>& named,
                       const char* what, const char* column, const char* from) {
        for (const std::string& n : found)
            if (std::find(named.begin(), named.end(), n) == named.end()) {
                ++lines;
                std::cout << shown << ": the row of weapon '" << id << "' in \"Weapons\" names no "
                          << what << " '" << n << "' (" << from << "): add it to \"" << column
                          << "\"\n";
            }
        for (const std::string& n : named)
            if (!found.count(n)) {
                ++lines;
                std::cout << shown << ": the row of weapon '" << id << "' in \"Weapons\" names the "
                          << what << " '" << n << "', which is not one (" << from
                          << "): remove it from \"" << column << "\"\n";
            }
    };
    compare(pools, row.pools, "pool", "pools and sub-objects",
            "a template Prefab/ZiDan/<id>.json or <id>_<name>.json");
    compare(classes, row.classes, "behaviour class", "behaviour class",
            "a class of src/enemies that its pools' templates name");
    compare(families, row.families, "family", "family", "the base of a behaviour class of the row");
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: glossary_check ROOT [GLOSSARY [WORDS...]]\n";
        return 2;
    }
    fs::path root = argv[1];
    fs::path glossaryPath = argc > 2 ? fs::path(argv[2]) : root / "docs/glossary.md";
    const std::string glossaryShown = argc > 2 ? argv[2] : "docs/glossary.md";
    std::vector<fs::path> wordLists;
    for (int i = 3; i < argc; ++i) wordLists.emplace_back(argv[i]);
    if (wordLists.empty())
        wordLists = {"/usr/share/dict/american-english", "/usr/share/dict/british-english"};
    for (const fs::path& p : wordLists)
        if (!fs::is_regular_file(p)) {
            std::cerr
                << "glossary_check: cannot read " << p
                << " (Debian's packages wamerican and wbritish; scripts/setup installs them)\n";
            return 2;
        }
    if (!fs::is_regular_file(glossaryPath)) {
        std::cerr << "glossary_check: cannot read " << glossaryPath << "\n";
        return 2;
    }
    Glossary glossary = readGlossary(glossaryPath);
    // Words of lower-case letters only: names of people and places are left out.
    std::set<std::string> english;
    for (const fs::path& p : wordLists) {
        std::istringstream in(readText(p));
        std::string w;
        while (std::getline(in, w))
            if (!w.empty() &&
                std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                english.insert(w);
    }
    Words words(std::move(english), glossary.words);

    std::vector<Use> uses;
    std::set<std::string> packages, components, weapons;
    std::map<std::string, std::vector<std::string>> templates;  // weapon object templates
    std::map<std::string, std::string> bases;                   // src/enemies' classes
    std::vector<fs::path> files;
    for (const char* top : {"src", "assets"})
        for (const auto& e : fs::recursive_directory_iterator(root / top))
            if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string shown = fs::relative(file, root).generic_string();
        std::string ext = file.extension().string();
        if (ext == ".h" || ext == ".cpp" || ext == ".inl") cppIdentifiers(file, shown, uses);
        // A language's file holds texts under keys made of the names of the packages and tables,
        // which are read where they are defined.
        if (ext == ".json" && shown.rfind("assets/Languages/", 0) != 0)
            jsonNames(file, shown, uses);
        if (shown.rfind("assets/Resources/Prefab/ZiDan/", 0) == 0 && ext == ".json")
            templates[file.stem().string()] = componentTypes(readText(file));
        if (shown.rfind("src/enemies/", 0) == 0 && ext == ".h") classBases(readText(file), bases);
        // Files and folders of the data are named by what they hold ("304_bowen.json",
        // "uipk/YXJM/bxdi02.svg").
        if (shown.rfind("assets/", 0) == 0) {
            for (fs::path folder = fs::relative(file, root).parent_path(); !folder.empty();
                 folder = folder.parent_path())
                uses.push_back({folder.filename().string(), shown});
            uses.push_back({file.stem().string(), shown});
        }
        if (shown.rfind("assets/Resources/uipk/", 0) == 0 && ext == ".json" &&
            file.parent_path().filename() == "uipk") {
            packages.insert(file.stem().string());
            // The component names: the members of "components".
            std::string t = readText(file);
            std::size_t at = t.find("\"components\"");
            int depth = 0;
            for (std::size_t i = t.find('{', at); at != std::string::npos && i < t.size(); ++i) {
                if (t[i] == '"') {
                    std::size_t end = t.find('"', i + 1);
                    if (depth == 1)
                        components.insert(file.stem().string() + "/" +
                                          t.substr(i + 1, end - i - 1));
                    i = end;
                } else if (t[i] == '{' || t[i] == '[') {
                    ++depth;
                } else if (t[i] == '}' || t[i] == ']') {
                    if (--depth == 0) break;
                }
            }
        }
        if (shown == "assets/StreamingAssets/Weapon.json") {
            std::string t = readText(file);
            for (std::size_t i = t.find("\"Id\""); i != std::string::npos;
                 i = t.find("\"Id\"", i + 1)) {
                std::size_t b = t.find_first_of("0123456789", i);
                weapons.insert(t.substr(b, t.find_first_not_of("0123456789", b) - b));
            }
        }
    }

    int missing = 0;
    std::set<std::string> reported, used;
    for (const Use& use : uses) {
        // A name of one or two letters (with digits or not) is a local's, not a word: x, dx, t2.
        std::vector<std::string> parts = partsOf(use.identifier);
        if (parts.size() == 1 && parts[0].size() <= 2) continue;
        for (const std::string& part : parts) {
            // The whole part first ("YaoGan" as the glossary's "yaogan"), then its pieces.
            std::vector<std::pair<std::string, std::vector<std::string>>> failing;
            std::vector<std::string> runs = words.unknownRuns(part);
            if (!runs.empty() && camelPieces(part).size() > 1) {
                // A piece of one or two letters is an axis or a tag (keptVx, SetXY, Ctr1).
                for (const std::string& piece : camelPieces(part))
                    if (piece.size() > 2)
                        if (auto r = words.unknownRuns(piece); !r.empty())
                            failing.emplace_back(piece, r);
            } else if (!runs.empty()) {
                failing.emplace_back(part, runs);
            }
            for (const auto& [piece, pieceRuns] : failing) {
                if (!reported.insert(lower(piece)).second) continue;
                ++missing;
                std::string letters;
                for (const std::string& r : pieceRuns)
                    letters += (letters.empty() ? "'" : ", '") + r + "'";
                std::cout << use.where << ": the name '" << use.identifier << "' holds " << letters
                          << " (in '" << piece << "'), no English word and no row of "
                          << glossaryShown
                          << ": add the word with its meaning to \"Pinyin words\", "
                             "\"Pinyin initials\", \"Abbreviations\", \"Spellings kept as they "
                             "stand\", \"Words of the trade\" or \"Library names\"\n";
            }
            used.insert(lower(part));
            for (const std::string& piece : camelPieces(part)) used.insert(lower(piece));
        }
    }
    // A glossary word counts as used when some part of a name holds it.
    for (const std::string& w : glossary.words) {
        bool found = std::any_of(used.begin(), used.end(), [&](const std::string& u) {
            return u.find(w) != std::string::npos;
        });
        if (!found) {
            ++missing;
            std::cout << glossaryShown << ": the word '" << w << "' of \""
                      << glossary.wordSection[w]
                      << "\" is used by no name of src/ or assets/ any more: remove its row\n";
        }
    }
    auto compare = [&](const std::set<std::string>& found, const std::set<std::string>& rows,
                       const char* what, const char* table) {
        for (const std::string& n : found)
            if (!rows.count(n)) {
                ++missing;
                std::cout << glossaryShown << ": " << what << " '" << n << "' has no row in \""
                          << table << "\": add one\n";
            }
        for (const std::string& n : rows)
            if (!found.count(n)) {
                ++missing;
                std::cout << glossaryShown << ": \"" << table << "\" has a row for " << what << " '"
                          << n << "', which the assets do not have any more: remove it\n";
            }
    };
    compare(packages, glossary.packages, "the UI package", "UI packages");
    compare(components, glossary.components, "the UI component", "UI components");
    compare(weapons, glossary.weapons, "the weapon", "Weapons");
    for (const std::string& id : weapons)
        if (auto row = glossary.weaponRows.find(id); row != glossary.weaponRows.end())
            missing += checkWeaponRow(id, row->second, templates, bases, glossaryShown);
    if (missing) {
        std::cout << missing << " rows missing from the glossary or left over in it\n";
        return 1;
    }
    std::cout << "glossary_check: " << uses.size() << " names in " << files.size()
              << " files, all explained\n";
    return 0;
}
