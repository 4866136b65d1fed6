#pragma once
// The instrument root folder: chosen by --root (else the platform's default
// below the user's data folder) and prepared from the build that runs. The
// default parameter files go into "\Windows" only where they are missing, so
// that a surveyor's own settings are never replaced; the language package
// "english.lay" ("\Internal Memory\System") and the busy animation
// ("\Application Data") are the build's own and replace different ones, since
// the libraries that run need their dialogs and texts. The USB serial
// driver's class goes into the registry of the root.
#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct DefaultFiles {
    std::vector<std::filesystem::path> parameterFiles; // go to "\Windows" where missing
    std::filesystem::path languagePackage;            // goes to "\Internal Memory\System"
    std::filesystem::path busyAnimation;              // goes to "\Application Data"
};

// The files the build produced in its folder (<build>/defaults, <build>/english.lay,
// <build>/Quillaron_BusyAnim.bmp).
DefaultFiles builtDefaultFiles(const std::filesystem::path& buildFolder);

// Sets the platform's root (when a folder is given), creates it and brings the
// build's files into it; false with the reason in error. Every file is written
// under a temporary name and renamed into place, so that a file in the root is
// either the old one or the whole new one.
bool prepareRoot(const std::filesystem::path* rootFolder, const DefaultFiles& defaults, std::string& error);

} // namespace host
