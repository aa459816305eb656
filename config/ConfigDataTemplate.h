#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigLanguageSetting.h"

/// The statics of one keyed table of row type T: its rows by key, built for one language name at a
/// time. Source only tells the compiled-in and the XML holders of a row type apart. Main thread only.
///
/// Every T::InitData() starts with beginBuild() and, when that says so, inserts its rows in its own
/// row order; readers call T::InitData() and then look a key up in mapdata (or use find()).
template <class T, class Source>
class KeyedTableHolder {
public:
    /// The rows by key, in byte-wise ascending key order; the holder owns them.
    inline static std::map<std::string, std::unique_ptr<T>> mapdata;
    /// Rows listed by a query of the table; not owned, emptied together with the rows.
    inline static std::vector<T*> arr;
    /// True while mapdata holds the rows built for lastLoadLanguage.
    inline static bool isInstance = false;
    inline static std::string lastLoadLanguage = "None";

    /// Drops every row and clears isInstance; lastLoadLanguage keeps its value.
    static void Release() {
        arr.clear();
        mapdata.clear();
        isInstance = false;
    }

    /// False when the rows are built for the current language. Otherwise releases them, records the
    /// current language as built and returns true: the caller then inserts the rows.
    static bool beginBuild() {
        const std::string name = ConfigLanguageSetting::instance()->getCurLanguageName();
        if (isInstance && name == lastLoadLanguage) return false;
        Release();
        lastLoadLanguage = name;
        isInstance = true;
        return true;
    }

    /// Adds row under key; when the key is already there, row is dropped and the first row stays.
    static void insert(const std::string& key, std::unique_ptr<T> row) {
        mapdata.try_emplace(key, std::move(row));
    }

    /// T::InitData(), then the row of key (case matters), or null when the table has none.
    static T* find(const std::string& key) {
        T::InitData();
        auto found = mapdata.find(key);
        return found == mapdata.end() ? nullptr : found->second.get();
    }
};

struct CompiledTableSource;
struct XmlTableSource;

/// The holder of a table compiled into the program.
template <class T>
class ConfigDataTemplate : public KeyedTableHolder<T, CompiledTableSource> {};

/// The holder of a table read from an XML file; the same contract as ConfigDataTemplate.
template <class T>
class ConfigDataTemplateXml : public KeyedTableHolder<T, XmlTableSource> {};
