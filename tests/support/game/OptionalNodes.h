#pragma once

#include <string>

namespace gametest {

/// Nodes the code asks for only to use them when a layout holds them ("" for any layout): the girl's
/// large placement, the talk overlay's girl, made from her skeleton files at the place of its own
/// placeholder, and the girl of the five shows, made from her files in the show's picker layer so that
/// she stands in front of the friends and the effects.
struct OptionalNode {
    const char* layout;
    const char* name;
};
constexpr OptionalNode kOptionalNodes[] = {
    {"", "mainModelBig"},
    {"game/json/talk.json", "mainModel"},
    {"game/json/showGym.json", "mainModel"},
    {"game/json/showPark.json", "mainModel"},
    {"game/json/showGame.json", "mainModel"},
    {"game/json/showSchool.json", "mainModel"},
    {"game/json/showEvening.json", "mainModel"},
};

/// Whether a lookup of name in the layout file may find nothing.
inline bool isOptionalNode(const std::string& layout, const std::string& name) {
    for (const OptionalNode& optional : kOptionalNodes)
        if (name == optional.name && (!*optional.layout || layout == optional.layout)) return true;
    return false;
}

}  // namespace gametest
