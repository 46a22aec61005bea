#include "app/UiCheck.h"

#include <iostream>
#include <set>

#include "app/DesignSize.h"
#include "app/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/PackageCheck.h"
#include "platform/ui/UIPackage.h"
#include "screens/ScreenRegistry.h"

namespace {

// The components the game's screens make, asked of the packages checkPackageFolder added: a
// package that builds cleanly may still lack what a screen opens (components: {}).
std::vector<ui::PackageProblem> missingScreenParts() {
    struct Wanted {
        const std::string& className;
        const std::string& pkgName;
        const std::string& component;
    };
    std::vector<Wanted> wanted;
    for (const ScreenRegistry::Entry& e : ScreenRegistry::instance().entries())
        wanted.push_back({e.className, e.pkgName, e.winName});
    for (const ScreenRegistry::Part& p : ScreenRegistry::instance().parts())
        wanted.push_back({p.className, p.pkgName, p.component});

    std::vector<ui::PackageProblem> out;
    std::set<std::string> missingPackages;
    for (const Wanted& w : wanted) {
        const std::string file = "Resources/uipk/" + w.pkgName + ".json";
        const ui::UIPackage* pkg = ui::UIPackage::GetByName(w.pkgName);
        if (!pkg) {
            // A file that is there but did not load has its own problem above.
            if (!engine::Resources::exists(file) && missingPackages.insert(w.pkgName).second)
                out.push_back({file, "-", "no such package; " + w.className + " opens it"});
            continue;
        }
        if (!pkg->GetComponent(w.component))
            out.push_back({file, w.component, "no such component; " + w.className + " makes it"});
    }
    return out;
}

}  // namespace

int runUiCheck(const Options& options) {
    engine::EngineConfig config;
    config.designSize = kDesignSize;
    config.assetsDir = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    engine::Engine engine(config);
    ui::GRoot root;  // components made full-screen and transitions that play at once need it
    auto problems = ui::checkPackageFolder();
    for (ui::PackageProblem& p : missingScreenParts()) problems.push_back(std::move(p));
    for (const ui::PackageProblem& p : problems) std::cout << p.text() << '\n';
    return problems.empty() ? 0 : 1;
}
