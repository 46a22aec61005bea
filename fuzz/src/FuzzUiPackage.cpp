/*
 * Feeds arbitrary bytes to the UI package reader through a throwaway assets folder, then builds,
 * updates and renders what comes out. An engine::Error counts as a refusal, though its text still
 * goes through checkMessage; any other exception escapes to the caller.
 */
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "LogWatch.h"
#include "app/DesignSize.h"
#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/ui/GObject.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"
#include "support/TempFolder.h"

namespace fuzz {

// A package file as a screen meets it: added, every component built once, shown on the root
// for one frame and drawn.
int fuzzUiPackage(const uint8_t* data, size_t size) {
    LogWatch log;
    testsupport::TempFolder assets;
    writeFile(assets.path() / "Resources/uipk/Fuzz.json", asText(data, size));
    engine::Engine engine(engine::EngineConfig{assets.path().string(), kDesignSize});
    ui::GRoot root;
    try {
        ui::UIPackage* package = ui::UIPackage::AddPackage("uipk/Fuzz");
        for (const std::string& name : package->componentNames()) {
            try {
                // The inner try covers one component at a time, so one that is refused leaves the
                // remaining names still to be built and the frame still to be drawn.
                root.AddChild(ui::UIPackage::CreateObject("Fuzz", name));
            } catch (const engine::Error& e) {
                checkMessage(e.what(), "ObjectBuilder");
            }
        }
        root.update(1.0f / 60, 1.0f / 60);
        render::DrawList drawn;
        root.render(drawn);
    } catch (const engine::Error& e) {
        checkMessage(e.what(), "PackageReader");
    }
    log.check("UIPackage");
    return 0;
}

}  // namespace fuzz
