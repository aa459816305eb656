#pragma once

#include <string>

/// The 13 dress categories by their index in the dress vector (the worn-item list): each entry is
/// the worn item's position in its category's list, counted from 0, or negative for nothing worn.
/// Their names, in this order, are DataAccess::dressUpCategories().
enum DressCategory : int {
    kDressHair = 0,
    kDressCoat = 1,
    kDressPants = 2,
    kDressDress = 3,
    kDressCloth = 4,
    kDressSocks = 5,
    kDressShoe = 6,
    kDressTiara = 7,
    kDressGlasses = 8,
    kDressEarrings = 9,
    kDressNecklace = 10,
    kDressBracelet = 11,
    kDressBag = 12,
};

constexpr int kDressCategoryCount = 13;

/// Dress items are numbered from 44 in item keys and picture files; every other category from 1.
constexpr int kDressFirstItemNumber = 44;

/// The index of a category name; -1 when the name is none of the 13.
int dressCategoryIndex(const std::string& name);
/// The name of a category index; "" outside 0 to 12.
std::string dressCategoryName(int category);
/// The item number of a dress-vector entry: entry + 44 for a dress, entry + 1 otherwise.
int dressItemNumber(int category, int entry);
/// The item-table key of a dress-vector entry: "DressUp_" + category name + the item number in three
/// digits ("DressUp_coat004" for coat entry 3, "DressUp_dress046" for dress entry 2).
std::string dressItemKey(int category, int entry);
