#pragma once

#include <cstdint>
#include <string>

// One chapter of "Chapter.json", in display order. The icons are item names of package "XZJM".
struct Chapter {
    int32_t Id = 0;
    std::string Name;
    std::string TitleIcon;
    std::string OpenIcon;
    std::string LockIcon;
    bool IsOpen = false;

    template <class V>
    void visitFields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("TitleIcon", TitleIcon);
        v("OpenIcon", OpenIcon);
        v("LockIcon", LockIcon);
        v("IsOpen", IsOpen);
    }
};
