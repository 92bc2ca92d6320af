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
