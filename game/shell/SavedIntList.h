#pragma once

#include <optional>
#include <string>
#include <vector>

// Lists of integers as the game saves them in the key-value store: every value written in decimal and
// followed by the separator, the last one included ({0, 2, 3} unpadded is "0!2!3!"). Each writer pads
// to a width of its own; readers accept any width.

/// The text of values, each zero-padded to at least width digits (0 or 1: no padding; a negative
/// value keeps its sign inside the width, -1 in three digits is "-01") and followed by separator.
std::string writeSavedIntList(const std::vector<int>& values, int width, const char* separator = "!");

/// The values of a saved list. The text is cut at the separator's characters: a run of them counts
/// as one, a final one adds no empty piece, a leading one gives an empty first piece, and an empty
/// text is one empty piece. Each piece reads as readSavedInt does, so "" reads as {0}.
std::vector<int> readSavedIntList(const std::string& text, const char* separator = "!");

/// The decimal integer at the start of a piece: leading blanks, an optional sign, then digits up to
/// the first other character; 0 without digits. Values beyond int are held at its limits.
int readSavedInt(const std::string& piece);

/// The values when the text is a list of exactly count well-formed integers (each piece blanks, an
/// optional sign and digits, nothing else); none otherwise.
std::optional<std::vector<int>> readWellFormedSavedIntList(const std::string& text, size_t count,
                                                           const char* separator = "!");
