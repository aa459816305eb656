/*
 * Fills the configuration tables from XML files through one shared routine. Each InitData passes a
 * function that gives the file path and a lambda that copies the table's own fields; buildXmlTable
 * parses the file, sets Key and hands the finished rows to the table's holder.
 */
#include "config/XmlTables.h"

#include "config/ConfigDataTemplate.h"
#include "config/XmlTable.h"

namespace {

/// The common part of every XML table's InitData(): when the table must be built, reads the file
/// (chosen for the language being built) and inserts one row per XML row, in row-key order, with
/// its Key and the fields that fill sets.
template <class T, class FileForLanguage, class Fill>
void buildXmlTable(FileForLanguage fileForLanguage, Fill fill) {
    using Holder = ConfigDataTemplateXml<T>;
    // When this returns false the file is not opened and no row is inserted.
    if (!Holder::beginBuild()) return;
    XmlTable table;
    table.parse(fileForLanguage(Holder::lastLoadLanguage));
    for (const auto& [rowKey, attributes] : table.queryAttributes()) {
        auto row = std::make_unique<T>();
        // The holder's key is the attribute named "Key", while rowKey is the element's first
        // attribute, whatever its name. rowKey decides only the order and which repeated elements
        // were dropped; an element without "Key" is inserted under "".
        row->Key = attributes->convertToString("Key");
        fill(*row, *attributes);
        // Copied first, because reading row->Key inside the call that also moves row could find
        // the pointer already emptied.
        const std::string key = row->Key;
        Holder::insert(key, std::move(row));
    }
}

// Fits a constant path to the signature buildXmlTable calls, ignoring the language. The lambda
// keeps the pointer, not the text, so path must outlive it, as a string literal does.
auto fixedFile(const char* path) {
    return [path](const std::string&) { return std::string(path); };
}

}  // namespace

std::string messageTemplateFile(const std::string& languageName) {
    // The match is exact: "chinese" would get the default file.
    if (languageName == "Chinese") return "configXml/MessageTemplate_Chinese.xml";
    if (languageName == "Korean") return "configXml/MessageTemplate_Korean.xml";
    return "configXml/MessageTemplate.xml";
}

void ClothSceneConfig::InitData() {
    buildXmlTable<ClothSceneConfig>(fixedFile("configXml/ClothSceneConfig.xml"),
                                    [](ClothSceneConfig& row, const XmlTableAttributes& attributes) {
                                        row.data = attributes.convertToString("data");
                                        row.dataFloat = attributes.convertToFloat("dataFloat");
                                    });
}

void DrinkSceneConfig::InitData() {
    buildXmlTable<DrinkSceneConfig>(fixedFile("configXml/DrinkSceneConfig.xml"),
                                    [](DrinkSceneConfig& row, const XmlTableAttributes& attributes) {
                                        row.data = attributes.convertToInt("data");
                                    });
}

void InitModelState::InitData() {
    buildXmlTable<InitModelState>(fixedFile("configXml/InitModelState.xml"),
                                  [](InitModelState& row, const XmlTableAttributes& attributes) {
                                      row.StateNo = attributes.convertToInt("StateNo");
                                  });
}

void MessageTemplate::InitData() {
    // The function itself is passed as the chooser, so the file follows the holder's language.
    buildXmlTable<MessageTemplate>(messageTemplateFile,
                                   [](MessageTemplate& row, const XmlTableAttributes& attributes) {
                                       row.Text = attributes.convertToString("Text");
                                   });
}

void MusicDanceSceneConfig::InitData() {
    buildXmlTable<MusicDanceSceneConfig>(
        fixedFile("configXml/MusicDanceSceneConfig.xml"),
        [](MusicDanceSceneConfig& row, const XmlTableAttributes& attributes) {
            row.data = attributes.convertToFloat("data");
        });
}
