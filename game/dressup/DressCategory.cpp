/*
 * Turns dress-vector positions into category names, item numbers and item keys, and names back
 * into indices, all on the name list that DataAccess hands out.
 */
#include "game/dressup/DressCategory.h"

#include <vector>

#include "framework/core/KQFormat.h"
#include "game/shell/DataAccess.h"

int dressCategoryIndex(const std::string& name) {
    const std::vector<std::string>& names = DataAccess::dressUpCategories();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string dressCategoryName(int category) {
    const std::vector<std::string>& names = DataAccess::dressUpCategories();
    if (category < 0 || category >= static_cast<int>(names.size())) return "";
    return names[static_cast<size_t>(category)];
}

// A negative entry is not filtered: -1, nothing worn, gives 0, or 43 for a dress.
int dressItemNumber(int category, int entry) {
    return entry + (category == kDressDress ? kDressFirstItemNumber : 1);
}

// An unknown category leaves the name part empty, so category -1 with entry 0 gives "DressUp_001".
std::string dressItemKey(int category, int entry) {
    return kq::format("DressUp_%s%03i", dressCategoryName(category).c_str(),
                      dressItemNumber(category, entry));
}
