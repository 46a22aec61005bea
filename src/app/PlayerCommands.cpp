// Script commands of the player: give weapon, give peijian, give part, damage. They call the
// character's own operations; outside a battle every one of them fails.
#include <cstdint>
#include <exception>
#include <string>

#include "app/Numbers.h"
#include "app/ScriptCommands.h"
#include "arsenal/PlayerControl.h"
#include "arsenal/WeaponInventory.h"
#include "foundation/config/PartData.h"
#include "foundation/config/Peijian.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartConfig.h"
#include "platform/base/Error.h"

namespace {

// One command's damage; far below what would overflow the character's 32-bit health.
constexpr uint64_t kMaxDamage = 1'000'000;
// Weapon and part ids are short decimal numbers ("305", "5001").
constexpr std::size_t kMaxIdLength = 9;

// Gives the running battle's character or throws in the name of the command, so the handlers below
// need no null check of their own.
PlayerControl& player(const char* command) {
    if (!PlayerControl::Instance())
        throw engine::Error(std::string(command) + ": no battle is running");
    return *PlayerControl::Instance();
}

// The id as given, once it names a record of its table.
template <class Table>
std::string knownId(const std::string& text, const char* command, const char* what) {
    // Checked before the table is asked: "305" passes, while an empty text, "30a" or ten digits
    // are refused with a message that quotes the text.
    bool digits = !text.empty() && text.size() <= kMaxIdLength;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits)
        throw engine::Error(std::string(command) + ": " + quoteCut(text) + " is not a " + what +
                            " id (digits only)");
    // The lookup is made for its exception alone and the record is dropped. The catch puts the
    // command's name in front of the table's own message.
    try {
        Table::getInstance().GetData(text);
    } catch (const std::exception& e) {
        throw engine::Error(std::string(command) + ": " + e.what());
    }
    return text;
}

// An accessory kind by its number (1004) or its name (cdreduce).
Peijian peijianKind(const std::string& text) {
    // The order matters: a name's index is added to Peijian::power to get its kind, so "cdreduce"
    // at index 4 gives power + 4. A new kind has to go in at its matching place, and the loop's
    // bound of 8 has to grow with the list.
    static const char* const kNames[] = {"power",    "number",   "range",      "size",
                                         "cdreduce", "bleeding", "decelerate", "repel"};
    for (int i = 0; i < 8; ++i) {
        // Numbers are compared as text, so a form with a leading zero such as "01004" does not
        // match.
        if (text == kNames[i] || text == std::to_string(static_cast<int>(Peijian::power) + i))
            return static_cast<Peijian>(static_cast<int>(Peijian::power) + i);
    }
    throw engine::Error("give peijian: " + quoteCut(text) +
                        " is not an accessory kind (1000 to 1007, or power, number, range, size, "
                        "cdreduce, bleeding, decelerate, repel)");
}

}  // namespace

// Registers the commands as state changes, the sort of command an input log may hold. The handlers
// check the words of the call before they ask for the character, so a bad id is reported even when
// no battle is running.
void registerPlayerCommands(ScriptCommands& commands) {
    commands.addStateChange("give weapon", "give weapon ID", [](ScriptCall& call) {
        std::string id = knownId<WeaponConfig>(call.args[0], "give weapon", "weapon");
        PlayerControl& p = player("give weapon");
        const auto& owned = p.GetNowWeapon();
        // Full slots stop only a weapon that is not yet held; one the character already owns is
        // passed on to AddWeapon even then.
        if (!owned.contains(id) && static_cast<int>(owned.size()) >= WeaponInventory::kWeaponSlots)
            throw engine::Error("give weapon: every one of the " +
                                std::to_string(WeaponInventory::kWeaponSlots) +
                                " weapon slots is taken");
        p.AddWeapon(id, false, nullptr);
    });
    commands.addStateChange("give peijian", "give peijian WEAPONID KIND", [](ScriptCall& call) {
        std::string id = knownId<WeaponConfig>(call.args[0], "give peijian", "weapon");
        Peijian kind = peijianKind(call.args[1]);
        player("give peijian").AddPeijian(id, kind);
    });
    commands.addStateChange("give part", "give part WEAPONID PARTID", [](ScriptCall& call) {
        std::string id = knownId<WeaponConfig>(call.args[0], "give part", "weapon");
        std::string part = knownId<WeaponPartConfig>(call.args[1], "give part", "part");
        PlayerControl& p = player("give part");
        // The attribute comes from the part's own record, so a script names only the part. knownId
        // has already shown that this record exists.
        PartData data = WeaponPartConfig::getInstance().GetData(part);
        p.AddWeaponPartAttribute(id, static_cast<WeaponPartAttribute>(data.Attribute), data.Id);
    });
    commands.addStateChange("damage", "damage N", [](ScriptCall& call) {
        auto n = parseWholeNumber(call.args[0], 0, kMaxDamage);
        if (!n)
            throw engine::Error("damage: " + quoteCut(call.args[0]) +
                                " is not a whole number from 0 to " + std::to_string(kMaxDamage));
        // The range check above keeps the number at 1,000,000 or less, so the cast to int loses
        // nothing.
        player("damage").PlayerTakeEnmeyDamage(static_cast<int>(*n));
    });
}
