// The settings file "Brimlock.sav" beside the program: exactly 1024 bytes, one per option code.
#pragma once

#include <filesystem>
#include <string>

#include "common/atomic_file.h"
#include "settings/options.h"

namespace zindle {

inline constexpr std::string_view kSettingsFileName = "Brimlock.sav";

// Reads the record from `folder` + "Brimlock.sav": the file is created empty when missing and
// ignored unless it holds exactly 1024 bytes; every option is then brought into range.
OptionCodes LoadSettings(const std::string& folder);

// Writes the whole record. The new file replaces the old one only once it is complete, so a
// failed write leaves the old file as it was. Returns false when the file could not be written.
bool SaveSettings(const std::string& folder, const OptionCodes& codes);

}  // namespace zindle
