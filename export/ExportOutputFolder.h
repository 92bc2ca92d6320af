#pragma once

#include <optional>
#include <string>

// Why an output folder cannot take an export.
enum class ExportOutputRefusal {
    NotCreated,  // missing, and it could not be made
    NotAFolder,  // the name is a file's
    NotListed,   // it cannot be searched, so it cannot be known empty
    NotEmpty,    // something lies in it
};

// The output folder as export takes it: new (made now) or empty; the refusal when it is neither.
std::optional<ExportOutputRefusal> PrepareExportOutput(const std::u16string& folder);

// Removes everything in the output folder of an export that stopped before its
// end, the folder itself kept: it was new or empty when the export began, so
// all it holds is the export's. Nothing is removed through a link (a link goes
// itself). Returns the first file or folder that could not be removed; empty
// when the folder is empty again.
std::u16string EmptyExportOutput(const std::u16string& folder);
