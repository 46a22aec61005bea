/*
 * Carries out two commands that need the engine's folders but no window: listing the game's texts
 * beside a translation, and checking the data folder, the English texts, the templates and the
 * scenes. Both build an Engine first, because the fallback data folder and the templates are found
 * through its assets folder, and both give their outcome as an exit status.
 */
#include "app/DataCheck.h"

#include <iostream>
#include <map>
#include <string>

#include "app/DesignSize.h"
#include "app/Paths.h"
#include "app/Registration.h"
#include "app/TemplateCheck.h"
#include "foundation/config/DataValidator.h"
#include "foundation/config/LanguageFile.h"
#include "foundation/save/GameLanguage.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace {

engine::EngineConfig checkConfig(const Options& options) {
    engine::EngineConfig config;
    config.designSize = kDesignSize;
    config.assetsDir = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    return config;
}

// The first folder that is set wins: the command's own, then --data-dir, then StreamingAssets in
// the assets. With `--check-data a --data-dir b` the answer is "a". The last case asks Resources,
// so call this only while an Engine with the right config exists.
std::string dataDirOf(const Options& options, const std::string& given) {
    return !given.empty()             ? given
           : !options.dataDir.empty() ? options.dataDir
                                      : engine::Resources::fullPath("StreamingAssets");
}

// A text on one line of the list: its line breaks and tabs written out.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

}  // namespace

int runTextList(const Options& options) {
    engine::Engine engine(checkConfig(options));
    const std::string code =
        options.listTextsLang.empty() ? GameLanguage::kEnglish : options.listTextsLang;
    std::map<std::string, std::string> translated;
    // The translation is read before the first row is printed, so a language file that cannot be
    // read gives status 1 and no rows at all.
    try {
        translated = LanguageFile::read(code);
    } catch (const std::exception& e) {
        std::cerr << "survivor: " << e.what() << "\n";
        return 1;
    }
    for (const LanguageFile::Entry& e : LanguageFile::gameTexts(dataDirOf(options, ""))) {
        // A key without a translation still prints its second tab and an empty last column, so
        // each row keeps three fields.
        auto it = translated.find(e.key);
        std::cout << e.key << '\t' << oneLine(e.written) << '\t'
                  << (it == translated.end() ? "" : oneLine(it->second)) << '\n';
    }
    return 0;
}

int runDataCheck(const Options& options) {
    engine::EngineConfig config = checkConfig(options);
    engine::Engine engine(config);  // templates are looked up under its assets folder
    std::string dir = dataDirOf(options, options.checkDataDir);
    auto problems = validateDataFolder(dir);
    // Problems are appended in the order they are printed: data folder, English texts, then
    // templates and scenes.
    for (DataProblem& p : LanguageFile::check(GameLanguage::kEnglish, dir))
        problems.push_back(std::move(p));
    // Templates and scenes say what is wrong through the log while they are built; those lines
    // are the problems printed below, not worth saying twice.
    engine::logging::setStderrEnabled(false);
    // The component classes have to be registered before the next check builds objects from the
    // templates.
    registerAllComponents();
    for (DataProblem& p : checkTemplatesAndScenes(config.assetsDir))
        problems.push_back(std::move(p));
    for (const DataProblem& p : problems) std::cout << p.text() << '\n';
    return problems.empty() ? 0 : 1;
}
