#pragma once

#include <map>
#include <string>

#include "platform/json/ObjectReader.h"
#include "platform/ui/PackageDefs.h"

namespace ui {

class UIPackage;

// What every object of one package file is read against.
struct PackageContext {
    std::string file;     // "Resources/uipk/NAME.json"
    std::string package;  // NAME
    std::map<std::string, Color> palette;
    std::map<std::string, TextStyleDef> styles;
    const UIPackage* assembly = nullptr;  // the shared package whose styles come first
};

// One object of a package file: the strict reader plus the package's own values (colours, looks,
// pairs, addresses).
class PackageNode : public json::ObjectReader {
public:
    PackageNode(const json::Value& value, const PackageContext& context, std::string place);

    const PackageContext& context() const { return context_; }

    // A number means both ("scale": 2); min bounds both from below.
    Vec2 pairValue(std::string_view key, const json::Value& v, float min = -kUnbounded) const;
    Vec2 pair(const char* key, Vec2 fallback, float min = -kUnbounded);
    Color colorValue(std::string_view key, const json::Value& v) const;
    Color color(const char* key, Color fallback);
    Look look(const char* key, Look fallback);
    // The members of a look given inline (graphs).
    Look lookMembers(Look base);
    // Over `style`: the package's (or Assembly's) style named after the kind ("text", "button",
    // "progress"), the style the object names in "style", then its own members.
    void textStyle(TextStyle& style, const char* kind);
    // An address: a bare name means the item or component of this package; anything with a
    // dot is an asset path ("art/player.svg").
    std::string url(std::string_view key, const std::string& nameOrUrl) const;

    static constexpr float kUnbounded = 3.4e38f;

private:
    const PackageContext& context_;
};

}  // namespace ui
