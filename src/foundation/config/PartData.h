#pragma once

#include <cstdint>
#include <string>

// One record of "WeaponPart.json" (key = Id).
struct PartData {
    int32_t Id = 0;
    std::string Name;
    int32_t Attribute = 0;  // a WeaponPartAttribute
    std::string Text;
    int32_t StrengthenType = 0;  // a WeaponPartStrengthenType
    // A fraction for hpadd and movespeedadd, whole points (fraction dropped) for defendadd and
    // recoveryhpadd.
    float StrengthenValue = 0;

    template <class V>
    void visitFields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("Attribute", Attribute);
        v("Text", Text);
        v("StrengthenType", StrengthenType);
        v("StrengthenValue", StrengthenValue);
    }
};
