#pragma once
// Saved print documents ("*.ant"): the recorded pages in a versioned JSON
// file, described in ANT-FORMAT.md.
#include "document.h"
#include <QString>
#include <optional>

namespace printer {

constexpr int kAntVersion = 1;

// Writes the document whole (writeWholeFile): false with `error` set, and a
// file of that name as it was, when it cannot be written whole.
bool saveAnt(const Document &doc, const QString &path, QString *error = nullptr);
// Reads a saved document; nothing, with `error` set, when the file is
// missing, is not a saved print or was written by a newer version.
std::optional<Document> loadAnt(const QString &path, QString *error = nullptr);
// Whether a file, whatever its name, begins as a saved print does (its
// format named among the members before its pages), without reading it
// whole: a list of saved prints shows it, and loadAnt reads it.
bool looksLikeAnt(const QString &path);

} // namespace printer
