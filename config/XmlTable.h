#pragma once

#include <map>
#include <memory>
#include <string>

#include "config/XmlTableAttributes.h"

/// One XML configuration file: root element "XML_TABLE", one child element per row, the row's
/// fields as attributes. A row is keyed by the value of its element's first attribute.
class XmlTable {
public:
    using Rows = std::map<std::string, std::unique_ptr<XmlTableAttributes>>;

    virtual ~XmlTable() = default;

    /// Reads the file found through the engine's search paths into the rows. A missing, empty or
    /// unreadable file, or one without the "XML_TABLE" root, adds no row and logs a line. Elements
    /// without attributes are skipped; a later element with a key already read is dropped.
    void parse(const std::string& path);

    /// The rows in key order.
    const Rows& queryAttributes() const { return rows; }
    /// The row with that key, or null.
    const XmlTableAttributes* queryAttribute(const std::string& key) const;

private:
    Rows rows;
};
