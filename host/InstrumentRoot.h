#pragma once
// The instrument root folder: chosen by --root (else the platform's default
// below the user's data folder) and, where files are missing, filled with the
// default parameter files ("\Windows") and the language package "english.lay"
// ("\Internal Memory\System"). Present files are never replaced. The USB
// serial driver's class goes into the registry of the root.
#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct DefaultFiles {
    std::vector<std::filesystem::path> parameterFiles; // go to "\Windows"
    std::filesystem::path languagePackage;            // goes to "\Internal Memory\System"
};

// The files the build produced in its folder (<build>/defaults, <build>/english.lay).
DefaultFiles builtDefaultFiles(const std::filesystem::path& buildFolder);

// Sets the platform's root (when a folder is given), creates it and copies
// every missing default file into it; false with the reason in error.
bool prepareRoot(const std::filesystem::path* rootFolder, const DefaultFiles& defaults, std::string& error);

} // namespace host
