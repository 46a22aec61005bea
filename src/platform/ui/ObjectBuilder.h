#pragma once

#include <memory>
#include <string>

namespace ui {

class GObject;
struct ObjectDef;

// Makes live objects from package definitions.
class ObjectBuilder {
public:
    // packageName: the package the definition belongs to (for its scroll step). Builds nested
    // more than json::kMaxNesting deep (children, refs, list items) throw engine::Error.
    static std::unique_ptr<GObject> build(const ObjectDef& def, const std::string& packageName);
};

}  // namespace ui
