/*
 * Starts an engine and a UI root without a backend, runs the package check and prints the problems
 * it returns, choosing the assets folder by the same rule as the game so that both read the same
 * files.
 */
#include "app/UiCheck.h"

#include <iostream>

#include "app/DesignSize.h"
#include "app/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/PackageCheck.h"

int runUiCheck(const Options& options) {
    engine::EngineConfig config;
    config.designSize = kDesignSize;
    config.assetsDir = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    engine::Engine engine(config);
    ui::GRoot root;  // components made full-screen and transitions that play at once need it
    auto problems = ui::checkPackageFolder();
    for (const ui::PackageProblem& p : problems) std::cout << p.text() << '\n';
    return problems.empty() ? 0 : 1;
}
