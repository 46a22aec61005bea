#pragma once

#include <memory>
#include <string>

#include "platform/json/Json.h"
#include "platform/ui/PackageDefs.h"

namespace ui {

class PackageNode;

// Reads one named transition of a component. Targets are checked later, against the finished
// component (PackageChecker), since a path may lead into an embedded component.
class TransitionReader {
public:
    static std::shared_ptr<TransitionDef> read(PackageNode& owner, const std::string& name,
                                               const json::Value& v);
};

}  // namespace ui
