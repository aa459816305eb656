// Reads any text as an XML configuration table and converts every attribute of every row.
#include <cstddef>
#include <cstdint>

#include "config/XmlTable.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    fuzz::writeScratchFile("FuzzTable.xml", data, size);
    XmlTable table;
    table.parse("FuzzTable.xml");
    for (const auto& [key, row] : table.queryAttributes()) {
        table.queryAttribute(key);
        for (const auto& [name, value] : row->getValues()) {
            row->convertToString(name);
            row->convertToInt(name);
            row->convertToFloat(name);
            row->convertToBool(name);
        }
    }
    return 0;
}
