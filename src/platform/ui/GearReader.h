#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/ui/PackageDefs.h"

namespace ui {

class PackageNode;

// Reads the "gears" of a child: what the pages of its parent's controllers change.
class GearReader {
public:
    // controllers: the parent's; self: the child as read so far (the fallback of look gears).
    static std::vector<Gear> read(PackageNode& n, const std::vector<ControllerDef>& controllers,
                                  const ObjectDef& self);

    // A page of c by index (0, "1") or name; anything else fails naming `where`.
    static int pageRef(const PackageNode& n, const ControllerDef& c, const json::Value& v,
                       const std::string& where);
};

}  // namespace ui
