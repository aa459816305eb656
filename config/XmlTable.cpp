/*
 * Loads a whole file into memory, parses it with tinyxml2 and copies the attributes of the root's
 * child elements into row objects that the map owns. A failure ends the load with a debug log line
 * and leaves the rows as they were, so a caller sees missing rows, not an error. Lookups read only
 * the map, as the XML document is gone once parse returns.
 */
#include "config/XmlTable.h"

#include <tinyxml2.h>

#include <cstdint>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

void logTableProblem(const std::string& path, const char* problem) {
    const std::string text = path + ": " + problem;
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", "XmlTable", text.c_str());
}

}  // namespace

void XmlTable::parse(const std::string& path) {
    const std::vector<uint8_t> data = engine::FileUtils::instance().getDataFromFile(path);
    if (data.empty()) {
        logTableProblem(path, "missing or empty");
        return;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // tinyxml2 also rejects an element that repeats an attribute name: such a file reads as
    // unreadable.
    if (document.Parse(reinterpret_cast<const char*>(data.data()), data.size()) != tinyxml2::XML_SUCCESS) {
        logTableProblem(path, document.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("XML_TABLE");
    if (!root) {
        logTableProblem(path, "no XML_TABLE root element");
        return;
    }
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* first = element->FirstAttribute();
        // Without a first attribute there is no key to store the row under.
        if (!first) continue;
        auto row = std::make_unique<XmlTableAttributes>();
        for (const tinyxml2::XMLAttribute* attribute = first; attribute; attribute = attribute->Next()) {
            row->add(attribute->Name(), attribute->Value());
        }
        // The first attribute's value is the key whatever its name: an element with id="a"
        // data="1" is stored under "a". When the key is taken, the new row is freed at the end of
        // this pass.
        rows.try_emplace(first->Value(), std::move(row));
    }
}

const XmlTableAttributes* XmlTable::queryAttribute(const std::string& key) const {
    auto found = rows.find(key);
    // The table keeps ownership, so the pointer must not outlive it.
    return found == rows.end() ? nullptr : found->second.get();
}
